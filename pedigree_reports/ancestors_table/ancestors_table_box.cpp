/*
 * Fills, measures, draws and hit-tests a table of ancestors, and reads and writes its settings as
 * a text list. Data passes through three steps that share the slots, one per cell: PrepareContent
 * expands the generation texts for a record, MeasureContent turns inches into units and lays the
 * texts out in the measuring layout, and DrawContent fits a second layout to the drawn size and
 * paints. Drawing relies on the spacings, line colour and measured size left by measuring, and hit
 * tests on the layout left by drawing. A layout reset drops the measurements but keeps the
 * expanded texts, so measuring can run again without the record.
 */
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"

#include "controls/colour_chooser.h"
#include "core/text/compact_list.h"
#include "core/text/generation_names.h"
#include "core/text/value_text.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "platform/drawing/dc.h"
#include "values/drawing/drawing.h"
#include "values/markup/markup.h"
#include "values/markup/text_style.h"
#include "values/terms_service.h"

namespace {

// Indexed by generation, 0 being the parents. The words become part of text style names, so
// changing one changes which style is looked up. Raising kMaxGenerations without adding words here
// would leave null pointers at the end.
const char* const kGenerationParts[CAncestorsTableBox::kMaxGenerations] = {
    "Parents", "G-Parents", "GG-P", "GGG-P", "GGGG-P", "GGGGG-P", "GGGGGG-P", "GGGGGGG-P"};

// The box's elements before its custom texts: "a" 4, "b" and "c" 8.
constexpr int kFixedElementsA = 4;
// The four extra elements are the path prefixes. The mask is the last fixed element in either
// form, so custom texts start at index 4 or 8.
constexpr int kFixedElementsB = 8;

// Adds a text to one area. The first text gives the area its style name; a later one keeps that
// name and switches style inside the markup, so the order of calls decides both the area's style
// and the reading order.
void AppendAreaText(CBoxTextAreas& areas, int area, const CString& text, int generation, int generationCount,
                    const char* kind)
{
    // Empty markup must stop here: otherwise it would claim the area's style name, or add a
    // pointless separator, without giving any text.
    if (text.IsEmpty() || generation >= generationCount || area < 0 || area >= kTextAreaCount)
        return;
    const CString style = CAncestorsTableBox::GenerationStyleName(generationCount, generation, kind);
    if (areas.m_strTexts[area].IsEmpty()) {
        areas.m_strStyleNames[area] = style;
        areas.m_strTexts[area] = text;
        return;
    }
    // The separator and the style change appear only when the added text gives output.
    CString joined;
    // Parents and grandparents get each addition on a new line; later generations run on after a
    // comma.
    if (generation <= 1)
        joined.Format("[e,{f%s}\r\n,[m%s]]", style.GetString(), text.GetString());
    else
        joined.Format("[:e:, {f%s}:[m%s]]", style.GetString(), text.GetString());
    areas.m_strTexts[area] += joined;
}

// Rounds to the nearest unit: 0.01 inch at 300 units is 3.5 after the added half and gives 3,
// while 0.005 inch at 96 is 0.98 and gives 0. Negative sizes become 0.
int InchesToUnits(const DecimalValue& inches, int unitsPerInch)
{
    const double value = inches.ToDouble() * unitsPerInch + 0.5;
    if (value <= 0)
        return 0;
    // The cap comes before the cast because converting a double beyond the range of int is
    // undefined.
    return value > 1e6 ? 1000000 : static_cast<int>(value);
}

// Works on its own copy, so the layout's rectangle stays as it was. A cell narrower than twice the
// spacing can come out with a negative width, which measuring raises to 0.
CRect Shrunk(CRect rect, int x, int y)
{
    rect.DeflateRect(x, y);
    return rect;
}

} // namespace

CAncestorsTableBox::CAncestorsTableBox()
{
    SetDefaults();
}

CAncestorsTableBox::~CAncestorsTableBox() = default;

CString CAncestorsTableBox::GenerationStyleName(int generationCount, int generation, const char* kind)
{
    CString name;
    // A generation out of range gives an empty part instead of reading past the table, and a null
    // kind counts as empty.
    const char* part = generation >= 0 && generation < kMaxGenerations ? kGenerationParts[generation] : "";
    name.Format("%dG - %s %s", generationCount, part, kind ? kind : "");
    return name;
}

