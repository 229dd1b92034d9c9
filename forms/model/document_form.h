// A document form (or template): page settings and an ordered list of boxes, each placed
// and sized by rules relative to the printable page or to other boxes. Its one stored form
// is its definition text, a compact list:
//   "b", the item-level element "a1,1,a", the page settings string, the form option as a
//   tri-state letter, the box count n, then n box elements (type letter + box settings).
// The older "a" text has no option element. Versions are told apart by the first element
// and the exact element count only.
#pragma once

#include "core/containers/owning_array.h"
#include "forms/model/form_box.h"
#include "forms/model/layout_context.h"
#include "forms/model/page_settings.h"
#include "forms/types/form_base.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CRecordRegister;

class CDocumentForm : public CFormBase, public CFormLayoutContext {
    DECLARE_DYNCREATE(CDocumentForm)
public:
    // The most boxes a definition text may hold.
    static constexpr int kMaxBoxes = 10000;

    CDocumentForm();
    ~CDocumentForm() override;
    CDocumentForm(const CDocumentForm&) = delete;
    CDocumentForm& operator=(const CDocumentForm&) = delete;

    // CConfigItemBase: a copy with the item code; equal when item code, page settings,
    // current watermark and every box (kind and contents, in order) agree.
    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;

    // CNamedItem
    void Reset() override { ResetForm(); }
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }

    // CFormBase
    int GetFormKind() const override { return 0; }
    // The page settings: the form properties sheet, or with flag 0x1000, 0x2000 or 0x4000
    // the Printer/Paper, Watermark or Page Border dialog alone, on a copy of the form that
    // the form takes back after OK (TRUE). forForm: a form, not a template.
    BOOL EditFormProperties(CWnd* parent, const char* caption, CObject* context, BOOL forForm,
                            DWORD_PTR flags) override;
    int GetReadFailure() const override { return m_nReadFailure; }

    // Page settings reset, no boxes, next box id 1; the item code is kept.
    void ResetForm();
    // Everything but the item code, boxes as clones.
    void Assign(const CDocumentForm& source);

    CString GetSettingsString() const;
    // The same text, box i written by patterns[i] when that is not null: a pattern taken
    // from a box of box i's kind and own settings.
    CString GetSettingsString(const CBoxSettingsPattern* const* patterns) const;
    // Resets and reads. FALSE at the first element that does not read: what was read
    // before stays, except that a rule naming a box the form lacks leaves the form empty.
    BOOL SetFromSettingsString(const char* text);

    // --- Boxes
    int AddBox(CFormBox* box);
    BOOL RemoveBox(CFormBox* box);
    // Takes every box out of the form, in form order, without deleting it: the caller
    // owns them from then on.
    void ReleaseBoxes(std::vector<std::unique_ptr<CFormBox>>& boxes);
    int GetBoxCount() const { return int(m_boxes.GetSize()); }
    CFormBox* GetBox(int index) const { return static_cast<CFormBox*>(m_boxes.GetAt(index)); }
    CFormBox* FindBoxByName(const char* name, int* index = nullptr) const;
    int IndexOfBoxId(int id) const;
    CFormBox* FindBoxWithId(int id, int* index = nullptr) const;
    void BuildBoxIndex();
    void ClearBoxIndex();
    // Later boxes that repeat an earlier box's name become "name(2)", "name(3)", ...
    void MakeBoxNamesUnique();
    // The box named "Text", the body of the starting layouts; null when the form has none.
    CFormBox* FindTextBox() const;
    // Puts the text, its terms expanded, into the "Text" box; an empty text empties it. A
    // form without a "Text" text box is left as it is. (With the text box, text_box.cpp.)
    void SetTextBoxText(const char* text);
    // Turns on the tidying of blank lines in the "Text" box, for generated texts whose
    // sections may print no line at all.
    void MarkTextBox();

    // Prepares every box for the record and works out the watermark file for it; forPaper
    // for a print or a picture file, which leave out the screen's placeholders.
    void BindRecord(CRecordRegister* reg, DWORD record, BOOL forPaper = FALSE);
    // Clears the layout of the form and of its boxes.
    void ResetLayout();

    // --- Layout (form_layout.cpp)
    // Places and sizes every box on pages of the given size in the device units of dc
    // (flags: kLayoutNoMeasure), lets every box measure its content and counts the pages.
    // FALSE, with the layout invalid, when the device has no resolution, the page border
    // leaves nothing to print on, or some box depends on itself.
    BOOL LayOutPages(CRecordRegister* reg, CDC* dc, int pageWidth, int pageHeight, int flags);
    // "" when every box can be placed, else the message naming the first that cannot.
    CString DescribeCircularDependency();
    // The page border around the target rectangle, scaled from the laid-out page to it.
    void DrawPageBorder(CDC* dc, CPoint origin, const CRect& target, const CRect& clip) const;

    // --- Print-time questions (form_prompts.cpp)
    // Asks the boxes' questions (one dialog, or a sheet with a page per asking box and an
    // "Other Records" page first) and hands the answers back. FALSE when a box refuses or
    // the user cancels; with askOnly the answers are not handed back and the result says
    // whether there was anything to ask.
    BOOL GatherPromptedValues(CDC* dc, CRecordRegister* reg, DWORD record, CWnd* parent, const char* caption,
                              BOOL askOnly);

    // CFormLayoutContext
    CFormBox* FindLayoutBox(int id) const override { return FindBoxWithId(id); }

    CFormPageSettings m_pageSettings;
    int m_nFormOption = 0;
    COwningPtrArray m_boxes;
    int m_nNextBoxId = 1;
    CString m_strCurrentWatermark;

    // Layout results besides those of CFormLayoutContext (resolution, page height,
    // margins, printable size); all zero after ResetLayout.
    int m_nPageWidth = 0;
    int m_nExtentRight = 0;
    int m_nExtentBottom = 0;
    int m_nPageCount = 0;
    BOOL m_bLayoutValid = FALSE;

private:
    BOOL Fail(int step);
    bool ReferencesResolve() const;

    std::unordered_map<UINT, int> m_boxIndex;
    bool m_bBoxIndexValid = false;
    int m_nReadFailure = 0;
};
