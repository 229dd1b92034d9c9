/*
 * Carries a merge field from its stored settings through prompting to drawing, and keeps the list
 * that owns such fields. For a record, AddPrompts resolves style and font and lets the active
 * source add its questions, ReadAnswers puts that source's answer into the flag value and text,
 * and Draw passes these to the active rendition. The three share the run-time members, so they
 * belong in that order. The active source is looked up again at each call, so kind and rendition
 * must not change between prompting and reading. Settings strings are read by position, so writer
 * and reader must change together.
 */
#include "merge/merge_field.h"

#include "controls/colour_chooser.h"
#include "core/process/shared_objects.h"
#include "core/text/compact_list.h"
#include "core/text/sorting.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/form_output_dlg.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"
#include "values/drawing/drawing.h"
#include "values/markup/text_style.h"

#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CMergeField, CObject)

namespace {

constexpr int kFieldElementsA = 31, kFieldElementsB = 32, kFieldElementsC = 33;
// The Id is drawn in the design view centred, word-wrapped, without prefixes.
constexpr UINT kIdTextFlags = 0x811;
// Destination AND pattern: tints what lies beneath.
constexpr DWORD kTintRop = 0x00A000C9;

// The sources are of different classes, so no ordinary loop can walk them. The fold calls step
// once for each pair, in index order, and step must be a generic lambda that accepts every source
// class.
template <typename Tuple, typename Step, std::size_t... I>
void ForEachPair(Tuple& a, const Tuple& b, Step step, std::index_sequence<I...>)
{
    (step(std::get<I>(a), std::get<I>(b)), ...);
}

// Turns a run-time index into a tuple element by comparing it with each position in turn: index 2
// yields the address of the third source, and an index without a match leaves null. The pointer
// leads into the tuple itself, so it lives only as long as the field.
template <typename Tuple, std::size_t... I>
CMergeDataSourceBase* SourceAt(Tuple& sources, int index, std::index_sequence<I...>)
{
    CMergeDataSourceBase* found = nullptr;
    ((index == int(I) ? (found = &std::get<I>(sources), 0) : 0), ...);
    return found;
}

constexpr auto kSourceIndexes = std::make_index_sequence<kMergeSourceCount>();

// Both bounds are allowed, and out is written only on success, so a refused text leaves the
// caller's earlier value in place.
BOOL ReadInRange(const CString& text, int lowest, int highest, int& out)
{
    int value = 0;
    if (!TextToInt32(text, &value) || value < lowest || value > highest)
        return FALSE;
    out = value;
    return TRUE;
}

// A frame fx wide at the sides and fy high at the top and bottom, just inside the rectangle.
void FillFrame(CDC* dc, const CRect& rect, int fx, int fy, CBrush* brush)
{
    // The top and bottom strips run the full width and the side strips the full height, so the
    // corners are painted twice, which does not show with a solid brush. A thickness of 0 makes a
    // strip empty, and it is skipped.
    const CRect strips[4] = {
        CRect(rect.left, rect.top, rect.right, rect.top + fy),
        CRect(rect.left, rect.bottom - fy, rect.right, rect.bottom),
        CRect(rect.left, rect.top, rect.left + fx, rect.bottom),
        CRect(rect.right - fx, rect.top, rect.right, rect.bottom),
    };
    for (const CRect& strip : strips)
        if (!strip.IsRectEmpty())
            dc->FillRect(&strip, brush);
}

// 1/60 inch at the drawing's scale, rounded half up.
int SixtiethOfAnInch(int unitsPerInch, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    // At 600 units per inch and scale 1/2 this is 600 / 120 = 5 units; at 150 and scale 1/1 it is
    // 2.5, which becomes 3. The limits are applied before the cast because converting a double too
    // large for an int is undefined.
    const double units = double(numerator) * unitsPerInch / (double(denominator) * 60.0);
    return units <= 0 ? 0 : units >= 1.0e6 ? 1000000 : int(units + 0.5);
}

CBrush* StockBrush(int index)
{
    // A stock object belongs to the system. FromHandle gives a temporary wrapper, so the result is
    // for immediate use and must not be deleted or stored.
    return CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(index)));
}

} // namespace

