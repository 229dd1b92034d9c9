// Record names from templates of field references, and field-name forms.
#include "platform/collections/containers.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : int { kName = 5, kNotes = 6, kBorn = 7, kCount = 8, kTitleStyle = 84 };

// Declared ahead because the two need each other: the record's constructor points to the table,
// and the table names the record class.
const CFieldTable& NamesTable();

// A record type with three computed fields. The options and flag of the latest GetComputedField
// call are kept in statics, so a test can check what an expansion passed on without holding the
// record that was asked.
class CNamesRecord : public CRecord {
    DECLARE_DYNCREATE(CNamesRecord)
public:
    CNamesRecord() { m_pFieldTable = &NamesTable(); }
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override
    {
        // The call is noted before the name is looked at, so a name that ends in FALSE also
        // replaces what an earlier call left here.
        s_lastOptions.clear();
        for (int i = 0; i < options.GetSize(); ++i)
            s_lastOptions.push_back(options[i].GetString());
        s_lastFlag = flag;
        if (CString(name).CompareNoCase("Age") == 0) {
            out = "3 years";
            return TRUE;
        }
        if (CString(name).CompareNoCase("Which") == 0) {
            // The answer is the internal name of a stored field. In "<<Which>>" the inner
            // reference becomes VivezudName, and the outer one then reads that field and gives
            // "Tom Pup".
            out = "VivezudName";
            return TRUE;
        }
        if (CString(name).CompareNoCase("Report") == 0) {
            out = "{b+}Litters{b-}_of_the_year";
            return TRUE;
        }
        return FALSE;
    }
    // Tells the expansion which computed values are already markup. Without TRUE for Report, its
    // braces and underscores would be protected and print as plain characters.
    BOOL IsComputedFieldMarkup(const char* name) const override { return CString(name).CompareNoCase("Report") == 0; }
    static std::vector<std::string> s_lastOptions;
    static int s_lastFlag;
};

IMPLEMENT_DYNCREATE(CNamesRecord, CRecord)
std::vector<std::string> CNamesRecord::s_lastOptions;
int CNamesRecord::s_lastFlag = 0;

const CFieldTable& NamesTable()
{
    // Built on the first call and never deleted, so the pointers that records and registers keep
    // to the table stay valid from one test to the next.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CNamesRecord);
        t->m_strTypeKey = "Names";
        t->m_strSingular = "vivezud";
        t->m_strPlural = "vivezuds";
        t->m_byRecordType = 0xB3;
        t->m_byCurrentLayout = 1;
        t->m_strTitleTemplate = "<VivezudName> (<RecordID>)";
        t->AddField(kName, FieldKindText);
        t->AddField(kNotes, FieldKindText);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kCount, FieldKindInt);
        t->AddField(kTitleStyle, FieldKindText);
        t->AddFieldLabel(kName, "a_str_Name", "~Animal~ Name\nName\nNm\n~Animal~Name\n20");
        t->AddFieldLabel(kNotes, "a_str_Notes", "Notes\nNotes\nNts\nNotes");
        t->AddFieldLabel(kBorn, "a_date_Born", "Date Of Birth\nBorn\nBorn\nBorn\n10");
        t->AddFieldLabel(kCount, "a_int_Count", "Count\nCount\nCnt\nCount\n 5 ");
        t->AddFieldLabel(kTitleStyle, "a_str_TitleStyle", "Title Style\nStyle\nSty\nTitleStyle\n8");
        t->Complete();
        return t;
    }();
    return *table;
}

// Stands in for the document that answers "$" references. It notes how many options and which flag
// came with the latest call; both are -1 until the first one.
class CGlobalFieldsDocument : public CRegisterSet {
public:
    CString GetGlobalFieldValue(const char* name, const CStringArray& options, int flag) override
    {
        m_lastOptions = options.GetSize();
        m_lastFlag = flag;
        // This comparison, unlike those for computed fields, regards case; a name other than
        // "Logo" gives an empty text.
        return CString(name) == "Logo" ? CString("logo.png") : CString();
    }
    int m_lastOptions = -1;
    int m_lastFlag = -1;
};

