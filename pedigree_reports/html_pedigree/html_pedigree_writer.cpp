/*
 * Writes an HTML pedigree page as template text, in which field names, terms and conditions are
 * left for later expansion. One table holds the title and the subject's main details, and a second
 * holds the ancestors, filled by a recursive walk that emits cells in the row order HTML needs.
 * Tags go through one markup writer whose closing call names no tag, so opens and closes must pair
 * up in nesting order. Options of a built-in layout are applied to the style beforehand; the page
 * builder itself only reads it.
 */
#include "pedigree_reports/html_pedigree/html_pedigree_writer.h"

#include "animals/markup/html_picture_markup.h"
#include "core/text/generation_names.h"
#include "core/text/value_text.h"
#include "forms/types/html/html_form.h"
#include "forms/types/html/html_markup_writer.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/templates/pedigree_template.h"
#include "values/terms_service.h"

#include <cctype>

namespace {

// RGB() leaves the top byte zero, so this value cannot be mistaken for a real colour, black
// included.
constexpr COLORREF kNoColour = 0xFF000000;

struct FontWrapper {
    CString open;
    CString close;
};

// The font element's attributes: the colour only when there is one.
FontWrapper MakeFont(COLORREF colour, const CString& face, int size, BOOL bold, BOOL italic)
{
    FontWrapper font;
    // The backslash marks a literal HTML tag. Without it, "<" would begin a field reference such
    // as <Name>.
    font.open = "\\<font";
    const CString hex = HtmlColourHex(colour);
    if (!hex.IsEmpty())
        font.open += " color=\"#" + hex + "\"";
    // The face is free text from the wizard, so it is escaped before it goes into the quoted
    // attribute.
    font.open += " face=\"" + EscapeHtmlStyleText(face) + "\" size=\"" + IntToText(size) + "\">";
    if (bold)
        font.open += "\\<b>";
    if (italic)
        font.open += "\\<i>";
    // Closed in the reverse order of opening: bold italic text opens font, b, i and closes i, b,
    // font.
    if (italic)
        font.close += "\\</i>";
    if (bold)
        font.close += "\\</b>";
    font.close += "\\</font>";
    return font;
}

// "bgcolor" only for a colour: no colour leaves the background to the page.
CString Background(COLORREF colour)
{
    const CString hex = HtmlColourHex(colour);
    return hex.IsEmpty() ? CString() : CString("bgcolor=\"#") + hex + "\"";
}

CString Joined(const CString& first, const char* second)
{
    // The second part starts with a space to separate it from the first. Without a background that
    // space is dropped, so " valign" becomes "valign".
    if (first.IsEmpty())
        return CString(second[0] == ' ' ? second + 1 : second);
    return first + second;
}

CString Percent(const DecimalValue& share)
{
    return FormatShareText(share);
}

CString Pedigreeheading(int code)
{
    // Each heading ends in a space because the subject's name is appended straight after it.
    switch (code) {
    case FORM_SUBJECT_LITTER_PEDIGREE: return "~LitterPedigree~ ~Of~ ";
    case FORM_SUBJECT_TRIAL_MATING_PEDIGREE: return "~TrialMatingPedigree~ ~Of~ ";
    default: return "~Pedigree~ ~Of~ ";
    }
}

CString PageTitle(int code)
{
    // An unknown code gives an empty page title, although the visible heading falls back to the
    // plain pedigree wording.
    switch (code) {
    case FORM_SUBJECT_ANIMAL_PEDIGREE: return "~AppName~ HTML ~Pedigree~";
    case FORM_SUBJECT_LITTER_PEDIGREE: return "~AppName~ HTML ~LitterPedigree~";
    case FORM_SUBJECT_TRIAL_MATING_PEDIGREE: return "~AppName~ HTML ~TrialMatingPedigree~";
    default: return CString();
    }
}

} // namespace