// Also drops the expanded texts and measurements, so a box needs PrepareContent and MeasureContent
// again before it can show its cells.
void CAncestorsTableBox::SetDefaults()
{
    m_slots.clear();
    m_slotsPrepared = false;
    // The style's base parts are set first, so that the table style's own defaults have the last
    // word where they overlap.
    static_cast<CPedigreeLayout&>(m_style).SetDefaults();
    static_cast<CPedigreeStyle&>(m_style).SetDefaults();
    m_style.SetDefaults();
    // Clearing the mask is enough to retire the custom texts: the lookup, the comparison and the
    // settings string read a text only when its bit is set.
    m_customTextMask = 0;
    m_props.m_strName = "Ancestors";
    m_fatherPathPrefix.Empty();
    m_fatherOwnPrefix.Empty();
    m_motherPathPrefix.Empty();
    m_motherOwnPrefix.Empty();
    ResetMeasurements();
}

// Leaves m_slots and m_slotsPrepared alone, since the expanded texts depend on the record and not
// on the size.
void CAncestorsTableBox::ResetMeasurements()
{
    m_measuringLayout.Reset();
    m_drawingLayout.Reset();
    m_titleRowHeight = 0;
    m_measuredSize = CSize(0, 0);
    m_thicknessX = m_thicknessY = m_spacingX = m_spacingY = 0;
}

// The base goes first so that the name SetDefaults writes into the common properties stands.
void CAncestorsTableBox::Reset()
{
    CFormBox::Reset();
    SetDefaults();
}

void CAncestorsTableBox::ResetLayout()
{
    CFormBox::ResetLayout();
    ResetMeasurements();
}

// The caller owns the new box. It takes the layouts, measurements and expanded texts as well as
// the settings, so the copy doesn't depend on a fresh prepare and measure.
CConfigItemBase* CAncestorsTableBox::Clone() const
{
    auto* copy = new CAncestorsTableBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_style = m_style;
    copy->m_customTextMask = m_customTextMask;
    const int n = m_style.GetTableGenerationCount();
    for (int g = 0; g < n; ++g)
        copy->m_customText[g] = m_customText[g];
    copy->m_fatherPathPrefix = m_fatherPathPrefix;
    copy->m_fatherOwnPrefix = m_fatherOwnPrefix;
    copy->m_motherPathPrefix = m_motherPathPrefix;
    copy->m_motherOwnPrefix = m_motherOwnPrefix;
    copy->m_measuringLayout = m_measuringLayout;
    copy->m_drawingLayout = m_drawingLayout;
    copy->m_titleRowHeight = m_titleRowHeight;
    copy->m_measuredSize = m_measuredSize;
    copy->m_thicknessX = m_thicknessX;
    copy->m_thicknessY = m_thicknessY;
    copy->m_spacingX = m_spacingX;
    copy->m_spacingY = m_spacingY;
    copy->m_lineColour = m_lineColour;
    copy->m_slotsPrepared = m_slotsPrepared;
    // The slots are held by unique_ptr, so each needs an object of its own; the constructor left
    // the copy's list empty, which keeps the indexes the same.
    for (const auto& slot : m_slots) {
        copy->m_slots.push_back(std::make_unique<CBoxTextSlots>());
        copy->m_slots.back()->CopyFrom(*slot);
    }
    for (int g = 0; g < kMaxGenerations; ++g)
        copy->m_titleSlots[g].CopyFrom(m_titleSlots[g]);
    return copy;
}

// Compares settings and leaves out slots and measurements, so a box that has been drawn can equal
// one that hasn't. A null or a box of another class gives FALSE.
BOOL CAncestorsTableBox::IsEqual(const CConfigItemBase* other) const
{
    auto* box = dynamic_cast<const CAncestorsTableBox*>(other);
    if (!box || !IsEqualBase(*box) || !m_style.IsEqual(box->m_style) || m_customTextMask != box->m_customTextMask)
        return FALSE;
    const int n = m_style.GetTableGenerationCount();
    // The masks are known to be equal by now, so one box's bits serve for both. A text whose bit
    // is clear may differ without effect.
    for (int g = 0; g < n; ++g)
        if ((m_customTextMask >> g) & 1)
            if (!m_customText[g].IsEqual(box->m_customText[g]))
                return FALSE;
    return m_fatherPathPrefix == box->m_fatherPathPrefix && m_fatherOwnPrefix == box->m_fatherOwnPrefix &&
        m_motherPathPrefix == box->m_motherPathPrefix && m_motherOwnPrefix == box->m_motherOwnPrefix;
}

