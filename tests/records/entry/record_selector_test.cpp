// The record selector: what it shows for a record number, when it tells its dialog of a
// change, which controls it takes from the template, its frame, where its list would open
// and what it says when there is nothing to choose; and the selector dialog base.
#include "records/entry/record_selector_field.h"

#include "platform/dialogs/ddx.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "records/entry/record_entry_windows.h"
#include "records/entry/record_field_exchange.h"
#include "records/entry/record_selector_dlg.h"
#include "records/listview/record_drop_list.h"
#include "store/indexes/record_index.h"
#include "tests/records/entry/entry_test_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace entrytype;
using vl::testing::GetText;

namespace {

// The ids of a selector follow its display's id: 200 to 203 for the first, 210 and on for the
// second. Init, AfterInit and Exchange are given the display's id alone, so the selector finds its
// own buttons.
enum : int { kDisplay = 200, kClear, kDetails, kNew, kOther = 210, kOtherClear, kOtherDetails, kOtherNew, kAfter };

// Texts of the boxes shown since SetUp or the last clear, oldest first. It is a global because
// CaptureBox is installed as a plain function and has no argument that could carry the fixture.
std::vector<std::string> g_boxes;

// Takes the place of the real message box and answers IDOK at once, so a prompt can be checked
// without stopping the test. A null text is kept as an empty string, since a std::string must not
// be built from null.
int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

// Builds one push button of the template, 12 dialog units high. 0x80 is the ordinal by which a
// Windows dialog template names the predefined button class, so no class name is needed.
VlDialogItem Button(int id, short x, short y, short cx)
{
    VlDialogItem item;
    item.id = DWORD(id);
    item.classOrdinal = 0x80;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0xB; // owner-drawn
    item.x = x, item.y = y, item.cx = cx, item.cy = 12;
    return item;
}

// Lays out two rows in dialog units. In the first the display spans x 10 to 160, then come the
// buttons at 162, 178 and 194, each 14 wide; the frame test relies on the last one lying furthest
// right. The style lacks WS_VISIBLE, so the dialog stays hidden until a test shows it.
std::vector<BYTE> SelectorTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 300, t.cy = 80;
    t.items = {Button(kDisplay, 10, 10, 150), Button(kClear, 162, 10, 14), Button(kDetails, 178, 10, 14),
               Button(kNew, 194, 10, 14),     Button(kOther, 10, 40, 150), Button(kOtherClear, 162, 40, 14),
               Button(kAfter, 178, 40, 14)};
    return VlBuildDialogTemplate(t);
}

// A selector dialog with two selectors; it records the change notices it receives.
class CTwoSelectorsDlg : public CRecordSelectorDlg, public CRecordFieldExchange {
public:
    explicit CTwoSelectorsDlg(CRecord* record) : CRecordSelectorDlg(0, nullptr), CRecordFieldExchange(record) { }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CRecordSelectorDlg::DoDataExchange(pDX);
        // Ties m_nFirst to the selector: UpdateData(FALSE) shows the member's record and
        // UpdateData(TRUE) writes the shown record back. The last argument is the noun that the
        // hints use, as in "clear the sire".
        m_first.Exchange(pDX, kDisplay, m_nFirst, "sire");
        m_second.Exchange(pDX, kOther, m_nSecond, "dam");
    }
    // Notes the notice and then still passes it to the base, so the dialog behaves as it would
    // without the recording. wParam carries the id of the selector's display and lParam the record
    // number now chosen.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RECORD_SELECTOR_CHANGED)
            m_notices.push_back({int(wParam), DWORD(lParam)});
        return CRecordSelectorDlg::WindowProc(message, wParam, lParam);
    }
    CRecordSelectorField m_first;
    CRecordSelectorField m_second;
    // 0x100000 is the number for "no record": a selector shows its none text for it, and saves it
    // when it has no valid record to save.
    DWORD m_nFirst = 0x100000;
    DWORD m_nSecond = 0x100000;
    // Pairs of display id and record number, in order of arrival. The tests pump the message queue
    // before counting, so that notices still waiting in it are counted too.
    std::vector<std::pair<int, DWORD>> m_notices;
};

