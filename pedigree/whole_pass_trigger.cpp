#include "pedigree/whole_pass_trigger.h"

#include <utility>

void CWholePassTrigger::Reset(std::vector<uint8_t> classes, int generations)
{
    m_classes = std::move(classes);
    m_nGenerations = generations;
    m_counts.fill(0);
    m_askedNanos.fill(0);
    m_asked.fill(0);
    m_means.fill(0);
    for (uint8_t c : m_classes)
        if (c < kClasses)
            ++m_counts[c];
    m_nSpent = m_nAskedCount = m_nPass = m_nWalkAll = 0;
}

void CWholePassTrigger::Estimate()
{
    // The mean walk of each class: that of its animals asked so far; for a class
    // none of whose animals has been asked, that of the deepest class asked below
    // it (a deeper animal's walk lists at least as many generations), else the mean
    // of every animal asked.
    const long long overall = m_nAskedCount ? m_nSpent / m_nAskedCount : 0;
    long long below = -1;
    m_nPass = m_nWalkAll = 0;
    for (int c = 0; c < kClasses; ++c) {
        long long mean;
        if (m_asked[size_t(c)]) {
            mean = m_means[size_t(c)];
            if (c <= kDeepest)
                below = mean;
        } else {
            mean = c <= kDeepest && below >= 0 ? below : overall;
        }
        const long long walks = m_counts[size_t(c)] * mean;
        m_nWalkAll += walks;
        const bool whole = c <= kDeepest && c <= m_nGenerations;
        m_nPass += whole ? m_counts[size_t(c)] * kPassNanosPerWholeAnimal : walks;
    }
}

bool CWholePassTrigger::Note(DWORD animal, long long nanos)
{
    if (nanos < 0)
        nanos = 0;
    const uint8_t c = animal < m_classes.size() ? m_classes[animal] : uint8_t(kOther);
    if (c >= kClasses)
        return false;
    m_askedNanos[c] += nanos;
    ++m_asked[c];
    m_means[c] = m_askedNanos[c] / m_asked[c];
    m_nSpent += nanos;
    ++m_nAskedCount;
    Estimate();
    // Where the pass is expected to cost more than half of walking every animal (a
    // depth cut that leaves it little to take from Meuwissen and Luo, or walks
    // cheaper than its own cost per animal), it does not start.
    if (2 * m_nPass > m_nWalkAll)
        return false;
    return 4 * m_nSpent >= m_nPass;
}
