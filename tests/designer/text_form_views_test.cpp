// The Text and HTML pages beside a record list, as the breeder uses them: the current record
// through a text form (the view's tidy text, the title above it) or an HTML form (record
// values escaped), built again only when the record, the form or the database changed;
// Copy and Save As with CR LF lines, Save As starting from the file saved last and never
// writing it unasked; HTML Preview into a new private file that goes with the view. And the
// Document page on the same base: Form Properties and Export Form are the base's commands.
#include "core/desktop/clipboard_text.h"
#include "core/files/text_files.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/views/document_form_view.h"
#include "designer/views/text_form_views.h"
#include "forms/model/document_form.h"
#include "forms/types/form_lists.h"
#include "forms/types/html/html_form.h"
#include "forms/types/text/text_form.h"
#include "platform/dialogs/commondlg.h"
#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/files/shell.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/change_count.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_box_dlg.h"
#include "values/markup/text_style.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vl::testing;

std::vector<std::string> g_opened;
bool RecordOpen(const char* url)
{
    g_opened.push_back(url ? url : "");
    return true;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const CStringArray& lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i].GetString());
    return out;
}

CString TextFormText(const char* title, const char* text, int fileType = 16)
{
    CTextForm form;
    form.m_settings.m_strTitle = title;
    form.m_settings.m_nFileType = fileType;
    form.m_strText = text;
    return form.GetSettingsString();
}

CString HtmlFormText(const char* text)
{
    CHtmlForm form;
    form.m_strText = text;
    return form.GetSettingsString();
}

// A menu item's update, remembering whether it was enabled.
class CEnabledUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_bEnabled = on;
    }
    BOOL m_bEnabled = -1;
};

class CSettingsDatabase : public CDatabaseDoc {
public:
    CSettingsDatabase() { m_pSettings = std::make_unique<CDocSettings>(); }
};

class TextFormViewsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        InstallRegisterPartsPersistence();
        if (TempFilesFolder().IsEmpty())
            GetTempFilesFolder();
        m_previousOpen = VlSetOpenUrlProc(RecordOpen);
        g_opened.clear();
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        for (const char* name : {"Amber", "<b>Ash & Co</b>"}) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(testtype::kTextName, name);
            records.push_back(DWORD(r->m_nRecordNumber));
        }
        if (reg.m_indexes.empty())
            reg.CreateUniqueFieldsIndex(CColumnDefList());
        ASSERT_FALSE(reg.m_indexes.empty());
        index = reg.m_indexes.front().get();

        CFormList* text = GetRegisterFormList(reg, 1, TRUE);
        text->RemoveAll();
        // Three line breaks, a line, four, a line, two: the view shows one empty line between.
        text->SetAt("Details", TextFormText("<Name>", "\r\n\r\n\r\nName: <Name>\r\n\r\n\r\n\r\nB\r\n\r\n"), -1);
        text->SetAt("Short", TextFormText("", "<Name> only", 10), -1);
        CFormList* html = GetRegisterFormList(reg, 2, TRUE);
        html->RemoveAll();
        html->SetAt("Page", HtmlFormText("\\<p><Name>\\</p>\r\n\r\n\\<hr>"), -1);
        Settings().SetFormName(Position(), 1, "Details");
        Settings().SetFormName(Position(), 2, "Page");

        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Views", WS_POPUP | WS_VISIBLE, 0, 0, 700, 700, nullptr, nullptr));
        textView = MakeView<CTextFormView>();
        htmlView = MakeView<CHtmlFormView>();
    }
    void TearDown() override
    {
        for (CWnd* view : {static_cast<CWnd*>(textView), static_cast<CWnd*>(htmlView)})
            if (view && view->GetSafeHwnd())
                view->DestroyWindow();
        parent.DestroyWindow();
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        VlSetOpenUrlProc(m_previousOpen);
        PrintingTest::TearDown();
    }
    template <class View> View* MakeView()
    {
        auto* view = new View;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 700), &parent, 1, &context));
        view->OnInitialUpdate();
        view->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 700));
        view->RecalcLayout();
        return view;
    }
    // The list's current record reaches the view; the window paints as the screen would.
    void Show(CTextualFormView* view, DWORD record)
    {
        view->ShowRecordOf(&reg, index, record);
        VlRenderWindow(&view->GetTextWnd());
    }
    CDocSettings& Settings() { return *doc.GetSettings(); }
    int Position() const { return int(reg.m_nIndex); }
    std::string TempPath(const char* name)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vl-text-form-views";
        std::filesystem::create_directories(folder);
        return (folder / name).string();
    }

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    VlOpenUrlProc m_previousOpen = nullptr;
    CSettingsDatabase doc;
    CRecordRegister reg;
    CRecordIndex* index = nullptr;
    std::vector<DWORD> records;
    CWnd parent;
    CTextFormView* textView = nullptr;
    CHtmlFormView* htmlView = nullptr;
};

