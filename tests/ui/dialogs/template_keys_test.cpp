// Every dialog template and menu the program carries, read as a keyboard user meets them:
// Tab visits a dialog's fields in the order the dialog reads (top to bottom, left to right
// along a row, a label before the field it names) and never goes from a field across to a
// check box that stands apart from it and back to the field's column, and no two items of
// one menu or one dialog share an access key, as the screen shows them with the program's
// own terms.
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/menus/menu.h"
#include "platform/resources/resources.h"
#include "platform/windows/messages.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::pair<WORD, VlDialogTemplate>> AllDialogTemplates()
{
    std::vector<std::pair<WORD, VlDialogTemplate>> out;
    for (std::size_t i = 0; i < g_vlResourceCount; ++i) {
        const VlResourceEntry& e = g_vlResourceTable[i];
        if (e.typeName || e.typeId != 5 || e.name)
            continue;
        VlDialogTemplate t;
        CString error;
        if (!VlParseDialogTemplate(e.data, e.size, t, &error))
            ADD_FAILURE() << "dialog " << e.nameId << " does not read: " << error.GetString();
        else
            out.emplace_back(e.nameId, std::move(t));
    }
    return out;
}

bool IsClass(const VlDialogItem& c, const char* name)
{
    return c.className.CompareNoCase(name) == 0;
}

bool IsGroupBox(const VlDialogItem& c)
{
    return IsClass(c, "button") && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// The character after a single "&", upper-cased; 0 for none.
char AccessKeyOf(const CString& text)
{
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = text[i + 1];
        return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return 0;
}

bool IsLabelWithKey(const VlDialogItem& c)
{
    return IsClass(c, "static") && c.textOrdinal < 0 && !(c.style & SS_NOPREFIX) && (c.style & SS_TYPEMASK) <= 2 &&
        AccessKeyOf(c.text) != 0;
}

std::string Describe(const VlDialogItem& c)
{
    std::string s = c.id == 0xFFFF || c.id == 0xFFFFFFFF ? "-1" : std::to_string(c.id);
    if (c.textOrdinal < 0 && !c.text.IsEmpty())
        s += " \"" + std::string(ExpandedTerms(c.text).GetString()) + "\"";
    return s;
}

// A control on the page: its rectangle in dialog units (a drop-down box by its closed
// field, not the height its list drops to).
struct Placed {
    int index;
    int left, top, right, bottom;
};

Placed PlaceOf(const VlDialogItem& c, int index)
{
    int height = c.cy;
    if (IsClass(c, "combobox") && (c.style & CBS_TYPEMASK) != CBS_SIMPLE)
        height = std::min<int>(height, 14);
    return {index, c.x, c.y, c.x + c.cx, c.y + height};
}

// The field a label names: the control its key moves to, the next one after it in the
// template that takes the focus (-1 for none).
int NamedField(const VlDialogTemplate& t, int label)
{
    for (int i = label + 1; i < int(t.items.size()); ++i) {
        const VlDialogItem& c = t.items[size_t(i)];
        if (IsClass(c, "static") || IsGroupBox(c) || !(c.style & WS_VISIBLE) || (c.style & WS_DISABLED))
            continue;
        return i;
    }
    return -1;
}

// Whether a Tab order reads as the dialog does. The dialog is read as a form is: cut along
// the white space between its controls, the part above a gap across the whole block before
// the part below it, and the part left of the widest gap from top to bottom of a block
// before the part right of it; again and again within each part. Where the white space lets
// a block be read as rows, it is read so unless a gutter (kGutter wide) parts it into
// columns: fields and the boxes beside them on their lines read row by row, two columns of
// fields one after the other. A block that can be cut in no way is read from the top, then
// from the left. A group box is read as a whole where it stands, its own controls (those
// whose centre it holds) in the same way inside it. A label is read with the field its key
// goes to, where that field stands (a label before it on its line widens its room). Only what Tab or a key visits, and
// the fields Tab passes over, take part, so a note beside the fields parts nothing. An order passes when some such
// reading of the dialog gives it.
constexpr int kGutter = 12; // dialog units

struct Block {
    Placed place;
    int index = -1;             // the control; -1 for a group box
    std::vector<Block> members; // a group box's
    bool stop = false;          // Tab or a key visits it (else it only takes room)
};

void StopsOf(const Block& b, std::vector<int>& out)
{
    if (b.index >= 0 && b.stop)
        out.push_back(b.index);
    for (const Block& m : b.members)
        StopsOf(m, out);
}

// How many lines white space across the whole of the blocks makes of them.
int Bands(std::vector<Block> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const Block& a, const Block& b) { return a.place.top < b.place.top; });
    int bands = items.empty() ? 0 : 1;
    int end = items.empty() ? 0 : items[0].place.bottom;
    for (size_t k = 1; k < items.size(); ++k) {
        if (items[k].place.top >= end)
            ++bands;
        end = std::max(end, items[k].place.bottom);
    }
    return bands;
}

