/*
 * Makes empty document forms, loads built-in forms with the page settings chosen in the Configure
 * Form dialog, and registers simple forms of one text box. A dialog load reads the choice and
 * settings from the dialog object and hands them to LoadFormWithNotices, which loads the form
 * first and then replaces its page settings. AddSingleTextForm works the other way: it builds a
 * form in memory and registers only its settings string. SetUpGeneratedTextType builds on it,
 * after the type's name and code are set.
 */
#include "forms/types/document_form_type.h"

#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "platform/dialogs/msgbox.h"
#include "ui/messages/message_prompts.h"
#include "values/terms_service.h"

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
    "PLEASE NOTE: Labels will almost certainly not be displayed correctly within ~AppName~ until you have "
    "configured the printer in this way.";

const char kEnvelopeNotice[] =
    "This form is designed for printing onto envelopes.\n\nIf you have not already done so, you should configure "
    "the type of envelope you want to use.\n\nTo do this:\n1. Select Printer/Paper Properties from the Form menu.\n"
    "2. Click Specific Printer, ensure that the printer you want to use is selected in the list below, and then "
    "click the Setup button. At this point you will see the printer's own setup window where you should be able to "
    "(a) select the envelope size, and optionally (b) select the manual feed tray (if your printer has one). Then "
    "close the printer setup window.\n3. Click the Use Smallest Margins button.\n4. Click the Calibrate Printer "
    "button and follow the instructions given to ensure accurate printing onto the envelopes.\n\nPLEASE NOTE: "
    "Envelopes will almost certainly not be displayed correctly within ~AppName~ until you have configured the "
    "printer in this way.";

// Terms stand between tildes, as ~AppName~ does in the notices, so texts must pass through here
// before they are shown or stored.
CString Expanded(const char* text)
{
    CString result;
    ExpandTerms(text, result, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return result;
}

} // namespace

CDocumentFormType::CDocumentFormType()
{
    // The %s stays in the title as a slot for a later format step. SetUpGeneratedTextType replaces
    // this plain title with one that carries the type's name.
    m_strWizardTitle = "%sWizard";
}

CFormBase* CDocumentFormType::CreateForm() const
{
    auto* form = new CDocumentForm;
    form->ResetForm();
    return form;
}

CFormConfigureDialog* CDocumentFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                               CWnd* parent, BOOL forForm)
{
    // The template id is read from the member on each call, so a type that sets its own id gets
    // its own template. The caller owns the dialog.
    return new CConfigureDocumentFormDlg(reg, this, formName, formSet, m_nConfigureDialogId, parent, forForm);
}

void CDocumentFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                 CFormConfigureDialog* dialog, const char* data)
{
    // The null test covers two cases at once: no dialog, and a dialog without page settings.
    // GetChoice is therefore reached only with a dialog in hand.
    const CFormPageSettings* pageSettings = dialog ? dialog->GetPageSettings() : nullptr;
    if (!pageSettings)
        return;
    LoadFormWithNotices(flags, owner, form, dialog->GetChoice(), *pageSettings, data);
}

void CDocumentFormType::LoadFormWithNotices(int flags, CRecordRegister* owner, CFormBase* form,
                                            const CFormChoice& choice, const CFormPageSettings& pageSettings,
                                            const char* data)
{
    // The load comes before the settings are assigned, so the chosen page settings win over those
    // in the built-in form's text.
    LoadBuiltInForm(flags, owner, form, choice, data);
    if (flags & 1)
        return;
    // The note goes into a copy; the caller's settings, which may belong to the dialog, stay
    // unchanged.
    CFormPageSettings settings(pageSettings);
    // The configuration name must match exactly. With "Default-Portrait" neither branch runs, and
    // the settings keep whatever note they came with.
    if (settings.m_strPrinterConfig == kLabelsPrinterConfigName) {
        settings.m_strNote = GetLabelsNotice();
        settings.m_strNoteKey = kLabelsFormPromptKey;
    } else if (settings.m_strPrinterConfig == kEnvelopePrinterConfigName) {
        settings.m_strNote = GetEnvelopeNotice();
        settings.m_strNoteKey = kEnvelopeFormPromptKey;
    }
    // A form of another class gets neither the settings nor the form option, and no error is
    // raised.
    if (auto* document = dynamic_cast<CDocumentForm*>(form)) {
        document->m_pageSettings = settings;
        document->m_nFormOption = m_nFormOption;
    }
}

void CDocumentFormType::AddSingleTextForm(const char* name, const char* text, const char* styleName, LONG category,
                                          const char* printerConfig)
{
    // Null name and text count as empty. Terms are expanded before registering, so the built-in
    // form holds the finished wording.
    const CString expandedName = Expanded(name ? name : "");
    const CString expandedText = Expanded(text ? text : "");

    CDocumentForm form;
    form.ResetForm();
    // An empty name stands for the default configuration when the form is printed; the
    // name the reset put there does not stay.
    form.m_pageSettings.m_strPrinterConfig = printerConfig ? printerConfig : "";

    // The box is owned here until AddBox passes it to the form, so it is fully set up first and
    // not deleted here.
    auto* box = new CTextBox("Text");
    box->m_props.SetFullPage();
    box->m_props.m_nAllowPageSpanning = 1;
    box->m_props.m_nStretchHeight = 1;
    box->m_text.m_nPosition = kDefaultTextPosition;
    box->m_text.Set(styleName, expandedText);
    form.AddBox(box);

    // Only the settings string outlives this call; the local form and its box are temporary.
    AddBuiltInForm(expandedName, form.GetSettingsString(), int(category), 1, 1);
}

void CDocumentFormType::SetUpGeneratedTextType(const char* name, LONG typeCode)
{
    // The type code must be set before the form is added, because the form is added with category
    // -1, which stands for the type's code. With name "Letter" and code 7, the caption becomes
    // "Letter" unless one was set, and "Fixed" counts as category 7.
    m_strTypeName = name ? name : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_nCategory = typeCode;
    AddSingleTextForm("Fixed", "", "Default", -1, "Default-Portrait");
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
}

CString CDocumentFormType::GetLabelsNotice()
{
    return Expanded(kLabelsNotice);
}

CString CDocumentFormType::GetEnvelopeNotice()
{
    return Expanded(kEnvelopeNotice);
}

void RegisterDocumentFormPrompts()
{
    // The keys must be the ones LoadFormWithNotices writes into m_strNoteKey, since they tie a
    // form's note to its prompt.
    RegisterMessagePrompt(kLabelsFormPromptKey,
                          "This is the message that is displayed when you open a standard form that is designed for "
                          "printing onto labels\nLabels Form Reminder",
                          MB_OK | MB_ICONINFORMATION);
    RegisterMessagePrompt(kEnvelopeFormPromptKey,
                          "This is the message that is displayed when you open a standard form that is designed for "
                          "printing onto an envelope\nEnvelope Form Reminder",
                          MB_OK | MB_ICONINFORMATION);
}
