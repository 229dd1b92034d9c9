// Making a new form from a form type, driven headless as a user would: the choice of the
// type, then the Configure Form dialog with its layout and printer/paper choice; what OK
// and Cancel leave in the form; the captions each dialog shows; the printer/paper choice
// following the chosen layout; and the definition text the Sample is given.
#include "database/document/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/types/document_form_type.h"
#include "forms/types/text/text_form.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "forms/ui/configure/form_type_select_dlg.h"
#include "forms/ui/form_canvas.h"
#include "lists/items/list_editor_dlg.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "values/terms_service.h"

#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// A form of note boxes with the texts given, printed on the named configuration.
CString NoteForm(const char* config, std::vector<const char*> notes)
{
    // The expected text comes from a real form filled in and saved, so tests can compare it as a
    // string with the text a dialog leaves. An empty config leaves the form without a
    // configuration name.
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = config;
    for (const char* note : notes) {
        // Boxes go in by the order of the notes: {"small", "card"} puts "small" at index 0 and
        // "card" at index 1, where the first test looks for it.
        auto* box = new CTestNoteBox;
        box->m_props.m_strName = "Text";
        box->m_strText = note;
        box->m_props.SetFullPage();
        form.AddBox(box);
    }
    return form.GetSettingsString();
}

// Cage cards: three layouts, each on its own printer/paper configuration.
class CageCardType : public CDocumentFormType {
    DECLARE_DYNAMIC(CageCardType)
public:
    CageCardType()
    {
        m_strTypeName = "Cage Card";
        // The same number serves as the icon index that the type list is expected to show.
        m_nCategory = 98;
        // The -1 gives the layout no category of its own, so a form made from it takes the type's.
        AddBuiltInForm("Cage Card", NoteForm("Office Laser", {"cage card"}), -1, 1, 1);
        // This layout has its own category, 55, which must win over the type's 98 in a new form.
        AddBuiltInForm("Small Card", NoteForm("Wide Labels", {"small", "card"}), 55, 1, 0);
        // No configuration is named here, the one case in which choosing a layout has to leave the
        // printer/paper combo without a selection.
        AddBuiltInForm("Large Card", NoteForm("", {"large"}), -1, 1, 0);
    }
    // Remembers the form set that reached the loaded form, so a test can see that the style picked
    // in the dialog was passed all the way through.
    void AfterLoadForm(CRecordRegister*, CFormBase*, int formSet, const char*) override { m_nLoadedSet = formSet; }
    // Starts at -2 because -1 already stands for "no set given" in these tests; a value still at
    // -2 means AfterLoadForm was not called.
    int m_nLoadedSet = -2;
};
IMPLEMENT_DYNAMIC(CageCardType, CObject)

// A type with one layout and its own wizard title.
class CertificateType : public CDocumentFormType {
    DECLARE_DYNAMIC(CertificateType)
public:
    CertificateType()
    {
        m_strTypeName = "Certificate";
        m_nCategory = 38;
        // The %s takes the word for a template and nothing for a form: the expected captions are
        // "Certificate Template Wizard" and "Certificate Wizard". The blank after the word has to
        // come with it, since the title has none between %s and "Wizard".
        m_strWizardTitle = "Certificate %sWizard";
        AddBuiltInForm("Show Certificate", NoteForm("Office Laser", {"certificate"}), -1, 1, 1);
    }
};
IMPLEMENT_DYNAMIC(CertificateType, CObject)

