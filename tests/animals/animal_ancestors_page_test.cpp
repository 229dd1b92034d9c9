// The Ancestors page: what its 30 slots show, what they refuse, and what reaches the
// register when the sheet closes: the animal's own father and mother through the page's
// exchange, the ancestors behind them in the parents' records through the apply step after
// OK, and nothing at all after Cancel.
#include "animals/entry/animal_ancestors_page.h"

#include "platform/testing/testing.h"
#include "tests/animals/entry_page_fixture.h"
#include "ui/preferences/preferences.h"

#include <algorithm>

using namespace entrypages;

namespace {

class AncestorsPageTest : public EntryPageTest {
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        m_overlapping = UseOverlappingAncestorEntry;
        UseOverlappingAncestorEntry = 0;
        // Grandparents on both sides, the parents, the animal, its son, and strangers.
        gs1 = Add("GS1", kSexMale);
        gd1 = Add("GD1", kSexFemale);
        gs2 = Add("GS2", kSexMale);
        gd2 = Add("GD2", kSexFemale);
        f = Add("F", kSexMale, gs1, gd1);
        m = Add("M", kSexFemale, gs2, gd2);
        x = Add("X", kSexMale);
        y = Add("Y", kSexFemale);
        z = Add("Z", kSexMale);
        w = Add("W", kSexFemale);
        pup = Add("Pup", kSexMale, f, m);
        kid = Add("Kid", kSexMale, pup, y);
    }
    void TearDown() override
    {
        UseOverlappingAncestorEntry = m_overlapping;
        EntryPageTest::TearDown();
    }

    static int SlotOf(const char* path)
    {
        for (int i = 0; i < CAnimalAncestorsPage::kSlotCount; ++i)
            if (CAnimalAncestorsPage::SlotPath(i) == path)
                return i;
        ADD_FAILURE() << "no slot " << path;
        return 0;
    }
    static CAncestorEntrySlot& Slot(CAnimalAncestorsPage& page, const char* path) { return page.m_slots[SlotOf(path)]; }
    // What the user does with the drop-down list: the record chosen (none: the "X" button).
    void Choose(CAnimalAncestorsPage& page, const char* path, const char* animal)
    {
        CAncestorEntrySlot& slot = Slot(page, path);
        if (!animal || !*animal)
            slot.ClearChoice();
        else
            slot.m_display.PopupAccepted(0, LPARAM(m_names.at(animal)));
    }
    std::string Shown(CAnimalAncestorsPage& page, const char* path) { return NameOf(Slot(page, path).m_nRecord); }
    static bool Enabled(CAncestorEntrySlot& slot) { return slot.m_display.IsWindowEnabled() != FALSE; }
    std::vector<std::string> Excluded(CAncestorEntrySlot& slot)
    {
        std::vector<std::string> names;
        for (DWORD i = 0; i < slot.m_excludedRecords.GetCount(); ++i)
            names.push_back(NameOf(slot.m_excludedRecords.GetAt(i)));
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Names(const std::vector<DWORD>& records)
    {
        std::vector<std::string> names;
        for (DWORD n : records)
            names.push_back(NameOf(n));
        std::sort(names.begin(), names.end());
        return names;
    }

    DWORD gs1 = N, gd1 = N, gs2 = N, gd2 = N, f = N, m = N, x = N, y = N, z = N, w = N, pup = N, kid = N;
    int m_overlapping = 0;
    CParentLinkCache::WriteResult m_applied;
};

using Page = CAnimalAncestorsPage;

TEST_F(AncestorsPageTest, SlotPathsFollowTheTable)
{
    EXPECT_EQ(Page::SlotPath(0), "S");
    EXPECT_EQ(Page::SlotPath(1), "D");
    EXPECT_EQ(Page::SlotPath(3), "SD");
    EXPECT_EQ(Page::SlotPath(13), "DDD");
    EXPECT_EQ(Page::SlotPath(14), "SSSS");
    EXPECT_EQ(Page::SlotPath(29), "DDDD");
    EXPECT_EQ(Page::kSlotControls[SlotOf("DSDS")], 41136);
    EXPECT_EQ(Page::kSlotControls[SlotOf("SDD")], 41143);
}

TEST_F(AncestorsPageTest, OpeningShowsThePedigreeTheRegisterHolds)
{
    std::map<std::string, std::string> shown;
    bool sssEnabled = false, ssssEnabled = true;
    std::vector<std::string> excludedBySS, excludedByS;
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      for (const char* path : {"S", "D", "SS", "SD", "DS", "DD", "SSS", "DDDD"})
                          shown[path] = Shown(page, path);
                      sssEnabled = Enabled(Slot(page, "SSS"));
                      ssssEnabled = Enabled(Slot(page, "SSSS"));
                      excludedBySS = Excluded(Slot(page, "SS"));
                      excludedByS = Excluded(Slot(page, "S"));
                      EXPECT_EQ(std::string(Slot(page, "SS").GetDisplayName().GetString()), "Sire of F");
                      EXPECT_EQ(std::string(Slot(page, "DSD").GetDisplayName().GetString()), "Dam of GS2");
                  },
                  true),
              1);
    const std::map<std::string, std::string> expected = {{"S", "F"},   {"D", "M"},   {"SS", "GS1"}, {"SD", "GD1"},
                                                         {"DS", "GS2"}, {"DD", "GD2"}, {"SSS", "-"}, {"DDDD", "-"}};
    EXPECT_EQ(shown, expected);
    // A slot can be chosen once the animal in front of it is known.
    EXPECT_TRUE(sssEnabled);
    EXPECT_FALSE(ssssEnabled);
    // The father's father may be neither the father nor anything descending from him:
    // the animal and, through it, its son.
    EXPECT_EQ(excludedBySS, (std::vector<std::string>{"F", "Kid", "Pup"}));
    EXPECT_EQ(excludedByS, (std::vector<std::string>{"Kid", "Pup"}));
    // Nothing was changed, so nothing was written.
    EXPECT_EQ(Parents(pup), "F/M");
    EXPECT_EQ(Parents(f), "GS1/GD1");
}

