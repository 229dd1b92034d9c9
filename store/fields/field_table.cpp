/*
 * Builds and answers for one register's table of fields: registration calls fill an array of
 * definitions by field id plus many id lists, and the queries below read them. Registration comes
 * first, then CompleteFieldTable builds the indexes and the link-name order that the reference
 * resolvers depend on. Decode steps, slot places and the default image are worked out at first use
 * and kept; later registrations make them stale, so their getters check for that before handing
 * anything out. Text references such as a link name followed by a field name are resolved at the
 * end, one link at a time, each time moving to the linked register's own table.
 */
#include "store/fields/field_table.h"

#include "core/desktop/machine_checks.h"
#include "core/text/sorting.h"
#include "core/text/value_text.h"
#include "platform/base/exceptions.h"
#include "platform/windows/winapp.h"
#include "store/fields/default_image.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_values.h"
#include "store/fields/reference_path.h"
#include "store/fields/slot_places.h"
#include "store/records/field_ref.h"
#include "store/records/field_slots.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

// The plain form of registration, for kinds that hold a value; counts are refused here and go
// through AddCountedField. The id joins both the list of all fields and the list of its group,
// which GetDecodeSteps relies on when it compares only list sizes.
void CFieldTable::AddField(int id, FieldKind kind, DWORD flags, const char* defaultText)
{
    if (!IsValidId(id) || kind == FieldKindNone || kind == FieldKindCount)
        return;
    FieldDef& def = m_defs[std::size_t(id)];
    def.kind = kind;
    def.flags = flags;
    def.defaultText = defaultText ? defaultText : "";
    // Default steps depend on kind, flags and default text, which can change without any list
    // growing, so they need this explicit mark. The decode steps need none, because they watch the
    // list sizes.
    m_bDefaultSteps = false;
    m_fieldIds.Add(id);
    m_groups[std::size_t(GroupOfKind(kind))].Add(id);
    if (flags & kFieldFlagComputedName)
        m_computedNameFields.Add(id);
    if (flags & kFieldFlagRequired)
        m_requiredFields.Add(id);
    if (flags & kFieldFlagUnique)
        m_uniqueFields.Add(id);
}

// Stores the label under the identifier, not under the id, so two ids given the same identifier
// share one label and the later call wins. An identifier set here is kept by the AddField that
// takes a definition, which fills in the global one only when none is present.
void CFieldTable::AddFieldLabel(int id, const char* identifier, const char* label)
{
    if (!IsValidId(id) || !identifier || !*identifier)
        return;
    m_defs[std::size_t(id)].identifier = identifier;
    m_labels.SetAt(identifier, label ? label : "");
}

const CString& CFieldTable::GetIdentifier(int id) const
{
    // The result is a reference, so an id out of range needs an object that outlives the call.
    static const CString none;
    return IsValidId(id) ? m_defs[std::size_t(id)].identifier : none;
}

int CFieldTable::FindFieldIdByIdentifier(const char* identifier) const
{
    if (!identifier || !*identifier)
        return 0;
    // A linear search from 1, so the lowest id wins if two fields carry the same identifier.
    // Fields without an identifier are passed over.
    for (int id = 1; id <= kMaxFieldId; ++id) {
        const CString& own = m_defs[std::size_t(id)].identifier;
        if (!own.IsEmpty() && own.CompareNoCase(identifier) == 0)
            return id;
    }
    return 0;
}

// The field joins the list of all fields, and so has a slot, but joins no group list. That is why
// GetSlotSteps keeps an empty step for it and GetSlotPlaces gives it no group.
void CFieldTable::AddCountedField(int id, DWORD flags)
{
    if (!IsValidId(id))
        return;
    m_defs[std::size_t(id)].kind = FieldKindCount;
    m_defs[std::size_t(id)].flags = flags;
    m_bDefaultSteps = false;
    m_fieldIds.Add(id);
    m_countedFields.Add(id);
}

// Adds a link under an explicit number. The field must already be registered with the link kind,
// and the number must be in range and free; otherwise it throws before anything is changed.
void CFieldTable::AddLinkField(int linkNumber, int fieldId, int targetRegister, DWORD flags, const char* name,
                               UINT commandId)
{
    if (linkNumber < 1 || linkNumber > kMaxLinkNumber || GetFieldKind(fieldId) != FieldKindLink || FindLink(linkNumber))
        AfxThrowInvalidArgException();
    LinkDef link;
    link.linkNumber = linkNumber;
    link.fieldId = fieldId;
    link.targetRegister = targetRegister;
    link.flags = flags;
    link.name = name ? name : "";
    link.commandId = commandId;
    m_links.push_back(link);
}

// Gives a pointer into m_links itself, not a copy, or null when no link has the number. The number
// and name queries below turn that null into their own neutral answers: 0, -1, FALSE or an empty
// name.
const CFieldTable::LinkDef* CFieldTable::FindLink(int linkNumber) const
{
    for (const LinkDef& link : m_links)
        if (link.linkNumber == linkNumber)
            return &link;
    return nullptr;
}

const CFieldTable::LinkDef* CFieldTable::FindLinkByField(int fieldId) const
{
    // If several links name the same field, the one registered first is found.
    for (const LinkDef& link : m_links)
        if (link.fieldId == fieldId)
            return &link;
    return nullptr;
}

int CFieldTable::GetLinkFieldId(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link ? link->fieldId : 0;
}

int CFieldTable::GetLinkTargetRegister(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link ? link->targetRegister : -1;
}

BOOL CFieldTable::IsCascadeLink(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link && (link->flags & kLinkFlagCascade) != 0;
}

CString CFieldTable::GetLinkName(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link ? link->name : CString();
}

// Indexes only the lists that both ways of registering share. CompleteFieldTable calls this and
// then indexes the lists that only the registrations with a definition fill.
void CFieldTable::Complete()
{
    m_fieldIds.BuildIndex();
    m_tokenFields.BuildIndex();
    m_countedFields.BuildIndex();
    m_computedNameFields.BuildIndex();
    m_requiredFields.BuildIndex();
    m_uniqueFields.BuildIndex();
    for (CFieldIdList& list : m_groups)
        list.BuildIndex();
}

