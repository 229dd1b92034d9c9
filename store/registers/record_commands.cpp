// What a record offers outside its own list: its three commands (go to it, update it, tag
// it), the context menus built for linked and associated records, the entry of a new
// associated record, the count of associated records and the base computed fields.
#include "platform/menus/menu.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/command_object.h"
#include "ui/commands/menu_ex.h"

#include <charconv>
#include <memory>
#include "store/registers/register_types.h"

// --- The context-command table ------------------------------------------------------------

UINT CContextCommandTable::AddRelatedRecordsEntry(UINT command, int reg, LONG record)
{
    Entry entry;
    entry.command = command;
    entry.reg = reg;
    entry.record = record;
    m_entries.push_back(entry);
    // Read after the append, so the first entry gives 55000 - 1 + 1 = 55000, which GetEntry turns
    // back into index 0.
    return GetLastId();
}

// With three entries the valid ids are 55000 to 55002. An empty table has 54999 as its last id, so
// no id passes both tests. The pointer leads into the vector: adding an entry or emptying the
// table can make it invalid, so it should not be kept.
const CContextCommandTable::Entry* CContextCommandTable::GetEntry(UINT id) const
{
    return id >= kFirstId && id <= GetLastId() ? &m_entries[id - kFirstId] : nullptr;
}

// The presence of pCmdUI alone decides between asking for the item's state and running the
// command. An entry whose register position is out of range, such as the default -1, gets no
// register and ends in FALSE.
BOOL CContextCommandTable::RouteCommand(CRegisterSet* doc, UINT id, CCmdUI* pCmdUI) const
{
    const Entry* entry = GetEntry(id);
    CRecordRegister* reg = entry && doc ? doc->GetRegister(entry->reg) : nullptr;
    if (!reg)
        return FALSE;
    return reg->RouteRecordCommand(entry->record, entry->command, pCmdUI ? CN_UPDATE_COMMAND_UI : CN_COMMAND, pCmdUI,
                                   nullptr);
}

// --- The record's commands -----------------------------------------------------------------

namespace {

// Base of the three commands. It holds a plain pointer to the record, which is enough because
// OnCmdMsg makes a command for one message and destroys it before returning. Register and Document
// can be null, so the commands test them before use.
class CRecordCommand : public CCommandObject {
public:
    CRecordCommand(CRecord* record, UINT id) : CCommandObject(record, id), m_pRecord(record) {}

protected:
    CRecordRegister* Register() const { return m_pRecord->m_pRegister; }
    CRegisterSet* Document() const { return Register() ? Register()->m_pDocument : nullptr; }
    LONG Number() const { return m_pRecord->m_nRecordNumber; }
    CRecord* m_pRecord;
};

class CGoToRecordCommand : public CRecordCommand {
public:
    explicit CGoToRecordCommand(CRecord* record) : CRecordCommand(record, kCmdGoToRecord) {}
    // Greyed where the document cannot show records, so that choosing it never does
    // nothing.
    BOOL IsEnabled() override
    {
        const CRegisterSet* doc = Document();
        return doc && doc->CanGoToRecords();
    }
    void Execute() override
    {
        // A record removed since the menu was built is not gone to.
        if (Number() < 0 || DWORD(Number()) >= CRecord::kNoRecord || !Register() || !Register()->IsAllocated(Number()))
            return;
        if (CRegisterSet* doc = Document())
            doc->GoToRecord(int(Register()->m_nIndex), nullptr, Number());
    }
};

class CUpdateRecordCommand : public CRecordCommand {
public:
    explicit CUpdateRecordCommand(CRecord* record) : CRecordCommand(record, kCmdUpdateRecord) {}
    // Greyed for a type without an entry window, which would only beep.
    BOOL IsEnabled() override { return CRecordCommand::IsEnabled() && Register() && Register()->HasEntryWindow(); }
    void Execute() override
    {
        CRecordRegister* reg = Register();
        if (!reg)
            return;
        CDeferRedraw* guard = nullptr;
        const BOOL committed = reg->EditRecord(Number(), 0, AfxGetMainWnd(), &guard, nullptr);
        // The views are updated while the guard still exists, and only after a committed edit. The
        // guard is deleted on both paths, since EditRecord receives its address whatever the
        // outcome; deleting null does nothing.
        if (committed && Document())
            Document()->UpdateViewsQuietly();
        delete guard;
    }
};

class CTagRecordCommand : public CRecordCommand {
public:
    // A check mark while the record is tagged.
    explicit CTagRecordCommand(CRecord* record) : CRecordCommand(record, kCmdTagRecord) { m_nUIMode = 2; }
    int GetCheck() override { return Register() && Register()->m_tagged.IsSet(Number()) ? 1 : 0; }
    void Execute() override
    {
        CRecordRegister* reg = Register();
        if (!reg)
            return;
        reg->SetTagged(Number(), !reg->m_tagged.IsSet(Number()));
        if (Document())
            Document()->UpdateViewsQuietly();
    }
};

// Null for any other id tells OnCmdMsg to pass the message on. A command is also made for mere
// update requests and handler queries, so the constructors must not change the record.
std::unique_ptr<CCommandObject> MakeRecordCommand(CRecord* record, UINT id)
{
    switch (id) {
    case kCmdGoToRecord:
        return std::make_unique<CGoToRecordCommand>(record);
    case kCmdUpdateRecord:
        return std::make_unique<CUpdateRecordCommand>(record);
    case kCmdTagRecord:
        return std::make_unique<CTagRecordCommand>(record);
    default:
        return nullptr;
    }
}

} // namespace

