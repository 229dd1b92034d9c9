// The map of the menu items that stand for commands of particular records: the Record and
// Tag menus of a record list, its context menu and the popups a record type builds ("Go To
// %s", "Tag %s", "Update %s"). Each item gets a dynamic id from 55000 upwards, and a chosen
// id is routed to the record it stands for with its real command, so that one popup can
// hold commands of several records. The owner empties the map and binds it to its
// document every time it rebuilds the menus that use it.
#pragma once

#include "store/registers/context_command_table.h"

struct AFX_CMDHANDLERINFO;
class CRegisterSet;

class CRecordCommandMap : public CContextCommandTable {
public:
    // No document, no entries; the next id handed out is the first.
    void Reset(CRegisterSet* document = nullptr)
    {
        RemoveAll();
        m_pDocument = document;
    }
    UINT GetFirstId() const { return kFirstId; }
    // Routes a dynamic id to its record: FALSE for an id outside the map, an entry without
    // a record or whose record has gone, or a register inside a change transaction.
    BOOL Dispatch(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    CRegisterSet* m_pDocument = nullptr;
};
