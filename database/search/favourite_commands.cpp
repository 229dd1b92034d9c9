#include "database/search/favourite_commands.h"

#include "lists/items/named_item_steps.h"
#include "database/search/record_search.h"
#include "platform/collections/coll_maps.h"

BOOL AddLastSearchToFavourites(CRecordRegister& reg, BOOL tag, const CSelectionCriteria& criteria,
                               const CSortOrder* order, const CColumnDefList* columns, CWnd* parent)
{
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    if (!searches.CanAddFavourite(tag))
        return FALSE;
    const CString kind = GetFavouriteSingularName(tag);
    CMapStringToString names;
    for (const CFavouriteSearch& favourite : searches.Favourites(tag))
        names.SetAt(favourite.m_strName, "");
    CString name = "New " + kind;
    if (!PromptNewItemName(name, parent, kind, names))
        return FALSE;
    return searches.AddFavourite(reg, tag, name, criteria, order, columns);
}
