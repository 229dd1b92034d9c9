/*
 * Generates the built-in forms of a custom form type by combining a short list of elements into
 * page layouts. Each element is a semicolon-separated definition text; the Build...ElementDef
 * functions write it and CreateWizardElementBox turns it back into a box. PopulateBuiltInForms
 * lists the permitted headers and bodies by bit masks and partners, and BuildWizardLayouts sizes,
 * names and adds one form for each pair. The elements, masks and partners must therefore be set
 * before the forms are generated. The registration functions at the end fill in these lists for
 * the animal types.
 */
#include "forms/types/custom_form_type.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "forms/boxes/box_text.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "platform/windows/cursor.h"
#include "store/fields/record_type_forms.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CCustomDocumentFormType, CDocumentFormType)

namespace {

// What a layout code stands for: the name that goes into the form's name, and the printer
// configuration used when the caller gives none and the header has at most three boxes.
struct LayoutInfo {
    const char* name;
    const char* printerConfig;
};

// The index is the layout code, and the switch in BuildWizardLayouts uses the same codes for the
// geometry. Reordering the rows alone would give forms the wrong name and paper orientation.
const LayoutInfo kLayouts[kWizardLayoutCount] = {
    {"1 Box", "Default-Portrait"},
    {"2 Boxes Horizontally", "Default-Landscape"},
    {"2 Boxes Vertically", "Default-Portrait"},
    {"3 Boxes Style A", "Default-Landscape"},
    {"3 Boxes Style B", "Default-Portrait"},
    {"4 Boxes", "Default-Portrait"},
};

// What a text or multipart text element shows until the user writes their own.
const char kPlaceholderText[] = "To change this text, use Design Mode:\r\n1. Select {b+}Design Mode{b-} from the "
                                "{b+}Form{b-} menu.\r\n2. Double-click this text.";
const char kDefaultElementStyle[] = "Normal";
// The spacing between neighbouring boxes, in percent of the printable page.
constexpr double kGapPercent = 2;

// The table is a local static, so it is constructed on first use and a maker can be installed
// during start-up whatever the order of initialisation. Keys are upper-case codes, as UpperCode
// makes them.
std::map<std::string, WizardElementBoxMaker>& Makers()
{
    static std::map<std::string, WizardElementBoxMaker> makers;
    return makers;
}

// Changes only a to z, independent of the locale, so a code is matched the same way when a maker
// is installed and when a definition is read.
std::string UpperCode(const CString& code)
{
    std::string text(code.GetString());
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The common head of every definition: id; caption; framed; width; height; kind.
CString ElementHead(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                    const char* kind)
{
    // Example: id "Logo", caption "Logo", framed, weights 1 and 1 give "Logo;Logo;t;1;1;" followed
    // by the kind. The reader splits at semicolons, so the id and caption must not contain one.
    CString text;
    text += id ? id : "";
    text += ";";
    text += caption ? caption : "";
    text += ";";
    text += framed ? "t" : "f";
    text += ";";
    text += IntToText(widthWeight, 0);
    text += ";";
    text += IntToText(heightWeight, 0);
    text += ";";
    text += kind;
    return text;
}

// Puts the separator in front, so fields can be appended one after another to the head. A null
// text still adds an empty field, which keeps the later fields at their positions.
CString Field(const char* text)
{
    CString field(";");
    field += text ? text : "";
    return field;
}

// Runs on the complete text, so a term such as ~Animal~ is expanded in the id, the caption and the
// kind's own fields alike. Each builder returns through here.
CString Finish(const CString& text)
{
    return ExpandedTerms(text);
}

// Both pedigree kinds share this field order after the head: the number of generations, then four
// prefixes. Only the kind code tells the two apart.
CString PedigreeElement(const char* kind, const char* id, const char* caption, BOOL framed, int widthWeight,
                        int heightWeight, int generations, const char* p1, const char* p2, const char* p3,
                        const char* p4)
{
    CString text = ElementHead(id, caption, framed, widthWeight, heightWeight, kind);
    text += Field(IntToText(generations, 0));
    text += Field(p1);
    text += Field(p2);
    text += Field(p3);
    text += Field(p4);
    return Finish(text);
}

// A field past the end reads as empty, so a definition may stop early and each reader falls back
// to its default. It serves the head's fields as well as those of the kind.
CString KindField(const CStringArray& fields, int i)
{
    return i < fields.GetSize() ? fields[i] : CString();
}

// A percentage of the page (5 places, worked out in double precision).
CBoxPosition PagePercent(double percent)
{
    CBoxPosition position;
    position.m_nMode = PercentOfPage;
    position.m_percentage.FromDouble(percent);
    return position;
}

// A percentage of another box's width or height.
CBoxPosition BoxPercent(double percent, int boxId)
{
    CBoxPosition position = PagePercent(percent);
    position.m_nMode = PercentOfBox;
    position.m_nBoxId = boxId;
    return position;
}

// Zero is written as a percentage of the page, in the same mode as the gaps, for boxes that sit
// directly on a margin or on another box's edge.
CBoxPosition NoSpacing()
{
    return PagePercent(0);
}

// Also carries an element's size weights: CreateWizardElementBox stores them as fixed amounts, and
// BuildWizardLayouts reads them with Weight before it replaces them with percentages.
CBoxPosition FixedInches(int amount)
{
    CBoxPosition position;
    position.m_nMode = FixedAmount;
    position.m_length.FromDouble(double(amount));
    return position;
}

int Weight(const CBoxPosition& position)
{
    // The fixed amounts the element gave are weights; a damaged or zero weight counts one.
    const double value = position.m_nMode == FixedAmount ? position.m_length.ToDouble() : 1.0;
    // The result is at least 1, so sums of weights used as divisors cannot be zero. A stored 2
    // gives 2, while 0, -3 or a value of a million and more gives 1.
    return value >= 1.0 && value < 1e6 ? int(value) : 1;
}

} // namespace

// An unknown code gives an empty text, not null, so the result can be appended to a string
// unchecked.
const char* WizardLayoutName(int layoutCode)
{
    return layoutCode >= 0 && layoutCode < kWizardLayoutCount ? kLayouts[layoutCode].name : "";
}

const char* WizardLayoutPrinterConfig(int layoutCode)
{
    return layoutCode >= 0 && layoutCode < kWizardLayoutCount ? kLayouts[layoutCode].printerConfig : "";
}

// ---- Element definitions ------------------------------------------------------------------

CString BuildLogoElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight)
{
    return Finish(ElementHead(id, caption, framed, widthWeight, heightWeight, kWizardLogoElement));
}

