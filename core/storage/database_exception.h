// The error raised for damaged or unexpected stored data: a string-table code that names
// the damaged class and a subcode that names the failing check.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"

// Code of a load abandoned after the user has been asked or told already: no report.
constexpr int kDatabaseErrorSilent = 8113;

class CDatabaseException : public CException {
    DECLARE_DYNAMIC(CDatabaseException)
public:
    CDatabaseException(int code, int subcode) : m_nCode(code), m_nSubCode(subcode) {}

    // The code's string-table text with "%1" replaced by the path, then " (subcode)"
    // when the subcode is 0 or more; empty for kDatabaseErrorSilent.
    CString GetMessageText(const char* path) const;
    CString GetMessageText() const override { return GetMessageText(""); }
    // The message above (no path: the reporter does not know the file) in the message box;
    // nothing for the silent code. The inherited error message has no text of its own.
    int ReportError(UINT type = 0, UINT messageId = 0) override;

    int m_nCode;
    int m_nSubCode;
};

// Raises the database exception (thrown by value, caught as CException&).
[[noreturn]] void ThrowDatabaseException(int code, int subcode);

// The prompts of a failed save or load of files other than the database.
#ifndef AFX_IDP_FAILED_TO_OPEN_DOC
#define AFX_IDP_FAILED_TO_OPEN_DOC 61697
#define AFX_IDP_FAILED_TO_SAVE_DOC 61698
#define AFX_IDP_FAILED_INVALID_FORMAT 61728
#define AFX_IDP_FAILED_INVALID_PATH 61729
#define AFX_IDP_FAILED_DISK_FULL 61730
#define AFX_IDP_FAILED_ACCESS_READ 61731
#define AFX_IDP_FAILED_ACCESS_WRITE 61732
#endif

// Tells the user that saving or loading the file at path failed; shows at most one box
// and nothing for a null exception, a user exception or a silent database error.
void ReportSaveLoadError(const char* path, CException* e, bool saving, UINT defaultPromptId);
