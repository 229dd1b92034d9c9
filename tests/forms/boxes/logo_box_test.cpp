// The logo box: its settings, the areas it shows for each kind of logo and the
// preferences, picture names that arrive whole, and its kind registration.
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/global_fields.h"
#include "database/document/register_parts.h"
#include "forms/boxes/logo_box.h"
#include "forms/model/global_merge_fields.h"
#include "forms/types/form_lists.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "values/markup/markup.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// The default logo's preferences (the preferences header clashes with the tests' own
// preference fixture).
extern CString DefaultLogoText;
// With no header to compare against, the types written here have to be kept equal to those of the
// definitions by hand.
extern CString DefaultLogoPath;
extern int DefaultLogoIsPath;
extern int DefaultLogoIsText;

namespace {

// The unnamed namespace keeps this helper apart from the one of the same name in the box text
// tests.
CString ListOf(const std::vector<std::string>& items)
{
    CStringArray list;
    for (const std::string& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

// Saves the four logo preferences before each test and puts them back afterwards. They are
// globals, so tests built on this class may change them freely without affecting the next one.
class LogoBoxTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        m_isText = DefaultLogoIsText;
        m_isPath = DefaultLogoIsPath;
        m_path = DefaultLogoPath;
        m_text = DefaultLogoText;
    }
    // Runs in the reverse order of SetUp: the preferences go back before the base class takes its
    // own set-up down. A derived fixture has to call this one last, or the preferences stay
    // changed.
    void TearDown() override
    {
        DefaultLogoIsText = m_isText;
        DefaultLogoIsPath = m_isPath;
        DefaultLogoPath = m_path;
        DefaultLogoText = m_text;
        FormsTest::TearDown();
    }
    int m_isText = 0, m_isPath = 0;
    CString m_path, m_text;
};

TEST_F(LogoBoxTest, ANewLogoBox)
{
    CLogoBox box;
    EXPECT_STREQ(box.m_props.m_strName, "Logo");
    EXPECT_EQ(box.GetTypeLetter(), 'l');
    EXPECT_EQ(box.m_settings.m_nKind, LogoDefault);
    EXPECT_STREQ(box.m_settings.m_strPictureFile, "");
    EXPECT_STREQ(box.m_settings.m_customAreas.m_strTexts[0], "Sample custom logo");
    EXPECT_STREQ(box.m_settings.m_customAreas.m_strStyleNames[0], "Logo");
    for (int i = 1; i < 9; ++i)
        EXPECT_STREQ(box.m_settings.m_customAreas.m_strTexts[i], "") << i;

    CStringArray list;
    ASSERT_TRUE(DecodeStringList(box.m_settings.GetSettingsString(), list, 6));
    // Five elements: the version, a second one written as "i", the letter of the kind, the picture
    // file and the areas as a nested list. The nested list is read back and compared as areas, so
    // the test does not depend on its exact spelling.
    ASSERT_EQ(list.GetSize(), 5);
    EXPECT_STREQ(list[0], "a");
    EXPECT_STREQ(list[1], "i");
    EXPECT_STREQ(list[2], "d");
    EXPECT_STREQ(list[3], "");
    CBoxTextAreas areas;
    ASSERT_TRUE(areas.SetFromSettingsString(list[4]));
    EXPECT_TRUE(areas.IsEqual(box.m_settings.m_customAreas));

    // Reset brings the name and the settings back.
    box.m_props.m_strName = "Kennel";
    box.m_settings.m_nKind = LogoCustom;
    // Two things were changed, one in the common properties and one in the logo's settings,
    // because Reset has to reach both.
    box.Reset();
    EXPECT_STREQ(box.m_props.m_strName, "Logo");
    EXPECT_TRUE(box.m_settings.IsEqual(CLogoSettings()));
}

TEST_F(LogoBoxTest, LogoSettingsStrings)
{
    const CString areas = CBoxTextAreas().GetSettingsString();
    struct Case {
        const char* what;
        std::vector<std::string> items;
        bool reads;
        int kind;
    };
    // The kind is "d", "o" or "t", with "a" still read as the default kind. The second element
    // does not decide anything here: the custom row has "x" in it and reads. Letters count with
    // their case, so "T" is refused.
    const Case cases[] = {
        {"default", {"a", "i", "d", "", areas.GetString()}, true, LogoDefault},
        {"old default letter", {"a", "i", "a", "", areas.GetString()}, true, LogoDefault},
        {"other picture", {"a", "i", "o", "kennel.png", areas.GetString()}, true, LogoOtherPicture},
        {"custom", {"a", "x", "t", "", areas.GetString()}, true, LogoCustom},
        {"four elements", {"a", "i", "d", ""}, false, 0},
        {"six elements", {"a", "i", "d", "", areas.GetString(), ""}, false, 0},
        {"version b", {"b", "i", "d", "", areas.GetString()}, false, 0},
        {"unknown kind", {"a", "i", "x", "", areas.GetString()}, false, 0},
        {"upper-case kind", {"a", "i", "T", "", areas.GetString()}, false, 0},
        {"damaged areas", {"a", "i", "t", "", "a1,x"}, false, 0},
    };
    for (const Case& c : cases) {
        CLogoSettings settings;
        // In the default and custom rows the picture element is empty, so they pass only if the
        // read clears this name.
        settings.m_strPictureFile = "left over";
        const BOOL ok = settings.SetFromSettingsString(ListOf(c.items));
        EXPECT_EQ(ok != FALSE, c.reads) << c.what;
        if (!ok)
            continue;
        EXPECT_EQ(settings.m_nKind, c.kind) << c.what;
        EXPECT_STREQ(settings.m_strPictureFile, c.items[3].c_str()) << c.what;
        // Written back with the current letters; the same settings again.
        CLogoSettings again;
        // For the row with the old letter this also checks that what is written instead of "a"
        // reads back as the same kind.
        ASSERT_TRUE(again.SetFromSettingsString(settings.GetSettingsString())) << c.what;
        EXPECT_TRUE(again.IsEqual(settings)) << c.what;
    }

    // The box's own list: exactly "a", common part, logo settings.
    CLogoBox box;
    box.m_settings.m_nKind = LogoOtherPicture;
    box.m_settings.m_strPictureFile = "Logos/Kennel.PNG";
    CLogoBox back;
    ASSERT_TRUE(back.SetFromSettingsString(box.GetSettingsString()));
    EXPECT_TRUE(back.IsEqual(&box));
    back.m_settings.m_strPictureFile = "logos/kennel.png"; // names compare with case
    EXPECT_FALSE(back.IsEqual(&box));
    // Naming the base class bypasses the virtual call and gives the common part alone. A plain
    // call would return the box's whole list, and the cases below would then be refused for the
    // wrong reason.
    const CString common = box.CFormBox::GetSettingsString();
    const CString logo = box.m_settings.GetSettingsString();
    // The box's list has exactly three elements, so two and four are both refused, and so is a
    // damaged common part beside good logo settings.
    EXPECT_FALSE(back.SetFromSettingsString(ListOf({"a", common.GetString()})));
    EXPECT_FALSE(back.SetFromSettingsString(ListOf({"b", common.GetString(), logo.GetString()})));
    EXPECT_FALSE(back.SetFromSettingsString(ListOf({"a", common.GetString(), logo.GetString(), ""})));
    EXPECT_FALSE(back.SetFromSettingsString(ListOf({"a", "a1,x", logo.GetString()})));
}

TEST_F(LogoBoxTest, TheAreasFollowTheKindAndThePreferences)
{
    struct Case {
        const char* what;
        int kind;
        int isText, isPath;
        const char* picture;
        // Area, style and text of the areas that hold a text; all others are empty.
        std::vector<std::tuple<int, const char*, const char*>> areas;
    };
    // The preferences matter for the default kind only; the rows for the other kinds set both and
    // must not show it. With one of them set, "<$Logo>" stands alone in area 0. With both, the
    // picture goes to area 5, top right, and the text to area 8, bottom left. With neither, a
    // fixed notice takes area 0.
    const Case cases[] = {
        {"no default logo", LogoDefault, 0, 0, "", {{0, "Logo", kLogoNotSetText}}},
        {"default picture", LogoDefault, 0, 1, "", {{0, "Logo", "<$Logo>"}}},
        {"default text", LogoDefault, 1, 0, "", {{0, "Logo", "<$Logo>"}}},
        {"default picture and text",
         LogoDefault,
         1,
         1,
         "",
         {{5, "Logo", "{p<$LogoPath>}"}, {8, "Logo", "<$LogoText>"}}},
        {"other picture", LogoOtherPicture, 1, 1, "kennel.png", {{0, "Default", "{pkennel.png}"}}},
        {"other picture without a name", LogoOtherPicture, 0, 0, "", {}},
        {"custom", LogoCustom, 1, 1, "", {{0, "Logo", "Sample custom logo"}}},
    };
    for (const Case& c : cases) {
        DefaultLogoIsText = c.isText;
        DefaultLogoIsPath = c.isPath;
        CLogoSettings settings;
        settings.m_nKind = c.kind;
        settings.m_strPictureFile = c.picture;
        CBoxTextAreas areas;
        // No row expects a text in area 4, so all of them check that building starts from cleared
        // areas.
        areas.m_strTexts[4] = "left over";
        settings.BuildTextAreas(areas);
        for (int area = 0; area < 9; ++area) {
            // What an area must hold unless the row lists it: no text and the style "Default". The
            // search below overwrites both for a listed area.
            const char* style = "Default";
            const char* text = "";
            for (const auto& [a, s, t] : c.areas)
                if (a == area) {
                    style = s;
                    text = t;
                }
            EXPECT_STREQ(areas.m_strTexts[area], text) << c.what << " area " << area;
            EXPECT_STREQ(areas.m_strStyleNames[area], style) << c.what << " area " << area;
        }
    }
}

// The logo box prepared and measured with a database, as a form does for a record.
class LogoBoxLayoutTest : public LogoBoxTest {
protected:
    // Gives the boxes what layout needs: global fields that answer, so that "<$Logo>" can be
    // replaced, a register that leads to a document with a "Logo" style, and a memory device
    // context to measure on.
    void SetUp() override
    {
        LogoBoxTest::SetUp();
        m_previousFields = SetGlobalMergeFieldProc(nullptr);
        InstallGlobalMergeFields();
        m_reg.m_pDocument = &m_doc;
        m_doc.GetTextStyles().SetAt("Logo", "Arial,12,Bold", -1);
        m_dc.CreateCompatibleDC(nullptr);
        // A new memory device context holds a bitmap of one pixel in one colour, so a real one is
        // selected. Its width matches the 400 that Lay offers to the box.
        m_bitmap.CreateBitmap(400, 200, 1, 32, nullptr);
        m_dc.SelectObject(&m_bitmap);
    }
    void TearDown() override
    {
        // The context goes first because a bitmap cannot be deleted while it is selected into one.
        // The members would be destroyed the other way round, m_bitmap before m_dc, so this should
        // not be left to them.
        m_dc.DeleteDC();
        m_reg.m_pDocument = nullptr;
        SetGlobalMergeFieldProc(m_previousFields);
        LogoBoxTest::TearDown();
    }
    // Prepares the content before measuring it, then hands out the layout of one area. The pointer
    // comes from the box's slots, so the box has to outlive its use; the tests keep it in a local
    // variable for that reason.
    const CMarkupLayout* Lay(CLogoBox& box, int area)
    {
        box.PrepareContent(&m_reg, 0x100000);
        CSize size;
        box.MeasureContent(size, &m_reg, nullptr, &m_dc, CSize(400, -1), -1, -1);
        return box.GetSlots().GetLayout(area);
    }
    // Returns null unless the area holds exactly one element and that is a picture. A file name
    // broken up by the markup reader would leave further elements or plain text, and the caller's
    // ASSERT_NE then stops the test.
    static const CMarkupPicture* PictureOf(const CMarkupLayout* layout)
    {
        if (!layout || layout->m_elements.GetSize() != 1)
            return nullptr;
        return dynamic_cast<const CMarkupPicture*>(layout->m_elements[0]);
    }

