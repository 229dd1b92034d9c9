#include "core/desktop/machine_checks.h"
#include "core/text/compact_list.h"
#include "forms/model/document_form.h"
#include "forms/templates/form_templates.h"
#include "forms/types/form_type.h"
#include "tests/forms/forms_fixture.h"

#include <memory>
#include <vector>

namespace {

// The text box as the templates write it: exactly three elements, version "a", the common
// properties and the box text settings (kept as they stand).
class TemplateTextBox : public CFormBox {
public:
    CConfigItemBase* Clone() const override
    {
        auto* copy = new TemplateTextBox;
        copy->CopyLayoutResults(*this);
        copy->m_strTextSettings = m_strTextSettings;
        return copy;
    }
    BOOL IsEqual(const CConfigItemBase* other) const override
    {
        // dynamic_cast yields null both for a null pointer and for a box of another class, so
        // either compares unequal before any field of it is read.
        auto* o = dynamic_cast<const TemplateTextBox*>(other);
        return o && IsEqualBase(*o) && m_strTextSettings == o->m_strTextSettings;
    }
    CString GetSettingsString() const override
    {
        // The order of the Add calls is the stored format. SetFromSettingsString reads the same
        // three positions back, so a change here needs the same change there, and the round trip
        // in the tests depends on both.
        CStringArray list;
        list.Add("a");
        list.Add(m_props.GetSettingsString());
        list.Add(m_strTextSettings);
        return EncodeStringList(list);
    }
    BOOL SetFromSettingsString(const char* text) override
    {
        Reset();
        CStringArray list;
        // The size is tested before list[0] is read, so an empty or short list is refused without
        // indexing past its end.
        if (!DecodeStringList(text, list, 4) || list.GetSize() != 3 || list[0] != "a")
            return FALSE;
        if (!m_props.SetFromSettingsString(list[1]))
            return FALSE;
        // Reached only after the version and the common properties were accepted. The settings
        // text is not parsed, which lets tests use plain words such as "card" in place of a real
        // seven-element list.
        m_strTextSettings = list[2];
        return TRUE;
    }
    // The same letter precedes the box's own list inside a form definition, and it is the key the
    // fixture registers this class under.
    char GetTypeLetter() const override { return 's'; }

    CString m_strTextSettings;
};

// Turns one level of a compact list into a vector that can be compared as a whole. Nested lists
// stay encoded as elements, so callers call it again on the element they want to open.
std::vector<CString> Decoded(const CString& text)
{
    CStringArray list;
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. The
    // caller therefore goes on after a failed decode and has to check the size itself. Only the
    // first 40 characters go into the message, as definitions run to thousands.
    EXPECT_TRUE(DecodeStringList(text, list, 1000)) << text.Left(40).GetString();
    return std::vector<CString>(list.GetData(), list.GetData() + list.GetSize());
}

// Splits at CR LF and keeps empty lines, so the indexes used in the tests match the positions in
// the text. The result has at least one element: an empty text gives one empty line, and a text
// ending in CR LF gives an empty last line.
std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int end = text.Find("\r\n", start);
        if (end < 0) {
            lines.push_back(text.Mid(start));
            return lines;
        }
        lines.push_back(text.Mid(start, end - start));
        // Steps over both characters of the separator; with end + 1 the next line would begin with
        // the line feed.
        start = end + 2;
    }
}

// The nine inbreeding analyses in the order the table lists them.
const char* const kAnalyses[] = {
    "Inbreeding Analysis - Coefficient To 8 G",
    "Inbreeding Analysis - Coefficient To 16 G",
    "Inbreeding Analysis - Coefficient To 24 G",
    "Inbreeding Analysis - Coefficient To 32 G",
    "Inbreeding Analysis - Coefficients To 8 16 24 32 G",
    "Inbreeding Analysis - Optimization Comparison 2 to 10 G",
    "Inbreeding Analysis - Optimization Comparison 2 to 16 G",
    "Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G",
    "Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G",
};

// The analyses as a table of their own: the forms engine writes them down; the rest of
// the animal's table is put together above it.
const CFormTemplateTable& AnalysesTable()
{
    // Built on the first call and then shared by the tests of the run, so it must stay unchanged;
    // it is const for that reason.
    static const CFormTemplateTable table(GetAnimalInbreedingAnalysisRows());
    return table;
}

