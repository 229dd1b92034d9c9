// A contact's computed fields and related lists. Every record that links to a contact
// leaves a back-reference in it; the counts, the animal listings and the related lists all
// read those, so a list always holds what its count says and never the records of another
// contact whose name merely starts the same.
#include "animals/related/animal_related_searches.h"
#include "contacts/contact_animals_listing.h"
#include "contacts/contact_record.h"
#include "database/indexes/selection_criteria.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <iterator>
#include <memory>
#include "store/registers/register_types.h"

namespace {

// One related list: the register that holds the linking records, their link field that points to
// the contact, and the index and caption that go with the list.
struct RelatedList {
    int registerType;
    int linkField;
    int linkType; // of the back-references; -1 where the linking type is not known here
    const char* indexKey;
    const char* captionFormat;
};

// Rows are picked by ContactRelatedList number, so their order must follow that enum: list 5 takes
// link field 245 and back-reference type 14. A row left out would still compile, leaving the last
// one zeroed with a null index key.
const RelatedList kRelatedLists[kContactRelatedListCount] = {
    {kRegAnimal, 24, 4, "s-a-all-byowner", "~Animals~ owned by %s"},
    {kRegAnimal, 25, 5, "s-a-all-bybreeder", "~Animals~ bred by %s"},
    {kRegAnimal, 51, 6, "s-a-all-bypurchasedfrom", "~Animals~ purchased from %s"},
    {kRegAnimal, 53, 7, "s-a-all-bysoldto", "~Animals~ sold to %s"},
    {kRegShowing, 162, -1, "s-s-all-byjudge", "Show records where the class judge is %s"},
    {kRegVetRec, 245, 14, "s-v-all-byvet", "Vet records concerning %s"},
    {kRegJabRec, 230, 16, "s-j-all-byvet", "Vaccination records concerning %s"},
    {kRegAppt, 276, 21, "s-ap-all-bycontact", "Appointments/Tasks with %s"},
    {kRegAcct, 299, 23, "s-ac-all-bypayee", "Accounting records concerning %s"},
};

// The names of the count fields; the contact kind says which links each counts.
const struct {
    const char* name;
    int id;
} kCounts[] = {
    {"OwnedCount", kContactFieldOwnedCount},
    {"BredCount", kContactFieldBredCount},
    {"PurchasedFromCount", kContactFieldPurchasedFromCount},
    {"SoldToCount", kContactFieldSoldToCount},
    {"VetRecordCount", kContactFieldVetRecordCount},
    {"VaccinationRecordCount", kContactFieldVaccinationRecordCount},
    {"AccountingRecordCount", kContactFieldAccountingRecordCount},
    {"AppointmentRecordCount", kContactFieldAppointmentRecordCount},
};

// The sign test comes before the cast, since a negative number cast to DWORD would become a large
// positive one. kNoRecord itself counts as not stored.
bool IsStored(const CRecord& record)
{
    return record.m_pRegister && record.m_nRecordNumber >= 0 && DWORD(record.m_nRecordNumber) < CRecord::kNoRecord;
}

} // namespace

// Tries the full name, the attributes, the animal listings and the counts in turn, ignoring case
// in its own comparisons, then leaves the name to the base class. Every path returns TRUE, so the
// result does not tell a caller whether the name was known.
BOOL CContactRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    const CString key(name ? name : "");
    if (key.CompareNoCase("FullName") == 0) {
        out = GetContactFullName();
        return TRUE;
    }
    if (key.CompareNoCase("Attributes") == 0) {
        out = GetContactAttributes();
        return TRUE;
    }
    ContactAnimalsListSpec spec;
    if (spec.Parse(key, options)) {
        // A contact that is not stored is passed as kNoRecord, so its raw record number does not
        // reach the listing builder.
        out = BuildContactAnimalsListing(spec, m_pRegister,
                                         IsStored(*this) ? DWORD(m_nRecordNumber) : CRecord::kNoRecord);
        // The builder must end lines with a bare line feed; a line ending in both characters would
        // come out with two carriage returns.
        out.Replace("\n", "\r\n");
        return TRUE;
    }
    for (const auto& count : kCounts) {
        if (key.CompareNoCase(count.name) == 0) {
            out = FormatAssociatedCount(count.id);
            return TRUE;
        }
    }
    out = CRecord::GetComputedFieldText(name, 0, flag);
    return TRUE;
}