TEST_F(AncestorsPageTest, ANewAnimalStartsWithTheParentsAndAFatherBringsHisAncestors)
{
    bool before[3] = {}, after[3] = {};
    std::string ss, sd, sss;
    DWORD added = N;
    ASSERT_EQ(AddThrough<Page>(
                  "Newcomer", kSexFemale,
                  [&](Page& page) {
                      before[0] = Enabled(Slot(page, "S"));
                      before[1] = Enabled(Slot(page, "D"));
                      before[2] = Enabled(Slot(page, "SS"));
                      Choose(page, "S", "F");
                      ss = Shown(page, "SS");
                      sd = Shown(page, "SD");
                      sss = Shown(page, "SSS");
                      after[0] = Enabled(Slot(page, "SS"));
                      after[1] = Enabled(Slot(page, "SSS"));
                      after[2] = Enabled(Slot(page, "DS"));
                  },
                  true, &added, [&](Page& page) { m_applied = page.ApplyAncestors(); }),
              1);
    EXPECT_TRUE(before[0]);
    EXPECT_TRUE(before[1]);
    EXPECT_FALSE(before[2]);
    EXPECT_EQ(ss, "GS1");
    EXPECT_EQ(sd, "GD1");
    EXPECT_EQ(sss, "-");
    EXPECT_TRUE(after[0]);
    EXPECT_TRUE(after[1]);
    EXPECT_FALSE(after[2]) << "the mother is still unknown";
    EXPECT_EQ(Parents(added), "F/-");
    EXPECT_TRUE(m_applied.changed.empty());
    EXPECT_TRUE(Boxes().empty());
}

