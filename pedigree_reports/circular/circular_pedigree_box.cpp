/*
 * Keeps a wheel pedigree's settings and turns them into text for the centre and the sectors. A
 * ring's markup is its custom text or is generated from the style; PrepareContent expands it for a
 * record once per sector, and measuring lays the results out by position. Preparing must therefore
 * come before measuring, and both must walk the rings from the outermost inward. When settings are
 * read, the style comes before the custom texts, because the number of generations decides which
 * rings count.
 */
#include "pedigree_reports/circular/circular_pedigree_box.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "pedigree_reports/circular/circular_geometry.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/templates/pedigree_template.h"
#include "store/registers/record_register.h"
#include "values/drawing/drawing.h"
#include "values/markup/markup.h"

namespace {

// Indexed by ring less one. The words become part of the text style names used at measuring, so a
// changed spelling names a different style.
const char* const kGenerationParts[CCircularPedigreeStyle::kMaxChartGenerations] = {
    "Parents", "G-Parents", "GG-P", "GGG-P", "GGGG-P", "GGGGG-P", "GGGGGG-P", "GGGGGGG-P"};

// The box's elements before its custom texts: "a" 4, "b" and "c" 8.
constexpr int kFixedElementsA = 4;
// Both counts include the version letter and the mask; the four prefixes make the difference.
constexpr int kFixedElementsB = 8;

// The mask bits of the rings a chart of n generations shows: 0 to n.
DWORD RingMask(int generationCount)
{
    // Three generations give binary 1111, 15: the centre and rings 1 to 3.
    return (DWORD(1) << (generationCount + 1)) - 1;
}

} // namespace

// Either output may be null. A ring below 0, above the generation count or above eight gives an
// empty text and an empty style name.
void BuildCircularRingText(CString* text, CString* styleName, int ring, int generationCount,
                           const DisplayStyle& details)
{
    CString markup;
    CString style;
    if (ring == 0) {
        markup = "[\r\nj";
        markup += BuildSubjectNameMarkup(details, FORM_SUBJECT_ANIMAL_PEDIGREE, NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES,
                                         "", "^");
        markup += "\r\n";
        markup += BuildPedigreeTemplate(0, FORM_SUBJECT_ANIMAL_PEDIGREE, details, TEMPLATE_LINES_ALWAYS, FALSE, 0);
        markup += "]";
        style = "Circular - Middle";
    } else if (ring >= 1 && ring <= generationCount && ring <= CCircularPedigreeStyle::kMaxChartGenerations) {
        const int g = ring - 1;
        const CString name =
            BuildAncestorNameMarkup(details, NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES, "", "^", 0, 0, FALSE, nullptr);
        // Rings 1 and 2 ask for the line form of the details, rings further out for the compact
        // one. The separator chosen below, a line break or a comma and space, follows the same
        // split, so the two tests on g belong together.
        const CString detailsMarkup = BuildAncestorDetailsMarkup(
            details, g <= 1 ? DETAILS_CIRCULAR_LINES : DETAILS_CIRCULAR_COMPACT, FALSE, 0, "", "", g);
        if (!name.IsEmpty() && !detailsMarkup.IsEmpty()) {
            // The separator appears only when the details give output.
            CString joined;
            if (g <= 1)
                joined.Format("[e,\r\n,[m%s]]", detailsMarkup.GetString());
            else
                joined.Format("[:e:, :[m%s]]", detailsMarkup.GetString());
            markup = name + joined;
        } else {
            // With one part missing there is nothing to separate; with both missing the markup is
            // empty.
            markup = name.IsEmpty() ? detailsMarkup : name;
        }
        // Ring 3 of a five-generation chart gives "Circular - 5G GG-P".
        style.Format("Circular - %dG %s", generationCount, kGenerationParts[g]);
    }
    if (text)
        *text = markup;
    if (styleName)
        *styleName = style;
}

CCircularPedigreeBox::CCircularPedigreeBox() : m_centreLayout(std::make_unique<CMarkupLayout>())
{
    SetDefaults();
}

CCircularPedigreeBox::~CCircularPedigreeBox() = default;