TEST_F(TextFormViewsTest, TheTextPageFollowsTheRecordWithItsTitleAndTidyLines)
{
    Show(textView, records[0]);
    CTextFormWnd& wnd = textView->GetTextFormWnd();
    ASSERT_TRUE(wnd.IsBuilt());
    EXPECT_STREQ(wnd.GetTitle(), "Amber");
    EXPECT_EQ(Lines(wnd.GetLines()), (std::vector<std::string>{"Name: Amber", "", "B"}));
    EXPECT_STREQ(textView->m_strFormName, "Details");
    // At least a page of 80 by 30 characters, whatever the text.
    EXPECT_GT(wnd.GetTextSize().cx, 0);
    EXPECT_GE(wnd.GetTotalSize().cx, wnd.GetTextSize().cx + 20);

    Show(textView, records[1]);
    EXPECT_EQ(Lines(wnd.GetLines()), (std::vector<std::string>{"Name: <b>Ash & Co</b>", "", "B"}));

    // No record: nothing to show, nothing to copy, save or print.
    Show(textView, kFormViewNoRecord);
    EXPECT_FALSE(wnd.IsBuilt());
    EXPECT_FALSE(textView->CanUseText());
}

// The page is as wide as the widest line drawn in the "Text Form" style, at least 80
// characters; a line of a fixed-pitch font is as wide as the font draws it.
TEST_F(TextFormViewsTest, TheWidestLineSetsThePageWidth)
{
    doc.GetTextStyles().SetAt("Text Form", "Courier New,10", -1);
    const std::string wide(120, 'W');
    CFormList* text = GetRegisterFormList(reg, 1, TRUE);
    CTextForm form;
    form.m_settings.m_nMaxLineLength = 0;
    form.m_strText = ("short\r\n" + wide + " <Name>").c_str();
    text->SetAt("Wide", form.GetSettingsString(), -1);
    Settings().SetFormName(Position(), 1, "Wide");
    Show(textView, records[0]);
    textView->ShowForm("Wide");
    VlRenderWindow(&textView->GetTextWnd());
    CTextFormWnd& wnd = textView->GetTextFormWnd();
    ASSERT_TRUE(wnd.IsBuilt());
    ASSERT_EQ(wnd.GetLines().GetSize(), 2);

    // The same line measured as the screen draws it.
    CClientDC dc(&wnd);
    CTextStyleValue style;
    ASSERT_TRUE(ResolveTextStyle(style, &doc.GetTextStyles().m_settings, "Text Form"));
    LOGFONT logFont{};
    CFont font;
    TEXTMETRIC metrics{};
    CreateTextStyleFont(style, &dc, &logFont, font, metrics, 1.0);
    CFont* old = dc.SelectObject(&font);
    const CSize drawn = dc.GetTextExtent(CString((wide + " Amber").c_str()));
    dc.SelectObject(old);
    EXPECT_EQ(wnd.GetTextSize().cx, drawn.cx);
    // Thirty lines high at the least.
    EXPECT_GE(wnd.GetTextSize().cy, 30 * metrics.tmHeight);
}

