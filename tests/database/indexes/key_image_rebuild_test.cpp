// Index rebuilds that sort by key images: ordered by a link, the records follow their
// linked records' values (an animal by its owner's name, by its father's name), the links
// to records without a value and the links not set last in both directions, records with
// equal keys in record-number order; ordered by a name read from its end. Indexes built
// together in one pass come out as each would alone, whichever order they are listed in.
#include "core/files/text_files.h"
#include "database/indexes/sort_order.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/linked_types.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace linked;

namespace {

// A list's order and the names it is expected to list, in that order.
struct OrderCase {
    const char* what;
    CSortOrder order;
    const char* expected;
};

CSortOrder ByLink(int linkField, BOOL ascending, bool thenName)
{
    CSortOrder order;
    auto* key = new CLinkSortKey(linkField, new CTextSortKey(kName));
    key->SetAscending(ascending);
    order.AddKey(key);
    if (thenName)
        order.AddKey(new CTextSortKey(kName));
    return order;
}

class KeyImageRebuildTest : public ::testing::Test {
protected:
    CRecordRegister& Animals() { return m_doc.Reg(kAnimals); }

    CRecordIndex* Build(const char* name, const CSortOrder& order)
    {
        auto index = std::make_unique<CRecordIndex>(name, name, &Animals(), order, testcriteria::Every(), FALSE,
                                                    FALSE, 35);
        CRecordIndex* p = index.get();
        Animals().AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        CRecordIndex::RebuildAllThroughFiles({p}, nullptr, VariantCurrent);
        return p;
    }

    // Every index of the list added unbuilt, then all built in one pass.
    std::vector<CRecordIndex*> BuildTogether(const std::vector<std::pair<CSortOrder, CSelectionCriteria>>& list)
    {
        std::vector<CRecordIndex*> built;
        for (const auto& [order, criteria] : list) {
            const std::string name = "together " + std::to_string(++m_nBuilt);
            auto index = std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &Animals(), order, criteria, FALSE,
                                                        FALSE, 35);
            built.push_back(index.get());
            Animals().AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        }
        CRecordIndex::RebuildAllThroughFiles(built, nullptr, VariantCurrent);
        return built;
    }

    std::string Names(const CRecordIndex& index)
    {
        std::string names;
        for (LONG p = 0; p < index.GetCount(); ++p) {
            CString name;
            Animals().GetRecordName(name, LONG(index.GetAt(p)));
            names += (p ? " " : "") + std::string(name.GetString());
        }
        return names;
    }

    // An animal of a herd made for the lists by parents, as a plain sort sees it.
    struct HerdRow {
        std::string folded; // empty: no name
        LONG parent[2];     // sire, dam; -1: none
        DWORD n;
    };

    // A herd of `count` animals: every namelessEvery-th without a name, the others named from
    // `names` names (so that many parents share one); past the first parentsFrom, each parent
    // drawn from those before, but for one in noParentOneIn.
    std::vector<HerdRow> AddHerd(unsigned seed, LONG count, LONG namelessEvery, unsigned names, LONG parentsFrom,
                                 unsigned noParentOneIn)
    {
        std::mt19937 rng(seed);
        std::vector<HerdRow> rows;
        for (LONG i = 0; i < count; ++i) {
            const std::string name = i % namelessEvery ? "Vivezud " + std::to_string(rng() % names) : "";
            CRecord* r = Animals().AddNewRecord();
            if (!name.empty())
                r->SetTextField(kName, name.c_str());
            HerdRow row{"", {-1, -1}, DWORD(r->m_nRecordNumber)};
            for (int p = 0; p < 2; ++p)
                if (i > parentsFrom && rng() % noParentOneIn) {
                    row.parent[p] = LONG(rng() % DWORD(i));
                    r->SetLink(p ? kDam : kSire, DWORD(row.parent[p]));
                }
            r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
            for (char c : name)
                row.folded += char(std::toupper(static_cast<unsigned char>(c)));
            rows.push_back(row);
        }
        return rows;
    }

    // The herd as a plain sort orders it by the names of the parents given (0 sire, 1 dam), in
    // turn, each named parent before a nameless one and that before none, named parents by
    // name in the direction given; then by the animal's own name, the nameless last; then by
    // number.
    static std::vector<HerdRow> SortedByHand(const std::vector<HerdRow>& rows, const std::vector<int>& parents,
                                             bool ascending)
    {
        auto compareParent = [&](const HerdRow& a, const HerdRow& b, int p) {
            auto rank = [&](const HerdRow& r) {
                return r.parent[p] < 0 ? 2 : (rows[std::size_t(r.parent[p])].folded.empty() ? 1 : 0);
            };
            if (rank(a) != rank(b))
                return rank(a) < rank(b) ? -1 : 1;
            if (rank(a))
                return 0;
            const std::string &x = rows[std::size_t(a.parent[p])].folded, &y = rows[std::size_t(b.parent[p])].folded;
            if (x == y)
                return 0;
            return (x < y) == ascending ? -1 : 1;
        };
        std::vector<HerdRow> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const HerdRow& a, const HerdRow& b) {
            for (int p : parents)
                if (const int c = compareParent(a, b, p))
                    return c < 0;
            if (a.folded.empty() != b.folded.empty())
                return !a.folded.empty();
            if (a.folded != b.folded)
                return a.folded < b.folded;
            return a.n < b.n;
        });
        return sorted;
    }

    CLinkedDocument m_doc;
    int m_nBuilt = 0;
};

TEST_F(KeyImageRebuildTest, OwnersNamesOrderTheAnimalsWithTheNamelessAndTheUnownedLast)
{
    const LONG zed = m_doc.AddContact("Zed");
    const LONG amy = m_doc.AddContact("amy");
    const LONG emile = m_doc.AddContact("\xC9mile");
    // A contact whose name field was never given, and one whose name is an empty text.
    const LONG unnamed = m_doc.Reg(kContacts).AddNewRecord()->m_nRecordNumber;
    const LONG empty = m_doc.AddContact("");
    const LONG bob = m_doc.AddContact("Bob");
    m_doc.AddAnimal("a1", -1, -1, zed);
    m_doc.AddAnimal("a2");
    m_doc.AddAnimal("a3", -1, -1, emile);
    m_doc.AddAnimal("a4", -1, -1, unnamed);
    m_doc.AddAnimal("a5", -1, -1, amy);
    m_doc.AddAnimal("a6", -1, -1, bob);
    m_doc.AddAnimal("a7", -1, -1, empty);
    m_doc.AddAnimal("a8", -1, -1, amy);

    // amy, Bob, Emile (the accent folded), Zed; then the empty name, the name never given
    // and no owner at all, in that order whichever the direction.
    EXPECT_EQ(Names(*Build("up", ByLink(kOwner, TRUE, false))), "a5 a8 a6 a3 a1 a7 a4 a2");
    EXPECT_EQ(Names(*Build("down", ByLink(kOwner, FALSE, false))), "a1 a3 a6 a5 a8 a7 a4 a2");

    // By the owner's record number.
    CSortOrder byNumber;
    byNumber.AddKey(new CDynamicLinkSortKey(kOwner));
    EXPECT_EQ(Names(*Build("number", byNumber)), "a1 a5 a8 a3 a4 a7 a6 a2");
}

