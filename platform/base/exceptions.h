// The exceptions of the class library. They are thrown by value and caught by reference
// (`catch (CFileException& e)`); Delete() is kept only so that old-style handlers compile.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override = default;

    // Writes the message (cut to fit, always terminated) and returns TRUE when the
    // exception has a message of its own; FALSE leaves a generic text in the buffer.
    virtual BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const;
    virtual CString GetMessageText() const;
    void Delete() {}
    // Shows the message in the application's message box (type is a message-box style,
    // 0 = OK button only); the text of messageId stands in when there is no message.
    // Returns the button chosen. Exceptions with a report of their own override it.
    virtual int ReportError(UINT type = 0, UINT messageId = 0);
};

// For the platform's dispatch, inside a catch block: tells the user about the exception
// being handled, through its own report (ReportError) for the program's exceptions and
// through its message for standard ones, and never throws. Whatever a handler, a command
// or an idle step lets out ends there, and the program carries on with the next message.
void VlReportCaughtException() noexcept;

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;
};

class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;
};

// Thrown after the user has been told already (or cancelled): it carries no message and
// reporting it shows nothing.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;
    int ReportError(UINT type = 0, UINT messageId = 0) override;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);

    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;

    // The cause that stands for a POSIX errno value.
    static int OsErrorToException(LONG errnoValue);
    // Throws a CFileException for an errno value.
    [[noreturn]] static void ThrowOsError(LONG errnoValue, const char* fileName = nullptr);

    int m_cause;
    LONG m_lOsError; // the errno value, -1 when none
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    static constexpr int generic = genericException;

    explicit CArchiveException(int cause = none, const char* fileName = nullptr);

    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr);
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
