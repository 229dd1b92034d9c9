// Progress bars: the "msctls_progress32" window class and CProgressCtrl. The position
// always stays inside the range; PBS_SMOOTH draws one bar, otherwise the bar is made of
// blocks; PBS_VERTICAL fills from the bottom.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/windows/wnd.h"

void VlRegisterProgressClass();

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl();
    ~CProgressCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // 16-bit range (0..65535) and 32-bit range; the old range comes back packed in 16 bits.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};
