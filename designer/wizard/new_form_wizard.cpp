/*
 * Runs a two-page wizard that asks for a new form's kind and name, then for its source, a built-in
 * form type or a template to copy. The answers are kept in the sheet, which both pages reach
 * through Wizard() and fill in their DoDataExchange; no form is created here. The register and the
 * maps of names in use must be set before DoModal, as the choices and the checks depend on them.
 * The source page fills its lists when it becomes active, because they depend on the kind chosen
 * on the first page.
 */
#include "designer/wizard/new_form_wizard.h"

#include "core/desktop/ddx_helpers.h"
#include "core/text/sorting.h"
#include "forms/types/form_base.h"
#include "forms/types/form_lists.h"
#include "lists/items/named_item_steps.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/fields/record_type_forms.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by form kind: 0 document, 1 text, 2 HTML. Both arrays must keep this order, and
// DDX_Radio needs the buttons in the same order in the dialog.
constexpr int kKindRadios[3] = {IDC_NEW_FORM_DOCUMENT, IDC_NEW_FORM_TEXT, IDC_NEW_FORM_HTML};
constexpr int kKindNotes[3] = {IDC_NEW_FORM_DOCUMENT_NOTE, IDC_NEW_FORM_TEXT_NOTE, IDC_NEW_FORM_HTML_NOTE};
constexpr int kMaxFormNameLength = 255;

// A control missing from the page counts as not checked.
BOOL IsChecked(CWnd* page, int id)
{
    CWnd* button = page->GetDlgItem(id);
    return button && button->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void Check(CWnd* page, int id, BOOL checked)
{
    if (CWnd* button = page->GetDlgItem(id))
        button->SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(CWnd* page, int id, BOOL enabled)
{
    if (CWnd* control = page->GetDlgItem(id))
        control->EnableWindow(enabled);
}

CString LoadCaption()
{
    CString caption;
    // Falls back on a fixed caption when the string resource is missing or empty.
    if (!caption.LoadString(IDS_NEW_FORM_CAPTION) || caption.IsEmpty())
        caption = "New Form";
    return caption;
}

} // namespace

// Returns 0 when every character is allowed; null and empty names pass too, so the minimum length
// has to be checked elsewhere. kWideNameChars is the list of permitted characters, not of
// forbidden ones.
char FirstInvalidFormNameChar(const char* name)
{
    for (const char* c = name ? name : ""; *c; ++c)
        if (!std::strchr(kWideNameChars, *c))
            return *c;
    return 0;
}

// ---- The sheet ---------------------------------------------------------------------------

CNewFormWizardSheet::CNewFormWizardSheet(CWnd* parent) : CMyPropertySheet(LoadCaption().GetString(), parent)
{
    AddPage(&m_kindPage);
    AddPage(&m_sourcePage);
    SetWizardMode();
}

// Null while the page belongs to no sheet of this class, so each caller tests it.
CNewFormWizardSheet* CNewFormWizardPage::Wizard() const
{
    return dynamic_cast<CNewFormWizardSheet*>(m_pSheet);
}

INT_PTR CNewFormWizardSheet::DoModal()
{
    for (int kind = 0; kind < 3; ++kind)
        if (m_nKind == kind && !OffersKind(kind))
            m_nKind = (kind + 1) % 3;
    // Emptied first, so that opening the same sheet again does not start with pages left from the
    // last time.
    m_path.clear();
    PushWizardPages(this, static_cast<CMyPropertyPage*>(&m_kindPage), static_cast<CMyPropertyPage*>(&m_sourcePage),
                    static_cast<CMyPropertyPage*>(nullptr));
    return CMyPropertySheet::DoModal();
}

// Only built-in form types count: a kind that has templates but no type is not offered. Without a
// register no kind is offered, and a kind outside 0 to 2 is refused.
BOOL CNewFormWizardSheet::OffersKind(int kind) const
{
    const CRecordTypeForms* forms = m_pRegister ? m_pRegister->m_pFieldTable : nullptr;
    return forms && kind >= 0 && kind < 3 && forms->GetFormTypeCount(kind) > 0;
}

void CNewFormWizardSheet::ListFormTypeNames(int kind, CStringArray& names) const
{
    names.RemoveAll();
    const CRecordTypeForms* forms = m_pRegister ? m_pRegister->m_pFieldTable : nullptr;
    if (!forms || kind < 0 || kind > 2)
        return;
    // Null types are skipped, so a position in the list need not be the type's own index. The
    // wizard therefore remembers the type by name.
    for (int i = 0; i < forms->GetFormTypeCount(kind); ++i)
        if (CRecordFormType* type = forms->GetFormType(kind, i))
            names.Add(type->GetFormTypeName());
}

void CNewFormWizardSheet::ListTemplateNames(int kind, CStringArray& names) const
{
    names.RemoveAll();
    CFormList* templates = m_pRegister ? GetRegisterFormList(*m_pRegister, kind, FALSE) : nullptr;
    if (!templates)
        return;
    // The templates list holds a placeholder for every built-in template not replaced.
    templates->Refresh();
    POSITION pos = templates->m_settings.GetStartPosition();
    while (pos) {
        CString name, text;
        templates->m_settings.GetNextAssoc(pos, name, text);
        names.Add(name);
    }
    // The map gives its entries in no useful order, so the names are sorted after collecting.
    SortStringArray(&names, FALSE);
}

// Searches all the maps whatever kind is chosen, so a name found in any of them is refused. Null
// maps are skipped.
BOOL CNewFormWizardSheet::NameInUse(const CString& name) const
{
    CString text;
    for (CNamedStringMap* names : m_pNames)
        if (names && names->Lookup(name, text))
            return TRUE;
    return FALSE;
}

// ---- The kind page ------------------------------------------------------------------------

BOOL CNewFormKindPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    CNewFormWizardSheet* wizard = Wizard();
    CWnd* focus = nullptr;
    for (int kind = 0; kind < 3; ++kind) {
        const BOOL offered = wizard && wizard->OffersKind(kind);
        Enable(this, kKindRadios[kind], offered);
        Enable(this, kKindNotes[kind], offered);
        // The first kind offered gets the focus; a disabled button could not take it.
        if (offered && !focus)
            focus = GetDlgItem(kKindRadios[kind]);
    }
    if (focus)
        focus->SetFocus();
    // FALSE tells the dialog manager to leave the focus where it was put above.
    return FALSE;
}

void CNewFormKindPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    CNewFormWizardSheet* wizard = Wizard();
    if (!wizard)
        return;
    DDX_Control(pDX, IDC_NEW_FORM_NAME, m_nameEdit);
    // DDX_Radio needs a button that exists, so the kind is brought into range: -1 becomes 0 and 5
    // becomes 2.
    int kind = wizard->m_nKind < 0 ? 0 : wizard->m_nKind > 2 ? 2 : wizard->m_nKind;
    DDX_Radio(pDX, IDC_NEW_FORM_DOCUMENT, kind);
    DDX_TrimmedText(pDX, IDC_NEW_FORM_NAME, wizard->m_strName, 1, kMaxFormNameLength);
    if (!pDX->m_bSaveAndValidate)
        return;
    // DDX_Radio reports -1 when no button is checked, which is taken as document. Kind and name
    // are stored in the sheet before the checks below, so a refused name is already there when the
    // page stays open.
    wizard->m_nKind = kind < 0 ? 0 : kind;
    if (const char bad = FirstInvalidFormNameChar(wizard->m_strName)) {
        ErrorBox(nullptr, 0, "You may not use the %c character here", bad);
        // Names the field that gets the focus back. It must precede Fail, which throws and ends
        // the exchange, so the check for a used name runs only on permitted characters.
        pDX->PrepareEditCtrl(IDC_NEW_FORM_NAME);
        pDX->Fail();
    }
    if (wizard->NameInUse(wizard->m_strName)) {
        ErrorBox(nullptr, 0, "%s", "There is already a form with this name. Please choose a different name.");
        pDX->PrepareEditCtrl(IDC_NEW_FORM_NAME);
        pDX->Fail();
    }
}

// ---- The source page ----------------------------------------------------------------------

BOOL CNewFormSourcePage::OnInitDialog()
{
    const BOOL result = CMyPropertyPage::OnInitDialog();
    // Needs the base call before it, whose data exchange attaches the lists and sets the radio
    // buttons read here.
    OnSourceChanged();
    return result;
}

