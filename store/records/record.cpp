/*
 * Keeps a record's field values in slots that follow the order of the field table's id list, and
 * reads and changes them by field id. Reads go through LookUp, which chooses between the values
 * saved before an edit, the second values and the current ones. The typed setters go through
 * PrepareChange, which during an edit first puts a copy of the old value into m_preEditValues and
 * then hands out the value to write to. The field table must be set and InitFieldSlots called
 * before this works: until then no id has a slot, and the setters do nothing. New records are
 * filled from a type's defaults, from given values and from the clock.
 */
#include "store/records/record.h"

#include "platform/base/exceptions.h"
#include "platform/base/time.h"
#include "platform/collections/containers.h"
#include "platform/menus/menu.h"
#include "store/fields/default_image.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/zede_exchange.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CRecord, CCmdTarget)

// --- Construction and copying ------------------------------------------------------------

CRecord::CRecord()
{
    // Pre-edit values are few: they grow in smaller steps than the slot arrays.
    m_preEditValues.SetSize(0, 16);
}

CRecord::~CRecord()
{
    if (m_bEditing) {
        m_bEditing = 0;
        m_preEditValues.DeleteAll();
    }
}

// Needs m_pFieldTable to be set first. Without a table the record gets no slots, and GetFieldSlot
// then answers -1 for each id.
void CRecord::InitFieldSlots()
{
    m_values.Reset(m_pFieldTable ? m_pFieldTable->GetFieldCount() : 0);
}

// The slot of a field is the position of its id in the table's list. A position beyond the
// record's own slots also answers -1: an id at position 7 in a record with 5 slots has no slot, so
// callers may index m_values with any result that is not negative.
int CRecord::GetFieldSlot(int id) const
{
    if (!m_pFieldTable)
        return -1;
    const int slot = m_pFieldTable->m_fieldIds.IndexOf(id);
    return slot < m_values.GetSize() ? slot : -1;
}

// The copy is made through the runtime class, so it has the class of this object and not just
// CRecord; a class that cannot be created that way ends in the not-supported exception. The caller
// owns the copy. Both records point to the same field table.
CRecord* CRecord::Clone() const
{
    CObject* object = GetRuntimeClass()->CreateObject();
    CRecord* copy = dynamic_cast<CRecord*>(object);
    if (!copy) {
        delete object;
        AfxThrowNotSupportedException();
    }
    // The order matters: the slots are counted from the table, so the table comes first, and the
    // slots exist before the values are copied into them.
    if (!copy->m_pFieldTable)
        copy->m_pFieldTable = m_pFieldTable;
    copy->InitFieldSlots();
    copy->CopyFrom(*this);
    return copy;
}

// The field table is not copied. Slots are matched by position, so both records should use the
// same list of field ids. The edit state goes along with the saved values: a copy of a record in
// an edit is itself in an edit.
void CRecord::CopyFrom(const CRecord& other)
{
    if (this == &other)
        return;
    m_nRecordNumber = other.m_nRecordNumber;
    other.m_backRefs.CopyRangeTo(m_backRefs, 0, other.m_backRefs.m_nLength);
    m_nBackRefs = other.m_nBackRefs;
    m_values.CopyFrom(other.m_values);
    m_secondValues.CopyFrom(other.m_secondValues);
    m_preEditValues.CopyFrom(other.m_preEditValues);
    m_bEditing = other.m_bEditing;
    m_pRegister = other.m_pRegister;
    m_wSlotWord = other.m_wSlotWord;
}

// --- Value look-up -----------------------------------------------------------------------

