// The appointment's commands: Mark Appointment/Task As Complete, and show or tag the other
// appointments of the same animal or the same contact; and where they appear (its context
// menu, the appointment list's Record, Tag and Tools menus, with the Linked Records
// submenu of its animal, that animal's breeders and owners, and its contact).
#include "animals/animal_record.h"
#include "contacts/appointments/appointment_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_commands.h"
#include "records/common/record_menus.h"
#include "shell/record_types.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"

#include <memory>
#include <vector>

namespace {

const std::vector<UINT> kSearchItems = {kCmdApptSearchSameAnimal, kCmdApptSearchSameContact};
const std::vector<UINT> kTagItems = {kCmdApptTagSameAnimal, kCmdApptTagSameContact};

// The animal, its breeders and owners (one each with the simplified animal sheet), then
// the contact.
std::vector<LinkedRecordsEntry> AppointmentLinkedRecords(BOOL simplified)
{
    std::vector<LinkedRecordsEntry> entries;
    if (simplified) {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldOwner})
            entries.push_back({kApptFieldAnimal, further});
    } else {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3,
                            kAnimalFieldOwner, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3})
            entries.push_back({kApptFieldAnimal, further});
    }
    entries.push_back({0, 0});
    entries.push_back({kApptFieldContact, 0});
    return entries;
}

BOOL IsDone(const CRecord& record)
{
    return record.GetIntOr(kApptFieldDone, 0) == 1;
}

class CMarkAppointmentCompleteCommand : public CRecordCommand {
public:
    explicit CMarkAppointmentCompleteCommand(CRecord* record) : CRecordCommand(record, kCmdApptMarkComplete) {}

    // Not on the register's prototype (no record chosen), nor on a done appointment.
    BOOL IsEnabled() override
    {
        if (!CRecordCommand::IsEnabled() || !m_pRecord || !m_pRecord->m_pRegister)
            return FALSE;
        if (m_pRecord->m_pRegister->m_pPrototype == m_pRecord || m_pRecord->m_nRecordNumber < 0)
            return FALSE;
        return !IsDone(*m_pRecord);
    }
    void Execute() override { MarkAppointmentComplete(*m_pRecord->m_pRegister, m_pRecord->m_nRecordNumber); }
};

} // namespace

BOOL MarkAppointmentComplete(CRecordRegister& reg, LONG n)
{
    CRegisterSet* doc = reg.m_pDocument;
    if (!doc || !reg.IsAllocated(n))
        return FALSE;
    doc->BeginChanges(kChangeInteractive);
    CRecord* clone = reg.BeginRecordChange(n);
    BOOL stored = FALSE;
    if (clone && !IsDone(*clone)) {
        clone->SetFlagField(kApptFieldDone, 1);
        clone->StampLastUpdated();
        try {
            reg.StoreRecord(clone);
        } catch (...) {
            reg.DiscardRecordChange(clone);
            doc->CommitChanges(FALSE, nullptr);
            throw;
        }
        stored = TRUE;
    } else if (clone) {
        reg.DiscardRecordChange(clone);
    }
    doc->CommitChanges(stored, nullptr);
    // The row loses the not-done colour and moves between the completed and uncompleted
    // lists at once.
    doc->UpdateViewsQuietly();
    return stored;
}

BOOL CAppointmentRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command;
        if (nID == kCmdApptMarkComplete)
            command = std::make_unique<CMarkAppointmentCompleteCommand>(this);
        else
            command.reset(MakeRelatedRecordsCommand(this, kRegAppt, nID));
        if (command && DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CAppointmentRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    // Inside another record's menu (the Linked Records of an animal, say) the id goes
    // through the table, so that it acts on this appointment and not on the one selected.
    const bool routed = table && m_pRegister && m_nRecordNumber >= 0 && DWORD(m_nRecordNumber) < kNoRecord &&
        m_pRegister->m_pPrototype != this;
    if (routed)
        menu.AppendMenu(MF_STRING,
                        table->AddRelatedRecordsEntry(kCmdApptMarkComplete, int(m_pRegister->m_nIndex),
                                                      m_nRecordNumber),
                        RecordMenuItemText(kCmdApptMarkComplete));
    else
        AppendRecordMenuItem(menu, kCmdApptMarkComplete);
}

void CAppointmentRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    AppendLinkedRecordsSubmenu(*this, menu, table, AppointmentLinkedRecords(UseSimplifiedAnimalEntSheet));
}

void CAppointmentRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendLinkedRecordsSubmenu(*this, menu, table, AppointmentLinkedRecords(UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void CAppointmentRecord::AppendTagMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
}

void CAppointmentRecord::AppendReportMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuItem(menu, kCmdApptMarkComplete);
    menu.AppendMenu(MF_SEPARATOR);
}
