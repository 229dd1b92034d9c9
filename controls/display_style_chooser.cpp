/*
 * Lets the user choose which details to show and how, through a button that opens a property sheet
 * of check box pages plus an Advanced page. The button holds a DisplayStyle and writes its
 * description into the window before it; a click gives the sheet a copy, which comes back only on
 * OK. Inside the sheet the pages share that copy: option pages turn their checks into mask bits
 * and into setting texts in m_fields, and the Advanced page reorders and edits those texts. Pages
 * are measured before the sheet's windows exist, so DoModal runs Measure first. Free functions
 * hold the layout and the choice rules, apart from the windows.
 */
#include "controls/display_style_chooser.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "core/process/services.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/dialog_metrics.h"

#include <algorithm>

// Indexed by the page's place in the option list, not by ascending number: the third page takes
// 616 and the eleventh 614. The sheet makes no more option pages than this table has entries.
const UINT kDisplayStylePageTemplates[kMaxDisplayStylePages] = {612, 613, 616, 617, 618, 619,
                                                                 620, 621, 622, 623, 614, 615};

namespace {

constexpr UINT kButtonStrip = 1351;
constexpr int kStyleButtonImage = 7936;

// A setting for an option that had none: cleared, at the style's position.
DisplayStyleOptionSetting NewSetting(int bit, int position)
{
    DisplayStyleOptionSetting setting;
    // Clear has to come first, as it would otherwise undo the position and the option set below.
    setting.Clear();
    setting.m_position = position;
    setting.m_option = bit;
    return setting;
}

// The style's position is filled in before the text is parsed. The result is false for text that
// FromText refuses, and the callers then skip that setting.
bool ReadSetting(const CString& text, int position, DisplayStyleOptionSetting& setting)
{
    setting.Clear();
    setting.m_position = position;
    return setting.FromText(text) != FALSE;
}

} // namespace

// ================================================================ layout

CStyleOptionMetrics MeasureStyleOptionMetrics()
{
    CStyleOptionMetrics m;
    m.edgeX = GetSystemMetrics(SM_CXEDGE);
    m.edgeY = GetSystemMetrics(SM_CYEDGE);
    m.check = GetCheckBoxSize();
    m.checkGap = GetCheckBoxGap();
    return m;
}

// Fills columns from top to bottom and returns the size the cells need, borders included. With
// edges of 2, a 13 pixel check box, a gap of 3 and text 15 high, rows start at 2, 20 and 38; in a
// column height of 60 the fourth would end at 71, so it opens a new column. The cells' text sizes
// and startsGroup must be set beforehand.
CSize LayoutStyleOptionCells(std::vector<CStyleOptionCell>& cells, int tallest, const CStyleOptionMetrics& m,
                             int columnHeight)
{
    const int count = static_cast<int>(cells.size());
    // Returning here also protects cells.back() at the end, which needs at least one cell.
    if (count == 0)
        return CSize(2 * m.edgeX, 2 * m.edgeY);
    const int rowHeight = std::max(tallest, static_cast<int>(m.check.cy));
    int x = m.edgeX, y = m.edgeY;
    int columnStart = 0;
    int breakOption = -1;
    bool firstOfColumn = true;
    int bottom = 0;
    // Runs one step past the last option, so that the last column goes through the same closing
    // code as the others.
    for (int i = 0; i <= count; ++i) {
        bool endColumn = i == count;
        // The extra space before a group is skipped at the top of a column, where the break
        // already separates the groups.
        if (!endColumn) {
            if (!firstOfColumn && cells[static_cast<std::size_t>(i)].startsGroup)
                y += 3 * m.edgeY;
            // A column always keeps its first option, however short the column.
            if (y + rowHeight > columnHeight && i > columnStart) {
                endColumn = true;
                // Avoids splitting a group: if the group starts at option 3 and option 5 no longer
                // fits, the column ends before 3, and options 3 and 4 are placed again in the next
                // one. An option that starts a group itself is already a good place to break.
                // Since breakOption is never the first of its column, each column still moves
                // forward.
                if (breakOption >= 0 && !cells[static_cast<std::size_t>(i)].startsGroup)
                    i = breakOption;
            }
        }
        if (endColumn) {
            int width = 0;
            for (int j = columnStart; j < i; ++j)
                width = std::max(width, static_cast<int>(cells[static_cast<std::size_t>(j)].text.cx));
            // Labels of a column share the width of its widest text, so the clickable boxes line
            // up. Only cells that stay in the column count towards the bottom, not those moved on
            // to the next.
            for (int j = columnStart; j < i; ++j) {
                CStyleOptionCell& cell = cells[static_cast<std::size_t>(j)];
                cell.label.right = cell.label.left + width;
                bottom = std::max({bottom, static_cast<int>(cell.check.bottom), static_cast<int>(cell.label.bottom)});
            }
            if (i == count)
                break;
            columnStart = i;
            y = m.edgeY;
            // Two of the five edges are the space between check box and label, the other three
            // separate the columns. With edges of 2, a check box of 13 and a width of 80, the next
            // column starts 103 further right, 6 pixels after the labels.
            x += m.check.cx + width + 5 * m.edgeX;
            breakOption = -1;
            firstOfColumn = true;
        }
        CStyleOptionCell& cell = cells[static_cast<std::size_t>(i)];
        cell.check = CRect(x, y, x + m.check.cx, y + m.check.cy);
        const int labelLeft = cell.check.right + 2 * m.edgeX;
        cell.label = CRect(labelLeft, y, labelLeft + cell.text.cx, y + tallest);
        y += rowHeight + m.checkGap;
        // Remembers the latest group start below the top of the column, the place to go back to if
        // a later option overflows.
        if (cell.startsGroup && !firstOfColumn)
            breakOption = i;
        firstOfColumn = false;
    }
    // The last cell's right edge stands for the whole width, because its label was already widened
    // to that of the last column.
    return CSize(cells.back().label.right + m.edgeX, bottom + m.edgeY);
}