// Whether every line of the blocks (white space across the whole of them parts lines) holds
// blocks of both sides: those given, and the others.
bool EveryLineRunsOn(const std::vector<Block>& items, const std::vector<const Block*>& side)
{
    std::vector<const Block*> sorted;
    for (const Block& b : items)
        sorted.push_back(&b);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Block* a, const Block* b) { return a->place.top < b->place.top; });
    auto onSide = [&](const Block* b) { return std::find(side.begin(), side.end(), b) != side.end(); };
    bool one = false, other = false;
    int end = sorted.empty() ? 0 : sorted[0]->place.bottom;
    for (size_t k = 0; k < sorted.size(); ++k) {
        if (k > 0 && sorted[k]->place.top >= end) {
            if (!one || !other)
                return false;
            one = other = false;
        }
        (onSide(sorted[k]) ? one : other) = true;
        end = std::max(end, sorted[k]->place.bottom);
    }
    return one && other;
}

std::string CheckBlocks(const VlDialogTemplate& t, const std::vector<Block>& items, const std::vector<int>& walk)
{
    std::vector<int> all;
    for (const Block& b : items)
        StopsOf(b, all);
    std::vector<int> seq;
    for (int i : walk)
        if (std::find(all.begin(), all.end(), i) != all.end())
            seq.push_back(i);
    if (items.empty())
        return {};
    if (items.size() == 1)
        return CheckBlocks(t, items[0].members, seq);
    bool anyCut = false;
    bool rows = false;
    for (int axis = 1; axis >= 0; --axis) {
        auto low = [axis](const Block& b) { return axis ? b.place.top : b.place.left; };
        auto high = [axis](const Block& b) { return axis ? b.place.bottom : b.place.right; };
        std::vector<const Block*> sorted;
        for (const Block& b : items)
            sorted.push_back(&b);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const Block* x, const Block* y) { return low(*x) < low(*y); });
        std::vector<std::pair<size_t, int>> gaps;
        int end = high(*sorted[0]);
        for (size_t k = 1; k < sorted.size(); ++k) {
            if (low(*sorted[k]) >= end)
                gaps.emplace_back(k, low(*sorted[k]) - end);
            end = std::max(end, high(*sorted[k]));
        }
        if (axis == 1)
            rows = !gaps.empty();
        int widest = -1;
        for (const auto& g : gaps)
            widest = std::max(widest, g.second);
        if (axis == 0 && rows && widest < kGutter) {
            // Across a narrow gap, lines that run on are rows: each line of the block has
            // something on both sides, and neither side has lines of its own. Columns whose
            // lines do not pair up so read one after the other.
            size_t at = 0;
            for (const auto& g : gaps)
                if (g.second == widest) {
                    at = g.first;
                    break;
                }
            std::vector<const Block*> left(sorted.begin(), sorted.begin() + long(at));
            std::vector<Block> leftBlocks, rightBlocks;
            for (size_t i = 0; i < sorted.size(); ++i)
                (i < at ? leftBlocks : rightBlocks).push_back(*sorted[i]);
            if (EveryLineRunsOn(items, left) && std::max(Bands(leftBlocks), Bands(rightBlocks)) <= Bands(items))
                continue;
        }
        for (const auto& [k, width] : gaps) {
            if (axis == 0 && width != widest)
                continue;
            anyCut = true;
            std::vector<Block> first, second;
            for (size_t i = 0; i < sorted.size(); ++i)
                (i < k ? first : second).push_back(*sorted[i]);
            std::vector<int> firstStops;
            for (const Block& b : first)
                StopsOf(b, firstStops);
            const size_t n = firstStops.size();
            if (!std::all_of(seq.begin(), seq.begin() + long(n), [&](int i) {
                    return std::find(firstStops.begin(), firstStops.end(), i) != firstStops.end();
                }))
                continue;
            const std::string a = CheckBlocks(t, first, std::vector<int>(seq.begin(), seq.begin() + long(n)));
            if (!a.empty())
                return a;
            return CheckBlocks(t, second, std::vector<int>(seq.begin() + long(n), seq.end()));
        }
    }
    std::vector<const Block*> order;
    for (const Block& b : items)
        order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](const Block* x, const Block* y) {
        return x->place.top != y->place.top ? x->place.top < y->place.top : x->place.left < y->place.left;
    });
    std::vector<int> expected;
    for (const Block* b : order)
        StopsOf(*b, expected);
    if (!anyCut && expected == seq)
        return {};
    std::string text = anyCut ? "no reading of the block gives" : "read from the top the block is not";
    if (std::getenv("VELLORY_SHOW_READING"))
        for (const Block& b : items)
            text += "\n  " + (b.index >= 0 ? Describe(t.items[size_t(b.index)]) : std::string("box")) + " " +
                std::to_string(b.place.left) + "," + std::to_string(b.place.top) + "-" + std::to_string(b.place.right) +
                "," + std::to_string(b.place.bottom) + (b.stop ? " stop" : "");
    for (int i : seq)
        text += " [" + Describe(t.items[size_t(i)]) + "]";
    if (!anyCut) {
        text += " but";
        for (int i : expected)
            text += " [" + Describe(t.items[size_t(i)]) + "]";
    }
    return text;
}

