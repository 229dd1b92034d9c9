// The printable text display: its templates and answers, its Copy and Print, and the
// printing of a plain text (lines wrapped to the page, an over-long word cut at the edge),
// read back from the PDF printer's file.
#include "core/desktop/clipboard_text.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/text_display_dlg.h"
#include "platform/base/global_memory.h"
#include "platform/files/process.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/transfer/clipboard.h"
#include "platform/windows/app.h"
#include "tests/forms/printing/printing_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/messages/problem_list_dlg.h"
#include "ui/messages/text_display_hook.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <sys/stat.h>

using namespace vl::testing;

namespace {

// Runs the text display dialog under a script that is registered before DoModal, acts while the
// dialog is open and leaves what it saw in local variables for checking afterwards. The printing
// tests send the output to a PDF file, turn it back into text with pdftotext and compare the
// lines, which NonEmptyLines strips of blanks, form feeds and empty lines so that page layout does
// not matter. Where pdftotext is not installed they are skipped. One test runs the text print job
// directly, and the last prints from the problem list instead.
std::vector<std::string> NonEmptyLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f' || line.back() == '\r'))
            line.pop_back();
        const size_t start = line.find_first_not_of(" \f");
        if (start != std::string::npos)
            lines.push_back(line.substr(start));
    }
    return lines;
}

// Each way of finding no text returns its own marker in angle brackets, so a failed comparison
// shows what went wrong.
std::string ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return "<not open>";
    std::string text = "<none>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        const char* p = static_cast<const char*>(GlobalLock(h));
        // A global block may be larger than its text, so the length is found by looking for the
        // terminator, but never beyond the end of the block.
        text = p ? std::string(p, strnlen(p, GlobalSize(h))) : "<empty block>";
        // The handle still belongs to the clipboard: it is unlocked here but must not be freed.
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

class TextDisplayTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        m_doc = std::make_unique<CDatabaseDoc>();
    }
    void TearDown() override
    {
        // The document goes first, while the printer default and the device cache that the base
        // class takes down are still in place.
        m_doc.reset();
        PrintingTest::TearDown();
    }
    std::unique_ptr<CDatabaseDoc> m_doc;
};

// Plain values copied from the dialog while it is open. Its controls are gone once DoModal
// returns, so pointers to them could not be checked then.
struct Look {
    UINT templateId = 0;
    int focus = 0;
    bool copyVisible = false;
    bool copyEnabled = false;
    bool yes = false;
    bool printButton = false;
    CString okText;
};

// The dialog must be a CTextDisplayDlg, as the cast is not checked. A missing Copy button counts
// as neither visible nor enabled, while for Yes and Print only their existence is recorded.
Look Observe(CDialog* d)
{
    Look look;
    auto* dlg = static_cast<CTextDisplayDlg*>(d);
    look.templateId = dlg->m_nTemplate;
    look.focus = FocusId(d);
    CWnd* copy = d->GetDlgItem(IDC_TEXT_DISPLAY_COPY);
    look.copyVisible = copy && copy->IsWindowVisible();
    look.copyEnabled = copy && copy->IsWindowEnabled();
    look.yes = d->GetDlgItem(IDC_TEXT_DISPLAY_YES) != nullptr;
    look.printButton = d->GetDlgItem(IDC_TEXT_DISPLAY_PRINT) != nullptr;
    if (CWnd* ok = d->GetDlgItem(IDOK))
        ok->GetWindowText(look.okText);
    return look;
}

} // namespace

// Rows that differ in one bit show what it does: 0x18 is 0x08 plus 0x10, and only the Copy button
// disappears. Enter answers IDYES or IDNO even in the templates that offer just OK or Close.
TEST_F(TextDisplayTest, FlagsChooseTheTemplateAndEnterGivesTheDefaultAnswer)
{
    struct Case {
        UINT flags;
        UINT templateId;
        int focus; // the default button, 0 for the OK-only templates
        bool copyVisible;
        const char* okText;
        INT_PTR enterAnswer;
    } cases[] = {
        {0x00, 642, IDC_TEXT_DISPLAY_NO, true, "OK", IDNO},
        {0x41, 655, IDC_TEXT_DISPLAY_YES, true, "OK", IDYES},
        {0x08, 641, 0, true, "&Close", IDNO},
        {0x18, 641, 0, false, "&Close", IDNO},
        {0x02, 641, 0, true, "OK", IDNO},
        {0x4A, 654, 0, true, "&Close", IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Look look;
        CTextDisplayDlg dlg(m_doc.get(), c.flags, nullptr);
        dlg.SetText("Gene frequency of the vivezud colony");
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // The state must be read before the key is pressed, because Enter ends the dialog.
            look = Observe(d);
            PressKey(d, VK_RETURN);
        });
        EXPECT_EQ(dlg.DoModal(), c.enterAnswer);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(look.templateId, c.templateId);
        if (c.focus) {
            EXPECT_EQ(look.focus, c.focus);
        }
        // Only templates 642 and 655 put a question, so a Yes button must exist there and nowhere
        // else.
        EXPECT_EQ(look.yes, c.templateId == 642 || c.templateId == 655);
        EXPECT_EQ(look.copyVisible, c.copyVisible);
        // Hiding alone is not enough: on Windows a hidden button that is still enabled can be
        // reached by its access key.
        if (!c.copyVisible) {
            EXPECT_FALSE(look.copyEnabled);
        }
        EXPECT_EQ(look.okText, c.okText);
    }
}