// A pedigree whose animals link to fathers among themselves, the way the standard
// "by father" list orders them: by the father's name, then the animal's own.
TEST_F(KeyImageRebuildTest, FathersNamesThenOwnNamesOrderAGeneratedPedigree)
{
    std::mt19937 rng(57);
    static const char* const stems[] = {"Vivezud", "vivezud of the long hill", "Ab", "ab", "Zeta", "vivezud of the lo"};
    constexpr LONG kAnimals = 3000;
    struct Row {
        std::string folded; // empty: no name
        LONG father;        // -1: none
        DWORD n;
    };
    std::vector<Row> rows;
    for (LONG i = 0; i < kAnimals; ++i) {
        std::string name = i % 11 ? std::string(stems[rng() % 6]) + " " + std::to_string(rng() % 50) : "";
        const LONG father = i > 10 && i % 9 ? LONG(rng() % DWORD(i)) : -1;
        CRecord* r = Animals().AddNewRecord();
        if (!name.empty())
            r->SetTextField(kName, name.c_str());
        if (father >= 0)
            r->SetLink(kSire, DWORD(father));
        r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
        std::string folded;
        for (char c : name)
            folded += char(std::toupper(static_cast<unsigned char>(c)));
        rows.push_back({folded, father, DWORD(r->m_nRecordNumber)});
    }
    // Alone, and built together with a list by name, whose order then serves.
    for (const bool together : {false, true})
    for (BOOL ascending : {TRUE, FALSE}) {
        CRecordIndex* index =
            together ? BuildTogether({{testcriteria::OrderOf({testcriteria::TextKey(kName)}), testcriteria::Every()},
                                      {ByLink(kSire, ascending, true), testcriteria::Every()}})[1]
                     : Build(ascending ? "fathers up" : "fathers down", ByLink(kSire, ascending, true));
        // The father's rank: 0 named, 1 nameless, 2 none; then the father's name in the
        // key's direction; then the animal's own name, ascending, nameless last.
        auto fatherRank = [&](const Row& r) { return r.father < 0 ? 2 : (rows[r.father].folded.empty() ? 1 : 0); };
        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            if (fatherRank(a) != fatherRank(b))
                return fatherRank(a) < fatherRank(b);
            if (fatherRank(a) == 0) {
                const std::string &fa = rows[a.father].folded, &fb = rows[b.father].folded;
                if (fa != fb)
                    return ascending ? fa < fb : fa > fb;
            }
            if (a.folded.empty() != b.folded.empty())
                return !a.folded.empty();
            if (a.folded != b.folded)
                return a.folded < b.folded;
            return a.n < b.n;
        });
        ASSERT_EQ(index->GetCount(), kAnimals);
        for (LONG p = 0; p < kAnimals; ++p)
            ASSERT_EQ(index->GetAt(p), sorted[std::size_t(p)].n)
                << (ascending ? "ascending" : "descending") << (together ? ", with a list by name" : "")
                << " at position " << p;
    }
}

// Fathers later in the register than their offspring, a father whose name is an empty
// text and one never named: the list by father orders them alike whether the fathers'
// names are read through each link or taken from a list by name built in the same pass.
TEST_F(KeyImageRebuildTest, FathersAfterTheirOffspringAndNamelessFathersOrderAsByHand)
{
    for (const char* name : {"Rex", "Bea", "Ann", "Zorro", ""})
        m_doc.AddAnimal(name);  // 0 to 4
    Animals().AddNewRecord();   // 5, never named
    m_doc.AddAnimal("Cid", 0);  // 6, by Rex
    m_doc.AddAnimal("Abe", 3);  // 7, by Zorro
    // Rex by Zorro, Bea by the empty name, Ann by the one never named: each father comes
    // after its offspring.
    for (const auto& [child, father] : {std::pair<LONG, LONG>{0, 3}, {1, 4}, {2, 5}}) {
        CRecord* r = Animals().GetRecord(child);
        r->SetLink(kSire, DWORD(father));
        r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    }
    using testcriteria::TextKey;
    // By the father's name: Rex (Cid), Zorro (Rex, Abe: record order, or their names);
    // then the empty name (Bea), the name never given (Ann); no father last, in record
    // order or by their own names (Zorro, the empty name, none).
    const std::vector<OrderCase> cases = {
        {"by father", ByLink(kSire, TRUE, false), "Cid Rex Abe Bea Ann Zorro  "},
        {"by father down", ByLink(kSire, FALSE, false), "Rex Abe Cid Bea Ann Zorro  "},
        {"by father, then name", ByLink(kSire, TRUE, true), "Cid Abe Rex Bea Ann Zorro  "},
        {"by father down, then name", ByLink(kSire, FALSE, true), "Abe Rex Cid Bea Ann Zorro  "},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(Names(*BuildTogether({{c.order, testcriteria::Every()}})[0]), c.expected) << c.what << ", alone";
        const std::vector<CRecordIndex*> built = BuildTogether(
            {{testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()}, {c.order, testcriteria::Every()}});
        EXPECT_EQ(Names(*built[1]), c.expected) << c.what << ", with a list by name";
        EXPECT_EQ(Names(*built[0]), "Abe Ann Bea Cid Rex Zorro  ") << c.what << ", the list by name";
    }
    // All in one pass with the lists by name both ways: once the list by name is sorted,
    // every later list orders by the names' groups or in the order of that list.
    std::vector<std::pair<CSortOrder, CSelectionCriteria>> all = {
        {testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()},
        {testcriteria::OrderOf({TextKey(kName, FALSE)}), testcriteria::Every()}};
    for (const OrderCase& c : cases)
        all.emplace_back(c.order, testcriteria::Every());
    const std::vector<CRecordIndex*> built = BuildTogether(all);
    EXPECT_EQ(Names(*built[0]), "Abe Ann Bea Cid Rex Zorro  ");
    EXPECT_EQ(Names(*built[1]), "Zorro Rex Cid Bea Ann Abe  ");
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Names(*built[2 + i]), cases[i].expected) << cases[i].what << ", with both lists by name";
}

// A document that notes the key images' temporary files it makes, or refuses to make any.
class CKeyFileDocument : public CLinkedDocument {
public:
    int m_nKeyFiles = 0;
    bool m_bRefuseCreate = false;
    // The key files made cannot be opened again, as when another program took them away.
    bool m_bLoseKeyFiles = false;

    std::unique_ptr<CFile> OpenWorkFile(const char* name, BOOL create) override
    {
        if (create && m_bRefuseCreate)
            return nullptr;
        if (!create && m_bLoseKeyFiles && std::string_view(name).ends_with(".key"))
            return nullptr;
        if (create && std::string_view(name).ends_with(".key"))
            ++m_nKeyFiles;
        return CLinkedDocument::OpenWorkFile(name, create);
    }
};

std::vector<std::string> g_told;

int NoteMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_told.push_back(text ? text : "");
    return IDOK;
}

