#pragma once
// A memory canvas in the list's font, white to begin with, for tests that compare what a
// list cell draws with what it should show.

#include "controls/popup_support.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <vector>

namespace listtest {

template <int Width, int Height>
struct ListCanvas {
    ListCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        font = dc.SelectObject(&GetListFont());
        CRect all(0, 0, kWidth, kHeight);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~ListCanvas()
    {
        dc.SelectObject(font);
        dc.SelectObject(old);
    }
    ListCanvas(const ListCanvas&) = delete;
    ListCanvas& operator=(const ListCanvas&) = delete;
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> p;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                p.push_back(dc.GetPixel(x, y));
        return p;
    }
    static constexpr int kWidth = Width, kHeight = Height;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CFont* font = nullptr;
};

} // namespace listtest
