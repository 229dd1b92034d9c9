#include "shell/main_database_doc.h"

#include "shell/temp_save.h"
#include "ui/preferences/preferences.h"

IMPLEMENT_DYNCREATE(CMainDatabaseDoc, CDocument)

CMainDatabaseDoc::CMainDatabaseDoc()
{
    m_storedTerms.InitHashTable(10);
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
