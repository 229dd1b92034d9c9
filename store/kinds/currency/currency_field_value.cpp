/*
 * Implements what a currency field's value can do: copy, order, match, draw, import, edit and
 * render itself. Its state is the amount, which carries its own given word, and the inherited
 * not-set flag; IsSet looks at both, so code that changes one must keep the other in step. The
 * sort keys, conditions and replace rules made here are of the currency kind, and Matches accepts
 * only such a condition for its operator test. Ordering and text are left to the currency helper
 * functions.
 */
#include "store/kinds/currency/currency_field_value.h"

#include "platform/drawing/dc.h"
#include "store/kinds/currency/currency_conditions.h"
#include "store/kinds/currency/currency_edit.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/currency/currency_texts.h"
#include "store/roles/field_role_arrays.h"

void CCurrencyFieldValue::CopyValue(const CFieldValue& other)
{
    // A value of another kind leaves this one unchanged; the static_cast below depends on this
    // test.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CCurrencyFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_amount = o.m_amount;
}

BOOL CCurrencyFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast is unchecked, so the caller must pass a currency value. Only the amounts are
    // compared here, not m_bNotSet.
    const auto& o = static_cast<const CCurrencyFieldValue&>(other);
    return SameAmount(m_amount, o.m_amount);
}

int CCurrencyFieldValue::Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const
{
    int result = 0;
    // An answer from CompareNotSet is returned as it stands, so the key's direction is applied
    // here only to the order of two amounts.
    if (CompareNotSet(other, result))
        return result;
    if (other.GetKind() != GetKind())
        return 0;
    return ApplyDirection(CurrencyOrder(m_amount, static_cast<const CCurrencyFieldValue&>(other).m_amount), key);
}

BOOL CCurrencyFieldValue::Matches(CRecordRegister*, const CFieldMatch& match, int) const
{
    BOOL result = FALSE;
    if (MatchesByMode(match, result))
        return result;
    // A condition of another kind gives null here and so does not match.
    const auto* amount = dynamic_cast<const CCurrencyMatch*>(&match);
    return amount && AmountMeetsCondition(m_amount, amount->m_nOperator, amount->m_amount);
}

CFieldSortKey* CCurrencyFieldValue::CreateSortKey(int fieldId, CRecordRegister*, BOOL) const
{
    return new CCurrencySortKey(fieldId);
}

CFieldMatch* CCurrencyFieldValue::CreateMatch(int fieldId, CRecordRegister*, BOOL) const
{
    auto* match = new CCurrencyMatch(fieldId);
    match->m_nMode = kModeSpecific;
    // The condition starts from GivenZero, not from this value's own amount.
    match->m_amount = CurrencyValue::GivenZero();
    return match;
}

void CCurrencyFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    AppendExactMatch(conditions, new CCurrencyMatch(m_nFieldId));
}

CFieldReplace* CCurrencyFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    auto* replace = new CCurrencyReplace(fieldId);
    // When the value is not set, the rule stays as its constructor made it. Otherwise the amount
    // becomes the condition; the replacement is not filled in here.
    if (IsSet()) {
        replace->m_nMode = kModeSpecific;
        replace->m_condition = m_amount;
    }
    return replace;
}

CString CCurrencyFieldValue::GetText(CRecordRegister*) const
{
    return IsSet() ? CurrencyDisplayText(m_amount) : CString();
}

void CCurrencyFieldValue::DrawCell(CRecordRegister* reg, CWnd*, CDC* dc, const CRect& cell, int style, COLORREF text,
                                   COLORREF background) const
{
    if (!dc)
        return;
    if (IsSet()) {
        const COLORREF own = CurrencyListColour(m_amount);
        // 0xFF000000 stands for "no colour" throughout this method: here the caller's text colour
        // then stays, and below the fill or the colour change is skipped.
        if (own != 0xFF000000)
            text = own;
    }
    // The list's own cell routine belongs to the list windows; until they draw the cell
    // themselves the value paints its text in the colours handed to it.
    CRect area = cell;
    if (background != 0xFF000000)
        dc->FillSolidRect(&area, background);
    if (text != 0xFF000000)
        dc->SetTextColor(text);
    // Without this the text would be drawn on a box in the device context's background colour,
    // over the fill above.
    dc->SetBkMode(TRANSPARENT);
    CString shown = GetText(reg);
    dc->DrawText(shown, &area, UINT(style));
}

CString CCurrencyFieldValue::GetOutputText(CRecordRegister*) const
{
    return CurrencyOutputText(m_amount);
}

int CCurrencyFieldValue::Import(CRecordRegister*, const char* text, const char*, CFieldObjectArray& values) const
{
    // Emptied first, so a text that cannot be read leaves an empty array and the answer 0. A null
    // or empty text is not a failure: it adds one value to which no amount was assigned.
    values.DeleteAllKeepingRoom();
    auto* value = new CCurrencyFieldValue(m_nFieldId);
    if (text && *text) {
        CurrencyValue amount;
        if (!ImportCurrencyText(text, amount)) {
            // The value is not in the array yet, so nothing else would free it.
            delete value;
            return 0;
        }
        value->SetAmount(amount);
    }
    values.Add(value);
    return int(values.GetSize());
}

BOOL CCurrencyFieldValue::EditValue(CRecordRegister*, CWnd* parent)
{
    int notSet = IsSet() ? 0 : 1;
    if (!EditCurrencyValue(parent, notSet, m_amount))
        return FALSE;
    // Reached only when the editor accepts, so a cancelled edit leaves the flag as it was. The
    // amount needs no copy back because m_amount itself was passed.
    m_bNotSet = notSet;
    return TRUE;
}

CString CCurrencyFieldValue::Render(CRecordRegister*, LONG, const CStringArray& options, int flag) const
{
    return IsSet() ? RenderCurrency(m_amount, options, flag) : CString();
}

CString CCurrencyFieldValue::GetKeyText() const
{
    return CurrencyKeyText(m_amount);
}

CString CCurrencyFieldValue::GetXmlTypeName(CString& attribute) const
{
    attribute = g_szCurrencyXmlAttribute;
    return "currency";
}

CString CCurrencyFieldValue::GetXmlValue(CRecord*, CString& attribute) const
{
    attribute = g_szCurrencyXmlAttribute;
    return CurrencyExchangeText(m_amount);
}
