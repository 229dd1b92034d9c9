/*
 * Carries integers between dialog variables and radio groups or combo boxes, sets up-down ranges
 * and checks sets of percentages. Each combo exchange gets its box through ComboOf; saving reads
 * the data of the selected item, while loading fills the box if it is empty and then selects by
 * data. The item data therefore carries the choice, and filling, selecting and reading must agree
 * on its meaning. The functions that read and set the checked radio button share one walk over the
 * sibling windows, so both count positions alike.
 */
#include "controls/combo_functions.h"

#include "controls/item_boxes.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "ui/dialogs/list_helpers.h"
#include "values/numbers/decimal_value.h"

#include <algorithm>
#include <vector>

namespace {

CListOrCombo ComboOf(CDataExchange* pDX, int nIDC)
{
    pDX->PrepareCtrl(nIDC);
    CWnd* window = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    // The dialog's window may have the program's combo box bound to it: its records
    // hold the images and the data.
    if (CItemComboBox* combo = GetItemComboBox(window))
        return CListOrCombo(nullptr, combo);
    return CListOrCombo(nullptr, window);
}

// The radio buttons of the group that starts at the button, in order.
template <typename Visit> void ForEachRadioInGroup(CWnd* firstButton, Visit visit)
{
    int position = 0;
    for (CWnd* w = firstButton; w; w = w->GetNextWindow(GW_HWNDNEXT)) {
        // The first button normally carries WS_GROUP itself, so it is exempt; otherwise the walk
        // would end before visiting anything.
        if (w != firstButton && (w->GetStyle() & WS_GROUP))
            break;
        // The window is asked what it is instead of its class being compared, so labels and edits
        // between the buttons take no position.
        if (w->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) {
            if (!visit(w, position))
                return;
            ++position;
        }
    }
}

// Percentages in units of 10^-5, exact.
long long PercentUnits(const DecimalValue& value)
{
    DecimalValue copy = value;
    copy.SetDecimals(5);
    // For example, 33.5 has whole 33 and fraction 50000 after SetDecimals, which gives 3350000.
    // The cast comes first so that the product is formed in 64 bits.
    const long long units = static_cast<long long>(copy.whole) * 100000 + copy.fraction;
    return copy.negative ? -units : units;
}

} // namespace

void DDX_RadioIndexRange(int minimum, int maximum, CDataExchange* pDX, int nIDFirst, int& value)
{
    int position = 0;
    // std::clamp needs ordered bounds, so an inverted range is treated as holding minimum alone.
    // With the range 5..8, a value of 12 becomes 8 and thus position 3.
    if (!pDX->m_bSaveAndValidate)
        position = std::clamp(value, minimum, std::max(minimum, maximum)) - minimum;
    DDX_Radio(pDX, nIDFirst, position);
    if (pDX->m_bSaveAndValidate)
        value = minimum + position;
}

void DDX_ComboChoice(int minimum, int maximum, CDataExchange* pDX, int nIDC, int& value, const char* items,
                     const char* images)
{
    CStringArray texts;
    SplitString(items, texts, ",");
    if (!images) {
        DDX_ComboChoiceList(minimum, maximum, pDX, nIDC, value, texts, nullptr);
        return;
    }
    CStringArray parts;
    SplitString(images, parts, ",");
    CArray<int, int> indexes;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        int index = -1; // a part that is no number shows no image
        TextToInt32(parts[i], &index);
        // An entry is added for unreadable parts too, which keeps image i beside text i.
        indexes.Add(index);
    }
    DDX_ComboChoiceList(minimum, maximum, pDX, nIDC, value, texts, &indexes);
}

void DDX_ComboChoiceList(int minimum, int maximum, CDataExchange* pDX, int nIDC, int& value,
                         const CStringArray& items, const CArray<int, int>* images)
{
    CListOrCombo combo = ComboOf(pDX, nIDC);
    if (!combo.GetControl())
        return;
    // Both ends count: 3..7 has five values. An inverted range gives zero or less, which each
    // direction handles separately.
    const int count = maximum - minimum + 1;
    // The item data is the distance from minimum: in the range 3..7, data 2 saves as 5.
    if (pDX->m_bSaveAndValidate) {
        if (count <= 0)
            value = -1;
        else
            value = minimum + static_cast<int>(combo.GetSelectedItemData(0));
        return;
    }
    // A box that already holds items is not refilled, so its item data must already be distances
    // from minimum.
    if (combo.GetCount() == 0) {
        // More texts than values would give items that stand for nothing.
        CStringArray texts;
        for (INT_PTR i = 0; i < items.GetSize() && i < count; ++i)
            texts.Add(items[i]);
        FillListOrCombo(combo, &texts, images, nullptr, nullptr, nullptr, nullptr, combo.GetFont());
    }
    if (count > 0) {
        // The test on count also guarantees minimum <= maximum, which std::clamp requires.
        const int clamped = std::clamp(value, minimum, maximum);
        SelectItemByData(combo, -1, static_cast<DWORD_PTR>(clamped - minimum));
    }
}

