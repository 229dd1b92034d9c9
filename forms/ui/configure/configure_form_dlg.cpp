#include "forms/ui/configure/configure_form_dlg.h"

#include "controls/control_ddx.h"
#include "database/document/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/ui/form_canvas.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

namespace {

BOOL HasControl(CWnd* owner, int id)
{
    return owner && owner->GetSafeHwnd() && owner->GetDlgItem(id) != nullptr;
}

} // namespace

// ---- CFormChooser ---------------------------------------------------------------------

CFormChooser::CFormChooser(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue,
                           BOOL creatingNew)
    : m_pType(type), m_pRegister(owner), m_bCreatingNew(creatingNew)
{
    if (m_pType) {
        m_pType->EnsureBuiltInForms();
        m_strLayout = m_pType->m_defaultChoice.m_strName;
        m_nStyle = m_pType->m_defaultChoice.m_nIndex;
    }
    if (formName && *formName)
        m_strLayout = formName;
    if (styleValue >= 0)
        m_nStyle = styleValue;
    // The styles are the form sets the record type registered for the type's class, each
    // with its form-set index as its value.
    const CFieldTable* table = m_pRegister ? m_pRegister->m_pFieldTable : nullptr;
    if (table && m_pType)
        table->GetFormSetsOfType(m_pType, m_styleObjects, m_styleNames);
}

CFormChooser::~CFormChooser() = default;

void CFormChooser::PreInit(CWnd* owner)
{
    m_pOwnerWnd = owner;
    m_bInitialising = TRUE;
    m_bOwnerInitialising = TRUE;
}

void CFormChooser::PostInit(CWnd* owner)
{
    m_pOwnerWnd = owner;
    if (m_pType)
        m_pType->EnsureBuiltInForms();
    const BOOL severalLayouts = m_pType && m_pType->GetBuiltInFormCount() > 1;
    if (m_layoutCombo.GetSafeHwnd())
        m_layoutCombo.EnableWindow(severalLayouts);
    else if (m_layoutTree.GetSafeHwnd())
        m_layoutTree.EnableWindow(severalLayouts);
    if (m_styleCombo.GetSafeHwnd())
        m_styleCombo.EnableWindow(m_styleNames.GetSize() > 1);
    if (!m_bCreatingNew && HasControl(owner, IDC_CONFIGURE_NOTE))
        owner->GetDlgItem(IDC_CONFIGURE_NOTE)->SetWindowText(ExpandedTerms(kConfigureTemplateNote));
    m_bInitialising = FALSE;
    m_bOwnerInitialising = FALSE;
}

void CFormChooser::FillLayoutTree()
{
    m_layoutNames.Clear();
    if (m_pType) {
        CStringArray names;
        m_pType->ListBuiltInFormNames(names);
        for (int i = 0; i < names.GetSize(); ++i)
            m_layoutNames.Add(names[i]);
    }
    m_layoutNames.Arrange();
    m_bTreeBusy = TRUE;
    m_layoutNames.CopyTo(m_layoutTree);
    m_bTreeBusy = FALSE;
}

CString CFormChooser::TreeLayoutName(HTREEITEM item) const
{
    // A branch stands for the first layout below it.
    return m_layoutNames.GetName(m_layoutTree, item, TRUE);
}

HTREEITEM CFormChooser::FindTreeLayout(HTREEITEM item, const CString& name) const
{
    return m_layoutNames.Find(m_layoutTree, item, name);
}

