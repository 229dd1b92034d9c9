// The "Custom Text" dialog: a custom text of nine areas (a text, a text style and a
// justification for each place of a box) typed by the user for a box that offers one. The
// caller sets the caption, copies its areas into the working copy before running the
// dialog and takes the working copy back after OK.
#pragma once

#include "forms/boxes/box_text_areas.h"
#include "forms/ui/text_area_controls.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_CUSTOM_TEXT = 626;

class CCustomTextDlg : public CMyDialog {
    DECLARE_DYNAMIC(CCustomTextDlg)
public:
    // database: the document whose text styles the choosers offer.
    CCustomTextDlg(CObject* database, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;

    CObject* m_pDatabase;
    CBoxTextAreas m_areas;
    CTextAreaControls m_controls;
};
