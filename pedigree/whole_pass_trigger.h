// When animals asked one by one (a list's column, a report over many records)
// should give way to one pass over the whole pedigree. The walks of the animals
// asked so far are timed; from them the cost of walking every animal and of the
// pass are estimated, class by class of animals, so that the order the animals
// are asked in (a list in generation order asks every founder first, whose walks
// cost next to nothing) does not hide what the deeper animals will cost.
#pragma once

#include "platform/base/types.h"

#include <array>
#include <cstdint>
#include <vector>

class CWholePassTrigger {
public:
    // An animal's class: 0 .. kDeepest for one whose ancestry holds no circle and
    // no locked animal, by its longest path to a founder in generations (the
    // deepest class holds every longer path too); kOther for one on or below a
    // circle or below a locked animal; kNotCounted for one that no walk computes
    // (a locked animal).
    static constexpr int kDeepest = 62;
    static constexpr int kOther = 63;
    static constexpr int kClasses = 64;
    static constexpr uint8_t kNotCounted = 0xFF;
    // What the pass costs for an animal it takes from Meuwissen and Luo, in
    // nanoseconds (a deep closed population; shallower pedigrees cost less).
    static constexpr long long kPassNanosPerWholeAnimal = 50000;

    // Starts over for a pedigree whose records have these classes; the pass takes
    // an animal of a class up to generations from Meuwissen and Luo, and walks the
    // others as they would be walked one by one.
    void Reset(std::vector<uint8_t> classes, int generations);
    // One animal's walk took nanos. TRUE when the pass should run now: it gains
    // (it is expected to cost at most half of walking every animal) and the walks
    // since the last reset have cost a quarter of it, so that asking every animal
    // costs at most a quarter more than the pass alone.
    bool Note(DWORD animal, long long nanos);

    // The estimates behind the last Note, in nanoseconds.
    long long EstimatedPass() const { return m_nPass; }
    long long EstimatedWalkingAll() const { return m_nWalkAll; }
    long long Spent() const { return m_nSpent; }

private:
    void Estimate();

    std::vector<uint8_t> m_classes;
    int m_nGenerations = 0;
    std::array<long long, kClasses> m_counts{}, m_askedNanos{}, m_asked{}, m_means{};
    long long m_nSpent = 0, m_nAskedCount = 0, m_nPass = 0, m_nWalkAll = 0;
};