class NewFormTest : public FormsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the GUI engine that the dialogs need, then the data.
        // The document has to exist before configurations can be stored in it, and the register is
        // connected last.
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        // The note for templates is expected with the second spelling of this pair.
        RegisterTerm("customisations", "customizations");
        doc = std::make_unique<CDatabaseDoc>();
        for (const char* name : {"Office Laser", "Wide Labels"}) {
            // Both names get the same default settings. The tests tell the configurations apart by
            // name alone.
            CPrinterPaperConfig config;
            doc->GetPrinterPaperConfigs().SetAt(name, config.GetSettingsString(), kPrinterPaperConfigIndex);
        }
        table = std::make_unique<CFieldTable>();
        reg.m_pFieldTable = table.get();
        reg.m_pDocument = doc.get();
    }
    void TearDown() override
    {
        // The register is a member and outlives this method, so its raw pointers are cleared
        // before the table and document behind them are destroyed.
        reg.m_pFieldTable = nullptr;
        reg.m_pDocument = nullptr;
        table.reset();
        doc.reset();
        // Takes back the term registered in SetUp so that it does not carry over into later tests.
        ClearTerms();
        FormsTest::TearDown();
    }
    template <class T> T* AddType()
    {
        // Tests use the returned pointer but do not delete it. The order of AddType calls matters:
        // the type registered first is the one selected when the type dialog opens.
        auto* type = new T;
        table->AddFormSetToCategory(type);
        return type;
    }
    // Gives null for a dialog of another class, which lets a script step assert that the dialog it
    // was handed is the expected one.
    static CConfigureDocumentFormDlg* Configure(CDialog* d) { return dynamic_cast<CConfigureDocumentFormDlg*>(d); }
    static void Choose(CDialog* d, CItemComboBox& combo, int id, const char* text)
    {
        // A combo box sends no CBN_SELCHANGE when code changes its selection. The message is
        // therefore sent by hand, in the form the control would use towards its parent; without it
        // the dialog would not react to the new choice.
        combo.SelectText(text, -1);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo.GetSafeHwnd()));
    }
    // Picks the type by name in the "Select Form Type" dialog and presses OK.
    static std::function<void(CDialog*)> PickType(const char* name)
    {
        // The lambda keeps the pointer and not a copy of the text, so the name must live until the
        // dialog has run. String literals do. The lambda returns void, as the ASSERT macros
        // require.
        return [name](CDialog* d) {
            auto* select = dynamic_cast<CFormTypeSelectDlg*>(d);
            ASSERT_NE(select, nullptr);
            // Starting at -1 searches the whole list. A missing name gives a negative index, which
            // the next check reports together with the name.
            const int item = select->m_list.FindStringExact(-1, name);
            ASSERT_GE(item, 0) << name;
            // No selection message is sent here, unlike in Choose: setting the selection is enough
            // for OK to take this type.
            select->m_list.SetCurSel(item);
            Click(d, IDOK);
        };
    }
    static CString Caption(CDialog* d)
    {
        CString caption;
        d->GetWindowText(caption);
        return caption;
    }
    // The form the built-in layout gives on the configuration.
    static CString Expected(CFormType& type, const char* layout, const char* config)
    {
        // Builds the reference without any dialog: the built-in text is loaded into a form, the
        // configuration replaced and the form saved again. The checks are EXPECT and not ASSERT
        // because ASSERT cannot be used in a function that returns a value.
        CString text;
        EXPECT_TRUE(type.GetBuiltInText(layout, text)) << layout;
        CDocumentForm form;
        EXPECT_TRUE(form.SetFromSettingsString(text));
        form.m_pageSettings.m_strPrinterConfig = config;
        return form.GetSettingsString();
    }

    std::unique_ptr<CDatabaseDoc> doc;
    std::unique_ptr<CFieldTable> table;
    CRecordRegister reg;
};

TEST_F(NewFormTest, OkInBothDialogsGivesTheBuiltInLayoutOnTheChosenConfiguration)
{
    // Registered out of alphabetical order: the list sorts the names.
    AddType<CertificateType>();
    CageCardType* cards = AddType<CageCardType>();
    CDocumentForm form;
    // Filled while the dialogs are open, since their controls are gone once they close, and
    // compared after EditProperties has returned.
    struct Shown {
        std::string selectCaption, prompt, firstType, secondType, selectedType, wizardCaption, layout, config;
        int firstIcon = 0, secondIcon = 0;
    } shown;
    VlDialogScript script;
    // Steps answer the dialogs in the order in which they open, so the type choice has to be
    // scripted before the configuration.
    script.OnDialog([&](CDialog* d) {
        auto* select = dynamic_cast<CFormTypeSelectDlg*>(d);
        ASSERT_NE(select, nullptr);
        shown.selectCaption = Caption(d).GetString();
        shown.prompt = GetText(d, IDC_SELECT_FORM_TYPE_PROMPT).GetString();
        // An ASSERT, because the lines below read items 0 and 1.
        ASSERT_EQ(select->m_list.GetCount(), 2);
        shown.firstType = select->m_list.GetText(0).GetString();
        shown.secondType = select->m_list.GetText(1).GetString();
        shown.firstIcon = select->m_list.GetItemImage(0);
        shown.secondIcon = select->m_list.GetItemImage(1);
        shown.selectedType = select->m_list.GetSelectedText().GetString();
        // PickType returns a step of its own; calling it here makes the choice and closes the
        // dialog once everything has been read.
        PickType("Cage Card")(d);
    });
    script.OnDialog([&](CDialog* d) {
        CConfigureDocumentFormDlg* dlg = Configure(d);
        ASSERT_NE(dlg, nullptr);
        shown.wizardCaption = Caption(d).GetString();
        shown.layout = dlg->m_chooser.m_layoutCombo.GetSelectedText().GetString();
        shown.config = dlg->m_chooser.m_configChooser.m_combo.GetSelectedText().GetString();
        // The layout has to be chosen before the configuration. Choosing "Small Card" moves the
        // configuration to "Wide Labels", and the next line then overrides that with "Office
        // Laser". In the reverse order the layout would overwrite the user's configuration.
        Choose(d, dlg->m_chooser.m_layoutCombo, IDC_CONFIGURE_LAYOUT, "Small Card");
        Choose(d, dlg->m_chooser.m_configChooser.m_combo, IDC_CONFIGURE_PRINTER_PAPER, "Office Laser");
        Click(d, IDOK);
    });
    // TRUE asks for a new form, which leads through both dialogs. The last argument is 1, and its
    // bit 0 says that a form and not a template is being made.
    EXPECT_TRUE(form.EditProperties(nullptr, "New Form", TRUE, &reg, 1));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());

    EXPECT_EQ(shown.selectCaption, "Select Form Type");
    EXPECT_EQ(shown.prompt, "Please select the type of form you wish to create:");
    EXPECT_EQ(shown.firstType, "Cage Card");
    EXPECT_EQ(shown.secondType, "Certificate");
    // Each type shows the icon its category code numbers.
    EXPECT_EQ(shown.firstIcon, 98);
    EXPECT_EQ(shown.secondIcon, 38);
    // Nothing chosen yet: the first type registered.
    EXPECT_EQ(shown.selectedType, "Certificate");
    EXPECT_EQ(shown.wizardCaption, "Form Wizard");
    // The type's default layout is the first it added, on that layout's configuration.
    EXPECT_EQ(shown.layout, "Cage Card");
    EXPECT_EQ(shown.config, "Office Laser");

    // The layout names "Wide Labels" itself, so equality here shows that the configuration picked
    // by the user replaced the layout's and that nothing else changed.
    EXPECT_EQ(std::string(form.GetSettingsString()), std::string(Expected(*cards, "Small Card", "Office Laser")));
    // The layout's own category and not the type's 98.
    EXPECT_EQ(form.GetCategory(), 55);
    // An ASSERT, since box 1 is read next.
    ASSERT_EQ(form.GetBoxCount(), 2);
    EXPECT_EQ(static_cast<CTestNoteBox*>(form.GetBox(1))->m_strText, "card");
}

