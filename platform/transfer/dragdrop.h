// Drag-and-drop: between windows of the program through drop targets and data sources,
// and files dropped on a window from the desktop (WM_DROPFILES).
//
// A drag that the program starts (COleDataSource::DoDragDrop) runs its own loop on the
// program's input: it follows the pointer over the program's windows, asks the drop target
// registered for the window under it (or for the nearest ancestor that has one), shows the
// effect as the cursor, and ends at the button's release (a drop) or at Escape (a cancel).
// Data that the desktop drags onto a registered window reaches the same drop target.
#pragma once

#include "platform/transfer/clipboard.h"
#include "platform/windows/wnd.h"

#include <vector>

constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT MK_ALT = 0x0020;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // One target per window. FALSE when the window does not exist or already has a target.
    BOOL Register(CWnd* pWnd);
    void Revoke();
    CWnd* GetWindow() const { return m_pWnd; }

    // Points are in the target window's client coordinates; key state is MK_* flags.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Answering (DROPEFFECT)-1 hands the drop to OnDrop with the default effect.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    static COleDropTarget* FromWindow(HWND hWnd);

private:
    CWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
};

// ---- Files dropped on a window

VL_DECLARE_HANDLE(HDROP);

// The window gets WM_DROPFILES (wParam: the HDROP, which the window frees with DragFinish)
// when files are dropped on it.
void DragAcceptFiles(HWND hWnd, BOOL bAccept);
// iFile 0xFFFFFFFF: the number of files. Null buffer: the length of name iFile without its
// zero. Otherwise copies at most cch - 1 characters and a zero; returns the characters copied.
// Names are Windows-1252, as every path the program keeps.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// Where the drop happened, in client coordinates; TRUE when inside the client area.
BOOL DragQueryPoint(HDROP hDrop, POINT* ppt);
void DragFinish(HDROP hDrop);

// ---- For tests

// Input as the user gives it during a drag, queued to the window (client coordinates) for
// the drag's loop to take: it is not delivered before something runs the event loop.
enum class VlDragInput { Move, Release, Escape };
void VlQueueDragInput(CWnd* pWnd, CPoint client, VlDragInput input, DWORD keyState = MK_LBUTTON);

// Files dropped from the desktop on the window at the client point, through the engine's
// own drop events, as a file manager would drop them.
BOOL VlDropFilesFromDesktop(CWnd* pWnd, const std::vector<CString>& paths, CPoint client);
// Data dragged from the desktop over the window and dropped there (engine drop events);
// returns the effect the window accepted, DROPEFFECT_NONE when it refused.
DROPEFFECT VlDropDataFromDesktop(CWnd* pWnd, const VlFormatData& data, CPoint client, DROPEFFECT offered,
                                 DWORD keyState = 0);
