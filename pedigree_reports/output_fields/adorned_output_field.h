// One item of text output defined against a record type: a reference to one of the
// type's output fields (a stored field or a named computed one, with options written
// after the name) or a custom text, each with an optional label that heads it. Text
// export layouts keep their columns as such fields, and report layouts keep their
// columns and group entries as a subclass that adds a width. The field holds no record
// type of its own: every operation that needs names is given the type's register.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CRecordRegister;
class CWnd;

class CAdornedOutputField : public CConfigItemBase {
    DECLARE_DYNCREATE(CAdornedOutputField)
public:
    CAdornedOutputField() = default;
    ~CAdornedOutputField() override = default;

    CConfigItemBase* Clone() const override;
    // Names, options (in order), labels and output strings compared exactly: case and
    // accents count.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Empties all four values.
    virtual void Reset();
    // The compact list "b", the field name, the compact list of the options, the label and
    // the output string.
    virtual CString GetSettingsString() const;
    // Reads the "b" form (5 elements) or the older "a" form (3: "a", name, options); any
    // other form fails and leaves the field empty, except that options which do not decode
    // leave the name read before them.
    virtual BOOL SetFromSettingsString(const char* text);
    // The field's display name for the register's record type (GetOutputFieldName).
    virtual CString GetDisplayName(CRecordRegister& reg) const;
    // The display name, followed by " ('label')" when there is a label: the field's line
    // in the first list of the output field chooser.
    virtual CString GetListText(CRecordRegister& reg) const;
    // The field's line in the chooser's second list; here the same as GetListText.
    virtual CString GetGroupListText(CRecordRegister& reg) const;
    // The Customise Field dialog on a working copy, whose label and (for a custom text) output
    // string OK copies back; FALSE on Cancel with the field as it was. listKind: 0 for the
    // chooser's first list, 1 for its second (this class does not mind which).
    virtual BOOL EditProperties(CRecordRegister& reg, CWnd* parent, int listKind);
    // The texts that describe the field in a layout's lists, by their list's other names.
    CString Describe(CRecordRegister& reg) const { return GetListText(reg); }
    CString DescribeBrief(CRecordRegister& reg) const { return GetGroupListText(reg); }

    // Virtual, so that a list holding fields of a derived kind copies all of an edited
    // field's values into the field it stands for.
    virtual void CopyFrom(const CAdornedOutputField& other);
    // The field name followed by ",option" for each option: "DateOfBirth,o1,o2".
    CString GetFieldReferenceText() const;
    // What the record store expands for each record: the output string of a custom text
    // field, otherwise the reference text in angle brackets ("<DateOfBirth,o1,o2>").
    CString GetOutputTemplate() const;
    // The label when there is one, otherwise the display name.
    CString GetHeading(CRecordRegister& reg) const;
    BOOL IsCustomText() const { return m_strFieldName.IsEmpty(); }

    // The display name of a field name for the register's record type: the medium label of
    // the field whose internal name matches (case ignored), else the caption the type's
    // output-name map holds for it (case counts), else "Custom".
    static CString GetOutputFieldName(const char* fieldName, CRecordRegister& reg);
    // Appends the two standard columns of an animal's link to its ancestors, prefix + "Type"
    // (1.5 in wide) and then prefix + "RegNo" (0.75 in), as report column settings strings.
    static void SetAncestorLinkColumns(CStringArray& columns, const char* prefix);

    // The most options a settings string may bring; more are refused as damage.
    static constexpr int kMaxOptions = 256;

    CString m_strFieldName;
    CStringArray m_options;
    CString m_strLabel;
    CString m_strOutputString;
};