// The order must match SetFromSettingsString, which reads by position. The mask precedes the texts
// because it tells the reader which generations they belong to: with three generations and mask 5,
// texts 0 and 2 follow, making 10 elements.
CString CAncestorsTableBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_style.GetSettingsString());
    list.Add(m_fatherPathPrefix);
    list.Add(m_fatherOwnPrefix);
    list.Add(m_motherPathPrefix);
    list.Add(m_motherOwnPrefix);
    list.Add(UIntToText(m_customTextMask));
    const int n = m_style.GetTableGenerationCount();
    for (int g = 0; g < n; ++g)
        if ((m_customTextMask >> g) & 1)
            list.Add(m_customText[g].GetSettingsString());
    return EncodeStringList(list);
}

// Starts from the defaults, so a FALSE return leaves those plus whatever was read before the
// failure, not the former settings.
BOOL CAncestorsTableBox::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    // The longest valid list has 8 fixed elements and 8 custom texts; the number passed is one
    // more, 17.
    if (!text || !DecodeStringList(text, list, kFixedElementsB + kMaxGenerations + 1) || list.GetSize() == 0)
        return FALSE;
    const CString version = list[0];
    const int size = static_cast<int>(list.GetSize());
    const bool versionA = version == "a";
    if (!versionA && version != "b" && version != "c")
        return FALSE;
    const int fixed = versionA ? kFixedElementsA : kFixedElementsB;
    // Guards the reads by index below, up to and including the mask.
    if (size < fixed)
        return FALSE;
    if (!CFormBox::SetFromSettingsString(list[1]) || !m_style.SetFromSettingsString(list[2]))
        return FALSE;
    int at = 3;
    if (!versionA) {
        m_fatherPathPrefix = list[at++];
        m_fatherOwnPrefix = list[at++];
        m_motherPathPrefix = list[at++];
        m_motherOwnPrefix = list[at++];
    }
    UINT mask = 0;
    if (!TextToUInt(list[at++], &mask))
        return FALSE;
    // The count comes from the style just read, so the style has to be parsed before the mask is
    // cut. Three generations keep the bits of 7.
    const int n = m_style.GetTableGenerationCount();
    mask &= (1u << n) - 1;
    m_customTextMask = mask;
    int custom = 0;
    for (int g = 0; g < n; ++g)
        custom += (mask >> g) & 1;
    // The count must match exactly: version "c" with mask 5 needs 8 + 2 = 10 elements, and 9 or 11
    // are refused. This also keeps the reads of the custom texts within the list.
    if (size != fixed + custom)
        return FALSE;
    for (int g = 0; g < n; ++g) {
        if (!((mask >> g) & 1))
            continue;
        m_customText[g].Reset();
        if (!m_customText[g].SetFromSettingsString(list[at++]))
            return FALSE;
    }
    if (version != "c") {
        // These kept the table's lines in the box's frame: the lines take the frame's first
        // line and its inner spacing, and the box loses its frame.
        const CFrameStyle::Line& line = m_props.m_frame.m_lines[0];
        m_style.m_lineThickness = line.width;
        m_style.m_lineThickness.SetDecimals(8);
        m_style.m_lineColour = line.colour;
        m_style.m_spacing = m_props.m_frame.m_padH;
        m_style.m_spacing.SetDecimals(8);
        // Reset comes last because line refers into this frame; resetting sooner would lose the
        // values being moved.
        m_props.m_frame.Reset();
    }
    return TRUE;
}

