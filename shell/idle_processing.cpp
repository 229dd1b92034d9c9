/*
 * Decides what runs between messages and which messages may start it. DocumentIdleStep does a
 * little work per call and keeps its progress in the caller's timer and cursor, so an index check
 * is spread over many calls. TranslateDeleteKey turns Delete into a posted command when
 * DeleteKeyCommand names one.
 */
#include "shell/idle_processing.h"

#include "core/desktop/shared_drawing.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_extras.h"

#include <cctype>
#include <cstring>
#include <string>

BOOL AppIsIdleMessage(BOOL libraryAnswer, UINT message)
{
    if (!libraryAnswer)
        return FALSE;
    if (message >= 0x0200 && message <= 0x0209)
        return FALSE;
    if (message >= 0x00A0 && message <= 0x00A9)
        return FALSE;
    return TRUE;
}

namespace {

// Text-editing controls keep their Delete key wherever they are.
bool EditsText(CWnd* window)
{
    char name[64] = {};
    if (!window || GetClassName(window->GetSafeHwnd(), name, sizeof(name)) <= 0)
        return false;
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The substring test catches names such as RichEdit20A; a combo box has to match in full.
    return lower.find("edit") != std::string::npos || lower == "combobox";
}

} // namespace

UINT DeleteKeyCommand(CWnd* focus, CWnd* mainWindow, BOOL shift)
{
    if (!focus || !mainWindow || !focus->GetSafeHwnd())
        return 0;
    if (focus->GetDlgCtrlID() == IDC_RECORD_LIST_FIND || EditsText(focus))
        return 0;
    if (FindTopLevelOwner(focus) != mainWindow)
        return 0;
    return shift ? ID_DELETE_RECORDS : ID_DELETE_RECORD;
}

BOOL TranslateDeleteKey(const MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_DELETE)
        return FALSE;
    CWnd* main = AfxGetMainWnd();
    const UINT command = DeleteKeyCommand(CWnd::GetFocus(), main, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    if (!command)
        return FALSE;
    // main is not null here, since DeleteKeyCommand answers 0 without a main window.
    main->PostMessage(WM_COMMAND, command, 0);
    return TRUE;
}

UINT SaveDialogTitleId(UINT titleId, BOOL autosaving)
{
    return titleId == AFX_IDS_SAVEFILE_TITLE && autosaving ? IDS_AUTOSAVE_TITLE : titleId;
}

BOOL DocumentIdleStep(CDocumentIdleHost& host, BOOL& autosaveArmed, std::time_t& autosaveDue, int& checkCursor,
                      LONG count)
{
    BOOL result = host.BaseIdleProcess(count);
    const std::time_t now = host.Now();

    const int minutes = host.GetAutoSaveMinutes();
    if (host.IsModified() && minutes > 0) {
        // A disarmed timer only starts the clock: 10 minutes at time 1000 set 1600, and the save
        // comes with the first step at 1601 or later.
        if (!autosaveArmed) {
            autosaveDue = now + static_cast<std::time_t>(minutes) * 60;
            autosaveArmed = TRUE;
        } else if (now > autosaveDue) {
            host.SendAutosaveCommand();
            autosaveDue = now + static_cast<std::time_t>(host.GetAutoSaveMinutes()) * 60;
            // The autosave leaves the database marked changed, so autosaves go on at this
            // interval until the user saves.
            host.SetModifiedFlag(TRUE);
        }
        // Keeps idle steps coming while changes are pending; otherwise the clock might go unread
        // until another message arrives.
        result = TRUE;
    }

    if (host.MayCheckIndexes()) {
        BOOL advance = FALSE;
        if (checkCursor == -1) {
            advance = TRUE;
        } else if (checkCursor >= 0 && checkCursor < kIdleCheckRegisters) {
            BOOL found = FALSE;
            const BOOL busy = host.CheckRegisterStep(checkCursor, found);
            advance = !busy;
            if (found) {
                host.RepairDatabase();
                // Restarts the pass. If the step was still busy, the cursor stays -1 until the
                // next call, which result asks for; otherwise the loop below advances it at once.
                checkCursor = -1;
                result = TRUE;
            }
        }
        if (advance) {
            // Skips registers whose check does not begin: with 3 refused, 2 is followed by 4. At 9
            // the cursor stays put on later calls.
            do {
                ++checkCursor;
            } while (checkCursor < kIdleCheckRegisters && !host.BeginRegisterCheck(checkCursor));
        }
        if (checkCursor >= 0 && checkCursor < kIdleCheckRegisters)
            result = TRUE;
    }
    return result;
}
