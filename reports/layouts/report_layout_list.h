// The report layouts of one record type: a named-item list of layout names and settings
// strings, saved with the database. It starts with the record type's standard layouts
// (some of which may not be changed, renamed or deleted) and lets the user organise layouts
// of their own.
#pragma once

#include "lists/items/doc_item_list.h"

class CNamedItem;
class CMapStringToString;

class CReportLayoutList : public CRecordTypeItemList {
    DECLARE_DYNAMIC(CReportLayoutList)
public:
    CReportLayoutList();
    ~CReportLayoutList() override;

    // Adds each standard layout of the owning register's record type that the list lacks;
    // a layout already there keeps its stored settings. The context is the register.
    void FillDefaults(CObject* context) override;
    void AddBuiltInItems(CRecordRegister& reg);
    // The framework's names followed by the record type's fixed standard layouts.
    void GetFixedItemNames(CStringArray& names) const override;
    // The fixed names followed by the record type's protected standard layouts: these are
    // marked "*" in the organiser.
    void GetReadOnlyItemNames(CStringArray& names) const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// Loads the item from the settings stored under the name (exact); TRUE only when the name
// is there and its settings read.
BOOL LoadNamedItem(CNamedItem& item, const CMapStringToString& settings, const char* name);
