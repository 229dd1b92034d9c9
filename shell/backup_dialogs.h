// The dialogs of Backup, Restore and Test Backup: the backup folder with the two backup
// options, the backup and restore folders (Test Backup shows the restore folder disabled
// and never stores it), and the choice among several backups found in one folder.
#pragma once

#include "controls/file_choosers.h"
#include "platform/controls/listbox.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_BACKUP_DATABASE = 411;
constexpr UINT IDD_RESTORE_DATABASE = 599;
constexpr UINT IDD_SELECT_BACKUP = 604;

constexpr int IDC_BACKUP_FOLDER = 39065;
constexpr int IDC_RESTORE_FOLDER = 39066;
constexpr int IDC_WARN_OVERWRITE = 39067;
constexpr int IDC_BACKUP_LOOKUPS = 41276;
constexpr int IDC_BACKUP_LIST = 40063;

// The folders the backup dialogs offer until the user has chosen some: backups go to a
// "Backups" folder beside the database and are restored into the database's own folder
// (the user's data folder while the database has no file yet). A stored backup folder of
// "A:\", the floppy drive older versions defaulted to, counts as not chosen.
constexpr const char* kBackupsFolderName = "Backups";
CString DefaultBackupFolder(const char* databasePath);
CString DefaultRestoreFolder(const char* databasePath);
CString BackupFolderFor(const char* databasePath);
CString RestoreFolderFor(const char* databasePath);

class CBackupDlg : public CMyDialog {
    DECLARE_DYNAMIC(CBackupDlg)
public:
    // Filled from the preferences "BackupDeviceDir" (BackupFolderFor the database),
    // "BackupBreedsAndTitles" and "WarnWhenOverwritingBackups"; OK stores them back. OK
    // makes the offered "Backups" folder when it does not exist yet.
    explicit CBackupDlg(const char* databasePath = nullptr, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strBackupFolder;
    BOOL m_bBackupLookups;
    BOOL m_bWarnOverwrite;

private:
    CFolderBrowseButton m_browse;
    CString m_strDefaultFolder;
};

class CRestoreDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRestoreDlg)
public:
    // The folders from "BackupDeviceDir" and "RestoreDir" (BackupFolderFor and
    // RestoreFolderFor the database); the found flags cleared.
    explicit CRestoreDlg(const char* databasePath = nullptr, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    // Looks for backups in the backup folder: the breed and title backups set their flags,
    // every other ".bak" file (its name up to the first ".") is a candidate. One candidate
    // is chosen at once, several are offered in a list; FALSE (after a message, unless the
    // user cancelled the list) when none was chosen.
    BOOL FindBackups();

    CString m_strBackupFolder;
    CString m_strChosenBase;
    BOOL m_bFoundBreedBackup = FALSE;
    BOOL m_bFoundTitleBackup = FALSE;
    // The names of the chosen backup and of the breed and title backups as the folder
    // holds them (their letters may be capitals).
    CString m_strChosenFile;
    CString m_strBreedBackupFile;
    CString m_strTitleBackupFile;
    CString m_strRestoreFolder;
    // FALSE (Test Backup): the restore folder is shown disabled and never stored.
    BOOL m_bAllowRestoreFolder = FALSE;

private:
    CFolderBrowseButton m_restoreBrowse;
    CFolderBrowseButton m_backupBrowse;
};

class CSelectBackupDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSelectBackupDlg)
public:
    explicit CSelectBackupDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CStringArray m_names;
    CString m_strSelected;

private:
    CListBox m_list;
};

// A file name split at its first "." (a database Stud.2005.xyz has the base Stud); FALSE
// when the name has no ".".
bool SplitAtFirstDot(const char* name, CString* base, CString* extension);