// Gives each test a register holding Rex and Max and their "d-uniq" index. The dialog is not made
// here: a test that needs one calls Open with the flags it wants, and some tests use a selector
// with no dialog at all.
class RecordSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
        m_rex = m_doc.AddStored("Rex");
        m_max = m_doc.AddStored("Max");
        m_index = m_doc.m_register.FindIndex("d-uniq");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_index
        // without checking it again.
        ASSERT_NE(m_index, nullptr);
        // The description is the noun put into the explanations, as in "There are no testers that
        // may be validly used in this situation."
        m_index->m_strDescription = "testers";
    }
    // The window goes before the dialog object that handles its messages. The real box procedure
    // comes back last, so a prompt raised while the dialog closes is still captured. m_dlg is null
    // in a test that never called Open.
    void TearDown() override
    {
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        SetPromptMessageBoxProc(m_previousBox);
    }

    // Opens the dialog in two stages: both selectors are set up with Init while there are no
    // windows, and they are joined to their controls once the dialog exists. The first gets no
    // none text and falls back to "Click here to select"; the second is given "(none)", so a test
    // can tell the two apart.
    void Open(DWORD firstFlags, DWORD secondFlags)
    {
        m_record = m_doc.m_register.GetRecord(m_rex);
        m_dlg = std::make_unique<CTwoSelectorsDlg>(m_record);
        m_dlg->m_first.Init(m_dlg.get(), kDisplay, &m_doc.m_register, firstFlags, 0, 0, nullptr, "d-uniq", nullptr);
        m_dlg->m_second.Init(m_dlg.get(), kOther, &m_doc.m_register, secondFlags, 0, 0, "(none)", "d-uniq", nullptr);
        // These are plain pointers to members of the dialog object, so they stay valid exactly as
        // long as the dialog does.
        m_dlg->CRecordSelectorDlg::m_selectors = {&m_dlg->m_first, &m_dlg->m_second};
        ASSERT_TRUE(m_dlg->CreateIndirect(SelectorTemplate()));
        // AfterInit has to follow CreateIndirect, because the template's controls do not exist
        // before it.
        m_dlg->m_first.AfterInit(m_dlg.get(), kDisplay);
        m_dlg->m_second.AfterInit(m_dlg.get(), kOther);
    }
    // Turns a control's screen rectangle into the dialog's client coordinates, the ones in which a
    // selector keeps m_rectFrame. The id must be that of a control in the template, as the result
    // of GetDlgItem is used unchecked.
    CRect ClientRect(int id)
    {
        CRect r;
        m_dlg->GetDlgItem(id)->GetWindowRect(&r);
        m_dlg->ScreenToClient(&r);
        return r;
    }

    CEntryTestDoc m_doc;
    LONG m_rex = -1;
    LONG m_max = -1;
    CRecordIndex* m_index = nullptr;
    CRecord* m_record = nullptr;
    std::unique_ptr<CTwoSelectorsDlg> m_dlg;
    PromptMessageBoxProc m_previousBox = nullptr;
};

// Sends several record numbers through a load and a save. A number that no longer leads to a
// record is shown as no choice and saved as 0x100000, so a stale link does not survive the round
// trip.
TEST_F(RecordSelectorTest, ShowsTheRecordOrTheNoneTextAndSavesWhatItShows)
{
    const LONG gone = m_doc.AddStored("Gone");
    // The deletion has to succeed before the dialog opens; otherwise the third case would find the
    // record and show "Gone".
    ASSERT_TRUE(m_doc.m_register.DeleteRecordByNumber(gone, 0x100000));
    Open(kSelectorDetails | kSelectorCanAdd, kSelectorNoDetailsButton | kSelectorNoNewButton);
    struct Case {
        DWORD loaded;
        const char* shown;
        DWORD saved;
    };
    const Case cases[] = {
        {DWORD(m_max), "Max", DWORD(m_max)},
        {0x100000, "Click here to select", 0x100000},
        {DWORD(gone), "Click here to select", 0x100000}, // deleted since
        {0x123456, "Click here to select", 0x100000},    // out of range
    };
    for (const Case& c : cases) {
        m_dlg->m_nFirst = c.loaded;
        m_dlg->UpdateData(FALSE);
        EXPECT_EQ(GetText(m_dlg.get(), kDisplay), c.shown) << c.loaded;
        // Overwriting the member proves that the save wrote it. Without this line the case that
        // loads Max and expects Max back would pass even if UpdateData(TRUE) did nothing.
        m_dlg->m_nFirst = 7;
        ASSERT_TRUE(m_dlg->UpdateData(TRUE));
        EXPECT_EQ(m_dlg->m_nFirst, c.saved) << c.loaded;
    }
    EXPECT_EQ(GetText(m_dlg.get(), kOther), "(none)");
}