TEST_F(NewFormTest, CancelInEitherDialogLeavesTheFormAsItWas)
{
    AddType<CageCardType>();
    AddType<CertificateType>();
    struct Case {
        const char* what;
        bool cancelType;
    };
    for (const Case& c : {Case{"type", true}, Case{"configuration", false}}) {
        SCOPED_TRACE(c.what);
        CDocumentForm form;
        // The form starts with content and a category that neither type would give it, so anything
        // written into it before the cancel shows up in the comparison.
        ASSERT_TRUE(form.SetFromSettingsString(NoteForm("Office Laser", {"mine"})));
        form.SetCategory(7);
        const CString before = form.GetSettingsString();
        VlDialogScript script;
        // Cancelling the type choice ends the sequence, so that case has one step. The other case
        // lets the first dialog pass and cancels the second.
        if (c.cancelType) {
            script.OnDialog([](CDialog* d) { Click(d, IDCANCEL); });
        } else {
            script.OnDialog(PickType("Certificate"));
            script.OnDialog([](CDialog* d) {
                CConfigureDocumentFormDlg* dlg = Configure(d);
                ASSERT_NE(dlg, nullptr);
                // A change is made before cancelling, so the test also catches a dialog that
                // writes to the form as soon as a choice is made instead of on OK.
                Choose(d, dlg->m_chooser.m_configChooser.m_combo, IDC_CONFIGURE_PRINTER_PAPER, "Wide Labels");
                Click(d, IDCANCEL);
            });
        }
        EXPECT_FALSE(form.EditProperties(nullptr, "New Form", TRUE, &reg, 1));
        // In the configuration case this shows that the second dialog really opened. A sequence
        // that stopped early would also return FALSE and leave the form untouched.
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(std::string(form.GetSettingsString()), std::string(before));
        EXPECT_EQ(form.GetCategory(), 7);
    }
}

TEST_F(NewFormTest, OnlyTypesOfTheFormsKindAreOfferedAndASingleOneIsTakenUnasked)
{
    CertificateType* certificates = AddType<CertificateType>();
    table->AddFormSetToCategory(new CCustomTextFormType("<Name>"));
    // Makes sure the text form type did get into the table. Otherwise finding a single type on
    // offer would say nothing about the choice being limited to one kind.
    ASSERT_EQ(table->GetFormTypeCount(1), 1);
    CDocumentForm form;
    std::string caption;
    VlDialogScript script;
    // The type choice closes itself: the first dialog the user sees is the configuration.
    script.OnDialog([&](CDialog* d) {
        ASSERT_NE(Configure(d), nullptr) << Caption(d).GetString();
        caption = Caption(d).GetString();
        Click(d, IDOK);
    });
    // The last argument is 0, so bit 0 is clear and a template is made. That is what puts
    // "Template" into the caption checked below.
    EXPECT_TRUE(form.EditProperties(nullptr, "New Template", TRUE, &reg, 0));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Certificate Template Wizard");
    EXPECT_EQ(std::string(form.GetSettingsString()),
              std::string(Expected(*certificates, "Show Certificate", "Office Laser")));
    // The layout was added with -1 as its category, so the type's 38 applies.
    EXPECT_EQ(form.GetCategory(), 38);

    // A record type without a document form type: an empty choice makes nothing.
    std::unique_ptr<CFieldTable> none = std::make_unique<CFieldTable>();
    none->AddFormSetToCategory(new CCustomTextFormType("<Name>"));
    // The register now points to a table local to this test, which holds the text form type and no
    // document form type.
    reg.m_pFieldTable = none.get();
    CDocumentForm untouched;
    const CString before = untouched.GetSettingsString();
    VlDialogScript empty;
    // "unset" tells a dialog that never appeared from one that appeared with an empty list, which
    // gives "0".
    std::string listed = "unset";
    empty.OnDialog([&](CDialog* d) {
        auto* select = dynamic_cast<CFormTypeSelectDlg*>(d);
        ASSERT_NE(select, nullptr);
        listed = std::to_string(select->m_list.GetCount());
        // OK with nothing to select: the dialog closes, but EditProperties has to return FALSE and
        // leave the form as it was.
        Click(d, IDOK);
    });
    EXPECT_FALSE(untouched.EditProperties(nullptr, "New Form", TRUE, &reg, 1));
    EXPECT_EQ(listed, "0");
    EXPECT_EQ(std::string(untouched.GetSettingsString()), std::string(before));
    // Puts the fixture's table back before the local one is destroyed at the end of the test, so
    // the register is not left with a dangling pointer.
    reg.m_pFieldTable = table.get();
}

