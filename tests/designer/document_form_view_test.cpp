// The document form view: the current record of a register through its stored document
// form, and design mode as the user meets it: the first box selected, a change that sticks
// out of the page asked about and taken back on No or kept on Yes, and leaving design mode
// storing the changed form on Yes, keeping the stored one on No, and asking nothing when
// the form is as it was; the popup of recently printed forms with each form's picture.
#include "controls/recent_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/views/document_form_view.h"
#include "forms/model/document_form.h"
#include "forms/types/form_lists.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/commands/menu_ex.h"
#include "ui/commands/menu_icons.h"
#include "ui/messages/message_box_dlg.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;

// The next message box must say the text; it gets the answer.
void AnswerBox(VlDialogScript& script, int answer, std::string* said)
{
    script.OnDialog([answer, said](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        if (!box) {
            ADD_FAILURE() << "no message box";
            d->EndDialog(IDCANCEL);
            return;
        }
        *said = box->m_strText.GetString();
        box->EndDialog(answer);
    });
}

class CSettingsDatabase : public CDatabaseDoc {
public:
    CSettingsDatabase() { m_pSettings = std::make_unique<CDocSettings>(); }
};

class DocumentFormViewTest : public PrintingTest {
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
        // "Kennel Card": a box "Name" 2 in wide, 1 in in, and "Notes" below it.
        CDocumentForm form;
        form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        for (const char* name : {"Name", "Notes"}) {
            auto* box = new CTestNoteBox;
            box->m_props.m_strName = name;
            EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString("p0:aa1 in"));
            EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString(name[1] == 'a' ? "p0:aa1 in" : "p0:aa3 in"));
            EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString("aa2 in"));
            EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString("aa1 in"));
            form.AddBox(box);
        }
        stored = form.GetSettingsString();
        list = GetRegisterFormList(reg, 0, TRUE);
        ASSERT_NE(list, nullptr);
        list->RemoveAll();
        list->SetAt("Kennel Card", stored, -1);
        doc.GetSettings()->SetFormName(int(reg.m_nIndex), 0, "Kennel Card");
        if (reg.m_indexes.empty())
            reg.CreateUniqueFieldsIndex(CColumnDefList());
        ASSERT_FALSE(reg.m_indexes.empty());
        index = reg.m_indexes.front().get();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "View", WS_POPUP | WS_VISIBLE, 0, 0, 700, 900, nullptr, nullptr));
        view = new CDocumentFormView;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 900), &parent, 1, &context));
        view->OnInitialUpdate();
        view->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 900));
        view->RecalcLayout();
        view->ShowRecordOf(&reg, index, record);
        VlRenderWindow(&view->GetCanvas());
        ASSERT_TRUE(view->GetCanvas().HasLayout());
        doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        g_designMode = 0;
        if (view && view->GetSafeHwnd())
            view->DestroyWindow();
        parent.DestroyWindow();
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        PrintingTest::TearDown();
    }
    // Moves "Name" 6 in from the left margin: 2 in wide, it sticks out of A4's 7.27 in.
    void MoveNameOut()
    {
        CFormBox* name = view->GetDesignForm()->FindBoxByName("Name");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->m_props.m_horizontal.SetFromSettingsString("p0:aa6 in"));
    }
    CString StoredText() const
    {
        CString text;
        list->Lookup("Kennel Card", text);
        return text;
    }

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    CSettingsDatabase doc;
    CRecordRegister reg;
    DWORD record = 0;
    CRecordIndex* index = nullptr;
    CString stored;
    CFormList* list = nullptr;
    CWnd parent;
    CDocumentFormView* view = nullptr;
};

TEST_F(DocumentFormViewTest, TheCurrentRecordIsShownThroughTheStoredForm)
{
    EXPECT_STREQ(view->GetFormName(), "Kennel Card");
    EXPECT_STREQ(view->GetCanvas().GetFormName(), "Kennel Card");
    EXPECT_TRUE(view->IsRecordValid());
    EXPECT_NE(view->GetCanvas().GetDescription().Find("Printer: "), -1);
    // No record: nothing is laid out.
    view->ShowRecordOf(&reg, index, 0x100000);
    VlRenderWindow(&view->GetCanvas());
    EXPECT_FALSE(view->GetCanvas().HasLayout());
}

