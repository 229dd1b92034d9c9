// Where the animal's commands appear: the Record, Tag and Tools menus of the animal list
// (rebuilt each time they open, for the selected animal or the register's prototype) and
// the animal's context menu. The menus hold plain command ids; the list routes each to the
// selected animal, which answers through its command objects.
#include "animals/animal_record.h"
#include "animals/commands/analysis_commands.h"
#include "animals/commands/animal_commands.h"
#include "animals/commands/tag_relatives_dlg.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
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
    return RecordMenuItemText(id);
}

void AppendItem(CMenu& menu, UINT id)
{
    AppendRecordMenuItem(menu, id);
}

void AppendPopup(CMenu& menu, const char* caption, const std::vector<UINT>& ids)
{
    AppendRecordMenuPopup(menu, caption, ids);
}

void SeparateIfAny(CMenu& menu)
{
    SeparateRecordMenu(menu);
}

// The records an animal's links lead to: a link field of the animal and, when not 0, a link
// field of the record it leads to; 0 and 0 is a separator. The simplified entry sheet shows
// only the first breeder and owner, and so does this menu.
using LinkPair = LinkedRecordsEntry;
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

void AppendAnimalLinkedRecordsMenu(CAnimalRecord& animal, CMenu& menu, CContextCommandTable* table)
{
    static const std::vector<LinkPair> full = FullLinkedRecords();
    AppendLinkedRecordsSubmenu(animal, menu, table, UseSimplifiedAnimalEntSheet ? kLinkedSimplified : full);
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
    // The genetic analyses, those the genetics offers, after a separator: the Tools menu
    // keeps its Advanced submenu up to its first separator when it is rebuilt, so what the
    // animal puts there goes again each time and never doubles.
    bool analyses = false;
    for (UINT id :
         {kCmdCovarianceRelatives, kCmdCovarianceTraits, kCmdGeneFrequencyAnalysis, kCmdGeneProbabilityAnalysis})
        if (MakeGeneticAnalysisCommand(this, id)) {
            if (!analyses)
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
