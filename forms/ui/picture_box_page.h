// The Picture page of a picture box's property sheet: the label shown above the picture,
// which of the record's four pictures the box shows, a preview of that picture for the
// record the sheet was opened for, and a note saying that the file names live in the
// records themselves. With the simplified animal entry only the first picture exists: the
// number controls are greyed and the preview shows the box's own number.
#pragma once

#include "forms/boxes/picture_box.h"
#include "forms/ui/box_property_sheet.h"
#include "pictures/picture_preview_wnd.h"

constexpr UINT IDD_PICTURE_BOX_PAGE = 577;

enum PictureBoxPageControl {
    IDC_PICTURE_PREVIEW_FRAME = 39939,
    IDC_PICTURE_LABEL = 39940,
    IDC_PICTURE_NUMBER = 39941,
    IDC_PICTURE_NOTE = 39933,
};

// The two notes of the page, term placeholders unexpanded.
extern const char kPictureNoteSeveral[];
extern const char kPictureNoteSingle[];

class CPictureBoxPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CPictureBoxPage)
public:
    // The register and record are the sheet's: the preview shows that record's pictures
    // (none for 0x100000).
    CPictureBoxPage(CObject* context, CRecordRegister* reg, DWORD record);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Shows the file name of the number in force (typed, or the box's when the number
    // cannot be changed) in the preview; hides the preview for a number outside 1..4.
    void UpdatePreview();
    void OnPictureNumberChanged();
    // The number the preview shows: 1..4, or 0 for none.
    int GetPreviewNumber();

    CPictureBoxSource m_source;
    CString m_strFieldPrefix;
    CString m_fileNames[kPictureFieldCount];
    CPicturePreviewWnd m_preview;
    BOOL m_bSeveralPictures;
    BOOL m_bInitialised = FALSE;
    CRecordRegister* m_pRegister;
    DWORD m_nRecord;
};
