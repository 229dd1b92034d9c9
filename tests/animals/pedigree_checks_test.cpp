// The animal register's consistency checks as the database's check command runs them:
// the checks offered and which of them are greyed, the lines for parents named against
// their sex, and the circularity check of the deepest generations chosen.
#include "animals/animal_descendants.h"
#include "animals/animal_record.h"
#include "animals/commands/tag_relatives_dlg.h"
#include "controls/option_select_dlg.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/common/record_scope.h"
#include "ui/messages/progress_wnd.h"
#include "animals/animal_services.h"
#include "database/repair/database_inconsistencies.h"
#include "pedigree/linkage_table.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr DWORD N = kNoRecord;
constexpr LONG kUnset = -1;
using Flags = CLinkageTable;

class PedigreeChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "pedigree_checks";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        ASSERT_EQ(m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg)), kAnimalRegisterPosition);
        m_min = MinGenGap;
        m_max = MaxGenGap;
    }
    void TearDown() override
    {
        MinGenGap = m_min;
        MaxGenGap = m_max;
        m_doc.ClosePagingFile();
        m_reg.Reset();
        m_contacts.Reset();
        unsetenv("TEMP");
    }

    DWORD Add(const char* name, LONG sex, DWORD father = N, DWORD mother = N)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        if (sex != kUnset)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    void SetSex(DWORD n, LONG sex)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* clone = m_reg.BeginRecordChange(LONG(n));
        clone->SetFlagField(kAnimalFieldSex, sex);
        m_reg.StoreRecord(clone);
        m_doc.CommitChanges(TRUE, nullptr);
    }
    std::vector<std::string> Run(DWORD selected)
    {
        CStringArray lines;
        EXPECT_TRUE(RunDatabaseChecks(m_doc, selected, nullptr, lines));
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            out.push_back(lines[i].GetString());
        return out;
    }

    testtype::ScopedTestServices m_services;
    CRegisterSet m_doc;
    CRecordRegister m_contacts;
    CRecordRegister m_reg;
    DWORD m_stamp = 0;
    int m_min = 0, m_max = 0;
};

TEST_F(PedigreeChecksTest, TheEightChecksAreOfferedInOrderWithTheUnavailableGreyed)
{
    MinGenGap = 0;
    MaxGenGap = 0;
    RecordCheckList checks;
    ListDatabaseChecks(m_doc, checks);
    EXPECT_EQ(checks.flags, (std::vector<DWORD>{1, 2, 4, 8, 64, 128, 256, 512}));
    ASSERT_EQ(checks.labels.GetSize(), 8);
    EXPECT_EQ(checks.labels[0], "Sire/dam links with inconsistent sex in vivezud records");
    EXPECT_EQ(checks.labels[2], "Sire/dam links with inconsistent sex in trial mating records");
    EXPECT_EQ(checks.labels[4], "Invalid generation gaps in vivezud records");
    EXPECT_EQ(checks.labels[7], "Ancestor circularity detection, 32 generations");
    // No genetics configuration is loaded, and neither generation gap is set.
    EXPECT_EQ(checks.unavailable, 8u | 64u);

    MinGenGap = 6;
    RecordCheckList withGap;
    ListDatabaseChecks(m_doc, withGap);
    EXPECT_EQ(withGap.unavailable, 8u);
}

