#include "genetics/rules/genetics_files.h"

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
    return JoinPath(ProgramFolder(), "StandardGenetics");
}

void SetGeneticsFolders(const char* programFolder, const char* userFolder)
{
    Folders& folders = Override();
    folders.overridden = (programFolder && *programFolder) || (userFolder && *userFolder);
    folders.program = programFolder ? programFolder : "";
    folders.user = userFolder ? userFolder : "";
}
