// Saving a database file so that a failure at any point, the program's end
// included, leaves the last saved file whole at its path. The new content is
// written in full into a file of its own, created new in the database's folder,
// and flushed to the disk; only then does it take the old file's place, in one
// rename. Before that rename the old file is kept as earlier version 1 by a
// second name (a hard link, or a copy where the file system has none), so there
// is no moment at which the path holds nothing or half a file.
//
// Earlier versions: the path with its last character replaced by a digit 1 to
// n, 1 the most recent ("Stud.abc" keeps "Stud.ab1", "Stud.ab2", ...); each
// save moves them up one number and the one numbered n goes.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <functional>

class CArchive;
class CFile;
class CFileException;

// The base names the breed and the animal-title databases take in every folder;
// a main database may not be saved under them.
inline constexpr const char* kBreedDatabaseBaseName = "dazadeziduziv";
inline constexpr const char* kAnimalTitleDatabaseBaseName = "dovizaruvevor";

// The most earlier versions kept; the digit in the name allows no more.
constexpr int kMaxEarlierVersions = 9;

struct SaveOptions {
    // How many earlier versions to keep, 0 to 9. With 0 the old file is simply
    // replaced and numbered files already there are left alone.
    int earlierVersions = 2;
    // Replace the old file without keeping an earlier version (after an
    // autosave).
    bool replaceWithoutRotation = false;
    // The file is one of the lookup databases, whose names a main database may not take.
    bool lookupDatabase = false;
};

// The preference "BackupCount", held to 0 to 9.
int EarlierVersionsPreference();

// The stages of a save, in order, as reported to the progress callback before
// each one.
enum class SaveStage {
    CreateTemporary, // the new file is made
    WriteContent,    // the content is written into it
    FinishTemporary, // it is flushed to the disk and closed
    ShiftVersions,   // earlier versions move up one number
    KeepVersion1,    // the old file gets its second name as version 1
    Replace,         // the new file takes the old one's place
};

typedef std::function<void(CArchive& ar)> SaveContentProc;
// Writes the content into the new file itself; false when it failed after reporting the
// failure (the save then ends without a further message).
typedef std::function<bool(CFile& file)> SaveFileContentProc;
typedef std::function<void(SaveStage stage)> SaveProgressProc;

// Saves into path what writeContent writes. Shows its own messages for every
// failure and answers FALSE; the file at path (if any) is then the one from
// before the save. An empty path fails at once without a message; a file name
// without "." is refused. progress (may be empty) hears each stage before it
// starts; an exception it throws fails that stage. Temporary files that a save
// stopped dead left in the folder are removed first (RemoveLeftoverSaveFiles).
BOOL SaveThroughTemporaryFile(const char* path, const SaveContentProc& writeContent, const SaveOptions& options,
                              const SaveProgressProc& progress = {});
BOOL SaveThroughTemporaryFile(const char* path, const SaveFileContentProc& writeFile, const SaveOptions& options,
                              const SaveProgressProc& progress = {});

// Removes from folder the temporary files that saves stopped dead (a kill, a power cut)
// left behind: this user's regular files named as a save names its temporary file and that
// no save, in this program or another, holds marked in use. Any other file stays, whatever
// its name. The number removed. Every save does this, and so does every open of a database.
int RemoveLeftoverSaveFiles(const char* folder);

// Creates and opens for writing a new file "<folder>/<prefix><eight random hex digits>":
// made only when the name is free, never through a link in its place, readable by the
// user alone (0600). Another ending is tried while a name is taken; FALSE when the folder
// refuses the file, with the error of the last attempt in error (when given).
bool CreateFileWithRandomName(const CString& folder, const CString& prefix, CFile& file, CString& path,
                              CFileException* error);

// The name of earlier version number (1 to 9) of path. When the name ends in an
// escaped character, that character (not a byte of its escape) is the one
// replaced.
CString EarlierVersionName(const char* path, int number);

// Keeps the file at path as earlier version 1, moving the older ones up and
// dropping version count; the file at path itself stays where it is. FALSE
// (after a message) when a version cannot be moved or made. Does nothing when
// count is 0 or when one of the version names is path itself (a name ending in
// such a digit).
BOOL RotateEarlierVersions(const char* path, int count);
