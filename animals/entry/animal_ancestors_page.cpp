/*
 * Runs a pedigree editor of 30 linked selectors over a cache of parent links. A choice in a slot
 * goes through CAncestorEntrySlot::SetRecord into the cache, and the page then redraws the tree
 * from the cache, so the cache and not the slots decides what is shown. Saving has two stages:
 * DoDataExchange puts the father and mother into the edited record, and ApplyAncestors later
 * writes the more distant links into the ancestors' own records. OnInitDialog must link the slots
 * and give them the animal before it loads the parents, since each slot finds its descendant
 * through those links.
 */
#include "animals/entry/animal_ancestors_page.h"

#include "animals/animal_record.h"
#include "core/text/generation_names.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CAncestorEntrySlot, CAncestorSelector)
IMPLEMENT_DYNAMIC(CAnimalAncestorsPage, CAnimalRecordPage)

namespace {

constexpr DWORD kNone = 0x100000;
constexpr int kShowMissingField = 19;
// Selector options of a slot: details, adding, and the sex the slot needs.
constexpr DWORD kMaleSlotOptions = kSelectorDetails | kSelectorCanAdd | kSelectorMaleAnimal;
constexpr DWORD kFemaleSlotOptions = kSelectorDetails | kSelectorCanAdd | kSelectorFemaleAnimal;
// Its entry window: no Ancestors page, the sex given, the ancestor icon.
constexpr DWORD kMaleSlotEntryFlags = 0x7;
constexpr DWORD kFemaleSlotEntryFlags = 0xB;
// How many generations further back a choice loads: the page shows four, and the apply
// step writes three below the parents.
constexpr int kLoadDepth = 5;
constexpr int kShownGenerations = 4;
constexpr int kWrittenGenerations = 3;

const char* const kStyleNames[4] = {"Ancestor Entry - Parents", "Ancestor Entry - G-Parents", "Ancestor Entry - GG-P",
                                    "Ancestor Entry - GGG-P"};
const char* const kDefaultSlotStyle = "Arial,9";

const char* const kSlotHint =
    "This is where you set the ancestors for the ~animal~. You will see the first four generations of ancestors "
    "displayed here in a pedigree-like display. Ancestors can be entered by clicking over each ancestor or by "
    "clicking on the buttons at the right hand side of the ancestor names.\r\n\r\nYou can also select ancestors "
    "without having to click the mouse. Simply move the input 'focus' to the required ancestor (use the TAB key), "
    "then just start typing the ancestor's name. If the ancestor has never been added before, click the * button at "
    "the right hand side of the ancestor's box.";
const char* const kSlotNotes =
    "NOTES:\r\n(1) You must always start by selecting the ~father~ and ~mother~, and then working backwards to the "
    "more distant ancestors. When you select an ancestor, ~AppName~ will automatically fill in the other ancestors "
    "as much as it can.\r\n(2) You cannot select an ancestor until its immediate descendant has been set - e.g. you "
    "cannot set the ~father~-side grandparents until you have set the ~father~. This is most obvious when adding a "
    "new ~animal~ - all the ancestor boxes apart from the ~father~ and ~mother~ will be ~greyed~ out.";

// The columns start at slots 0, 2, 6 and 14, so slot 13 is generation 2 and slot 14 generation 3.
// The search stops at 3, the last column.
int GenerationOf(int index)
{
    int generation = 0;
    while (generation < 3 && index >= CAnimalAncestorsPage::SlotIndex(generation + 1, 0))
        ++generation;
    return generation;
}

// Empty for no record, no register or a number that is not allocated, so callers can put the
// result into a text without checking first.
CString RecordName(CRecordRegister* reg, DWORD n)
{
    CString name;
    if (reg && n < kNone && reg->IsAllocated(LONG(n)))
        reg->GetRecordName(name, LONG(n));
    return name;
}

} // namespace

