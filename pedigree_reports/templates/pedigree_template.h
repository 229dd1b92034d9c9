// The details block of a pedigree's subject: the animal, or the mating or trial mating with
// its sire and dam, as markup generated from a subject display style. The names of the
// subject and its parents are not part of it (see the name lines of ancestor_markup.h).
#pragma once

#include "platform/base/cstring.h"
#include "values/styles/display_style.h"

// Which parts of a subject table are listed. Parent options (their markup holds "%s") are
// listed once for each parent; the mating's own options in the subject's part.
enum : int {
    TEMPLATE_SIRE_LABELLED = 0x1, // labels preceded by the term for the father
    TEMPLATE_DAM = 0x2,
    TEMPLATE_DAM_LABELLED = 0x4, // labels preceded by the term for the mother
    TEMPLATE_SIRE = 0x8,
    TEMPLATE_SUBJECT = 0x10,
};

enum PedigreeTemplateLayout {
    TEMPLATE_LINES = 0,        // one detail per line
    TEMPLATE_TABBED = 1,       // labels at the margin, values at a tab stop
    TEMPLATE_ONE_LINE = 2,     // joined by ", "
    TEMPLATE_LINES_ALWAYS = 3, // one per line, details shown always written as they stand
    TEMPLATE_PLAIN_TEXT = 4,   // labels padded with spaces to one width
    TEMPLATE_HTML_ROWS = 5,    // HTML table rows
};

// The subject table of the code's kind; sections 0 lists every chosen option for an
// animal, and the labelled sire's, the labelled dam's and the subject's own for a mating.
// Labels are written when the style includes field labels. The label width (per cent) and
// the four wrappers serve the HTML rows only; the position filter serves layouts 0 to 2.
CString BuildPedigreeTemplate(int sections, int formSubjectCode, const DisplayStyle& style, int layout, BOOL filter,
                              int position, int labelWidthPercent = 0, const char* labelOpening = nullptr,
                              const char* labelClosing = nullptr, const char* valueOpening = nullptr,
                              const char* valueClosing = nullptr);

// The same over a given option list and labels switch.
CString BuildPedigreeTemplateText(int sections, const DisplayStyle& style, BOOL labels,
                                  const CStyleOptionList& options, int layout, BOOL filter, int position,
                                  int labelWidthPercent, const char* labelOpening, const char* labelClosing,
                                  const char* valueOpening, const char* valueClosing);
