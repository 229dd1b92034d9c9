// The link kind's sort keys and conditions on a document of linked registers: animals
// ordered and selected by their owners' names, record-number keys and conditions, Find +
// Replace of links and saved arrays.
#include "core/storage/database_exception.h"
#include "store/fields/field_values.h"
#include "store/kinds/link/link_archive.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/field_ref.h"
#include "store/roles/field_role_arrays.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/linked_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace linked;

namespace {

// Sets up six animals and five owners so that the order of creation, the owners' record numbers
// and the owners' names each give a different sequence. A sort that used the wrong one of them
// would show in the result.
class LinkRolesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Owners: names in mixed case and accents, one without a name.
        const LONG zed = m_doc.AddContact("Zed");
        const LONG amy = m_doc.AddContact("amy");
        // The byte 0xC9 is a capital E with an acute accent in the Western Windows code page. The
        // sort by name expects it to count as a plain e, between Bob and Zed.
        const LONG emile = m_doc.AddContact("\xC9mile");
        const LONG nameless = m_doc.AddContact("");
        const LONG bob = m_doc.AddContact("Bob");
        m_amy = amy;
        m_bob = bob;
        // -1 gives a2 no owner at all, while a4 has an owner whose name is empty. The tests keep
        // these two cases apart.
        const std::pair<const char*, LONG> animals[] = {
            {"a1", zed}, {"a2", -1}, {"a3", emile}, {"a4", nameless}, {"a5", amy}, {"a6", bob},
        };
        for (const auto& [name, owner] : animals)
            m_animals.push_back(m_doc.AddAnimal(name, -1, -1, owner));
    }

    CRecordRegister& Animals() { return m_doc.Reg(kAnimals); }

    // Each call adds a CFieldRef that lives as long as the fixture, so a value fetched for one
    // animal can still be used after the next is fetched. The refs are held by pointer because the
    // vector may move its elements when it grows.
    CLinkFieldValue& OwnerOf(LONG animal)
    {
        m_refs.emplace_back(std::make_unique<CFieldRef>());
        return *static_cast<CLinkFieldValue*>(Animals().GetRecordField(*m_refs.back(), animal, kOwner, 0));
    }

    // A space follows each name, the last one too, which is why the expected strings end in a
    // space.
    std::string Names(const std::vector<LONG>& numbers)
    {
        std::string names;
        for (LONG n : numbers) {
            CString name;
            Animals().GetRecordName(name, n);
            names += std::string(name.GetString()) + " ";
        }
        return names;
    }

    // Sorts a copy, so m_animals keeps the order of creation for the next sort. The direction is
    // left to the key and nothing is reversed here, as animals without a name or an owner must
    // stay at the end when the key is descending.
    std::vector<LONG> SortedByOwner(CFieldSortKey& key)
    {
        std::vector<LONG> sorted = m_animals;
        std::stable_sort(sorted.begin(), sorted.end(), [&](LONG x, LONG y) {
            std::unique_ptr<CFieldValue> a(OwnerOf(x).Clone());
            return a->Compare(OwnerOf(y), &Animals(), key, 0) < 0;
        });
        return sorted;
    }

    CLinkedDocument m_doc;
    std::vector<LONG> m_animals;
    std::vector<std::unique_ptr<CFieldRef>> m_refs;
    LONG m_amy = 0, m_bob = 0;
};

} // namespace

// By the owners' names, case and accents ignored; animals whose owner has no name after the
// named ones and animals without an owner last, in both directions.
TEST_F(LinkRolesTest, SortKeyOrdersByTheLinkedRecord)
{
    // kOwner is the animal's field and kName the owner's: the outer key follows the link and the
    // inner one compares what is found there. Without case and accents the owners read amy, bob,
    // emile, zed, which gives a5, a6, a3, a1.
    CLinkSortKey key(kOwner, new CTextSortKey(kName));
    EXPECT_EQ(Names(SortedByOwner(key)), "a5 a6 a3 a1 a4 a2 ");
    key.SetAscending(FALSE);
    EXPECT_FALSE(key.m_pSecondary->IsAscending()) << "the linked field's key follows";
    EXPECT_EQ(Names(SortedByOwner(key)), "a1 a3 a6 a5 a4 a2 ");

    // Orders by the owner's record number, so in the order SetUp added them: Zed, amy, the
    // accented name, the nameless owner, Bob. Having no name does not matter here, and only a2,
    // without a link, goes last.
    CDynamicLinkSortKey byNumber(kOwner);
    EXPECT_EQ(Names(SortedByOwner(byNumber)), "a1 a5 a3 a4 a6 a2 ");

    // Index 4 is a5, owned by amy. The key by name has a text to show for it, while the key by
    // number gives an empty one.
    EXPECT_STREQ(OwnerOf(m_animals[4]).GetTextForKey(&Animals(), &key).GetString(), "amy");
    EXPECT_TRUE(OwnerOf(m_animals[4]).GetTextForKey(&Animals(), &byNumber).IsEmpty());
}

