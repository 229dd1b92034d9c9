/*
 * Turns the options of a display style into template text: name lines, detail lists and field
 * element lists. No record is read here; the field references stay in the text for a later
 * expansion. The name builders translate style options into flag bits and pass them to one common
 * routine, while the details builder walks the ancestor option table, fills in the field prefix,
 * orders the items by the style's settings and wraps them for the layout. In that table text 0 is
 * the label, 1 and 2 are markups, 3 the field names and 4 the field ids; an option without a label
 * is passed over.
 */
#include "pedigree_reports/options/ancestor_markup.h"

#include "animals/markup/html_picture_markup.h"
#include "core/text/replace.h"
#include "core/text/text_buffer.h"
#include "forms/types/html/html_markup_writer.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/markup/text_effects.h"

#include <charconv>
#include <string>
#include <vector>

namespace {
std::string Str(const char* text) { return text ? text : ""; }

// "<" prefix name ">": a field of the ancestor the prefix leads to.
std::string Field(const std::string& prefix, const char* name) { return "<" + prefix + name + ">"; }

// An option's markup with its "%s" filled by the prefix and "%%" read as "%", scanned once
// so that nothing the prefix brings is read again.
std::string FillPrefix(const char* markup, const std::string& prefix)
{
    // With the prefix "Father", "<%sName>" becomes "<FatherName>" and "50%%" becomes "50%". A "%"
    // before any other character, or at the end, is copied as it stands.
    std::string out;
    for (const char* p = markup ? markup : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += prefix;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// One chosen detail on its way into a layout. The bit is the option's number, by which the style's
// settings find it; always means that the item is written without the conditional wrapper in the
// layouts that have one.
struct DetailItem {
    std::string label;
    std::string text;
    bool always = false;
    int bit = -1;
};

// Items first in the order of the style's settings, then the rest as collected.
template <typename Item> std::vector<Item> OrderBySettings(std::vector<Item> items, const DisplayStyle& style)
{
    std::vector<Item> ordered;
    // The flags keep an item from being placed twice when a setting is repeated. Items with bits
    // 5, 9 and 12 and settings for 12 and then 5 come out as 12, 5, 9.
    std::vector<bool> moved(items.size(), false);
    DisplayStyleOptionSetting setting;
    for (int i = 0; i < style.m_fields.GetSize(); ++i) {
        if (!setting.FromText(style.m_fields[i]))
            continue;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!moved[k] && items[k].bit == setting.m_option) {
                moved[k] = true;
                ordered.push_back(items[k]);
                break;
            }
        }
    }
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!moved[k])
            ordered.push_back(items[k]);
    return ordered;
}

bool SubjectTableIsLitter(int code) { return GetPedigreeKind(code) == PEDIGREE_KIND_LITTER; }

// The field names an option of the ancestor table reads (its text D), split at the commas
// outside parentheses, trimmed, empty names dropped.
std::vector<std::string> SplitFieldNames(const CString& names)
{
    std::vector<std::string> out;
    std::string current;
    // Counts open parentheses, so that commas between arguments do not split: "Name, Calc(a,b),,
    // Sex" gives "Name", "Calc(a,b)" and "Sex".
    int depth = 0;
    auto flush = [&]() {
        const std::size_t first = current.find_first_not_of(" \t");
        const std::size_t last = current.find_last_not_of(" \t");
        if (first != std::string::npos)
            out.push_back(current.substr(first, last - first + 1));
        current.clear();
    };
    for (const char* p = names.GetString(); *p; ++p) {
        // A closing parenthesis without an opening one leaves the depth at 0; a negative depth
        // would stop later commas from splitting.
        if (*p == '(')
            ++depth;
        else if (*p == ')' && depth > 0)
            --depth;
        if (*p == ',' && depth == 0)
            flush();
        else
            current += *p;
    }
    // The last name has no comma after it and is stored here.
    flush();
    return out;
}

const std::vector<std::vector<std::string>>& AncestorFieldNames()
{
    // Built on the first call and kept. Entry i belongs to option i of the table, so options
    // without names still get an empty entry to keep the indexes in step.
    static const std::vector<std::vector<std::string>> names = [] {
        const CStyleOptionList& list = BuildAncestorOptionList();
        std::vector<std::vector<std::string>> all;
        for (int i = 0; i < list.GetCount(); ++i)
            all.push_back(SplitFieldNames(list.GetOption(i).texts[3]));
        return all;
    }();
    return names;
}

DWORD LeadingNumber(const std::string& text)
{
    DWORD value = 0;
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. No leading
    // digit, or a number too large for 32 bits, gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}
} // namespace

