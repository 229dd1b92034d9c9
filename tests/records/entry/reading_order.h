// Whether the Tab order of a dialog page follows the order a person reads the page in.
//
// The page is read the way a form is: it is cut along the white space between its controls,
// the part above a horizontal gap before the part below it, and the part left of the widest
// vertical gap of a block before the part right of it (so a narrow gap between a field and
// the words after it, "[3] times", does not split a line, while a gutter between two columns
// does), again and again within each part; a group box is read as a whole, its own controls
// in the same way. Where nothing can be cut any more, the controls are read by rows. A Tab
// order passes when some reading of the page visits its tab stops in that order.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace readingorder {

struct Item {
    CRect rect;
    CWnd* wnd = nullptr;       // a control (null for a group box)
    CWnd* box = nullptr;       // the group box, when the item is one
    std::vector<Item> members; // a group box's controls
};

inline bool IsGroupBox(CWnd* c)
{
    return (c->SendMessage(WM_GETDLGCODE) & DLGC_STATIC) && (c->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX &&
        !(c->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON);
}

// The visible controls of the page, where a window that holds controls of its own (a pane
// with WS_EX_CONTROLPARENT) stands for them; rectangles in the page's client coordinates.
inline void AddControls(CWnd* page, CWnd* parent, std::vector<std::pair<CRect, CWnd*>>& out)
{
    for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (!(c->GetStyle() & WS_VISIBLE))
            continue;
        if (c->GetExStyle() & WS_EX_CONTROLPARENT) {
            AddControls(page, c, out);
            continue;
        }
        CRect r;
        c->GetWindowRect(&r);
        page->ScreenToClient(&r);
        if (r.Width() > 0 && r.Height() > 0)
            out.emplace_back(r, c);
    }
}

// The page's controls as items, each control inside the smallest group box that holds its
// centre.
inline std::vector<Item> PageItems(CWnd* page)
{
    std::vector<std::pair<CRect, CWnd*>> controls;
    AddControls(page, page, controls);
    auto holder = [&](const CRect& r, CWnd* self) -> CWnd* {
        CWnd* best = nullptr;
        long bestArea = 0;
        const CPoint centre = r.CenterPoint();
        for (const auto& [box, c] : controls) {
            if (c == self || !IsGroupBox(c) || !box.PtInRect(centre))
                continue;
            const long area = long(box.Width()) * box.Height();
            if (area > long(r.Width()) * r.Height() && (!best || area < bestArea))
                best = c, bestArea = area;
        }
        return best;
    };
    // Built from the outside in: the items held by nothing, then each box's own.
    std::function<std::vector<Item>(CWnd*)> within = [&](CWnd* box) {
        std::vector<Item> items;
        for (const auto& [r, c] : controls) {
            if (holder(r, c) != box)
                continue;
            Item item;
            item.rect = r;
            if (IsGroupBox(c)) {
                item.box = c;
                item.members = within(c);
            } else {
                item.wnd = c;
            }
            items.push_back(std::move(item));
        }
        return items;
    };
    return within(nullptr);
}

inline void Stops(const Item& item, const std::vector<CWnd*>& walk, std::vector<CWnd*>& out)
{
    if (item.wnd && std::find(walk.begin(), walk.end(), item.wnd) != walk.end())
        out.push_back(item.wnd);
    for (const Item& m : item.members)
        Stops(m, walk, out);
}

inline std::string Describe(CWnd* c)
{
    CString text;
    c->GetWindowText(text);
    return std::to_string(c->GetDlgCtrlID()) + (text.IsEmpty() ? "" : " \"" + std::string(text.GetString()) + "\"");
}

