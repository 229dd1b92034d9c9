// A page window without a visible selector whose pages all show the current record of one
// register: the right-hand pane's page of a record type. The record list of the type tells
// it of every new current record; it passes the record on to each page that shows records
// and to page windows of its own kind nested in it.
//
// The design-mode flag lives here too: it is set while a document form is being designed,
// and every way to another record type or form refuses while it is set.
#pragma once

#include "ui/windows/tab_container.h"

class CCommandHandlerSet;

class CRecordIndex;
class CRecordRegister;

// A page that shows the current record of a register (the form views).
class CRecordShowingPage {
public:
    virtual ~CRecordShowingPage() = default;
    virtual void ShowRecordOf(CRecordRegister* reg, CRecordIndex* index, DWORD record) = 0;
};

class CRecordPagesWnd : public CTabContainerWnd {
    DECLARE_DYNAMIC(CRecordPagesWnd)
public:
    // Passes the record to every page, in page order.
    virtual void SetRecord(CRecordRegister* reg, CRecordIndex* index, DWORD record);
};

// Set while a document form is being designed (only the document form view sets it).
extern int g_designMode;
// The information box of the places that refuse while a form is designed.
void ShowFinishDesignNotice();
// The commands that are unavailable while a form is being designed: start-up adds their ids
// once; the set greys them while the flag is set and leaves their check marks alone.
CCommandHandlerSet& DesignModeCommands();
