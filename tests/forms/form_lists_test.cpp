/*
 * Checks how built-in forms, the templates list and the forms list fit together, without showing a
 * dialog. A test form type registers small forms whose only box carries a known text, so each test
 * can tell from that text which definition was loaded. The fixture puts that type on a form set,
 * adds a table of ready-made templates and points both lists at them. Refresh then fills a list
 * with names, and LoadForm follows a name back to a user's text or the built-in form behind it.
 * Names are sorted and joined before comparison, and saving is tested through an archive in
 * memory.
 */
#include "core/storage/database_exception.h"
#include "core/text/compact_list.h"
#include "forms/model/document_form.h"
#include "forms/types/form_type.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "tests/forms/forms_fixture.h"

#include <memory>

namespace {

// A definition text of a form with one note box carrying a text.
CString FormText(const char* text, const char* printerConfig = "")
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = printerConfig;
    auto* box = new CTestNoteBox;
    box->m_props.m_strName = "Text";
    box->m_strText = text;
    box->m_props.SetFullPage();
    form.AddBox(box);
    return form.GetSettingsString();
}

// Returns "(none)" for a null pointer, a form that is not a document form, or one without boxes,
// since dynamic_cast turns the first two into null. A failed load therefore shows up as a text
// mismatch and not as a crash.
CString NoteTextOf(CFormBase* form)
{
    auto* document = dynamic_cast<CDocumentForm*>(form);
    if (!document || document->GetBoxCount() == 0)
        return "(none)";
    // The cast is unchecked, so this helper is only for forms whose first box is a CTestNoteBox,
    // as FormText makes them.
    return static_cast<CTestNoteBox*>(document->GetBox(0))->m_strText;
}

// Stands in for a dialog the user accepted: DoModal returns 1, the value of IDOK, without opening
// a window, and the choice handed to the constructor comes back unchanged.
class TestConfigureDialog : public CFormConfigureDialog {
public:
    explicit TestConfigureDialog(CFormChoice choice) : m_choice(choice) { }
    INT_PTR DoModal() override { return 1; }
    CFormChoice GetChoice() const override { return m_choice; }
    CFormChoice m_choice;
};

// Records what it is called with, so that tests can see which path a load took. A list entry
// reaches CreateConfigureDialog first, then LoadFormFromConfigureDlg, which loads the built-in
// form the dialog names; AfterLoadForm receives the form set and the data.
class TestFormType : public CFormType {
public:
    TestFormType(const char* name, int category, bool addsForms)
    {
        m_strTypeName = name;
        m_nCategory = category;
        if (addsForms) {
            // The arguments after the text are the category, whether ListFlaggedBuiltInForms lists
            // the form, and the value listed with it. A category of -1 falls back to m_nCategory,
            // which is why that is set first.
            AddBuiltInForm("Certificate", FormText("certificate"), -1, 1, 0);
            AddBuiltInForm("~Litter~ Card", FormText("litter card"), 77, 1, 1);
            AddBuiltInForm("Notice", FormText("notice"), -1, 0, 1);
        }
    }
    int GetFormKind() const override { return 0; }
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister*, const char* formName, int formSet, CWnd*,
                                                BOOL forForm) override
    {
        m_lastForForm = forForm;
        return new TestConfigureDialog(CFormChoice(formName, formSet));
    }
    CFormBase* CreateForm() const override { return new CDocumentForm; }
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override
    {
        LoadBuiltInForm(flags, owner, form, dialog->GetChoice(), data);
    }
    void AfterLoadForm(CRecordRegister*, CFormBase*, int formSet, const char* data) override
    {
        m_lastFormSet = formSet;
        // Null data is recorded as an empty string, so a test cannot tell the two apart here.
        m_lastData = data ? data : "";
    }
    void PopulateBuiltInForms() override
    {
        // The counter shows how often the type was asked to fill itself; "Late" exists only after
        // such a call.
        ++m_populated;
        AddBuiltInForm("Late", FormText("late"), -1, 1, 0);
    }

    int m_populated = 0;
    // Starts at a form set no test passes, so a value left by AfterLoadForm cannot be mistaken for
    // the initial one.
    int m_lastFormSet = -2;
    CString m_lastData;
    // Neither TRUE nor FALSE, so a comparison with either fails until CreateConfigureDialog has
    // run.
    BOOL m_lastForForm = -1;
};