TEST_F(LinkRolesTest, ConditionsTestTheLinkedRecordOrTheLink)
{
    CTextMatch amyPattern(kName);
    // Set to another mode on purpose, so the check after SetCondition shows that the link holds
    // its condition in the specific mode whatever mode was passed in.
    amyPattern.m_nMode = kModeAnyValue;
    amyPattern.m_strPattern = "AM";
    amyPattern.m_nFlags = TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE;
    CLinkMatch byName(kOwner);
    byName.SetCondition(amyPattern);
    EXPECT_EQ(byName.m_pCondition->m_nMode, kModeSpecific);
    // Walks the animals in the order of creation, so the expected names are in rising order and
    // not in the order of owners.
    auto selected = [&](const CFieldMatch& match) {
        std::vector<LONG> hits;
        for (LONG n : m_animals)
            if (OwnerOf(n).Matches(&Animals(), match, 0))
                hits.push_back(n);
        return Names(hits);
    };
    struct Case {
        int mode;
        const char* expected;
    };
    // Outside the specific mode the pattern plays no part. Any value selects a4 too, as a link to
    // an owner without a name is still a link.
    for (const Case& c :
         {Case{kModeSpecific, "a5 "}, Case{kModeAnyValue, "a1 a3 a4 a5 a6 "}, Case{kModeNoValue, "a2 "}}) {
        byName.m_nMode = c.mode;
        EXPECT_EQ(selected(byName), c.expected) << "mode " << c.mode;
    }
    CDynamicLinkMatch byRecord(kOwner);
    for (const Case& c :
         {Case{kModeSpecific, "a6 "}, Case{kModeAnyValue, "a1 a3 a4 a5 a6 "}, Case{kModeNoValue, "a2 "}}) {
        byRecord.m_nMode = c.mode;
        // Bob owns a6 alone, so only the specific mode depends on this number.
        byRecord.m_nRecord = DWORD(m_bob);
        EXPECT_EQ(selected(byRecord), c.expected) << "record condition, mode " << c.mode;
    }

    // The range of a condition on the owner's name narrows an index by owners' names.
    byName.m_nMode = kModeSpecific;
    CFieldSortKey* key = nullptr;
    CFieldValue* low = nullptr;
    CFieldValue* high = nullptr;
    // GetRange hands its three results over to the caller, so they go into unique_ptrs at once.
    // The plain pointers are used further on but no longer own anything.
    ASSERT_TRUE(byName.GetRange(&key, &low, &high));
    std::unique_ptr<CFieldSortKey> k(key);
    std::unique_ptr<CFieldValue> l(low), h(high);
    // An index by owners' names can serve the condition only if the key has the same shape, a link
    // key around a text key, so both levels are checked.
    auto* link = dynamic_cast<CLinkSortKey*>(key);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(dynamic_cast<CTextSortKey*>(link->m_pSecondary), nullptr);
    EXPECT_EQ(static_cast<CTextSortKey*>(link->m_pSecondary)->m_nFlags, 0x08u);
    EXPECT_TRUE(byName.IsSpecificOn(*link));
    // The bound holds just the beginning of a name. Compared for an index, amy therefore counts as
    // equal to AM and not as after it, while names that do not begin that way lie outside.
    EXPECT_EQ(OwnerOf(m_animals[4]).CompareForIndex(*low, &Animals(), *link, 0), 0) << "amy begins with AM";
    EXPECT_GT(OwnerOf(m_animals[0]).CompareForIndex(*low, &Animals(), *link, 0), 0) << "Zed after AM";
    EXPECT_GT(OwnerOf(m_animals[5]).CompareForIndex(*low, &Animals(), *link, 0), 0) << "Bob after AM";
}