// A folder of temporary files of the test's own, made afresh (one an earlier test let go of
// may no longer be there), and messages noted rather than shown; both put back as it goes.
class OwnTempFolder {
public:
    explicit OwnTempFolder(const char* name) : m_previous(SetPromptMessageBoxProc(NoteMessage))
    {
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / name;
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
    }
    ~OwnTempFolder()
    {
        SetPromptMessageBoxProc(m_previous);
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

private:
    PromptMessageBoxProc m_previous;
};

// A register large enough that the names' images (more than a block of them) wait in a
// temporary file while the records are read, though the list by father's name reads them:
// the list by father, built with the list by name, still orders as worked out by hand, and
// so it does when no file can be made and the names stay in memory, and when the file
// cannot be read back and the names are read again from the records (told once).
TEST(KeyImagesThatWaitTest, TheListByFathersNameOrdersAsByHandWhenTheNamesWaitInAFile)
{
    const OwnTempFolder folder("names_wait");
    ASSERT_FALSE(TempFilesFolder().IsEmpty());
    CKeyFileDocument doc;
    CRecordRegister& animals = doc.Reg(kAnimals);
    for (const char* name : {"Rex", "Bea", "Ann", "Zorro", ""})
        doc.AddAnimal(name); // 0 to 4
    animals.AddNewRecord();  // 5, never named
    doc.AddAnimal("Cid", 0); // 6, by Rex
    doc.AddAnimal("Abe", 3); // 7, by Zorro
    // Rex by Zorro, Bea by the empty name, Ann by the one never named: each father comes
    // after its offspring.
    for (const auto& [child, father] : {std::pair<LONG, LONG>{0, 3}, {1, 4}, {2, 5}}) {
        CRecord* r = animals.GetRecord(child);
        r->SetLink(kSire, DWORD(father));
        r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    }
    // 12,000 offspring of Cid, each named with 260 letters (3 MB of images), their father
    // before them; then Eve, whose father is no record at all.
    constexpr int kOffspring = 12000;
    const std::string pad = "P" + std::string(259, 'q');
    for (int i = 0; i < kOffspring; ++i)
        doc.AddAnimal(pad, 6);
    const LONG eve = doc.AddAnimal("Eve");
    animals.GetRecord(eve)->SetLink(kSire, DWORD(eve + 1000));
    std::string pads;
    for (int i = 0; i < kOffspring; ++i)
        pads += (i ? " " : "") + pad;

    // By father: Cid's offspring (record order), Cid (Rex), Rex and Abe (Zorro), Bea (the
    // empty name), Ann and Eve (a father without a name, one missing); then those without
    // a father in record order. Descending, then by name: Zorro's (Abe, Rex), Rex's (Cid),
    // Cid's, then Bea, Ann, Eve as before; those without a father by name, the empty
    // names last.
    const std::string byName = "Abe Ann Bea Cid Eve " + pads + " Rex Zorro  ";
    const std::string byFather = pads + " Cid Rex Abe Bea Ann Eve Zorro  ";
    const std::string byFatherDown = "Abe Rex Cid " + pads + " Bea Ann Eve Zorro  ";
    using testcriteria::TextKey;
    auto names = [&](const CRecordIndex& index) {
        std::string listed;
        for (LONG p = 0; p < index.GetCount(); ++p) {
            CString name;
            animals.GetRecordName(name, LONG(index.GetAt(p)));
            listed += (p ? " " : "") + std::string(name.GetString());
        }
        return listed;
    };
    struct Case {
        const char* what;
        bool refuse, lose;
        int keyFiles;
        std::size_t told;
    };
    int built = 0;
    for (const Case& c : {Case{"through a file", false, false, 1, 0}, Case{"no file made", true, false, 0, 0},
                          Case{"the file lost", false, true, 1, 1}}) {
        doc.m_bRefuseCreate = c.refuse;
        doc.m_bLoseKeyFiles = c.lose;
        doc.m_nKeyFiles = 0;
        g_told.clear();
        std::vector<CRecordIndex*> lists;
        for (const CSortOrder& order : {testcriteria::OrderOf({TextKey(kName)}), ByLink(kSire, TRUE, false),
                                        ByLink(kSire, FALSE, true)}) {
            const std::string name = "waiting " + std::to_string(++built);
            auto index = std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &animals, order,
                                                        testcriteria::Every(), FALSE, FALSE, 35);
            lists.push_back(index.get());
            animals.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        }
        CRecordIndex::RebuildAllThroughFiles(lists, nullptr, VariantCurrent);
        EXPECT_EQ(doc.m_nKeyFiles, c.keyFiles) << c.what << ": the names' images, the one slot that waits";
        EXPECT_EQ(names(*lists[0]), byName) << c.what;
        EXPECT_EQ(names(*lists[1]), byFather) << c.what;
        EXPECT_EQ(names(*lists[2]), byFatherDown) << c.what;
        ASSERT_EQ(g_told.size(), c.told) << c.what;
        if (c.told) {
            EXPECT_NE(g_told[0].find("could not be read back"), std::string::npos);
        }
    }
}

// Every animal has a father, and the fathers are two records both named Rex (each the
// other's father), built with a list by name in the same pass, so that the fathers' names
// are taken from that list: where every father's name is the same, the list by father
// leaves the order to the names; one father that differs (only from its fourth letter on,
// or by having an empty name) still orders its offspring apart, in both directions.
TEST_F(KeyImageRebuildTest, AFatherKeyThatTiesForAllButOneOffspringStillOrdersThatOne)
{
    m_doc.AddAnimal("Rex");                      // 0
    m_doc.AddAnimal("Rex", 0);                   // 1
    m_doc.AddAnimal("Rexa", 0);                  // 2
    m_doc.AddAnimal("", 1);                      // 3, an empty name
    m_doc.AddAnimal("Dot", 0);                   // 4
    m_doc.AddAnimal("Bea", 1);                   // 5
    m_doc.AddAnimal("Cid", 0);                   // 6
    const LONG last = m_doc.AddAnimal("Abe", 1); // 7, its father changes from case to case
    CRecord* first = Animals().GetRecord(0);
    first->SetLink(kSire, 1);
    first->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    struct Case {
        const char* what;
        LONG lastFather;
        const char* byFatherUp;   // by father, then name
        const char* byFatherDown; // by father descending, then name
    };
    // By name, the empty name comes last; so do the offspring of the father with the empty
    // name, in both directions.
    const std::vector<Case> cases = {
        {"every father Rex", 1, "Abe Bea Cid Dot Rex Rex Rexa ", "Abe Bea Cid Dot Rex Rex Rexa "},
        {"Abe's father Rexa", 2, "Bea Cid Dot Rex Rex Rexa  Abe", "Abe Bea Cid Dot Rex Rex Rexa "},
        {"Abe's father with the empty name", 3, "Bea Cid Dot Rex Rex Rexa  Abe", "Bea Cid Dot Rex Rex Rexa  Abe"},
    };
    using testcriteria::TextKey;
    for (const Case& c : cases) {
        Animals().GetRecord(last)->SetLink(kSire, DWORD(c.lastFather));
        const std::vector<CRecordIndex*> built =
            BuildTogether({{testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()},
                           {ByLink(kSire, TRUE, true), testcriteria::Every()},
                           {ByLink(kSire, FALSE, true), testcriteria::Every()}});
        EXPECT_EQ(Names(*built[0]), "Abe Bea Cid Dot Rex Rex Rexa ") << c.what;
        EXPECT_EQ(Names(*built[1]), c.byFatherUp) << c.what;
        EXPECT_EQ(Names(*built[2]), c.byFatherDown) << c.what;
    }
}

// The standard lists by father and mother, then mother and father, then the name, built in
// one pass with a list by name, in both directions: each holds what a plain sort of the
// parents' names (folded; named, nameless, none) and then the animal's own gives.
TEST_F(KeyImageRebuildTest, ListsByBothParentsBuiltWithAListByNameMatchAPlainSort)
{
    constexpr LONG kAnimals = 2000;
    const std::vector<HerdRow> rows = AddHerd(101, kAnimals, 13, 40, 20, 8);
    auto byParents = [](int firstLink, int secondLink, BOOL ascending) {
        CSortOrder order;
        for (int link : {firstLink, secondLink}) {
            auto* key = new CLinkSortKey(link, new CTextSortKey(kName));
            key->SetAscending(ascending);
            order.AddKey(key);
        }
        order.AddKey(new CTextSortKey(kName));
        return order;
    };
    for (BOOL ascending : {TRUE, FALSE}) {
        const std::vector<CRecordIndex*> built =
            BuildTogether({{testcriteria::OrderOf({testcriteria::TextKey(kName)}), testcriteria::Every()},
                           {byParents(kSire, kDam, ascending), testcriteria::Every()},
                           {byParents(kDam, kSire, ascending), testcriteria::Every()}});
        for (int firstParent : {0, 1}) {
            const std::vector<HerdRow> sorted = SortedByHand(rows, {firstParent, 1 - firstParent}, ascending);
            const CRecordIndex* index = built[std::size_t(1 + firstParent)];
            ASSERT_EQ(index->GetCount(), kAnimals);
            for (LONG p = 0; p < kAnimals; ++p)
                ASSERT_EQ(index->GetAt(p), sorted[std::size_t(p)].n)
                    << (firstParent ? "by mother" : "by father") << (ascending ? ", ascending" : ", descending")
                    << " at position " << p;
        }
    }
}

