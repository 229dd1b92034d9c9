/*
 * Shows progress through m_pWnd, which points either at the caller's window or at m_own; the
 * destructor ends the window only in the second case, so a window handed in stays open.
 */
#include "genetics/analyses/analysis_progress.h"

#include "platform/windows/msgloop.h"

#include <chrono>

CAnalysisProgress::CAnalysisProgress(CProgressWnd* given, const char* text, int range) : m_pWnd(given)
{
    if (!m_pWnd) {
        m_pWnd = &m_own;
        m_own.Begin(AfxGetMainWnd(), IDI_PROGRESS, nullptr, text, PWO_BAR | PWO_SMOOTH | PWO_ICON | PWO_CANCEL);
    } else {
        m_pWnd->SetTextFmt("%s", text);
    }
    m_pWnd->SetRange(0, range);
}

CAnalysisProgress::~CAnalysisProgress()
{
    if (m_pWnd == &m_own)
        m_own.End();
}

void CAnalysisProgress::SetText(const char* text)
{
    m_pWnd->SetTextFmt("%s", text);
}

void CAnalysisProgress::SetRange(int range)
{
    m_nPos = 0;
    m_pWnd->SetRange(0, range);
}

namespace {

constexpr double kShowEverySeconds = 0.03;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The first step is shown at once because m_dLastShown starts at -1. Later the clock is read at
// positions 32, 64, 96 and so on, and the bar moves if 0.03 seconds have passed since it last did.
BOOL CAnalysisProgress::Step()
{
    ++m_nPos;
    // The clock is read every 32 steps only: reading it costs more than a step of some scans.
    if (m_dLastShown < 0 || (m_nPos & 31) == 0) {
        const double now = Now();
        if (m_dLastShown < 0 || now - m_dLastShown >= kShowEverySeconds) {
            m_dLastShown = now;
            m_pWnd->SetPos(m_nPos);
        }
    }
    return m_pWnd->m_bCancelled;
}
