// Backup, Restore and Test Backup of the open database. The backup copies the database
// file, and on request the breed and animal-title databases, into a backup folder as
// ".bak" files; the restore copies a chosen backup back and opens it; the test reads every
// file of a backup and says whether it can be read.
//
// Before the restore writes anything, every backup it may restore is read as the database
// it stands for: a backup that cannot be read is refused and no file is changed.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMainDatabaseDoc;

constexpr UINT ID_DATABASE_BACKUP = 33136;
constexpr UINT ID_DATABASE_RESTORE = 33140;
constexpr UINT ID_DATABASE_TEST_BACKUP = 33141;

void BackupDatabase(CMainDatabaseDoc& doc);
void RestoreDatabase(CMainDatabaseDoc& doc);
void TestBackup(CMainDatabaseDoc& doc);

// Whether the file reads as a main database, read as a file for another purpose (nothing
// converted or repaired, no settings touched); a failure has been reported to the user.
BOOL ReadsAsMainDatabase(const char* path);
