/*
 * Supplies mating lists with sort orders, columns, selection conditions and caption names. The
 * functions keep no state between calls: each builds a value for its caller or adds to a list or
 * criteria the caller passes in. Those that take an animal test its number against the register
 * before they read the record.
 */
#include "breeding/pairings/pairing_lists.h"

#include "database/indexes/selection_criteria.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

CSortOrder MakePairingOrder(CRecordRegister& reg, std::initializer_list<PairingSortKey> keys)
{
    CSortOrder order;
    for (const PairingSortKey& key : keys) {
        // A key that is not Parent goes through AddFieldKey, where Desc shows up as false in the
        // last argument.
        if (key.kind == PairingSortKey::Parent)
            AddLinkSortKey(order.m_keys, key.field);
        else
            order.AddFieldKey(reg, key.field, key.kind == PairingSortKey::Asc);
    }
    return order;
}

CColumnDef PairingCustomColumn(const char* heading, const char* text)
{
    CColumnDef def;
    def.m_strLabel = heading;
    def.m_strText = text;
    return def;
}

void AppendCoefficientColumns(CColumnDefList& columns)
{
    static const struct {
        const char* heading;
        const char* text;
    } kColumns[] = {
        {"F%     ", "<InbreedingCoefficient,0>"},  {"R%     ", "<RelationshipCoefficient,0>"},
        {"#G Fnd", "<InbreedingCoefficient,1>"},   {"#G Full", "<InbreedingCoefficient,2>"},
        {"#Anc Fnd", "<InbreedingCoefficient,4>"}, {"#Anc Uniq", "<InbreedingCoefficient,5>"},
        {"#Anc Cmn", "<InbreedingCoefficient,6>"}, {"CPU", "<InbreedingCoefficient,8>"},
    };
    for (const auto& column : kColumns)
        columns.Add(PairingCustomColumn(column.heading, column.text));
}

BOOL AddParentLinkCondition(CRecordRegister* animals, DWORD animal, int linkField, CSelectionCriteria& criteria)
{
    // The range test precedes the casts, so kNoRecord and anything above it never reach
    // IsAllocated as a LONG.
    if (!animals || animal >= CRecord::kNoRecord || !animals->IsAllocated(LONG(animal)))
        return FALSE;
    const CRecord* record = animals->GetRecord(LONG(animal));
    return record && record->AddLinkMatch(&criteria, linkField);
}

CString ParentNameOf(CRecordRegister* animals, DWORD animal)
{
    CString name;
    if (animals && animal < CRecord::kNoRecord && animals->IsAllocated(LONG(animal)))
        animals->GetRecordName(name, LONG(animal));
    return name;
}
