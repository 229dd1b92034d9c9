// What the application does while the program runs: the idle step of every open database
// document (autosave and the background index check), which messages restart idle
// processing, and the Delete key that deletes records in the main window.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <ctime>
#include <functional>

class CWnd;

constexpr UINT ID_AUTOSAVE_DATABASE = 33148;
constexpr UINT ID_DELETE_RECORD = 33215;
constexpr UINT ID_DELETE_RECORDS = 33216;
// The record list view's Find box, where Delete deletes text.
constexpr int IDC_RECORD_LIST_FIND = 40042;
// The register count of the main database.
constexpr int kIdleCheckRegisters = 9;

// Restarts idle processing after the message? The mouse messages of the client area
// (0x200 to 0x209) and of the non-client area (0xA0 to 0xA9) do not; everything else that
// the class library counts does (the wheel, 0x20A, too).
BOOL AppIsIdleMessage(BOOL libraryAnswer, UINT message);

// The command a key-down of Delete becomes: 33215 (33216 with Shift) when the focus is
// in the main window outside any dialog and is neither the record list's Find box nor a
// control that edits text; 0 (the key keeps its meaning) otherwise.
UINT DeleteKeyCommand(CWnd* focus, CWnd* mainWindow, BOOL shift);
// For the application's PreTranslateMessage: posts that command to the main window and
// answers TRUE (consumed), or FALSE.
BOOL TranslateDeleteKey(const MSG* msg);

// The title of the save dialog: 2002 ("Autosave ~AppName~ Database As") instead of the
// class library's "Save" (61441) while an autosave runs.
constexpr UINT AFX_IDS_SAVEFILE_TITLE = 61441;
constexpr UINT IDS_AUTOSAVE_TITLE = 2002;
UINT SaveDialogTitleId(UINT titleId, BOOL autosaving);

// What a database document's idle step works on: the document's own state and the
// program around it. The main database document supplies it; tests supply their own.
class CDocumentIdleHost {
public:
    virtual ~CDocumentIdleHost() = default;
    // The base document's idle work on its registers; TRUE when it did some.
    virtual BOOL BaseIdleProcess(LONG count) = 0;
    virtual BOOL IsModified() = 0;
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // The preference "AutoSaveMinutes" (read each time: the user may change it).
    virtual int GetAutoSaveMinutes() = 0;
    // Sends the autosave command to the main window and returns when the save is over.
    virtual void SendAutosaveCommand() = 0;
    // No redraw deferred, no change batch open and checks not switched off.
    virtual BOOL MayCheckIndexes() = 0;
    // One bounded check step of the register; TRUE while it has more to check. found
    // becomes TRUE when the register met a problem that needs a repair.
    virtual BOOL CheckRegisterStep(int reg, BOOL& found) = 0;
    virtual BOOL BeginRegisterCheck(int reg) = 0;
    // The automatic check and repair of the whole database (it may ask the user first).
    virtual void RepairDatabase() = 0;
    // Seconds since 1970.
    virtual std::time_t Now() = 0;
};

// The autosave timer of one document.
struct CAutosaveTimer {
    BOOL armed = FALSE;
    std::time_t due = 0;
    // New, Open and clearing the contents start the timer afresh.
    void Disarm() { armed = FALSE; }
};

// One idle step: the base's work, the autosave check, one step of the background index
// check. checkCursor: -1 a new pass begins, 0 to 8 the register under check, 9 the pass is
// over. TRUE when the document wants more idle time.
BOOL DocumentIdleStep(CDocumentIdleHost& host, BOOL& autosaveArmed, std::time_t& autosaveDue, int& checkCursor,
                      LONG count);
inline BOOL DocumentIdleStep(CDocumentIdleHost& host, CAutosaveTimer& timer, int& checkCursor, LONG count)
{
    return DocumentIdleStep(host, timer.armed, timer.due, checkCursor, count);
}