// A link replace answers TRUE only when the link changed.
TEST_F(LinkRolesTest, ReplaceCountsOnlyRealChanges)
{
    struct Case {
        int mode;
        BOOL clear;
        LONG condition;   // -1: none
        LONG replacement; // -1: no record
        int animal;       // index into the animals
        LONG after;       // -1: no link
        bool changed;
    };
    // By index, animal 5 is a6 with Bob, 4 is a5 with amy, 1 is a2 without an owner and 0 is a1
    // with Zed. Pointing a6 from Bob to Bob must count as no change, as must clearing a2.
    const LONG amy = m_amy, bob = m_bob;
    const Case cases[] = {
        {kModeSpecific, 0, bob, amy, 5, amy, true},  {kModeSpecific, 0, bob, amy, 4, amy, false},
        {kModeSpecific, 0, amy, amy, 4, amy, false}, {kModeAnyValue, 0, -1, bob, 5, bob, false},
        {kModeAnyValue, 0, -1, bob, 4, bob, true},   {kModeNoValue, 0, -1, bob, 1, bob, true},
        {kModeNoValue, 1, -1, -1, 1, -1, false},     {kModeAnyValue, 1, -1, -1, 0, -1, true},
    };
    for (const Case& c : cases) {
        CLinkReplace replace(kOwner);
        replace.m_nMode = c.mode;
        replace.m_bClear = c.clear;
        // The table writes a missing record as -1, but the rule's fields expect 0x100000 for it,
        // so it is translated before use.
        replace.m_nCondition = c.condition < 0 ? 0x100000 : DWORD(c.condition);
        replace.m_nReplacement = c.replacement < 0 ? 0x100000 : DWORD(c.replacement);
        // Works on a clone, so the animal itself keeps its owner and each case starts from the
        // links made in SetUp.
        std::unique_ptr<CFieldValue> value(OwnerOf(m_animals[size_t(c.animal)]).Clone());
        EXPECT_EQ(value->ApplyReplace(replace) != FALSE, c.changed) << "mode " << c.mode << " animal " << c.animal;
        // The record number is read only from a set value, because clearing a link can leave its
        // old number behind.
        EXPECT_EQ(value->IsSet() ? LONG(value->GetValueWord()) : -1, c.after) << "mode " << c.mode;
    }
    // A replace made from a value starts out looking for that value's own record, here amy's, and
    // has no record as its replacement.
    std::unique_ptr<CFieldReplace> made(OwnerOf(m_animals[4]).CreateReplace(kOwner, &Animals(), 0));
    auto* fromValue = dynamic_cast<CLinkReplace*>(made.get());
    ASSERT_NE(fromValue, nullptr);
    EXPECT_EQ(fromValue->m_nMode, kModeSpecific);
    EXPECT_EQ(fromValue->m_nCondition, DWORD(amy));
    EXPECT_EQ(fromValue->m_nReplacement, 0x100000u);
}

// Saved arrays with link keys and conditions load back equal, secondary parts included.
TEST(LinkRoleArrays, RoundTrip)
{
    CSortKeyArray keys;
    // The other link key below is given its secondary key by hand. This call has to supply one
    // itself, and the checks that follow expect a text key on field 15.
    AddLinkSortKey(keys, kSire);
    auto* descending = new CLinkSortKey(kOwner, new CTextSortKey(kName, 0x08));
    descending->SetAscending(FALSE);
    keys.Add(descending);
    keys.Add(new CDynamicLinkSortKey(kDam));
    ASSERT_EQ(keys.GetSize(), 3);
    auto* standard = static_cast<CLinkSortKey*>(keys.GetKey(0));
    ASSERT_NE(dynamic_cast<CTextSortKey*>(standard->m_pSecondary), nullptr);
    EXPECT_EQ(standard->m_pSecondary->m_nFieldId, 15);
    EXPECT_EQ(GetSortKeyKindNumber(*keys.GetKey(0)), 3);
    EXPECT_EQ(GetSortKeyKindNumber(*keys.GetKey(2)), 7);

    const std::vector<BYTE> keyBytes = SaveToBytes([&](CArchive& ar) { keys.Serialize(ar); });
    CSortKeyArray loadedKeys;
    LoadFromBytes(keyBytes, [&](CArchive& ar) { loadedKeys.Serialize(ar); });
    // An ASSERT, since the loop indexes the loaded array by the size of the saved one and must not
    // run if fewer keys came back.
    ASSERT_EQ(loadedKeys.GetSize(), keys.GetSize());
    for (int i = 0; i < keys.GetSize(); ++i)
        EXPECT_TRUE(loadedKeys.GetKey(i)->IsEqual(keys.GetKey(i))) << "key " << i;

    CMatchArray matches;
    CTextMatch name(kName);
    name.m_strPattern = "Rex";
    name.m_nFlags = TEXT_MATCH_EXACT;
    auto* byName = new CLinkMatch(kSire);
    byName->m_nMode = kModeSpecific;
    byName->SetCondition(name);
    matches.Add(byName);
    auto* byRecord = new CDynamicLinkMatch(kDam);
    byRecord->m_nMode = kModeSpecific;
    byRecord->m_nRecord = 5;
    matches.Add(byRecord);
    const std::vector<BYTE> matchBytes = SaveToBytes([&](CArchive& ar) { matches.Serialize(ar); });
    CMatchArray loadedMatches;
    LoadFromBytes(matchBytes, [&](CArchive& ar) { loadedMatches.Serialize(ar); });
    ASSERT_EQ(loadedMatches.GetSize(), matches.GetSize());
    for (int i = 0; i < matches.GetSize(); ++i)
        EXPECT_TRUE(loadedMatches.GetMatch(i)->IsEqual(matches.GetMatch(i))) << "condition " << i;
    // Guards the loop above, which an IsEqual that answered TRUE to everything would also pass.
    EXPECT_FALSE(loadedMatches.GetMatch(0)->IsEqual(loadedMatches.GetMatch(1)));

    // A link key whose secondary key is missing cannot be read back.
    CSortKeyArray noSecondary;
    // Saving such a key raises nothing, so the loader has to notice that the secondary key is
    // absent. The array it was filling must then be empty, not left with a partly read key.
    noSecondary.Add(new CLinkSortKey(kSire));
    const std::vector<BYTE> damaged = SaveToBytes([&](CArchive& ar) { noSecondary.Serialize(ar); });
    CSortKeyArray refused;
    EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { refused.Serialize(ar); }), CDatabaseException);
    EXPECT_EQ(refused.GetSize(), 0);
}

