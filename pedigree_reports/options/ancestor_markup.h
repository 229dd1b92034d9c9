// The markup that shows one ancestor, or the subject, of a pedigree: its name line and its
// details, generated afresh from a display style each time an output is printed or written.
//
// Fields of an ancestor are reached through its field prefix: "Father" or "Mother" for each
// step from the subject outward ("FatherMother" is the father's mother). The generators put
// the prefix where option markups hold "%s" and before every field name they write; writers
// that add the path later pass an empty prefix. A field name after "^" reads the record the
// whole output is expanded for, one after "$" a global field.
#pragma once

#include "platform/base/cstring.h"
#include "values/styles/display_style.h"

class CLargeTextBuffer;

// Flags of a name line. Callers pass the first three; the rest come from the style.
enum : DWORD {
    NAME_MISSING_TEST = 0x1,     // an empty name shows the record's missing-ancestor text
    NAME_HIGHLIGHT_TITLES = 0x2, // the name and the after titles in their highlight styles
    NAME_HTML = 0x4,             // HTML forms of highlighting, background and picture
    NAME_BACKGROUND = 0x800,     // the ancestor background around the line
    NAME_PICTURE_URL = 0x1000,   // the HTML picture source is the URL prefix + file name
    NAME_FULL_TITLE = 0x2000,    // the full titled name, not the short one
    NAME_AFTER_TITLES = 0x4000,  // the additional titles follow the name
    NAME_STRIP_BREEDER = 0x8000, // a leading breeder's name is removed
};

// Options of the ancestor option table that the name line reads.
constexpr int kAncestorFullTitleOption = 232;
constexpr int kAncestorAfterTitlesOption = 231;
constexpr int kAncestorStripBreederOption = 230;
constexpr int kAncestorFirstPictureOption = 226; // 226..229: pictures #1..#4 above the name
constexpr int kAncestorSexOption = 42;

// Details layouts.
enum AncestorDetailsLayout {
    DETAILS_TABLE_LINES = 0,    // one per line, hard spaces, the position filter applies
    DETAILS_TABLE_COMPACT = 1,  // on one line joined by ", ", hard spaces, filter applies
    DETAILS_CIRCULAR_LINES = 2, // as 0 without the filter
    DETAILS_CIRCULAR_COMPACT = 3,
    DETAILS_TEXT_LINES = 4,   // each after the caller's line prefix
    DETAILS_TEXT_COMPACT = 5, // on one line, ordinary spaces
    DETAILS_IMPORTABLE = 6,   // label and value pairs of the simple markups
    DETAILS_HTML = 7,         // HTML detail lines in small italic
};

// "<" prefix + name + ">" for each field the line uses; absent texts count as empty.
CString BuildNameMarkup(DWORD flags, const char* namePrefix, const char* missingPrefix, const char* pictureField,
                        int pictureWidth, int pictureHeight, const char* urlPrefix);
// The name line of an ancestor from its generation's details style: always with the
// background; the title, after-title, strip and picture options of the style.
CString BuildAncestorNameMarkup(const DisplayStyle& style, DWORD flags, const char* namePrefix,
                                const char* missingPrefix, int pictureWidth, int pictureHeight, BOOL useUrl,
                                const char* urlPrefix);
// The name line of the subject, or of a parent of a mating ("Father", "Mother"): no
// background, no picture.
CString BuildSubjectNameMarkup(const DisplayStyle& style, int formSubjectCode, DWORD flags, const char* namePrefix,
                               const char* missingPrefix);

BOOL SubjectUsesFullTitle(const DisplayStyle& style, int formSubjectCode);
BOOL SubjectShowsAdditionalTitles(const DisplayStyle& style, int formSubjectCode);
BOOL SubjectStripsBreederPrefix(const DisplayStyle& style, int formSubjectCode);
BOOL SubjectIncludesPedigreeOf(const DisplayStyle& style, int formSubjectCode);

BOOL AncestorUsesFullTitle(const DisplayStyle& style);
BOOL AncestorShowsAdditionalTitles(const DisplayStyle& style);
BOOL AncestorStripsBreederPrefix(const DisplayStyle& style);
// "PictureFileName1".."4" for the lowest picture option chosen; empty for none.
CString AncestorPictureField(const DisplayStyle& style);

// The details the style chooses of one ancestor (generation 0 for the parents, -1 for the
// subject) in a details layout; empty when none is chosen or the layout is unknown. With
// the filter (layouts 0 and 1) only the details placed at `position` (0..8).
CString BuildAncestorDetailsMarkup(const DisplayStyle& style, int layout, BOOL filter, int position,
                                   const char* fieldPrefix, const char* linePrefix, int generation);

// Appends ", _" name "-*-0-0" for each field the chosen options read (the subject always
// lists its sex): the field elements of the importable text pedigree.
void ListImportableFieldElements(int generation, const DisplayStyle& style, CLargeTextBuffer& out);
// TRUE with the field id and the link field id of the first option that reads exactly
// `name`.
BOOL FindImportableField(const char* name, DWORD& fieldId, DWORD& linkFieldId);