// The order has to match SlotIndex: within a column an even row is a male and the odd row after it
// his mate. Moving an entry would give a control the wrong sex and the wrong descendant.
const int CAnimalAncestorsPage::kSlotControls[kSlotCount] = {
    41141, 41125,                                                  // S, D
    41149, 41142, 41133, 41126,                                    // SS .. DD
    41153, 41150, 41146, 41143, 41137, 41134, 41130, 41127,        // SSS .. DDD
    41155, 41154, 41152, 41151, 41148, 41147, 41145, 41144, 41139, // SSSS .. DSSS
    41138, 41136, 41135, 41132, 41131, 41129, 41128,               // DSSD .. DDDD
};

// --- One slot.

DWORD CAncestorEntrySlot::GetDescendant() const
{
    // Only the father and mother slots have no child slot. For the others the answer is 0x100000
    // while the child slot is empty, which callers test before they use it.
    if (!m_pChild)
        return m_nAnimal;
    return m_pChild->m_nRecord;
}

CString CAncestorEntrySlot::GetDisplayName() const
{
    CString text = ExpandedTerms(m_bMale ? "~Father~" : "~Mother~");
    const DWORD descendant = GetDescendant();
    const CString name = RecordName(m_pRegister, descendant);
    if (!name.IsEmpty())
        text += " of " + name;
    return text;
}

void CAncestorEntrySlot::SetRecord(DWORD record)
{
    const DWORD descendant = GetDescendant();
    // The list of excluded records is not consulted while the selector is exchanging; the
    // circularity test in the cache below applies in both cases.
    const BOOL excluded = !m_bExchanging && record < kNone && m_excludedRecords.Find(record) >= 0;
    // Clearing a slot is not refused, because the test needs both a real record and a real
    // descendant.
    if (record < kNone && descendant < kNone && m_pCache &&
        (excluded || m_pCache->WouldBeCircular(descendant, record))) {
        // The list keeps such animals out as far as the page knows them; this catches the
        // rest (an animal whose own pedigree, as the page now sees it, leads back here).
        RefuseCircularParent(m_pRegister, record, GetDisplayName());
        return;
    }
    // The page's own check above works on the page's view of the pedigree; the selector's
    // check on the register's is not used here (m_nChild stays unknown).
    CRecordSelectorField::SetRecord(record);
    // The cache takes m_nRecord, what the selector holds after the call above, rather than the
    // argument.
    if (descendant < kNone && m_pCache) {
        if (m_bMale)
            m_pCache->SetFather(descendant, m_nRecord);
        else
            m_pCache->SetMother(descendant, m_nRecord);
        // The nearer the slot, the deeper the load: a parent slot (generation 0) asks for 5
        // generations, a slot in the last column (generation 3) for 2.
        if (m_nRecord < kNone)
            m_pCache->LoadGenerations(m_nRecord, kLoadDepth - m_nGeneration);
    }
    // RefreshTrees fills the slots with ShowRecord, which does not come back here, so a refresh
    // cannot set off another one.
    if (m_bRefresh && m_pPage && m_pCache) {
        m_pCache->RebuildChildren(kShownGenerations);
        m_pPage->RefreshTrees();
    }
}

void CAncestorEntrySlot::UpdateControls()
{
    // An ancestor is stored as the parent of the child slot's animal, so without that animal there
    // is nothing to attach a choice to. The father and mother slots have no child slot and go on
    // to the base class.
    if (m_pChild && m_pChild->m_nRecord == kNone) {
        for (CWnd* wnd : {static_cast<CWnd*>(&m_display), static_cast<CWnd*>(&m_clearButton),
                          static_cast<CWnd*>(&m_detailsButton), static_cast<CWnd*>(&m_newButton)})
            if (wnd->GetSafeHwnd())
                wnd->EnableWindow(FALSE);
        return;
    }
    CAncestorSelector::UpdateControls();
}

// --- The page.

