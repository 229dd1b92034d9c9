// The contact list's Record menu as it opens: while the simplified contact sheet is the
// usual one, its "More Data Entry Options" offers advanced entry, which opens the full sheet
// with every field; with the advanced sheet as the usual one there is nothing to offer.
#include "contacts/entry/contact_sheet.h"
#include "platform/testing/testing_dialogs.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "tests/contacts/contact_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/windows/tab_container.h"

#include <string>
#include <vector>

namespace contacts {
namespace {

class ContactRecordMenu : public ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        // Start-up registers the data-entry commands' texts with the main window's menus.
        RegisterMenuItemTexts(105);
        m_simplified = UseSimplifiedContactEntSheet;
        AddContact("Smith", "Mary", "Mrs");
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        m_container.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_parent, 100));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        CTabPage* page = m_container.AddPage(0, "Contacts", RUNTIME_CLASS(CRecordListView), &context);
        ASSERT_NE(page, nullptr);
        m_view = dynamic_cast<CRecordListView*>(page->m_pWnd);
        ASSERT_NE(m_view, nullptr);
        m_view->SetListRegister(&Contacts());
        m_view->OnInitialUpdate();
        ASSERT_TRUE(m_bar.LoadMenu(103));
        for (size_t i = 0; i < m_bar.m_items.size(); ++i)
            if (m_bar.m_items[i]->m_strText == "&Record")
                m_record = m_bar.GetSubMenu(int(i));
        ASSERT_NE(m_record, nullptr);
        for (int i = 0; i < m_record->GetMenuItemCount() && !m_dataEntry; ++i)
            if (CMenuEx* sub = m_record->GetSubMenu(i);
                sub && sub->GetMenuItemCount() > 0 && sub->GetMenuItemID(0) == ID_RECORD_UPDATE_NOTES)
                m_dataEntry = sub;
        ASSERT_NE(m_dataEntry, nullptr);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        UseSimplifiedContactEntSheet = m_simplified;
        ContactTest::TearDown();
    }

    // The Record menu opens: the item whose update rebuilds it is updated, as the main
    // window does. What the data-entry submenu then holds, with the items' texts.
    std::vector<std::string> OpenDataEntry()
    {
        CCmdUI ui;
        ui.m_nID = ID_RECORD_ADD;
        ui.m_pMenu = m_record;
        ui.m_nIndex = UINT(m_record->FindItem(ID_RECORD_ADD));
        ui.m_nIndexMax = UINT(m_record->GetMenuItemCount());
        m_view->OnCmdMsg(ID_RECORD_ADD, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        std::vector<std::string> items;
        for (int i = 0; i < m_dataEntry->GetMenuItemCount(); ++i) {
            const UINT id = m_dataEntry->GetMenuItemID(i);
            CString text;
            if (id != 0)
                m_dataEntry->GetItemText(UINT(i), text, MF_BYPOSITION);
            items.push_back(std::to_string(id) + (id != 0 ? " " + std::string(text.GetString()) : ""));
        }
        return items;
    }

    int m_simplified = 1;
    CWnd m_parent;
    CTabContainerWnd m_container;
    CRecordListView* m_view = nullptr;
    CMenuEx m_bar;
    CMenuEx* m_record = nullptr;
    CMenuEx* m_dataEntry = nullptr;
};

TEST_F(ContactRecordMenu, TheSimplifiedSheetOffersAdvancedEntryWhichOpensTheFullSheet)
{
    UseSimplifiedContactEntSheet = 1;
    const std::vector<std::string> expected = {
        "34462 Update Notes...\tF6",
        "34463 Update User Fields...\tF7",
        "0",
        "34468 Advanced Data Entry: Add Record...\tCtrl+Shift+Keypad+",
        "34467 Advanced Data Entry: Duplicate Record...\tCtrl+Shift+Keypad*",
        "34469 Advanced Data Entry: Update Record...\tCtrl+Shift+Enter",
    };
    // However often the menu opens, the items stand there once.
    for (int opening = 0; opening < 2; ++opening)
        EXPECT_EQ(OpenDataEntry(), expected) << "opening " << opening;

    // Each of them can be chosen with a contact selected.
    for (UINT id : {ID_RECORD_ADVANCED_ADD, ID_RECORD_ADVANCED_DUPLICATE, ID_RECORD_ADVANCED_UPDATE}) {
        struct Probe : CCmdUI {
            int enabled = -1;
            void Enable(BOOL on) override { enabled = on ? 1 : 0; }
        } ui;
        ui.m_nID = id;
        ui.m_pMenu = m_dataEntry;
        ui.m_nIndex = UINT(m_dataEntry->FindItem(id));
        ui.m_nIndexMax = UINT(m_dataEntry->GetMenuItemCount());
        EXPECT_TRUE(m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
        EXPECT_EQ(ui.enabled, 1) << id;
    }

    // Advanced Data Entry: Update Record opens the contact on the full sheet.
    std::vector<std::string> pages;
    VlDialogScript script;
    script.OnDialog([&](CDialog* dialog) {
        if (auto* sheet = dynamic_cast<CContactRecordSheet*>(dialog))
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                CPropertyPage* page = sheet->GetPage(i);
                pages.push_back(page == &sheet->m_simplifiedPage    ? "simplified General"
                                    : page == &sheet->m_generalPage ? "General"
                                    : page == &sheet->m_morePage    ? "More"
                                                                    : "shared");
            }
        dialog->EndDialog(IDCANCEL);
    });
    m_view->OnCmdMsg(ID_RECORD_ADVANCED_UPDATE, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(pages, (std::vector<std::string>{"General", "More", "shared", "shared", "shared"}));
}

TEST_F(ContactRecordMenu, TheAdvancedSheetAsTheUsualOneAddsNoAdvancedEntry)
{
    UseSimplifiedContactEntSheet = 0;
    EXPECT_EQ(OpenDataEntry(),
              (std::vector<std::string>{"34462 Update Notes...\tF6", "34463 Update User Fields...\tF7"}));
}

} // namespace
} // namespace contacts
