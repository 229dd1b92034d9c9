/*
 * Answers command ids on behalf of one animal. OnCmdMsg asks MakeAnimalCommand for a command
 * object, which is run or asked to update its menu item and then discarded; ids that no factory
 * recognises go on to the base record. Adding an associated record is driven by a table giving the
 * target register and the link fields, while purchase and sale are passed on to the transfer
 * functions.
 */
#include "animals/commands/animal_commands.h"

#include "animals/commands/analysis_commands.h"
#include "animals/commands/tag_relatives_dlg.h"

#include "animals/animal_record.h"
#include "animals/transfer/animal_transfer.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/kinds/link/link_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

namespace {

// Link values from this number up count as no link. LinkOf returns it for an unset field, and
// callers test with less-than, which turns away larger stored values as well.
constexpr DWORD kNone = 0x100000;

BOOL IsRealRecord(const CRecord* record)
{
    return record && record->m_pRegister && record != record->m_pRegister->m_pPrototype;
}

CRegisterSet* DocumentOf(const CRecord* record)
{
    return record && record->m_pRegister ? record->m_pRegister->m_pDocument : nullptr;
}

struct AddTarget {
    UINT id;
    int reg;
    int maleField;   // or the only field
    int femaleField; // 0: the same field whatever the sex
    // The flags are chosen by the animal's sex even where one field serves both, so a row with
    // femaleField 0 still has to fill in both.
    DWORD maleFlags;
    DWORD femaleFlags;
    int vetField;
};

// Matings and trial matings put a male in the father's field, a female in the mother's;
// the rest have one field for the animal.
const AddTarget kAddTargets[] = {
    {kCmdAddAnimalMating, kRegMating, 130, 131, 1, 2, 0},
    {kCmdAddAnimalTrialMating, kRegTrialMating, 287, 288, 1, 2, 0},
    {kCmdAddAnimalVaccination, kRegJabRec, 229, 0, 1, 1, 230},
    {kCmdAddAnimalVetRecord, kRegVetRec, 244, 0, 1, 1, 245},
    {kCmdAddAnimalAppointment, kRegAppt, 275, 0, 1, 1, 0},
    {kCmdAddAnimalAccounting, kRegAcct, 300, 0, 1, 1, 0},
    {kCmdAddAnimalShowRecord, kRegShowing, 154, 0, 0x100000, 0x100000, 0},
};

const AddTarget* FindAddTarget(UINT id)
{
    for (const AddTarget& t : kAddTargets)
        if (t.id == id)
            return &t;
    return nullptr;
}

DWORD LinkOf(const CRecord& record, int field)
{
    const CFieldValue* value = record.PeekField(field);
    return value && value->IsSet() ? value->GetValueWord() : kNone;
}

} // namespace

// ---- Add Associated Record -----------------------------------------------------------------------

CAddAnimalAssociatedCommand::CAddAnimalAssociatedCommand(CAnimalRecord* animal, UINT id) : CRecordCommand(animal, id)
{
    // The sex is read once, here. OnCmdMsg builds a new object for each message, so a change of
    // sex is picked up the next time the command is asked for.
    const AddTarget* target = FindAddTarget(id);
    // An id outside the table leaves m_nRegister at -1, which IsEnabled refuses.
    if (!target)
        return;
    m_nRegister = target->reg;
    m_bNeedsSex = target->femaleField != 0;
    m_nVetField = target->vetField;
    // Any sex other than female counts as male; an unknown sex leaves the command
    // unavailable before this matters.
    const bool female = animal && animal->GetSexCode() == 0;
    // For a mating, a female gives field 131 with flags 2 and a male gives 130 with flags 1. For a
    // vaccination femaleField is 0, so either sex ends up with field 229.
    m_nLinkField = female && target->femaleField ? target->femaleField : target->maleField;
    m_nEntryFlags = female ? target->femaleFlags : target->maleFlags;
}

BOOL CAddAnimalAssociatedCommand::IsEnabled()
{
    if (!CRecordCommand::IsEnabled() || !IsRealRecord(m_pRecord) || m_nRegister < 0)
        return FALSE;
    if (m_bNeedsSex && m_pRecord->IsFieldNotSet(kAnimalFieldSex))
        return FALSE;
    // A record type the database does not hold yet has no records to add.
    CRegisterSet* doc = DocumentOf(m_pRecord);
    CRecordRegister* reg = doc ? doc->GetRegister(m_nRegister) : nullptr;
    // The target's field table must also know the chosen link field, because the new record is
    // tied to the animal through that field alone.
    return reg && reg->m_pFieldTable && reg->m_pFieldTable->FindLinkByField(m_nLinkField);
}

