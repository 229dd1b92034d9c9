/*
 * Checks message boxes without showing any: first the pure functions that turn a type into a
 * button row and a default, then MessageBox and AfxMessageBox through a hook that stands in for
 * the user. The fixture's hook stores each question and returns m_answer, so a test sets the
 * answer before the call and reads the record after it. The hook is global state, put in place
 * before and removed after each test.
 */
#include "platform/dialogs/msgbox.h"
#include "platform/windows/winapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Asked {
    std::string text;
    std::string caption;
    UINT type = 0;
};

// Scripts the answers and records what was asked; removes the hook afterwards.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds this, so the hook must be gone before the fixture is destroyed;
        // TearDown sees to that.
        VlSetMessageBoxHook([this](const char* text, const char* caption, UINT type) {
            m_asked.push_back({text, caption, type});
            return m_answer;
        });
    }
    void TearDown() override { VlSetMessageBoxHook(nullptr); }

    std::vector<Asked> m_asked;
    int m_answer = IDOK;
};

TEST_F(MessageBoxTest, EachStyleHasItsButtonRowAndDefault)
{
    struct Case {
        UINT type;
        std::vector<int> row;
        int defaultId;
    };
    // A default number beyond the row falls back to the first button: DEFBUTTON4 on Yes/No/Cancel
    // gives Yes. With MB_HELP the row has a fourth button, and the same flag gives Help.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OK | MB_DEFBUTTON2, {IDOK}, IDOK}, // past the end: the first button
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON4, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON4 | MB_HELP, {IDYES, IDNO, IDCANCEL, IDHELP}, IDHELP},
        {MB_YESNO | MB_ICONEXCLAMATION, {IDYES, IDNO}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL | MB_ICONSTOP, {IDRETRY, IDCANCEL}, IDRETRY},
        {0x6, {IDOK}, IDOK}, // a row we do not know shows OK
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Four is the longest row: three buttons plus Help. The returned count says how many
        // entries were filled.
        int ids[4] = {};
        int count = VlMessageBoxButtons(c.type, ids);
        EXPECT_EQ(std::vector<int>(ids, ids + count), c.row);
        EXPECT_EQ(VlMessageBoxDefaultId(c.type), c.defaultId);
    }
}

TEST_F(MessageBoxTest, TheHookSeesTheQuestionAndGivesTheAnswer)
{
    for (int answer : {IDYES, IDNO, IDCANCEL}) {
        m_answer = answer;
        EXPECT_EQ(MessageBox(nullptr, "Delete \x93Rex\x94?", "Animals", MB_YESNOCANCEL | MB_ICONQUESTION), answer);
    }
    ASSERT_EQ(m_asked.size(), 3u);
    EXPECT_EQ(m_asked[0].text, "Delete \x93Rex\x94?"); // Windows-1252 as given
    EXPECT_EQ(m_asked[0].caption, "Animals");
    EXPECT_EQ(m_asked[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);

    m_answer = IDOK;
    EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
    // A null text reaches the hook as an empty string, and a null caption as "Error".
    EXPECT_EQ(m_asked.back().text, "");
    EXPECT_EQ(m_asked.back().caption, "Error");
}

TEST_F(MessageBoxTest, AfxMessageBoxUsesTheApplicationsName)
{
    m_answer = IDRETRY;
    {
        // The block limits the application object's life, so the last call below runs without one.
        CWinApp app("Kennel");
        EXPECT_EQ(AfxMessageBox("Disk full", MB_RETRYCANCEL | MB_ICONEXCLAMATION), IDRETRY);
        EXPECT_EQ(m_asked.back().caption, "Kennel");
        EXPECT_EQ(m_asked.back().text, "Disk full");
        EXPECT_EQ(m_asked.back().type, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
    }
    m_answer = IDOK;
    EXPECT_EQ(AfxMessageBox("No application"), IDOK);
    EXPECT_EQ(m_asked.back().type, MB_OK);
}

TEST_F(MessageBoxTest, HooksReplaceEachOther)
{
    int inner = 0;
    VlMessageBoxHook previous = VlSetMessageBoxHook([&inner](const char*, const char*, UINT) {
        ++inner;
        return IDIGNORE;
    });
    // The setter hands back the hook it replaced, here the fixture's, which is needed to restore
    // it.
    ASSERT_TRUE(previous);
    EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_ABORTRETRYIGNORE), IDIGNORE);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(m_asked.empty());
    VlSetMessageBoxHook(previous);
    EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_OK), IDOK);
    EXPECT_EQ(m_asked.size(), 1u);
}

TEST_F(MessageBoxTest, HeadlessWithoutAHookAnswersTheDefaultButton)
{
    // With no hook and no display, the default button is the answer: the second of Yes/No/Cancel
    // is No, and the second of Retry/Cancel is Cancel.
    VlSetMessageBoxHook(nullptr);
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Vellory", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Done", "Vellory", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Retry?", "Vellory", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

} // namespace
