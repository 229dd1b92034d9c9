// The text box (type letter "s"): one text with markup and field references, shown in one
// of the nine areas of its rectangle.
//
// Settings string: a compact list of exactly three elements, "a", the common properties
// string and the box text string (CBoxText).
#pragma once

#include "forms/boxes/box_text.h"
#include "forms/boxes/text_area_box.h"

class CTextBox : public CTextAreaBox {
public:
    // The box text at its defaults; the box gets the name when one is given.
    explicit CTextBox(const char* name = nullptr);
    ~CTextBox() override = default;

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void PrepareContent(CRecordRegister* reg, DWORD record) override;
    char GetTypeLetter() const override { return 's'; }
    // The pages every box has, then the Contents page on a copy of the box text; the copy
    // comes back when it differs (forms/ui/box_contents_page.cpp).
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    // The nine areas of this box: its text, style and justification in the area of its
    // position (term placeholders expanded), every other area empty.
    void BuildTextAreas(CBoxTextAreas& definition) const;

    const CBoxText& GetBoxText() const { return m_text; }
    void SetBoxText(const CBoxText& text) { m_text.CopyFrom(text); }

    CBoxText m_text;
};

// Makes "s" create text boxes; the forms' start-up calls it once.
void RegisterTextBoxKind();