// Writes the style, the position's name and the text after the head. An empty style or text is
// allowed and is replaced by the default when the box is made. The text is read back as a single
// field, so it must not contain a semicolon.
CString BuildTextElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                            const char* style, int position, const char* text)
{
    CString def = ElementHead(id, caption, framed, widthWeight, heightWeight, kWizardTextElement);
    def += Field(style);
    // The position is checked against 0 to 8 before it is turned into a name; any other number is
    // written as the default position.
    def += Field(CompassPositionName(position >= 0 && position <= 8 ? position : kDefaultTextPosition));
    def += Field(text);
    return Finish(def);
}

// The style is the only field of this kind. The text isn't part of the definition: the box starts
// with the placeholder in one area.
CString BuildMultipartTextElementDef(const char* id, const char* caption, BOOL framed, int widthWeight,
                                     int heightWeight, const char* style)
{
    CString def = ElementHead(id, caption, framed, widthWeight, heightWeight, kWizardMultipartTextElement);
    def += Field(style);
    return Finish(def);
}

CString BuildDetailsElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                               int detailsKind, const char* prefix)
{
    CString def = ElementHead(id, caption, framed, widthWeight, heightWeight, kWizardDetailsElement);
    def += Field(FormatRelationLetter(detailsKind));
    def += Field(prefix);
    return Finish(def);
}

// Writes the prefix and then the picture number. When the definition is read, a number that is
// missing, unreadable or below 1 becomes 1.
CString BuildPictureElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                               const char* prefix, int pictureNumber)
{
    CString def = ElementHead(id, caption, framed, widthWeight, heightWeight, kWizardPictureElement);
    def += Field(prefix);
    def += Field(IntToText(pictureNumber, 0));
    return Finish(def);
}

CString BuildAncestorsElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                                 int generations, const char* prefix1, const char* prefix2, const char* prefix3,
                                 const char* prefix4)
{
    return PedigreeElement(kWizardAncestorsElement, id, caption, framed, widthWeight, heightWeight, generations,
                           prefix1, prefix2, prefix3, prefix4);
}

CString BuildCircularAncestorsElementDef(const char* id, const char* caption, BOOL framed, int widthWeight,
                                         int heightWeight, int generations, const char* prefix1,
                                         const char* prefix2, const char* prefix3, const char* prefix4)
{
    return PedigreeElement(kWizardCircularAncestorsElement, id, caption, framed, widthWeight, heightWeight,
                           generations, prefix1, prefix2, prefix3, prefix4);
}

// ---- Element boxes ------------------------------------------------------------------------

BOOL SetWizardElementBoxMaker(const char* kindCode, WizardElementBoxMaker maker)
{
    // Codes are stored in upper case, so installing "ra" and "RA" sets the same entry.
    const std::string code = UpperCode(kindCode ? kindCode : "");
    // The four codes are handled by CreateWizardElementBox itself before it looks in the table, so
    // a maker installed for one of them would never run. An empty code is refused too, so a
    // definition without a kind always ends as unknown.
    if (code.empty() || code == "L" || code == "ST" || code == "T" || code == "P")
        return FALSE;
    // A later maker replaces the earlier one for its code. A null maker removes the entry, and
    // removing an absent one still counts as success.
    if (maker)
        Makers()[code] = maker;
    else
        Makers().erase(code);
    return TRUE;
}

