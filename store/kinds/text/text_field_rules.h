// The rules of the text kind that need no field table or record: the display, output and
// exchange forms of a text, the rendition options of field references, the description of
// a text pattern, and the Find + Replace rule that rewrites a text.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CStringArray;

// Bits of a text condition's match flags (the same bits as MatchText's modes): the low two
// bits place the pattern, bit 2 ignores case. Other bits are kept but mean nothing.
enum : DWORD {
    TEXT_MATCH_EXACT = 0,
    TEXT_MATCH_LEFT = 1,
    TEXT_MATCH_RIGHT = 2,
    TEXT_MATCH_ANYWHERE = 3,
    TEXT_MATCH_POSITION = 3,
    TEXT_MATCH_IGNORE_CASE = 4,
};

// Comparison flags that a text sort key adds to CompareText: a prefix comparison (the
// left-match range) and a comparison from the ends (the right-match range).
enum : DWORD {
    TEXT_KEY_PREFIX = 0x08,
    TEXT_KEY_FROM_END = 0x10,
};

// Whether a text meets a pattern: an empty pattern matches only an empty text, a text
// shorter than the pattern matches nothing; accents are always ignored.
BOOL TextMatchesPattern(const CString& text, const CString& pattern, DWORD flags);

// How two set texts order under a text sort key's comparison flags: case is ignored and an
// empty text sorts after the others.
int CompareKeyTexts(const char* a, int lengthA, const char* b, int lengthB, DWORD keyFlags);

// "'Smith', left match, ignore case".
CString DescribeTextPattern(const CString& pattern, DWORD flags);

// The text in lists: a text holding a line feed is cut into its lines and the lines that
// are not empty are joined with ", "; any other text is unchanged.
CString TextForDisplay(const CString& text);
// The plain output text: up to the first CR LF followed by "...", or the whole text.
CString TextForOutput(const CString& text);
// The exchange form: each line break (CR LF, CR or LF) one "&#013;", and "<", ">" and "&"
// as character references.
CString TextForXml(const CString& text);
// "<", ">", "&" and LF as character references; a CR is dropped.
CString EscapeXmlText(const CString& text);
// Characters that would end an attribute or start markup, as character references; for
// texts from data that are written into HTML.
CString EscapeHtmlText(const CString& text);

// HTML tags from a style (the effects of a title highlight): a tag of a text-effect
// element (b, i, u, font, span ...) whose attributes are colour, face, size, style or class
// in double quotes is kept; anything else, and every text between the tags, is escaped, so
// that no style text can bring markup or scripts of its own.
CString KeepSimpleHtmlTags(const CString& tags);

// The part of a path after its last backslash, else after its last "/", else the path.
CString FileNamePart(const CString& path);
// A picture path for an HTML page: resolved against the picture folders, backslashes as
// "/", and escaped so that no path can break out of the attribute it is written into.
CString HtmlImagePath(const CString& path, const CString& searchFolders);
// A picture's file name as the address of an image in an HTML page, relative to the page or
// after a URL prefix: the name without its folders, with "%", blanks, "#" and "?" written as
// "%25", "%20", "%23" and "%3F" so that the address names the whole file (a blank would also
// let the page's line wrapping cut the name), then escaped for the attribute.
CString HtmlImageFileName(const CString& path);

// The element reference of the options "mask=..." or "element=..." (in any case, the last
// one wins); FALSE when no option gives a non-empty reference.
BOOL FindElementReference(const CStringArray& options, CString& reference);
// Whether an option is exactly "nosep".
BOOL HasNoSeparatorOption(const CStringArray& options);

// A Find + Replace rule of the text kind, and what it does to one value.
struct TextReplaceRule {
    int mode = 2;       // 0 the text matches, 1 any set text, 2 no text
    BOOL clear = FALSE; // the value is made not set
    DWORD matchFlags = TEXT_MATCH_IGNORE_CASE;
    CString matchText;
    BOOL replacePart = FALSE;    // replace the matching part rather than the whole text
    CString replacementText;     // what replaces the matching part
    BOOL allOccurrences = FALSE; // anywhere: every occurrence, not only the first
    CString overwriteText;       // the new whole text
};

// What a rule wants of the value's not-set flag after applying it.
enum TextStateChange { TEXT_STATE_UNCHANGED = -1, TEXT_STATE_SET = 0, TEXT_STATE_NOT_SET = 1 };

// Applies the rule to a value given its not-set flag and text. TRUE when the text changed;
// *state tells what the value's not-set flag must become.
BOOL ApplyTextReplaceRule(const TextReplaceRule& rule, BOOL notSet, CString& text, int* state);
