// The commands over configuration data: Configure > Reset Configuration Data and File >
// Import > Configuration Data, 128 items each. The reset item and the import item with the
// same menu text carry the same category; each command object only carries it to the
// database, which decides whether the category stands for anything and does the work.
#pragma once

#include "ui/commands/command_object.h"

class CMainDatabaseDoc;

class CResetConfigDataCommand : public CCommandObject {
public:
    CResetConfigDataCommand(CMainDatabaseDoc* doc, UINT id, int category);
    BOOL IsEnabled() override;
    void Execute() override;

    CMainDatabaseDoc* m_pDoc;
    int m_nCategory;
};

class CImportConfigDataCommand : public CCommandObject {
public:
    CImportConfigDataCommand(CMainDatabaseDoc* doc, UINT id, int category);
    BOOL IsEnabled() override;
    void Execute() override;

    CMainDatabaseDoc* m_pDoc;
    int m_nCategory;
};

// One row per category, 0 to 127 in order: its reset and import command ids.
struct ConfigDataCommand {
    int category;
    UINT resetId;
    UINT importId;
};
extern const ConfigDataCommand kConfigDataCommands[128];

// Puts the command and update handlers of the 256 commands into the document's command map.
void MapConfigDataCommands(CMainDatabaseDoc& doc);
