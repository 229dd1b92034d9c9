// The Go Back / Go Forward history: recording, the 16 points, forgetting, going back and
// forward and the chooser's texts, with a document stand-in that shows one place at a time.
#include "core/storage/database_exception.h"
#include "database/navigation/navigation_history.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A document that shows one place; going to a record shows it and records it, as the
// list view does when its selection changes.
class CFakeDocument : public CNavigationHost {
public:
    // m_history is declared first and so is built before m_shown and the other members. Its
    // constructor may keep the host's address but must not yet ask it for a place.
    CFakeDocument() : m_history(this) { }

    BOOL GetShownPlace(CRecordHistoryElement& place) override
    {
        // A negative register means that nothing is shown, so place is left untouched and the
        // caller must heed the result.
        if (m_shown.m_nRegister < 0)
            return FALSE;
        place = m_shown;
        return TRUE;
    }
    // Records count as present unless a test has put them into m_gone, which is how a deletion is
    // played here.
    BOOL IsRecordInUse(int reg, LONG n) override { return m_gone.count({reg, n}) == 0; }
    // Registers 0 to 2 are valid, so a point in register 7 cannot be visited.
    int GetRegisterCount() override { return 3; }
    BOOL GoToRecord(int reg, const char* indexName, LONG n) override
    {
        // A visit is logged as register, index and record: "0::11" is record 11 of register 0 with
        // no index name.
        m_visits.push_back(std::to_string(reg) + ":" + indexName + ":" + std::to_string(n));
        // Showing the record calls NotePoint while the history is still in the middle of its move.
        // The tests rely on this adding no extra point.
        Show(reg, indexName, n);
        return TRUE;
    }
    void RefusalBeep() override { ++m_nBeeps; }
    int ChooseFromList(const std::vector<CString>& texts) override
    {
        // The menu holds just the latest list. The answer is a position in that list, not in the
        // history, and -1 stands for no choice.
        m_menu.clear();
        for (const CString& text : texts)
            m_menu.push_back(text.GetString());
        return m_nChoice;
    }
    CString GetPointText(const CRecordHistoryElement& point) override
    {
        if (point.m_nRecord == CRecordHistoryElement::kNoRecord)
            return "'" + point.m_strIndexName + "' index - empty";
        // The single "&" is left for the history to double; the popup test looks for "R&&D".
        return "R&D " + CString(std::to_string(point.m_nRecord).c_str());
    }

    // The user selects a record in a list: the view records the place.
    void Show(int reg, const char* index, LONG n)
    {
        // The place must be set before NotePoint, which takes no argument and has to ask the
        // document for it.
        m_shown = CRecordHistoryElement(reg, index, n);
        m_history.NotePoint();
    }
    std::vector<LONG> Records() const
    {
        std::vector<LONG> out;
        for (const auto& p : m_history.m_points)
            out.push_back(p.m_nRecord);
        return out;
    }

    CNavigationHistory m_history;
    CRecordHistoryElement m_shown;
    std::set<std::pair<int, LONG>> m_gone;
    std::vector<std::string> m_visits;
    std::vector<std::string> m_menu;
    int m_nChoice = -1;
    int m_nBeeps = 0;
};

TEST(NavigationHistory, RecordsEachNewPlaceOnceAndKeepsSixteen)
{
    CFakeDocument doc;
    // What gets recorded is the place being left, not the one arrived at, so the first place adds
    // no point until record 2 is shown.
    doc.Show(1, "", 1);
    EXPECT_TRUE(doc.m_history.m_points.empty()) << "the first place is only the current one";
    doc.Show(1, "", 1);
    doc.Show(1, "", 2);
    doc.Show(1, "", 2);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1})) << "the same place twice adds one point";
    EXPECT_EQ(doc.m_history.m_nCursor, 1);

    for (LONG n = 3; n <= 18; ++n)
        doc.Show(1, "", n);
    // Points 1..17 were pushed; the oldest went when the seventeenth came.
    ASSERT_EQ(doc.m_history.m_points.size(), 16u);
    EXPECT_EQ(doc.m_history.m_points.front().m_nRecord, 2);
    EXPECT_EQ(doc.m_history.m_points.back().m_nRecord, 17);
    // The cursor stands one past the last point, index 15, because record 18 is shown but is not a
    // point yet.
    EXPECT_EQ(doc.m_history.m_nCursor, 16);
    EXPECT_TRUE(doc.m_history.CanGoBack());
    EXPECT_FALSE(doc.m_history.CanGoForward());
}