CSize LayoutStyleOptionCellsForWorkArea(std::vector<CStyleOptionCell>& cells, int tallest,
                                        const CStyleOptionMetrics& metrics, const CSize& workArea)
{
    // Tries up to three column heights until the result leaves 20 pixels of the work area's width
    // free. On a work area 1080 high these are 486, 540 and 1040. The third result is returned
    // whatever its width. Each try places the cells afresh, so the rectangles left in them belong
    // to the size returned.
    const int h = workArea.cy, w = workArea.cx;
    CSize size = LayoutStyleOptionCells(cells, tallest, metrics, h >= 1600 ? h * 55 / 100 : h * 45 / 100);
    if (size.cx > w - 20)
        size = LayoutStyleOptionCells(cells, tallest, metrics, h * 50 / 100);
    if (size.cx > w - 20)
        size = LayoutStyleOptionCells(cells, tallest, metrics, h - 40);
    return size;
}

// ================================================================ rules of the choice

void ApplyExclusiveOptionChoice(const CStyleOptionList& list, int first, int last, int clicked,
                                std::vector<int>& checks)
{
    // Options are numbered across the whole list while checks starts at the page's first option,
    // hence the subtraction. The vector must hold an entry for each option from first to last.
    auto at = [&](int option) -> int& { return checks[static_cast<std::size_t>(option - first)]; };
    // Clearing a box changes nothing else, so an exclusive group may end up with no choice at all.
    if (clicked < first || clicked > last || !at(clicked))
        return;
    int start = -1;
    // Walks back to the start of the clicked option's group. Meeting the end of an earlier group
    // first means the option stands outside any exclusive group; the clicked option may be the end
    // of its own group, so it is left out of that test.
    for (int i = clicked; i >= first; --i) {
        if (i != clicked && list.EndsExclusiveGroup(i))
            return;
        if (list.StartsExclusiveGroup(i)) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return;
    // In a group of options 3 to 5 with 3 checked, a click on 4 clears 3, keeps 4, clears 5 and
    // stops there.
    for (int i = start; i <= last; ++i) {
        at(i) = i == clicked ? 1 : 0;
        if (list.EndsExclusiveGroup(i))
            break;
    }
}

// Brings m_fields in line with one page's checks. Settings of other pages' options pass through
// untouched, and those kept hold their order and exact text, so changes made on the Advanced page
// survive. New ones go to the end.
void UpdateStyleOptionSettings(DisplayStyle& style, const CStyleOptionList& list, int first, int last,
                               const std::vector<int>& checks)
{
    auto checkedOnPage = [&](int bit, bool& onPage) {
        onPage = false;
        for (int i = first; i <= last; ++i)
            if (list.GetOptionBit(i) == bit) {
                onPage = true;
                return checks[static_cast<std::size_t>(i - first)] != 0;
            }
        return false;
    };
    CStringArray settings;
    DisplayStyleOptionSetting setting;
    // Drops texts that can't be read and settings whose option is on this page but unchecked.
    for (int i = 0; i < style.m_fields.GetSize(); ++i) {
        if (!ReadSetting(style.m_fields[i], style.m_position, setting))
            continue;
        bool onPage = false;
        const bool checked = checkedOnPage(setting.m_option, onPage);
        if (!onPage || checked)
            settings.Add(style.m_fields[i]);
    }
    // An option without a field text gets no setting of its own; its check lives in the masks
    // alone. The search for an existing setting prevents a second one when this runs again with
    // the same checks.
    for (int i = first; i <= last; ++i) {
        if (list.GetFieldText(i).IsEmpty() || !checks[static_cast<std::size_t>(i - first)])
            continue;
        const int bit = list.GetOptionBit(i);
        bool present = false;
        for (int j = 0; j < settings.GetSize() && !present; ++j)
            present = ReadSetting(settings[j], style.m_position, setting) && setting.m_option == bit;
        if (!present)
            settings.Add(NewSetting(bit, style.m_position).ToText());
    }
    style.m_fields.RemoveAll();
    style.m_fields.Append(settings);
}

void ApplyOptionChecksToStyle(DisplayStyle& style, const CStyleOptionList& list, int first, int last,
                              const std::vector<int>& checks)
{
    // Options are applied in order, so where masks overlap the later one decides: a checked option
    // with bits 11 followed by an unchecked one with bits 10 leaves 01. Bits outside the page's
    // options stay as they were.
    for (int i = first; i <= last; ++i) {
        const auto& mask = list.GetOption(i).mask;
        for (std::size_t m = 0; m < 4; ++m) {
            if (checks[static_cast<std::size_t>(i - first)])
                style.m_masks[m] |= mask[m];
            else
                style.m_masks[m] &= ~mask[m];
        }
    }
}

CString StyleOptionBoxLabel(const CStyleOptionList& list, int index, const CStyleLabelExpander* expander)
{
    CString label = list.GetOption(index).name;
    if (expander)
        label = expander->ExpandLabel(label);
    // A single ampersand in a button's text marks the next letter as a shortcut; doubled, it is
    // shown as it is. Doubling comes after the expansion so that ampersands brought in by the
    // expander are covered too.
    label.Replace("&", "&&");
    return label;
}

// ================================================================ options page

CDisplayStyleOptionsPage::CDisplayStyleOptionsPage(UINT templateId, const CString& caption, CDisplayStyleSheet* sheet,
                                                   int first, int last)
    : CDisplayStylePage(templateId, caption, sheet), m_nFirst(first), m_nLast(last)
{
    // The list must not be null; the sheet makes option pages only when it has one. The sheet's
    // style must also be set already, since the first checks are read from it here.
    const CStyleOptionList& list = *sheet->m_pList;
    // More options than a page has check box ids stay off the page.
    m_nLast = std::min(last, first + kMaxEntries - 1);
    for (int i = m_nFirst; i <= m_nLast; ++i) {
        // Entries are held by pointer, so that an entry and its box keep their address while the
        // vector grows.
        auto entry = std::make_unique<Entry>();
        entry->bit = list.GetOptionBit(i);
        const auto& mask = list.GetOption(i).mask;
        // One shared bit in one of the four words is enough to show the option as checked.
        for (std::size_t m = 0; m < 4; ++m)
            if (mask[m] & sheet->m_style.m_masks[m])
                entry->initialCheck = 1;
        entry->cell.startsGroup = list.StartsGroup(i);
        m_entries.push_back(std::move(entry));
    }
    // On a page without entries the last id falls below the first, so OnCommand matches no box.
    m_nLastId = m_nFirstId + static_cast<int>(m_entries.size()) - 1;
}

// Sets the labels and rectangles that OnInitDialog makes the boxes from, and the page size that
// the sheet compares, so it must run before the page's window is created. The labels also serve
// the Advanced page.
void CDisplayStyleOptionsPage::Measure(CFont* font, const CRect& workArea)
{
    m_metrics = MeasureStyleOptionMetrics();
    // No page window exists yet, so the text is measured in a memory DC, with the same font the
    // boxes get later.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    m_nTallest = 0;
    std::vector<CStyleOptionCell> cells;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = *m_entries[i];
        entry.label = StyleOptionBoxLabel(*m_pStyleSheet->m_pList, m_nFirst + static_cast<int>(i),
                                          m_pStyleSheet->m_pExpander);
        entry.cell.text = dc.GetTextExtent(entry.label);
        m_nTallest = std::max(m_nTallest, static_cast<int>(entry.cell.text.cy));
        cells.push_back(entry.cell);
    }
    if (old)
        dc.SelectObject(old);
    // The layout works on copies of the cells; the loop below hands the finished rectangles back
    // to the entries.
    m_sizePage = LayoutStyleOptionCellsForWorkArea(cells, m_nTallest, m_metrics, workArea.Size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i]->cell = cells[i];
}