// A saved link condition holds the condition on the linked record's field, which may again
// be a link condition. Each link adds the same bytes in front of what it holds, so a chain
// of any depth is made from the bytes of one level without building it in memory.
namespace {

// Serves conditions and sort keys alike: only the branch that fits Element is compiled, as the two
// serialize functions take different base types. They also fill the pointer when loading and so
// take it by reference, which is why a local variable of the base type is needed.
template <typename Element> std::vector<BYTE> SaveElementBytes(Element* element)
{
    return SaveToBytes([&](CArchive& ar) {
        if constexpr (std::is_base_of_v<CFieldMatch, Element>) {
            CFieldMatch* match = element;
            SerializeMatchElement(ar, match, FALSE);
        } else {
            CFieldSortKey* key = element;
            SerializeSortKeyElement(ar, key, FALSE);
        }
    });
}

// Puts the bytes of one link in front of the leaf as many times as asked: two links give level,
// level, leaf. The size is reserved at the start because the longest chain repeats the level
// 100000 times.
std::vector<BYTE> ChainBytes(const std::vector<BYTE>& level, const std::vector<BYTE>& leaf, int links)
{
    std::vector<BYTE> bytes;
    bytes.reserve(level.size() * std::size_t(links) + leaf.size());
    for (int i = 0; i < links; ++i)
        bytes.insert(bytes.end(), level.begin(), level.end());
    bytes.insert(bytes.end(), leaf.begin(), leaf.end());
    return bytes;
}

// Finds what one link adds to the file by saving a chain of one link and cutting the length of the
// leaf off its end. That works because a link saves the condition or key it holds last. Chains of
// two links, built in memory, then confirm that repeating the cut piece gives the true bytes.
struct LinkChains {
    std::vector<BYTE> matchLevel, matchLeaf, keyLevel, keyLeaf;
    LinkChains()
    {
        CTextMatch name(kName);
        name.m_strPattern = "Rex";
        name.m_nFlags = TEXT_MATCH_EXACT;
        name.m_nMode = kModeSpecific; // as a link holds it
        matchLeaf = SaveElementBytes(&name);
        CLinkMatch one(kSire);
        one.SetCondition(name);
        matchLevel = SaveElementBytes(&one);
        matchLevel.resize(matchLevel.size() - matchLeaf.size());
        CLinkMatch two(kSire);
        // The object one is local, so two gets a clone of it and not its address.
        two.m_pCondition = one.Clone();
        EXPECT_EQ(SaveElementBytes(&two), ChainBytes(matchLevel, matchLeaf, 2)) << "each link adds the same bytes";

        // This key must agree with the ones inside the links below, flags included, or the
        // comparison with the two-link chain would fail.
        CTextSortKey byName(kName, 0);
        keyLeaf = SaveElementBytes(&byName);
        CLinkSortKey oneKey(kSire, new CTextSortKey(kName, 0));
        keyLevel = SaveElementBytes(&oneKey);
        keyLevel.resize(keyLevel.size() - keyLeaf.size());
        CLinkSortKey twoKeys(kSire, new CLinkSortKey(kSire, new CTextSortKey(kName, 0)));
        EXPECT_EQ(SaveElementBytes(&twoKeys), ChainBytes(keyLevel, keyLeaf, 2));
    }
};

// How many links deep the loaded chain goes; -1 when it does not end in the name's key
// or condition.
int LinksIn(const CFieldMatch* match)
{
    // The walk stops at the first condition that is not a link. A null pointer stops it as well,
    // since dynamic_cast gives null for null, and the result is then -1.
    int links = 0;
    while (const auto* link = dynamic_cast<const CLinkMatch*>(match)) {
        match = link->m_pCondition;
        ++links;
    }
    return dynamic_cast<const CTextMatch*>(match) ? links : -1;
}

// Follows m_pSecondary as the overload above follows m_pCondition, with -1 again for a chain that
// breaks off.
int LinksIn(const CFieldSortKey* key)
{
    int links = 0;
    while (const auto* link = dynamic_cast<const CLinkSortKey*>(key)) {
        key = link->m_pSecondary;
        ++links;
    }
    return dynamic_cast<const CTextSortKey*>(key) ? links : -1;
}

} // namespace

