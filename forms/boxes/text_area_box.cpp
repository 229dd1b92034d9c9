#include "forms/boxes/text_area_box.h"

#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "store/records/record_number_array.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"
#include "ui/windows/layout_utils.h"
#include "values/markup/markup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// The laid-out size of a layout on the device: sideways text exchanges width and height.
CSize LayoutSize(const CMarkupLayout& layout)
{
    return layout.m_rotated ? CSize(layout.m_height, layout.m_width) : CSize(layout.m_width, layout.m_height);
}

int ScaleLength(int value, int drawn, int laidOut)
{
    if (laidOut <= 0 || drawn <= 0)
        return value;
    return int(static_cast<long long>(value) * drawn / laidOut);
}

} // namespace

// ---- Slots ----------------------------------------------------------------------------

CBoxTextSlots::CBoxTextSlots() = default;

CBoxTextSlots::~CBoxTextSlots() = default;

void CBoxTextSlots::ClearTexts()
{
    DeleteLayouts();
    for (CString& text : m_strTexts)
        text.Empty();
}

void CBoxTextSlots::DeleteLayouts()
{
    for (auto& layout : m_layouts)
        layout.reset();
}

void CBoxTextSlots::CopyFrom(const CBoxTextSlots& other)
{
    if (&other == this)
        return;
    for (int i = 0; i < kTextAreaCount; ++i) {
        m_layouts[i].reset();
        if (other.m_layouts[i]) {
            m_layouts[i] = std::make_unique<CMarkupLayout>();
            m_layouts[i]->CopyFrom(*other.m_layouts[i]);
        }
        m_strTexts[i] = other.m_strTexts[i];
    }
}

namespace {

// The scope that lives on this thread, if any.
thread_local CBoxTextTemplateScope* t_pTemplateScope = nullptr;

// More templates than any form holds: a text built anew for each record (none is today)
// would otherwise grow the scope's store without end.
constexpr std::size_t kMaxKeptTemplates = 20000;

} // namespace

struct CBoxTextTemplateScope::Kept {
    std::unordered_map<std::string, std::unique_ptr<CRecordTemplate>> templates;
};

CBoxTextTemplateScope::CBoxTextTemplateScope() : m_kept(std::make_unique<Kept>()), m_pOuter(t_pTemplateScope)
{
    t_pTemplateScope = this;
}

CBoxTextTemplateScope::~CBoxTextTemplateScope()
{
    t_pTemplateScope = m_pOuter;
}

void CBoxTextTemplateScope::Expand(CString& out, CRecordRegister& reg, LONG n, const char* templ, const char* prefix,
                                   const char* alternative, int flag)
{
    CBoxTextTemplateScope* scope = t_pTemplateScope;
    // A text without references is itself: nothing to keep.
    if (!scope || !templ || !std::strchr(templ, '<')) {
        reg.ExpandRecordTemplate(out, n, templ, prefix, alternative, flag);
        return;
    }
    // The key: the register, whether prefix and alternative are given (null reads apart
    // from empty), then the three texts apart by NULs.
    const CRecordRegister* const where = &reg;
    std::string key(reinterpret_cast<const char*>(&where), sizeof where);
    key += prefix ? '1' : '0';
    key += alternative ? '1' : '0';
    key += prefix ? prefix : "";
    key += '\0';
    key += alternative ? alternative : "";
    key += '\0';
    key += templ;
    auto& templates = scope->m_kept->templates;
    auto it = templates.find(key);
    if (it == templates.end()) {
        if (templates.size() >= kMaxKeptTemplates)
            templates.clear();
        it = templates.emplace(std::move(key), std::make_unique<CRecordTemplate>(&reg, templ, prefix, alternative))
                 .first;
    }
    it->second->Expand(out, n, flag);
}

void CBoxTextSlots::ExpandTexts(const CBoxTextAreas& definition, CRecordRegister* reg, DWORD record, const char* prefix,
                                const char* alternative)
{
    // A record that is gone (or a number from damaged data) keeps its references as
    // written rather than showing another record's values.
    const bool usable = record == kNoRecord || (record <= kMaxRecordNumber && reg && reg->IsAllocated(LONG(record)));
    for (int i = 0; i < kTextAreaCount; ++i) {
        if (reg && usable)
            CBoxTextTemplateScope::Expand(m_strTexts[i], *reg, LONG(record), definition.m_strTexts[i], prefix,
                                          alternative, kExpandForMarkup);
        else
            m_strTexts[i] = definition.m_strTexts[i];
    }
}

