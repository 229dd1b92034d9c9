// The output options of pedigrees: which details an output prints of each ancestor and of
// its subject (the animal, or the mating with its two parents). Each option is one bit,
// 0 to 255, of a display style's four masks; the bit is the option's identity for ever,
// as styles store it. The options are kept as static tables of rows, turned once into the
// option lists that the style choosers show and the markup generators read.
#pragma once

#include "platform/base/cstring.h"
#include "values/styles/display_style.h"

#include <span>

// Flags of a table row. A row whose bit is -1 is a header, not an option: flag 1 starts a
// tab named by its label, flag 2 a group; consecutive headers act as one and give the next
// option their names and flags. The other flags are those of the chooser (STYLE_OPTION_*).
enum : DWORD {
    OUTPUT_ROW_TAB = STYLE_OPTION_LISTED,
    OUTPUT_ROW_GROUP = STYLE_OPTION_GROUP,
};

// Bit 31 is "Include Field Labels" in every table.
constexpr int kIncludeFieldLabelsOption = 31;

// A row of the ancestor table. Field references carry the ancestor's field prefix as "%s".
struct AncestorOptionRow {
    DWORD flags;
    const char* help;         // help source; "!" + text for the setting options
    int bit;                  // 0..255; -1 for a header
    const char* label;        // option name (terms allowed); a tab header's tab name
    const char* fieldLabel;   // default label shown beside the value; empty for settings
    const char* markup;       // what the option emits; "!" for the setting options
    const char* simpleMarkup; // plainer form for one-line lists; null when none
    const char* fields;       // internal field names read, joined by ","; "Ignore" for none
    DWORD fieldId;            // the id of that field (0 when none)
    DWORD nameFieldId;        // 332 for the name option of a contact, else 0
};

// A row of a subject table (animal, litter or trial mating pedigree). In the litter and
// trial mating tables a markup holding "%s" is a parent option, emitted for the father and
// the mother in turn. A two-field option (breeder and owner together) has a second label,
// markup and simple markup.
struct SubjectOptionRow {
    DWORD flags;
    const char* help;
    int bit;
    const char* label;
    const char* fieldLabel;
    const char* markup;
    const char* simpleMarkup;
    const char* secondLabel;
    const char* secondMarkup;
    const char* secondSimpleMarkup;
};

std::span<const AncestorOptionRow> AncestorOptionRows();
std::span<const SubjectOptionRow> PedigreeOptionRows();
std::span<const SubjectOptionRow> LitterPedigreeOptionRows();
std::span<const SubjectOptionRow> TrialMatingPedigreeOptionRows();

// The option list of a table, built on the first call and kept until the program ends;
// later calls return the same list. For each option: name = label, label = tab name,
// second label = group name, third label = help, texts A..F:
//   ancestor table: field label, markup, simple markup, field names, "id:nameId", empty;
//   subject tables: field label, markup, simple markup, second label, second markup,
//   second simple markup (labels with their terms expanded).
const CStyleOptionList& BuildAncestorOptionList();
const CStyleOptionList& BuildPedigreeOptionList();
const CStyleOptionList& BuildLitterPedigreeOptionList();
const CStyleOptionList& BuildTrialMatingPedigreeOptionList();
// The subject list of a form subject code: the litter list for litter pedigrees, the trial
// mating list for trial mating pedigrees, otherwise the animal's.
const CStyleOptionList& GetSubjectOptionList(int formSubjectCode);

// Builds a table's list into an empty list (the building step of the above, for tests and
// for lists that must follow a change of terminology).
void FillAncestorOptionList(CStyleOptionList& list);
void FillSubjectOptionList(CStyleOptionList& list, std::span<const SubjectOptionRow> rows);

// The help text of one option: a "!" help as it stands (without the "!"), otherwise the
// standard sentence naming what the option includes, its default label and, for a plain
// field reference, the formatting instruction that does the same.
CString FormatOutputOptionHelp(const char* help, const char* defaultLabel, const char* markup);
