// The import layouts of one record type: a named-item list of layout names and settings
// strings, saved with the database. Beside the layouts the user makes (through the organiser,
// Configure > Advanced > Text File Import Layouts..., or "Import Layouts..." of the text
// import, or the layout chooser), each record type has standard layouts that read back its
// standard exports; they are added whenever they are missing, like the export layouts.
#pragma once

#include "lists/items/doc_item_list.h"

class CImportLayoutList : public CRecordTypeItemList {
    DECLARE_DYNAMIC(CImportLayoutList)
public:
    CImportLayoutList();
    ~CImportLayoutList() override;

    // Adds each standard layout of the owning register's record type that the list lacks; a
    // name the list has keeps its stored settings. The context is the register.
    void FillDefaults(CObject* context) override;
    void AddStandardLayouts(CRecordRegister& reg);
    // As for export layouts: the standard layouts that may not be edited, then those that
    // may not be deleted or renamed.
    void GetFixedItemNames(CStringArray& names) const override;
    void GetReadOnlyItemNames(CStringArray& names) const override;

    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// Gives every register an import layout list of this class; start-up calls it once.
void InstallImportLayoutLists();