void CFormChooser::DoDataExchange(CDataExchange* pDX)
{
    CWnd* owner = pDX->m_pDlgWnd;
    if (HasControl(owner, IDC_CONFIGURE_LAYOUT)) {
        DDX_ControlDlgFont(pDX, IDC_CONFIGURE_LAYOUT, m_layoutCombo);
        if (!pDX->m_bSaveAndValidate && m_layoutCombo.GetCount() == 0 && m_pType) {
            CStringArray names;
            ListLayoutNames(names);
            for (int i = 0; i < names.GetSize(); ++i)
                m_layoutCombo.AddString(names[i]);
        }
        DDX_ComboText(pDX, IDC_CONFIGURE_LAYOUT, m_strLayout, 0);
    }
    if (HasControl(owner, IDC_CONFIGURE_LAYOUT_TREE)) {
        DDX_Control(pDX, IDC_CONFIGURE_LAYOUT_TREE, m_layoutTree);
        if (pDX->m_bSaveAndValidate) {
            const HTREEITEM selected = m_layoutTree.GetSelectedItem();
            if (selected)
                m_strLayout = TreeLayoutName(selected);
        } else {
            if (m_layoutTree.GetCount() == 0)
                FillLayoutTree();
            // The chosen layout, else the first.
            HTREEITEM chosen = FindTreeLayout(m_layoutTree.GetRootItem(), m_strLayout);
            if (!chosen)
                chosen = m_layoutTree.GetRootItem();
            m_bTreeBusy = TRUE;
            if (chosen) {
                m_layoutTree.SelectItem(chosen);
                m_layoutTree.EnsureVisible(chosen);
            }
            m_bTreeBusy = FALSE;
        }
    }
    if (HasControl(owner, IDC_CONFIGURE_STYLE)) {
        DDX_ControlDlgFont(pDX, IDC_CONFIGURE_STYLE, m_styleCombo);
        if (pDX->m_bSaveAndValidate) {
            const int selected = m_styleCombo.GetCurSel();
            if (selected >= 0)
                m_nStyle = int(m_styleCombo.GetItemData(selected));
        } else if (m_styleCombo.GetCount() == 0) {
            for (int i = 0; i < m_styleNames.GetSize(); ++i) {
                const int item = m_styleCombo.AddString(m_styleNames[i]);
                m_styleCombo.SetItemData(item, m_styleObjects[i]);
                if (int(m_styleObjects[i]) == m_nStyle)
                    m_styleCombo.SetCurSel(item);
            }
        }
    }
}

void CFormChooser::ListLayoutNames(CStringArray& names) const
{
    names.RemoveAll();
    if (m_pType)
        m_pType->ListBuiltInFormNames(names);
}

CString CFormChooser::GetLayoutChoice() const
{
    if (m_layoutCombo.GetSafeHwnd())
        return m_layoutCombo.GetSelectedText();
    if (m_layoutTree.GetSafeHwnd()) {
        const HTREEITEM selected = m_layoutTree.GetSelectedItem();
        return selected ? TreeLayoutName(selected) : CString();
    }
    return m_strLayout;
}

int CFormChooser::GetStyleChoice() const
{
    if (m_styleCombo.GetSafeHwnd()) {
        const int selected = m_styleCombo.GetCurSel();
        return selected >= 0 ? int(m_styleCombo.GetItemData(selected)) : m_nStyle;
    }
    return m_nStyle;
}

// ---- CDocumentFormChooser -------------------------------------------------------------

CDocumentFormChooser::CDocumentFormChooser(CRecordRegister* owner, CFormType* type, const char* formName,
                                           int styleValue, BOOL creatingNew)
    : CFormChooser(owner, type, formName, styleValue, creatingNew)
{
    m_pageSettings.Reset();
    LoadLayoutPageSettings(m_strLayout);
}

void CDocumentFormChooser::LoadLayoutPageSettings(const char* layout)
{
    CString text;
    if (m_pType)
        m_pType->GetBuiltInText(LayoutFormName(layout ? layout : ""), text);
    // A missing or unreadable text leaves a reset form, whose settings are taken all the same.
    CDocumentForm scratch;
    scratch.ResetForm();
    scratch.SetFromSettingsString(text);
    m_pageSettings = scratch.m_pageSettings;
}

CDatabaseDoc* CDocumentFormChooser::GetDatabase() const
{
    return m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
}

void CDocumentFormChooser::PreInit(CWnd* owner)
{
    CFormChooser::PreInit(owner);
    m_bInitialisingSample = TRUE;
}

CDocumentFormChooser::~CDocumentFormChooser() = default;

void CDocumentFormChooser::PostInit(CWnd* owner)
{
    CFormChooser::PostInit(owner);
    if (CWnd* frame = owner ? owner->GetDlgItem(IDC_CONFIGURE_SAMPLE_FRAME) : nullptr) {
        frame->ShowWindow(SW_HIDE);
        m_pSample = CreateSampleCanvas(owner, IDC_CONFIGURE_SAMPLE_FRAME, IDC_CONFIGURE_SAMPLE, FALSE, GetDatabase());
        if (m_pSample)
            m_pSample->AttachDescription(owner, IDC_CONFIGURE_SAMPLE_STATIC, 0, 0);
    }
    RefreshSample(FALSE);
    m_bInitialisingSample = FALSE;
}

void CDocumentFormChooser::DoDataExchange(CDataExchange* pDX)
{
    CFormChooser::DoDataExchange(pDX);
    CDatabaseDoc* doc = GetDatabase();
    if (!doc || !HasControl(pDX->m_pDlgWnd, IDC_CONFIGURE_PRINTER_PAPER))
        return;
    // A built-in form may name no configuration: it prints on the default one.
    doc->GetPrinterPaperConfigs().AttachChooser(pDX, IDC_CONFIGURE_PRINTER_PAPER, IDC_CONFIGURE_PRINTER_PAPER_BUTTON,
                                                m_configChooser, m_pageSettings.m_strPrinterConfig, doc, 0,
                                                ITEMCHOOSER_ALLOW_EMPTY);
}

