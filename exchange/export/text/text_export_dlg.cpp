/*
 * Runs the dialog that writes one record type's records as lines of text to a file or to the
 * clipboard. The constructor restores the choices stored for the register, DoDataExchange moves
 * them between m_settings and the controls, and OnOK stores them again before it starts RunExport.
 * RunExport loads the chosen layout into m_layout, has a CTextExportWriter make the lines, and
 * gathers them in one buffer that is either flushed to the file piece by piece or handed to the
 * clipboard whole. InstallTextExport registers the function that opens the dialog.
 */
#include "exchange/export/text/text_export_dlg.h"

#include "core/desktop/clipboard_text.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "exchange/export/export_summary.h"
#include "exchange/export/layouts/export_layout_list.h"
#include "exchange/export/text/text_export_writer.h"
#include "platform/dialogs/ddx.h"
#include "platform/files/file.h"
#include "records/common/record_output.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/windows/picture_progress_wnd.h"

#include <string>

IMPLEMENT_DYNAMIC(CTextExportDlg, CRecordScopeDlg)

// ---------------------------------------------------------------- settings

CString TextExportSettings::ToString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(layoutName);
    list.Add(fileName);
    list.Add(TriStateLetter(toClipboard));
    return EncodeStringList(list);
}

// The object is reset before the text is looked at and filled only after every check has passed,
// so a failure leaves the defaults and never a half-read mixture. The order and number of elements
// must match ToString: a list of three or five elements is refused.
BOOL TextExportSettings::FromString(const char* text)
{
    *this = TextExportSettings();
    CStringArray list;
    int flag = 0;
    if (!text || !DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a" ||
        !TextToTriState(list[3], &flag))
        return FALSE;
    layoutName = list[1];
    fileName = list[2];
    toClipboard = flag;
    return TRUE;
}

// ---------------------------------------------------------------- the dialog