CAnimalAncestorsPage::CAnimalAncestorsPage(CRecord* record)
    : CAnimalRecordPage(record, IDD_ANIMAL_ANCESTORS_PAGE, 0u)
{
    m_fieldsOwned.AddIds(kAnimalFieldFather, kAnimalFieldMother, kShowMissingField, 0);
    std::fill(std::begin(m_values), std::end(m_values), kNone);
}

CAnimalAncestorsPage::~CAnimalAncestorsPage() = default;

// Reads the row's bits from the highest down, 0 as S and 1 as D. Slot 8 is generation 2, row 2,
// binary 010, which gives "SDS".
CString CAnimalAncestorsPage::SlotPath(int index)
{
    const int generation = GenerationOf(index);
    const int row = index - SlotIndex(generation, 0);
    CString path;
    for (int k = generation; k >= 0; --k)
        path += (row >> k) & 1 ? 'D' : 'S';
    return path;
}

// Gives a slot its place, its links to its neighbours and its selector options, with refreshing
// switched off. Links are plain pointers into m_slots, so they may point to slots that are not set
// up yet.
void CAnimalAncestorsPage::SetUpSlot(int index)
{
    CAncestorEntrySlot& slot = m_slots[index];
    const int generation = GenerationOf(index);
    const int row = index - SlotIndex(generation, 0);
    const BOOL male = (row & 1) == 0;
    slot.m_nGeneration = generation;
    slot.m_bMale = male;

    const CString word = GenerationWord(generation, (male ? 1 : 2) | GENWORD_LONG | GENWORD_LOWER);
    const CString emptyText = "Click here to select " + word;

    if (!m_bOverlapping) {
        slot.m_display.SetTextStyle(kStyleNames[generation]);
        slot.m_display.m_pTextStyles = &m_slotStyles;
    }
    // Halving the row leads towards the animal, doubling it away from it. Slot 11 (generation 2,
    // row 5) has slot 4 as its child, slot 24 as its father and slot 25 as its mother.
    slot.m_pChild = generation > 0 ? &m_slots[SlotIndex(generation - 1, row >> 1)] : nullptr;
    slot.m_pFather = generation < 3 ? &m_slots[SlotIndex(generation + 1, row * 2)] : nullptr;
    slot.m_pMother = generation < 3 ? &m_slots[SlotIndex(generation + 1, row * 2 + 1)] : nullptr;
    // Both lists are appended to below and must stay the same length, one kind for each linked
    // slot, so they start empty.
    slot.m_linkedSelectors.clear();
    slot.m_connectionKinds.clear();
    if (m_bOverlapping && slot.m_pFather) {
        // The overlapping layout joins each slot to its parents with connector curves:
        // the parents and grandparents stand above and below their parents' column, so
        // their connectors leave from the top or bottom edge; the great-grandparents
        // stand beside theirs and join edge to edge.
        const int kind = generation < 2 ? 1 : 0;
        for (CAncestorEntrySlot* parent : {slot.m_pFather, slot.m_pMother}) {
            slot.m_linkedSelectors.push_back(parent);
            slot.m_connectionKinds.push_back(kind);
        }
    }
    m_values[index] = kNone;
    // Stays off until LayOutSlot, so that loading the parents does not refresh a pedigree that is
    // still being built.
    slot.m_bRefresh = FALSE;
    slot.m_strHintText = ExpandedTerms(kSlotHint);
    slot.m_strExtraHintText = ExpandedTerms(kSlotNotes);
    slot.Init(this, kSlotControls[index], GetRegister(), male ? kMaleSlotOptions : kFemaleSlotOptions,
              male ? kNewAnimalMale : kNewAnimalFemale, male ? kMaleSlotEntryFlags : kFemaleSlotEntryFlags, emptyText, nullptr,
              nullptr);
    m_selectors.push_back(&slot);
    slot.m_pPageFather = &m_slots[0];
    slot.m_pPageMother = &m_slots[1];
    slot.m_pCache = &m_cache;
    slot.m_pPage = this;
}

