// The Contents page of a text box's property sheet: the text, its justification, the area
// of the box it goes to, its text style and whether it is turned sideways. The page works
// on a copy of the box text; the tidy-blank-lines option has no control and travels in the
// copy unchanged.
#pragma once

#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "forms/boxes/box_text.h"
#include "forms/ui/box_property_sheet.h"
#include "lists/items/item_chooser.h"

constexpr UINT IDD_BOX_CONTENTS = 609;

enum BoxContentsPageControl {
    IDC_CONTENTS_POSITION = 40067,
    IDC_CONTENTS_JUSTIFICATION = 40068,
    IDC_CONTENTS_SIDEWAYS = 40069,
    IDC_CONTENTS_TEXT = 40070,
    IDC_CONTENTS_STYLE = 40071,
    IDC_CONTENTS_STYLE_BUTTON = 40072,
};

// The items of a position list, in the user's spelling (in the order of the area codes),
// and their icons.
const char* PositionItems();
inline constexpr char kPositionIcons[] = "68,69,70,71,72,73,74,75,76";

class CBoxContentsPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CBoxContentsPage)
public:
    explicit CBoxContentsPage(CObject* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CBoxText m_text;
    CWordListEdit m_textEdit;
    CItemComboBox m_justification;
    CItemComboBox m_position;
    CDocItemChooser m_style;
};