TEST_F(TextFormViewsTest, TheTextIsBuiltAgainOnlyForAnotherRecordFormOrDatabaseChange)
{
    Show(textView, records[0]);
    CTextFormWnd& wnd = textView->GetTextFormWnd();
    const int first = wnd.GetBuildCount();
    ASSERT_GE(first, 1);

    // Painting again, a new size, the same record again and the same form again: no build.
    VlRenderWindow(&wnd);
    wnd.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 300));
    VlRenderWindow(&wnd);
    Show(textView, records[0]);
    textView->ShowForm("Details");
    VlRenderWindow(&wnd);
    EXPECT_EQ(wnd.GetBuildCount(), first);

    // Another record.
    Show(textView, records[1]);
    EXPECT_EQ(wnd.GetBuildCount(), first + 1);

    // A change to the database, then the same record again.
    CountRegisterSetChange(&doc);
    Show(textView, records[1]);
    EXPECT_EQ(wnd.GetBuildCount(), first + 2);

    // Another form.
    textView->ShowForm("Short");
    VlRenderWindow(&wnd);
    EXPECT_EQ(wnd.GetBuildCount(), first + 3);
    EXPECT_EQ(Lines(wnd.GetLines()), (std::vector<std::string>{"<b>Ash & Co</b> only"}));
}

// While the records change (an import or a sale asking its questions, say) the text must not
// be built, yet a repaint then must not blank the page: it keeps showing what it showed, and
// once the changes are done the window paints and builds its text again by itself.
TEST_F(TextFormViewsTest, WhileRepaintingIsDeferredTheTextKeepsShowingItsPage)
{
    Show(textView, records[0]);
    CTextFormWnd& wnd = textView->GetTextFormWnd();
    VlPumpPendingMessages();
    int w = 0, h = 0;
    std::vector<COLORREF> before, during, after;
    ASSERT_TRUE(VlGrabShownPixels(&wnd, w, h, before));
    ASSERT_NE(std::find(before.begin(), before.end(), RGB(0, 0, 0)), before.end()) << "no black text shown";
    const int built = wnd.GetBuildCount();
    {
        CDeferRedraw deferral(&doc);
        CountRegisterSetChange(&doc);
        Show(textView, records[0]);
        ASSERT_TRUE(VlGrabShownPixels(&wnd, w, h, during));
        EXPECT_TRUE(during == before) << "a repaint while deferred blanked the page";
        EXPECT_FALSE(wnd.IsBuilt()) << "built while the records change";
    }
    ASSERT_TRUE(VlGrabShownPixels(&wnd, w, h, after));
    EXPECT_TRUE(wnd.IsBuilt());
    EXPECT_EQ(wnd.GetBuildCount(), built + 1);
    EXPECT_TRUE(after == before);
}

TEST_F(TextFormViewsTest, CopyPutsCrLfBetweenTheLines)
{
    Show(textView, records[0]);
    ASSERT_TRUE(textView->CanUseText());
    // Through the command, as the Form menu sends it.
    textView->OnCmdMsg(ID_FORM_COPY, CN_COMMAND, nullptr, nullptr);
    CString copied;
    ASSERT_TRUE(GetClipboardTextOle(copied));
    EXPECT_EQ(std::string(copied), "Name: Amber\r\n\r\nB");
}

TEST_F(TextFormViewsTest, SaveAsStartsFromTheLastFileButWritesOnlyTheOneChosen)
{
    Show(textView, records[0]);
    const std::string last = TempPath("last.txt");
    const std::string chosen = TempPath("chosen.txt");
    std::filesystem::remove(chosen);
    {
        std::ofstream keep(last, std::ios::binary);
        keep << "keep me";
    }
    Settings().SetFormSavedAs(Position(), 1, last.c_str());

    VlCommonDialogRequest asked;
    int answer = IDCANCEL;
    VlCommonDialogHook previous = VlSetCommonDialogHook([&](VlCommonDialogRequest& r) {
        asked = r;
        if (answer == IDOK)
            r.fileName = chosen.c_str();
        return answer;
    });
    // Cancel writes nothing, not even the file offered.
    EXPECT_FALSE(textView->SaveAs());
    EXPECT_EQ(asked.kind, VlCommonDialogKind::Save);
    EXPECT_NE(std::string(asked.fileName).find("last.txt"), std::string::npos) << asked.fileName.GetString();
    EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ(FileBytes(last), "keep me");
    EXPECT_FALSE(std::filesystem::exists(chosen));

    answer = IDOK;
    EXPECT_TRUE(textView->SaveAs());
    VlSetCommonDialogHook(previous);
    EXPECT_EQ(FileBytes(chosen), "Name: Amber\r\n\r\nB\r\n");
    EXPECT_EQ(FileBytes(last), "keep me");
    EXPECT_STREQ(Settings().GetFormSavedAs(Position(), 1), chosen.c_str());
    // A plain text form offers text files alone.
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_NE(std::string(asked.filters[0].second).find("txt"), std::string::npos);
}

