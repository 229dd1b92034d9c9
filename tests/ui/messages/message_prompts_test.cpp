/*
 * Checks how a prompt's "show again" state and last answer are kept, looked up, saved and applied
 * to the message boxes. Both are packed into one signed number per key, held in a map that the
 * whole process shares and that travels to and from the settings store as a single string. A
 * negative number makes the asking functions return the kept answer without a box, while a
 * positive one still shows it. Because the map, the prompt list and the changed flag outlive a
 * test, the fixture clears them before and after each one.
 */
#include "tests/ui/messages/box_driver.h"
#include "core/storage/profile_storage.h"
#include "platform/dialogs/msgbox.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/settings_exchange.h"

namespace {
class MessagePromptTest : public SettingsStoreTest {
protected:
    // The base fixture comes first here and last in TearDown, so the settings store is in place
    // whenever the shared state is reset.
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        GetMessagePromptAnswers().RemoveAll();
        RemoveAllMessagePrompts();
        SetSettingsChanged(FALSE);
        driver.inspect = [this](CMyMessageBoxDlg* box) { styles.push_back(box->m_nStyle); };
    }
    void TearDown() override
    {
        GetMessagePromptAnswers().RemoveAll();
        RemoveAllMessagePrompts();
        SetSettingsChanged(FALSE);
        SettingsStoreTest::TearDown();
    }
    void Remember(const char* key, int value) { GetMessagePromptAnswers().SetAt(key, IntMapSlot(value)); }
    // Zero stands for a missing key, which no stored answer equals in these tests.
    int Stored(const char* key)
    {
        void* slot = nullptr;
        return GetMessagePromptAnswers().Lookup(key, slot) ? IntMapValue(slot) : 0;
    }

    CBoxDriver driver;
    std::vector<UINT> styles;
    int& answer = driver.answer;
};
} // namespace

TEST_F(MessagePromptTest, RemembersTheStateAndTheAnswerInOneSignedValue)
{
    CMessagePrompt prompt;
    prompt.m_strKey = "SlowSearch";
    prompt.m_nStyle = 292; // Yes/No, No default
    BOOL showing = FALSE;
    int id = 0;
    // Nothing is stored yet, so the prompt counts as showing and its style supplies the answer:
    // MB_DEFBUTTON2 on a Yes/No box gives IDNO.
    GetPromptDefault(GetMessagePromptAnswers(), prompt, &showing, &id);
    EXPECT_TRUE(showing);
    EXPECT_EQ(id, IDNO);

    // The size is the answer's id plus one and the sign is the state: -8 is switched off with IDNO
    // (7), and 7 below is showing with IDYES (6).
    Remember("SlowSearch", -8);
    GetPromptDefault(GetMessagePromptAnswers(), prompt, &showing, &id);
    EXPECT_FALSE(showing);
    EXPECT_EQ(id, IDNO);
    Remember("SlowSearch", 7);
    GetPromptDefault(GetMessagePromptAnswers(), prompt, &showing, &id);
    EXPECT_TRUE(showing);
    EXPECT_EQ(id, IDYES);
    // Both outputs are optional; the call only has to survive two null pointers.
    GetPromptDefault(GetMessagePromptAnswers(), prompt, nullptr, nullptr);
}

TEST_F(MessagePromptTest, StoringSetsTheChangedFlagOnlyForTheProcessMapAndARealChange)
{
    CMessagePrompt prompt;
    prompt.m_strKey = "RunTutorialPrompt";
    prompt.m_nStyle = 292;
    CMapStringToPtr local;
    // A map other than the process's own receives the same number, but the changed flag stays
    // clear because nothing that would be saved has altered.
    EXPECT_EQ(StoreMessagePromptAnswer(local, prompt, FALSE, IDNO), -8);
    EXPECT_FALSE(AreSettingsChanged());
    // Asking with the default answer is the state a missing key already means.
    EXPECT_EQ(StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, TRUE, IDNO), 8);
    EXPECT_FALSE(AreSettingsChanged());
    EXPECT_EQ(StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, FALSE, IDNO), -8);
    EXPECT_TRUE(AreSettingsChanged());
}