// The name is added to area 0 before the details, so that area takes the "Name" style and its
// details follow with a style change.
CBoxTextAreas CAncestorsTableBox::BuildDefaultGenerationText(int generation, int generationCount,
                                                             const DisplayStyle& details, int gridKind)
{
    CBoxTextAreas areas;
    const bool bracketed = gridKind >= kGridBracketed;
    if (!bracketed && generation <= 2)
        AppendAreaText(areas, 6, "<GenderAsAncestor>", generation, generationCount, "Label");
    AppendAreaText(
        areas, 0,
        BuildAncestorNameMarkup(details, NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES, "", "^", 0, 0, FALSE, nullptr),
        generation, generationCount, "Name");
    // This limit differs from the one in the loop: the third column (generation 2) already has
    // compact details but still spreads them over their own areas. From generation 3, or in a
    // bracketed grid, they are gathered in area 0 in order of p.
    const int layout = generation > 1 ? DETAILS_TABLE_COMPACT : DETAILS_TABLE_LINES;
    for (int p = 0; p < kTextAreaCount; ++p) {
        const CString markup = BuildAncestorDetailsMarkup(details, layout, TRUE, p, "", "", generation);
        AppendAreaText(areas, generation <= 2 && !bracketed ? p : 0, markup, generation, generationCount, "Details");
    }
    return areas;
}

// A generation out of range gives empty areas. A custom text is returned as it stands and bypasses
// the memo.
CBoxTextAreas CAncestorsTableBox::GetGenerationTextAreas(int generation) const
{
    if (generation < 0 || generation >= kMaxGenerations)
        return CBoxTextAreas();
    if ((m_customTextMask >> generation) & 1)
        return m_customText[generation];
    // A print reads its form afresh for every animal, and every animal's table asks for the
    // same texts: the last texts built for each generation are kept with what they were
    // built from (building the details markup of every option was a tenth of a table's cost).
    struct Memo {
        bool built = false;
        int generationCount = 0;
        int gridKind = 0;
        DisplayStyle details;
        CBoxTextAreas areas;
    };
    // One set per thread needs no lock, and all boxes on the thread share it. Boxes with different
    // generation counts used in turn replace each other's entry, which costs a rebuild but never
    // gives wrong text.
    thread_local Memo memos[kMaxGenerations];
    const int count = m_style.GetTableGenerationCount();
    const DisplayStyle& details = m_style.m_details[static_cast<std::size_t>(generation)];
    Memo& memo = memos[generation];
    // The test must cover everything BuildDefaultGenerationText takes. A new input left out here
    // would bring back texts built for another setting. The generation count belongs to it because
    // the style names contain it.
    if (!memo.built || memo.generationCount != count || memo.gridKind != m_style.m_gridKind ||
        !(memo.details == details)) {
        memo.areas = BuildDefaultGenerationText(generation, count, details, m_style.m_gridKind);
        memo.generationCount = count;
        memo.gridKind = m_style.m_gridKind;
        memo.details = details;
        memo.built = true;
    }
    return memo.areas;
}

// The slot still belongs to the box, and the pointer dies when PrepareContent or SetDefaults next
// clears the list.
const CBoxTextSlots* CAncestorsTableBox::GetSlot(int index) const
{
    if (index < 0 || index >= GetSlotCount())
        return nullptr;
    return m_slots[static_cast<std::size_t>(index)].get();
}

// Rebuilds every slot for the record. The texts of a generation are fetched once and expanded per
// cell, where just the path differs.
void CAncestorsTableBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    const int n = m_style.GetTableGenerationCount();
    m_slots.clear();
    const int cells = AncestorsCellCount(n);
    m_slots.reserve(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i)
        m_slots.push_back(std::make_unique<CBoxTextSlots>());
    for (int g = 0; g < n; ++g) {
        const CBoxTextAreas areas = GetGenerationTextAreas(g);
        // Each generation doubles: 2, 4, then 8 cells, so three generations fill 14.
        const int count = 2 << g;
        for (int j = 0; j < count; ++j) {
            // The first half of a column descends from the father. In generation 1, cells 0 and 1
            // take his prefixes and cells 2 and 3 the mother's.
            const bool fatherHalf = j < (1 << g);
            const CString prefix = (fatherHalf ? m_fatherPathPrefix : m_motherPathPrefix) + AncestorsCellPath(g, j);
            const CString& own = fatherHalf ? m_fatherOwnPrefix : m_motherOwnPrefix;
            m_slots[static_cast<std::size_t>(AncestorsCellIndex(g, j))]->ExpandTexts(areas, reg, record, prefix, own);
        }
    }
    m_slotsPrepared = true;
}