// Does nothing for indexes, searches and item lists, so the register can be attached and reset
// here without those parts.
class CNoParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive&, CRecordRegister&) override {}
    void SerializeLastSearch(CArchive&, CRecordRegister&) override {}
    void SerializeSavedSearches(CArchive&, CRecordRegister&) override {}
    void SerializeItemLists(CArchive&, CRecordRegister&, WORD) override {}
    void ResetParts(CRecordRegister&) override {}
};

class NamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before Attach below, where NamesTable() is first called, so that the term is
        // known by the time the labels are used. TearDown clears the terms again, hence the
        // registration for each test.
        RegisterTerm("Animal", "Vivezud");
        m_previous = SetRegisterPartsPersistence(&m_parts);
        // AddRegister is an argument, so the register has joined the document, and its result is
        // known, before Attach starts.
        m_reg.Attach(&m_doc, &NamesTable(), m_doc.AddRegister(&m_reg));
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kName, "Tom Pup");
        r->SetTextField(kNotes, "line one\r\nline two");
        r->SetInt(kCount, 7);
        // The prototype's name differs from that of record 0, so a result shows which of the two
        // an "@" reference read.
        m_reg.m_pPrototype->SetTextField(kName, "Proto");
    }
    void TearDown() override
    {
        // The register is emptied while m_parts is still installed; only then does the earlier
        // persistence object come back.
        m_reg.Reset();
        SetRegisterPartsPersistence(m_previous);
        ClearTerms();
    }
    std::string Expand(LONG n, const char* templ, const char* prefix = nullptr, const char* alternative = nullptr)
    {
        CString out;
        // The last argument is the flag handed on to computed fields. The odd value 3 lets tests
        // recognise it in s_lastFlag.
        m_reg.ExpandRecordTemplate(out, n, templ, prefix, alternative, 3);
        return out.GetString();
    }

    CNoParts m_parts;
    CRegisterPartsPersistence* m_previous = nullptr;
    CGlobalFieldsDocument m_doc;
    CRecordRegister m_reg;
};

// One past the highest record number, used for "no record". A RecordID reference still prints it,
// as 1048576.
constexpr LONG kNone = 0x100000;

// One expansion and its result. Both the direct expansion and CRecordTemplate run over the same
// table, so a new case tests the two together.
struct TemplateCase {
    const char* what;
    LONG n;
    const char* templ;
    // Put before a name that has no mark of its own: with "@", "<VivezudName>" reads the prototype
    // as "<@VivezudName>" does.
    const char* prefix;
    // Takes the place of the prefix for a name that starts with "^". If it is null, such a name
    // gets no prefix at all: with prefix "@", "<^VivezudName>" still reads the record and gives
    // "Tom Pup".
    const char* alternative;
    const char* expected;
};

