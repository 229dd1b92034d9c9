// The block of controls that edits the nine text areas of a box (CBoxTextAreas) on a page
// or dialog: for each area a text edit (a double-click opens the large text editor), a
// justification list and a text style chooser with its "..." button; then the compass
// labels and the two notes. Every template that shows the grid uses the same ids.
#pragma once

#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "forms/boxes/box_text_areas.h"
#include "lists/items/item_chooser.h"
#include "platform/controls/controls.h"

class CDataExchange;
class CObject;

// Per area code 0..8 (Centre, North, South, East, West, North-East, North-West, South-East,
// South-West).
inline constexpr int kAreaTextIds[kTextAreaCount] = {40131, 40133, 40136, 40132, 40139, 40134, 40135, 40137, 40138};
inline constexpr int kAreaJustificationIds[kTextAreaCount] = {40118, 40120, 40123, 40119, 40126,
                                                              40121, 40122, 40124, 40125};
inline constexpr int kAreaStyleIds[kTextAreaCount] = {40149, 40151, 40154, 40150, 40157, 40152, 40153, 40155, 40156};
inline constexpr int kAreaStyleButtonIds[kTextAreaCount] = {40140, 40142, 40145, 40141, 40148,
                                                            40143, 40144, 40146, 40147};
// "N", "S", "E", "W" and the two notes.
inline constexpr int kAreaStaticIds[6] = {40128, 40129, 40127, 40130, 39933, 39934};

// The template of the large text editor a double-click on a text opens.
constexpr int IDD_LARGE_TEXT_EDITOR = 568;

// The items of a justification list, in the user's spelling, and their icons.
const char* JustificationItems();
inline constexpr char kJustificationIcons[] = "65,66,67";

// Exchanges a text style name with a chooser of the database's text styles (combo box and
// "..." button). Until the text styles have their own steps, the chooser offers the names
// the database holds and takes a typed name as it is.
void ExchangeTextStyleName(CDataExchange* pDX, CObject* database, int comboId, int buttonId, CDocItemChooser& chooser,
                           CString& name);

class CTextAreaControls {
public:
    CTextAreaControls();
    CTextAreaControls(const CTextAreaControls&) = delete;
    CTextAreaControls& operator=(const CTextAreaControls&) = delete;

    // For each area: the text (trimmed at the end, up to 32767 characters), the
    // justification and the text style of the database; then the labels are bound.
    void DoDataExchange(CObject* database, CDataExchange* pDX, CBoxTextAreas& areas);
    // Enables or disables every control of the block, labels included.
    void Enable(BOOL enabled);

    CWordListEdit m_edits[kTextAreaCount];
    CItemComboBox m_justifications[kTextAreaCount];
    CDocItemChooser m_styles[kTextAreaCount];
    CStatic m_statics[6];
};
