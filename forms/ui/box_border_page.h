// The Border page of a box's property sheet: the frame style editor on a copy of the box's
// frame style, with its preview drawn around the sample in the page.
#pragma once

#include "forms/ui/box_property_sheet.h"
#include "forms/ui/frame_style_editor.h"

constexpr UINT IDD_BOX_BORDER = 415;

class CBoxBorderPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CBoxBorderPage)
public:
    explicit CBoxBorderPage(CObject* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    // Only its frame style is edited here.
    CBoxCommonProperties m_props;
    CFrameStyleEditor m_editor;
};
