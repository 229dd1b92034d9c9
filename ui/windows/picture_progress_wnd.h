// The progress window with the program's picture in its background: the splash, the about
// window and the window shown while a database opens share its width.
#pragma once

#include "ui/messages/progress_wnd.h"
#include "ui/windows/my_wnd.h"

#include <memory>

// Half the work area's width, whole-number division, kept within 500..600.
int GetPictureProgressWidthFor(int workAreaWidth);
// The width for the desktop's work area now.
int GetPictureProgressWidth();

// Makes the program's progress picture (null when it cannot); the pictures layer installs
// it once at start-up. Without it the window shows no picture.
using ProgressPictureSource = std::unique_ptr<CBackgroundPicture> (*)();
void SetProgressPictureSource(ProgressPictureSource source);

class CPictureProgressWnd : public CProgressWnd {
    DECLARE_DYNAMIC(CPictureProgressWnd)
public:
    CPictureProgressWnd();
    ~CPictureProgressWnd() override;

    BOOL OnEraseBkgnd(CDC* pDC) override;
    // Whether the picture was made and is drawn behind the text.
    BOOL HasPicture() const { return m_picture != nullptr; }

    std::unique_ptr<CBackgroundPicture> m_picture;
    CBackgroundPainter m_background;
};