// Carries a pointer to m_style, so the input must not outlive the box; both callers use it at
// once. The reference size is the measured one, equal to width and height when measuring but
// possibly different when drawing.
AncestorsTableLayoutInput CAncestorsTableBox::MakeLayoutInput(bool lines, int width, int height,
                                                              COLORREF lineColour) const
{
    AncestorsTableLayoutInput input;
    input.linesWanted = lines;
    input.style = &m_style;
    input.boxBackground = m_props.m_background;
    input.width = width;
    input.height = height;
    input.referenceWidth = m_measuredSize.cx;
    input.referenceHeight = m_measuredSize.cy;
    input.thicknessX = m_thicknessX;
    input.thicknessY = m_thicknessY;
    input.titleHeight = m_titleRowHeight;
    input.lineColour = lineColour;
    input.fatherPrefix = m_fatherPathPrefix;
    input.motherPrefix = m_motherPathPrefix;
    return input;
}

// Claims the whole limit as its size, whatever the texts need, and returns TRUE even when no
// layout could be computed; DrawContent then decides what to show.
BOOL CAncestorsTableBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit, int,
                                        int)
{
    const int n = m_style.GetTableGenerationCount();
    const CMapStringToString* textStyles = GetRegisterTextStyles(reg);
    CTextStyleValue titleStyle;
    // The first five characters are the count's prefix, "4G - " for four generations, which holds
    // while the count has one digit.
    const CString titleStyleName = GenerationStyleName(n, 0, "").Left(5) + "Gen. Titles";
    ResolveTextStyle(titleStyle, textStyles, titleStyleName);

    const int width = limit.cx > 0 ? limit.cx : 0;
    const int height = limit.cy > 0 ? limit.cy : 0;
    m_measuredSize = CSize(width, height);
    // The box layout's resolution comes first, then the device's, then 96 when there is no device.
    const int unitsX = m_layout.unitsX > 0 ? m_layout.unitsX : (dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96);
    const int unitsY = m_layout.unitsY > 0 ? m_layout.unitsY : (dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96);
    m_thicknessX = InchesToUnits(m_style.m_lineThickness, unitsX);
    m_thicknessY = InchesToUnits(m_style.m_lineThickness, unitsY);
    m_spacingX = InchesToUnits(m_style.m_spacing, unitsX);
    m_spacingY = InchesToUnits(m_style.m_spacing, unitsY);
    const int resolutionY = dc ? TextStyleResolutionY(dc) : unitsY;
    // Multiplying before dividing keeps the fraction: size 9 at 96 with spacing 2 gives 960 / 72 =
    // 13, plus 4, so 17.
    m_titleRowHeight = (titleStyle.m_size + 1) * resolutionY / 72 + 2 * m_spacingY;
    m_measuringLayout.Reset();
    // DrawContent recomputes for a changed size alone, so a layout kept from before would go on
    // using the old thickness, colour and title height.
    m_drawingLayout.Reset();
    m_lineColour = m_style.m_lineColour == COLOUR_DEFAULT ? GetDefaultTextColour(dc) : m_style.m_lineColour;

    // Comes after the measurements above because MakeLayoutInput reads them from the members.
    m_measuringLayout.Compute(MakeLayoutInput(false, width, height, m_lineColour));
    if (m_measuringLayout.IsComputed()) {
        // The generation count may have changed since PrepareContent. The slots would then not
        // match the cell indexes, so the texts are left out until they are prepared again.
        if (m_slotsPrepared && static_cast<int>(m_slots.size()) == AncestorsCellCount(n)) {
            for (int g = 0; g < n; ++g) {
                const CBoxTextAreas areas = GetGenerationTextAreas(g);
                const bool sideways = g < m_style.m_nSidewaysColumns;
                const int count = 2 << g;
                for (int j = 0; j < count; ++j) {
                    const int index = AncestorsCellIndex(g, j);
                    const CRect cell =
                        Shrunk(m_measuringLayout.m_cellRects[static_cast<std::size_t>(index)], m_spacingX, m_spacingY);
                    CBoxTextSlots& slot = *m_slots[static_cast<std::size_t>(index)];
                    // Rotated text runs along the cell's height, so the two sizes change places: a
                    // cell 40 wide and 200 high is laid out as 200 by 40.
                    if (sideways)
                        slot.LayOutAreas(textStyles, areas, dc, std::max(0, int(cell.Height())),
                                         std::max(0, int(cell.Width())), -1, -1, MARKUP_ROTATED, FALSE);
                    else
                        slot.LayOutAreas(textStyles, areas, dc, std::max(0, int(cell.Width())),
                                         std::max(0, int(cell.Height())), -1, -1, 0, FALSE);
                }
            }
        }
        if (m_style.m_bGenerationLabels) {
            for (int g = 0; g < n && g < static_cast<int>(m_measuringLayout.m_titleRects.size()); ++g) {
                CBoxTextAreas title;
                title.m_strStyleNames[0] = titleStyleName;
                title.m_nJustifications[0] = 1;
                CString text;
                ExpandTerms(GenerationWord(g, GENWORD_PLURAL | GENWORD_LONG), text, nullptr, nullptr, '~', '~',
                            static_cast<const char*>(nullptr));
                // The codes go in front of a real title only, so an empty title stays empty.
                if (!text.IsEmpty()) {
                    CString lead;
                    if (m_style.m_generationLabelTextColour != COLOUR_DEFAULT)
                        lead.Format("{r%s}", FormatColourHex(m_style.m_generationLabelTextColour).GetString());
                    if (m_style.m_gridKind == kGridBracketed)
                        lead += "{u+}";
                    text = lead + text;
                }
                title.m_strTexts[0] = text;
                // Titles need no record, so they are expanded here at each measuring and don't
                // wait for PrepareContent.
                m_titleSlots[g].ExpandTexts(title, nullptr, 0, nullptr, nullptr);
                const CRect rect =
                    Shrunk(m_measuringLayout.m_titleRects[static_cast<std::size_t>(g)], m_spacingX, m_spacingY);
                m_titleSlots[g].LayOutAreas(textStyles, title, dc, std::max(0, int(rect.Width())),
                                            std::max(0, int(rect.Height())), -1, -1, 0, FALSE);
            }
        }
    }
    size = CSize(width, height);
    return TRUE;
}