CString CContactRecord::GetContactAttributes()
{
    // Built on the first call and reused. The marks the program keeps itself (user contact, has
    // e-mail, has web site) are left out and so do not reach the text.
    static const std::vector<int> kMarks = {
        kContactFieldIsBreeder,      kContactFieldIsJudge,        kContactFieldIsShowSecretary,
        kContactFieldIsShowOrganisingBody, kContactFieldIsClubSecretary, kContactFieldIsStudOwner,
        kContactFieldIsVet,          kContactFieldIsSupplier,     kContactFieldIsMedia,
        kContactFieldIsEmployee,     kContactFieldIsPetShop,      kContactFieldIsOther,
        kContactFieldStudEnquiry,    kContactFieldUsedYourStuds,  kContactFieldUsedTheirStuds,
        kContactFieldSaleEnquiry,    kContactFieldBoughtFromYou,  kContactFieldBoughtFromThem,
    };
    return FormatUserAttributes(kMarks);
}

BOOL CContactRecord::AddLinkMatch(CSelectionCriteria* criteria, int linkFieldId) const
{
    if (!criteria || !IsStored(*this))
        return FALSE;
    auto link = std::make_unique<CDynamicLinkMatch>(linkFieldId);
    link->m_nMode = kModeSpecific;
    link->m_nRecord = DWORD(m_nRecordNumber);
    // The criteria take over the condition here. It is added to whatever they already hold, so a
    // caller wanting this link alone empties them first, as GetContactRelatedLists does.
    criteria->AddCondition(link.release());
    criteria->m_nMode = CSelectionCriteria::kRestrictive;
    return TRUE;
}

BOOL GetContactRelatedLists(const CContactRecord& contact, int list, CSelectionCriteria& criteria,
                            CRecordIndex*& index, CString* caption)
{
    index = nullptr;
    if (caption)
        caption->Empty();
    // The outputs are reset before the number is tested, so a list number out of range returns
    // FALSE with a null index, an empty caption and no conditions.
    criteria.RemoveAll();
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    if (list < 0 || list >= kContactRelatedListCount)
        return FALSE;
    const RelatedList& related = kRelatedLists[list];
    if (!contact.AddLinkMatch(&criteria, related.linkField))
        return FALSE;
    CRegisterSet* doc = contact.m_pRegister ? contact.m_pRegister->m_pDocument : nullptr;
    CRecordRegister* reg = doc ? GetRegisterOfType(doc, related.registerType) : nullptr;
    index = reg ? reg->FindIndex(related.indexKey) : nullptr;
    if (caption)
        *caption = FillRelatedListTitle(related.captionFormat, {const_cast<CContactRecord&>(contact).GetTitle()});
    return index != nullptr;
}

BOOL CContactRecord::GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index,
                                               CString* title) const
{
    index = nullptr;
    if (title)
        title->Empty();
    return criteria && GetContactRelatedLists(*this, kind, *criteria, index, title);
}

BOOL CContactRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                                CString& caption)
{
    related.RemoveAll();
    CSelectionCriteria criteria;
    // This call also range-checks relation, which the table lookup below relies on. The index is
    // required even for lists that are then read from back-references.
    if (!GetContactRelatedLists(*this, relation, criteria, index, &caption) || !index)
        return FALSE;
    const int linkType = kRelatedLists[relation].linkType;
    // Owned animals (list 0) come from back-references of type 4. Judged shows (list 4) have type
    // -1, so the link criteria are run against the index instead.
    if (linkType >= 0)
        GetBackReferences(linkType, related);
    else
        CollectIndexMatches(*index, criteria, related);
    return TRUE;
}
