// The trial mating entry sheet: four pages, the General page first; the father's and the
// mother's selectors show the pair and lock as the creation flags ask; a trial mating
// without a father or a mother is refused with the required-field message and the sheet
// stays open.
#include "breeding/trial_matings/trial_mating_sheet.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"
#include "ui/messages/message_functions.h"

#include <string>
#include <vector>

using namespace trials;

namespace {

std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    Boxes().push_back(text ? text : "");
    return IDOK;
}

struct Seen {
    bool fatherEnabled = true;
    bool motherEnabled = true;
    DWORD father = N;
    DWORD mother = N;
    int pages = 0;
    std::string firstPage;
    bool stayedOpen = false;
};

class TrialMatingSheetTest : public TrialMatingTest {
protected:
    void SetUp() override
    {
        TrialMatingTest::SetUp();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        Boxes().clear();
        m_sire = AddAnimal("Brannoch", kSexMale);
        m_dam = AddAnimal("Morwenna", kSexFemale);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousBox);
        TrialMatingTest::TearDown();
    }
    // Opens the sheet over the record, lets act work the General page, presses OK, and
    // Cancel when OK was refused. The result of the sheet.
    int Run(CRecord* record, BOOL isNew, DWORD flags, Seen& seen,
            const std::function<void(CTrialMatingPage&)>& act = nullptr)
    {
        CTrialMatingSheet sheet(record, isNew, flags, "Trial Mating", nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            CTrialMatingPage& page = sheet.m_trialMatingPage;
            seen.fatherEnabled = page.GetDlgItem(CTrialMatingPage::IDC_FATHER)->IsWindowEnabled();
            seen.motherEnabled = page.GetDlgItem(CTrialMatingPage::IDC_MOTHER)->IsWindowEnabled();
            seen.father = page.m_father.m_nRecord;
            seen.mother = page.m_mother.m_nRecord;
            seen.pages = sheet.GetPageCount();
            CString caption;
            page.GetWindowText(caption);
            seen.firstPage = caption.GetString();
            if (act)
                act(page);
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
            // A refused OK leaves the sheet open: then Cancel.
            seen.stayedOpen = sheet.ContinueModal() != FALSE;
            if (seen.stayedOpen)
                sheet.EndDialog(IDCANCEL);
        });
        return sheet.RunEntry();
    }
    int RunNew(DWORD flags, Seen& seen)
    {
        m_doc->BeginChanges(0);
        CRecord* record = Trials().AddRecord(nullptr, nullptr, 0, nullptr);
        record->SetLink(kTrialMatingFieldFather, m_sire);
        record->SetLink(kTrialMatingFieldMother, m_dam);
        const int result = Run(record, TRUE, flags, seen);
        Trials().FinishNewRecord(record, result);
        m_doc->CommitChanges(result != 0, nullptr);
        return result;
    }

    DWORD m_sire = N, m_dam = N;
    PromptMessageBoxProc m_previousBox = nullptr;
};

TEST_F(TrialMatingSheetTest, CreationFlagsLockTheParents)
{
    const struct {
        DWORD flags;
        bool father, mother;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_EQ(RunNew(c.flags, seen), IDOK) << c.flags;
        EXPECT_EQ(seen.fatherEnabled, c.father) << c.flags;
        EXPECT_EQ(seen.motherEnabled, c.mother) << c.flags;
    }
    EXPECT_EQ(Trials().m_allocated.GetCount(), 4);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrialMatingSheetTest, AnExistingTrialMatingShowsItsPairOnTheFirstOfFourPages)
{
    const DWORD n = AddTrial(m_sire, m_dam);
    m_doc->BeginChanges(0);
    CRecord* clone = Trials().BeginRecordChange(LONG(n));
    Seen seen;
    Run(clone, FALSE, 0, seen);
    Trials().EndRecordChange(clone, FALSE);
    m_doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(seen.father, m_sire);
    EXPECT_EQ(seen.mother, m_dam);
    EXPECT_EQ(seen.pages, 4);
    EXPECT_EQ(seen.firstPage, "&General");
}

TEST_F(TrialMatingSheetTest, ClearingAParentIsRefusedWithTheRequiredFieldMessage)
{
    const DWORD n = AddTrial(m_sire, m_dam);
    m_doc->BeginChanges(0);
    CRecord* clone = Trials().BeginRecordChange(LONG(n));
    Seen seen;
    const int result = Run(clone, FALSE, 0, seen, [](CTrialMatingPage& page) { page.m_mother.ClearChoice(); });
    Trials().EndRecordChange(clone, FALSE);
    m_doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(seen.stayedOpen);
    ASSERT_EQ(Boxes().size(), 1u);
    // The vivezud vocabulary calls the mother the dam.
    EXPECT_EQ(Boxes().front(), "The Dam field must be specified.");
    // The stored trial mating keeps its pair.
    EXPECT_EQ(Trial(n).GetParent(kTrialMatingFieldMother), m_dam);
}

} // namespace