void CAncestorsTableBox::DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int,
                                     const BoxDrawExtras& extras)
{
    if (!dc)
        return;
    const CSize drawn(content.Width(), content.Height());
    // The layout is kept between paints of the same size; zooming to another size computes it anew
    // from the measured values.
    if (!m_drawingLayout.IsComputed() || m_drawingLayout.m_availableWidth != drawn.cx ||
        m_drawingLayout.m_availableHeight != drawn.cy)
        m_drawingLayout.Compute(MakeLayoutInput(true, drawn.cx, drawn.cy, m_lineColour));
    if (!m_drawingLayout.IsComputed()) {
        CRect r = content;
        r.OffsetRect(offsetX, offsetY);
        DrawHatchedLabel(dc, r.left, r.top, r.right, r.bottom, nullptr, "Too Small To Show", 9, FALSE, 0x7F7F7F,
                         RGB(255, 255, 255), COLOUR_DEFAULT);
        return;
    }
    // Centres what the table uses of its space: 490 used of 500 shifts it by 5. HitTest has to
    // take off the same shift.
    const int shiftX = content.left + (drawn.cx - m_drawingLayout.m_usedWidth) / 2;
    const int shiftY = content.top + (drawn.cy - m_drawingLayout.m_usedHeight) / 2;
    // The spacing scaled from the measured size to the drawn one; a spacing keeps at
    // least a unit.
    auto scale = [](int value, int to, int from) {
        // A zero spacing stays zero; the minimum of one unit is for a spacing that was wanted.
        if (value <= 0 || from <= 0)
            return 0;
        const int scaled = static_cast<int>(static_cast<long long>(value) * to / from);
        return scaled < 1 ? 1 : scaled;
    };
    // A spacing of 3 measured at width 600 and drawn at 150 would be 0 and is kept at 1.
    const int spacingX = scale(m_spacingX, drawn.cx, m_measuredSize.cx);
    const int spacingY = scale(m_spacingY, drawn.cy, m_measuredSize.cy);
    const auto place = [&](CRect rect) {
        rect.OffsetRect(shiftX, shiftY);
        return rect;
    };
    const auto fill = [&](const CRect& rect, COLORREF colour) {
        if (colour == kAncestorsNoFill)
            return;
        CRect r = rect;
        r.OffsetRect(offsetX, offsetY);
        dc->FillSolidRect(&r, colour);
    };
    const int drawFlags = static_cast<int>(extras.outputFlags);
    // Lines go down first, then the titles and cells over them, each with its background before
    // its text.
    for (std::size_t i = 0; i < m_drawingLayout.m_lineRects.size(); ++i)
        fill(place(m_drawingLayout.m_lineRects[i]), m_drawingLayout.m_lineColours[i]);
    if (m_style.m_bGenerationLabels) {
        for (std::size_t g = 0; g < m_drawingLayout.m_titleRects.size(); ++g) {
            const CRect rect = place(m_drawingLayout.m_titleRects[g]);
            fill(rect, m_drawingLayout.m_titleColours[g]);
            const CRect inner = Shrunk(rect, spacingX, spacingY);
            // Takes off the unscaled spacing, as measuring did, to give the size the text was laid
            // out in beside the size it is drawn in. It stays 0 by 0 when the measuring layout has
            // no such title.
            CSize laidOut(0, 0);
            if (g < m_measuringLayout.m_titleRects.size())
                laidOut = Shrunk(m_measuringLayout.m_titleRects[g], m_spacingX, m_spacingY).Size();
            m_titleSlots[g].DrawAreas(dc, inner, visible, inner.Width(), inner.Height(), laidOut.cx, laidOut.cy,
                                      drawFlags);
        }
    }
    // Without prepared texts the table shows its lines and titles but no cell backgrounds.
    if (!m_slotsPrepared)
        return;
    for (std::size_t i = 0; i < m_drawingLayout.m_cellRects.size(); ++i) {
        const CRect rect = place(m_drawingLayout.m_cellRects[i]);
        fill(rect, m_drawingLayout.m_cellColours[i]);
        if (i >= m_slots.size())
            continue;
        const CRect inner = Shrunk(rect, spacingX, spacingY);
        CSize laidOut(0, 0);
        if (i < m_measuringLayout.m_cellRects.size())
            laidOut = Shrunk(m_measuringLayout.m_cellRects[i], m_spacingX, m_spacingY).Size();
        m_slots[i]->DrawAreas(dc, inner, visible, inner.Width(), inner.Height(), laidOut.cx, laidOut.cy, drawFlags);
    }
}