TEST_F(NewFormTest, CaptionsNameTheFormOrTheTemplate)
{
    CageCardType* cards = AddType<CageCardType>();
    CertificateType* certificates = AddType<CertificateType>();
    struct Case {
        CFormType* type;
        BOOL forForm;
        const char* selectCaption;
        const char* prompt;
        const char* wizard;
    };
    const Case cases[] = {
        {cards, TRUE, "Select Form Type", "Please select the type of form you wish to create:", "Form Wizard"},
        {cards, FALSE, "Select Template Type",
         "Please select the type of template you wish to create:", "Template Wizard"},
        {certificates, TRUE, "Select Form Type",
         "Please select the type of form you wish to create:", "Certificate Wizard"},
        {certificates, FALSE, "Select Template Type",
         "Please select the type of template you wish to create:", "Certificate Template Wizard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizard);
        // The dialog gets its types directly here, without the register. There are two because a
        // single type would be taken unasked and no caption could be read.
        std::vector<CFormType*> types = {cards, certificates};
        std::string caption, prompt, wizard;
        // One script serves both dialogs of a case. The second step is added only after the first
        // dialog has closed.
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            caption = Caption(d).GetString();
            prompt = GetText(d, IDC_SELECT_FORM_TYPE_PROMPT).GetString();
            Click(d, IDCANCEL);
        });
        CFormTypeSelectDlg select(types, nullptr, c.forForm);
        EXPECT_EQ(select.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, c.selectCaption);
        EXPECT_EQ(prompt, c.prompt);

        script.OnDialog([&](CDialog* d) {
            wizard = Caption(d).GetString();
            Click(d, IDCANCEL);
        });
        // The caller owns the dialog created, hence the unique_ptr. The empty name and -1 ask for
        // the default layout and style.
        std::unique_ptr<CFormConfigureDialog> dialog(c.type->CreateConfigureDialog(&reg, "", -1, nullptr, c.forForm));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
        EXPECT_EQ(wizard, c.wizard);
    }
}

TEST_F(NewFormTest, ChangingTheLayoutMovesThePrinterPaperChoiceAndTheSampleFollows)
{
    CageCardType* cards = AddType<CageCardType>();
    // One row per choice of layout, with what the combo and the Sample must show right after it.
    struct Step {
        const char* layout;
        const char* config; // the layout's own configuration
        std::vector<const char*> notes;
    };
    // The dialog opens on "Cage Card", so starting with "Small Card" makes each step a real
    // change. "Large Card" comes last so that a configuration already selected has to be cleared
    // again.
    const Step steps[] = {
        {"Small Card", "Wide Labels", {"small", "card"}},
        {"Cage Card", "Office Laser", {"cage card"}},
        // A layout that names no configuration prints on the default one: nothing is chosen.
        {"Large Card", "", {"large"}},
    };
    std::vector<std::string> configs, samples;
    std::string initialSample, chosenSample, noteForNew;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CConfigureDocumentFormDlg* dlg = Configure(d);
        ASSERT_NE(dlg, nullptr);
        // Read before any choice is made: the Sample text has to be there as soon as the dialog
        // opens.
        initialSample = dlg->m_chooser.m_strSampleDefinition.GetString();
        noteForNew = GetText(d, IDC_CONFIGURE_NOTE).GetString();
        for (const Step& s : steps) {
            Choose(d, dlg->m_chooser.m_layoutCombo, IDC_CONFIGURE_LAYOUT, s.layout);
            configs.push_back(dlg->m_chooser.m_configChooser.m_combo.GetSelectedText().GetString());
            samples.push_back(dlg->m_chooser.m_strSampleDefinition.GetString());
        }
        // Another configuration for the last layout: the Sample shows it on that one.
        Choose(d, dlg->m_chooser.m_configChooser.m_combo, IDC_CONFIGURE_PRINTER_PAPER, "Wide Labels");
        // The layout is still "Large Card", so the expected text is its one note "large" with
        // "Wide Labels" in place of the empty configuration name.
        chosenSample = dlg->m_chooser.m_strSampleDefinition.GetString();
        // The Sample window sits where the frame was and shows that same form.
        auto* canvas = dynamic_cast<CFormCanvas*>(d->GetDlgItem(IDC_CONFIGURE_SAMPLE));
        // The cast succeeds only if the control carrying the Sample's ID is a CFormCanvas object;
        // a plain control would give null here.
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(std::string(canvas->GetDefinitionText().GetString()), chosenSample);
        EXPECT_FALSE(d->GetDlgItem(IDC_CONFIGURE_SAMPLE_FRAME)->IsWindowVisible());
        Click(d, IDOK);
    });
    // Built with its type given, so no type choice comes first and the script needs only one step.
    CConfigureDocumentFormDlg dlg(&reg, cards, "", -1, IDD_CONFIGURE_FORM, nullptr, TRUE);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());

    EXPECT_EQ(initialSample, std::string(Expected(*cards, "Cage Card", "Office Laser")));
    // Guards the loop: if the script step had stopped early, the loop would run too few times, or
    // not at all, and still pass.
    ASSERT_EQ(configs.size(), 3u);
    for (size_t i = 0; i < configs.size(); ++i) {
        SCOPED_TRACE(steps[i].layout);
        EXPECT_EQ(configs[i], steps[i].config);
        // Built from the row itself. For "Large Card" that is a form with the note "large" and an
        // empty configuration name.
        EXPECT_EQ(samples[i], std::string(NoteForm(steps[i].config, steps[i].notes)));
    }
    EXPECT_EQ(chosenSample, std::string(NoteForm("Wide Labels", {"large"})));
    // A new form keeps the dialog's own note.
    EXPECT_EQ(noteForNew, "NOTE: To change the content of a form, select Design Mode from the Form menu.");
    // What OK leaves for the form type: the last layout on the configuration chosen.
    EXPECT_EQ(dlg.GetChoice().m_strName, "Large Card");
    // Read after the window has closed, which is when a form type needs the result.
    EXPECT_EQ(dlg.GetPageSettings()->m_strPrinterConfig, "Wide Labels");
}

