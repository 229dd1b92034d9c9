/*
 * Runs the XML export from the menu command to the finished file. The dialog starts from the
 * choices remembered in the database's settings, and OK stores them again before the export
 * begins. The export turns the scope into a set of animal numbers, gathers or merely counts the
 * contacts they name, and opens the output file only after that. The document passes through a
 * buffering text writer, which must be flushed before the file is closed. Once the file is open,
 * an outcome other than Written deletes it.
 */
#include "exchange/export/xml/xml_export_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/record_list_host.h"
#include "exchange/export/export_summary.h"
#include "platform/dialogs/ddx.h"
#include "platform/files/file.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CExportZEDEDlg, CRecordScopeDlg)

// ---------------------------------------------------------------- settings

CString ZedeExportSettings::ToString() const
{
    // The order matters: FromString reads by position, the file name at 1, the description at 2
    // and the flags at 3 and 4.
    CStringArray list;
    list.Add("a");
    list.Add(fileName);
    list.Add(description);
    list.Add(TriStateLetter(includeContacts));
    list.Add(TriStateLetter(includeUserFields));
    return EncodeStringList(list);
}

// The reset comes first and the flags are read into locals, so a null or unreadable text leaves
// the plain defaults (contacts 1, user fields 0) and never a half-taken set.
BOOL ZedeExportSettings::FromString(const char* text)
{
    *this = ZedeExportSettings();
    CStringArray list;
    int contacts = 0;
    int userFields = 0;
    if (!text || !DecodeStringList(text, list, 6) || list.GetSize() != 5 || list[0] != "a" ||
        !TextToTriState(list[3], &contacts) || !TextToTriState(list[4], &userFields))
        return FALSE;
    fileName = list[1];
    description = list[2];
    includeContacts = contacts;
    includeUserFields = userFields;
    return TRUE;
}

// ---------------------------------------------------------------- the dialog

namespace {

constexpr LONG kRecordsBetweenPumps = 64;

} // namespace

CExportZEDEDlg::CExportZEDEDlg(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
    : CRecordScopeDlg(IDD_XML_EXPORT, parent, index, current, scopeKind)
{
    if (CMainDocSettings* settings = GetMainSettings())
        m_settings.FromString(settings->m_strXmlExportOptions);
}

// Null when the dialog has no register or its document is not a CMainDatabaseDoc; the choices are
// then neither loaded nor stored.
CMainDocSettings* CExportZEDEDlg::GetMainSettings() const
{
    auto* doc = m_pRegister ? dynamic_cast<CMainDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
    return doc ? doc->GetMainSettings() : nullptr;
}

void CExportZEDEDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    CString caption;
    GetWindowText(caption);
    DDX_FileBrowseButton(pDX, IDC_XML_EXPORT_FILE, m_fileButton, "This is the name of the output file to be generated.",
                         FALSE, caption, m_settings.fileName, nullptr, FILETYPE_XML, nullptr, 0, 0);
    // The path is checked only when the input is taken. The overwrite question has to come here,
    // because RunExport opens the file with "wb", which empties an existing one without asking.
    const DWORD checks = pDX->m_bSaveAndValidate
        ? (PATH_DEFAULT_EXTENSION | PATH_REQUIRED | PATH_PLAIN_FILE | PATH_CONFIRM_OVERWRITE)
        : 0;
    DDX_PathName(pDX, IDC_XML_EXPORT_FILE, m_settings.fileName, FILETYPE_XML, nullptr, checks, nullptr);
    DDX_TrimmedText(pDX, IDC_XML_EXPORT_DESCRIPTION, m_settings.description, 0, 32767);
    DDX_Check(pDX, IDC_XML_EXPORT_CONTACTS, m_settings.includeContacts);
    DDX_Check(pDX, IDC_XML_EXPORT_USER_FIELDS, m_settings.includeUserFields);
}

// Input that does not pass keeps the dialog open. The choices are stored before the export, so
// they are remembered even if it fails or is cancelled, and the dialog then closes whatever the
// result.
void CExportZEDEDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CMainDocSettings* settings = GetMainSettings())
        settings->m_strXmlExportOptions = m_settings.ToString();
    const ZedeWriteResult result = RunExport();
    if (result == ZedeWriteResult::Written && m_nContactsByNameOnly > 0)
        InfoBox(nullptr, 0, "%s", FormatContactsNote().GetString());
    EndDialog(IDOK);
}

CString CExportZEDEDlg::FormatContactsNote() const
{
    if (m_nContactsByNameOnly <= 0)
        return CString();
    CString text;
    text.Format("The exported ~animals~ name %ld %s (as breeder, owner, vet, or whom they were bought from or sold "
                "to). Without the contact records, the file holds only their names: their addresses, countries, "
                "telephone and fax numbers, e-mail addresses, web sites and notes were not written.\n\nTo write "
                "them, export again with \"Include contact records for breeders/owners of the above ~animals~\" "
                "ticked.",
                long(m_nContactsByNameOnly), m_nContactsByNameOnly == 1 ? "contact" : "contacts");
    return ExpandedTerms(text);
}