TEST_F(PedigreeChecksTest, EveryCheckIsReadInFullInTheChoiceDialog)
{
    VlEnsureGuiEngine();
    RecordCheckList checks;
    ListDatabaseChecks(m_doc, checks);
    CMultiOptionSelectDlg choice(424);
    for (size_t i = 0; i < checks.flags.size(); ++i)
        choice.AddOption(checks.labels[INT_PTR(i)], checks.flags[i]);
    std::vector<std::string> cut;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (INT_PTR i = 0; i < checks.labels.GetSize(); ++i) {
            CWnd* box = d->GetDlgItem(39111 + int(i));
            ASSERT_TRUE(box);
            CRect rect;
            box->GetClientRect(&rect);
            CDC dc;
            ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
            CFont* old = dc.SelectObject(box->GetFont() ? box->GetFont() : d->GetFont());
            // The tick box and the gap after it take 18 pixels before the text.
            if (dc.GetTextExtent(checks.labels[i]).cx + 18 > rect.Width())
                cut.push_back(checks.labels[i].GetString());
            dc.SelectObject(old);
        }
        d->EndDialog(IDCANCEL);
    });
    choice.DoModal();
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST_F(PedigreeChecksTest, ParentsNamedAgainstTheirSex)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD pip = Add("Pip", kUnset);
    Add("Lonely", kUnset);
    Add("Kit", kSexFemale, rex, bella);
    Add("Tam", kSexMale, pip, pip);
    // Everything consistent but the animal of unknown sex named twice.
    EXPECT_EQ(Run(Flags::kCheckSexInAnimals),
              (std::vector<std::string>{"E'Pip' is of unknown sex, but vivezud 'Tam' refers to it as dam",
                                        "E'Pip' is of unknown sex, but vivezud 'Tam' refers to it as sire"}));
    // The father recorded as female gives exactly one new line.
    SetSex(rex, kSexFemale);
    const std::vector<std::string> lines = Run(Flags::kCheckSexInAnimals);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "E'Rex' is female, but vivezud 'Kit' refers to it as sire");
    // The genetics and generation-gap checks add nothing here, and no check adds nothing.
    EXPECT_TRUE(Run(Flags::kCheckGenetics).empty());
    EXPECT_TRUE(Run(0).empty());
}

TEST_F(PedigreeChecksTest, TheDeepestCircularityCheckChosenRuns)
{
    // A chain of 12 generations whose founder is recorded (as an older file may hold it)
    // as a son of the youngest: the loop is 12 steps long.
    std::vector<DWORD> chain;
    chain.push_back(Add("A0", kSexMale));
    for (int i = 1; i < 12; ++i) {
        const std::string name = "A" + std::to_string(i);
        chain.push_back(Add(name.c_str(), kSexMale, chain.back()));
    }
    GetAnimalLinkageTable(&m_reg)->SetParents(chain[0], chain.back(), N);
    // Within 8 generations no animal meets itself again.
    EXPECT_TRUE(Run(Flags::kCheckCircularity8).empty());
    // Within 16 every animal of the loop does; asking for 8 as well changes nothing.
    const std::vector<std::string> lines = Run(Flags::kCheckCircularity8 | Flags::kCheckCircularity16);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].rfind("E'A0' Circularity detected", 0), 0u) << lines[0];
    EXPECT_EQ(Run(Flags::kCheckCircularity32 | Flags::kCheckCircularity8).size(), 12u);
}

// Rex x Bella have Sid and Dot; Sid (by Una) is the father of Kit; Sid x Dot have Tam.
// Tam is reached through both of Rex's children: two lines, both at generation index 1.
TEST_F(PedigreeChecksTest, DescendantsCountEveryLineOfDescent)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD una = Add("Una", kSexFemale);
    const DWORD sid = Add("Sid", kSexMale, rex, bella);
    const DWORD dot = Add("Dot", kSexFemale, rex, bella);
    const DWORD kit = Add("Kit", kUnset, sid, una);
    const DWORD tam = Add("Tam", kSexMale, sid, dot);
    Add("Zed", kUnset, tam);

    CDescendantEntryList list;
    CDescendantMap map;
    CollectDescendants(&m_reg, rex, 0, 2, list, map);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(map.size(), 4u);
    ASSERT_TRUE(map.count(tam));
    EXPECT_EQ(map[tam]->m_occurrences, 2);
    EXPECT_EQ(map[tam]->CountAt(0), 0);
    EXPECT_EQ(map[tam]->CountAt(1), 2);
    EXPECT_EQ(map[kit]->CountAt(0), 0);
    EXPECT_EQ(map[kit]->CountAt(1), 1);
    EXPECT_EQ(map[kit]->CountAt(2), 0);
    EXPECT_EQ(map[sid]->m_closest, 0);
    // One generation more reaches Zed through both lines too.
    CDescendantEntryList deeper;
    CDescendantMap deeperMap;
    CollectDescendants(&m_reg, rex, 0, 3, deeper, deeperMap);
    EXPECT_EQ(deeper.size(), 5u);
    EXPECT_EQ(deeperMap.size(), 5u);
    LoadDescendantDetails(deeper, &m_reg);
    SortDescendantEntries(deeper, 3);
    EXPECT_EQ(deeper[0]->m_name, "Tam");
    EXPECT_EQ(deeper[1]->m_name, "Zed");
    EXPECT_EQ(deeper[1]->m_sex, 2);
    EXPECT_EQ(deeper[0]->m_sex, 1);
    // An animal whose sex is not set has no children to walk.
    CDescendantEntryList none;
    CDescendantMap noneMap;
    CollectDescendants(&m_reg, kit, 0, 5, none, noneMap);
    EXPECT_TRUE(none.empty());
    (void)dot;
}