// Separates a record loaded by the program, which stays silent, from a choice made by the user,
// which sets m_bChanged and sends a notice.
TEST_F(RecordSelectorTest, OnlyTheUsersChoicesAreAnnounced)
{
    Open(0, 0);
    m_dlg->m_nFirst = DWORD(m_max);
    m_dlg->UpdateData(FALSE);
    // Pumping comes before the check for silence, since a notice still in the queue would
    // otherwise be missed.
    VlPumpPendingMessages();
    EXPECT_TRUE(m_dlg->m_notices.empty());
    EXPECT_FALSE(m_dlg->m_first.m_bChanged);
    // The "X" button clears the choice, marks it changed and tells the dialog once.
    m_dlg->m_first.ClearChoice();
    VlPumpPendingMessages();
    ASSERT_EQ(m_dlg->m_notices.size(), 1u);
    EXPECT_EQ(m_dlg->m_notices[0], std::make_pair(int(kDisplay), DWORD(0x100000)));
    EXPECT_TRUE(m_dlg->m_first.m_bChanged);
    EXPECT_EQ(GetText(m_dlg.get(), kDisplay), "Click here to select");
    // Clearing again changes nothing and says nothing.
    m_dlg->m_first.ClearChoice();
    VlPumpPendingMessages();
    EXPECT_EQ(m_dlg->m_notices.size(), 1u);
}

// A selector's frame runs from the top left of its display to the bottom right of the last control
// it took. It therefore ends at the star button for the first selector, but at the "X" for the
// second, whose flags drop the other two buttons.
TEST_F(RecordSelectorTest, ControlsTakenFromTheTemplateAndTheFrame)
{
    Open(0, kSelectorNoDetailsButton | kSelectorNoNewButton);
    EXPECT_TRUE(m_dlg->m_first.m_display.GetSafeHwnd());
    EXPECT_TRUE(m_dlg->m_first.m_clearButton.GetSafeHwnd());
    EXPECT_TRUE(m_dlg->m_first.m_detailsButton.GetSafeHwnd());
    EXPECT_TRUE(m_dlg->m_first.m_newButton.GetSafeHwnd());
    // Without the last two buttons only the display and the "X" are taken; the window
    // after them stays the dialog's.
    EXPECT_TRUE(m_dlg->m_second.m_clearButton.GetSafeHwnd());
    // GetSafeHwnd gives null for a control object with no window attached, which here means that
    // the selector took no control for it.
    EXPECT_FALSE(m_dlg->m_second.m_detailsButton.GetSafeHwnd());
    EXPECT_FALSE(m_dlg->m_second.m_newButton.GetSafeHwnd());
    CRect expected(ClientRect(kDisplay).TopLeft(), ClientRect(kNew).BottomRight());
    // Moves each side out by 2, so the frame is 4 wider and 4 higher than the controls it
    // surrounds.
    expected.InflateRect(2, 2);
    EXPECT_EQ(m_dlg->m_first.m_rectFrame, expected);
    CRect second(ClientRect(kOther).TopLeft(), ClientRect(kOtherClear).BottomRight());
    second.InflateRect(2, 2);
    EXPECT_EQ(m_dlg->m_second.m_rectFrame, second);
}

