// The show register's thirteen list views (their descriptions, which are standard, their
// order), and the five related searches with the commands that show or tag them: when each
// is offered, and what it finds.
#include "tests/health/show_fixture.h"

#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using namespace showtest;

namespace {

class ShowListsTest : public ShowDocTest {
protected:
    std::vector<DWORD> Rows(const char* key)
    {
        std::vector<DWORD> rows;
        CRecordIndex* index = m_doc->m_shows.GetIndex(key);
        EXPECT_NE(index, nullptr) << key;
        for (LONG p = 0; index && p < index->GetCount(); ++p)
            rows.push_back(index->GetAt(p));
        return rows;
    }
    // Whether the command of that id is offered for record n.
    bool Offered(DWORD n, UINT id)
    {
        std::unique_ptr<CRelatedRecordsCommand> command(
            MakeRelatedRecordsCommand(m_doc->m_shows.GetRecord(LONG(n)), kRegShowing, id));
        EXPECT_NE(command, nullptr) << id;
        return command && command->Prepare();
    }
    std::vector<DWORD> Related(DWORD n, int which, CString* caption = nullptr)
    {
        CRecordNumberArray related;
        CRecordIndex* index = nullptr;
        CString text;
        std::vector<DWORD> out;
        auto* record = static_cast<CShowRecord*>(m_doc->m_shows.GetRecord(LONG(n)));
        if (!record->GetRelatedRecords(which, related, index, text))
            return out;
        if (caption)
            *caption = text;
        for (DWORD i = 0; i < related.GetCount(); ++i)
            out.push_back(related.GetAt(i));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ShowListsTest, ThirteenViews)
{
    const struct {
        const char* key;
        const char* description;
        BOOL standard;
    } views[] = {
        {"", "By vivezud", TRUE},
        {"subset", "Search Results", FALSE},
        {"byanimalthenjudge", "By vivezud & judge", TRUE},
        {"byjudgethenanimal", "By judge & vivezud", TRUE},
        {"byshowdate", "By show date", TRUE},
        {"byshowname", "By show name & class", TRUE},
        {"byclassname", "By class & show name", TRUE},
        {"byplacing", "By placing", TRUE},
        {"s-s-all-byanimal", "", FALSE},
        {"s-s-all-byjudge", "", FALSE},
        {"s-s-all-byshowname", "", FALSE},
        {"bycreationdate", "By date of creation", TRUE},
        {"byupdatedate", "By date of last update", TRUE},
    };
    for (const auto& v : views) {
        CRecordIndex* index = m_doc->m_shows.GetIndex(v.key);
        ASSERT_NE(index, nullptr) << v.key;
        EXPECT_STREQ(index->m_strDescription, v.description) << v.key;
        EXPECT_EQ(index->m_bStandard != FALSE, v.standard != FALSE) << v.key;
    }
    // The creation view ends with the awards.
    const CColumnDefList& columns = m_doc->m_shows.GetIndex("bycreationdate")->m_columns;
    ASSERT_GT(columns.GetSize(), 0);
    EXPECT_EQ(columns.GetAt(columns.GetSize() - 1).m_strText, "<Awards>");
    EXPECT_EQ(columns.GetAt(0).m_nFieldId, kFieldDateEntered);

    // Views that are there already stay as they are; the search results get their name back.
    m_doc->m_shows.GetIndex("byplacing")->m_strDescription = "My placings";
    m_doc->m_shows.GetIndex("subset")->m_strDescription = "Found";
    const size_t before = m_doc->m_shows.m_indexes.size();
    m_doc->m_shows.m_pPrototype->CreateStandardIndexes(&m_doc->m_shows);
    EXPECT_EQ(m_doc->m_shows.m_indexes.size(), before);
    EXPECT_STREQ(m_doc->m_shows.GetIndex("byplacing")->m_strDescription, "My placings");
    EXPECT_STREQ(m_doc->m_shows.GetIndex("subset")->m_strDescription, "Search Results");
}

// By animal, newest show first; on one date by show name, then class.
TEST_F(ShowListsTest, TheDefaultViewOrder)
{
    const DWORD a = AddAnimal("Ash", 0), b = AddAnimal("Birch", 0);
    Entry e;
    e.animal = b;
    const DWORD b1 = AddShowRecord(e);
    e.animal = a;
    e.date = DateValue(2023, 1, 1);
    const DWORD aOld = AddShowRecord(e);
    e.date = DateValue(2024, 5, 4);
    e.show = "Zeta Show";
    const DWORD aZeta = AddShowRecord(e);
    e.show = "Alpha Show";
    e.className = "Open";
    const DWORD aAlphaOpen = AddShowRecord(e);
    e.className = "Limit";
    const DWORD aAlphaLimit = AddShowRecord(e);
    EXPECT_EQ(Rows(""), (std::vector<DWORD>{aAlphaLimit, aAlphaOpen, aZeta, aOld, b1}));
}

TEST_F(ShowListsTest, RelatedSearchesAndWhenTheyAreOffered)
{
    const DWORD bramble = AddAnimal("Bramble", 0), nameless = AddAnimal("", 0);
    const DWORD judge = AddContact("Hartley", "Ann"), twin = AddContact("Hartley", "Ann");
    Entry e;
    e.animal = bramble;
    e.judge = judge;
    const DWORD first = AddShowRecord(e);
    // Another record of the same show, its name in other letters, and of the same judge.
    Entry other = e;
    other.show = "SPRING SHOW";
    other.className = "Limit";
    const DWORD second = AddShowRecord(other);
    // A judge is the contact itself: another contact of the same name is another judge.
    Entry twinJudged = e;
    twinJudged.show = "Winter Show";
    twinJudged.judge = twin;
    const DWORD fourth = AddShowRecord(twinJudged);
    // A record alone at its show, without a judge, of an animal without a name.
    Entry alone;
    alone.animal = nameless;
    alone.show = "Autumn Show";
    const DWORD third = AddShowRecord(alone);

    CString caption;
    EXPECT_EQ(Related(first, kShowRelatedSameAnimal, &caption), (std::vector<DWORD>{first, second, fourth}));
    EXPECT_EQ(caption, "Show records concerning Bramble");
    EXPECT_EQ(Related(first, kShowRelatedSameJudge), (std::vector<DWORD>{first, second}));
    EXPECT_EQ(Related(first, kShowRelatedSameAnimalAndJudge), (std::vector<DWORD>{first, second}));
    EXPECT_EQ(Related(fourth, kShowRelatedSameJudge), (std::vector<DWORD>{fourth}));
    EXPECT_EQ(Related(first, kShowRelatedSameShow, &caption), (std::vector<DWORD>{first, second}));
    EXPECT_EQ(caption, "Show records of the show 'Spring Show'");
    EXPECT_EQ(Related(first, kShowRelatedSameShowAndClass, &caption), (std::vector<DWORD>{first}));
    EXPECT_EQ(caption, "Show records of the class 'Open' at the show 'Spring Show'");

    for (UINT id : {35249u, 35252u, 35250u, 35253u, 35255u, 35258u, 35256u, 35259u})
        EXPECT_TRUE(Offered(first, id)) << id;
    // Alone in its class: not offered.
    for (UINT id : {35254u, 35260u})
        EXPECT_FALSE(Offered(first, id)) << id;
    // Without a judge, an animal's name, or another record of its show: nothing.
    for (UINT id : {35249u, 35252u, 35250u, 35253u, 35254u, 35255u, 35258u, 35256u, 35259u, 35260u})
        EXPECT_FALSE(Offered(third, id)) << id;
    EXPECT_TRUE(Related(third, 7).empty());
    EXPECT_FALSE(Offered(fourth, 35252u));
}

} // namespace
