// The sideways tree of a text pedigree: the subject's line in the middle, the father's
// side above and the mother's side below, each ancestor on a line beginning "+-- " at an
// indentation seven characters deeper per generation, the lines joined by vertical bars.
// The tree is a template: an ancestor stands in it as field references through its path
// ("<FatherMotherShortTitledName>"), filled for each record when the text form is output.
//
// The same walk gives the decoding format of an importable text pedigree (a Format item's
// definition, lines for lines) and the text of a pedigree the import has decoded.
//
// An ancestor is a path bit set and a depth: depth d (0 = the parents); bit k set means
// that the ancestor at depth k on the way out is a father, bit 0 being the side.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CTextPedigreeStyle;

// Flags of a tree line.
enum : DWORD {
    TREE_LINE_COMPACT = 0x1,      // no connector lines; details on the ancestor's own line
    TREE_LINE_LAST = 0x2,         // nothing follows the line
    TREE_LINE_FIRST = 0x10,       // no line break before the line
    TREE_LINE_TRIAL_MATING = 0x20,
    TREE_LINE_LITTER = 0x40,
};

// The texts of a position: " " then seven characters per depth, "  " (3 + 7d long).
CString TextTreeIndent(DWORD path, int depth);
// The line under an ancestor's line that carries the bars down to the next line; the
// last depth gets no bar of its own.
CString TextTreeConnector(DWORD path, int depth, int lastDepth);
// "Father"/"Mother" (or the two letters given) for each step of the path.
CString TextTreeFieldPath(DWORD path, int depth, const char* fatherWord = "Father", const char* motherWord = "Mother");

// Draws the branch of (path, depth) and every ancestor beyond it.
void DrawTextPedigreeTree(const CTextPedigreeStyle& style, int formSubjectCode, DWORD baseFlags, DWORD path,
                          int depth, CString& out);
// One ancestor's line with its details (generation -1: the subject).
void AppendAncestorLine(const CTextPedigreeStyle& style, DWORD flags, const char* indent, const char* connector,
                        const char* fieldPath, const char* nameMarkup, int generation, CString& out);
// One line and, unless compact or last, its connector line.
void AppendTreeLine(DWORD flags, const char* indent, const char* connector, const char* text, CString& out);
// The path after every "<"; a "<^" loses its "^" and gets no path.
CString PrefixFieldReferences(const char* fieldPath, const char* text);

// The definition text of the Format item that decodes an importable text pedigree of
// the style's generations and details.
CString BuildDecodingFormat(const CTextPedigreeStyle& style);
// The tree of the values a decoding found, keyed as the decoding format names them
// ("SD_TitledName" ...): the name, then ", key:value" for each other value in key order.
CString BuildDecodedPedigreeText(const CTextPedigreeStyle& style, const CMapStringToString& values);