BOOL CRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        if (std::unique_ptr<CCommandObject> command = MakeRecordCommand(this, nID)) {
            // With pHandlerInfo the framework only asks who would handle the command, so the
            // record names itself and nothing runs.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            // An update request that comes without a CCmdUI changes nothing but still counts as
            // handled, because the id is one of the record's own.
            if (nCode == CN_COMMAND)
                RunCommand(*command);
            else if (pExtra)
                UpdateCommandUI(*command, static_cast<CCmdUI*>(pExtra));
            return TRUE;
        }
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- Context menus -------------------------------------------------------------------------

CString CRecord::GetTitle()
{
    CString name;
    if (m_pRegister)
        m_pRegister->GetRecordName(name, m_nRecordNumber);
    return name;
}

// The flags add up: 1 puts the record's name in the captions, 2 adds the go-to item, 4 the
// standard commands, 8 the tag item, 16 the type's own commands and 32 the associated menus. The
// update item is there in every case. So 26 = 2 + 8 + 16 gives go to, tag, update and the type's
// commands, without names.
void CRecord::BuildContextMenu(CMenuEx& menu, CContextCommandTable* table, DWORD flags)
{
    CString goTo, tag, update;
    if (flags & 1) {
        const CString name = GetTitle();
        goTo.Format("Go To %s", name.GetString());
        tag.Format("Tag %s", name.GetString());
        update.Format("Update %s", name.GetString());
    }
    if (menu.GetMenuItemCount() > 0)
        menu.AppendSeparator();
    const int reg = m_pRegister ? int(m_pRegister->m_nIndex) : -1;
    auto item = [&](UINT command, const CString& caption) {
        // With a table, the id is that of a new entry, so one menu can offer the same command for
        // several records and the choice still reaches the right one. Without a table the item
        // carries the plain command id, which says nothing of the record.
        const UINT id = table ? table->AddRelatedRecordsEntry(command, reg, m_nRecordNumber) : command;
        menu.AppendCommand(MF_STRING, id, command, caption.IsEmpty() ? nullptr : caption.GetString());
    };
    if (flags & 2)
        item(kCmdGoToRecord, goTo);
    if (flags & 8)
        item(kCmdTagRecord, tag);
    item(kCmdUpdateRecord, update);
    if (flags & 16)
        AppendTypeCommands(menu, table);
    if (flags & 32)
        AppendAssociatedMenus(menu, table);
    if (flags & 4)
        AppendStandardRecordCommands(menu, table);
}

void CRecord::AppendStandardRecordCommands(CMenu& menu, CContextCommandTable*)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    // These items carry fixed command ids and make no table entries, so they do not tell the
    // receiver which record they were built for.
    for (UINT id : {kCmdDuplicateRecord, kCmdUpdateRecordKey, kCmdDeleteRecord, kCmdTagRecordKey})
        AppendRecordMenuCommand(menu, id);
}

namespace {

// The list is read as a small script: 0 is a separator, -1 ends it, and other numbers are command
// ids. {101, 0, 102, -1, 103} gives two items with a separator between them, and 103 is never
// reached.
void AppendCommandPopup(CMenuEx& menu, const char* caption, UINT popupCommand, const std::vector<int>& commands)
{
    CMenuEx* popup = menu.CreateSubMenu();
    for (int id : commands) {
        if (id == -1)
            break;
        if (id == 0)
            popup->AppendSeparator();
        else
            popup->AppendCommand(MF_STRING, UINT(id));
    }
    // The popup passes to the menu only when it has been appended; until then it belongs to this
    // function, which must delete it on failure.
    if (!menu.AppendSubMenu(MF_STRING, popup, caption, -1, int(popupCommand)))
        delete popup;
}

} // namespace