// Deeper walks take each animal's sex from the linkage table, which follows the record:
// Rex (a son of Gran) is named as the father of Sid and, against his sex, as the mother of
// Pip. As a male his children are Sid; recorded as female, Pip; with no sex, none.
TEST_F(PedigreeChecksTest, TheDescendantWalkSeesASexChanged)
{
    const DWORD gran = Add("Gran", kSexFemale);
    const DWORD rex = Add("Rex", kSexMale, N, gran);
    const DWORD sid = Add("Sid", kSexMale, rex);
    const DWORD pip = Add("Pip", kSexFemale, N, rex);
    auto walk = [&] {
        CDescendantEntryList list;
        CDescendantMap map;
        CollectDescendants(&m_reg, gran, 0, 3, list, map);
        std::vector<DWORD> found;
        for (const auto& e : list)
            found.push_back(e->m_descendant);
        return found;
    };
    EXPECT_EQ(walk(), (std::vector<DWORD>{rex, sid}));
    SetSex(rex, kSexFemale);
    EXPECT_EQ(walk(), (std::vector<DWORD>{rex, pip}));
    m_doc.BeginChanges(++m_stamp);
    CRecord* clone = m_reg.BeginRecordChange(LONG(rex));
    clone->ClearField(kAnimalFieldSex);
    m_reg.StoreRecord(clone);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(walk(), (std::vector<DWORD>{rex}));
    SetSex(rex, kSexMale);
    EXPECT_EQ(walk(), (std::vector<DWORD>{rex, sid}));
}

// Forty generations of brother-sister matings from one pair: generation k's brother and
// sister are each reached from the founding sire along 2^(k-1) lines (every line splits
// in two at each parent pair). Following each line one by one would never finish.
TEST_F(PedigreeChecksTest, DescendantsOfALineBredBackOnItself)
{
    constexpr int kGenerations = 40;
    const DWORD sire = Add("Sire", kSexMale);
    DWORD father = sire, mother = Add("Dam", kSexFemale);
    std::vector<DWORD> sons, daughters;
    for (int k = 1; k <= kGenerations; ++k) {
        const DWORD son = Add("Son", kSexMale, father, mother);
        const DWORD daughter = Add("Daughter", kSexFemale, father, mother);
        sons.push_back(son);
        daughters.push_back(daughter);
        father = son;
        mother = daughter;
    }
    CDescendantEntryList list;
    CDescendantMap map;
    CollectDescendants(&m_reg, sire, 0, kGenerations, list, map);
    ASSERT_EQ(list.size(), size_t(2 * kGenerations));
    for (int k = 1; k <= kGenerations; ++k) {
        for (DWORD n : {sons[size_t(k - 1)], daughters[size_t(k - 1)]}) {
            ASSERT_TRUE(map.count(n)) << k;
            const CDescendantEntry& e = *map[n];
            EXPECT_EQ(e.m_closest, k - 1) << k;
            EXPECT_EQ(e.m_farthest, k - 1) << k;
            EXPECT_EQ(e.m_occurrences, int64_t(1) << (k - 1)) << k;
        }
    }
    // Three generations of the walk stop at the third pair.
    CDescendantEntryList three;
    CDescendantMap threeMap;
    CollectDescendants(&m_reg, sire, 0, 3, three, threeMap);
    EXPECT_EQ(three.size(), 6u);
    EXPECT_EQ(threeMap.count(sons[3]), 0u);
    EXPECT_EQ(threeMap[daughters[2]]->m_occurrences, 4);

    // Tagging reaches the same animals.
    CRecordBitset set;
    CollectDescendantsInto(&m_reg, sire, 0, kGenerations, set);
    EXPECT_EQ(set.CountBits(), 2 * kGenerations);
    for (int k = 0; k < kGenerations; ++k)
        EXPECT_TRUE(set.IsSet(LONG(sons[size_t(k)])) && set.IsSet(LONG(daughters[size_t(k)]))) << k;
    set.Clear(TRUE);
    CollectDescendantsInto(&m_reg, sire, 0, 2, set);
    EXPECT_EQ(set.CountBits(), 4);
    EXPECT_TRUE(set.IsSet(LONG(sons[1])) && set.IsSet(LONG(daughters[1])));
}