void CAddAnimalAssociatedCommand::Execute()
{
    CRegisterSet* doc = DocumentOf(m_pRecord);
    CRecordRegister* reg = doc ? doc->GetRegister(m_nRegister) : nullptr;
    if (!reg)
        return;
    // Holds the preset field values for the new record. The link objects are handed over to this
    // array and are not deleted separately here.
    COwningPtrArray values;
    auto* link = new CLinkFieldValue(m_nLinkField);
    link->SetLink(DWORD(m_pRecord->m_nRecordNumber));
    values.Add(link);
    if (m_nVetField) {
        const DWORD vet = LinkOf(*m_pRecord, kAnimalFieldUsualVet);
        // An animal without a usual vet yields kNone, which fails this test: the record is then
        // made with the animal's link only.
        if (vet < kNone) {
            auto* vetLink = new CLinkFieldValue(m_nVetField);
            vetLink->SetLink(vet);
            values.Add(vetLink);
        }
    }
    CDeferRedraw* guard = nullptr;
    LONG added = LONG(kNone);
    reg->NewRecordBasedOn(nullptr, &values, m_nEntryFlags, 0, AfxGetMainWnd(), &guard, &added);
    // NewRecordBasedOn can leave an object in guard through the pointer it was given. It belongs
    // to this method and is released only after the call has finished; if none was left, deleting
    // null does nothing.
    delete guard;
}

// ---- Purchase and sale ---------------------------------------------------------------------------

CRecordAnimalTradeCommand::CRecordAnimalTradeCommand(CAnimalRecord* animal, UINT id) : CRecordCommand(animal, id)
{
}

BOOL CRecordAnimalTradeCommand::IsEnabled()
{
    if (!CRecordCommand::IsEnabled() || !IsRealRecord(m_pRecord))
        return FALSE;
    // An id other than the purchase is treated as a sale, here and in Execute. MakeAnimalCommand
    // creates this object for those two ids only.
    return m_nID == kCmdRecordAnimalPurchase ? CanRecordAnimalPurchase(*m_pRecord) : CanRecordAnimalSale(*m_pRecord);
}

void CRecordAnimalTradeCommand::Execute()
{
    CRegisterSet* doc = DocumentOf(m_pRecord);
    if (m_nID == kCmdRecordAnimalPurchase)
        RecordAnimalPurchase(m_pRecord, AfxGetMainWnd());
    else
        RecordAnimalSale(m_pRecord, AfxGetMainWnd());
    // The record object may have been replaced by the change: only the document is used.
    if (doc)
        doc->UpdateViewsQuietly();
}

// ---- The animal's commands -----------------------------------------------------------------------

std::unique_ptr<CCommandObject> MakeAnimalCommand(CAnimalRecord* animal, UINT id)
{
    // The factories are tried in turn and the first that knows the id wins, so an id must not be
    // claimed by two of them.
    if (FindAddTarget(id))
        return std::make_unique<CAddAnimalAssociatedCommand>(animal, id);
    if (id == kCmdRecordAnimalPurchase || id == kCmdRecordAnimalSale)
        return std::make_unique<CRecordAnimalTradeCommand>(animal, id);
    // This factory and the next return raw pointers. They are wrapped at once, so the caller owns
    // the result in the same way whichever factory made it.
    if (CLinkFieldCommand* link = MakeLinkFieldCommand(animal, kRegAnimal, id))
        return std::unique_ptr<CCommandObject>(link);
    if (CRelatedRecordsCommand* related = MakeRelatedRecordsCommand(animal, kRegAnimal, id))
        return std::unique_ptr<CCommandObject>(related);
    if (std::unique_ptr<CCommandObject> tag = MakeTagRelativesCommand(animal, id))
        return tag;
    if (std::unique_ptr<CCommandObject> analysis = MakeGeneticAnalysisCommand(animal, id))
        return analysis;
    return nullptr;
}

const std::vector<UINT>& GetAnimalCommandIds()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<UINT> ids = [] {
        std::vector<UINT> out;
        for (const AddTarget& t : kAddTargets)
            out.push_back(t.id);
        out.push_back(kCmdRecordAnimalPurchase);
        out.push_back(kCmdRecordAnimalSale);
        for (const LinkFieldCommandIds& link : GetLinkFieldCommandTable())
            if (link.recordType == kRegAnimal)
                for (UINT id : {link.setId, link.detailsId, link.goToId})
                    out.push_back(id);
        for (const RelatedRecordsPair& pair : GetRelatedRecordsTable())
            if (pair.recordType == kRegAnimal)
                out.push_back(pair.showId);
        // A second pass over the same table keeps the tag ids together after the show ids; a
        // single pass would interleave them.
        for (const RelatedRecordsPair& pair : GetRelatedRecordsTable())
            if (pair.recordType == kRegAnimal)
                out.push_back(pair.tagId);
        out.push_back(kCmdTagAncestors);
        out.push_back(kCmdTagDescendants);
        return out;
    }();
    return ids;
}

BOOL CAnimalRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        if (std::unique_ptr<CCommandObject> command = MakeAnimalCommand(this, nID)) {
            // When handler info is passed, the framework only wants to know whether somebody
            // handles the id. The record names itself as the target and nothing is run or updated.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            if (nCode == CN_COMMAND)
                RunCommand(*command);
            else if (pExtra)
                UpdateCommandUI(*command, static_cast<CCmdUI*>(pExtra));
            return TRUE;
        }
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
