// Export layouts: what the text export writes for each record of one record type. A layout
// is either one export string (a record template with field references, expanded for every
// record) or an ordered list of output fields, one delimited column each, with the
// delimiter, the quotation character, a heading line and the removal of accents. Layouts
// are named items kept, as settings strings, in the record type's export layout list, which
// also holds the record type's standard layouts.
#pragma once

#include "lists/items/named_item.h"
#include "platform/collections/containers.h"
#include "store/fields/export_layout_settings.h"

class CMapStringToString;

class CExportLayout : public CNamedItem {
    DECLARE_DYNCREATE(CExportLayout)
public:
    // The item number every layout carries in its list.
    static constexpr LONG kItemIndex = 51;
    // The most columns a stored layout may bring.
    static constexpr int kMaxColumns = 1000;

    CExportLayout();
    ~CExportLayout() override = default;

    // A reset layout (item number 51) with every field but the item number.
    CConfigItemBase* Clone() const override;
    // The item numbers, kinds, columns and texts (letter case counts), and the three flags
    // as truth values.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Comma delimited with ";" as the other delimiter, no quotation, headings, by fields,
    // accents kept.
    void Reset() override;
    // The ten-element compact list of version "d".
    CString GetSettingsString() const { return m_settings.SaveToString(); }
    // Resets, then reads "d" (10 elements), "c" (9: accents kept), "b" (7: by fields) or
    // "a" (6: with headings). FALSE at the first element that does not read.
    BOOL SetFromSettingsString(const char* text);
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    void GetDescription(CString& text) override { text.Empty(); }
    // The layout's dialog over a copy; the context is the record type's register.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    // The characters the export writes: the delimiter (a comma for an unknown kind, and for
    // "other" without a character) and the quotation character (0 for none).
    char GetDelimiterChar() const;
    char GetQuoteChar() const;

    ExportLayoutSettings m_settings;
};

const CString& ExportLayoutKindName();
const CString& ExportLayoutDescription();

// Loads the layout stored under the name (compared exactly); FALSE when the name is not
// there or its settings do not read.
BOOL LoadExportLayoutByName(CExportLayout& layout, const CMapStringToString& settings, const char* name);