TEST_F(DocumentFormViewTest, DesignModeSelectsTheFirstBoxAndAProblemAnsweredNoIsTakenBack)
{
    view->ToggleDesignMode();
    ASSERT_TRUE(g_designMode);
    EXPECT_TRUE(view->IsDesigning());
    EXPECT_STREQ(view->GetCanvas().GetSelectedName(), "Name");

    const CString before = view->SaveUndoPoint();
    MoveNameOut();
    VlDialogScript script;
    std::string said;
    AnswerBox(script, IDNO, &said);
    EXPECT_EQ(view->CommitDesignChange(1), 0);
    EXPECT_TRUE(script.Done());
    EXPECT_NE(said.find("The following errors have been detected in the form layout:\n\n"
                       "- 1 box overlaps the right page margin (Name)\n\nDo you wish to keep the changes you just made?"),
              std::string::npos)
        << said;
    // Exactly as before: the design copy and what the canvas shows.
    EXPECT_STREQ(view->GetDesignForm()->GetSettingsString(), before);
    EXPECT_STREQ(view->GetCanvas().GetFormDefinition(), before);

    // Nothing changed: leaving asks nothing and the stored form stays.
    view->ToggleDesignMode();
    EXPECT_FALSE(g_designMode);
    EXPECT_FALSE(view->IsDesigning());
    EXPECT_STREQ(view->GetCanvas().GetSelectedName(), "");
    EXPECT_STREQ(StoredText(), stored);
}

