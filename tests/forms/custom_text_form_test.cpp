// Text forms and the custom text form type: the text form's definition text, the type's
// names and its one built-in form, and the self-explaining content of a new custom form.
#include "core/text/compact_list.h"
#include "forms/types/text/text_form.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <memory>

namespace {

// Stands in for a record type with sample lines of its own; the text is set by each test case.
class SampleRecord : public CRecord {
public:
    CString GetTextFormSample() const override { return m_sample; }
    CString m_sample;
};

// Builds the expected definition by hand: version, base settings, an inner list of version, title,
// length and file type, and last the form's text. Length and file type are strings so that a test
// can write values no form would hold, such as "eighty".
CString TextFormText(const char* title, const char* length, const char* fileType, const char* text)
{
    CStringArray settings;
    for (const char* item : {"a", title, length, fileType})
        settings.Add(item);
    CStringArray list;
    list.Add("a");
    // Taken from the form base class instead of being spelled out, so the expected text follows
    // that class if its settings change.
    list.Add(CFormBase::GetBaseSettingsString());
    list.Add(EncodeStringList(settings));
    list.Add(text);
    return EncodeStringList(list);
}

class CustomTextFormTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // With this term ~Name~ becomes "Call Name", which differs from the field <Name>, so a
        // test can tell the two kinds of placeholder apart.
        RegisterTerm("Name", "Call Name");
    }
    void TearDown() override
    {
        // Done in TearDown because that runs even when a failed ASSERT leaves the test body early.
        ClearTerms();
        FormsTest::TearDown();
    }
};

TEST_F(CustomTextFormTest, ANewTextFormAndItsDefinitionText)
{
    CTextForm form;
    EXPECT_EQ(form.GetFormKind(), 1);
    // The defaults in written form: no title, lines of up to 80 characters, file type t and no
    // text.
    EXPECT_EQ(form.GetSettingsString(), TextFormText("", "80", "t", ""));
    // The comma is deliberate: items are found by their lengths, so it must come back as part of
    // the title and not end it.
    form.m_settings.m_strTitle = "Sales, <Name>";
    form.m_settings.m_nMaxLineLength = 0;
    form.m_settings.m_nFileType = 3;
    form.m_strText = "line one\r\n<Name>";
    CTextForm reread;
    ASSERT_TRUE(reread.SetFromSettingsString(form.GetSettingsString()));
    EXPECT_TRUE(reread.IsEqual(&form));
    EXPECT_EQ(reread.m_settings.m_strTitle, "Sales, <Name>");
    EXPECT_EQ(reread.m_settings.m_nMaxLineLength, 0);
    EXPECT_EQ(reread.m_settings.m_nFileType, 3);
    EXPECT_EQ(reread.m_strText, "line one\r\n<Name>");
    std::unique_ptr<CConfigItemBase> copy(form.Clone());
    EXPECT_TRUE(form.IsEqual(copy.get()));
}

TEST_F(CustomTextFormTest, DefinitionTextsThatDoNotRead)
{
    struct Case {
        CString text;
        bool reads;
    };
    CStringArray threeSettings;
    for (const char* item : {"a", "", "80"})
        threeSettings.Add(item);
    // Just a version and the base settings: a list that decodes, but lacks the inner settings and
    // the text.
    CStringArray shortList;
    for (const char* item : {"a", "a1,1,a"})
        shortList.Add(item);
    // The line length reads from 0 to 1024, both included, with -1 and 1025 refused on either
    // side. The file type has to match a known code as a whole: t reads, but txt does not,
    // although it starts with t.
    const Case cases[] = {
        {TextFormText("T", "80", "t", "body"), true},
        {TextFormText("T", "0", "W", "body"), true},
        {TextFormText("T", "1024", "wb", ""), true},
        {TextFormText("T", "-1", "t", "body"), false},
        // Longer than any form can be given: damage.
        {TextFormText("T", "1025", "t", "body"), false},
        {TextFormText("T", "2000", "t", "body"), false},
        {TextFormText("T", "80", "zz", "body"), false},
        {TextFormText("T", "eighty", "t", "body"), false},
        {TextFormText("T", "80", "?", "body"), false},
        {TextFormText("T", "80", "txt", "body"), false},
        {TextFormText("T", "80", "", "body"), false},
        {"a" + CString(",") + "x", false},
        {EncodeStringList(shortList), false},
        {"", false},
    };
    for (const Case& c : cases) {
        CTextForm form;
        form.m_strText = "old";
        EXPECT_EQ(bool(form.SetFromSettingsString(c.text)), c.reads) << c.text.GetString();
        if (!c.reads) {
            EXPECT_EQ(form.m_strText, "") << c.text.GetString(); // reset before reading
        }
    }
}