// A list whose numbers were read from a file keeps that file's blocks, which need not hold
// a power of two numbers. The lists by father, then name and by mother, then father, then
// name, built with a list by name (so sorted by counting their parents' places), give the
// order a plain sort gives whatever numbers their blocks hold: 1,024 (the program's own),
// 1,000 and 100, over more blocks than one and a count that is no multiple of 64.
TEST_F(KeyImageRebuildTest, ListsByParentsSortedByCountingFillBlocksOfAnyLengthInTheirOrder)
{
    constexpr LONG kAnimals = 2345;
    const std::vector<HerdRow> rows = AddHerd(211, kAnimals, 17, 900, 30, 6);
    auto byParents = [](const std::vector<int>& links) {
        CSortOrder order;
        for (int link : links)
            order.AddKey(new CLinkSortKey(link, new CTextSortKey(kName)));
        order.AddKey(new CTextSortKey(kName));
        return order;
    };
    const std::vector<HerdRow> bySire = SortedByHand(rows, {0}, true), byDamThenSire = SortedByHand(rows, {1, 0}, true);
    for (const DWORD blockBytes : {4096u, 4000u, 400u}) {
        std::vector<CRecordIndex*> built;
        for (const CSortOrder& order :
             {testcriteria::OrderOf({testcriteria::TextKey(kName)}), byParents({kSire}), byParents({kDam, kSire})}) {
            const std::string name = "blocks " + std::to_string(++m_nBuilt);
            auto index = std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &Animals(), order,
                                                        testcriteria::Every(), FALSE, FALSE, 35);
            index->m_numbers.SetSize(4, 0, blockBytes, TRUE);
            built.push_back(index.get());
            Animals().AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        }
        CRecordIndex::RebuildAllThroughFiles(built, nullptr, VariantCurrent);
        const std::vector<std::pair<const CRecordIndex*, const std::vector<HerdRow>*>> lists = {
            {built[1], &bySire}, {built[2], &byDamThenSire}};
        for (const auto& [index, sorted] : lists) {
            ASSERT_EQ(index->m_numbers.GetBlockSize(), blockBytes);
            ASSERT_EQ(index->GetCount(), kAnimals);
            for (LONG p = 0; p < kAnimals; ++p)
                ASSERT_EQ(index->GetAt(p), (*sorted)[std::size_t(p)].n)
                    << (sorted == &bySire ? "by father" : "by mother, then father") << ", blocks of " << blockBytes
                    << " bytes, at position " << p;
        }
    }
}

TEST_F(KeyImageRebuildTest, NamesReadFromTheirEndsWithTheNamelessLast)
{
    for (const char* name : {"Bella", "Stella", "ella", "Max", "\xC9mile", "zed", "", "STELLA"})
        m_doc.AddAnimal(name);
    Animals().AddNewRecord(); // no name at all
    auto fromEnd = [](BOOL ascending) {
        CSortOrder order;
        auto* key = new CTextSortKey(kName, TEXT_KEY_FROM_END);
        key->SetAscending(ascending);
        order.AddKey(key);
        return order;
    };
    // Read backwards, case and accents folded: ALLE, ALLEB, ALLETS (twice, in record
    // order), DEZ, ELIME, XAM; then the empty name and the name never given.
    EXPECT_EQ(Names(*Build("up", fromEnd(TRUE))), "ella Bella Stella STELLA zed \xC9mile Max  ");
    EXPECT_EQ(Names(*Build("down", fromEnd(FALSE))), "Max \xC9mile zed Stella STELLA Bella ella  ");
}

// Lists that end on the name, built in one pass with a list by name alone: the names
// decide among records whose earlier keys are equal, the record numbers among equal names.
TEST_F(KeyImageRebuildTest, ListsEndingOnTheNameBuiltTogetherOrderAsByHand)
{
    const LONG amy = m_doc.AddContact("Amy");
    const LONG bob = m_doc.AddContact("Bob");
    m_doc.AddAnimal("Cleo", -1, -1, bob);  // 0
    m_doc.AddAnimal("abe");                // 1
    m_doc.AddAnimal("Cleo", -1, -1, amy);  // 2
    m_doc.AddAnimal("Bo", -1, -1, bob);    // 3
    m_doc.AddAnimal("abe", -1, -1, amy);   // 4
    CRecord* nameless = Animals().AddNewRecord(); // 5, owned by Bob
    nameless->SetLink(kOwner, DWORD(bob));
    nameless->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    for (LONG n : {0, 3, 4})
        Animals().GetRecord(n)->SetTextField(kNotes, "seen");

    using testcriteria::TextKey;
    auto byOwner = [](BOOL nameAscending) {
        CSortOrder order;
        order.AddKey(new CLinkSortKey(kOwner, new CTextSortKey(kName)));
        order.AddKey(TextKey(kName, nameAscending));
        return order;
    };
    const CSelectionCriteria withNotes = testcriteria::CriteriaOf(
        CSelectionCriteria::kRelaxed, {testcriteria::ModeCondition(kNotes, kModeAnyValue, true)});
    struct Case {
        const char* what;
        CSortOrder order;
        CSelectionCriteria criteria;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // Owner first (Amy, Bob, then none), the name second.
        {"by owner, then name", byOwner(TRUE), testcriteria::Every(), "abe Cleo Bo Cleo  abe"},
        {"by owner, then name down", byOwner(FALSE), testcriteria::Every(), "Cleo abe Cleo Bo  abe"},
        {"by name", testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every(), "abe abe Bo Cleo Cleo "},
        // Equal names stay in record order whichever the direction; the nameless last.
        {"by name down", testcriteria::OrderOf({TextKey(kName, FALSE)}), testcriteria::Every(),
         "Cleo Cleo Bo abe abe "},
        {"noted, by owner, then name", byOwner(TRUE), withNotes, "abe Bo Cleo"},
        {"noted, by name", testcriteria::OrderOf({TextKey(kName)}), withNotes, "abe Bo Cleo"},
    };
    // Built together, listed forwards and backwards, and each alone.
    for (const bool backwards : {false, true}) {
        std::vector<std::pair<CSortOrder, CSelectionCriteria>> list;
        for (const Case& c : cases)
            list.emplace_back(c.order, c.criteria);
        if (backwards)
            std::reverse(list.begin(), list.end());
        const std::vector<CRecordIndex*> built = BuildTogether(list);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[backwards ? cases.size() - 1 - i : i];
            EXPECT_EQ(Names(*built[i]), c.expected) << c.what << (backwards ? ", listed backwards" : "");
        }
    }
    for (const Case& c : cases)
        EXPECT_EQ(Names(*BuildTogether({{c.order, c.criteria}})[0]), c.expected) << c.what << ", alone";
}

