// What the shell does with the breed and animal-title databases, which live in a folder
// above it: register their record types and open the databases at start-up, close them at
// exit, and run their Configure commands. The lookup databases' owner installs these once,
// from the program's composition root; until then each does nothing.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CDatabaseDoc;
class CNamedStringMap;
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
    // The sample data of a new database: each open database adds the sample breeds (or
    // titles) it lacks, puts the terms the sample records are written with into terms
    // (a key already there takes the new value) and the names of the entries it added into
    // added. Without it the sample animals have no breed and no title.
    void (*addSampleEntries)(CNamedStringMap& terms, CStringArray& added) = nullptr;
};

constexpr int kLookupBreeds = 0;
constexpr int kLookupTitles = 1;

void SetLookupDatabaseServices(const LookupDatabaseServices& services);
const LookupDatabaseServices& GetLookupDatabaseServices();
