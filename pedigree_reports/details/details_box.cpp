/*
 * Turns a form subject code and a details style into the marked-up text areas of a details box,
 * and saves and restores the box as versioned string lists. Preparing and measuring both go
 * through FillTextAreas, which takes either the custom text or the text BuildCoverSheetLayout
 * generates and then applies the field prefix. The generated text is rebuilt on each call and not
 * stored, so a change to the settings shows at the next one. The subject code selects the wording,
 * styles and areas; it therefore has to survive the resets of the settings, and several methods
 * here save and restore it for that reason.
 */
#include "pedigree_reports/details/details_box.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/templates/pedigree_template.h"
#include "values/terms_service.h"

namespace {

// Version, subject code, details, custom text flag and custom text. Version "c" spreads the
// details over four elements, hence 1 + 1 + 4 + 1 + 1 = 8.
constexpr int kTextSettingsElements = 5;
constexpr int kTextSettingsElementsC = 8;

// Replaces the terms between tildes at once. ParentsDetails needs this for its labels, while the
// headings keep their tildes in the markup.
CString ExpandedTerm(const char* text)
{
    CString out;
    ExpandTerms(text, out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return out;
}

// The pieces every generated text is made of, for one code and one details style.
class CCoverSheetPieces {
public:
    CCoverSheetPieces(int code, const DisplayStyle& style) : m_code(code), m_style(style) { }

    CString Template(int sections, int layout, BOOL filter, int position) const
    {
        return BuildPedigreeTemplate(sections, m_code, m_style, layout, filter, position);
    }
    CString Name(const char* prefix) const
    {
        return BuildSubjectNameMarkup(m_style, m_code, NAME_HIGHLIGHT_TITLES, prefix ? prefix : "", "^");
    }
    // Tells whether the style asks for the "pedigree of" words; the headings of codes 2, 5, 9, 10,
    // 12 and 13 depend on it.
    bool Of() const { return SubjectIncludesPedigreeOf(m_style, m_code) != FALSE; }

    // The parents' block: each parent's name and details, then the litter's own details.
    CString Parents(const char* separator) const
    {
        return "{k+}{h+1}{b+}{s+}" + Name("Father") + "{k-}" + "[e,\r\n,[m" + Template(TEMPLATE_SIRE, 2, FALSE, 0) +
            "]]" + separator + "{k+}{h+1}{b+}{s+}" + Name("Mother") + "{k-}" + "[e,\r\n,[m" +
            Template(TEMPLATE_DAM, 2, FALSE, 0) + "]]" + "[e,\r\n\r\n,[m" + Template(TEMPLATE_SUBJECT, 0, FALSE, 0) +
            "]]";
    }
    // The introductory line is dropped when the style does not ask for it, and the two names with
    // the x between them remain.
    CString ParentsHeading(const char* of) const
    {
        CString text = Of() ? CString(of) : CString();
        return text + "{h+10%}" + Name("Father") + "{h-}\r\nx\r\n{h+10%}" + Name("Mother") + "{h-}";
    }
    CString ParentsDetails() const
    {
        return "[\r\nj[e,[m" + ExpandedTerm("~Father~") + ": ],[m" + Template(TEMPLATE_SIRE, 2, FALSE, 0) +
            "]]\r\n[e,[m" + ExpandedTerm("~Mother~") + ": ],[m" + Template(TEMPLATE_DAM, 2, FALSE, 0) + "]]\r\n" +
            Template(TEMPLATE_SUBJECT, 0, FALSE, 0) + "]";
    }

private:
    int m_code;
    // Held by reference, so the style must outlive this object. BuildCoverSheetLayout keeps the
    // object local for that reason.
    const DisplayStyle& m_style;
};

// The codes whose texts fill all nine areas: the heading area, its heading and the styles.
CString NineAreaHeading(int code, const CCoverSheetPieces& pieces, bool hasTemplate)
{
    // hasTemplate tells whether details follow the heading in the same area. If none do, the
    // switch to the details style and, for codes 1, 2, 3, 5, 9 and 13, the line break that leads
    // to them are left out. Code 4 ends in a colon and a line break either way.
    switch (code) {
    case 1:
        return "{h+10%}" + pieces.Name(nullptr) + "{h-}" + (hasTemplate ? "{fPedigree - Details}\r\n" : "");
    case 2:
        // The name grows by 10 % under the "pedigree of" line and by 40 % when it stands alone.
        return CString(pieces.Of() ? "~Pedigree~ ~Of~\r\n{h+10%}" : "{h+40%}") + pieces.Name(nullptr) + "{h-}" +
            (hasTemplate ? "{fPedigree - Details}\r\n" : "");
    case 3:
        return "{s+}{h+20%}" + pieces.Name(nullptr) + "{h-}{s-}" + (hasTemplate ? "\r\n" : "");
    case 4:
        return "{s+}{h+20%}" + pieces.Name(nullptr) + "{h-}{s-}:\r\n";
    case 5:
        return CString(pieces.Of() ? "~Pedigree~ ~Of~\r\n" : "") + "{s+}{h+20%}" + pieces.Name(nullptr) +
            "{h-}{s-}\r\n\r\n\r\n" + (hasTemplate ? "{fPedigree Cover Sheet - Details}\r\n" : "");
    default: // 9 and 13
    {
        const char* of = code == 9 ? "~LitterPedigree~ ~Of~\r\n" : "~TrialMatingPedigree~ ~Of~\r\n";
        return pieces.ParentsHeading(of) + (hasTemplate ? "{fPedigree Cover Sheet - Details}\r\n" : "");
    }
    }
}

} // namespace

// ---------------------------------------------------------------- generated texts

void BuildCoverSheetLayout(CBoxTextAreas& target, int code, const DisplayStyle& details)
{
    // The target is emptied before the code is checked, so a code outside 1 to 13, such as the 0
    // of a newly made box, gives empty areas and not the previous text.
    target.Reset();
    if (code < 1 || code > 13)
        return;
    const CCoverSheetPieces pieces(code, details);
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 13: {
        // Codes 1 and 2 put the heading in area 1, codes 3 and 4 in area 6, and codes 5, 9 and 13
        // in area 0.
        const int headingArea = code <= 2 ? 1 : (code <= 4 ? 6 : 0);
        const char* headingStyle = code <= 2 ? "Pedigree - Name"
            : code == 3                      ? "Label"
            : code == 4                      ? "Normal"
                                             : "Pedigree Cover Sheet";
        const char* otherStyle = code <= 2 ? "Pedigree - Details"
            : code == 3                    ? "Label"
            : code == 4                    ? "Normal"
                                           : "Pedigree Cover Sheet - Details";
        for (int area = 0; area < kTextAreaCount; ++area) {
            // Areas 0 to 2 list the details on lines and areas 3 to 8 use the tabbed layout. Codes
            // 3 and 4 use lines throughout.
            const int layout = (code == 3 || code == 4 || area <= 2) ? TEMPLATE_LINES : TEMPLATE_TABBED;
            // Each area asks for the template with its own number as the position, which is how
            // details placed by the user reach their area.
            const CString markup = pieces.Template(0, layout, TRUE, area);
            // The heading goes in front of the area's own details, so details placed there print
            // after the name. For code 5 with nothing in area 0, the name still prints but no
            // details style is switched on.
            if (area == headingArea)
                target.SetArea(area, headingStyle, NineAreaHeading(code, pieces, !markup.IsEmpty()) + markup);
            else
                target.SetArea(area, otherStyle, markup);
        }
        break;
    }
    // From here the codes fill fixed areas: their templates are asked for with the filter off and
    // position 0, so the area a detail was placed in does not steer where it prints.
    case 6:
    case 11:
        target.SetArea(1, "Normal", pieces.Parents("{v2}x{v2}"));
        break;
    case 7:
        target.SetArea(6, "Mating Cert. - Details", "<Tag>");
        target.SetArea(0, "Mating Cert. - Details", pieces.Parents("{v2}~wasmatedto~{v2}"));
        break;
    case 8:
        target.SetArea(6, "Litter Cert. - Details", "<Tag>");
        target.SetArea(0, "Litter Cert. - Details", pieces.Parents("{v2}x{v2}"));
        break;
    case 10:
        target.SetArea(1, "Litter Pedigree - Heading", pieces.ParentsHeading("~LitterPedigree~ ~Of~\r\n"));
        target.SetArea(8, "Litter Pedigree - Details", pieces.ParentsDetails());
        break;
    case 12:
        target.SetArea(1, "Trial Mating - Heading", pieces.ParentsHeading("~TrialMatingPedigree~ ~Of~\r\n"));
        target.SetArea(8, "Trial Mating - Details", pieces.ParentsDetails());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- text settings

CCoverSheetTextSettings::CCoverSheetTextSettings(int formSubjectCode)
{
    // SetDefaults zeroes the subject code, so the code is stored after it.
    SetDefaults();
    m_nFormSubjectCode = formSubjectCode;
}

void CCoverSheetTextSettings::SetDefaults()
{
    m_customText.Reset();
    m_bUseCustomText = 0;
    m_details = DisplayStyle();
    m_nFormSubjectCode = 0;
}

void CCoverSheetTextSettings::CopyFrom(const CCoverSheetTextSettings& other)
{
    if (&other == this)
        return;
    m_customText.Copy(other.m_customText);
    m_bUseCustomText = other.m_bUseCustomText;
    m_details = other.m_details;
    m_nFormSubjectCode = other.m_nFormSubjectCode;
}

bool CCoverSheetTextSettings::IsEqual(const CCoverSheetTextSettings& other) const
{
    // The custom text flag is compared as true or false, so two different non-zero values count as
    // equal. The custom text is compared even when neither side uses it.
    return (m_bUseCustomText != 0) == (other.m_bUseCustomText != 0) && m_details == other.m_details &&
        m_nFormSubjectCode == other.m_nFormSubjectCode && m_customText.IsEqual(other.m_customText);
}

CString CCoverSheetTextSettings::GetSettingsString() const
{
    CStringArray list;
    // Writes the newest version. The order and number of elements must match what
    // SetFromSettingsString expects of "d"; a change needs a new version letter so that saved
    // boxes can still be read.
    list.Add("d");
    list.Add(FormSubjectCodeToLetter(m_nFormSubjectCode));
    list.Add(m_details.ToText());
    list.Add(TriStateLetter(m_bUseCustomText));
    list.Add(m_customText.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CCoverSheetTextSettings::SetFromSettingsString(const char* text)
{
    // The code is saved around the reset. If the text is refused before its own code has been
    // read, the settings are left at their defaults with the old code.
    const int code = m_nFormSubjectCode;
    SetDefaults();
    m_nFormSubjectCode = code;
    CStringArray list;
    if (!text || !DecodeStringList(text, list, kTextSettingsElementsC + 1) || list.GetSize() == 0)
        return FALSE;
    const CString version = list[0];
    const int size = static_cast<int>(list.GetSize());
    // The size must fit the version exactly, so the indexes used below stay inside the list.
    if (version == "c") {
        if (size != kTextSettingsElementsC)
            return FALSE;
    } else if (version == "a" || version == "b" || version == "d") {
        if (size != kTextSettingsElements)
            return FALSE;
    } else {
        return FALSE;
    }
    int read = 0;
    if (!FormSubjectCodeFromLetter(list[1], read))
        return FALSE;
    m_nFormSubjectCode = read;
    // The index moves past the details, whose length depends on the version. For "a", "b" and "d"
    // the details are element 2, the flag 3 and the custom text 4; for "c" the details are
    // elements 2 to 5, the flag 6 and the text 7.
    int at = 2;
    BOOL ok = FALSE;
    if (version == "a")
        ok = m_details.FromNumberText(list[at++]);
    else if (version == "b")
        ok = m_details.FromHexText(list[at++]);
    else if (version == "c") {
        ok = m_details.FromHexParts(list[at], list[at + 1], list[at + 2], list[at + 3]);
        at += 4;
    } else
        ok = m_details.FromText(list[at++]);
    // From here on a failure returns with the elements read so far already stored, so a caller
    // must not treat the settings as unchanged.
    if (!ok)
        return FALSE;
    if (!TextToTriState(list[at++], &m_bUseCustomText))
        return FALSE;
    return m_customText.SetFromSettingsString(list[at]);
}

void CCoverSheetTextSettings::FillTextAreas(CBoxTextAreas& target, const char* fieldPrefix) const
{
    target.Reset();
    if (m_bUseCustomText) {
        if (&target != &m_customText)
            target.Copy(m_customText);
    } else {
        BuildCoverSheetLayout(target, m_nFormSubjectCode, m_details);
    }
    // The prefix is applied last, to custom and generated text alike, so both follow the box's
    // prefix. A null or empty prefix leaves the areas as they are.
    if (fieldPrefix && *fieldPrefix)
        target.AddFieldPrefix(fieldPrefix);
}

// ---------------------------------------------------------------- the box

CDetailsBox::CDetailsBox(int formSubjectCode) : m_textSettings(formSubjectCode)
{
    SetDefaults();
}

void CDetailsBox::SetDefaults()
{
    // Resetting the text settings would clear the subject code, and without it the box would
    // generate no text.
    const int code = m_textSettings.m_nFormSubjectCode;
    m_textSettings.SetDefaults();
    m_textSettings.m_nFormSubjectCode = code;
    // CDetailsWizardFormType::LoadFormWithDetails looks the box up by this name; under another
    // name the wizard's details would not reach it.
    m_props.m_strName = "Details";
    m_strFieldPrefix.Empty();
}

void CDetailsBox::Reset()
{
    // The base class is reset first, so the name set by SetDefaults is the one that stays.
    CTextAreaBox::Reset();
    SetDefaults();
}

CConfigItemBase* CDetailsBox::Clone() const
{
    // The 0 is temporary: the real subject code arrives with the text settings. A field added to
    // this class must also be copied here and, if it is a setting, be added to IsEqual and the
    // settings string. The caller owns the copy.
    auto* copy = new CDetailsBox(0);
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_slots.CopyFrom(m_slots);
    copy->m_textSettings.CopyFrom(m_textSettings);
    copy->m_strFieldPrefix = m_strFieldPrefix;
    return copy;
}

BOOL CDetailsBox::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer or a box of another kind, and the result is then
    // false. The target rectangle and slots that Clone copies are not compared in this method.
    auto* box = dynamic_cast<const CDetailsBox*>(other);
    return box && IsEqualBase(*box) && m_textSettings.IsEqual(box->m_textSettings) &&
        m_strFieldPrefix == box->m_strFieldPrefix;
}

CString CDetailsBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_textSettings.GetSettingsString());
    list.Add(m_strFieldPrefix);
    return EncodeStringList(list);
}

BOOL CDetailsBox::SetFromSettingsString(const char* text)
{
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 5) || list.GetSize() == 0)
        return FALSE;
    const int size = static_cast<int>(list.GetSize());
    // Version "a" has no field prefix and so three elements; "b" adds the prefix as the fourth.
    const bool versionA = list[0] == "a" && size == 3;
    const bool versionB = list[0] == "b" && size == 4;
    if (!versionA && !versionB)
        return FALSE;
    // The base settings are read before the text settings, so when the second read fails the box
    // already has its new base settings.
    if (!CFormBox::SetFromSettingsString(list[1]) || !m_textSettings.SetFromSettingsString(list[2]))
        return FALSE;
    // Cleared for both versions; otherwise a box that is read again from a version "a" text would
    // keep its earlier prefix.
    m_strFieldPrefix.Empty();
    if (versionB)
        m_strFieldPrefix = list[3];
    return TRUE;
}

void CDetailsBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    // Built from the same settings and prefix as in MeasureContent, so the text measured is the
    // text printed. A change to how the areas are filled belongs in FillTextAreas, where both get
    // it.
    CBoxTextAreas areas;
    m_textSettings.FillTextAreas(areas, m_strFieldPrefix);
    PrepareTexts(reg, record, areas);
}

BOOL CDetailsBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit,
                                 int spaceLeftOnPage, int largestUsableHeight)
{
    CBoxTextAreas areas;
    m_textSettings.FillTextAreas(areas, m_strFieldPrefix);
    size = MeasureTexts(reg, dc, limit.cx, limit.cy, spaceLeftOnPage, largestUsableHeight, areas, 0, FALSE);
    return TRUE;
}

void RegisterDetailsBoxKind()
{
    // The factory makes the box with code 0, which generates no text; the subject code comes from
    // the settings string read afterwards.
    RegisterFormBoxKind('d', [] { return static_cast<CFormBox*>(new CDetailsBox(0)); });
}
