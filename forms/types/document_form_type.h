// The document form type: the base of every form type whose forms are document forms
// (letters, agreements, cage cards, pedigrees, record details ...). It makes empty
// document forms and, when it loads a built-in form, applies the printer/paper choice of
// the Configure Form dialog and attaches a reminder to forms meant for labels or envelopes.
//
// Its Configure Form dialog offers the type's built-in forms with their page settings and
// the printer/paper choice, on the template the type names; the type reads the choice and
// the page settings that the dialog object holds.
#pragma once

#include "forms/model/page_settings.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/types/form_type.h"

// The message prompts under which the reminders of forms for labels and envelopes show.
constexpr char kLabelsFormPromptKey[] = "DisplayFormDesignedForLabels";
constexpr char kEnvelopeFormPromptKey[] = "DisplayFormDesignedForEnvelopes";

class CDocumentFormType : public CFormType {
public:
    // The template of the Configure Form dialog: layout, style and printer/paper choice.
    static constexpr UINT kConfigureDialogId = 462;

    CDocumentFormType();

    // An empty document form: default page settings, no boxes.
    CFormBase* CreateForm() const override;
    int GetFormKind() const override { return 0; }
    // The Configure Form dialog on the type's template, preset to the form and form set
    // (which is also the style value).
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // Takes the choice and page settings of a document form's Configure Form dialog; any
    // other dialog, or none, leaves the form untouched.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    // Loads the built-in form, then (unless flags bit 0 asks for the category only) gives it
    // the chosen page settings, with the labels or envelope reminder when the chosen
    // configuration is one of those, and the type's form option.
    void LoadFormWithNotices(int flags, CRecordRegister* owner, CFormBase* form, const CFormChoice& choice,
                             const CFormPageSettings& pageSettings, const char* data);

    // Adds a built-in form of one text box named "Text" that fills the printable page,
    // may span pages and grows with its text (north-west, in the given text style),
    // printed on the named printer/paper configuration (both may be empty). The name's
    // and the text's terms are expanded; category -1 takes the type's code.
    void AddSingleTextForm(const char* name, const char* text, const char* styleName, LONG category,
                           const char* printerConfig);

    // Makes this a type named after itself whose one built-in form, "Fixed", is a single
    // empty text box "Text" in the style "Default" on "Default-Portrait", for a text that
    // is written when the form is used: the name, the caption (unless one is set), the
    // type code and the wizard title "<name> %sWizard".
    void SetUpGeneratedTextType(const char* name, LONG typeCode);

    // The reminders, with their terms expanded.
    static CString GetLabelsNotice();
    static CString GetEnvelopeNotice();

    UINT m_nConfigureDialogId = kConfigureDialogId;
    // Written into every form the type loads.
    int m_nFormOption = 0;
};

// The message prompts of the reminders; start-up registers them once.
void RegisterDocumentFormPrompts();
