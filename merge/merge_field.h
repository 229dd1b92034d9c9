// A merge field: one positioned item on the page of a merge form, which takes its value
// from a question, a field of a record or a custom text (its data source) and draws it as
// a flag mark, a line or a block of text (its rendition). A field holds every source and
// every rendition, so that switching away and back finds the old settings again; the pair
// its kind and rendition number choose is the active one. The list keeps a box's fields
// with the designer's current and selected Ids.
#pragma once

#include "forms/styles/named_text_style.h"
#include "merge/merge_source.h"
#include "merge/merge_vocabulary.h"
#include "merge/renditions/renditions.h"
#include "merge/sources/ask_sources.h"
#include "merge/sources/custom_sources.h"
#include "merge/sources/field_sources.h"
#include "platform/drawing/gdi.h"

#include <tuple>

class CDC;
class CPromptList;
class CRecordRegister;

// Field flags.
constexpr DWORD kMergeFieldHidden = 0x1;
constexpr DWORD kMergeFieldOpaque = 0x2;
constexpr DWORD kMergeFieldFramed = 0x4;

// The style a new field is drawn in.
constexpr const char* kMergeFieldDefaultStyle = "Merge - Proportional - Medium";

// The most fields a list string may hold.
constexpr int kMaxMergeFields = 10000;

// The colours of the design view: the tint of a field and of a hidden one, the "?" that
// stands for a value only known at output, and the outlines on colour and on one-bit devices.
constexpr COLORREF kMergeFieldTint = 0x00E0FFFF, kMergeHiddenFieldTint = 0x00CBC0FF;
constexpr COLORREF kMergePlaceholderColour = 0x00CBC0FF;
constexpr COLORREF kMergeOutlineColour = 0x00808000, kMergeMonoOutlineColour = 0x00C0C0C0;

// Where a field is drawn and at what scale: what the merge page box hands every field.
struct MergeFieldDrawing {
    CDC* dc = nullptr;
    CRect rect; // the field's rectangle in device units
    CRect clip; // the part being painted
    int drawFlags = 0;
    DWORD_PTR extra = 0;
    int unitsPerInchX = 0, unitsPerInchY = 0;
    int scaleNumX = 1, scaleNumY = 1, scaleDenX = 1, scaleDenY = 1;
    COLORREF boxColour = 0;
};

class CMergeField : public CObject, public CMergeReferencedField {
    DECLARE_DYNAMIC(CMergeField)
public:
    CMergeField();
    CMergeField(const CMergeField&) = delete;
    CMergeField& operator=(const CMergeField&) = delete;

    // Every member, rendition and source to its defaults; the run-time state cleared.
    void SetDefaults();
    // The settings and every source and rendition; not the run-time state.
    void CopyFrom(const CMergeField& other);
    BOOL IsEqual(const CMergeField& other) const;

