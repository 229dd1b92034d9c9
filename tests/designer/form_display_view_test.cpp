// The pane's page of a record type: the caption naming the form shown (or saying there is no
// record), the Display menu of the type's forms (grouped by " - ", the current one checked,
// then New Form and Organise Forms), a form chosen from it shown and remembered, the Display
// button refused in design mode, and the menu following the forms list each time it opens.
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/views/document_form_view.h"
#include "designer/views/form_display_view.h"
#include "designer/views/form_view_base.h"
#include "forms/model/document_form.h"
#include "forms/types/form_lists.h"
#include "forms/types/text/text_form.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/common/form_options.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_box_dlg.h"

#include <functional>
#include <string>

namespace {

using namespace vl::testing;

class CSettingsDatabase : public CDatabaseDoc {
public:
    CSettingsDatabase() { m_pSettings = std::make_unique<CDocSettings>(); }
};

std::string MenuShape(const CMenuEx& menu)
{
    std::string out;
    for (std::size_t i = 0; i < menu.m_items.size(); ++i) {
        const CMenuExItem* item = menu.m_items[i];
        if (!out.empty())
            out += ", ";
        if (item->m_nFlags & MF_SEPARATOR) {
            out += "-";
            continue;
        }
        if (item->m_nID == ID_FORM_NEW || item->m_nID == ID_FORM_ORGANISE) {
            out += item->m_nID == ID_FORM_NEW ? "(New Form)" : "(Organise Forms)";
            continue;
        }
        out += static_cast<const char*>(item->m_strText);
        if (item->m_nFlags & MF_CHECKED)
            out += "*";
        if (item->m_nFlags & MF_POPUP)
            out += "[" + MenuShape(*menu.GetSubMenu(int(i))) + "]";
    }
    return out;
}

// The command of the entry with the text in the menu or its submenus; 0 for none.
UINT CommandOf(const CMenuEx& menu, const char* text)
{
    for (std::size_t i = 0; i < menu.m_items.size(); ++i) {
        const CMenuExItem* item = menu.m_items[i];
        if (item->m_nFlags & MF_POPUP) {
            if (UINT id = CommandOf(*menu.GetSubMenu(int(i)), text))
                return id;
        } else if (item->m_strText == text) {
            return UINT(item->m_nID);
        }
    }
    return 0;
}

class FormDisplayViewTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        // The register's index parts, for the list the record is shown through.
        InstallRegisterPartsPersistence();
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        CRecord* r = reg.AddNewRecord();
        r->SetTextField(testtype::kTextName, "Amber");
        record = DWORD(r->m_nRecordNumber);
        CDocumentForm form;
        form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        auto* box = new CTestNoteBox;
        box->m_props.m_strName = "Name";
        EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString("aa2 in"));
        EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString("aa1 in"));
        form.AddBox(box);
        const CString text = form.GetSettingsString();
        list = GetRegisterFormList(reg, 0, TRUE);
        ASSERT_NE(list, nullptr);
        list->RemoveAll();
        for (const char* name : {"Kennel Card", "Cards - Small", "Cards - Large", "Ash & Co"})
            list->SetAt(name, text, -1);
        doc.GetSettings()->SetFormName(int(reg.m_nIndex), 0, "Kennel Card");
        if (reg.m_indexes.empty())
            reg.CreateUniqueFieldsIndex(CColumnDefList());
        ASSERT_FALSE(reg.m_indexes.empty());
        index = reg.m_indexes.front().get();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Pane", WS_POPUP | WS_VISIBLE, 0, 0, 700, 900, nullptr, nullptr));
        pane = new CFormDisplayView;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 900), &parent, 1, &context));
        ASSERT_GT(pane->GetPageCount(), 0);
        pane->SelectPage(0);
        pane->SetRecord(&reg, index, record);
        doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        g_designMode = 0;
        if (pane && pane->GetSafeHwnd())
            pane->DestroyWindow();
        parent.DestroyWindow();
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        PrintingTest::TearDown();
    }
    CString Caption() const
    {
        CString text;
        pane->m_caption.GetWindowText(text);
        return text;
    }

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    CSettingsDatabase doc;
    CRecordRegister reg;
    DWORD record = 0;
    CRecordIndex* index = nullptr;
    CFormList* list = nullptr;
    CWnd parent;
    CFormDisplayView* pane = nullptr;
};

} // namespace

TEST_F(FormDisplayViewTest, CaptionNamesTheFormOrSaysThereIsNoRecord)
{
    EXPECT_EQ(Caption(), "Kennel Card");
    pane->SetRecord(&reg, index, 0x100000);
    EXPECT_EQ(Caption(), "Kennel Card (no record to display)");
    pane->SetRecord(&reg, index, record);
    EXPECT_EQ(Caption(), "Kennel Card");
}