CFieldValue* CRecord::LookUp(int id, int variant, bool create)
{
    const int slot = GetFieldSlot(id);
    if (slot < 0)
        return nullptr;
    // Only fields changed during the edit have a saved value. For the others the current value is
    // still the one from before the edit, so the look-up goes on below.
    if (variant == VariantPreEdit) {
        if (CFieldValue* saved = FindFieldObject(m_preEditValues, id))
            return saved;
    }
    // A record without second values answers with its main values, so a caller asking for the
    // second variant needs no check of its own.
    CFieldSlots& values = (variant == VariantSecond && !m_secondValues.IsEmpty()) ? m_secondValues : m_values;
    if (slot >= values.GetSize())
        return nullptr;
    CFieldValue* value = values.GetAt(slot);
    if (value || !create)
        return value;
    // Room first, so that the new value cannot be lost.
    values.ReserveOne();
    // The steps are indexed by slot, as the values are. When no value can be made for the step,
    // the slot stays empty and the answer is null.
    value = CFieldTable::CreateFieldValue(m_pFieldTable->GetSlotSteps()[slot], id);
    return value ? values.Adopt(slot, value) : nullptr;
}

const CFieldValue* CRecord::LookUpConst(int id, int variant) const
{
    // Dropping const is sound here because create is false: without it LookUp changes nothing in
    // the record.
    return const_cast<CRecord*>(this)->LookUp(id, variant, false);
}

// Reading in this way fills an empty slot with a new value, which is why this method and the
// getters built on it are not const. It saves nothing for an edit, so a caller that means to write
// to the value uses GetFieldForChange instead.
CFieldValue* CRecord::GetField(int id, int variant)
{
    return LookUp(id, variant, true);
}

// An unknown id and an empty slot count as not set, just as a value with its flag on does.
BOOL CRecord::IsFieldNotSet(int id, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    return !value || value->m_bNotSet;
}

CFieldValue* CRecord::GetFieldForChange(int id)
{
    return PrepareChange(id);
}

// Takes over a finished value without copying it. On TRUE the record owns the value; on FALSE the
// caller still does and must dispose of it. An edit refuses it, since nothing is saved for the
// edit here, and so does a slot that already holds a value. Steps passed in must be those of this
// record's table, in slot order.
BOOL CRecord::AdoptFieldValue(CFieldValue* value, const CFieldTable::FieldDecodeStep* slotSteps)
{
    if (!value || m_bEditing || !m_pFieldTable)
        return FALSE;
    const int slot = GetFieldSlot(value->m_nFieldId);
    if (slot < 0 || slot >= m_values.GetSize() || m_values.GetAt(slot))
        return FALSE;
    const CFieldTable::FieldDecodeStep& step = (slotSteps ? slotSteps : m_pFieldTable->GetSlotSteps())[slot];
    // The later reads cast a value by its kind alone, so a value whose class does not match its
    // kind, or whose kind is not the one of the slot, must not get in.
    if (step.composite || step.kind != value->GetKind() || !IsValueOfItsKindsClass(*value))
        return FALSE;
    // Room first: once the value is taken nothing can fail.
    m_values.ReserveOne();
    m_values.Adopt(slot, value);
    return TRUE;
}

// The opposite of AdoptFieldValue: the slot is emptied and the caller owns the value returned.
// Null means that the id has no slot or the slot was empty.
CFieldValue* CRecord::ReleaseFieldValue(int id)
{
    const int slot = GetFieldSlot(id);
    if (slot < 0 || !m_values.GetAt(slot))
        return nullptr;
    CObject*& place = m_values.ElementAt(slot);
    auto* value = static_cast<CFieldValue*>(place);
    place = nullptr;
    return value;
}

// The not-set flag is not looked at. MarkNotSet leaves the text in the value, so a field cleared
// that way still gives its old text here, whereas GetTextOr gives the default.
CString CRecord::GetFieldText(int id, int variant)
{
    const CFieldValue* value = GetField(id, variant);
    if (value && value->GetKind() == FieldKindText)
        return static_cast<const CTextFieldValue*>(value)->m_strText;
    return CString();
}

CurrencyValue CRecord::GetFieldPair(int id, int variant)
{
    const CFieldValue* value = GetField(id, variant);
    if (value && value->GetKind() == FieldKindCurrency)
        return static_cast<const CCurrencyFieldValue*>(value)->m_amount;
    return CurrencyValue();
}

