// The details box (type letter "d"): the details of the record a form is printed for (the
// subject animal of a pedigree, the parents and litter of a mating, a trial mating) in the
// nine text areas of its rectangle. The box keeps no texts: each time it is prepared or
// measured it generates them from its text settings (the form subject code and a details
// style over the code's subject options), unless the user switched to custom texts; a
// field prefix then makes every reference read a linked record ("Father").
//
// Text settings string: a compact list "d", the code's letter, the details style, the
// custom-text flag ("f", "t", "i") and the custom text areas. Box settings string: "b",
// the common properties, the text settings and the field prefix ("a" has no prefix).
#pragma once

#include "forms/boxes/text_area_box.h"
#include "values/styles/display_style.h"

class CCoverSheetTextSettings {
public:
    explicit CCoverSheetTextSettings(int formSubjectCode = 0);
    virtual ~CCoverSheetTextSettings() = default;

    // No custom text, the custom areas reset, the details cleared and the code 0.
    void SetDefaults();
    void CopyFrom(const CCoverSheetTextSettings& other);
    // The custom texts count even while custom text is off.
    bool IsEqual(const CCoverSheetTextSettings& other) const;

    CString GetSettingsString() const;
    // Keeps the code until a code letter is read; FALSE on any element it cannot read.
    BOOL SetFromSettingsString(const char* text);
    // The nine texts the box prints: the custom texts or the generated ones, with the field
    // prefix put after every "<".
    void FillTextAreas(CBoxTextAreas& target, const char* fieldPrefix) const;

    int m_bUseCustomText = 0;
    CBoxTextAreas m_customText;
    DisplayStyle m_details;
    int m_nFormSubjectCode = 0;
};

// The nine texts of a details box generated for a form subject code (1 to 13) from a
// details style; other codes leave nine empty "Default" areas.
void BuildCoverSheetLayout(CBoxTextAreas& target, int formSubjectCode, const DisplayStyle& details);

class CDetailsBox : public CTextAreaBox {
public:
    explicit CDetailsBox(int formSubjectCode = 0);
    ~CDetailsBox() override = default;

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void PrepareContent(CRecordRegister* reg, DWORD record) override;
    char GetTypeLetter() const override { return 'd'; }
    // The pages every box has, then the Details page on a copy of the text settings; the
    // copy comes back when it differs (details_page.cpp).
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    // The text settings' defaults with the code kept, the name "Details", no prefix.
    void SetDefaults();

    CCoverSheetTextSettings m_textSettings;
    CString m_strFieldPrefix;
};

// Makes "d" create details boxes; the program's start-up calls it once.
void RegisterDetailsBoxKind();
