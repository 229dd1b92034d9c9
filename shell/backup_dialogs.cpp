/*
 * Three dialog classes exchange folders and options with their controls, and small path helpers
 * work out which folders to offer. The constructors take a stored folder when one was chosen and
 * otherwise derive one from the database path; confirming a dialog writes the choice back to the
 * preferences. The backup folder preference is shared, so a folder confirmed for backup is the
 * next one offered for restore, and the reverse. FindBackups works on the folder left by a
 * confirmed restore dialog, so it belongs after DoModal, and it opens the selection dialog only
 * when several backups compete.
 */
#include "shell/backup_dialogs.h"

#include "controls/control_ddx.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/paths.h"
#include "platform/base/system.h"
#include "platform/dialogs/ddx.h"
#include "platform/files/file.h"
#include "shell/temp_save.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/settings_exchange.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CBackupDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CRestoreDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CSelectBackupDlg, CMyDialog)

namespace {

constexpr DWORD kFolderChecks = PATH_REQUIRED | PATH_FOLDER;
constexpr const char* kBackupFolderName = "Backup Device Folder";
constexpr const char* kRestoreFolderName = "Folder To Restore To";

CString DatabaseFolder(const char* databasePath)
{
    CString folder;
    if (databasePath && *databasePath)
        SplitPathParts(databasePath, &folder, nullptr);
    // The folder is empty when the path is null or empty, or when splitting it yields no folder;
    // the user's data folder then stands in.
    return folder.IsEmpty() ? NormalisePath(VlGetUserDataFolder()) : folder;
}

bool IsChosenFolder(const CString& stored)
{
    // The comparison is exact and respects case, so only this spelling counts as not chosen.
    return !stored.IsEmpty() && stored != "A:\\";
}

} // namespace

CString DefaultBackupFolder(const char* databasePath)
{
    return JoinPath(DatabaseFolder(databasePath), kBackupsFolderName);
}

CString DefaultRestoreFolder(const char* databasePath)
{
    return DatabaseFolder(databasePath);
}

// The preference is a single value for all databases: once a folder is stored, databasePath no
// longer affects the result.
CString BackupFolderFor(const char* databasePath)
{
    return IsChosenFolder(BackupDeviceDir) ? BackupDeviceDir : DefaultBackupFolder(databasePath);
}

CString RestoreFolderFor(const char* databasePath)
{
    return IsChosenFolder(RestoreDir) ? RestoreDir : DefaultRestoreFolder(databasePath);
}

// Both outputs are optional and stay untouched when FALSE is returned. A null name is treated as
// empty, which has no dot. "Stud.2005.bak" gives the base "Stud" and the extension "2005.bak";
// ".bak" gives an empty base.
bool SplitAtFirstDot(const char* name, CString* base, CString* extension)
{
    const CString text = name ? name : "";
    const int dot = text.Find('.');
    if (dot < 0)
        return false;
    if (base)
        *base = text.Left(dot);
    if (extension)
        *extension = text.Mid(dot + 1);
    return true;
}

// ---------------------------------------------------------------- CBackupDlg

CBackupDlg::CBackupDlg(const char* databasePath, CWnd* parent)
    : CMyDialog(IDD_BACKUP_DATABASE, parent), m_strBackupFolder(BackupFolderFor(databasePath)),
      m_bBackupLookups(BackupBreedsAndTitles != 0), m_bWarnOverwrite(WarnWhenOverwritingBackups != 0),
      m_strDefaultFolder(DefaultBackupFolder(databasePath))
{
}

void CBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The check boxes are exchanged through int copies holding 0 or 1, in both directions, and the
    // members are set again from the result.
    int lookups = m_bBackupLookups ? 1 : 0;
    int warn = m_bWarnOverwrite ? 1 : 0;
    DDX_Check(pDX, IDC_BACKUP_LOOKUPS, lookups);
    DDX_Check(pDX, IDC_WARN_OVERWRITE, warn);
    m_bBackupLookups = lookups != 0;
    m_bWarnOverwrite = warn != 0;
    DDX_FolderBrowseButton(pDX, IDC_BACKUP_FOLDER, m_browse,
                           "This is the folder (directory) in which the backup is to be stored.");
    if (pDX->m_bSaveAndValidate) {
        // The folder offered beside the database is made on first use; any other folder
        // must exist already.
        CString typed;
        // The text is read straight from the control because m_strBackupFolder still holds the
        // earlier folder until DDX_PathName runs below. The folder has to be made before that
        // call, whose checks ask for an existing one.
        GetDlgItemText(IDC_BACKUP_FOLDER, typed);
        typed.Trim();
        // Both sides are normalised so that two spellings of the same folder can match.
        if (NormalisePath(typed) == NormalisePath(m_strDefaultFolder) &&
            GetFileAttributes(m_strDefaultFolder) == INVALID_FILE_ATTRIBUTES)
            CreateDirectory(m_strDefaultFolder, nullptr);
    }
    DDX_PathName(pDX, IDC_BACKUP_FOLDER, m_strBackupFolder, 0, nullptr, kFolderChecks, "%s", kBackupFolderName);
    // The preferences are written after the path exchange, which is what brings the typed folder
    // into m_strBackupFolder.
    if (pDX->m_bSaveAndValidate) {
        SetStringSetting(&BackupDeviceDir, m_strBackupFolder, TRUE);
        SetIntSetting(&BackupBreedsAndTitles, m_bBackupLookups ? 1 : 0, TRUE);
        SetIntSetting(&WarnWhenOverwritingBackups, m_bWarnOverwrite ? 1 : 0, TRUE);
    }
}

