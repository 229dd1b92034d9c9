// The terminology service: one process-wide dictionary of terms and the expander that
// replaces term placeholders such as "~Animal~" in every text the program shows.
//
// The expander doubles as the program's small template mechanism: a caller may give its
// own map (and a second one to fall back on), other delimiters, and arguments for "@"
// placeholders, e.g. the field-name forms "(@,3)" of the record store.
#pragma once

#include "core/containers/bit_array.h" // CNamedStringMap
#include "core/text/text_buffer.h"
#include "platform/base/cstring.h"

// Buckets of the dictionary's hash table; it holds some 1,400 terms after start-up.
constexpr UINT kTermDictionaryBuckets = 1009;

// The process-wide dictionary, term name -> term text (names compare exactly, case
// included). Made on first use with its 1009-bucket table; lives until the process ends.
CNamedStringMap& TermDictionary();

// Sets TermDictionary[name] = text and, with withVariants, up to two case variants:
// "Animal" also gives "animal" (text lower-cased), "ancestorsfound" also gives
// "Ancestorsfound" (text title-cased), "DateOfBirth" also gives "Dateofbirth". A null or
// empty name, or a null text, registers nothing.
void RegisterTerm(const char* name, const char* text, int withVariants = 0);
// The term's text, or false when it is not registered.
bool LookupTerm(const char* name, CString& text);
// Forgets every term (tests; start-up begins with an empty dictionary anyway).
void ClearTerms();
// Makes core's texts (messages, core helpers) expand through this service.
void InstallTermsService();

// Expands the placeholders of text into out and returns out's characters (null for a
// null text). map (usually a CNamedStringMap such as a field table's label map) replaces
// the dictionary when given; fallbackMap is searched for names
// the map lacks. open/close are the delimiters. Each "@" placeholder takes the next of
// the variable arguments, which must be const char* texts (pass CString as
// s.GetString()); a null argument ends them, and "@" placeholders after it expand to
// nothing, so a stored text is expanded safely with a null as the last argument.
const char* ExpandTerms(const char* text, CString& out, const CMapStringToString* map = nullptr,
                        const CMapStringToString* fallbackMap = nullptr, int open = '~', int close = '~', ...);
const char* ExpandTermsV(const char* text, CString& out, const CMapStringToString* map,
                         const CMapStringToString* fallbackMap, int open, int close, va_list args);
// The same into a text buffer; a null text empties the buffer and gives null.
const char* ExpandTermsToBuffer(const char* text, CTextBuffer& out, const CMapStringToString* map = nullptr,
                                const CMapStringToString* fallbackMap = nullptr, int open = '~', int close = '~',
                                ...);

// The ordinary call: "~" delimiters and the dictionary, as a new string.
CString ExpandedTerms(const char* text);

// The first character of every word upper-cased and every other one lower-cased; words
// start after the separators " ;.:\n\r\t-". A null text gives an empty string.
CString TitleCaseWords(const char* text);

// Part number index (from 0) of text split at separator; false and an empty result when
// there is no such part.
BOOL ExtractSubString(CString& result, const char* text, int index, char separator);
