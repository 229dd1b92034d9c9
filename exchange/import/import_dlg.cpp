// The import dialog base and the import run.
#include "exchange/import/import_dlg.h"

#include "controls/file_choosers.h"
#include "core/desktop/ddx_helpers.h"
#include "database/document/database_doc.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/import_options.h"
#include "exchange/import/import_options_dlg.h"
#include "exchange/import/importing_dlg.h"
#include "forms/printing/text_display_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/heap_release.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/cursor.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/fields/import_lookup_tables.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/windows/picture_progress_wnd.h"
#include "values/terms_service.h"

#include <optional>
#include <vector>

IMPLEMENT_DYNAMIC(CImportDlg, CMyDialog)

namespace {

// File dialog flags of the source file: it must be there.
constexpr DWORD kOpenFileFlags =
    0x00001000 /*OFN_FILEMUSTEXIST*/ | 0x00000800 /*OFN_PATHMUSTEXIST*/ | 0x00000004 /*OFN_HIDEREADONLY*/;

// The most of a text that the report quotes (a text of megabytes would hold up its window).
constexpr int kReportedTextLength = 200;

// The one place where the import's change transaction is opened: every record the run
// writes belongs to it, and a cancelled or failed run rolls all of it back. The store's
// change kind (interactive or bulk) is to be set to bulk here once the store has one.
void BeginImportTransaction(CDatabaseDoc& doc)
{
    doc.BeginChanges(1);
}

} // namespace

const char* GetImportWarningText()
{
    return "Please make sure that you have the right to use the data you are about to import, and that you "
           "have a recent backup of this database.\n\nAn import can add and change many records at once. "
           "Should the import be cancelled or fail part way through, everything it has written so far is "
           "taken back.";
}

CImportDlg::CImportDlg(CDatabaseDoc* doc, UINT templateId, CWnd* parent) : CMyDialog(templateId, parent), m_pDoc(doc)
{
    // Each import reads each lookup table file afresh, once.
    ClearImportLookupTables();
}

CImportDlg::~CImportDlg()
{
    ClearImportLookupTables();
}

INT_PTR CImportDlg::DoModal()
{
    // The warning is shown whatever the user answers; the dialog runs in either case.
    WarningBox(kPromptImportLegalWarning, 0, "%s", GetImportWarningText());
    return CMyDialog::DoModal();
}

BOOL CImportDlg::BeginPass(int pass)
{
    return pass == 0;
}

CRecordRegister* CImportDlg::LookUpRegister() const
{
    return m_pDoc ? m_pDoc->GetRegister(m_nRegister) : nullptr;
}

BOOL CImportDlg::OnInitDialog()
{
    m_pRegister = LookUpRegister();
    m_bInitialising = 1;
    const BOOL result = CMyDialog::OnInitDialog();
    m_bInitialising = 0;
    OnSourceChoice();
    return result;
}

void CImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_pOptions)
        return;
    if (m_bOfferClipboard) {
        DDX_Control(pDX, IDC_IMPORT_FROM_CLIPBOARD, m_clipboardRadio);
        DDX_Control(pDX, IDC_IMPORT_FROM_FILE, m_fileRadio);
        int fromClipboard = m_pOptions->m_bFromClipboard ? 1 : 0;
        DDX_BoolRadioPair(pDX, IDC_IMPORT_FROM_CLIPBOARD, fromClipboard);
        m_pOptions->m_bFromClipboard = fromClipboard;
    }
    if (GetDlgItem(IDC_IMPORT_FILE_NAME)) {
        CUIntArray types;
        for (INT_PTR i = 0; i < m_fileTypes.GetSize(); ++i)
            types.Add(UINT(m_fileTypes[i]));
        DDX_FileBrowseButtonTypes(pDX, IDC_IMPORT_FILE_NAME, m_fileButton, "This is the file that is to be imported.",
                                  TRUE, "Import File", m_pOptions->m_strFileName, nullptr, types, nullptr, 0,
                                  kOpenFileFlags);
        // From the clipboard the file name is not looked at.
        const BOOL check = pDX->m_bSaveAndValidate && !(m_bOfferClipboard && m_pOptions->m_bFromClipboard);
        DDX_PathName(pDX, IDC_IMPORT_FILE_NAME, m_pOptions->m_strFileName, 16, nullptr,
                     check ? DWORD(PATH_REQUIRED | PATH_MUST_EXIST | PATH_PLAIN_FILE) : 0, nullptr);
    }
    if (GetDlgItem(IDC_IMPORT_AUTOMATIC)) {
        int automatic = m_bAutomatic ? 1 : 0;
        DDX_BoolRadioPair(pDX, IDC_IMPORT_AUTOMATIC, automatic);
        m_bAutomatic = automatic;
    }
}