// Empty when the walk (the tab stops in the order Tab visits them) can be read so; else
// what could not be.
inline std::string Check(const std::vector<Item>& items, const std::vector<CWnd*>& walk)
{
    std::vector<CWnd*> all;
    for (const Item& item : items)
        Stops(item, walk, all);
    std::vector<CWnd*> seq;
    for (CWnd* c : walk)
        if (std::find(all.begin(), all.end(), c) != all.end())
            seq.push_back(c);
    if (items.empty())
        return std::string();
    if (items.size() == 1)
        return items[0].members.empty() ? std::string() : Check(items[0].members, seq);
    bool anyCut = false;
    for (int axis = 1; axis >= 0; --axis) {
        auto low = [axis](const Item& i) { return axis ? i.rect.top : i.rect.left; };
        auto high = [axis](const Item& i) { return axis ? i.rect.bottom : i.rect.right; };
        std::vector<const Item*> sorted;
        for (const Item& i : items)
            sorted.push_back(&i);
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Item* a, const Item* b) { return low(*a) < low(*b); });
        // The gaps: white space across the whole block.
        std::vector<std::pair<size_t, long>> gaps;
        long end = high(*sorted[0]);
        for (size_t k = 1; k < sorted.size(); ++k) {
            if (low(*sorted[k]) >= end)
                gaps.emplace_back(k, low(*sorted[k]) - end);
            end = std::max(end, long(high(*sorted[k])));
        }
        long widest = -1;
        for (const auto& g : gaps)
            widest = std::max(widest, g.second);
        for (const auto& [k, width] : gaps) {
            if (axis == 0 && width != widest)
                continue;
            anyCut = true;
            std::vector<Item> first, second;
            for (size_t i = 0; i < sorted.size(); ++i)
                (i < k ? first : second).push_back(*sorted[i]);
            std::vector<CWnd*> firstStops;
            for (const Item& i : first)
                Stops(i, seq, firstStops);
            const size_t n = firstStops.size();
            if (!std::all_of(seq.begin(), seq.begin() + long(n), [&](CWnd* c) {
                    return std::find(firstStops.begin(), firstStops.end(), c) != firstStops.end();
                }))
                continue;
            // A cut that agrees with the walk: both parts must read so too (any other cut
            // that agrees would give the same answer).
            const std::string a = Check(first, std::vector<CWnd*>(seq.begin(), seq.begin() + long(n)));
            if (!a.empty())
                return a;
            return Check(second, std::vector<CWnd*>(seq.begin() + long(n), seq.end()));
        }
    }
    std::vector<const Item*> rows;
    for (const Item& i : items)
        rows.push_back(&i);
    std::stable_sort(rows.begin(), rows.end(), [](const Item* a, const Item* b) {
        return a->rect.top != b->rect.top ? a->rect.top < b->rect.top : a->rect.left < b->rect.left;
    });
    std::vector<CWnd*> expected;
    for (const Item* i : rows)
        Stops(*i, seq, expected);
    if (!anyCut && expected == seq)
        return std::string();
    std::string text = anyCut ? "no reading of the block gives " : "read by rows the block is not ";
    for (CWnd* c : seq)
        text += "[" + Describe(c) + "] ";
    if (!anyCut) {
        text += "but ";
        for (CWnd* c : expected)
            text += "[" + Describe(c) + "] ";
    }
    return text;
}

// Whether a control takes typing (an edit box, or a combo box's own edit) and whether it is
// a check box or a radio button.
inline bool TakesTyping(CWnd* c)
{
    const UINT code = UINT(c->SendMessage(WM_GETDLGCODE));
    return !(code & DLGC_BUTTON) && (code & (DLGC_HASSETSEL | DLGC_WANTCHARS)) && !(c->GetStyle() & ES_READONLY);
}
inline bool IsCheckOrRadio(CWnd* c)
{
    const UINT code = UINT(c->SendMessage(WM_GETDLGCODE));
    if (!(code & DLGC_BUTTON) || (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return false;
    const DWORD type = c->GetStyle() & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
        type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The walk's detours: from a field across to a check box that stands apart from it on its
// line (farther than `gutter`, so not the field's own "[x] Auto") and back to a field below
// in the column it left, so that what is typed after the Tab lands on the check box. A
// column of check boxes beside a column of fields is read after the fields. Empty when there
// are none.
inline std::string CheckBoxDetours(CWnd* page, const std::vector<CWnd*>& walk, int gutter)
{
    auto rectOf = [page](CWnd* c) {
        CRect r;
        c->GetWindowRect(&r);
        page->ScreenToClient(&r);
        return r;
    };
    std::string faults;
    for (size_t k = 0; k + 2 < walk.size(); ++k) {
        CWnd *a = walk[k], *b = walk[k + 1], *c = walk[k + 2];
        if (!TakesTyping(a) || !IsCheckOrRadio(b) || !TakesTyping(c))
            continue;
        const CRect ra = rectOf(a), rb = rectOf(b), rc = rectOf(c);
        const bool across = rb.left >= ra.right + gutter && rb.top < ra.bottom && ra.top < rb.bottom;
        const bool back = rc.top >= ra.bottom && rc.left < rb.left;
        if (across && back)
            faults += "Tab goes from [" + Describe(a) + "] across to [" + Describe(b) + "] and back to [" +
                Describe(c) + "] ";
    }
    return faults;
}

} // namespace readingorder