BOOL CDisplayStyleOptionsPage::OnInitDialog()
{
    // While the counter is above zero OnBoxClicked returns at once, so no exclusive rule runs over
    // half-made boxes.
    ++m_nUpdating;
    const CStyleOptionList& list = *m_pStyleSheet->m_pList;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = *m_entries[i];
        CRect r;
        r.UnionRect(&entry.cell.check, &entry.cell.label);
        const int index = m_nFirst + static_cast<int>(i);
        // A box that can't be created is passed over; GetChecks then answers with the entry's
        // first check.
        if (!entry.box.Create(entry.label, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, r, this,
                              static_cast<UINT>(m_nFirstId + static_cast<int>(i))))
            continue;
        entry.box.SetFont(m_pStyleSheet->m_pFont);
        entry.box.SetCheck(entry.initialCheck ? BST_CHECKED : BST_UNCHECKED);
        // Disabling a box leaves its check alone, and a disabled checked option is still saved
        // with the others.
        entry.box.EnableWindow(list.IsOptionAvailable(index, m_pStyleSheet->m_nAvailability));
        if (!list.GetHintText(index).IsEmpty())
            m_hints.SetHint(&entry.box, list.GetHintText(index));
    }
    const BOOL result = CDisplayStylePage::OnInitDialog();
    --m_nUpdating;
    // Applies the exclusive rule to the loaded style. If options 3 and 5 of one group are both
    // set, the pass over 3 clears 5, so the first one wins.
    for (int i = 0; i < GetEntryCount(); ++i)
        OnBoxClicked(i);
    return result;
}

