/*
 * Builds the field tables of three record types that link to each other, and a document with one
 * register for each. A table is made on first use and then shared by the records' constructors and
 * the document. AddContact, AddAnimal and AddVisit all go through AddLinked, which sets the name
 * and the links and then adds the back-references. Visits also get an entry window that answers
 * without a user.
 */
#include "tests/store/support/linked_types.h"

#include "store/changes/record_entry_window.h"

namespace linked {

IMPLEMENT_DYNCREATE(CContactRecord, CRecord)
IMPLEMENT_DYNCREATE(CAnimalRecord, CRecord)
IMPLEMENT_DYNCREATE(CVisitRecord, CRecord)

int CVisitRecord::s_nEntries = 0;

namespace {

// RunEntry writes "Entered" into the record's name and returns 1 (OK). IsEntryChanged answers TRUE
// whatever the name was before.
class CConfirmingEntry : public CWnd, public CRecordEntryWindow {
public:
    explicit CConfirmingEntry(CRecord* record) : m_pRecord(record) {}
    int RunEntry() override
    {
        m_pRecord->SetTextField(kName, "Entered");
        return 1;
    }
    BOOL IsEntryChanged() const override { return TRUE; }

private:
    CRecord* m_pRecord;
};

// Makes the part that the three tables share: the names, the type byte, the name and notes fields
// and the title. Complete is left to the caller, which calls it last, after adding its own fields.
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
    t->AddField(kNotes, FieldKindText);
    t->AddFieldLabel(kName, "t_str_Name", "Name\nName\nNm\nName\n20");
    t->m_strTitleTemplate = "<Name>";
    return t;
}

} // namespace

CWnd* CVisitRecord::CreateEntryWindow(BOOL, DWORD, const char*, CWnd*, int)
{
    // The count is static, so it runs on across all visits and tests until someone sets it back to
    // 0.
    ++s_nEntries;
    return new CConfirmingEntry(this);
}

const CFieldTable& ContactTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = MakeTable(RUNTIME_CLASS(CContactRecord), "Contact", "contact", "contacts", 0xC1);
        // Fed by link types 3 (an animal's owner) and 5 (a visit's vet), which
        // GetBackReferenceLinkTypes names for this field.
        t->AddCountedField(kClients);
        t->Complete();
        return t;
    }();
    return *table;
}

const CFieldTable& AnimalTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = MakeTable(RUNTIME_CLASS(CAnimalRecord), "Animal", "animal", "animals", 0xC2);
        t->AddField(kSire, FieldKindLink);
        t->AddField(kDam, FieldKindLink);
        t->AddField(kOwner, FieldKindLink);
        t->AddField(kShowDog, FieldKindFlag);
        t->AddField(kNeutered, FieldKindFlag);
        t->AddField(kImported, FieldKindFlag);
        t->AddFieldLabel(kSire, "t_lnk_Sire", "Sire\nSire\nS\nSire\n20");
        t->AddFieldLabel(kDam, "t_lnk_Dam", "Dam\nDam\nD\nDam\n20");
        t->AddFieldLabel(kOwner, "t_lnk_Owner", "Owner\nOwner\nO\nOwner\n20");
        t->AddFieldLabel(kShowDog, "t_flg_Show", "Show vivezud\nShow Vivezud?\nSV\nShowVivezud\n5");
        t->AddFieldLabel(kNeutered, "t_flg_Neutered", "Neutered\nNeutered\nN\nNeutered\n5");
        t->AddFieldLabel(kImported, "t_flg_Imported", "Imported\nImported?\nI\nImported\n5");
        // Link type 1 is held in field 60 and points into the register at position 1, so a sire is
        // itself an animal.
        t->AddLinkField(kLinkSire, kSire, kAnimals, 0, "Sire", kCmdSireMenu);
        t->AddLinkField(kLinkDam, kDam, kAnimals, 0, "Dam");
        t->AddLinkField(kLinkOwner, kOwner, kContacts, 0, "Owner", kCmdOwnerMenu);
        t->Complete();
        return t;
    }();
    return *table;
}

const CFieldTable& VisitTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = MakeTable(RUNTIME_CLASS(CVisitRecord), "Visit", "visit", "visits", 0xC3);
        // Fields 60 and 61 are also the animals' sire and dam. The ids only have to differ within
        // one table; the link types, 4 and 5 here against 1 and 2 there, tell the links apart.
        t->AddField(kVisitAnimal, FieldKindLink);
        t->AddField(kVisitVet, FieldKindLink);
        t->AddLinkField(kLinkVisitAnimal, kVisitAnimal, kAnimals, kLinkFlagCascade, "Animal");
        t->AddLinkField(kLinkVisitVet, kVisitVet, kContacts, 0, "Vet");
        t->Complete();
        return t;
    }();
    return *table;
}

CLinkedDocument::CLinkedDocument()
{
    // The order must follow kContacts, kAnimals and kVisits, because the link fields name their
    // target register by these positions.
    const CFieldTable* tables[kRegisterCount] = {&ContactTable(), &AnimalTable(), &VisitTable()};
    for (int i = 0; i < kRegisterCount; ++i) {
        m_regs[i].Attach(this, tables[i], AddRegister(&m_regs[i]));
        m_regs[i].m_nHighWater = 100000;
    }
}

CLinkedDocument::~CLinkedDocument()
{
    // The registers are members of this class and are gone once the base destructor runs, so this
    // work has to be done here, while they still exist.
    ClosePagingFile();
    for (auto& reg : m_regs)
        reg.Reset();
}

LONG CLinkedDocument::AddLinked(int reg, const std::string& name, int f1, LONG t1, int f2, LONG t2, int f3, LONG t3)
{
    CRecord* r = m_regs[reg].AddNewRecord();
    r->SetTextField(kName, name.c_str());
    // A pair with field 0 or a negative target is skipped, while target 0 is a real record number.
    // AddAnimal("Rex", -1, 4) sets only field 61, the dam, to record 4.
    const std::pair<int, LONG> links[] = {{f1, t1}, {f2, t2}, {f3, t3}};
    for (const auto& [field, target] : links)
        if (field && target >= 0)
            r->SetLink(field, DWORD(target));
    // Done once, after the loop, so that all the links are in place when their back-references are
    // added.
    r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    return r->m_nRecordNumber;
}

LONG CLinkedDocument::AddAnimal(const std::string& name, LONG sire, LONG dam, LONG owner)
{
    return AddLinked(kAnimals, name, kSire, sire, kDam, dam, kOwner, owner);
}

LONG CLinkedDocument::AddContact(const std::string& name)
{
    return AddLinked(kContacts, name, 0, -1);
}

LONG CLinkedDocument::AddVisit(const std::string& name, LONG animal, LONG vet)
{
    return AddLinked(kVisits, name, kVisitAnimal, animal, kVisitVet, vet);
}

} // namespace linked
