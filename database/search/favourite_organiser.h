// Organise Favourites: the list editor over a register's favourite searches (or favourite
// tag searches). Favourites are not kept as settings strings: each item passes its
// favourite through the organiser's working favourite, and the organiser keeps the
// favourites themselves beside their names.
#pragma once

#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item.h"
#include "database/search/record_search.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

#include <vector>

class CFavouriteSearchEditorDlg;
class CRecordRegister;
class CWnd;

// Image codes of the favourites: those of the search and tag search commands.
constexpr LONG kFavouriteSearchImage = 88;
constexpr LONG kFavouriteTagSearchImage = 89;

// One favourite as the organiser's item.
class CFavouriteSearchList : public CNamedItem {
    DECLARE_DYNCREATE(CFavouriteSearchList)
public:
    CFavouriteSearchList() = default;

    CConfigItemBase* Clone() const override;
    // Same image code, same organiser and equal favourites.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    // Hands the favourite to the organiser's working favourite; the settings string is a
    // placeholder.
    void SaveToString(CString& text) override;
    // Takes a copy of the organiser's working favourite, whatever the text.
    BOOL LoadFromString(const char* text) override;
    void GetDescription(CString& text) override;
    // A tag search: its criteria in the Search And Tag dialog (a favourite needs at least
    // one condition); a search: its criteria, sort order and columns in the search wizard.
    // Context is the register, extra the tag flag. TRUE when OK replaced them.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    CFavouriteSearch m_favourite;
    CFavouriteSearchEditorDlg* m_pOrganiser = nullptr;
};

class CFavouriteSearchEditorDlg : public CListEditorDlg {
    DECLARE_DYNAMIC(CFavouriteSearchEditorDlg)
public:
    // maxItems: New and Duplicate stay unavailable while the list holds that many.
    CFavouriteSearchEditorDlg(CRecordRegister& reg, BOOL tag, int maxItems, CWnd* parent);

    // Shows the names of the favourites the owner put in m_favourites; after OK each
    // favourite carries the name at its place in m_names.
    INT_PTR DoModal() override;

    void OnPrototypeCreated() override;
    void OnItemDeleted(const char* name) override;
    void OnItemDuplicated(const char* sourceName, const char* newName) override;
    void OnItemUpdated(const char* name) override;
    void OnItemNameChanged(const char* oldName, const char* newName) override;
    void OnItemAdded(const char* name) override;
    void OnBeforeLoadItem(const char* name) override;

    BOOL m_bTag;
    // The favourite being passed between an item and the list.
    CFavouriteSearch m_working;
    // The favourites' names and the favourites, in list order.
    CStringArray m_names;
    std::vector<CFavouriteSearch> m_favourites;

private:
    // The place of the name (exact comparison), -1 when it is not in the list.
    int IndexOf(const char* name) const;
    LONG ImageCode() const { return m_bTag ? kFavouriteTagSearchImage : kFavouriteSearchImage; }
};

// "Organise Favourites..." (tag FALSE) and "Organise Favourite Tag Searches" (tag TRUE):
// the organiser over copies of the register's list; on OK they replace the list and the
// document is marked modified, on Cancel nothing changes. TRUE after OK.
BOOL OrganiseFavourites(CRecordRegister& reg, BOOL tag, CWnd* parent);