// Walks one selector through no choice, a choice, nothing left to choose and disabled. The states
// of the buttons are worked out by UpdateControlsUI, so it is called after each change and before
// the checks.
TEST_F(RecordSelectorTest, ButtonsFollowTheChoice)
{
    Open(kSelectorDetails | kSelectorCanAdd, 0);
    m_dlg->m_nFirst = 0x100000;
    m_dlg->UpdateData(FALSE);
    m_dlg->UpdateControlsUI();
    CRecordSelectorField& s = m_dlg->m_first;
    EXPECT_TRUE(s.m_display.IsWindowEnabled());
    // With no choice there is nothing to clear and nothing to show details of, while picking a
    // record or adding one remains possible.
    EXPECT_FALSE(s.m_clearButton.IsWindowEnabled());
    EXPECT_FALSE(s.m_detailsButton.IsWindowEnabled());
    EXPECT_TRUE(s.m_newButton.IsWindowEnabled());
    s.SetRecord(DWORD(m_max));
    m_dlg->UpdateControlsUI();
    EXPECT_TRUE(s.m_clearButton.IsWindowEnabled());
    EXPECT_TRUE(s.m_detailsButton.IsWindowEnabled());
    // Every record excluded: nothing to choose from.
    s.m_excludedRecords.Add(DWORD(m_rex));
    s.m_excludedRecords.Add(DWORD(m_max));
    m_dlg->UpdateControlsUI();
    // Max is still the chosen record at this point: the display follows whether the list has
    // anything to offer, not whether something is chosen.
    EXPECT_FALSE(s.m_display.IsWindowEnabled());
    // The star button was usable even with no choice; switching the whole selector off disables it
    // as well.
    s.m_bEnabled = FALSE;
    m_dlg->UpdateControlsUI();
    EXPECT_FALSE(s.m_newButton.IsWindowEnabled());
}

// PrepareDropList fills in a request and opens no window, so the position, size and starting
// record of the list can be compared directly.
TEST_F(RecordSelectorTest, TheListOpensBelowTheDisplayFromTheChosenRecord)
{
    Open(kSelectorFirstColumnOnly, 0);
    CRecordSelectorField& s = m_dlg->m_first;
    // The default record decides where the list starts while nothing is chosen. Once SetRecord has
    // chosen Max below, the choice takes its place.
    s.m_nDefaultRecord = DWORD(m_rex);
    RecordDropListRequest request;
    // The first argument is the typed character, handed on as firstChar. The second selects the
    // position: 0 puts the list at the display's bottom left corner, and 2, used further down, at
    // the display's centre.
    ASSERT_TRUE(s.PrepareDropList('r', 0, FALSE, request));
    CRect display, last;
    s.m_display.GetWindowRect(&display);
    s.m_newButton.GetWindowRect(&last);
    EXPECT_EQ(request.index, m_index);
    EXPECT_EQ(request.position, CPoint(display.left, display.bottom));
    EXPECT_EQ(request.flipAnchor, CPoint(display.left, display.top));
    // At least as wide as the selector's controls and the type's share of the screen, no wider.
    const int span = last.right - display.left;
    // The share is a fraction of the screen width, rounded to the nearest pixel. For example, a
    // fraction of 0.25 on a screen 1920 wide gives 480: a span of 300 would then yield a width of
    // 480, and a span of 600 a width of 600.
    const int share = int(std::lround(GetSystemMetrics(SM_CXSCREEN) * Table().m_dDropDownWidth));
    EXPECT_EQ(request.width, span > share ? span : share);
    EXPECT_EQ(request.maxHeight, GetSystemMetrics(SM_CYSCREEN) / 2);
    EXPECT_EQ(request.startRecord, DWORD(m_rex)); // no choice: the default record
    EXPECT_EQ(request.firstChar, 'r');
    EXPECT_TRUE(request.firstColumnOnly);
    s.SetRecord(DWORD(m_max));
    ASSERT_TRUE(s.PrepareDropList(0, 2, FALSE, request));
    EXPECT_EQ(request.startRecord, DWORD(m_max));
    EXPECT_EQ(request.position, display.CenterPoint());
    EXPECT_TRUE(g_boxes.empty());
}

