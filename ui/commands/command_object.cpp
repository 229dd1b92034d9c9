#include "ui/commands/command_object.h"

#include <cstdarg>

IMPLEMENT_DYNAMIC(CCommandHandlerSet, CObject)

namespace {
CCommandHandlerSet* g_handlerSets[kCommandHandlerSetSlots] = {};
DWORD g_updatePass = 0;
DWORD g_lastUpdatePass = 0;
} // namespace

CCommandUpdatePass::CCommandUpdatePass() : m_nOuter(g_updatePass)
{
    // 0 stands for no pass: the serial skips it when it wraps.
    if (++g_lastUpdatePass == 0)
        ++g_lastUpdatePass;
    g_updatePass = g_lastUpdatePass;
}

CCommandUpdatePass::~CCommandUpdatePass()
{
    g_updatePass = m_nOuter;
}

DWORD GetCommandUpdatePass()
{
    return g_updatePass;
}

CCommandObject::CCommandObject(CCmdTarget* pOwner, UINT nID, int nUIMode)
    : m_pOwner(pOwner), m_nID(nID), m_nUIMode(nUIMode)
{
}

CCommandObject::~CCommandObject() = default;

BOOL CCommandObject::IsEnabled()
{
    if (CCommandHandlerSet* set = FindCommandHandlerSet(m_nID))
        return set->IsEnabled(m_nID);
    return 1;
}

int CCommandObject::GetCheck()
{
    if (CCommandHandlerSet* set = FindCommandHandlerSet(m_nID))
        return set->GetCheck(m_nID);
    return 1;
}

BOOL CCommandObject::GetRadio()
{
    if (CCommandHandlerSet* set = FindCommandHandlerSet(m_nID))
        return set->GetRadio(m_nID);
    return 1;
}

void CCommandObject::UpdateCommandUI(CCmdUI* pCmdUI)
{
    m_strMenuText.Empty();
    pCmdUI->Enable(IsEnabled());
    if (m_nUIMode == 1)
        pCmdUI->SetRadio(GetRadio());
    else if (m_nUIMode == 2)
        pCmdUI->SetCheck(GetCheck());
    if (!m_strMenuText.IsEmpty())
        pCmdUI->SetText(m_strMenuText);
}

void RunCommand(CCommandObject& command)
{
    if (command.IsEnabled())
        command.Execute();
}

void UpdateCommandUI(CCommandObject& command, CCmdUI* pCmdUI) { command.UpdateCommandUI(pCmdUI); }

BOOL DispatchCommandObject(CCmdTarget* target, CCommandObject* command, int nCode, void* pExtra,
                           AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!command || (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI))
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = target;
        return TRUE;
    }
    if (nCode == CN_COMMAND)
        RunCommand(*command);
    else if (pExtra)
        UpdateCommandUI(*command, static_cast<CCmdUI*>(pExtra));
    return TRUE;
}

CCommandHandlerSet::CCommandHandlerSet()
{
    for (auto& slot : g_handlerSets)
        if (!slot) {
            slot = this;
            break;
        }
}

CCommandHandlerSet::~CCommandHandlerSet()
{
    for (auto& slot : g_handlerSets)
        if (slot == this) {
            slot = nullptr;
            break;
        }
}

BOOL CCommandHandlerSet::IsEnabled(UINT) { return TRUE; }
int CCommandHandlerSet::GetCheck(UINT) { return 0; }
BOOL CCommandHandlerSet::GetRadio(UINT) { return 0; }

CCommandHandlerSet* FindCommandHandlerSet(UINT nID)
{
    for (CCommandHandlerSet* set : g_handlerSets)
        if (set && set->HasId(nID))
            return set;
    return nullptr;
}

void AddCommandIds(CCommandHandlerSet* pSet, UINT nFirstId, ...)
{
    if (!pSet || nFirstId == 0)
        return;
    pSet->AddId(nFirstId);
    va_list args;
    va_start(args, nFirstId);
    for (;;) {
        const UINT id = va_arg(args, UINT);
        if (id == 0)
            break;
        pSet->AddId(id);
    }
    va_end(args);
}

void CEditReadOnlyCmdUI::Enable(BOOL bOn)
{
    if (m_bReadOnlyEdits && !m_pMenu && m_pOther &&
        (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)) {
        const bool readOnly = (m_pOther->GetStyle() & ES_READONLY) != 0;
        if (bOn && readOnly)
            m_pOther->SendMessage(EM_SETREADONLY, FALSE);
        else if (!bOn && !readOnly)
            m_pOther->SendMessage(EM_SETREADONLY, TRUE);
        m_bEnableChanged = TRUE;
        return;
    }
    CCmdUI::Enable(bOn);
}
