#include "genetics/analyses/analysis_progress.h"

#include "platform/windows/msgloop.h"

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

BOOL CAnalysisProgress::Step()
{
    m_pWnd->SetPos(++m_nPos);
    return m_pWnd->m_bCancelled;
}
