// Matings and trial matings find each other's registers by record type, not by position: in a
// database whose registers stand in another order (a register of another type before them, or
// one taken out), the mating's trial-mating lists, the trial mating's lists of matings and
// trial matings, Add Mating With Same Parents and adding an associated record from a
// ~animal~ reach the right registers.
#include "breeding/entry/mating_sheet.h"
#include "breeding/mating_related_lists.h"
#include "breeding/trial_matings/trial_mating_commands.h"
#include "breeding/trial_matings/trial_mating_related_lists.h"
#include "breeding/trial_matings/trial_mating_sheet.h"
#include "database/indexes/selection_criteria.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"

#include <set>
#include <string>

using namespace trials;

namespace {

class RegisterOrderTest : public TrialMatingTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* Layout() const override { return GetParam(); }
    void SetUp() override
    {
        TrialMatingTest::SetUp();
        m_ajax = AddAnimal("Ajax", kSexMale);
        m_bruno = AddAnimal("Bruno", kSexMale);
        m_bella = AddAnimal("Bella", kSexFemale);
        m_cora = AddAnimal("Cora", kSexFemale);
        m_mating = AddMating(m_ajax, m_bella);
        m_ajaxBella = AddTrial(m_ajax, m_bella);
        m_ajaxCora = AddTrial(m_ajax, m_cora);
        m_brunoBella = AddTrial(m_bruno, m_bella);
    }
    // The records of the list's base index that meet its conditions, and the list's caption;
    // "-" when the list does not apply.
    template <typename Record, typename Lists>
    std::pair<std::string, std::set<DWORD>> Related(Record& record, int list, Lists lists)
    {
        CSelectionCriteria criteria;
        CRecordIndex* base = nullptr;
        CString caption;
        std::set<DWORD> found;
        if (!lists(record, list, criteria, base, &caption))
            return {"-", found};
        for (LONG p = 0; p < base->GetCount(); ++p) {
            const LONG n = LONG(base->GetAt(p));
            if (criteria.Matches(*base->m_pRegister->GetRecord(n), VariantCurrent))
                found.insert(DWORD(n));
        }
        return {caption.GetString(), found};
    }
    std::pair<std::string, std::set<DWORD>> OfMating(int list)
    {
        auto* mating = dynamic_cast<CMatingRecord*>(Matings().GetRecord(LONG(m_mating)));
        return Related(*mating, list, GetMatingRelatedLists);
    }
    std::pair<std::string, std::set<DWORD>> OfTrial(DWORD trial, int list)
    {
        return Related(Trial(trial), list, GetTrialMatingRelatedLists);
    }

    DWORD m_ajax = N, m_bruno = N, m_bella = N, m_cora = N;
    DWORD m_mating = N, m_ajaxBella = N, m_ajaxCora = N, m_brunoBella = N;
};

TEST_P(RegisterOrderTest, TheMatingsTrialMatingListsFindTheTrialMatingRegister)
{
    const auto father = OfMating(kMatingListTrialSameFather);
    EXPECT_EQ(father.first, "Trial matings where Ajax is the sire");
    EXPECT_EQ(father.second, (std::set<DWORD>{m_ajaxBella, m_ajaxCora}));
    const auto mother = OfMating(kMatingListTrialSameMother);
    EXPECT_EQ(mother.first, "Trial matings where Bella is the dam");
    EXPECT_EQ(mother.second, (std::set<DWORD>{m_ajaxBella, m_brunoBella}));
    // The mating's own lists still find the matings.
    EXPECT_EQ(OfMating(kMatingListSameParents).second, (std::set<DWORD>{m_mating}));
}

TEST_P(RegisterOrderTest, TheTrialMatingsListsFindBothRegisters)
{
    EXPECT_EQ(OfTrial(m_ajaxBella, kTrialMatingListMatingsOfPair).second, (std::set<DWORD>{m_mating}));
    EXPECT_EQ(OfTrial(m_ajaxCora, kTrialMatingListMatingsOfPair).second, (std::set<DWORD>{}));
    EXPECT_EQ(OfTrial(m_brunoBella, kTrialMatingListMatingsOfMother).second, (std::set<DWORD>{m_mating}));
    const auto trials = OfTrial(m_ajaxCora, kTrialMatingListTrialsOfFather);
    EXPECT_EQ(trials.first, "Trial matings where Ajax is the sire");
    EXPECT_EQ(trials.second, (std::set<DWORD>{m_ajaxBella, m_ajaxCora}));
}

TEST_P(RegisterOrderTest, AddMatingWithSameParentsAddsToTheMatingRegister)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* dialog) {
        if (dynamic_cast<CMatingSheet*>(dialog))
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        else
            dialog->EndDialog(IDCANCEL);
    });
    LONG added = LONG(N);
    ASSERT_TRUE(AddMatingWithSameParents(Trial(m_brunoBella), &added));
    EXPECT_EQ(Matings().m_allocated.GetCount(), 2);
    const CRecord* mating = Matings().GetRecord(added);
    ASSERT_NE(mating, nullptr);
    EXPECT_EQ(DWORD(mating->GetIntOr(kMatingFieldFather, -1)), m_bruno);
    EXPECT_EQ(DWORD(mating->GetIntOr(kMatingFieldMother, -1)), m_bella);
}

// An associated record is asked for by record type: the sheet of that type opens with the
// ~animal~ in its link field.
TEST_P(RegisterOrderTest, AnAssociatedRecordOpensTheSheetOfItsType)
{
    const struct {
        int type;
        int linkField;
        bool trial;
    } cases[] = {{kRegMating, kMatingFieldFather, false}, {kRegTrialMating, kTrialMatingFieldFather, true}};
    for (const auto& c : cases) {
        bool matingSheet = false, trialSheet = false;
        DWORD father = N;
        VlDialogScript script;
        script.OnDialog([&](CDialog* dialog) {
            if (auto* sheet = dynamic_cast<CMatingSheet*>(dialog)) {
                matingSheet = true;
                father = sheet->m_matingPage.m_father.m_nRecord;
            } else if (auto* trial = dynamic_cast<CTrialMatingSheet*>(dialog)) {
                trialSheet = true;
                father = trial->m_trialMatingPage.m_father.m_nRecord;
            }
            dialog->EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(Animals().GetRecord(LONG(m_ajax))->AddAssociatedRecord(c.type, c.linkField, 0, nullptr, nullptr));
        EXPECT_EQ(matingSheet, !c.trial) << c.type;
        EXPECT_EQ(trialSheet, c.trial) << c.type;
        EXPECT_EQ(father, m_ajax) << c.type;
    }
    // Cancelled: nothing was added.
    EXPECT_EQ(Matings().m_allocated.GetCount(), 1);
    EXPECT_EQ(Trials().m_allocated.GetCount(), 3);
}

// The program's order; the placeholder taken out (trial matings one place down); registers
// of other types before the ~animals~, between them and the matings, and before the trial
// matings.
INSTANTIATE_TEST_SUITE_P(Layouts, RegisterOrderTest, ::testing::Values("CAMPT", "CAMT", "PCPAMPPT", "CATPM"));

} // namespace