// Empty when the dialog's Tab order reads as the dialog does, else what does not.
std::string CheckReadingOrder(const VlDialogTemplate& t, const std::vector<int>& tabOrder)
{
    std::vector<Placed> all;
    std::map<int, int> labelOf; // field -> its label
    std::vector<int> walk;
    for (int i : tabOrder) {
        if (IsLabelWithKey(t.items[size_t(i)])) {
            const int field = NamedField(t, i);
            if (field >= 0 && std::find(tabOrder.begin(), tabOrder.end(), field) != tabOrder.end() &&
                !labelOf.count(field)) {
                labelOf[field] = i;
                continue;
            }
        }
        walk.push_back(i);
    }
    for (int i = 0; i < int(t.items.size()); ++i) {
        const VlDialogItem& c = t.items[size_t(i)];
        // Fields Tab passes over (a read-only box beside a button) still take their room.
        const bool field = !IsClass(c, "static") && !IsClass(c, "msctls_updown32");
        if ((c.style & WS_VISIBLE) && (IsGroupBox(c) || field || std::find(walk.begin(), walk.end(), i) != walk.end()))
            all.push_back(PlaceOf(c, i));
    }
    // A label before its field on the line widens the field's room to the label.
    for (Placed& p : all)
        if (auto it = labelOf.find(p.index); it != labelOf.end()) {
            const Placed l = PlaceOf(t.items[size_t(it->second)], it->second);
            if (l.top < p.bottom && p.top < l.bottom)
                p.left = std::min(p.left, l.left);
        }
    auto area = [](const Placed& p) { return long(p.right - p.left) * (p.bottom - p.top); };
    auto holder = [&](const Placed& p) {
        int best = -1;
        long bestArea = 0;
        const int cx = (p.left + p.right) / 2, cy = (p.top + p.bottom) / 2;
        for (const Placed& g : all) {
            if (g.index == p.index || !IsGroupBox(t.items[size_t(g.index)]))
                continue;
            if (cx < g.left || cx >= g.right || cy < g.top || cy >= g.bottom || area(g) <= area(p))
                continue;
            if (best < 0 || area(g) < bestArea)
                best = g.index, bestArea = area(g);
        }
        return best;
    };
    std::function<std::vector<Block>(int)> within = [&](int box) {
        std::vector<Block> blocks;
        for (const Placed& p : all) {
            if (holder(p) != box)
                continue;
            const bool isBox = IsGroupBox(t.items[size_t(p.index)]);
            Block b{p, isBox ? -1 : p.index, {}, std::find(walk.begin(), walk.end(), p.index) != walk.end()};
            if (isBox) {
                b.members = within(p.index);
                if (b.members.empty())
                    continue;
            }
            blocks.push_back(std::move(b));
        }
        return blocks;
    };
    return CheckBlocks(t, within(-1), walk);
}