// ---------------------------------------------------------------- CMergeField

CMergeField::CMergeField()
{
    SetDefaults();
}

// Besides serving the constructor, this runs before a settings string is read, so a new member
// must be given its default here or it starts undefined and survives from an earlier load.
void CMergeField::SetDefaults()
{
    m_strId.Empty();
    m_x = MergeLength(1);
    m_y = MergeLength(1);
    m_width = MergeLength(1);
    m_height = MergeLength(0.25);
    m_nPosition = 4;
    m_strStyleName = kMergeFieldDefaultStyle;
    m_nKind = kMergeAskText;
    m_nFieldReference = 0;
    m_nRendition = kMergeText;
    m_nFlags = 0;
    m_flagRendition.Reset();
    m_textRendition.Reset();
    m_multiTextRendition.Reset();
    std::apply([](auto&... source) { (source.SetDefaults(), ...); }, m_sources);
    m_layoutRect.SetRectEmpty();
    m_deviceRect.SetRectEmpty();
    m_nFlagValue = 0;
    m_strValue.Empty();
    m_textStyle.Reset();
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    m_nAverageCharWidth = 0;
    m_nCharHeight = 0;
    m_nResolved = 0;
}

// Value, font and rectangles keep what the target had before, so a copied field has to go through
// AddPrompts and ReadAnswers again before its value fits the new settings.
void CMergeField::CopyFrom(const CMergeField& other)
{
    if (&other == this)
        return;
    m_strId = other.m_strId;
    m_x = other.m_x;
    m_y = other.m_y;
    m_width = other.m_width;
    m_height = other.m_height;
    m_nPosition = other.m_nPosition;
    m_strStyleName = other.m_strStyleName;
    m_nKind = other.m_nKind;
    m_nFieldReference = other.m_nFieldReference;
    m_nRendition = other.m_nRendition;
    m_nFlags = other.m_nFlags;
    m_flagRendition.CopyFrom(other.m_flagRendition);
    m_textRendition.CopyFrom(other.m_textRendition);
    m_multiTextRendition.CopyFrom(other.m_multiTextRendition);
    ForEachPair(
        m_sources, other.m_sources, [](auto& mine, const auto& theirs) { mine.CopyFrom(theirs); }, kSourceIndexes);
}

BOOL CMergeField::IsEqual(const CMergeField& other) const
{
    // Ids are compared with letter case here, although FindById ignores it: "Name" and "NAME" make
    // two fields unequal.
    if (m_strId != other.m_strId || m_x.Compare(other.m_x) != 0 || m_y.Compare(other.m_y) != 0 ||
        m_width.Compare(other.m_width) != 0 || m_height.Compare(other.m_height) != 0 ||
        m_nPosition != other.m_nPosition || m_strStyleName != other.m_strStyleName || m_nKind != other.m_nKind ||
        m_nFieldReference != other.m_nFieldReference || m_nRendition != other.m_nRendition ||
        m_nFlags != other.m_nFlags || !m_flagRendition.IsEqual(other.m_flagRendition) ||
        !m_textRendition.IsEqual(other.m_textRendition) || !m_multiTextRendition.IsEqual(other.m_multiTextRendition))
        return FALSE;
    bool same = true;
    // ForEachPair wants a modifiable first tuple, hence the cast; the step only compares and
    // changes nothing. Once same is false the remaining sources are still visited, but their
    // IsEqual is no longer called.
    auto& mine = const_cast<CMergeField*>(this)->m_sources;
    ForEachPair(
        mine, other.m_sources, [&same](auto& a, const auto& b) { same = same && a.IsEqual(b); }, kSourceIndexes);
    return same;
}