TEST(NavigationHistory, GoingBackFromTheEndRecordsTheShownPlaceFirst)
{
    CFakeDocument doc;
    doc.Show(0, "", 10);
    doc.Show(0, "", 11);
    doc.Show(0, "byname", 12);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{10, 11}));

    // Two points and the cursor at 2: record 12 is pushed as index 2 before the move to index 1.
    // Without that push Go Forward could not come back to it.
    doc.m_history.GoBack();
    EXPECT_EQ(doc.m_visits.back(), "0::11");
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{10, 11, 12}));
    EXPECT_EQ(doc.m_history.m_nCursor, 1);
    EXPECT_TRUE(doc.m_history.CanGoForward());

    doc.m_history.GoBack();
    EXPECT_EQ(doc.m_visits.back(), "0::10");
    EXPECT_FALSE(doc.m_history.CanGoBack());
    doc.m_history.GoBack(); // nothing before the first point
    EXPECT_EQ(doc.m_visits.size(), 2u);

    // The cursor goes from 0 to 1 and then to 2, the last of three points, where nothing lies
    // ahead.
    doc.m_history.GoForward();
    doc.m_history.GoForward();
    EXPECT_EQ(doc.m_visits.back(), "0:byname:12") << "Go Forward returns to the place shown when going back";
    EXPECT_FALSE(doc.m_history.CanGoForward());
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{10, 11, 12}));
}

TEST(NavigationHistory, ANewPlaceAfterGoingBackCutsTheForwardPoints)
{
    CFakeDocument doc;
    for (LONG n = 1; n <= 4; ++n)
        doc.Show(2, "", n);
    doc.m_history.GoBack(); // to 3, with 4 pushed
    doc.m_history.GoBack(); // to 2
    EXPECT_EQ(doc.m_history.m_nCursor, 1);
    // Before this the points are 1, 2, 3, 4 with the cursor at 1. Those from index 1 on go, and
    // record 2, the place being left, is put there.
    doc.Show(2, "", 9);
    // The place left (2) is pushed at the cursor; what lay ahead is gone.
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1, 2}));
    EXPECT_FALSE(doc.m_history.CanGoForward());
}

TEST(NavigationHistory, ForgettingAndPurgingMoveTheCursor)
{
    CFakeDocument doc;
    doc.Show(1, "", 1);
    doc.Show(1, "subset", 2);
    doc.Show(2, "", 3);
    doc.Show(1, "", 4);
    doc.Show(1, "", 5);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1, 2, 3, 4}));

    // Only record 2 was reached through a named index of register 1. It lay before the cursor,
    // which therefore drops from 4 to 3.
    doc.m_history.ForgetSubsetPoints(1);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1, 3, 4}));
    EXPECT_EQ(doc.m_history.m_nCursor, 3);
    doc.m_history.ForgetRegisterPoints(2);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1, 4}));
    doc.m_history.ForgetRecordPoints(1, 4);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1}));
    EXPECT_EQ(doc.m_history.m_nCursor, 1);

    // A deleted record's points vanish at the next recording, as do points without one.
    doc.Show(1, "", CRecordHistoryElement::kNoRecord);
    doc.Show(1, "", 6);
    // Record 1 is marked as gone only now. The step to 7 pushes 6 and drops 1, which leaves 5,
    // pushed on leaving for the empty place, and 6.
    doc.m_gone.insert({1, 1});
    doc.Show(1, "", 7);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{5, 6}));
    EXPECT_EQ(doc.m_history.m_nCursor, 2);

    doc.m_history.Clear();
    EXPECT_TRUE(doc.m_history.m_points.empty());
    EXPECT_EQ(doc.m_history.m_nCursor, 0);
    // The current place is reset too; otherwise the next step would push a place from before the
    // clearing.
    EXPECT_EQ(doc.m_history.m_current.m_nRegister, -1);
}

TEST(NavigationHistory, SuppressedChangesAreNotRecorded)
{
    CFakeDocument doc;
    doc.Show(0, "", 1);
    {
        // Inside the block records 2 and 3 do not even become the current place, so the later step
        // to 4 pushes record 1.
        CSuppressNavigation guard(doc.m_history);
        doc.Show(0, "", 2);
        doc.Show(0, "", 3);
    }
    EXPECT_TRUE(doc.m_history.m_points.empty());
    doc.Show(0, "", 4);
    EXPECT_EQ(doc.Records(), (std::vector<LONG>{1}));
}

