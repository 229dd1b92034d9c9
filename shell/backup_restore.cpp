#include "shell/backup_restore.h"

#include "core/files/paths.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "platform/windows/cursor.h"
#include "platform/windows/winapp.h"
#include "shell/backup_dialogs.h"
#include "shell/file_copier.h"
#include "shell/lookup_services.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/temp_save.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

constexpr UINT kBackupIcon = 1501;
constexpr UINT kRestoreIcon = 1508;
constexpr UINT kTestIcon = 1511;

// What differs between the two lookup databases in the backup and the restore.
struct LookupBackup {
    int which;
    const char* baseName;
    const char* term;      // the database's word, small letters
    const char* titleTerm; // the same with a capital
};

const LookupBackup kLookupBackups[] = {
    {kLookupBreeds, kBreedDatabaseBaseName, "~breed~", "~Breed~"},
    {kLookupTitles, kAnimalTitleDatabaseBaseName, "~animaltitle~", "~AnimalTitle~"},
};

// The lookup databases take part only when their owner has said where they live, how one
// is read and how the open one is read again.
bool LookupBackupsAvailable()
{
    const LookupDatabaseServices& services = GetLookupDatabaseServices();
    return services.databaseFilePath && services.readsAsDatabase && services.reopenDatabase;
}

// A restore keeps the file it replaces as earlier version 1 even when the user keeps no
// earlier versions of saved files.
int RestoreVersionCount()
{
    return std::max(1, EarlierVersionsPreference());
}

// Reads one file of a backup through the reader given, with the progress window a test of
// a backup shows.
template <typename Reader> BOOL ReadWithProgress(const CString& path, Reader read)
{
    CProgressWnd progress;
    const CString text = "Testing " + path;
    progress.Begin(nullptr, kTestIcon, nullptr, text, PWO_ICON);
    const BOOL ok = read();
    progress.End();
    return ok;
}

BOOL ReadsAsLookupDatabase(int which, const CString& path)
{
    return GetLookupDatabaseServices().readsAsDatabase(which, path);
}

// Restores one lookup database from its backup. FALSE ends the whole restore.
BOOL RestoreLookupDatabase(const LookupBackup& lookup, const CString& backupFolder, const CString& backupFile)
{
    const CString dat = GetLookupDatabaseServices().databaseFilePath(lookup.which);
    const CString bak = JoinPath(backupFolder, backupFile);
    if (dat.IsEmpty())
        return TRUE;
    FILETIME written{};
    if (!GetFileWriteTime(bak, &written)) {
        ErrorBox(nullptr, 0, "Unable to determine file time of %s", bak.GetString());
        return FALSE;
    }
    const CString term = ExpandedTerms(lookup.term);
    const CString titleTerm = ExpandedTerms(lookup.titleTerm);
    if (!AskYesNoDefaultNo(nullptr, 0,
                           "There is a backup of the %s database in %s, dated %s.\n\nDo you want to restore it?",
                           term.GetString(), backupFolder.GetString(), FormatFileTime(written).GetString()))
        return TRUE;
    const bool existed = FileExists(dat);
    if (existed) {
        if (!RotateEarlierVersions(dat, RestoreVersionCount()))
            return FALSE;
        CString folder, kept, keptBase, keptExtension;
        SplitPathParts(EarlierVersionName(dat, 1), &folder, &kept);
        SplitAtFirstDot(kept, &keptBase, &keptExtension);
        InfoBox(nullptr, 0,
                "The existing %s database, %s.dat, has been saved as %s.%s should you need to recover it.\n\n(in "
                "the Vellory data folder, %s)",
                term.GetString(), lookup.baseName, keptBase.GetString(), keptExtension.GetString(), folder.GetString());
    }
    // The user has said to restore it and the file it replaces is kept: asking again whether
    // to overwrite that file would be the same question twice.
    CFileCopier copier;
    copier.m_bWarnBeforeOverwrite = !existed;
    copier.m_bDeleteCopiesOnFailure = TRUE;
    copier.AddFile(bak, dat);
    CString title;
    title.Format("Restore %s Database", titleTerm.GetString());
    if (!copier.CopyFileWithPrompts(AfxGetMainWnd(), title, kRestoreIcon)) {
        // The copy never wrote over the database's file: it is there as it was.
        if (FileExists(dat))
            InfoBox(nullptr, 0, "Existing %s database restored", term.GetString());
        return FALSE;
    }
    InfoBox(nullptr, 0, "%s database has been restored from backup", titleTerm.GetString());
    CWaitCursor wait;
    GetLookupDatabaseServices().reopenDatabase(lookup.which);
    return TRUE;
}