CMergeDataSourceBase* CMergeField::GetDataSource(int index)
{
    if (index < 0 || index >= kMergeSourceCount)
        return nullptr;
    return SourceAt(m_sources, index, kSourceIndexes);
}

const CMergeDataSourceBase* CMergeField::GetDataSource(int index) const
{
    return const_cast<CMergeField*>(this)->GetDataSource(index);
}

// One version letter, 11 settings, 3 renditions and 18 sources make the 33 elements of version
// "c". Each rendition and source puts its own encoded string in as a single element. Adding,
// dropping or moving one calls for a new version letter, because the reader tells the forms apart
// by letter and count.
CString CMergeField::GetSettingsString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(m_strId);
    list.Add(FormatMeasurement(m_x));
    list.Add(FormatMeasurement(m_y));
    list.Add(FormatMeasurement(m_width));
    list.Add(FormatMeasurement(m_height));
    list.Add(CompassPositionName(m_nPosition));
    list.Add(m_strStyleName);
    list.Add(IntToText(m_nKind));
    list.Add(UIntToText(m_nFieldReference));
    list.Add(IntToText(m_nRendition));
    list.Add(UIntToText(m_nFlags));
    list.Add(m_flagRendition.GetSettingsString());
    list.Add(m_textRendition.GetSettingsString());
    list.Add(m_multiTextRendition.GetSettingsString());
    for (int i = 0; i < kMergeSourceCount; ++i)
        list.Add(GetDataSource(i)->GetSettingsString());
    return EncodeStringList(list);
}

BOOL CMergeField::SetFromSettingsString(const char* text)
{
    // Gives every setting that an older version lacks a defined value. After a FALSE the field
    // holds a mixture of what was read and defaults, so the caller should discard it, as the
    // list's reader does.
    SetDefaults();
    CStringArray list;
    if (!DecodeStringList(text, list, kFieldElementsC + 1) || list.GetSize() == 0)
        return FALSE;
    const int count = static_cast<int>(list.GetSize());
    const CString& version = list[0];
    // Letter and count must agree. This is what keeps the at++ reads below inside the list, since
    // none of them checks the size: "a" uses 1 + 10 + 3 + 17 = 31 elements, "b" one source more.
    const bool a = version == "a" && count == kFieldElementsA;
    const bool b = version == "b" && count == kFieldElementsB;
    const bool c = version == "c" && count == kFieldElementsC;
    if (!a && !b && !c)
        return FALSE;
    int at = 1;
    m_strId = list[at++];
    if (!ReadMergeLength(list[at++], m_x) || !ReadMergeLength(list[at++], m_y) ||
        !ReadMergeLength(list[at++], m_width) || !ReadMergeLength(list[at++], m_height))
        return FALSE;
    if (!ParseCompassPosition(list[at++], &m_nPosition))
        return FALSE;
    m_strStyleName = list[at++];
    if (!ReadInRange(list[at++], 0, kMergeSourceKindCount - 1, m_nKind))
        return FALSE;
    // UINT and DWORD are different types to the compiler even though both have 32 bits, so the
    // number is read into a UINT and then assigned.
    UINT reference = 0;
    if (!TextToUInt32Checked(list[at++], &reference))
        return FALSE;
    m_nFieldReference = reference;
    if (!ReadInRange(list[at++], 0, kMergeRenditionCount - 1, m_nRendition))
        return FALSE;
    // The flags stand between the rendition number and the rendition strings. For "a" and "b" the
    // position must not advance here, or every later element would be read one place off.
    if (c) {
        UINT flags = 0;
        if (!TextToUInt32Checked(list[at++], &flags))
            return FALSE;
        m_nFlags = flags;
    }
    if (!m_flagRendition.SetFromSettingsString(list[at++]) || !m_textRendition.SetFromSettingsString(list[at++]) ||
        !m_multiTextRendition.SetFromSettingsString(list[at++]))
        return FALSE;
    // Version "a" came before the custom flag source.
    const int sources = a ? kMergeSourceCount - 1 : kMergeSourceCount;
    for (int i = 0; i < sources; ++i)
        if (!GetDataSource(i)->SetFromSettingsString(list[at++]))
            return FALSE;
    return TRUE;
}