TEST_F(TextFormViewsTest, AnHtmlFormEscapesTheRecordsValuesButNotItsOwnTags)
{
    Show(htmlView, records[1]);
    CHtmlFormWnd& wnd = htmlView->GetHtmlFormWnd();
    ASSERT_TRUE(wnd.IsBuilt());
    // The empty line the template holds stays: HTML lines are not tidied.
    EXPECT_EQ(Lines(wnd.GetLines()),
              (std::vector<std::string>{"<p>&lt;b&gt;Ash &amp; Co&lt;/b&gt;</p>", "", "<hr>"}));
    EXPECT_STREQ(wnd.GetTitle(), "");

    htmlView->OnCmdMsg(ID_FORM_COPY, CN_COMMAND, nullptr, nullptr);
    CString copied;
    ASSERT_TRUE(GetClipboardTextOle(copied));
    EXPECT_EQ(std::string(copied), "<p>&lt;b&gt;Ash &amp; Co&lt;/b&gt;</p>\r\n\r\n<hr>");
}

// Ctrl+C and Ctrl+Insert in a form's page copy it, as Copy To Clipboard does.
TEST_F(TextFormViewsTest, CtrlCAndCtrlInsertInThePageCopyTheForm)
{
    struct Case {
        CTextualFormView* view;
        DWORD record;
        UINT key;
        const char* typed;
        const char* copied;
    };
    for (const Case& c : {Case{htmlView, records[0], 'C', "c", "<p>Amber</p>\r\n\r\n<hr>"},
                          Case{textView, records[0], VK_INSERT, "", "Name: Amber\r\n\r\nB"},
                          Case{textView, records[0], 'C', "c", "Name: Amber\r\n\r\nB"}}) {
        SCOPED_TRACE(c.copied);
        Show(c.view, c.record);
        ASSERT_TRUE(c.view->CanUseText());
        SetClipboardText(parent.GetSafeHwnd(), "before");
        CFormTextWnd& wnd = c.view->GetTextWnd();
        wnd.SetFocus();
        VlSendSystemKey(&wnd, c.key, c.typed, false, true);
        CString copied;
        ASSERT_TRUE(GetClipboardTextOle(copied));
        EXPECT_EQ(std::string(copied), c.copied);
        // C alone copies nothing.
        SetClipboardText(parent.GetSafeHwnd(), "before");
        VlSendSystemKey(&wnd, 'C', "c");
        ASSERT_TRUE(GetClipboardTextOle(copied));
        EXPECT_EQ(std::string(copied), "before");
    }
}

TEST_F(TextFormViewsTest, HtmlSaveAsOffersHtmlThenText)
{
    Show(htmlView, records[0]);
    const std::string chosen = TempPath("page.html");
    std::filesystem::remove(chosen);
    VlCommonDialogRequest asked;
    VlCommonDialogHook previous = VlSetCommonDialogHook([&](VlCommonDialogRequest& r) {
        asked = r;
        r.fileName = chosen.c_str();
        return IDOK;
    });
    EXPECT_TRUE(htmlView->SaveAs());
    VlSetCommonDialogHook(previous);
    ASSERT_GE(asked.filters.size(), 2u);
    EXPECT_NE(std::string(asked.filters[0].second).find("htm"), std::string::npos);
    EXPECT_NE(std::string(asked.filters[1].second).find("txt"), std::string::npos);
    EXPECT_EQ(FileBytes(chosen), "<p>Amber</p>\r\n\r\n<hr>\r\n");
    EXPECT_STREQ(Settings().GetFormSavedAs(Position(), 2), chosen.c_str());
}

