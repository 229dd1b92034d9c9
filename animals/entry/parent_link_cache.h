// The fathers and mothers of the animals an Ancestors page shows, as the page sees them
// while the user edits: loaded from the register, changed by the user's choices, and
// written back into the register only when the entry ends with OK. The cache also knows
// which of the cached animals descend from which, so that a slot never offers a choice
// that would make an animal its own ancestor.
#pragma once

#include "platform/base/types.h"

#include <unordered_map>
#include <vector>

class CRecordRegister;

class CParentLinkCache {
public:
    static constexpr DWORD kNone = 0x100000;

    // Empties the cache; the root becomes none.
    void Clear();
    // Roots the cache at the animal being edited, in its register.
    void SetRoot(CRecordRegister* reg, DWORD root);
    DWORD GetRoot() const { return m_nRoot; }
    CRecordRegister* GetRegister() const { return m_pRegister; }

    // Reads the father and mother of the animal and, recursively, of its ancestors for
    // the generations given, from the register; entries already cached stay as they are.
    void LoadGenerations(DWORD animal, int generations);
    // The user's choice of a father or mother (kNone for none) of a cached animal.
    void SetFather(DWORD child, DWORD father);
    void SetMother(DWORD child, DWORD mother);
    // The father or mother the cache holds, kNone when it holds none.
    DWORD GetFather(DWORD child) const;
    DWORD GetMother(DWORD child) const;
    BOOL IsCached(DWORD animal) const { return m_entries.count(animal) != 0; }

    // Rebuilds, from the root over the generations given, the index of the children of
    // each cached ancestor.
    void RebuildChildren(int generations);
    // The animal's descendants within that index (the animal itself not included).
    void GetDescendants(DWORD animal, std::vector<DWORD>& out) const;
    // Whether the ancestor is among the ancestors of the animal, as the register will
    // have them once the user's choices are written (the choices, else the register's
    // links as they are now). Every animal is visited once, so a damaged
    // register that already loops still gives an answer.
    BOOL IsAncestorOf(DWORD ancestor, DWORD animal) const;
    // Whether making parent the father or mother of child would close a circle.
    BOOL WouldBeCircular(DWORD child, DWORD parent) const;

    // What a write-back did: the records changed, and the records whose changes the user
    // made on the page but that could not be written (open in another window, or a link
    // that would now close a circle).
    enum SkipReason { SkippedPending = 1, SkippedCircular = 2 };
    struct Skipped {
        DWORD record;
        int reason;
    };
    struct WriteResult {
        std::vector<DWORD> changed;
        std::vector<Skipped> skipped;
    };
    // Writes the user's changes into the register for the generations given, starting at
    // the animal and going on through its cached father and mother. A record in either of
    // the register's pending lists is skipped together with its ancestors. Only links
    // the user changed are written, and only when they differ from the record's; a link
    // that would close a circle is not written. Changed records get their last-updated
    // stamp. Needs the register's change transaction to be open.
    void WriteBack(DWORD animal, int generations, WriteResult& result);

private:
    struct Entry {
        DWORD father = kNone;
        DWORD mother = kNone;
        bool fatherChosen = false;
        bool motherChosen = false;
    };
    // The parents the register holds for an animal (kNone for none or for a number
    // that is not a record).
    void ReadRegisterParents(DWORD animal, DWORD& father, DWORD& mother) const;
    // The parents the register will hold after a write-back.
    void GetParents(DWORD animal, DWORD& father, DWORD& mother) const;
    BOOL IsPending(DWORD animal) const;
    Entry& EntryOf(DWORD animal);

    CRecordRegister* m_pRegister = nullptr;
    DWORD m_nRoot = kNone;
    std::unordered_map<DWORD, Entry> m_entries;
    std::unordered_map<DWORD, std::vector<DWORD>> m_children;
};