// Works without windows too: an entry whose box was not created reports the check taken from the
// style. The Advanced page can therefore call UpdateSettings on an option page that was not
// opened.
std::vector<int> CDisplayStyleOptionsPage::GetChecks() const
{
    std::vector<int> checks;
    for (const auto& entry : m_entries)
        checks.push_back(entry->box.GetSafeHwnd() ? (entry->box.GetCheck() == BST_CHECKED ? 1 : 0)
                                                  : entry->initialCheck);
    return checks;
}

void CDisplayStyleOptionsPage::OnBoxClicked(int entry)
{
    if (m_nUpdating)
        return;
    // The automatic check box has already changed its state when the click arrives, so the checks
    // read here include it.
    std::vector<int> checks = GetChecks();
    ApplyExclusiveOptionChoice(*m_pStyleSheet->m_pList, m_nFirst, m_nLast, m_nFirst + entry, checks);
    ++m_nUpdating;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->box.GetSafeHwnd() && (m_entries[i]->box.GetCheck() == BST_CHECKED) != (checks[i] != 0))
            m_entries[i]->box.SetCheck(checks[i] ? BST_CHECKED : BST_UNCHECKED);
    --m_nUpdating;
}

BOOL CDisplayStyleOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= m_nFirstId && id <= m_nLastId) {
        OnBoxClicked(id - m_nFirstId);
        return TRUE;
    }
    return CDisplayStylePage::OnCommand(wParam, lParam);
}

// Const for the page, yet it changes the sheet's shared style.
void CDisplayStyleOptionsPage::UpdateSettings() const
{
    UpdateStyleOptionSettings(m_pStyleSheet->m_style, *m_pStyleSheet->m_pList, m_nFirst, m_nLast, GetChecks());
}

void CDisplayStyleOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CDisplayStylePage::DoDataExchange(pDX);
    // Nothing to load here, as OnInitDialog sets the boxes. On saving, both halves of the style
    // are written: the setting texts and the mask bits.
    if (!pDX->m_bSaveAndValidate)
        return;
    UpdateSettings();
    ApplyOptionChecksToStyle(m_pStyleSheet->m_style, *m_pStyleSheet->m_pList, m_nFirst, m_nLast, GetChecks());
}

int CDisplayStyleOptionsPage::FindBit(int bit) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->bit == bit)
            return static_cast<int>(i);
    return -1;
}

// ================================================================ Advanced page

CDisplayStyleAdvancedPage::CDisplayStyleAdvancedPage(CDisplayStyleSheet* sheet)
    : CDisplayStylePage(IDD_DISPLAY_STYLE_ADVANCED, CString(), sheet)
{
    m_align.m_bKeepRecords = 1;
}

void CDisplayStyleAdvancedPage::DoDataExchange(CDataExchange* pDX)
{
    CDisplayStylePage::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_STYLE_DETAILS, m_details);
    DDX_ControlButton(pDX, IDC_STYLE_MOVE_UP, m_moveUp);
    DDX_ControlButton(pDX, IDC_STYLE_MOVE_DOWN, m_moveDown);
    DDX_ControlButton(pDX, IDC_STYLE_SHOW_EMPTY, m_showEmpty);
    DDX_ControlButton(pDX, IDC_STYLE_CUSTOM_LABEL, m_customLabel);
    DDX_Control(pDX, IDC_STYLE_LABEL_EDIT, m_labelEdit);
    DDX_Control(pDX, IDC_STYLE_ALIGN_LABEL, m_alignLabel);
    DDX_ControlDlgFont(pDX, IDC_STYLE_ALIGN_COMBO, m_align);
    // Filled on loading only. The chosen position is saved by StoreSelection as soon as it
    // changes, so nothing is left to do here on saving. Both name lists keep the same order, so
    // the spelling does not alter the stored position.
    if (!pDX->m_bSaveAndValidate)
        DDX_ComboChoice(0, 8, pDX, IDC_STYLE_ALIGN_COMBO, m_nAlignment,
                        AmericanEnglish ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                                          : "Centre,North,South,East,West,North-East,North-West,South-East,South-West",
                        "68,69,70,71,72,73,74,75,76");
}

BOOL CDisplayStyleAdvancedPage::OnInitDialog()
{
    const BOOL result = CDisplayStylePage::OnInitDialog();
    // Reset after the base class has filled the controls; from here on edits reach StoreSelection,
    // which ignores them while the counter is not zero.
    m_nUpdating = 0;
    UpdateEnabling();
    return result;
}

BOOL CDisplayStyleAdvancedPage::OnSetActive()
{
    ++m_nUpdating;
    CDisplayStyleSheet* sheet = m_pStyleSheet;
    // Checks may have changed on the option pages since the last visit, so their settings are
    // brought up to date before the list is built.
    for (auto& page : sheet->m_optionPages)
        page->UpdateSettings();
    CStringArray labels, kept;
    DisplayStyleOptionSetting setting;
    DisplayStyle& style = sheet->m_style;
    for (int i = 0; i < style.m_fields.GetSize(); ++i) {
        if (!ReadSetting(style.m_fields[i], style.m_position, setting))
            continue;
        // Each setting kept adds one label and one text, so row n of the list always stands for
        // m_fields[n]; ShowSelection, StoreSelection and Move rely on this. A setting whose option
        // is on no option page is dropped. Leaving at the first match prevents a double row.
        for (auto& page : sheet->m_optionPages) {
            const int entry = page->FindBit(setting.m_option);
            if (entry < 0)
                continue;
            CString label = page->GetEntry(entry).label;
            // Takes back the doubling done for the check boxes.
            label.Replace("&&", "&");
            labels.Add(label);
            kept.Add(style.m_fields[i]);
            break;
        }
    }
    style.m_fields.RemoveAll();
    style.m_fields.Append(kept);
    if (m_details.GetSafeHwnd()) {
        m_details.ResetContent();
        for (int i = 0; i < labels.GetSize(); ++i)
            m_details.AddItem(labels[i], -1);
        m_details.SetCurSel(labels.GetSize() > 0 ? 0 : -1);
    }
    const BOOL result = CDisplayStylePage::OnSetActive();
    --m_nUpdating;
    // Called once the first row is selected, to load that row into the controls and set the
    // buttons.
    ShowSelection();
    return result;
}

