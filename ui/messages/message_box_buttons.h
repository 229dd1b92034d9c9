// The button rows of the program's message box: which buttons a message-box style and the
// program's extended button set give, which of them is the default, what Escape answers,
// and the buttons' captions.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// The program's own answer ids.
constexpr int IDNOTOALL = 33199;
constexpr int IDOKTOALL = 33200;
constexpr int IDPRINTINFO = 33201;
constexpr int IDRETRYALL = 33202;
constexpr int IDYESTOALL = 33203;
constexpr int IDABORTALL = 33197;
constexpr int IDIGNOREALL = 33198;

// Extended button set: bits 0-3 a row 1 to 6, bits 8-11 the default index (0x100 = 1 ...),
// 0x1000 adds Print Info. 0x2000 marks a warning, which shows the exclamation icon as an
// error does but is no error: its "don't show" box says "message"; it changes no button.
constexpr UINT MBX_OK_OKTOALL_CANCEL = 1;
constexpr UINT MBX_ABORT_RETRY_IGNORE_ALL = 2;
constexpr UINT MBX_YES_NO_ALL_CANCEL = 3;
constexpr UINT MBX_YES_NO_ALL = 4;
constexpr UINT MBX_RETRYALL_CANCEL = 5;
constexpr UINT MBX_YES_YESTOALL_NO = 6;
constexpr UINT MBX_PRINTINFO = 0x1000;
constexpr UINT MBX_WARNING = 0x2000;

constexpr int kMessageBoxRowSize = 8;
// The escape id (0: Escape does nothing) and up to eight button ids, empty slots 0.
struct MessageBoxRow {
    int escapeId;
    int buttons[kMessageBoxRowSize];
};

// The row for a style and an extended set, in one process-wide buffer that the next call
// overwrites.
const MessageBoxRow* GetMessageBoxButtons(UINT style, UINT extended);
int GetMessageBoxDefaultIndex(UINT style, UINT extended);
// Number of buttons in a row.
int CountMessageBoxButtons(const MessageBoxRow& row);
// The id of the row's default button (the first button when the index lies beyond the row).
int GetMessageBoxDefaultId(UINT style, UINT extended);

void LoadMessageBoxCaptions();
// "???" for an id that has no caption.
CString ButtonCaption(int buttonId);
