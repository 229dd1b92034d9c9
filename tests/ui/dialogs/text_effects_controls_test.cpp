// Text effects shown in a dialog's check boxes and colour field, and read back
// from them.
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/dialogs/text_effects_controls.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

// Builds a small dialog in memory, with four check boxes and a colour edit, and sends a
// TextEffects value through it in both directions. The test fills the effects before the window is
// created, checks what the controls show, changes them and reads them back with UpdateData(TRUE).
constexpr int IDC_BOLD = 1001, IDC_UNDERLINE = 1002, IDC_ITALIC = 1003, IDC_BIGGER = 1004, IDC_COLOUR = 1005;

VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short y)
{
    VlDialogItem i;
    i.text = text;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = classOrdinal;
    // Callers pass only the styles that differ; at 12 units high, items placed 15 apart leave a
    // gap of 3.
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = 5, i.y = y, i.cx = 150, i.cy = 12;
    return i;
}

class CEffectsDlg : public CDialog {
public:
    CEffectsDlg()
    {
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.cx = 200, t.cy = 120;
        t.caption = "Effects";
        t.items = {
            Item("Bold", IDC_BOLD, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, 5),
            Item("Underline", IDC_UNDERLINE, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, 20),
            Item("Italic", IDC_ITALIC, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, 35),
            Item("Bigger", IDC_BIGGER, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, 50),
            Item("", IDC_COLOUR, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 65),
            Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 90),
        };
        m_template = VlBuildDialogTemplate(t);
        // These ids must match the template's items, since they tie each effect to its control.
        controls.m_boldId = IDC_BOLD;
        controls.m_underlineId = IDC_UNDERLINE;
        controls.m_italicId = IDC_ITALIC;
        controls.m_biggerId = IDC_BIGGER;
        controls.m_colourId = IDC_COLOUR;
    }
    std::vector<BYTE> m_template;
    CTextEffectsControls controls;
    TextEffects effects;
    // Runs in both directions: creating the dialog fills the controls from effects, and
    // UpdateData(TRUE) writes them back.
    void DoDataExchange(CDataExchange* pDX) override { DDX_TextEffects(pDX, controls, effects); }
};

TEST(TextEffectsControls, ShownInTheControlsAndReadBack)
{
    CEffectsDlg dlg;
    // Set before CreateIndirect, because the first exchange happens while the dialog initialises.
    dlg.effects.flags = TEXTFX_BOLD | TEXTFX_BIGGER | TEXTFX_SMALLCAPS; // no box for small capitals
    dlg.effects.colour = RGB(255, 0, 0);
    ASSERT_TRUE(dlg.CreateIndirect(dlg.m_template));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BOLD), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ITALIC), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BIGGER), 1u);
    EXPECT_EQ(GetText(&dlg, IDC_COLOUR), "#ff0000");
    dlg.CheckDlgButton(IDC_BOLD, 0);
    dlg.CheckDlgButton(IDC_ITALIC, 1);
    SetText(&dlg, IDC_COLOUR, "Default");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    // Bold is cleared and italic added; bigger stays from its untouched box, and small capitals
    // must survive the read although no control holds them.
    EXPECT_EQ(dlg.effects.flags, static_cast<DWORD>(TEXTFX_ITALIC | TEXTFX_BIGGER | TEXTFX_SMALLCAPS));
    EXPECT_EQ(dlg.effects.colour, COLOUR_DEFAULT);
    dlg.DestroyWindow();
}

} // namespace