// Gives a test an animal record type that already holds the analyses, along with helpers that dig
// a template's text out of its definition.
class FormTemplatesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // Forms read from text create their boxes by type letter, so this must be in place before
        // a definition is loaded. TextOfLoadedForm also counts on it when it casts a loaded box to
        // TemplateTextBox.
        RegisterFormBoxKind('s', []() -> CFormBox* { return new TemplateTextBox; });
        // The level is a global that some tests set to 4, 5 or 7; without saving it, the outcome
        // of later tests would depend on the order they run in.
        m_savedLevel = g_nWindowsLevel;
        AnalysesTable().HandTo(m_animal);
    }
    void TearDown() override
    {
        g_nWindowsLevel = m_savedLevel;
        // Registers the common test boxes again, so that TemplateTextBox does not stay behind 's'
        // for tests of other fixtures.
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }

    // The definition of an animal template, found by its lookup name.
    CString Definition(const char* lookupName) const { return m_animal.GetTemplateDefinition(0, lookupName); }
    // The text of the one text box of a template's definition.
    CString BoxText(const char* lookupName) const
    {
        // Opens three levels: element 5 of the form is the box, written as its letter and then a
        // list; element 2 of that list holds the settings; element 1 of the settings is the text.
        // A level of unexpected shape returns a bracketed marker, which then shows up in the
        // failing comparison instead of an index out of range.
        const std::vector<CString> outer = Decoded(Definition(lookupName));
        if (outer.size() != 6 || outer[5].IsEmpty() || outer[5][0] != 's')
            return "(no text box)";
        // Mid(1) drops the type letter, which is not part of the list that follows it.
        const std::vector<CString> box = Decoded(outer[5].Mid(1));
        if (box.size() != 3)
            return "(no text box)";
        const std::vector<CString> settings = Decoded(box[2]);
        return settings.size() == 7 ? settings[1] : CString("(no text)");
    }

    CRecordTypeForms m_animal;
    int m_savedLevel = 0;
};

} // namespace