DateValue CRecord::GetDateFieldValue(int id, int variant)
{
    const CFieldValue* value = GetField(id, variant);
    if (value && value->GetKind() == FieldKindDate)
        return static_cast<const CDateFieldValue*>(value)->m_date;
    return DateValue();
}

namespace {

bool IsUnset(const CFieldValue* value)
{
    return !value || value->m_bNotSet;
}

} // namespace

// The default answers for four cases: an unknown id, an empty slot, a value that is not set and a
// field of another kind. A null default becomes an empty string.
CString CRecord::GetTextOr(int id, const char* defaultText, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    if (IsUnset(value) || value->GetKind() != FieldKindText)
        return CString(defaultText ? defaultText : "");
    return static_cast<const CTextFieldValue*>(value)->m_strText;
}

// The pointer leads into the string held by the field's value, so it must not be used after that
// text is changed or the value goes away. A null default is returned as null, which lets a caller
// tell a missing text from an empty one.
const char* CRecord::GetTextPtrOr(int id, const char* defaultText, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    if (IsUnset(value) || value->GetKind() != FieldKindText)
        return defaultText;
    return static_cast<const CTextFieldValue*>(value)->m_strText.GetString();
}

DateValue CRecord::GetDateOr(int id, const DateValue& defaultDate, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    if (IsUnset(value) || value->GetKind() != FieldKindDate)
        return defaultDate;
    return static_cast<const CDateFieldValue*>(value)->m_date;
}

// Unlike the text, date and currency getters, this one does not check the kind: it gives the value
// word of whatever field the id names.
LONG CRecord::GetTimeOr(int id, LONG defaultMinutes, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    return IsUnset(value) ? defaultMinutes : LONG(value->GetValueWord());
}

CurrencyValue CRecord::GetCurrencyOr(int id, const CurrencyValue& defaultAmount, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    if (IsUnset(value) || value->GetKind() != FieldKindCurrency)
        return defaultAmount;
    return static_cast<const CCurrencyFieldValue*>(value)->m_amount;
}

LONG CRecord::GetIntOr(int id, LONG defaultValue, int variant) const
{
    const CFieldValue* value = LookUpConst(id, variant);
    return IsUnset(value) ? defaultValue : LONG(value->GetValueWord());
}

// --- Changes -----------------------------------------------------------------------------

void CRecord::SaveBeforeChange(int id)
{
    // Only the first change of a field in an edit is saved. If an integer goes from 5 to 7 and
    // then to 9, the second call finds the saved 5 and leaves it alone, so the value from before
    // the edit survives.
    if (!m_bEditing || FindFieldObject(m_preEditValues, id))
        return;
    const int slot = GetFieldSlot(id);
    if (slot < 0)
        return;
    CFieldValue* current = m_values.GetAt(slot);
    // An empty slot is saved too, as a newly made value. Without it the pre-edit look-up would
    // find nothing saved and answer with the changed value.
    CFieldValue* saved = current ? current->Clone() : m_pFieldTable->CreateFieldValue(id);
    if (saved)
        m_preEditValues.Add(saved);
}

CFieldValue* CRecord::PrepareChange(int id)
{
    const CFieldTable::FieldDecodeStep* slotSteps = nullptr;
    return PrepareChange(id, slotSteps);
}

// slotSteps carries the table's steps from one call to the next: it may start as null, is filled
// when a value first has to be made, and then spares the next call the look-up. It must not be
// passed on to a record with another field table.
CFieldValue* CRecord::PrepareChange(int id, const CFieldTable::FieldDecodeStep*& slotSteps)
{
    const int slot = GetFieldSlot(id);
    if (slot < 0)
        return nullptr;
    // The caller writes straight into the value returned, so the copy must be taken before it is
    // handed out.
    if (m_bEditing)
        SaveBeforeChange(id);
    if (CFieldValue* value = m_values.GetAt(slot))
        return value;
    // Room first, so that the new value cannot be lost.
    m_values.ReserveOne();
    if (!slotSteps)
        slotSteps = m_pFieldTable->GetSlotSteps();
    CFieldValue* value = CFieldTable::CreateFieldValue(slotSteps[slot], id);
    return value ? m_values.Adopt(slot, value) : nullptr;
}

