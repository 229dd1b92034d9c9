#include "shell/main_database_doc.h"

#include "shell/command_line.h"
#include "shell/idle_processing.h"
#include "shell/main_app.h"
#include "shell/temp_save.h"
#include "ui/preferences/preferences.h"

IMPLEMENT_DYNCREATE(CMainDatabaseDoc, CDocument)

CMainDatabaseDoc::CMainDatabaseDoc()
{
    m_storedTerms.InitHashTable(10);
    // Autosave: the save, with the save dialog's title saying so when the database has no
    // name yet.
    MapCommand(ID_AUTOSAVE_DATABASE, [this] {
        const BOOL saved = AutosaveTitleFlag;
        AutosaveTitleFlag = TRUE;
        DoFileSave();
        AutosaveTitleFlag = saved;
    });
    // The one document stays with the main window: closing it leaves a new, empty database.
    UnmapCommand(ID_FILE_CLOSE);
    MapCommand(ID_FILE_CLOSE, [this] { CloseDatabase(); });
}

namespace {

// The main database as its idle step sees it.
class CMainDocIdleHost : public CDocumentIdleHost {
public:
    explicit CMainDocIdleHost(CMainDatabaseDoc& doc) : m_doc(doc) { }
    // The registers' own idle work and their index checks come with the database body;
    // this document keeps no registers of its own yet, so none has work or anything to
    // check.
    BOOL BaseIdleProcess(LONG) override { return FALSE; }
    BOOL IsModified() override { return m_doc.IsModified(); }
    void SetModifiedFlag(BOOL modified) override { m_doc.SetModifiedFlag(modified); }
    int GetAutoSaveMinutes() override { return AutoSaveMinutes; }
    void SendAutosaveCommand() override
    {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_AUTOSAVE_DATABASE, 0);
    }
    BOOL MayCheckIndexes() override { return !MainCommandLine().m_bDisableCheck; }
    BOOL CheckRegisterStep(int, BOOL&) override { return FALSE; }
    BOOL BeginRegisterCheck(int) override { return TRUE; }
    void RepairDatabase() override { }
    std::time_t Now() override { return m_doc.m_clock ? m_doc.m_clock() : std::time(nullptr); }

private:
    CMainDatabaseDoc& m_doc;
};

} // namespace

BOOL CMainDatabaseDoc::DocumentIdleStep(LONG count)
{
    CMainDocIdleHost host(*this);
    return ::DocumentIdleStep(host, m_bAutosaveArmed, m_tAutosaveDue, m_nCheckCursor, count);
}

CMainDatabaseDoc::~CMainDatabaseDoc() = default;

void CMainDatabaseDoc::ClearMainContents()
{
    m_accounting = AccountingSettings();
    m_bAutosaveArmed = FALSE;
    m_storedTerms.RemoveAll();
    m_bHasStoredTerms = FALSE;
}

void CMainDatabaseDoc::DeleteContents()
{
    CDocument::DeleteContents();
    ClearMainContents();
}

void CMainDatabaseDoc::RestartAutosaveTimer()
{
    m_bAutosaveArmed = FALSE;
    m_tAutosaveDue = std::time(nullptr) + static_cast<std::time_t>(AutoSaveMinutes) * 60;
    m_bReplaceWithoutRotation = FALSE;
}

void CMainDatabaseDoc::Serialize(CArchive& ar)
{
    MainFileHeader header;
    if (ar.IsStoring()) {
        header.accounting = m_accounting;
        header.optionA = static_cast<BYTE>(m_nHeaderOptionA);
        header.optionB = static_cast<BYTE>(m_nHeaderOptionB);
        header.hasStoredTerms = m_bHasStoredTerms;
        WriteMainFileHeader(ar, header);
        if (m_bHasStoredTerms)
            m_storedTerms = header.storedTerms; // the words of the moment, as written
        return;
    }
    ClearMainContents();
    ReadMainFileHeader(ar, header);
    m_accounting = header.accounting;
    m_nHeaderOptionA = header.optionA;
    m_nHeaderOptionB = header.optionB;
    m_bHasStoredTerms = header.hasStoredTerms;
    m_storedTerms = header.storedTerms;
    // An older file is converted or repaired only when it is opened to work on; a file read
    // for another purpose is read as it stands.
    m_loadConversion =
        m_bSourceMode ? MainFileConversion() : ConversionForMainFile(header.formatVersion, header.buildNumber);
}

BOOL CMainDatabaseDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetModifiedFlag(FALSE);
    RestartAutosaveTimer();
    return TRUE;
}

BOOL CMainDatabaseDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    m_loadConversion = MainFileConversion();
    const BOOL loaded = CDocument::OnOpenDocument(lpszPathName);
    if (!loaded)
        DeleteContents();
    else
        m_nCheckCursor = -1; // every load is followed by one full check pass
    RestartAutosaveTimer();
    return loaded;
}

BOOL CMainDatabaseDoc::OnSaveDocument(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return FALSE;
    SaveOptions options;
    options.earlierVersions = EarlierVersionsPreference();
    options.replaceWithoutRotation = m_bReplaceWithoutRotation != FALSE;
    if (!SaveThroughTemporaryFile(
            lpszPathName, [this](CArchive& ar) { Serialize(ar); }, options))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CMainDatabaseDoc::OnCloseDocument()
{
    CDocument::OnCloseDocument();
}

void CMainDatabaseDoc::CloseDatabase()
{
    if (!SaveModified())
        return;
    // Saved, or the changes given up: the new database must not ask again.
    SetModifiedFlag(FALSE);
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}