CString CMergeField::GetSourceDescription(CRecordRegister* reg) const
{
    CString text = SourceKindName(m_nKind);
    // Relies on the field kinds being numbered without a gap, with both ends included; a kind
    // inserted between them gets a field name too.
    if (m_nKind >= kMergeFieldFlag && m_nKind <= kMergeFieldCount)
        text += ": " + GetFieldReferenceName(reg, m_nFieldReference);
    return text;
}

CString CMergeField::GetDescription(CRecordRegister* reg) const
{
    CString text;
    text.Format("%s, %s, ", m_strId.GetString(), GetSourceDescription(reg).GetString());
    if (m_nFlags & kMergeFieldHidden)
        text += "(hidden) ";
    CString place;
    place.Format("%s, x=%s, y=%s, w=%s. h=%s", RenditionName(m_nRendition), FormatMeasurement(m_x).GetString(),
                 FormatMeasurement(m_y).GetString(), FormatMeasurement(m_width).GetString(),
                 FormatMeasurement(m_height).GetString());
    return text + place;
}

// A reference packs a link field and a field; with link 0 the field belongs to the record itself,
// otherwise to the linked record type.
void CMergeField::ValidateFieldReference(CRecordRegister* reg)
{
    int link = MergeReferenceLink(m_nFieldReference);
    int field = MergeReferenceField(m_nFieldReference);
    // An empty reference needs no check, and without a register or field table there is nothing to
    // check against, so the reference and the kind stay as they are.
    if ((link == 0 && field == 0) || !reg || !reg->m_pFieldTable)
        return;
    const CFieldTable& table = *reg->m_pFieldTable;
    if (link != 0) {
        CRecordRegister* linked = nullptr;
        if (table.HasField(link) && table.GetFieldKind(link) == FieldKindLink)
            linked = CFieldDataSource::GetLinkedRegister(reg, link);
        // The field number has a meaning only in the linked record type, so when the link fails
        // the field goes with it. A valid link with field 0 is kept.
        if (!linked)
            link = field = 0;
        else if (field != 0 && (!linked->m_pFieldTable || !linked->m_pFieldTable->HasField(field)))
            link = field = 0;
    } else if (!table.HasField(field)) {
        field = 0;
    }
    // The checks either leave both parts alone or end with both at 0, so a reference that passes
    // never has to be packed again. If link 5 is sound but its record type lacks field 9, both
    // become 0 and the kind changes to text.
    if (link == 0 && field == 0) {
        m_nFieldReference = 0;
        m_nKind = kMergeFieldText;
    }
}

CMergeTextPaint CMergeField::MakePaint(const MergeFieldDrawing& drawing, const CRect& rect, COLORREF colour) const
{
    CMergeTextPaint paint;
    // Points at the field's own LOGFONT, so the paint must not outlive the field. Font and sizes
    // are those of the last AddPrompts call, and all zero before the first.
    paint.font = &m_logFont;
    paint.averageCharWidth = m_nAverageCharWidth;
    paint.charHeight = m_nCharHeight;
    paint.position = m_nPosition;
    paint.dc = drawing.dc;
    paint.rect = rect;
    paint.clip = drawing.clip;
    paint.drawFlags = UINT(drawing.drawFlags);
    paint.extra = drawing.extra;
    paint.unitsPerInchX = drawing.unitsPerInchX;
    paint.unitsPerInchY = drawing.unitsPerInchY;
    paint.scaleNumX = drawing.scaleNumX;
    paint.scaleNumY = drawing.scaleNumY;
    paint.scaleDenX = drawing.scaleDenX;
    paint.scaleDenY = drawing.scaleDenY;
    paint.colour = colour;
    paint.boxColour = drawing.boxColour;
    return paint;
}

