// The register's side of its indexes: adding, finding and removing them by name,
// choosing the narrowest source for a build, passing record changes on to them, the
// idle-time check, and the view settings the document keeps per register.
#include "platform/base/exceptions.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/field_role_arrays.h"

#include <string>

// Keeps a register's indexes in one owning list, m_indexes, and reaches them there by name, by
// description or by position. Adding and removing go through this list and set flags telling that
// it changed, and record changes are handed to the indexes in list order. The idle-time check
// walks the same list with m_nIndexCursor, which ResetIndexCheck must put before the first index
// for a new pass. View settings are not held here but in the document, so without one they are
// neither stored nor found.
LONG CRecordRegister::AddIndex(std::unique_ptr<CRecordIndex> index, DWORD flags)
{
    // The plain pointer is taken first because the move leaves index empty, and Rebuild below
    // still needs the object.
    CRecordIndex* added = index.get();
    m_indexes.push_back(std::move(index));
    // Set even under kIndexNoModify, which only keeps the document and m_bIndexesModified from
    // being marked.
    m_bIndexListChanged = 1;
    if (!(flags & kIndexNoModify)) {
        if (m_pDocument)
            m_pDocument->SetModifiedFlag(TRUE);
        m_bIndexesModified = 1;
    }
    if (!(flags & kIndexNoBuild))
        added->Rebuild(nullptr, nullptr);
    return LONG(m_indexes.size()) - 1;
}

CFieldValue* CRecordRegister::GetPrototypeValue(int fieldId)
{
    // The slot is tested first, so GetField is asked only for a field the prototype has.
    if (!m_pPrototype || m_pPrototype->GetFieldSlot(fieldId) < 0)
        return nullptr;
    return m_pPrototype->GetField(fieldId, VariantCurrent);
}

// The field's prototype value makes the key, so a field without one yields null and callers must
// test for it.
CFieldSortKey* CRecordRegister::CreateFieldSortKey(int fieldId, BOOL ascending)
{
    const CFieldValue* value = GetPrototypeValue(fieldId);
    CFieldSortKey* key = value ? value->CreateSortKey(fieldId, this, FALSE) : nullptr;
    if (key)
        key->SetAscending(ascending);
    return key;
}

// Builds an index over every record, keyed by the unique fields in the field table's order, and
// returns its position.
LONG CRecordRegister::CreateUniqueFieldsIndex(const CColumnDefList& columns)
{
    const CRegisterPartsPersistence* parts = GetRegisterPartsPersistence();
    if (!parts || !m_pFieldTable || !m_pPrototype)
        AfxThrowNotSupportedException();
    CSortKeyArray keys;
    CColumnDefList shown = columns;
    const CFieldIdList& unique = m_pFieldTable->m_uniqueFields;
    for (int i = 0; i < unique.GetCount(); ++i) {
        const int id = unique.GetAt(i);
        // A link is unique by the record it points to: its key orders by the linked record
        // number, so that an equal link narrows the index to its run. Ordered by the linked
        // record's name, a link could not be found by its value and every check would walk
        // the whole register.
        const CFieldValue* value = GetPrototypeValue(id);
        CFieldSortKey* key = value ? value->CreateSortKey(id, this, value->GetKind() == FieldKindLink) : nullptr;
        // A field that yields no key gets no column either. With unique fields 4, 7 and 9, where 7
        // has no key, the keys and the added columns are those of 4 and 9.
        if (!key)
            continue;
        keys.Add(key);
        shown.Add(CColumnDef(id));
    }
    std::unique_ptr<CIndexSortOrder> order = parts->MakeSortOrder(keys);
    std::unique_ptr<CIndexCriteria> every = parts->MakeEveryRecordCriteria();
    if (!order || !every)
        AfxThrowNotSupportedException();
    // Flags of 0 make AddIndex mark the document modified and build the index before returning.
    return AddIndex(std::make_unique<CRecordIndex>("d-uniq", "", this, *order, *every, TRUE, FALSE, -1, &shown), 0);
}

// The register's parts are asked first, and the built-in definition serves only when they are
// absent or find nothing.
CString CRecordRegister::LookupItemText(int kind, const char* name)
{
    CString text;
    if (!name)
        return text;
    if (const CRegisterPartsPersistence* parts = GetRegisterPartsPersistence())
        if (parts->LookupFormText(*this, kind, name, text))
            return text;
    if (m_pFieldTable)
        text = m_pFieldTable->GetBuiltInFormDefinition(kind, name);
    return text;
}

// Takes the lowest free number: with "#0" and "#2" in the list the result is "#1".
CString CRecordRegister::MakeUniqueIndexName() const
{
    for (int k = 0;; ++k) {
        CString name;
        name.Format("#%d", k);
        bool taken = false;
        for (const auto& index : m_indexes)
            taken = taken || index->m_strName == name;
        if (!taken)
            return name;
    }
}

// Case is ignored and the first match in list order wins. A null name is compared as an empty one.
CRecordIndex* CRecordRegister::FindIndex(const char* name) const
{
    for (const auto& index : m_indexes)
        if (index->m_strName.CompareNoCase(name ? name : "") == 0)
            return index.get();
    return nullptr;
}

CRecordIndex* CRecordRegister::FindIndexByDescription(const char* description, const CRecordIndex* skip) const
{
    for (const auto& index : m_indexes)
        if (index.get() != skip && index->m_strDescription.CompareNoCase(description ? description : "") == 0)
            return index.get();
    return nullptr;
}

