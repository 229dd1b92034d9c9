// The mating's commands and where they appear: "~Litter~ Mates..." in its context menu and
// the Tools menu, the Search and Tag submenus of its related records, and the father's and
// mother's Set, Details and Go To commands. Each command id builds a small command object
// with the mating as owner; most are disabled on the register's prototype record.
#include "breeding/litter_mates.h"
#include "breeding/mating_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "values/terms_service.h"

#include <memory>
#include <vector>

namespace {

// 0 is a separator.
const std::vector<UINT> kSearchItems = {35235, 0, 35236, 35237, 35238, 0, 35239, 35240};
// Runs parallel to kSearchItems, with the same separators and each id 6 higher (35235 and 35241,
// 35240 and 35246). An item added to one list needs its partner in the other.
const std::vector<UINT> kTagItems = {35241, 0, 35242, 35243, 35244, 0, 35245, 35246};

class CLitterMatesCommand : public CRecordCommand {
public:
    explicit CLitterMatesCommand(CMatingRecord* mating) : CRecordCommand(mating, kCmdMatingLitterMates) {}

    // The prototype is recognised by its address. A negative number means a mating that is not
    // stored yet, which RunLitterMatesCommand would turn away, so the item is disabled beforehand.
    BOOL IsEnabled() override
    {
        const CRecordRegister* reg = m_pRecord ? m_pRecord->m_pRegister : nullptr;
        return CRecordCommand::IsEnabled() && reg && m_pRecord != reg->m_pPrototype && m_pRecord->m_nRecordNumber >= 0;
    }
    void Execute() override
    {
        if (auto* mating = dynamic_cast<CMatingRecord*>(m_pRecord))
            RunLitterMatesCommand(*mating, nullptr);
    }
};

// Asks each family of commands in turn and returns the first match, or null when the id is none of
// the mating's. The two helpers return plain pointers, which are wrapped at once so that the
// caller owns the object in every case.
std::unique_ptr<CCommandObject> MakeMatingCommand(CMatingRecord* mating, UINT id)
{
    if (id == kCmdMatingLitterMates)
        return std::make_unique<CLitterMatesCommand>(mating);
    if (CLinkFieldCommand* link = MakeLinkFieldCommand(mating, kRegMating, id))
        return std::unique_ptr<CCommandObject>(link);
    if (CRelatedRecordsCommand* related = MakeRelatedRecordsCommand(mating, kRegMating, id))
        return std::unique_ptr<CCommandObject>(related);
    return nullptr;
}

CString ItemText(UINT id)
{
    if (id == kCmdMatingLitterMates)
        return ExpandedTerms("~Litter~ Mates...");
    // A pair shares one caption between its search and its tag command, so either id finds it.
    for (const RelatedRecordsPair& pair : GetRelatedRecordsTable())
        if (pair.recordType == kRegMating && (pair.showId == id || pair.tagId == id))
            return ExpandedTerms(pair.text);
    // An id without a table entry still gets a visible caption, such as "Command 35236", instead
    // of a blank item.
    CString text;
    text.Format("Command %u", id);
    return text;
}

void AppendPopup(CMenu& menu, const char* caption, const std::vector<UINT>& ids)
{
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT id : ids) {
        if (id == 0)
            popup.AppendMenu(MF_SEPARATOR);
        else
            popup.AppendMenu(MF_STRING, id, ItemText(id));
    }
    // Once appended, the popup belongs to the parent menu, so the local object must let go of the
    // handle or its destructor would destroy the submenu. If appending fails, it keeps the handle
    // and cleans it up.
    if (menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()), caption))
        popup.Detach();
}

void SeparateIfAny(CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
}

} // namespace

// Updating an item and running it both come through here, each with a fresh command object that
// lives for this one message. That way IsEnabled and Execute work on the mating as it is at that
// moment. Ids that are not dispatched go on to the base class.
BOOL CMatingRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command = MakeMatingCommand(this, nID);
        if (DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMatingRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable*)
{
    // A separator is added just when something stands above, so the menu never begins with one
    // from here.
    SeparateIfAny(menu);
    menu.AppendMenu(MF_STRING, kCmdMatingLitterMates, ItemText(kCmdMatingLitterMates));
}

void CMatingRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable*)
{
    SeparateIfAny(menu);
    AppendPopup(menu, "Search", kSearchItems);
    AppendPopup(menu, "Tag", kTagItems);
}

// Adds the item without a separator, unlike the context menu, so the grouping is left to the
// caller.
void CMatingRecord::AppendReportMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    menu.AppendMenu(MF_STRING, kCmdMatingLitterMates, ItemText(kCmdMatingLitterMates));
}
