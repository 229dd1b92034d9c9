// The show and class names the show record pages offer: trimmed, in title case, sorted
// with accents ignored, each once; names that differ only in an accent stay two names.
#include "tests/health/show_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace showtest;

namespace {

std::vector<std::string> Names(const CStringArray& names)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].GetString());
    return out;
}

class ShowNamesTest : public ShowDocTest {};

TEST_F(ShowNamesTest, NamesInUseSortedOnceEach)
{
    const DWORD animal = AddAnimal("Bramble", 0);
    Entry e;
    e.animal = animal;
    for (const char* show : {"  summer show ", "Summer Show", "Caf\xE9 Show", "Cafe Show", "autumn show"}) {
        e.show = show;
        AddShowRecord(e);
    }
    auto* handler = dynamic_cast<CShowRecordEditHandler*>(m_doc->m_shows.m_pEditHandler);
    ASSERT_NE(handler, nullptr);
    handler->FillNameLists();
    // "Cafe Show" and "Café Show" sort together, each kept; the summer shows are one name.
    EXPECT_EQ(Names(handler->GetShowNames()),
              (std::vector<std::string>{"Autumn Show", "Cafe Show", "Caf\xE9 Show", "Summer Show"}));
    EXPECT_EQ(Names(handler->GetClassNames()), (std::vector<std::string>{"Open"}));
    // A record stored later adds its names at their places.
    e.show = "Beech Show";
    e.className = "limit";
    AddShowRecord(e);
    EXPECT_EQ(Names(handler->GetShowNames()),
              (std::vector<std::string>{"Autumn Show", "Beech Show", "Cafe Show", "Caf\xE9 Show", "Summer Show"}));
    EXPECT_EQ(Names(handler->GetClassNames()), (std::vector<std::string>{"Limit", "Open"}));
}

} // namespace
