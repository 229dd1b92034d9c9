// Up-down controls: the "msctls_updown32" window class and CSpinButtonCtrl. The arrows
// move the position toward the range's upper end (up/right) or lower end (down/left),
// asking the parent first (WM_NOTIFY UDN_DELTAPOS with NMUPDOWN; a nonzero answer refuses)
// and telling it afterwards (WM_VSCROLL, or WM_HSCROLL with UDS_HORZ, SB_THUMBPOSITION and
// on release SB_ENDSCROLL). With UDS_SETBUDDYINT the buddy shows the position as text.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/windows/wnd.h"

void VlRegisterUpDownClass();

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    int SetBase(int nBase);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // 16-bit position and range (UD_MINVAL..UD_MAXVAL).
    int SetPos(int nPos);
    int GetPos() const; // low word the position, high word nonzero when the buddy's text is no number
    void SetRange(short nLower, short nUpper);
    DWORD GetRange() const; // MAKELONG(upper, lower)
    void GetRange(int& lower, int& upper) const;
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    int SetPos32(int nPos);
    int GetPos32(LPBOOL lpbError = nullptr) const;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};