// Only the flag changes; the content stays in the value. An empty slot already counts as not set,
// so no value is made for it and nothing is saved.
void CRecord::MarkNotSet(int id)
{
    const int slot = GetFieldSlot(id);
    if (slot < 0)
        return;
    CFieldValue* value = m_values.GetAt(slot);
    if (!value || value->m_bNotSet)
        return;
    // Saved before the flag is set, or the copy would be marked not set as well.
    SaveBeforeChange(id);
    value->m_bNotSet = 1;
}

void CRecord::ClearField(int id)
{
    MarkNotSet(id);
}

// Null or empty text clears the field here, whereas SetTextField stores it as an empty text.
void CRecord::SetText(int id, const char* text)
{
    if (!text || !*text) {
        MarkNotSet(id);
        return;
    }
    SetTextField(id, text);
}

// The value is written only when the field is a text field, because the cast relies on the kind.
// The other typed setters guard their casts in the same way.
void CRecord::SetTextField(int id, const char* text)
{
    if (CFieldValue* value = PrepareChange(id); value && value->GetKind() == FieldKindText)
        static_cast<CTextFieldValue*>(value)->SetTextValue(CString(text ? text : ""));
}

void CRecord::SetTextFieldString(int id, const CString& text)
{
    if (CFieldValue* value = PrepareChange(id); value && value->GetKind() == FieldKindText)
        static_cast<CTextFieldValue*>(value)->SetTextValue(text);
}