// The constructor, Reset and the settings reader all start from here, so a new setting needs its
// default in this method.
void CCircularPedigreeBox::SetDefaults()
{
    static_cast<CPedigreeLayout&>(m_style).SetDefaults();
    static_cast<CPedigreeStyle&>(m_style).SetDefaults();
    m_style.SetDefaults();
    m_customTextMask = 0;
    m_props.m_strName = "Ancestors";
    m_fatherPathPrefix.Empty();
    m_fatherOwnPrefix.Empty();
    m_motherPathPrefix.Empty();
    m_motherOwnPrefix.Empty();
    ClearLayoutResults();
}

// The expanded sector and centre texts are kept, so the box can be measured again without being
// prepared again. The centre layout is emptied rather than dropped, since Clone and
// GetCentreLayout dereference the pointer.
void CCircularPedigreeBox::ClearLayoutResults()
{
    for (int& radius : m_radii)
        radius = 0;
    m_centreTextSide = 0;
    m_chartSquare.SetRectEmpty();
    m_sectorLayouts.clear();
    m_centreLayout->Clear();
    m_lineWidthX = m_lineWidthY = 0;
}

void CCircularPedigreeBox::Reset()
{
    // The base goes first, so that the name "Ancestors" set by SetDefaults stands whatever the
    // base does to the common properties.
    CFormBox::Reset();
    SetDefaults();
}

void CCircularPedigreeBox::ResetLayout()
{
    CFormBox::ResetLayout();
    ClearLayoutResults();
}

// The index counts as SectorIndex does: with three generations, 12 is the father. Null when the
// index is outside the list.
const CMarkupLayout* CCircularPedigreeBox::GetSectorLayout(int index) const
{
    if (index < 0 || index >= GetSectorLayoutCount())
        return nullptr;
    return m_sectorLayouts[static_cast<std::size_t>(index)].get();
}

CConfigItemBase* CCircularPedigreeBox::Clone() const
{
    // The caller owns the copy. Prepared texts and measured results travel with the settings.
    auto* copy = new CCircularPedigreeBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_style = m_style;
    copy->m_customTextMask = m_customTextMask;
    const int n = m_style.GetChartGenerationCount();
    for (int k = 0; k <= n; ++k) {
        copy->m_customTexts[k] = m_customTexts[k];
        copy->m_customTextStyles[k] = m_customTextStyles[k];
    }
    // This box owns its layouts, so the copy gets objects of its own, in the same order, because
    // position is what ties a layout to its sector.
    for (const auto& layout : m_sectorLayouts) {
        copy->m_sectorLayouts.push_back(std::make_unique<CMarkupLayout>());
        copy->m_sectorLayouts.back()->CopyFrom(*layout);
    }
    copy->m_centreLayout->CopyFrom(*m_centreLayout);
    copy->m_sectorTexts.Copy(m_sectorTexts);
    copy->m_centreText = m_centreText;
    for (int k = 0; k < kRingCount; ++k)
        copy->m_radii[k] = m_radii[k];
    copy->m_centreTextSide = m_centreTextSide;
    copy->m_chartSquare = m_chartSquare;
    copy->m_fatherPathPrefix = m_fatherPathPrefix;
    copy->m_fatherOwnPrefix = m_fatherOwnPrefix;
    copy->m_motherPathPrefix = m_motherPathPrefix;
    copy->m_motherOwnPrefix = m_motherOwnPrefix;
    copy->m_lineWidthX = m_lineWidthX;
    copy->m_lineWidthY = m_lineWidthY;
    return copy;
}

// Measured sizes, layouts and expanded texts are not compared here. A custom text whose mask bit
// is clear is skipped too, since it is not in use and may be left over from earlier settings.
BOOL CCircularPedigreeBox::IsEqual(const CConfigItemBase* other) const
{
    auto* box = dynamic_cast<const CCircularPedigreeBox*>(other);
    if (!box || !IsEqualBase(*box) || !m_style.IsEqual(box->m_style) || m_customTextMask != box->m_customTextMask)
        return FALSE;
    const int n = m_style.GetChartGenerationCount();
    for (int k = 0; k <= n; ++k)
        if ((m_customTextMask >> k) & 1)
            if (m_customTexts[k] != box->m_customTexts[k] || m_customTextStyles[k] != box->m_customTextStyles[k])
                return FALSE;
    return m_fatherPathPrefix == box->m_fatherPathPrefix && m_fatherOwnPrefix == box->m_fatherOwnPrefix &&
        m_motherPathPrefix == box->m_motherPathPrefix && m_motherOwnPrefix == box->m_motherOwnPrefix;
}

