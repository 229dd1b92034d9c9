// The Text Areas page of a multipart text box's property sheet: the nine areas of the box,
// each with its text, justification and text style, on a copy of the box's areas.
#pragma once

#include "forms/boxes/box_text_areas.h"
#include "forms/ui/box_property_sheet.h"
#include "forms/ui/text_area_controls.h"

constexpr UINT IDD_TEXT_AREAS_PAGE = 627;

class CTextAreasPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CTextAreasPage)
public:
    explicit CTextAreasPage(CObject* context);

    void DoDataExchange(CDataExchange* pDX) override;

    CBoxTextSettings m_settings;
    CTextAreaControls m_areas;
};
