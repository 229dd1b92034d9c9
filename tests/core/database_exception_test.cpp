#include "core/process/services.h"
#include "core/storage/database_exception.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DatabaseException, MessageIsTheCodesTextAndTheSubcode)
{
    // A subcode of -1 means there is none and drops the brackets, while 0 is a real subcode and
    // prints "(0)". The silent code gives an empty text whatever the subcode.
    const struct {
        int code, subcode;
        const char* expected;
    } cases[] = {
        {8007, 3, "Corrupt file (invalid cluster) (3)"},
        {8007, 0, "Corrupt file (invalid cluster) (0)"},
        {8007, -1, "Corrupt file (invalid cluster)"},
        {8024, 7, "Corrupt file (invalid token store) (7)"},
        {kDatabaseErrorSilent, 4, ""},
        {kDatabaseErrorSilent, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CDatabaseException(c.code, c.subcode).GetMessageText("/a/b.vel").GetString()),
                  c.expected)
            << c.code << "/" << c.subcode;
}

TEST(DatabaseException, ThrownByValueAndRecognisedByItsRuntimeClass)
{
    try {
        // Caught by reference to the base class, which keeps the whole derived object. That is
        // what lets IsKindOf recognise it and makes the casts below valid.
        ThrowDatabaseException(8067, 1);
    } catch (CException& e) {
        ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CDatabaseException)));
        EXPECT_EQ(static_cast<CDatabaseException&>(e).m_nCode, 8067);
        EXPECT_EQ(static_cast<CDatabaseException&>(e).m_nSubCode, 1);
    }
}

struct Shown {
    std::string text;
    bool captionNull;
    UINT style;
    UINT help;
};
// Global because the hook is a plain function pointer and can't carry a fixture with it.
std::vector<Shown> g_shown;

int RecordMessage(const char* text, const char* caption, UINT style, UINT help, int, int, const char*)
{
    // A null text is stored as "", since a std::string can't be built from null. For the caption
    // only its being null is kept.
    g_shown.push_back({text ? text : "", caption == nullptr, style, help});
    return IDOK;
}

// A file error that has no message of its own, as some file errors of the system have.
class SilentFileException : public CFileException {
public:
    explicit SilentFileException(int cause) : CFileException(cause) {}
    // Returning FALSE with an empty buffer sends ReportSaveLoadError to its prompts chosen by
    // cause. Either pointer may be null, and a zero size writes nothing.
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId) const override
    {
        if (buf && max)
            buf[0] = 0;
        if (helpId)
            *helpId = 0;
        return FALSE;
    }
};

class ReportSaveLoadErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shown.clear();
        // Only the message hook is filled in; the rest stay zero. The previous set is kept in
        // m_old for TearDown to put back.
        vl::services::MessageHooks hooks = {};
        hooks.showAppMessage = RecordMessage;
        m_old = vl::services::SetMessageHooks(hooks);
    }
    void TearDown() override { vl::services::SetMessageHooks(m_old); }

    // Clears the record first, so a test may call it repeatedly and still expect exactly one box
    // each time. It uses EXPECT throughout because the ASSERT macros return without a value and
    // don't compile in a function that returns a string.
    std::string Report(CException* e, bool saving)
    {
        g_shown.clear();
        ReportSaveLoadError(kPath, e, saving, saving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC);
        if (g_shown.empty())
            return "<none>";
        EXPECT_EQ(g_shown.size(), 1u);
        EXPECT_TRUE(g_shown.back().captionNull);
        EXPECT_EQ(g_shown.back().style, MB_ICONEXCLAMATION);
        return g_shown.back().text;
    }

    static constexpr const char* kPath = "/home/b/Kennel.vel";
    vl::services::MessageHooks m_old = {};
};

TEST_F(ReportSaveLoadErrorTest, DatabaseErrorsShowTheirMessageAfterTheHead)
{
    CDatabaseException e(8007, 2);
    EXPECT_EQ(Report(&e, false), "Error loading /home/b/Kennel.vel. Corrupt file (invalid cluster) (2)");
    // The help id is that of the default prompt, even though the text came from the exception.
    EXPECT_EQ(g_shown.back().help, UINT(AFX_IDP_FAILED_TO_OPEN_DOC));
    EXPECT_EQ(Report(&e, true), "Error saving /home/b/Kennel.vel. Corrupt file (invalid cluster) (2)");
}

TEST_F(ReportSaveLoadErrorTest, NothingIsShownForSilentCases)
{
    // Three ways to stay quiet: the silent database code, a CUserException, and no exception at
    // all.
    CDatabaseException silent(kDatabaseErrorSilent, 3);
    EXPECT_EQ(Report(&silent, false), "<none>");
    CUserException user;
    EXPECT_EQ(Report(&user, true), "<none>");
    EXPECT_EQ(Report(nullptr, true), "<none>");
}