TEST_F(NewFormTest, ATemplateIsToldItCanBeCustomisedLaterAndOneLayoutCannotBeChanged)
{
    CageCardType* cards = AddType<CageCardType>();
    CertificateType* certificates = AddType<CertificateType>();
    struct Case {
        CFormType* type;
        bool layoutEnabled;
    };
    for (const Case& c : {Case{cards, true}, Case{certificates, false}}) {
        SCOPED_TRACE(std::string(c.type->GetFormTypeName()));
        std::string note;
        // Both flags start at the opposite of the value expected, so the test fails if the script
        // step does not get as far as setting them.
        bool layoutEnabled = !c.layoutEnabled, styleEnabled = true;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            note = GetText(d, IDC_CONFIGURE_NOTE).GetString();
            // The cage card has three layouts to choose from. The certificate has one, so its
            // combo is disabled.
            layoutEnabled = d->GetDlgItem(IDC_CONFIGURE_LAYOUT)->IsWindowEnabled();
            // No styles are registered for the type.
            styleEnabled = d->GetDlgItem(IDC_CONFIGURE_STYLE)->IsWindowEnabled();
            Click(d, IDCANCEL);
        });
        // FALSE makes this a dialog for a template, which replaces the note about Design Mode with
        // the one expected below.
        CConfigureDocumentFormDlg dlg(&reg, c.type, "", -1, IDD_CONFIGURE_LETTER_FORM, nullptr, FALSE);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(note,
                  "When you subsequently create a form from this template, you can then make further "
                  "customizations using Design Mode (on the Form menu).");
        EXPECT_EQ(layoutEnabled, c.layoutEnabled);
        EXPECT_FALSE(styleEnabled);
    }
}

TEST_F(NewFormTest, ADialogThatIsNeverShownHoldsThePresetChoice)
{
    CageCardType* cards = AddType<CageCardType>();
    // DoModal is not called in this test, so the choice and page settings must be complete once
    // the dialog has been created.
    std::unique_ptr<CFormConfigureDialog> dialog(cards->CreateConfigureDialog(&reg, "Small Card", 3, nullptr, TRUE));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetChoice().m_strName, "Small Card");
    // No form set 3 is registered in this test; the index comes back just as it was given.
    EXPECT_EQ(dialog->GetChoice().m_nIndex, 3);
    ASSERT_NE(dialog->GetPageSettings(), nullptr);
    // Comes from the preset layout, since no configuration was passed in.
    EXPECT_EQ(dialog->GetPageSettings()->m_strPrinterConfig, "Wide Labels");
    CString text;
    // Starts at a value that differs from the 55 expected, so the result has to come from
    // MakeFormText.
    LONG category = -1;
    // Takes the layout and configuration from the dialog and returns the form's text and category
    // through the two reference arguments.
    cards->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
    EXPECT_EQ(std::string(text), std::string(Expected(*cards, "Small Card", "Wide Labels")));
    EXPECT_EQ(category, 55);

    // No name and no index: the type's default form, and the default index.
    std::unique_ptr<CFormConfigureDialog> preset(cards->CreateConfigureDialog(&reg, "", -1, nullptr, TRUE));
    EXPECT_EQ(preset->GetChoice().m_strName, "Cage Card");
    EXPECT_EQ(preset->GetChoice().m_nIndex, -1);
    EXPECT_EQ(preset->GetPageSettings()->m_strPrinterConfig, "Office Laser");
}

