#include "exchange/import/import_options_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/import_options.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CImportOptionsDlg, CMyDialog)

namespace {

constexpr DWORD kOpenFileFlags = 0x00001000 | 0x00000800 | 0x00000004;
constexpr int kContactRegister = 0;

} // namespace

CImportOptionsDlg::CImportOptionsDlg(UINT templateId, CImportDlg* owner) : CMyDialog(templateId, owner), m_pOwner(owner)
{
}

void CImportOptionsDlg::CheckTargetNotRepeated(CDataExchange* pDX, std::set<int>& chosen, int fieldId, int controlId)
{
    if (fieldId == 1)
        return;
    if (!chosen.insert(fieldId).second) {
        ErrorBox(nullptr, 0, "%s", "Same target field chosen multiple times.");
        pDX->PrepareCtrl(controlId);
        pDX->Fail();
    }
}

void CImportOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_pOptions)
        return;
    // The title, lookup-table and registry options are about animals: contact imports
    // show them disabled.
    const BOOL animals = !m_pOwner || m_pOwner->m_nRegister != kContactRegister;
    if (GetDlgItem(IDC_IMPORT_ADD_NEW_TITLES)) {
        if (animals)
            DDX_Check(pDX, IDC_IMPORT_ADD_NEW_TITLES, m_pOptions->m_bAddNewTitles);
        else
            GetDlgItem(IDC_IMPORT_ADD_NEW_TITLES)->EnableWindow(FALSE);
    }
    if (GetDlgItem(IDC_IMPORT_LOOKUP_TABLE)) {
        if (animals) {
            CUIntArray types;
            types.Add(16);
            DDX_FileBrowseButtonTypes(pDX, IDC_IMPORT_LOOKUP_TABLE, m_lookupTableButton,
                                      "Optional name of a file containing a lookup table for converting a ~breed~ or "
                                      "~coatcolour~ to a ~fullbreed~.",
                                      TRUE, "Import File", m_pOptions->m_strLookupTableFile, nullptr, types, nullptr,
                                      0, kOpenFileFlags);
            // The checks apply only when a name is given.
            DDX_PathName(pDX, IDC_IMPORT_LOOKUP_TABLE, m_pOptions->m_strLookupTableFile, 16, nullptr,
                         PATH_MUST_EXIST | PATH_PLAIN_FILE, nullptr);
        } else {
            GetDlgItem(IDC_IMPORT_LOOKUP_TABLE)->EnableWindow(FALSE);
        }
    }
    if (GetDlgItem(IDC_IMPORT_DEFAULT_REGISTRY)) {
        if (animals)
            DDX_TrimmedText(pDX, IDC_IMPORT_DEFAULT_REGISTRY, m_pOptions->m_strDefaultRegistry, 0, 32767);
        else
            GetDlgItem(IDC_IMPORT_DEFAULT_REGISTRY)->EnableWindow(FALSE);
    }
    if (GetDlgItem(IDC_IMPORT_AUTO_DETECT_REGISTRY)) {
        if (animals)
            DDX_Check(pDX, IDC_IMPORT_AUTO_DETECT_REGISTRY, m_pOptions->m_bAutoDetectRegistry);
        else
            GetDlgItem(IDC_IMPORT_AUTO_DETECT_REGISTRY)->EnableWindow(FALSE);
    }
    // No option stands behind these two check boxes.
    for (int id : {IDC_IMPORT_DEDUCE_BREED, IDC_IMPORT_DEDUCE_DOB})
        if (CWnd* box = GetDlgItem(id))
            box->DestroyWindow();
    const struct {
        int id;
        int* flag;
    } boxes[] = {{IDC_IMPORT_TAG_UPDATED, &m_pOptions->m_bTagUpdated},
                 {IDC_IMPORT_TAG_INSERTED, &m_pOptions->m_bTagInserted},
                 {IDC_IMPORT_PROMPT_AMBIGUITIES, &m_pOptions->m_bPromptAmbiguities},
                 {IDC_IMPORT_REMOVE_ACCENTS, &m_pOptions->m_bRemoveAccents}};
    for (const auto& box : boxes)
        if (GetDlgItem(box.id))
            DDX_Check(pDX, box.id, *box.flag);
}

// ---------------------------------------------------------------- record range

CImportRecordRangeDlg::CImportRecordRangeDlg(CWnd* parent) : CMyDialog(IDD_IMPORT_RECORD_RANGE, parent) {}

void CImportRecordRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RANGE_START, m_nStart);
    DDV_MinMaxInt(pDX, m_nStart, 1, 1048576);
    DDX_Text(pDX, IDC_RANGE_END, m_nEnd);
    DDV_MinMaxInt(pDX, m_nEnd, 0, 1048576);
    if (pDX->m_bSaveAndValidate && m_nStart > 0 && m_nEnd > 0 && m_nEnd < m_nStart) {
        ErrorBox(nullptr, 0, "%s", "Ending record number may not be less than the starting record number.");
        pDX->PrepareEditCtrl(IDC_RANGE_END);
        pDX->Fail();
    }
}