// Places one slot and turns its refreshing on. In the overlapping layout the slot is not moved
// here, but the flag and AfterInit still apply.
void CAnimalAncestorsPage::LayOutSlot(int index)
{
    CAncestorEntrySlot& slot = m_slots[index];
    slot.m_bRefresh = TRUE;
    const int id = kSlotControls[index];
    if (!m_bOverlapping && GetSafeHwnd()) {
        CRect work;
        GetClientRect(&work);
        work.left += 3;
        work.right -= 3;
        work.bottom -= 3;
        if (CWnd* edit = GetDlgItem(IDC_SHOW_MISSING)) {
            CRect r;
            edit->GetWindowRect(&r);
            ScreenToClient(&r);
            work.top = r.bottom + 3;
        }
        // The last column has 16 slots with 15 gaps of 4 pixels, hence the 60. Each height further
        // left is two slots of the next column plus their gap, so the columns line up: a work
        // height of 540 gives a unit of 30 and heights of 268, 132, 64 and 30.
        const int unit = (work.Height() - 60) / 16;
        const int heights[4] = {8 * unit + 28, 4 * unit + 12, 2 * unit + 4, unit};
        // The side buttons' width, from one slot.
        int button = 10;
        // The first of the three buttons that has a window gives the width; without any, 10
        // stands.
        for (CWnd* wnd : {static_cast<CWnd*>(&m_slots[0].m_newButton), static_cast<CWnd*>(&m_slots[0].m_detailsButton),
                          static_cast<CWnd*>(&m_slots[0].m_clearButton)})
            if (wnd->GetSafeHwnd()) {
                CRect r;
                wnd->GetWindowRect(&r);
                button = r.Width();
                break;
            }
        const int width = work.Width();
        const int least = 3 * button + 4;
        // Each of the first three columns keeps room for three buttons, and the last takes the
        // rest. A width of 800 with buttons of 20 gives 120, 120, 240 and 320.
        int columns[4] = {std::max(width * 15 / 100, least), std::max(width * 15 / 100, least),
                          std::max(width * 30 / 100, least), 0};
        columns[3] = width - columns[0] - columns[1] - columns[2];
        const int generation = slot.m_nGeneration;
        int left = work.left;
        for (int g = 0; g < generation; ++g)
            left += columns[g];
        const int row = index - SlotIndex(generation, 0);
        const int height = heights[generation];
        const int top = work.top + row * (height + 4);
        // The first three columns leave 4 pixels before the next one; the last runs to the edge of
        // the work area.
        const int right = left + (generation < 3 ? columns[generation] - 4 : columns[generation]);
        slot.SetLayout(left, top, right, top + height, generation < 3);
    }
    slot.AfterInit(this, id);
}