// Checks four explanations. The wording depends on whether the register has records that are all
// excluded or has none, whether the restricted or the full list was asked for, and whether the
// selector may add records.
TEST_F(RecordSelectorTest, NothingToChooseIsExplained)
{
    // A second index over the same records, described as the known ones.
    CRecordIndex* known = m_index;
    known->m_strName = "known";
    // The existing index was renamed first, which frees the name "d-uniq" for the one created
    // here. The check that full differs from known confirms that FindIndex now returns the new
    // index.
    m_doc.m_register.m_pPrototype->CreateStandardIndexes(&m_doc.m_register);
    CRecordIndex* full = m_doc.m_register.FindIndex("d-uniq");
    ASSERT_NE(full, known);
    full->m_strDescription = "testers";
    known->m_strDescription = "known testers";

    Open(0, 0);
    CRecordSelectorField& s = m_dlg->m_first;
    // Sets the first selector up again, now with "known" as its restricted index and with the
    // right to add. Open had passed neither.
    s.Init(m_dlg.get(), kDisplay, &m_doc.m_register, kSelectorCanAdd, 0, 0, nullptr, "d-uniq", "known");
    s.m_excludedRecords.Add(DWORD(m_rex));
    s.m_excludedRecords.Add(DWORD(m_max));
    RecordDropListRequest request;
    // FALSE asks for the restricted list, as a plain click does, and TRUE for the full one, as
    // with SHIFT held down. Both fail because the two records of the register are excluded.
    EXPECT_FALSE(s.PrepareDropList(0, 0, FALSE, request));
    EXPECT_FALSE(s.PrepareDropList(0, 0, TRUE, request));
    // This ending appears because of kSelectorCanAdd. The selector on the empty register below has
    // no flags, and its texts end without it.
    const std::string add = "\n\nTo add a new tester you could click the * button (on the right).";
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0],
              "There are no known testers that may be validly used in this situation.\n\nIf instead you "
              "want to select an entry from the list of all testers, click here again but this time with "
              "the SHIFT key held down." +
                  add);
    EXPECT_EQ(g_boxes[1], "There are no testers that may be validly used in this situation." + add);

    // An empty register: nothing set up.
    CEntryTestDoc empty;
    CRecordIndex* emptyFull = empty.m_register.FindIndex("d-uniq");
    emptyFull->m_strDescription = "testers";
    emptyFull->m_strName = "known";
    empty.m_register.m_pPrototype->CreateStandardIndexes(&empty.m_register);
    empty.m_register.FindIndex("d-uniq")->m_strDescription = "testers";
    emptyFull->m_strDescription = "known testers";
    CRecordSelectorField alone;
    // There is no dialog and no display here: the refusal is reached without any window to place
    // the list against.
    alone.Init(nullptr, 0, &empty.m_register, 0, 0, 0, nullptr, "d-uniq", "known");
    // Drops the two earlier texts, so that the indexes below count from the first box of the empty
    // register.
    g_boxes.clear();
    EXPECT_FALSE(alone.PrepareDropList(0, 0, FALSE, request));
    EXPECT_FALSE(alone.PrepareDropList(0, 0, TRUE, request));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0],
              "There are no known testers currently set up.\n\nTo select an entry from the list of all "
              "testers, click here again but this time with the SHIFT key held down.");
    EXPECT_EQ(g_boxes[1], "There are no testers currently set up.");
}

// Two selectors show the same record while its name changes in the register. The commit alone
// leaves the old text in place; NotifyRecordChanged is what makes both read the record again.
TEST_F(RecordSelectorTest, AChangedRecordRefreshesEverySelectorShowingIt)
{
    Open(0, 0);
    m_dlg->m_nFirst = DWORD(m_max);
    m_dlg->m_nSecond = DWORD(m_max);
    m_dlg->UpdateData(FALSE);
    // A stored record is altered through a clone: open a set of changes, take the clone, edit it,
    // then end the record change and commit, both with TRUE to keep the edit.
    m_doc.BeginChanges(0);
    CRecord* clone = m_doc.m_register.BeginRecordChange(m_max);
    clone->SetText(kName, "Maximus");
    m_doc.m_register.EndRecordChange(clone, TRUE);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(GetText(m_dlg.get(), kDisplay), "Max");
    NotifyRecordChanged(&m_doc.m_register, DWORD(m_max));
    EXPECT_EQ(GetText(m_dlg.get(), kDisplay), "Maximus");
    EXPECT_EQ(GetText(m_dlg.get(), kOther), "Maximus");
}