TEST_F(FormTemplatesTest, TheCoefficientTo8GenerationsDecodesAsWorkedOut)
{
    const CString definition = Definition("Inbreeding Analysis - Coefficient To 8 G");
    // The length follows from the header checked next: 20 characters of header, then elements of
    // 1, 6, 118, 1, 1 and 1133 characters, which add up to 1260, so 1280 in all.
    EXPECT_EQ(definition.GetLength(), 1280);
    // After the "a" come the element count and the element lengths, where "2:1" stands for two
    // elements of length 1 in a row. The contents follow the last comma without separators.
    EXPECT_EQ(definition.Left(20), "a6,1,6,118,2:1,1133,");

    const std::vector<CString> outer = Decoded(definition);
    ASSERT_EQ(outer.size(), 6u);
    EXPECT_EQ(outer[0], "b");
    EXPECT_EQ(outer[1], "a1,1,a");
    EXPECT_EQ(outer[2].GetLength(), 118);
    // The same run notation with more cases: "2:0" covers the two empty strings after "t", and
    // "4:1" the four one-letter elements "0", "c", "n" and "t".
    EXPECT_EQ(outer[2].Left(55), "a28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,");
    EXPECT_EQ(outer[3], "f");
    EXPECT_EQ(outer[4], "1");
    EXPECT_EQ(outer[5].GetLength(), 1133);

    const std::vector<CString> page = Decoded(outer[2]);
    const std::vector<CString> expectedPage = {
        "h", "Default-Portrait", "t", "", "", "0", "c", "n", "t", "", "a", "f", "", "a",
        "t", "f", "100%", "1-", "0 in", "0 in", "f", "", "", "a2,2:1,d0", "72", "0%", "Default", "f"};
    EXPECT_EQ(page, expectedPage);

    ASSERT_EQ(outer[5][0], 's');
    // The lengths nest: the letter, 13 characters of header and elements of 1, 88 and 1030
    // characters make the 1133 of the outer list.
    EXPECT_EQ(outer[5].Mid(1, 13), "a3,1,88,1030,");
    const std::vector<CString> box = Decoded(outer[5].Mid(1));
    ASSERT_EQ(box.size(), 3u);
    EXPECT_EQ(box[0], "a");
    EXPECT_EQ(box[1].GetLength(), 88);
    const std::vector<CString> common = Decoded(box[1]);
    const std::vector<CString> expectedCommon = {"b",         "Text",   "",       "1", "p0:aa0 in", "p0:aa0 in", "ap100%",
                                                 "ap100%",    "",       "",       "t", "t",         "",          "Default",
                                                 "a2,2:1,d0"};
    EXPECT_EQ(common, expectedCommon);
    EXPECT_EQ(box[2].GetLength(), 1030);
    // 16 characters of header plus 1, 1002, 7 and four times 1 give the 1030 characters checked
    // above.
    EXPECT_EQ(box[2].Left(16), "a7,1,1002,7,4:1,");
    const std::vector<CString> settings = Decoded(box[2]);
    ASSERT_EQ(settings.size(), 7u);
    EXPECT_EQ(settings[0], "c");
    EXPECT_EQ(settings[1].GetLength(), 1002);
    EXPECT_EQ(settings[2], "Default");
    EXPECT_EQ(settings[3], "0");
    EXPECT_EQ(settings[4], "6");
    EXPECT_EQ(settings[5], "t");
    EXPECT_EQ(settings[6], "f");

    const std::vector<CString> lines = Lines(settings[1]);
    // Eighteen lines: three naming the animal, a blank, the generation count, eleven values, a
    // blank and a closing line. ASSERT stops the test here, because the checks below index up to
    // 17.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "{T35}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]");
    EXPECT_EQ(lines[1], "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]");
    EXPECT_EQ(lines[2], "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "{b+}[mMax generations]:{t}{b-}8");
    // Listed in the order of the lines, which is not the order of the variant numbers: 10 and 11
    // come second and third. Variant 9 is missing because it stands alone on the closing line.
    const struct {
        const char* label;
        int variant;
    } values[] = {{"Inbreeding Coefficient(F)", 0}, {"Rate of inbreeding", 10}, {"Loss of heterozygosity", 11},
                  {"Generations found", 1},         {"Full generations found", 2},
                  {"Theoretical max. ancestors", 3}, {"Total ancestors found", 4},
                  {"Unique ancestors", 5},          {"Common ancestors", 6},
                  {"Duplicate ancestors", 7},       {"CPU time to calculate F", 8}};
    for (int i = 0; i < 11; ++i) {
        CString expected;
        // "%%" leaves a single percent sign, so the first row becomes "[e,{b+}[mInbreeding
        // Coefficient(F)]:{t}{b-}%,[m<InbreedingCoefficient,0,8>]]".
        expected.Format("[e,{b+}[m%s]:{t}{b-}%%,[m<InbreedingCoefficient,%d,8>]]", values[i].label,
                        values[i].variant);
        EXPECT_EQ(lines[5 + i], expected) << "line " << 6 + i;
    }
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], "<InbreedingCoefficient,9,8>");
}

TEST_F(FormTemplatesTest, TheInbreedingAnalysesReadAsOneTextBoxFillingThePage)
{
    for (const char* name : kAnalyses) {
        SCOPED_TRACE(name);
        const int position = m_animal.FindBuiltInFormTemplate(0, name);
        ASSERT_GE(position, 0);
        CString rowName, definition, lookupName;
        // flags starts at 1 because 0 is the expected answer: a call that left it untouched would
        // fail the check.
        DWORD category = 0, flags = 1;
        m_animal.GetBuiltInFormTemplate(0, position, &rowName, &definition, &category, &lookupName, &flags);
        EXPECT_EQ(rowName, name);
        EXPECT_EQ(lookupName, name);
        EXPECT_EQ(category, 0x51u);
        EXPECT_EQ(flags, 0u);
        EXPECT_GE(definition.GetLength(), 1280);
        EXPECT_LE(definition.GetLength(), 5246);

        CDocumentForm form;
        // ASSERT, since the checks below need a form that was read in full; the message gives the
        // step at which reading stopped.
        ASSERT_TRUE(form.SetFromSettingsString(definition)) << "fails at step " << form.GetReadFailure();
        EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
        EXPECT_EQ(form.m_nFormOption, 0);
        ASSERT_EQ(form.GetBoxCount(), 1);
        EXPECT_EQ(form.GetBox(0)->GetTypeLetter(), 's');
        EXPECT_EQ(form.GetBox(0)->m_props.m_strName, "Text");
        // Read and written again, the text is the same: nothing in it is out of form.
        EXPECT_EQ(form.GetSettingsString(), definition);
    }
}

