// The "$" fields every template offers: dates with their options, the time, the currency
// symbol and the logo, and the escaping that lets a markup character in a value print as
// itself.
#include "database/document/database_doc.h"
#include "database/document/global_fields.h"
#include "forms/model/global_merge_fields.h"
#include "platform/base/time.h"
#include "platform/drawing/dc.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "values/markup/markup.h"

#include <cctype>
#include <string>

// The preferences the fields read (ui/preferences/preferences.h, whose clock setting's name
// the value preferences of the fixture use as well).
extern CString OutputDateFormat;
extern CString ExportDateFormat;
extern CString DefaultLogoText;
extern CString DefaultLogoPath;
extern int DefaultLogoIsPath;

namespace {

CStringArray Options(std::initializer_list<const char*> items)
{
    CStringArray options;
    for (const char* item : items)
        options.Add(item);
    return options;
}

class GlobalMergeFieldsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        m_saved = {OutputDateFormat, ExportDateFormat, DefaultLogoText, DefaultLogoPath, DefaultLogoIsPath};
        OutputDateFormat = "dd/mm/yyyy";
        ExportDateFormat = "yyyy-mm-dd";
        DefaultLogoText = "Ann_{b+}Smith{b-} Kennels";
        DefaultLogoPath = "/home/ann/my_logo,2.png";
        DefaultLogoIsPath = 0;
        m_savedPrintingDate = GetPrintingDate();
        SetPrintingDate(DateValue(2026, 3, 15));
        m_previousProc = SetGlobalMergeFieldProc(EvaluateGlobalMergeField);
    }
    void TearDown() override
    {
        SetGlobalMergeFieldProc(m_previousProc);
        SetPrintingDate(m_savedPrintingDate);
        OutputDateFormat = m_saved.output;
        ExportDateFormat = m_saved.exported;
        DefaultLogoText = m_saved.logoText;
        DefaultLogoPath = m_saved.logoPath;
        DefaultLogoIsPath = m_saved.logoIsPath;
        FormsTest::TearDown();
    }
    static std::string Value(const char* name, std::initializer_list<const char*> options = {}, int exportFlag = 0)
    {
        return EvaluateGlobalMergeField(name, Options(options), exportFlag).GetString();
    }

    struct Saved {
        CString output, exported, logoText, logoPath;
        int logoIsPath = 0;
    } m_saved;
    DateValue m_savedPrintingDate;
    GlobalMergeFieldProc m_previousProc = nullptr;
};

// The printing date is Sunday 15 March 2026; the counts are worked out by hand: from
// 1 January 2026 it is 31 + 28 + 14 = 73 days, two whole months and no whole year.
TEST_F(GlobalMergeFieldsTest, DatesByTheirOptions)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> options;
        int exportFlag;
        const char* value;
    };
    const Case cases[] = {
        {"PrintDate", {}, 0, "15/03/2026"},
        {"printdate", {}, 0, "15/03/2026"},
        {"PRINTDATE", {}, 0, "15/03/2026"},
        {"PrintDate", {"fmt=d mmmm yyyy"}, 0, "15 March 2026"},
        {"PrintDate", {"fmt=yyyy", "fmt=mm/yyyy"}, 0, "03/2026"},
        {"PrintDate", {"FMT=dddd"}, 0, "Sunday"},
        {"PrintDate", {"Fmt=ddd"}, 0, "Sun"},
        {"PrintDate", {"xfmt=yyyy", "fm=yyyy", "format"}, 0, "15/03/2026"},
        {"PrintDate", {"fmt=days", "rel=01/01/2026", "relfmt=dd/mm/yyyy"}, 0, "73"},
        {"PrintDate", {"relfmt=dd/mm/yyyy", "rel=01/01/2026", "fmt=months"}, 0, "2"},
        {"PrintDate", {"fmt=years", "REL=01/01/2026", "RELFMT=dd/mm/yyyy"}, 0, "0"},
        {"PrintDate", {"fmt=days", "rel=2025/12/31", "relfmt=yyyy/mm/dd"}, 0, "74"},
        {"PrintDate", {"fmt=days", "rel=01/01/2020", "rel=01/03/2026", "relfmt=dd/mm/yyyy"}, 0, "14"},
        // A relative date that does not read is no date: the counts cannot be made.
        {"PrintDate", {"fmt=days", "rel=not a date", "relfmt=dd/mm/yyyy"}, 0, "?"},
        // Exporting uses the export format and reads no option.
        {"PrintDate", {}, 1, "2026-03-15"},
        {"PrintDate", {"fmt=yyyy"}, 1, "2026-03-15"},
        // Names that only begin or end like a field name are no field.
        {"PrintDates", {}, 0, ""},
        {"Dat", {}, 0, ""},
        {"", {}, 0, ""},
        {"Breeder", {}, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.name, c.options, c.exportFlag), c.value) << c.name << " " << c.options.size();
}

