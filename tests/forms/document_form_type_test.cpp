// The document form type: built-in forms loaded with the page settings chosen in the
// Configure Form dialog, the reminders attached to forms for labels and envelopes, and
// the type's form option.
#include "forms/model/document_form.h"
#include "forms/types/document_form_type.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <memory>

namespace {

const char kLabelsNotice[] =
    "This form is designed for printing onto labels - i.e. sheets of paper that typically contain many labels "
    "arranged in a grid.\n\nIf you have not already done so, you should configure the the type/size of labels you "
    "want to use.\n\nTo do this:\n1. Select Printer/Paper Properties from the Form menu.\n2. Click the Labels option "
    "and select a Label type.\n3. If you have a printer with a manual feed tray, you may want to set things up so "
    "that when printing to labels the paper is automatically taken from the manual tray. To do this, click Specific "
    "Printer, ensure that the printer you want to use is selected in the list below, and then click the Setup "
    "button. At this point you will see the printer's own setup window where you should be able to select the "
    "manual feed tray. Then close the printer setup window.\n4. Click the Use Smallest Margins button.\n5. Click the "
    "Calibrate Printer button and follow the instructions given to ensure accurate printing onto the Labels.\n\n"
    "PLEASE NOTE: Labels will almost certainly not be displayed correctly within Kennel Book until you have "
    "configured the printer in this way.";

const char kEnvelopeNotice[] =
    "This form is designed for printing onto envelopes.\n\nIf you have not already done so, you should configure "
    "the type of envelope you want to use.\n\nTo do this:\n1. Select Printer/Paper Properties from the Form menu.\n"
    "2. Click Specific Printer, ensure that the printer you want to use is selected in the list below, and then "
    "click the Setup button. At this point you will see the printer's own setup window where you should be able to "
    "(a) select the envelope size, and optionally (b) select the manual feed tray (if your printer has one). Then "
    "close the printer setup window.\n3. Click the Use Smallest Margins button.\n4. Click the Calibrate Printer "
    "button and follow the instructions given to ensure accurate printing onto the envelopes.\n\nPLEASE NOTE: "
    "Envelopes will almost certainly not be displayed correctly within Kennel Book until you have configured the "
    "printer in this way.";

// The state a Configure Form dialog of document forms holds.
class TestDocumentConfigureDialog : public CFormConfigureDialog {
public:
    TestDocumentConfigureDialog(CFormChoice choice, const char* printerConfig) : m_choice(choice)
    {
        m_pageSettings.m_strPrinterConfig = printerConfig;
    }
    INT_PTR DoModal() override { return 1; }
    CFormChoice GetChoice() const override { return m_choice; }
    const CFormPageSettings* GetPageSettings() const override { return &m_pageSettings; }
    CFormChoice m_choice;
    CFormPageSettings m_pageSettings;
};

// The choice of a dialog of another kind of form: no page settings.
class TestOtherConfigureDialog : public CFormConfigureDialog {
public:
    INT_PTR DoModal() override { return 1; }
    CFormChoice GetChoice() const override { return CFormChoice("Cage Card", 0); }
};

// A document form type of the tests' own with two built-in forms; its built-in texts name
// a portrait configuration, which the dialog's choice replaces.
class TestDocumentFormType : public CDocumentFormType {
public:
    TestDocumentFormType()
    {
        m_strTypeName = "Cage Card";
        m_nCategory = 98;
        m_nFormOption = 1;
        AddBuiltInForm("Cage Card", FormText("cage card", 2), -1, 1, 1);
        AddBuiltInForm("Small Card", FormText("small", 1), 55, 1, 0);
    }
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister*, const char* name, int formSet, CWnd*, BOOL) override
    {
        return new TestDocumentConfigureDialog(CFormChoice(name, formSet), m_strChosenConfig);
    }
    void AfterLoadForm(CRecordRegister*, CFormBase*, int formSet, const char*) override
    {
        ++m_afterLoads;
        m_lastFormSet = formSet;
    }
    static CString FormText(const char* text, int boxes)
    {
        CDocumentForm form;
        form.m_pageSettings.m_strPrinterConfig = "Default-Portrait";
        form.m_pageSettings.m_strNote = "built-in note";
        for (int i = 0; i < boxes; ++i) {
            auto* box = new CTestNoteBox;
            box->m_props.m_strName = "Text";
            box->m_strText = text;
            box->m_props.SetFullPage();
            form.AddBox(box);
        }
        return form.GetSettingsString();
    }
    CString m_strChosenConfig = "Office Laser";
    int m_afterLoads = 0;
    int m_lastFormSet = -2;
};

class DocumentFormTypeTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        RegisterTerm("AppName", "Kennel Book");
    }
    void TearDown() override
    {
        ClearTerms();
        FormsTest::TearDown();
    }
    TestDocumentFormType m_type;
};

CString NoteOf(const CDocumentForm& form, int box)
{
    return static_cast<CTestNoteBox*>(form.GetBox(box))->m_strText;
}

TEST_F(DocumentFormTypeTest, CommonSettingsOfADocumentFormType)
{
    EXPECT_EQ(m_type.m_nConfigureDialogId, 462u);
    EXPECT_EQ(m_type.GetFormKind(), 0);
    EXPECT_EQ(m_type.m_strWizardTitle, "%sWizard");
    std::unique_ptr<CFormBase> made(m_type.CreateForm());
    auto* form = dynamic_cast<CDocumentForm*>(made.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetBoxCount(), 0);
    EXPECT_EQ(form->m_nNextBoxId, 1);
    // A new form prints on the built-in portrait configuration until another is chosen;
    // every other page setting is the default.
    EXPECT_EQ(form->m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    CFormPageSettings defaults;
    defaults.m_strPrinterConfig = "Default-Portrait";
    EXPECT_TRUE(form->m_pageSettings.IsEqual(defaults));
}

TEST_F(DocumentFormTypeTest, ChosenPrinterConfigurationsAndTheirReminders)
{
    struct Case {
        const char* config;
        const char* dialogNote;
        const char* dialogKey;
        const char* note;
        const char* key;
    };
    const Case cases[] = {
        {"Default-Labels", "", "", kLabelsNotice, "DisplayFormDesignedForLabels"},
        {"Default-Labels", "old note", "OldKey", kLabelsNotice, "DisplayFormDesignedForLabels"},
        {"Default-Envelope", "", "", kEnvelopeNotice, "DisplayFormDesignedForEnvelopes"},
        {"Office Laser", "keep me", "KeepKey", "keep me", "KeepKey"},
        {"default-labels", "", "", "", ""}, // configuration names are exact
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        TestDocumentConfigureDialog dialog(CFormChoice("Cage Card", 2), c.config);
        dialog.m_pageSettings.m_strNote = c.dialogNote;
        dialog.m_pageSettings.m_strNoteKey = c.dialogKey;
        dialog.m_pageSettings.m_nDpi = 150;
        CDocumentForm form;
        m_type.LoadFormFromConfigureDlg(0, nullptr, &form, &dialog, nullptr);
        // The built-in boxes, the chosen page settings, the type's option and category.
        ASSERT_EQ(form.GetBoxCount(), 2) << c.config;
        EXPECT_EQ(NoteOf(form, 1), "cage card");
        EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, c.config);
        EXPECT_EQ(form.m_pageSettings.m_nDpi, 150);
        EXPECT_EQ(form.m_pageSettings.m_strNote, c.note) << c.config;
        EXPECT_EQ(form.m_pageSettings.m_strNoteKey, c.key) << c.config;
        EXPECT_EQ(form.m_nFormOption, 1);
        EXPECT_EQ(form.GetCategory(), 98);
        EXPECT_EQ(m_type.m_lastFormSet, 2);
    }
    // The reminders travel with the form's definition text.
    TestDocumentConfigureDialog dialog(CFormChoice("Small Card", 0), "Default-Envelope");
    CDocumentForm form, reread;
    m_type.LoadFormFromConfigureDlg(0, nullptr, &form, &dialog, nullptr);
    ASSERT_TRUE(reread.SetFromSettingsString(form.GetSettingsString()));
    EXPECT_EQ(reread.m_pageSettings.m_strNote, kEnvelopeNotice);
    EXPECT_EQ(reread.m_pageSettings.m_strNoteKey, "DisplayFormDesignedForEnvelopes");
    EXPECT_EQ(reread.GetCategory(), -1); // the category lives in the list, not in the text
    EXPECT_EQ(form.GetCategory(), 55);
}

