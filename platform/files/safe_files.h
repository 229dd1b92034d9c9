// File operations where following a symbolic link or reusing an existing name would let
// another user of the machine redirect the program: private temporary folders, files
// created only when new, and the test whether a folder entry is a link.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <string>

class CFile;

// TRUE when the entry itself (not what it points to) is a symbolic link.
BOOL VlIsSymbolicLink(const char* path);
// A new folder "<parent>/<prefix>XXXXXX" with a unique ending, readable only by the user
// (mode 0700); its path, or an empty text when it cannot be made.
CString VlMakePrivateFolder(const char* parent, const char* prefix);
// Creates an empty file that must not exist yet, not following a link in its place
// (mode 0600). FALSE when the name is taken or the file cannot be made.
BOOL VlCreateNewFile(const char* path);
// A second name for an existing file (a hard link): both names then hold the same bytes, and
// neither is ever absent while the other is renamed over. Refuses when newName exists and
// does not follow a link at existing. FALSE (last error set) when the file system has no
// hard links or the names lie on different file systems.
BOOL VlMakeHardLink(const char* existing, const char* newName);
// Before a new file takes another's place by rename (native paths): gives the new file the
// permission bits of the file at target, and its group where the user may set it, so a save
// never changes who may read the file; when nothing is at target yet, the bits a newly
// created file gets (0666 less the user's umask). A file made private while it was being
// written would otherwise carry its 0600 over to the saved name. FALSE when the bits could
// not be set (the new file keeps its own).
bool VlGiveReplacedFileMode(const std::string& nativeNewFile, const std::string& nativeTarget);
// The process's file-creation mask, read without changing it.
unsigned VlCurrentUmask();
// Writes the folder's list of names to the disk, so that a rename or a new name inside it
// survives a power cut. FALSE when the folder cannot be opened or synced.
BOOL VlSyncFolder(const char* folder);

// Marks an open file as being written by this process until it is closed: an advisory lock
// the system drops when the process ends, however it ends. FALSE when it cannot be taken.
BOOL VlMarkFileInUse(CFile& file);
// Removes this user's regular files in folder whose names begin with prefix (and, when
// isOwnName is given, that it takes for names of the writer's own making) and that no open
// file marks in use (VlMarkFileInUse): what a writer stopped dead left behind. Links,
// folders and other users' files stay. The number removed.
int VlRemoveAbandonedFiles(const char* folder, const char* prefix, bool (*isOwnName)(const char* name) = nullptr);
// Gives the file at copy the permission bits a file taking target's place gets
// (VlGiveReplacedFileMode), less every bit the file at source lacks, and, when it belongs
// to another group than source, no group bits: a copy is never readable by more people
// than its source. Then renames it to target. FALSE (last error set) when the source
// cannot be read or the bits cannot be set (nothing is renamed then) or the rename fails.
BOOL VlReplaceCopyByRename(const char* copy, const char* target, const char* source);