TEST_F(FormTemplatesTest, TheCoefficientsTo16To32DifferOnlyInTheGenerationCount)
{
    // The 8-generation text, checked line by line in the first test, serves as the pattern, so the
    // other three need only the count exchanged.
    const CString base = BoxText("Inbreeding Analysis - Coefficient To 8 G");
    for (int generations : {16, 24, 32}) {
        CString expected = base;
        CString count;
        count.Format("%d", generations);
        // Matches the whole end of the "Max generations" line. The value lines have "{b-}%" at
        // that place and are left alone.
        expected.Replace("{b-}8\r\n", "{b-}" + count + "\r\n");
        // The closing bracket limits the exchange to the last argument. For 16 generations
        // "<InbreedingCoefficient,8,8>" becomes "<InbreedingCoefficient,8,16>", and the variant
        // number 8 stays.
        expected.Replace(",8>", "," + count + ">");
        CString name;
        name.Format("Inbreeding Analysis - Coefficient To %d G", generations);
        EXPECT_EQ(BoxText(name), expected) << generations;
    }
}

TEST_F(FormTemplatesTest, TheTablesOfTheOtherAnalysesListEveryGenerationCount)
{
    const std::vector<CString> several = Lines(BoxText("Inbreeding Analysis - Coefficients To 8 16 24 32 G"));
    ASSERT_EQ(several.size(), 18u);
    EXPECT_EQ(several[4], "{T35,52,71,90}{b+}[mMax generations]:{t}8{t}16{t}24{t}32{b-}");
    EXPECT_EQ(several[7], "{b+}[mLoss of heterozygosity]:{b-}{t}<InbreedingCoefficient,11,8>{t}"
                          "<InbreedingCoefficient,11,16>{t}<InbreedingCoefficient,11,24>{t}"
                          "<InbreedingCoefficient,11,32>");
    // Variant 9 closes the text with the largest count of the table, here 32; the rate table below
    // ends with 10 in the same way.
    EXPECT_EQ(several[17], "<InbreedingCoefficient,9,32>");

    // The comparisons: four heading lines over the four methods, then one line per count.
    for (int top : {10, 16}) {
        CString name;
        name.Format("Inbreeding Analysis - Optimization Comparison 2 to %d G", top);
        const std::vector<CString> lines = Lines(BoxText(name));
        // Four lines come before the headings, four are headings, then one line for each count
        // from 2 to top, and two close the text. That makes 19 lines for top 10 and 25 for top 16.
        ASSERT_EQ(lines.size(), size_t(4 + 4 + (top - 1) + 2)) << top;
        EXPECT_EQ(lines[4], "{T8,28,48,68}{b+}{t}F%{t}F%{t}F%{t}F%");
        EXPECT_EQ(lines[5], "{t}Strict+{t}Strict+{t}Relaxed+{t}Relaxed+");
        EXPECT_EQ(lines[6], "{t}Minimum{t}Maximum{t}Prefer{t}Prefer");
        EXPECT_EQ(lines[7], "[mGenerations]{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed{b-}");
        EXPECT_EQ(lines[8], "2{t}<InbreedingCoefficient,0,2,1>{t}<InbreedingCoefficient,0,2,2>{t}"
                            "<InbreedingCoefficient,0,2,3>{t}<InbreedingCoefficient,0,2,4>");
        CString last;
        last.Format("%d{t}<InbreedingCoefficient,0,%d,1>{t}<InbreedingCoefficient,0,%d,2>{t}"
                    "<InbreedingCoefficient,0,%d,3>{t}<InbreedingCoefficient,0,%d,4>",
                    top, top, top, top, top);
        // Count n stands at index 8 + n - 2, so the last row is at 16 for top 10 and at 22 for top
        // 16.
        EXPECT_EQ(lines[8 + top - 2], last);
    }

    const std::vector<CString> rate = Lines(BoxText("Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G"));
    ASSERT_EQ(rate.size(), 18u);
    EXPECT_EQ(rate[5], "2{t}<InbreedingCoefficient,0,2>{t}<InbreedingCoefficient,10,2>{t}"
                       "<InbreedingCoefficient,11,2>");
    // One heading line instead of four puts count n at index n + 3: count 2 at 5 and count 10 at
    // 13.
    EXPECT_EQ(rate[13], "10{t}<InbreedingCoefficient,0,10>{t}<InbreedingCoefficient,10,10>{t}"
                        "<InbreedingCoefficient,11,10>");
    EXPECT_EQ(rate[15], "{T20}[e,{b+}[mMax LOH]:{t}{b-}%,[m<InbreedingCoefficient,13,10>]]");
    EXPECT_EQ(rate[17], "<InbreedingCoefficient,9,10>");
}