// Escape means No even when Yes is the default, as with flags 0x01. OK passes on the default
// answer instead of IDOK, so 0x09 gives IDYES.
TEST_F(TextDisplayTest, ButtonsAndEscapeAnswerYesOrNo)
{
    struct Case {
        UINT flags;
        int click; // 0: Escape
        INT_PTR answer;
    } cases[] = {
        {0x00, IDC_TEXT_DISPLAY_YES, IDYES},
        {0x01, IDC_TEXT_DISPLAY_NO, IDNO},
        {0x01, 0, IDNO},
        {0x09, IDOK, IDYES}, // Close with the Yes default
    };
    for (const Case& c : cases) {
        CTextDisplayDlg dlg(m_doc.get(), c.flags, nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            if (c.click)
                Click(d, c.click);
            else
                PressKey(d, VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), c.answer) << c.flags << " " << c.click;
    }
}

TEST_F(TextDisplayTest, AnEmptyPromptGivesItsPlaceToTheText)
{
    int promptTop = 0, textTopWithout = 0, textTopWith = 0;
    // The run with a prompt comes second, so promptTop ends up holding the place from that run.
    for (bool withPrompt : {false, true}) {
        CTextDisplayDlg dlg(m_doc.get(), 0x08, nullptr);
        dlg.SetText("Notes");
        if (withPrompt)
            dlg.SetPrompt("Install the standard genetics configuration?");
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CRect prompt, text;
            d->GetDlgItem(IDC_TEXT_DISPLAY_PROMPT)->GetWindowRect(&prompt);
            d->GetDlgItem(IDC_TEXT_DISPLAY_TEXT)->GetWindowRect(&text);
            promptTop = prompt.top;
            (withPrompt ? textTopWith : textTopWithout) = text.top;
            if (withPrompt) {
                EXPECT_EQ(GetText(d, IDC_TEXT_DISPLAY_PROMPT), "Install the standard genetics configuration?");
            }
            Click(d, IDOK);
        });
        dlg.DoModal();
    }
    // The two positions are screen coordinates from different runs, so the comparison relies on
    // both dialogs opening at the same place.
    EXPECT_EQ(textTopWithout, promptTop);
    EXPECT_GT(textTopWith, promptTop);
}

TEST_F(TextDisplayTest, CopyPutsTheTextOnTheClipboardAndIsGreyForAnEmptyText)
{
    // Known content is put on the clipboard first. A Copy that emptied it or replaced it with an
    // empty text would otherwise go unnoticed.
    SetClipboardText(nullptr, "before");
    bool emptyCopyEnabled = true;
    {
        CTextDisplayDlg dlg(m_doc.get(), 0x08, nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // Brings the button states up to date at once, so that the next line does not read a
            // state from before the update.
            static_cast<CMyDialog*>(d)->UpdateControlsUI();
            emptyCopyEnabled = d->GetDlgItem(IDC_TEXT_DISPLAY_COPY)->IsWindowEnabled();
            // Clicking the grey button must have no effect, which the unchanged "before" confirms.
            Click(d, IDC_TEXT_DISPLAY_COPY);
            Click(d, IDOK);
        });
        dlg.DoModal();
    }
    EXPECT_FALSE(emptyCopyEnabled);
    EXPECT_EQ(ClipboardText(), "before");
    {
        CTextDisplayDlg dlg(m_doc.get(), 0x08, nullptr);
        dlg.SetText("Sire\tDam\r\nAsh\tBirch");
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            Click(d, IDC_TEXT_DISPLAY_COPY);
            Click(d, IDOK);
        });
        dlg.DoModal();
    }
    // Tabs and line ends arrive unchanged, so a table keeps its columns when it is pasted.
    EXPECT_EQ(ClipboardText(), "Sire\tDam\r\nAsh\tBirch");
}