// Parses the definition in two parts, the six head fields and then the fields of the kind, and
// returns a new box that belongs to the caller. On failure it returns null and gives the reason in
// problem. Both caption and problem may be null, and caption is written only on success. A null
// definition has no kind and so fails as unknown.
CFormBox* CreateWizardElementBox(const char* definition, const DecimalValue& frameLineWidth, CString* caption,
                                 CString* problem)
{
    CStringArray fields;
    // Empty fields must be kept because a field's meaning depends on its position. In
    // "Logo;;t;1;1;L" the caption is empty, but the kind is still field 5.
    SplitStringAtChar(definition ? definition : "", fields, ';', SPLIT_KEEP_EMPTY | SPLIT_TRIM);
    const CString id = KindField(fields, 0);
    const CString ownCaption = KindField(fields, 1);
    // An unreadable flag means unframed. The value is set again after a failed parse, so the
    // result doesn't depend on what the parser left in the variable; the numbers below are treated
    // the same way.
    int framed = 0;
    if (!TextToTriState(KindField(fields, 2), &framed))
        framed = 0;
    int width = 1, height = 1;
    if (!TextToInt32(KindField(fields, 3), &width))
        width = 1;
    if (!TextToInt32(KindField(fields, 4), &height))
        height = 1;
    const std::string kind = UpperCode(KindField(fields, 5));
    CStringArray kindFields;
    // The head takes fields 0 to 5. Copying the rest to a separate array lets each kind, and each
    // installed maker, count its own fields from 0.
    for (int i = 6; i < fields.GetSize(); ++i)
        kindFields.Add(fields[i]);

    CFormBox* box = nullptr;
    BOOL mayFrame = TRUE;
    if (kind == "L") {
        box = new CLogoBox;
    } else if (kind == "ST") {
        CString style = KindField(kindFields, 0);
        if (style.IsEmpty())
            style = kDefaultElementStyle;
        // A missing or misspelt position name isn't an error; the text then goes to the default
        // position.
        int position = kDefaultTextPosition;
        if (!ParseCompassPosition(KindField(kindFields, 1), &position))
            position = kDefaultTextPosition;
        CString text = KindField(kindFields, 2);
        if (text.IsEmpty())
            text = kPlaceholderText;
        auto* textBox = new CTextBox;
        textBox->m_text.m_strStyleName = style;
        textBox->m_text.m_strText = text;
        textBox->m_text.m_nPosition = position;
        textBox->m_text.m_nJustification = 0;
        box = textBox;
    } else if (kind == "T") {
        CString style = KindField(kindFields, 0);
        if (style.IsEmpty())
            style = kDefaultElementStyle;
        auto* multipart = new CMultipartTextBox;
        // Each area gets the style, but only the default position gets the placeholder, so text
        // typed later into another area already has the element's style.
        for (int area = 0; area < kTextAreaCount; ++area)
            multipart->m_settings.m_areas.m_strStyleNames[area] = style;
        multipart->m_settings.m_areas.SetAreaText(kDefaultTextPosition, kPlaceholderText);
        box = multipart;
    } else if (kind == "P") {
        auto* picture = new CPictureBox;
        picture->m_strFieldPrefix = KindField(kindFields, 0);
        int number = 1;
        if (!TextToInt32(KindField(kindFields, 1), &number) || number < 1)
            number = 1;
        picture->m_source.m_nPictureNumber = number;
        picture->m_source.m_strLabel = "<ShortTitledName>";
        box = picture;
    } else {
        // Kinds not built here come from the installed makers. Without a maker the element is
        // reported and left out, so makers must be installed before the forms are generated.
        const auto found = Makers().find(kind);
        if (found == Makers().end() || !found->second) {
            if (problem)
                problem->Format("unknown element kind \"%s\"", KindField(fields, 5).GetString());
            return nullptr;
        }
        // The maker returns a box that this function passes on to its caller, or null when the
        // fields make no sense for its kind.
        box = found->second(kindFields);
        if (!box) {
            if (problem)
                problem->Format("the fields of the element kind \"%s\" do not describe a box",
                                KindField(fields, 5).GetString());
            return nullptr;
        }
        // Pedigrees draw their own lines and are never framed.
        mayFrame = kind != "RA" && kind != "CA";
    }

    // The id becomes the box name before the caption is worked out, because an empty caption falls
    // back to that name. Without an id the box keeps the name it was constructed with.
    if (!id.IsEmpty())
        box->m_props.m_strName = id;
    if (caption)
        *caption = ownCaption.IsEmpty() ? box->m_props.m_strName : ownCaption;
    // These are not real sizes yet: they hold the element's weights until the layout turns them
    // into percentages.
    box->m_props.m_width = FixedInches(width);
    box->m_props.m_height = FixedInches(height);
    if (framed && mayFrame) {
        DecimalValue pad(8);
        pad.FromDouble(0.02);
        box->m_props.m_frame.SetPlainFrame(frameLineWidth, pad, 0);
    }
    return box;
}

// ---- The type -----------------------------------------------------------------------------

// An element's box as made from its definition (null when it cannot be), its caption,
// the reason it could not be made, the pattern its copies are written by (empty when the
// box's definition does not allow one: its copies then write themselves), and the copies
// that written forms handed back.
struct CCustomDocumentFormType::Element {
    // The box made from the definition stays here as the master. Forms receive clones or spares,
    // so its properties remain as the definition gave them.
    std::unique_ptr<CFormBox> box;
    CString caption;
    CString problem;
    CBoxSettingsPattern pattern;
    // Boxes taken back from finished forms, to be reused instead of cloning the master again.
    std::vector<std::unique_ptr<CFormBox>> spare;
};

// Keyed by the full definition text, so equal definitions share one element. An unordered_map
// doesn't move its elements when it grows, so the Element pointers collected for a form stay valid
// while more elements are added.
struct CCustomDocumentFormType::ElementBoxes {
    std::unordered_map<std::string, Element> byDefinition;
};

// Hands out a box for one form, owned by the caller, and sets source to the element it was copied
// from. A null source means the box was made for this form alone and must not be returned to the
// spares. The line width isn't part of the key, so callers must use the same width throughout one
// generation, as BuildWizardLayouts does.
CFormBox* CCustomDocumentFormType::MakeElementBox(const CString& definition, const DecimalValue& frameLineWidth,
                                                  CString* caption, CString* problem, Element** source)
{
    *source = nullptr;
    // Outside PopulateBuiltInForms there is no store of elements, so a form built on its own gets
    // newly made boxes.
    if (!m_elementBoxes)
        return CreateWizardElementBox(definition, frameLineWidth, caption, problem);
    // A definition is parsed only when its entry is new. A failed one keeps its entry without a
    // box, so later requests return null with the stored reason and don't parse it again.
    auto [it, added] = m_elementBoxes->byDefinition.try_emplace(definition.StdString());
    Element& element = it->second;
    if (added) {
        element.box.reset(CreateWizardElementBox(definition, frameLineWidth, &element.caption, &element.problem));
        if (element.box)
            element.pattern.Take(*element.box);
    }
    *caption = element.caption;
    *problem = element.problem;
    if (!element.box)
        return nullptr;
    CFormBox* copy = nullptr;
    if (!element.spare.empty()) {
        // A copy an earlier form placed: only its common properties changed.
        copy = element.spare.back().release();
        // Copying the master's common properties undoes what the previous layout changed: the
        // size, the position and a name altered to be unique. The weights have to be back before
        // the next layout reads them.
        element.spare.pop_back();
        copy->m_props.Copy(element.box->m_props);
    } else {
        // If the clone is not a form box, the code makes a new box from the definition and source
        // stays null, so that box is written without a pattern.
        copy = dynamic_cast<CFormBox*>(element.box->Clone());
        if (!copy)
            return CreateWizardElementBox(definition, frameLineWidth, caption, problem);
    }
    *source = &element;
    return copy;
}

CCustomDocumentFormType::CCustomDocumentFormType(const char* name, LONG category)
{
    m_nConfigureDialogId = kCustomConfigureDialogId;
    m_strTypeName = name ? name : "";
    m_nCategory = category;
    // The type's name fills only the one "%s" of the pattern: a name with "%" in it stays as
    // it is.
    m_strWizardTitle = m_strTypeName + " %sWizard";
    // The type name is only a fallback; a caption that is already set is kept.
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
}