BOOL CAnimalAncestorsPage::OnInitDialog()
{
    // Read before any slot is set up, because SetUpSlot and LayOutSlot both depend on it.
    m_bOverlapping = UseOverlappingAncestorEntry != 0;
    // A negative record number means the animal has no place in the register yet, so the cache
    // gets no root.
    const DWORD animal = m_pRecord && m_pRecord->m_nRecordNumber >= 0 ? DWORD(m_pRecord->m_nRecordNumber) : kNone;
    m_cache.Clear();
    m_cache.SetRoot(GetRegister(), animal);
    MarkTextField(this, IDC_SHOW_MISSING, kShowMissingField, nullptr, nullptr);

    // The slots' styles: the database's text styles when it has them, else the default.
    m_slotStyles.RemoveAll();
    CRecordRegister* reg = GetRegister();
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    for (const char* name : kStyleNames) {
        CString settings;
        if (!(doc && doc->GetTextStyles().Lookup(name, settings)))
            settings = kDefaultSlotStyle;
        m_slotStyles.SetAt(name, settings);
    }

    // The animal and everything that descends from it in the register can be no
    // ancestor of it.
    m_ownLine.RemoveAll();
    m_selectors.clear();
    for (int i = 0; i < kSlotCount; ++i)
        SetUpSlot(i);
    // The first slot is borrowed to collect the animal's line, which needs the register given to
    // it in SetUpSlot. Its own list is emptied again because RefreshTree builds the exclusions of
    // each slot.
    if (animal < kNone) {
        m_slots[0].ExcludeRecordAndDescendants(animal, {kAnimalFieldFather, kAnimalFieldMother});
        m_ownLine = m_slots[0].m_excludedRecords;
        m_slots[0].m_excludedRecords.RemoveAll();
    }

    // Needed before the parents are loaded below: with no descendant, SetRecord would show the
    // parent but leave the cache without the link.
    m_slots[0].m_nAnimal = animal;
    m_slots[1].m_nAnimal = animal;
    const BOOL result = CAnimalRecordPage::OnInitDialog();
    LabelTextField(this, IDC_SHOW_MISSING, kShowMissingField, nullptr, nullptr);

    // Going through SetRecord puts the stored parents into the cache and loads the generations
    // behind them, from which RefreshTrees fills the other slots.
    for (int parent = 0; parent < 2; ++parent) {
        const int fieldId = parent == 0 ? kAnimalFieldFather : kAnimalFieldMother;
        const CFieldValue* value = m_pRecord ? m_pRecord->PeekField(fieldId) : nullptr;
        if (value && value->IsSet())
            m_slots[parent].SetRecord(value->GetValueWord());
    }
    // Comes after the parents are loaded, since it turns the refresh flags on; a single refresh of
    // the tree then follows.
    for (int i = 0; i < kSlotCount; ++i)
        LayOutSlot(i);
    m_cache.RebuildChildren(kShownGenerations);
    RefreshTrees();
    // Set last: OnSize and ApplyAncestors do nothing until the slots and the cache are complete.
    m_bInitialised = TRUE;
    Invalidate();
    return result;
}

void CAnimalAncestorsPage::OnSize(UINT nType, int cx, int cy)
{
    CAnimalRecordPage::OnSize(nType, cx, cy);
    if (!m_bInitialised || m_bOverlapping || cx <= 0 || cy <= 0)
        return;
    for (int i = 0; i < kSlotCount; ++i)
        LayOutSlot(i);
    Invalidate();
}