// Each row: the choices made on Pup's page, then the parents of the animals concerned
// once the sheet closed with OK, the records the apply step changed, and whether a choice
// was refused.
TEST_F(AncestorsPageTest, WhatOKWritesIntoTheRegister)
{
    struct Choice {
        const char* path;
        const char* animal; // "" clears the slot
    };
    struct Case {
        const char* what;
        std::vector<Choice> choices;
        std::map<std::string, std::string> parents;
        std::vector<std::string> changed;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"a new grandfather goes into the father's record",
         {{"SS", "X"}},
         {{"Pup", "F/M"}, {"F", "X/GD1"}, {"X", "-/-"}},
         {"F"},
         false},
        {"the grandfather already there changes nothing",
         {{"SS", "GS1"}},
         {{"Pup", "F/M"}, {"F", "GS1/GD1"}},
         {},
         false},
        {"a changed mind changes nothing either",
         {{"SD", "Y"}, {"SD", "GD1"}},
         {{"F", "GS1/GD1"}},
         {},
         false},
        {"clearing a grandmother removes the father's Mother",
         {{"SD", ""}},
         {{"Pup", "F/M"}, {"F", "GS1/-"}},
         {"F"},
         false},
        {"ancestors three generations behind the father",
         {{"SSS", "X"}, {"SSSS", "Z"}, {"SSSD", "W"}},
         {{"F", "GS1/GD1"}, {"GS1", "X/-"}, {"X", "Z/W"}},
         {"GS1", "X"},
         false},
        {"a new father with his own parents",
         {{"S", "X"}, {"SS", "Z"}, {"SD", "W"}},
         {{"Pup", "X/M"}, {"X", "Z/W"}, {"F", "GS1/GD1"}},
         {"X"},
         false},
        {"the mother's side",
         {{"DD", "W"}, {"DDS", "Z"}},
         {{"Pup", "F/M"}, {"M", "GS2/W"}, {"W", "Z/-"}},
         {"M", "W"},
         false},
        {"the animal's son is refused as its grandfather",
         {{"SS", "Kid"}},
         {{"F", "GS1/GD1"}, {"Kid", "Pup/Y"}},
         {},
         true},
        {"the animal itself is refused as its grandfather",
         {{"SS", "Pup"}},
         {{"F", "GS1/GD1"}},
         {},
         true},
        {"an animal chosen on the page cannot become its own ancestor",
         {{"SD", "Y"}, {"SDS", "F"}},
         {{"F", "GS1/Y"}, {"Y", "-/-"}},
         {"F"},
         true},
    };
    for (const Case& c : cases) {
        // Every case starts from the same database.
        TearDown();
        SetUp();
        bool refusedShown = false;
        ASSERT_EQ(Edit<Page>(
                      pup,
                      [&](Page& page) {
                          for (const Choice& choice : c.choices)
                              Choose(page, choice.path, choice.animal);
                          refusedShown = !Boxes().empty();
                      },
                      true, [&](Page& page) { m_applied = page.ApplyAncestors(); }),
                  1)
            << c.what;
        for (const auto& [animal, parents] : c.parents)
            EXPECT_EQ(Parents(m_names.at(animal)), parents) << c.what << ": " << animal;
        EXPECT_EQ(Names(m_applied.changed), c.changed) << c.what;
        EXPECT_TRUE(m_applied.skipped.empty()) << c.what;
        EXPECT_EQ(refusedShown, c.refused) << c.what;
        if (c.refused) {
            ASSERT_FALSE(Boxes().empty());
            EXPECT_NE(Boxes()[0].find("its own ancestor"), std::string::npos) << Boxes()[0];
        }
        // A changed record carries the date of its change.
        for (DWORD n : m_applied.changed)
            EXPECT_FALSE(Animals().GetRecord(LONG(n))->IsFieldNotSet(kAnimalFieldDateUpdated)) << c.what;
    }
}

TEST_F(AncestorsPageTest, CancelAfterChangesTouchesNothing)
{
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      Choose(page, "S", "X");
                      Choose(page, "SS", "Z");
                      Choose(page, "D", "W");
                      Choose(page, "DS", "GS1");
                  },
                  false),
              0);
    EXPECT_EQ(Parents(pup), "F/M");
    EXPECT_EQ(Parents(x), "-/-");
    EXPECT_EQ(Parents(w), "-/-");
    EXPECT_EQ(Parents(f), "GS1/GD1");
    EXPECT_EQ(m_doc->CountPendingRecords(), 0);
}