// One record type's forms: a type with three built-in forms on a form set of three
// entries (one never offered), and a template table of two rows.
class FormListsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        m_type = new TestFormType("Certificate Form", 38, true);
        m_forms.AddFormSetToCategory(m_type);
        // The fields of an entry are the built-in form's name, the suffix of the entry's name, a
        // printer configuration, flags, data and a caption. The second entry thus appears as
        // "Certificate Form - Sample B" among the templates and as "Litter Card" in the forms
        // list.
        m_forms.AddFormSet(m_type, 3, "Sample",
                           "Certificate: A::0:entry data:Certificate;"
                           "~Litter~ Card: B:Labels:0::Litter Card;"
                           "Notice: C::4::Notice");
        // The six arrays are parallel: one index describes one template, so each pass must add
        // exactly one element to every array.
        for (const char* name : {"Pedigree - 5 Generations", "Unavailable"}) {
            m_names.Add(name);
            m_definitions.Add(FormText(name));
            m_categories.Add(41);
            m_keys.Add(0);
            m_lookups.Add(CString(name) == "Unavailable" ? "" : "Pedigree");
            m_flags.Add(CString(name) == "Unavailable" ? 4 : 0);
        }
        m_forms.SetBuiltInFormTemplates(&m_names, &m_definitions, &m_categories, &m_keys, &m_lookups, &m_flags);
        m_templates.m_pRecordForms = &m_forms;
        m_list.m_pRecordForms = &m_forms;
        m_list.m_pTemplates = &m_templates;
    }

    class DocumentFormList : public CFormList {
    public:
        // A list flag of 0 makes a templates list, which leaves placeholders out when saved; 1
        // makes a forms list, which is saved whole.
        DocumentFormList(UINT hashSize, int listFlag) : CFormList(hashSize, 0, listFlag) { }
        CFormBase* CreateForm() const override { return new CDocumentForm; }
    };

    // Saves the list into bytes and reads them into a fresh list.
    static void Reload(CFormList& from, CFormList& to)
    {
        CMemFile file;
        {
            CArchive out(&file, CArchive::store);
            from.Serialize(out);
            // Closing writes out what the archive still buffers; the file must be complete before
            // it is read below.
            out.Close();
        }
        // Writing left the file position at the end, where a load would find nothing.
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        to.Serialize(in);
    }

    // Members are destroyed in reverse order, so the lists go before the record forms they point
    // to, and m_list before m_templates. Keep the lists declared last.
    CRecordTypeForms m_forms;
    TestFormType* m_type = nullptr;
    CStringArray m_names, m_definitions, m_lookups;
    CDWordArray m_categories, m_keys, m_flags;
    DocumentFormList m_templates{10007, 0};
    DocumentFormList m_list{103, 1};
};

// The map hands out names in an order that depends on its hashing, so they are sorted to make
// expectations independent of table size and insertion order.
CStringArray SortedNames(const CFormList& list)
{
    CStringArray names;
    CString name, text;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, text);
        names.Add(name);
    }
    // A plain exchange sort: after pass i the smallest remaining name stands at index i. That is
    // enough for the handful of names used here.
    for (int i = 0; i < names.GetSize(); ++i)
        for (int j = i + 1; j < names.GetSize(); ++j)
            if (names[j] < names[i]) {
                CString t = names[i];
                names[i] = names[j];
                names[j] = t;
            }
    return names;
}

// Puts "|" before every name but the first, so an empty list gives an empty string. One comparison
// then covers the count and all the names.
CString Joined(const CStringArray& names)
{
    CString joined;
    for (int i = 0; i < names.GetSize(); ++i)
        joined += (i ? "|" : "") + names[i];
    return joined;
}

} // namespace