// Defined here because destroying the element store needs the complete type ElementBoxes, which
// exists only in this source file.
CCustomDocumentFormType::~CCustomDocumentFormType() = default;

// Replaces the whole list and makes each element its own partner, so SetPartners must be called
// afterwards or its settings are lost. Definitions beyond kMaxElements are dropped. An empty list
// sets the last index to -1, which makes PopulateBuiltInForms build nothing. The masks are left as
// they are.
void CCustomDocumentFormType::SetElements(const CStringArray& definitions)
{
    m_elementDefs.RemoveAll();
    const int count = std::min<int>(int(definitions.GetSize()), kMaxElements);
    for (int i = 0; i < count; ++i)
        m_elementDefs.Add(definitions[i]);
    m_elementPartners.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        m_elementPartners[std::size_t(i)] = i;
    m_nLastElementIndex = count - 1;
}

// The relation goes one way: a swap needs a second call with the arguments exchanged. Indexes
// outside the current list are ignored.
void CCustomDocumentFormType::SetPartners(int element, int partner)
{
    if (element >= 0 && element < int(m_elementPartners.size()) && partner >= 0 &&
        partner < int(m_elementPartners.size()))
        m_elementPartners[std::size_t(element)] = partner;
}

// Without a callback no combination is rejected. The mask has bit i set when element i is used,
// however often it occurs.
BOOL CCustomDocumentFormType::Rejects(DWORD mask) const
{
    return m_pfnRejectCombination && m_pfnRejectCombination(mask) != 0;
}

// The same element turns up in many generated forms, so a message is kept and printed only the
// first time.
void CCustomDocumentFormType::NoteSkipped(const CString& definition, const CString& problem)
{
    CString line;
    line.Format("%s: element \"%s\" left out: %s", m_strTypeName.GetString(), definition.GetString(),
                problem.GetString());
    for (int i = 0; i < m_skipped.GetSize(); ++i)
        if (m_skipped[i] == line)
            return;
    m_skipped.Add(line);
    // Written with fputs, not as a format string, because the definition may contain "%".
    std::fputs(line.GetString(), stderr);
    std::fputc('\n', stderr);
}

// Pads both lists to the four slots BuildWizardLayouts expects; missing entries stay empty and
// entries after the fourth are ignored. The null printer name leaves the choice of paper to the
// layout.
void CCustomDocumentFormType::BuildLayoutFromLists(const CStringArray& header, int layoutCode,
                                                   const CStringArray& body)
{
    CString h[4], b[4];
    for (int i = 0; i < 4; ++i) {
        if (i < header.GetSize())
            h[i] = header[i];
        if (i < body.GetSize())
            b[i] = body[i];
    }
    BuildWizardLayouts(nullptr, kHeaderHeightPercent, h, layoutCode, b);
}