TEST_F(FormTemplatesTest, TheAnimalTableHoldsDocumentFormsOnly)
{
    EXPECT_EQ(m_animal.CountBuiltInFormTemplates(0), AnalysesTable().GetCount());
    for (int kind : {1, 2}) {
        EXPECT_EQ(m_animal.CountBuiltInFormTemplates(kind), 0) << kind;
        // A name that exists among the document forms is asked for under the other kinds, which
        // shows that the search stays within the kind. A miss gives -1 from the search and an
        // empty definition.
        EXPECT_EQ(m_animal.FindBuiltInFormTemplate(kind, kAnalyses[0]), -1) << kind;
        EXPECT_EQ(m_animal.GetTemplateDefinition(kind, kAnalyses[0]), "") << kind;
    }
    // The analyses keep their order, one after the other.
    const int first = m_animal.FindBuiltInFormTemplate(0, kAnalyses[0]);
    // Positions are compared relative to the first analysis, so the check does not require the
    // analyses to start the table.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m_animal.FindBuiltInFormTemplate(0, kAnalyses[i]), first + i) << kAnalyses[i];
    // Lookup names are compared byte for byte, with case.
    EXPECT_EQ(m_animal.FindBuiltInFormTemplate(0, "inbreeding analysis - coefficient to 8 g"), -1);
    // The name ends in an extra space, so it must not match: names are not trimmed before they are
    // compared.
    EXPECT_EQ(m_animal.FindBuiltInFormTemplate(0, "Inbreeding Analysis - Coefficient To 8 G "), -1);
}

namespace {

// A definition text of a form whose one text box holds the given settings text.
CString OneBoxForm(const char* text)
{
    // The text is produced by the form's own writer, so it always fits the format the reader
    // expects, and the tests can recognise a form by the short word placed in its box.
    CDocumentForm form;
    auto* box = new TemplateTextBox;
    box->m_props.m_strName = "Text";
    box->m_props.SetFullPage();
    box->m_strTextSettings = text;
    form.AddBox(box);
    return form.GetSettingsString();
}

CString TextOfLoadedForm(CFormBase* form)
{
    // A null form and a form of another class both end up as null here and give "(none)", as does
    // a form without exactly one box.
    auto* document = dynamic_cast<CDocumentForm*>(form);
    if (!document || document->GetBoxCount() != 1)
        return "(none)";
    // The static_cast is valid only while 's' creates TemplateTextBox, which
    // FormTemplatesTest::SetUp arranges.
    return static_cast<TemplateTextBox*>(document->GetBox(0))->m_strTextSettings;
}

// Takes the place of the configure dialog, so that loading a form through its type opens no
// window. The choice is fixed at construction.
class NoDialog : public CFormConfigureDialog {
public:
    explicit NoDialog(CFormChoice choice) : m_choice(choice) { }
    // 1 is the value of IDOK, so a caller sees a dialog that was confirmed.
    INT_PTR DoModal() override { return 1; }
    CFormChoice GetChoice() const override { return m_choice; }
    CFormChoice m_choice;
};

// A form type with one built-in form, "Card", that its Form-menu entries stand for.
class CardFormType : public CFormType {
public:
    CardFormType()
    {
        m_strTypeName = "Card";
        // 38 is 0x26, the category that the "Agreement" and "Letter" rows of TemplateListsTest
        // also carry.
        m_nCategory = 38;
        AddBuiltInForm("Card", OneBoxForm("card"), -1, 1, 0);
    }
    int GetFormKind() const override { return 0; }
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister*, const char* formName, int formSet, CWnd*,
                                                BOOL) override
    {
        // The form name and set the caller asks for become the dialog's answer, and
        // LoadFormFromConfigureDlg reads them back through GetChoice. The request thus reaches
        // LoadBuiltInForm unchanged.
        return new NoDialog(CFormChoice(formName, formSet));
    }
    CFormBase* CreateForm() const override { return new CDocumentForm; }
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override
    {
        LoadBuiltInForm(flags, owner, form, dialog->GetChoice(), data);
    }
};