TEST_F(AncestorsPageTest, ARecordOpenElsewhereIsSkippedWithItsAncestorsAndNamed)
{
    CRecord* open = nullptr;
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      // F's details are open in another window meanwhile.
                      open = Animals().BeginRecordChange(LONG(f));
                      Choose(page, "SS", "X");
                      Choose(page, "SSS", "Z");
                      Choose(page, "DD", "W");
                  },
                  true,
                  [&](Page& page) {
                      m_applied = page.ApplyAncestors();
                      ASSERT_NE(open, nullptr);
                      EXPECT_EQ(NameOf(open->PeekField(kAnimalFieldFather)->GetValueWord()), "GS1");
                      Animals().EndRecordChange(open, FALSE);
                  }),
              1);
    EXPECT_EQ(Parents(f), "GS1/GD1");
    EXPECT_EQ(Parents(x), "-/-") << "F's ancestors wait with F";
    EXPECT_EQ(Parents(m), "GS2/W") << "the other side is written";
    ASSERT_EQ(m_applied.skipped.size(), 1u);
    EXPECT_EQ(NameOf(m_applied.skipped[0].record), "F");
    EXPECT_EQ(m_applied.skipped[0].reason, CParentLinkCache::SkippedPending);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("- F: its details are being changed in another window"), std::string::npos)
        << Boxes()[0];
}

TEST_F(AncestorsPageTest, AChangeMadeElsewhereWhileThePageIsOpenIsNotUndone)
{
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      // The father's details are changed (his own father) while the page
                      // shows the father's side as it was.
                      CRecord* clone = Animals().BeginRecordChange(LONG(f));
                      clone->SetLink(kAnimalFieldFather, z);
                      Animals().StoreRecord(clone);
                      Choose(page, "SD", "Y");
                  },
                  true, [&](Page& page) { m_applied = page.ApplyAncestors(); }),
              1);
    EXPECT_EQ(Parents(f), "Z/Y");
}

TEST_F(AncestorsPageTest, ACycleThatAppearsAfterTheChoiceIsNotWritten)
{
    // Y chosen as F's mother on the page; meanwhile Y is given F as her father elsewhere.
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      Choose(page, "SD", "Y");
                      CRecord* clone = Animals().BeginRecordChange(LONG(y));
                      clone->SetLink(kAnimalFieldFather, f);
                      Animals().StoreRecord(clone);
                  },
                  true, [&](Page& page) { m_applied = page.ApplyAncestors(); }),
              1);
    EXPECT_EQ(Parents(f), "GS1/GD1");
    EXPECT_EQ(Parents(y), "F/-");
    ASSERT_EQ(m_applied.skipped.size(), 1u);
    EXPECT_EQ(m_applied.skipped[0].reason, CParentLinkCache::SkippedCircular);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("- F: the"), std::string::npos) << Boxes()[0];
}

TEST_F(AncestorsPageTest, TheFatherSlotClearedRemovesTheFatherField)
{
    ASSERT_EQ(Edit<Page>(
                  pup, [&](Page& page) { Choose(page, "S", ""); }, true,
                  [&](Page& page) { m_applied = page.ApplyAncestors(); }),
              1);
    EXPECT_EQ(Parents(pup), "-/M");
    EXPECT_EQ(Parents(f), "GS1/GD1");
    // The removed link keeps its value behind the not-set mark, for the history.
    const CFieldValue* father = Animals().GetRecord(LONG(pup))->PeekField(kAnimalFieldFather);
    ASSERT_NE(father, nullptr);
    EXPECT_EQ(father->GetValueWord(), f);
}