CSize CBoxTextSlots::LayOutAreas(const CMapStringToString* textStyles, const CBoxTextAreas& definition, CDC* dc,
                                 int width, int height, int pageBreakOffset, int pageHeight, int renderFlags,
                                 BOOL fixedHeight, int pageGap)
{
    const bool paged = pageBreakOffset != -1 || pageHeight != -1;
    pageGap = paged ? std::clamp(pageGap, 0, 1 << 28) : 0;
    // Without a gap an offset below the page's room starts a fresh page; with one, the
    // renderer begins such a text below the gap.
    if (pageBreakOffset != -1 && pageBreakOffset < 0 && pageGap == 0)
        pageBreakOffset = 0;
    if (paged && pageHeight < 2)
        pageHeight = 1;
    DeleteLayouts();

    int remaining = height;
    long long total = 0;
    int contentWidth = 0;
    for (int row = 0; row < 3; ++row) {
        int codes[3];
        GetAreaRow(row, codes);
        const bool empty =
            m_strTexts[codes[0]].IsEmpty() && m_strTexts[codes[1]].IsEmpty() && m_strTexts[codes[2]].IsEmpty();
        int rowHeight = 0;
        if (!empty && (remaining > 0 || remaining == -1)) {
            int middleWidth = 0, leftWidth = 0;
            for (int k = 0; k < 3; ++k) {
                const int area = codes[k];
                int offered = width;
                if (k > 0 && middleWidth >= 1)
                    offered = (width - middleWidth) / 2;
                else if (k == 2)
                    offered = width - leftWidth;
                offered = std::max(offered, 0);

                CSize size(0, 0);
                if (!m_strTexts[area].IsEmpty()) {
                    m_layouts[area] = std::make_unique<CMarkupLayout>();
                    CMarkupLayout& layout = *m_layouts[area];
                    layout.RenderMarkupText(textStyles, dc, offered, remaining, definition.m_nLineBreakSpacing,
                                            m_strTexts[area], definition.m_strStyleNames[area], pageBreakOffset,
                                            pageHeight, renderFlags, pageGap);
                    size = LayoutSize(layout);
                    layout.AlignLines(definition.m_nJustifications[area], 0);
                }
                if (k == 0)
                    middleWidth = size.cx;
                else if (k == 1)
                    leftWidth = size.cx;
                rowHeight = std::max(rowHeight, int(size.cy));
                contentWidth = std::max(contentWidth, int(size.cx));
            }
            if (pageBreakOffset != -1) {
                // The distance to the next page break below the row: whole pages (with the
                // gap after each) are added at once, so a tall row on short pages costs no
                // loop. What is left at or below minus the gap lies in a later page.
                const long long period = static_cast<long long>(pageHeight) + pageGap;
                long long offset = static_cast<long long>(pageBreakOffset) - rowHeight;
                if (offset <= -pageGap)
                    offset += ((-pageGap - offset) / period + 1) * period;
                pageBreakOffset = int(offset);
            }
        }
        total += rowHeight;
        if (remaining >= 0 && !fixedHeight)
            remaining = std::max(remaining - rowHeight, 0);
    }
    const int totalHeight = int(std::min<long long>(total, 1 << 30));
    if (height == -1)
        return CSize(contentWidth, totalHeight);
    if (fixedHeight)
        return CSize(contentWidth, height);
    return CSize(contentWidth, std::min(totalHeight, height));
}

void CBoxTextSlots::DrawAreas(CDC* dc, const CRect& content, const CRect& clip, int drawnWidth, int drawnHeight,
                              int laidOutWidth, int laidOutHeight, int drawFlags) const
{
    for (int area = 0; area < kTextAreaCount; ++area) {
        CMarkupLayout* layout = m_layouts[area].get();
        if (!layout)
            continue;
        const CSize size = LayoutSize(*layout);
        CSize scaled(ScaleLength(size.cx, drawnWidth, laidOutWidth), ScaleLength(size.cy, drawnHeight, laidOutHeight));
        if (size.cx > 0 && size.cy > 0) {
            scaled.cx = std::max(int(scaled.cx), 1);
            scaled.cy = std::max(int(scaled.cy), 1);
        }
        const CRect place =
            AlignRect(scaled.cx, scaled.cy, content.left, content.top, content.right, content.bottom, 0, 0, area);
        CRect visible;
        if (visible.IntersectRect(&place, &clip))
            layout->DrawMarkupText(dc, place, visible, nullptr, drawFlags, -1);
    }
}

int CBoxTextSlots::RealizePalettes(CWnd* wnd, BOOL foreground) const
{
    int sum = -1;
    for (const auto& layout : m_layouts) {
        if (!layout)
            continue;
        const int count = layout->RealizePalettes(wnd, sum > 0 ? FALSE : foreground);
        if (count > 0)
            sum = sum > 0 ? sum + count : count;
    }
    return sum;
}

// ---- The box --------------------------------------------------------------------------

void CTextAreaBox::Reset()
{
    CFormBox::Reset();
    m_slots.ClearTexts();
}

void CTextAreaBox::ResetLayout()
{
    CFormBox::ResetLayout();
    m_slots.DeleteLayouts();
}

void CTextAreaBox::DrawContent(CDC* dc, int, int, const CRect& content, const CRect& visible, int,
                               const BoxDrawExtras& extras)
{
    m_slots.DrawAreas(dc, content, visible, m_destRect.Width(), m_destRect.Height(), m_layout.width, m_layout.height,
                      int(extras.outputFlags));
}

int CTextAreaBox::RealizePalettes(CWnd* wnd, BOOL foreground)
{
    return m_slots.RealizePalettes(wnd, foreground);
}

void CTextAreaBox::PrepareTexts(CRecordRegister* reg, DWORD record, const CBoxTextAreas& definition)
{
    m_slots.ExpandTexts(definition, reg, record, nullptr, nullptr);
}

CSize CTextAreaBox::MeasureTexts(CRecordRegister* reg, CDC* dc, int width, int height, int pageBreakOffset,
                                 int pageHeight, const CBoxTextAreas& definition, int renderFlags, BOOL fixedHeight)
{
    return m_slots.LayOutAreas(GetRegisterTextStyles(reg), definition, dc, width, height, pageBreakOffset, pageHeight,
                               renderFlags, fixedHeight, m_layout.pageGap);
}

const CMapStringToString* GetRegisterTextStyles(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? &doc->GetTextStyles().m_settings : nullptr;
}