class DocumentFormList : public CFormList {
public:
    DocumentFormList(UINT hashSize, int listFlag) : CFormList(hashSize, 0, listFlag) { }
    CFormBase* CreateForm() const override { return new CDocumentForm; }
};

// Three rows shaped like the first rows of the animal table: one whose names agree, one
// whose lookup name leaves out "Custom - " of its name, and one that also asks for the
// Windows level 5; then one text form.
class TemplateListsTest : public FormTemplatesTest {
protected:
    void SetUp() override
    {
        FormTemplatesTest::SetUp();
        // Filled before the rows are made, because the rows hold pointers into these strings. A
        // later change to m_texts could leave such a pointer dangling, and the tests compare
        // definitions with these same texts.
        m_texts = {OneBoxForm("reverse"), OneBoxForm("agreement"), OneBoxForm("split"), "text form"};
        const FormTemplateRow rows[] = {
            {"Stud Card - Reverse", "Stud Card - Reverse", {m_texts[0].GetString()}, 0x77, 0, 0},
            {"Agreement - Custom - Sale Agreement, Fancy Style", "Agreements - Sale Agreement, Fancy Style",
             {m_texts[1].GetString()}, 0x26, 0, 0},
            {"Pedigree - Custom - 5 G Split", "Pedigree - 5 G Split", {m_texts[2].GetString()}, 0x29, 0, 0x200},
            {"Letter - Plain", "Letter - Plain", {m_texts[3].GetString()}, 0x26, 1, 0},
        };
        for (const FormTemplateRow& row : rows)
            m_table.Add(row);
        // The table must be complete at this point, so the rows are added first.
        m_table.HandTo(m_forms);
        m_type = new CardFormType;
        m_forms.AddFormSetToCategory(m_type);
        // A Form-menu entry listed under the lookup name of the first template.
        m_forms.AddFormSet(m_type, 38, "Sample", "Card: A::0::Card;Card: B::0::Stud Card - Reverse");
        // Both lists draw on the same record forms but name the templates differently: m_templates
        // shows the row name, m_list the lookup name. The forms list is also given the templates
        // list.
        m_templates.m_pRecordForms = &m_forms;
        m_list.m_pRecordForms = &m_forms;
        m_list.m_pTemplates = &m_templates;
    }

    bool Holds(const CFormList& list, const char* name, CString* text = nullptr) const
    {
        // Looks straight into the stored settings and loads nothing, so a test can tell an entry
        // with an empty text from one that is absent. When the name is missing, *text becomes
        // empty as well.
        CString found;
        const bool held = list.m_settings.Lookup(name, found) != FALSE;
        if (text)
            *text = found;
        return held;
    }

    std::vector<CString> m_texts;
    CFormTemplateTable m_table;
    CRecordTypeForms m_forms;
    CardFormType* m_type = nullptr;
    // The lists are declared after m_forms, and m_list after m_templates. Members are destroyed in
    // reverse order, so what a list points to outlives it.
    DocumentFormList m_templates{10007, 0};
    DocumentFormList m_list{103, 1};
};

} // namespace

