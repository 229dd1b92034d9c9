// The import layouts of one record type: a named-item list of layout names and settings
// strings, saved with the database. No record type has standard import layouts: every
// layout is one the user made, through the organiser (Configure > Advanced > Text File
// Import Layouts..., or "Import Layouts..." of the text import) or the layout chooser.
#pragma once

#include "lists/items/doc_item_list.h"

class CImportLayoutList : public CRecordTypeItemList {
    DECLARE_DYNAMIC(CImportLayoutList)
public:
    CImportLayoutList();
    ~CImportLayoutList() override;

    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// Gives every register an import layout list of this class; start-up calls it once.
void InstallImportLayoutLists();
