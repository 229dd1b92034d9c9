#include "designer/organise/organise_forms_dlg.h"

#include "core/desktop/shared_drawing.h"
#include "database/document/register_parts.h"
#include "designer/views/form_display_view.h"
#include "designer/wizard/new_form_wizard.h"
#include "forms/types/form_lists.h"
#include "forms/types/form_type.h"
#include "lists/items/named_item_steps.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/commands/menu_ex.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <memory>

IMPLEMENT_DYNAMIC(COrganiseFormsDlg, CMyDialog)

namespace {

constexpr UINT kButtonIds[] = {IDC_ORGANISE_FORMS_NEW,    IDC_ORGANISE_FORMS_DUPLICATE, IDC_ORGANISE_FORMS_PROPERTIES,
                               IDC_ORGANISE_FORMS_RENAME, IDC_ORGANISE_FORMS_DELETE,    IDC_ORGANISE_FORMS_PREVIEW};

// The Preview Menu button's face: image 31 of the shared 16 x 15 button strip.
constexpr UINT kButtonStrip = 1351;
constexpr int kPreviewImage = 31 * 256;

const char kNameInUse[] = "There is already a form with the name '%s'.\n\nPlease choose a different name.";

const char kDesignModeHint[] =
    "It is possible to make many other ~customisations~ to your new form by use of the Design Mode feature:\r\n\r\n"
    "1. First, close the ~Organise~ Forms window that you're currently using.\r\n"
    "2. Make sure that your new form is displayed in the main window. If it isn't, click the 'Display' button, "
    "locate your new form and select it.\r\n"
    "3. Now select Design Mode from the Form menu.\r\n"
    "4. Point the mouse at the part of the form you want to ~customise~.\r\n"
    "5. Double-click the mouse. A window opens from which you can make changes to this part of the form.\r\n"
    "6. Repeat steps 3 and 4 as necessary.\r\n"
    "7. When finished, select Design Mode again from the Form menu.";

const char kTextFormHint[] =
    "It is possible to make further ~customisations~ to your new form by use of the Form Properties window:\r\n\r\n"
    "1. First, close the ~Organise~ Forms window that you're currently using.\r\n"
    "2. Make sure that your new form is displayed in the main window. If it isn't, click the 'Display' button, "
    "locate your new form and select it.\r\n"
    "3. Now select Form Properties from the Form menu.";

// A button of the dialog as a command: the update pass and the click ask the same test.
class COrganiseFormsCommand : public CCommandObject {
public:
    COrganiseFormsCommand(COrganiseFormsDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) { }
    BOOL IsEnabled() override { return m_pDialog->IsCommandEnabled(m_nID); }
    void Execute() override { m_pDialog->ExecuteCommand(m_nID); }
    COrganiseFormsDlg* m_pDialog;
};

// The register's forms list of a kind, whatever class the register keeps it in.
CRecordTypeItemList* FormsListOf(CRecordRegister* reg, int kind)
{
    if (!reg || kind < 0 || kind >= kFormKindCount)
        return nullptr;
    return &CRegisterItemLists::Of(*reg).GetFormsList(kind);
}

} // namespace

// ---- Items and built-in forms ---------------------------------------------------------

CString COrganiseFormsItem::GetDisplayText() const
{
    if (m_nKind == 1)
        return m_strName + " [text]";
    if (m_nKind == 2)
        return m_strName + " [html]";
    return m_strName;
}

CString GetBuiltInFormText(CRecordRegister* reg, int kind, const char* name)
{
    CString text;
    if (!reg || !name || !*name)
        return text;
    const CRecordTypeForms* forms = reg->m_pFieldTable;
    if (auto* list = dynamic_cast<CFormList*>(FormsListOf(reg, kind))) {
        if (list->m_pRecordForms)
            forms = list->m_pRecordForms;
        // A Form-menu entry of that name first, as the lists themselves look a form up.
        LONG category = -1;
        if (list->GetBuiltInFormByName(0, name, category, text) && !text.IsEmpty())
            return text;
        text.Empty();
    }
    if (forms)
        text = forms->GetBuiltInFormDefinition(kind, name);
    return text;
}

// ---- The dialog -----------------------------------------------------------------------