// Builds one form: a header row, then the body boxes placed by layoutCode, and adds its settings
// to the built-in forms. Returns the form's name, or an empty string when the code is out of range
// or no body box could be made; no form is added then. Empty slots are skipped and the remaining
// boxes move up.
CString CCustomDocumentFormType::BuildWizardLayouts(const char* printerPaperName, int headerHeightPercent,
                                                    const CString header[4], int layoutCode, const CString body[4])
{
    if (layoutCode < 0 || layoutCode >= kWizardLayoutCount)
        return CString();
    DecimalValue lineWidth(8);
    lineWidth.FromDouble(0.005);

    CDocumentForm form;
    form.ResetForm();

    // The header row: boxes side by side across the page, widths by their weights.
    std::vector<CFormBox*> heads;
    // The element each box is a copy of, in the order the boxes are added (null for a box
    // made for this form alone), and the pattern it is written by.
    std::vector<Element*> sources;
    std::vector<const CBoxSettingsPattern*> patterns;
    CString headerName;
    for (int i = 0; i < 4; ++i) {
        if (header[i].IsEmpty())
            continue;
        CString caption, problem;
        Element* source = nullptr;
        CFormBox* box = MakeElementBox(header[i], lineWidth, &caption, &problem, &source);
        // A header element that can't be made is reported and the form is built without it. If
        // none is left, the form counts as having no header and the body gets the full height.
        if (!box) {
            NoteSkipped(header[i], problem);
            continue;
        }
        heads.push_back(box);
        sources.push_back(source);
        patterns.push_back(source && !source->pattern.IsEmpty() ? &source->pattern : nullptr);
        // Header captions are joined as in "Header-Logo+Text".
        headerName += headerName.IsEmpty() ? "Header-" : "+";
        headerName += caption;
    }
    if (heads.empty())
        headerName = "No header";
    const int n = int(heads.size());
    double weightSum = 0;
    for (CFormBox* box : heads)
        weightSum += Weight(box->m_props.m_width);
    int firstHeaderId = 0, previousId = 0;
    for (int i = 0; i < n; ++i) {
        CBoxCommonProperties& p = heads[std::size_t(i)]->m_props;
        // The gaps take 2 percent each, so n boxes share 100 - 2(n - 1) = 102 - 2n percent.
        // Weights 1, 1 and 2 share 96 as 24, 24 and 48, which with two gaps makes 100.
        const double width = Weight(p.m_width) * (102.0 - 2.0 * n) / weightSum;
        p.m_width = PagePercent(width);
        if (i == 0) {
            p.m_horizontal.Set(FromStartMargin, NoSpacing(), 0);
            p.m_vertical.Set(FromStartMargin, NoSpacing(), 0);
            // Only the first box has its own height and vertical position. The others align with
            // its top and take 100 percent of its height, so the row stays even.
            p.m_height = PagePercent(headerHeightPercent);
        } else {
            p.m_horizontal.Set(AfterBox, PagePercent(kGapPercent), previousId);
            p.m_vertical.Set(AlignStarts, NoSpacing(), firstHeaderId);
            p.m_height = BoxPercent(100, firstHeaderId);
        }
        // The id exists only after the box is added, and the next box is placed relative to it.
        // Boxes must therefore be added from left to right.
        previousId = form.AddBox(heads[std::size_t(i)]);
        if (i == 0)
            firstHeaderId = previousId;
    }

    // The body.
    std::vector<CFormBox*> bodies;
    CString bodyName;
    for (int i = 0; i < 4; ++i) {
        if (body[i].IsEmpty())
            continue;
        CString caption, problem;
        Element* source = nullptr;
        CFormBox* box = MakeElementBox(body[i], lineWidth, &caption, &problem, &source);
        if (!box) {
            NoteSkipped(body[i], problem);
            continue;
        }
        bodies.push_back(box);
        // The body's entries follow the header's in both lists. That matches the order in which
        // the boxes are added to the form, which the writing and the return of the boxes rely on.
        sources.push_back(source);
        patterns.push_back(source && !source->pattern.IsEmpty() ? &source->pattern : nullptr);
        if (!bodyName.IsEmpty())
            bodyName += "+";
        bodyName += caption;
    }
    if (bodies.empty())
        return CString();

    // The body gets what the header and the gap below it leave: with a header of 20 percent that
    // is 78.
    const double h = heads.empty() ? 100.0 : 100.0 - headerHeightPercent - kGapPercent;
    // Slots without a box keep weight 1, so the layout still reserves their space. Two boxes side
    // by side with the second missing leave the first at 49 percent. The weights are read now
    // because the layout below overwrites the widths and heights.
    double W[4] = {1, 1, 1, 1}, H[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        W[i] = Weight(bodies[i]->m_props.m_width);
        H[i] = Weight(bodies[i]->m_props.m_height);
    }
    // Gives null for a slot without a box, so each case tests boxes 2 to 4. Box 1 always exists
    // because an empty body has returned already.
    auto props = [&](int i) -> CBoxCommonProperties* {
        return i < int(bodies.size()) ? &bodies[std::size_t(i)]->m_props : nullptr;
    };
    // Box 1: at the left margin, below the header with a gap or at the top margin.
    CBoxCommonProperties* b1 = props(0);
    b1->m_horizontal.Set(FromStartMargin, NoSpacing(), 0);
    if (firstHeaderId)
        b1->m_vertical.Set(AfterBox, PagePercent(kGapPercent), firstHeaderId);
    else
        b1->m_vertical.Set(FromStartMargin, NoSpacing(), 0);
    // The boxes are numbered as they are added, in order, after the header's.
    const int id1 = form.GetBoxCount() + 1;
    // The third box refers to this id. It exists only when the second does, because the boxes are
    // stored without gaps.
    const int id2 = id1 + 1;
    CBoxCommonProperties* b2 = props(1);
    CBoxCommonProperties* b3 = props(2);
    CBoxCommonProperties* b4 = props(3);
    switch (layoutCode) {
    case 0:
        b1->m_height = PagePercent(h);
        b1->m_width = PagePercent(100);
        break;
    case 1: {
        // 98 is the page width less one gap. Weights 1 and 3 give 24.5 and 73.5 percent; the
        // second box sits on the right margin, so the gap is what remains between them.
        const double t = 98.0 / (W[0] + W[1]);
        b1->m_height = PagePercent(h);
        b1->m_width = PagePercent(W[0] * t);
        if (b2) {
            b2->m_width = PagePercent(W[1] * t);
            b2->m_horizontal.Set(FromEndMargin, NoSpacing(), 0);
            b2->m_vertical.Set(AlignStarts, NoSpacing(), id1);
            b2->m_height = BoxPercent(100, id1);
        }
        break;
    }
    case 2: {
        // Same division for the height: with no header and equal weights each box gets 49 percent,
        // and the second stands on the bottom margin.
        const double s = (h - kGapPercent) / (H[0] + H[1]);
        b1->m_height = PagePercent(H[0] * s);
        b1->m_width = PagePercent(100);
        if (b2) {
            b2->m_height = PagePercent(H[1] * s);
            b2->m_vertical.Set(FromEndMargin, NoSpacing(), 0);
            b2->m_horizontal.Set(AlignStarts, NoSpacing(), id1);
            b2->m_width = BoxPercent(100, id1);
        }
        break;
    }
    case 3: {
        // One box above two. The lower row is as tall as its heavier box: with h = 100 and height
        // weights 1, 2 and 1, s is 98 / 3, so box 2 gets about 65.3 percent and box 3 about 32.7,
        // their tops aligned.
        const double s = (h - kGapPercent) / (H[0] + std::max(H[1], H[2]));
        const double t = 98.0 / (W[1] + W[2]);
        b1->m_height = PagePercent(H[0] * s);
        b1->m_width = PagePercent(100);
        if (b2) {
            b2->m_height = PagePercent(H[1] * s);
            b2->m_vertical.Set(AfterBox, PagePercent(kGapPercent), id1);
            b2->m_horizontal.Set(AlignStarts, NoSpacing(), id1);
            b2->m_width = PagePercent(W[1] * t);
        }
        if (b3) {
            b3->m_height = PagePercent(H[2] * s);
            b3->m_vertical.Set(AlignStarts, NoSpacing(), id2);
            b3->m_horizontal.Set(FromEndMargin, NoSpacing(), 0);
            b3->m_width = PagePercent(W[2] * t);
        }
        break;
    }
    case 4: {
        // One box over the full height, with two stacked to its right. The right column is as wide
        // as its heavier box, and both boxes start at the same left edge. The height weight of box
        // 1 plays no part.
        const double t = 98.0 / (W[0] + std::max(W[1], W[2]));
        const double s = (h - kGapPercent) / (H[1] + H[2]);
        b1->m_height = PagePercent(h);
        b1->m_width = PagePercent(W[0] * t);
        if (b2) {
            b2->m_width = PagePercent(W[1] * t);
            b2->m_horizontal.Set(AfterBox, PagePercent(kGapPercent), id1);
            b2->m_vertical.Set(AlignStarts, NoSpacing(), id1);
            b2->m_height = PagePercent(H[1] * s);
        }
        if (b3) {
            b3->m_width = PagePercent(W[2] * t);
            b3->m_horizontal.Set(AlignStarts, NoSpacing(), id2);
            b3->m_height = PagePercent(H[2] * s);
            b3->m_vertical.Set(FromEndMargin, NoSpacing(), 0);
        }
        break;
    }
    case 5: {
        // Two rows of two. Each row is as tall as its heavier box, and each divides its width by
        // its own weights, so the columns need not line up between the rows.
        const double s = (h - kGapPercent) / (std::max(H[0], H[1]) + std::max(H[2], H[3]));
        const double t1 = 98.0 / (W[0] + W[1]);
        const double t2 = 98.0 / (W[2] + W[3]);
        b1->m_height = PagePercent(H[0] * s);
        b1->m_width = PagePercent(W[0] * t1);
        if (b2) {
            b2->m_width = PagePercent(W[1] * t1);
            b2->m_horizontal.Set(FromEndMargin, NoSpacing(), 0);
            b2->m_height = PagePercent(H[1] * s);
            b2->m_vertical.Set(AlignStarts, NoSpacing(), id1);
        }
        if (b3) {
            b3->m_height = PagePercent(H[2] * s);
            b3->m_width = PagePercent(W[2] * t2);
            b3->m_horizontal.Set(FromStartMargin, NoSpacing(), 0);
            // The lower row is placed from the bottom margin, so the shorter box is raised by the
            // difference to align the tops. With h = 100 and height weights 1, 1, 1 and 3, s is
            // 24.5: box 3 is 24.5 tall and raised by 49, so its top is at 73.5, like that of box
            // 4.
            b3->m_vertical.Set(FromEndMargin, H[2] < H[3] ? PagePercent((H[3] - H[2]) * s) : NoSpacing(), 0);
        }
        if (b4) {
            b4->m_height = PagePercent(H[3] * s);
            b4->m_width = PagePercent(W[3] * t2);
            b4->m_horizontal.Set(FromEndMargin, NoSpacing(), 0);
            b4->m_vertical.Set(FromEndMargin, H[3] < H[2] ? PagePercent((H[2] - H[3]) * s) : NoSpacing(), 0);
        }
        break;
    }
    }
    for (CFormBox* box : bodies)
        form.AddBox(box);

    CString printer = printerPaperName ? printerPaperName : "";
    // More than three header boxes need the wide page whatever the body. The count covers boxes
    // that were made, not slots that were filled.
    if (printer.IsEmpty())
        printer = n > 3 ? "Default-Landscape" : WizardLayoutPrinterConfig(layoutCode);
    form.m_pageSettings.m_strPrinterConfig = printer;
    // An element used twice brings the same name twice. The names must be unique before the
    // settings are written below.
    form.MakeBoxNamesUnique();

    // Joined, never formatted: a caption may hold "%".
    CString name = headerName;
    // A Logo header over a single Text box gives "Header-Logo - Body-1 Box - Text".
    name += " - Body-";
    name += WizardLayoutName(layoutCode);
    name += " - ";
    name += bodyName;
    // The patterns must have one entry for each box in the order of adding; a null entry makes
    // that box write itself.
    AddBuiltInForm(name, form.GetSettingsString(patterns.data()), -1, 1, 0);
    if (m_elementBoxes) {
        std::vector<std::unique_ptr<CFormBox>> written;
        // The boxes are taken back only after the form has been written. Those copied from an
        // element become its spares; the others are destroyed with the local list.
        form.ReleaseBoxes(written);
        for (std::size_t i = 0; i < written.size(); ++i)
            if (i < sources.size() && sources[i])
                sources[i]->spare.push_back(std::move(written[i]));
    }
    ++m_nFormsBuilt;
    return name;
}

