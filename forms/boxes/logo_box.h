// The logo box (type letter "l"): the breeder's logo. Its nine text areas show the
// default logo of the preferences (through the global fields "$Logo", "$LogoPath" and
// "$LogoText", so that a change of the preferences shows in every form), another
// picture, or a custom logo the user writes in the nine areas.
//
// Settings string: "a", the common properties string, the logo settings string; the logo
// settings are "a", "i", the kind letter ("d" default, "o" other picture, "t" custom), the
// picture file name and the custom areas string.
#pragma once

#include "forms/boxes/text_area_box.h"

// The name a new logo box gets.
constexpr char kLogoBoxName[] = "Logo";
// The centre text of a default logo when the preferences name no logo.
constexpr char kLogoNotSetText[] = "*** Logo not set - select Preferences from the Configure menu to set it ***";

enum LogoKind { LogoDefault = 0, LogoOtherPicture = 1, LogoCustom = 2 };

class CLogoSettings {
public:
    CLogoSettings() { Reset(); }
    virtual ~CLogoSettings() = default;
    CLogoSettings(const CLogoSettings& other) { *this = other; }
    CLogoSettings& operator=(const CLogoSettings& other);

    // The default logo; the custom areas hold "Sample custom logo" in the centre, in the
    // style "Logo".
    void Reset();
    // Picture names compared with case.
    BOOL IsEqual(const CLogoSettings& other) const;
    CString GetSettingsString() const;
    // Resets, then FALSE for a text that is not the list of five, an unknown kind letter
    // or custom areas that do not read.
    BOOL SetFromSettingsString(const char* text);
    // The nine areas the box shows with the current preferences. A default logo that the
    // preferences do not set shows kLogoNotSetText on screen and nothing on paper.
    void BuildTextAreas(CBoxTextAreas& areas, BOOL forPaper = FALSE) const;
    // The first of the texts found in the picture file name cuts the name to begin there,
    // with the program's own graphics extension in place of a picture extension.
    void CutTextAt(const CStringArray& texts);

    int m_nKind;
    CBoxTextAreas m_customAreas;
    CString m_strPictureFile;
};

class CLogoBox : public CTextAreaBox {
public:
    CLogoBox() { SetDefaults(); }
    ~CLogoBox() override = default;

    // The logo settings at their defaults and the name "Logo".
    void SetDefaults();

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void PrepareContent(CRecordRegister* reg, DWORD record) override;
    char GetTypeLetter() const override { return 'l'; }
    // On paper another picture that is not there, or is a folder or a pipe of that name,
    // leaves the box empty; the design view shows the error in its place.
    void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                     const BoxDrawExtras& extras) override;
    void CutTextAt(const CStringArray& texts) { m_settings.CutTextAt(texts); }
    // The pages every box has, then the Logo page on a copy of the logo settings; the
    // copy comes back when it differs (forms/ui/logo_page.cpp).
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    CLogoSettings m_settings;
};

// Makes "l" create logo boxes; the forms' start-up calls it once.
void RegisterLogoBoxKind();