COrganiseFormsDlg::COrganiseFormsDlg(CRecordRegister* reg, CWnd* parent)
    : CMyDialog(IDD_ORGANISE_FORMS, parent), m_pRegister(reg)
{
    for (UINT id : kButtonIds) {
        MapCommand(id, [this, id] {
            COrganiseFormsCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            COrganiseFormsCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
}

COrganiseFormsDlg::~COrganiseFormsDlg() = default;

void COrganiseFormsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ORGANISE_FORMS_LIST, m_list);
    DDX_ControlButton(pDX, IDC_ORGANISE_FORMS_PREVIEW, m_previewButton);
    if (pDX->m_bSaveAndValidate) {
        m_strResultName.Empty();
        m_nResultKind = 0;
        if (const COrganiseFormsItem* item = GetSelectedItem()) {
            m_strResultName = item->m_strName;
            m_nResultKind = item->m_nKind;
        }
        RebuildWorkingLists();
    }
}

BOOL COrganiseFormsDlg::OnInitDialog()
{
    ++m_nBusy;
    m_list.m_bKeepRecords = TRUE;
    CMyDialog::OnInitDialog();

    COrganiseFormsItem* initial = nullptr;
    for (int kind = 0; kind < kFormKindCount; ++kind) {
        POSITION pos = m_definitions[kind].GetStartPosition();
        while (pos) {
            CString name, text;
            m_definitions[kind].GetNextAssoc(pos, name, text);
            // A built-in form the user has not changed is listed with its full text, so
            // that Properties and Duplicate work on what the form really is.
            if (text.IsEmpty())
                text = GetBuiltInFormText(m_pRegister, kind, name);
            LONG icon = -1;
            m_icons[kind].Lookup(name, icon);
            m_items.push_back(std::make_unique<COrganiseFormsItem>(name, kind, text, icon));
            COrganiseFormsItem* item = m_items.back().get();
            const int at = m_list.AddItem(item->GetDisplayText(), int(item->m_nIcon));
            if (at >= 0)
                m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(item));
            if (kind == m_nInitialKind && name == m_strInitialName)
                initial = item;
        }
    }
    int selected = -1;
    for (int i = 0; initial && i < m_list.GetCount(); ++i)
        if (GetItem(i) == initial)
            selected = i;
    if (selected < 0 && m_list.GetCount() > 0)
        selected = 0;
    SelectIndex(selected);

    m_list.SetFocus();
    m_previewButton.SetImagePlacement(3);
    m_previewButton.SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, kPreviewImage, kPreviewImage);
    --m_nBusy;
    UpdateControlsUI();
    return FALSE;
}

BOOL COrganiseFormsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ORGANISE_FORMS_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        COrganiseFormsCommand command(this, IDC_ORGANISE_FORMS_PROPERTIES);
        RunCommand(command);
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_ORGANISE_FORMS_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
        UpdateControlsUI();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// ---- Working lists and items ------------------------------------------------------------

void COrganiseFormsDlg::RebuildWorkingLists()
{
    for (int kind = 0; kind < kFormKindCount; ++kind) {
        m_definitions[kind].RemoveAll();
        m_icons[kind].RemoveAll();
    }
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (const COrganiseFormsItem* item = GetItem(i)) {
            m_definitions[item->m_nKind].SetAt(item->m_strName, item->m_strText);
            m_icons[item->m_nKind].SetAt(item->m_strName, item->m_nIcon);
        }
}

COrganiseFormsItem* COrganiseFormsDlg::GetItem(int index) const
{
    if (!m_list.GetSafeHwnd() || index < 0 || index >= m_list.GetCount())
        return nullptr;
    const DWORD_PTR data = m_list.GetItemData(index);
    if (data == 0 || data == static_cast<DWORD_PTR>(-1))
        return nullptr;
    return reinterpret_cast<COrganiseFormsItem*>(data);
}

COrganiseFormsItem* COrganiseFormsDlg::GetSelectedItem() const
{
    return m_list.GetSafeHwnd() ? GetItem(m_list.GetCurSel()) : nullptr;
}

COrganiseFormsItem* COrganiseFormsDlg::FindItemByName(const char* name) const
{
    const CString wanted = name ? name : "";
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (COrganiseFormsItem* item = GetItem(i))
            if (item->m_strName == wanted)
                return item;
    return nullptr;
}

void COrganiseFormsDlg::AddItem(std::unique_ptr<COrganiseFormsItem> item)
{
    COrganiseFormsItem* added = item.get();
    m_items.push_back(std::move(item));
    ListItem(added);
}

void COrganiseFormsDlg::ListItem(COrganiseFormsItem* item)
{
    const int at = m_list.AddItem(item->GetDisplayText(), int(item->m_nIcon));
    if (at < 0)
        return;
    m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(item));
    SelectIndex(at);
}

void COrganiseFormsDlg::SelectIndex(int index)
{
    // The list box scrolls the entry it selects into view.
    m_list.SetCurSel(index);
}

// ---- Commands ---------------------------------------------------------------------------