void CRecord::SetTextWithTerms(int id, const char* text)
{
    CString expanded;
    // The texts are the program's own; the null argument answers a stray "~@~".
    ExpandTerms(text ? text : "", expanded, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    SetTextFieldString(id, expanded);
}

// One chosen number stands for not set. With a notSetValue of 2, a value of 2 clears the field, 0
// stores no, and 1 or any other number stores yes.
void CRecord::SetFlag(int id, LONG value, LONG notSetValue)
{
    if (value == notSetValue) {
        MarkNotSet(id);
        return;
    }
    SetFlagField(id, value);
}

void CRecord::SetFlagField(int id, LONG value)
{
    if (CFieldValue* v = PrepareChange(id); v && v->GetKind() == FieldKindFlag)
        static_cast<CFlagFieldValue*>(v)->SetFlag(value != 0);
}

// Record numbers up to 0xFFFFF (1,048,575) are stored, 0 included; from 0x100000 on the field is
// marked not set. The steps are an optional help for callers that set many links, and are not
// handed back.
void CRecord::SetLink(int id, DWORD record, const CFieldTable::FieldDecodeStep* slotSteps)
{
    if (record >= 0x100000) {
        MarkNotSet(id);
        return;
    }
    if (CFieldValue* v = PrepareChange(id, slotSteps); v && v->GetKind() == FieldKindLink)
        static_cast<CLinkFieldValue*>(v)->SetLink(record);
}

void CRecord::SetDate(int id, const DateValue& date)
{
    if (date.year == 0) {
        MarkNotSet(id);
        return;
    }
    if (CFieldValue* v = PrepareChange(id); v && v->GetKind() == FieldKindDate)
        static_cast<CDateFieldValue*>(v)->SetDate(date);
}

// Minutes count from midnight: 0 is a valid time, and 17:30 is 17 * 60 + 30 = 1050. Anything
// outside the day clears the field.
void CRecord::SetTime(int id, LONG minutes)
{
    if (minutes < 0 || minutes >= kMinutesPerDay) {
        MarkNotSet(id);
        return;
    }
    if (CFieldValue* v = PrepareChange(id); v && v->GetKind() == FieldKindTime)
        static_cast<CTimeFieldValue*>(v)->SetTime(minutes);
}

void CRecord::SetCurrency(int id, const CurrencyValue& amount)
{
    if (!amount.given) {
        MarkNotSet(id);
        return;
    }
    if (CFieldValue* v = PrepareChange(id); v && v->GetKind() == FieldKindCurrency)
        static_cast<CCurrencyFieldValue*>(v)->SetAmount(amount);
}

// Both limits are themselves accepted. A number beyond them is not cut to the limit but leaves the
// field not set.
void CRecord::SetInt(int id, LONG value)
{
    if (value < -kIntMax || value > kIntMax) {
        MarkNotSet(id);
        return;
    }
    if (CFieldValue* v = PrepareChange(id); v && v->GetKind() == FieldKindInt)
        static_cast<CIntFieldValue*>(v)->SetValue(value);
}

// Unlike MarkNotSet this goes through PrepareChange, so empty slots receive a value marked not
// set, and during an edit each field gets its saved copy.
void CRecord::ClearAllFields()
{
    if (!m_pFieldTable)
        return;
    const CFieldIdList& ids = m_pFieldTable->m_fieldIds;
    for (int i = 0; i < ids.GetCount(); ++i)
        if (CFieldValue* value = PrepareChange(ids.GetAt(i)))
            value->m_bNotSet = 1;
}

namespace {

// The local date and the minute of the day, from one reading of the clock. A reading is
// kept for the rest of its second: records added by the thousand (an import) do not each
// work out the local time again.
struct StampClock {
    // No real clock reading gives this second, so the first call on a thread always fills in the
    // date and the minutes.
    ULONGLONG second = ~0ull;
    DateValue date;
    LONG minutes = 0;
};

const StampClock& ReadStampClock()
{
    // Each thread keeps its own reading, so no lock is needed. The reference returned stays valid
    // on that thread, but its content may change with the next call.
    thread_local StampClock clock;
    FILETIME utc{};
    GetSystemTimeAsFileTime(&utc);
    // File time counts steps of 100 nanoseconds, so ten million of them make a second. The
    // comparison uses UTC, which runs on when local time jumps, so a change to or from summer time
    // is picked up with the next second.
    const ULONGLONG second = VlFileTimeToTicks(utc) / 10000000ull;
    if (second != clock.second) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        clock.second = second;
        clock.date = DateValue(now.wYear, now.wMonth, now.wDay);
        clock.minutes = LONG(now.wHour) * 60 + now.wMinute;
    }
    return clock;
}

} // namespace

void CRecord::Stamp(int dateId, int timeId)
{
    // The date-entered field decides for both pairs of stamps: a type without it gets no
    // last-updated stamp either.
    if (!m_pFieldTable || !m_pFieldTable->HasField(kFieldDateEntered))
        return;
    // One reading of the clock for both: the date and the time then agree at midnight.
    // A new record makes both values, from one look-up of the steps.
    const StampClock& now = ReadStampClock();
    const CFieldTable::FieldDecodeStep* slotSteps = nullptr;
    if (now.date.year == 0)
        MarkNotSet(dateId);
    else if (CFieldValue* v = PrepareChange(dateId, slotSteps); v && v->GetKind() == FieldKindDate)
        static_cast<CDateFieldValue*>(v)->SetDate(now.date);
    if (now.minutes < 0 || now.minutes >= kMinutesPerDay)
        MarkNotSet(timeId);
    else if (CFieldValue* v = PrepareChange(timeId, slotSteps); v && v->GetKind() == FieldKindTime)
        static_cast<CTimeFieldValue*>(v)->SetTime(now.minutes);
}

void CRecord::StampEntered()
{
    Stamp(kFieldDateEntered, kFieldTimeEntered);
}

void CRecord::StampLastUpdated()
{
    Stamp(kFieldDateUpdated, kFieldTimeUpdated);
}