TEST_F(FormsTest, BuiltInFormsAreKeptUnderTheirExpandedNames)
{
    TestFormType type("Letter", 38, true);
    CString text;
    EXPECT_TRUE(type.GetBuiltInText("Litter Card", text)) << "terms are expanded (bare without a dictionary)";
    // Only the expanded name is a key; the spelling with the ~ marks, as passed to AddBuiltInForm,
    // finds nothing.
    EXPECT_FALSE(type.GetBuiltInText("~Litter~ Card", text));
    LONG category = 0;
    EXPECT_TRUE(type.GetBuiltInCategory("Certificate", category));
    EXPECT_EQ(category, 38) << "-1 takes the type's category";
    EXPECT_TRUE(type.GetBuiltInCategory("Litter Card", category));
    EXPECT_EQ(category, 77);
    EXPECT_EQ(type.GetDefaultFormName(), "Certificate") << "the first form added";

    // Adding under a name already held replaces the text and category in place, and the default
    // form stays the first one added.
    type.AddBuiltInForm("Litter Card", FormText("replaced"), 5, 0, 0);
    EXPECT_TRUE(type.GetBuiltInCategory("Litter Card", category));
    EXPECT_EQ(category, 5);
    EXPECT_EQ(type.GetDefaultFormName(), "Certificate");

    CDocumentForm form;
    type.LoadBuiltInForm(0, nullptr, &form, CFormChoice("Litter Card", 2), "data");
    EXPECT_EQ(NoteTextOf(&form), "replaced");
    EXPECT_EQ(form.GetCategory(), 5);
    EXPECT_EQ(type.m_lastFormSet, 2);
    EXPECT_EQ(type.m_lastData, "data");
    CDocumentForm categoryOnly;
    // With flag 1 only the category is taken over: the text is not read into the form, which
    // therefore keeps no boxes.
    type.LoadBuiltInForm(1, nullptr, &categoryOnly, CFormChoice("Certificate", 0), nullptr);
    EXPECT_EQ(categoryOnly.GetCategory(), 38);
    EXPECT_EQ(categoryOnly.GetBoxCount(), 0);
}

TEST_F(FormsTest, ATypeWithoutBuiltInFormsPopulatesThemOnceOnFirstUse)
{
    TestFormType type("Custom", 103, false);
    EXPECT_EQ(type.m_populated, 0);
    CStringArray names;
    CDWordArray values;
    type.ListFlaggedBuiltInForms(names, values);
    type.ListFlaggedBuiltInForms(names, values);
    CDocumentForm form;
    // The third use of the type. It finds "Late" from the first listing, so the count must still
    // be 1.
    type.LoadBuiltInForm(0, nullptr, &form, CFormChoice("Late", 0), nullptr);
    EXPECT_EQ(type.m_populated, 1);
    EXPECT_EQ(NoteTextOf(&form), "late");
}

