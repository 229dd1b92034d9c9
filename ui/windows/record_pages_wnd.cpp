#include "ui/windows/record_pages_wnd.h"

#include "platform/dialogs/msgbox.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CRecordPagesWnd, CTabContainerWnd)

int g_designMode = 0;

namespace {

class CDesignModeCommandSet : public CCommandHandlerSet {
public:
    BOOL IsEnabled(UINT) override { return !g_designMode; }
    // A command's check mark is its own, designing or not.
    int GetCheck(UINT) override { return 1; }
    BOOL GetRadio(UINT) override { return 1; }
};

} // namespace

CCommandHandlerSet& DesignModeCommands()
{
    static CDesignModeCommandSet set;
    return set;
}

void ShowFinishDesignNotice()
{
    ShowAppMessage("You need to finish designing the form before you can do this", "", MB_ICONINFORMATION);
}

void CRecordPagesWnd::SetRecord(CRecordRegister* reg, CRecordIndex* index, DWORD record)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CWnd* page = GetPageWnd(i);
        if (auto* showing = dynamic_cast<CRecordShowingPage*>(page))
            showing->ShowRecordOf(reg, index, record);
        else if (auto* nested = dynamic_cast<CRecordPagesWnd*>(page))
            nested->SetRecord(reg, index, record);
    }
}
