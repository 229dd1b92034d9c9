// A stable sort for entries that mostly arrive in order. The entries are first walked
// for the runs already there: a run that ascends (equal neighbours included) is kept as
// it is, and one that strictly descends is turned round, which keeps equal entries in
// their order because a strictly descending run holds none. The runs are then merged
// in pairs, a pair already in order costing one comparison and a pair wholly the wrong
// way round one rotation. A list of records by creation time, newest first, arrives as
// one or a few runs backwards; a list by father arrives as runs by father.
// Where the runs are short (entries in no particular order) the walk stops early: entries
// of a few distinct keys are dealt out by key, others are left to std::stable_sort (or to
// a sort the caller gives), so that such lists cost about what they always did.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace runsort {

// Below this average length runs are not worth merging one by one.
constexpr std::size_t kShortRun = 16;
// Runs always walked before the average is judged.
constexpr std::size_t kRunsBeforeJudging = 4;

namespace detail {

// Merges the sorted ranges [lo, mid) and [mid, hi) in place, stably (on equal entries the
// first range's go first), through buffer, which has room for the shorter range.
template <typename T, typename Less> void MergeAdjacent(T* lo, T* mid, T* hi, T* buffer, Less& less)
{
    if (lo == mid || mid == hi || !less(*mid, *(mid - 1)))
        return;
    if (less(*(hi - 1), *lo)) {
        // Every entry of the second range sorts before every entry of the first.
        std::rotate(lo, mid, hi);
        return;
    }
    // The first range's entries up to the second range's first stay where they are, and so
    // do the second range's entries from the first range's last on.
    lo = std::upper_bound(lo, mid, *mid, less);
    hi = std::lower_bound(mid, hi, *(mid - 1), less);
    if (mid - lo <= hi - mid) {
        T* end = std::move(lo, mid, buffer);
        T* a = buffer;
        T* b = mid;
        T* out = lo;
        while (a != end && b != hi)
            *out++ = less(*b, *a) ? std::move(*b++) : std::move(*a++);
        std::move(a, end, out);
    } else {
        T* end = std::move(mid, hi, buffer);
        T* a = mid;  // one past the first range's last entry not yet placed
        T* b = end;  // the same in the buffer (the second range)
        T* out = hi; // one past the last place to fill
        while (a != lo && b != buffer)
            *--out = less(*(b - 1), *(a - 1)) ? std::move(*--a) : std::move(*--b);
        std::move_backward(buffer, b, out);
    }
}

// Sorts [first, last) stably when its entries hold no more than kFewKeys distinct keys
// (a list by creation minute whose records came in two or three minutes, arriving in the
// order of their names): each entry is placed by a search among the keys met, and the
// entries are dealt out in one pass. False, with nothing moved, when there are more.
template <typename T, typename Less> bool SortFewKeys(T* first, T* last, Less& less)
{
    constexpr std::size_t kFewKeys = 8;
    const std::size_t n = std::size_t(last - first);
    // An entry of each key met, in key order, and the number each key was met as.
    std::size_t holders[kFewKeys];
    unsigned char met[kFewKeys];
    std::size_t keys = 0;
    std::unique_ptr<unsigned char[]> keyOf(new unsigned char[n]);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t lo = 0, hi = keys;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (less(first[i], first[holders[mid]]))
                hi = mid;
            else
                lo = mid + 1;
        }
        if (lo > 0 && !less(first[holders[lo - 1]], first[i])) {
            keyOf[i] = met[lo - 1];
            continue;
        }
        if (keys == kFewKeys)
            return false;
        for (std::size_t k = keys; k > lo; --k) {
            holders[k] = holders[k - 1];
            met[k] = met[k - 1];
        }
        holders[lo] = i;
        met[lo] = static_cast<unsigned char>(keys);
        keyOf[i] = static_cast<unsigned char>(keys);
        ++keys;
    }
    // Where each key's entries start once the keys are in order.
    std::size_t start[kFewKeys] = {};
    std::size_t count[kFewKeys] = {};
    for (std::size_t i = 0; i < n; ++i)
        ++count[keyOf[i]];
    for (std::size_t k = 0, at = 0; k < keys; ++k) {
        start[met[k]] = at;
        at += count[met[k]];
    }
    std::unique_ptr<T[]> dealt(new T[n]);
    for (std::size_t i = 0; i < n; ++i)
        dealt[start[keyOf[i]]++] = std::move(first[i]);
    std::move(dealt.get(), dealt.get() + n, first);
    return true;
}

} // namespace detail

// Sorts [first, last) by less (a strict weak order), stably. Entries of short runs and
// more than a few keys are sorted by sortShortRuns(first, last), which must sort them as
// a stable sort by less would.
template <typename T, typename Less, typename ShortRunsSort>
void SortByRuns(T* first, T* last, Less less, ShortRunsSort sortShortRuns)
{
    const std::size_t n = std::size_t(last - first);
    if (n < 2)
        return;
    // The end of each run.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        if (j < n && less(first[j], first[j - 1])) {
            for (++j; j < n && less(first[j], first[j - 1]); ++j) {
            }
            std::reverse(first + i, first + j);
        } else {
            for (; j < n && !less(first[j], first[j - 1]); ++j) {
            }
        }
        ends.push_back(j);
        if (ends.size() > kRunsBeforeJudging && ends.size() * kShortRun > j) {
            // Runs turned round so far held no equal entries: a stable sort's order of them
            // is the one it would have given the entries as they came.
            if (!detail::SortFewKeys(first, last, less))
                sortShortRuns(first, last);
            return;
        }
        i = j;
    }
    if (ends.size() == 1)
        return;
    std::unique_ptr<T[]> buffer(new T[n / 2 + 1]);
    while (ends.size() > 1) {
        std::size_t w = 0;
        std::size_t start = 0;
        for (std::size_t r = 0; r < ends.size(); r += 2) {
            if (r + 1 < ends.size()) {
                detail::MergeAdjacent(first + start, first + ends[r], first + ends[r + 1], buffer.get(), less);
                ends[w++] = ends[r + 1];
            } else {
                ends[w++] = ends[r];
            }
            start = ends[w - 1];
        }
        ends.resize(w);
    }
}

// The same, entries of short runs and many keys sorted by std::stable_sort.
template <typename T, typename Less> void SortByRuns(T* first, T* last, Less less)
{
    SortByRuns(first, last, less, [&less](T* from, T* to) { std::stable_sort(from, to, less); });
}

} // namespace runsort
