// What the forms' dialog tests read off a dialog and do to it as a user would: the texts of
// combo boxes (the program's owner-drawn item combos keep their texts themselves), choosing
// an item with its notification, the state of buttons and controls, and whether a modal
// dialog is still open.
#pragma once

#include "controls/item_boxes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/propsheet.h"
#include "platform/testing/testing_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace form_dialog_probes {

inline CItemComboBox* ItemCombo(CWnd* d, int id)
{
    return dynamic_cast<CItemComboBox*>(d->GetDlgItem(id));
}

// The text of a combo box's item.
inline CString ItemText(CWnd* d, int id, int index)
{
    if (CItemComboBox* combo = ItemCombo(d, id))
        return combo->GetLBText(index);
    CString text;
    char* buffer = text.GetBuffer(static_cast<int>(d->SendDlgItemMessage(id, CB_GETLBTEXTLEN, WPARAM(index))) + 1);
    d->SendDlgItemMessage(id, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

// The selected item's text, or the text in the box's edit when nothing is selected.
inline CString Selected(CWnd* d, int id)
{
    const LRESULT index = d->SendDlgItemMessage(id, CB_GETCURSEL);
    return index < 0 ? vl::testing::GetText(d, id) : ItemText(d, id, int(index));
}

inline std::vector<std::string> Items(CWnd* d, int id)
{
    std::vector<std::string> items;
    const LRESULT n = d->SendDlgItemMessage(id, CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        items.emplace_back(ItemText(d, id, int(i)).GetString());
    return items;
}

// Selects an item as the user does: the selection, then its notification.
inline void Choose(CWnd* d, int id, const char* text)
{
    int index = -1;
    const LRESULT n = d->SendDlgItemMessage(id, CB_GETCOUNT);
    for (LRESULT i = 0; i < n && index < 0; ++i)
        if (ItemText(d, id, int(i)) == text)
            index = int(i);
    ASSERT_GE(index, 0) << text;
    d->SendDlgItemMessage(id, CB_SETCURSEL, WPARAM(index));
    d->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(d->GetDlgItem(id)->GetSafeHwnd()));
}

inline bool Enabled(CWnd* d, int id)
{
    return d->GetDlgItem(id) && d->GetDlgItem(id)->IsWindowEnabled() != 0;
}

inline bool Visible(CWnd* d, int id)
{
    return (d->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0;
}

inline bool Checked(CWnd* d, int id)
{
    return d->SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
}

// A property sheet as the dialog script hands it over.
inline CPropertySheet* SheetOf(CDialog* d)
{
    return static_cast<CPropertySheet*>(d);
}

inline bool StillOpen(CDialog* d)
{
    return d->GetSafeHwnd() && d->ContinueModal();
}

// A step that should have closed its dialog: a dialog still open is a failure, and is ended
// so that the test goes on.
inline void EndIfStillOpen(CDialog* d)
{
    if (StillOpen(d)) {
        ADD_FAILURE() << "the dialog stayed open";
        d->EndDialog(IDABORT);
    }
}

} // namespace form_dialog_probes