CString CCircularPedigreeBox::GetSettingsString() const
{
    CStringArray list;
    // This letter is the version of the settings format, not the box's type letter, though both
    // are "c".
    list.Add("c");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_style.GetSettingsString());
    list.Add(m_fatherPathPrefix);
    list.Add(m_fatherOwnPrefix);
    list.Add(m_motherPathPrefix);
    list.Add(m_motherOwnPrefix);
    // The mask is written as it stands: a bit of a ring the chart no longer shows is kept
    // for when the generations grow again, and the reader clears it before counting.
    list.Add(UIntToText(m_customTextMask));
    // The pairs carry no ring numbers; the reader assigns them by the mask bits. With three
    // generations and mask 5 the list has 8 + 2 * 2 = 12 elements, the last four for the centre
    // and ring 2.
    const int n = m_style.GetChartGenerationCount();
    for (int k = 0; k <= n; ++k)
        if ((m_customTextMask >> k) & 1) {
            list.Add(m_customTexts[k]);
            list.Add(m_customTextStyles[k]);
        }
    return EncodeStringList(list);
}

// Defaults come first, so an "a" string, which carries no prefixes, leaves them empty. A failure
// found part way leaves the box with what had been read by then.
BOOL CCircularPedigreeBox::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    // The limit is one above the longest well-formed list, 8 fixed elements and nine pairs, 26.
    if (!text || !DecodeStringList(text, list, kFixedElementsB + 2 * kRingCount + 1) || list.GetSize() == 0)
        return FALSE;
    const CString version = list[0];
    const int size = static_cast<int>(list.GetSize());
    const bool versionA = version == "a";
    if (!versionA && version != "b" && version != "c")
        return FALSE;
    const int fixed = versionA ? kFixedElementsA : kFixedElementsB;
    if (size < fixed)
        return FALSE;
    if (!CFormBox::SetFromSettingsString(list[1]) || !m_style.SetFromSettingsString(list[2]))
        return FALSE;
    // The mask is element 3 in an "a" string and element 7 in the later versions, after the
    // prefixes.
    int at = 3;
    if (!versionA) {
        m_fatherPathPrefix = list[at++];
        m_fatherOwnPrefix = list[at++];
        m_motherPathPrefix = list[at++];
        m_motherOwnPrefix = list[at++];
    }
    UINT mask = 0;
    if (!TextToUInt32Checked(list[at++], &mask))
        return FALSE;
    // The style has been read by now, so n comes from this string. Bits are cleared before
    // counting: with n 3, mask 0x2F becomes 0x0F and four pairs are expected.
    const int n = m_style.GetChartGenerationCount();
    mask &= RingMask(n);
    m_customTextMask = mask;
    int custom = 0;
    for (int k = 0; k <= n; ++k)
        custom += (mask >> k) & 1;
    // The exact match keeps the list[at++] reads below inside the list.
    if (size != fixed + 2 * custom)
        return FALSE;
    for (int k = 0; k <= n; ++k) {
        if (!((mask >> k) & 1))
            continue;
        m_customTexts[k] = list[at++];
        m_customTextStyles[k] = list[at++];
    }
    if (version != "c") {
        // These kept the chart's lines in the box's frame: the lines take the frame's first
        // line, and the box loses its frame.
        const CFrameStyle::Line& line = m_props.m_frame.m_lines[0];
        DecimalValue width = line.width;
        width.SetDecimals(8);
        // A width below zero is passed over and the style keeps the thickness it has; a zero
        // marked negative counts as zero and is taken.
        if (!(width.negative && (width.whole || width.fraction)))
            m_style.m_lineThickness = width;
        m_style.m_lineColour = line.colour;
        // Comes last because line is a reference into the frame being reset.
        m_props.m_frame.Reset();
    }
    return TRUE;
}