// Makes a new, unfilled value object that the caller has to take over. Null means the field has no
// value object: a count, an id without a kind, or one this table does not have. GetDecodeSteps
// makes the same choices ahead of time, so a change here has to be made there too.
CFieldValue* CFieldTable::CreateFieldValue(int id) const
{
    // An associated count has no value of its own: the register counts the links when
    // the field is read (CRecordRegister::GetRecordField).
    if (m_countedFields.GetCount() && m_countedFields.Contains(id))
        return nullptr;
    // A computed name field is composed from other fields, whichever kind it was
    // registered with.
    if (m_computedNameFields.GetCount() && m_computedNameFields.Contains(id))
        return new CCompositeTextFieldValue(id);
    const FieldKind kind = GetFieldKind(id);
    if (HasField(id) && kind != FieldKindNone && kind != FieldKindCount)
        return CreateFieldValueOfKind(kind, id);
    return nullptr;
}

namespace {

// What is worked out once per field table and kept beside it. A table's entry goes when the
// table works its steps out again, which a new table does at its first use: a table made
// where an old one was never finds the old one's entry. Each entry is held apart, so that it
// stays where it is while other tables' come and go.
template <class T>
class CKeptByTable {
public:
    // Null when the table has no entry; callers then build the value and pass it to Keep.
    const T* Find(const CFieldTable* table) const
    {
        for (const Entry& entry : m_entries)
            if (entry.table == table)
                return entry.value.get();
        return nullptr;
    }
    // Takes the value over and returns a reference to it. The reference survives later growth of
    // the vector, since only the unique_ptr moves and not the object it owns. There is no test for
    // an existing entry: callers must have had null from Find first.
    const T& Keep(const CFieldTable* table, std::unique_ptr<T> value)
    {
        m_entries.push_back({table, std::move(value)});
        return *m_entries.back().value;
    }
    // Destroys the kept value, so references from an earlier Find or Keep for this table end here.
    // Stopping at the first match is enough because a table has at most one entry.
    void Forget(const CFieldTable* table)
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].table == table) {
                m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
                return;
            }
    }

private:
    struct Entry {
        const CFieldTable* table;
        std::unique_ptr<T> value;
    };
    std::vector<Entry> m_entries;
};

// The slot places by table; never destroyed: records may be packed while the program's
// static objects go.
CKeptByTable<std::vector<CSlotPlace>>& SlotPlacesByTable()
{
    static auto* kept = new CKeptByTable<std::vector<CSlotPlace>>;
    return *kept;
}

// The default images by table; never destroyed: records may be made while the program's
// static objects go.
CKeptByTable<CFieldSlots>& DefaultImages()
{
    static auto* kept = new CKeptByTable<CFieldSlots>;
    return *kept;
}

} // namespace

// Turns the decode steps around: for each slot, the group that holds the field and its position in
// that group's list. With fields 5, 9, 12 in slots 0, 1, 2, where 5 and 12 are text and 9 is a
// flag, slot 0 gets (GroupText, 0), slot 1 (GroupFlag, 0) and slot 2 (GroupText, 1). An empty
// result for a table that has fields means that no such one-to-one order exists.
const std::vector<CSlotPlace>& GetSlotPlaces(const CFieldTable& table)
{
    // First, so that places worked out before a registration are forgotten.
    const std::vector<CFieldTable::FieldDecodeStep>* steps = table.GetDecodeSteps();
    if (const std::vector<CSlotPlace>* kept = SlotPlacesByTable().Find(&table))
        return *kept;
    auto made = std::make_unique<std::vector<CSlotPlace>>(std::size_t(table.GetFieldCount()));
    std::vector<CSlotPlace>& places = *made;
    // A place keeps its index in a WORD. Slots must rise within a group, so an index stays below
    // the number of fields, and this limit keeps the cast further down from cutting it off.
    bool hold = table.GetFieldCount() <= 0xFFFF;
    for (int group = 0; group < GroupCount && hold; ++group) {
        const std::vector<CFieldTable::FieldDecodeStep>& groupSteps = steps[group];
        int previous = -1;
        for (std::size_t i = 0; i < groupSteps.size(); ++i) {
            const int slot = groupSteps[i].slot;
            // The id is in a group list but not in the list of all fields, so it has no slot to
            // describe. It still counts in i, which keeps the indexes of the following fields true
            // to the group list.
            if (slot < 0)
                continue;
            CSlotPlace& place = places[std::size_t(slot)];
            // Two things break the order: a slot that does not rise within its group, as with
            // slots 0, 3, 2, or a slot that another group has already claimed. One such case gives
            // up the whole table, not just the field.
            if (slot <= previous || place.group >= 0) {
                hold = false;
                break;
            }
            place.group = static_cast<signed char>(group);
            place.index = WORD(i);
            previous = slot;
        }
    }
    // The empty vector is kept as well, so that a table without usable places is not worked
    // through again on each call.
    if (!hold)
        places.clear();
    return SlotPlacesByTable().Keep(&table, std::move(made));
}

// Returns the first of GroupCount vectors, indexed by EntryGroup; entry i of a vector belongs to
// field i of that group's list. The steps hold what CreateFieldValue would decide for each field,
// so that reading many records needs no list lookups. The pointer and the vectors' contents hold
// until a registration is followed by another call.
const std::vector<CFieldTable::FieldDecodeStep>* CFieldTable::GetDecodeSteps() const
{
    // Registration only adds to the lists, and a field joins its group's list together
    // with the list of all fields: the same three sizes, the same steps.
    const std::array<int, 3> sizes = {m_fieldIds.GetCount(), m_countedFields.GetCount(),
                                      m_computedNameFields.GetCount()};
    if (m_bDecodeSteps && sizes == m_decodeStepSizes)
        return m_decodeSteps.data();
    // By slot first: a field of no group (an associated count) keeps an empty step.
    m_slotSteps.assign(std::size_t(m_fieldIds.GetCount()), FieldDecodeStep{});
    for (int slot = 0; slot < m_fieldIds.GetCount(); ++slot)
        m_slotSteps[std::size_t(slot)].slot = slot;
    // For each group the steps follow the group's own order, while step.slot leads back to the
    // position in the list of all fields. With all fields 5, 9, 12 and text fields 5, 12, the text
    // steps get the slots 0 and 2.
    for (int group = 0; group < GroupCount; ++group) {
        const CFieldIdList& list = m_groups[std::size_t(group)];
        std::vector<FieldDecodeStep>& steps = m_decodeSteps[std::size_t(group)];
        steps.assign(std::size_t(list.GetCount()), FieldDecodeStep{});
        for (int i = 0; i < list.GetCount(); ++i) {
            const int id = list.GetAt(i);
            FieldDecodeStep& step = steps[std::size_t(i)];
            step.slot = m_fieldIds.IndexOf(id);
            // The choices of CreateFieldValue, in its order.
            if (m_countedFields.Contains(id))
                continue;
            // The kind is text, so readers treat the field as text, but the composite mark makes
            // CreateFieldValue choose the composing class. The kind the field was registered with
            // plays no part.
            if (m_computedNameFields.Contains(id)) {
                step.kind = FieldKindText;
                step.composite = true;
                continue;
            }
            const FieldKind kind = GetFieldKind(id);
            if (step.slot >= 0 && kind != FieldKindNone && kind != FieldKindCount)
                step.kind = kind;
        }
        // Copies each finished step to its slot, so that m_slotSteps gives the same answers when a
        // caller goes by slot. If a field stands in two groups, the later group's step remains.
        for (const FieldDecodeStep& step : steps)
            if (step.slot >= 0)
                m_slotSteps[std::size_t(step.slot)] = step;
    }
    // The places worked out for the lists before these no longer hold.
    SlotPlacesByTable().Forget(this);
    // Recorded only once everything is built. If an allocation throws before this, the sizes still
    // differ or the mark is still unset, and the next call starts over.
    m_decodeStepSizes = sizes;
    m_bDecodeSteps = true;
    return m_decodeSteps.data();
}