TEST_F(TemplateListsTest, TemplatesAreFoundByLookupNameOnly)
{
    EXPECT_EQ(m_forms.CountBuiltInFormTemplates(0), 3);
    EXPECT_EQ(m_forms.CountBuiltInFormTemplates(1), 1);
    EXPECT_EQ(m_forms.CountBuiltInFormTemplates(2), 0);
    EXPECT_EQ(m_forms.FindBuiltInFormTemplate(0, "Pedigree - 5 G Split"), 2);
    EXPECT_EQ(m_forms.FindBuiltInFormTemplate(0, "Pedigree - Custom - 5 G Split"), -1);
    EXPECT_EQ(m_forms.GetTemplateDefinition(0, "Pedigree - Custom - 5 G Split"), "");
    EXPECT_EQ(m_forms.FindBuiltInFormTemplate(0, "pedigree - 5 g split"), -1);
    EXPECT_EQ(m_forms.FindBuiltInFormTemplate(0, "Letter - Plain"), -1) << "a text form is not a document form";
    EXPECT_EQ(m_forms.FindBuiltInFormTemplate(1, "Letter - Plain"), 0) << "positions count within the kind";
    EXPECT_EQ(m_forms.GetTemplateDefinition(1, "Letter - Plain"), "text form");

    CString name, definition, lookup;
    DWORD category = 0, flags = 0;
    // Position 1 is the second row, chosen because its row name and lookup name differ by more
    // than the dropped "Custom - ": one says "Agreement", the other "Agreements".
    m_forms.GetBuiltInFormTemplate(0, 1, &name, &definition, &category, &lookup, &flags);
    EXPECT_EQ(name, "Agreement - Custom - Sale Agreement, Fancy Style");
    EXPECT_EQ(lookup, "Agreements - Sale Agreement, Fancy Style");
    EXPECT_EQ(definition, m_texts[1]);
    EXPECT_EQ(category, 0x26u);
    EXPECT_EQ(flags, 0u);
}

TEST_F(TemplateListsTest, TheWindowsLevelDecidesWhichTemplatesTheListsOffer)
{
    g_nWindowsLevel = 4;
    EXPECT_FALSE(CRecordTypeForms::IsFormAvailable(0x200));
    m_list.Refresh();
    m_templates.Refresh();
    EXPECT_FALSE(Holds(m_list, "Pedigree - 5 G Split"));
    EXPECT_FALSE(Holds(m_templates, "Pedigree - Custom - 5 G Split"));
    EXPECT_TRUE(Holds(m_list, "Agreements - Sale Agreement, Fancy Style"));
    EXPECT_TRUE(Holds(m_templates, "Agreement - Custom - Sale Agreement, Fancy Style"));
    // The definition lookup does not ask the flags.
    EXPECT_EQ(m_forms.GetTemplateDefinition(0, "Pedigree - 5 G Split"), m_texts[2]);

    g_nWindowsLevel = 5;
    // The forms list was filled at level 4, and Refresh leaves a list with entries as it is, so it
    // has to be emptied before level 5 can show. The templates list gains its missing rows from
    // Refresh alone.
    m_list.ResetToDefaults(TRUE);
    m_list.Refresh();
    m_templates.Refresh();
    // Starts as "?" so that the empty text expected below must come from the lookup.
    CString text = "?";
    EXPECT_TRUE(Holds(m_list, "Pedigree - 5 G Split", &text));
    EXPECT_EQ(text, "") << "a template stands in the list with no definition of its own";
    EXPECT_EQ(m_list.GetPicture("Pedigree - 5 G Split"), 0x29);
    EXPECT_FALSE(Holds(m_list, "Pedigree - Custom - 5 G Split"));
    EXPECT_TRUE(Holds(m_templates, "Pedigree - Custom - 5 G Split"));
    EXPECT_FALSE(Holds(m_templates, "Pedigree - 5 G Split"));
}

TEST_F(TemplateListsTest, TheFormsListTakesTheFormMenuEntriesBeforeTheTemplates)
{
    // The Windows level is left as it was found, since none of the names checked here belongs to
    // the row with flag 0x200.
    m_list.Refresh();
    CString text;
    EXPECT_TRUE(Holds(m_list, "Card", &text));
    // The entry listed under the name of the first template keeps its own form: the
    // template is not entered over it.
    EXPECT_TRUE(Holds(m_list, "Stud Card - Reverse", &text));
    std::unique_ptr<CFormBase> entry(m_list.LoadForm("Stud Card - Reverse"));
    ASSERT_TRUE(entry);
    // "card" comes from the built-in form of CardFormType; "reverse" would mean that the template
    // had replaced the menu entry.
    EXPECT_EQ(TextOfLoadedForm(entry.get()), "card");
    // A template's entry loads the template's definition.
    std::unique_ptr<CFormBase> agreement(m_list.LoadForm("Agreements - Sale Agreement, Fancy Style"));
    ASSERT_TRUE(agreement);
    EXPECT_EQ(TextOfLoadedForm(agreement.get()), "agreement");
    EXPECT_EQ(agreement->GetCategory(), 0x26);
    EXPECT_FALSE(Holds(m_list, "Letter - Plain")) << "a text form template is not a document form";
}