CString CDocumentFormChooser::GetSelectedConfigName(BOOL) const
{
    // The chooser reads the selected entry itself, so the new selection and the combo's
    // text agree here.
    const CWnd* box = m_configChooser.IsCombo() ? static_cast<const CWnd*>(&m_configChooser.m_combo)
                                                : static_cast<const CWnd*>(&m_configChooser.m_list);
    if (!box->GetSafeHwnd())
        return m_pageSettings.m_strPrinterConfig;
    return m_configChooser.GetSelectedName();
}

CString CDocumentFormChooser::RefreshSample(BOOL takeNewSelection)
{
    CString text;
    if (m_pType)
        m_pType->GetBuiltInText(LayoutFormName(GetLayoutChoice()), text);
    m_strSampleDefinition = SampleDefinitionOnConfig(text, GetSelectedConfigName(takeNewSelection));
    if (m_pSample)
        m_pSample->ShowDefinitionText(m_strSampleDefinition, TRUE);
    return m_strSampleDefinition;
}

void CDocumentFormChooser::OnConfigurationChanged()
{
    if (!m_bInitialisingSample)
        RefreshSample(TRUE);
}

void CDocumentFormChooser::OnLayoutChanged()
{
    if (m_bTreeBusy)
        return;
    if (m_pType)
        m_pType->EnsureBuiltInForms();
    LoadLayoutPageSettings(GetLayoutChoice());
    const BOOL was = m_bInitialisingSample;
    m_bInitialisingSample = TRUE;
    if (m_configChooser.GetBox() && m_configChooser.GetBox()->GetSafeHwnd()) {
        // A layout that names no configuration prints on the default one: nothing is chosen.
        if (m_pageSettings.m_strPrinterConfig.IsEmpty() && m_configChooser.IsCombo())
            m_configChooser.m_combo.SetCurSel(-1);
        else if (m_pageSettings.m_strPrinterConfig.IsEmpty())
            m_configChooser.m_list.SetCurSel(-1);
        else
            m_configChooser.SelectName(m_pageSettings.m_strPrinterConfig);
    }
    RefreshSample(TRUE);
    m_bInitialisingSample = was;
}

void CDocumentFormChooser::OnPrinterPaperConfigs()
{
    CDatabaseDoc* doc = GetDatabase();
    if (!doc)
        return;
    CString selected;
    if (!doc->GetPrinterPaperConfigs().RunEditor(doc, &selected, GetSelectedConfigName(FALSE)))
        return;
    m_configChooser.Fill(selected);
    RefreshSample(TRUE);
}

BOOL CDocumentFormChooser::HandleCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_CONFIGURE_PRINTER_PAPER && code == CBN_SELCHANGE) {
        OnConfigurationChanged();
        return TRUE;
    }
    if (id == IDC_CONFIGURE_LAYOUT && code == CBN_SELCHANGE) {
        if (!IsInitialising())
            OnLayoutChanged();
        return TRUE;
    }
    if (id == IDC_CONFIGURE_PRINTER_PAPER_CONFIGS && code == BN_CLICKED) {
        OnPrinterPaperConfigs();
        return TRUE;
    }
    return FALSE;
}

BOOL CDocumentFormChooser::HandleNotify(LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || int(header->idFrom) != IDC_CONFIGURE_LAYOUT_TREE || header->code != TVN_SELCHANGED)
        return FALSE;
    if (!IsInitialising())
        OnLayoutChanged();
    if (pResult)
        *pResult = 0;
    return TRUE;
}

// ---- The dialogs ----------------------------------------------------------------------

CConfigureFormDlg::CConfigureFormDlg(UINT dialogId, CWnd* parent, BOOL creatingNew)
    : CMyDialog(dialogId, parent), m_bCreatingNew(creatingNew)
{
}

CConfigureDocumentFormDlg::CConfigureDocumentFormDlg(CRecordRegister* owner, CFormType* type, const char* formName,
                                                     int styleValue, UINT dialogId, CWnd* parent, BOOL creatingNew)
    : CFormChooserHost(dialogId, parent, creatingNew), m_chooser(owner, type, formName, styleValue, creatingNew)
{
    if (type)
        SetDialogCaption(type->GetWizardTitle(creatingNew));
}