// The file name of a lookup database's backup in the folder the restore dialog looked in.
CString LookupBackupFile(const CRestoreDlg& dlg, int which)
{
    if (which == kLookupBreeds)
        return dlg.m_bFoundBreedBackup ? dlg.m_strBreedBackupFile : CString();
    return dlg.m_bFoundTitleBackup ? dlg.m_strTitleBackupFile : CString();
}

} // namespace

BOOL ReadsAsMainDatabase(const char* path)
{
    CMainDatabaseDoc source;
    source.SetSourceMode(TRUE);
    return source.OnOpenDocument(path);
}

void BackupDatabase(CMainDatabaseDoc& doc)
{
    CBackupDlg dlg(doc.GetPathName());
    if (dlg.DoModal() != IDOK)
        return;

    CString name, base;
    if (!SplitPathParts(doc.GetPathName(), nullptr, &name) || !SplitAtFirstDot(name, &base, nullptr) ||
        base.IsEmpty()) {
        ErrorBox(nullptr, 0, "Filename %s not in expected format", doc.GetPathName().GetString());
        return;
    }
    if (doc.IsModified()) {
        if (!AskYesNo(nullptr, 0, "You need to save the database first.\n\nDo you want to continue?"))
            return;
        if (!doc.DoFileSave())
            return;
    }
    // The file as it is after that save, which may have given the database another name.
    const CString path = doc.GetPathName();
    if (!SplitPathParts(path, nullptr, &name) || !SplitAtFirstDot(name, &base, nullptr) || base.IsEmpty()) {
        ErrorBox(nullptr, 0, "Filename %s not in expected format", path.GetString());
        return;
    }
    if (!AskOkCancel(nullptr, 0, "Click OK when you are ready to start backing up to %s",
                     dlg.m_strBackupFolder.GetString()))
        return;

    CFileCopier copier;
    copier.m_bWarnBeforeOverwrite = WarnWhenOverwritingBackups != 0;
    copier.m_bDeleteCopiesOnFailure = FALSE;
    // The names the copies are written under, for the user to find them by.
    CString written = base + ".bak";
    copier.AddFile(path, JoinPath(dlg.m_strBackupFolder, base + ".bak"));
    if (BackupBreedsAndTitles && LookupBackupsAvailable()) {
        for (const LookupBackup& lookup : kLookupBackups) {
            // A lookup database this user has never had a file of has nothing to back up.
            const CString source = GetLookupDatabaseServices().databaseFilePath(lookup.which);
            if (!source.IsEmpty() && FileExists(source)) {
                copier.AddFile(source, JoinPath(dlg.m_strBackupFolder, CString(lookup.baseName) + ".bak"));
                written += "\n" + CString(lookup.baseName) + ".bak";
            }
        }
    }
    if (!copier.CopyFileWithPrompts(AfxGetMainWnd(), "Backup Database", kBackupIcon))
        return;
    InfoBox(nullptr, 0, "Backup completed.\n\nWritten to the folder %s:\n%s", dlg.m_strBackupFolder.GetString(),
            written.GetString());
    if (CMainDocSettings* settings = doc.GetMainSettings())
        settings->m_dateLastBackup.SetToday();
}