BOOL COrganiseFormsDlg::IsCommandEnabled(UINT id) const
{
    const COrganiseFormsItem* selected = GetSelectedItem();
    switch (id) {
    case IDC_ORGANISE_FORMS_NEW:
    case IDC_ORGANISE_FORMS_DUPLICATE:
    case IDC_ORGANISE_FORMS_RENAME:
        return TRUE;
    case IDC_ORGANISE_FORMS_PROPERTIES:
        return selected && selected->m_nKind != 2;
    case IDC_ORGANISE_FORMS_DELETE:
        return selected && m_list.GetCount() > 1;
    case IDC_ORGANISE_FORMS_PREVIEW:
        return TRUE;
    default:
        return FALSE;
    }
}

void COrganiseFormsDlg::ExecuteCommand(UINT id)
{
    if (m_nBusy)
        return;
    switch (id) {
    case IDC_ORGANISE_FORMS_NEW:
        OnNew();
        break;
    case IDC_ORGANISE_FORMS_DUPLICATE:
        OnDuplicate();
        break;
    case IDC_ORGANISE_FORMS_PROPERTIES:
        OnProperties();
        break;
    case IDC_ORGANISE_FORMS_RENAME:
        OnRename();
        break;
    case IDC_ORGANISE_FORMS_DELETE:
        OnDelete();
        break;
    case IDC_ORGANISE_FORMS_PREVIEW:
        OnPreviewMenu();
        break;
    default:
        break;
    }
    UpdateControlsUI();
}

int COrganiseFormsDlg::BuildPreviewMenu(CPopupMenuEx& menu)
{
    m_previewMenu.Clear();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (const COrganiseFormsItem* item = GetItem(i))
            m_previewMenu.AddForm(item->m_strName, item->m_nKind, item->m_nIcon);
    m_previewMenu.Organise(m_pRegister ? RegisterRecordForms(*m_pRegister) : nullptr, FormTypeNouns);
    return m_previewMenu.AddToPopup(menu);
}

void COrganiseFormsDlg::OnPreviewMenu()
{
    if (m_nBusy)
        return;
    CPopupMenuEx menu;
    menu.m_pOwnerWnd = this;
    menu.m_bRelative = FALSE;
    CRect button;
    if (m_previewButton.GetSafeHwnd())
        m_previewButton.GetWindowRect(&button);
    menu.SetPosition(&m_previewButton, button.left, button.bottom, 0);
    if (BuildPreviewMenu(menu) == 0)
        RefusalBeep();
    else
        menu.Track(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON);
    // Only a preview: the chosen entry, if any, does nothing.
    m_previewMenu.Clear();
}

BOOL COrganiseFormsDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && m_previewMenu.GetItemByCommand(int(nID))) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CMyDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL COrganiseFormsDlg::AskFormName(CString& name, const char* caption, const CString& prompt, const CString& proposal,
                                    BOOL proposeLastTyped, const COrganiseFormsItem* renamed)
{
    CString initial = proposal;
    for (;;) {
        CInputTextDlg dialog(IDD_INPUT_TEXT_TWO, this);
        dialog.SetDialogCaption(caption);
        dialog.m_strPrompt = prompt;
        dialog.m_strInitial = initial;
        dialog.m_strAllowedChars = kWideNameChars;
        dialog.m_bAllowEmpty = FALSE;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        const CString typed = dialog.m_strText;
        if (renamed && typed == renamed->m_strName) {
            name = typed;
            return TRUE;
        }
        if (!FindItemByName(typed)) {
            name = typed;
            return TRUE;
        }
        ErrorBox(nullptr, 0, kNameInUse, typed.GetString());
        if (proposeLastTyped)
            initial = typed;
    }
}

void COrganiseFormsDlg::OnNew()
{
    RebuildWorkingLists();
    int kind = 0;
    CString name;
    if (!RunNewFormWizard(this, kind, name))
        return;
    CString text;
    LONG icon = -1;
    m_definitions[kind].Lookup(name, text);
    m_icons[kind].Lookup(name, icon);
    AddItem(std::make_unique<COrganiseFormsItem>(name, kind, text, icon));
    // The keys are those of the New Form command's hints: one answer switches both off.
    if (kind == 0)
        InfoBox("DesignModePrompt", 0, "%s", ExpandedTerms(kDesignModeHint).GetString());
    else if (kind == 1)
        InfoBox("TextFormPropertiesPrompt", 0, "%s", ExpandedTerms(kTextFormHint).GetString());
}

