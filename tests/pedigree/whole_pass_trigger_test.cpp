// When animals asked one by one give way to the pass over the whole pedigree: the
// estimates of walking every animal and of the pass, class by class, worked by hand.
#include "pedigree/whole_pass_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr long long kMicro = 1000; // nanoseconds

// Four classes of 100 animals each, animals 0-99 of class 0, 100-199 of class 1 ...
std::vector<uint8_t> FourGenerations()
{
    std::vector<uint8_t> classes(400);
    for (size_t a = 0; a < classes.size(); ++a)
        classes[a] = uint8_t(a / 100);
    return classes;
}

// The first animal, counted from 0, whose Note starts the pass; -1 for none.
int FirstStart(CWholePassTrigger& trigger, const std::vector<std::pair<DWORD, long long>>& asked)
{
    for (size_t k = 0; k < asked.size(); ++k)
        if (trigger.Note(asked[k].first, asked[k].second))
            return int(k);
    return -1;
}

} // namespace

TEST(WholePassTrigger, AListInGenerationOrderStartsThePassOnceTheDeeperWalksCostAQuarterOfIt)
{
    // Every animal within the depth: the pass is 400 x 50 us = 20 ms. The founders
    // walk in 2 us each, the next generation in 300 us. After the 100 founders and
    // k of the next: the unasked deeper classes are taken at 300 us, so walking
    // every animal is 100 x 2 + 300 x 300 = 90,200 us, over twice the pass; the
    // walks have cost 200 + 300 k us, a quarter of the pass (5,000 us) at k = 16,
    // the 116th animal asked. (The mean of every animal asked so far, 43 us there,
    // would put walking every animal at 17 ms, under the pass.)
    CWholePassTrigger trigger;
    trigger.Reset(FourGenerations(), 60);
    std::vector<std::pair<DWORD, long long>> asked;
    for (DWORD a = 0; a < 100; ++a)
        asked.emplace_back(a, 2 * kMicro);
    for (DWORD a = 100; a < 200; ++a)
        asked.emplace_back(a, 300 * kMicro);
    EXPECT_EQ(FirstStart(trigger, asked), 115);
    EXPECT_EQ(trigger.EstimatedPass(), 20000 * kMicro);
    EXPECT_EQ(trigger.EstimatedWalkingAll(), 90200 * kMicro);
    EXPECT_EQ(trigger.Spent(), 5000 * kMicro);
}

TEST(WholePassTrigger, ThePassDoesNotStartWhereItGainsTooLittle)
{
    struct Case {
        const char* what;
        int generations;
        long long walk; // nanoseconds of every walk
        long long pass, walkAll; // after all 400 animals asked
    };
    const Case cases[] = {
        // Within a depth of one generation the pass takes 200 animals from Meuwissen
        // and Luo (10 ms) and walks the other 200 (2 ms): 12 ms, over half of
        // walking all 400 (4 ms).
        {"depth cut", 1, 10 * kMicro, 12000 * kMicro, 4000 * kMicro},
        // Walks cheaper than the pass's own cost per animal: 20 ms against 2 ms.
        {"cheap walks", 60, 5 * kMicro, 20000 * kMicro, 2000 * kMicro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWholePassTrigger trigger;
        trigger.Reset(FourGenerations(), c.generations);
        std::vector<std::pair<DWORD, long long>> asked;
        for (DWORD a = 0; a < 400; ++a)
            asked.emplace_back(a, c.walk);
        EXPECT_EQ(FirstStart(trigger, asked), -1);
        EXPECT_EQ(trigger.EstimatedPass(), c.pass);
        EXPECT_EQ(trigger.EstimatedWalkingAll(), c.walkAll);
    }
}

TEST(WholePassTrigger, AnimalsTheWalksMustAnswerCountAsWalksAndLockedOnesNotAtAll)
{
    // 100 animals of class 0 and 300 on or below a circle, all walking in 100 us:
    // the pass takes 100 from Meuwissen and Luo (5 ms) and walks 300 (30 ms), 35 ms
    // against 40 ms for walking all: never.
    std::vector<uint8_t> classes(400, CWholePassTrigger::kOther);
    for (size_t a = 0; a < 100; ++a)
        classes[a] = 0;
    CWholePassTrigger trigger;
    trigger.Reset(classes, 60);
    std::vector<std::pair<DWORD, long long>> asked;
    for (DWORD a = 0; a < 400; ++a)
        asked.emplace_back(a, 100 * kMicro);
    EXPECT_EQ(FirstStart(trigger, asked), -1);
    EXPECT_EQ(trigger.EstimatedPass(), 35000 * kMicro);

    // Were the 300 of class 1, and animal 0 locked (no walk computes it: neither
    // counted nor timed), the pass would be 399 x 50 us = 19.95 ms against 39.9 ms
    // for walking the 399, and would start once the walks cost a quarter of it:
    // at the 50th animal walked, 5 ms.
    classes.assign(400, 1);
    for (size_t a = 0; a < 100; ++a)
        classes[a] = 0;
    classes[0] = CWholePassTrigger::kNotCounted;
    trigger.Reset(classes, 60);
    EXPECT_FALSE(trigger.Note(0, 1000000 * kMicro));
    EXPECT_EQ(trigger.Spent(), 0);
    asked.erase(asked.begin());
    EXPECT_EQ(FirstStart(trigger, asked), 49);
    EXPECT_EQ(trigger.EstimatedPass(), 399 * 50 * kMicro);
}

TEST(WholePassTrigger, AResetForgetsTheWalksTimedBefore)
{
    CWholePassTrigger trigger;
    trigger.Reset(FourGenerations(), 60);
    for (DWORD a = 300; a < 316; ++a)
        trigger.Note(a, 300 * kMicro);
    EXPECT_EQ(trigger.Spent(), 4800 * kMicro);
    // The pedigree changed: the same sixteen walks start from nothing again, and
    // one more of 200 us reaches the quarter (5,000 us) only now.
    trigger.Reset(FourGenerations(), 60);
    EXPECT_EQ(trigger.Spent(), 0);
    for (DWORD a = 300; a < 316; ++a)
        EXPECT_FALSE(trigger.Note(a, 300 * kMicro));
    EXPECT_TRUE(trigger.Note(316, 200 * kMicro));
}
