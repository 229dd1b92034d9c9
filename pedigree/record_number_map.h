// A map from record numbers to small values, for what one change set notes of the records
// it touches: the entries lie in pages in the order they came, found through a table of
// places (open addressing), so that noting a record makes no allocation of its own and a
// walk over every entry runs through a few large blocks. A change set that adds a million
// animals notes a million records: the pages never move or stand half empty, and the
// places are kept at most half full, so the map holds about 20 bytes a record rather than
// twice its entries and four places for each.
#pragma once

#include "platform/base/types.h"

#include <cstddef>
#include <memory>
#include <vector>

template <typename Value> class CRecordNumberMap {
public:
    Value* Find(DWORD n)
    {
        const DWORD e = EntryOf(n);
        return e ? &At(e - 1).value : nullptr;
    }
    const Value* Find(DWORD n) const
    {
        const DWORD e = EntryOf(n);
        return e ? &At(e - 1).value : nullptr;
    }
    // n's value, made as Value{} when n had none.
    Value& operator[](DWORD n)
    {
        if (const DWORD e = EntryOf(n))
            return At(e - 1).value;
        return Add(n, Value{});
    }
    // Gives n the value unless it has one; whether it did.
    bool Emplace(DWORD n, const Value& value)
    {
        if (EntryOf(n))
            return false;
        Add(n, value);
        return true;
    }
    void Erase(DWORD n)
    {
        if (const DWORD e = EntryOf(n)) {
            // The place still leads to the entry, which no number matches any more.
            At(e - 1).n = kGone;
            --m_nLive;
        }
    }
    // Empties the map; a large table goes back too.
    void Clear()
    {
        if (m_nEntries == 0)
            return;
        m_nEntries = 0;
        m_nLive = 0;
        if (m_places.size() > kKeptPlaces) {
            std::vector<std::unique_ptr<Entry[]>>().swap(m_pages);
            std::vector<DWORD>().swap(m_places);
            m_nBits = 0;
        } else {
            m_places.assign(m_places.size(), 0);
        }
    }
    bool Empty() const { return m_nLive == 0; }
    std::size_t Size() const { return m_nLive; }
    // f(n, value) for every entry, in the order they came.
    template <typename F> void ForEach(F f)
    {
        for (std::size_t e = 0; e < m_nEntries; ++e) {
            Entry& entry = At(e);
            if (entry.n != kGone)
                f(entry.n, entry.value);
        }
    }

private:
    struct Entry {
        DWORD n;
        Value value;
    };
    // Not a record number: the mark of an erased entry.
    static constexpr DWORD kGone = 0xFFFFFFFF;
    static constexpr std::size_t kKeptPlaces = 4096;
    static constexpr int kPageBits = 12;
    static constexpr std::size_t kPageSize = std::size_t(1) << kPageBits;

    Entry& At(std::size_t e) { return m_pages[e >> kPageBits][e & (kPageSize - 1)]; }
    const Entry& At(std::size_t e) const { return m_pages[e >> kPageBits][e & (kPageSize - 1)]; }

    // The first place to look for n: its low bits with the higher ones folded in, so that
    // a run of numbers (the records a change set adds) takes a run of places, and numbers
    // a multiple of the table's size apart do not all start at one place.
    std::size_t Home(DWORD n) const { return std::size_t((n ^ (n >> m_nBits)) & (m_places.size() - 1)); }
    // n's entry + 1, or 0.
    DWORD EntryOf(DWORD n) const
    {
        if (m_places.empty())
            return 0;
        const std::size_t mask = m_places.size() - 1;
        for (std::size_t i = Home(n);; i = (i + 1) & mask) {
            const DWORD e = m_places[i];
            if (e == 0 || At(e - 1).n == n)
                return e;
        }
    }
    Value& Add(DWORD n, const Value& value)
    {
        // At most half the places are taken (erased entries keep theirs until the table grows).
        if ((m_nEntries + 1) * 2 > m_places.size())
            Grow();
        if ((m_nEntries >> kPageBits) == m_pages.size())
            m_pages.push_back(std::make_unique<Entry[]>(kPageSize));
        Entry& entry = At(m_nEntries);
        entry = Entry{n, value};
        ++m_nEntries;
        Place(n, DWORD(m_nEntries));
        ++m_nLive;
        return entry.value;
    }
    void Place(DWORD n, DWORD e)
    {
        const std::size_t mask = m_places.size() - 1;
        std::size_t i = Home(n);
        while (m_places[i])
            i = (i + 1) & mask;
        m_places[i] = e;
    }
    // Room for at least one more live entry in places at most half full (16 at least); the
    // erased entries go, the live ones keeping their order.
    void Grow()
    {
        std::size_t size = 16;
        int bits = 4;
        while (size < (m_nLive + 1) * 2) {
            size *= 2;
            ++bits;
        }
        if (m_nLive != m_nEntries) {
            std::size_t kept = 0;
            for (std::size_t e = 0; e < m_nEntries; ++e)
                if (At(e).n != kGone)
                    At(kept++) = At(e);
            m_nEntries = kept;
            m_pages.resize((kept + kPageSize - 1) >> kPageBits);
        }
        // The old places go before the new are made: the table is the map's largest block.
        std::vector<DWORD>().swap(m_places);
        m_places.assign(size, 0);
        m_nBits = bits;
        for (std::size_t e = 0; e < m_nEntries; ++e)
            Place(At(e).n, DWORD(e + 1));
    }

    std::vector<std::unique_ptr<Entry[]>> m_pages;
    std::size_t m_nEntries = 0;
    std::vector<DWORD> m_places;
    std::size_t m_nLive = 0;
    int m_nBits = 0;
};
