/*
 * Builds the field table of a two-field record type and wires a register of such records into a
 * database document. The table is made on first use and then shared. Two global hooks are saved
 * and replaced before the register is attached, and the destructor hands them back after the
 * register has been reset.
 */
#include "tests/forms/boxes/box_records.h"

#include "forms/model/global_merge_fields.h"

namespace {

class CBoxDogRecord : public CRecord {
    DECLARE_DYNCREATE(CBoxDogRecord)
public:
    CBoxDogRecord() { m_pFieldTable = &BoxDogTable(); }
};

IMPLEMENT_DYNCREATE(CBoxDogRecord, CRecord)

} // namespace

const CFieldTable& BoxDogTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CBoxDogRecord);
        t->m_strTypeKey = "BoxDogs";
        t->m_strSingular = "vivezud";
        t->m_strPlural = "vivezuds";
        t->m_byRecordType = 0xB4;
        t->m_byCurrentLayout = 1;
        t->AddField(kBoxDogName, FieldKindText);
        t->AddField(kBoxDogNotes, FieldKindText);
        t->AddFieldLabel(kBoxDogName, "a_str_Name", "Name\nName\nNm\nName\n20");
        t->AddFieldLabel(kBoxDogNotes, "a_str_Notes", "Notes\nNotes\nNts\nNotes");
        t->Complete();
        return t;
    }();
    return *table;
}

CBoxDogs::CBoxDogs()
{
    m_previousParts = SetRegisterPartsPersistence(&m_parts);
    m_previousFields = SetGlobalMergeFieldProc(nullptr);
    InstallGlobalMergeFields();
    // The arguments are evaluated before Attach runs, so the document already has the register by
    // then, and what AddRegister returns goes straight in.
    m_reg.Attach(&m_doc, &BoxDogTable(), m_doc.AddRegister(&m_reg));
    m_doc.GetTextStyles().SetAt("Default", "Arial,14,Normal", -1);
}

CBoxDogs::~CBoxDogs()
{
    m_reg.Reset();
    SetGlobalMergeFieldProc(m_previousFields);
    SetRegisterPartsPersistence(m_previousParts);
}

LONG CBoxDogs::AddDog(const char* name)
{
    CRecord* r = m_reg.AddNewRecord();
    r->SetTextField(kBoxDogName, name);
    return r->m_nRecordNumber;
}
