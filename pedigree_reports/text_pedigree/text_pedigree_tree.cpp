/*
 * Draws the pedigree tree as lines of text, for the form's template, for the decoding format and
 * for a decoded pedigree. An ancestor is known by a path and a depth: bit k of the path is set
 * where step k goes to the father and clear where it goes to the mother. Indent, connector, field
 * prefix and first or last position are all worked out from that pair. The template has its own
 * recursion and the other two share WalkBranch; both must keep the same order, or the decoding
 * format no longer fits the text line by line.
 */
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"

#include "core/text/text_buffer.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Both segments are seven characters wide, which keeps a generation's plus signs in one column
// whether or not bars stand to the left.
constexpr const char* kSevenSpaces = "       ";
constexpr const char* kBarSegment = "  |    ";
// The middle line: the subject, the mating or the trial mating.
constexpr const char* kMiddleIndent = " ";
constexpr const char* kMiddleConnector = "   |";

// Shifting by 32 or more is undefined, so such a step reads as the mother's.
bool Bit(DWORD path, int k)
{
    return k < 32 && ((path >> k) & 1u) != 0;
}

// The depths a tree may walk: a path holds one bit per depth.
int BoundedGenerations(const CTextPedigreeStyle& style)
{
    // With 31 generations the deepest call, at depth 30, still shifts by 31, the last bit of a
    // path; one more generation would shift too far. A count of 0 or less leaves the middle line
    // alone.
    return std::clamp(style.m_nGenerationCount, 0, 31);
}

// The flags of an ancestor's line: the topmost line starts the tree, the bottom line
// ends it.
DWORD PositionFlags(DWORD path, int depth, int generations)
{
    // Only the deepest generation reaches the top and bottom of the tree. With three generations,
    // depth 2 has the mask 7: path 7, all fathers, is the first line and path 0, all mothers, is
    // the last.
    if (depth != generations - 1)
        return 0;
    const DWORD all = depth >= 31 ? 0xFFFFFFFFu : ((1u << (depth + 1)) - 1u);
    if ((path & all) == all)
        return TREE_LINE_FIRST;
    if (path == 0)
        return TREE_LINE_LAST;
    return 0;
}

// Father's branch first, then the ancestor itself, then the mother's branch.
void WalkBranch(int generations, DWORD path, int depth, const std::function<void(DWORD, int)>& visit)
{
    // With two generations and path 1 the visits are path 3 at depth 1 (SS), path 1 at depth 0 (S)
    // and path 1 at depth 1 (SD). The same path can mean two ancestors, so it is only meaningful
    // together with its depth.
    if (depth >= generations)
        return;
    WalkBranch(generations, path | (1u << (depth + 1)), depth + 1, visit);
    visit(path, depth);
    WalkBranch(generations, path, depth + 1, visit);
}

// The walk of the decoding format and of a decoded pedigree: compact lines with "S"/"D"
// letters, the text of each line given by the caller (the letters; the generation index).
CString DrawLetteredTree(const CTextPedigreeStyle& style,
                         const std::function<CString(const CString& letters, int generation)>& lineText)
{
    const int generations = BoundedGenerations(style);
    CString out;
    auto visit = [&](DWORD path, int depth) {
        const DWORD flags = TREE_LINE_COMPACT | PositionFlags(path, depth, generations);
        const CString letters = TextTreeFieldPath(path, depth, "S", "D");
        AppendTreeLine(flags, TextTreeIndent(path, depth), "", lineText(letters, depth), out);
    };
    WalkBranch(generations, 1, 0, visit);
    // The subject has no letters, and generation -1 tells the callback so.
    AppendTreeLine(TREE_LINE_COMPACT, kMiddleIndent, kMiddleConnector, lineText(CString(), -1), out);
    WalkBranch(generations, 0, 0, visit);
    return out;
}

} // namespace