// Wraps the name from the outside in: missing-name test, picture, background, highlight. The
// closing parts must follow in reverse order under the same flags, or the brackets and effects no
// longer pair up. With the prefix "Father" and no flags the result is "<FatherShortTitledName>";
// the highlight flag alone gives "{k+}<FatherTitleHighlightStyle><FatherShortTitledName>{k-}".
CString BuildNameMarkup(DWORD flags, const char* namePrefix, const char* missingPrefix, const char* pictureField,
                        int pictureWidth, int pictureHeight, const char* urlPrefix)
{
    const std::string n = Str(namePrefix);
    const bool html = (flags & NAME_HTML) != 0;
    const bool highlight = (flags & NAME_HIGHLIGHT_TITLES) != 0;
    const std::string name = Field(n, (flags & NAME_FULL_TITLE) ? "FullTitledName" : "ShortTitledName");
    std::string text;
    // Leaves two brackets open, which the end of the method closes; everything written in between
    // is the branch for a name that is present.
    if (flags & NAME_MISSING_TEST)
        text += "[s[m" + name + "],,[m" + Field(Str(missingPrefix), "ShowMissingAncestorsAs") + "],[m";
    // The picture comes before the background opens, so it stands outside the ancestor's
    // background.
    if (pictureField && *pictureField) {
        if (html)
            text += std::string(HtmlPictureMarkup(namePrefix, pictureField, (flags & NAME_PICTURE_URL) ? TRUE : FALSE,
                                                  urlPrefix, pictureWidth, pictureHeight, nullptr)) +
                "\\<br>";
        else
            text += "[e,{p%|||s}\r\n,[u[m" + Field(n, pictureField) + "]]]";
    }
    if (flags & NAME_BACKGROUND)
        text += html ? Field(n, "AncestorBkHTMLOn") : "{k+}" + Field(n, "AncestorBkEscape");
    if (highlight)
        text += html ? Field(n, "TitleHighlightStyle,htmleffectson") : "{k+}" + Field(n, "TitleHighlightStyle");
    if (flags & NAME_STRIP_BREEDER)
        text += "[xs,[m" + name + "],[m<$LicencedUserFullName>] ]";
    else
        text += name;
    if (highlight)
        text += html ? Field(n, "TitleHighlightStyle,htmleffectsoff") : "{k-}";
    // The leading space and the highlight marks stand inside the same item as the titles, around
    // its "%", and not as loose text after the name.
    if (flags & NAME_AFTER_TITLES) {
        text += "[e, ";
        if (highlight)
            text += html ? Field(n, "AdditionalTitlesHighlightStyle,htmleffectson")
                         : "{k+}" + Field(n, "AdditionalTitlesHighlightStyle");
        text += "%";
        if (highlight)
            text += html ? Field(n, "AdditionalTitlesHighlightStyle,htmleffectsoff") : "{k-}";
        text += ",[m[j" + Field(n, "AdditionalTitles") + "]]]";
    }
    if (flags & NAME_BACKGROUND)
        text += html ? Field(n, "AncestorBkHTMLOff") : "{k-}";
    if (flags & NAME_MISSING_TEST)
        text += "]]";
    return CString(text.c_str());
}

BOOL AncestorUsesFullTitle(const DisplayStyle& style) { return style.HasOption(kAncestorFullTitleOption); }
BOOL AncestorShowsAdditionalTitles(const DisplayStyle& style) { return style.HasOption(kAncestorAfterTitlesOption); }
BOOL AncestorStripsBreederPrefix(const DisplayStyle& style) { return style.HasOption(kAncestorStripBreederOption); }

CString AncestorPictureField(const DisplayStyle& style)
{
    // The lowest number wins: with options 228 and 229 both chosen the result is
    // "PictureFileName3".
    for (int k = 0; k < 4; ++k)
        if (style.HasOption(kAncestorFirstPictureOption + k))
            return CString(("PictureFileName" + std::to_string(k + 1)).c_str());
    return CString();
}

CString BuildAncestorNameMarkup(const DisplayStyle& style, DWORD flags, const char* namePrefix,
                                const char* missingPrefix, int pictureWidth, int pictureHeight, BOOL useUrl,
                                const char* urlPrefix)
{
    // The mask keeps the caller's low flags, such as NAME_HTML, and drops the bits from 0x100 up,
    // so the title and picture source bits come from the style and useUrl alone.
    DWORD all = (flags & 0xFF) | NAME_BACKGROUND;
    if (AncestorUsesFullTitle(style))
        all |= NAME_FULL_TITLE;
    if (AncestorShowsAdditionalTitles(style))
        all |= NAME_AFTER_TITLES;
    if (AncestorStripsBreederPrefix(style))
        all |= NAME_STRIP_BREEDER;
    if (useUrl)
        all |= NAME_PICTURE_URL;
    const CString picture = AncestorPictureField(style);
    // With no picture option chosen the field name is empty, and the name line then leaves the
    // picture out.
    return BuildNameMarkup(all, namePrefix, missingPrefix, picture, pictureWidth, pictureHeight, urlPrefix);
}