// A generated register whose names arrive in a shuffled order: the standard lists that end
// on the name, built together, hold what a plain sort of each list's keys gives.
TEST_F(KeyImageRebuildTest, ShuffledNamesBuiltTogetherMatchAPlainSort)
{
    std::mt19937 rng(74);
    constexpr LONG kOwners = 7, kAnimals = 2500;
    std::vector<LONG> owners;
    std::vector<std::string> ownerNames;
    for (LONG i = 0; i < kOwners; ++i) {
        ownerNames.push_back("OWNER " + std::to_string(kOwners - i));
        owners.push_back(m_doc.AddContact(ownerNames.back()));
    }
    std::vector<int> numbers(kAnimals);
    for (LONG i = 0; i < kAnimals; ++i)
        numbers[std::size_t(i)] = int(i % 900); // names repeat
    std::shuffle(numbers.begin(), numbers.end(), rng);
    struct Row {
        std::string name;
        int owner; // -1: none
        DWORD n;
    };
    std::vector<Row> rows;
    for (LONG i = 0; i < kAnimals; ++i) {
        const std::string name = "N" + std::to_string(100000 + numbers[std::size_t(i)]);
        const int owner = rng() % 4 ? int(rng() % kOwners) : -1;
        const DWORD n = DWORD(m_doc.AddAnimal(name, -1, -1, owner >= 0 ? owners[std::size_t(owner)] : -1));
        rows.push_back({name, owner, n});
    }
    using testcriteria::TextKey;
    CSortOrder byOwner;
    byOwner.AddKey(new CLinkSortKey(kOwner, new CTextSortKey(kName)));
    byOwner.AddKey(TextKey(kName));
    const std::vector<CRecordIndex*> built = BuildTogether(
        {{byOwner, testcriteria::Every()}, {testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()}});

    std::vector<Row> byName = rows, byOwnerRows = rows;
    std::sort(byName.begin(), byName.end(),
              [](const Row& a, const Row& b) { return a.name != b.name ? a.name < b.name : a.n < b.n; });
    std::sort(byOwnerRows.begin(), byOwnerRows.end(), [&](const Row& a, const Row& b) {
        const bool ua = a.owner < 0, ub = b.owner < 0;
        if (ua != ub)
            return ub;
        if (!ua && ownerNames[std::size_t(a.owner)] != ownerNames[std::size_t(b.owner)])
            return ownerNames[std::size_t(a.owner)] < ownerNames[std::size_t(b.owner)];
        return a.name != b.name ? a.name < b.name : a.n < b.n;
    });
    ASSERT_EQ(built[0]->GetCount(), kAnimals);
    ASSERT_EQ(built[1]->GetCount(), kAnimals);
    for (LONG p = 0; p < kAnimals; ++p) {
        ASSERT_EQ(built[0]->GetAt(p), byOwnerRows[std::size_t(p)].n) << "by owner, position " << p;
        ASSERT_EQ(built[1]->GetAt(p), byName[std::size_t(p)].n) << "by name, position " << p;
    }
}

} // namespace

// Keys on which every record listed ties: a field no record has, the same value in every
// record, or an empty text in every one. The lists order as the keys after them say (the
// record numbers last), whichever direction the tied key has; a key that one record alone
// tells apart still orders, and a list of the noted records only ties on notes that only
// those records have.
TEST_F(KeyImageRebuildTest, KeysOnWhichEveryRecordTiesLeaveTheOrderToTheOtherKeys)
{
    m_doc.AddAnimal("Cleo");  // 0
    m_doc.AddAnimal("abe");   // 1
    m_doc.AddAnimal("Bo");    // 2
    m_doc.AddAnimal("abe");   // 3
    Animals().AddNewRecord(); // 4, never named
    using testcriteria::TextKey;
    auto notesThenName = [](BOOL notesAscending, BOOL nameAscending) {
        return testcriteria::OrderOf({TextKey(kNotes, notesAscending), TextKey(kName, nameAscending)});
    };
    CSortOrder byOwnerThenName;
    byOwnerThenName.AddKey(new CLinkSortKey(kOwner, new CTextSortKey(kName)));
    byOwnerThenName.AddKey(TextKey(kName, FALSE));
    const CSelectionCriteria withNotes = testcriteria::CriteriaOf(
        CSelectionCriteria::kRelaxed, {testcriteria::ModeCondition(kNotes, kModeAnyValue, true)});
    struct Step {
        const char* what;
        std::vector<std::pair<LONG, const char*>> notes;
        // By notes then name both ascending, both descending, by notes alone; by notes
        // down then name down among the noted records, built without the others (not
        // looked at where every note is an empty text).
        const char* upUp;
        const char* downDown;
        const char* notesAlone;
        const char* notedOnly;
    };
    // The steps add notes to what the earlier ones left.
    const std::vector<Step> steps = {
        {"no notes", {}, "abe abe Bo Cleo ", "Cleo Bo abe abe ", "Cleo abe Bo abe ", ""},
        {"all but Bo seen",
         {{0, "seen"}, {1, "seen"}, {3, "seen"}, {4, "seen"}},
         "abe abe Cleo  Bo",
         "Cleo abe abe  Bo",
         "Cleo abe abe  Bo",
         "Cleo abe abe "},
        {"Bo at the zoo", {{2, "zoo"}}, "abe abe Cleo  Bo", "Bo Cleo abe abe ", "Cleo abe abe  Bo", "Bo Cleo abe abe "},
        {"all seen", {{2, "seen"}}, "abe abe Bo Cleo ", "Cleo Bo abe abe ", "Cleo abe Bo abe ", "Cleo Bo abe abe "},
        {"all empty",
         {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}},
         "abe abe Bo Cleo ",
         "Cleo Bo abe abe ",
         "Cleo abe Bo abe ",
         nullptr},
    };
    for (const Step& step : steps) {
        for (const auto& [n, text] : step.notes)
            Animals().GetRecord(n)->SetTextField(kNotes, text);
        const std::vector<CRecordIndex*> built =
            BuildTogether({{testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()},
                           {notesThenName(TRUE, TRUE), testcriteria::Every()},
                           {notesThenName(FALSE, FALSE), testcriteria::Every()},
                           {testcriteria::OrderOf({TextKey(kNotes)}), testcriteria::Every()},
                           {byOwnerThenName, testcriteria::Every()}});
        EXPECT_EQ(Names(*built[0]), "abe abe Bo Cleo ") << step.what;
        EXPECT_EQ(Names(*built[1]), step.upUp) << step.what;
        EXPECT_EQ(Names(*built[2]), step.downDown) << step.what;
        EXPECT_EQ(Names(*built[3]), step.notesAlone) << step.what;
        // Nobody has an owner: by the names, descending.
        EXPECT_EQ(Names(*built[4]), "Cleo Bo abe abe ") << step.what;
        if (step.notedOnly) {
            EXPECT_EQ(Names(*BuildTogether({{notesThenName(FALSE, FALSE), withNotes}})[0]), step.notedOnly)
                << step.what;
        }
    }
}

