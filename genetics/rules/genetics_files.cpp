/*
 * Builds the paths of the genetics files from the user's folder and the program's. Reading looks
 * for an existing user copy first, while writing picks the folder without looking for the file, so
 * a file once written there is the one read afterwards. Both folders are asked for through one
 * shared override on each call, so a change takes effect from the next path built.
 */
#include "genetics/rules/genetics_files.h"

#include "core/crypto/checksums.h"
#include "core/files/paths.h"
#include "platform/base/system.h"

namespace {

struct Folders {
    bool overridden = false;
    CString program;
    CString user;
};

Folders& Override()
{
    static Folders folders;
    return folders;
}

CString ProgramFolder()
{
    return Override().overridden ? Override().program : VlGetProgramFolder();
}

CString UserFolder()
{
    return Override().overridden ? Override().user : VlGetUserDataFolder();
}

// The name of the standard configurations folder ("StandardGenetics") is kept scrambled and
// built once, when it is first asked for.
const BYTE kFolderPad[16] = {0x25, 0x50, 0x9E, 0x2A, 0x5F, 0x75, 0xB5, 0x85,
                             0x74, 0x70, 0x4A, 0x2E, 0x5D, 0x3C, 0xB3, 0xA1};
const BYTE kFolderBlock[16] = {0x76, 0x24, 0xFF, 0x44, 0x3B, 0x14, 0xC7, 0xE1,
                               0x33, 0x15, 0x24, 0x4B, 0x29, 0x55, 0xD0, 0xD2};

const CString& StandardFolderName()
{
    static const CString name = UnscrambleString(kFolderPad, kFolderBlock, int(sizeof(kFolderBlock)));
    return name;
}

} // namespace

CString GetGeneticsReadPath(const char* name)
{
    const CString user = UserFolder();
    if (!user.IsEmpty()) {
        const CString own = JoinPath(user, name);
        if (FileExists(own))
            return own;
    }
    return JoinPath(ProgramFolder(), name);
}

CString GetGeneticsWritePath(const char* name)
{
    const CString user = UserFolder();
    return JoinPath(user.IsEmpty() ? ProgramFolder() : user, name);
}

CString GetStandardGeneticsFolderPath()
{
    return JoinPath(ProgramFolder(), StandardFolderName());
}

void SetGeneticsFolders(const char* programFolder, const char* userFolder)
{
    Folders& folders = Override();
    // One folder given is enough to replace both. With only a program folder set, the user folder
    // counts as empty, and reads and writes both go to that program folder.
    folders.overridden = (programFolder && *programFolder) || (userFolder && *userFolder);
    folders.program = programFolder ? programFolder : "";
    folders.user = userFolder ? userFolder : "";
}