// A bar is needed where the line turns from father to mother or back between two steps. The
// father's mother, path 1 at depth 1, has such a turn and gets a bar at column 3, under her
// child's plus sign; the father's father, path 3, gets spaces. The plus sign itself then falls at
// column 3 + 7 * depth.
CString TextTreeIndent(DWORD path, int depth)
{
    CString text = " ";
    for (int w = 0; w < depth; ++w)
        text += Bit(path, w) == Bit(path, w + 1) ? kSevenSpaces : kBarSegment;
    text += "  ";
    return text;
}

// This is the line below an ancestor. It repeats the bars of the indent, adds one under a father,
// whose line runs on down to his child, and ends with the bar leading to the ancestor's own
// mother. The last generation shows no parents and lacks that final bar.
CString TextTreeConnector(DWORD path, int depth, int lastDepth)
{
    CString text = " ";
    for (int w = 0; w < depth; ++w)
        text += Bit(path, w) == Bit(path, w + 1) ? kSevenSpaces : kBarSegment;
    text += Bit(path, depth) ? kBarSegment : kSevenSpaces;
    text += "  ";
    if (depth != lastDepth)
        text += "|";
    return text;
}

CString TextTreeFieldPath(DWORD path, int depth, const char* fatherWord, const char* motherWord)
{
    CString text;
    for (int k = 0; k <= depth; ++k)
        text += Bit(path, k) ? fatherWord : motherWord;
    return text;
}

// With the path "Father", "<ShortTitledName>" becomes "<FatherShortTitledName>", while "<^Name>"
// becomes "<Name>". Each "<" is taken as the start of a reference, even in plain wording.
CString PrefixFieldReferences(const char* fieldPath, const char* text)
{
    const std::string source = text ? text : "";
    const char* path = fieldPath ? fieldPath : "";
    std::string out;
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        out += source[i];
        if (source[i] != '<')
            continue;
        if (i + 1 < source.size() && source[i + 1] == '^')
            ++i; // read from the record the whole output is for: no path
        else
            out += path;
    }
    return CString(out.c_str());
}

// The line break goes before a line, not after it, so the finished tree has none at either end.
void AppendTreeLine(DWORD flags, const char* indent, const char* connector, const char* text, CString& out)
{
    const char* bars = (flags & TREE_LINE_COMPACT) ? "" : (connector ? connector : "");
    if (!(flags & TREE_LINE_FIRST))
        out += "\r\n";
    out += indent ? indent : "";
    out += "+-- ";
    out += text ? text : "";
    if (!(flags & TREE_LINE_LAST) && *bars) {
        out += "\r\n";
        out += bars;
    }
}

void AppendAncestorLine(const CTextPedigreeStyle& style, DWORD flags, const char* indent, const char* connector,
                        const char* fieldPath, const char* nameMarkup, int generation, CString& out)
{
    CString line = PrefixFieldReferences(fieldPath, nameMarkup);
    // The subject's -1 uses entry 0, and generations past the table share its last entry. The
    // markup builder still receives the generation as it was given.
    const int entry = std::clamp(generation, 0, CPedigreeLayout::kMaxGenerations - 1);
    const DisplayStyle& details = style.m_details[static_cast<std::size_t>(entry)];
    const char* path = fieldPath ? fieldPath : "";
    if (flags & TREE_LINE_COMPACT) {
        const int layout = style.m_bImportable ? DETAILS_IMPORTABLE : DETAILS_TEXT_COMPACT;
        line += "[:e:, :";
        line += BuildAncestorDetailsMarkup(details, layout, FALSE, 0, path, "", generation);
        line += "]";
    } else {
        const CString indentText = indent ? indent : "";
        const CString connectorText = connector ? connector : "";
        // Each detail line starts with the connector so that the bars run on unbroken beside the
        // details. The padding matters for the middle line: indent 1, connector 4, so 1 - 4 + 4
        // gives one space, and the details start four columns right of the name. An ancestor's
        // connector already reaches past its name, so the pad is negative and skipped.
        CString prefix = "\r\n" + connectorText;
        const int pad = indentText.GetLength() - connectorText.GetLength() + 4;
        if (pad > 0)
            prefix += CString(' ', pad);
        prefix += "    ";
        line += BuildAncestorDetailsMarkup(details, DETAILS_TEXT_LINES, FALSE, 0, path, prefix, generation);
    }
    AppendTreeLine(flags, indent, connector, line, out);
}