// Lists built together give back each key's images once the last list sorted by them is
// done: a list by notes alone (sorted early, as a list of one key) and one by notes then
// name share the notes' images; the lists by father read the fathers' names through the
// list by name's images. Listed in either order, each list holds the order worked out by
// hand.
TEST_F(KeyImageRebuildTest, ListsThatShareImagesOrderAsByHandWhicheverIsSortedLast)
{
    m_doc.AddAnimal("Cleo");    // 0
    m_doc.AddAnimal("abe", 0);  // 1, by Cleo
    m_doc.AddAnimal("Bo", 0);   // 2, by Cleo
    m_doc.AddAnimal("Dana", 2); // 3, by Bo
    m_doc.AddAnimal("Ezra", 1); // 4, by abe
    m_doc.AddAnimal("Ann");     // 5
    for (const auto& [n, notes] : {std::pair<LONG, const char*>{0, "b"}, {2, "a"}, {3, "b"}, {4, "c"}, {5, "a"}})
        Animals().GetRecord(n)->SetTextField(kNotes, notes);
    using testcriteria::TextKey;
    const std::vector<OrderCase> cases = {
        // Notes a (Ann, Bo), b (Cleo, Dana), c (Ezra), then none (abe).
        {"by notes, then name", testcriteria::OrderOf({TextKey(kNotes), TextKey(kName)}), "Ann Bo Cleo Dana Ezra abe"},
        {"by name", testcriteria::OrderOf({TextKey(kName)}), "abe Ann Bo Cleo Dana Ezra"},
        // Fathers abe (Ezra), Bo (Dana), Cleo (abe, Bo); no father (Ann, Cleo) last.
        {"by father, then name", ByLink(kSire, TRUE, true), "Ezra Dana abe Bo Ann Cleo"},
        {"by father alone", ByLink(kSire, TRUE, false), "Ezra Dana abe Bo Cleo Ann"},
        // Equal notes in record order; none last.
        {"by notes down", testcriteria::OrderOf({TextKey(kNotes, FALSE)}), "Ezra Cleo Dana Bo Ann abe"},
    };
    for (const bool backwards : {false, true}) {
        std::vector<std::pair<CSortOrder, CSelectionCriteria>> list;
        for (const OrderCase& c : cases)
            list.emplace_back(c.order, testcriteria::Every());
        if (backwards)
            std::reverse(list.begin(), list.end());
        const std::vector<CRecordIndex*> built = BuildTogether(list);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const OrderCase& c = cases[backwards ? cases.size() - 1 - i : i];
            EXPECT_EQ(Names(*built[i]), c.expected) << c.what << (backwards ? ", listed backwards" : "");
        }
    }
}

// Notes of 251 to 301 letters that share their first 250 and more, built with a list by
// name: the lists by notes order them by the whole text, lengths of 255 and more as
// those below.
TEST_F(KeyImageRebuildTest, LongTextsThatShareTheirFirstHundredsOfLettersOrderByTheirWholeText)
{
    const std::string x250(250, 'x');
    const std::vector<std::pair<const char*, std::string>> animals = {
        {"A", x250 + std::string(50, 'x') + "a"}, // 301 letters
        {"B", x250 + "b"},                        // 251
        {"C", x250 + "xxxxx"},                    // 255, the start of A's and E's
        {"D", x250 + "xxxxc"},                    // 255
        {"E", x250 + "xxxxxxa"},                  // 257
    };
    for (const auto& [name, notes] : animals)
        Animals().GetRecord(m_doc.AddAnimal(name))->SetTextField(kNotes, notes.c_str());
    using testcriteria::TextKey;
    // By hand: B differs first (letter 251), then D (255), then C ends where A and E go
    // on, and E's 257th letter is before A's.
    const std::vector<CRecordIndex*> built =
        BuildTogether({{testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()},
                       {testcriteria::OrderOf({TextKey(kNotes)}), testcriteria::Every()},
                       {testcriteria::OrderOf({TextKey(kNotes, FALSE), TextKey(kName)}), testcriteria::Every()}});
    EXPECT_EQ(Names(*built[0]), "A B C D E");
    EXPECT_EQ(Names(*built[1]), "B D C E A");
    EXPECT_EQ(Names(*built[2]), "A E C D B");
}

// Names that all share their first twenty letters (one name is those letters alone), an
// empty name and one never given; fathers among them. The lists by name both ways and by
// father then name hold the orders worked out by hand: the letters after the shared ones
// decide, a space before a letter, the shorter name first.
TEST_F(KeyImageRebuildTest, NamesThatAllShareTheirFirstLettersOrderByTheLettersAfter)
{
    const std::string shared = "Vivezud of Amberhill";
    m_doc.AddAnimal(shared + " Zed"); // 0
    m_doc.AddAnimal(shared + " abe"); // 1
    m_doc.AddAnimal(shared);          // 2
    m_doc.AddAnimal(shared + "s Bo"); // 3
    m_doc.AddAnimal(shared + " abe"); // 4
    m_doc.AddAnimal("");              // 5, an empty name
    Animals().AddNewRecord();         // 6, never named
    for (const auto& [child, father] : {std::pair<LONG, LONG>{0, 3}, {1, 0}, {3, 2}, {4, 2}}) {
        CRecord* r = Animals().GetRecord(child);
        r->SetLink(kSire, DWORD(father));
        r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    }
    using testcriteria::TextKey;
    const std::vector<CRecordIndex*> built =
        BuildTogether({{testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()},
                       {testcriteria::OrderOf({TextKey(kName, FALSE)}), testcriteria::Every()},
                       {ByLink(kSire, TRUE, true), testcriteria::Every()}});
    auto numbers = [](const CRecordIndex& index) {
        std::vector<LONG> listed;
        for (LONG p = 0; p < index.GetCount(); ++p)
            listed.push_back(LONG(index.GetAt(p)));
        return listed;
    };
    EXPECT_EQ(numbers(*built[0]), (std::vector<LONG>{2, 1, 4, 0, 3, 5, 6})) << "by name";
    EXPECT_EQ(numbers(*built[1]), (std::vector<LONG>{3, 0, 1, 4, 2, 5, 6})) << "by name, descending";
    // Fathers: the shared letters alone (of 3 and 4), " Zed" (of 1), "s Bo" (of 0); no
    // father last (2, 5, 6), each group by its own names.
    EXPECT_EQ(numbers(*built[2]), (std::vector<LONG>{4, 3, 1, 0, 2, 5, 6})) << "by father, then name";
}

// Names in a shuffled order, many sharing their first eight letters or more, some repeated,
// some empty texts and some never given: the lists by name in both directions hold what a
// plain sort of the folded names gives (the empty texts, then the names never given, last
// in record order), equal names in record order; a list by name and then by notes,
// descending, orders equal names by their notes (none last).
TEST_F(KeyImageRebuildTest, ShuffledNamesSharingTheirLeadsMatchAPlainSortBothWays)
{
    std::mt19937 rng(4242);
    static const char* const stems[] = {
        "Vivezud of the long hill ", "vivezud of the lo", "Vivezud ", "Ab", "zz", "\xC9mile "};
    constexpr LONG kAnimals = 3000;
    struct Row {
        int rank; // 0 named, 1 an empty text, 2 never named
        std::string folded;
        int notes; // 0 none, 1 "x", 2 "y"
        DWORD n;
    };
    std::vector<Row> rows;
    for (LONG i = 0; i < kAnimals; ++i) {
        const DWORD pick = rng() % 40;
        CRecord* r = Animals().AddNewRecord();
        Row row{2, "", int(rng() % 3), DWORD(r->m_nRecordNumber)};
        if (row.notes)
            r->SetTextField(kNotes, row.notes == 1 ? "x" : "y");
        if (pick == 0) {
            r->SetTextField(kName, "");
            row.rank = 1;
        } else if (pick > 1) {
            const std::string name = std::string(stems[rng() % 6]) + std::to_string(rng() % 400);
            r->SetTextField(kName, name.c_str());
            row.rank = 0;
            for (char c : name)
                row.folded += c == '\xC9' ? 'E' : char(std::toupper(static_cast<unsigned char>(c)));
        }
        rows.push_back(row);
    }
    using testcriteria::TextKey;
    const std::vector<CRecordIndex*> built =
        BuildTogether({{testcriteria::OrderOf({TextKey(kName)}), testcriteria::Every()},
                       {testcriteria::OrderOf({TextKey(kName, FALSE)}), testcriteria::Every()},
                       {testcriteria::OrderOf({TextKey(kName), TextKey(kNotes, FALSE)}), testcriteria::Every()}});
    std::vector<Row> byNotes = rows;
    std::sort(byNotes.begin(), byNotes.end(), [](const Row& a, const Row& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.folded != b.folded)
            return a.folded < b.folded;
        // "y" before "x", no notes last.
        const int na = a.notes ? 2 - a.notes : 2, nb = b.notes ? 2 - b.notes : 2;
        if (na != nb)
            return na < nb;
        return a.n < b.n;
    });
    ASSERT_EQ(built[2]->GetCount(), kAnimals);
    for (LONG p = 0; p < kAnimals; ++p)
        ASSERT_EQ(built[2]->GetAt(p), byNotes[std::size_t(p)].n) << "by name, then notes down, at position " << p;
    for (const BOOL ascending : {TRUE, FALSE}) {
        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            if (a.folded != b.folded)
                return ascending ? a.folded < b.folded : a.folded > b.folded;
            return a.n < b.n;
        });
        const CRecordIndex* index = built[ascending ? 0 : 1];
        ASSERT_EQ(index->GetCount(), kAnimals);
        for (LONG p = 0; p < kAnimals; ++p)
            ASSERT_EQ(index->GetAt(p), sorted[std::size_t(p)].n)
                << (ascending ? "ascending" : "descending") << " at position " << p;
    }
}