    GlobalMergeFieldProc m_previousFields = nullptr;
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
    CDC m_dc;
    CBitmap m_bitmap;
};

TEST_F(LogoBoxLayoutTest, PictureNamesArriveWhole)
{
    // Another picture whose name holds every character a code, a text function or a field
    // reference reads: a comma, an underscore, brackets, braces, a bar, a backslash and
    // angle brackets.
    const char* const other = "/home/ann/{best}_logo,[2]|v \\ <1>.png";
    CLogoBox box;
    box.m_settings.m_nKind = LogoOtherPicture;
    box.m_settings.m_strPictureFile = other;
    // A chosen picture is laid in area 0, whatever the preferences say.
    const CMarkupPicture* picture = PictureOf(Lay(box, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->m_fileName, other);

    // The default picture of the preferences, with the default text beside it.
    DefaultLogoIsPath = 1;
    DefaultLogoIsText = 1;
    const char* const standardPath = "/home/ann/kennel{1}_logo,v2|b.png";
    DefaultLogoPath = standardPath;
    DefaultLogoText = "{b+}Ann{b-} Smith";
    CLogoBox standard;
    // Path and text are both switched on, so the picture is looked for in area 5 and the text in
    // area 8.
    picture = PictureOf(Lay(standard, 5));
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->m_fileName, standardPath);
    // The logo text is the user's own markup: its codes work.
    const CMarkupLayout* text = standard.GetSlots().GetLayout(8);
    ASSERT_NE(text, nullptr);
    // The bold codes can split the text into several runs, so these are joined before comparing.
    // "Ann Smith" without braces shows that the codes were carried out and not printed.
    std::string read;
    for (int i = 0; i < text->GetLineCount(); ++i)
        for (int r = 0; r < text->GetLine(i)->GetRunCount(); ++r)
            read += text->GetLine(i)->GetRun(r)->m_text.GetString();
    EXPECT_EQ(read, "Ann Smith");
}

// The default picture alone, as "$Logo" gives it, with braces in its name: the picture read
// is the one named, whole.
TEST_F(LogoBoxLayoutTest, TheDefaultPictureAloneKeepsBracesInItsName)
{
    DefaultLogoIsPath = 1;
    // With the text switched off the picture comes through "<$Logo>" in area 0, a different way
    // from the "<$LogoPath>" of the test above, so braces need checking here too.
    DefaultLogoIsText = 0;
    // Braces also open and close markup codes. The first and third names have one without its
    // partner, which could end a picture code too early or open another one inside it.
    for (const char* path : {"/home/ann/logo}v2.png", "/home/ann/{logo}.png", "/home/ann/lo{go.png"}) {
        DefaultLogoPath = path;
        CLogoBox box;
        const CMarkupPicture* picture = PictureOf(Lay(box, 0));
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_STREQ(picture->m_fileName, path);
    }
}

TEST_F(LogoBoxTest, CuttingThePictureName)
{
    CLogoSettings settings;
    settings.m_strPictureFile = "C:\\Users\\ann\\Pictures\\Logos\\kennel.JPG";
    CStringArray texts;
    texts.Add("Nowhere");
    texts.Add("Logos\\");
    texts.Add("Pictures\\");
    // "Nowhere" is not in the path, but "Logos\" is, so the name is kept from there on and its
    // ending becomes "qgf". "Pictures\" stands further left in the path, yet it does not bring
    // that folder back.
    settings.CutTextAt(texts);
    EXPECT_STREQ(settings.m_strPictureFile, "Logos\\kennel.qgf");
    // None found: nothing changes.
    CStringArray other;
    other.Add("logos\\"); // case counts
    settings.m_strPictureFile = "C:\\Logos\\kennel.jpg";
    // Without a match the ending stays "jpg" as well: it is changed only together with a cut.
    settings.CutTextAt(other);
    EXPECT_STREQ(settings.m_strPictureFile, "C:\\Logos\\kennel.jpg");
}

TEST_F(LogoBoxTest, TheFormsStartUpRegistersTheLogoBox)
{
    // Puts a maker that returns null in place first. A real box further down can then only come
    // from InstallFormServices replacing it, not from a registration made earlier in the same run.
    RegisterFormBoxKind('l', [] { return static_cast<CFormBox*>(nullptr); });
    EXPECT_EQ(CreateFormBox('l'), nullptr);
    // Both hooks are taken out before start-up runs and put back afterwards, so whatever it
    // installs there does not outlast this test. The registration for 'l' does stay.
    const FormListFactory factory = SetFormListFactory(nullptr);
    const GlobalMergeFieldProc fields = SetGlobalMergeFieldProc(nullptr);
    InstallFormServices();
    SetFormListFactory(factory);
    SetGlobalMergeFieldProc(fields);
    // The caller owns the box that CreateFormBox makes, hence the unique_ptr.
    std::unique_ptr<CFormBox> box(CreateFormBox('l'));
    auto* logo = dynamic_cast<CLogoBox*>(box.get());
    ASSERT_NE(logo, nullptr);
    EXPECT_STREQ(logo->m_props.m_strName, "Logo");
}

} // namespace
