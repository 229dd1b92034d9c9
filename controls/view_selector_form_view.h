// A form view with a " View:" label and a selector drop-down list above its content (the
// record lists choose their index with it). The label and the list come from the view's
// dialog template (controls 39116 and 39115); the view keeps the list stretched to its right
// edge and the label just left of the list, and the content begins below the list.
#pragma once

#include "controls/item_boxes.h"
#include "platform/controls/controls.h"
#include "ui/windows/form_views.h"

class CViewSelectorFormView : public CStatusBarFormView {
    DECLARE_DYNAMIC(CViewSelectorFormView)
public:
    enum : UINT {
        IDC_VIEW_SELECTOR = 39115,
        IDC_VIEW_LABEL = 39116,
    };

    explicit CViewSelectorFormView(UINT nIDTemplate);
    ~CViewSelectorFormView() override;

    // Binds the label and the list. The first time, the label takes the list's top, bottom
    // and font, keeping its left edge and width.
    void DoDataExchange(CDataExchange* pDX) override;
    // Lays out the top bar in the row from left to right at top: the list from
    // GetSelectorLeft to the right edge, and the window before it (the label) ending one unit
    // left of it with its own top, left and height. contentTop: 2 units below the list.
    // FALSE when the list does not exist.
    virtual BOOL LayoutTopBar(int left, int top, int right, int& contentTop);
    // Where the list begins; the place the template gives it.
    virtual int GetSelectorLeft(int left, int right);

    CStatic m_selectorLabel;
    CItemComboBox m_selector;
};