namespace {

// A file whose reads fail after the first few (none: from the start), as a disk that goes
// away while it is read.
class CReadsFailingFile : public CFile {
public:
    explicit CReadsFailingFile(int goodReads) : m_nGoodReads(goodReads) {}
    UINT Read(void* buffer, UINT count) override
    {
        if (m_nGoodReads-- <= 0)
            AfxThrowFileException(CFileException::hardIO, 5, GetFilePath());
        return CFile::Read(buffer, count);
    }
    int m_nGoodReads;
};

// A file every write of which fails, as on a full disk.
class CFullDiskFile : public CFile {
public:
    void Write(const void*, UINT) override { AfxThrowFileException(CFileException::diskFull, 28, GetFilePath()); }
};

// A document that notes the links' temporary files it makes and can fail them: none made,
// a full disk, or from the given opening again on, reads that fail after a few or a byte
// changed in the file.
class CLinkFileDocument : public CLinkedDocument {
public:
    int m_nLinkFiles = 0;
    int m_nLinkOpens = 0;
    bool m_bRefuseCreate = false;
    bool m_bFillDisk = false;
    int m_nFailFromOpen = -1; // -1: never
    int m_nGoodReads = 0;
    bool m_bDamage = false;

    std::unique_ptr<CFile> OpenWorkFile(const char* name, BOOL create) override
    {
        if (!std::string_view(name).ends_with(".lnk"))
            return CLinkedDocument::OpenWorkFile(name, create);
        if (create) {
            if (m_bRefuseCreate)
                return nullptr;
            ++m_nLinkFiles;
            if (m_bFillDisk) {
                auto file = std::make_unique<CFullDiskFile>();
                if (!file->Open(name, CFile::modeReadWrite | CFile::modeCreateNew))
                    return nullptr;
                return file;
            }
            return CLinkedDocument::OpenWorkFile(name, create);
        }
        if (m_nFailFromOpen < 0 || m_nLinkOpens++ < m_nFailFromOpen)
            return CLinkedDocument::OpenWorkFile(name, create);
        if (m_bDamage) {
            // The fourth record's link points elsewhere.
            std::fstream bytes(name, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(12);
            bytes.write("\x05\x00\x00\x00", 4);
            return CLinkedDocument::OpenWorkFile(name, create);
        }
        auto file = std::make_unique<CReadsFailingFile>(m_nGoodReads);
        if (!file->Open(name, CFile::modeRead))
            return nullptr;
        return file;
    }
};

} // namespace

// Lists by father and mother built with a list by name in a register large enough that the
// links wait in temporary files once the records are read: read where they wait as the
// fathers' names are taken, then back as the lists by parent need them, and turned into
// the places of the names some parent has, the names' groups then going unless a list sorts
// by the name before a parent. Names that repeat, nameless parents and none, parents after
// their offspring, both directions: every list holds what a plain sort gives, through the
// files and whichever way they fail (none made, a full disk, unreadable from the start,
// lost in the middle of the first reading or at the second, changed in between), a file
// that could not be read back told of once, every temporary file removed.
TEST(LinksThatWaitTest, ListsByParentsMatchAPlainSortThroughTheLinksFilesAndTheirFailures)
{
    const OwnTempFolder folder("links_wait");
    ASSERT_FALSE(TempFilesFolder().IsEmpty());

    CLinkFileDocument doc;
    CRecordRegister& animals = doc.Reg(kAnimals);
    std::mt19937 rng(57);
    constexpr LONG kAnimals = 12000; // more than the 10,000 from which the links wait
    struct Row {
        std::string folded; // empty: no name
        LONG parent[2];     // sire, dam; -1: none
        DWORD n;
    };
    std::vector<Row> rows;
    for (LONG i = 0; i < kAnimals; ++i) {
        const std::string name = i % 13 ? "Vivezud " + std::to_string(rng() % 300) : "";
        CRecord* r = animals.AddNewRecord();
        if (!name.empty())
            r->SetTextField(kName, name.c_str());
        Row row{"", {-1, -1}, DWORD(r->m_nRecordNumber)};
        for (char c : name)
            row.folded += char(std::toupper(static_cast<unsigned char>(c)));
        rows.push_back(row);
    }
    // Parents anywhere in the register, a few of them nameless: the same few hundred, so
    // that only some of the names are a parent's.
    for (Row& row : rows) {
        CRecord* r = animals.GetRecord(LONG(row.n));
        for (int p = 0; p < 2; ++p)
            if (rng() % 8) {
                row.parent[p] = LONG(rng() % 400) * 29 % kAnimals;
                r->SetLink(p ? kDam : kSire, DWORD(row.parent[p]));
            }
        r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
    }

    // A key of a list: the name (ascending) or a parent's name in a direction.
    struct Key {
        int parent; // -1: the name
        bool ascending;
    };
    auto orderOf = [](const std::vector<Key>& keys) {
        CSortOrder order;
        for (const Key& k : keys) {
            if (k.parent < 0) {
                order.AddKey(new CTextSortKey(kName));
                continue;
            }
            auto* key = new CLinkSortKey(k.parent ? kDam : kSire, new CTextSortKey(kName));
            key->SetAscending(k.ascending);
            order.AddKey(key);
        }
        return order;
    };
    // The names first, the nameless after; a parent named, nameless, none, named parents
    // by name in the key's direction; ties by record number.
    auto compare = [&](const Row& a, const Row& b, const Key& k) {
        if (k.parent < 0) {
            if (a.folded.empty() != b.folded.empty())
                return a.folded.empty() ? 1 : -1;
            return a.folded == b.folded ? 0 : (a.folded < b.folded ? -1 : 1);
        }
        auto rank = [&](const Row& r) {
            return r.parent[k.parent] < 0 ? 2 : (rows[std::size_t(r.parent[k.parent])].folded.empty() ? 1 : 0);
        };
        if (rank(a) != rank(b))
            return rank(a) < rank(b) ? -1 : 1;
        if (rank(a))
            return 0;
        const std::string &x = rows[std::size_t(a.parent[k.parent])].folded,
                          &y = rows[std::size_t(b.parent[k.parent])].folded;
        if (x == y)
            return 0;
        return (x < y) == k.ascending ? -1 : 1;
    };
    const std::vector<std::vector<Key>> lists = {
        {{-1, true}},
        {{0, true}, {-1, true}},
        {{1, false}, {0, false}, {-1, true}},
        {{0, false}},
        {{-1, true}, {1, true}},
    };
    std::vector<std::vector<DWORD>> expected;
    for (const std::vector<Key>& keys : lists) {
        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            for (const Key& k : keys)
                if (const int c = compare(a, b, k))
                    return c < 0;
            return a.n < b.n;
        });
        std::vector<DWORD> numbers;
        for (const Row& r : sorted)
            numbers.push_back(r.n);
        expected.push_back(numbers);
    }

    struct Case {
        const char* what;
        bool refuse, fillDisk;
        int failFromOpen, goodReads;
        bool damage;
        std::size_t told;
    };
    // Each links' file is opened again twice: read as the images are taken (one read to
    // check it, one for its links), then taken back whole for the groups.
    const Case cases[] = {
        {"through the files", false, false, -1, 0, false, 0},
        {"no file made", true, false, -1, 0, false, 0},
        {"on a full disk", false, true, -1, 0, false, 0},
        {"unreadable from the start", false, false, 0, 0, false, 1},
        {"lost in the middle of the first reading", false, false, 0, 1, false, 1},
        {"lost before it is taken back", false, false, 2, 0, false, 1},
        {"changed before it is taken back", false, false, 2, 0, true, 1},
    };
    int built = 0;
    for (const Case& c : cases) {
        doc.m_bRefuseCreate = c.refuse;
        doc.m_bFillDisk = c.fillDisk;
        doc.m_nFailFromOpen = c.failFromOpen;
        doc.m_nGoodReads = c.goodReads;
        doc.m_bDamage = c.damage;
        doc.m_nLinkFiles = doc.m_nLinkOpens = 0;
        g_told.clear();
        std::vector<CRecordIndex*> indexes;
        for (const std::vector<Key>& keys : lists) {
            const std::string name = "links " + std::to_string(++built);
            auto index = std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &animals, orderOf(keys),
                                                        testcriteria::Every(), FALSE, FALSE, 35);
            indexes.push_back(index.get());
            animals.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        }
        CRecordIndex::RebuildAllThroughFiles(indexes, nullptr, VariantCurrent);
        if (!c.refuse) {
            EXPECT_EQ(doc.m_nLinkFiles, 2) << c.what << ": the fathers' and the mothers'";
        }
        for (std::size_t l = 0; l < lists.size(); ++l) {
            ASSERT_EQ(indexes[l]->GetCount(), kAnimals) << c.what;
            for (LONG p = 0; p < kAnimals; ++p)
                ASSERT_EQ(indexes[l]->GetAt(p), expected[l][std::size_t(p)])
                    << c.what << ", list " << l << " at position " << p;
        }
        ASSERT_EQ(g_told.size(), c.told) << c.what;
        if (c.told) {
            EXPECT_NE(g_told[0].find("could not be read back"), std::string::npos) << c.what;
        }
        EXPECT_TRUE(std::filesystem::is_empty(TempFilesFolder().GetString())) << c.what;
    }
}