void RestoreDatabase(CMainDatabaseDoc& doc)
{
    CRestoreDlg dlg(doc.GetPathName());
    dlg.SetDialogCaption("Restore Database");
    dlg.m_bAllowRestoreFolder = TRUE;
    if (dlg.DoModal() != IDOK || !dlg.FindBackups())
        return;

    const bool lookups = LookupBackupsAvailable();
    const CString bak = JoinPath(dlg.m_strBackupFolder, dlg.m_strChosenFile);
    // Every file the restore may write from is read first: a damaged backup changes nothing.
    if (!ReadsAsMainDatabase(bak)) {
        ErrorBox(nullptr, 0, "The backup %s cannot be read, so nothing has been restored.", bak.GetString());
        return;
    }
    if (lookups) {
        for (const LookupBackup& lookup : kLookupBackups) {
            const CString file = LookupBackupFile(dlg, lookup.which);
            if (file.IsEmpty())
                continue;
            const CString path = JoinPath(dlg.m_strBackupFolder, file);
            if (!ReadsAsLookupDatabase(lookup.which, path)) {
                ErrorBox(nullptr, 0, "The backup %s cannot be read, so nothing has been restored.", path.GetString());
                return;
            }
        }
    }

    // The name the database is restored under must hold a file or nothing: something else
    // there (a folder, say) is no database to keep as an earlier version and write over.
    const CString name = dlg.m_strChosenBase + "." + ExpandedTerms("~ext~");
    const CString target = JoinPath(dlg.m_strRestoreFolder, name);
    if (const char* what = VlSpecialFileKindWords(VlGetSpecialFileKind(target))) {
        ErrorBox(nullptr, 0, "%s is %s, not a database file, so nothing has been restored.", target.GetString(), what);
        return;
    }

    if (doc.IsModified()) {
        const int answer = AskYesNoCancel(
            nullptr, 0,
            "Changes have been made to the currently open database, %s.\n\nDo you want to save those changes "
            "before restoring the database?\n\n(if you say No, all such changes will be lost)",
            doc.GetTitle().GetString());
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES && !doc.DoFileSave())
            return;
    }

    if (lookups) {
        for (const LookupBackup& lookup : kLookupBackups) {
            const CString file = LookupBackupFile(dlg, lookup.which);
            if (!file.IsEmpty() && !RestoreLookupDatabase(lookup, dlg.m_strBackupFolder, file))
                return;
        }
    }

    CString saved;
    if (GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES) {
        if (!AskYesNoDefaultNo(nullptr, 0,
                               "There is already a database file %s in the folder %s.\n\nAre you sure you want to "
                               "overwrite it?",
                               name.GetString(), dlg.m_strRestoreFolder.GetString()))
            return;
        if (!RotateEarlierVersions(target, RestoreVersionCount()))
            return;
        saved = EarlierVersionName(target, 1);
        InfoBox(nullptr, 0, "The existing database, %s, has been saved as %s should you need to recover it.",
                target.GetString(), saved.GetString());
    }

    // Once the user has agreed to overwrite the database and it has been kept as an earlier
    // version, the copier does not ask the same question again.
    CFileCopier copier;
    copier.m_bWarnBeforeOverwrite = saved.IsEmpty();
    copier.m_bDeleteCopiesOnFailure = TRUE;
    copier.AddFile(bak, target);
    if (!copier.CopyFileWithPrompts(AfxGetMainWnd(), "Restore Database", kRestoreIcon)) {
        // The copy never wrote over the file at the target: it is there as it was.
        if (!saved.IsEmpty())
            InfoBox(nullptr, 0, "Existing database restored");
        return;
    }

    // The open database gives way to the restored one without a question, and the next
    // save keeps earlier versions again. Opening reads the file even when it is the open
    // database's own: its former contents never stay open under the restored file's name.
    doc.m_bReplaceWithoutRotation = FALSE;
    doc.SetModifiedFlag(FALSE);
    CWinApp* app = AfxGetApp();
    if (app && !app->OpenDocumentFile(target) && doc.GetPathName() == target)
        app->OnFileNew();
}

void TestBackup(CMainDatabaseDoc& doc)
{
    CRestoreDlg dlg(doc.GetPathName());
    dlg.SetDialogCaption("Test Backup Database");
    dlg.m_bAllowRestoreFolder = FALSE;
    if (dlg.DoModal() != IDOK || !dlg.FindBackups())
        return;

    BOOL errors = FALSE;
    if (LookupBackupsAvailable()) {
        for (const LookupBackup& lookup : kLookupBackups) {
            const CString file = LookupBackupFile(dlg, lookup.which);
            if (file.IsEmpty())
                continue;
            const CString path = JoinPath(dlg.m_strBackupFolder, file);
            if (ReadWithProgress(path, [&] { return ReadsAsLookupDatabase(lookup.which, path); }))
                continue;
            errors = TRUE;
            if (!AskYesNoDefaultNo(nullptr, 0, "Do you want to continue testing the backup?"))
                return;
        }
    }
    const CString bak = JoinPath(dlg.m_strBackupFolder, dlg.m_strChosenFile);
    if (!ReadWithProgress(bak, [&] { return ReadsAsMainDatabase(bak); }))
        errors = TRUE;

    if (errors)
        ErrorBox(nullptr, 0, "One or more errors occurred");
    else
        InfoBox(nullptr, 0,
                "The backup appears to be OK.\n\nNOTE: an exhaustive test of the database has not been performed, "
                "but the file(s) can be read successfully.");
}
