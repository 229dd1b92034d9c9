// The Ancestors page of the animal entry sheet: a four-generation pedigree of 30 slots in
// which the user sets the father and mother and, behind them, the ancestors up to the
// great-great-grandparents. The animal's own father and mother are its fields; the
// choices further back belong to the parents' records and are written into them, through
// the page's cache of parent links, only when the sheet closes with OK.
#pragma once

#include "animals/ancestor_selector.h"
#include "animals/entry/animal_record_page.h"
#include "animals/entry/parent_link_cache.h"
#include "platform/collections/coll_maps.h"

class CAnimalAncestorsPage;

constexpr UINT IDD_ANIMAL_ANCESTORS_PAGE = 813;

// One slot of the pedigree: an ancestor selector that knows its place in the tree.
class CAncestorEntrySlot : public CAncestorSelector {
    DECLARE_DYNCREATE(CAncestorEntrySlot)
public:
    CAncestorEntrySlot() = default;

    // The user's choice (the list, the "X" and "*" buttons, the page's own exchange): the
    // slot shows it, the cache takes it as the descendant's father or mother, and the
    // pedigree is refreshed when the slot's refresh flag is set. A choice that would make
    // an animal its own ancestor is refused with a message and changes nothing.
    void SetRecord(DWORD record) override;
    // Shows the record without telling the cache (the page's refresh).
    void ShowRecord(DWORD record) { CRecordSelectorField::SetRecord(record); }
    // Nothing can be chosen while the slot's child slot is empty.
    void UpdateControls() override;
    CString GetDetailsCaptionSuffix() override { return GetDisplayName(); }

    // "Father of Bella", "Mother" when the descendant is not known.
    CString GetDisplayName() const;
    // The animal whose father or mother the slot holds: the child slot's animal, or for
    // the father and mother slots the animal being edited.
    DWORD GetDescendant() const;
    BOOL IsMale() const { return m_bMale; }

    BOOL m_bRefresh = TRUE;
    CAncestorEntrySlot* m_pChild = nullptr;
    CAncestorEntrySlot* m_pFather = nullptr;
    CAncestorEntrySlot* m_pMother = nullptr;
    CAncestorEntrySlot* m_pPageFather = nullptr;
    CAncestorEntrySlot* m_pPageMother = nullptr;
    DWORD m_nAnimal = 0x100000;
    CParentLinkCache* m_pCache = nullptr;
    CAnimalAncestorsPage* m_pPage = nullptr;
    int m_nGeneration = 0;
    BOOL m_bMale = TRUE;
};

class CAnimalAncestorsPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalAncestorsPage)
public:
    static constexpr int kSlotCount = 30;
    static constexpr int IDC_SHOW_MISSING = 41140;
    // The display control of each slot, generation by generation, each column from the
    // top: S, D; SS, SD, DS, DD; SSS ... DDD; SSSS ... DDDD.
    static const int kSlotControls[kSlotCount];

    explicit CAnimalAncestorsPage(CRecord* record);
    ~CAnimalAncestorsPage() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The sheet sizes its pages after they are made: the pedigree is laid out again over
    // the whole page.
    void OnSize(UINT nType, int cx, int cy) override;

    // The step the sheet runs after OK: the ancestors chosen behind the father and mother
    // are written into the parents' records (and theirs) for three generations. Records
    // that could not be written are named to the user. Does nothing before the page was
    // initialised.
    CParentLinkCache::WriteResult ApplyAncestors();

    // Shows in every slot the ancestor the cache holds for its place and renews the
    // records each slot may not choose.
    void RefreshTrees();

    // The slot at a generation (0 parents .. 3) and row (from the top of its column).
    static int SlotIndex(int generation, int row) { return (1 << (generation + 1)) - 2 + row; }
    // The path of a slot from the animal: "S", "SD", ...
    static CString SlotPath(int index);

    CAncestorEntrySlot m_slots[kSlotCount];
    DWORD m_values[kSlotCount];
    CParentLinkCache m_cache;

private:
    void SetUpSlot(int index);
    void LayOutSlot(int index);
    void RefreshTree(CAncestorEntrySlot* slot);

    // The animal and its descendants in the register: no slot may choose them.
    CRecordNumberArray m_ownLine;
    // The slots' text styles by name (from the database's list, else the default).
    CMapStringToString m_slotStyles;
    BOOL m_bOverlapping = FALSE;
    BOOL m_bInitialised = FALSE;
};