// Templates of every kind of reference, for the record "Tom Pup" (0) of the fixture.
const TemplateCase kTemplateCases[] = {
    {"no reference", 0, "Plain > text \\ here", nullptr, nullptr, "Plain > text \\ here"},
    {"escaped bracket", 0, "\\<VivezudName>", nullptr, nullptr, "<VivezudName>"},
    {"empty reference", 0, "a<>b", nullptr, nullptr, "ab"},
    {"unclosed reference", 0, "a<VivezudName", nullptr, nullptr, "a"},
    {"stored field", 0, "<VivezudName>", nullptr, nullptr, "Tom Pup"},
    {"name without regard to case", 0, "Vivezud: < vivezudname >!", nullptr, nullptr, "Vivezud: Tom Pup!"},
    {"upper case", 0, "<VivezudName,cnv=1>", nullptr, nullptr, "TOM PUP"},
    {"lower case", 0, "<VivezudName,CNV=2>", nullptr, nullptr, "tom pup"},
    {"bad case code", 0, "<VivezudName,cnv=9>", nullptr, nullptr, "Tom Pup"},
    {"joined lines", 0, "<Notes,cnv=0;1>", nullptr, nullptr, "line one, line two"},
    {"conversion that does not parse", 0, "<Notes,cnv=x;1>", nullptr, nullptr, "line one\r\nline two"},
    {"bad join switch", 0, "<Notes,cnv=1;7>", nullptr, nullptr, "line one\r\nline two"},
    {"the field's label", 0, "<Born,name>", nullptr, nullptr, "Born"},
    {"label for no record", kNone, "<Born,name>", nullptr, nullptr, "Born"},
    {"integer", 0, "<Count> pups", nullptr, nullptr, "7 pups"},
    {"unset field", 0, "[<Born>]", nullptr, nullptr, "[]"},
    {"record number", 0, "#<RecordID>", nullptr, nullptr, "#0"},
    {"no record's number", kNone, "<recordid>", nullptr, nullptr, "1048576"},
    {"prototype value", kNone, "<@VivezudName>", nullptr, nullptr, "Proto"},
    {"no record without @", kNone, "<VivezudName>", nullptr, nullptr, ""},
    {"prefix", kNone, "<VivezudName>", "@", nullptr, "Proto"},
    {"alternative prefix", kNone, "<^VivezudName>", nullptr, "@", "Proto"},
    {"missing alternative", 0, "<^VivezudName>", "@", nullptr, "Tom Pup"},
    {"global field, never converted", 0, "<$Logo,cnv=1>", nullptr, nullptr, "logo.png"},
    {"computed field", 0, "<Age>", nullptr, nullptr, "3 years"},
    {"reference inside a reference", 0, "<<Which>>", nullptr, nullptr, "Tom Pup"},
    {"unknown name", 0, "x<Nothing>y", nullptr, nullptr, "xy"},
    {"tab and space around a name with options", 0, "<\tvivezudNAME ,cnv=1>", nullptr, nullptr, "TOM PUP"},
    {"a name longer than any field's", 0,
     "x<VivezudNameVivezudNameVivezudNameVivezudNameVivezudNameVivezudName>y", nullptr, nullptr, "xy"},
    {"unallocated record", 5, "<VivezudName><Age>", nullptr, nullptr, ""},
};

TEST_F(NamesTest, TemplatesWithEveryKindOfReference)
{
    for (const TemplateCase& c : kTemplateCases)
        EXPECT_EQ(Expand(c.n, c.templ, c.prefix, c.alternative), c.expected) << c.what;
}

// A template read once gives each time what the expansion gives, for every kind of
// reference, with and without a record.
TEST_F(NamesTest, ATemplateReadOnceFillsAsTheExpansionDoes)
{
    for (const TemplateCase& c : kTemplateCases) {
        const CRecordTemplate once(&m_reg, c.templ, c.prefix, c.alternative);
        EXPECT_STREQ(once.Expanded(c.n, 3), c.expected) << c.what;
        // A second fill must not depend on anything the first one left in the template.
        EXPECT_STREQ(once.Expanded(c.n, 3), c.expected) << c.what << ", filled a second time";
        // Starts with some text, so that an append which overwrites the target would show.
        std::string appended = "x";
        once.AppendExpanded(appended, c.n, 3);
        EXPECT_EQ(appended, std::string("x") + c.expected) << c.what;
    }
    // The values are read when the template is filled, not when it is read.
    const CRecordTemplate name(&m_reg, "<VivezudName> (<Count>)");
    EXPECT_STREQ(name.Expanded(0), "Tom Pup (7)");
    m_reg.GetRecord(0)->SetTextField(kName, "Tom Dog");
    EXPECT_STREQ(name.Expanded(0), "Tom Dog (7)");
    EXPECT_TRUE(name.HasReferences());
    EXPECT_FALSE(CRecordTemplate(&m_reg, "Plain \\< text").HasReferences());
    EXPECT_STREQ(CRecordTemplate(&m_reg, "").Expanded(0), "");
    // Without a register no reference can be resolved, and each one gives nothing, the nested one
    // included; the plain letters a, b and c remain.
    EXPECT_STREQ(CRecordTemplate(nullptr, "a<VivezudName>b<<Which>>c").Expanded(0), "abc") << "no register";
    // The options and the flag reach the computed field as they do through the expansion.
    EXPECT_STREQ(CRecordTemplate(&m_reg, "<Age,(VivezudName,x),y,cnv=1,cnv=2>").Expanded(0, 3), "3 YEARS");
    EXPECT_EQ(CNamesRecord::s_lastOptions, (std::vector<std::string>{"<VivezudName,x>", "y", "cnv=2"}));
    EXPECT_EQ(CNamesRecord::s_lastFlag, 3);
    // Into a markup template a value goes protected, a report written in markup as it is.
    const CRecordTemplate markup(&m_reg, "{b+}<VivezudName>{b-}<Report>");
    EXPECT_EQ(markup.Expanded(0, kExpandForMarkup),
              "{b+}" + ProtectMarkupText("Tom Dog") + "{b-}{b+}Litters{b-}_of_the_year");
}