// Paints from the back forwards: white ground, frame, design tint with outline and Id, then the
// value. The steps share rect, so changing their order also changes where things land.
void CMergeField::Draw(const MergeFieldDrawing& drawing)
{
    CDC* dc = drawing.dc;
    if (!dc)
        return;
    COLORREF colour = m_textStyle.m_style.m_colour;
    if (colour == COLOUR_DEFAULT)
        colour = GetDefaultTextColour(dc);
    CRect rect = drawing.rect;
    const bool hidden = (m_nFlags & kMergeFieldHidden) != 0;
    if (!hidden) {
        if (m_nFlags & kMergeFieldOpaque)
            dc->FillRect(&rect, StockBrush(WHITE_BRUSH));
        if (m_nFlags & kMergeFieldFramed) {
            const int fx = SixtiethOfAnInch(drawing.unitsPerInchX, drawing.scaleNumX, drawing.scaleDenX);
            const int fy = SixtiethOfAnInch(drawing.unitsPerInchY, drawing.scaleNumY, drawing.scaleDenY);
            FillFrame(dc, rect, fx, fy, StockBrush(BLACK_BRUSH));
            // From here on rect is the inside of the frame, so the tint, the Id and the value do
            // not cover the frame.
            rect.DeflateRect(fx, fy);
        }
    }
    if (IsFormDesignMode()) {
        // Restoring brings back the colours and also takes the tint brush out of the device
        // context before its destructor runs; GDI does not delete a brush that is still selected.
        const int saved = dc->SaveDC();
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(RGB(255, 255, 255));
        dc->SetBkMode(TRANSPARENT);
        CBrush tint;
        CBrush* brush = tint.CreateSolidBrush(hidden ? kMergeHiddenFieldTint : kMergeFieldTint)
            ? &tint
            : CBrush::FromHandle(GetSysColorBrush(15));
        dc->SelectObject(brush);
        // With AND, white under the tint of 0x00E0FFFF turns into that tint while black stays
        // black, so what was already painted beneath remains readable.
        dc->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), kTintRop);
        dc->RestoreDC(saved);

        // Bits per pixel times planes is the full colour depth: 24 x 1 counts as colour, 1 x 1
        // does not. Draw flag 4 takes the colour outline whatever the device.
        const bool colourDevice = dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES) > 1;
        const COLORREF outline =
            ((drawing.drawFlags & 4) || colourDevice) ? kMergeOutlineColour : kMergeMonoOutlineColour;
        CBrush outlineBrush;
        if (outlineBrush.CreateSolidBrush(outline))
            dc->FrameRect(&rect, &outlineBrush);
        const int labelSaved = dc->SaveDC();
        dc->SetTextColor(outline);
        dc->SetBkMode(TRANSPARENT);
        if (g_fontGuiSmallBold.GetSafeHandle())
            dc->SelectObject(&g_fontGuiSmallBold);
        dc->SelectStockObject(HOLLOW_BRUSH);
        DrawTextAligned(dc, rect, m_strId, 5, kIdTextFlags);
        dc->RestoreDC(labelSaved);
    }
    // A hidden field thus shows only its tint, outline and Id in design mode, and nothing at all
    // outside it.
    if (hidden)
        return;
    // On the canvas, values only known when the form is output show as a pink "?".
    const CMergeDataSourceBase* source = GetActiveSource();
    bool placeholder = false;
    // Flag 4 must be set for any "?". Kinds numbered below kMergeCustomText then always show it;
    // the others do so only if their source asks a question or reads a field of the alternate
    // record, and flag 8 switches that second case off. The test depends on the order of the kind
    // numbers.
    if (drawing.drawFlags & 4) {
        if (m_nKind < kMergeCustomText)
            placeholder = true;
        else if (!(drawing.drawFlags & 8) && source &&
                 (source->m_bAsks || (source->m_bReadsField && (source->m_nFlags & kMergeAlternateRecord))))
            placeholder = true;
    }
    if (m_nRendition == kMergeFlagGraphic) {
        // The mark is drawn first so that the "?" lies on top of it.
        m_flagRendition.Draw(m_nFlagValue, dc, rect, colour, placeholder ? 1 : 3);
        if (placeholder)
            DrawTextBlock("?", MakePaint(drawing, rect, kMergePlaceholderColour), 0, 0, 0);
        return;
    }
    const CMergeTextPaint paint = MakePaint(drawing, rect, placeholder ? kMergePlaceholderColour : colour);
    // The "?" is only painted; m_strValue keeps its text, so GetValueText never returns the
    // placeholder.
    const CString value = placeholder ? CString("?") : m_strValue;
    if (m_nRendition == kMergeMultiText)
        m_multiTextRendition.Draw(value, paint);
    else
        m_textRendition.Draw(value, paint);
}