// A form kind of the tests' own, without properties of its own to edit.
class PlainForm : public CFormBase {
public:
    // EditFormProperties is not overridden in this class, so a request for properties falls
    // through to CFormBase, which answers with the message tested below.
    void Reset() override { }
    void SaveToString(CString& text) override { text = "plain"; }
    BOOL LoadFromString(const char*) override { return TRUE; }
    int GetFormKind() const override { return 0; }
};

// A form kind that keeps what its properties were asked with.
class RecordingForm : public PlainForm {
public:
    // Ends the request here without opening a dialog. The TRUE it returns is what EditProperties
    // is expected to hand back.
    BOOL EditFormProperties(CWnd*, const char* caption, CObject* context, BOOL forForm, DWORD_PTR flags) override
    {
        m_strCaption = caption;
        m_pContext = context;
        m_bForForm = forForm;
        m_flags = flags;
        return TRUE;
    }
    CString m_strCaption;
    CObject* m_pContext = nullptr;
    // Neither TRUE nor FALSE, so a call that never came cannot pass for either.
    BOOL m_bForForm = -1;
    DWORD_PTR m_flags = 0;
};

TEST_F(NewFormTest, AnExistingFormOpensItsPropertiesForAFormOrATemplate)
{
    struct Case {
        // Worked through: 0x3001 & 1 is 1, a form, while 0x2000 & 1 is 0, a template. In both
        // cases m_flags must still hold the whole value, bit 0 included.
        DWORD_PTR extra;
        BOOL forForm;
    };
    // Bit 0 tells a form from a template; the page bits travel on unchanged.
    for (const Case& c : {Case{0x3001, TRUE}, Case{0x2000, FALSE}, Case{1, TRUE}, Case{0, FALSE}}) {
        SCOPED_TRACE(c.extra);
        RecordingForm form;
        // FALSE says the form already exists, so neither the type choice nor the configuration
        // dialog appears and EditFormProperties is called instead.
        EXPECT_TRUE(form.EditProperties(nullptr, "'Kennel Card' Properties", FALSE, &reg, c.extra));
        EXPECT_EQ(form.m_strCaption, "'Kennel Card' Properties");
        EXPECT_EQ(form.m_pContext, &reg);
        EXPECT_EQ(form.m_bForForm, c.forForm);
        EXPECT_EQ(form.m_flags, c.extra);
    }
}

TEST_F(NewFormTest, AFormWithoutPropertiesSaysSo)
{
    PlainForm form;
    VlDialogScript script;
    std::string said;
    script.OnDialog([&](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        said = box->m_strText.GetString();
        box->EndDialog(IDOK);
    });
    // The message counts as a failed edit: the caller gets FALSE although the box was closed with
    // IDOK.
    EXPECT_FALSE(form.EditProperties(nullptr, "Properties", FALSE, &reg, 1));
    EXPECT_EQ(said, "This form has no properties to edit.");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
}

// A Configure Form dialog whose layouts are offered in a tree: the tree, the printer/paper
// combo with its button, OK and Cancel.
std::vector<BYTE> TreeTemplate()
{
    // Built in memory, so the test needs no dialog resource. The template has no layout or style
    // combo, no note and no Sample, and the dialog class has to work without them.
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 240;
    t.cy = 150;
    t.caption = "Configure Form";
    auto add = [&](const char* className, DWORD id, DWORD style, short x, short y, short cx, short cy,
                   const char* text) {
        VlDialogItem item;
        item.className = className;
        item.id = id;
        // Styles shared by all the controls; each call adds only those particular to its control.
        item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
        item.x = x, item.y = y, item.cx = cx, item.cy = cy;
        item.text = text;
        t.items.push_back(item);
    };
    add(WC_TREEVIEW, IDC_CONFIGURE_LAYOUT_TREE, TVS_SHOWSELALWAYS, 7, 7, 120, 100, "");
    // The height of a drop-down combo box includes its opened list, hence 100 for a control that
    // shows one line when closed.
    add("ComboBox", IDC_CONFIGURE_PRINTER_PAPER, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 134, 7, 80, 100, "");
    add("Button", IDC_CONFIGURE_PRINTER_PAPER_BUTTON, BS_PUSHBUTTON, 216, 7, 14, 12, "...");
    add("Button", IDOK, BS_DEFPUSHBUTTON, 120, 128, 50, 14, "OK");
    add("Button", IDCANCEL, BS_PUSHBUTTON, 176, 128, 50, 14, "Cancel");
    return VlBuildDialogTemplate(t);
}

class TreeConfigureDlg : public CConfigureDocumentFormDlg {
public:
    TreeConfigureDlg(CRecordRegister* reg, CFormType* type, const char* formName)
        : CConfigureDocumentFormDlg(reg, type, formName, -1, 0, nullptr, TRUE)
    {
        // The resource ID passed above is 0, so the template has to be handed over here, before
        // DoModal is called.
        InitModalIndirect(TreeTemplate());
    }
};

