// The export layouts of one record type: a named-item list of layout names and settings
// strings, saved with the database. The record type's standard layouts ("Main details",
// "Main details, no headings" and, for animals, "Names and parents") are added whenever they
// are missing; those registered as read-only cannot be edited, and none is fixed, so each
// may be renamed or deleted and comes back under its own name.
//
// A database saved when the standard layouts had their former names ("Sample",
// "CustomSample", "FSpeed") holds them under those names: as long as such a layout is as the
// program made it, it takes its present name when the list is filled; one the user changed
// keeps the old name beside the new standard layout. A setting that still names a layout by
// its former name finds it under the present one (FindLayoutName).
#pragma once

#include "lists/items/doc_item_list.h"

class CExportLayoutList : public CRecordTypeItemList {
    DECLARE_DYNAMIC(CExportLayoutList)
public:
    CExportLayoutList();
    ~CExportLayoutList() override;

    // Adds each standard layout of the owning register's record type that the list lacks; a
    // name the list has keeps its stored settings. The context is the register.
    void FillDefaults(CObject* context) override;
    void AddStandardLayouts(CRecordRegister& reg);
    // The name under which the list holds the layout a setting names: the name itself when
    // the list has it, else the present name of the standard layout that was once called
    // so; the name as given when the list has neither.
    CString FindLayoutName(const char* name) const;
    // The names whose properties may not be edited: the framework's, then the record type's
    // standard layouts registered as read-only ("Sample", "FSpeed").
    void GetFixedItemNames(CStringArray& names) const override;
    // The names that may not be deleted or renamed: the framework's own, then the standard
    // layouts registered as fixed (none). The read-only standard layouts are not among
    // them: a user may delete or rename "Sample", which then comes back.
    void GetReadOnlyItemNames(CStringArray& names) const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// Gives every register an export layout list of this class; start-up calls it once.
void InstallExportLayoutLists();