namespace {

// The output is written in pieces of this size.
constexpr std::size_t kWriteChunk = 1u << 16;
// With 150 records the bar moves and messages are taken after records 64, 128 and 150, so a click
// on Cancel can take up to 64 records to be noticed.
constexpr LONG kRecordsBetweenPumps = 64;

CDocSettings* SettingsOf(CRecordRegister* reg)
{
    // A missing register and a document of another class both come out as null, so callers test
    // only the result.
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

} // namespace

CTextExportDlg::CTextExportDlg(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
    : CRecordScopeDlg(IDD_TEXT_EXPORT, parent, index, current, scopeKind)
{
    // The stored text is kept per register, under the register's index. The result of FromString
    // can be ignored, because text that does not read leaves the default choices.
    if (CDocSettings* settings = SettingsOf(m_pRegister))
        m_settings.FromString(settings->GetExportData(int(m_pRegister->m_nIndex)));
}

CExportLayoutList* CTextExportDlg::GetLayoutList() const
{
    if (!m_pRegister)
        return nullptr;
    // The cast gives null when the list kept there is of another class, so callers must test for
    // null even when the register is set.
    return dynamic_cast<CExportLayoutList*>(
        &CRegisterItemLists::Of(*m_pRegister).GetList(CRegisterItemLists::ExportLayouts));
}

BOOL CTextExportDlg::OnInitDialog()
{
    // The record type's standard layouts are offered even in a list saved without them, and
    // the layout chosen last time is found under its present name.
    if (CExportLayoutList* list = GetLayoutList()) {
        if (m_pRegister)
            list->AddStandardLayouts(*m_pRegister);
        // This has to come before the base class's OnInitDialog, which fills the controls through
        // DoDataExchange: the layout chooser is given the name as it stands then.
        m_settings.layoutName = list->FindLayoutName(m_settings.layoutName);
    }
    const BOOL result = CRecordScopeDlg::OnInitDialog();
    m_bInitialising = FALSE;
    OnDestinationChanged();
    return result;
}

void CTextExportDlg::OnDestinationChanged()
{
    if (m_bInitialising)
        return;
    // Read from the button and not from m_settings, which follows the user's clicks only at the
    // next UpdateData(TRUE).
    const BOOL toFile = IsDlgButtonChecked(IDC_TEXT_EXPORT_TO_FILE) == BST_CHECKED;
    EnableDialogControls(this, toFile, IDC_TEXT_EXPORT_FILE, IDC_TEXT_EXPORT_NOTE, 0);
    if (m_fileButton.GetSafeHwnd())
        m_fileButton.EnableWindow(toFile);
}

void CTextExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    if (CExportLayoutList* list = GetLayoutList())
        list->AttachChooser(pDX, IDC_TEXT_EXPORT_LAYOUT, IDC_TEXT_EXPORT_LAYOUT_BUTTON, m_layoutChooser,
                            m_settings.layoutName, m_pRegister, 0, 0);
    // The first button is the file.
    int toClipboard = m_settings.toClipboard ? 1 : 0;
    // The radio value is an index, 0 for the file and 1 for the clipboard, so the stored flag is
    // first brought down to 0 or 1. It must be exchanged before the path, whose checks depend on
    // the choice just read.
    DDX_Radio(pDX, IDC_TEXT_EXPORT_TO_FILE, toClipboard);
    if (pDX->m_bSaveAndValidate)
        m_settings.toClipboard = toClipboard;
    CString caption;
    GetWindowText(caption);
    DDX_FileBrowseButton(pDX, IDC_TEXT_EXPORT_FILE, m_fileButton,
                         "This is the file to which the exported information will be written. This file will be "
                         "overwritten if it already exists.",
                         FALSE, caption, m_settings.fileName, nullptr, FILETYPE_TEXT, nullptr, 0, 0);
    // The path is checked only when the input is taken and the file is the target. An export to
    // the clipboard therefore goes through with an empty file name and asks nothing about
    // overwriting.
    const DWORD checks = (pDX->m_bSaveAndValidate && !toClipboard)
        ? (PATH_DEFAULT_EXTENSION | PATH_REQUIRED | PATH_PLAIN_FILE | PATH_CONFIRM_OVERWRITE)
        : 0;
    DDX_PathName(pDX, IDC_TEXT_EXPORT_FILE, m_settings.fileName, FILETYPE_TEXT, nullptr, checks, nullptr);
}

BOOL CTextExportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TEXT_EXPORT_TO_FILE:
        case IDC_TEXT_EXPORT_TO_CLIPBOARD: {
            const BOOL handled = CRecordScopeDlg::OnCommand(wParam, lParam);
            OnDestinationChanged();
            return handled;
        }
        case IDC_TEXT_EXPORT_LAYOUTS:
            if (CExportLayoutList* list = GetLayoutList()) {
                CString selected;
                // The chooser's present selection is handed to the editor as its starting point,
                // with null standing for no selection. The chooser is filled again only when the
                // editor returns TRUE; otherwise its entries and selection stay as they were.
                const CString current = m_layoutChooser.GetSelectedName();
                if (list->RunEditor(m_pRegister, &selected, current.IsEmpty() ? nullptr : current.GetString()))
                    m_layoutChooser.Fill(selected);
            }
            return TRUE;
        default:
            break;
        }
    }
    return CRecordScopeDlg::OnCommand(wParam, lParam);
}

void CTextExportDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Stored before the run, so the choices are kept even when the export fails. The dialog then
    // stays open for another try, since only a TRUE from RunExport ends it.
    if (CDocSettings* settings = SettingsOf(m_pRegister))
        settings->SetExportData(int(m_pRegister->m_nIndex), m_settings.ToString());
    if (RunExport())
        EndDialog(IDOK);
}

