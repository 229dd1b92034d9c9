#include "database/indexes/sort_order.h"

#include "core/storage/database_exception.h"
#include "core/text/folding.h"
#include "platform/files/archive.h"
#include "store/fields/field_values.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/kinds/time/time_field_roles.h"
#include "store/records/archive_frame.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CSortOrder, CObject)

namespace {

constexpr int kOrderExpected = 8039;
constexpr int kOrderUnsupported = 8082;

// A value that is missing or not set comes after every set value, in both directions;
// true with the result when either is so.
bool OrderMissing(const CFieldValue* a, const CFieldValue* b, int& result)
{
    const bool hasA = a && a->IsSet(), hasB = b && b->IsSet();
    if (hasA && hasB)
        return false;
    result = hasA == hasB ? 0 : (hasA ? -1 : 1);
    return true;
}

// A currency amount as a number that orders as CurrencyValue::Compare does: negative
// amounts below the others (a negative zero below zero), larger magnitudes further out.
LONGLONG AmountImage(const CurrencyValue& amount)
{
    const LONGLONG magnitude = (LONGLONG(amount.Units()) * 128 + amount.Hundredths()) * 2;
    return amount.IsNegative() ? -magnitude - 1 : magnitude;
}

// The kind number of a key, told by its class (the kinds' table compares class names).
int KindOf(const CFieldSortKey& key)
{
    const CRuntimeClass* cls = key.GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CTextSortKey))
        return kKindNumberText;
    if (cls == RUNTIME_CLASS(CDateSortKey))
        return kKindNumberDate;
    if (cls == RUNTIME_CLASS(CCurrencySortKey))
        return kKindNumberCurrency;
    if (cls == RUNTIME_CLASS(CIntSortKey))
        return kKindNumberInt;
    if (cls == RUNTIME_CLASS(CTimeSortKey))
        return kKindNumberTime;
    if (cls == RUNTIME_CLASS(CFlagSortKey))
        return kKindNumberFlag;
    return 0;
}

// The image of a set value under one key of a plain kind (text, date, currency, integer,
// time, yes/no); false for a key without one.
BOOL MakePlainKeyImage(const CFieldSortKey* k, const CFieldValue& value, CIndexKeyImage& image)
{
    image.bytes.clear();
    image.number = 0;
    image.last = 0;
    switch (KindOf(*k)) {
    case kKindNumberText: {
        // Texts order through the accent-and-case folding, an empty text after the others;
        // a key that compares prefixes has no image.
        const auto* textKey = static_cast<const CTextSortKey*>(k);
        if (textKey->m_nFlags & TEXT_KEY_PREFIX || value.GetKind() != FieldKindText)
            return FALSE;
        const CString& text = static_cast<const CTextFieldValue&>(value).m_strText;
        if (text.IsEmpty()) {
            image.last = 1;
            return TRUE;
        }
        // The folded characters are written as they are read, in one pass over the text.
        const std::size_t length = std::size_t(text.GetLength());
        const BYTE* in = reinterpret_cast<const BYTE*>(text.GetString());
        image.bytes.resize(length);
        char* out = image.bytes.data();
        const BYTE* fold = GetNoCaseFoldingTable();
        if (textKey->m_nFlags & TEXT_KEY_FROM_END) {
            // From the last character back, the folded characters compared as signed bytes
            // (those from 0x80 before the plain letters), a text that is the other's ending
            // first: the folded text reversed, each byte's top bit flipped so that plain
            // byte order is that order.
            for (std::size_t i = 0; i < length; ++i)
                out[length - 1 - i] = char(fold[in[i]] ^ 0x80);
            return TRUE;
        }
        for (std::size_t i = 0; i < length; ++i)
            out[i] = char(fold[in[i]]);
        return TRUE;
    }
    case kKindNumberDate: {
        if (value.GetKind() != FieldKindDate)
            return FALSE;
        // Year, month and day in turn; a month or day of 0 (a partial date) first.
        const DateValue& date = static_cast<const CDateFieldValue&>(value).m_date;
        image.number = (LONGLONG(date.year) * 65536 + (date.month & 0xFFFF)) * 65536 + (date.day & 0xFFFF);
        return TRUE;
    }
    case kKindNumberCurrency:
        if (value.GetKind() != FieldKindCurrency)
            return FALSE;
        image.number = AmountImage(static_cast<const CCurrencyFieldValue&>(value).m_amount);
        return TRUE;
    case kKindNumberInt:
        if (value.GetKind() != FieldKindInt)
            return FALSE;
        image.number = int(static_cast<const CIntFieldValue&>(value).m_nValue);
        return TRUE;
    case kKindNumberTime:
        if (value.GetKind() != FieldKindTime)
            return FALSE;
        image.number = static_cast<const CTimeFieldValue&>(value).m_time.minutes;
        return TRUE;
    case kKindNumberFlag:
        if (value.GetKind() != FieldKindFlag)
            return FALSE;
        image.number = value.GetValueWord() ? 1 : 0;
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

CSortOrder& CSortOrder::operator=(const CSortOrder& other)
{
    if (this != &other)
        m_keys.CopyFrom(other.m_keys);
    return *this;
}

BOOL CSortOrder::AddFieldKey(CRecordRegister& reg, int fieldId, BOOL ascending)
{
    CFieldSortKey* key = reg.CreateFieldSortKey(fieldId, ascending);
    if (!key)
        return FALSE;
    m_keys.Add(key);
    return TRUE;
}

void CSortOrder::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteFrameWord(ar, kMarker, 0);
        m_keys.Serialize(ar);
        return;
    }
    m_keys.DeleteAll();
    try {
        ReadFrameWord(ar, kMarker, 0, kOrderExpected, kOrderUnsupported);
        m_keys.Serialize(ar);
    } catch (...) {
        m_keys.DeleteAll();
        throw;
    }
}

