// The base of the program's own windows that are neither dialogs nor views, and the
// window parts that the dialog and page bases embed.
#pragma once

#include "platform/drawing/dc.h"
#include "platform/windows/wnd.h"
#include "ui/windows/destroy_lists.h"

#include <functional>
#include <memory>
#include <vector>

class CMyWnd : public CWnd {
    DECLARE_DYNAMIC(CMyWnd)
public:
    CMyWnd();
    ~CMyWnd() override;

    // Every constructor runs it: clears the flags, names the window in its link and
    // closes the registered popups.
    void InitMembers();
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDestroyOnModalLink m_modalLink;
    BOOL m_bNoErase;
    int m_nHelpId;
    BOOL m_bHelpHandled;
    BOOL m_bAutoDelete;
};

// The application's help entry (topic, command), installed by the application.
void SetMyWndHelpFunction(std::function<void(DWORD, UINT)> help);

// An icon resource shown in a static control.
class CStaticIcon {
public:
    CStaticIcon() = default;
    ~CStaticIcon();
    CStaticIcon(const CStaticIcon&) = delete;
    CStaticIcon& operator=(const CStaticIcon&) = delete;

    void Set(int nControlId, UINT nIconId);
    void SetSystem(int nControlId, HINSTANCE hInstance, UINT nIconId);
    void Load();

    int m_nControlId = 0;
    HICON m_hIcon = nullptr;
    HINSTANCE m_hInstance = nullptr;
    UINT m_nIconId = 0;
    CWnd* m_pOwner = nullptr;
    bool m_bFromModule = false;
};

// Controls drawn with the window's own colours.
class CCtlColourTable {
public:
    explicit CCtlColourTable(CWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
    virtual ~CCtlColourTable() = default;
    virtual void GetCtlColours(int nControlId, COLORREF& text, COLORREF& background, HBRUSH& brush);
    // The brush for the control, or null when the window keeps the default answer.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pControl, UINT nCtlColor);

    CWnd* m_pOwner;
    std::vector<int> m_ids;
};

// Controls that follow the window's size.
struct CControlAnchor {
    int nControlId = 0;
    CRect rect;
    UINT nFlags = 0;
    int refIds[4] = {0, 0, 0, 0}; // left, top, right, bottom
    int offsets[4] = {0, 0, 0, 0};
};

constexpr UINT ANCHOR_LEFT_MOVE = 0x001, ANCHOR_RIGHT_MOVE = 0x002, ANCHOR_TOP_MOVE = 0x004,
               ANCHOR_BOTTOM_MOVE = 0x008, ANCHOR_LEFT_SCALE = 0x010, ANCHOR_RIGHT_SCALE = 0x020,
               ANCHOR_TOP_SCALE = 0x040, ANCHOR_BOTTOM_SCALE = 0x080, ANCHOR_LEFT_REF = 0x100,
               ANCHOR_RIGHT_REF = 0x200, ANCHOR_TOP_REF = 0x400, ANCHOR_BOTTOM_REF = 0x800;

class CControlAnchors {
public:
    explicit CControlAnchors(CWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
    void RecordInitialSize();
    BOOL AddAnchor(int nControlId, UINT nFlags, int nLeftRef = 0, int nTopRef = 0, int nRightRef = 0,
                   int nBottomRef = 0);
    void Relayout();

    std::vector<std::unique_ptr<CControlAnchor>> m_anchors;
    BOOL m_bHasAnchors = FALSE;
    CSize m_referenceSize;
    int m_nRelayoutDepth = 0;
    CWnd* m_pOwner;
};

// A picture that a background painter can draw; the pictures layer adapts its picture
// objects to it.
class CBackgroundPicture {
public:
    virtual ~CBackgroundPicture() = default;
    virtual CSize GetSize(int dpiX, int dpiY) = 0;
    virtual void DrawTiled(CDC* pDC, const CRect& box, const CRect& clip, CSize pictureSize, int nAlign,
                           int nTileMode, BOOL bFit) = 0;
};

class CBackgroundPainter {
public:
    explicit CBackgroundPainter(CWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
    // At most four pictures; a fifth is refused (FALSE).
    BOOL AddPicture(CBackgroundPicture* pPicture, int nAlign, int nTileMode, BOOL bFit, int nMarginX, int nMarginY,
                    double dScale);
    BOOL Paint(CDC* pDC);

    struct Slot {
        CBackgroundPicture* picture = nullptr;
        int align = 0;
        int tileMode = 0;
        BOOL fit = FALSE;
        int marginX = 0;
        int marginY = 0;
        double scale = 1.0;
    };
    CWnd* m_pOwner;
    int m_nCount = 0;
    Slot m_slots[4];
};

// The point types (PT_MOVETO and the rest) are those of CDC::GetPath.
BOOL ReplayPath(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount);
BOOL DrawPathShape(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount, BOOL bOutlineOnly, COLORREF colour);
