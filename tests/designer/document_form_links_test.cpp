// Links on the Document page: a box's link path leads from the animal shown, one link at a
// time, to the record it names (the cursor shows a link, a double click goes there); a path
// through a link that is not set, a name that is no link, or no current record leads nowhere.
// The context menu over a link carries a submenu of the linked record's own commands, which
// act on that record and not on the animal shown.
#include "animals/animal_record.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/views/document_form_view.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class CLinkDatabase : public CDatabaseDoc {
public:
    CLinkDatabase() { m_pSettings = std::make_unique<CDocSettings>(); }
    // Where Go To went: the register and the record.
    void GoToRecord(int reg, const char*, LONG n) override { m_wentTo.push_back({reg, n}); }
    std::vector<std::pair<int, LONG>> m_wentTo;
};

class DocumentFormLinksTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        static const bool done = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            return true;
        }();
        (void)done;
        InstallRegisterPartsPersistence();
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        m_animals.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_animals));
        m_animals.m_nHighWater = 1000;
        CRecord* grandsire = m_animals.AddNewRecord();
        grandsire->SetTextField(kAnimalFieldName, "Sorrel Storm");
        m_grandsire = grandsire->m_nRecordNumber;
        CRecord* sire = m_animals.AddNewRecord();
        sire->SetTextField(kAnimalFieldName, "Bramble Lad");
        sire->SetLink(kAnimalFieldFather, DWORD(m_grandsire));
        m_sire = sire->m_nRecordNumber;
        CRecord* animal = m_animals.AddNewRecord();
        animal->SetTextField(kAnimalFieldName, "Amber Knight");
        animal->SetLink(kAnimalFieldFather, DWORD(m_sire));
        m_animal = animal->m_nRecordNumber;
        if (m_animals.m_indexes.empty())
            m_animals.CreateUniqueFieldsIndex(CColumnDefList());
        ASSERT_FALSE(m_animals.m_indexes.empty());
        m_view.ShowRecordOf(&m_animals, m_animals.m_indexes.front().get(), DWORD(m_animal));
    }
    void TearDown() override
    {
        m_animals.Reset();
        m_contacts.Reset();
        FormsTest::TearDown();
    }
    // Where the path leads: the record's name, or "" for nowhere.
    std::string Reached(const char* path)
    {
        CRecordRegister* reg = nullptr;
        DWORD record = 0;
        if (!m_view.ResolveLink(path, reg, record))
            return "";
        EXPECT_EQ(reg, &m_animals) << path;
        CString name;
        reg->GetRecordName(name, LONG(record));
        return name.GetString();
    }

    testtype::ScopedTestServices m_services;
    CLinkDatabase m_doc;
    CRecordRegister m_contacts;
    CRecordRegister m_animals;
    LONG m_grandsire = 0, m_sire = 0, m_animal = 0;
    CDocumentFormView m_view;
};

TEST_F(DocumentFormLinksTest, APathLeadsOneLinkAtATimeOrNowhere)
{
    const struct {
        const char* path;
        const char* reached;
    } cases[] = {
        {"Father", "Bramble Lad"},
        {"FatherFather", "Sorrel Storm"},
        // The grandsire has no father of his own; the animal no mother.
        {"FatherFatherFather", ""},
        {"Mother", ""},
        {"Nonsense", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reached(c.path), c.reached) << c.path;
}

TEST_F(DocumentFormLinksTest, TheCursorShowsALinkOnlyWhereItLeadsSomewhere)
{
    CFormCanvasNotification query;
    query.code = kCanvasLinkQuery;
    query.linkText = "Father";
    EXPECT_EQ(m_view.OnCanvasNotify(&query), 1);
    query.linkText = "Mother";
    EXPECT_EQ(m_view.OnCanvasNotify(&query), 0);

    // Without a current record no link leads anywhere.
    m_view.ShowRecordOf(&m_animals, m_animals.m_indexes.front().get(), 0x100000);
    query.linkText = "Father";
    EXPECT_EQ(m_view.OnCanvasNotify(&query), 0);
    EXPECT_EQ(Reached("Father"), "");
}

// The texts of a menu's items in order; "-" for a separator.
std::vector<std::string> Texts(const CMenu& menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
        texts.push_back(menu.GetMenuItemID(i) == 0 ? "-" : text.GetString());
    }
    return texts;
}

TEST_F(DocumentFormLinksTest, TheMenuOverALinkOffersTheLinkedRecordsOwnCommands)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_view.m_recordContext.PrepareContextMenu(&menu, 0, CPoint(0, 0));
    ASSERT_TRUE(m_view.AppendLinkedRecordMenu(&menu, "Father"));
    // One submenu, under the father's name.
    ASSERT_EQ(Texts(menu), std::vector<std::string>{"Bramble Lad"});
    CMenu* sub = menu.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    const std::vector<std::string> items = Texts(*sub);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "Go To Bramble Lad");
    EXPECT_EQ(items[1], "Tag Bramble Lad");
    EXPECT_EQ(items[2], "Update Bramble Lad");
    // The animal's own commands (purchase and sale) follow, entered for the father.
    const CRecordCommandMap& table = m_view.m_recordContext.m_commandTable;
    std::vector<UINT> fatherCommands;
    for (int i = 0; i < sub->GetMenuItemCount(); ++i)
        if (const auto* entry = table.GetEntry(sub->GetMenuItemID(i))) {
            EXPECT_EQ(entry->record, m_sire) << items[std::size_t(i)];
            fatherCommands.push_back(entry->command);
        }
    EXPECT_EQ(fatherCommands, (std::vector<UINT>{33220, 33244, 33230, 35004, 35022}));

    // Tag tags the father, not the animal shown.
    ASSERT_TRUE(m_view.OnCmdMsg(sub->GetMenuItemID(1), CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(m_animals.m_tagged.IsSet(m_sire));
    EXPECT_FALSE(m_animals.m_tagged.IsSet(m_animal));
    // Go To goes to the father.
    ASSERT_TRUE(m_view.OnCmdMsg(sub->GetMenuItemID(0), CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_doc.m_wentTo, (std::vector<std::pair<int, LONG>>{{int(m_animals.m_nIndex), m_sire}}));
}

TEST_F(DocumentFormLinksTest, NoSubmenuWhereTheLinkLeadsNowhere)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_view.m_recordContext.PrepareContextMenu(&menu, 0, CPoint(0, 0));
    for (const char* path : {"Mother", "Nonsense", ""})
        EXPECT_FALSE(m_view.AppendLinkedRecordMenu(&menu, path)) << path;
    // Without a current record no link leads anywhere.
    m_view.ShowRecordOf(&m_animals, m_animals.m_indexes.front().get(), 0x100000);
    EXPECT_FALSE(m_view.AppendLinkedRecordMenu(&menu, "Father"));
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

} // namespace