void CRecord::AppendAddAssociatedMenu(CMenuEx& menu, CContextCommandTable*, const std::vector<int>& commands)
{
    AppendCommandPopup(menu, "Add Associated Record", kCmdAddRecord, commands);
}

void CRecord::AppendSearchAssociatedMenu(CMenuEx& menu, CContextCommandTable*, const std::vector<int>& commands)
{
    AppendCommandPopup(menu, "Search For Associated Records", kCmdSearch, commands);
}

void CRecord::AppendTagAssociatedMenu(CMenuEx& menu, CContextCommandTable*, const std::vector<int>& commands)
{
    AppendCommandPopup(menu, "Tag Associated Records", kCmdSearchAndTag, commands);
}

// Takes over the popup whatever happens: it goes to the menu or is deleted here, so the caller
// must not delete it afterwards. A null popup adds nothing.
void CRecord::AppendLinkedRecordsMenu(CMenuEx& menu, CMenuEx* popup)
{
    if (popup && !menu.AppendSubMenu(MF_STRING, popup, "Linked Records", -1, int(kCmdLinkedRecords)))
        delete popup;
}

// The array holds 2 * count numbers, read in pairs. A first number of 0 makes a separator; a pair
// (f, 0) offers the record that field f links to; a pair (f, g) goes one step further, to the
// record that field g of that record links to. With count 3, {12, 0, 0, 0, 12, 15} gives the
// record in field 12, a separator, and the record in field 15 of the one in field 12.
void CRecord::AppendAssociatedRecordsMenu(CMenuEx& popup, CContextCommandTable* table, int count, const DWORD* pairs)
{
    if (count < 1 || !pairs || !m_pFieldTable || !m_pRegister)
        return;
    if (popup.GetMenuItemCount() > 0)
        popup.AppendSeparator();
    CRegisterSet* doc = m_pRegister->m_pDocument;
    // Link definitions name a record type, not a register position, so the register is looked up
    // by type. Without a document only a link to this register's own type can be resolved.
    auto registerOf = [&](const CFieldTable::LinkDef* link) -> CRecordRegister* {
        if (!link)
            return nullptr;
        if (!doc)
            return link->targetRegister == GetTypeNumberOfRegister(m_pRegister) ? m_pRegister : nullptr;
        return GetRegisterOfType(doc, link->targetRegister);
    };
    for (int i = 0; i < count; ++i) {
        const int f1 = int(pairs[2 * i]);
        const int f2 = int(pairs[2 * i + 1]);
        if (f1 == 0) {
            popup.AppendSeparator();
            continue;
        }
        const CFieldTable::LinkDef* link1 = m_pFieldTable->FindLinkByField(f1);
        CRecordRegister* r1 = registerOf(link1);
        // Made before the target is known: a link that is not set, or cannot be followed, still
        // gets its entry, with an empty submenu and a label without a name.
        CMenuEx* sub = popup.CreateSubMenu();
        CString label = m_pRegister->GetFieldName(f1);
        const CFieldTable::LinkDef* link2 =
            (f2 && r1 && r1->m_pFieldTable) ? r1->m_pFieldTable->FindLinkByField(f2) : nullptr;
        // A two-step entry joins both field names and later gains the last record's title: fields
        // Father and Mother leading to Bella give "Father Mother (Bella)".
        if (f2 && r1)
            label += " " + r1->GetFieldName(f2);
        CString suffix;
        int popupCommand = -1;
        const CFieldValue* value = PeekField(f1);
        CRecord* target = (value && value->IsSet() && r1) ? r1->GetRecord(LONG(value->GetValueWord())) : nullptr;
        if (target && !f2) {
            // Leaves out flag 1, as the title already stands in the submenu's label and need not
            // be repeated in each caption.
            target->BuildContextMenu(*sub, table, 26);
            suffix = target->GetTitle();
            popupCommand = link1 && link1->commandId ? int(link1->commandId) : -1;
        } else if (target && link2) {
            const CFieldValue* second = target->PeekField(f2);
            CRecordRegister* r2 = nullptr;
            // The second link starts from r1, so without a document it is r1's type that must
            // match. The lambda above compares with this record's register and would not do here.
            if (doc)
                r2 = GetRegisterOfType(doc, link2->targetRegister);
            else if (link2->targetRegister == GetTypeNumberOfRegister(r1))
                r2 = r1;
            CRecord* further =
                (second && second->IsSet() && r2) ? r2->GetRecord(LONG(second->GetValueWord())) : nullptr;
            if (further) {
                further->BuildContextMenu(*sub, table, 26);
                suffix = further->GetTitle();
                popupCommand = link2->commandId ? int(link2->commandId) : -1;
            }
        }
        if (!suffix.IsEmpty())
            label += " (" + suffix + ")";
        if (!popup.AppendSubMenu(MF_STRING, sub, label, -1, popupCommand))
            delete sub;
    }
}