TEST_F(NewFormTest, LayoutsOfferedInATreeAreChosenThereAndMoveThePrinterPaperChoice)
{
    CageCardType* cards = AddType<CageCardType>();
    struct Shown {
        std::vector<std::string> items;
        std::string selected, config, movedConfig, sample;
        bool enabled = false;
    } shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<TreeConfigureDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        CTreeCtrl& tree = dlg->m_chooser.m_layoutTree;
        // None of the cage card's layout names contains " - ", so all of them sit at the root and
        // walking the root's siblings finds each one.
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            shown.items.push_back(tree.GetItemText(item).GetString());
        shown.selected = tree.GetItemText(tree.GetSelectedItem()).GetString();
        shown.enabled = tree.IsWindowEnabled();
        shown.config = dlg->m_chooser.m_configChooser.m_combo.GetSelectedText().GetString();
        // The user picks "Small Card" in the tree.
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == "Small Card")
                tree.SelectItem(item);
        shown.movedConfig = dlg->m_chooser.m_configChooser.m_combo.GetSelectedText().GetString();
        // The definition text is kept up to date although this template has no Sample window to
        // show it.
        shown.sample = dlg->m_chooser.m_strSampleDefinition.GetString();
        Click(d, IDOK);
    });
    TreeConfigureDlg dlg(&reg, cards, "Large Card");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // Sorted by name; the type adds "Small Card" before "Large Card".
    EXPECT_EQ(shown.items, (std::vector<std::string>{"Cage Card", "Large Card", "Small Card"}));
    EXPECT_EQ(shown.selected, "Large Card");
    EXPECT_TRUE(shown.enabled);
    // "Large Card" names no configuration.
    EXPECT_EQ(shown.config, "");
    EXPECT_EQ(shown.movedConfig, "Wide Labels");
    EXPECT_EQ(shown.sample, std::string(NoteForm("Wide Labels", {"small", "card"})));
    EXPECT_EQ(dlg.GetChoice().m_strName, "Small Card");
    EXPECT_EQ(dlg.GetPageSettings()->m_strPrinterConfig, "Wide Labels");
}

// Layouts whose names are parts joined by " - " are filed under a branch per part; the
// chosen layout is found in its branch, and a branch chosen stands for its first layout.
TEST_F(NewFormTest, LayoutNamesOfPartsAreFiledInBranches)
{
    // Only " - " with its blanks separates parts. "No header - Body-1 Box - Text" becomes "No
    // header" > "Body-1 Box" > "Text", while the hyphens in "Body-1" and "Header-Logo" stay inside
    // their part. "Plain" has one part and becomes a leaf at the root.
    class CPartsType : public CDocumentFormType {
    public:
        CPartsType()
        {
            m_strTypeName = "Parts";
            m_nCategory = 103;
            for (const char* name : {"No header - Body-1 Box - Text", "No header - Body-1 Box - Picture",
                                     "Header-Logo - Body-1 Box - Text", "Plain"})
                AddBuiltInForm(name, NoteForm("", {name}), -1, 1, 0);
        }
    };
    CPartsType* parts = AddType<CPartsType>();
    std::vector<std::string> roots, branch;
    std::string selected, chosen;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<TreeConfigureDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        CTreeCtrl& tree = dlg->m_chooser.m_layoutTree;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            roots.emplace_back(tree.GetItemText(item).GetString());
        HTREEITEM leaf = tree.GetSelectedItem();
        selected = tree.GetItemText(leaf).GetString();
        // Lists the chosen leaf together with its siblings under "Body-1 Box", which shows that
        // the two "No header" layouts share one branch instead of having one each.
        for (HTREEITEM item = tree.GetChildItem(tree.GetParentItem(leaf)); item; item = tree.GetNextSiblingItem(item))
            branch.emplace_back(tree.GetItemText(item).GetString());
        // The user clicks the "Header-Logo" branch.
        tree.SelectItem(tree.GetRootItem());
        // The choice follows the branch down, "Header-Logo" to "Body-1 Box" to "Text", and gives
        // the full layout name and not the caption of the item clicked.
        chosen = dlg->m_chooser.GetLayoutChoice().GetString();
        Click(d, IDOK);
    });
    // Opens on a layout two levels down, so the dialog has to find the leaf by its full name.
    TreeConfigureDlg dlg(&reg, parts, "No header - Body-1 Box - Picture");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(roots, (std::vector<std::string>{"Header-Logo", "No header", "Plain"}));
    EXPECT_EQ(selected, "Picture");
    EXPECT_EQ(branch, (std::vector<std::string>{"Picture", "Text"}));
    EXPECT_EQ(chosen, "Header-Logo - Body-1 Box - Text");
    EXPECT_EQ(dlg.GetChoice().m_strName, "Header-Logo - Body-1 Box - Text");
}