TEST_F(GlobalMergeFieldsTest, TodayAndDistancesFromToday)
{
    DateValue today;
    today.SetToday();
    // "Date" is today in the same formats as the printing date.
    SetPrintingDate(today);
    for (auto options : {std::initializer_list<const char*>{}, {"fmt=dddd d mmmm yyyy"}, {"fmt=yy"}})
        EXPECT_EQ(Value("Date", options), Value("PrintDate", options));
    EXPECT_EQ(Value("date", {"fmt=yyyy"}, 1), Value("PrintDate", {}, 1));
    // Without a relative date format the distance runs from today.
    DateValue tenDaysAgo = today;
    tenDaysAgo.AddDays(-10);
    SetPrintingDate(tenDaysAgo);
    EXPECT_EQ(Value("PrintDate", {"fmt=days", "rel=01/01/2000"}), "10");
    EXPECT_EQ(Value("PrintDate", {"fmt=days", "relfmt=dd/mm/yyyy"}), "10");
}

TEST_F(GlobalMergeFieldsTest, PrintingDateNotSet)
{
    SetPrintingDate(DateValue());
    EXPECT_EQ(Value("PrintDate"), "***");
    EXPECT_EQ(Value("PrintDate", {"fmt=yyyy"}), "***");
    EXPECT_EQ(Value("PrintDate", {}, 1), "***");
    SetPrintingDate(DateValue(0, 3, 15)); // a date without its year is not set either
    EXPECT_EQ(Value("PrintDate"), "***");
}

TEST_F(GlobalMergeFieldsTest, TimeIsTheLocalTimeInHoursAndMinutes)
{
    SYSTEMTIME before{}, after{};
    GetLocalTime(&before);
    const std::string time = Value("TIME");
    GetLocalTime(&after);
    ASSERT_EQ(time.size(), 5u) << time;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(time[0])) &&
                std::isdigit(static_cast<unsigned char>(time[1])) && time[2] == ':' &&
                std::isdigit(static_cast<unsigned char>(time[3])) && std::isdigit(static_cast<unsigned char>(time[4])))
        << time;
    CString expected[2];
    expected[0].Format("%02d:%02d", int(before.wHour), int(before.wMinute));
    expected[1].Format("%02d:%02d", int(after.wHour), int(after.wMinute));
    EXPECT_TRUE(time == expected[0].GetString() || time == expected[1].GetString()) << time;
}

TEST_F(GlobalMergeFieldsTest, CurrencySymbolAndLogo)
{
    struct Case {
        const char* name;
        int logoIsPath;
        int exportFlag;
        const char* value;
    };
    TestPreferences::strings["CurrencySymbol"] = "Kr";
    constexpr int kMarkup = kExpandForMarkup;
    const Case cases[] = {
        {"CurrencySymbol", 0, kMarkup, "Kr"},
        {"currencysymbol", 0, 1, "Kr"},
        // The logo text is the user's own markup text: it goes in as it stands.
        {"Logo", 0, kMarkup, "Ann_{b+}Smith{b-} Kennels"},
        {"LogoText", 0, kMarkup, "Ann_{b+}Smith{b-} Kennels"},
        {"LogoText", 1, kMarkup, "Ann_{b+}Smith{b-} Kennels"},
        // The picture: its file name protected inside the picture code.
        {"Logo", 1, kMarkup,
         "{p/home/ann/my\x01logo\x02"
         "2.png}"},
        {"Logo", 1, 1, "{p/home/ann/my_logo,2.png}"},
        {"LogoPath", 0, kMarkup,
         "/home/ann/my\x01logo\x02"
         "2.png"},
        {"LogoPath", 1, 1, "/home/ann/my_logo,2.png"},
        // Where the value is no markup (a record's name, say) it is the plain text.
        {"LogoPath", 1, 0, "/home/ann/my_logo,2.png"},
    };
    for (const Case& c : cases) {
        DefaultLogoIsPath = c.logoIsPath;
        EXPECT_EQ(Value(c.name, {}, c.exportFlag), c.value) << c.name << " " << c.logoIsPath << c.exportFlag;
    }
}

TEST_F(GlobalMergeFieldsTest, TheDatabaseDocumentAsksTheFieldsAndNothingElse)
{
    CDatabaseDoc doc;
    EXPECT_STREQ(doc.GetGlobalFieldValue("PrintDate", Options({"fmt=yyyy"}), 0), "2026");
    EXPECT_STREQ(doc.GetGlobalFieldValue("", CStringArray(), 0), "");
    EXPECT_STREQ(doc.GetGlobalFieldValue(nullptr, CStringArray(), 0), "");
    // Before start-up installs the evaluation, every field is empty.
    SetGlobalMergeFieldProc(nullptr);
    EXPECT_STREQ(doc.GetGlobalFieldValue("PrintDate", CStringArray(), 0), "");
}