// The litter table numbers its name options apart from the animal and trial mating tables.
BOOL SubjectUsesFullTitle(const DisplayStyle& style, int code)
{
    return style.HasOption(SubjectTableIsLitter(code) ? 232 : 224);
}
BOOL SubjectShowsAdditionalTitles(const DisplayStyle& style, int code)
{
    return style.HasOption(SubjectTableIsLitter(code) ? 231 : 223);
}
BOOL SubjectStripsBreederPrefix(const DisplayStyle& style, int code)
{
    return style.HasOption(SubjectTableIsLitter(code) ? 230 : 222);
}
BOOL SubjectIncludesPedigreeOf(const DisplayStyle& style, int code)
{
    return style.HasOption(SubjectTableIsLitter(code) ? 200 : 206);
}

CString BuildSubjectNameMarkup(const DisplayStyle& style, int formSubjectCode, DWORD flags, const char* namePrefix,
                               const char* missingPrefix)
{
    // Same mask as for ancestors, but the background bit is not added.
    DWORD all = flags & 0xFF;
    if (SubjectUsesFullTitle(style, formSubjectCode))
        all |= NAME_FULL_TITLE;
    if (SubjectShowsAdditionalTitles(style, formSubjectCode))
        all |= NAME_AFTER_TITLES;
    if (SubjectStripsBreederPrefix(style, formSubjectCode))
        all |= NAME_STRIP_BREEDER;
    return BuildNameMarkup(all, namePrefix, missingPrefix, nullptr, 0, 0, nullptr);
}

// Works in three steps: collect the chosen options as items, put them in the order of the
// settings, then write them in the form the layout asks for.
CString BuildAncestorDetailsMarkup(const DisplayStyle& style, int layout, BOOL filter, int position,
                                   const char* fieldPrefix, const char* linePrefix, int generation)
{
    // A range test is enough because the layouts are numbered 0 to 7 without gaps.
    if (layout < DETAILS_TABLE_LINES || layout > DETAILS_HTML)
        return CString();
    const bool labels = style.HasOption(kIncludeFieldLabelsOption);
    // For the other layouts the filter argument has no effect, and details of all positions are
    // taken.
    const bool filtered = filter && (layout == DETAILS_TABLE_LINES || layout == DETAILS_TABLE_COMPACT);
    const std::string prefix = Str(fieldPrefix);
    const CStyleOptionList& list = BuildAncestorOptionList();

    std::vector<DetailItem> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CStyleOptionList::Option& option = list.GetOption(i);
        if (option.texts[0].IsEmpty())
            continue;
        const int bit = list.GetOptionBit(i);
        // The subject's sex goes into the importable text even when it is not chosen.
        // ListImportableFieldElements makes the same exception, and the two must stay alike so
        // that the listed fields match the values written.
        const bool subjectSex = layout == DETAILS_IMPORTABLE && generation == -1 && bit == kAncestorSexOption;
        if (!style.HasOption(bit) && !subjectSex)
            continue;
        DisplayStyleOptionSetting setting;
        // The style's own position is set before the lookup, as the starting value for an option's
        // setting.
        setting.m_position = style.m_position;
        list.FindOptionSetting(i, style.m_fields, setting);
        if (filtered && setting.m_position != position)
            continue;
        DetailItem item;
        // The first switch puts the setting's text in place of the table's label. If that text is
        // empty the item has no label, even with labels switched on.
        item.label = setting.m_switch1 ? Str(setting.m_text) : Str(option.texts[0]);
        item.text = FillPrefix(layout == DETAILS_IMPORTABLE ? option.texts[2] : option.texts[1], prefix);
        item.always = setting.m_switch2 != 0;
        item.bit = bit;
        items.push_back(std::move(item));
    }
    if (items.empty())
        return CString();
    items = OrderBySettings(std::move(items), style);

    auto labelPart = [&](const DetailItem& item) {
        return labels && !item.label.empty() ? item.label + ": " : std::string();
    };
    auto lineItem = [&](const DetailItem& item) {
        // With the label "Born" an always item is "Born: " plus its markup and a line break.
        // Otherwise label and break move into a "[e" pattern whose "%" marks the place of the
        // value.
        return item.always ? labelPart(item) + item.text + "\r\n"
                           : "[e,[m" + labelPart(item) + "]%\r\n,[m" + item.text + "]]";
    };

    std::string text;
    switch (layout) {
    case DETAILS_TABLE_LINES:
    case DETAILS_CIRCULAR_LINES:
    case DETAILS_TABLE_COMPACT:
    case DETAILS_CIRCULAR_COMPACT:
    case DETAILS_TEXT_COMPACT: {
        const bool lines = layout == DETAILS_TABLE_LINES || layout == DETAILS_CIRCULAR_LINES;
        // Lines and compact layouts get the same items, each ending in a line break; only this
        // opening differs between them.
        text = lines ? "[\r\nj" : "[j";
        for (const DetailItem& item : items)
            text += lineItem(item);
        text += "]";
        // Leaves before the replacement below, which is why this layout keeps ordinary spaces.
        if (layout == DETAILS_TEXT_COMPACT)
            break;
        // Hard spaces: the renderer never breaks a detail inside its label or literal text.
        CLargeTextBuffer buffer;
        buffer.Assign(text.c_str());
        return ReplaceCharInBuffer(buffer, ' ', '_');
    }
    case DETAILS_TEXT_LINES:
        // No line break is added here, so the caller's line prefix has to bring whatever separates
        // the items.
        for (const DetailItem& item : items)
            text += item.always ? Str(linePrefix) + labelPart(item) + item.text
                                : "[e,[m" + Str(linePrefix) + labelPart(item) + "],[m" + item.text + "]]";
        break;
    case DETAILS_IMPORTABLE:
        text = "[;%!e;[m";
        // The always switch is not consulted here: each item is written as label and text, with ",
        // " before all but the first.
        for (std::size_t k = 0; k < items.size(); ++k)
            text += (k ? ", " : "") + labelPart(items[k]) + items[k].text;
        text += "];[m" + Field(prefix, "Name") + "]]";
        break;
    case DETAILS_HTML: {
        TextEffects small;
        small.flags = TEXTFX_ITALIC | TEXTFX_SMALLER;
        // Written "\<" so that the expander does not take the tags for field references.
        const CString open = ReplaceAllCopy(small.ToHtmlTags(TRUE), "<", "\\<");
        const CString close = ReplaceAllCopy(small.ToHtmlTags(FALSE), "<", "\\<");
        CHtmlMarkupWriter writer;
        // With labels switched off the writer gets a null label, not an empty one.
        for (const DetailItem& item : items)
            writer.WriteLineItem(open, close, labels ? item.label.c_str() : nullptr, item.text.c_str(),
                                 item.always ? TRUE : FALSE);
        return writer.GetText();
    }
    default: break;
    }
    return CString(text.c_str());
}