TEST_F(TextFormViewsTest, EachPreviewIsANewPrivateFileThatGoesWithTheView)
{
    Show(htmlView, records[1]);
    const CString first = htmlView->Preview();
    ASSERT_FALSE(first.IsEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(first.GetString(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(FileBytes(first.GetString()), "<p>&lt;b&gt;Ash &amp; Co&lt;/b&gt;</p>\r\n\r\n<hr>\r\n");
    // Handed to the desktop's opener as the file itself.
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(g_opened[0].find(std::filesystem::path(first.GetString()).filename().string()), std::string::npos);

    const CString second = htmlView->Preview();
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NE(second, first);
    EXPECT_TRUE(std::filesystem::exists(first.GetString()));
    EXPECT_EQ(htmlView->GetPreviewCount(), 2);

    htmlView->DestroyWindow();
    htmlView = nullptr;
    EXPECT_FALSE(std::filesystem::exists(first.GetString()));
    EXPECT_FALSE(std::filesystem::exists(second.GetString()));
}

TEST_F(TextFormViewsTest, APreviewNeverWritesThroughANameAlreadyTaken)
{
    Show(htmlView, records[0]);
    // The name the next preview would take, held by a link to a file of someone else's.
    CString next;
    {
        CTempFile probe;
        probe.SetName("html");
        next = probe.GetName();
        probe.m_strName.Empty();
    }
    const std::string victim = TempPath("victim.txt");
    {
        std::ofstream out(victim, std::ios::binary);
        out << "untouched";
    }
    std::filesystem::remove(next.GetString());
    std::filesystem::create_symlink(victim, next.GetString());
    VlDialogScript script;
    std::string said;
    script.OnDialog([&said](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
            said = box->m_strText.GetString();
        d->EndDialog(IDOK);
    });
    EXPECT_TRUE(htmlView->Preview().IsEmpty());
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(FileBytes(victim), "untouched");
    EXPECT_TRUE(g_opened.empty());
    // The link is not the view's to remove either.
    htmlView->DestroyWindow();
    htmlView = nullptr;
    EXPECT_TRUE(std::filesystem::is_symlink(next.GetString()));
    std::filesystem::remove(next.GetString());
}

TEST_F(TextFormViewsTest, TheCommandsWaitForARecordAndTheText)
{
    Show(htmlView, kFormViewNoRecord);
    for (UINT id : {UINT(ID_FORM_COPY), UINT(ID_FORM_SAVE_AS), UINT(ID_FORM_HTML_PREVIEW)}) {
        CEnabledUI ui;
        ui.m_nID = id;
        ASSERT_TRUE(htmlView->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
        EXPECT_FALSE(ui.m_bEnabled) << id;
    }
    Show(htmlView, records[0]);
    for (UINT id : {UINT(ID_FORM_COPY), UINT(ID_FORM_SAVE_AS), UINT(ID_FORM_HTML_PREVIEW)}) {
        CEnabledUI ui;
        ui.m_nID = id;
        ASSERT_TRUE(htmlView->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
    // HTML forms have no properties here.
    CEnabledUI properties;
    properties.m_nID = ID_FORM_PROPERTIES;
    ASSERT_TRUE(htmlView->OnCmdMsg(ID_FORM_PROPERTIES, CN_UPDATE_COMMAND_UI, &properties, nullptr));
    EXPECT_FALSE(properties.m_bEnabled);
}

TEST_F(TextFormViewsTest, PrintingAFormThatHasGoneNamesIt)
{
    Show(textView, records[0]);
    GetRegisterFormList(reg, 1, TRUE)->RemoveItem("Details");
    VlDialogScript script;
    std::string said;
    script.OnDialog([&said](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
            said = box->m_strText.GetString();
        d->EndDialog(IDOK);
    });
    textView->Print();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(said.rfind("Invalid text form name 'Details'", 0), 0u) << said;

    // The quick reprint of a recently printed form that has gone prints the current one: the
    // same message for the same vanished form.
    CRecentList recent;
    recent.Add("Details");
    Settings().SetTextFormPrintList(Position(), recent);
    CStringArray names;
    textView->GetRecentNames(names);
    EXPECT_EQ(names.GetSize(), 0);
}

// The popup of the recently printed text forms shows each form's picture, as the document
// forms' popup does.
TEST_F(TextFormViewsTest, TheRecentlyPrintedPopupShowsEachFormsPicture)
{
    // Icon 41 stands for the picture of command 35278 and icon 9 for "Go To ~Animals~"
    // (33180); icon 10 stands for none, and -1 is no icon at all.
    CFormList* text = GetRegisterFormList(reg, 1, TRUE);
    const CString stored = TextFormText("", "<Name>");
    text->SetAt("Pedigree Text", stored, 41);
    text->SetAt("Litter Text", stored, 9);
    text->SetAt("Odd Icon", stored, 10);
    CRecentList recent;
    // Added oldest first: the list keeps the most recent in front.
    for (const char* name : {"Odd Icon", "Pedigree Text", "Since Deleted", "Litter Text", "Short"})
        recent.Add(name);
    Settings().SetTextFormPrintList(Position(), recent);
    Show(textView, records[0]);

    CStringArray names;
    textView->GetRecentNames(names);
    CPopupMenuEx menu;
    textView->FillRecentFormsMenu(menu, names);

    const struct {
        const char* text;
        UINT id;
        int picture;
    } expected[] = {
        {"Short", 56000, 0},
        {"Litter Text", 56001, 33180},
        {"Pedigree Text", 56002, 35278},
        {"Odd Icon", 56003, 0},
    };
    ASSERT_EQ(menu.m_items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::string(menu.m_items[i]->m_strText.GetString()), expected[i].text) << i;
        EXPECT_EQ(menu.m_items[i]->m_nID, expected[i].id) << i;
        // Without a picture of its own an item looks for its own id's, which no toolbar has.
        const int shown = menu.m_items[i]->m_nIconCommand;
        EXPECT_EQ(shown == int(expected[i].id) ? 0 : shown, expected[i].picture) << expected[i].text;
    }
}

// The Document page stands on the same base: the Form Properties and Export Form commands
// it offers are the base's, with the base's conditions.
TEST_F(TextFormViewsTest, TheDocumentPagesFormPropertiesAndExportAreTheBases)
{
    CDocumentForm form;
    CFormList* documents = GetRegisterFormList(reg, 0, TRUE);
    documents->RemoveAll();
    documents->SetAt("Card", form.GetSettingsString(), -1);
    Settings().SetFormName(Position(), 0, "Card");
    auto* view = MakeView<CDocumentFormView>();
    ASSERT_NE(dynamic_cast<CFormViewBase*>(view), nullptr);
    view->ShowRecordOf(&reg, index, records[0]);
    EXPECT_STREQ(view->m_strFormName, "Card");
    EXPECT_TRUE(view->m_recordContext.IsRecordValid());

    auto enabled = [view](UINT id) {
        CEnabledUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
        return ui.m_bEnabled;
    };
    EXPECT_TRUE(enabled(ID_FORM_PROPERTIES));
    EXPECT_TRUE(enabled(ID_FORM_EXPORT_DISPLAYED));
    // Without a record Form Properties waits; Export Form does not.
    view->ShowRecordOf(&reg, index, kFormViewNoRecord);
    EXPECT_FALSE(enabled(ID_FORM_PROPERTIES));
    EXPECT_TRUE(enabled(ID_FORM_EXPORT_DISPLAYED));
    // Design mode stops Export Form, as it does on every page.
    g_designMode = 1;
    EXPECT_FALSE(enabled(ID_FORM_EXPORT_DISPLAYED));
    g_designMode = 0;
    view->DestroyWindow();
}

} // namespace