TEST_F(NewFormTest, TheConfigurationsOrganiserOpensOnTheChoiceAndItsChoiceIsTaken)
{
    CageCardType* cards = AddType<CageCardType>();
    // Both rounds make the same selection in the organiser and differ only in the button that
    // closes it.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        std::string opened, after, sample;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CConfigureDocumentFormDlg* dlg = Configure(d);
            ASSERT_NE(dlg, nullptr);
            // Returns only after the organiser has closed: the second step runs inside this call.
            // The lines after it therefore see the combo and the Sample as the organiser left
            // them.
            Click(d, IDC_CONFIGURE_PRINTER_PAPER_CONFIGS);
            after = dlg->m_chooser.m_configChooser.m_combo.GetSelectedText().GetString();
            sample = dlg->m_chooser.m_strSampleDefinition.GetString();
            // The configuration dialog itself is always cancelled, as the test looks only at what
            // its controls show.
            Click(d, IDCANCEL);
        });
        script.OnDialog([&](CDialog* d) {
            auto* organiser = dynamic_cast<CListEditorDlg*>(d);
            ASSERT_NE(organiser, nullptr);
            opened = organiser->GetSelectedName().GetString();
            const int at = organiser->m_list.FindStringExact(-1, "Wide Labels");
            ASSERT_GE(at, 0);
            organiser->m_list.SetCurSel(at);
            // A list box, too, stays silent when code sets its selection, so the organiser is told
            // by hand before it is closed.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(organiser->m_list.GetDlgCtrlID(), LBN_SELCHANGE),
                           LPARAM(organiser->m_list.GetSafeHwnd()));
            Click(d, answer);
        });
        CConfigureDocumentFormDlg dlg(&reg, cards, "Cage Card", -1, IDD_CONFIGURE_FORM, nullptr, TRUE);
        dlg.DoModal();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(opened, "Office Laser");
        const char* expected = answer == IDOK ? "Wide Labels" : "Office Laser";
        EXPECT_EQ(after, expected);
        // After Cancel the combo alone is checked. After OK the Sample must also have followed,
        // with the same note "cage card" on the new configuration.
        if (answer == IDOK) {
            EXPECT_EQ(sample, std::string(NoteForm("Wide Labels", {"cage card"})));
        }
    }
}

TEST_F(NewFormTest, TheStylesAreTheTypesFormSetsAndTheChosenOneReachesTheForm)
{
    CageCardType* cards = AddType<CageCardType>();
    CertificateType* certificates = AddType<CertificateType>();
    // The certificate's set 4 lies between the cage card's 3 and 5. "Show Cards" is thus item 1 in
    // the combo but form set 5, so a mix-up of list position and set number would show.
    table->AddFormSet(cards, 3, "Cage Cards", nullptr);
    table->AddFormSet(certificates, 4, "Certificates", nullptr);
    table->AddFormSet(cards, 5, "Show Cards", nullptr);
    struct Shown {
        std::vector<std::string> styles;
        std::string selected;
        bool enabled = false;
    } shown;
    VlDialogScript script;
    script.OnDialog(PickType("Cage Card"));
    script.OnDialog([&](CDialog* d) {
        CConfigureDocumentFormDlg* dlg = Configure(d);
        ASSERT_NE(dlg, nullptr);
        CItemComboBox& styles = dlg->m_chooser.m_styleCombo;
        for (int i = 0; i < styles.GetCount(); ++i)
            shown.styles.push_back(styles.GetLBText(i).GetString());
        shown.selected = styles.GetSelectedText().GetString();
        shown.enabled = styles.IsWindowEnabled();
        Choose(d, styles, IDC_CONFIGURE_STYLE, "Show Cards");
        Click(d, IDOK);
    });
    CDocumentForm form;
    EXPECT_TRUE(form.EditProperties(nullptr, "New Form", TRUE, &reg, 1));
    EXPECT_TRUE(script.Errors().empty());
    // Only the cage card's own sets, in the order registered; the first is its default.
    EXPECT_EQ(shown.styles, (std::vector<std::string>{"Cage Cards", "Show Cards"}));
    EXPECT_EQ(shown.selected, "Cage Cards");
    EXPECT_TRUE(shown.enabled);
    // The number of the chosen set, not its position in the combo, has to arrive in AfterLoadForm
    // when the new form is loaded.
    EXPECT_EQ(cards->m_nLoadedSet, 5);

    // A dialog closed with OK keeps the style chosen on OK.
    VlDialogScript again;
    again.OnDialog([&](CDialog* d) {
        Choose(d, Configure(d)->m_chooser.m_styleCombo, IDC_CONFIGURE_STYLE, "Show Cards");
        Click(d, IDOK);
    });
    // Opens on set 3, "Cage Cards", so the 5 read afterwards can only come from the choice made in
    // the dialog.
    CConfigureDocumentFormDlg dlg(&reg, cards, "", 3, IDD_CONFIGURE_FORM, nullptr, TRUE);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetChoice().m_nIndex, 5);
    // By now the combo's window is gone, so the chooser must answer from what it stored on OK and
    // not from the control.
    EXPECT_EQ(dlg.m_chooser.GetStyleChoice(), 5);
}

} // namespace