// Answers from the last drawing and finds nothing before the first. On false, path is left
// untouched.
bool CAncestorsTableBox::HitTest(CPoint point, CString* path) const
{
    if (!m_drawingLayout.IsComputed())
        return false;
    const int shiftX = (m_drawingLayout.m_availableWidth - m_drawingLayout.m_usedWidth) / 2;
    const int shiftY = (m_drawingLayout.m_availableHeight - m_drawingLayout.m_usedHeight) / 2;
    // The stored rectangles are not centred, so the point is moved back instead: with a shift of
    // 5, x 12 is tested as 7.
    const CPoint at(point.x - shiftX, point.y - shiftY);
    for (std::size_t i = 0; i < m_drawingLayout.m_cellRects.size(); ++i) {
        if (m_drawingLayout.m_cellRects[i].PtInRect(at)) {
            if (path)
                *path = m_drawingLayout.m_cellPaths[i];
            return true;
        }
    }
    return false;
}

void CAncestorsTableBox::HitTestItem(int x, int y, UINT, CString& linkText, CString&, UINT& cursorId)
{
    // The cells lie in the content, inside the frame as it was last drawn.
    CPoint at(x, y);
    // The insets are in layout units and the point in drawn ones: an inset of 10 in a layout 400
    // wide, drawn 800 wide, takes 20 off x. The size tests also prevent a division by zero.
    if (HasFrame() && m_layout.width > 0 && m_layout.height > 0) {
        at.x -= static_cast<int>(static_cast<long long>(m_layout.insets.left) * m_destSize.cx / m_layout.width);
        at.y -= static_cast<int>(static_cast<long long>(m_layout.insets.top) * m_destSize.cy / m_layout.height);
    }
    CString path;
    // A miss or a cell without a path leaves the caller's link and cursor as they were.
    if (!HitTest(at, &path) || path.IsEmpty())
        return;
    linkText = path;
    // The form views show their link cursor where the path leads to a record.
    constexpr UINT kLinkCursorRequest = 1209;
    cursorId = kLinkCursorRequest;
}

void RegisterAncestorsTableBoxKind()
{
    // The factory makes a new box with default settings at each call and hands it over as the base
    // type.
    RegisterFormBoxKind('r', [] { return static_cast<CFormBox*>(new CAncestorsTableBox); });
}