int CSortOrder::GetKeyField(int key) const
{
    const CFieldSortKey* k = GetKey(key);
    return k ? k->m_nFieldId : 0;
}

BOOL CSortOrder::IsKeyAscending(int key) const
{
    const CFieldSortKey* k = GetKey(key);
    return !k || k->IsAscending();
}

int CSortOrder::CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b, CRecordRegister* reg,
                                 int variant) const
{
    int result = 0;
    if (OrderMissing(a, b, result) || !GetKey(key))
        return result;
    return a->Compare(*b, reg, *GetKey(key), variant);
}

int CSortOrder::CompareWithBound(int key, const CFieldValue* value, const CFieldValue* bound, CRecordRegister* reg,
                                 int variant) const
{
    int result = 0;
    if (OrderMissing(value, bound, result) || !GetKey(key))
        return result;
    return value->CompareForIndex(*bound, reg, *GetKey(key), variant);
}

BOOL CSortOrder::MakeKeyImage(int key, const CFieldValue& value, CRecordRegister* reg, int variant,
                              CIndexKeyImage& image) const
{
    const CFieldSortKey* k = GetKey(key);
    if (!k)
        return FALSE;
    const CRuntimeClass* cls = k->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CDynamicLinkSortKey)) {
        // By the linked record's number.
        if (value.GetKind() != FieldKindLink)
            return FALSE;
        image.bytes.clear();
        image.last = 0;
        image.number = LONGLONG(value.GetValueWord());
        return TRUE;
    }
    if (cls != RUNTIME_CLASS(CLinkSortKey))
        return MakePlainKeyImage(k, value, image);
    // A link orders by its linked record's value of the secondary key's field: the image is
    // that value's image, read once here rather than at every comparison of the sort. A
    // linked record without a value comes after the empty texts, as the comparison has it.
    const auto* link = static_cast<const CLinkSortKey*>(k);
    if (value.GetKind() != FieldKindLink || !link->m_pSecondary)
        return FALSE;
    CRecordRegister* linked = static_cast<const CLinkFieldValue&>(value).GetLinkedRegister(reg);
    if (!linked)
        return FALSE;
    const DWORD record = value.GetValueWord();
    CFieldRef ref;
    const CFieldValue* target = linked->GetRecordField(ref, LONG(record), link->m_pSecondary->m_nFieldId, variant);
    if (!target || !target->IsSet()) {
        image.bytes.clear();
        image.number = 0;
        image.last = 2;
        return TRUE;
    }
    // A secondary key of a kind without images (a link of a link) leaves the link
    // without one.
    return MakePlainKeyImage(link->m_pSecondary, *target, image);
}

namespace {

// Two keys that make the same images: the same class and field, and the same options
// apart from the direction.
bool SameImages(const CFieldSortKey* a, const CFieldSortKey* b)
{
    if (!a || !b || a->m_nFieldId != b->m_nFieldId || a->GetRuntimeClass() != b->GetRuntimeClass())
        return false;
    // Keys of one direction compare as they are; only keys of opposite directions are
    // copied to be compared in one. (The lists asked this of one another for every record
    // an import added: the copies were most of the question's cost.) A link's key is
    // always copied: setting its direction sets its linked field's too.
    if (a->IsAscending() == b->IsAscending() && a->GetRuntimeClass() != RUNTIME_CLASS(CLinkSortKey))
        return a->IsEqual(b) != 0;
    std::unique_ptr<CFieldSortKey> x(a->Clone());
    std::unique_ptr<CFieldSortKey> y(b->Clone());
    if (!x || !y)
        return false;
    x->SetAscending(TRUE);
    y->SetAscending(TRUE);
    return x->IsEqual(y.get()) != 0;
}

} // namespace

BOOL CSortOrder::TakesLinkedImages(int key, const CIndexSortOrder& other, int otherKey) const
{
    const CFieldSortKey* k = GetKey(key);
    if (!k || k->GetRuntimeClass() != RUNTIME_CLASS(CLinkSortKey))
        return FALSE;
    // MakeKeyImage gives a link the plain image of its linked record's value by the
    // secondary key: the other key must make that image of the same value.
    const CFieldSortKey* secondary = static_cast<const CLinkSortKey*>(k)->m_pSecondary;
    if (!secondary || KindOf(*secondary) == 0)
        return FALSE;
    const auto* otherOrder = dynamic_cast<const CSortOrder*>(&other);
    return otherOrder && SameImages(secondary, otherOrder->GetKey(otherKey));
}

BOOL CSortOrder::SharesKeyImages(int key, const CIndexSortOrder& other, int otherKey) const
{
    const auto* otherOrder = dynamic_cast<const CSortOrder*>(&other);
    return otherOrder && SameImages(GetKey(key), otherOrder->GetKey(otherKey));
}