    // Version "c": 33 elements. Version "a" (31, no flags and no source 17) and "b" (32, no
    // flags) are read too; what a string does not carry keeps its default.
    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);

    // "Id, kind[: field], (hidden) rendition, x=…, y=…, w=…. h=…" for lists.
    CString GetDescription(CRecordRegister* reg) const;
    // The kind's word; for the field kinds followed by ": " and the field's name.
    CString GetSourceDescription(CRecordRegister* reg) const;
    // Clears a reference to a link or field the record type does not have; a field left with
    // nothing shows the record as a whole ("Field-Text").
    void ValidateFieldReference(CRecordRegister* reg);

    // Draws the value (or in design mode the tinted, outlined field with its Id).
    void Draw(const MergeFieldDrawing& drawing);
    // Output for one record: the font on the output device and the source's questions.
    BOOL AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts,
                    DWORD outputFlags, const char* formKey);
    // After the questions: the source's answer into the flag value and the value text.
    BOOL ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts,
                     DWORD outputFlags, const char* formKey);
    BOOL AsksQuestion();
    BOOL UsesAlternateRecord();
    // Scales the active rendition's cells and lines.
    void ScaleRendition(double sx, double sy);

    // The source of an index 0..17; null for any other.
    CMergeDataSourceBase* GetDataSource(int index);
    const CMergeDataSourceBase* GetDataSource(int index) const;
    // The source the kind and rendition choose.
    CMergeDataSourceBase* GetActiveSource() { return GetDataSource(GetDataSourceIndex(m_nKind, m_nRendition)); }

    // CMergeReferencedField
    BOOL IsValueResolved() const override { return m_nResolved != 0; }
    CString GetValueText() const override { return m_strValue; }
    DWORD GetFieldReference() const override { return m_nFieldReference; }
    int GetRenditionNumber() const override { return m_nRendition; }
    BOOL GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference, DWORD outputFlags,
                  const char* formKey, const char* id, int& flag, CString& text) override;

    CString m_strId;
    DecimalValue m_x, m_y, m_width, m_height; // inches, 8 decimals
    int m_nPosition;                          // compass code 0..8
    CString m_strStyleName;
    int m_nKind;
    DWORD m_nFieldReference;
    int m_nRendition;
    DWORD m_nFlags;

    CBoolRendition m_flagRendition;
    CTextRendition m_textRendition;
    CMultiTextRendition m_multiTextRendition;

    // The eighteen sources in index order.
    std::tuple<CBoolFromAskSource, CBoolFromBoolFieldSource, CBoolFromTextFieldSource, CTextFromAskTextSource,
               CTextFromTextFieldSource, CTextFromBoolFieldSource, CTextFromCustomSource, CTextMultiFromAskSource,
               CTextMultiFromTextMultiFieldSource, CTextFromTextMultiFieldSource, CTextMultiFromCustomSource,
               CTextFromAskDateSource, CTextFromDateFieldSource, CTextFromAskCurrencySource,
               CTextFromCurrencyFieldSource, CTextFromIntFieldSource, CTextFromAskIntSource, CBoolFromCustomSource>
        m_sources;

    // Run-time state, never saved, copied or compared.
    CRect m_layoutRect;
    CRect m_deviceRect;
    int m_nFlagValue;
    CString m_strValue;
    CNamedTextStyle m_textStyle;
    LOGFONT m_logFont;
    int m_nAverageCharWidth;
    int m_nCharHeight;
    int m_nResolved;

private:
    // The paint of the text renditions for a drawing, in a colour, into a rectangle.
    CMergeTextPaint MakePaint(const MergeFieldDrawing& drawing, const CRect& rect, COLORREF colour) const;
};

class CMergeFieldList : public CObject {
public:
    CMergeFieldList() = default;
    ~CMergeFieldList() override;
    CMergeFieldList(const CMergeFieldList&) = delete;
    CMergeFieldList& operator=(const CMergeFieldList&) = delete;

    // The list takes the field.
    void Add(CMergeField* field);
    // Takes the field out without deleting it; FALSE when it is not in the list.
    BOOL Remove(CMergeField* field);
    // The first field whose Id equals id, letter case ignored; null for an empty id.
    CMergeField* FindById(const char* id) const;
    void DeleteAllFields();
    // Every field deleted, the current and selected Ids emptied.
    void Reset();
    void CopyFrom(const CMergeFieldList& other);
    BOOL IsEqual(const CMergeFieldList& other) const;

    // "d", the count, the fields' strings, the current Id, the selected Ids as a nested list.
    CString GetSettingsString() const;
    // FALSE for a string of any other form; the fields read before a bad one stay.
    BOOL SetFromSettingsString(const char* text);

    // Every field moved by dx, dy inches; sizes stay. Kept to 8 decimals.
    void MoveAll(double dx, double dy);
    // Every field's position and far edges scaled, and its rendition's cells and lines.
    void ScaleAll(double sx, double sy);

    void AddSelectedId(const char* id);
    void RemoveSelectedId(const char* id);
    void ClearSelectedIds() { m_selectedIds.RemoveAll(); }

    int GetCount() const { return static_cast<int>(m_fields.GetSize()); }
    CMergeField* GetAt(int index) const { return m_fields[index]; }

    CArray<CMergeField*, CMergeField*> m_fields;
    CString m_strCurrentId;
    CStringArray m_selectedIds;
};

// The name of a field reference for lists: the field's name, or the link field's name, ", "
// and the field's name, and ", " with the linked record type's name when the field is
// itself a link.
CString GetFieldReferenceName(CRecordRegister* reg, DWORD reference);
