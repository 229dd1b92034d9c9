// The splash window: the about window shown while the program starts, for five seconds or
// until the user presses a key or a mouse button. At most one per process, shown at most
// once; modal windows close it before they open.
#pragma once

#include "platform/base/cstring.h"
#include "ui/windows/destroy_lists.h"
#include "ui/windows/picture_progress_wnd.h"

class CSplashWnd : public CPictureProgressWnd {
    DECLARE_DYNAMIC(CSplashWnd)
public:
    CSplashWnd();
    ~CSplashWnd() override;

    void Hide();
    void OnTimer(UINT_PTR nIDEvent) override;

    CDestroyOnModalLink m_modalLink;
};

// The about text the splash shows; the layer that owns the about window installs it.
void SetSplashAboutTextSource(CString (*source)());

void EnableSplashWindow(BOOL enable);
void ShowSplashWindow();
// TRUE (the message consumed) when a splash is up and the message is a key or a mouse
// button press; the splash is hidden.
BOOL SplashPreTranslateMessage(MSG* pMsg);
BOOL IsSplashWindowVisible();
void HideSplashWindow();
// The one splash window, or null.
CSplashWnd* GetSplashWindow();