void CDisplayStyleAdvancedPage::ShowSelection()
{
    if (!m_details.GetSafeHwnd())
        return;
    // Setting the edit's text sends EN_CHANGE. Without the counter StoreSelection would run at
    // that point and write the alignment still shown for the former row into the new one.
    ++m_nUpdating;
    const DisplayStyle& style = m_pStyleSheet->m_style;
    const int selected = m_details.GetCurSel();
    DisplayStyleOptionSetting setting;
    // With no row selected or an unreadable setting, the controls are emptied and position 0 is
    // looked up.
    const bool shown = selected >= 0 && selected < style.m_fields.GetSize() &&
                       ReadSetting(style.m_fields[selected], style.m_position, setting);
    m_showEmpty.SetCheck(shown && setting.m_switch2 == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_customLabel.SetCheck(shown && setting.m_switch1 == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_labelEdit.SetWindowText(shown ? setting.m_text : CString());
    const int position = shown ? setting.m_position : 0;
    for (int i = 0; i < m_align.GetCount(); ++i)
        if (static_cast<int>(m_align.GetItemData(i)) == position)
            m_align.SetCurSel(i);
    --m_nUpdating;
    UpdateEnabling();
}

void CDisplayStyleAdvancedPage::StoreSelection()
{
    if (m_nUpdating || !m_details.GetSafeHwnd())
        return;
    DisplayStyle& style = m_pStyleSheet->m_style;
    const int selected = m_details.GetCurSel();
    // Starts from the stored setting and replaces only what the controls show, so the option it
    // belongs to is kept.
    DisplayStyleOptionSetting setting;
    if (selected < 0 || selected >= style.m_fields.GetSize() ||
        !ReadSetting(style.m_fields[selected], style.m_position, setting))
        return;
    setting.m_switch2 = m_showEmpty.GetCheck() == BST_CHECKED ? 1 : 0;
    setting.m_switch1 = m_customLabel.GetCheck() == BST_CHECKED ? 1 : 0;
    CString text;
    m_labelEdit.GetWindowText(text);
    text.Trim();
    // The text is taken even while the custom label box is off; the switch is stored separately.
    setting.m_text = text;
    const int item = m_align.GetCurSel();
    const int position = item < 0 ? 0 : static_cast<int>(m_align.GetItemData(item));
    // Keeps the position within 0 to 8: 3 stays 3, and 12 becomes 8.
    setting.m_position = position > 7 ? 8 : position;
    style.m_fields[selected] = setting.ToText();
}

// Moves the selected row and its setting together. The row is taken out and put in again while the
// settings are swapped, which gives the same order only for neighbours, so offset must be -1 or 1.
// With rows A, B, C and B selected, 1 gives A, C, B in both. A move past either end does nothing.
void CDisplayStyleAdvancedPage::Move(int offset)
{
    DisplayStyle& style = m_pStyleSheet->m_style;
    const int selected = m_details.GetCurSel();
    const int other = selected + offset;
    if (selected < 0 || other < 0 || other >= m_details.GetCount() || other >= style.m_fields.GetSize())
        return;
    ++m_nUpdating;
    const CString text = m_details.GetText(selected);
    m_details.DeleteString(static_cast<UINT>(selected));
    m_details.InsertItem(other, text, -1);
    m_details.SetCurSel(other);
    const CString setting = style.m_fields[selected];
    style.m_fields[selected] = style.m_fields[other];
    style.m_fields[other] = setting;
    --m_nUpdating;
    ShowSelection();
}

// Reads the list's selection and the custom label box, so it has to run after either has changed.
// In a list of three, the first row can only go down and the last only up. The alignment controls
// also need a sheet opened with a nonzero alignment.
void CDisplayStyleAdvancedPage::UpdateEnabling()
{
    if (!m_details.GetSafeHwnd())
        return;
    const int count = m_details.GetCount();
    const int selected = m_details.GetCurSel();
    const BOOL any = count > 0;
    m_details.EnableWindow(any);
    m_showEmpty.EnableWindow(any);
    m_customLabel.EnableWindow(any);
    m_moveUp.EnableWindow(any && selected > 0);
    m_moveDown.EnableWindow(any && selected >= 0 && selected < count - 1);
    m_labelEdit.EnableWindow(any && m_customLabel.GetCheck() == BST_CHECKED);
    const BOOL align = any && m_pStyleSheet->m_nAlignment != 0;
    m_alignLabel.EnableWindow(align);
    m_align.EnableWindow(align);
}

BOOL CDisplayStyleAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_STYLE_DETAILS:
        if (code == LBN_SELCHANGE) {
            ShowSelection();
            return TRUE;
        }
        break;
    case IDC_STYLE_SHOW_EMPTY:
    case IDC_STYLE_CUSTOM_LABEL:
        if (code == BN_CLICKED) {
            // Store first, then enable: the label edit opens or closes with the custom label box.
            StoreSelection();
            UpdateEnabling();
            return TRUE;
        }
        break;
    case IDC_STYLE_LABEL_EDIT:
        if (code == EN_CHANGE) {
            StoreSelection();
            return TRUE;
        }
        break;
    case IDC_STYLE_ALIGN_COMBO:
        if (code == CBN_SELCHANGE) {
            StoreSelection();
            return TRUE;
        }
        break;
    case IDC_STYLE_MOVE_UP:
    case IDC_STYLE_MOVE_DOWN:
        if (code == BN_CLICKED) {
            Move(id == IDC_STYLE_MOVE_UP ? -1 : 1);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDisplayStylePage::OnCommand(wParam, lParam);
}

// ================================================================ sheet

CDisplayStyleSheet::CDisplayStyleSheet(CWnd* button, CPoint anchor, CPoint flipAnchor, const CStyleOptionList* list,
                                       int availability, const CStyleLabelExpander* expander, int alignment,
                                       const DisplayStyle& style)
    : CMyPropertySheet("", button), m_style(style), m_advanced(this), m_anchor(anchor), m_flipAnchor(flipAnchor),
      m_pList(list), m_nAvailability(availability), m_pExpander(expander), m_nAlignment(alignment)
{
    m_pFont = GetDefaultGuiFont(button);
    // OnInitDialog places the sheet at the button's anchor instead.
    m_bCentreOnParent = FALSE;
    if (m_pList) {
        const std::vector<CStyleOptionList::Page> pages = m_pList->GetPages();
        for (std::size_t n = 0; n < pages.size() && n < static_cast<std::size_t>(kMaxDisplayStylePages); ++n) {
            auto page = std::make_unique<CDisplayStyleOptionsPage>(kDisplayStylePageTemplates[n], pages[n].title,
                                                                   this, pages[n].first, pages[n].last);
            // The sheet gets a plain pointer, while m_optionPages owns the page and keeps it alive
            // as long as the sheet object. Without an option list the Advanced page stands alone.
            AddPage(page.get());
            m_optionPages.push_back(std::move(page));
        }
    }
    AddPage(&m_advanced);
}

CDisplayStyleSheet::~CDisplayStyleSheet() = default;

// Pages of 200 by 300 and 320 by 180 give a common size of 320 by 300, so that each page's boxes
// fit. This must be settled before the base class creates the windows.
INT_PTR CDisplayStyleSheet::DoModal()
{
    const CRect work = m_workArea.IsRectEmpty() ? GetWorkArea() : m_workArea;
    CSize largest(0, 0);
    for (auto& page : m_optionPages) {
        page->Measure(m_pFont, work);
        largest.cx = std::max(largest.cx, page->m_sizePage.cx);
        largest.cy = std::max(largest.cy, page->m_sizePage.cy);
    }
    m_sizePages = largest;
    m_bEnlargePages = TRUE;
    return CMyPropertySheet::DoModal();
}

BOOL CDisplayStyleSheet::OnInitDialog()
{
    const BOOL result = CMyPropertySheet::OnInitDialog();
    SetSingleLineTabs();
    // The window's size is read after the base class has built the sheet, since the placing needs
    // its real width and height to fit it into the work area.
    CRect window;
    GetWindowRect(&window);
    const CRect work = m_workArea.IsRectEmpty() ? GetWorkArea() : m_workArea;
    const CRect placed =
        PlacePopupRectIn(work, m_anchor.x, m_anchor.y, m_flipAnchor.y, window.Width(), window.Height());
    MoveWindow(placed.left, placed.top, placed.Width(), placed.Height(), TRUE);
    return result;
}

// ================================================================ button

IMPLEMENT_DYNAMIC(CDisplayStyleButton, CBrowseButton)

CDisplayStyleButton::CDisplayStyleButton()
{
    m_style.m_position = 8;
}

CDisplayStyleButton* CDisplayStyleButton::FromWindow(CWnd* window)
{
    // FromHandle gives back the object attached to the window, or a plain temporary CWnd if there
    // is none; the cast turns the latter into null. The result is thus null for a window that is
    // not such a button.
    return window ? dynamic_cast<CDisplayStyleButton*>(CWnd::FromHandle(window->GetSafeHwnd())) : nullptr;
}

BOOL CDisplayStyleButton::Attach(CHintManager* hints, LPCSTR hint, HWND button, const CStyleOptionList* list,
                                 int availability, const CStyleLabelExpander* expander)
{
    // The fields below are set only once the window is attached, so a refused call changes
    // nothing. A second call on an attached button is refused too.
    if (GetSafeHwnd() || !button || !VlAttachWindow(button, *this))
        return FALSE;
    // Only the pointers are kept, so the list and the expander must live as long as the button may
    // be clicked.
    m_pList = list;
    m_nAvailability = availability;
    m_pExpander = expander;
    // The description is found by window order alone: it must come directly before the button in
    // the dialog.
    CWnd* before = GetWindow(GW_HWNDPREV);
    m_hWndDescription = before ? before->GetSafeHwnd() : nullptr;
    SetImageAlignment(0);
    SetTextAlignment(0);
    SetImagePlacement(3);
    SetImageMargins(4, 0);
    SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, kStyleButtonImage, kStyleButtonImage);
    CString descriptionHint = hint && *hint ? hint : "In this box you will see a description of the selected style.";
    descriptionHint += "\r\n\r\n";
    descriptionHint += "To change the style, click the 'Change' button.";
    AttachHints(hints, TRUE, descriptionHint, "Click this button to change the selected style.");
    return TRUE;
}

void CDisplayStyleButton::SetStyle(const DisplayStyle& style)
{
    // The style is kept even if there is no description to update. The handle is tested because
    // the description's window may be gone before the button's. Without a list the description
    // becomes empty.
    m_style = style;
    if (m_hWndDescription && IsWindow(m_hWndDescription))
        if (CWnd* description = CWnd::FromHandle(m_hWndDescription))
            description->SetWindowText(m_pList ? m_pList->DescribeChosenOptions(m_style) : CString());
}

BOOL CDisplayStyleButton::OnClicked()
{
    CDisplayStyleSheet sheet(this, GetPopupAnchor(), GetPopupFlipAnchor(), m_pList, m_nAvailability, m_pExpander,
                             m_nAlignment, m_style);
    // The sheet edits its own copy, so leaving it by Cancel keeps the former style and
    // description.
    if (sheet.DoModal() == IDOK)
        SetStyle(sheet.m_style);
    return TRUE;
}

void DDX_DisplayStyleButton(CDataExchange* pDX, int nIDC, CDisplayStyleButton& button, LPCSTR hint,
                            const CStyleOptionList* list, int availability, const CStyleLabelExpander* expander)
{
    // Does its work on the first exchange only; later ones find the button attached and return.
    // The style itself is exchanged by DDX_DisplayStyle.
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* description = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    CWnd* next = description ? description->GetWindow(GW_HWNDNEXT) : nullptr;
    if (next && next->GetSafeHwnd())
        button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, next->GetSafeHwnd(), list, availability, expander);
}

void DDX_DisplayStyle(CDataExchange* pDX, int nIDC, DisplayStyle& style)
{
    HWND hDescription = pDX->PrepareCtrl(nIDC);
    CWnd* description = hDescription ? CWnd::FromHandle(hDescription) : nullptr;
    // The button must be attached before this runs, or the window after the description is not
    // recognised and the style stays as it is, in both directions.
    CDisplayStyleButton* button = description ? CDisplayStyleButton::FromWindow(description->GetWindow(GW_HWNDNEXT))
                                              : nullptr;
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        style = button->GetStyle();
    else
        button->SetStyle(style);
}