void DrawTextPedigreeTree(const CTextPedigreeStyle& style, int formSubjectCode, DWORD baseFlags, DWORD path,
                          int depth, CString& out)
{
    const int generations = BoundedGenerations(style);
    if (depth >= generations)
        return;
    DrawTextPedigreeTree(style, formSubjectCode, baseFlags, path | (1u << (depth + 1)), depth + 1, out);

    const CString indent = TextTreeIndent(path, depth);
    const CString connector = TextTreeConnector(path, depth, generations - 1);
    const CString fieldPath = TextTreeFieldPath(path, depth);
    const DWORD flags = baseFlags | PositionFlags(path, depth, generations);
    CString name;
    if (style.m_bImportable) {
        name = "<ShortTitledName>";
    } else {
        const int kind = GetPedigreeKind(formSubjectCode);
        // The missing-ancestor text is the subject's own (an ancestor that is not there
        // has none); a mating's pedigree reads it from the mating's father or mother.
        const char* missing = "^";
        // Bit 0 tells which parent of the mating the whole branch belongs to, however deep the
        // ancestor is.
        if (kind == PEDIGREE_KIND_LITTER || kind == PEDIGREE_KIND_TRIAL_MATING)
            missing = Bit(path, 0) ? "^Father" : "^Mother";
        name = BuildAncestorNameMarkup(style.m_details[static_cast<std::size_t>(depth)], NAME_MISSING_TEST, "",
                                       missing, 0, 0, FALSE, nullptr);
    }
    AppendAncestorLine(style, flags, indent, connector, fieldPath, name, depth, out);

    DrawTextPedigreeTree(style, formSubjectCode, baseFlags, path, depth + 1, out);
}

CString BuildDecodingFormat(const CTextPedigreeStyle& style)
{
    return DrawLetteredTree(style, [&](const CString& letters, int generation) {
        CLargeTextBuffer elements;
        elements.Append("_TitledName-*-1-0");
        const int entry = std::clamp(generation, 0, CPedigreeLayout::kMaxGenerations - 1);
        ListImportableFieldElements(generation, style.m_details[static_cast<std::size_t>(entry)], elements);
        CString text(elements.GetText());
        // On the line "SD", "_TitledName-*-1-0" becomes "SD_TitledName-*-1-0"; the subject's line
        // keeps the bare underscore. Every underscore is replaced, so one inside an element's name
        // would receive the letters as well.
        text.Replace("_", letters + "_");
        return text;
    });
}

CString BuildDecodedPedigreeText(const CTextPedigreeStyle& style, const CMapStringToString& values)
{
    return DrawLetteredTree(style, [&](const CString& letters, int) {
        const CString prefix = letters + "_";
        CString name;
        std::vector<std::string> items;
        POSITION pos = values.GetStartPosition();
        while (pos) {
            CString key, value;
            values.GetNextAssoc(pos, key, value);
            // The underscore in the prefix keeps generations apart: "S_" does not match "SD_Name".
            if (key.GetLength() <= prefix.GetLength() || key.Left(prefix.GetLength()) != prefix || value.IsEmpty())
                continue;
            const CString rest = key.Mid(prefix.GetLength());
            if (rest == "Name" || rest == "TitledName")
                name = value;
            else
                items.push_back(std::string(rest.GetString()) + ";" + value.GetString());
        }
        // An ancestor without a name loses its other details too, but its empty line is still
        // drawn and the tree keeps its shape.
        if (name.IsEmpty())
            return CString();
        // The map returns its entries in no fixed order; sorting gives the same text each time.
        std::sort(items.begin(), items.end());
        CString text = name;
        for (const std::string& item : items) {
            // Splitting at the first semicolon lets a value contain semicolons of its own.
            const std::size_t split = item.find(';');
            text += ", ";
            text += item.substr(0, split).c_str();
            text += ":";
            text += item.substr(split + 1).c_str();
        }
        return text;
    });
}
