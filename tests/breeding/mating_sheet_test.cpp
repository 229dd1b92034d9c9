// The mating entry sheet: a new mating starts today with the preferred days in "Ready
// after"; dates out of order are refused with their own messages (equal dates pass);
// "Ready after" takes 0 to 1000 days or nothing; a locked parent's selector is disabled.
#include "animals/entry/animal_record_sheet.h"
#include "breeding/entry/mating_sheet.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/breeding/mating_fixture.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <string>
#include <vector>

using namespace matings;

namespace {

// Runs the mating sheet as a user would, but from a script. RunNew opens a change on the document,
// adds a record, and lets a callback fill the General page and press OK inside the sheet's own
// modal loop. It then finishes the record and commits or drops the change by the sheet's result.
// Message boxes are diverted to CaptureBox, and the list it fills serves twice: the tests read the
// wording from it, and RunNew takes its growth as the sign that OK was refused. The list outlives
// a test, so it is cleared between tests and before cases that read its front.
std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    // A null text is still recorded, as an empty string, because RunNew counts entries to notice
    // that a box came up.
    Boxes().push_back(text ? text : "");
    return IDYES;
}

class MatingSheetTest : public MatingTest {
protected:
    // The box handler is program-wide, so the one found here is kept and put back by TearDown
    // before the base fixture goes.
    void SetUp() override
    {
        MatingTest::SetUp();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        Boxes().clear();
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousBox);
        MatingTest::TearDown();
    }
    // Opens the sheet over a new mating (preset by the step), lets act type into the
    // General page and presses OK; when OK is refused, Cancel. The result of the sheet.
    int RunNew(const std::function<void(CRecord&)>& preset, const std::function<void(CMatingPage&)>& act,
               DWORD flags = 0, std::string* readyShown = nullptr, bool* fatherEnabled = nullptr)
    {
        // The change is opened before the record is added, so that the CommitChanges below can
        // keep or drop the addition as one step.
        m_doc->BeginChanges(0);
        CRecord* record = Matings().AddRecord(nullptr, nullptr, 0, nullptr);
        if (preset)
            preset(*record);
        // The number is noted now; the tests use it to fetch the stored record after the sheet is
        // gone.
        m_added = DWORD(record->m_nRecordNumber);
        int result = 0;
        {
            // The inner scope ends the sheet and its script before FinishNewRecord deals with the
            // record they were working on.
            CMatingSheet sheet(record, TRUE, flags, "Mating", nullptr);
            VlDialogScript script;
            // The script must be in place before RunEntry, since its callback runs inside that
            // call, while the sheet is open.
            script.OnDialog([&](CDialog*) {
                CMatingPage& page = sheet.m_matingPage;
                // Read before act types anything, so this is what the sheet itself put in the
                // field.
                if (readyShown) {
                    CString text;
                    page.GetDlgItemText(CMatingPage::IDC_READY_IN, text);
                    *readyShown = text.GetString();
                }
                if (fatherEnabled)
                    *fatherEnabled = page.GetDlgItem(CMatingPage::IDC_FATHER)->IsWindowEnabled();
                if (act)
                    act(page);
                // A refused OK shows its message and leaves the sheet open: then Cancel.
                const std::size_t shown = Boxes().size();
                // SendMessage returns after OK has been handled, so a message raised by a refusal
                // is already in the list on the next line. Without the Cancel that follows, a
                // refused sheet would stay open and RunEntry would not return.
                sheet.SendMessage(WM_COMMAND, IDOK, 0);
                if (Boxes().size() > shown)
                    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
            });
            result = sheet.RunEntry();
        }
        // The record is finished first and the change closed after it. A result of 0, as after
        // Cancel, commits with FALSE.
        Matings().FinishNewRecord(record, result);
        m_doc->CommitChanges(result != 0, nullptr);
        return result;
    }
    static void Type(CMatingPage& page, int control, const char* text) { page.SetDlgItemText(control, text); }

    DWORD m_added = N;
    PromptMessageBoxProc m_previousBox = nullptr;
};

TEST_F(MatingSheetTest, NewMatingStartsTodayWithThePreferredDays)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    // Set before the sheet opens. Nothing types into the field in this test, so the 35 seen on the
    // page and in the record can come only from here.
    DefaultDaysReadyWhen = 35;
    std::string ready;
    ASSERT_EQ(RunNew(
                  [&](CRecord& r) {
                      r.SetLink(kMatingFieldFather, sire);
                      r.SetLink(kMatingFieldMother, dam);
                  },
                  nullptr, 0, &ready),
              1)
        << (Boxes().empty() ? "" : Boxes().front());
    EXPECT_EQ(ready, "35");
    CRecord* stored = Matings().GetRecord(LONG(m_added));
    DateValue today;
    today.SetToday();
    EXPECT_EQ(stored->GetDateOr(kMatingFieldStartDate, DateValue()).Compare(today), 0);
    EXPECT_STREQ(stored->GetTextOr(kMatingFieldReadyIn, "").GetString(), "35");
}