TEST_F(TextDisplayTest, WithoutADatabaseThereIsNoPrintButtonAndPrintDoesNothing)
{
    CTextDisplayDlg dlg(nullptr, 0x08, nullptr);
    dlg.SetText("Notes");
    Look look;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        look = Observe(d);
        Click(d, IDOK);
    });
    dlg.DoModal();
    EXPECT_FALSE(look.printButton);
    EXPECT_EQ(dlg.m_nPrintButton, 0);
    // Print is called directly here, after the dialog has closed. It must return FALSE by itself
    // and not depend on the button being absent.
    EXPECT_FALSE(dlg.Print());
}

TEST_F(TextDisplayTest, LongTextsOfTheLowerLayersShowReadOnlyWithOkAlone)
{
    // After this call ShowTextDisplay opens the dialog under test, so code that knows only the
    // hook can show long texts.
    InstallTextDisplayDialog();
    Look look;
    CString caption, text;
    UINT answered = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // A failed ASSERT leaves only this lambda, not the test. That is why answered is set at
        // the very end and checked outside.
        ASSERT_NE(dynamic_cast<CTextDisplayDlg*>(d), nullptr);
        look = Observe(d);
        d->GetWindowText(caption);
        text = GetText(d, IDC_TEXT_DISPLAY_TEXT);
        Click(d, IDOK);
        answered = 1;
    });
    ShowTextDisplay(nullptr, "PDF Page Utility - Help", "First paragraph.\r\n\r\nSecond paragraph.");
    // The handler is global and would otherwise stay in place for the tests that follow.
    SetTextDisplayHandler(nullptr);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(answered, 1u);
    EXPECT_EQ(look.templateId, UINT(IDD_TEXT_DISPLAY));
    EXPECT_FALSE(look.yes);
    EXPECT_FALSE(look.copyVisible);
    EXPECT_FALSE(look.printButton);
    EXPECT_STREQ(caption, "PDF Page Utility - Help");
    EXPECT_STREQ(text, "First paragraph.\r\n\r\nSecond paragraph.");
}

TEST_F(TextDisplayTest, PrintWritesTheCaptionAndTheText)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = TempPath("text-display.pdf");
    CTextDisplayDlg dlg(m_doc.get(), 0x08, nullptr);
    dlg.SetDialogCaption("Gene Frequency");
    dlg.SetText("Colour locus\r\nB 0.75\r\nb 0.25");
    BOOL printed = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* self = static_cast<CTextDisplayDlg*>(d);
        // The device exists only after this call, and its output path must be set before Print.
        // Without a path the PDF printer writes into the home folder.
        self->UpdatePrinterInfo(FALSE);
        ASSERT_TRUE(self->m_pDevice);
        self->m_pDevice->m_strOutputPath = pdf.c_str();
        printed = self->Print();
        Click(d, IDOK);
    });
    dlg.DoModal();
    // Stops the test when the script ended early or printing failed, as there would be no file to
    // read.
    ASSERT_TRUE(printed);
    const std::vector<std::string> lines = NonEmptyLines(PdfText(pdf, true));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Gene Frequency");
    EXPECT_EQ(lines[1], "Colour locus");
    EXPECT_EQ(lines[2], "B 0.75");
    EXPECT_EQ(lines[3], "b 0.25");
    // Page number 1 and the date are in the footer.
    EXPECT_EQ(lines.back().substr(lines.back().size() - 1), "1");
}

// A print title, when one is given, heads the printout in place of the caption.
TEST_F(TextDisplayTest, APrintTitleHeadsThePrintoutInPlaceOfTheCaption)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = TempPath("text-display-title.pdf");
    CTextDisplayDlg dlg(m_doc.get(), 0x08, nullptr);
    // The caption contains the print title, so the heading below is compared as a whole line. A
    // search for "Vivezud" would also succeed if the caption were printed.
    dlg.SetDialogCaption("Genetics Configuration Notes - Vivezud");
    dlg.SetPrintTitle("Vivezud");
    dlg.SetText("Black over brown.");
    BOOL printed = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* self = static_cast<CTextDisplayDlg*>(d);
        self->UpdatePrinterInfo(FALSE);
        ASSERT_TRUE(self->m_pDevice);
        self->m_pDevice->m_strOutputPath = pdf.c_str();
        printed = self->Print();
        Click(d, IDOK);
    });
    dlg.DoModal();
    ASSERT_TRUE(printed);
    const std::vector<std::string> lines = NonEmptyLines(PdfText(pdf, true));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Vivezud");
    EXPECT_EQ(lines[1], "Black over brown.");
}

