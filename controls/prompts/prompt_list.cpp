/*
 * Keeps an ordered list of prompts and turns it into child windows of a host dialog or page.
 * CreateWindows takes classes, styles and sizes from a dialog template used as a palette; Layout
 * then aligns the prompts, places them with flow layouts, draws up group boxes and separators, and
 * works out the total size the host needs. Exchange, FindNotifyingPrompt and Paint serve the host
 * while the windows exist. The answers live in the prompt objects, so DestroyWindows can be
 * followed by another CreateWindows, even on a different parent set in between.
 */
#include "controls/prompts/prompt_list.h"

#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/resources/resources.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/dialog_metrics.h"
#include "values/drawing/flow_layout.h"

#include <algorithm>

namespace {

// right and bottom are margins, not coordinates. The separator size of 2 matches Paint, which
// draws a separator as two lines of one pixel side by side.
void SetUpFlow(CFlowLayout& flow, BOOL rows, int left, int top, int right, int bottom, int u, int h)
{
    flow.Reset();
    flow.orientation = rows ? 1 : 0;
    flow.SetOrigin(left, top);
    flow.SetMargins(right, bottom);
    flow.gapX = u;
    flow.gapY = h;
    flow.separatorSize = 2;
}

} // namespace

CPromptList::CPromptList(int pageMode) : m_nPageMode(pageMode)
{
}

CPromptList::~CPromptList()
{
    m_prompts.DeleteAll();
}

// An index out of range gives null, which the typed getters rely on. The loops over 0 to
// GetCount() - 1 use the result without a test.
CPromptControl* CPromptList::GetPrompt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CPromptControl*>(m_prompts.GetAt(index));
}

// The list takes ownership: its destructor deletes the prompts. The returned index is the handle
// for the getters and setters below; a null prompt gives -1 and adds nothing.
int CPromptList::AddPrompt(CPromptControl* prompt)
{
    if (!prompt)
        return -1;
    return static_cast<int>(m_prompts.Add(prompt));
}

// ================================================================ building

int CPromptList::AddTextPrompt(const char* label, const char* hint, DWORD flags, const char* group, const char* text,
                               int widthChars, int minLength, int maxLength)
{
    auto* p = new CTextPrompt(flags, label, hint, group);
    p->m_strText = text ? text : "";
    p->m_nWidthChars = widthChars;
    p->m_nMinLength = minLength;
    p->m_nMaxLength = maxLength;
    return AddPrompt(p);
}

int CPromptList::AddMultiLineTextPrompt(const char* label, const char* hint, DWORD flags, const char* group,
                                        const char* text, int widthChars, int lines, int maxLineLength, int maxLines)
{
    auto* p = new CMultiLineTextPrompt(flags, label, hint, group);
    p->m_strText = text ? text : "";
    p->m_nWidthChars = widthChars;
    p->m_nLines = lines;
    // Here m_nMaxLength takes the limit for one line, and m_nMaxLines the limit on their number.
    p->m_nMaxLength = maxLineLength;
    p->m_nMaxLines = maxLines;
    return AddPrompt(p);
}

int CPromptList::AddNumberPrompt(const char* label, const char* hint, DWORD flags, const char* group, int value,
                                 int minimum, int maximum)
{
    auto* p = new CNumberPrompt(flags, label, hint, group);
    p->m_nValue = value;
    p->m_nMinimum = minimum;
    p->m_nMaximum = maximum;
    return AddPrompt(p);
}

int CPromptList::AddDatePrompt(const char* label, const char* hint, DWORD flags, const char* group,
                               const DateValue& date)
{
    auto* p = new CDatePrompt(flags, label, hint, group);
    p->m_date = date;
    return AddPrompt(p);
}

int CPromptList::AddCurrencyPrompt(const char* label, const char* hint, DWORD flags, const char* group,
                                   const CurrencyValue& amount)
{
    auto* p = new CCurrencyPrompt(flags, label, hint, group);
    p->m_amount = amount;
    return AddPrompt(p);
}