// Tagging the ancestors or descendants of the animals of a scope.
TEST_F(PedigreeChecksTest, TagRelativesOfTheSubjects)
{
    // Two lines that meet in Ash: Kit's four generations hold 2 + 2 + 1 ancestors.
    const DWORD ash = Add("Ash", kSexMale);
    const DWORD bee = Add("Bee", kSexFemale);
    const DWORD sid = Add("Sid", kSexMale, ash, bee);
    const DWORD una = Add("Una", kSexFemale, ash);
    const DWORD kit = Add("Kit", kSexFemale, sid, una);
    const DWORD lone = Add("Lone", kSexMale);
    auto run = [&](std::initializer_list<DWORD> subjects, int mode, int generations, int which, BOOL common) {
        CRecordBitset set;
        for (DWORD n : subjects)
            set.Set(LONG(n));
        CRecordScope scope(&set);
        TagCounts counts;
        EXPECT_TRUE(TagRelativesOfScope(scope, m_reg, mode, generations, common, which, nullptr, counts));
        return std::string(FormatTaggedSummary(counts, "vivezud", "vivezuds").GetString());
    };
    auto tagged = [&] {
        std::vector<DWORD> out;
        for (LONG n = m_reg.m_tagged.FindNext(0); n < CRecordBitset::kNumberCount; n = m_reg.m_tagged.FindNext(n + 1))
            out.push_back(DWORD(n));
        return out;
    };
    // Kit's ancestors: Sid, Una, Ash, Bee.
    EXPECT_EQ(run({kit}, 1, 4, TagAllLocated, FALSE), "4 vivezuds tagged.");
    EXPECT_EQ(tagged(), (std::vector<DWORD>{ash, bee, sid, una}));
    // Again: all were tagged already.
    EXPECT_EQ(run({kit}, 1, 4, TagAllLocated, FALSE), "4 vivezuds tagged. (4 were already tagged; 0 new).");
    m_reg.TagAll(FALSE);
    // Only the common ancestor.
    EXPECT_EQ(run({kit}, 1, 4, TagAllLocated, TRUE), "1 vivezud tagged.");
    EXPECT_EQ(tagged(), (std::vector<DWORD>{ash}));
    m_reg.TagAll(FALSE);
    // One subject shares nothing with a second; shared by all over two unrelated animals.
    EXPECT_EQ(run({kit}, 1, 4, TagSharedByTwoOrMore, FALSE), "0 vivezuds tagged.");
    EXPECT_EQ(run({kit, lone}, 1, 4, TagSharedByAll, FALSE), "0 vivezuds tagged.");
    // Ash's descendants within two generations; Sid and Una share Kit.
    EXPECT_EQ(run({ash}, 0, 2, TagAllLocated, FALSE), "3 vivezuds tagged.");
    EXPECT_EQ(tagged(), (std::vector<DWORD>{sid, una, kit}));
    m_reg.TagAll(FALSE);
    EXPECT_EQ(run({sid, una}, 0, 3, TagSharedByAll, FALSE), "1 vivezud tagged.");
    EXPECT_EQ(tagged(), (std::vector<DWORD>{kit}));
    m_reg.TagAll(FALSE);

    // Cancel in the progress window: nothing at all is tagged, not the relatives of the
    // subjects done so far.
    CRecordBitset both;
    both.Set(LONG(kit));
    both.Set(LONG(sid));
    CRecordScope scope(&both);
    CProgressWnd progress;
    progress.m_bCancelled = TRUE;
    TagCounts counts;
    EXPECT_FALSE(TagRelativesOfScope(scope, m_reg, 1, 4, FALSE, TagAllLocated, &progress, counts));
    EXPECT_EQ(counts.added + counts.already, 0);
    EXPECT_TRUE(tagged().empty());
}

} // namespace