const CFieldTable::FieldDecodeStep* CFieldTable::GetSlotSteps() const
{
    // Called for its effect alone: it brings m_slotSteps up to date with the lists before the
    // pointer is taken.
    GetDecodeSteps();
    return m_slotSteps.data();
}

// Does the work of the lookup by id from a prepared step. The composite mark is tested first,
// because such a step also carries the text kind; a step without a kind, as for a count, gives
// null.
CFieldValue* CFieldTable::CreateFieldValue(const FieldDecodeStep& step, int id)
{
    if (step.composite)
        return new CCompositeTextFieldValue(id);
    return step.kind == FieldKindNone ? nullptr : CreateFieldValueOfKind(step.kind, id);
}

// Lists the fields that start with a value: text fields with a default text, and flag fields with
// one of the two default flags. Each step holds the id, whether it is a text, and for a flag
// whether it starts as yes. Fields without a default get no step, so building the image touches
// only these few.
const std::vector<CFieldTable::DefaultStep>& CFieldTable::GetDefaultSteps() const
{
    if (m_bDefaultSteps)
        return m_defaultSteps;
    m_defaultSteps.clear();
    for (int i = 0; i < m_fieldIds.GetCount(); ++i) {
        const int id = m_fieldIds.GetAt(i);
        const FieldDef& def = m_defs[std::size_t(id)];
        if (def.kind == FieldKindText && !def.defaultText.IsEmpty())
            m_defaultSteps.push_back({id, true, false});
        else if (def.kind == FieldKindFlag && (def.flags & (kFieldFlagDefaultNo | kFieldFlagDefaultYes)))
            m_defaultSteps.push_back({id, false, (def.flags & kFieldFlagDefaultYes) != 0});
    }
    m_bDefaultSteps = true;
    // The kept image was made from the old steps. Dropping it here is what lets GetDefaultImage
    // trust whatever it still finds.
    DefaultImages().Forget(this);
    return m_defaultSteps;
}

// The slots of a new record with its defaults filled in, made once per table. Slots of fields
// without a default stay as Reset leaves them. The reference holds until a registration makes the
// steps stale and they are asked for again.
const CFieldSlots& GetDefaultImage(const CFieldTable& table)
{
    // First, so that an image made before a registration is forgotten.
    const std::vector<CFieldTable::DefaultStep>& steps = table.GetDefaultSteps();
    if (const CFieldSlots* kept = DefaultImages().Find(&table))
        return *kept;
    // Made aside and kept only when whole.
    auto image = std::make_unique<CFieldSlots>();
    image->Reset(table.GetFieldCount());
    // Taken after the default steps and used at once; no registration comes between, so the
    // pointer stays good for the loop.
    const CFieldTable::FieldDecodeStep* slotSteps = table.GetSlotSteps();
    for (const CFieldTable::DefaultStep& step : steps) {
        const int slot = table.m_fieldIds.IndexOf(step.id);
        if (slot < 0)
            continue;
        CFieldValue* value = CFieldTable::CreateFieldValue(slotSteps[slot], step.id);
        if (!value)
            continue;
        // static_cast checks nothing, so the value's own kind is asked before each cast. A value
        // that fits neither case still goes into its slot, but without a default.
        if (step.text && value->GetKind() == FieldKindText)
            static_cast<CTextFieldValue*>(value)->SetTextValue(table.GetDefaultText(step.id));
        else if (!step.text && value->GetKind() == FieldKindFlag)
            static_cast<CFlagFieldValue*>(value)->SetFlag(step.yes ? 1 : 0);
        // Hands the value over to the image; nothing here deletes it afterwards.
        image->Adopt(slot, value);
    }
    return DefaultImages().Keep(&table, std::move(image));
}

const CString& CFieldTable::GetDefaultText(int id) const
{
    static const CString empty;
    return IsValidId(id) ? m_defs[std::size_t(id)].defaultText : empty;
}

// Groups are coarser than kinds: a kind without a case of its own lands in GroupInt with the whole
// numbers. Each registered field needs some group, since decoding goes group by group.
EntryGroup CFieldTable::GroupOfKind(FieldKind kind)
{
    switch (kind) {
    case FieldKindFlag:
        return GroupFlag;
    case FieldKindText:
        return GroupText;
    case FieldKindDate:
        return GroupDate;
    case FieldKindTime:
        return GroupTime;
    case FieldKindCurrency:
        return GroupCurrency;
    case FieldKindLink:
        return GroupLink;
    default:
        return GroupInt;
    }
}

// ---- Registration by field kind ---------------------------------------------------------