int CPromptList::AddYesNoPrompt(const char* label, const char* hint, DWORD flags, const char* group, int value,
                                const char* falseText, const char* trueText, const char* notGivenText)
{
    auto* p = new CYesNoPrompt(flags, label, hint, group);
    p->m_nValue = value;
    // The slots are in the order false, true, not given. A null text is stored as an empty string.
    p->m_strTexts[0] = falseText ? falseText : "";
    p->m_strTexts[1] = trueText ? trueText : "";
    p->m_strTexts[2] = notGivenText ? notGivenText : "";
    return AddPrompt(p);
}

int CPromptList::AddChoicePrompt(const char* label, const char* hint, DWORD flags, const char* group,
                                 const CStringArray& items, const CStringArray* values, const char* value,
                                 int widthChars, const CStringArray* otherTexts, int otherWidth, const char* otherHint)
{
    auto* p = new CChoicePrompt(flags, label, hint, group);
    p->m_items.Copy(items);
    // Without separate values the items serve as their own values, so the shown text is also the
    // answer.
    p->m_values.Copy(values ? *values : items);
    p->m_strValue = value ? value : "";
    p->m_nWidthChars = widthChars;
    // Passing otherTexts forces the list form: the radio flag is cleared and the list flag set,
    // whatever the caller asked for. Without otherTexts the flags stay as given.
    if (otherTexts) {
        p->m_otherTexts.Copy(*otherTexts);
        p->m_nHasOther = 1;
        p->m_nOtherWidth = otherWidth;
        p->m_strOtherHint = otherHint ? otherHint : "";
        p->m_nFlags = (p->m_nFlags & ~static_cast<DWORD>(PROMPT_CHOICE_RADIO)) | PROMPT_CHOICE_LIST;
    }
    return AddPrompt(p);
}

int CPromptList::AddChoiceIndexPrompt(const char* label, const char* hint, DWORD flags, const char* group,
                                      const CStringArray& items, const CStringArray* values, int selected,
                                      int widthChars, const CStringArray* otherTexts, int otherWidth,
                                      const char* otherHint)
{
    const int index =
        AddChoicePrompt(label, hint, flags, group, items, values, "", widthChars, otherTexts, otherWidth, otherHint);
    // AddChoicePrompt has just added a CChoicePrompt at this index, so the lookup cannot give null
    // and the static_cast holds.
    static_cast<CChoicePrompt*>(GetPrompt(index))->m_nSelected = selected;
    return index;
}

int CPromptList::AddButtonPrompt(const char* label, const char* hint, DWORD flags, const char* group)
{
    return AddPrompt(new CButtonPrompt(flags, label, hint, group));
}

// ================================================================ answers

CString CPromptList::GetText(int index) const
{
    // dynamic_cast turns a null pointer into null, so a bad index and a prompt of another type
    // both end in the empty result. The other getters work the same way, each with its own
    // fallback.
    auto* p = dynamic_cast<CTextPrompt*>(GetPrompt(index));
    return p ? p->m_strText : CString();
}

void CPromptList::SetText(int index, const char* text)
{
    auto* p = dynamic_cast<CTextPrompt*>(GetPrompt(index));
    if (!p)
        return;
    // FindNotifyingPrompt reports nothing while m_nUpdating is not zero. The bracket keeps a
    // change made by the program from being reported to the host as one made by the user.
    BeginUpdate();
    p->SetEditText(text);
    EndUpdate();
}

int CPromptList::GetNumber(int index) const
{
    auto* p = dynamic_cast<CNumberPrompt*>(GetPrompt(index));
    // The fallback is 1000000000 rather than 0, so a caller that tests for a missing prompt has to
    // compare with that number.
    return p ? p->m_nValue : 1000000000;
}

DateValue CPromptList::GetDate(int index) const
{
    auto* p = dynamic_cast<CDatePrompt*>(GetPrompt(index));
    return p ? p->m_date : DateValue();
}

CurrencyValue CPromptList::GetCurrency(int index) const
{
    auto* p = dynamic_cast<CCurrencyPrompt*>(GetPrompt(index));
    return p ? p->m_amount : CurrencyValue();
}

int CPromptList::GetYesNo(int index) const
{
    auto* p = dynamic_cast<CYesNoPrompt*>(GetPrompt(index));
    return p ? p->GetState() : 0;
}