BOOL CImportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == UINT(IDC_IMPORT_FROM_CLIPBOARD) || id == UINT(IDC_IMPORT_FROM_FILE))) {
        OnSourceChoice();
        return TRUE;
    }
    if (code == BN_CLICKED && id == UINT(IDC_IMPORT_OPTIONS)) {
        OnOptions();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CImportDlg::OnSourceChoice()
{
    if (!m_bOfferClipboard || m_bInitialising)
        return;
    CButton* fromFile = static_cast<CButton*>(GetDlgItem(IDC_IMPORT_FROM_FILE));
    const BOOL enable = fromFile && fromFile->GetCheck() == BST_CHECKED;
    if (CWnd* edit = GetDlgItem(IDC_IMPORT_FILE_NAME))
        edit->EnableWindow(enable);
    if (m_fileButton.GetSafeHwnd())
        m_fileButton.EnableWindow(enable);
}

void CImportDlg::OnOptions()
{
    std::unique_ptr<CImportOptionsDlg> dialog(CreateOptionsDlg());
    if (!dialog || !dialog->m_pOptions || !m_pOptions)
        return;
    CopyOptions(*dialog->m_pOptions, *m_pOptions);
    if (dialog->DoModal() == IDOK)
        CopyOptions(*m_pOptions, *dialog->m_pOptions);
}

void CImportDlg::OnOK()
{
    RunImport();
}

void CImportDlg::RecordImported(RecordOutcome, CRecordRegister*, LONG)
{
}

void CImportDlg::NoteChangedLetters(const CString& where, const CString& value)
{
    ++m_nChangedValues;
    if (m_changedValues.GetSize() < kChangedValuesListed) {
        m_changedWhere.Add(where);
        m_changedValues.Add(value);
    }
}

BOOL CImportDlg::TellsChangedLetters() const
{
    return FALSE;
}

CString CImportDlg::FormatChangedLetters() const
{
    if (m_nChangedValues == 0)
        return CString();
    CString text;
    text.Format("%ld imported %s letters that the database's character set does not have. Each such letter was "
                "written as its base letter (the letter without its accent), or as \"?\" where it has none%s\n",
                m_nChangedValues, m_nChangedValues == 1 ? "value had" : "values had",
                m_nChangedValues > m_changedValues.GetSize() ? ". The first of them:" : ":");
    // The values in quotes: the sentence's full stop is no part of the last one.
    for (int i = 0; i < m_changedValues.GetSize(); ++i)
        text += "\n" + m_changedWhere[i] + ": \"" + m_changedValues[i] + "\"";
    return text;
}

BOOL CImportDlg::ReportProblem(const CString& text, BOOL refused)
{
    CString line = text;
    line.Replace("\r\n", " ");
    line.Replace("\n", " ");
    if (refused) {
        // Named by its place in the source, as the Importing window numbers it.
        CString where;
        if (m_pImporting)
            where.Format("Import record %d: ", m_pImporting->m_nRecordNumber);
        m_runPassedOver.Add((where + line).View());
    } else {
        m_runProblems.Add(line.View());
    }
    return TRUE;
}

CString ShortenedForReport(const CString& text)
{
    return text.GetLength() > kReportedTextLength ? text.Left(kReportedTextLength) + "..." : text;
}

CString BoundReportLine(const CString& line)
{
    constexpr int kMostLine = 1000;
    constexpr int kKeptEnd = 300;
    if (line.GetLength() <= kMostLine)
        return line;
    return line.Left(kMostLine - kKeptEnd - 5) + " ... " + line.Right(kKeptEnd);
}

void CImportDlg::ReportUnreadField(const CString& field, const char* text)
{
    CString where = IdentifyCurrentRecord(m_pRegister, m_pImporting ? m_pImporting->m_nRecordNumber : 0);
    // The line begins with the record's word.
    if (!where.IsEmpty())
        where.SetAt(0, char(vl::Cp1252ToUpper(static_cast<unsigned char>(where[0]))));
    if (!field.IsEmpty())
        where += ", " + field;
    NoteUnreadValue(where, text);
}

void CImportDlg::NoteSourceSpelling(const CImportField& field, const std::string& spelling)
{
    if (!m_pImporting || field.m_nTarget == kIgnoreFieldId)
        return;
    m_pImporting->NoteSourceSpelling(field.m_nLinkField ? field.m_nTarget : 0,
                                     field.m_nLinkField ? field.m_nLinkField : field.m_nTarget, spelling);
}

void CImportDlg::NoteUnreadValue(const CString& where, const char* text)
{
    // Past the lines the report lists a value is only counted; the text is quoted as far as
    // anybody reads it.
    if (m_runUnread.count >= CImportReportLines::kListed) {
        ++m_runUnread.count;
        return;
    }
    CString quoted = ShortenedForReport(text ? text : "");
    quoted.Replace("\r\n", " ");
    quoted.Replace("\n", " ");
    m_runUnread.Add((where + ": \"" + quoted + "\"").View());
}

CString CImportDlg::BuildRunReport(const CString& summary) const
{
    // The records kept apart and the matches are the reader's to tell when it keeps a report
    // of its own.
    const bool records = !TellsRunReport() && (m_renamedRecords.count > 0 || m_matchedRecords.count > 0);
    if (m_runPassedOver.count == 0 && m_runProblems.count == 0 && m_runUnread.count == 0 &&
        m_sharedNameLinks.count == 0 && !records)
        return CString();
    CString report = summary + "\r\n";
    CString text;
    auto list = [&](const char* heading, const CImportReportLines& listed) {
        if (listed.count == 0)
            return;
        text.Format("\r\n%s: %d\r\n", heading, listed.count);
        report += text;
        listed.AppendTo(report);
    };
    list("Import records passed over, not imported", m_runPassedOver);
    list("Links left empty and texts cut", m_runProblems);
    list("Values that could not be read, their fields left empty", m_runUnread);
    list("Links given by a name that more than one record has, and the record each was made to", m_sharedNameLinks);
    if (records) {
        list("Records given a name of their own, because a record before them in the file has their name (or one "
             "that is the same once its letters are written in the database's character set)",
             m_renamedRecords);
        list("Records merged into records of the same name already in the database", m_matchedRecords);
    }
    if (!TellsChangedLetters() && m_nChangedValues > 0) {
        CString letters = FormatChangedLetters();
        letters.Replace("\n", "\r\n");
        report += "\r\n" + letters + "\r\n";
    }
    return report;
}

CString CImportDlg::DescribeCurrentRecord() const
{
    return CString();
}

BOOL CImportDlg::KeepsSourceRecordsApart() const
{
    return FALSE;
}

CString CImportDlg::IdentifyCurrentRecord(const CRecordRegister* reg, int recordNumber) const
{
    CString id;
    id.Format("%s %d",
              reg && reg->m_pFieldTable ? ExpandedTerms(reg->m_pFieldTable->m_strSingular).GetString() : "record",
              recordNumber);
    return id;
}

void CImportReportLines::Add(std::string_view line)
{
    if (count++ < kListed) {
        text += "    ";
        text.append(line);
        text += "\r\n";
    }
}

void CImportReportLines::Clear()
{
    std::string().swap(text);
    count = 0;
}

void CImportReportLines::AppendTo(CString& report) const
{
    report.Append(text.data(), int(text.size()));
    if (count > kListed) {
        CString more;
        more.Format("    ... and %d more\r\n", count - kListed);
        report += more;
    }
}

void CImportDlg::NoteRenamedRecord(const CString& id, const CString& sourceName, const CString& givenName)
{
    CString line;
    line.Format("%s '%s' is '%s'", id.GetString(), ShortenedForReport(sourceName).GetString(),
                ShortenedForReport(givenName).GetString());
    m_renamedRecords.Add(line.View());
}

void CImportDlg::NoteMatchedRecord(const CString& id, const CString& existing)
{
    CString line;
    line.Format("%s: into '%s'", id.GetString(), ShortenedForReport(existing).GetString());
    m_matchedRecords.Add(line.View());
}

BOOL CImportDlg::TellsRunReport() const
{
    return FALSE;
}

void CImportDlg::AddImportValue(CRecordRegister* reg, CFieldValue* value, int linkFieldId)
{
    if (!m_pImporting) {
        delete value;
        return;
    }
    m_pImporting->AddImportValue(reg, value, linkFieldId);
}

// ---------------------------------------------------------------- waiting display

void CImportDlg::ShowRunProgress(const char* title, const char* text, CWnd* parent)
{
    EndRunProgress();
    m_runProgressShown.Add(CString(title ? title : "") + "|" + (text ? text : ""));
    if (!text || !*text) {
        m_pRunWait = std::make_unique<CWaitCursor>();
        return;
    }
    CString message;
    if (title && *title)
        message.Format("%s...\n\n%s", title, text);
    else
        message = text;
    // The program's progress picture stands behind the text, as in every long wait.
    m_pRunProgress = std::make_unique<CPictureProgressWnd>();
    if (!m_pRunProgress->Begin(parent, 0, nullptr, message, 0))
        m_pRunProgress.reset();
}

void CImportDlg::EndRunProgress()
{
    if (m_pRunProgress) {
        m_pRunProgress->End();
        m_pRunProgress.reset();
    }
    m_pRunWait.reset();
}

const char* CImportDlg::GetIndexWaitText(LONG pendingRecords)
{
    if (pendingRecords > 20000)
        return "As you have imported a very large amount of data, this step may take many minutes. Please be patient.";
    if (pendingRecords > 2000)
        return "As you have imported a lot of data, this step may take a few minutes. Please be patient.";
    if (pendingRecords > 250)
        return "This step may take a few seconds.";
    return "";
}

// ---------------------------------------------------------------- the run

BOOL CImportDlg::RunPass(int pass, BOOL* passed)
{
    *passed = FALSE;
    if (!BeginPass(pass))
        return FALSE;
    *passed = TRUE;
    CImportingDlg engine(this);
    int failed = 0;
    BOOL keepGoing = TRUE;
    if (ReadNextRecord(&failed)) {
        if (engine.GetSafeHwnd())
            engine.ShowWindow(SW_SHOW);
        EnableWindow(FALSE);
        engine.ShowCurrentRecord();
        // The engine's window is driven from here: in automatic mode "Add All" is posted
        // each time the queue has been worked off; in manual mode (or once the engine has
        // switched automatic mode off to ask the user) the loop waits for the user's input.
        while (!engine.m_bClosed) {
            engine.PumpUntilClosed();
            if (engine.m_bClosed)
                break;
            if (m_bAutomatic) {
                engine.PostMessage(WM_COMMAND, MAKEWPARAM(ID_IMPORTING_ADD_ALL, BN_CLICKED), 0);
                continue;
            }
            engine.UpdateControlsUI();
            if (!AfxPumpMessage()) {
                // The program is asked to quit: the pass stops as cancelled.
                engine.m_bCancelled = TRUE;
                engine.m_bClosed = TRUE;
                PostQuitMessage(0);
            }
        }
        if (engine.GetPendingLinkCount() > kLinkingWindowThreshold)
            ShowRunProgress("Linking", "Please wait", &engine);
        keepGoing = engine.m_bCompleted ? engine.ResolvePendingLinks() : FALSE;
        if (engine.HasChanges())
            m_bImportedAny = 1;
        EndRunProgress();
        EnableWindow(TRUE);
    } else {
        // A pass whose source has no record is passed over.
        keepGoing = failed == 0;
    }
    m_nRunUpdated += engine.GetUpdatedCount();
    m_nRunAdded += engine.GetAddedCount();
    m_nRunDealtWith += engine.m_nDealtWith;
    if (engine.GetSafeHwnd())
        engine.DestroyWindow();
    return keepGoing;
}

void CImportDlg::RunImport()
{
    if (!m_pOptions || !m_pDoc)
        return;
    if (!UpdateData(TRUE))
        return;
    StoreOptions();
    const BOOL tagging = m_pOptions->m_bTagUpdated || m_pOptions->m_bTagInserted;
    if (tagging) {
        const int tagged = m_pDoc->CountTaggedRecords();
        if (tagged > 0) {
            const int answer = AskYesNoCancelDefaultNo(
                nullptr, 0,
                "There are already tagged records(%d) in the database. Do you want to clear those tags before "
                "proceeding?",
                tagged);
            if (answer == IDCANCEL)
                return;
            if (answer == IDYES)
                m_pDoc->SetAllTagged(FALSE);
        }
    }
    SetDlgItemText(IDCANCEL, "&Close");
    m_nLastRunResult = 0;
    m_nRunAdded = m_nRunUpdated = m_nRunDealtWith = 0;
    m_nRunAutoProcessed = 0;
    m_bRunAutoSummary = 0;
    m_runProgressShown.RemoveAll();
    m_newTitles.Clear();
    m_nChangedValues = 0;
    m_changedWhere.RemoveAll();
    m_changedValues.RemoveAll();
    m_runPassedOver.Clear();
    m_runProblems.Clear();
    m_runUnread.Clear();
    m_sharedNameLinks.Clear();
    m_sharedNames.Clear();
    m_renamedRecords.Clear();
    m_matchedRecords.Clear();
    m_strRunReport.Empty();
    m_decodingRegisters.clear();

    // The lists repaint once, when the run ends; a message after a rollback is shown over
    // lists already painted again, not over empty rows.
    std::optional<CDeferRedraw> deferRedraw(std::in_place, m_pDoc);
    BeginImportTransaction(*m_pDoc);
    const CString fileName = m_pOptions->m_strFileName;
    const CString error = OpenSource(m_pOptions->m_bFromClipboard ? nullptr : fileName.GetString());
    if (!error.IsEmpty()) {
        m_pDoc->CommitChanges(FALSE);
        deferRedraw.reset();
        ErrorBox(nullptr, 0, "%s", error.GetString());
        return;
    }

    BOOL keepGoing = TRUE;
    m_bImportedAny = 0;
    for (int pass = 0; keepGoing; ++pass) {
        BOOL passed = FALSE;
        keepGoing = RunPass(pass, &passed);
        if (!passed) {
            keepGoing = TRUE;
            break;
        }
    }
    CloseSource(fileName);
    // The links the passes made by a name that a later record of the source had too, told
    // while the run's lists of the records it wrote stand.
    if (keepGoing && m_bImportedAny)
        ReportLinksToSharedNames();
    m_sharedNames.Clear();
    // What the passes held (their engines, the links they left until the end, the reader's
    // tables) is gone: its room goes back to the system before the indexes are built, since
    // freed in pieces among the records it would otherwise stay with the program while the
    // building takes room of its own.
    VlReturnFreeHeapToSystem();
    // The summary of an automatic run is shown once the run is kept or let go, over lists
    // painted again.
    const bool summary = keepGoing && m_bRunAutoSummary && m_bShowSummary;
    // What an automatic run went on past, the records of the file kept apart and those merged
    // into records already held are told in one report at its end, with the summary (and the
    // changed letters) in it; without any, the summary is its usual box.
    bool reported = false;
    auto showSummary = [&] {
        m_strRunReport = BuildRunReport(CImportingDlg::FormatSummary(m_nRunAutoProcessed));
        if (!m_strRunReport.IsEmpty()) {
            reported = true;
            CTextDisplayDlg report(m_pDoc, TDF_OK_ONLY, this);
            report.SetDialogCaption("Import Report");
            report.SetPrompt(m_bImportedAny ? "The import is complete. What it went on past without asking, and "
                                              "the records of the file it kept apart or merged:"
                                            : "Nothing was imported. The import went on past these without asking:");
            report.SetText(m_strRunReport);
            report.DoModal();
            return;
        }
        if (summary)
            InfoBox(kPromptImportSummary, 0, "%s", CImportingDlg::FormatSummary(m_nRunAutoProcessed).GetString());
    };

    if (!keepGoing) {
        // Cancelled, or a reader or the linking failed: nothing of the run is kept.
        ShowRunProgress("Cancelling operation", "", this);
        m_pDoc->CommitChanges(FALSE);
        m_newTitles.Clear();
        EndRunProgress();
        m_pDoc->UpdateViewsQuietly();
        deferRedraw.reset();
        ErrorBox(nullptr, 0, "%s",
                 "The import was stopped before it was complete, so nothing has been imported: the database is as "
                 "it was before the import.");
        return;
    }
    if (!m_bImportedAny) {
        m_pDoc->CommitChanges(FALSE);
        m_newTitles.Clear();
        deferRedraw.reset();
        showSummary();
        if (m_nRunDealtWith > 0) {
            // Every record matched one already held and nothing needed to change: that is
            // no empty or unreadable source, and is not reported as one.
            InfoBox(nullptr, 0, "%s",
                    "Every import record matched a record that is already in the database, and nothing needed "
                    "to change.");
        } else {
            ErrorBox(kPromptEmptyImportError, 0, "%s",
                     "The imported data appears to be empty or is not in the expected format.");
        }
        CloseSource(fileName);
        return;
    }

    if (CWnd* close = GetDlgItem(IDCANCEL))
        close->SetFocus();
    EnableWindow(TRUE);
    if (CWnd* parent = GetParent())
        parent->EnableWindow(FALSE);

    ShowRunProgress("Building record indexes", GetIndexWaitText(m_pDoc->CountPendingRecords()), this);
    // The records to tag are read from the transaction's lists before the commit empties
    // them, and tagged after it.
    std::vector<std::unique_ptr<CRecordBitset>> toTag;
    if (tagging) {
        for (int i = 0; i < m_pDoc->GetRegisterCount(); ++i) {
            CRecordRegister* reg = m_pDoc->GetRegister(i);
            auto bits = std::make_unique<CRecordBitset>();
            if (m_pOptions->m_bTagUpdated)
                for (LONG p = 0; p < reg->m_changedRecords.GetCount(); ++p)
                    bits->Set(LONG(reg->m_changedRecords.GetAt(p)));
            if (m_pOptions->m_bTagInserted)
                for (LONG p = 0; p < reg->m_addedRecords.GetCount(); ++p)
                    bits->Set(LONG(reg->m_addedRecords.GetAt(p)));
            toTag.push_back(std::move(bits));
        }
    }
    m_pDoc->CommitChanges(TRUE);
    // The titles the run found new join its transaction: added now that it is kept.
    m_newTitles.Commit();
    for (std::size_t i = 0; i < toTag.size(); ++i) {
        CRecordRegister* reg = m_pDoc->GetRegister(int(i));
        for (LONG n = toTag[i]->FindNext(0); n < CRecordBitset::kNumberCount; n = toTag[i]->FindNext(n + 1))
            if (reg->IsAllocated(n) && !reg->m_tagged.IsSet(n))
                reg->SetTagged(n, TRUE);
    }
    EndRunProgress();
    m_pDoc->SetModifiedFlag(TRUE);
    m_pDoc->UpdateViewsQuietly();
    deferRedraw.reset();
    m_nLastRunResult = 1;
    if (CWnd* parent = GetParent())
        parent->EnableWindow(TRUE);
    showSummary();
    if (!reported && !TellsChangedLetters() && m_nChangedValues > 0)
        InfoBox(nullptr, 0, "%s", FormatChangedLetters().GetString());
    if (!m_bModeless && GetSafeHwnd())
        EndDialog(IDOK);
}