namespace {

// Whether the text begins with the first n characters of the prefix, ASCII letters
// compared without case, as CString::CompareNoCase compares them; nothing is copied.
bool StartsWithNoCase(const char* text, const char* prefix, int n)
{
    // The text needs n readable characters, which the caller ensures by comparing lengths first.
    // With n = 0 the answer is true for any text, so callers leave out empty names themselves.
    // Characters outside A to Z must match exactly.
    for (int i = 0; i < n; ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// Line n (from 0) of a five-line definition; empty when the definition is shorter.
CString DefinitionLine(const char* definition, int n)
{
    const char* p = definition ? definition : "";
    for (int i = 0; i < n; ++i) {
        p = std::strchr(p, '\n');
        if (!p)
            return CString();
        ++p;
    }
    const char* end = std::strchr(p, '\n');
    return end ? CString(std::string_view(p, std::size_t(end - p))) : CString(p);
}

// Replaces terms written between tildes, as in "~Date~ ~Created~"; text without tildes has nothing
// to replace. Null counts as empty.
CString Expanded(const char* text)
{
    CString out;
    ExpandTerms(text ? text : "", out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return out;
}

// The position is the flag's value, 0 for no and 1 for yes. AddFlagField keeps only the address of
// the array, so it has to be static.
const CStringArray& NoYesWords()
{
    static const CStringArray words = [] {
        CStringArray w;
        w.Add("No");
        w.Add("Yes");
        return w;
    }();
    return words;
}

// Same order as NoYesWords, but each entry lists a word and its short form, separated by a comma.
const CStringArray& NoYesImportWords()
{
    static const CStringArray words = [] {
        CStringArray w;
        w.Add("No,N");
        w.Add("Yes,Y");
        return w;
    }();
    return words;
}

} // namespace

CFieldTable::CFieldTable()
{
    // The hash size can be set only while a map is empty, so this comes before any label or
    // caption is added.
    m_labels.InitHashTable(503);
    m_fieldCaptions.InitHashTable(503);
    // Stays 0 when the process has no application object or the preference is not set. A positive
    // preference decides the cache limits by itself: the performance tier is then passed as 0 and
    // not even measured.
    int maxCacheSize = 0;
    if (CWinApp* app = AfxGetApp())
        maxCacheSize = int(app->GetProfileInt("Preferences", "MaxCacheSize", 0));
    GetRecordCacheLimits(maxCacheSize, maxCacheSize > 0 ? 0 : GetPerformanceTier(), &m_nRecordCacheLimit,
                         &m_nRecordTrimLevel);
}

// The first half of the registrations with a definition: it sets the kind and puts the id into the
// list of all fields and its group. AddField then adds flags, labels and the special lists, and
// depends on the kind being there already when the field is also a count.
void CFieldTable::AddKindField(int id, FieldKind kind)
{
    if (!IsValidId(id))
        return;
    FieldDef& def = m_defs[std::size_t(id)];
    def.kind = kind;
    m_bDefaultSteps = false;
    m_fieldIds.Add(id);
    m_groups[std::size_t(GroupOfKind(kind))].Add(id);
}

// The second half of a registration. Counts, computed names and main fields exclude one another in
// that order; the remaining lists each follow a flag. The data and extra pointers are kept as they
// are, not copied, so what they point to must live as long as the table. Their type depends on the
// field: words for flags, the default text for text fields, the file noun for paths.
void CFieldTable::AddField(int id, DWORD flags, const char* definition, const void* data, const void* extra)
{
    if (!IsValidId(id))
        return;
    if (flags & kFieldFlagAssociatedCount) {
        m_countedFields.Add(id);
        // A count that AddKindField has already registered keeps its kind and its place in the
        // list of all fields; only one without a kind is entered here. Either way m_countedFields
        // decides, and CreateFieldValue gives no value.
        if (m_defs[std::size_t(id)].kind == FieldKindNone) {
            m_defs[std::size_t(id)].kind = FieldKindCount;
            m_fieldIds.Add(id);
        }
    } else if (flags & kFieldFlagComputedName) {
        // Computed names stay out of the main fields, so ApplyDefaultValues never tries to write a
        // default into them, and they get no alias.
        m_computedNameFields.Add(id);
    } else {
        m_mainFields.Add(id);
        // Links get no alias because their names are prefixes of references, not fields to print.
        // AddLinkField puts the id into m_linkFields before calling this, which is what makes the
        // test work.
        if (!(flags & kFieldFlagHidden) && !m_linkFields.Contains(id)) {
            const CString label = DefinitionLine(definition, 0), name = DefinitionLine(definition, 3);
            if (!label.IsEmpty() && !name.IsEmpty())
                AddFieldAlias(label, name, (flags & kFieldFlagExported) != 0);
        }
    }
    if (flags & kFieldFlagHidden)
        m_hiddenFields.Add(id);
    FieldDef& def = m_defs[std::size_t(id)];
    // Has to come before the label is stored, since m_labels is keyed by the identifier. One given
    // earlier by AddFieldLabel is left alone.
    if (def.identifier.IsEmpty())
        def.identifier = GetFieldIdentifier(id);
    if (definition && *definition)
        m_labels.SetAt(def.identifier, definition);
    if (flags & kFieldFlagUser)
        m_userFields.Add(id);
    if ((flags & kFieldFlagSortable) && !(flags & kFieldFlagHidden))
        m_sortFields.Add(id);
    if ((flags & kFieldFlagSearchable) && !(flags & kFieldFlagHidden)) {
        // Fields for replacing are a subset of those for finding: a field that cannot be searched
        // or is hidden is not offered for replacing either. The column list further down, in
        // contrast, takes hidden fields too.
        m_findFields.Add(id);
        if (!(flags & kFieldFlagNotReplaceable))
            m_replaceFields.Add(id);
    }
    if (flags & kFieldFlagColumn)
        m_columnFields.Add(id);
    if (flags & kFieldFlagRequired)
        m_requiredFields.Add(id);
    if (flags & kFieldFlagUnique)
        m_uniqueFields.Add(id);
    if (flags & kFieldFlagLinkCompare)
        m_linkCompareFields.Add(id);
    def.flags = flags;
    def.data = data;
    def.extra = extra;
    m_bDefaultSteps = false;
}

void CFieldTable::AddTextField(int id, DWORD flags, const char* definition, const char* defaultText)
{
    if (!IsValidId(id))
        return;
    AddKindField(id, FieldKindText);
    FieldDef& def = m_defs[std::size_t(id)];
    // The text is copied first and the pointer passed on below is to this copy, so the caller's
    // text need not outlive the call. An empty default is passed on as null.
    def.defaultText = defaultText ? defaultText : "";
    if (!(flags & kFieldFlagNoCaseChange))
        m_caseChangeFields.Add(id);
    AddField(id, flags, definition, def.defaultText.IsEmpty() ? nullptr : def.defaultText.GetString(), nullptr);
}

// A path is a text field with a list of its own. It has no default text and does not join the
// fields whose case may be changed. The noun goes into extra as a bare pointer, which GetFileNoun
// reads back only for members of m_pathFields.
void CFieldTable::AddPathField(int id, DWORD flags, const char* definition, const char* fileNoun)
{
    if (!IsValidId(id))
        return;
    AddKindField(id, FieldKindText);
    m_defs[std::size_t(id)].defaultText.Empty();
    m_pathFields.Add(id);
    AddField(id, flags, definition, nullptr, fileNoun);
}

// The display words go into data and the import words into extra, both as addresses the caller
// must keep alive. The first two pictures are in the order of the flag's values, 0 and 1, and the
// third stands for a flag that is not set.
void CFieldTable::AddFlagField(int id, DWORD flags, const char* definition, const CStringArray* displayWords,
                               const CStringArray* importWords, int noPicture, int yesPicture, int notSetPicture)
{
    if (!IsValidId(id))
        return;
    AddKindField(id, FieldKindFlag);
    AddField(id, flags, definition, displayWords, importWords);
    int* pictures = m_defs[std::size_t(id)].pictures;
    pictures[0] = noPicture;
    pictures[1] = yesPicture;
    pictures[2] = notSetPicture;
    if (flags & kFieldFlagTriState)
        m_triStateFlagFields.Add(id);
}

void CFieldTable::AddDateField(int id, DWORD flags, const char* definition)
{
    // No check of the id is needed here or in the three registrations below: both calls ignore an
    // id out of range on their own.
    AddKindField(id, FieldKindDate);
    AddField(id, flags, definition);
}

void CFieldTable::AddTimeField(int id, DWORD flags, const char* definition)
{
    AddKindField(id, FieldKindTime);
    AddField(id, flags, definition);
}

void CFieldTable::AddCurrencyField(int id, DWORD flags, const char* definition)
{
    AddKindField(id, FieldKindCurrency);
    AddField(id, flags, definition);
}

void CFieldTable::AddIntField(int id, DWORD flags, const char* definition)
{
    AddKindField(id, FieldKindInt);
    AddField(id, flags, definition);
}

// Registers a link field together with its slot, its numbered link and its internal name. The
// steps depend on one another: the id joins m_linkFields before AddField runs, which keeps it from
// getting an alias, and the internal name comes last because it is read from the label AddField
// stores.
void CFieldTable::AddLinkField(int id, DWORD flags, const char* definition, int linkedRegister, int slot,
                               const char* noun, const char* lookupIndexKey, int creationValue, UINT goToCommand)
{
    // Registrations keep ids and slots in range; anything else is a programming error.
    if (!IsValidId(id) || slot < 0 || slot >= kLinkSlotCount)
        AfxThrowInvalidArgException();
    AddKindField(id, FieldKindLink);
    m_linkFields.Add(id);
    AddField(id, flags, definition);
    m_slotOrder.push_back(slot);
    FieldDef& def = m_defs[std::size_t(id)];
    def.slot = slot;
    def.goToCommand = goToCommand;
    SlotDef& s = m_slots[std::size_t(slot)];
    s.fieldId = id;
    s.linkedRegister = linkedRegister;
    s.noun = noun;
    s.lookupIndexKey = lookupIndexKey;
    s.creationValue = creationValue;
    // The store numbers links from 1: the back-reference of record 0 through slot 0 must
    // never read as a free place.
    if (!FindLink(slot + 1)) {
        LinkDef link;
        link.linkNumber = slot + 1;
        link.fieldId = id;
        link.targetRegister = linkedRegister;
        link.name = noun ? noun : "";
        link.commandId = goToCommand;
        m_links.push_back(link);
    }
    CString internalName;
    // Looks the name up in m_labels by the field's identifier. One name is added per link field,
    // in registration order, and CompleteFieldTable uses that order to pair names with ids.
    ExpandTerms("(@,3)", internalName, &m_labels, nullptr, '(', ')', def.identifier.GetString(),
                static_cast<const char*>(nullptr));
    m_linkFieldNames.Add(internalName);
}

// Registers count fields with consecutive ids from one pattern, raising the digit each time. With
// first id 376, count 2 and digit '4', id 376 gets "User Field 4" and 377 gets "User Field 5". The
// definition must contain a line end, and digit + count - 1 must not pass '9', because a single
// character is replaced.
void CFieldTable::AddStandardFields(int firstId, int count, FieldKind kind, DWORD flags, const char* firstDefinition,
                                    char digit)
{
    for (int i = 0; i < count; ++i) {
        // The number goes into the labels and the internal name; the width line keeps its
        // own digits ("10" stays the width of every user field).
        CString definition(firstDefinition);
        // Everything from the last line end on is left out of the replacement. Otherwise the
        // second user field would turn the width "10" into "20".
        const int widthLine = definition.ReverseFind('\n');
        CString names = definition.Left(widthLine);
        names.Replace(CString(digit), CString(char(digit + i)));
        definition = names + definition.Mid(widthLine);
        const int id = firstId + i;
        switch (kind) {
        case FieldKindText:
            AddTextField(id, flags, definition, nullptr);
            break;
        case FieldKindDate:
            AddDateField(id, flags, definition);
            break;
        case FieldKindFlag:
            // The pictures are given as -1, which is also what GetFlagImages answers for an
            // invalid id.
            AddFlagField(id, flags, definition, &NoYesWords(), &NoYesImportWords(), -1, -1, -1);
            break;
        case FieldKindCurrency:
            AddCurrencyField(id, flags, definition);
            break;
        default:
            AddIntField(id, flags, definition);
            break;
        }
    }
}

// Takes ids 2 to 4, numbered 1 to 3.
void CFieldTable::AddUserTextFields1To3()
{
    AddStandardFields(2, 3, FieldKindText, 0x18E, "User Field 1\nUser Field 1\nUser1\nUser1\n10", '1');
}

// Goes on with numbers 4 and 5, but at ids 376 and 377, which do not follow the first three and so
// need a call of their own. The blocks after it adjoin: dates 378 to 382, flags 383 to 387,
// currencies 388 to 392 and counts 393 to 397. A larger count in one of them would run into the
// next.
void CFieldTable::AddUserTextFields4To5()
{
    AddStandardFields(376, 2, FieldKindText, 0x18E, "User Field 4\nUser Field 4\nUser4\nUser4\n10", '4');
}

void CFieldTable::AddUserDateFields()
{
    AddStandardFields(378, 5, FieldKindDate, 0x18E, "User Date 1\nUser Date 1\nUser Date 1\nUserDate1\n10", '1');
}

void CFieldTable::AddUserFlagFields()
{
    AddStandardFields(383, 5, FieldKindFlag, 0x2018E, "User Flag 1\nUser Flag 1\nUser Flag 1\nUserFlag1\n4", '1');
}

void CFieldTable::AddUserCurrencyFields()
{
    AddStandardFields(388, 5, FieldKindCurrency, 0x18E,
                      "User Currency 1\nUser Currency 1\nUser Currency 1\nUserCurrency1\n8", '1');
}

void CFieldTable::AddUserCountFields()
{
    AddStandardFields(393, 5, FieldKindInt, 0x18E, "User Count 1\nUser Count 1\nUser Count 1\nUserCount1\n8", '1');
}

// Registers where a record came from, when it was created and updated, and its history. The labels
// are written in terms, while the fourth line, the internal name, has no tildes, so names such as
// "DateCreated" stay the same whatever the terms are.
void CFieldTable::AddHistoryFields()
{
    AddTextField(440, 0x10E, "~Source~\n~Source~\n~Source~\nSource\n20", nullptr);
    AddDateField(436, 0x40010E,
                 "~Date~ ~Record~ ~Created~\n~Date~ ~Record~ ~Created~\n~Date~ ~Created~\nDateCreated\n10");
    AddTimeField(437, 0x40010E,
                 "~Time~ ~Record~ ~Created~\n~Time~ ~Record~ ~Created~\n~Time~ ~Created~\nTimeCreated\n8");
    AddDateField(438, 0x40010E,
                 "~Date~ ~Record~ ~Updated~\n~Date~ ~Record~ ~Updated~\n~Date~ ~Updated~\nDateUpdated\n10");
    AddTimeField(439, 0x40010E,
                 "~Time~ ~Record~ ~Updated~\n~Time~ ~Record~ ~Updated~\n~Time~ ~Updated~\nTimeUpdated\n8");
    AddTextField(463, 0xC10000, "~History~\n~History~\n~History~\nHistory\n0", nullptr);
}

// Files the caption under the expanded name, so an alias whose name expands to the same text
// replaces the earlier caption. Only exported names are picked up by the tables that link to this
// one.
void CFieldTable::AddFieldAlias(const char* caption, const char* name, BOOL exported)
{
    const CString expandedName = Expanded(name);
    m_fieldCaptions.SetAt(expandedName, Expanded(caption));
    if (exported)
        m_exportedFieldNames.Add(expandedName);
}

// Repeats the linked table's exported fields under a prefix. With the prefixes "Owner" and
// "Owner", a field "User1" with the caption "User Field 1" becomes "OwnerUser1" with the caption
// "Owner, User Field 1". The linked table must have its aliases by then.
void CFieldTable::AddLinkedFieldAliases(const CFieldTable& linked, const char* captionPrefix, const char* namePrefix)
{
    for (int i = 0; i < linked.m_exportedFieldNames.GetSize(); ++i) {
        const CString& name = linked.m_exportedFieldNames[i];
        CString caption;
        linked.m_fieldCaptions.Lookup(name, caption);
        // Not exported in turn, so aliases reach one link deep and do not multiply from table to
        // table. It also keeps the list this loop runs over from growing when a table is linked to
        // itself.
        AddFieldAlias(CString(captionPrefix ? captionPrefix : "") + ", " + caption,
                      CString(namePrefix ? namePrefix : "") + name, FALSE);
    }
}

void CFieldTable::SetRecordNameTemplate(const char* text)
{
    m_strTitleTemplate = Expanded(text);
}

void CFieldTable::SetRecordDescriptionTemplate(const char* text)
{
    m_strLongNameTemplate = Expanded(text);
}

// Without a template of its own, the description is made from the name template.
const CString& CFieldTable::GetRecordDescriptionTemplate() const
{
    return m_strLongNameTemplate.IsEmpty() ? m_strTitleTemplate : m_strLongNameTemplate;
}

// Ends registration and must run before references are resolved, because m_linkFieldsByName is
// filled only here. Link names are sorted by length and searched from the end, so that
// "OwnerAgent" is tried before "Owner" and a reference to the longer link is not cut short.
void CFieldTable::CompleteFieldTable()
{
    Complete();
    for (CFieldIdList* list : {&m_mainFields, &m_userFields, &m_sortFields, &m_findFields, &m_replaceFields,
                               &m_columnFields, &m_hiddenFields, &m_linkCompareFields, &m_linkFields,
                               &m_triStateFlagFields, &m_caseChangeFields, &m_pathFields})
        list->BuildIndex();
    // Sorting loses the order that ties name i to link field i, so a copy is kept to find the way
    // back. Names "OwnerAgent", "Owner" for ids 30, 12 are sorted to "Owner", "OwnerAgent", and
    // the ids by name become 12, 30.
    CStringArray registered;
    registered.Copy(m_linkFieldNames);
    SortStringArrayByLength(&m_linkFieldNames);
    m_linkFieldsByName.RemoveAll();
    for (int i = 0; i < m_linkFieldNames.GetSize(); ++i) {
        int at = 0;
        while (at < registered.GetSize() && registered[at] != m_linkFieldNames[i])
            ++at;
        m_linkFieldsByName.Add(at < m_linkFields.GetCount() ? m_linkFields.GetAt(at) : 0);
    }
}

// ---- Queries -----------------------------------------------------------------------------

BOOL CFieldTable::ApplyDefaultValues(CRecord& record) const
{
    // Fills only what is not yet set, so values a record already has are kept. The result tells
    // whether anything was written. GetFieldsWithDefaults uses the same conditions on the
    // definitions, and the two must stay in step.
    BOOL given = FALSE;
    for (int i = 0; i < m_mainFields.GetCount(); ++i) {
        const int id = m_mainFields.GetAt(i);
        const FieldDef& def = m_defs[std::size_t(id)];
        const CFieldValue* current = record.PeekField(id);
        // The value is only looked at here; the record is asked for a field to change only once a
        // default is known to apply.
        if (current && current->IsSet())
            continue;
        if (def.kind == FieldKindText && !def.defaultText.IsEmpty()) {
            // dynamic_cast gives null for no value as well as for a value of another class, and
            // such a field is left without its default.
            if (auto* text = dynamic_cast<CTextFieldValue*>(record.GetFieldForChange(id))) {
                text->SetTextValue(def.defaultText);
                given = TRUE;
            }
        } else if (def.kind == FieldKindFlag && (def.flags & (kFieldFlagDefaultNo | kFieldFlagDefaultYes))) {
            if (auto* flag = dynamic_cast<CFlagFieldValue*>(record.GetFieldForChange(id))) {
                flag->SetFlag((def.flags & kFieldFlagDefaultNo) ? 0 : 1);
                given = TRUE;
            }
        }
    }
    return given;
}

// Replaces the contents of ids with the main fields that have a default, in the order they were
// registered, whatever a particular record holds.
void CFieldTable::GetFieldsWithDefaults(CFieldIdList& ids) const
{
    ids.RemoveAll();
    for (int i = 0; i < m_mainFields.GetCount(); ++i) {
        const int id = m_mainFields.GetAt(i);
        const FieldDef& def = m_defs[std::size_t(id)];
        if ((def.kind == FieldKindText && !def.defaultText.IsEmpty()) ||
            (def.kind == FieldKindFlag && (def.flags & (kFieldFlagDefaultNo | kFieldFlagDefaultYes))))
            ids.Add(id);
    }
}

const CStringArray* CFieldTable::GetFlagWords(int id) const
{
    // The kind is tested before the cast because data is untyped: for a text field the same
    // pointer leads to characters. GetImportWords does the same for extra.
    return GetFieldKind(id) == FieldKindFlag ? static_cast<const CStringArray*>(m_defs[std::size_t(id)].data) : nullptr;
}

const CStringArray* CFieldTable::GetImportWords(int id) const
{
    return GetFieldKind(id) == FieldKindFlag ? static_cast<const CStringArray*>(m_defs[std::size_t(id)].extra)
                                             : nullptr;
}

// Each of the three pointers may be null when the caller does not need that picture.
void CFieldTable::GetFlagImages(int id, int* noPicture, int* yesPicture, int* notSetPicture) const
{
    const int* pictures = IsValidId(id) ? m_defs[std::size_t(id)].pictures : nullptr;
    if (noPicture)
        *noPicture = pictures ? pictures[0] : -1;
    if (yesPicture)
        *yesPicture = pictures ? pictures[1] : -1;
    if (notSetPicture)
        *notSetPicture = pictures ? pictures[2] : -1;
}

const char* CFieldTable::GetFileNoun(int id) const
{
    // Membership in the list is what makes the cast right: extra holds a noun for path fields
    // only, and import words for flags.
    return m_pathFields.Contains(id) ? static_cast<const char*>(m_defs[std::size_t(id)].extra) : nullptr;
}

// The answer can be passed straight to the slot queries below, -1 included. They test the range
// themselves and then answer 0, -1, null or an empty noun.
int CFieldTable::GetLinkSlot(int id) const
{
    return IsValidId(id) ? m_defs[std::size_t(id)].slot : -1;
}

int CFieldTable::GetSlotFieldId(int slot) const
{
    return slot >= 0 && slot < kLinkSlotCount ? m_slots[std::size_t(slot)].fieldId : 0;
}

int CFieldTable::GetSlotLinkedRegister(int slot) const
{
    return slot >= 0 && slot < kLinkSlotCount ? m_slots[std::size_t(slot)].linkedRegister : -1;
}

const char* CFieldTable::GetSlotLookupIndexKey(int slot) const
{
    return slot >= 0 && slot < kLinkSlotCount ? m_slots[std::size_t(slot)].lookupIndexKey : nullptr;
}

int CFieldTable::GetSlotCreationValue(int slot) const
{
    return slot >= 0 && slot < kLinkSlotCount ? m_slots[std::size_t(slot)].creationValue : 0;
}

UINT CFieldTable::GetLinkGoToCommand(int id) const
{
    return IsValidId(id) ? m_defs[std::size_t(id)].goToCommand : 0;
}

// The noun is expanded at each call, not at registration, so it follows the terms in force at that
// time.
CString CFieldTable::GetLinkSlotNoun(int slot) const
{
    return slot >= 0 && slot < kLinkSlotCount ? Expanded(m_slots[std::size_t(slot)].noun) : CString();
}

CString CFieldTable::GetLinkFieldNoun(int id) const
{
    return GetLinkSlotNoun(GetLinkSlot(id));
}

CString CFieldTable::RecordNumberToText(int number)
{
    return IntToText(number);
}

// Accepts 0 up to and including kNoRecord, so the number that stands for no record also passes and
// callers must expect it. On failure *number is left as it was; a null number only tests the text.
BOOL CFieldTable::TextToRecordNumber(const char* text, int* number)
{
    int value = 0;
    if (!text || !*text || !TextToInt32(text, &value) || value < 0 || value > int(kNoRecord))
        return FALSE;
    if (number)
        *number = value;
    return TRUE;
}

// Follows one link at the start of the reference and cuts its name off. If "Owner" holds record 7,
// "OwnerCity" gives the linked register, record 7 and "City"; the rest may begin with another
// link, for another call on that register's table. FALSE covers both no link name and a link that
// leads nowhere, and then neither the reference nor the outputs are changed.
BOOL CFieldTable::ResolveLinkPrefix(CRecordRegister* reg, LONG record, CString& reference, CRecordRegister** linkedReg,
                                    LONG* linkedRecord) const
{
    if (reference.IsEmpty())
        return FALSE;
    for (int i = m_linkFieldNames.GetSize() - 1; i >= 0; --i) {
        const CString& name = m_linkFieldNames[i];
        const int n = name.GetLength();
        // An empty name would match every reference, so it is passed over.
        if (n == 0 || n > reference.GetLength() || reference.Left(n).CompareNoCase(name) != 0)
            continue;
        // Two dots after a link name mean that the link is not followed: "Owner..City" becomes
        // "City" of the same record.
        if (reference.Mid(n, 2) == "..") {
            *linkedReg = reg;
            *linkedRecord = record;
            reference = reference.Mid(n + 2);
            return TRUE;
        }
        const int fieldId = m_linkFieldsByName.GetAt(i);
        CFieldRef value(reg, record, fieldId);
        // The first name that matches decides. An unset link ends the search here, without trying
        // shorter names.
        if (!value.m_pValue || !value.m_pValue->IsSet())
            return FALSE;
        CRegisterSet* document = reg ? reg->m_pDocument : nullptr;
        CRecordRegister* target =
            document ? document->GetRegister(GetSlotLinkedRegister(GetLinkSlot(fieldId))) : nullptr;
        if (!target)
            return FALSE;
        *linkedReg = target;
        *linkedRecord = LONG(value.m_pValue->GetValueWord());
        reference = reference.Mid(n);
        return TRUE;
    }
    return FALSE;
}

// Gives an index that is good for both m_linkFieldNames and m_linkFieldsByName, or -1. It searches
// in the same order as ResolveLinkPrefix, so the same link is chosen, but it makes no copies of
// the text.
int FindLinkNamePrefix(const CFieldTable& table, const char* reference, int length)
{
    for (int i = table.m_linkFieldNames.GetSize() - 1; i >= 0; --i) {
        const CString& name = table.m_linkFieldNames[i];
        const int n = name.GetLength();
        if (n != 0 && n <= length && StartsWithNoCase(reference, name, n))
            return i;
    }
    return -1;
}

// Works out the registers a reference passes through without reading a record, so one path can
// serve many records. If "Owner" links to a register whose table has a link "Agent",
// "OwnerAgentName" gives two links and the rest "Name". On FALSE the links found so far may remain
// in the path, but its register is null.
BOOL ResolveFieldReferencePath(const CFieldTable& start, CRecordRegister* reg, const char* reference,
                               CFieldReferencePath& path)
{
    path.links.clear();
    path.reg = nullptr;
    path.rest.Empty();
    // The steps GetFieldTextByName takes, with each link's reading left to the caller.
    const CFieldTable* table = &start;
    CString text(reference ? reference : "");
    for (;;) {
        // Tested in each round, so a reference that ends with a link name, such as "Owner" alone,
        // fails too: no field is left to read.
        if (text.IsEmpty() || !reg)
            return FALSE;
        const int i = FindLinkNamePrefix(*table, text, text.GetLength());
        if (i < 0)
            break;
        const int n = table->m_linkFieldNames[i].GetLength();
        // The link is dropped without being recorded, and the search goes on in the same table.
        if (text.Mid(n, 2) == "..") {
            text = text.Mid(n + 2);
            continue;
        }
        const int fieldId = table->m_linkFieldsByName.GetAt(i);
        CRegisterSet* document = reg->m_pDocument;
        CRecordRegister* target =
            document ? document->GetRegister(table->GetSlotLinkedRegister(table->GetLinkSlot(fieldId))) : nullptr;
        if (!target || !target->m_pFieldTable)
            return FALSE;
        path.links.push_back({fieldId, target});
        reg = target;
        // From here on, link names are those of the linked register, not those of the table it
        // started from.
        table = target->m_pFieldTable;
        text = text.Mid(n);
    }
    // Whether the rest names a field is not tested; it is only certain that it begins with no link
    // name of the last table.
    path.reg = reg;
    path.rest = text;
    return TRUE;
}

// Calls itself once per link, each time on the linked register's table with the link name removed,
// until a field of the record itself is left to format. A link name has at least one character, so
// the reference gets shorter with each link. A link that is not set or has no target gives an
// empty text.
CString CFieldTable::GetFieldTextByName(CRecordRegister* reg, LONG record, const char* reference,
                                        const CStringArray& options, int flag) const
{
    if (!reference || !*reference || !reg)
        return CString();
    // Most references name a field of the record itself: they are passed on as they stand.
    const int link = FindLinkNamePrefix(*this, reference, int(std::strlen(reference)));
    if (link >= 0) {
        const int n = m_linkFieldNames[link].GetLength();
        const CString text(reference);
        if (text.Mid(n, 2) == "..")
            return GetFieldTextByName(reg, record, text.Mid(n + 2), options, flag);
        LONG linkedRecord = LONG(kNoRecord);
        CRecordRegister* target = nullptr;
        const int fieldId = m_linkFieldsByName.GetAt(link);
        CRegisterSet* document = reg->m_pDocument;
        target = document ? document->GetRegister(GetSlotLinkedRegister(GetLinkSlot(fieldId))) : nullptr;
        if (!target || !target->m_pFieldTable)
            return CString();
        // Without a record the links are still followed from register to register, with no record
        // at each stage, so the last register formats the reference for no record.
        if (record != LONG(kNoRecord)) {
            // The range is tested before IsAllocated is asked, so that call only sees numbers a
            // record can have.
            if (record < 0 || record > LONG(kMaxRecordNumber) || !reg->IsAllocated(record))
                return CString();
            CFieldRef value(reg, record, fieldId);
            if (!value.m_pValue || !value.m_pValue->IsSet())
                return CString();
            linkedRecord = LONG(value.m_pValue->GetValueWord());
        }
        return target->m_pFieldTable->GetFieldTextByName(target, linkedRecord, text.Mid(n), options, flag);
    }
    // Before formatting, the register's prototype may send the reference to another record. It
    // gets a copy to work on, and what is left in that copy is resolved from the start in the
    // other register's table, links included.
    if (reg->m_pPrototype) {
        CString rest(reference);
        LONG other = LONG(kNoRecord);
        CRecordRegister* otherReg = nullptr;
        if (reg->m_pPrototype->RedirectFieldReference(record, rest, &other, &otherReg)) {
            // A redirection that leads to no record gives an empty text; it does not fall back to
            // this record.
            if (other == LONG(kNoRecord) || !otherReg || !otherReg->m_pFieldTable)
                return CString();
            return otherReg->m_pFieldTable->GetFieldTextByName(otherReg, other, rest, options, flag);
        }
    }
    CString out;
    if (options.GetSize() == 0) {
        reg->FormatFieldReference(out, record, reference, flag);
        return out;
    }
    // Options become part of the reference, each after a comma: "Name" with the options "A" and
    // "3" is formatted as "Name,A,3".
    CString withOptions(reference);
    for (int i = 0; i < options.GetSize(); ++i)
        withOptions += "," + options[i];
    reg->FormatFieldReference(out, record, withOptions, flag);
    return out;
}
