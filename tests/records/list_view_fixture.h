// A record list view over a database document of the tests' record type, with eight
// named records, a standard index of every record, the search results and an index that
// lists nothing; message boxes are answered from g_answer and their texts kept.
#pragma once

#include "database/document/database_doc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "tests/records/register_fixture.h"
#include "ui/windows/tab_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace listviewtest {

using namespace testtype;

// Inline, so every source that includes this header shares one vector. Texts stay in the order the
// boxes came, so a test checks the first question as g_boxes[0]; SetUp empties it, and a test with
// two parts clears it itself in between.
inline std::vector<std::string> g_boxes;
// Capture gives this one answer to every box until it is changed. SetUp puts it back to IDYES, so
// a test that sets IDNO does not affect the next one.
inline int g_answer = IDYES;

inline int Capture(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    // A null text is kept as an empty string, since a std::string cannot be built from null; the
    // box still counts in g_boxes.size().
    g_boxes.push_back(text ? text : "");
    return g_answer;
}

// Deliberately not in alphabetical order, so a sorted list can only come from the index and not
// from the order of adding. Scan filters this array too, so a test that adds or renames records
// must not compare against Scan.
inline const char* const kNames[] = {"Oak", "Ash", "Fir", "Birch", "Elm", "Cedar", "Bramble", "Alder"};


class CToolsDoc : public CDatabaseDoc {
public:
    // The register is a member of this class, so it is already constructed when the constructor's
    // body attaches it.
    CToolsDoc() { AttachRegister(m_reg, Table()); }
    // Runs while m_reg still exists: members are destroyed after this body, and the base class
    // after them.
    ~CToolsDoc() override { ClosePagingFile(); }
    CRecordRegister m_reg;
};

class ListViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "listtools";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        // The earlier procedure is kept for TearDown, so that later tests do not find their boxes
        // answered by Capture.
        m_previousProc = SetPromptMessageBoxProc(Capture);
        g_boxes.clear();
        g_answer = IDYES;
        m_doc = std::make_unique<CToolsDoc>();
        CRecordRegister& reg = m_doc->m_reg;
        reg.m_nHighWater = 200000;
        for (const char* name : kNames)
            reg.AddNewRecord()->SetTextField(kTextName, name);
        // The list of every record (a standard index), the search results, and one of the
        // user's own that lists nothing.
        AddIndex("", "All by Name", testcriteria::Every(), TRUE);
        AddIndex("subset", "Search Results", testcriteria::Every(), FALSE);
        CSelectionCriteria none;
        // No entry of kNames begins with "zz", so the index "#1" stays empty and gives the tests a
        // list without a current row.
        none.AddCondition(testcriteria::TextCondition(kTextName, "zz", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        AddIndex("#1", "Nothing", none, FALSE);
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        // The container is a member of the fixture and not a heap object, so it must not delete
        // itself when its window is destroyed.
        m_container.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_parent, 100));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        CTabPage* page = m_container.AddPage(0, "Trees", RUNTIME_CLASS(CRecordListView), &context);
        ASSERT_NE(page, nullptr);
        m_view = dynamic_cast<CRecordListView*>(page->m_pWnd);
        ASSERT_NE(m_view, nullptr);
        // The view needs its register before the initial update, which is the first time it fills
        // its list.
        m_view->SetListRegister(&reg);
        m_view->OnInitialUpdate();
        // Comes last, after the records, indexes and view are set up, so that IsModified in a test
        // tells only of what the test did.
        m_doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // The window goes before the document, because the view inside it works on the document
        // and its register.
        m_parent.DestroyWindow();
        m_doc.reset();
        SetPromptMessageBoxProc(m_previousProc);
        unsetenv("TEMP");
    }
    void AddIndex(const char* name, const char* description, const CSelectionCriteria& criteria, BOOL standard)
    {
        CRecordRegister& reg = m_doc->m_reg;
        // The register takes ownership of the new index, so it is fetched again by name below to
        // set its standard flag and its columns.
        reg.AddIndex(std::make_unique<CRecordIndex>(name, description, &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                    criteria, FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        CRecordIndex* index = reg.GetIndex(name);
        index->m_bStandard = standard;
        MakeColumnDefList(index->m_columns, {kTextName});
    }
    void Show(const char* indexName)
    {
        // The view takes its index from the register's active name, so the name is saved first and
        // the update sent after it.
        m_doc->m_reg.SaveActiveIndexName(indexName);
        m_view->OnUpdate(nullptr, 1, nullptr);
    }
    BOOL Enabled(UINT id)
    {
        std::unique_ptr<CCommandObject> command = MakeRecordListCommand(m_view, id);
        // An id for which no command is made counts as not enabled.
        return command && command->IsEnabled();
    }
    // SendMessage returns only after the command is done, including any dialogs it ran, so answers
    // and dialog scripts must be in place before the call.
    void Run(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // The names the list shows, top to bottom.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        // Reads the active index rather than the drawn rows; without an active index the result is
        // empty.
        CRecordIndex* index = m_view->GetActiveIndex();
        for (LONG i = 0; index && i < index->GetCount(); ++i)
            names.push_back(m_doc->m_reg.GetRecord(LONG(index->GetAt(i)))->GetFieldText(kTextName).GetString());
        return names;
    }
    // Every record of the register that passes the test, in the order given.
    template <typename Keep, typename Before>
    std::vector<std::string> Scan(Keep keep, Before before)
    {
        std::vector<std::string> names;
        for (const char* name : kNames)
            if (keep(std::string(name)))
                names.push_back(name);
        // With every name kept, std::less gives Alder, Ash, Birch, Bramble, Cedar, Elm, Fir, Oak,
        // and std::greater the reverse.
        std::sort(names.begin(), names.end(), before);
        return names;
    }

    std::unique_ptr<CToolsDoc> m_doc;
    CWnd m_parent;
    CTabContainerWnd m_container;
    CRecordListView* m_view = nullptr;
    PromptMessageBoxProc m_previousProc = nullptr;
};

} // namespace listviewtest