void CPromptList::SetYesNo(int index, int value)
{
    auto* p = dynamic_cast<CYesNoPrompt*>(GetPrompt(index));
    if (!p)
        return;
    BeginUpdate();
    p->SetState(value);
    EndUpdate();
}

CString CPromptList::GetChoiceText(int index) const
{
    auto* p = dynamic_cast<CChoicePrompt*>(GetPrompt(index));
    // This is the value stored in the prompt object, while GetChoiceValue asks the prompt through
    // GetShownValue.
    return p ? p->m_strValue : CString();
}

CString CPromptList::GetChoiceValue(int index) const
{
    auto* p = dynamic_cast<CChoicePrompt*>(GetPrompt(index));
    return p ? p->GetShownValue() : CString();
}

void CPromptList::SetChoiceValue(int index, const char* value)
{
    auto* p = dynamic_cast<CChoicePrompt*>(GetPrompt(index));
    if (!p)
        return;
    BeginUpdate();
    p->ShowValue(value);
    EndUpdate();
}

int CPromptList::GetButtonId(int index) const
{
    auto* p = dynamic_cast<CButtonPrompt*>(GetPrompt(index));
    return p ? p->m_nControlId : 0;
}

// ================================================================ measures

void CPromptList::ResolveMetrics()
{
    // Works on a copy, so m_metrics keeps the caller's settings and what was left unset is looked
    // up afresh on the next call. A unit of 0 counts as unset, but a label offset of 0 is kept.
    // Only the left group margin is tested; if it is negative, all four margins are replaced.
    m_resolved = m_metrics;
    if (m_resolved.unit <= 0)
        m_resolved.unit = LOWORD(GetDialogBaseUnits());
    if (m_resolved.groupMargins.left < 0)
        m_resolved.groupMargins = GetGroupBoxMargins();
    if (m_resolved.labelOffset < 0)
        m_resolved.labelOffset = GetLabelOffset();
}

// A measuring function in the metrics takes precedence and needs no window. Otherwise the result
// is 0 by 0 until the parent has one. The old font is selected back because a GDI font should not
// stay selected in a context that is going away.
CSize CPromptList::MeasureText(const CString& text)
{
    if (m_resolved.measureText)
        return m_resolved.measureText(text);
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return CSize(0, 0);
    // A memory context measures as the host's windows draw: a window's own context exists
    // only while it paints, and the questions are laid out long before that.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    const CSize size = dc.GetTextExtent(text);
    if (old)
        dc.SelectObject(old);
    return size;
}

