// What the shell does with the breed and animal-title databases, which live in a folder
// above it: register their record types and open the databases at start-up, close them at
// exit, and run their Configure commands. The lookup databases' owner installs these once,
// from the program's composition root; until then each does nothing.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CDatabaseDoc;
class CNamedStringMap;
class CStringArray;
class CWnd;

struct LookupDatabaseServices {
    void (*registerTypes)() = nullptr;
    void (*openDatabases)() = nullptr;
    void (*closeDatabases)() = nullptr;
    void (*configureBreeds)(CDatabaseDoc* context, CWnd* parent) = nullptr;
    void (*configureTitles)(CDatabaseDoc* context, CWnd* parent) = nullptr;
    // Backup and restore, for one database (kLookupBreeds or kLookupTitles): the path of
    // its file; whether a file reads as that database (a failure is reported to the user,
    // and the file is only read); the open database read again from its file (closed,
    // then opened). Without them the backup and the restore leave the lookup databases out.
    CString (*databaseFilePath)(int which) = nullptr;
    BOOL (*readsAsDatabase)(int which, const char* path) = nullptr;
    void (*reopenDatabase)(int which) = nullptr;
    // The databases' part of a new sample database: their sample breeds and titles (added to
    // them when missing) and the terms the sample animals are written with go into the map,
    // and the name of each entry added for them into added. Without it the sample animals
    // take the shell's own words.
    void (*addSampleEntries)(CNamedStringMap& map, CStringArray& added) = nullptr;
};

constexpr int kLookupBreeds = 0;
constexpr int kLookupTitles = 1;

void SetLookupDatabaseServices(const LookupDatabaseServices& services);
const LookupDatabaseServices& GetLookupDatabaseServices();
