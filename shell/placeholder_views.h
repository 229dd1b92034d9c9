// The document template's views. The main frame fills its client area with its own
// splitter views and never creates the template's view, but the template needs a view
// class to tie frame and document together so that commands reach the document. These
// stand in that place: a plain view that draws a test picture (an ellipse filling the
// client area, its own text and the area's size in hundredths of a millimetre), and four
// views that differ only in their text and the one command each takes.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/docview/docview.h"

class CPlaceholderView : public CView {
    DECLARE_DYNCREATE(CPlaceholderView)
public:
    CPlaceholderView();

    // Hundredths of a millimetre, y growing upward.
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    // The second line of the picture: the client width and the height left below the
    // first line (500 units), each as at least four digits with its sign.
    static CString FormatRectLine(int width, int height);
    // The picture's rectangle: the client area in logical units of a prepared context,
    // from (0, 0) to (width, -height).
    CRect GetPictureRect(CDC* pDC) const;

    CString m_strText;
};

class CDummyView1 : public CPlaceholderView {
    DECLARE_DYNCREATE(CDummyView1)
public:
    CDummyView1();
};

class CDummyView2 : public CPlaceholderView {
    DECLARE_DYNCREATE(CDummyView2)
public:
    CDummyView2();
};

class CDummyView3 : public CPlaceholderView {
    DECLARE_DYNCREATE(CDummyView3)
public:
    CDummyView3();
};

class CDummyView4 : public CPlaceholderView {
    DECLARE_DYNCREATE(CDummyView4)
public:
    CDummyView4();
};

// The command each view takes and does nothing with; on no menu, toolbar or key.
constexpr UINT kDummyView1Command = 33143;
constexpr UINT kDummyView2Command = 33144;
constexpr UINT kDummyView3Command = 33145;
constexpr UINT kDummyView4Command = 33146;