TEST_F(FormDisplayViewTest, StripHoldsTheButtonThenTheCaption)
{
    CRect button, caption, page;
    pane->m_displayButton.GetWindowRect(&button);
    pane->ScreenToClient(&button);
    caption = pane->GetCaptionRect();
    pane->GetPageRect(&page);
    EXPECT_EQ(button.left, 0);
    EXPECT_EQ(button.top, 0);
    EXPECT_EQ(button.Height(), pane->m_nStripHeight);
    EXPECT_EQ(caption.left, button.right + 4);
    EXPECT_EQ(page.top, pane->m_nStripHeight);
    // The strip is at least as high as the least text height, 15, and the margin.
    EXPECT_GE(pane->m_nStripHeight, 15 + 8);
    CString text;
    pane->m_displayButton.GetWindowText(text);
    EXPECT_EQ(text, " Display ");
}

// On the Document page the printer line starts under the caption that names the form and
// runs to just before the "Zoom:" label.
TEST_F(FormDisplayViewTest, ThePrinterLineStartsUnderTheCaption)
{
    CDocumentFormView* view = pane->GetDocumentView();
    ASSERT_NE(view, nullptr);
    pane->MoveWindow(0, 0, 640, 880);
    VlPumpPendingMessages();
    CWnd* line = view->GetDlgItem(IDC_DOCFORM_DESCRIPTION);
    ASSERT_NE(line, nullptr);
    CRect description, label;
    line->GetWindowRect(&description);
    pane->ScreenToClient(&description);
    view->m_zoomLabel.GetWindowRect(&label);
    pane->ScreenToClient(&label);
    const CRect caption = pane->GetCaptionRect();
    EXPECT_GT(caption.left, 0);
    EXPECT_EQ(description.left, caption.left);
    EXPECT_EQ(description.right, label.left - 8);
    EXPECT_EQ(description.top, label.top);
}

TEST_F(FormDisplayViewTest, DisplayMenuListsTheFormsGroupedWithTheCurrentOneChecked)
{
    CPopupMenuEx menu;
    EXPECT_EQ(pane->BuildDisplayMenu(menu), 3);
    EXPECT_EQ(MenuShape(menu), "Ash && Co, Cards[Large, Small], Kennel Card*, -, (New Form), (Organise Forms)");
}

