// The progress window of a genetic analysis over a set of records: one step per record, with
// Cancel. The caller may hand in a window it already shows (the tests do, to cancel); else the
// analysis opens its own and closes it on every way out.
#pragma once

#include "ui/messages/progress_wnd.h"

class CAnalysisProgress {
public:
    CAnalysisProgress(CProgressWnd* given, const char* text, int range);
    ~CAnalysisProgress();
    CAnalysisProgress(const CAnalysisProgress&) = delete;
    CAnalysisProgress& operator=(const CAnalysisProgress&) = delete;

    void SetText(const char* text);
    // Starts the bar again at 0 with a new end.
    void SetRange(int range);
    // Advances by one; the window shows it and handles what is pending (a click on Cancel,
    // Escape) every few hundredths of a second, not at every step, since a step can be far
    // quicker than a round of the message loop. TRUE when the user has cancelled.
    BOOL Step();

private:
    CProgressWnd m_own;
    CProgressWnd* m_pWnd;
    int m_nPos = 0;
    double m_dLastShown = -1;
};