TEST_F(MessagePromptTest, SwitchedOffMessagesAnswerWithoutAnyBox)
{
    Remember("WarnOnApptInPast", -8);
    // Starting from -1 shows that the lookup writes the id in both cases: the kept IDNO for a
    // switched-off key, and 0 for an unknown one.
    int id = -1;
    EXPECT_FALSE(LookupMessagePrompt("WarnOnApptInPast", &id));
    EXPECT_EQ(id, IDNO);
    EXPECT_TRUE(LookupMessagePrompt("Unknown", &id));
    EXPECT_EQ(id, 0);

    EXPECT_FALSE(AskYesNoDefaultNo("WarnOnApptInPast", 0, "The date is in the past"));
    Remember("BulkTag", -(IDYESTOALL + 1));
    EXPECT_EQ(AskYesToAll("BulkTag", 0, "Tag %d records?", 3), IDYESTOALL);
    EXPECT_TRUE(styles.empty());
    // A shown key (positive value) still shows the box.
    Remember("WarnOnApptInPast", 8);
    // The kept 8 means IDNO, yet the result is Yes: once a box is shown, its own answer decides.
    answer = IDYES;
    EXPECT_TRUE(AskYesNoDefaultNo("WarnOnApptInPast", 0, "The date is in the past"));
    EXPECT_EQ(styles.size(), 1u);
}

TEST_F(MessagePromptTest, AnswersTravelThroughTheMessageBoxesSetting)
{
    Remember("RunTutorialPrompt", -8);
    Remember("SlowSearch", 7);
    // FALSE writes the map to the store and TRUE reads it back.
    EXPECT_FALSE(ExchangeMessagePromptAnswers(nullptr, FALSE));
    CString raw = GetProfileLongString("Settings", "MessageBoxes", "");
    // The string is the number of entries followed by key=value pairs. The map promises no order,
    // so either sequence is right.
    EXPECT_TRUE(raw == "2,RunTutorialPrompt=-8,SlowSearch=7" || raw == "2,SlowSearch=7,RunTutorialPrompt=-8")
        << (const char*)raw;
    GetMessagePromptAnswers().RemoveAll();
    ExchangeMessagePromptAnswers(nullptr, TRUE);
    EXPECT_EQ(Stored("RunTutorialPrompt"), -8);
    EXPECT_EQ(Stored("SlowSearch"), 7);
    // The map still holds two entries here. A string that cannot be parsed leaves it empty instead
    // of keeping the old answers.
    m_app.WriteProfileString("Settings", "MessageBoxes", "3,broken");
    ExchangeMessagePromptAnswers(nullptr, TRUE);
    EXPECT_EQ(GetMessagePromptAnswers().GetCount(), 0);
}

TEST_F(MessagePromptTest, ApplicationOperationAddsTheExclamationIconWhereNoneIsGiven)
{
    // The four OK, Cancel, Yes and No button sets gain MB_ICONEXCLAMATION when they carry no icon,
    // so MB_YESNO (4) is shown as 52. The Retry sets and a style that already has an icon pass
    // through unchanged.
    struct Case {
        UINT style;
        UINT shown;
    } cases[] = {{MB_OK, MB_OK | MB_ICONEXCLAMATION},
                 {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
                 {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
                 {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
                 {MB_RETRYCANCEL, MB_RETRYCANCEL},
                 {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
                 {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION}};
    for (const Case& c : cases) {
        styles.clear();
        ShowAppMessage("text", nullptr, c.style);
        ASSERT_EQ(styles.size(), 1u);
        EXPECT_EQ(styles[0], c.shown) << c.style;
    }
}

TEST_F(MessagePromptTest, RegisteredPromptsKeepExpandedDescriptionsAndButtonSets)
{
    EXPECT_FALSE(HasMessagePrompts());
    RegisterMessagePrompt("PromptSaveSettings", "Save?\nSave settings prompt", 35, 0);
    RegisterMessagePrompt("Bulk", "Bulk\nBulk prompt", 32, 0x104);
    EXPECT_TRUE(HasMessagePrompts());
    EXPECT_EQ(GetMessagePromptCount(), 2);
    EXPECT_EQ(FindMessagePrompt("Bulk")->m_nExtended, 0x104u);
    BOOL showing = FALSE;
    int id = 0;
    // No answer is kept for this key, so the default comes from the prompt's extended button set
    // 0x104, not from its style of 32.
    GetPromptDefault(GetMessagePromptAnswers(), *FindMessagePrompt("Bulk"), &showing, &id);
    EXPECT_EQ(id, IDYESTOALL);
}
