// A text form expanded for one record: its title line and the lines of its text. Each
// template is expanded in three steps: the record's field references (their values
// protected, so that they print as typed), then the text functions, then the markup codes
// removed (with "_" as a blank and the protected characters restored). The text is then cut
// into lines at its CR LF breaks and every line longer than the form's maximum is wrapped
// between words.
// The text form view and text form printing both start from here.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CRecordRegister;
class CTextForm;

// One template for record n of the register (0x100000: no record).
CString ExpandTextFormTemplate(CRecordRegister* reg, LONG n, const char* templ);

// The title and the lines of the form for record n.
void ExpandTextForm(const CTextForm& form, CRecordRegister* reg, LONG n, CString& title, CStringArray& lines);

// The lines as one text for the clipboard or a file: every line ends with CR LF, whatever
// the platform writes for a line end.
CString JoinTextFormLines(const CStringArray& lines);

// The lines joined with CR LF between them and none after the last: what a form view puts
// on the clipboard.
CString JoinLinesForClipboard(const CStringArray& lines);

// How the text form view tidies an expanded text before wrapping it: CR LF read as LF, the
// line breaks at both ends dropped, never more than one empty line in a row, and CR LF line
// ends again. Printing keeps the text as the form gives it.
CString TidyTextFormText(const char* text);

// The form view's lines of a text form: title and text expanded for record n, the text
// tidied and wrapped at the form's line length.
void ExpandTextFormForView(const CTextForm& form, CRecordRegister* reg, LONG n, CString& title,
                           CStringArray& lines);

// Writes the lines to the file, each ending with CR LF, in place of whatever the file held.
// A failure to open, write or close gives the file error text of that step for the kind of
// file (the file type code) in *error, or in an error box when error is null.
bool WriteFormTextLines(const CStringArray& lines, const char* path, int kind, CString* error);