TEST(LinkNesting, ChainsAsDeepAsARealFileLoadAndDeeperOnesAreRefusedAsCorrupt)
{
    const LinkChains chains;
    // The limit itself belongs to the lengths that must load; refusal starts one link later.
    for (int links : {1, 2, kMaxLinkNesting}) {
        SCOPED_TRACE(links);
        // The loader creates the whole chain and stores it here, and from then on the test must
        // delete it. The depth is counted as well, since a load that dropped a link would raise
        // nothing.
        CFieldMatch* match = nullptr;
        LoadFromBytes(ChainBytes(chains.matchLevel, chains.matchLeaf, links),
                      [&](CArchive& ar) { SerializeMatchElement(ar, match, FALSE); });
        std::unique_ptr<CFieldMatch> loadedMatch(match);
        EXPECT_EQ(LinksIn(loadedMatch.get()), links);
        CFieldSortKey* key = nullptr;
        LoadFromBytes(ChainBytes(chains.keyLevel, chains.keyLeaf, links),
                      [&](CArchive& ar) { SerializeSortKeyElement(ar, key, FALSE); });
        std::unique_ptr<CFieldSortKey> loadedKey(key);
        EXPECT_EQ(LinksIn(loadedKey.get()), links);
    }
    // One link more than that, and a hostile file of a hundred thousand links (a megabyte
    // that would otherwise exhaust the stack).
    for (int links : {kMaxLinkNesting + 1, 100000}) {
        SCOPED_TRACE(links);
        CFieldMatch* match = nullptr;
        // Conditions and sort keys keep their depth apart in the errors they raise: the same
        // subcode 2, but code 8097 here and 8096 for the keys.
        try {
            LoadFromBytes(ChainBytes(chains.matchLevel, chains.matchLeaf, links),
                          [&](CArchive& ar) { SerializeMatchElement(ar, match, FALSE); });
            ADD_FAILURE() << "the chain of conditions loads";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8097);
            EXPECT_EQ(e.m_nSubCode, 2);
        }
        // The pointer must still be null after the refusal, so the caller is not handed a partly
        // built chain.
        EXPECT_EQ(match, nullptr);
        CFieldSortKey* key = nullptr;
        try {
            LoadFromBytes(ChainBytes(chains.keyLevel, chains.keyLeaf, links),
                          [&](CArchive& ar) { SerializeSortKeyElement(ar, key, FALSE); });
            ADD_FAILURE() << "the chain of sort keys loads";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8096);
            EXPECT_EQ(e.m_nSubCode, 2);
        }
        EXPECT_EQ(key, nullptr);
    }
    // A refused chain leaves nothing behind: the next read starts from the top again.
    CFieldMatch* match = nullptr;
    // Uses a chain of exactly the permitted depth. If the refused loads had left even one level
    // counted, this one would go over the limit and be refused too, while a shorter chain could
    // still pass.
    LoadFromBytes(ChainBytes(chains.matchLevel, chains.matchLeaf, kMaxLinkNesting),
                  [&](CArchive& ar) { SerializeMatchElement(ar, match, FALSE); });
    std::unique_ptr<CFieldMatch> again(match);
    EXPECT_EQ(LinksIn(again.get()), kMaxLinkNesting);
}