BOOL CMergeField::AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts,
                             DWORD outputFlags, const char* formKey)
{
    // Clears what the previous record left, since the source may not write a value at this stage
    // and Draw would otherwise show the old one.
    m_nFlagValue = 2;
    m_strValue.Empty();
    m_textStyle.Reset();
    const CMapStringToString* styles = nullptr;
    // Without a register, or with a document of another class, styles stays null and the style is
    // resolved from its name alone.
    if (auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr)
        styles = &doc->GetTextStyles().m_settings;
    ResolveTextStyle(m_textStyle.m_style, styles, m_strStyleName);
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    m_nAverageCharWidth = m_nCharHeight = 0;
    if (dc) {
        // The font object lives only in this block; what lasts is the LOGFONT and the two sizes,
        // which MakePaint passes on. With no device context they stay zero.
        CFont font;
        TEXTMETRIC metrics{};
        CreateTextStyleFont(m_textStyle.m_style, dc, &m_logFont, font, metrics, 1.0);
        m_nAverageCharWidth = metrics.tmAveCharWidth;
        m_nCharHeight = metrics.tmHeight;
    }
    CMergeDataSourceBase* source = GetActiveSource();
    return source->AddPrompts(box, dc, reg, record, m_nFieldReference, prompts, outputFlags, formKey, m_strId,
                              m_nFlagValue, m_strValue);
}

BOOL CMergeField::ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts,
                              DWORD outputFlags, const char* formKey)
{
    // The flag value and text go in by reference, so the source writes straight into the members
    // that Draw reads.
    return GetActiveSource()->ReadAnswers(box, dc, reg, record, m_nFieldReference, prompts, outputFlags, formKey,
                                          m_strId, m_nFlagValue, m_strValue);
}

// Works entirely on the caller's reference, id, flag and text. The field's own value stays
// untouched, so this can be called without disturbing what is about to be drawn.
BOOL CMergeField::GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                           DWORD outputFlags, const char* formKey, const char* id, int& flag, CString& text)
{
    return GetActiveSource()->GetValue(box, reg, record, fieldReference, outputFlags, formKey, id, flag, text);
}

BOOL CMergeField::AsksQuestion()
{
    return GetActiveSource()->AsksQuestion();
}

BOOL CMergeField::UsesAlternateRecord()
{
    return GetActiveSource()->UsesAlternateRecord();
}

void CMergeField::ScaleRendition(double sx, double sy)
{
    // A flag mark has no branch here, so its settings stay as they are; Draw gives it the field's
    // rectangle to fill.
    if (m_nRendition == kMergeText)
        m_textRendition.Scale(sx, sy);
    else if (m_nRendition == kMergeMultiText)
        m_multiTextRendition.Scale(sx, sy);
}

// ---------------------------------------------------------------- CMergeFieldList

CMergeFieldList::~CMergeFieldList()
{
    DeleteAllFields();
}