TEST_F(DocumentFormViewTest, AProblemAnsweredYesStaysAndLeavingWithYesStoresTheForm)
{
    view->ToggleDesignMode();
    view->SaveUndoPoint();
    MoveNameOut();
    VlDialogScript script;
    std::string said, asked;
    AnswerBox(script, IDYES, &said);
    EXPECT_EQ(view->CommitDesignChange(1), 1);
    const CString changed = view->GetDesignForm()->GetSettingsString();
    EXPECT_STREQ(view->GetCanvas().GetFormDefinition(), changed);
    // A change that reports nothing is not asked about.
    EXPECT_EQ(view->CommitDesignChange(0), 0);

    AnswerBox(script, IDYES, &asked);
    view->ToggleDesignMode();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(asked, "Do you want to keep the changes have been made to the active form?");
    EXPECT_FALSE(g_designMode);
    EXPECT_STREQ(StoredText(), changed);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentFormViewTest, LeavingWithNoKeepsTheStoredFormAndCancelStaysInDesignMode)
{
    view->ToggleDesignMode();
    view->SaveUndoPoint();
    CFormBox* notes = view->GetDesignForm()->FindBoxByName("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->m_props.m_vertical.SetFromSettingsString("p0:aa4 in"));
    EXPECT_EQ(view->CommitDesignChange(1), 1);

    VlDialogScript script;
    std::string asked;
    AnswerBox(script, IDCANCEL, &asked);
    view->ToggleDesignMode();
    EXPECT_TRUE(g_designMode);
    AnswerBox(script, IDNO, &asked);
    view->ToggleDesignMode();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(g_designMode);
    EXPECT_STREQ(StoredText(), stored);
    EXPECT_FALSE(doc.IsModified());
}

// Printer/Paper Properties edits the configuration the shown form names, which every form
// naming it shares; what stops it is said in this order and changes nothing.
TEST_F(DocumentFormViewTest, PrinterPaperPropertiesSaysWhatStopsItInOrder)
{
    CDocumentForm elsewhere;
    elsewhere.m_pageSettings.m_strPrinterConfig = "Nowhere";
    CDocumentForm broken;
    broken.m_pageSettings.m_strPrinterConfig = "Broken";
    list->SetAt("Bad", "garbage", -1);
    list->SetAt("Elsewhere", elsewhere.GetSettingsString(), -1);
    list->SetAt("Broken", broken.GetSettingsString(), -1);
    doc.GetPrinterPaperConfigs().SetAt("Broken", "garbage", -1);
    doc.SetModifiedFlag(FALSE);
    const struct {
        const char* form;
        const char* said;
    } cases[] = {
        {"Gone", "Unknown form 'Gone'"},
        {"Bad", "Invalid form 'Bad'"},
        {"Elsewhere", "Unknown printer/paper configuration 'Nowhere'"},
        {"Broken", "Invalid printer/paper configuration 'Broken'"},
    };
    for (const auto& c : cases) {
        view->m_strFormName = c.form;
        VlDialogScript script;
        std::string said;
        AnswerBox(script, IDOK, &said);
        EXPECT_FALSE(view->EditPrinterPaper()) << c.form;
        EXPECT_TRUE(script.Done()) << c.form;
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    }
    EXPECT_FALSE(doc.IsModified());
    CString config;
    ASSERT_TRUE(doc.GetPrinterPaperConfigs().m_settings.Lookup("Broken", config));
    EXPECT_STREQ(config, "garbage");

    // The shown form's own configuration opens under its name; Cancel keeps it as it was.
    view->m_strFormName = "Kennel Card";
    CString before;
    doc.GetPrinterPaperConfigs().m_settings.Lookup("PDF A4", before);
    VlDialogScript script;
    CString caption;
    script.OnDialog([&caption](CDialog* d) {
        d->GetWindowText(caption);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(view->EditPrinterPaper());
    EXPECT_TRUE(script.Done());
    EXPECT_NE(std::string(caption).find("'PDF A4' Printer/Paper Configuration Properties"), std::string::npos)
        << caption.GetString();
    CString after;
    doc.GetPrinterPaperConfigs().m_settings.Lookup("PDF A4", after);
    EXPECT_STREQ(after, before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentFormViewTest, PrinterPaperPropertiesWaitsWhileTheFormIsDesigned)
{
    struct CEnabledUI : CCmdUI {
        void Enable(BOOL on) override
        {
            CCmdUI::Enable(on);
            enabled = on;
        }
        BOOL enabled = -1;
    };
    auto enabled = [this](UINT id) {
        CEnabledUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
        return ui.enabled;
    };
    EXPECT_TRUE(enabled(ID_FORM_PRINTER_PAPER));
    view->ToggleDesignMode();
    ASSERT_TRUE(g_designMode);
    VlRenderWindow(&view->GetCanvas());
    EXPECT_FALSE(enabled(ID_FORM_PRINTER_PAPER));
    // Printing the design copy as it stands is still there.
    EXPECT_TRUE(enabled(ID_FORM_VIEW_PRINT));
}

TEST_F(DocumentFormViewTest, TheRecentlyPrintedPopupShowsEachFormsPicture)
{
    // Icon 41 stands for the picture of command 35278 and icon 9 for "Go To ~Animals~"
    // (33180); icon 10 stands for none, and -1 is no icon at all. A form printed and deleted
    // since is left out.
    list->SetAt("Pedigree", stored, 41);
    list->SetAt("Litter Card", stored, 9);
    list->SetAt("Odd Icon", stored, 10);
    CRecentList* recent = doc.GetSettings()->GetDocFormPrintList(int(reg.m_nIndex));
    ASSERT_NE(recent, nullptr);
    // Added oldest first: the list keeps the most recent in front.
    for (const char* name : {"Odd Icon", "Pedigree", "Since Deleted", "Litter Card", "Kennel Card"})
        recent->Add(name);

    CStringArray names;
    view->GetRecentNames(names);
    CPopupMenuEx menu;
    view->FillRecentFormsMenu(menu, names);

    const struct {
        const char* text;
        UINT id;
        int picture;
    } expected[] = {
        {"Kennel Card", 56000, 0},
        {"Litter Card", 56001, 33180},
        {"Pedigree", 56002, 35278},
        {"Odd Icon", 56003, 0},
    };
    ASSERT_EQ(menu.m_items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::string(menu.m_items[i]->m_strText.GetString()), expected[i].text) << i;
        EXPECT_EQ(menu.m_items[i]->m_nID, expected[i].id) << i;
        // An item shows the picture of its icon command; without one of its own it looks for
        // its own id's, which no toolbar has (0 here).
        const int shown = menu.m_items[i]->m_nIconCommand;
        EXPECT_EQ(shown == int(expected[i].id) ? 0 : shown, expected[i].picture) << expected[i].text;
    }
}

TEST_F(DocumentFormViewTest, TheRecentlyPrintedPopupDrawsThePictureBesideTheName)
{
    // The small toolbar's pictures and those of the commands without a button are the
    // menus' pictures, as the main window registers them.
    InstallMenuIconLayer();
    RegisterMenuIconBitmap(104);
    RegisterMenuIconBitmap(105);
    list->SetAt("Litter Card", stored, 9);
    list->SetAt("Pedigree", stored, 41);
    CRecentList* recent = doc.GetSettings()->GetDocFormPrintList(int(reg.m_nIndex));
    ASSERT_NE(recent, nullptr);
    recent->Add("Pedigree");
    recent->Add("Litter Card");
    recent->Add("Kennel Card");
    CStringArray names;
    view->GetRecentNames(names);
    CPopupMenuEx menu;
    view->FillRecentFormsMenu(menu, names);
    const char* dir = std::getenv("VELLORY_TEST_TMP");
    const std::string path = std::string(dir ? dir : "/tmp") + "/recent_forms_popup.png";
    ASSERT_TRUE(VlGrabMenuToPng(&menu, &parent, path.c_str()));
    ASSERT_EQ(menu.m_items.size(), 3u);
    EXPECT_LT(menu.m_items[0]->m_nIconIndex, 0);
    EXPECT_GE(menu.m_items[1]->m_nIconIndex, 0);
    EXPECT_GE(menu.m_items[2]->m_nIconIndex, 0);

    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    // The picture column of each row: the first row (no picture) shows the menu's colour
    // only, the others their pictures.
    const int rowH = height / 3;
    auto otherColours = [&](int row) {
        int count = 0;
        for (int y = row * rowH + 2; y < (row + 1) * rowH - 2; ++y)
            for (int x = 3; x < 3 + kMenuIconWidth; ++x)
                if (px[std::size_t(y * width + x)] != GetSysColor(COLOR_MENU))
                    ++count;
        return count;
    };
    EXPECT_EQ(otherColours(0), 0);
    EXPECT_GT(otherColours(1), 20);
    EXPECT_GT(otherColours(2), 20);
}

} // namespace