TEST_F(FormsTest, FlaggedBuiltInFormsAreListedInTheTablesOwnOrder)
{
    TestFormType type("Pedigree", 41, false);
    // Buckets of h = h * 33 + c mod 17: "A" 65 % 17 = 14, "B" 15, "R" 82 % 17 = 14,
    // "C" 16, "Q" 81 % 17 = 13. Walked bucket by bucket, the newest entry first.
    for (const char* name : {"A", "B", "R", "C", "Q"})
        type.AddBuiltInForm(name, "", 1, CString(name) == "C" ? 0 : 1, CString(name) == "R" ? 1 : 0);
    CStringArray names;
    CDWordArray values;
    type.ListFlaggedBuiltInForms(names, values);
    ASSERT_EQ(names.GetSize(), 4);
    // Bucket 13 holds Q, bucket 14 holds R before the older A, and bucket 15 holds B. C in bucket
    // 16 is missing because its fourth argument was 0.
    const char* expected[] = {"Q", "R", "A", "B"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(names[i], expected[i]) << i;
    // The values run parallel to the names: index 1 is R, the only form added with 1 as its last
    // argument.
    EXPECT_EQ(values[1], 1u);
    EXPECT_EQ(values[0], 0u);
}

TEST_F(FormsTest, WizardTitlesFormatOnlyTheTypesOwnPattern)
{
    TestFormType type("Cage Card", 98, false);
    EXPECT_EQ(type.GetWizardTitle(TRUE), "Form Wizard");
    EXPECT_EQ(type.GetWizardTitle(FALSE), "Template Wizard");
    // The %s becomes "Template " for a template and nothing for a form, so the pattern has no
    // space of its own before "Wizard".
    type.m_strWizardTitle = "Cage Card %sWizard";
    EXPECT_EQ(type.GetWizardTitle(TRUE), "Cage Card Wizard");
    EXPECT_EQ(type.GetWizardTitle(FALSE), "Cage Card Template Wizard");
    type.SetDefaults();
    EXPECT_EQ(type.m_strSingular, "Form");
    EXPECT_EQ(type.m_strPlural, "Forms");
    EXPECT_EQ(type.m_nCategory, -1);
    EXPECT_EQ(type.GetDefaultFormName(), "");
    EXPECT_EQ(type.GetDefaultFormCategory(), -1);
}

TEST_F(FormListsTest, TheTemplatesListHoldsPlaceholdersForWhatIsOffered)
{
    m_templates.Refresh();
    // The entry of the "Notice" form is never offered (flag 4), nor the unavailable template.
    EXPECT_EQ(Joined(SortedNames(m_templates)),
              "Certificate Form - Sample A|Certificate Form - Sample B|Pedigree - 5 Generations");
    // The picture is the category of the form behind the name: 77 was given to the litter card
    // itself, and 41 comes from the template's row.
    EXPECT_EQ(m_templates.GetPicture("Certificate Form - Sample B"), 77);
    EXPECT_EQ(m_templates.GetPicture("Pedigree - 5 Generations"), 41);

    // A placeholder reads as the built-in form behind it, an entry's or a template's.
    std::unique_ptr<CFormBase> entry(m_templates.LoadForm("Certificate Form - Sample A"));
    EXPECT_EQ(NoteTextOf(entry.get()), "certificate");
    EXPECT_EQ(m_type->m_lastData, "entry data");
    EXPECT_EQ(m_type->m_lastForForm, FALSE);
    std::unique_ptr<CFormBase> templ(m_templates.LoadForm("Pedigree - 5 Generations"));
    EXPECT_EQ(NoteTextOf(templ.get()), "Pedigree - 5 Generations");
    EXPECT_EQ(templ->GetCategory(), 41);
    EXPECT_EQ(m_templates.LoadForm("Nothing"), nullptr);
}

// When a database is opened the templates list takes its placeholders at once, so that the
// Form Templates commands find it not empty; the forms list waits for its first use.
TEST_F(FormListsTest, OpeningADatabaseGivesTheTemplatesListItsPlaceholders)
{
    ASSERT_EQ(m_templates.GetCount(), 0);
    m_templates.FillDefaults(nullptr);
    EXPECT_EQ(Joined(SortedNames(m_templates)),
              "Certificate Form - Sample A|Certificate Form - Sample B|Pedigree - 5 Generations");
    m_list.FillDefaults(nullptr);
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(FormListsTest, AnEntryNamingAPrinterConfigurationGivesItsForm)
{
    LONG category = 0;
    CString text;
    ASSERT_TRUE(m_templates.GetBuiltInFormByName(0, "Certificate Form - Sample B", category, text));
    CDocumentForm form;
    // The returned text is a complete definition, so it is read into a form to show that the
    // entry's "Labels" was merged into a built-in form that was stored without a printer
    // configuration.
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Labels");
    EXPECT_EQ(NoteTextOf(&form), "litter card");
    EXPECT_EQ(category, 77);
    ASSERT_TRUE(m_templates.GetBuiltInFormByName(1, "Certificate Form - Sample A", category, text));
    EXPECT_EQ(text, "") << "category only";
    EXPECT_EQ(category, 38);
    EXPECT_FALSE(m_templates.GetBuiltInFormByName(0, "No Such Entry", category, text));
    EXPECT_EQ(text, "");
}

// Setting a form by name adds it once and then replaces its text and picture; a missing text
// is stored empty (an unchanged built-in form), which still counts as holding the name; names
// are compared exactly.
TEST_F(FormListsTest, SettingAFormReplacesItsEntryAndNamesMatchExactly)
{
    m_list.SetFormName("Kennel Card", nullptr, 5);
    EXPECT_TRUE(m_list.HoldsFormName("Kennel Card"));
    EXPECT_FALSE(m_list.HoldsFormName("kennel card"));
    CString text;
    ASSERT_TRUE(m_list.Lookup("Kennel Card", text));
    EXPECT_EQ(text, "");
    m_list.SetFormName("Kennel Card", "mine", 9);
    EXPECT_EQ(m_list.GetCount(), 1);
    ASSERT_TRUE(m_list.Lookup("Kennel Card", text));
    EXPECT_EQ(text, "mine");
    EXPECT_EQ(m_list.GetPicture("Kennel Card"), 9);
}

TEST_F(FormListsTest, UserFormsWinOverPlaceholdersAndSurviveAPartialReset)
{
    // The user's form takes the name before Refresh runs, so Refresh meets an occupied name and
    // must not put its placeholder there.
    m_templates.SetAt("Certificate Form - Sample A", FormText("mine"), 38);
    m_templates.Refresh();
    std::unique_ptr<CFormBase> mine(m_templates.LoadForm("Certificate Form - Sample A"));
    EXPECT_EQ(NoteTextOf(mine.get()), "mine");
    // FALSE removes the placeholders and keeps the user's forms; TRUE removes both. Neither
    // refills the list, which happens at the next Refresh.
    m_templates.ResetToDefaults(FALSE);
    EXPECT_EQ(Joined(SortedNames(m_templates)), "Certificate Form - Sample A");
    m_templates.ResetToDefaults(TRUE);
    EXPECT_EQ(m_templates.GetCount(), 0);
    m_templates.Refresh();
    CString text;
    ASSERT_TRUE(m_templates.Lookup("Certificate Form - Sample A", text));
    EXPECT_EQ(text, "") << "the placeholder is back";
}

TEST_F(FormListsTest, SavingATemplatesListLeavesItsPlaceholdersOut)
{
    m_templates.Refresh();
    m_templates.SetAt("My Own", FormText("own"), 12);
    const int before = m_templates.GetCount();
    // This list is given no record forms, so whatever it holds after Reload came from the saved
    // bytes.
    DocumentFormList loaded(10007, 0);
    Reload(m_templates, loaded);
    EXPECT_EQ(Joined(SortedNames(loaded)), "My Own");
    EXPECT_EQ(loaded.GetPicture("My Own"), 12);
    EXPECT_EQ(m_templates.GetCount(), before) << "the list in memory is unchanged";
    CString text;
    EXPECT_TRUE(m_templates.Lookup("Pedigree - 5 Generations", text));

    // Only placeholders: an empty list is written.
    m_templates.RemoveItem("My Own");
    DocumentFormList empty(10007, 0);
    Reload(m_templates, empty);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(FormListsTest, TheFormsListFillsItselfOnceAndKeepsWhatItHolds)
{
    m_list.Refresh();
    // Entries with a caption, then templates under their lookup names.
    EXPECT_EQ(Joined(SortedNames(m_list)), "Certificate|Litter Card|Pedigree");
    std::unique_ptr<CFormBase> certificate(m_list.LoadForm("Certificate"));
    EXPECT_EQ(NoteTextOf(certificate.get()), "certificate");
    // The forms list knows the template by its lookup name "Pedigree", while the text loaded is
    // the one stored under the template's full name.
    std::unique_ptr<CFormBase> pedigree(m_list.LoadForm("Pedigree"));
    EXPECT_EQ(NoteTextOf(pedigree.get()), "Pedigree - 5 Generations");

    // Removing one name leaves two, so the list is not empty and Refresh does not bring "Pedigree"
    // back.
    m_list.RemoveItem("Pedigree");
    m_list.Refresh();
    EXPECT_EQ(Joined(SortedNames(m_list)), "Certificate|Litter Card") << "a list that holds anything is left alone";

    // A forms list is saved whole.
    m_list.SetAt("Blank", "", 3);
    DocumentFormList loaded(103, 1);
    Reload(m_list, loaded);
    EXPECT_EQ(Joined(SortedNames(loaded)), "Blank|Certificate|Litter Card");
}

TEST_F(FormListsTest, DamagedListsAndFormsRaiseTheDatabaseException)
{
    m_templates.SetAt("My Own", FormText("own"), 12);
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        m_templates.Serialize(out);
        out.Close();
    }
    // Cut the saved list short: the reader refuses it and keeps nothing.
    const ULONGLONG length = file.GetLength();
    // The lengths cut off the last byte, then half, then all but three bytes. They must go
    // downwards, because the same file is shortened each time and lost bytes cannot be restored.
    for (ULONGLONG keep : {length - 1, length / 2, ULONGLONG(3)}) {
        file.SetLength(keep);
        file.SeekToBegin();
        DocumentFormList loaded(10007, 0);
        CArchive in(&file, CArchive::load);
        EXPECT_ANY_THROW(loaded.Serialize(in)) << keep;
        // Entries read before the cut must not remain either: a failed load leaves the list empty,
        // not partly filled.
        EXPECT_EQ(loaded.GetCount(), 0) << keep;
    }

    // A stored text that does not read.
    CStringArray broken;
    ASSERT_TRUE(DecodeStringList(FormText("broken"), broken, 100));
    broken[1] = "a1,1,b"; // the item-level element must be "a"
    // The list is encoded again after the change, so the outer encoding stays intact and only the
    // altered element is wrong. SetAt takes the text as it is; the damage is noticed when the form
    // is loaded.
    m_templates.SetAt("Broken", EncodeStringList(broken), 12);
    // Caught by hand because the code and subcode are checked as well as the type of the
    // exception.
    try {
        std::unique_ptr<CFormBase> form(m_templates.LoadForm("Broken"));
        FAIL() << "no exception";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, kFormDefinitionDamaged);
        EXPECT_EQ(e.m_nSubCode, 4);
    }
}
