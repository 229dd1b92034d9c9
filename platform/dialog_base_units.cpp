/*
 * Measures the 52 letters in the system font on the first call and keeps the answer for later
 * ones.
 */
#include "platform/dialog_base_units.h"

#include "platform/dc.h"

LONG GetDialogBaseUnits()
{
    static const LONG units = [] {
        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr))
            return static_cast<LONG>(MAKELONG(8, 16));
        CGdiObject* old = dc.SelectStockObject(SYSTEM_FONT);
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const CSize extent = dc.GetTextExtent(kLetters, 52);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        if (old)
            dc.SelectGdiObject(old->m_hObject);
        // MulDiv rounds to the nearest: an extent of 350 gives 7, where plain division would give
        // 6.
        const int width = vl_max(MulDiv(extent.cx, 1, 52), 1);
        const int height = vl_max(static_cast<int>(tm.tmHeight), 1);
        return static_cast<LONG>(MAKELONG(width, height));
    }();
    return units;
}
