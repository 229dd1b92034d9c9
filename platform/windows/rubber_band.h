// A frame shown over the screen while the user drags out a new size (the cells of the
// thumbnail grid): a window of its own above everything else, so it never draws into the
// windows below it and leaves nothing behind when it goes.
#pragma once

#include "platform/base/geometry.h"

#include <memory>

class CScreenRubberBand {
public:
    CScreenRubberBand();
    ~CScreenRubberBand();
    CScreenRubberBand(const CScreenRubberBand&) = delete;
    CScreenRubberBand& operator=(const CScreenRubberBand&) = delete;

    // Shows the frame at the rectangle (screen coordinates), or moves it there.
    void Show(const RECT& screenRect);
    void Hide();
    BOOL IsShown() const;
    // Where the frame was last shown.
    CRect GetRect() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