// Goes through the permitted bodies by layout and joins each with the permitted headers, building
// one form for each pair that passes the checks. The order of the loops is the order in which the
// forms are added.
void CCustomDocumentFormType::PopulateBuiltInForms()
{
    CWaitCursor wait;
    // The element boxes live as long as this generation.
    m_elementBoxes = std::make_unique<ElementBoxes>();
    // Drops the element store on every way out, including the early return and an exception.
    // MakeElementBox treats its absence as a sign that no generation is running.
    struct Forget {
        std::unique_ptr<ElementBoxes>& boxes;
        ~Forget() { boxes.reset(); }
    } forget{m_elementBoxes};
    m_nHeaderCount = 0;
    m_nFormsBuilt = 0;
    // The smallest of the limits wins, so an index up to last is valid in m_elementDefs. Bit i in
    // the masks stands for element i.
    const int last = std::min(m_nLastElementIndex, std::min<int>(int(m_elementDefs.GetSize()) - 1, kMaxElements - 1));
    if (last < 0)
        return;
    auto bit = [](int i) { return DWORD(1) << i; };
    // A partner outside the usable elements is replaced by the element itself.
    auto partner = [&](int i) {
        const int p = i < int(m_elementPartners.size()) ? m_elementPartners[std::size_t(i)] : i;
        return p >= 0 && p <= last ? p : i;
    };

    // Headers: the empty one, then singles, pairs, triples and quadruples in index order.
    struct Header {
        // Only the first count entries are meaningful; the mask holds the same elements as bits.
        int members[4];
        int count;
        DWORD mask;
    };
    std::vector<Header> headers;
    // The empty header comes first, so the first form tried for each body is the one without a
    // header.
    headers.push_back(Header{{0, 0, 0, 0}, 0, 0});
    // An element fits when it is allowed in headers at all, is allowed in this slot, and isn't a
    // once-only element already in the header.
    auto fitsSlot = [&](int j, int slot, const Header& so_far) {
        if ((m_noHeaderMask & bit(j)) || !(m_headerSlotMasks[slot] & bit(j)))
            return false;
        return !((m_headerOnceMask & bit(j)) && (so_far.mask & bit(j)));
    };
    for (int size = 1; size <= 4; ++size) {
        // Depth-first over the slots, outermost member first.
        std::function<void(Header)> extend = [&](Header current) {
            if (current.count == size) {
                if (!Rejects(current.mask))
                    headers.push_back(current);
                return;
            }
            for (int j = 0; j <= last; ++j) {
                if (!fitsSlot(j, current.count, current))
                    continue;
                Header next = current;
                next.members[next.count++] = j;
                next.mask |= bit(j);
                extend(next);
            }
        };
        extend(Header{{0, 0, 0, 0}, 0, 0});
    }
    m_nHeaderCount = int(headers.size());

    auto build = [&](int layoutCode, const int* members, int count, DWORD bodyMask) {
        CString bodyDefs[4];
        for (int i = 0; i < count; ++i)
            bodyDefs[i] = m_elementDefs[members[i]];
        for (const Header& header : headers) {
            // An element in the exclusive mask may be in the header or in the body, but not in
            // both.
            if (header.mask & bodyMask & m_exclusiveMask)
                continue;
            // The combination is checked again as a whole, because a header and a body that pass
            // separately may still clash.
            if (Rejects(header.mask | bodyMask))
                continue;
            CString headerDefs[4];
            for (int i = 0; i < header.count; ++i)
                headerDefs[i] = m_elementDefs[header.members[i]];
            BuildWizardLayouts(nullptr, kHeaderHeightPercent, headerDefs, layoutCode, bodyDefs);
        }
    };
    auto inBody = [&](int i) { return !(m_noBodyMask & bit(i)); };
    // The chosen mask holds the elements already in this body. A once-only element is refused if
    // its bit is set there; others may repeat.
    auto mayAdd = [&](int i, DWORD chosen) { return inBody(i) && !((m_bodyOnceMask & bit(i)) && (chosen & bit(i))); };

    // One box.
    for (int i = 0; i <= last; ++i)
        if (inBody(i) && !Rejects(bit(i))) {
            const int members[1] = {i};
            build(0, members, 1, bit(i));
        }
    // Two boxes, side by side and then one above the other.
    for (int code : {1, 2})
        for (int i = 0; i <= last; ++i) {
            if (!inBody(i))
                continue;
            for (int j = 0; j <= last; ++j) {
                if (!mayAdd(j, bit(i)))
                    continue;
                const DWORD mask = bit(i) | bit(j);
                if (Rejects(mask))
                    continue;
                // Both (i, j) and (j, i) are tried, so each pair of different elements appears in
                // either order.
                const int members[2] = {i, j};
                build(code, members, 2, mask);
            }
        }
    // Three boxes: the third is the second's partner.
    for (int code : {3, 4})
        for (int i = 0; i <= last; ++i) {
            if (!inBody(i))
                continue;
            for (int j = 0; j <= last; ++j) {
                if (!mayAdd(j, bit(i)))
                    continue;
                const DWORD two = bit(i) | bit(j);
                // Taking the third box from the second keeps the number of bodies to pairs, not
                // triples. A once-only element that is its own partner fails the next check, so it
                // can't be the second box here.
                const int p = partner(j);
                if (!mayAdd(p, two))
                    continue;
                const DWORD mask = two | bit(p);
                if (Rejects(mask))
                    continue;
                const int members[3] = {i, j, p};
                build(code, members, 3, mask);
            }
        }
    // Four boxes: both partners below.
    for (int i = 0; i <= last; ++i) {
        if (!inBody(i))
            continue;
        for (int j = 0; j <= last; ++j) {
            if (!mayAdd(j, bit(i)))
                continue;
            const DWORD two = bit(i) | bit(j);
            // The first box's partner goes below it and the second's below that one, which matches
            // the positions of boxes 3 and 4 in layout 5. Each partner is checked against all
            // boxes chosen before it.
            const int pi = partner(i);
            if (!mayAdd(pi, two))
                continue;
            const DWORD three = two | bit(pi);
            const int pj = partner(j);
            if (!mayAdd(pj, three))
                continue;
            const DWORD mask = three | bit(pj);
            if (Rejects(mask))
                continue;
            const int members[4] = {i, j, pi, pj};
            build(5, members, 4, mask);
        }
    }
}

