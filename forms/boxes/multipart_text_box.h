// The multipart text box (type letter "t"): up to nine texts at once, one in each text
// area of its rectangle, each with its own text style and justification.
//
// Settings string: a compact list of exactly three elements, "a", the common properties
// string and the text area settings string (CBoxTextSettings: "a" and the 29 texts of the
// nine areas).
#pragma once

#include "forms/boxes/text_area_box.h"

class CMultipartTextBox : public CTextAreaBox {
public:
    CMultipartTextBox() = default;
    ~CMultipartTextBox() override = default;

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    // Resets the areas, then FALSE unless the text is "a", a common part that reads and text
    // area settings that read.
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void PrepareContent(CRecordRegister* reg, DWORD record) override;
    char GetTypeLetter() const override { return 't'; }
    // The pages every box has, then the Text Areas page on a copy of the areas; the copy
    // comes back when it differs (forms/ui/text_areas_page.cpp).
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    CBoxTextSettings m_settings;
};

// Makes "t" create multipart text boxes; the forms' start-up calls it once.
void RegisterMultipartTextBoxKind();
