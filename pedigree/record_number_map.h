// A map from record numbers to small values, for what one change set notes of the records
// it touches: the entries lie in one array in the order they came, found through a table
// of places (open addressing), so that noting a record makes no allocation of its own and
// a walk over every entry runs through one block.
#pragma once

#include "platform/base/types.h"

#include <cstddef>
#include <vector>

template <typename Value> class CRecordNumberMap {
public:
    Value* Find(DWORD n)
    {
        const DWORD e = EntryOf(n);
        return e ? &m_entries[e - 1].value : nullptr;
    }
    const Value* Find(DWORD n) const
    {
        const DWORD e = EntryOf(n);
        return e ? &m_entries[e - 1].value : nullptr;
    }
    // n's value, made as Value{} when n had none.
    Value& operator[](DWORD n)
    {
        if (const DWORD e = EntryOf(n))
            return m_entries[e - 1].value;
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
            m_entries[e - 1].n = kGone;
            --m_nLive;
        }
    }
    // Empties the map; a large table goes back too.
    void Clear()
    {
        if (m_entries.empty())
            return;
        m_entries.clear();
        m_nLive = 0;
        if (m_places.size() > kKeptPlaces) {
            std::vector<Entry>().swap(m_entries);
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
        for (Entry& entry : m_entries)
            if (entry.n != kGone)
                f(entry.n, entry.value);
    }

private:
    struct Entry {
        DWORD n;
        Value value;
    };
    // Not a record number: the mark of an erased entry.
    static constexpr DWORD kGone = 0xFFFFFFFF;
    static constexpr std::size_t kKeptPlaces = 4096;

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
            if (e == 0 || m_entries[e - 1].n == n)
                return e;
        }
    }
    Value& Add(DWORD n, const Value& value)
    {
        // At most half the places are taken (erased entries keep theirs until the table grows).
        if ((m_entries.size() + 1) * 2 > m_places.size())
            Grow();
        m_entries.push_back(Entry{n, value});
        Place(n, DWORD(m_entries.size()));
        ++m_nLive;
        return m_entries.back().value;
    }
    void Place(DWORD n, DWORD e)
    {
        const std::size_t mask = m_places.size() - 1;
        std::size_t i = Home(n);
        while (m_places[i])
            i = (i + 1) & mask;
        m_places[i] = e;
    }
    // Twice the places of the live entries (16 at least); the erased entries go.
    void Grow()
    {
        std::size_t size = 16;
        int bits = 4;
        while (size < (m_nLive + 1) * 4) {
            size *= 2;
            ++bits;
        }
        std::vector<Entry> live;
        live.reserve(size / 2);
        for (const Entry& entry : m_entries)
            if (entry.n != kGone)
                live.push_back(entry);
        m_entries.swap(live);
        m_places.assign(size, 0);
        m_nBits = bits;
        for (std::size_t e = 0; e < m_entries.size(); ++e)
            Place(m_entries[e].n, DWORD(e + 1));
    }

    std::vector<Entry> m_entries;
    std::vector<DWORD> m_places;
    std::size_t m_nLive = 0;
    int m_nBits = 0;
};
