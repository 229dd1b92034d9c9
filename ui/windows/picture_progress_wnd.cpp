#include "ui/windows/picture_progress_wnd.h"

#include "core/desktop/shared_drawing.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPictureProgressWnd, CProgressWnd)

namespace {
ProgressPictureSource g_pictureSource = nullptr;
// The picture sits in the lower right corner, fitted into the window whole.
constexpr int kPictureAlign = 7;
} // namespace

int GetPictureProgressWidthFor(int workAreaWidth)
{
    return std::clamp(workAreaWidth / 2, 500, 600);
}

int GetPictureProgressWidth()
{
    return GetPictureProgressWidthFor(GetWorkArea().Width());
}

void SetProgressPictureSource(ProgressPictureSource source) { g_pictureSource = source; }

CPictureProgressWnd::CPictureProgressWnd() : m_background(this)
{
    if (g_pictureSource)
        m_picture = g_pictureSource();
    if (m_picture)
        m_background.AddPicture(m_picture.get(), kPictureAlign, 0, TRUE, 0, 0, 1.0);
    m_nWidth = GetPictureProgressWidth();
}

CPictureProgressWnd::~CPictureProgressWnd()
{
    // The painter forgets the picture before the picture goes.
    m_background.m_nCount = 0;
    m_picture.reset();
}

BOOL CPictureProgressWnd::OnEraseBkgnd(CDC* pDC)
{
    return m_background.Paint(pDC);
}