// ExcludeRecordAndDescendants starts from one record and goes down through those whose given link
// leads to it, generation by generation: from Rex to Pup, and from Pup to Tiny.
TEST_F(RecordSelectorTest, AParentSelectorNeverOffersTheRecordOrItsDescendants)
{
    // Rex sired Pup, Pup sired Tiny (three generations); Max is unrelated.
    auto sire = [this](LONG child, LONG parent) {
        // Each link is committed before the lambda returns, so the register already holds it when
        // the descendants are looked up.
        m_doc.BeginChanges(0);
        CRecord* clone = m_doc.m_register.BeginRecordChange(child);
        clone->SetLink(kSire, DWORD(parent));
        m_doc.m_register.EndRecordChange(clone, TRUE);
        m_doc.CommitChanges(TRUE, nullptr);
    };
    const LONG pup = m_doc.AddStored("Pup");
    const LONG tiny = m_doc.AddStored("Tiny");
    sire(pup, m_rex);
    sire(tiny, pup);
    CRecordSelectorField s;
    s.Init(nullptr, 0, &m_doc.m_register, 0, 0, 0, nullptr, "d-uniq", nullptr);
    // The list names the link fields to follow. Here it is kSire alone, the field that the lambda
    // above sets.
    s.ExcludeRecordAndDescendants(DWORD(m_rex), {kSire});
    std::vector<DWORD> excluded;
    for (DWORD i = 0; i < s.m_excludedRecords.GetCount(); ++i)
        excluded.push_back(s.m_excludedRecords.GetAt(i));
    // Sorting keeps the test independent of the order in which records are excluded. The expected
    // list then relies on Rex, Pup and Tiny having ascending numbers, in the order they were
    // stored.
    std::sort(excluded.begin(), excluded.end());
    EXPECT_EQ(excluded, (std::vector<DWORD>{DWORD(m_rex), DWORD(pup), DWORD(tiny)}));
    // Max is still offered; once he is excluded too there is nothing to choose.
    EXPECT_TRUE(s.AnySelectableRecord(m_index));
    s.m_excludedRecords.Add(DWORD(m_max));
    EXPECT_FALSE(s.AnySelectableRecord(m_index));
    // From the youngest only the youngest goes.
    CRecordSelectorField young;
    young.Init(nullptr, 0, &m_doc.m_register, 0, 0, 0, nullptr, "d-uniq", nullptr);
    young.ExcludeRecordAndDescendants(DWORD(tiny), {kSire});
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(young.m_excludedRecords.GetCount(), 1u);
    EXPECT_EQ(young.m_excludedRecords.GetAt(0), DWORD(tiny));
}

// AddNew runs the entry sheet as a modal dialog, so the script has to be ready beforehand: its
// handler fills in the name and presses OK from inside the call.
TEST_F(RecordSelectorTest, TheStarButtonAddsARecordAndChoosesIt)
{
    Open(kSelectorDetails | kSelectorCanAdd, 0);
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&caption](CDialog* d) {
        auto* sheet = dynamic_cast<CRecordSheetBase*>(d);
        // A failure here returns from the handler, not from the test, and keeps the lines after it
        // from using a null sheet.
        ASSERT_NE(sheet, nullptr);
        CString text;
        sheet->GetWindowText(text);
        caption = text.GetString();
        sheet->m_pRecord->SetText(kName, "Newcomer");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_dlg->m_first.AddNew();
    // Shows that the handler really ran; without this, a sheet that never opened would surface
    // only as a wrong caption.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(caption, "New Tester");
    const DWORD added = m_dlg->m_first.m_nRecord;
    ASSERT_NE(added, 0x100000u);
    EXPECT_EQ(GetText(m_dlg.get(), kDisplay), "Newcomer");
    EXPECT_TRUE(m_dlg->m_first.m_bChanged);
    VlPumpPendingMessages();
    // Adding counts as a choice by the user: it brings one notice, which carries the number of the
    // new record.
    ASSERT_EQ(m_dlg->m_notices.size(), 1u);
    EXPECT_EQ(m_dlg->m_notices[0].second, added);
}

// Both selectors show Max, and the edit is made through the first. The test does not call
// NotifyRecordChanged, so the second can only be up to date if ShowDetails spreads the change
// itself.
TEST_F(RecordSelectorTest, DetailsChangedThroughOneSelectorShowInBoth)
{
    Open(kSelectorDetails, 0);
    m_dlg->m_nFirst = DWORD(m_max);
    m_dlg->m_nSecond = DWORD(m_max);
    m_dlg->UpdateData(FALSE);
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&caption](CDialog* d) {
        auto* sheet = dynamic_cast<CRecordSheetBase*>(d);
        ASSERT_NE(sheet, nullptr);
        CString text;
        sheet->GetWindowText(text);
        caption = text.GetString();
        sheet->m_pRecord->SetText(kName, "Maximilian");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_dlg->m_first.ShowDetails();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(caption, "Tester Details");
    EXPECT_EQ(GetText(m_dlg.get(), kDisplay), "Maximilian");
    EXPECT_EQ(GetText(m_dlg.get(), kOther), "Maximilian");
    // The details of no record: a refusal, no window.
    m_dlg->m_first.ClearChoice();
    // A script with no handler serves as a witness: had ShowDetails opened a dialog, Seen would
    // list it.
    VlDialogScript none;
    m_dlg->m_first.ShowDetails();
    EXPECT_TRUE(none.Seen().empty());
}

