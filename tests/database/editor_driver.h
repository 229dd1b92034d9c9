// Driving the sort order and criteria editors headless: a register of the editor test type,
// a dialog script for the editors and the field dialogs they open, the message box driver
// for their messages, and the list operations a user does.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/database/editor_test_type.h"
#include "tests/ui/messages/box_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace editordriver {

// The texts of a list, top to bottom.
inline std::vector<std::string> Texts(CListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        out.push_back(text.GetString());
    }
    return out;
}

// The user picks the item with this text: the list tells its dialog (or page).
inline void Pick(CDialog*, CListBox& list, const char* text)
{
    const int at = list.FindStringExact(-1, text);
    ASSERT_GE(at, 0) << "no item " << text;
    list.SetCurSel(at);
    list.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), LBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
}

inline BOOL Enabled(CDialog* dialog, int id)
{
    CWnd* control = dialog->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

// The radio button after the first one of its group (it has no id of its own).
inline CWnd* SecondRadio(CDialog* dialog, int firstId)
{
    CWnd* first = dialog->GetDlgItem(firstId);
    return first ? first->GetNextWindow(GW_HWNDNEXT) : nullptr;
}

inline void ClickWindow(CWnd* window)
{
    ASSERT_NE(window, nullptr);
    CRect rc;
    window->GetClientRect(&rc);
    VlSendMouseClick(window, rc.CenterPoint());
}

// Grabs the dialog when VELLORY_GRAB_DIR names a folder (for a person to look at).
inline void MaybeGrab(CWnd* dialog, const char* name)
{
    if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
        vl::testing::Grab(dialog, (std::string(dir) + "/" + name + ".png").c_str());
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_reg.Attach(&m_doc, &editortype::Table(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override { m_reg.Reset(); }

    CRegisterSet m_doc;
    CRecordRegister m_reg;
};

} // namespace editordriver