void DDX_ComboValue(CDataExchange* pDX, int nIDC, int& value, const CArray<int, int>& values,
                    const CStringArray& texts, const CArray<int, int>* images)
{
    CListOrCombo combo = ComboOf(pDX, nIDC);
    if (!combo.GetControl())
        return;
    if (pDX->m_bSaveAndValidate) {
        // An empty list of values makes 0 the result when nothing is selected.
        const int first = values.GetSize() > 0 ? values[0] : 0;
        value = static_cast<int>(combo.GetSelectedItemData(static_cast<DWORD_PTR>(static_cast<UINT>(first))));
        return;
    }
    if (combo.GetCount() == 0) {
        // Item data is a word; values go in as their 32 bits so that negative ones read back.
        CArray<DWORD_PTR, DWORD_PTR> data;
        CStringArray shown;
        // Stops at the shorter list, so no item is shown without a value.
        for (INT_PTR i = 0; i < texts.GetSize() && i < values.GetSize(); ++i) {
            shown.Add(texts[i]);
            data.Add(static_cast<DWORD_PTR>(static_cast<UINT>(values[i])));
        }
        FillListOrCombo(combo, &shown, images, nullptr, nullptr, nullptr, &data, combo.GetFont());
    }
    // The search must widen the value exactly as the filling did. By way of UINT, -1 becomes
    // 0xFFFFFFFF; a direct cast to a 64-bit word would set the upper half too and match no item.
    SelectItemByData(combo, -1, static_cast<DWORD_PTR>(static_cast<UINT>(value)));
}

int GetCheckedRadioIndex(CWnd* firstButton)
{
    int checked = -1;
    ForEachRadioInGroup(firstButton, [&](CWnd* button, int position) {
        if (button->SendMessage(BM_GETCHECK) != 0) {
            checked = position;
            // Ends the walk, so the first checked button wins.
            return false;
        }
        return true;
    });
    return checked;
}

// Visits the whole group because BM_SETCHECK does not clear the other buttons. An index outside
// the group, such as -1, unchecks them all.
void SetCheckedRadioIndex(CWnd* firstButton, int index)
{
    ForEachRadioInGroup(firstButton, [&](CWnd* button, int position) {
        button->SendMessage(BM_SETCHECK, position == index ? 1 : 0);
        return true;
    });
}

void SetSpinRangeById(CWnd* dialog, int nIDC, int lower, int upper)
{
    CWnd* control = dialog ? dialog->GetDlgItem(nIDC) : nullptr;
    CWnd* spin = control ? control->GetNextWindow(GW_HWNDNEXT) : nullptr;
    // UDM_SETRANGE takes the upper bound in the low word and the lower bound in the high word.
    if (spin)
        spin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}

void SetSpinRange(CDataExchange* pDX, int nIDC, int lower, int upper)
{
    SetSpinRangeById(pDX->m_pDlgWnd, nIDC, lower, upper);
}

CString CheckPercentageSplit(int count, const DecimalValue* values, const DecimalValue* extra, const char* whole,
                             const char* parts)
{
    std::vector<long long> units;
    // A null array counts as no values; with no extra either, the sum stays 0 and the message
    // about the total is returned.
    for (int i = 0; i < count && values; ++i)
        units.push_back(PercentUnits(values[i]));
    if (extra)
        units.push_back(PercentUnits(*extra));
    long long sum = 0;
    for (long long u : units) {
        // The limits are 1 and 100 percent in units of 10^-5. A part out of range is reported
        // before the total is looked at.
        if (u < 100000 || u > 10000000) {
            CString message;
            message.Format("All %s should be positive amounts between 1 and 100", parts ? parts : "");
            return message;
        }
        sum += u;
    }
    // The comparison has no tolerance: three parts of 33.33333 make 9999999 and are refused, while
    // 33.33334 for one of them passes.
    if (sum != 10000000) {
        CString message;
        message.Format("The %s given here must add up to 100.\n(each %s is expressed as a percentage of the total %s "
                       "available)",
                       parts ? parts : "", whole ? whole : "", whole ? whole : "");
        return message;
    }
    return CString();
}