BOOL CRecordRegister::SetIndexDescription(const char* name, const char* description)
{
    if (!description || !*description)
        return 0;
    CRecordIndex* index = GetIndex(name);
    // The index itself is skipped in the search, so its present description does not count as a
    // clash.
    if (!index || FindIndexByDescription(description, index))
        return 0;
    // This comparison heeds case, so "By name" can become "By Name", while an identical text
    // succeeds without marking the document.
    if (index->m_strDescription == description)
        return 1;
    index->m_strDescription = description;
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
    return 1;
}

BOOL CRecordRegister::RemoveIndex(const char* name, BOOL mark)
{
    if (!name || !*name)
        return 0;
    for (auto it = m_indexes.begin(); it != m_indexes.end(); ++it) {
        if ((*it)->m_strName.CompareNoCase(name) != 0)
            continue;
        (*it)->TakeBackLentImages();
        // Erasing destroys the index, so its lent images are taken back before this. Pointers to
        // it become invalid and later indexes move down one position.
        m_indexes.erase(it);
        if (mark) {
            if (m_pDocument)
                m_pDocument->SetModifiedFlag(TRUE);
            m_bIndexesModified = 1;
            m_bIndexListChanged = 1;
        }
        return 1;
    }
    return 0;
}

void CRecordRegister::DeleteAllIndexes()
{
    m_indexes.clear();
    m_bIndexesModified = 1;
    m_bIndexListChanged = 1;
}

CRecordIndex* CRecordRegister::FindNarrowestIndex(BOOL selector, const CIndexCriteria& criteria, LONG* size,
                                                  int variant) const
{
    if (size)
        *size = 0;
    CRecordIndex* best = nullptr;
    LONG bestSize = 0;
    for (const auto& index : m_indexes) {
        // An index with conditions of its own may lack records the criteria ask for, so only
        // unconditional ones compete.
        if (index->m_bSelector != selector || index->GetCriteria().GetConditionCount() != 0)
            continue;
        LONG lo = 0, hi = index->GetCount() - 1;
        if (!index->NarrowRange(criteria, lo, hi, variant))
            continue;
        // Both ends are inclusive: lo 3 and hi 7 make 5 entries.
        const LONG range = hi - lo + 1;
        // The test for no best yet is needed because bestSize starts at 0, which no range could
        // undercut. On equal sizes the earlier index stays.
        if (!best || range < bestSize) {
            best = index.get();
            bestSize = range;
        }
    }
    // A size of 0 can also mean an empty range, so only the null result tells that no index could
    // be used.
    if (size)
        *size = best ? bestSize : 0;
    return best;
}

void CRecordRegister::NotifyIndexes(LONG n, int which, int operation, int variant)
{
    if (which != AllIndexes && which != SelectorIndexes && which != OtherIndexes)
        return;
    // Record n's image by a list's first key, made once for the lists it is lent to.
    CRecordIndex::CPassedImage passed;
    for (const auto& index : m_indexes) {
        if ((which == SelectorIndexes && !index->m_bSelector) || (which == OtherIndexes && index->m_bSelector))
            continue;
        if (operation == IndexInsert)
            index->InsertRecordWhenRead(n, variant, passed);
        else if (operation == IndexRemove)
            index->RemoveRecord(n, variant);
        else if (operation == IndexMove)
            index->MoveRecord(n, variant);
    }
}

void CRecordRegister::TakeInNotedIndexRecords()
{
    for (const auto& index : m_indexes)
        index->TakeInNotedRecords();
}

BOOL CRecordRegister::ResetIndexCheck()
{
    // One before the first position, so the next StepIndexCheck moves to index 0 without checking
    // anything.
    m_nIndexCursor = -1;
    return 1;
}

// Does one piece of the check per call and returns true while an index is left to work on. With
// two indexes that both accept RestartCheck, the cursor goes from -1 to 0, stays there until
// CheckDuplicates returns false, then goes to 1 and at last to 2, which ends the pass.
BOOL CRecordRegister::StepIndexCheck(BOOL* rebuild)
{
    const LONG count = LONG(m_indexes.size());
    bool moveOn = m_nIndexCursor == -1;
    // A cursor at or past the end does nothing more, and calls return false until the check is
    // reset.
    if (!moveOn && m_nIndexCursor < count)
        moveOn = !m_indexes[std::size_t(m_nIndexCursor)]->CheckDuplicates(rebuild);
    if (moveOn) {
        ++m_nIndexCursor;
        // Indexes whose RestartCheck refuses are passed over within the same call.
        while (m_nIndexCursor < count && !m_indexes[std::size_t(m_nIndexCursor)]->RestartCheck())
            ++m_nIndexCursor;
    }
    return m_nIndexCursor < count;
}

void CRecordRegister::SaveActiveIndexName(const char* name)
{
    // The register's number is part of the lookup, which keeps registers of one document apart.
    if (m_pDocument)
        m_pDocument->SetViewSetting("Indexes", int(m_nIndex), name);
}

CString CRecordRegister::GetActiveIndexName() const
{
    return m_pDocument ? m_pDocument->GetViewSetting("Indexes", int(m_nIndex)) : CString();
}

void CRecordRegister::SetLastFormName(int kind, const char* name)
{
    // Kind 2 is stored under "Form_2". GetLastFormName must build the same key, or the saved name
    // is not found.
    if (m_pDocument)
        m_pDocument->SetViewSetting(("Form_" + std::to_string(kind)).c_str(), int(m_nIndex), name);
}

CString CRecordRegister::GetLastFormName(int kind) const
{
    return m_pDocument ? m_pDocument->GetViewSetting(("Form_" + std::to_string(kind)).c_str(), int(m_nIndex))
                       : CString();
}
