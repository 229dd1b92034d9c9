#include "database/sort_order.h"

#include "store/field_values.h"

namespace {

template <typename T> int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

LONGLONG SignedAmount(const CurrencyValue& amount)
{
    const LONGLONG value = LONGLONG(amount.Units()) * 100 + amount.Hundredths();
    return amount.IsNegative() ? -value : value;
}

} // namespace

int CompareFieldValues(const CFieldValue& a, const CFieldValue& b)
{
    if (a.GetKind() != b.GetKind())
        return Order(int(a.GetKind()), int(b.GetKind()));
    switch (a.GetKind()) {
    case FieldKindText: {
        const CString& x = static_cast<const CTextFieldValue&>(a).m_strText;
        const CString& y = static_cast<const CTextFieldValue&>(b).m_strText;
        return Order(x.CompareNoCase(y), 0);
    }
    case FieldKindDate: {
        const DateValue& x = static_cast<const CDateFieldValue&>(a).m_date;
        const DateValue& y = static_cast<const CDateFieldValue&>(b).m_date;
        if (x.year != y.year)
            return Order(x.year, y.year);
        if (x.month != y.month)
            return Order(x.month, y.month);
        return Order(x.day, y.day);
    }
    case FieldKindCurrency:
        return Order(SignedAmount(static_cast<const CCurrencyFieldValue&>(a).m_amount),
                     SignedAmount(static_cast<const CCurrencyFieldValue&>(b).m_amount));
    case FieldKindInt:
        return Order(static_cast<const CIntFieldValue&>(a).m_nValue, static_cast<const CIntFieldValue&>(b).m_nValue);
    default:
        return Order(a.GetValueWord(), b.GetValueWord());
    }
}

int CSortOrder::CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b) const
{
    const bool hasA = a && a->IsSet();
    const bool hasB = b && b->IsSet();
    if (!hasA || !hasB)
        return hasA == hasB ? 0 : (hasA ? -1 : 1);
    const int c = CompareFieldValues(*a, *b);
    return m_keys[std::size_t(key)].m_bAscending ? c : -c;
}

BOOL CSortOrder::MakeKeyImage(int, const CFieldValue& value, CIndexKeyImage& image) const
{
    image.bytes.clear();
    image.number = 0;
    switch (value.GetKind()) {
    case FieldKindText: {
        // Texts order without regard to ASCII case, as CompareNoCase does.
        const CString& text = static_cast<const CTextFieldValue&>(value).m_strText;
        image.bytes.resize(std::size_t(text.GetLength()));
        const char* p = text.GetString();
        for (std::size_t i = 0; i < image.bytes.size(); ++i) {
            const char c = p[i];
            image.bytes[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
        return TRUE;
    }
    case FieldKindDate: {
        const DateValue& date = static_cast<const CDateFieldValue&>(value).m_date;
        image.number = (LONGLONG(date.year) * 16 + date.month) * 32 + date.day;
        return TRUE;
    }
    case FieldKindCurrency:
        image.number = SignedAmount(static_cast<const CCurrencyFieldValue&>(value).m_amount);
        return TRUE;
    case FieldKindInt:
        image.number = static_cast<const CIntFieldValue&>(value).m_nValue;
        return TRUE;
    default:
        image.number = value.GetValueWord();
        return TRUE;
    }
}

BOOL CSortOrder::IsEqual(const CSortOrder& other) const
{
    if (m_keys.size() != other.m_keys.size())
        return FALSE;
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (!m_keys[i].IsEqual(other.m_keys[i]))
            return FALSE;
    return TRUE;
}
