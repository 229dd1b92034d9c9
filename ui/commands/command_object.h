// Command objects: one small object per command and owner, built on the stack by both
// the command handler (RunCommand) and the update handler (UpdateCommandUI), so the
// menu state and the execution always agree on whether the command is available.
#pragma once

#include "platform/windows/wnd.h"

#include <unordered_map>

class CCommandObject {
public:
    CCommandObject(CCmdTarget* pOwner, UINT nID, int nUIMode = 0);
    virtual ~CCommandObject();
    CCommandObject(const CCommandObject&) = delete;
    CCommandObject& operator=(const CCommandObject&) = delete;

    // Each answers from the handler set that holds the id, else 1.
    virtual BOOL IsEnabled();
    virtual int GetCheck();
    virtual BOOL GetRadio();
    virtual void Execute() = 0;
    // Menu text empties, then enable, radio (mode 1) or check (mode 2), then the text
    // an override filled, if any.
    virtual void UpdateCommandUI(CCmdUI* pCmdUI);

    CCmdTarget* m_pOwner;
    UINT m_nID;
    int m_nUIMode; // 0 plain, 1 radio item, 2 check mark
    CString m_strMenuText;
};

// Runs the command only when it is enabled.
void RunCommand(CCommandObject& command);
void UpdateCommandUI(CCommandObject& command, CCmdUI* pCmdUI);
// The part of a command target's OnCmdMsg that hands a command id to its command object:
// FALSE when there is none (the caller asks its base); otherwise the handler query is
// answered with the target, the command run or its menu item updated, and TRUE.
BOOL DispatchCommandObject(CCmdTarget* target, CCommandObject* command, int nCode, void* pExtra,
                           AFX_CMDHANDLERINFO* pHandlerInfo);

// The update of one popup's items as it opens. While one is open a command may keep what it
// found for one item for the next items of the same popup (the Search and Tag submenus name
// the same related lists): nothing changes the records in between. Passes nest; the serial
// is 0 outside every pass and different for each pass.
class CCommandUpdatePass {
public:
    CCommandUpdatePass();
    ~CCommandUpdatePass();
    CCommandUpdatePass(const CCommandUpdatePass&) = delete;
    CCommandUpdatePass& operator=(const CCommandUpdatePass&) = delete;

private:
    DWORD m_nOuter;
};
DWORD GetCommandUpdatePass();

// A set of command ids answered together (for example, everything unavailable while a
// form is being designed). Up to four sets are registered, each from construction to
// destruction; a fifth stays unregistered and is never asked.
class CCommandHandlerSet : public CObject {
    DECLARE_DYNAMIC(CCommandHandlerSet)
public:
    CCommandHandlerSet();
    ~CCommandHandlerSet() override;
    CCommandHandlerSet(const CCommandHandlerSet&) = delete;
    CCommandHandlerSet& operator=(const CCommandHandlerSet&) = delete;

    virtual BOOL IsEnabled(UINT nID);
    virtual int GetCheck(UINT nID);
    virtual BOOL GetRadio(UINT nID);

    BOOL HasId(UINT nID) const { return m_ids.count(nID) != 0; }
    void AddId(UINT nID) { m_ids.emplace(nID, 1); }
    int GetIdCount() const { return static_cast<int>(m_ids.size()); }

private:
    std::unordered_map<UINT, int> m_ids;
};

constexpr int kCommandHandlerSetSlots = 4;

// The first registered set (slot order) whose ids hold nID, or null.
CCommandHandlerSet* FindCommandHandlerSet(UINT nID);
// Adds a zero-terminated list of ids: AddCommandIds(&set, ID_A, ID_B, 0u).
void AddCommandIds(CCommandHandlerSet* pSet, UINT nFirstId, ...);

// Updates a form view's own controls: with m_bReadOnlyEdits, an edit control whose
// command is unavailable becomes read-only instead of grey.
class CEditReadOnlyCmdUI : public CCmdUI {
public:
    CEditReadOnlyCmdUI() : m_bReadOnlyEdits(FALSE) {}
    void Enable(BOOL bOn = TRUE) override;
    BOOL m_bReadOnlyEdits;
};
