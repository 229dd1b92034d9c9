// One program per user: a later start hands the running one the file name it was given,
// and nothing else gets through the socket.
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/single_instance.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string UniqueName()
{
    std::random_device rd;
    return "VelloryInstanceTest" + std::to_string(rd()) + std::to_string(rd());
}

struct Listening : ::testing::Test {
    void SetUp() override { VlEnsureGuiEngine(); }
    void TearDown() override { VlStopListeningForInstances(); }
    std::string name = UniqueName();
    std::vector<std::string> heard;
    bool Listen()
    {
        return VlListenForInstances(name.c_str(), [this](const CString& f) { heard.emplace_back(f); });
    }
};

TEST_F(Listening, ALaterStartHandsOverItsFileName)
{
    ASSERT_TRUE(Listen());
    ASSERT_TRUE(VlHandToRunningInstance(name.c_str(), "/home/breeder/Stud Book.vvz"));
    VlPumpMessagesUntil([&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "/home/breeder/Stud Book.vvz");
}

TEST_F(Listening, ALaterStartWithoutAFileNameJustWakesTheFirst)
{
    ASSERT_TRUE(Listen());
    ASSERT_TRUE(VlHandToRunningInstance(name.c_str(), ""));
    VlPumpMessagesUntil([&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "");
}

// A dialog with an OK button only: the modal loop the hand-over must wait for.
class CQuestionDlg : public CDialog {
public:
    CQuestionDlg()
    {
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.cx = 120, t.cy = 40;
        t.caption = "New Database";
        VlDialogItem ok;
        ok.text = "OK";
        ok.id = IDOK;
        ok.classOrdinal = 0x80;
        ok.style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP;
        ok.x = 35, ok.y = 20, ok.cx = 50, ok.cy = 14;
        t.items.push_back(ok);
        InitModalIndirect(VlBuildDialogTemplate(t));
    }
};

TEST_F(Listening, AHandOverWaitsUntilNoDialogRuns)
{
    ASSERT_TRUE(Listen());
    std::vector<std::string> heardInside;
    VlModalDialogHook old = VlSetModalDialogHook([&](CDialog* d) {
        // A second start while the question is up; the program's loop runs on under it.
        EXPECT_TRUE(VlHandToRunningInstance(name.c_str(), "/home/breeder/Kennel.vvz", 300));
        // Long enough for the hand-over to arrive, were it let through under the dialog.
        VlPumpMessagesUntil([&] { return !heard.empty(); }, 200);
        heardInside = heard;
        d->EndDialog(IDOK);
    });
    CQuestionDlg question;
    EXPECT_EQ(question.DoModal(), IDOK);
    VlSetModalDialogHook(old);
    EXPECT_TRUE(heardInside.empty()) << "a file was opened under the dialog";
    VlPumpMessagesUntil([&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "/home/breeder/Kennel.vvz");
}

// The file handed over may itself bring up a box (it cannot be read, say); a start during
// that box waits for it, and later starts are heard as ever.
TEST_F(Listening, AHandOverDuringTheBoxOfAnEarlierOneComesAfterIt)
{
    std::vector<std::string> order;
    int boxes = 0;
    ASSERT_TRUE(VlListenForInstances(name.c_str(), [&](const CString& f) {
        order.emplace_back(f);
        if (f == "first.vvz") {
            ++boxes;
            VlModalDialogHook old = VlSetModalDialogHook([&](CDialog* d) {
                EXPECT_TRUE(VlHandToRunningInstance(name.c_str(), "second.vvz", 300));
                // Long enough for the hand-over to arrive, were it let through under the box.
                VlPumpMessagesUntil([&] { return order.size() > 1; }, 200);
                d->EndDialog(IDOK);
            });
            CQuestionDlg box;
            box.DoModal();
            VlSetModalDialogHook(old);
            order.emplace_back("box closed");
        }
    }));
    ASSERT_TRUE(VlHandToRunningInstance(name.c_str(), "first.vvz", 300));
    VlPumpMessagesUntil([&] { return order.size() >= 3; });
    ASSERT_TRUE(VlHandToRunningInstance(name.c_str(), "third.vvz", 300));
    VlPumpMessagesUntil([&] { return order.size() >= 4; });
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first.vvz", "box closed", "second.vvz", "third.vvz"}));
}

TEST_F(Listening, OnlyOneInstanceListensAndNoneMeansNoHandOver)
{
    EXPECT_FALSE(VlHandToRunningInstance(name.c_str(), "a.vvz", 200));
    ASSERT_TRUE(Listen());
    EXPECT_FALSE(VlListenForInstances(name.c_str(), [](const CString&) {}));
}

TEST_F(Listening, AFolderThatOthersCanEnterIsNotUsedForTheSocket)
{
    const CString path = VlInstanceSocketPath(name.c_str());
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_NE(std::string(path).find(name), std::string::npos);
    const std::string folder = std::string(path).substr(0, std::string(path).rfind('/'));
    EXPECT_NE(folder, "/tmp") << "a folder everyone can enter is never the socket's folder";
    EXPECT_NE(folder, "") << "nor the root";
}

TEST(InstanceMessage, OnlyAWellFormedFileNameDecodes)
{
    CString out;
    ASSERT_TRUE(VlDecodeInstanceMessage(VlEncodeInstanceMessage("/data/x.vvz"), out));
    EXPECT_EQ(out, "/data/x.vvz");

    const std::string good = VlEncodeInstanceMessage("abc");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", std::string()},
        {"another tag", "VLEXEC1" + good.substr(7)},
        {"a byte missing", good.substr(0, good.size() - 1)},
        {"a byte left over", good + "d"},
        {"header only part", good.substr(0, 9)},
        {"a zero byte in the name", std::string("VLOPEN1\x03\0\0\0a\0b", 14)},
        {"longer than allowed", std::string("VLOPEN1\x01\x10\0\0", 11) + std::string(4097, 'a')},
        {"length of four thousand million", std::string("VLOPEN1\xff\xff\xff\xff", 11) + "abc"},
    };
    for (const Case& c : cases) {
        CString name("unchanged");
        EXPECT_FALSE(VlDecodeInstanceMessage(c.bytes, name)) << c.what;
    }
}

} // namespace