TEST_F(FormDisplayViewTest, ChoosingAFormShowsAndRemembersIt)
{
    CPopupMenuEx menu;
    pane->BuildDisplayMenu(menu);
    const UINT large = CommandOf(menu, "Large");
    ASSERT_NE(large, 0u);
    // The command reaches the pane through the main window's routing.
    EXPECT_TRUE(pane->OnCmdMsg(large, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc.GetSettings()->GetFormName(int(reg.m_nIndex), 0), "Cards - Large");
    EXPECT_EQ(doc.GetSettings()->GetDataView(int(reg.m_nIndex)), 0);
    EXPECT_EQ(Caption(), "Cards - Large");
    ASSERT_NE(pane->GetDocumentView(), nullptr);
    EXPECT_STREQ(pane->GetDocumentView()->GetCanvas().GetFormName(), "Cards - Large");
    CPopupMenuEx again;
    pane->BuildDisplayMenu(again);
    EXPECT_EQ(MenuShape(again), "Ash && Co, Cards[Large*, Small], Kennel Card, -, (New Form), (Organise Forms)");
    // A command no entry has is not the pane's.
    EXPECT_FALSE(pane->OnCmdMsg(ID_FORMS_MENU_LAST, CN_COMMAND, nullptr, nullptr));
}

TEST_F(FormDisplayViewTest, DesignModeRefusesTheButtonAndTheForms)
{
    CPopupMenuEx menu;
    pane->BuildDisplayMenu(menu);
    const UINT small = CommandOf(menu, "Small");
    ASSERT_NE(small, 0u);
    g_designMode = 1;
    std::string said;
    VlDialogScript script;
    script.OnDialog([&said](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
            said = box->m_strText.GetString();
        d->EndDialog(IDOK);
    });
    pane->OnCmdMsg(IDC_FORM_DISPLAY_BUTTON, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(said, "Forms button not available in Design Mode.");
    // The form entries pass on unhandled: the form shown stays.
    EXPECT_FALSE(pane->OnCmdMsg(small, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc.GetSettings()->GetFormName(int(reg.m_nIndex), 0), "Kennel Card");
}

TEST_F(FormDisplayViewTest, DisplayMenuFollowsTheFormsList)
{
    CPopupMenuEx before;
    EXPECT_EQ(pane->BuildDisplayMenu(before), 3);
    // A form added since (Organise Forms, New Form) is listed the next time the menu opens,
    // and the commands of the new menu are the ones that count.
    list->SetAt("Cards - Medium", "", -1);
    list->RemoveItem("Ash & Co");
    CPopupMenuEx after;
    EXPECT_EQ(pane->BuildDisplayMenu(after), 2);
    EXPECT_EQ(MenuShape(after), "Cards[Large, Medium, Small], Kennel Card*, -, (New Form), (Organise Forms)");
    const UINT medium = CommandOf(after, "Medium");
    ASSERT_NE(medium, 0u);
    EXPECT_TRUE(pane->OnCmdMsg(medium, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc.GetSettings()->GetFormName(int(reg.m_nIndex), 0), "Cards - Medium");
}

TEST_F(FormDisplayViewTest, NoRegisterNoMenu)
{
    CFormDisplayView* bare = new CFormDisplayView;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    ASSERT_TRUE(bare->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 300), &parent, 2, &context));
    CPopupMenuEx menu;
    EXPECT_EQ(bare->BuildDisplayMenu(menu), 0);
    EXPECT_TRUE(menu.m_items.empty());
    // A forms command before any menu was built is not the pane's.
    EXPECT_FALSE(bare->OnCmdMsg(ID_FORMS_MENU_FIRST, CN_COMMAND, nullptr, nullptr));
    bare->DestroyWindow();
}

// The pane passes every record on, but the form is laid out again only for another record,
// another form or a changed database: the same record told again keeps the layout.
TEST_F(FormDisplayViewTest, LaidOutAgainOnlyForARecordFormOrDatabaseChange)
{
    CRecord* other = reg.AddNewRecord();
    other->SetTextField(testtype::kTextName, "Bramble");
    const DWORD second = DWORD(other->m_nRecordNumber);
    CDocumentFormView* view = pane->GetDocumentView();
    ASSERT_NE(view, nullptr);
    CFormCanvas& canvas = view->GetCanvas();
    view->OnInitialUpdate();
    view->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 860));
    view->RecalcLayout();
    pane->SetRecord(&reg, index, record);
    VlRenderWindow(&canvas);
    ASSERT_TRUE(canvas.HasLayout());
    doc.SetModifiedFlag(FALSE);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool laidOutAgain;
    };
    const Step steps[] = {
        {"the same record again", [&] { pane->SetRecord(&reg, index, record); }, false},
        {"the caption refreshed", [&] { pane->RefreshCaption(); }, false},
        {"another record", [&] { pane->SetRecord(&reg, index, second); }, true},
        {"another form", [&] { pane->ShowForm(0, "Cards - Small"); }, true},
        {"the database changed",
         [&] {
             doc.SetModifiedFlag(TRUE);
             pane->SetRecord(&reg, index, second);
         },
         true},
    };
    for (const Step& step : steps) {
        VlRenderWindow(&canvas);
        ASSERT_TRUE(canvas.HasLayout()) << step.what;
        step.act();
        EXPECT_EQ(!canvas.HasLayout(), step.laidOutAgain) << step.what;
    }
}

// A text form chosen from the Display menu shows on the Text page, which becomes current,
// and the record type remembers the kind.
TEST_F(FormDisplayViewTest, ATextFormShowsOnTheTextPage)
{
    CTextForm textForm;
    textForm.m_settings.m_strTitle = "Plain";
    CFormList* texts = GetRegisterFormList(reg, 1, TRUE);
    ASSERT_NE(texts, nullptr);
    texts->RemoveAll();
    texts->SetAt("Cards - Plain Text", textForm.GetSettingsString(), -1);
    CPopupMenuEx menu;
    pane->BuildDisplayMenu(menu);
    EXPECT_EQ(MenuShape(menu),
              "Ash && Co, Cards[Large, Plain Text, Small], Kennel Card*, -, (New Form), (Organise Forms)");
    const UINT plain = CommandOf(menu, "Plain Text");
    ASSERT_NE(plain, 0u);
    EXPECT_TRUE(pane->OnCmdMsg(plain, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(pane->GetCurrentKind(), 1);
    EXPECT_EQ(pane->GetCurrentPage(), pane->FindKindPage(1));
    EXPECT_EQ(doc.GetSettings()->GetDataView(int(reg.m_nIndex)), 1);
    EXPECT_EQ(doc.GetSettings()->GetFormName(int(reg.m_nIndex), 1), "Cards - Plain Text");
    EXPECT_EQ(Caption(), "Cards - Plain Text");
    // The document form chosen before stays the type's document form.
    EXPECT_EQ(doc.GetSettings()->GetFormName(int(reg.m_nIndex), 0), "Kennel Card");
    // While the Text page is shown the menu checks the text form.
    CPopupMenuEx again;
    pane->BuildDisplayMenu(again);
    EXPECT_EQ(MenuShape(again),
              "Ash && Co, Cards[Large, Plain Text*, Small], Kennel Card, -, (New Form), (Organise Forms)");
}