TEST_F(NamesTest, OptionsGroupByParenthesesAndReachTheComputedField)
{
    // The parentheses keep the comma inside them from splitting the option, and reach the field as
    // angle brackets: "(VivezudName,x)" arrives as "<VivezudName,x>". The first cnv=1 turns "3
    // years" into upper case after the field has answered; cnv=2 is passed on like any other
    // option.
    EXPECT_EQ(Expand(0, "<Age,(VivezudName,x),y,cnv=1,cnv=2>"), "3 YEARS");
    EXPECT_EQ(CNamesRecord::s_lastOptions, (std::vector<std::string>{"<VivezudName,x>", "y", "cnv=2"}))
        << "the first conversion is taken out, later ones stay";
    EXPECT_EQ(CNamesRecord::s_lastFlag, 3);
    CString logo;
    m_reg.ExpandRecordTemplate(logo, 0, "<$Logo,a,b>", nullptr, nullptr, 0);
    EXPECT_STREQ(logo, "logo.png");
    EXPECT_EQ(m_doc.m_lastOptions, 2);
}

TEST_F(NamesTest, TextsFromTheDatabaseAreNeverFormats)
{
    CRecord* r = m_reg.GetRecord(0);
    // Were this value used as a printf format, its percent codes would be replaced or would read
    // arguments that are not there; it has to come out character for character.
    r->SetTextField(kName, "100%s %n %d");
    EXPECT_EQ(Expand(0, "<VivezudName>"), "100%s %n %d");
    // A label set on the register goes before the table's. "~@~" vanishes, while "(@,1)" stays,
    // although the same form is used to ask for a line of a label.
    m_reg.m_fieldLabels.SetAt("a_str_Notes", "Notes\n~@~50%s (@,1)\nN\nNotes\n4");
    EXPECT_STREQ(m_reg.GetFieldName(kNotes), "50%s (@,1)") << "a stray placeholder expands to nothing";
}

// A template that is a markup text takes each value protected, so that the value prints as
// the breeder typed it; a value that is markup by design goes in as it stands; the flag the
// values are rendered with is the caller's own, the markup bit aside.
TEST_F(NamesTest, ValuesIntoAMarkupTemplateAreProtectedUnlessMarkupByDesign)
{
    // Holds the characters that markup, text functions and references give a meaning to. The
    // closing "<Age>" also shows that a value is not expanded again: it stays text and does not
    // become "3 years".
    const char* const name = "Ann_Smith {b+}Kennels{b-}, Ltd [e,x,y] \\ a|b <Age>";
    m_reg.GetRecord(0)->SetTextField(kName, name);
    auto expand = [this](const char* templ, int flag) {
        CString out;
        m_reg.ExpandRecordTemplate(out, 0, templ, nullptr, nullptr, flag);
        return out;
    };
    // Only the value is protected. The {b+} and {b-} of the template itself must go on working as
    // markup.
    EXPECT_EQ(expand("{b+}<VivezudName>{b-}", kExpandForMarkup), "{b+}" + ProtectMarkupText(name) + "{b-}");
    EXPECT_STREQ(expand("<VivezudName>", 0), name); // a plain template takes the plain value
    // The protected value holds none of the characters markup, text functions or field
    // references read, and turns back into the value.
    CString value = expand("<VivezudName>", kExpandForMarkup);
    EXPECT_EQ(value.FindOneOf("_,{}[]\\|<"), -1) << value.GetString();
    // Works in place. Getting the name back unchanged shows that protection loses nothing.
    UnprotectText(value);
    EXPECT_STREQ(value, name);
    // Line breaks of a note stay line breaks.
    EXPECT_STREQ(expand("<Notes>", kExpandForMarkup), "line one\r\nline two");
    // A report written in markup goes in as it stands; another computed field is protected.
    EXPECT_STREQ(expand("<Report>", kExpandForMarkup), "{b+}Litters{b-}_of_the_year");
    // The markup bit is taken off before the computed field is asked, so it sees 3 and not the
    // combined flag.
    EXPECT_STREQ(expand("<Age,a_b>", kExpandForMarkup | 3), "3 years");
    EXPECT_EQ(CNamesRecord::s_lastFlag, 3);
    // The "$" fields protect their own values; they are told the text is markup.
    expand("<$Logo>", kExpandForMarkup);
    // Here the bit is passed on, unlike for computed fields, since the document has to do the
    // protecting itself.
    EXPECT_EQ(m_doc.m_lastFlag, kExpandForMarkup);
    expand("<$Logo>", 1);
    EXPECT_EQ(m_doc.m_lastFlag, 1);
    // A reference whose name is itself made of a reference stays a name.
    EXPECT_STREQ(expand("<<Which>>", kExpandForMarkup), ProtectMarkupText(name));
}