// Courier New at 10 points is 6 points wide a character: 50 dots at 600 dots per inch.
TEST_F(TextDisplayTest, LongLinesAreWrappedAtTheWordsAndALongWordIsCutAtTheEdge)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    std::string word(300, 'x');
    // Every tenth character becomes a digit that counts up: '0' at 0, '1' at 10, and again '0' at
    // 100. With nothing but x, any piece of the right length would look like the beginning of the
    // word.
    for (int i = 0; i < 300; i += 10)
        word[i] = char('0' + (i / 10) % 10);
    std::string words;
    for (int i = 0; i < 50; ++i)
        words += (i ? " " : "") + std::string("vivezud");
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("wrapped.pdf");
    device->m_strOutputPath = pdf.c_str();
    CTextPrintJob job;
    job.m_strText = (word + "\r\nend\r\n" + words).c_str();
    ASSERT_TRUE(job.Run(nullptr, nullptr, device, 1, "Wrap", "", "", "", "", 0, 0));
    // The body's width is known only after the job has run. Taking it from the job keeps the
    // expected values correct whatever the margins are.
    const int bodyWidth = job.m_rectBody.Width();
    ReleasePrinterDevice(device);
    // For example, a body 4360 dots wide holds 87 characters, the remainder being dropped.
    const int perLine = bodyWidth / 50;
    EXPECT_EQ(job.m_nCharsPerLine, perLine);
    const std::vector<std::string> lines = NonEmptyLines(PdfText(pdf, true));
    ASSERT_GE(lines.size(), 3u);
    // The word on its own line, cut to what fits; the rest of it is nowhere.
    EXPECT_EQ(lines[0], word.substr(0, perLine));
    EXPECT_EQ(lines[1], "end");
    // Eight characters a word with its blank: so many whole words a line.
    const size_t wordsPerLine = (perLine + 1) / 8;
    std::string expected;
    size_t count = 0;
    for (size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), size_t(perLine));
        // All lines but the last must be full. Eleven words take 11 * 8 - 1 = 87 characters, and
        // the last line holds whatever is left.
        if (i + 1 < lines.size()) {
            EXPECT_EQ(lines[i].size(), wordsPerLine * 8 - 1) << lines[i];
        }
        // Adding the missing last blank makes each word eight characters, so 87 counts as 11
        // words. The sum shows that no word was lost or printed twice at a break.
        count += (lines[i].size() + 1) / 8;
    }
    EXPECT_EQ(count, 50u);
}

TEST_F(TextDisplayTest, TheProblemListPrintsOnTheDatabasesPrinter)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    InstallProblemListPrinting();
    // The default configuration is the system's default printer, the PDF printer here;
    // without a file name it writes into the home folder and says so.
    const std::string home = TempPath("problem-home");
    ::mkdir(home.c_str(), 0700);
    const char* oldHome = std::getenv("HOME");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    CStringArray log;
    // The first letter of an entry is its kind and not part of the message: E is printed as
    // "Error:" and W as "Warning:".
    log.Add("EAnimal 12: damaged record removed");
    log.Add("WIndex rebuilt");
    bool hadPrint = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        hadPrint = d->GetDlgItem(IDC_PROBLEM_PRINT) != nullptr;
        Click(d, IDC_PROBLEM_PRINT);
        Click(d, IDOK);
    });
    std::string told;
    // This second step answers the message box that opens while the first step is still inside its
    // click on Print. Both must therefore be registered before the list is shown.
    script.OnDialog([&](CDialog* d) {
        told = static_cast<CMyMessageBoxDlg*>(d)->m_strText.GetString();
        // Closing the box lets the click on Print return, after which the first step goes on to
        // press OK.
        d->EndDialog(IDOK);
    });
    ShowProblemList(m_doc.get(), "Database Repair Log", log, 0, nullptr, nullptr);
    // HOME is restored before the first check, since a failing ASSERT would leave the test with
    // the variable still changed.
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_TRUE(hadPrint);
    EXPECT_NE(told.find("The PDF file was written to"), std::string::npos) << told;
    // The path stands between the first and the last quote of the message, so an apostrophe within
    // the path does no harm.
    const size_t open = told.find('\''), close = told.rfind('\'');
    ASSERT_TRUE(open != std::string::npos && close > open);
    const std::string file = told.substr(open + 1, close - open - 1);
    // rfind with position 0 matches only at the start, so this asks whether the path begins with
    // the home folder.
    EXPECT_EQ(file.rfind(home + "/", 0), 0u) << file;
    EXPECT_NE(file.find("Database Repair Log"), std::string::npos) << file;
    const std::string text = PdfText(file, true);
    EXPECT_NE(text.find("Database Repair Log"), std::string::npos) << text;
    // The list's own lines, with their kind in front (the PDF reader spaces them its way).
    EXPECT_TRUE(std::regex_search(text, std::regex("Error: +Animal 12: damaged record removed"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Warning: +Index rebuilt"))) << text;
}
