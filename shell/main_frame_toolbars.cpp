/*
 * Holds the fixed button tables of the large and small toolbars and hands them out as a pointer
 * with a length. CMainFrame::OnCreate gives each toolbar its button table, then its hidden list,
 * before RestoreState runs. The hidden lists take effect through RemoveHiddenButtons, which the
 * frame calls only when HasSavedFrameState finds no saved bars. The tables are constant and last
 * as long as the program, so callers neither change nor free them.
 */
#include "shell/main_frame.h"

// The buttons the two toolbars can show, in the order of their pictures, and the ones each
// leaves off until the user adds them back.
namespace {

// Each row holds a command id, a style and the command sent by the drop-down arrow. That last
// value is 0 except in kToolButtonDropDown rows; separators have id 0.
const TOOLBUTTONDEF kLargeButtons[] = {
    {33212, kToolButtonDropDown, 33213},
    {33218, kToolButtonDropDown, 33219},
    {33205, kToolButtonDropDown, 33206},
    {33207, kToolButtonDropDown, 33208},
    {0, kToolButtonSeparator, 0},
    {57603, 0, 0},
    {33282, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33192, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33180, 0, 0},
    {33182, 0, 0},
    {35226, 0, 0},
    {35225, 0, 0},
    {35229, 0, 0},
    {35228, 0, 0},
    {33181, 0, 0},
    {35224, 0, 0},
    {35227, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33211, 0, 0},
    {33229, 0, 0},
    {33215, 0, 0},
    {33224, 0, 0},
    {33222, 0, 0},
    {33217, 0, 0},
    {33221, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33163, kToolButtonDropDown, 33165},
    {33153, 0, 0},
    {33167, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33158, 0, 0},
    {33154, 0, 0},
    {0, kToolButtonSeparator, 0},
    {57667, 0, 0},
    {57664, 0, 0},
    {33188, 0, 0},
};

// Ids here must match ids in kLargeButtons. Of its 31 buttons these 21 are dropped, which leaves
// 10 on a first run.
const UINT kLargeHidden[] = {
    33205, 33207, 57603, 33282, 33192, 33180, 33182, 35226, 35225, 35229, 35228,
    33181, 35224, 35227, 33215, 33221, 33153, 33167, 33158, 33154, 57664,
};

// Every command of the large toolbar is here too, so a command added there may need a row in both
// tables.
const TOOLBUTTONDEF kSmallButtons[] = {
    {33212, kToolButtonDropDown, 33213},
    {33218, kToolButtonDropDown, 33219},
    {33205, kToolButtonDropDown, 33206},
    {33207, kToolButtonDropDown, 33208},
    {0, kToolButtonSeparator, 0},
    {57600, 0, 0},
    {57601, 0, 0},
    {57603, 0, 0},
    {33282, 0, 0},
    {33119, 0, 0},
    {33277, 0, 0},
    {33111, 0, 0},
    {35287, 0, 0},
    {57665, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33192, 0, 0},
    {33190, 0, 0},
    {33191, 0, 0},
    {33189, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33180, 0, 0},
    {33182, 0, 0},
    {35226, 0, 0},
    {35225, 0, 0},
    {35229, 0, 0},
    {35228, 0, 0},
    {33181, 0, 0},
    {35224, 0, 0},
    {35227, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33211, 0, 0},
    {33210, 0, 0},
    {33229, 0, 0},
    {33215, 0, 0},
    {33216, 0, 0},
    {33224, 0, 0},
    {33237, 0, 0},
    {33222, 0, 0},
    {33217, 0, 0},
    {33221, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33241, 0, 0},
    {33242, 0, 0},
    {33243, 0, 0},
    {33245, 0, 0},
    {33246, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33233, 0, 0},
    {33236, 0, 0},
    {33235, 0, 0},
    {33234, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33163, kToolButtonDropDown, 33165},
    {33153, 0, 0},
    {33167, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33158, 0, 0},
    {33166, 0, 0},
    {33154, 0, 0},
    {0, kToolButtonSeparator, 0},
    {35191, 0, 0},
    {35200, 0, 0},
    {35193, 0, 0},
    {35192, 0, 0},
    {35190, 0, 0},
    {35202, 0, 0},
    {0, kToolButtonSeparator, 0},
    {33121, 0, 0},
    {33114, 0, 0},
    {33125, 0, 0},
    {33116, 0, 0},
    {33120, 0, 0},
    {33126, 0, 0},
    {33127, 0, 0},
    {0, kToolButtonSeparator, 0},
    {57667, 0, 0},
    {33187, 0, 0},
    {34300, 0, 0},
    {33183, 0, 0},
    {57664, 0, 0},
    {33188, 0, 0},
    {33185, 0, 0},
};

// Includes all 10 buttons that the large toolbar shows on a first run, such as 33212 and 57667, so
// the two default sets don't overlap.
const UINT kSmallHidden[] = {
    33212, 33218, 57603, 33119, 33277, 57665, 33211, 33210, 33229, 33216, 33224, 33237, 33222, 33217, 33163,
    33166, 35191, 35200, 35193, 35192, 35190, 35202, 33114, 33116, 33126, 33127, 57667, 33188, 33185,
};

// Taking the array by reference lets N be deduced, so the count follows the table when rows are
// added or removed.
template <typename T, int N> const T* Counted(const T (&table)[N], int* count)
{
    // A null count is allowed when only the table is wanted.
    if (count)
        *count = N;
    return table;
}

} // namespace

// The count covers separators as well: 38 rows, of which 7 are separators.
const TOOLBUTTONDEF* LargeToolbarButtons(int* count)
{
    return Counted(kLargeButtons, count);
}
// OnCreate reuses one count variable for all four tables, so each count must be used before the
// next call overwrites it.
const UINT* LargeToolbarHiddenButtons(int* count)
{
    return Counted(kLargeHidden, count);
}
const TOOLBUTTONDEF* SmallToolbarButtons(int* count)
{
    return Counted(kSmallButtons, count);
}
const UINT* SmallToolbarHiddenButtons(int* count)
{
    return Counted(kSmallHidden, count);
}