// Whether the label reads before the field it names: above it, or before it on its line.
bool LabelReadsFirst(const VlDialogTemplate& t, int label, int field)
{
    const Placed l = PlaceOf(t.items[size_t(label)], label), f = PlaceOf(t.items[size_t(field)], field);
    const bool above = l.bottom <= f.top + 2;
    const bool before = l.top < f.bottom && f.top < l.bottom && l.left < f.left;
    return above || before;
}

bool TakesTyping(const VlDialogItem& c)
{
    return IsClass(c, "edit") || IsClass(c, "combobox");
}

bool IsCheckOrRadio(const VlDialogItem& c)
{
    if (!IsClass(c, "button"))
        return false;
    const DWORD type = c.style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
        type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// A reading that goes from a field across to a check box that stands apart from it (past a
// gutter, so not the field's own "[x] Auto") and back to the next field below in the
// column it left: what is typed after that Tab lands on the check box. A column of check
// boxes beside a column of fields is read after the fields.
std::string CheckBoxDetours(const VlDialogTemplate& t, const std::vector<int>& tabOrder)
{
    // What Tab stops on (a label's key is no stop of Tab's).
    std::vector<int> stops;
    for (int i : tabOrder)
        if (!IsClass(t.items[size_t(i)], "static"))
            stops.push_back(i);
    std::string faults;
    for (size_t k = 0; k + 2 < stops.size(); ++k) {
        const VlDialogItem &a = t.items[size_t(stops[k])], &b = t.items[size_t(stops[k + 1])],
                           &c = t.items[size_t(stops[k + 2])];
        if (!TakesTyping(a) || !IsCheckOrRadio(b) || !TakesTyping(c))
            continue;
        const Placed pa = PlaceOf(a, 0), pb = PlaceOf(b, 0), pc = PlaceOf(c, 0);
        const bool across = pb.left >= pa.right + kGutter && pb.top < pa.bottom && pa.top < pb.bottom;
        const bool back = pc.top >= pa.bottom && pc.left < pb.left;
        if (across && back)
            faults += " [" + Describe(a) + "] across to [" + Describe(b) + "] and back to [" + Describe(c) + "];";
    }
    return faults;
}

TEST(DialogTemplates, EveryDialogIsTabbedInReadingOrder)
{
    InstallDefaultVocabulary();
    const auto dialogs = AllDialogTemplates();
    ASSERT_GT(dialogs.size(), 100u);
    // Some templates are no form to read: the palette the question dialogs clone their
    // windows from (never shown itself), and the pedigree chart of an animal's ancestors,
    // which Tab visits by generation, parents before grandparents.
    // The text areas of a box are a grid of nine areas of three fields each, which Tab
    // visits area by area.
    const WORD kNotForms[] = {479, 813, 562, 626, 627};
    for (const auto& [id, t] : dialogs) {
        if (std::find(std::begin(kNotForms), std::end(kNotForms), id) != std::end(kNotForms))
            continue;
        const std::string where =
            "dialog " + std::to_string(id) + " \"" + ExpandedTerms(t.caption).GetString() + "\": ";
        // The tab stops, and the labels whose key moves to the field after them, in the
        // template's order: the order Tab and the labels' keys follow.
        std::vector<int> tabOrder;
        for (int i = 0; i < int(t.items.size()); ++i) {
            const VlDialogItem& c = t.items[size_t(i)];
            if ((c.style & WS_VISIBLE) && !IsGroupBox(c) && ((c.style & WS_TABSTOP) || IsLabelWithKey(c)))
                tabOrder.push_back(i);
        }
        for (int i : tabOrder)
            if (IsLabelWithKey(t.items[size_t(i)])) {
                const int field = NamedField(t, i);
                if (field < 0)
                    ADD_FAILURE() << where << "the label [" << Describe(t.items[size_t(i)])
                                  << "] names no field after it";
                else if (!LabelReadsFirst(t, i, field))
                    ADD_FAILURE() << where << "the label [" << Describe(t.items[size_t(i)])
                                  << "] stands after the field its key goes to, [" << Describe(t.items[size_t(field)])
                                  << "]";
            }
        // OK, Cancel and Help close the round wherever they stand (a column of them at the
        // side reads last, as in every dialog).
        std::vector<int> fields = tabOrder;
        while (!fields.empty()) {
            const DWORD last = t.items[size_t(fields.back())].id;
            if (last != IDOK && last != IDCANCEL && last != 57670)
                break;
            fields.pop_back();
        }
        const std::string fault = CheckReadingOrder(t, fields);
        if (!fault.empty())
            ADD_FAILURE() << where << fault;
        const std::string detours = CheckBoxDetours(t, fields);
        if (!detours.empty())
            ADD_FAILURE() << where << "Tab goes" << detours;
    }
}

// Each access key of the items listed, with the items that share it: one line per clash.
void ListClashes(const std::string& where, const std::vector<CString>& texts, std::vector<std::string>& clashes)
{
    std::map<char, std::vector<std::string>> byKey;
    for (const CString& raw : texts) {
        const CString shown = ExpandedTerms(raw);
        if (const char key = AccessKeyOf(shown))
            byKey[key].push_back(shown.GetString());
    }
    for (const auto& [key, items] : byKey) {
        if (items.size() < 2)
            continue;
        std::string line = where + ": " + std::string(1, key) + " is the key of";
        for (const std::string& item : items)
            line += " \"" + item + "\"";
        clashes.push_back(line);
    }
}

void MenuClashes(CMenu& menu, const std::string& where, std::vector<std::string>& clashes)
{
    std::vector<CString> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
        texts.push_back(text);
        if (CMenu* sub = menu.GetSubMenu(i))
            MenuClashes(*sub, where + " > " + ExpandedTerms(text).GetString(), clashes);
    }
    ListClashes(where, texts, clashes);
}

TEST(DialogTemplates, NoTwoItemsOfAMenuOrDialogShareAnAccessKey)
{
    InstallDefaultVocabulary();
    std::vector<std::string> clashes;
    for (const auto& [id, t] : AllDialogTemplates()) {
        std::vector<CString> texts;
        for (const VlDialogItem& c : t.items) {
            const bool keyed = IsClass(c, "button") || IsLabelWithKey(c);
            if (keyed && c.textOrdinal < 0 && (c.style & WS_VISIBLE))
                texts.push_back(c.text);
        }
        ListClashes("dialog " + std::to_string(id) + " \"" + ExpandedTerms(t.caption).GetString() + "\"", texts,
                    clashes);
    }
    int menus = 0;
    for (std::size_t i = 0; i < g_vlResourceCount; ++i) {
        const VlResourceEntry& e = g_vlResourceTable[i];
        if (e.typeName || e.typeId != 4 || e.name)
            continue;
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(MAKEINTRESOURCE(e.nameId))) << "menu " << e.nameId;
        MenuClashes(menu, "menu " + std::to_string(e.nameId), clashes);
        ++menus;
    }
    EXPECT_GT(menus, 5);
    for (const std::string& c : clashes)
        ADD_FAILURE() << c;
}

} // namespace
