// The XML exchange format ("ZEDE", root element "opsg"): what the record types share with
// its writer and its reader. Each exchanged field of a record type has a number ("fid")
// that the programs agree on; the record type gives the list of its numbered fields (the
// field map), writes the values the map cannot express ("extras") through a writer, and
// reads those extras back from the elements of one record into an import record.
//
// The document is written in ISO-8859-15, as the format declares. Texts are held in the
// program's Windows-1252: the eight characters the two sets place differently are moved,
// and the characters ISO-8859-15 lacks (the typographic quotes and dashes of 0x80-0x9F)
// are written as numeric character references, so every character comes back as it left.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/fields/field_value.h"
#include "values/dates/date_value.h"

#include <vector>

class CRecordRegister;

// One exchanged field: its number, the field of the record type and, for a link field, the
// field of the linked record whose value stands for the link (0 otherwise); a group opens
// before the entry's value, closes after it.
struct ZedeFieldEntry {
    int fid = 0;
    int fieldId = 0;
    int subFieldId = 0;
    bool groupStart = false;
    bool groupEnd = false;
};
using ZedeFieldMap = std::vector<ZedeFieldEntry>;

// Field numbers of the fields every record type exchanges.
constexpr int kZedeFidSource = 101;
constexpr int kZedeFidDateCreated = 102;
constexpr int kZedeFidDateUpdated = 104;

// The writer of one document, as the record types see it: one element per line at the
// current indentation.
class CZedeWriter {
public:
    virtual ~CZedeWriter() = default;
    // Writes the indentation, the line and its end; false when the write failed (the
    // writer has told the user). The line must already be escaped and in the file's
    // character set.
    virtual bool WriteLine(const char* line) = 0;
    // The indentation grows (positive) or shrinks by delta blanks.
    virtual void Indent(int delta) = 0;
};

// A text as element content: every line break (CR LF, CR or LF) one "&#013;", "&", "<" and
// ">" as "&#038;", "&#060;" and "&#062;", then in the file's character set.
CString ZedeElementText(const CString& text);
// A text as an attribute value in single quotes: "'", '"', "<" and "&" as character
// references as well, line breaks as blanks, then in the file's character set.
CString ZedeAttributeText(const CString& text);
// Windows-1252 to the document's ISO-8859-15: the characters both have are moved to their
// codes there, the ones it lacks become "&#N;"; control characters other than the tab,
// which XML cannot carry at all, are dropped.
CString ZedeCharacterSetText(const CString& text);

// "<f fid='N'>text</f>" (with short='1' when asked) of a text that is not empty; true when
// nothing needed writing.
bool WriteZedeText(CZedeWriter& writer, int fid, const CString& text, bool shortForm = false);
bool WriteZedeGroupStart(CZedeWriter& writer);
bool WriteZedeGroupEnd(CZedeWriter& writer);
// "<field name='…' fid='N' type='…'/>" of an extra definition.
bool WriteZedeDefinition(CZedeWriter& writer, const char* name, int fid, const char* type);

// A date as "%04d%02d%02d", a part not given as zeros.
CString ZedeDateText(const DateValue& date);
// Eight digits of year, month and day; false for any other text, a year 0 or a month or
// day out of range.
bool ParseZedeDate(const char* text, DateValue& date);

// One `f` element of a record as the reader collected it, in document order: its number,
// its group (0 outside any group, else the group's number within the record), its type
// (the default type of its number when it had none), format and short attributes, and its
// text, already in Windows-1252 with line breaks as CR LF.
struct ZedeReadElement {
    int fid = 0;
    int group = 0;
    CString type;
    CString format;
    CString shortText;
    CString value;
};
using ZedeReadElements = std::vector<ZedeReadElement>;

// One record read from an exchange file: the values of the import record, each with the
// link field it describes (0 for the record's own fields, else the link field whose linked
// record the value identifies).
class CZedeRecordValues {
public:
    CZedeRecordValues() = default;
    CZedeRecordValues(const CZedeRecordValues&) = delete;
    CZedeRecordValues& operator=(const CZedeRecordValues&) = delete;

    // Takes the value: it replaces the held value of the same field and link field, else it
    // is appended.
    void AddValue(CRecordRegister* reg, CFieldValue* value, int linkFieldId);
    // The held value of that field and link field, or null.
    CFieldValue* FindValue(int fieldId, int linkFieldId) const;
    int GetCount() const { return m_values.GetSize(); }
    CFieldValue* GetValue(int i) const { return m_values.GetValue(i); }
    int GetLinkFieldId(int i) const { return m_linkFieldIds[std::size_t(i)]; }

    // A new text value of the field (of the register's type, or of the linked type for a
    // link field) holding text; nothing for an empty text or a field that is not text.
    void SetText(CRecordRegister* reg, int fieldId, const CString& text, int linkFieldId = 0);
    void SetDate(CRecordRegister* reg, int fieldId, const DateValue& date, int linkFieldId = 0);

    CRecordRegister* m_pRegister = nullptr;

private:
    CFieldObjectArray m_values;
    std::vector<int> m_linkFieldIds;
};

// What a record type's reading of its extras needs of the import that reads the file.
class CZedeImportContext {
public:
    virtual ~CZedeImportContext() = default;
    // The file was written by this program: its fields with negative numbers count.
    virtual bool IsOwnSource() const = 0;
    // The address parts of a contact made into the address text, its country and the name
    // of the address Format it suits (left as it is when none does).
    virtual void BuildContactAddress(const CString& street1, const CString& street2, const CString& street3,
                                     const CString& city, const CString& state, const CString& zip,
                                     const CString& country, CString& address, CString& countryOut,
                                     CString& formatName) = 0;
    // The name of the first telephone Format of the database that the number fits; empty
    // when none does.
    virtual CString FindPhoneFormat(const CString& number) = 0;
};

// The field the value of a link field's sub-field is made for: for a link field id, the
// linked register of reg's document; else reg.
CRecordRegister* ZedeValueRegister(CRecordRegister* reg, int linkFieldId);