// The title highlight rendition is the style's markup codes: marked as markup by design.
TEST(TextFieldRenditions, OnlyTheTitleHighlightIsMarkupByDesign)
{
    const CTextFieldValue value(kName);
    CStringArray options;
    EXPECT_FALSE(value.RendersMarkup(options));
    for (const char* option : {"titlehighlight", "TitleHighlight"}) {
        // Emptied on each turn so that the answer depends on this one option alone.
        options.RemoveAll();
        options.Add(option);
        EXPECT_TRUE(value.RendersMarkup(options)) << option;
    }
    for (const char* option : {"filename", "htmlcolour", "mask=x"}) {
        options.RemoveAll();
        options.Add(option);
        EXPECT_FALSE(value.RendersMarkup(options)) << option;
    }
}

TEST_F(NamesTest, RecordNamesUseTheTitleTemplate)
{
    CString name;
    m_reg.GetRecordName(name, 0);
    EXPECT_STREQ(name, "Tom Pup (0)");
    m_reg.GetRecordListName(name, 0);
    EXPECT_STREQ(name, "Tom Pup (0)") << "no long-name template: the title";
}

TEST_F(NamesTest, FieldNameFormsPreferTheDatabasesLabels)
{
    EXPECT_STREQ(m_reg.GetFieldLongName(kName), "Vivezud Name");
    EXPECT_STREQ(m_reg.GetFieldName(kName), "Name");
    EXPECT_STREQ(m_reg.GetFieldShortName(kName), "Nm");
    EXPECT_STREQ(m_reg.GetFieldInternalName(kName), "VivezudName");
    EXPECT_EQ(m_reg.GetFieldWidth(kName), 20);
    EXPECT_EQ(m_reg.GetFieldWidth(kCount), 5) << "blanks around the number";
    EXPECT_EQ(m_reg.GetFieldWidth(kNotes), 0) << "no width line";
    CString form;
    m_reg.GetFieldNameForm(form, kName, "(@,5)");
    EXPECT_STREQ(form, "a_str_Name") << "a line the label lacks gives the identifier";
    m_reg.m_fieldLabels.SetAt("a_str_Name", "Given Name\nGiven\nGvn\nGivenName\n25");
    EXPECT_STREQ(m_reg.GetFieldName(kName), "Given");
    EXPECT_EQ(m_reg.GetFieldWidth(kName), 25);
    EXPECT_EQ(m_reg.FindFieldIdByName("vivezudname"), kName);
    // 0 means that no field was found. The label set above changes what is displayed, not the name
    // templates use, so VivezudName still finds the field and GivenName does not.
    EXPECT_EQ(m_reg.FindFieldIdByName("GivenName"), 0) << "internal names come from the record type";
    // Commas part the names, "and" comes before the last, and the closing word is "field" for a
    // single name. The first name is "Given" because the list, too, uses the register's own label.
    EXPECT_STREQ(m_reg.FormatFieldList({kName, kBorn, kCount}), "Given, Born and Count fields");
    EXPECT_STREQ(m_reg.FormatFieldList({kBorn, kCount}), "Born and Count fields");
    EXPECT_STREQ(m_reg.FormatFieldList({kBorn}), "Born field");
}

} // namespace