void ListImportableFieldElements(int generation, const DisplayStyle& style, CLargeTextBuffer& out)
{
    const CStyleOptionList& list = BuildAncestorOptionList();
    const std::vector<std::vector<std::string>>& names = AncestorFieldNames();
    // Both bounds are tested because the names were stored on first use, while the option list is
    // fetched afresh on each call.
    for (int i = 0; i < list.GetCount() && i < static_cast<int>(names.size()); ++i) {
        if (list.GetOption(i).texts[0].IsEmpty())
            continue;
        const int bit = list.GetOptionBit(i);
        if (!style.HasOption(bit) && !(generation == -1 && bit == kAncestorSexOption))
            continue;
        // "Name" is appended as ", _Name-*-0-0". The comma comes first even at the start, so the
        // text continues a list the caller has begun. An option that reads two fields adds two
        // elements, and a name read by several options is repeated.
        for (const std::string& name : names[static_cast<std::size_t>(i)])
            out.Append((", _" + name + "-*-0-0").c_str());
    }
}

BOOL FindImportableField(const char* name, DWORD& fieldId, DWORD& linkFieldId)
{
    const CStyleOptionList& list = BuildAncestorOptionList();
    const std::string wanted = Str(name);
    for (int i = 0; i < list.GetCount(); ++i) {
        const CStyleOptionList::Option& option = list.GetOption(i);
        // The whole names text is compared, case included and without splitting, so an option that
        // reads "A, B" is not found by "A".
        if (option.texts[0].IsEmpty() || wanted != Str(option.texts[3]))
            continue;
        const std::string ids = Str(option.texts[4]);
        const std::size_t colon = ids.find(':');
        // "12:34" gives field 12 and link field 34; "12" without a colon gives 12 and 0.
        fieldId = LeadingNumber(ids.substr(0, colon));
        linkFieldId = colon == std::string::npos ? 0 : LeadingNumber(ids.substr(colon + 1));
        return TRUE;
    }
    // Both output ids keep the values they had before the call.
    return FALSE;
}
