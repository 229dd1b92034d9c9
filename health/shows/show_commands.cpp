// The show record's commands: show or tag the show records of the same animal, judge,
// animal and judge, show, or show and class; and where they appear (its context menu, the
// show list's Record, Tag and Tools menus, the Show Records Wizard, the advanced data entry
// of the full sheet while the simplified one is in use, and the Linked Records submenu of
// its animal, that animal's breeders and owners, and its judges).
#include "animals/animal_record.h"
#include "health/shows/show_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_commands.h"
#include "records/common/record_menus.h"
#include "shell/record_types.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"

#include <memory>
#include <vector>

namespace {

const std::vector<UINT> kSearchItems = {kCmdShowSearchSameAnimal, kCmdShowSearchSameJudge,
                                        kCmdShowSearchSameAnimalAndJudge, kCmdShowSearchSameShow,
                                        kCmdShowSearchSameShowAndClass};
const std::vector<UINT> kTagItems = {kCmdShowTagSameAnimal, kCmdShowTagSameJudge, kCmdShowTagSameAnimalAndJudge,
                                     kCmdShowTagSameShow, kCmdShowTagSameShowAndClass};

} // namespace

// The animal, its breeders and owners (one each with the simplified animal sheet), then
// the judge and the best-in-show judge.
static std::vector<LinkedRecordsEntry> ShowLinkedRecords(BOOL simplified)
{
    std::vector<LinkedRecordsEntry> entries;
    if (simplified) {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldOwner})
            entries.push_back({kShowFieldAnimal, further});
    } else {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3,
                            kAnimalFieldOwner, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3})
            entries.push_back({kShowFieldAnimal, further});
    }
    entries.push_back({0, 0});
    entries.push_back({kShowFieldJudge, 0});
    entries.push_back({kShowFieldBISJudge, 0});
    return entries;
}

BOOL CShowRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command(MakeRelatedRecordsCommand(this, kRegShowing, nID));
        if (command && DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CShowRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable*)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuItem(menu, kCmdShowRecordsWizard);
}

void CShowRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    AppendLinkedRecordsSubmenu(*this, menu, table, ShowLinkedRecords(UseSimplifiedAnimalEntSheet));
}

void CShowRecord::AppendDataEntryMenuCommands(CMenu& menu)
{
    // While the simplified sheet is the usual one, advanced entry is the way to the full
    // sheet with every field.
    if (!UseSimplifiedShowingEntSheet)
        return;
    menu.AppendMenu(MF_SEPARATOR);
    for (UINT id : {kCmdAdvancedAddRecord, kCmdAdvancedDuplicateRecord, kCmdAdvancedUpdateRecord})
        AppendRecordMenuItem(menu, id);
}

void CShowRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendLinkedRecordsSubmenu(*this, menu, table, ShowLinkedRecords(UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void CShowRecord::AppendTagMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
}

void CShowRecord::AppendReportMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuItem(menu, kCmdShowRecordsWizard);
    menu.AppendMenu(MF_SEPARATOR);
}
