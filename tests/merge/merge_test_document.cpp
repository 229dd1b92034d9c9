/*
 * Builds the two-register database of the merge tests and finds fields in their fake box. Each
 * field table is made on first use, from a shared Name field and its own additions, and completed
 * before it is handed out. Record constructors and the document fetch the same tables, so records
 * and registers agree on their fields. The document enters its registers in the order of their
 * numbers, which the links between records rely on.
 */
#include "tests/merge/merge_test_document.h"

#include <algorithm>
#include <cctype>

namespace mergetest {

IMPLEMENT_DYNCREATE(CMergeOwnerRecord, CRecord)
IMPLEMENT_DYNCREATE(CMergeAnimalRecord, CRecord)

namespace {

// Makes the part common to both tables; the caller adds its own fields and then calls Complete.
CFieldTable* MakeTable(const CRuntimeClass* cls, const char* key, const char* singular, const char* plural,
                       BYTE typeByte)
{
    auto* t = new CFieldTable;
    t->m_pRecordClass = cls;
    t->m_strTypeKey = key;
    t->m_strSingular = singular;
    t->m_strPlural = plural;
    t->m_byRecordType = typeByte;
    t->m_byCurrentLayout = 1;
    t->m_byFlagByteLimit = 1;
    t->AddField(kName, FieldKindText);
    t->AddFieldLabel(kName, "m_str_Name", "Name\nName\nNm\nName\n20");
    t->m_strTitleTemplate = "<Name>";
    return t;
}

std::string Upper(const char* text)
{
    std::string s = text ? text : "";
    // std::toupper is undefined for negative values, so a plain char above 127 must pass as
    // unsigned.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

const CFieldTable& OwnerTable()
{
    // Initialised once and never deleted, so the reference stays good until the program ends.
    static CFieldTable* table = [] {
        CFieldTable* t = MakeTable(RUNTIME_CLASS(CMergeOwnerRecord), "Owner", "owner", "owners", 0xC1);
        t->AddField(kTown, FieldKindText);
        t->AddField(kShow, FieldKindFlag);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kPrice, FieldKindCurrency);
        t->AddField(kWeight, FieldKindInt);
        t->AddField(kTag, FieldKindText);
        t->AddFieldLabel(kTown, "m_str_Town", "Town\nTown\nTn\nTown\n20");
        t->Complete();
        return t;
    }();
    return *table;
}

const CFieldTable& AnimalTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = MakeTable(RUNTIME_CLASS(CMergeAnimalRecord), "Vivezud", "vivezud", "vivezuds", 0xC2);
        t->AddField(kNotes, FieldKindText);
        t->AddField(kColour, FieldKindText);
        t->AddField(kShow, FieldKindFlag);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kPrice, FieldKindCurrency);
        t->AddField(kWeight, FieldKindInt);
        t->AddField(kOwner, FieldKindLink);
        t->AddFieldLabel(kOwner, "m_lnk_Owner", "Owner\nOwner\nO\nOwner\n20");
        // kOwners is the number of the target register, so it must match the order in the
        // document's constructor.
        t->AddLinkField(1, kOwner, kOwners, 0, "Owner");
        t->Complete();
        return t;
    }();
    return *table;
}

CMergeTestDocument::CMergeTestDocument()
{
    const CFieldTable* tables[kRegisterCount] = {&OwnerTable(), &AnimalTable()};
    for (int i = 0; i < kRegisterCount; ++i) {
        // AddRegister runs before Attach, as its result is one of the arguments.
        m_regs[i].Attach(this, tables[i], AddRegister(&m_regs[i]));
        m_regs[i].m_nHighWater = 100000;
    }
}

CMergeTestDocument::~CMergeTestDocument()
{
    // The registers are members and are destroyed after this body, so they can still be reset
    // here.
    ClosePagingFile();
    for (auto& reg : m_regs)
        reg.Reset();
}

CRecord* CMergeTestDocument::AddOwner(const char* name)
{
    CRecord* r = Owners().AddNewRecord();
    r->SetTextField(kName, name);
    return r;
}

CRecord* CMergeTestDocument::AddAnimal(const char* name)
{
    CRecord* r = Animals().AddNewRecord();
    r->SetTextField(kName, name);
    return r;
}

CMergeReferencedField* CFakeBox::FindActiveField(const char* id)
{
    // The map's keys heed case, hence the scan with both sides in capitals. Null and "" find
    // nothing.
    const std::string wanted = Upper(id);
    if (wanted.empty())
        return nullptr;
    for (auto& [name, field] : m_fields)
        if (Upper(name.c_str()) == wanted)
            return &field;
    return nullptr;
}

CFakeField& CFakeBox::Add(const char* id)
{
    // Adding an Id again returns the existing field with its values; references stay valid as the
    // map grows.
    return m_fields[id];
}

} // namespace mergetest
