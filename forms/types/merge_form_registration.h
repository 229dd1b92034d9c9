// Merge forms as the record types below the merge fields see them. Every record type offers
// the "Merge" form type, whose forms print a record's data onto the pages of a ready-made
// form, one merge page box per page. The type itself lives with the merge fields, above the
// record types: each record type asks for it here at its place among its form types, and
// the merge fields install the one registration at start-up.
//
// A merge form is chosen through its page-count entries "1 page" to "9 pages"; loading the
// built-in form "Fixed" (nine page boxes) through an entry keeps the pages 1 to n (the
// record type's AdjustMergeForm may trim first: the matings keep count + 1 boxes).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CObject;
class CRecordRegister;
class CRecordTypeForms;

// The name every record type gives its merge form type, and its built-in form.
constexpr char kMergeFormTypeName[] = "Merge";
constexpr char kMergeFixedFormName[] = "Fixed";
// The most pages a merge form offers.
constexpr int kMergeFormMaxPages = 9;

// firstOptionValue: the option value of the entry "1 page" (0 for most record types, 1 for
// the show records, whose entry "n pages" carries n).
using MergeFormTypeRegistration = void (*)(CRecordTypeForms& forms, int firstOptionValue);

// Installs the registration; FALSE when another one is installed already.
BOOL SetMergeFormTypeRegistration(MergeFormTypeRegistration registration);
// The "Merge" form type with its page-count entries, for a record type's forms; a type that
// holds one already is left alone, and nothing happens before the registration is installed.
void RegisterMergeFormTypeFor(CRecordTypeForms& forms, int firstOptionValue);

// The form's boxes are removed from its end until count + 1 remain (the entry "n pages"
// carries n - 1 for most record types); a negative count keeps the first box. Anything but
// a document form is left alone.
void TrimMergeFormPages(CObject* form, int count);

// The definition text of a new merge form of 1 to 9 pages for the register's record type, as
// its entry "n pages" makes it: FALSE, the text empty, when the pages are out of range or the
// record type offers no merge forms.
BOOL MakeMergeFormDefinition(CRecordRegister* reg, int pages, CString& definition);