// Each back reference is a word of four bytes with the link type in bits 24 to 29. The word
// 0x45000123 has 0x45 in its top byte, and the mask 0x3F leaves type 5. Words of zero are passed
// over, and bytes after the last whole word are not read: a length of 10 gives two words.
DWORD CRecord::CountBackReferences(const std::vector<int>& linkTypes) const
{
    DWORD count = 0;
    const DWORD words = m_backRefs.m_nLength / 4;
    for (DWORD i = 0; i < words; ++i) {
        DWORD word;
        // The bytes are copied out because the buffer need not be aligned for a DWORD.
        std::memcpy(&word, m_backRefs.m_pData + 4 * i, 4);
        if (!word)
            continue;
        const int type = int((word >> 24) & 0x3F);
        for (int t : linkTypes)
            if (t == type) {
                ++count;
                // Leaving the loop at the first match counts a reference once even when its type
                // is listed twice.
                break;
            }
    }
    return count;
}

// --- Base behaviour of the virtual operations -------------------------------------------

void CRecord::InitNewRecord(const COwningPtrArray& values, DWORD)
{
    for (int i = 0; i < values.GetSize(); ++i) {
        const CFieldValue* source = dynamic_cast<const CFieldValue*>(values.GetAt(i));
        // Entries that are not field values or are not set are skipped, so they never clear what
        // the record already holds. The setters below copy the contents, and the array keeps its
        // objects.
        if (!source || !source->IsSet())
            continue;
        const int id = source->m_nFieldId;
        switch (source->GetKind()) {
        case FieldKindText:
            // Stored through the string setter and not SetText, so that a text that is set but
            // empty stays set.
            SetTextFieldString(id, static_cast<const CTextFieldValue*>(source)->m_strText);
            break;
        case FieldKindFlag:
            SetFlagField(id, LONG(source->GetValueWord()));
            break;
        case FieldKindDate:
            SetDate(id, static_cast<const CDateFieldValue*>(source)->m_date);
            break;
        case FieldKindTime:
            SetTime(id, LONG(source->GetValueWord()));
            break;
        case FieldKindCurrency:
            SetCurrency(id, static_cast<const CCurrencyFieldValue*>(source)->m_amount);
            break;
        case FieldKindLink:
            SetLink(id, source->GetValueWord());
            break;
        case FieldKindInt:
            SetInt(id, LONG(source->GetValueWord()));
            break;
        default:
            break;
        }
    }
}

// Lists the fields with a default text or a default flag, in the order of the table. A flag whose
// default is no counts as well, since it also gives the field a value.
void CRecord::GetInitialisedFieldIds(DWORD, CFieldIdList& ids) const
{
    ids.RemoveAll();
    if (!m_pFieldTable)
        return;
    const CFieldIdList& all = m_pFieldTable->m_fieldIds;
    for (int i = 0; i < all.GetCount(); ++i) {
        const int id = all.GetAt(i);
        const DWORD flags = m_pFieldTable->GetFieldFlags(id);
        if (!m_pFieldTable->GetDefaultText(id).IsEmpty() || (flags & (kFieldFlagDefaultNo | kFieldFlagDefaultYes)))
            ids.Add(id);
    }
}

