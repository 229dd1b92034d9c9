// The menus of a pairing record (a mating or a trial mating) laid out the same way for both:
// its own command at the head of the context menu, the Search and Tag submenus of its
// related records, the Linked Records submenu of its parents, the parents' submenus in the
// Record menu, and the tag commands of the Tag menu. Each type names its own commands.
#pragma once

#include "platform/base/types.h"

#include <vector>

class CContextCommandTable;
class CMenu;
class CRecord;

struct PairingMenuIds {
    int fatherField;
    int motherField;
    // The type's own command at the head of its context menu.
    UINT typeCommand;
    // The related-records commands of the Search and Tag submenus (0 a separator).
    std::vector<UINT> searchItems;
    std::vector<UINT> tagItems;
    UINT tagAncestors;
    UINT tagDescendants;
};

// The type's own command; inside another record's menu (the Linked Records of an animal, say)
// its id goes through the table, so that it acts on this record and not the one selected.
void AppendPairingTypeCommand(CRecord& record, CMenu& menu, CContextCommandTable* table, const PairingMenuIds& ids);
void AppendPairingAssociatedMenus(CRecord& record, CMenu& menu, CContextCommandTable* table, const PairingMenuIds& ids);
void AppendPairingRecordMenuSubmenus(CRecord& record, CMenu& menu, CContextCommandTable* table,
                                     const PairingMenuIds& ids);
void AppendPairingTagMenuCommands(CMenu& menu, CMenu& advanced, const PairingMenuIds& ids);