TEST_F(DocumentFormTypeTest, CategoryOnlyChangesNothingElse)
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "Mine";
    form.m_pageSettings.m_strNote = "mine";
    form.m_nFormOption = 0;
    auto* box = new CTestNoteBox;
    box->m_strText = "user box";
    form.AddBox(box);
    TestDocumentConfigureDialog dialog(CFormChoice("Small Card", 0), "Default-Labels");
    const int loads = m_type.m_afterLoads;
    m_type.LoadFormFromConfigureDlg(1, nullptr, &form, &dialog, nullptr);
    EXPECT_EQ(form.GetCategory(), 55);
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Mine");
    EXPECT_EQ(form.m_pageSettings.m_strNote, "mine");
    EXPECT_EQ(form.m_pageSettings.m_strNoteKey, "");
    EXPECT_EQ(form.m_nFormOption, 0);
    ASSERT_EQ(form.GetBoxCount(), 1);
    EXPECT_EQ(NoteOf(form, 0), "user box");
    EXPECT_EQ(m_type.m_afterLoads, loads);
}

TEST_F(DocumentFormTypeTest, AnUnknownBuiltInNameStillTakesTheChosenPageSettings)
{
    CDocumentForm form;
    form.AddBox(new CTestNoteBox);
    TestDocumentConfigureDialog dialog(CFormChoice("No Such Card", 0), "Default-Labels");
    m_type.LoadFormFromConfigureDlg(0, nullptr, &form, &dialog, nullptr);
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.GetCategory(), 98); // the type's own code
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Labels");
    EXPECT_EQ(form.m_pageSettings.m_strNote, kLabelsNotice);
    EXPECT_EQ(form.m_nFormOption, 1);
}

TEST_F(DocumentFormTypeTest, ADialogOfAnotherKindOrNoneLeavesTheFormAlone)
{
    for (bool other : {true, false}) {
        CDocumentForm form;
        form.SetCategory(7);
        form.m_pageSettings.m_strPrinterConfig = "Mine";
        form.AddBox(new CTestNoteBox);
        TestOtherConfigureDialog dialog;
        m_type.LoadFormFromConfigureDlg(0, nullptr, &form, other ? &dialog : nullptr, nullptr);
        EXPECT_EQ(form.GetCategory(), 7);
        EXPECT_EQ(form.GetBoxCount(), 1);
        EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Mine");
    }
}

TEST_F(DocumentFormTypeTest, MakeFormTextGivesTheDefinitionWithTheReminder)
{
    // What the form lists ask of a type: its preset dialog, not shown, makes the text.
    m_type.m_strChosenConfig = "Default-Labels";
    std::unique_ptr<CFormConfigureDialog> dialog(m_type.CreateConfigureDialog(nullptr, "Small Card", 3, nullptr, 1));
    CString text;
    LONG category = 0;
    m_type.MakeFormText(0, nullptr, dialog.get(), text, category, nullptr);
    EXPECT_EQ(category, 55);
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.GetBoxCount(), 1);
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Labels");
    EXPECT_EQ(form.m_pageSettings.m_strNoteKey, "DisplayFormDesignedForLabels");
    EXPECT_EQ(form.m_nFormOption, 1);
}

} // namespace