BOOL COrganiseFormsDlg::RunNewFormWizard(CWnd* parent, int& kind, CString& name)
{
    if (!m_pRegister)
        return FALSE;
    CNewFormWizardSheet wizard(parent);
    wizard.m_pRegister = m_pRegister;
    for (int k = 0; k < kFormKindCount; ++k) {
        wizard.m_pNames[k] = &m_definitions[k];
        wizard.m_pIcons[k] = &m_icons[k];
    }
    if (wizard.DoModal() != IDOK)
        return FALSE;
    const int chosenKind = wizard.m_nKind;
    const CString chosenName = wizard.m_strName;
    if (chosenKind < 0 || chosenKind >= kFormKindCount || chosenName.IsEmpty())
        return FALSE;

    CString text;
    LONG icon = -1;
    if (wizard.m_nCreateNew) {
        // A new form of the chosen type: the type's Configure Form dialog (when it has one)
        // picks the layout the form starts from. Types of every kind, the merge forms'
        // included, are reached through the record type's own table.
        CFormType* type = nullptr;
        if (const CRecordTypeForms* forms = m_pRegister->m_pFieldTable)
            for (int i = 0; i < forms->GetFormTypeCount(chosenKind) && !type; ++i) {
                auto* candidate = dynamic_cast<CFormType*>(forms->GetFormType(chosenKind, i));
                if (candidate && candidate->GetFormTypeName() == wizard.m_strFormType)
                    type = candidate;
            }
        CFormList* list = GetRegisterFormList(*m_pRegister, chosenKind, TRUE);
        std::unique_ptr<CFormBase> form(list && type ? list->CreateForm() : nullptr);
        if (!form || !form->NewFromType(type, parent, m_pRegister, TRUE))
            return FALSE;
        form->SaveToString(text);
        icon = form->m_nPicture;
    } else {
        // A copy of a template: its stored text, or for a template the user never changed
        // the built-in definition behind it.
        CFormList* templates = GetRegisterFormList(*m_pRegister, chosenKind, FALSE);
        if (!templates || !templates->Lookup(wizard.m_strTemplate, text))
            return FALSE;
        icon = templates->GetPicture(wizard.m_strTemplate);
        if (text.IsEmpty()) {
            try {
                std::unique_ptr<CFormBase> form(templates->LoadForm(wizard.m_strTemplate));
                if (form) {
                    form->SaveToString(text);
                    icon = form->GetCategory();
                }
            } catch (const CException&) {
                text.Empty();
            }
        }
    }
    if (text.IsEmpty())
        return FALSE;
    m_definitions[chosenKind].SetAt(chosenName, text);
    m_icons[chosenKind].SetAt(chosenName, icon);
    kind = chosenKind;
    name = chosenName;
    return TRUE;
}

void COrganiseFormsDlg::OnDuplicate()
{
    const COrganiseFormsItem* source = GetSelectedItem();
    if (!source)
        return;
    const CString proposal = "Copy of " + source->m_strName;
    CString name;
    if (!AskFormName(name, "Duplicate Form", "Enter a name for the new form:", proposal, FALSE, nullptr))
        return;
    AddItem(std::make_unique<COrganiseFormsItem>(name, source->m_nKind, source->m_strText, source->m_nIcon));
}

void COrganiseFormsDlg::OnRename()
{
    COrganiseFormsItem* item = GetSelectedItem();
    if (!item)
        return;
    CString prompt;
    prompt.Format("Enter the new name for the form currently named '%s':", item->m_strName.GetString());
    CString name;
    if (!AskFormName(name, "Rename Form", prompt, item->m_strName, TRUE, item))
        return;
    if (name == item->m_strName)
        return;
    item->m_strName = name;
    // Listed again under its new text, so that the list stays in order.
    m_list.DeleteString(UINT(m_list.GetCurSel()));
    ListItem(item);
}

void COrganiseFormsDlg::OnProperties()
{
    COrganiseFormsItem* item = GetSelectedItem();
    if (!item || item->m_nKind == 2)
        return;
    CFormList* list = m_pRegister ? GetRegisterFormList(*m_pRegister, item->m_nKind, TRUE) : nullptr;
    if (!list)
        return;
    std::unique_ptr<CFormBase> form(list->CreateForm());
    if (!form || !form->LoadFromString(item->m_strText))
        return;
    form->m_nPicture = item->m_nIcon;
    // Bit 0 of the last argument: the item is a form, not a template.
    if (!form->EditProperties(this, "Form Properties", FALSE, m_pRegister, 1))
        return;
    form->SaveToString(item->m_strText);
    item->m_nIcon = form->m_nPicture;
}

void COrganiseFormsDlg::OnDelete()
{
    const int at = m_list.GetCurSel();
    if (at < 0)
        return;
    // The item stays with the dialog; only its entry goes.
    m_list.DeleteString(UINT(at));
    const int count = m_list.GetCount();
    SelectIndex(count == 0 ? -1 : (at < count ? at : count - 1));
}
