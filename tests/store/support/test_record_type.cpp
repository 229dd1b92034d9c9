/*
 * Supplies the menu commands, the entry window and the field table of the tests' own record type.
 * The entry window is driven by the script that g_pEntryScript points to: a record offers a window
 * only while the script has a user function, making the window logs its arguments, and running it
 * calls that function. Menu commands take their ids from the context command table if there is
 * one, and otherwise use the plain command id.
 */
#include "tests/store/support/test_record_type.h"

#include "platform/menus/menu.h"
#include "store/changes/record_entry_window.h"
#include "store/registers/context_command_table.h"

namespace testtype {

IMPLEMENT_DYNCREATE(CTestRecord, CRecord)

EntryScript* g_pEntryScript = nullptr;

namespace {

class CTestEntryWindow : public CWnd, public CRecordEntryWindow {
public:
    explicit CTestEntryWindow(CRecord* record) : m_pRecord(record) {}
    // Reads the global script again, so the script must stay set from the making of the window
    // until the entry has run. The function reports a change through m_bChanged, which stays FALSE
    // if it is not touched.
    int RunEntry() override { return g_pEntryScript->user(*m_pRecord, m_bChanged); }
    BOOL IsEntryChanged() const override { return m_bChanged; }

private:
    CRecord* m_pRecord;
    BOOL m_bChanged = FALSE;
};

} // namespace

void CTestRecord::AppendReportMenuCommands(CMenu& menu, CMenu&, CContextCommandTable* table)
{
    // A negative record number means that the menu is for the type as a whole, not for one record.
    const BOOL isRecord = m_nRecordNumber >= 0;
    const CString caption = isRecord ? "Report On " + GetFieldText(kTextName) : CString("Report On Every Tester");
    const int reg = m_pRegister ? int(m_pRegister->m_nIndex) : 0;
    // With a table, the entry keeps the command, register and record together under the id it
    // returns. Without one, the id alone carries no record. A record outside any register counts
    // as register 0.
    const UINT id = table ? table->AddRelatedRecordsEntry(kCmdUpdateRecord, reg, m_nRecordNumber) : kCmdUpdateRecord;
    menu.AppendMenu(MF_STRING, id, caption);
}

void CTestRecord::AppendDataEntryMenuCommands(CMenu& menu)
{
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 34465, "Quick Data Entry: Add Record...");
}

void CTestRecord::AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table)
{
    const CString name = m_nRecordNumber >= 0 ? GetFieldText(kTextName) : CString("Every Tester");
    const int reg = m_pRegister ? int(m_pRegister->m_nIndex) : 0;
    // Called once for each item, so a table gets two entries, both for the same command and
    // record.
    const auto id = [&] { return table ? table->AddRelatedRecordsEntry(kCmdTagRecord, reg, m_nRecordNumber) : kCmdTagRecord; };
    menu.AppendMenu(MF_STRING, id(), "Tag " + name);
    // The type's own part of the submenu begins with a separator, where the next opening
    // cuts it off.
    advanced.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_STRING, id(), "Also Tag " + name);
}

BOOL CTestRecord::HasEntryWindow() const
{
    return g_pEntryScript && g_pEntryScript->user;
}

CWnd* CTestRecord::CreateEntryWindow(BOOL isNew, DWORD, const char* title, CWnd*, int)
{
    // The same test as HasEntryWindow, repeated because the lines below use the script.
    if (!g_pEntryScript || !g_pEntryScript->user)
        return nullptr;
    // A null title is kept as an empty string, since a std::string cannot be made from a null
    // pointer.
    g_pEntryScript->titles.push_back(title ? title : "");
    g_pEntryScript->isNew.push_back(isNew);
    return new CTestEntryWindow(this);
}

const CFieldTable& Table()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CTestRecord);
        t->m_strTypeKey = "Tester";
        t->m_strSingular = "tester";
        t->m_strPlural = "test records";
        t->m_byRecordType = kRecordTypeByte;
        // This table describes layout 2. For layout 1 the record's GetLayout overrides give
        // shorter lists, such as flags 10 and 11 without 12; for any other layout they give empty
        // ones.
        t->m_byCurrentLayout = kCurrentLayout;
        t->m_byFlagByteLimit = kFlagByteLimit;
        t->AddField(kFlagA, FieldKindFlag);
        t->AddField(kFlagB, FieldKindFlag);
        t->AddField(kFlagC, FieldKindFlag, kFieldFlagDefaultYes);
        t->AddField(kTextName, FieldKindText);
        t->AddField(kTextNotes, FieldKindText, 0, "none");
        t->AddField(kTextColour, FieldKindText);
        t->AddField(kDate, FieldKindDate);
        t->AddField(kTime, FieldKindTime);
        t->AddField(kMoney, FieldKindCurrency);
        t->AddField(kLinkSire, FieldKindLink);
        t->AddField(kLinkDam, FieldKindLink);
        t->AddField(kIntA, FieldKindInt);
        t->AddField(kIntB, FieldKindInt);
        t->AddCountedField(kCounted);
        t->AddTokenisedField(kTextColour);
        // The fields a record list offers as columns and as sort fields.
        t->m_columnFields.SetIds(kTextName, kDate, kIntA, 0);
        t->m_sortFields.SetIds(kTextName, kIntA, 0);
        t->AddFieldLabel(kTextName, "t_str_Name", "Name\nName\nNm\nName\n20");
        t->AddFieldLabel(kDate, "t_dat_Born", "Date of Birth\nBorn\nDOB\nBorn\n10");
        t->AddFieldLabel(kIntA, "t_int_Weight", "Weight\nWeight\nWt\nWeight\n5");
        t->AddFieldLabel(kCounted, "t_cnt_Litters", "Litters\nLitters\nLitters\nLitters\n5");
        t->m_strTitleTemplate = "<Name>";
        // Comes last, once all fields, labels and lists have been added.
        t->Complete();
        return t;
    }();
    return *table;
}

} // namespace testtype
