// Import layouts: how the lines of a text file are cut into the fields of one record type.
// The fields stand in fixed columns or are separated by a delimiter (tab, comma or a
// character of the user's), optionally enclosed in a quotation character; the first line
// may be a header; and an ordered list of import fields says which field of the record each
// piece fills. Layouts are named items kept, as settings strings, in the record type's
// import layout list; an object lives only while a layout is edited or read through.
#pragma once

#include "lists/items/named_item.h"
#include "platform/collections/containers.h"

class CImportField;
class CFieldIdList;
class CMapStringToString;
class CRecordRegister;

class CImportLayout : public CNamedItem {
    DECLARE_DYNCREATE(CImportLayout)
public:
    // The item number every layout carries in its list.
    static constexpr LONG kItemIndex = 121;
    // The most import fields a stored layout may bring.
    static constexpr int kMaxFields = 2048;

    enum { kDelimiterTab = 0, kDelimiterComma = 1, kDelimiterOther = 2 };
    enum { kQuoteNone = 0, kQuoteSingle = 1, kQuoteDouble = 2, kQuoteOther = 3 };

    CImportLayout();
    ~CImportLayout() override = default;

    CConfigItemBase* Clone() const override;
    // The item numbers, the delimited and header flags as truth values, the kinds, the other
    // characters (letter case counts) and the import fields in order.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Delimited by commas, no quotation, a header line, no fields, the character set told
    // from the text.
    void Reset() override;
    // The nine-element compact list of version "c".
    CString GetSettingsString() const;
    // Resets, then reads version "c" (9 elements), the older "b" (8: no character set, so
    // it is told from the text) or "a" (7: no header flag either, so the header stays on).
    // FALSE at the first element that does not read; what was read before it stays. The
    // kinds are not range-checked: the reader treats an unknown delimiter as a comma, an
    // unknown quotation as a double quote and an unknown character set as Automatic.
    BOOL SetFromSettingsString(const char* text);
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    void GetDescription(CString& text) override { text.Empty(); }
    // The layout's dialog over a copy; the context is the record type's register. The item
    // number stays as it was.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;
    // Every field but the item number.
    void CopyFrom(const CImportLayout& other);

    // The characters a reader uses: the delimiter (a comma for an unknown kind) and the
    // quotation character (0 for none; a double quote for an unknown kind).
    char GetDelimiterChar() const;
    char GetQuoteChar() const;

    int m_nDelimited = 1;
    int m_nDelimiterKind = kDelimiterComma;
    CString m_strOtherDelimiter;
    int m_nQuoteKind = kQuoteNone;
    CString m_strOtherQuote;
    CStringArray m_importFields;
    int m_nIgnoreHeader = 1;
    // The character set of the text (ImportTextEncoding): Automatic, UTF-8, Windows-1252 or
    // Latin-1.
    int m_nEncoding = 0;
};

// The words of import layouts in lists, organisers and prompts.
const CString& ImportLayoutKindName();
const CString& ImportLayoutDescription();

// A working import field from its settings string for the register's record type: null when
// the string does not read, or names a field the type does not import, or (through a link)
// a field of the linked type that is not importable or is itself a link. "Ignore Field"
// entries get the value that drops their text; the others their target's value object.
// importable: the importable field ids of the register's record type.
CImportField* CreateImportField(const char* settings, CRecordRegister* reg, const CFieldIdList& importable);

// Loads the layout stored under the name (compared exactly); FALSE when the name is not
// there or its settings do not read.
BOOL LoadImportLayoutByName(CImportLayout& layout, const CMapStringToString& settings, const char* name);