TEST_F(MatingSheetTest, DatesOutOfOrderAreRefused)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const auto parents = [&](CRecord& r) {
        r.SetLink(kMatingFieldFather, sire);
        r.SetLink(kMatingFieldMother, dam);
    };
    // Each date pair keeps its order whether read day first or month first. In the third case the
    // birth lies after the start but before the end, so the end is what it breaks; in the fourth
    // there is no end, so the birth is held against the start.
    const struct {
        const char* start;
        const char* end;
        const char* born;
        const char* message; // null: accepted
    } cases[] = {
        {"10/03/2025", "09/03/2025", "", kMatingEndBeforeStartText},
        {"10/03/2025", "10/03/2025", "", nullptr},
        {"01/03/2025", "10/03/2025", "05/03/2025", kMatingBirthBeforeEndText},
        {"10/03/2025", "", "09/03/2025", kMatingBirthBeforeStartText},
        {"10/03/2025", "12/03/2025", "12/03/2025", nullptr},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that front() is this case's first message and not one left from
        // the case before.
        Boxes().clear();
        const int result = RunNew(parents, [&](CMatingPage& page) {
            Type(page, CMatingPage::IDC_START_DATE, c.start);
            Type(page, CMatingPage::IDC_END_DATE, c.end);
            Type(page, CMatingPage::IDC_DATE_OF_BIRTH, c.born);
        });
        if (c.message) {
            EXPECT_EQ(result, 0) << c.start << " " << c.end << " " << c.born;
            ASSERT_FALSE(Boxes().empty());
            // The message constants hold vocabulary terms, so they are expanded before being
            // compared with what was shown.
            EXPECT_EQ(Boxes().front(), ExpandedTerms(c.message).GetString());
        } else {
            EXPECT_EQ(result, 1) << c.start << " " << c.end << " " << c.born;
        }
    }
}

TEST_F(MatingSheetTest, ReadyAfterTakesZeroToAThousandDays)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const auto parents = [&](CRecord& r) {
        r.SetLink(kMatingFieldFather, sire);
        r.SetLink(kMatingFieldMother, dam);
    };
    // 1000 and 1001 stand on either side of the upper limit, and the empty text shows that a
    // missing number is accepted as well as 0.
    const struct {
        const char* typed;
        int result;
    } cases[] = {{"0", 1}, {"1000", 1}, {"1001", 0}, {"", 1}};
    for (const auto& c : cases) {
        Boxes().clear();
        EXPECT_EQ(RunNew(parents, [&](CMatingPage& page) { Type(page, CMatingPage::IDC_READY_IN, c.typed); }), c.result)
            << c.typed;
        if (!c.result) {
            // Stops the test here if no box came up, because front() on an empty vector is
            // undefined.
            ASSERT_FALSE(Boxes().empty());
            EXPECT_EQ(Boxes().front(), kMatingReadyInRangeText);
        }
    }
}

TEST_F(MatingSheetTest, LockedFatherCannotBeChanged)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    // Starts as the opposite of what the first run expects, and that run leaves it false for the
    // second, so neither check can pass unless the callback wrote the value. It is read before OK
    // is pressed, so whether the sheet accepts a mating without a mother does not matter.
    bool enabled = true;
    RunNew([&](CRecord& r) { r.SetLink(kMatingFieldFather, sire); }, nullptr, kMatingLockFather, nullptr, &enabled);
    EXPECT_FALSE(enabled);
    RunNew([&](CRecord& r) { r.SetLink(kMatingFieldFather, sire); }, nullptr, 0, nullptr, &enabled);
    EXPECT_TRUE(enabled);
}

// An animal added from a parent's selector opens with that parent's sheet icon: the
// father's new animal the male ancestor's icon, the mother's the female ancestor's.
TEST_F(MatingSheetTest, AParentAddedFromItsSelectorOpensWithThatParentsIcon)
{
    const struct {
        bool mother;
        UINT icon;
    } cases[] = {{false, 1554}, {true, 1552}};
    for (const auto& c : cases) {
        // RunNew handles one dialog; here a second opens on top of the first, so the same steps
        // are written out with two callbacks.
        m_doc->BeginChanges(0);
        CRecord* record = Matings().AddRecord(nullptr, nullptr, 0, nullptr);
        UINT icon = 0;
        {
            CMatingSheet sheet(record, TRUE, 0, "Mating", nullptr);
            VlDialogScript script;
            script.OnDialog([&](CDialog*) {
                CAncestorSelector& parent = c.mother ? sheet.m_matingPage.m_mother : sheet.m_matingPage.m_father;
                // The buttons come alive at the sheet's first idle moment.
                sheet.SendMessage(WM_KICKIDLE, 0, 0);
                EXPECT_TRUE(parent.m_newButton.IsWindowEnabled());
                // The click opens the animal sheet modally, so the second callback runs to its end
                // inside this call. Only then does the first go on to cancel the mating sheet.
                if (parent.m_newButton.IsWindowEnabled())
                    vl::testing::Click(&sheet.m_matingPage, parent.m_newButton.GetDlgCtrlID());
                sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
            });
            script.OnDialog([&](CDialog* d) {
                auto* animal = dynamic_cast<CAnimalRecordSheet*>(d);
                EXPECT_NE(animal, nullptr);
                if (animal)
                    icon = animal->CRecordFieldExchange::m_nIconId;
                d->SendMessage(WM_COMMAND, IDCANCEL, 0);
                // If Cancel did not end the animal sheet's modal loop, it is ended by force, so
                // that the click in the first callback can return.
                if (d->GetSafeHwnd() && d->ContinueModal())
                    d->EndDialog(IDCANCEL);
            });
            sheet.RunEntry();
            EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
            EXPECT_TRUE(script.Done());
        }
        // Both calls report a cancelled entry, so the next case starts without this record.
        Matings().FinishNewRecord(record, 0);
        m_doc->CommitChanges(FALSE, nullptr);
        // Still 0 if no animal sheet was seen, which matches neither expected icon.
        EXPECT_EQ(icon, c.icon) << (c.mother ? "mother" : "father");
    }
}

} // namespace