BOOL CTextExportDlg::RunExport()
{
    CExportLayoutList* list = GetLayoutList();
    if (list)
        m_settings.layoutName = list->FindLayoutName(m_settings.layoutName);
    // The layout is loaded before the file is opened: opening with "wb" empties an existing file,
    // which must not happen for a layout that cannot be used.
    if (!m_pRegister || !list || !LoadExportLayoutByName(m_layout, list->m_settings, m_settings.layoutName)) {
        ErrorBox(nullptr, 0, "The export layout '%s' cannot be used: it is missing or damaged. Nothing was exported.",
                 m_settings.layoutName.GetString());
        return FALSE;
    }
    const BOOL toFile = !m_settings.toClipboard;
    const CString fileName = m_settings.fileName;
    FILE* file = nullptr;
    if (toFile) {
        // Binary: the line ends are written as CR LF by the writer itself.
        file = OpenPathFile(fileName, "wb");
        if (!file) {
            ErrorBox(nullptr, 0, "%s", FileErrorText(2, fileName, 0).GetString());
            return FALSE;
        }
    }
    const CTextExportWriter writer(*m_pRegister, m_layout);
    std::string out;
    BOOL writeFailed = FALSE;
    // Without a file this returns at once, so a clipboard export keeps its whole text in out. With
    // one, flush(false) waits until 65536 bytes have gathered: lines of 40 bytes go out about
    // every 1639 records. After a failed write nothing more is written.
    auto flush = [&](bool all) {
        if (!file || writeFailed || (!all && out.size() < kWriteChunk))
            return;
        if (!out.empty() && std::fwrite(out.data(), 1, out.size(), file) != out.size())
            writeFailed = TRUE;
        out.clear();
    };
    CString heading;
    if (writer.GetHeadingLine(heading))
        AppendExportLine(out, heading);

    const LONG count = m_scope.GetCount();
    // The program's progress picture stands behind the bar.
    CPictureProgressWnd progress;
    const BOOL shown = progress.Begin(this, 0, "Exporting...", "Exporting...", 0);
    if (shown)
        progress.SetRange(0, int(count));
    BOOL cancelled = FALSE;
    LONG done = 0;
    // A failed write ends the walk before the next record is expanded; the error itself is
    // reported further down, once the progress window is gone.
    for (LONG n = m_scope.First(); n != CRecordScope::kNoRecord && !writeFailed; n = m_scope.Next()) {
        AppendExportLine(out, writer.GetRecordLine(n));
        flush(false);
        ++done;
        if (done % 100 == 0)
            m_pRegister->TrimLoadedRecords(FALSE);
        // The window is brought up to date and the user's clicks taken every few records:
        // waiting for messages after each one costs more than writing it.
        if (shown && (done % kRecordsBetweenPumps == 0 || done == count)) {
            progress.SetPos(int(done));
            progress.PumpMessages();
            cancelled = progress.m_bCancelled;
        }
        // Tested after the record was added, so a value of 0 still lets one record through; a
        // negative value switches the test off.
        if (m_nCancelAfter >= 0 && done >= m_nCancelAfter)
            cancelled = TRUE;
        if (cancelled)
            break;
    }
    // Writes the remainder, which is usually shorter than a full piece. It has to precede the test
    // of writeFailed, as this last write can fail too.
    flush(true);
    if (shown)
        progress.End();

    if (!toFile) {
        // A cancelled export leaves the clipboard as it was, and the dialog still closes.
        if (!cancelled) {
            m_strClipboardText = CString(out.data(), int(out.size()));
            SetClipboardText(GetSafeHwnd(), m_strClipboardText);
            TellTextExported(*m_pRegister, done, nullptr);
        }
        return TRUE;
    }
    if (writeFailed) {
        // The file is closed first because Windows does not normally delete a file that is still
        // held open.
        ClosePathFile(file);
        DeleteFile(fileName);
        ErrorBox(nullptr, 0, "%s\n\nThe part that was written has been deleted.",
                 FileErrorText(6, fileName, 0).GetString());
        return FALSE;
    }
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write even though every fwrite succeeded.
    if (ClosePathFile(file) != 0) {
        DeleteFile(fileName);
        ErrorBox(nullptr, 0, "%s\n\nThe part that was written has been deleted.",
                 FileErrorText(4, fileName, 0).GetString());
        return FALSE;
    }
    if (cancelled)
        DeleteFile(fileName);
    else
        TellTextExported(*m_pRegister, done, fileName);
    return TRUE;
}

// ---------------------------------------------------------------- installing

namespace {

void RunTextExport(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
{
    CTextExportDlg dialog(parent, index, current, scopeKind);
    dialog.DoModal();
}

} // namespace

void InstallTextExport()
{
    InstallExportLayoutLists();
    InstallRecordTextExporter(&RunTextExport);
}
