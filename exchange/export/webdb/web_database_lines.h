// The texts of the web database files: the clean-up of a record line's fields, the filter
// that keeps a line to the characters the web database reads (so a line never breaks),
// accent removal, the keywords of a name, and the step that puts the records' sequence
// numbers in place of their record numbers.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <functional>

// Removes blanks (space, tab, CR, LF, vertical tab, form feed) at both ends.
void TrimWebBlanks(CString& text);
// Every "|" removed, then blanks trimmed.
CString CleanWebField(const CString& text);
// Keeps the characters whose accent-folded form is an ASCII letter, and the space, "|",
// the digits and _ - ' @ $ % * ( ) + = [ ] { } # ~ ; : . , / ? and the double quotation
// mark; drops every other (control characters, ! & < > \ ^ `, and symbols such as the
// copyright and pound signs).
CString FilterWebLine(const CString& text);
// Diacritical marks removed: Æ "Ae", Ð and Þ "Th", ß "ss", æ "ae", ð and þ "th", every
// other accented letter its plain letter.
CString RemoveWebAccents(const CString& text);
// The keywords of a name: split at spaces outside parentheses (which stay in the word),
// "|" removed, blanks trimmed, empty pieces dropped, ASCII letters lower-cased. With
// removeAccents the text first loses its accents and passes the line filter.
void GetWebKeywords(const CString& name, BOOL removeAccents, CStringArray& words);

// What the numbering step needs to know of the export.
struct WebRecordNumbering {
    // The sequence number of the record whose record ID text this is exactly; -1 when the
    // text is no exported record's ID (a number written differently, say with zeros in front).
    std::function<LONG(const CString& idText)> sequenceOfText;
    // Whether the record number belongs to an exported record.
    std::function<BOOL(LONG recordNumber)> isExported;
};

// Step 2 of a record line: the record ID before the first "|" becomes the line's index key
// (its sequence number), and with five "|" or more the father and mother fields (between
// the third and fourth and the fourth and fifth) become sequence numbers or "-1". FALSE
// with the message when an ID names no exported record or a parent's number is written
// otherwise than as its record ID.
BOOL NumberWebRecordLine(CString& line, CString& indexKey, const WebRecordNumbering& numbering, CString& error);
