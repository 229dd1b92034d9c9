// What the shell does with the breed and animal-title databases, which live in a folder
// above it: register their record types and open the databases at start-up, close them at
// exit, and run their Configure commands. The lookup databases' owner installs these once,
// from the program's composition root; until then each does nothing.
#pragma once

class CDatabaseDoc;
class CWnd;

struct LookupDatabaseServices {
    void (*registerTypes)() = nullptr;
    void (*openDatabases)() = nullptr;
    void (*closeDatabases)() = nullptr;
    void (*configureBreeds)(CDatabaseDoc* context, CWnd* parent) = nullptr;
    void (*configureTitles)(CDatabaseDoc* context, CWnd* parent) = nullptr;
};

void SetLookupDatabaseServices(const LookupDatabaseServices& services);
const LookupDatabaseServices& GetLookupDatabaseServices();