CString HtmlColourHex(COLORREF colour)
{
    if (colour == kNoColour)
        return CString();
    CString text;
    // A COLORREF keeps red in its lowest byte, while HTML wants red first, so the bytes are taken
    // from low to high: RGB(255, 215, 0) is 0x00D7FF as a number and becomes "FFD700".
    text.Format("%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                unsigned((colour >> 16) & 0xFF));
    return text;
}

CString EscapeHtmlStyleText(const char* text)
{
    // The general HTML escaping must come first, as it would otherwise escape the ampersands that
    // the replacements below insert. These replacements cover the characters with a meaning in the
    // template, so that typed text comes out as written. Null is treated as empty.
    CString escaped = EscapeHtmlText(text ? text : "");
    escaped.Replace("[", "&#91;");
    escaped.Replace("]", "&#93;");
    escaped.Replace("{", "&#123;");
    escaped.Replace("}", "&#125;");
    escaped.Replace("~", "&#126;");
    escaped.Replace("\\", "&#92;");
    return escaped;
}

// The options are letters followed by a generation count: "ag4" asks for ancestor pictures on
// white, colours by sex and four generations. Unknown letters are skipped. A count outside 1 to 6
// is ignored while the letters still apply, so "p9" shows the picture and keeps the style's count.
// Empty or null options change nothing.
void ApplyHtmlPedigreeOptions(CHtmlPedigreeStyle& style, const char* options, int variant, int formSubjectCode)
{
    if (!options || !*options)
        return;
    const char* p = options;
    bool ancestorPictures = false;
    for (; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        switch (*p) {
        case 'a':
            style.m_ancestorBackground = RGB(255, 255, 255);
            ancestorPictures = true;
            break;
        case 'g': style.m_bGenderCoded = 1; break;
        case 'p':
            style.m_bShowPicture = 1;
            style.m_mainBackground = RGB(255, 255, 255);
            break;
        default: break;
        }
    }
    int count = 0;
    if (TextToInt(p, &count) && count >= CHtmlPedigreeStyle::kMinGenerations &&
        count <= CHtmlPedigreeStyle::kMaxGenerations) {
        // Compared before the count is overwritten. The variant's details are applied even for an
        // equal count, but the widths are reset only for a different one, so widths chosen in the
        // wizard survive when the count stays the same.
        const bool changed = count != style.m_nGenerationCount;
        style.m_nGenerationCount = count;
        style.ApplyVariant(variant, formSubjectCode);
        if (changed)
            style.SetDefaultShares();
    }
    // Has to follow ApplyVariant, which would replace the details changed here, and the new count,
    // which decides how many generations get a picture.
    if (ancestorPictures)
        for (int g = 0; g < style.GetUsedGenerationCount(); ++g)
            SetPictureAboveName(style.m_details[static_cast<std::size_t>(g)]);
}

// Writes one ancestor, then that ancestor's father and mother with all their own ancestors. A cell
// spans the rows of its descendants in the walk, so going depth first yields the cells in table
// row order. The flag rowOpen is shared by the whole walk: a row is opened by the first cell that
// needs it and closed by the cell of the last generation.
void WriteAncestorCells(const CHtmlPedigreeStyle& style, int code, bool& rowOpen, CHtmlMarkupWriter& writer,
                        int depth, int index, const char* prefix)
{
    const int generations = std::min(style.m_nGenerationCount, CHtmlPedigreeStyle::kMaxGenerations);
    if (depth >= generations)
        return;
    // Numbers the ancestors through all generations, which start at 0, 2, 6 and so on. At depth 1,
    // index 2 is position 4: even, so male, and as 2 is not below 1 << 1 he is on the mother's
    // side, the mother's father.
    const int position = (1 << (depth + 1)) - 2 + index;
    const bool female = (position & 1) != 0;
    const bool sireSide = index < (1 << depth);
    const COLORREF background = !style.m_bGenderCoded ? style.m_ancestorBackground
                                : female              ? style.m_femaleBackground
                                                      : style.m_maleBackground;
    // The path grows by one parent per generation, so the mother's father gets "MotherFather", and
    // this is handed on to his parents.
    const CString cellPrefix = CString(prefix ? prefix : "") + (female ? "Mother" : "Father");
    const int kind = GetPedigreeKind(code);
    const char* sidePrefix = "";
    if (kind == PEDIGREE_KIND_LITTER || kind == PEDIGREE_KIND_TRIAL_MATING)
        sidePrefix = sireSide ? "^Father" : "^Mother";
    // One step smaller per generation but never below 1: a base size of 5 gives 5, 4, 3, 2, 1, 1
    // over six generations.
    int size = style.m_nAncestorFontSize - (style.m_bReduceAncestorFontSize ? depth : 0);
    if (size < 2)
        size = 1;
    const FontWrapper font = MakeFont(style.m_ancestorTextColour, style.m_strAncestorFontFace, size,
                                      style.m_bAncestorBold, style.m_bAncestorItalic);
    if (!rowOpen) {
        writer.OpenTag("tr", nullptr, TRUE);
        rowOpen = true;
    }
    const auto at = static_cast<std::size_t>(depth);
    CString attributes = "align=\"center\" width=\"" + Percent(style.m_shares[at]) + "\"";
    const CString colour = Background(background);
    if (!colour.IsEmpty())
        attributes += " " + colour;
    // The span is the number of last-generation ancestors behind this one. With three generations
    // a parent spans 4 rows and a grandparent 2; the last generation needs no attribute, as 1 is
    // the default.
    if (depth < generations - 1)
        attributes += " rowspan=\"" + IntToText(1 << (generations - depth - 1)) + "\"";
    writer.OpenTag("td", attributes, FALSE);

    DWORD nameFlags = NAME_MISSING_TEST | NAME_HTML;
    if (style.m_bTitleHighlighting)
        nameFlags |= NAME_HIGHLIGHT_TITLES;
    const CString name = BuildAncestorNameMarkup(style.m_details[at], nameFlags, cellPrefix, sidePrefix,
                                                 style.m_nAncestorPictureWidth, style.m_nAncestorPictureHeight,
                                                 style.m_bUseUrlPrefix, EscapeHtmlStyleText(style.m_strUrlPrefix));
    const CString details = BuildAncestorDetailsMarkup(style.m_details[at], DETAILS_HTML, FALSE, 6, cellPrefix, "",
                                                       depth);
    writer.Append("[,!e&nbsp;,[m" + font.open + "]![m" + font.close + "],[m" + name + details + "]]");
    writer.CloseTag(TRUE);
    // Nothing stands to the right of the last generation, so the row ends here; the next cell
    // written opens a new one.
    if (depth == generations - 1) {
        writer.CloseTag(TRUE);
        rowOpen = false;
    }
    // The father goes first, since his cell continues the row that this cell is in. His branch
    // ends with the row closed, so the mother starts a new one.
    WriteAncestorCells(style, code, rowOpen, writer, depth + 1, 2 * index, cellPrefix);
    WriteAncestorCells(style, code, rowOpen, writer, depth + 1, 2 * index + 1, cellPrefix);
}

CString BuildHtmlPedigreeText(const CHtmlPedigreeStyle& style, int code)
{
    CHtmlMarkupWriter writer;
    writer.OpenTag("html", nullptr, TRUE);
    writer.OpenTag("head", nullptr, TRUE);
    writer.OpenTag("title", nullptr, FALSE);
    writer.Append(PageTitle(code));
    writer.CloseTag(TRUE);
    writer.CloseTag(TRUE);
    writer.OpenTag("body", nullptr, TRUE);
    writer.OpenTag("table", "border=\"2\" width=\"100%\"", TRUE);

    // The title row.
    writer.OpenTag("tr", nullptr, TRUE);
    writer.OpenTag("td", Background(style.m_titleBackground), FALSE);
    const FontWrapper title = MakeFont(style.m_titleTextColour, style.m_strTitleFontFace, style.m_nTitleFontSize,
                                       style.m_bTitleBold, style.m_bTitleItalic);
    writer.Append(title.open);
    writer.Append(Pedigreeheading(code));
    // These subjects have no name of their own here; the heading joins the names of both parents
    // with an "x".
    if (code == FORM_SUBJECT_LITTER_PEDIGREE || code == FORM_SUBJECT_TRIAL_MATING_PEDIGREE) {
        writer.Append(BuildSubjectNameMarkup(style.m_headingDetails, code, NAME_HTML, "Father", "^"));
        writer.Append("&nbsp;x&nbsp;");
        writer.Append(BuildSubjectNameMarkup(style.m_headingDetails, code, NAME_HTML, "Mother", "^"));
    } else {
        writer.Append(BuildSubjectNameMarkup(style.m_headingDetails, code, NAME_HTML, "", "^"));
    }
    writer.Append(title.close);
    writer.CloseTag(TRUE);
    writer.CloseTag(TRUE);

    // The main details row.
    const CString mainBackground = Background(style.m_mainBackground);
    const FontWrapper main = MakeFont(style.m_mainTextColour, style.m_strMainFontFace, style.m_nMainFontSize,
                                      style.m_bMainBold, style.m_bMainItalic);
    writer.OpenTag("tr", nullptr, TRUE);
    writer.OpenTag("td", mainBackground, FALSE);
    // With a picture, the details move into the left cell of a nested table and the pictures
    // follow on the right. The second test of m_bShowPicture closes what is opened here, so the
    // two blocks must change together.
    if (style.m_bShowPicture) {
        writer.OpenTag("table", "border=\"0\" width=\"100%\"", TRUE);
        writer.OpenTag("tr", nullptr, TRUE);
        writer.OpenTag("td", Joined(mainBackground, " valign=\"top\""), FALSE);
    }
    writer.OpenTag("table", "border=\"0\" width=\"100%\"", TRUE);
    writer.Append(BuildPedigreeTemplate(0, code, style.m_headingDetails, TEMPLATE_HTML_ROWS, FALSE, 0, 20,
                                        main.open + "\\<strong>", "\\</strong>" + main.close, main.open, main.close));
    writer.CloseTag(TRUE);
    if (style.m_bShowPicture) {
        // Closes the left cell only; the nested row and table stay open for the picture cells and
        // are closed after them.
        writer.CloseTag(TRUE);
        const CString field = style.GetPictureFieldName();
        const CString urlPrefix = EscapeHtmlStyleText(style.m_strUrlPrefix);
        const CString pictureCell = Joined(mainBackground, " align=\"center\"");
        // An animal gets one picture with its name below. Other kinds get two cells, father and
        // mother, each captioned with the parent's term and name.
        if (GetPedigreeKind(code) == PEDIGREE_KIND_ANIMAL) {
            writer.OpenTag("td", pictureCell, FALSE);
            writer.Append(HtmlPictureMarkup("", field, style.m_bUseUrlPrefix, urlPrefix, style.m_nPictureWidth,
                                            style.m_nPictureHeight, "\\<br>\\<i><Name>\\</i>"));
            writer.CloseTag(TRUE);
        } else {
            const struct {
                const char* prefix;
                const char* term;
                const char* name;
            } parents[] = {{"Father", "~Father~", "<FatherShortTitledName>"},
                           {"Mother", "~Mother~", "<MotherShortTitledName>"}};
            for (const auto& parent : parents) {
                writer.OpenTag("td", pictureCell, FALSE);
                const CString caption = CString("\\<br>\\<i>") + parent.term + ": " + parent.name + "\\</i>";
                writer.Append(HtmlPictureMarkup(parent.prefix, field, style.m_bUseUrlPrefix, urlPrefix,
                                                style.m_nPictureWidth, style.m_nPictureHeight, caption));
                writer.CloseTag(TRUE);
            }
        }
        writer.CloseTag(TRUE);
        writer.CloseTag(TRUE);
    }
    writer.CloseTag(TRUE); // td
    writer.CloseTag(TRUE); // tr
    writer.CloseTag(TRUE); // the first table

    // The ancestors table.
    writer.OpenTag("table", "border=\"2\" width=\"100%\" bgcolor=\"#FFFFFF\"", TRUE);
    // The same limit as in WriteAncestorCells, so that the label row has as many columns as the
    // rows below it.
    const int generations = std::min(style.m_nGenerationCount, CHtmlPedigreeStyle::kMaxGenerations);
    if (style.m_bGenerationLabels) {
        writer.OpenTag("tr", nullptr, TRUE);
        const FontWrapper label = MakeFont(style.m_generationLabelTextColour, style.m_strAncestorFontFace, 3,
                                           style.m_bAncestorBold, style.m_bAncestorItalic);
        for (int g = 0; g < generations; ++g) {
            // Uses the same shares as the ancestor cells, which keeps the labels and their columns
            // at one width.
            CString attributes = "width=\"" + Percent(style.m_shares[static_cast<std::size_t>(g)]) +
                                 "\" align=\"center\"";
            const CString colour = Background(style.m_generationLabelBackground);
            if (!colour.IsEmpty())
                attributes += " " + colour;
            writer.OpenTag("td", attributes, FALSE);
            writer.OpenTag("strong", nullptr, FALSE);
            writer.Append(label.open);
            writer.Append(EscapeHtmlStyleText(GenerationWord(g, GENWORD_PLURAL | GENWORD_LONG)));
            writer.Append(label.close);
            writer.CloseTag(FALSE);
            writer.CloseTag(TRUE);
        }
        writer.CloseTag(TRUE);
    }
    // Shared by both calls below. The father's branch leaves it false, so the mother's half begins
    // on a row of its own; both calls write nothing when the count is zero.
    bool rowOpen = false;
    WriteAncestorCells(style, code, rowOpen, writer, 0, 0, "");
    WriteAncestorCells(style, code, rowOpen, writer, 0, 1, "");
    writer.CloseTag(TRUE); // table
    writer.CloseTag(TRUE); // body
    writer.CloseTag(TRUE); // html
    return writer.GetText();
}