// The argument of the constructor is not a name but the title given to the forms of this type, as
// the definition of "Fixed" shows further down.
TEST_F(CustomTextFormTest, TheTypeAndItsBuiltInForm)
{
    CCustomTextFormType type("<FullTitledName>");
    EXPECT_EQ(type.m_strTypeName, "Custom Form");
    EXPECT_EQ(type.m_strMenuCaption, "Custom Forms");
    EXPECT_EQ(type.m_nCategory, 103);
    EXPECT_EQ(type.GetFormKind(), 1);
    EXPECT_EQ(type.GetDefaultFormName(), "Fixed");
    EXPECT_EQ(type.CreateConfigureDialog(nullptr, "Fixed", 0, nullptr, 1), nullptr);
    CStringArray names;
    CDWordArray allSets;
    type.ListFlaggedBuiltInForms(names, allSets);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "Fixed");
    EXPECT_EQ(allSets[0], 1u);
    CString text;
    ASSERT_TRUE(type.GetBuiltInText("Fixed", text));
    EXPECT_EQ(text, TextFormText("<FullTitledName>", "80", "t", ""));
    // Starts at a value other than 103, so the check proves that the lookup filled it in.
    LONG category = 0;
    type.GetBuiltInCategory("Fixed", category);
    EXPECT_EQ(category, 103);
    std::unique_ptr<CFormBase> made(type.CreateForm());
    ASSERT_NE(dynamic_cast<CTextForm*>(made.get()), nullptr);
}

// The content a new custom form starts with, for the record type's sample lines: those
// lines escaped, then live, between the explanations.
const char kHelpStart[] =
    "The content of a form such as this is defined by text containing placeholders for fields taken from the "
    "database. E.g. if your form were to include the lines:\r\n";
// The opening line break leaves a blank line before this part, with or without sample lines,
// because the text ahead of it ends in a line break in both cases.
const char kHelpMiddle[] = "\r\nThen with the current record they would be replaced with:\r\n";
const char kHelpEnd[] =
    "\r\nYou can also do a certain amount of 'programming' within a text form by using a combination of output "
    "fields as in the above example together with 'text macros'. Please refer to the Reference Manual for further "
    "information.\r\n\r\n----\r\nNOTE: To change the contents of this form, select Form Properties from the Form "
    "menu. This also allows you to set the point, if any, where lines are automatically wrapped.";

// The sample lines appear twice: first with a backslash before each <, so that the placeholder
// itself is shown, then unescaped, so that the record's values replace it. In both copies ~Name~
// has become "Call Name" and \n has become \r\n.
TEST_F(CustomTextFormTest, ANewCustomFormExplainsItself)
{
    struct Case {
        const char* sample;
        CString content;
    };
    const Case cases[] = {
        {"    ~Name~: <Name>\n    Born: <DOB,fmt=yyyy>\n",
         CString(kHelpStart) + "    Call Name: \\<Name>\r\n    Born: \\<DOB,fmt=yyyy>\r\n" + kHelpMiddle +
             "    Call Name: <Name>\r\n    Born: <DOB,fmt=yyyy>\r\n" + kHelpEnd},
        {"", CString(kHelpStart) + kHelpMiddle + kHelpEnd},
    };
    CCustomTextFormType type("<FullTitledName>");
    for (const Case& c : cases) {
        CRecordRegister reg;
        auto* prototype = new SampleRecord;
        prototype->m_sample = c.sample;
        reg.m_pPrototype = prototype;
        // Both flag values must give the same content, so the result does not depend on whether
        // the flag is set.
        for (int flags : {0, 1}) {
            CTextForm form;
            // Any value but 80 would do: it shows that loading overwrites the length already in
            // the form.
            form.m_settings.m_nMaxLineLength = 12;
            type.LoadFormFromConfigureDlg(flags, &reg, &form, nullptr, "ignored");
            EXPECT_EQ(form.m_strText, c.content) << c.sample << flags;
            EXPECT_EQ(form.m_settings.m_strTitle, "<FullTitledName>");
            EXPECT_EQ(form.m_settings.m_nMaxLineLength, 80);
            EXPECT_EQ(form.GetCategory(), 103);
        }
    }
    // Without a register there are no sample lines.
    CTextForm form;
    // The register is where the sample lines come from, through its prototype record. Without one
    // the explanations are still written, just as for an empty sample.
    type.LoadFormFromConfigureDlg(0, nullptr, &form, nullptr, nullptr);
    EXPECT_EQ(form.m_strText, CString(kHelpStart) + kHelpMiddle + kHelpEnd);
}

// Counts calls of AfterLoadForm in place of doing its work, which makes a call visible to the
// test.
class CountingCustomType : public CCustomTextFormType {
public:
    CountingCustomType() : CCustomTextFormType("<Name>") { }
    void AfterLoadForm(CRecordRegister*, CFormBase*, int, const char*) override { ++m_afterLoads; }
    int m_afterLoads = 0;
};

TEST_F(CustomTextFormTest, MakingAFormNeverRunsAfterLoad)
{
    CountingCustomType type;
    CString text;
    LONG category = 0;
    type.MakeFormText(0, nullptr, nullptr, text, category, nullptr);
    EXPECT_EQ(category, 103);
    CTextForm form;
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.m_strText, CString(kHelpStart) + kHelpMiddle + kHelpEnd);
    // The same variable still holds the definition made above, so an empty result shows that the
    // call clears it and does not merely leave it alone.
    type.MakeFormText(1, nullptr, nullptr, text, category, nullptr);
    EXPECT_EQ(text, "");
    EXPECT_EQ(category, 103);
    // Checked once at the end, so it covers both calls of MakeFormText.
    EXPECT_EQ(type.m_afterLoads, 0);
}

} // namespace