void CAnimalAncestorsPage::DoDataExchange(CDataExchange* pDX)
{
    CAnimalRecordPage::DoDataExchange(pDX);
    ExchangeTextField(pDX, IDC_SHOW_MISSING, kShowMissingField, nullptr, nullptr);
    for (int i = 0; i < kSlotCount; ++i) {
        CAncestorEntrySlot& slot = m_slots[i];
        // An exchange can end in SetRecord, and with the flag on each slot could redraw the tree
        // while later slots are still waiting. The catch puts the flag back when validation
        // throws; otherwise the slot would stop refreshing the page.
        const BOOL refresh = slot.m_bRefresh;
        slot.m_bRefresh = FALSE;
        try {
            slot.Exchange(pDX, kSlotControls[i], m_values[i], "ancestor");
        } catch (...) {
            slot.m_bRefresh = refresh;
            throw;
        }
        slot.m_bRefresh = refresh;
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // Just the first two values belong to this record. The choices further back stay in the cache
    // until ApplyAncestors.
    for (int parent = 0; parent < 2; ++parent) {
        const int fieldId = parent == 0 ? kAnimalFieldFather : kAnimalFieldMother;
        if (m_values[parent] < kNone)
            m_pRecord->SetLink(fieldId, m_values[parent]);
        else
            MarkNotSetIfSet(fieldId);
    }
    // The slots refuse such parents as they are chosen; the register may have changed since
    // (another window), so the parents are looked at again as the record will be written.
    CRecordRegister* reg = GetRegister();
    // Runs after both links are set, because the check reads them from the record itself.
    const CString refusal = reg ? reg->FindOwnLinkCycle(*m_pRecord, nullptr) : CString();
    if (!refusal.IsEmpty()) {
        ErrorBox(nullptr, 0, "%s", refusal.GetString());
        pDX->PrepareCtrl(kSlotControls[0]);
        pDX->Fail();
    }
}

// Works outwards from the animal: a slot must show its record before its parents are visited,
// since they read it as their descendant. Each call from RefreshTrees covers 15 slots and ends at
// the null links of the last column.
void CAnimalAncestorsPage::RefreshTree(CAncestorEntrySlot* slot)
{
    if (!slot)
        return;
    const DWORD descendant = slot->GetDescendant();
    DWORD shown = kNone;
    if (descendant < kNone)
        shown = slot->IsMale() ? m_cache.GetFather(descendant) : m_cache.GetMother(descendant);
    // Also called with no record, which empties the slots behind an ancestor that was cleared.
    slot->ShowRecord(shown);
    slot->m_excludedRecords.RemoveAll();
    if (descendant < kNone) {
        // The exclusions are the descendant, its descendants as the cache sees them, and the
        // animal's own line from the register. The groups can overlap, so a number is added only
        // when it is not there yet.
        slot->m_excludedRecords.Add(descendant);
        std::vector<DWORD> descendants;
        m_cache.GetDescendants(descendant, descendants);
        for (DWORD n : descendants)
            if (slot->m_excludedRecords.Find(n) < 0)
                slot->m_excludedRecords.Add(n);
        for (DWORD i = 0; i < m_ownLine.GetCount(); ++i)
            if (slot->m_excludedRecords.Find(m_ownLine.GetAt(i)) < 0)
                slot->m_excludedRecords.Add(m_ownLine.GetAt(i));
    }
    RefreshTree(slot->m_pFather);
    RefreshTree(slot->m_pMother);
}

void CAnimalAncestorsPage::RefreshTrees()
{
    RefreshTree(&m_slots[0]);
    RefreshTree(&m_slots[1]);
    if (GetSafeHwnd()) {
        UpdateSelectors();
        Invalidate();
    }
}

// Starts from the parents the cache holds and gathers the outcome of both sides in one result. An
// empty result can mean that there was nothing to do: a page not yet initialised or a cache
// without a root returns one.
CParentLinkCache::WriteResult CAnimalAncestorsPage::ApplyAncestors()
{
    CParentLinkCache::WriteResult result;
    const DWORD animal = m_cache.GetRoot();
    if (!m_bInitialised || animal >= kNone)
        return result;
    // The links of the root itself are not written here; they are fields of the edited record and
    // go in through DoDataExchange.
    for (DWORD parent : {m_cache.GetFather(animal), m_cache.GetMother(animal)})
        if (parent < kNone)
            m_cache.WriteBack(parent, kWrittenGenerations, result);
    if (result.skipped.empty())
        return result;
    CString lines;
    CRecordRegister* reg = GetRegister();
    for (const CParentLinkCache::Skipped& s : result.skipped) {
        const CString name = RecordName(reg, s.record);
        if (s.reason == CParentLinkCache::SkippedPending)
            lines += "- " + name + ": its details are being changed in another window.\n";
        else
            lines += "- " + name + ": the ~animal~ would have become its own ancestor.\n";
    }
    // The collected lines are expanded together with the surrounding text, which is why ~animal~
    // could be left in them.
    const CString text = ExpandedTerms("Some of the ancestors you entered could not be saved:\n\n" + lines +
                                       "\nThe other ancestors have been saved.");
    // The text goes in as an argument, so a percent sign in an animal's name is not read as a
    // format.
    ErrorBox(nullptr, 0, "%s", text.GetString());
    return result;
}