// Without the overlapping layout the page lays the slots out in four columns: every
// generation's column fills the same height, each slot twice the next generation's plus
// the gap, and the parents' columns take 15 percent of the width each.
TEST_F(AncestorsPageTest, TheColumnLayout)
{
    CRect rects[Page::kSlotCount];
    CRect client, edit;
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      for (int i = 0; i < Page::kSlotCount; ++i)
                          rects[i] = page.m_slots[i].m_rectLayout;
                      page.GetClientRect(&client);
                      page.GetDlgItem(Page::IDC_SHOW_MISSING)->GetWindowRect(&edit);
                      page.ScreenToClient(&edit);
                      EXPECT_TRUE(page.m_slots[0].m_linkedSelectors.empty());
                  },
                  false),
              0);
    const int top = edit.bottom + 3;
    const int width = client.Width() - 6;
    const int unit = (client.bottom - 3 - top - 60) / 16;
    EXPECT_EQ(rects[SlotOf("S")], CRect(3, top, 3 + width * 15 / 100 - 4, top + 8 * unit + 28));
    EXPECT_EQ(rects[SlotOf("D")].top, top + 8 * unit + 28 + 4);
    EXPECT_EQ(rects[SlotOf("SS")].left, 3 + width * 15 / 100);
    EXPECT_EQ(rects[SlotOf("SSS")].left, 3 + 2 * (width * 15 / 100));
    EXPECT_EQ(rects[SlotOf("SSSS")].left, 3 + 2 * (width * 15 / 100) + width * 30 / 100);
    EXPECT_EQ(rects[SlotOf("DDDD")].right, client.right - 3);
    for (int g = 0; g < 3; ++g) {
        const CRect& slot = rects[Page::SlotIndex(g, 0)];
        const CRect& next = rects[Page::SlotIndex(g + 1, 0)];
        EXPECT_EQ(slot.Height(), 2 * next.Height() + 4) << g;
        EXPECT_EQ(rects[Page::SlotIndex(g, (2 << g) - 1)].bottom, rects[Page::SlotIndex(3, 15)].bottom) << g;
    }
}

// The sheet gives its pages their size after making them: the pedigree follows the page
// out to its right edge, every column taking its share of the new width.
TEST_F(AncestorsPageTest, ThePedigreeFillsThePageTheSheetGivesIt)
{
    CRect client, last, great;
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      CRect r;
                      page.GetWindowRect(&r);
                      page.GetParent()->ScreenToClient(&r);
                      page.MoveWindow(r.left, r.top, r.Width() * 3 / 2, r.Height() * 3 / 2, TRUE);
                      VlPumpPendingMessages();
                      page.GetClientRect(&client);
                      last = Slot(page, "DDDD").m_rectLayout;
                      great = Slot(page, "SSS").m_rectLayout;
                  },
                  false),
              0);
    const int width = client.Width() - 6;
    EXPECT_EQ(last.right, client.right - 3);
    EXPECT_EQ(great.Width(), width * 30 / 100 - 4);
}

// With the overlapping layout each slot is joined to its father's and mother's slots:
// from its top or bottom edge for the parents and grandparents, whose parents stand
// above and below them, and edge to edge for the great-grandparents.
TEST_F(AncestorsPageTest, TheOverlappingLayoutJoinsEachSlotToItsParents)
{
    UseOverlappingAncestorEntry = 1;
    std::map<std::string, std::vector<std::pair<std::string, int>>> joins;
    CRect s, ss;
    ASSERT_EQ(Edit<Page>(
                  pup,
                  [&](Page& page) {
                      for (const char* path : {"S", "DS", "SSD", "DDDD"}) {
                          CAncestorEntrySlot& slot = Slot(page, path);
                          for (std::size_t k = 0; k < slot.m_linkedSelectors.size(); ++k) {
                              auto* parent = static_cast<CAncestorEntrySlot*>(slot.m_linkedSelectors[k]);
                              const int index = int(parent - page.m_slots);
                              joins[path].push_back({Page::SlotPath(index).GetString(), slot.m_connectionKinds[k]});
                          }
                      }
                      s = Slot(page, "S").m_rectFrame;
                      ss = Slot(page, "SS").m_rectFrame;
                      EXPECT_FALSE(Slot(page, "S").m_bLayoutSet);
                  },
                  false),
              0);
    EXPECT_EQ(joins["S"], (std::vector<std::pair<std::string, int>>{{"SS", 1}, {"SD", 1}}));
    EXPECT_EQ(joins["DS"], (std::vector<std::pair<std::string, int>>{{"DSS", 1}, {"DSD", 1}}));
    EXPECT_EQ(joins["SSD"], (std::vector<std::pair<std::string, int>>{{"SSDS", 0}, {"SSDD", 0}}));
    EXPECT_TRUE(joins["DDDD"].empty());
    // The template's places: the father's father above the father, a little to the right.
    EXPECT_LT(ss.top, s.top);
    EXPECT_GT(ss.left, s.left);
    EXPECT_LT(ss.left, s.right);
}

} // namespace