// What a person reads where a value is put into a markup text: the layout evaluates its
// text functions, then reads its codes.
class MarkupReader {
public:
    MarkupReader()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(400, 100, 1, 32, nullptr);
        m_dc.SelectObject(&m_bitmap);
        m_styles.SetAt("Default", "Arial,10,Normal");
    }
    ~MarkupReader() { m_dc.DeleteDC(); }
    std::string Read(const CString& text)
    {
        m_layout.RenderMarkupText(&m_styles, &m_dc, 4000, -1, 0, text, "Default");
        std::string out;
        for (int i = 0; i < m_layout.GetLineCount(); ++i)
            for (int r = 0; r < m_layout.GetLine(i)->GetRunCount(); ++r)
                out += m_layout.GetLine(i)->GetRun(r)->m_text.GetString();
        return out;
    }
    bool AnyBold() const
    {
        for (const CTextStyleValue& style : m_layout.m_styles)
            if (style.m_effects & TEXTFX_BOLD)
                return true;
        return false;
    }
    CMarkupLayout m_layout;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CMapStringToString m_styles;
};

TEST_F(GlobalMergeFieldsTest, MarkupCharactersInAValuePrintAsThemselves)
{
    struct Case {
        const char* symbol;
        bool inFunction; // the text functions split their arguments at brackets of their own
    };
    // A breeder's own currency sign or name with every character the markup texts read.
    const Case cases[] = {{"Smith_{b+}&_Sons", true},
                          {"[e,x,y]", true},
                          {"a\\{b", true},
                          {"a\\[b]", true},
                          {"1,5", true},
                          {"{}", true},
                          {"_", true},
                          {"x\\", true},
                          {"a]b", true},
                          {"x|y", true},
                          {"<Name>", true}};
    MarkupReader reader;
    for (const Case& c : cases) {
        TestPreferences::strings["CurrencySymbol"] = c.symbol;
        CDatabaseDoc doc;
        const CString value = doc.GetGlobalFieldValue("CurrencySymbol", CStringArray(), kExpandForMarkup);
        EXPECT_EQ(reader.Read("Price: " + value + " each"), std::string("Price: ") + c.symbol + " each") << c.symbol;
        EXPECT_FALSE(reader.AnyBold()) << c.symbol;
        // Inside a text function the value stays one argument: the "then" part of a
        // condition whose value is "x".
        if (c.inFunction) {
            EXPECT_EQ(reader.Read("[eno," + value + ",x]"), std::string(c.symbol) + "x") << c.symbol;
        }
    }
    // The date's separators are markup characters as well.
    EXPECT_EQ(reader.Read(EvaluateGlobalMergeField("PrintDate", Options({"fmt=dd_mm_yyyy"}), kExpandForMarkup)),
              "15_03_2026");
    EXPECT_EQ(reader.Read(EvaluateGlobalMergeField("PrintDate", Options({"fmt=d mmmm, yyyy"}), kExpandForMarkup)),
              "15 March, 2026");
}

// A picture's file name may hold any character a code or a text function reads: braces,
// a bar, brackets, commas, underscores, a backslash and angle brackets.
TEST_F(GlobalMergeFieldsTest, TheLogoPictureKeepsItsFileName)
{
    DefaultLogoIsPath = 1;
    const char* const path = "/home/ann/my_logo,2 {best} [v|2] \\ <a>.png";
    DefaultLogoPath = path;
    MarkupReader reader;
    reader.Read(EvaluateGlobalMergeField("Logo", CStringArray(), kExpandForMarkup));
    ASSERT_EQ(reader.m_layout.m_elements.GetSize(), 1);
    auto* picture = dynamic_cast<CMarkupPicture*>(reader.m_layout.m_elements[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->m_fileName, path);
    // The logo box puts the path reference into a picture code of its own.
    reader.Read("{p" + EvaluateGlobalMergeField("LogoPath", CStringArray(), kExpandForMarkup) + "}");
    ASSERT_EQ(reader.m_layout.m_elements.GetSize(), 1);
    picture = dynamic_cast<CMarkupPicture*>(reader.m_layout.m_elements[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->m_fileName, path);
    // The logo text keeps its codes: its bold words are bold.
    DefaultLogoIsPath = 0;
    EXPECT_EQ(reader.Read(EvaluateGlobalMergeField("Logo", CStringArray(), kExpandForMarkup)), "Ann Smith Kennels");
    EXPECT_TRUE(reader.AnyBold());
}

} // namespace
