// Where the animal's commands appear: the Record, Tag and Tools menus of the animal list
// (rebuilt each time they open, for the selected animal or the register's prototype) and
// the animal's context menu. The menus hold plain command ids; the list routes each to the
// selected animal, which answers through its command objects.
#include "animals/animal_record.h"
#include "animals/commands/analysis_commands.h"
#include "animals/commands/animal_commands.h"
#include "animals/commands/tag_relatives_dlg.h"
#include "platform/menus/menu.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <vector>

namespace {

constexpr UINT kCmdAddLitter = 35284;
constexpr UINT kCmdShowRecordsWizard = 35302;

// 0 is a separator.
const std::vector<UINT> kSearchItems = {35012, 0,     35014, 35018, 35013, 35016, 0,
                                        35015, 35021, 35017, 35020, 33001, 35011, 35019};
const std::vector<UINT> kTagItems = {35024, 0,     35026, 35030, 35025, 35028, 0,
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

// The records an animal's links lead to: a link field of the animal and, when not 0, a link
// field of the record it leads to; 0 and 0 is a separator. The simplified entry sheet shows
// only the first breeder and owner, and so does this menu.
struct LinkPair {
    int field, further;
};
const std::vector<LinkPair> kLinkedSimplified = {
    {kAnimalFieldBreeder, 0},
    {kAnimalFieldOwner, 0},
    {kAnimalFieldUsualVet, 0},
    {0, 0},
    {kAnimalFieldFather, 0},
    {kAnimalFieldFather, kAnimalFieldBreeder},
    {kAnimalFieldFather, kAnimalFieldOwner},
    {0, 0},
    {kAnimalFieldMother, 0},
    {kAnimalFieldMother, kAnimalFieldBreeder},
    {kAnimalFieldMother, kAnimalFieldOwner},
};
// The full sheet's three breeders and three owners, of the animal and of each parent.
const int kOwnersAndBreeders[] = {kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3,
                                  kAnimalFieldOwner,   kAnimalFieldAdditionalOwner2,   kAnimalFieldAdditionalOwner3};

std::vector<LinkPair> FullLinkedRecords()
{
    std::vector<LinkPair> pairs;
    for (int field : kOwnersAndBreeders)
        pairs.push_back({field, 0});
    pairs.push_back({kAnimalFieldUsualVet, 0});
    for (int parent : {kAnimalFieldFather, kAnimalFieldMother}) {
        pairs.push_back({0, 0});
        pairs.push_back({parent, 0});
        for (int field : kOwnersAndBreeders)
            pairs.push_back({parent, field});
    }
    return pairs;
}

// Copies the items of one of the program's owner-drawn menus into a plain menu, submenus
// as plain copies; the states (greyed empty submenus) go with them.
void CopyMenuItems(const CMenuEx& from, CMenu& to)
{
    for (int i = 0; i < from.GetMenuItemCount(); ++i) {
        // Items the menu draws itself carry their text in its records; plain items put in
        // by a record type (its own commands) carry it in the menu.
        CString text;
        const int own = from.IndexOfShownPosition(i);
        if (own >= 0)
            text = from.m_items[std::size_t(own)]->m_strText;
        else
            from.GetMenuString(UINT(i), text, MF_BYPOSITION);
        const UINT state = from.GetMenuState(UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
        if (CMenuEx* sub = from.GetSubMenu(i)) {
            CMenu copy;
            copy.CreatePopupMenu();
            CopyMenuItems(*sub, copy);
            if (to.AppendMenu(MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(copy.GetSafeHmenu()), text))
                copy.Detach();
        } else if (from.GetMenuItemID(i) == 0) {
            to.AppendMenu(MF_SEPARATOR);
        } else {
            to.AppendMenu(MF_STRING | state, from.GetMenuItemID(i), text);
        }
    }
}

// The "Linked Records" submenu: one submenu per link of the table with the commands of the
// record it leads to, each routed through the table to that record.
void AppendAnimalLinkedRecordsMenu(CAnimalRecord& animal, CMenu& menu, CContextCommandTable* table)
{
    static const std::vector<LinkPair> full = FullLinkedRecords();
    const std::vector<LinkPair>& chosen = UseSimplifiedAnimalEntSheet ? kLinkedSimplified : full;
    std::vector<DWORD> flat;
    for (const LinkPair& pair : chosen) {
        flat.push_back(DWORD(pair.field));
        flat.push_back(DWORD(pair.further));
    }
    const int count = int(chosen.size());
    const DWORD* pairs = flat.data();
    if (IsMenuEx(&menu)) {
        auto& ex = static_cast<CMenuEx&>(menu);
        CMenuEx* popup = ex.CreateSubMenu();
        animal.AppendAssociatedRecordsMenu(*popup, table, count, pairs);
        animal.AppendLinkedRecordsMenu(ex, popup);
        return;
    }
    CMenuEx linked;
    linked.CreatePopupMenu();
    animal.AppendAssociatedRecordsMenu(linked, table, count, pairs);
    CMenu popup;
    popup.CreatePopupMenu();
    CopyMenuItems(linked, popup);
    const UINT state = popup.GetMenuItemCount() == 0 ? (MF_GRAYED | MF_DISABLED) : 0;
    if (menu.AppendMenu(MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()),
                        "Linked Records"))
        popup.Detach();
}

} // namespace

void CAnimalRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    SeparateIfAny(menu);
    // These menus also show inside another record's Linked Records submenu (a father's,
    // say): there the ids go through the table so that they act on this animal, not on the
    // animal selected in the list.
    const bool routed = table && m_pRegister && m_nRecordNumber >= 0 && DWORD(m_nRecordNumber) < kNoRecord &&
        m_pRegister->m_pPrototype != this;
    for (UINT id : {kCmdRecordAnimalPurchase, kCmdRecordAnimalSale}) {
        if (routed)
            menu.AppendMenu(MF_STRING, table->AddRelatedRecordsEntry(id, int(m_pRegister->m_nIndex), m_nRecordNumber),
                            ItemText(id));
        else
            AppendItem(menu, id);
    }
    menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, kCmdAddLitter);
}

void CAnimalRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    SeparateIfAny(menu);
    AppendPopup(menu, "Search For Associated Records", kSearchItems);
    AppendPopup(menu, "Tag Associated Records", kTagItems);
    AppendPopup(menu, "Add Associated Record", kAddItems);
    AppendAnimalLinkedRecordsMenu(*this, menu, table);
}

void CAnimalRecord::AppendDataEntryMenuCommands(CMenu& menu)
{
    // Quick entry opens the compact dialog; while the simplified sheet is the usual one,
    // advanced entry is the way to the full record sheet.
    menu.AppendMenu(MF_SEPARATOR);
    for (UINT id : {34465u, 34464u, 34466u})
        AppendItem(menu, id);
    if (UseSimplifiedAnimalEntSheet) {
        menu.AppendMenu(MF_SEPARATOR);
        for (UINT id : {34468u, 34467u, 34469u})
            AppendItem(menu, id);
    }
}

void CAnimalRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    SeparateIfAny(menu);
    AppendPopup(menu, "~Father~", {35318, 35319, 35320});
    AppendPopup(menu, "~Mother~", {35321, 35322, 35323});
    AppendPopup(menu, "Breeder", {35324, 35325, 35326});
    AppendPopup(menu, "Owner", {35327, 35328, 35329});
    menu.AppendMenu(MF_SEPARATOR);
    AppendPopup(menu, "Search For Associated Records", kSearchItems);
    AppendPopup(menu, "Add Associated Record", kAddItems);
    AppendAnimalLinkedRecordsMenu(*this, menu, table);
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

void CAnimalRecord::AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    // The genetic analyses, those the genetics offers.
    bool analyses = false;
    for (UINT id :
         {kCmdCovarianceRelatives, kCmdCovarianceTraits, kCmdGeneFrequencyAnalysis, kCmdGeneProbabilityAnalysis})
        if (MakeGeneticAnalysisCommand(this, id)) {
            if (!analyses && advanced.GetMenuItemCount() > 0)
                advanced.AppendMenu(MF_SEPARATOR);
            analyses = true;
            AppendItem(advanced, id);
        }
    AppendItem(menu, kCmdRecordAnimalPurchase);
    AppendItem(menu, kCmdRecordAnimalSale);
    menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, kCmdAddLitter);
    // The show records' wizard, a command of the database; greyed until the show records
    // put it in.
    AppendItem(menu, kCmdShowRecordsWizard);
    menu.AppendMenu(MF_SEPARATOR);
}
