// The Merge Field dialog: one merge field's Id, where its value comes from, how it is
// shown, its text style, position and size, and the Hidden, Opaque and Framed switches.
// Below them two embedded sheets without tabs show the page of the field's rendition
// ("Output") and the page of the data source the chosen source and rendition select
// ("Data"). The dialog works on a copy of the field.
#pragma once

#include "controls/item_boxes.h"
#include "forms/ui/text_area_controls.h"
#include "merge/merge_field.h"
#include "merge/merge_pages.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

#include <vector>

class CRecordRegister;

constexpr UINT IDD_MERGE_FIELD = 500;
enum : int {
    IDC_MERGE_FIELD_ID = 39584,
    IDC_MERGE_FIELD_SOURCE = 39578,
    IDC_MERGE_FIELD_SHOW_AS = 39618,
    IDC_MERGE_FIELD_STYLE = 39704,
    IDC_MERGE_FIELD_STYLE_BUTTON = 39705,
    IDC_MERGE_FIELD_X = 39707,
    IDC_MERGE_FIELD_Y = 39708,
    IDC_MERGE_FIELD_W = 39706,
    IDC_MERGE_FIELD_H = 39582,
    IDC_MERGE_FIELD_POSITION = 39581,
    IDC_MERGE_FIELD_HIDDEN = 39583,
    IDC_MERGE_FIELD_OPAQUE = 39585,
    IDC_MERGE_FIELD_FRAMED = 39580,
    IDC_MERGE_FIELD_OUTPUT = 39619,
    IDC_MERGE_FIELD_DATA = 39579,
    IDC_MERGE_FIELD_KIND_WORD = 39933,
};

// The items of the Position combo, in code order 0..8, by the American word-forms setting.
const char* MergePositionItems();

// One item of the Source combo: its text, Field reference × 16 + source kind, and its
// picture in the button image strip.
struct MergeSourceItem {
    CString text;
    DWORD data = 0;
    int image = -1;
};
// The Source combo's items for the register's record type: the seven ask and custom kinds,
// then the record itself with its fields (sorted, letter case ignored), then every link
// field and the fields of the records it links to (sorted together).
std::vector<MergeSourceItem> BuildMergeSourceItems(CRecordRegister* reg);

class CMergeFieldDlg : public CMyDialog, public CMergeFieldDialogContext {
    DECLARE_DYNAMIC(CMergeFieldDlg)
public:
    explicit CMergeFieldDlg(CWnd* parent);
    ~CMergeFieldDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CRecordRegister* GetMergeRegister() const override { return m_pRegister; }

    void OnSourceChanged();
    void OnShowAsChanged();
    void OnHiddenClicked();
    // kind = data mod 16, reference = data / 16 of the selected Source item.
    int GetSelectedSource(DWORD& reference) const;
    int GetSelectedRendition() const;
    void FillShowAs(BOOL reset);
    void ShowPages();
    void RefreshFormatElements();
    void UpdateControls();

    CMergeField m_working;
    CMergeFieldList* m_pFields = nullptr;
    CRecordRegister* m_pRegister = nullptr;
    CString m_strStartId;

    CMyPropertySheet m_outputSheet;
    CMyPropertySheet m_dataSheet;
    std::vector<CPropertyPage*> m_renditionPages; // 3
    std::vector<CPropertyPage*> m_sourcePages;    // 18
    std::vector<MergeSourceItem> m_sourceItems;
    // The Source and Position combos draw a picture before each item.
    CItemComboBox m_sourceCombo;
    CItemComboBox m_positionCombo;
    CDocItemChooser m_styleChooser;
    int m_nSourceBusy = 0;
    int m_nShowAsBusy = 0;
    int m_nHiddenBusy = 0;
    // Set once the user picks another Source: until then OK keeps the field's own source,
    // even when the Source list has no item for it (a field the record type lacks).
    BOOL m_bSourcePicked = FALSE;

private:
    void ActivatePage(CMyPropertySheet& sheet, CPropertyPage* page, int groupId);
    void PlaceSheet(CMyPropertySheet& sheet, int groupId);
    static void HideSheetButtons(CMyPropertySheet& sheet);
};

// Edits the field in the dialog: the Id must be unique among the fields (letter case
// ignored). TRUE, with the field changed, on OK.
BOOL EditMergeFieldProperties(CMergeField& field, CRecordRegister* reg, CMergeFieldList* fields, CWnd* owner);
