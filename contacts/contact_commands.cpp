// The contact's commands and where they appear. Mail and web go through the shell's
// checked openers (a web address only as http or https, a mail address with one "@" and
// nothing that could add header fields); each address opened is remembered in the
// database's recent lists. The add commands open a new record of another type already
// linked to the contact, and stay disabled while that type has no entry window here.
#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "core/files/file_types.h"
#include "core/text/compact_list.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
#include "records/listview/record_list_commands.h"
#include "shell/main_database_doc.h"
#include "records/common/contact_address_select_dlg.h"
#include "shell/recent_contacts.h"
#include "store/indexes/record_index.h"
#include "shell/record_types.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <memory>
#include <vector>
#include "store/registers/register_types.h"

namespace {

// 0 is a separator.
const std::vector<UINT> kAddItems = {kCmdContactAddAppointment, kCmdContactAddAccounting, kCmdContactAddAnimalBred,
                                     kCmdContactAddAnimalOwned};
const std::vector<UINT> kSearchItems = {33130, 35206, 35207, 35208, 0, 35209, 35212, 33131, 35205, 35211};
const std::vector<UINT> kTagItems = {33133, 35214, 35215, 35216, 0, 35217, 35220, 33134, 35213, 35219};

bool IsActualRecord(const CRecord* record)
{
    const CRecordRegister* reg = record ? record->m_pRegister : nullptr;
    return reg && record != reg->m_pPrototype && record->m_nRecordNumber >= 0 &&
           DWORD(record->m_nRecordNumber) < CRecord::kNoRecord;
}

// The record holds a value for the field and it is set.
bool IsFieldSet(CRecord& record, int id)
{
    const CFieldValue* value = record.GetField(id);
    return value && value->IsSet();
}

// The address used is remembered with the contact's name in the database's recent lists.
void Remember(CRecord& contact, bool mail, const char* address)
{
    CRegisterSet* set = contact.m_pRegister ? contact.m_pRegister->m_pDocument : nullptr;
    auto* doc = dynamic_cast<CMainDatabaseDoc*>(set);
    if (!doc)
        return;
    const CString title = contact.GetTextOr(kContactFieldTitle, "");
    const CString forenames = contact.GetTextOr(kContactFieldForenames, "");
    const CString surname = contact.GetTextOr(kContactFieldSurname, "");
    if (mail)
        doc->AddRecentEmailAddress(title, forenames, surname, address);
    else
        doc->AddRecentWebSite(title, forenames, surname, address);
}

class CContactInternetCommand : public CRecordCommand {
public:
    CContactInternetCommand(CRecord* contact, UINT id) : CRecordCommand(contact, id) {}

    int Field() const { return m_nID == kCmdContactSendMail ? kContactFieldEmail : kContactFieldWebsite; }
    BOOL IsEnabled() override
    {
        return CRecordCommand::IsEnabled() && IsActualRecord(m_pRecord) && IsFieldSet(*m_pRecord, Field());
    }
    void Execute() override
    {
        const CString address = m_pRecord->GetTextOr(Field(), "");
        if (m_nID == kCmdContactSendMail) {
            MakeMailtoUrl(address, nullptr);
            Remember(*m_pRecord, true, address);
        } else {
            OpenWebUrl(address);
            Remember(*m_pRecord, false, address);
        }
    }
};

struct AddCommand {
    UINT id;
    int registerType;
    int linkField;
    DWORD entryFlags;
};

const AddCommand kAddCommands[] = {
    {kCmdContactAddAppointment, kRegAppt, 276, 0x2},
    {kCmdContactAddAccounting, kRegAcct, 299, 0x2},
    {kCmdContactAddAnimalBred, kRegAnimal, kAnimalFieldBreeder, 0xA0},
    {kCmdContactAddAnimalOwned, kRegAnimal, kAnimalFieldOwner, 0x10},
};

class CContactAddRecordCommand : public CRecordCommand {
public:
    CContactAddRecordCommand(CRecord* contact, const AddCommand& add) : CRecordCommand(contact, add.id), m_add(add) {}