// Find returns -1 when the text is absent, so NE means that the sentence is in the hint and EQ
// that it was left out. The second selector has neither a details nor a star button, and its hint
// must not mention them.
TEST_F(RecordSelectorTest, HintsNameTheLinkAndOmitMissingButtons)
{
    Open(0, kSelectorNoDetailsButton | kSelectorNoNewButton);
    const CString first = m_dlg->m_hints.GetHint(&m_dlg->m_first.m_display);
    EXPECT_NE(first.Find("Click here to select the sire from a list of existing records."), -1);
    EXPECT_NE(first.Find("To view/modify the details of the selected sire"), -1);
    EXPECT_NE(first.Find("click over the asterisk(*)"), -1);
    EXPECT_EQ(m_dlg->m_hints.GetHint(&m_dlg->m_first.m_clearButton), "Click here to clear the sire.");
    const CString second = m_dlg->m_hints.GetHint(&m_dlg->m_second.m_display);
    EXPECT_EQ(second.Find("details of the selected"), -1);
    EXPECT_EQ(second.Find("asterisk"), -1);
}

} // namespace

namespace {

// The drop-down list a selector opened: the window that has the focus once it is open.
CRecordDropList* OpenList()
{
    // Pumping first lets the opening finish and the focus settle. The cast gives null when the
    // focus is elsewhere or nowhere, so callers assert on the result before using it.
    VlPumpPendingMessages();
    return dynamic_cast<CRecordDropList*>(CWnd::GetFocus());
}

} // namespace

TEST_F(RecordSelectorTest, ALetterDropsTheListAndEnterChoosesOnceForTheDialog)
{
    Open(0, 0);
    // The dialog was created hidden; it is shown here before focus and real key input are tried.
    m_dlg->ShowWindow(SW_SHOW);
    CRecordSelectorField& s = m_dlg->m_first;
    s.m_display.SetFocus();
    s.m_display.SendMessage(WM_CHAR, 'm', 0);
    // The flag is already set when SendMessage returns, before the queue has been pumped.
    EXPECT_TRUE(s.m_display.m_bListOpen);
    CRecordDropList* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The typed letter searched the list: Max is current.
    EXPECT_EQ(list->m_nSelectedRecord, m_max);
    EXPECT_EQ(std::string(list->m_strTyped.GetString()), "m");
    VlSendKey(list, VK_RETURN);
    VlPumpPendingMessages();
    EXPECT_FALSE(s.m_display.m_bListOpen);
    EXPECT_EQ(s.m_nRecord, DWORD(m_max));
    EXPECT_EQ(GetText(m_dlg.get(), kDisplay), "Max");
    EXPECT_TRUE(s.m_bChanged);
    ASSERT_EQ(m_dlg->m_notices.size(), 1u) << "one choice, one notice";
    EXPECT_EQ(m_dlg->m_notices[0], std::make_pair(int(kDisplay), DWORD(m_max)));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RecordSelectorTest, EscapeClosesTheListWithoutAChoice)
{
    Open(0, 0);
    m_dlg->ShowWindow(SW_SHOW);
    CRecordSelectorField& s = m_dlg->m_first;
    s.SetRecord(DWORD(m_rex));
    // Clears away whatever the setup caused, so that the empty list of notices at the end speaks
    // for the list and Escape alone.
    VlPumpPendingMessages();
    m_dlg->m_notices.clear();
    // A click on the display opens the list at the chosen record.
    CRect face;
    s.m_display.GetClientRect(&face);
    VlSendMouseClick(&s.m_display, face.CenterPoint());
    EXPECT_TRUE(s.m_display.m_bListOpen);
    CRecordDropList* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_nSelectedRecord, m_rex);
    VlSendKey(list, VK_DOWN);
    VlSendKey(list, VK_ESCAPE);
    VlPumpPendingMessages();
    EXPECT_FALSE(s.m_display.m_bListOpen);
    EXPECT_EQ(s.m_nRecord, DWORD(m_rex));
    EXPECT_FALSE(s.m_bChanged);
    EXPECT_TRUE(m_dlg->m_notices.empty());
    // The display can open it again.
    s.m_display.SendMessage(WM_CHAR, ' ', 0);
    // A space opens the list just as a letter does. This also shows that Escape reset the open
    // state, which would otherwise still claim a list.
    EXPECT_TRUE(s.m_display.m_bListOpen);
    list = OpenList();
    ASSERT_NE(list, nullptr);
    VlSendKey(list, VK_ESCAPE);
    VlPumpPendingMessages();
    EXPECT_FALSE(s.m_display.m_bListOpen);
}