// ---- Element lists and registrations ------------------------------------------------------------

int RejectAnimalLinkedCombination(DWORD mask)
{
    // Bits 5 and 6 are the two ancestor elements in BuildAnimalLinkedWizardElements, so a form
    // shows the pedigree as a table or as a circle, not both.
    return (mask & 0x20) && (mask & 0x40) ? 1 : 0;
}

// Fills the type and returns the same pointer; null is passed through. The position of a
// definition is its bit in the masks, its index for SetPartners and its bit in
// RejectAnimalLinkedCombination, so inserting or moving one means changing all of these.
CCustomDocumentFormType* BuildAnimalLinkedWizardElements(CCustomDocumentFormType* type)
{
    if (!type)
        return nullptr;
    CStringArray defs;
    defs.Add(BuildLogoElementDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(BuildTextElementDef("Text", "Text", TRUE, 1, 1, "Normal", 6, nullptr));
    defs.Add(BuildMultipartTextElementDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    defs.Add(BuildDetailsElementDef("~Animal~'s Details", "~Animal~'s Details", TRUE, 1, 1, 4, "Vivezud"));
    defs.Add(BuildPictureElementDef("~Animal~'s Picture", "~Animal~'s Picture", TRUE, 1, 1, "Vivezud", 1));
    defs.Add(BuildAncestorsElementDef("~Animal~'s Ancestors", "~Animal~'s Ancestors", TRUE, 1, 1, 3, "Vivezud",
                                      "Vivezud", "Vivezud", "Vivezud"));
    defs.Add(BuildCircularAncestorsElementDef("~Animal~'s Ancestors", "~Animal~'s Ancestors (Circular)", TRUE, 1, 1, 3,
                                              "Vivezud", "Vivezud", "Vivezud", "Vivezud"));
    type->SetElements(defs);
    type->m_headerOnceMask = 127;
    // 121 sets bits 0, 3, 4, 5 and 6. Text (1) and Multipart Text (2) are left out, so they may
    // repeat in a body and, by the next mask, appear in header and body together.
    type->m_bodyOnceMask = 121;
    type->m_exclusiveMask = 121;
    type->m_noBodyMask = 1;
    // 96 is bits 5 and 6, which keeps the pedigrees out of the header; the mask of 1 above keeps
    // the logo out of the body.
    type->m_noHeaderMask = 96;
    // 15 allows elements 0 to 3 in the first slot and 30 allows 1 to 4 in the others, so the logo
    // can only come first and the picture never does. With the other masks this gives 1 + 4 + 13 +
    // 30 + 42 = 90 headers, including the empty one.
    const DWORD slots[4] = {15, 30, 30, 30};
    std::copy(std::begin(slots), std::end(slots), type->m_headerSlotMasks);
    // The details get the picture as partner, and both pedigrees get the text. The text is its own
    // partner and may repeat, so it can also fill the third box.
    type->SetPartners(3, 4);
    type->SetPartners(5, 1);
    type->SetPartners(6, 1);
    type->m_pfnRejectCombination = RejectAnimalLinkedCombination;
    return type;
}

CCustomDocumentFormType* RegisterCustomDocumentFormType(CRecordTypeForms& forms, CustomFormElementFiller filler)
{
    // A second registration on the same forms changes nothing and returns null.
    if (forms.FindFormType(0, "Custom Form"))
        return nullptr;
    auto* type = new CCustomDocumentFormType("Custom Form", CCustomDocumentFormType::kCategory);
    type->m_strMenuCaption = "Custom Forms";
    type->m_strSingular = "Custom Form";
    type->m_strPlural = "Custom Forms";
    // The elements are filled in before the type is handed to the forms, so it is complete when
    // they receive it.
    if (filler)
        filler(*type);
    forms.AddFormSetToCategory(type);
    forms.AddFormSet(type, 0, "FixedStyle", nullptr);
    return type;
}

CCustomDocumentFormType* RegisterAnimalLinkedCustomFormType(CRecordTypeForms& forms)
{
    return RegisterCustomDocumentFormType(forms, [](CCustomDocumentFormType& type) {
        BuildAnimalLinkedWizardElements(&type);
    });
}

int RejectAnimalCombination(DWORD mask)
{
    // Both of the animal's own pedigrees; one of them with a parent's; a parent's table
    // with a parent's circular chart.
    if ((mask & 0x20) && (mask & 0x40))
        return 1;
    // 0x60 is the animal's own two pedigrees (bits 5 and 6); 0x6600 is the parents' four (bits 9,
    // 10, 13 and 14).
    if ((mask & 0x60) && (mask & 0x6600))
        return 1;
    // 0x2200 is the parents' tables and 0x4400 their circular charts. Two tables or two charts may
    // stand together, but not one of each.
    if ((mask & 0x2200) && (mask & 0x4400))
        return 1;
    return 0;
}

void FillAnimalWizardElements(CCustomDocumentFormType& type)
{
    CStringArray defs;
    defs.Add(BuildLogoElementDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(BuildDetailsElementDef("~Animal~'s Details", "~Animal~'s Details", TRUE, 1, 1, 4, nullptr));
    defs.Add(BuildPictureElementDef("~Animal~'s Picture", "~Animal~'s Picture", TRUE, 1, 1, nullptr, 1));
    defs.Add(BuildTextElementDef("Text", "Text", TRUE, 1, 1, "Normal", 6, nullptr));
    defs.Add(BuildMultipartTextElementDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    defs.Add(BuildAncestorsElementDef("~Animal~'s Ancestors", "~Animal~'s Ancestors", TRUE, 1, 1, 3, nullptr, nullptr,
                                      nullptr, nullptr));
    defs.Add(BuildCircularAncestorsElementDef("~Animal~'s Ancestors", "~Animal~'s Ancestors (Circular)", TRUE, 1, 1, 3,
                                              nullptr, nullptr, nullptr, nullptr));
    // The father's four elements take indexes 7 to 10 and the mother's 11 to 14, in the same
    // order. The partners below and the masks in RejectAnimalCombination depend on this.
    for (const char* parent : {"Father", "Mother"}) {
        const CString term = CString("~") + parent + "~'s ";
        defs.Add(BuildDetailsElementDef(term + "Details", term + "Details", TRUE, 1, 1, 4, parent));
        defs.Add(BuildPictureElementDef(term + "Picture", term + "Picture", TRUE, 1, 1, parent, 1));
        defs.Add(BuildAncestorsElementDef(term + "Ancestors", term + "Ancestors", TRUE, 1, 1, 3, parent, parent, parent,
                                          parent));
        defs.Add(BuildCircularAncestorsElementDef(term + "Ancestors", term + "Ancestors (Circular)", TRUE, 1, 1, 3,
                                                  parent, parent, parent, parent));
    }
    type.SetElements(defs);
    type.m_headerOnceMask = 0x7FFF;
    // All 15 elements except bit 3, so only Text may repeat within a body. The exclusive mask has
    // all 15 bits, so nothing appears in both header and body.
    type.m_bodyOnceMask = 0x7FF7;
    type.m_exclusiveMask = 0x7FFF;
    type.m_noBodyMask = 1;
    // Bars elements 4 to 14 from the header, leaving the logo, the animal's details and picture,
    // and the text. The slot masks narrow this further: the logo only first, the picture only
    // later.
    type.m_noHeaderMask = 0x7FF0;
    const DWORD slots[4] = {27, 30, 30, 30};
    std::copy(std::begin(slots), std::end(slots), type.m_headerSlotMasks);
    // The father's boxes and the mother's swap as a pair.
    for (int i = 0; i < 4; ++i) {
        // Four-box forms thus show matching rows: the father's details and picture above bring the
        // mother's details and picture below.
        type.SetPartners(7 + i, 11 + i);
        type.SetPartners(11 + i, 7 + i);
    }
    type.m_pfnRejectCombination = RejectAnimalCombination;
}

void RegisterAnimalCustomDocumentFormType(CRecordTypeForms& animalForms)
{
    RegisterCustomDocumentFormType(animalForms, FillAnimalWizardElements);
}
