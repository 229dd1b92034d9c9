// Where the animal's commands appear: the Record, Tag and Tools menus of the animal list
// (rebuilt each time they open, for the selected animal or the register's prototype) and
// the animal's context menu. The menus hold plain command ids; the list routes each to the
// selected animal, which answers through its command objects.
#include "animals/animal_record.h"
#include "animals/commands/animal_commands.h"
#include "animals/commands/tag_relatives_dlg.h"
#include "platform/menus/menu.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <vector>

namespace {

constexpr UINT kCmdAddLitter = 35284;

// 0 is a separator.
const std::vector<UINT> kSearchItems = {35012, 0, 35014, 35018, 35013, 35016, 0,
                                        35015, 35021, 35017, 35020, 33001, 35011, 35019};
const std::vector<UINT> kTagItems = {35024, 0, 35026, 35030, 35025, 35028, 0,
                                     35027, 35033, 35029, 35032, 33002, 35023, 35031};
const std::vector<UINT> kAddItems = {35007, 35009, 35006, 35010, 33000, 35005, 35008};

CString ItemText(UINT id)
{
    CString text;
    if (!GetRegisteredMenuItemText(id, text))
        text.Format("Command %u", id);
    return ExpandMenuTerms(text);
}

void AppendItem(CMenu& menu, UINT id)
{
    if (id == 0)
        menu.AppendMenu(MF_SEPARATOR);
    else
        menu.AppendMenu(MF_STRING, id, ItemText(id));
}

void AppendPopup(CMenu& menu, const char* caption, const std::vector<UINT>& ids)
{
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT id : ids)
        AppendItem(popup, id);
    if (menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()),
                        ExpandMenuTerms(caption)))
        popup.Detach();
}

void SeparateIfAny(CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
}

} // namespace

void CAnimalRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable*)
{
    SeparateIfAny(menu);
    AppendItem(menu, kCmdRecordAnimalPurchase);
    AppendItem(menu, kCmdRecordAnimalSale);
    menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, kCmdAddLitter);
}

void CAnimalRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable*)
{
    SeparateIfAny(menu);
    AppendPopup(menu, "Search For Associated Records", kSearchItems);
    AppendPopup(menu, "Tag Associated Records", kTagItems);
    AppendPopup(menu, "Add Associated Record", kAddItems);
}

void CAnimalRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable*)
{
    SeparateIfAny(menu);
    AppendPopup(menu, "~Father~", {35318, 35319, 35320});
    AppendPopup(menu, "~Mother~", {35321, 35322, 35323});
    AppendPopup(menu, "Breeder", {35324, 35325, 35326});
    AppendPopup(menu, "Owner", {35327, 35328, 35329});
    menu.AppendMenu(MF_SEPARATOR);
    AppendPopup(menu, "Search For Associated Records", kSearchItems);
    AppendPopup(menu, "Add Associated Record", kAddItems);
    menu.AppendMenu(MF_SEPARATOR);
}

void CAnimalRecord::AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_SEPARATOR);
    AppendItem(advanced, kCmdTagAncestors);
    AppendItem(advanced, kCmdTagDescendants);
}

void CAnimalRecord::AppendReportMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendItem(menu, kCmdRecordAnimalPurchase);
    AppendItem(menu, kCmdRecordAnimalSale);
    menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, kCmdAddLitter);
    menu.AppendMenu(MF_SEPARATOR);
}