TEST_F(ReportSaveLoadErrorTest, ArchiveErrorsOfTheFormatSayUnexpectedFormat)
{
    // The four causes that point at the file's content share one wording. Other causes fall back
    // to the default prompt, which differs between loading and saving.
    const struct {
        int cause;
        const char* body;
    } cases[] = {
        {CArchiveException::endOfFile, "Unexpected file format."},
        {CArchiveException::badIndex, "Unexpected file format."},
        {CArchiveException::badClass, "Unexpected file format."},
        {CArchiveException::badSchema, "Unexpected file format."},
        {CArchiveException::genericException, "Failed to open document."},
    };
    for (const auto& c : cases) {
        CArchiveException e(c.cause);
        EXPECT_EQ(Report(&e, false), std::string("Error loading /home/b/Kennel.vel. ") + c.body) << c.cause;
    }
    CArchiveException e(CArchiveException::readOnly);
    EXPECT_EQ(Report(&e, true), "Error saving /home/b/Kennel.vel. Failed to save document.");
}

TEST_F(ReportSaveLoadErrorTest, FileErrorsUseTheirOwnMessageWithThePathFilledIn)
{
    // This exception names no file, so the report stores the document's path in it before asking
    // for its message. The second one arrives with a name and keeps it, so its head and body name
    // different files.
    CFileException e(CFileException::accessDenied);
    EXPECT_EQ(Report(&e, true), "Error saving /home/b/Kennel.vel. Access to /home/b/Kennel.vel was denied.");
    EXPECT_EQ(std::string(e.m_strFileName.GetString()), kPath);

    CFileException named(CFileException::fileNotFound, -1, "/other/file.vel");
    EXPECT_EQ(Report(&named, false), "Error loading /home/b/Kennel.vel. /other/file.vel was not found.");
}

TEST_F(ReportSaveLoadErrorTest, FileErrorsWithoutAMessagePickAPromptByCause)
{
    // Access denied is worded differently for saving and loading. A missing file and a bad path
    // share one text, and a cause without a prompt of its own, such as hardIO, gets the default
    // one.
    const struct {
        int cause;
        bool saving;
        const char* body;
    } cases[] = {
        {CFileException::accessDenied, true,
         "Unable to write to /home/b/Kennel.vel, it is read-only or opened by someone else."},
        {CFileException::accessDenied, false, "Unable to read from /home/b/Kennel.vel, it is opened by someone else."},
        {CFileException::fileNotFound, false,
         "/home/b/Kennel.vel\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {CFileException::badPath, true,
         "/home/b/Kennel.vel\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {CFileException::diskFull, true, "Destination disk drive is full."},
        {CFileException::hardIO, true, "Failed to save document."},
    };
    for (const auto& c : cases) {
        SilentFileException e(c.cause);
        const std::string head = c.saving ? "Error saving /home/b/Kennel.vel. " : "Error loading /home/b/Kennel.vel. ";
        EXPECT_EQ(Report(&e, c.saving), head + c.body) << c.cause;
    }
}

TEST_F(ReportSaveLoadErrorTest, OtherExceptionsShowTheDefaultPrompt)
{
    CMemoryException e;
    EXPECT_EQ(Report(&e, false), "Error loading /home/b/Kennel.vel. Failed to open document.");
}

// Damage met while a command or a message handler runs reaches the platform's dispatch:
// the user sees the database exception's own message, and the window goes on.
TEST(DatabaseException, ADispatchedHandlerThatMeetsDamageShowsTheDatabaseMessage)
{
    VlEnsureGuiEngine();
    // A window that throws on WM_USER with whatever code the test has set, and passes other
    // messages to CWnd, so it can be created and destroyed normally.
    class CReaderWnd : public CWnd {
    public:
        int code = 0;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_USER)
                ThrowDatabaseException(code, 2);
            return CWnd::WindowProc(m, w, l);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    {
        VlDialogScript script;
        script.AnswerMessageBox(IDOK);
        wnd.code = 8007;
        wnd.SendMessage(WM_USER);
        // Only the exception's own text appears, without the "Error loading" head: the dispatch
        // has no document path to name.
        EXPECT_EQ(script.Seen(), std::vector<std::string>{"Corrupt file (invalid cluster) (2)"});
    }
    {
        VlDialogScript script; // the silent code: the user has been told already
        wnd.code = kDatabaseErrorSilent;
        wnd.SendMessage(WM_USER);
        EXPECT_EQ(script.Seen(), std::vector<std::string>{});
        EXPECT_EQ(script.Errors(), std::vector<std::string>{});
    }
    // Both throws came out of the window's own procedure, and the window must still exist after
    // them.
    EXPECT_TRUE(IsWindow(wnd.GetSafeHwnd()));
    wnd.DestroyWindow();
}

} // namespace
