// Once the field controls are installed, text styles name their colours after
// the palette and read those names back.
#include "controls/colour_chooser.h"
#include "controls/field_control_hook_install.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "values/markup/colour_words.h"
#include "values/markup/text_effects.h"

#include <gtest/gtest.h>

namespace {

TEST(TextStyleColours, PaletteNamesOnceTheControlsAreInstalled)
{
    FieldControlHooks oldHooks = GetFieldControlHooks();
    vl::colours::ColourWordHooks oldColours = vl::colours::SetColourWordHooks({});
    InstallFieldControlHooks();
    // A palette colour whose name is one word, as stored keywords are.
    int found = -1;
    for (int i = 0; i < ColourPaletteSize && found < 0; ++i)
        if (GetColourText(ColourPalette[i].colour).Find(' ') < 0 && FindPaletteColour(ColourPalette[i].colour) == i)
            found = i;
    ASSERT_GE(found, 0);
    const COLORREF colour = ColourPalette[found].colour;
    const CString name = GetColourText(colour);
    TextEffects fx;
    fx.flags = TEXTFX_BOLD;
    fx.colour = colour;
    EXPECT_EQ(fx.ToText(), "Bold " + name);
    EXPECT_EQ(fx.Describe(), "Bold, " + GetColourName(colour));
    TextEffects read;
    read.FromText(fx.ToText());
    EXPECT_EQ(read.colour, colour);
    // A colour outside the palette is still written in hexadecimal.
    fx.colour = RGB(1, 2, 3);
    EXPECT_EQ(fx.ToText(), "Bold #010203");
    vl::colours::SetColourWordHooks(oldColours);
    SetFieldControlHooks(oldHooks);
}

} // namespace