// Either output may be null: measuring asks for the style name alone, preparing for the text
// alone. One mask bit decides both, so a custom text is not paired with a generated style name.
void CCircularPedigreeBox::GetRingText(int ring, CString* text, CString* styleName) const
{
    if (ring < 0 || ring >= kRingCount) {
        if (text)
            text->Empty();
        if (styleName)
            styleName->Empty();
        return;
    }
    if ((m_customTextMask >> ring) & 1) {
        if (text)
            *text = m_customTexts[ring];
        if (styleName)
            *styleName = m_customTextStyles[ring];
        return;
    }
    // The centre has details of its own, so ring 1 uses entry 0 of the style's list.
    const DisplayStyle& details =
        ring == 0 ? m_style.m_centreDetails : m_style.m_details[static_cast<std::size_t>(ring - 1)];
    BuildCircularRingText(text, styleName, ring, m_style.GetChartGenerationCount(), details);
}

void CCircularPedigreeBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    m_sectorTexts.RemoveAll();
    // A record that is gone (or a number from damaged data) keeps its references as
    // written rather than showing another record's values.
    const bool usable = record == kNoRecord || (record <= kMaxRecordNumber && reg && reg->IsAllocated(LONG(record)));
    // kNoRecord passes as usable and is still expanded by the register; without a register the
    // template is stored as it is.
    const auto expand = [&](CString& out, const CString& templ, const CString& prefix, const CString& own) {
        if (reg && usable)
            reg->ExpandRecordTemplate(out, LONG(record), templ, prefix, own, kExpandForMarkup);
        else
            out = templ;
    };
    const int n = m_style.GetChartGenerationCount();
    // MeasureContent runs through these texts with one running index, so this order must match its
    // loops. Three generations add 8, 4 and 2 texts.
    for (int k = n; k >= 1; --k) {
        CString ringText;
        GetRingText(k, &ringText, nullptr);
        const int sectors = circular::SectorCount(k);
        for (int s = 0; s < sectors; ++s) {
            // The first half of a ring has the top path bit clear. On ring 2, sector 1 is
            // FatherMother and takes the father's prefixes, sector 2 is MotherFather and takes the
            // mother's. The path prefix goes in front of the sector's path, so the two halves can
            // start from different places.
            const bool fatherHalf = s < sectors / 2;
            const CString prefix = (fatherHalf ? m_fatherPathPrefix : m_motherPathPrefix) + circular::SectorPath(k, s);
            CString expanded;
            expand(expanded, ringText, prefix, fatherHalf ? m_fatherOwnPrefix : m_motherOwnPrefix);
            m_sectorTexts.Add(expanded);
        }
    }
    CString centre;
    GetRingText(0, &centre, nullptr);
    // The centre has no sector path and uses the father's prefixes, so changing those affects the
    // subject as well as the upper half.
    expand(m_centreText, centre, m_fatherPathPrefix, m_fatherOwnPrefix);
}

void CCircularPedigreeBox::DrawPlaceholder(CDC* dc, int offsetX, int offsetY, const CRect& dest, const CRect&, int,
                                           const BoxDrawExtras&)
{
    // In a 300 by 200 rectangle the square is 200 a side and starts 50 in from the left.
    const int side = std::min(dest.Width(), dest.Height());
    CRect r(0, 0, side, side);
    r.OffsetRect(dest.left + (dest.Width() - side) / 2, dest.top + (dest.Height() - side) / 2);
    r.OffsetRect(offsetX, offsetY);
    DrawHatchedLabel(dc, r.left, r.top, r.right, r.bottom, nullptr, m_props.m_strName, 8, TRUE, 0x7F7F7F, 0xFF0000,
                     COLOUR_DEFAULT);
}

void RegisterCircularPedigreeBoxKind()
{
    // The letter must agree with GetTypeLetter. The new box belongs to whoever calls the function.
    RegisterFormBoxKind('c', [] { return static_cast<CFormBox*>(new CCircularPedigreeBox); });
}