// The destructor deletes every pointer held, so a field must come from new and be in one list
// only, and only once. Null is ignored.
void CMergeFieldList::Add(CMergeField* field)
{
    if (field)
        m_fields.Add(field);
}

BOOL CMergeFieldList::Remove(CMergeField* field)
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_fields[i] == field) {
            // From here the caller owns the field. Its Id stays among the selected Ids, and as the
            // current Id, until those are changed separately.
            m_fields.RemoveAt(i);
            return TRUE;
        }
    return FALSE;
}

CMergeField* CMergeFieldList::FindById(const char* id) const
{
    if (!id || !*id)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (m_fields[i]->m_strId.CompareNoCase(id) == 0)
            return m_fields[i];
    return nullptr;
}

void CMergeFieldList::DeleteAllFields()
{
    for (int i = 0; i < GetCount(); ++i)
        delete m_fields[i];
    // Drops the pointers just deleted. The current and selected Ids survive this call; Reset
    // clears them as well.
    m_fields.RemoveAll();
}

void CMergeFieldList::Reset()
{
    DeleteAllFields();
    m_strCurrentId.Empty();
    m_selectedIds.RemoveAll();
}

void CMergeFieldList::CopyFrom(const CMergeFieldList& other)
{
    // Without this test, copying a list to itself would delete the fields it is about to read.
    if (&other == this)
        return;
    DeleteAllFields();
    for (int i = 0; i < other.GetCount(); ++i) {
        // Every field is made anew, so the lists share nothing, and pointers into the old contents
        // of this list are no longer valid.
        auto* field = new CMergeField;
        field->CopyFrom(*other.m_fields[i]);
        m_fields.Add(field);
    }
    m_strCurrentId = other.m_strCurrentId;
    m_selectedIds.Copy(other.m_selectedIds);
}

// Order counts: fields and selected Ids are compared position by position, and a different current
// Id alone makes two lists unequal.
BOOL CMergeFieldList::IsEqual(const CMergeFieldList& other) const
{
    if (GetCount() != other.GetCount() || m_strCurrentId != other.m_strCurrentId ||
        m_selectedIds.GetSize() != other.m_selectedIds.GetSize())
        return FALSE;
    for (int i = 0; i < GetCount(); ++i)
        if (!m_fields[i]->IsEqual(*other.m_fields[i]))
            return FALSE;
    for (int i = 0; i < m_selectedIds.GetSize(); ++i)
        if (m_selectedIds[i] != other.m_selectedIds[i])
            return FALSE;
    return TRUE;
}