BOOL CNewFormSourcePage::OnSetActive()
{
    const BOOL result = CNewFormWizardPage::OnSetActive();
    CNewFormWizardSheet* wizard = Wizard();
    // The lists are filled again only when the kind differs from that of the last filling, so
    // going back and forth with the same kind keeps the user's selection.
    if (!wizard || wizard->m_nKind == m_nFilledKind)
        return result;
    m_nFilledKind = wizard->m_nKind;

    CStringArray types;
    wizard->ListFormTypeNames(m_nFilledKind, types);
    m_types.ResetContent();
    int widest = 0;
    for (int i = 0; i < types.GetSize(); ++i) {
        m_types.AddString(types[i]);
        // Estimates the scroll width at 7 pixels a character: a name of 20 characters asks for
        // 140.
        widest = std::max(widest, int(types[i].GetLength()) * 7);
    }
    m_types.SetHorizontalExtent(widest);
    // A type chosen earlier is kept if the new kind has one of the same name. With an empty list
    // chosen stays -1, which clears the selection.
    int chosen = m_types.FindStringExact(-1, wizard->m_strFormType);
    if (chosen < 0 && m_types.GetCount() > 0) {
        chosen = 0;
        wizard->m_strFormType = types[0];
    }
    m_types.SetCurSel(chosen);

    // The templates grouped by the parts of their names, as the Configure Form dialogs
    // show layouts.
    CStringArray templates;
    wizard->ListTemplateNames(m_nFilledKind, templates);
    m_templateNames.Clear();
    for (int i = 0; i < templates.GetSize(); ++i)
        m_templateNames.Add(templates[i]);
    m_templateNames.Arrange();
    m_templateNames.CopyTo(m_templates);
    if (HTREEITEM keep = m_templateNames.Find(m_templates, m_templates.GetRootItem(), wizard->m_strTemplate))
        m_templates.SelectItem(keep);

    const BOOL anyTemplate = m_templates.GetCount() > 0;
    Enable(this, IDC_NEW_FORM_FROM_TEMPLATE, anyTemplate);
    // Copying needs both the stored wish (m_nCreateNew is 0) and a template to copy. Otherwise the
    // button for a new form of a type is checked.
    const BOOL copy = wizard->m_nCreateNew == 0 && anyTemplate;
    Check(this, IDC_NEW_FORM_FROM_TEMPLATE, copy);
    Check(this, IDC_NEW_FORM_FROM_TYPE, !copy);
    // Setting a check mark by message sends no click notification, so the lists and the button
    // text must be brought up to date here.
    OnSourceChanged();
    return result;
}

void CNewFormSourcePage::OnSourceChanged()
{
    const BOOL copy = IsChecked(this, IDC_NEW_FORM_FROM_TEMPLATE);
    Enable(this, IDC_NEW_FORM_TEMPLATES, copy);
    Enable(this, IDC_NEW_FORM_TYPES, !copy);
    if (CNewFormWizardSheet* wizard = Wizard())
        if (wizard->GetSafeHwnd())
            wizard->SetFinishText(copy ? "Finish" : "Continue");
}

BOOL CNewFormSourcePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == UINT(IDC_NEW_FORM_FROM_TYPE) || id == UINT(IDC_NEW_FORM_FROM_TEMPLATE)) && code == BN_CLICKED) {
        // The base handles the click first; the state of the buttons is read afterwards.
        const BOOL result = CNewFormWizardPage::OnCommand(wParam, lParam);
        OnSourceChanged();
        return result;
    }
    if (id == UINT(IDC_NEW_FORM_TYPES) && code == LBN_DBLCLK) {
        // A double click finishes the wizard only when a type is selected, not on the empty part
        // of a list without a selection.
        if (m_types.GetCurSel() >= 0)
            if (CNewFormWizardSheet* wizard = Wizard())
                wizard->PressFinish();
        return TRUE;
    }
    return CNewFormWizardPage::OnCommand(wParam, lParam);
}

void CNewFormSourcePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_FORM_TYPES, m_types);
    DDX_Control(pDX, IDC_NEW_FORM_TEMPLATES, m_templates);
    CNewFormWizardSheet* wizard = Wizard();
    if (!wizard)
        return;
    // On the way out only the radio buttons are set; the lists are left to OnSetActive, which
    // knows the kind.
    if (!pDX->m_bSaveAndValidate) {
        Check(this, IDC_NEW_FORM_FROM_TYPE, wizard->m_nCreateNew != 0);
        Check(this, IDC_NEW_FORM_FROM_TEMPLATE, wizard->m_nCreateNew == 0);
        return;
    }
    wizard->m_nCreateNew = IsChecked(this, IDC_NEW_FORM_FROM_TYPE) ? 1 : 0;
    // Without a selection the type name already in the sheet is kept, and the check below judges
    // that one.
    const int type = m_types.GetCurSel();
    if (type >= 0)
        m_types.GetText(type, wizard->m_strFormType);
    const HTREEITEM selected = m_templates.GetSelectedItem();
    // A group names no template.
    wizard->m_strTemplate = m_templateNames.GetName(m_templates, selected, FALSE);
    // Only the source in use has to be filled: with m_nCreateNew at 1 an empty template name
    // passes, and at 0 an empty type name does.
    if (!wizard->m_nCreateNew && wizard->m_strTemplate.IsEmpty()) {
        ErrorBox(nullptr, 0, "Please select %s.", "a form template");
        pDX->PrepareCtrl(IDC_NEW_FORM_TEMPLATES);
        pDX->Fail();
    }
    if (wizard->m_nCreateNew && wizard->m_strFormType.IsEmpty()) {
        ErrorBox(nullptr, 0, "Please select %s.", "a kind of form");
        pDX->PrepareCtrl(IDC_NEW_FORM_TYPES);
        pDX->Fail();
    }
}

// Runs this page's exchange with its checks. A failed check makes UpdateData return FALSE, which
// keeps the wizard open.
BOOL CNewFormSourcePage::OnWizardFinish()
{
    return UpdateData(TRUE);
}