    CRecordRegister* Target() const
    {
        CRegisterSet* doc = m_pRecord && m_pRecord->m_pRegister ? m_pRecord->m_pRegister->m_pDocument : nullptr;
        return doc ? GetRegisterOfType(doc, m_add.registerType) : nullptr;
    }
    BOOL IsEnabled() override
    {
        CRecordRegister* target = Target();
        return CRecordCommand::IsEnabled() && IsActualRecord(m_pRecord) && target && target->HasEntryWindow();
    }
    void Execute() override
    {
        m_pRecord->AddAssociatedRecord(m_add.registerType, m_add.linkField, m_add.entryFlags, nullptr, nullptr);
    }

    AddCommand m_add;
};

} // namespace

CCommandObject* MakeContactCommand(CContactRecord* contact, UINT id)
{
    if (id == kCmdContactSendMail || id == kCmdContactVisitWebSite)
        return new CContactInternetCommand(contact, id);
    for (const AddCommand& add : kAddCommands)
        if (add.id == id)
            return new CContactAddRecordCommand(contact, add);
    return MakeRelatedRecordsCommand(contact, kRegContact, id);
}

CString ContactCommandText(UINT id)
{
    // Menu 102 holds the texts, registered with the contact kind.
    return RecordMenuItemText(id);
}

BOOL CContactRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command(MakeContactCommand(this, nID));
        if (DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CContactRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    // Inside another record's menus the ids go through the table, so that they act on this
    // contact rather than on the record selected in the list.
    const bool routed = table && IsActualRecord(this);
    for (UINT id : {kCmdContactVisitWebSite, kCmdContactSendMail}) {
        if (routed)
            menu.AppendMenu(MF_STRING, table->AddRelatedRecordsEntry(id, int(m_pRegister->m_nIndex), m_nRecordNumber),
                            ContactCommandText(id));
        else
            AppendRecordMenuItem(menu, id);
    }
}

void CContactRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable*)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Add Associated Record", kAddItems);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
}

void CContactRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable*)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Add Associated Record", kAddItems);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    menu.AppendMenu(MF_SEPARATOR);
}

void CContactRecord::AppendDataEntryMenuCommands(CMenu& menu)
{
    if (!UseSimplifiedContactEntSheet)
        return;
    menu.AppendMenu(MF_SEPARATOR);
    for (UINT id : {UINT(ID_RECORD_ADVANCED_ADD), UINT(ID_RECORD_ADVANCED_DUPLICATE), UINT(ID_RECORD_ADVANCED_UPDATE)})
        AppendRecordMenuItem(menu, id);
}

void CContactRecord::AppendTagMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
}

void CContactRecord::AppendReportMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuItem(menu, kCmdContactSendMail);
    AppendRecordMenuItem(menu, kCmdContactVisitWebSite);
    menu.AppendMenu(MF_SEPARATOR);
}

void InstallRecentContactServices()
{
    RecentContactServices services;
    services.chooseContact = [](UINT templateId, CRecordIndex* index, const char* keyPrefix, LONG preselect) {
        CContactAddressSelectDlg dlg(templateId, nullptr);
        dlg.m_pIndex = index;
        dlg.m_strKeyPrefix = keyPrefix;
        if (index && preselect != LONG(CRecord::kNoRecord))
            dlg.SetSelectedRow(int(index->FindRecordPosition(preselect, VariantCurrent)));
        if (dlg.DoModal() != IDOK)
            return LONG(CRecord::kNoRecord);
        return dlg.GetSelectedRecord();
    };
    // The contact's own actions: they check the address, open it and remember it.
    services.sendMail = [](CRecord& contact) {
        CContactInternetCommand command(&contact, kCmdContactSendMail);
        RunCommand(command);
    };
    services.visitWebSite = [](CRecord& contact) {
        CContactInternetCommand command(&contact, kCmdContactVisitWebSite);
        RunCommand(command);
    };
    SetRecentContactServices(services);
}
