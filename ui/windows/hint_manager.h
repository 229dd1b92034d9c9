// Hints of one dialog, page, form view or tab container: a tooltip when the mouse rests
// over a control, and the full text in a popup in context-help mode.
#pragma once

#include "platform/windows/tooltip.h"

#include <functional>
#include <unordered_map>

extern const char kHintLongFooter[];
extern const char kHintShortFooter[];

class CHintManager : public CToolTipCtrl {
    DECLARE_DYNAMIC(CHintManager)
public:
    explicit CHintManager(CWnd* pOwner = nullptr);
    ~CHintManager() override;

    void SetHint(CWnd* pControl, LPCSTR lpszText);
    void SetHintHwnd(HWND hWnd, LPCSTR lpszText);
    void SetHintById(CWnd* pDialog, int nID, LPCSTR lpszText);
    void UpdateHint(LPCSTR lpszText, CWnd* pControl);
    void AppendHint(CWnd* pControl, LPCSTR lpszText);
    void AppendHintById(CWnd* pDialog, int nID, LPCSTR lpszText);
    void RemoveHint(CWnd* pControl, UINT_PTR nToolId);
    CString GetHint(CWnd* pControl) const;
    CString GetHintHwnd(HWND hWnd) const;
    CString GetHintById(CWnd* pDialog, int nID) const;
    void SpreadHintToRadioGroup(CWnd* pDialog, int nID);
    BOOL HasHints() const { return !m_hints.empty(); }
    BOOL EnsureTooltip();
    void ApplyTipsEnabled();

    CWnd* m_pOwner;
    int m_nTipsEnabled = 0;

private:
    std::unordered_map<HWND, CString> m_hints;
    void Store(HWND hWnd, LPCSTR lpszText, bool update);
};

// The tooltip text of a stored hint: its first line and the long footer, or the whole
// hint and the short footer when it has one line.
CString MakeHintTipText(const CString& hint);
void ApplyTipsEnabledToAll();
// Takes down every tip on show (and one waiting to show): a window opening over the one
// the tip belongs to, a message box above all, must not be covered by it.
void HideShownHints();
// Owners call it first in their message pre-translation.
void RelayHintMessage(CHintManager* pHints, MSG* pMsg);
BOOL ShowContextHelpHint(CHintManager* pHints, HELPINFO* pHelpInfo);

// The popup of context help (screen point, owner, full hint); installed by the field
// controls, which own that window. Without it context help shows nothing.
void SetHintPopupFactory(std::function<void(POINT, CWnd*, const CString&)> factory);
