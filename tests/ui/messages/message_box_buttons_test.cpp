/*
 * Checks how a message box's style and extended value choose its buttons, its Escape answer and
 * its default, without opening a window. Each case goes through the row lookup and the default
 * lookup with the same pair of values. An Escape answer of 0 means that the row has none.
 */
#include "platform/dialogs/msgbox.h"
#include "ui/messages/message_box_buttons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Drops the zero ids, which are a row's empty slots, and keeps the order of the rest.
std::vector<int> Buttons(UINT style, UINT extended, int* escape = nullptr)
{
    const MessageBoxRow* row = GetMessageBoxButtons(style, extended);
    if (escape)
        *escape = row->escapeId;
    std::vector<int> ids;
    for (int id : row->buttons)
        if (id)
            ids.push_back(id);
    return ids;
}
} // namespace

TEST(MessageBoxButtons, RowsEscapeIdsAndDefaults)
{
    // In the extended cases the hundreds digit is the default's index: 0x104 picks the second
    // button, IDYESTOALL, and 0x204 the third, IDNO.
    struct Case {
        UINT style, extended;
        std::vector<int> buttons;
        int escape;
        int defaultId;
    } cases[] = {
        {MB_OK, 0, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, 0, {IDOK, IDCANCEL}, IDCANCEL, IDOK},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, 0, {IDABORT, IDRETRY, IDIGNORE}, 0, IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, 0, {IDYES, IDNO}, 0, IDNO},
        {MB_RETRYCANCEL, 0, {IDRETRY, IDCANCEL}, IDCANCEL, IDRETRY},
        // The style's buttons win over an extended set.
        {MB_YESNO, 4, {IDYES, IDNO}, 0, IDYES},
        {0, 0x1000, {IDOK, IDPRINTINFO}, IDOK, IDOK},
        {32, 0x104, {IDYES, IDYESTOALL, IDNO, IDNOTOALL}, 0, IDYESTOALL},
        {32, 0x204, {IDYES, IDYESTOALL, IDNO, IDNOTOALL}, 0, IDNO},
        {32, 0x206, {IDYES, IDYESTOALL, IDNO}, 0, IDNO},
        {32, 0x403, {IDYES, IDYESTOALL, IDNO, IDNOTOALL, IDCANCEL}, IDCANCEL, IDCANCEL},
        {0, 1, {IDOK, IDOKTOALL, IDCANCEL}, IDCANCEL, IDOK},
        {0, 2, {IDABORT, IDABORTALL, IDRETRY, IDRETRYALL, IDIGNORE, IDIGNOREALL}, 0, IDABORT},
        {0, 5, {IDRETRY, IDRETRYALL, IDCANCEL}, IDCANCEL, IDRETRY},
        // Print Info takes the first empty slot.
        {MB_YESNO, 0x1000, {IDYES, IDNO, IDPRINTINFO}, 0, IDYES},
    };
    for (const Case& c : cases) {
        // No row uses -1, so the check below also shows that the id was really fetched.
        int escape = -1;
        EXPECT_EQ(Buttons(c.style, c.extended, &escape), c.buttons) << c.style << "/" << c.extended;
        EXPECT_EQ(escape, c.escape) << c.style << "/" << c.extended;
        EXPECT_EQ(GetMessageBoxDefaultId(c.style, c.extended), c.defaultId) << c.style << "/" << c.extended;
    }
    // With an extended set the style's default bits are ignored.
    EXPECT_EQ(GetMessageBoxDefaultIndex(MB_DEFBUTTON2, 0x1000), 0);
    EXPECT_EQ(GetMessageBoxDefaultIndex(MB_DEFBUTTON4, 0), 3);
    // Index 6 lies beyond the longest row listed above, and the answer falls back to the first
    // button.
    EXPECT_EQ(GetMessageBoxDefaultIndex(0, 0x600), 0);
}

TEST(MessageBoxButtons, CaptionsByIdAndUnknownIds)
{
    // Captions are loaded before the first lookup.
    LoadMessageBoxCaptions();
    EXPECT_STREQ(ButtonCaption(IDCANCEL), "Cancel");
    EXPECT_STREQ(ButtonCaption(IDNOTOALL), "&No to all");
    EXPECT_STREQ(ButtonCaption(IDPRINTINFO), "Print Info");
    // An unknown id yields a visible placeholder, not a null pointer.
    EXPECT_STREQ(ButtonCaption(12345), "???");
}