CString CMergeFieldList::GetSettingsString() const
{
    CStringArray list;
    list.Add("d");
    list.Add(IntToText(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
        list.Add(m_fields[i]->GetSettingsString());
    list.Add(m_strCurrentId);
    list.Add(EncodeStringList(m_selectedIds));
    return EncodeStringList(list);
}

BOOL CMergeFieldList::SetFromSettingsString(const char* text)
{
    DeleteAllFields();
    Reset();
    CStringArray list;
    // One more than the most a sound list holds, so a longer one shows.
    if (!DecodeStringList(text, list, kMaxMergeFields + 5) || list.GetSize() < 4 || list[0] != "d")
        return FALSE;
    int count = 0;
    // Two fields make 2 + 4 = 6 elements: letter, count, two fields, current Id and selected Ids.
    // The exact match is what lets the code below index the list without further checks.
    if (!TextToInt32(list[1], &count) || count < 0 || count > kMaxMergeFields || list.GetSize() != count + 4)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        auto* field = new CMergeField;
        if (!field->SetFromSettingsString(list[2 + i])) {
            // The field is not in the list yet, so nothing else would delete it.
            delete field;
            return FALSE;
        }
        m_fields.Add(field);
    }
    m_strCurrentId = list[2 + count];
    CStringArray selected;
    // Fails after the fields and the current Id are already in place; they stay, with no Id
    // selected.
    if (!DecodeStringList(list[3 + count], selected, kMaxMergeFields + 1) || selected.GetSize() > kMaxMergeFields)
        return FALSE;
    m_selectedIds.Copy(selected);
    return TRUE;
}

void CMergeFieldList::MoveAll(double dx, double dy)
{
    for (int i = 0; i < GetCount(); ++i) {
        CMergeField& field = *m_fields[i];
        const double x = field.m_x.ToDouble(), y = field.m_y.ToDouble();
        const double width = field.m_width.ToDouble(), height = field.m_height.ToDouble();
        field.m_x = MergeLength(x + dx);
        field.m_y = MergeLength(y + dy);
        // In exact arithmetic this is just the old width: x 1, width 2 and dx 0.5 give 3.5 - 1.5 =
        // 2. MergeLength rounds off what the floating-point subtraction leaves over.
        field.m_width = MergeLength((x + width + dx) - (x + dx));
        field.m_height = MergeLength((y + height + dy) - (y + dy));
    }
}

void CMergeFieldList::ScaleAll(double sx, double sy)
{
    for (int i = 0; i < GetCount(); ++i) {
        CMergeField& field = *m_fields[i];
        const double x = field.m_x.ToDouble(), y = field.m_y.ToDouble();
        const double width = field.m_width.ToDouble(), height = field.m_height.ToDouble();
        field.m_x = MergeLength(x * sx);
        // The old position and size were read into locals first, because the position is
        // overwritten here and the sizes below need both the old and the new one. With x 1, width
        // 2 and sx 1.5 the edges go to 1.5 and 4.5, so the width becomes 3.
        field.m_y = MergeLength(y * sy);
        // The far edges scale too, so neighbouring fields still meet.
        field.m_width = MergeLength(sx * (x + width) - field.m_x.ToDouble());
        field.m_height = MergeLength(sy * (y + height) - field.m_y.ToDouble());
        field.ScaleRendition(sx, sy);
    }
}

void CMergeFieldList::AddSelectedId(const char* id)
{
    m_selectedIds.Add(id ? id : "");
    // IsEqual compares by position, so without sorting the order of selection would count. A null
    // id is stored as an empty one, and an Id added twice is held twice.
    SortStringArray(&m_selectedIds, TRUE);
}

void CMergeFieldList::RemoveSelectedId(const char* id)
{
    // Removes the first match only, letter case included, so an Id added twice has to be removed
    // twice. An unknown Id changes nothing.
    for (int i = 0; i < m_selectedIds.GetSize(); ++i)
        if (m_selectedIds[i] == (id ? id : "")) {
            m_selectedIds.RemoveAt(i);
            return;
        }
}

CString GetFieldReferenceName(CRecordRegister* reg, DWORD reference)
{
    if (!reg)
        return CString();
    const int link = MergeReferenceLink(reference);
    const int field = MergeReferenceField(reference);
    CRecordRegister* fieldRegister = reg;
    CString name;
    // The name grows from left to right: the link field's name, then the field's name as the
    // linked record type knows it. If that register cannot be had, the result ends after the
    // link's name and its comma.
    if (link != 0) {
        name = reg->GetFieldName(link) + ", ";
        fieldRegister = CFieldDataSource::GetLinkedRegister(reg, link);
        if (!fieldRegister)
            return name;
    }
    name += fieldRegister->GetFieldName(field);
    // HasField is asked before GetFieldKind, so the kind is only looked up for a field the table
    // has. When the target register or its table is missing, the name simply goes without the
    // record type.
    if (field != 0 && fieldRegister->m_pFieldTable && fieldRegister->m_pFieldTable->HasField(field) &&
        fieldRegister->m_pFieldTable->GetFieldKind(field) == FieldKindLink) {
        CRecordRegister* target = CFieldDataSource::GetLinkedRegister(fieldRegister, field);
        if (target && target->m_pFieldTable)
            name += ", " + target->m_pFieldTable->m_strSingular;
    }
    return name;
}
