// Inside the standard controls: the pieces the dialog code shares with them. Included only
// by platform .cpp files.
#pragma once

#include "platform/windows/wnd_qt.h"

#include <QObject>
#include <QWidget>

// The widget of a standard control's window. It holds the engine widget that does the
// work (`inner`, filling it) and routes that widget's keys and focus through the window's
// message path, so dialogs, pre-translation and the control's C++ object see them.
class VlControlFrame : public QWidget {
public:
    VlControlFrame(HWND hWnd, QWidget* parent);
    void SetInner(QWidget* inner);
    QWidget* Inner() const { return m_inner; }
    HWND Handle() const { return m_hWnd; }
    CWnd* Wnd() const { return CWnd::FromHandle(m_hWnd); }
    // WM_COMMAND with the code to the parent.
    void Notify(UINT code);
    // Hands a key message the control's default procedure got to the engine widget.
    void ForwardKey(UINT message, WPARAM vk);
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

    HWND m_hWnd;
    QWidget* m_inner = nullptr;
    bool m_forwarding = false;
};

VlControlFrame* VlControlFrameOf(HWND hWnd);
// The engine font of a CFont (null: the shared dialog font).
QFont VlQFontOf(CFont* pFont);