// Gives defaults only to fields that are not set, and answers whether any default was applied.
// Outside an edit the values come as copies from the shared default image; during an edit they go
// through the setters, so that the old values are saved first.
BOOL CRecord::ApplyFieldDefaults()
{
    if (!m_pFieldTable)
        return FALSE;
    // A record that holds nothing yet, outside an edit (a new one), takes a copy of the
    // type's defaults whole.
    if (!m_bEditing && m_values.GetHeldCount() == 0) {
        const CFieldSlots& image = GetDefaultImage(*m_pFieldTable);
        // Values are matched by slot position, so the image can be used only when it has as many
        // slots as the record.
        if (image.GetSize() == m_values.GetSize()) {
            m_values.CopyFrom(image);
            return !m_pFieldTable->GetDefaultSteps().empty();
        }
    }
    BOOL changed = FALSE;
    // A record outside an edit takes each default it lacks as a copy of the image's value,
    // straight into the field's slot: an import gives a new record most of its values
    // first. The empty slots take theirs together, placed among the values in one pass;
    // the defaults are visited one by one only when some are left (a field cleared before,
    // a default the image lacks).
    const CFieldSlots* image = nullptr;
    const std::vector<CFieldTable::DefaultStep>& steps = m_pFieldTable->GetDefaultSteps();
    if (!m_bEditing) {
        const CFieldSlots& defaults = GetDefaultImage(*m_pFieldTable);
        if (defaults.GetSize() == m_values.GetSize()) {
            image = &defaults;
            bool others = false;
            changed = m_values.TakeClonesIntoEmptySlots(defaults, others) > 0;
            // The work is finished only when the image holds a value for each default. With six
            // default steps and five values in the image, the loop below still has to supply the
            // sixth.
            if (!others && std::size_t(defaults.GetHeldCount()) == steps.size())
                return changed;
        }
    }
    // Only the fields that have a default are visited: most have none.
    for (const CFieldTable::DefaultStep& step : steps) {
        if (!IsFieldNotSet(step.id))
            continue;
        // Slot -1 stands for no usable image; the default then comes from the table through the
        // setters further down.
        const int slot = image ? GetFieldSlot(step.id) : -1;
        const CFieldValue* given = slot >= 0 ? image->GetAt(slot) : nullptr;
        if (given && given->IsSet()) {
            // A value that was cleared earlier is filled again in place. Writing directly to the
            // slot skips SaveBeforeChange, which is allowed because the image is used only outside
            // an edit.
            if (CFieldValue* held = m_values.GetAt(slot)) {
                if (held->GetKind() == given->GetKind())
                    held->CopyValue(*given);
            } else {
                m_values.ReserveOne();
                m_values.Adopt(slot, given->Clone());
            }
            changed = TRUE;
            continue;
        }
        if (step.text)
            SetTextFieldString(step.id, m_pFieldTable->GetDefaultText(step.id));
        else
            SetFlagField(step.id, step.yes ? 1 : 0);
        changed = TRUE;
    }
    return changed;
}

// For the current layout the table's own list is returned and scratch is left alone; for another
// layout the list is put into scratch and scratch is returned. The caller must therefore keep
// scratch alive, and not reuse it for another group, while it still uses the result. A group not
// named in the switch is treated as the integer group.
const CFieldIdList& CRecord::GetLayoutFields(int group, BYTE layout, CFieldIdList& scratch) const
{
    if (m_pFieldTable && layout == m_pFieldTable->m_byCurrentLayout)
        return m_pFieldTable->GetGroupFields(group);
    switch (group) {
    case GroupFlag:
        scratch = GetLayoutFlagFields(layout);
        break;
    case GroupText:
        scratch = GetLayoutTextFields(layout);
        break;
    case GroupDate:
        scratch = GetLayoutDateFields(layout);
        break;
    case GroupTime:
        scratch = GetLayoutTimeFields(layout);
        break;
    case GroupCurrency:
        scratch = GetLayoutCurrencyFields(layout);
        break;
    case GroupLink:
        scratch = GetLayoutLinkFields(layout);
        break;
    default:
        scratch = GetLayoutIntFields(layout);
        break;
    }
    return scratch;
}

// --- Menus and exchange fields -------------------------------------------------------------

namespace {

RecordMenuCommandAppender g_pfnMenuCommandAppender = nullptr;

// The menu texts of the commands the record store appends itself.
const char* RecordCommandMenuText(UINT id)
{
    // The part after the tab is shown by the menu as the shortcut; it does not make the key work.
    // An unknown command gives an empty text.
    switch (id) {
    case kCmdDuplicateRecord:
        return "Duplicate Record...\tKeypad*";
    case kCmdAddRecord:
        return "&Add Record...\tKeypad+";
    case kCmdDeleteRecord:
        return "&Delete Record\tDel";
    case kCmdUpdateRecordKey:
        return "&Update Record...\tEnter";
    case kCmdTagRecordKey:
        return "Tag Record\tCtrl+T";
    default:
        return "";
    }
}

} // namespace