CSize CPromptList::GetAverageCharSize()
{
    // Both dimensions have to be set for the override to count; with only one given, the font is
    // measured instead.
    if (m_resolved.averageChar.cx > 0 && m_resolved.averageChar.cy > 0)
        return m_resolved.averageChar;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return CSize(0, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    if (old)
        dc.SelectObject(old);
    return CSize(tm.tmAveCharWidth, tm.tmHeight);
}

int CPromptList::GetLabelOffset() const
{
    // Valid only after ResolveMetrics, which CreateWindows and Layout both run.
    return m_resolved.labelOffset;
}

BOOL CPromptList::HasPaletteControl(int templateId) const
{
    return m_palette.FindItem(templateId) >= 0;
}

CSize CPromptList::GetPaletteSize(int templateId) const
{
    const int index = m_palette.FindItem(templateId);
    if (index < 0)
        return CSize(0, 0);
    return m_palette.GetItem(index)->m_rect.Size();
}

// Makes a window in the image of a palette item. templateId only picks the item; the new window
// gets the next free id, so one item can be used many times. Position and size come from rect, not
// from the template. Returns null if the item is missing, has no class name, or the parent has no
// window.
HWND CPromptList::CreatePaletteWindow(int templateId, HWND after, const char* text, const CRect& rect, DWORD addStyle,
                                      DWORD removeStyle)
{
    const int index = m_palette.FindItem(templateId);
    if (index < 0 || !m_pParent || !m_pParent->GetSafeHwnd())
        return nullptr;
    const CTemplateControlItem* item = m_palette.GetItem(index);
    if (item->m_strClass.IsEmpty())
        return nullptr;
    // removeStyle is applied last, so it wins over addStyle and the template for a bit named in
    // both.
    const DWORD style = (item->m_style | addStyle) & ~removeStyle;
    const int id = m_nNextId;
    HWND made = VlCreateControlWindow(item->m_exStyle, item->m_strClass, text ? text : "", style, rect, m_pParent,
                                      static_cast<UINT>(id));
    if (!made)
        return nullptr;
    // An id is used up only by a window that was really made, so failed attempts leave no gaps.
    ++m_nNextId;
    CWnd* wnd = CWnd::FromHandle(made);
    if (m_pFont)
        wnd->SetFont(m_pFont, TRUE);
    // Tab follows the Z order of sibling windows, so placing the window behind the previous one
    // keeps the prompts in list order.
    if (after && ::IsWindow(after))
        wnd->SetWindowPos(CWnd::FromHandle(after), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    return made;
}

// ================================================================ windows

BOOL CPromptList::CreateWindows()
{
    auto endParent = [this] {
        // A page has no result of its own: it stays, without questions.
        if (m_nPageMode)
            return;
        // This 3 has the value of IDPROMPTFAILED in prompt_dialogs.h; the two have to stay equal.
        if (auto* dialog = dynamic_cast<CDialog*>(m_pParent); dialog && dialog->GetSafeHwnd())
            dialog->EndDialog(3);
    };
    if (GetCount() == 0 || !m_pParent || !m_pParent->GetSafeHwnd()) {
        endParent();
        return FALSE;
    }
    ResolveMetrics();
    m_palette.Reset();
    if (!m_palette.Create(m_pParent, MAKEINTRESOURCE(IDD_PROMPT_PALETTE), AfxGetResourceHandle(), RT_DIALOG)) {
        endParent();
        return FALSE;
    }
    // Converts dialog units with the given base units instead of the font's. The right edge is
    // scaled as a whole, not the width alone, so neighbours still meet after rounding: with bx 6,
    // x 1 and cx 1, left is 6 / 4 = 1 and right is 12 / 4 = 3, a width of 2, where scaling cx
    // alone would give 1.
    if (m_resolved.baseUnitX > 0 && m_resolved.baseUnitY > 0) {
        const int bx = m_resolved.baseUnitX, by = m_resolved.baseUnitY;
        for (int i = 0; i < m_palette.GetItemCount(); ++i) {
            CTemplateControlItem* item = m_palette.GetItem(i);
            item->m_rect = CRect(item->m_x * bx / 4, item->m_y * by / 8, (item->m_x + item->m_cx) * bx / 4,
                                 (item->m_y + item->m_cy) * by / 8);
        }
    }
    // The run-time dialog is made from the palette itself: only its OK and Cancel stay.
    for (int i = 0; i < m_palette.GetItemCount(); ++i) {
        const int id = m_palette.GetItem(i)->m_id;
        if (id == IDOK || id == IDCANCEL)
            continue;
        // On a host made from another template, or after an earlier round on the same host, these
        // ids may be absent; GetDlgItem then gives null and nothing is done.
        if (CWnd* child = m_pParent->GetDlgItem(id))
            child->DestroyWindow();
    }
    // Numbering starts again for each round, so windows of an earlier round on this parent have to
    // be gone by now.
    m_nNextId = IDC_PROMPT_FIRST_WINDOW;
    m_pFont = m_pParent->GetFont();
    if (!m_pFont)
        m_pFont = VlGetDialogFont();
    HWND after = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CPromptControl* prompt = GetPrompt(i);
        if (!prompt->CreateWindows(m_pHints, this, after)) {
            // The count down includes prompt i itself, which may have made some of its windows
            // before it failed. Later prompts have not been started.
            for (int j = i; j >= 0; --j)
                GetPrompt(j)->DestroyWindows(m_pHints);
            endParent();
            return FALSE;
        }
        // A prompt without windows leaves the chain at the one before it.
        if (HWND last = prompt->GetLastWindow())
            after = last;
    }
    // The questions are made after the palette's OK and Cancel; those close the round of
    // Tab, as in any dialog, so they go after the last question.
    for (const int id : {IDOK, IDCANCEL}) {
        CWnd* button = m_pParent->GetDlgItem(id);
        if (!button || !after || !::IsWindow(after))
            continue;
        button->SetWindowPos(CWnd::FromHandle(after), 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
        // Moving on to the button just placed puts Cancel behind OK.
        after = button->GetSafeHwnd();
    }
    return TRUE;
}

// Gives a run of prompts a common label width and field width. The run starts at first, whose own
// break flags are ignored, and stops before the next group start, new line or new column, or after
// a group end. It has to run before OffsetWindows, because it reads a bounding rectangle's right
// edge as a width.
void CPromptList::AlignLabels(int first, int count)
{
    const int end = std::min(GetCount(), first + std::max(count, 0));
    int last = first;
    for (int i = first; i < end; ++i) {
        const DWORD flags = GetPrompt(i)->m_nFlags;
        if (i > first && (flags & (PROMPT_GROUP_START | PROMPT_NEW_LINE | PROMPT_NEW_COLUMN)))
            break;
        last = i + 1;
        if (flags & PROMPT_GROUP_END)
            break;
    }
    int labelWidth = 0, fieldWidth = 0;
    for (int i = first; i < last; ++i) {
        CPromptControl* p = GetPrompt(i);
        // Labels of 40 and 60 with right edges at 140 and 130 have fields of 100 and 70; both
        // prompts are then laid out with a label of 60 and a field of 100.
        labelWidth = std::max(labelWidth, p->m_nLabelWidth);
        fieldWidth = std::max(fieldWidth, static_cast<int>(p->GetBoundingRect().right) - p->m_nLabelWidth);
    }
    for (int i = first; i < last; ++i)
        GetPrompt(i)->Layout(labelWidth, fieldWidth);
}

void CPromptList::Layout()
{
    const int count = GetCount();
    if (count == 0)
        return;
    // The metrics may have changed since CreateWindows, so they are resolved again. Boxes and
    // lines of an earlier layout go first, or they would pile up.
    ResolveMetrics();
    const int u = m_resolved.unit, h = u / 2;
    m_nUnit = u;
    m_nHalfUnit = h;
    m_groupBoxes.DestroyAll();
    m_verticalLines.clear();
    m_horizontalLines.clear();

    CFlowLayout main;
    // The first prompt alone decides whether the whole list flows in rows. With a unit of 8 the
    // side margins and horizontal gaps are 8, the top and bottom margins and vertical gaps 4.
    SetUpFlow(main, (GetPrompt(0)->m_nFlags & PROMPT_ROWS) != 0, u, h, u, h, u, h);
    const bool mainColumns = main.orientation == 0;
    const CRect margins = m_resolved.groupMargins;

    for (int i = 0; i < count;) {
        CPromptControl* prompt = GetPrompt(i);
        const DWORD flags = prompt->m_nFlags;
        const BOOL newLine = (flags & PROMPT_NEW_LINE) != 0;
        const BOOL newColumn = (flags & PROMPT_NEW_COLUMN) != 0;
        const BOOL separator = (flags & PROMPT_SEPARATOR) != 0;
        if (flags & PROMPT_GROUP_START) {
            // Counts the prompts of the group starting at i: it ends after a group end, before
            // another group start, or with the list. For start, plain, end, plain the count is 3.
            // A prompt that is both start and end forms a group of one.
            int members = 1;
            while (i + members < count && !(GetPrompt(i + members - 1)->m_nFlags & PROMPT_GROUP_END) &&
                   !(GetPrompt(i + members)->m_nFlags & PROMPT_GROUP_START))
                ++members;
            CFlowLayout group;
            SetUpFlow(group, (flags & PROMPT_GROUP_ROWS) != 0, margins.left, margins.top, margins.right, margins.bottom,
                      u, h);
            const bool groupColumns = group.orientation == 0;
            // Members are first placed relative to the group, because the group's own position
            // depends on its finished size. They are moved only once, by both offsets together.
            std::vector<FlowPoint> at(static_cast<std::size_t>(members));
            for (int j = 0; j < members; ++j) {
                CPromptControl* member = GetPrompt(i + j);
                const DWORD mf = member->m_nFlags;
                if (groupColumns && (j == 0 || (mf & (PROMPT_NEW_LINE | PROMPT_NEW_COLUMN))))
                    AlignLabels(i + j, members - j);
                const CRect r = member->GetBoundingRect();
                at[static_cast<std::size_t>(j)] =
                    group.PlaceItem(r.right, r.bottom, (mf & PROMPT_NEW_LINE) != 0, (mf & PROMPT_NEW_COLUMN) != 0,
                                    (mf & PROMPT_SEPARATOR) != 0);
            }
            const FlowPoint size = group.GetExtent();
            // To the main flow the whole group is one item, with the line, column and separator
            // flags of its first prompt.
            const FlowPoint pos = main.PlaceItem(size.x, size.y, newLine, newColumn, separator);
            HWND after = nullptr;
            for (int j = 0; j < members; ++j) {
                CPromptControl* member = GetPrompt(i + j);
                member->OffsetWindows(pos.x + at[static_cast<std::size_t>(j)].x,
                                      pos.y + at[static_cast<std::size_t>(j)].y);
                if (HWND last = member->GetLastWindow())
                    after = last;
            }
            // The box is made last, once its size is known, and goes behind its last member in the
            // Z order. Its caption is the group text of the first prompt; those of the other
            // members are not used.
            if (HasPaletteControl(IDC_PROMPT_GROUP_BOX)) {
                HWND box = CreatePaletteWindow(IDC_PROMPT_GROUP_BOX, after, prompt->m_strGroup,
                                               CRect(pos.x, pos.y, pos.x + size.x, pos.y + size.y));
                if (box)
                    m_groupBoxes.Add(box);
            }
            // Separator positions are relative to the group, so they are shifted by its place, and
            // the lines stop at the margins: a height of 100 with margins of 14 and 6 gives a line
            // of 80.
            for (int k = 0; k < group.verticalSeparators.GetSize(); ++k)
                m_verticalLines.push_back(
                    {CPoint(pos.x + static_cast<int>(group.verticalSeparators[k]), pos.y + margins.top),
                     size.y - margins.top - margins.bottom});
            for (int k = 0; k < group.horizontalSeparators.GetSize(); ++k)
                m_horizontalLines.push_back(
                    {CPoint(pos.x + margins.left, pos.y + static_cast<int>(group.horizontalSeparators[k])),
                     size.x - margins.left - margins.right});
            i += members;
            continue;
        }
        // AlignLabels finds the end of the run itself, so it is enough to call it where a run
        // begins and pass all that is left.
        if (mainColumns && (i == 0 || newLine || newColumn))
            AlignLabels(i, count - i);
        const CRect r = prompt->GetBoundingRect();
        const FlowPoint pos = main.PlaceItem(r.right, r.bottom, newLine, newColumn, separator);
        prompt->OffsetWindows(pos.x, pos.y);
        ++i;
    }

    // Stretched prompts reach the right edge of the widest one, but never onto another
    // window: one with windows beside it (a column to its right, a group box) stops half a
    // unit short of them, and one inside a group box stays within the box's margin.
    int right = -1;
    for (int i = 0; i < count; ++i) {
        CPromptControl* prompt = GetPrompt(i);
        if (!(prompt->m_nFlags & PROMPT_STRETCH))
            continue;
        // Found once, before the first prompt is stretched, so that stretching one prompt does not
        // move the goal for the next.
        if (right < 0)
            for (int k = 0; k < count; ++k)
                right = std::max(right, static_cast<int>(GetPrompt(k)->GetBoundingRect().right));
        const CRect own = prompt->GetBoundingRect();
        int limit = right;
        // True for a rectangle that shares some height with the prompt and starts at or beyond its
        // right edge. With a half unit of 4, a neighbour starting at 240 limits the prompt to 236.
        // Rectangles that only touch at top or bottom do not count.
        auto besides = [&](const CRect& r) { return r.top < own.bottom && r.bottom > own.top && r.left >= own.right; };
        for (int k = 0; k < count; ++k) {
            if (k == i)
                continue;
            for (HWND hWnd : GetPrompt(k)->m_windows.m_handles)
                if (::IsWindow(hWnd)) {
                    const CRect r = PromptWindowRect(hWnd);
                    if (besides(r))
                        limit = std::min(limit, static_cast<int>(r.left) - h);
                }
        }
        for (HWND box : m_groupBoxes.m_handles) {
            if (!::IsWindow(box))
                continue;
            const CRect r = PromptWindowRect(box);
            // A box around the prompt limits it from inside: a right edge of 300 with a margin of
            // 8 gives 292. Any other box counts only if it lies beside the prompt.
            if (r.left <= own.left && r.right >= own.right && r.top <= own.top && r.bottom >= own.bottom)
                limit = std::min(limit, static_cast<int>(r.right - margins.right));
            else if (besides(r))
                limit = std::min(limit, static_cast<int>(r.left) - h);
        }
        prompt->StretchTo(limit);
    }

    const FlowPoint extent = main.GetExtent();
    const int W = extent.x, H = extent.y;
    // The lines keep clear of the outer margins: with a unit of 8 and H of 100, a vertical one
    // starts at 4 and is 92 long.
    for (int k = 0; k < main.verticalSeparators.GetSize(); ++k)
        m_verticalLines.push_back({CPoint(static_cast<int>(main.verticalSeparators[k]), h), H - 2 * h});
    for (int k = 0; k < main.horizontalSeparators.GetSize(); ++k)
        m_horizontalLines.push_back({CPoint(u, static_cast<int>(main.horizontalSeparators[k])), W - 2 * u});

    CWnd* ok = m_pParent ? m_pParent->GetDlgItem(IDOK) : nullptr;
    CWnd* cancel = m_pParent ? m_pParent->GetDlgItem(IDCANCEL) : nullptr;
    // A page shows no OK or Cancel of its own, so its total is the extent of the questions and any
    // such buttons on the parent are removed. This also holds while a page list is measured in a
    // dialog.
    if (m_nPageMode) {
        m_nTotalWidth = W;
        m_nTotalHeight = H;
        if (ok)
            ok->DestroyWindow();
        if (cancel)
            cancel->DestroyWindow();
    } else {
        // With dialog units of its own the list also measures the buttons in them.
        const CSize okSize = m_resolved.baseUnitX > 0 && HasPaletteControl(IDOK)
            ? GetPaletteSize(IDOK)
            : (ok ? PromptWindowRect(ok->GetSafeHwnd()).Size() : CSize(0, 0));
        m_nButtonWidth = okSize.cx;
        m_nButtonHeight = okSize.cy;
        const int bw = m_nButtonWidth, bh = m_nButtonHeight;
        // Leaves room for both buttons, the gap between them and a left margin, even under narrow
        // questions. With W 120, buttons 75 wide and a unit of 8, X is max(120, 166) = 166; Cancel
        // starts at 91 and OK at 8.
        const int X = std::max(W, 2 * bw + 2 * u);
        const int Y = H + h;
        if (cancel)
            cancel->MoveWindow(X - bw, Y, bw, bh, TRUE);
        if (ok)
            ok->MoveWindow(X - bw - u - bw, Y, bw, bh, TRUE);
        m_nTotalWidth = X;
        m_nTotalHeight = Y + bh;
    }
    // Adds a border at the right and bottom, so the example above ends at a total width of 174.
    // PlaceButtons takes the same border off again.
    m_nTotalWidth += u;
    m_nTotalHeight += h;

    // Comes after stretching, when the positions and sizes of the prompts are final.
    for (int i = 0; i < count; ++i)
        GetPrompt(i)->OnLayoutDone(m_pHints, this);
    // The loop goes on after the focus is set, because later prompts may still have to be
    // disabled.
    bool focused = false;
    for (int i = 0; i < count; ++i) {
        CPromptControl* prompt = GetPrompt(i);
        if (prompt->m_nFlags & PROMPT_DISABLED) {
            prompt->EnableWindows(FALSE);
        } else if (!focused) {
            prompt->SetFocus();
            focused = true;
        }
    }
    m_nLaidOut = 1;
}

// Puts OK and Cancel back in the bottom right corner from the current totals, for use after these
// have changed. It needs the units and button size that Layout stored. For a total width of 174, a
// unit of 8 and buttons of 75, Cancel starts at 174 - 8 - 75 = 91, as in Layout.
void CPromptList::PlaceButtons()
{
    if (m_nPageMode || !m_pParent)
        return;
    CWnd* ok = m_pParent->GetDlgItem(IDOK);
    CWnd* cancel = m_pParent->GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    const int u = m_nUnit, h = m_nHalfUnit, bw = m_nButtonWidth, bh = m_nButtonHeight;
    cancel->MoveWindow(m_nTotalWidth - u - bw, m_nTotalHeight - h - bh, bw, bh, TRUE);
    ok->MoveWindow(m_nTotalWidth - u - bw - u - bw, m_nTotalHeight - h - bh, bw, bh, TRUE);
}

void CPromptList::Exchange(CDataExchange* pDX)
{
    for (int i = 0; i < GetCount(); ++i)
        GetPrompt(i)->Exchange(pDX);
    // The button faces are attached once for each set of windows; DestroyWindows sets the flag
    // again for the next set.
    if (m_nFirstExchange && m_pParent) {
        if (m_pParent->GetDlgItem(IDOK))
            DDX_ControlButton(pDX, IDOK, m_okFace);
        if (m_pParent->GetDlgItem(IDCANCEL))
            DDX_ControlButton(pDX, IDCANCEL, m_cancelFace);
        m_nFirstExchange = 0;
    }
}

int CPromptList::FindNotifyingPrompt(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means the command came from a menu or an accelerator, not from a control.
    if (m_nUpdating != 0 || message != WM_COMMAND || lParam == 0)
        return -1;
    const HWND from = reinterpret_cast<HWND>(lParam);
    for (int i = 0; i < GetCount(); ++i) {
        CPromptControl* prompt = GetPrompt(i);
        // The sender is matched by window handle, and the prompt then decides whether this
        // notification code counts as a change. If it does not, the result stays -1.
        if (prompt->m_windows.Find(from) >= 0 && prompt->IsChangeNotification(HIWORD(wParam), LOWORD(wParam)))
            return i;
    }
    return -1;
}

void CPromptList::UpdateRecordSelectors()
{
    for (int i = 0; i < GetCount(); ++i)
        GetPrompt(i)->UpdateSelector();
}

void CPromptList::Paint(CDC* pDC)
{
    if (!pDC)
        return;
    for (int i = 0; i < GetCount(); ++i)
        GetPrompt(i)->PaintSelector(pDC);
    // The system colours are read at each painting, so a changed colour scheme shows at the next
    // one. The dark line with a light one beside it makes the separator look engraved.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const CPromptLine& line : m_verticalLines) {
        pDC->FillSolidRect(line.at.x, line.at.y, 1, line.length, shadow);
        pDC->FillSolidRect(line.at.x + 1, line.at.y, 1, line.length, light);
    }
    for (const CPromptLine& line : m_horizontalLines) {
        pDC->FillSolidRect(line.at.x, line.at.y, line.length, 1, shadow);
        pDC->FillSolidRect(line.at.x, line.at.y + 1, line.length, 1, light);
    }
}

// Takes down the windows but keeps the prompts with their answers. OK and Cancel go too; they come
// from the host's template, and CreateWindows does not make them again.
void CPromptList::DestroyWindows()
{
    for (int i = 0; i < GetCount(); ++i)
        GetPrompt(i)->DestroyWindows(m_pHints);
    if (m_pParent && m_pParent->GetSafeHwnd()) {
        if (CWnd* ok = m_pParent->GetDlgItem(IDOK))
            ok->DestroyWindow();
        if (CWnd* cancel = m_pParent->GetDlgItem(IDCANCEL))
            cancel->DestroyWindow();
    }
    m_groupBoxes.DestroyAll();
    m_verticalLines.clear();
    m_horizontalLines.clear();
    m_nFirstExchange = 1;
}