TEST(NavigationHistory, APointOutsideTheRegistersBeeps)
{
    CFakeDocument doc;
    // PushPoint bypasses Show, which lets a point name a register that the document does not have.
    doc.m_history.PushPoint(CRecordHistoryElement(7, "", 1));
    doc.m_history.PushPoint(CRecordHistoryElement(0, "", 2));
    doc.m_history.GoToHistoryPosition(0);
    EXPECT_EQ(doc.m_nBeeps, 1);
    EXPECT_TRUE(doc.m_visits.empty());
    doc.m_history.GoToHistoryPosition(40);
    EXPECT_EQ(doc.m_nBeeps, 2) << "a position the history does not have goes nowhere";
}

TEST(NavigationHistory, ThePopupListsPointsTowardsTheEndAndGoesToTheChoice)
{
    CFakeDocument doc;
    for (LONG n = 1; n <= 5; ++n)
        doc.Show(0, "", n);

    // The backward list reads 4, 3, 2, 1, so choice 2 is record 2, at history index 1.
    doc.m_nChoice = 2;
    doc.m_history.GoBackFromList();
    // Back from the cursor (4) down to 0: the most recent first; "&" doubled.
    EXPECT_EQ(doc.m_menu, (std::vector<std::string>{"R&&D 4", "R&&D 3", "R&&D 2", "R&&D 1"}));
    EXPECT_EQ(doc.m_visits.back(), "0::2");
    EXPECT_EQ(doc.m_history.m_nCursor, 1);

    // Record 5 was pushed on going back. From cursor 1 the forward list reads 3, 4, 5, so choice 1
    // is record 4.
    doc.m_nChoice = 1;
    doc.m_history.GoForwardFromList();
    EXPECT_EQ(doc.m_menu, (std::vector<std::string>{"R&&D 3", "R&&D 4", "R&&D 5"}));
    EXPECT_EQ(doc.m_visits.back(), "0::4");

    doc.m_nChoice = -1;
    const std::size_t visits = doc.m_visits.size();
    doc.m_history.GoBackFromList();
    EXPECT_EQ(doc.m_visits.size(), visits) << "nothing chosen goes nowhere";

    CRecordHistoryElement empty(0, "byname", CRecordHistoryElement::kNoRecord);
    EXPECT_EQ(std::string(doc.GetPointText(empty).GetString()), "'byname' index - empty");
}

// The element's saved form and its two errors; a failed load leaves the defaults.
TEST(NavigationHistory, ElementArchiveRoundTripsAndRefusesDamage)
{
    const std::vector<BYTE> bytes =
        SaveToBytes([](CArchive& ar) { CRecordHistoryElement(4, "byname", 77).Serialize(ar); });
    // Two 16-bit values come first, then the register and the record as 32-bit numbers, low byte
    // first, and last the name after its length, 6.
    const std::vector<BYTE> expected = {0x15, 0xFD, 0x00, 0x00, 4,   0,   0,   0,   77, 0,
                                        0,    0,    6,    'b',  'y', 'n', 'a', 'm', 'e'};
    EXPECT_EQ(bytes, expected);

    auto load = [](const std::vector<BYTE>& data, CRecordHistoryElement& out) {
        LoadFromBytes(data, [&](CArchive& ar) { out.Serialize(ar); });
    };
    CRecordHistoryElement back;
    load(bytes, back);
    EXPECT_EQ(back.m_nRegister, 4);
    EXPECT_EQ(back.m_nRecord, 77);
    EXPECT_EQ(std::string(back.m_strIndexName.GetString()), "byname");

    // Each entry gives the offset to damage and the code and sub-code expected: the two leading
    // values are checked apart and fail with different errors.
    const std::pair<std::size_t, std::pair<int, int>> damage[] = {{0, {8057, 1}}, {2, {8100, 2}}};
    for (const auto& [at, code] : damage) {
        std::vector<BYTE> bad = bytes;
        // Flipping the lowest bit changes the byte whatever it holds.
        bad[at] ^= 1;
        // The element starts with values of its own, so the checks after the failed load can tell
        // a reset from an element left alone.
        CRecordHistoryElement element(2, "x", 5);
        try {
            load(bad, element);
            ADD_FAILURE() << "damage at " << at << " was accepted";
        } catch (const CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, code.first);
            EXPECT_EQ(e.m_nSubCode, code.second);
        }
        EXPECT_EQ(element.m_nRegister, -1);
        EXPECT_EQ(element.m_nRecord, CRecordHistoryElement::kNoRecord);
        EXPECT_TRUE(element.m_strIndexName.IsEmpty());
    }
}

} // namespace