namespace {

// A document that counts the openings of the lists' temporary files and makes them fail
// from a given one on, as when another program took the files away.
class CIndexFileDocument : public CLinkedDocument {
public:
    int m_nIndexOpens = 0;
    int m_nFailFromOpen = -1; // -1: never

    std::unique_ptr<CFile> OpenWorkFile(const char* name, BOOL create) override
    {
        if (create || !std::string_view(name).ends_with(".idx"))
            return CLinkedDocument::OpenWorkFile(name, create);
        if (m_nFailFromOpen >= 0 && m_nIndexOpens++ >= m_nFailFromOpen)
            return nullptr;
        return CLinkedDocument::OpenWorkFile(name, create);
    }
};

} // namespace

// A commit of 12,000 new animals, enough for the lists to wait in temporary files while
// the others are built: the lists by owner, by notes, by mother's and by father's name
// (nobody has any) come out in the order of the list by name, equal names by record
// number, the nameless last, with the tags of the animals tagged before the commit at
// their places (a list by notes alone, built last, lists them as they came). So they do
// when the files cannot be opened again: the other lists' from the second opening on, or
// every one.
TEST(ListsInTheOrderOfTheListByNameTest, TheirNumbersAndTagsAfterALargeCommitAreThoseOfTheListByName)
{
    const OwnTempFolder folder("same_order");
    ASSERT_FALSE(TempFilesFolder().IsEmpty());
    constexpr int kRows = 12000;
    // Names from 3,000 texts, every eleventh animal without one; every seventh tagged.
    auto nameOf = [](int i) { return i % 11 == 5 ? std::string() : "NAME " + std::to_string(1000 + (i * 7) % 3000); };
    struct Case {
        const char* what;
        int failFromOpen;
        std::size_t told;
    };
    for (const Case& c : {Case{"through the files", -1, 0}, Case{"the others' openings failing", 1, 1},
                          Case{"every opening failing", 0, 1}}) {
        CIndexFileDocument doc;
        CRecordRegister& animals = doc.Reg(kAnimals);
        doc.m_nFailFromOpen = c.failFromOpen;
        g_told.clear();
        using testcriteria::TextKey;
        CSortOrder byOwner;
        byOwner.AddKey(new CLinkSortKey(kOwner, new CTextSortKey(kName)));
        byOwner.AddKey(TextKey(kName));
        std::vector<CRecordIndex*> lists;
        int built = 0;
        for (const CSortOrder& order :
             {testcriteria::OrderOf({TextKey(kName)}), byOwner,
              testcriteria::OrderOf({TextKey(kNotes), TextKey(kName)}), ByLink(kDam, TRUE, true),
              ByLink(kSire, TRUE, true), testcriteria::OrderOf({TextKey(kNotes)})}) {
            const std::string name = "same " + std::to_string(++built);
            auto index = std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &animals, order,
                                                        testcriteria::Every(), FALSE, FALSE, 35);
            lists.push_back(index.get());
            animals.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        }
        CRecordIndex::RebuildAllThroughFiles(lists, nullptr, VariantCurrent);

        doc.BeginChanges(2);
        std::vector<LONG> added(kRows);
        for (int i = 0; i < kRows; ++i) {
            CRecord* a = animals.AddRecord(nullptr, nullptr, 0, nullptr);
            ASSERT_NE(a, nullptr);
            const std::string name = nameOf(i);
            if (!name.empty())
                a->SetTextField(kName, name.c_str());
            animals.ApplyRecordChange(a);
            added[std::size_t(i)] = a->m_nRecordNumber;
        }
        for (int i = 0; i < kRows; i += 7)
            animals.SetTagged(added[std::size_t(i)], TRUE);
        doc.CommitChanges(TRUE, nullptr);

        std::vector<int> byHand(kRows);
        for (int i = 0; i < kRows; ++i)
            byHand[std::size_t(i)] = i;
        std::stable_sort(byHand.begin(), byHand.end(), [&](int a, int b) {
            const std::string x = nameOf(a), y = nameOf(b);
            return x.empty() != y.empty() ? y.empty() : x < y;
        });
        for (std::size_t l = 0; l < lists.size(); ++l) {
            CRecordIndex& list = *lists[l];
            ASSERT_EQ(list.GetCount(), kRows) << c.what << ", list " << l;
            for (LONG p = 0; p < kRows; ++p) {
                // The list by notes alone, sorted last, in the order the animals came.
                const int row = l + 1 == lists.size() ? int(p) : byHand[std::size_t(p)];
                ASSERT_EQ(list.GetAt(p), DWORD(added[std::size_t(row)])) << c.what << ", list " << l << " at " << p;
                ASSERT_EQ(list.IsTagBitSet(p) != 0, row % 7 == 0) << c.what << ", list " << l << " at " << p;
            }
        }
        ASSERT_EQ(g_told.size(), c.told) << c.what;
        if (c.told) {
            EXPECT_NE(g_told[0].find("could not be read back"), std::string::npos) << c.what;
        }
        EXPECT_TRUE(std::filesystem::is_empty(TempFilesFolder().GetString())) << c.what;
    }
}