TEST_F(TemplateListsTest, AUserFormNamedLikeATemplateIsKept)
{
    const CString mine = OneBoxForm("my own split pedigree");
    g_nWindowsLevel = 7;
    // Stored before Refresh and under the row name, the name the templates list would use itself,
    // so the two really collide.
    m_templates.SetAt("Pedigree - Custom - 5 G Split", mine, 0x29);
    m_templates.Refresh();
    CString text;
    EXPECT_TRUE(Holds(m_templates, "Pedigree - Custom - 5 G Split", &text));
    EXPECT_EQ(text, mine);
    EXPECT_TRUE(Holds(m_templates, "Agreement - Custom - Sale Agreement, Fancy Style", &text));
    EXPECT_EQ(text, "");

    // The same collision in the forms list, here under the lookup name. This one entry is enough
    // to keep Refresh from adding the others, so the split pedigree stays out although level 7
    // would allow it.
    m_list.SetAt("Agreements - Sale Agreement, Fancy Style", mine, 0x26);
    m_list.Refresh();
    EXPECT_TRUE(Holds(m_list, "Agreements - Sale Agreement, Fancy Style", &text));
    EXPECT_EQ(text, mine) << "a forms list that holds anything is left alone";
    EXPECT_FALSE(Holds(m_list, "Pedigree - 5 G Split"));
}

TEST_F(TemplateListsTest, TheTemplatesListReachesADefinitionUnderTheTemplatesName)
{
    g_nWindowsLevel = 5;
    m_templates.Refresh();
    // GetTemplateDefinition returns an empty text for this row name, and the entry itself stores
    // none. Loading works only if the list gets from the row name to the row's definition.
    std::unique_ptr<CFormBase> split(m_templates.LoadForm("Pedigree - Custom - 5 G Split"));
    ASSERT_TRUE(split);
    EXPECT_EQ(TextOfLoadedForm(split.get()), "split");
}

TEST_F(FormTemplatesTest, RegisteringHandsTheTemplatesAndTheThreeFormCategoriesOnce)
{
    // A fresh object is used because SetUp has already handed the table to m_animal.
    CRecordTypeForms animal;
    HandAnimalFormTemplates(animal, AnalysesTable());
    EXPECT_EQ(animal.CountBuiltInFormTemplates(0), AnalysesTable().GetCount());
    EXPECT_EQ(animal.GetTemplateDefinition(0, kAnalyses[0]).GetLength(), 1280);
    ASSERT_EQ(animal.GetFormCategoryCount(), 3);
    CString singular, plural, advice;
    animal.GetFormCategory(0, &singular, &plural, &advice);
    EXPECT_EQ(singular, "Show Entry Form");
    EXPECT_EQ(plural, "Show Entry Forms");
    // Find returning 0 means that the advice begins with this sentence.
    EXPECT_EQ(advice.Find("What you initially see on these menus are sample show entry forms."), 0);
    animal.GetFormCategory(1, &singular, &plural, &advice);
    EXPECT_EQ(singular, "Registration Form");
    EXPECT_EQ(plural, "Registration Forms");
    EXPECT_EQ(advice.Find("NOTE: For "), 0);
    // A result above 0 rules out both a missing phrase, which gives -1, and one at the very start.
    // The words between "NOTE: For " and this phrase are left open.
    EXPECT_GT(advice.Find(" Registration Forms, please switch first to Mating Records. Registration Forms provided "
                          "with "),
              0);
    EXPECT_GT(advice.Find("\n\nWhat you initially see on these menus are sample registration forms."), 0);
    animal.GetFormCategory(2, &singular, &plural, &advice);
    EXPECT_EQ(singular, "Stud Card");
    EXPECT_EQ(plural, "Stud Cards");
    EXPECT_EQ(advice.Find("The recommended way to add a new stud card is to make a copy of one of the sample stud "
                          "cards, and then "),
              0);

    HandAnimalFormTemplates(animal, AnalysesTable());
    EXPECT_EQ(animal.GetFormCategoryCount(), 3) << "the second call adds nothing";
}
