// Format items: how a free-text value is laid out (an address, a phone number,
// a pasted text pedigree), so that it can be checked and taken apart element by
// element. A format is an element definition with an optional example; the
// database keeps one list of them per category, each with built-in items that
// are made again when missing or unreadable.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <functional>
#include <memory>
#include <vector>

// Every Format item is kept under this number beside its settings string.
const int FIELD_FORMAT_NUMBER = 85;

enum {
    FIELD_FORMAT_ADDRESS = 0,
    FIELD_FORMAT_PHONE = 1,
    FIELD_FORMAT_TEXT_PEDIGREE = 2,
};

// The item a list offers for "no format": every value fits it, nothing can be
// taken out.
extern const char* const g_szFormatNotUsed;

class CFieldFormat {
public:
    CFieldFormat() { Reset(); }

    void Reset();
    std::unique_ptr<CFieldFormat> Clone() const { return std::make_unique<CFieldFormat>(*this); }
    // Same number, both flags zero or both set, and definitions and examples
    // equal exactly.
    BOOL IsEqual(const CFieldFormat& other) const;

    // The settings string: the compact list "b", definition, flag letter,
    // example.
    CString ToString() const;
    // Resets, then reads a settings string of the current form or of the older
    // three-part form "a", definition, flag. FALSE for anything else (the item
    // stays reset).
    BOOL LoadFromString(const char* settings);
    // Looks the name up exactly in a list's name-to-settings map and loads what
    // it finds.
    BOOL LoadNamed(const CMapStringToString& settings, const char* name);

    // What the organiser shows for the item: the definition and the example's
    // lines.
    CString GetDescription() const;

    void SetText(const char* definition) { m_strDefinition = definition ? definition : ""; }
    void SetExample(const char* example) { m_strExample = example ? example : ""; }

    // An empty text when the value fits the format, else the message to show.
    CString CheckData(const char* value) const;
    // The text of the elements the reference picks (see ParseElementReference):
    // one element by name, or with "!" or "*" several, their texts joined with
    // the separator (null:
    // ", "). Empty when the reference, the definition or the value gives nothing.
    CString ExtractElement(const char* value, const char* reference, const char* separator) const;

    int m_nNumber;
    CString m_strDefinition; // lines separated by "\n"
    int m_nFlag;             // nonzero: the default item of its list
    CString m_strExample;    // lines separated by "\n"
};

// Writes the definition of the importable text pedigree of the given number of
// generations (2 to 5). The pedigree output sits above the field layer, so
// whoever fills a text pedigree format list hands its writer in.
using TextPedigreeDefinitionWriter = std::function<CString(int generations)>;

// The names of the built-in items of a category, appended to the list in their
// order
// ("Not Used" first). These may be neither deleted, renamed nor edited.
void GetFixedFieldFormatNames(int category, CStringArray& names);

// The built-in items of a category in their order, made for the Windows country
// code (1 and 2 North America, 44 United Kingdom), which decides the default of
// the address and phone lists. The text pedigree items need the writer; without
// one there are none.
struct CBuiltInFieldFormat {
    CString name;
    CFieldFormat format;
};
std::vector<CBuiltInFieldFormat> MakeBuiltInFieldFormats(int category, int country,
                                                         const TextPedigreeDefinitionWriter& writer);

// The names of the text pedigree formats: the plain series, then upper-case
// names, then title-case names, each for 2 to 5 generations.
CString TextPedigreeFormatName(int generations, int series);
// A text pedigree definition for one series: the titled names of series 1 and 2
// carry the parameter that asks the import to convert names to upper case or
// title case.
CString TextPedigreeSeriesDefinition(const char* definition, int series);

// Puts each built-in item of the category into a list's name-to-settings map
// when the map lacks it or its stored settings do not load; what the user
// stored otherwise stays. The names written are appended to written (their
// number is FIELD_FORMAT_NUMBER).
void AddDefaultFieldFormats(int category, int country, const TextPedigreeDefinitionWriter& writer,
                            CMapStringToString& settings, CStringArray* written = nullptr);

// The name of the item of the map that carries the default flag, visiting the
// map in its own order; "Not Used" when none does.
CString GetDefaultFieldFormatName(const CMapStringToString& settings);