// --- Associated records and computed fields ------------------------------------------------

BOOL CRecord::AddAssociatedRecord(int reg, int linkFieldId, DWORD options, const char* title, CWnd* parent)
{
    // reg names the record type, which in a database built without some types is not the
    // register's position.
    CRecordRegister* target = (m_pRegister && m_pRegister->m_pDocument)
                                  ? GetRegisterOfType(m_pRegister->m_pDocument, reg)
                                  : (reg == GetTypeNumberOfRegister(m_pRegister) ? m_pRegister : nullptr);
    // The field is checked in the target's table, not this record's, because the link is stored in
    // the new record and points back here. Without this test a link value could be made for a
    // field of another kind.
    if (!target || !target->m_pFieldTable || target->m_pFieldTable->GetFieldKind(linkFieldId) != FieldKindLink)
        return FALSE;
    COwningPtrArray values;
    auto* link = new CLinkFieldValue(linkFieldId);
    link->SetLink(DWORD(m_nRecordNumber));
    // The array owns the value from here on and frees it when the function returns, so link must
    // not be deleted separately.
    values.Add(link);
    if (!parent)
        parent = AfxGetMainWnd();
    CDeferRedraw* guard = nullptr;
    // Starts as the mark for no record, so a call that leaves it untouched is reported as a
    // failure even when its result is not zero.
    LONG number = LONG(kNoRecord);
    const int result = target->NewRecordBasedOn(nullptr, &values, 0, options, parent, &guard, &number);
    delete guard;
    (void)title;
    return result != 0 && number >= 0 && DWORD(number) < kNoRecord;
}

CString CRecord::FormatAssociatedCount(int countedFieldId)
{
    std::vector<int> linkTypes;
    // The register's prototype is asked for the link types where there is one, and this record
    // otherwise. The counting itself is done on this record.
    const CRecord* prototype = m_pRegister ? m_pRegister->m_pPrototype : nullptr;
    (prototype ? prototype : this)->GetBackReferenceLinkTypes(countedFieldId, linkTypes);
    const DWORD count = CountBackReferences(linkTypes);
    if (count == 0)
        return CString();
    // The largest DWORD, 4294967295, has ten digits, so 16 characters are ample. to_chars writes
    // no terminating zero, hence the explicit length below. A count of zero has already returned
    // an empty text.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    return CString(digits, int(end - digits));
}

// The attribute list is matched without regard to case. Any other name comes back with an
// exclamation mark in front, so "Foo" gives "!Foo" and an unknown field shows in the output
// instead of vanishing; a null or empty name gives an empty text.
CString CRecord::GetComputedFieldText(const char* name, int, int)
{
    if (!name || !*name)
        return CString();
    if (CString(name).CompareNoCase("UserAttributes") == 0) {
        std::vector<int> ids;
        for (int id = kFirstUserFlagField; id <= kLastUserFlagField; ++id)
            ids.push_back(id);
        return FormatUserAttributes(ids);
    }
    CString text;
    text.Format("!%s", name);
    return text;
}

CString CRecord::FormatUserAttributes(const std::vector<int>& ids)
{
    CString text;
    for (int id : ids) {
        const CFieldValue* value = PeekField(id);
        // Only a flag field that is set and not zero is listed; the kind is tested before the
        // value word is read as yes or no.
        if (!value || !value->IsSet() || value->GetKind() != FieldKindFlag || value->GetValueWord() == 0)
            continue;
        CString name = m_pRegister ? m_pRegister->GetFieldName(id) : CString();
        // Flag names may be worded as questions, so one closing question mark is dropped: "Tame?"
        // and "Insured?" become "Tame, Insured", in the order of the ids.
        if (!name.IsEmpty() && name[name.GetLength() - 1] == '?')
            name = name.Left(name.GetLength() - 1);
        if (!text.IsEmpty())
            text += ", ";
        text += name;
    }
    return text;
}
