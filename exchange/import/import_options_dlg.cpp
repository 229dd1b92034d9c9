#include "exchange/import/import_options_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/import_options.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <vector>

IMPLEMENT_DYNAMIC(CImportOptionsDlg, CMyDialog)

namespace {

constexpr DWORD kOpenFileFlags = 0x00001000 | 0x00000800 | 0x00000004;
constexpr int kContactRegister = 0;

// Destroys the controls of the ids and moves the controls below them up, the dialog
// shrinking with them, so that no empty band shows where they stood. A control gives up
// the space from its top to the top of the next control below it, unless another control
// shares its band (then the band stays, only the control goes).
void RemoveControlsClosingGap(CWnd& dialog, std::initializer_list<int> ids)
{
    struct Child {
        CWnd* wnd;
        CRect rect;
        bool removed;
    };
    std::vector<Child> children;
    for (CWnd* c = dialog.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        c->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        children.push_back({c, r, std::find(ids.begin(), ids.end(), c->GetDlgCtrlID()) != ids.end()});
    }
    // The bands given up, by their top.
    std::map<int, int> bands;
    for (const Child& gone : children) {
        if (!gone.removed || bands.count(gone.rect.top))
            continue;
        bool shared = false;
        int next = INT_MAX;
        for (const Child& other : children) {
            if (!other.removed && other.rect.top < gone.rect.bottom && other.rect.bottom > gone.rect.top)
                shared = true;
            if (other.rect.top > gone.rect.top)
                next = std::min(next, other.rect.top);
        }
        if (!shared)
            bands[gone.rect.top] = next == INT_MAX ? gone.rect.Height() : next - gone.rect.top;
    }
    int total = 0;
    for (const auto& band : bands)
        total += band.second;
    for (Child& child : children) {
        if (child.removed) {
            child.wnd->DestroyWindow();
            continue;
        }
        int shift = 0;
        for (const auto& band : bands)
            if (band.first < child.rect.top)
                shift += band.second;
        if (shift > 0)
            child.wnd->SetWindowPos(nullptr, child.rect.left, child.rect.top - shift, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (total > 0) {
        CRect frame;
        dialog.GetWindowRect(&frame);
        dialog.SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() - total,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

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
                                      TRUE, "Import File", m_pOptions->m_strLookupTableFile, nullptr, types, nullptr, 0,
                                      kOpenFileFlags);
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
    // No option stands behind these two check boxes: they go, and the rows below close up.
    if (GetDlgItem(IDC_IMPORT_DEDUCE_BREED) || GetDlgItem(IDC_IMPORT_DEDUCE_DOB))
        RemoveControlsClosingGap(*this, {IDC_IMPORT_DEDUCE_BREED, IDC_IMPORT_DEDUCE_DOB});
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

CImportRecordRangeDlg::CImportRecordRangeDlg(CWnd* parent) : CMyDialog(IDD_IMPORT_RECORD_RANGE, parent)
{
}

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