// ---------------------------------------------------------------- CRestoreDlg

CRestoreDlg::CRestoreDlg(const char* databasePath, CWnd* parent)
    : CMyDialog(IDD_RESTORE_DATABASE, parent), m_strBackupFolder(BackupFolderFor(databasePath)),
      m_strRestoreFolder(RestoreFolderFor(databasePath))
{
}

void CRestoreDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_FolderBrowseButton(pDX, IDC_RESTORE_FOLDER, m_restoreBrowse,
                           "This is the folder (directory) into which the backup is to be restored.");
    DDX_PathName(pDX, IDC_RESTORE_FOLDER, m_strRestoreFolder, 0, nullptr, kFolderChecks, "%s", kRestoreFolderName);
    DDX_FolderBrowseButton(pDX, IDC_BACKUP_FOLDER, m_backupBrowse,
                           "This is the folder (directory) from which the backup is to be restored.");
    DDX_PathName(pDX, IDC_BACKUP_FOLDER, m_strBackupFolder, 0, nullptr, kFolderChecks, "%s", kBackupFolderName);
    if (pDX->m_bSaveAndValidate)
        SetStringSetting(&BackupDeviceDir, m_strBackupFolder, TRUE);
    // m_bAllowRestoreFolder must be set before DoModal, as it is read here on each exchange. The
    // button and its buddy are disabled together, once the button has a window.
    if (!m_bAllowRestoreFolder) {
        if (m_restoreBrowse.GetSafeHwnd())
            m_restoreBrowse.EnableWithBuddy(FALSE);
    } else if (pDX->m_bSaveAndValidate) {
        SetStringSetting(&RestoreDir, m_strRestoreFolder, TRUE);
    }
}

BOOL CRestoreDlg::FindBackups()
{
    CFileFindList entries;
    if (!FindFilesInFolder(entries, JoinPath(m_strBackupFolder, "*.*"))) {
        ErrorBox(nullptr, 0, "Could not find any files in %s", m_strBackupFolder.GetString());
        return FALSE;
    }
    // Cleared for each search of a folder that has files; the matching file names are not cleared,
    // so they mean something only while their flag is TRUE.
    m_bFoundBreedBackup = FALSE;
    m_bFoundTitleBackup = FALSE;
    struct Candidate {
        CString base;
        CString file;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const WIN32_FIND_DATA& entry = entries[i];
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        CString base, extension;
        // The extension is everything after the first dot, so "Stud.bak" and "STUD.BAK" pass while
        // "Stud.2005.bak", with the extension "2005.bak", is skipped.
        if (!SplitAtFirstDot(entry.cFileName, &base, &extension) || extension.CompareNoCase("bak") != 0)
            continue;
        if (base.CompareNoCase(kBreedDatabaseBaseName) == 0) {
            m_bFoundBreedBackup = TRUE;
            m_strBreedBackupFile = entry.cFileName;
        } else if (base.CompareNoCase(kAnimalTitleDatabaseBaseName) == 0) {
            m_bFoundTitleBackup = TRUE;
            m_strTitleBackupFile = entry.cFileName;
        } else {
            candidates.push_back({base, CString(entry.cFileName)});
        }
    }
    // Breed and title backups are not candidates, so a folder holding nothing else also ends here,
    // with their flags already set.
    if (candidates.empty()) {
        ErrorBox(nullptr, 0, "No backups were found in %s", m_strBackupFolder.GetString());
        return FALSE;
    }
    if (candidates.size() == 1) {
        m_strChosenBase = candidates[0].base;
        m_strChosenFile = candidates[0].file;
        return TRUE;
    }
    // Sorted without regard to case, so that the list reads alphabetically and its first name is
    // the one preselected.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.base.CompareNoCase(b.base) < 0; });
    CSelectBackupDlg choose;
    for (const Candidate& c : candidates)
        choose.m_names.Add(c.base);
    choose.m_strSelected = candidates[0].base;
    if (choose.DoModal() != IDOK)
        return FALSE;
    for (const Candidate& c : candidates) {
        // The dialog returns only the base name, so the candidate is looked up again to recover
        // its full file name. A selection matching no candidate falls through to FALSE without a
        // message.
        if (c.base == choose.m_strSelected) {
            m_strChosenBase = c.base;
            m_strChosenFile = c.file;
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------- CSelectBackupDlg

CSelectBackupDlg::CSelectBackupDlg(CWnd* parent) : CMyDialog(IDD_SELECT_BACKUP, parent)
{
}

void CSelectBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_BACKUP_LIST, m_list);
    // The list is filled only when the dialog is loaded, and before DDX_LBString, which needs the
    // names present to select m_strSelected. Emptying it first keeps a repeated load from doubling
    // the names.
    if (!pDX->m_bSaveAndValidate) {
        m_list.ResetContent();
        for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
            m_list.AddString(m_names[i]);
    }
    DDX_LBString(pDX, IDC_BACKUP_LIST, m_strSelected);
}
