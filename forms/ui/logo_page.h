// The Logo page of a logo box's property sheet: which logo the box shows (the default logo
// of the preferences, another picture, or a custom logo written in the nine text areas),
// the other picture's file name with its browse button, and the nine areas of the custom
// logo. Only the controls of the chosen kind are enabled; the others keep their values, so
// going back to a custom logo finds it as it was.
#pragma once

#include "controls/file_choosers.h"
#include "forms/boxes/logo_box.h"
#include "forms/ui/box_property_sheet.h"
#include "forms/ui/text_area_controls.h"

constexpr UINT IDD_LOGO_PAGE = 562;

enum LogoPageControl {
    IDC_LOGO_DEFAULT = 39851,
    IDC_LOGO_OTHER_PICTURE = 39852,
    IDC_LOGO_PICTURE_FILE = 39853,
    IDC_LOGO_CUSTOM = 39854,
};

class CLogoPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CLogoPage)
public:
    explicit CLogoPage(CObject* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The picture name for another picture only, the nine areas for a custom logo only.
    void UpdateControls();

    CLogoSettings m_settings;
    CTextAreaControls m_areas;
    CFileBrowseButton m_browse;
    bool m_bInitialising = false;
};