// Returns the earlier appender so that a caller can put it back afterwards. Null brings back the
// built-in menu texts.
RecordMenuCommandAppender SetRecordMenuCommandAppender(RecordMenuCommandAppender appender)
{
    RecordMenuCommandAppender previous = g_pfnMenuCommandAppender;
    g_pfnMenuCommandAppender = appender;
    return previous;
}

void AppendRecordMenuCommand(CMenu& menu, UINT commandId)
{
    if (g_pfnMenuCommandAppender)
        g_pfnMenuCommandAppender(menu, commandId);
    else
        menu.AppendMenu(MF_STRING, commandId, RecordCommandMenuText(commandId));
}

void CRecord::AppendRecordCommands(CMenu& menu, CContextCommandTable* table)
{
    AppendTypeCommands(menu, table);
    AppendAssociatedMenus(menu, table);
    // The separator is added only when something stands above it, so that a menu does not begin
    // with a line.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    for (UINT id : {kCmdDuplicateRecord, kCmdUpdateRecordKey, kCmdDeleteRecord, kCmdTagRecordKey})
        AppendRecordMenuCommand(menu, id);
}

void CRecord::GetExchangeFields(CDWordArray& numbers, CDWordArray& ids, CDWordArray& extra, CStringArray& names,
                                CStringArray& names2, BOOL withUserFields) const
{
    // The five arrays run in parallel, so each field adds one entry to each of them, with 0 and
    // empty names where there is nothing to say. The arrays are not emptied first.
    auto add = [&](DWORD number, DWORD id) {
        numbers.Add(number);
        ids.Add(id);
        extra.Add(0);
        names.Add(CString());
        names2.Add(CString());
    };
    if (withUserFields) {
        static const DWORD userTexts[] = {2, 3, 4, 376, 377};
        for (DWORD i = 0; i < 5; ++i)
            add(1 + i, userTexts[i]);
        // Dates, flags, amounts and integers: five consecutive ids each.
        const DWORD firstIds[] = {378, 383, 388, 393};
        // Each kind starts ten numbers after the one before. Dates take numbers 11 to 15 for ids
        // 378 to 382, flags 21 to 25 for 383 to 387, amounts 31 to 35 for 388 to 392 and integers
        // 41 to 45 for 393 to 397.
        for (DWORD kind = 0; kind < 4; ++kind)
            for (DWORD i = 0; i < 5; ++i)
                add(11 + 10 * kind + i, firstIds[kind] + i);
    }
    add(101, 440);
    add(102, kFieldDateEntered);
    add(104, kFieldDateUpdated);
}

// Built from GetExchangeFields in the same order, keeping only the number and the id of each
// field. The map is emptied first.
void CRecord::GetZedeFieldMap(std::vector<ZedeFieldEntry>& map, BOOL withUserFields) const
{
    map.clear();
    CDWordArray numbers, ids, extra;
    CStringArray names, names2;
    GetExchangeFields(numbers, ids, extra, names, names2, withUserFields);
    for (int i = 0; i < numbers.GetSize(); ++i) {
        ZedeFieldEntry entry;
        entry.fid = int(numbers[i]);
        entry.fieldId = int(ids[i]);
        map.push_back(entry);
    }
}

// The handler is newly made at each call and belongs to the caller.
CRecordEditHandler* CRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CRecordEditHandler(reg);
}

// A null register is allowed and gives a reference with a null record.
CRecordRef::CRecordRef(CRecordRegister* reg, LONG recordNumber)
    : m_pRecord(reg ? reg->GetRecord(recordNumber) : nullptr)
{
}