// Needs m_settings already filled by UpdateData. A missing animal or contact register gives Failed
// without a message; a file that does not open or close is reported here.
ZedeWriteResult CExportZEDEDlg::RunExport()
{
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* animals = doc ? doc->GetRegister(kRegAnimal) : nullptr;
    CRecordRegister* contacts = doc ? doc->GetRegister(kRegContact) : nullptr;
    if (!animals || !contacts)
        return ZedeWriteResult::Failed;
    ZedeExportOptions options;
    options.description = m_settings.description;
    options.includeContacts = m_settings.includeContacts ? TRUE : FALSE;
    options.includeUserFields = m_settings.includeUserFields ? TRUE : FALSE;

    CProgressWnd progress;
    const BOOL shown = progress.Begin(this, 0, "Exporting...", "Preparing...", 0);
    const LONG scopeCount = m_scope.GetCount();
    LONG range = 2 * scopeCount + (options.includeContacts ? contacts->m_allocated.CountBits() : 0);
    if (shown)
        progress.SetRange(0, int(range));
    LONG position = 0;
    // False means stop. Between pumps only the flag is read, so a click may be noticed up to 63
    // records late. Without a progress window there is nothing to click and the answer is true.
    auto pump = [&](bool force) {
        if (!shown)
            return true;
        if (force || position % kRecordsBetweenPumps == 0) {
            progress.SetPos(int(position));
            progress.PumpMessages();
        }
        return !progress.m_bCancelled;
    };

    // The animals of the scope, and the contacts that bred or own them. A cancel here
    // makes no file at all.
    CRecordBitset animalSet;
    bool cancelled = false;
    LONG walked = 0;
    for (LONG n = m_scope.First(); n != CRecordScope::kNoRecord; n = m_scope.Next()) {
        animalSet.Set(n);
        ++position;
        if (++walked % 100 == 0)
            animals->TrimLoadedRecords(FALSE);
        if (!pump(false)) {
            cancelled = true;
            break;
        }
    }
    CRecordBitset contactSet;
    m_nContactsByNameOnly = 0;
    if (!cancelled && !options.includeContacts) {
        // Counted only, for the end message: these contacts go by name alone.
        CRecordBitset named;
        // A contact counts once however many links name it: one who bred three animals and owns
        // two of them adds 1. No callback is passed, so this pass does not move the bar.
        m_nContactsByNameOnly = CollectZedeContacts(*animals, animalSet, named, nullptr);
    }
    if (!cancelled && options.includeContacts) {
        const LONG collected = CollectZedeContacts(*animals, animalSet, contactSet, [&](LONG) {
            ++position;
            return pump(false);
        });
        range = 2 * scopeCount + collected;
        if (shown)
            progress.SetRange(0, int(range));
        // Asked of the window, because the count from a stopped collection looks just like that of
        // a finished one.
        cancelled = shown && progress.m_bCancelled;
    }
    if (cancelled) {
        if (shown)
            progress.End();
        return ZedeWriteResult::Cancelled;
    }

    const CString fileName = m_settings.fileName;
    // Binary: the writer ends every line with CR LF itself.
    FILE* file = OpenPathFile(fileName, "wb");
    if (!file) {
        if (shown)
            progress.End();
        ErrorBox(nullptr, 0, "%s\n\nNothing was exported.", FileErrorText(2, fileName, 0).GetString());
        return ZedeWriteResult::Failed;
    }
    CZedeTextWriter writer(file, fileName);
    LONG written = 0;
    int shownRegister = -1;
    ZedeWriteResult result = WriteZedeDocument(*doc, animalSet, contactSet, options, writer, [&](int reg) {
        if (reg != shownRegister && shown) {
            shownRegister = reg;
            CRecordRegister* current = doc->GetRegister(reg);
            const CString plural =
                ExpandedTerms(current && current->m_pFieldTable ? current->m_pFieldTable->m_strPlural.GetString() : "");
            progress.SetTextFmt("Emitting %s...", plural.GetString());
        }
        ++position;
        ++written;
        // With 3, the third record is still written and then the run ends as cancelled; 0 stops
        // after the first record too.
        if (m_nCancelAfter >= 0 && written >= m_nCancelAfter)
            return false;
        return pump(false);
    });
    // The text below the writer's chunk size is still in memory, for a small document all of it,
    // and must go out while the file is open.
    if (result == ZedeWriteResult::Written && !writer.Flush())
        result = ZedeWriteResult::Failed;
    if (shown)
        progress.End();
    // A failed write has been reported; the part written goes.
    if (ClosePathFile(file) != 0 && result == ZedeWriteResult::Written) {
        // The close ran in the condition whatever the result was. Its failure is reported only if
        // nothing failed before, so one bad write does not bring two messages.
        ErrorBox(nullptr, 0, "%s", FileErrorText(4, fileName, 0).GetString());
        result = ZedeWriteResult::Failed;
    }
    // Deleting has to follow the close, since Windows refuses to delete a file that the C library
    // still holds open.
    if (result != ZedeWriteResult::Written) {
        DeleteFile(fileName);
        return result;
    }
    const LONG animalCount = animalSet.CountBits();
    CString what = SentenceStart(RecordCountText(*animals, animalCount));
    if (options.includeContacts)
        what += " and " + RecordCountText(*contacts, contactSet.CountBits());
    const bool one = animalCount == 1 && !options.includeContacts;
    InfoBox(nullptr, 0, "%s %s exported to the file '%s'.", what.GetString(), one ? "was" : "were",
            fileName.GetString());
    return result;
}

// ---------------------------------------------------------------- installing

void InstallXmlExportCommand()
{
    // Without a list view of the animals the command does nothing, because the dialog takes its
    // index and current record from that list.
    SetDocumentCommandHandler(ID_EXPORT_XML, [](CDatabaseDoc& doc) {
        CRecordRegister* animals = doc.GetRegister(kRegAnimal);
        CRecordListHost* list = animals ? doc.FindListView(animals) : nullptr;
        if (!list)
            return;
        CExportZEDEDlg dialog(AfxGetMainWnd(), list->GetActiveIndex(), list->GetSelectedRecord(),
                              CRecordScope::kDefault);
        dialog.DoModal();
    });
}
