// Printed report layouts: which columns (output fields with a width) a record type's records
// are printed in, which fields group them, on which printer/paper configuration, with or
// without headings and grid lines, how far apart columns and rows stand, and whether a
// running balance column is added. Layouts are named items kept, as settings strings, in
// the record type's report layout list; an object lives only while a layout is edited or
// printed.
#pragma once

#include "lists/items/named_item.h"
#include "pedigree_reports/output_fields/adorned_output_field.h"
#include "platform/collections/containers.h"
#include "store/fields/report_layout_settings.h"
#include "values/numbers/decimal_value.h"

class CRecordRegister;

// One column or grouping level of a layout: an output field with its width in inches and a
// balance flag, set only on the running balance column that printing appends.
class CReportLayoutOutputField : public CAdornedOutputField {
    DECLARE_DYNCREATE(CReportLayoutOutputField)
public:
    CReportLayoutOutputField();
    ~CReportLayoutOutputField() override = default;

    CConfigItemBase* Clone() const override;
    // The output field's values, the widths (compared as numbers) and the balance flags
    // as truth values.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Empty, 1 in wide, no balance.
    void Reset() override;
    // The compact list "a", the output field's own settings string, the width in the
    // current units with its unit, and the balance flag's letter.
    CString GetSettingsString() const override;
    // Exactly four elements beginning with "a"; the output field, the width (any unit: a
    // width written in millimetres reads back whatever the units are now) and the flag must
    // each read.
    BOOL SetFromSettingsString(const char* text) override;
    // The output field's description followed by ", " and the width: its line in the
    // layout's column list.
    CString GetListText(CRecordRegister& reg) const override;
    // The output field's description alone: its line in the layout's group list.
    CString GetGroupListText(CRecordRegister& reg) const override;
    // "~Customise~ Report Column" (with the width) for a column, list kind 0, or
    // "~Customise~ Report Grouping" for a group entry, list kind 1, on a copy; OK gives the
    // entry the copy's values.
    BOOL EditProperties(CRecordRegister& reg, CWnd* parent, int listKind) override;

    // The output field's values and, from another column, its width and balance flag.
    void CopyFrom(const CAdornedOutputField& other) override;
    BOOL IsBalanceColumn() const { return m_nBalance != 0; }

    DecimalValue m_width{8};
    int m_nBalance = 0;
};

class CReportLayout : public CNamedItem {
    DECLARE_DYNCREATE(CReportLayout)
public:
    // The item index every layout carries in its list.
    static constexpr LONG kItemIndex = 50;
    // The most columns or group entries a stored layout may bring.
    static constexpr int kMaxColumns = 1000;

    CReportLayout();
    ~CReportLayout() override = default;

    CConfigItemBase* Clone() const override;
    // Item index, columns, group fields and printer/paper name exactly; flags as truth
    // values; the three measurements as numbers.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Portrait paper, headings and grid lines, gaps of 0.1 in, a balance column of 1 in, no
    // columns or groups, no new page per group.
    void Reset() override;
    // The eleven-element compact list of version "b".
    CString GetSettingsString() const;
    // Resets, then reads version "b" (11 elements) or the older "a" (9 elements: no group
    // fields, headings off only for "n"). FALSE at the first element that does not read;
    // what was read before it stays.
    BOOL SetFromSettingsString(const char* text);
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    // Layouts have no description of their own in the organiser.
    void GetDescription(CString& text) override { text.Empty(); }
    // The layout's dialog over a copy; the context is the record type's register.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    void CopyFrom(const CReportLayout& other);
    // A layout of the standard columns given: with a group field, that field is the one
    // group entry (1 in wide) and is not a column as well.
    void SetStandardColumns(const StandardReportColumn* table, int count, const char* groupField);

    CStringArray m_columns;
    CString m_strPrinterConfig;
    int m_nHeadings = 1;
    int m_nGridLines = 1;
    DecimalValue m_columnGap{8};
    DecimalValue m_rowGap{8};
    int m_nBalanceColumn = 1;
    DecimalValue m_balanceWidth{8};
    CStringArray m_groups;
    int m_nNewPagePerGroup = 0;
};
