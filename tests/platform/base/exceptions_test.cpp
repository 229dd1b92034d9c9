/*
 * Checks how file and archive exceptions turn a cause and a file name into message text, how
 * ReportError passes that text to the message box, and what the throw helpers put into the objects
 * they throw. No real file is opened and no real box appears: error numbers are passed in by hand,
 * and a hook takes the place of the box. The hook leaves its findings in two file-level variables,
 * so the test that sets it must put the old one back.
 */
#include "platform/base/exceptions.h"
#include "platform/dialogs/msgbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

TEST(CFileException, MapsErrnoToCauses)
{
    struct Case {
        LONG err;
        int cause;
    } cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},
        {EISDIR, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},
        {EIO, CFileException::hardIO},
        {ESPIPE, CFileException::badSeek},
        {ETXTBSY, CFileException::sharingViolation},
        {ENOLCK, CFileException::lockViolation},
        {ECONNRESET, CFileException::genericException},
    };
    // Several error numbers share one cause, so a failure prints the number to tell the rows
    // apart.
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.err), c.cause) << c.err;
}

TEST(CFileException, MessageNamesTheFileAndFitsTheBuffer)
{
    CFileException e(CFileException::fileNotFound, ENOENT, "/data/Stud Book.vel");
    EXPECT_EQ(e.GetMessageText().StdString(), "/data/Stud Book.vel was not found.");

    struct Case {
        int cause;
        const char* expected;
    } cases[] = {
        {CFileException::accessDenied, "Access to /x/y.txt was denied."},
        {CFileException::diskFull, "The disk is full; /x/y.txt could not be written completely."},
        {CFileException::badPath, "All or part of the path /x/y.txt is not valid."},
        {CFileException::endOfFile, "An attempt was made to read past the end of /x/y.txt."},
    };
    // The system error is -1 in each row, so the expected wording rests on the cause and the name
    // alone.
    for (const Case& c : cases)
        EXPECT_EQ(CFileException(c.cause, -1, "/x/y.txt").GetMessageText().StdString(), c.expected);

    // A lower-case file name stays as it is; a missing name gets a wording of its own.
    EXPECT_EQ(CFileException(CFileException::fileNotFound, ENOENT, "notes.txt").GetMessageText().StdString(),
              "notes.txt was not found.");
    EXPECT_EQ(CFileException(CFileException::fileNotFound).GetMessageText().StdString(),
              "An unnamed file was not found.");

    char small[8];
    // Filled with 'X' so that a missing terminator would show: the 8 bytes must end up as the 7
    // characters "/data/S" and a NUL. Cutting the text still counts as success.
    std::memset(small, 'X', sizeof small);
    EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "/data/S");
}

TEST(CArchiveException, MessagesCoverEveryCause)
{
    // Counting from none to badSchema relies on the causes being consecutive numbers. Even none
    // must yield a text that names the file.
    for (int cause = CArchiveException::none; cause <= CArchiveException::badSchema; ++cause) {
        CArchiveException e(cause, "/db/main.vel");
        std::string text = e.GetMessageText().StdString();
        EXPECT_NE(text.find("/db/main.vel"), std::string::npos) << cause;
    }
    EXPECT_EQ(CArchiveException(CArchiveException::endOfFile).GetMessageText().StdString(),
              "Unexpected end of file while reading the file. The file may be damaged.");
    EXPECT_EQ(CArchiveException::generic, CArchiveException::genericException);
}

namespace {
// The hook captures nothing, so it hands over what it was shown through these variables.
std::string g_reported;
UINT g_reportedType = 99;
} // namespace

TEST(CException, ReportErrorShowsTheMessageBoxExceptForUserExceptions)
{
    VlMessageBoxHook old = VlSetMessageBoxHook([](const char* text, const char*, UINT type) {
        g_reported = text;
        g_reportedType = type;
        // An arbitrary answer, which ReportError must hand back to its caller.
        return 7;
    });
    g_reported = "untouched";
    CFileException file(CFileException::accessDenied, EACCES, "/a/b");
    EXPECT_EQ(file.ReportError(0x30), 7);
    EXPECT_EQ(g_reported, "Access to /a/b was denied.");
    EXPECT_EQ(g_reportedType, 0x30u);

    // Reset first, so that finding the same text afterwards shows the hook was not given a message
    // for the user exception.
    g_reported = "untouched";
    CUserException user;
    user.ReportError();
    EXPECT_EQ(g_reported, "untouched");

    CMemoryException memory;
    memory.ReportError();
    EXPECT_EQ(g_reported, "Out of memory.");
    VlSetMessageBoxHook(old);
}

TEST(CException, ThrowHelpersThrowByValueWithTheirDetails)
{
    try {
        AfxThrowFileException(CFileException::diskFull, ENOSPC, "/full");
    } catch (CException& e) {
        // ASSERT rather than EXPECT: the static_cast below is undefined if the object is of
        // another class.
        ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
        auto& f = static_cast<CFileException&>(e);
        EXPECT_EQ(f.m_cause, CFileException::diskFull);
        EXPECT_EQ(f.m_lOsError, ENOSPC);
        EXPECT_EQ(f.m_strFileName.StdString(), "/full");
        // An object thrown by value belongs to the language runtime, which destroys it after the
        // handler, so Delete must not free it.
        e.Delete();
    }
    try {
        AfxThrowArchiveException(CArchiveException::badSchema, "/f");
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_FALSE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
    }
    EXPECT_THROW(AfxThrowMemoryException(), CMemoryException);
    EXPECT_THROW(AfxThrowUserException(), CUserException);
    EXPECT_THROW(AfxThrowNotSupportedException(), CNotSupportedException);
    EXPECT_THROW(AfxThrowInvalidArgException(), CInvalidArgException);
}