// The box has the plain wording: this selector was given no restricted index, so there is no
// advice about SHIFT, and it may not add records, so there is no advice about the star button.
TEST_F(RecordSelectorTest, WithEveryRecordExcludedTheDisplayExplainsInsteadOfOpening)
{
    Open(0, 0);
    m_dlg->ShowWindow(SW_SHOW);
    CRecordSelectorField& s = m_dlg->m_first;
    s.m_excludedRecords.Add(DWORD(m_rex));
    s.m_excludedRecords.Add(DWORD(m_max));
    s.m_display.SendMessage(WM_CHAR, 'r', 0);
    EXPECT_FALSE(s.m_display.m_bListOpen);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"There are no testers that may be validly used in this situation."}));
}

// A parent list greys the animal itself and its descendants: a click on a greyed name,
// single or double, chooses nothing (not the current row instead); the list stays open, the
// field keeps what it showed, and the keyboard still chooses a name that may be chosen.
TEST_F(RecordSelectorTest, AClickOnAGreyedNameChoosesNothingAndTheListStaysOpen)
{
    Open(0, 0);
    m_dlg->ShowWindow(SW_SHOW);
    CRecordSelectorField& s = m_dlg->m_first;
    // In the list's order: Max, Pup, Rex. Rex is the record itself and Pup his son.
    const LONG pup = m_doc.AddStored("Pup");
    // The exclusions are added by hand, giving the same state as a parent selector without setting
    // up any links.
    s.m_excludedRecords.Add(DWORD(m_rex));
    s.m_excludedRecords.Add(DWORD(pup));
    VlPumpPendingMessages();
    m_dlg->m_notices.clear();
    // Starting with no choice makes a wrong one visible: a click that fell back to the current row
    // would put Max in the field.
    ASSERT_EQ(s.m_nRecord, 0x100000u);
    CRect face;
    s.m_display.GetClientRect(&face);
    VlSendMouseClick(&s.m_display, face.CenterPoint());
    CRecordDropList* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCurrent(), 0) << "Max, the first name that may be chosen";
    // Rows count from 0, so 2 is Rex and 1 is Pup. Both are tried against the same open list,
    // which must therefore survive the first round.
    for (int greyed : {2, 1}) {
        ASSERT_FALSE(list->IsItemSelectable(greyed));
        CRect row;
        ASSERT_TRUE(list->GetItemRect(row, greyed, FALSE));
        VlSendMouseClick(list, CPoint(row.left + 5, row.CenterPoint().y));
        VlPumpPendingMessages();
        // The same spot again, this time sent as a double click. The queue is pumped after each
        // click, so a delayed choice or closing would show up in the checks below.
        VlSendMouseClick(list, CPoint(row.left + 5, row.CenterPoint().y), false, true);
        VlPumpPendingMessages();
        EXPECT_TRUE(s.m_display.m_bListOpen) << "row " << greyed;
        // Comparing the pointer shows that this very list still has the focus, not merely that
        // some list does.
        ASSERT_EQ(OpenList(), list) << "the list keeps the keyboard";
        EXPECT_EQ(list->GetCurrent(), 0) << "row " << greyed;
        EXPECT_EQ(s.m_nRecord, 0x100000u) << "row " << greyed;
        EXPECT_EQ(GetText(m_dlg.get(), kDisplay), kSelectorNoneText);
        EXPECT_TRUE(m_dlg->m_notices.empty());
    }
    // Down passes over both greyed names: nothing further to go to, Max stays and Enter
    // chooses him.
    VlSendKey(list, VK_DOWN);
    EXPECT_EQ(list->GetCurrent(), 0);
    VlSendKey(list, VK_RETURN);
    VlPumpPendingMessages();
    EXPECT_FALSE(s.m_display.m_bListOpen);
    EXPECT_EQ(s.m_nRecord, DWORD(m_max));
    EXPECT_TRUE(g_boxes.empty());
}
