// The message box's Print Info: the message and its caption printed on the printer of the
// database open in the main window, behind a small "Printing..." window, with the box still
// open afterwards; without an open database nothing is printed.
#include "database/document/database_doc.h"
#include "forms/printing/print_info_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/files/process.h"
#include "platform/files/profile.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/msgloop.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/forms/printing/printing_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/messages/message_functions.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

using namespace vl::testing;

namespace {

// What the user saw after pressing Print Info once in the first box.
struct PrintInfoRun {
    bool boxStayedOpen = false;
    std::string printingCaption;
    std::string printingText;
    std::vector<std::string> laterBoxes;
};

// Shows an information box that offers Print Info, presses it once, then OK.
PrintInfoRun PressPrintInfo(const char* caption, const char* text)
{
    PrintInfoRun run;
    bool pressed = false;
    const VlModalDialogHook old = VlSetModalDialogHook([&](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d)) {
            if (!pressed) {
                pressed = true;
                Click(box, IDPRINTINFO);
                run.boxStayedOpen = ::IsWindow(box->GetSafeHwnd()) && box->m_nAnswer == 0;
                Click(box, IDOK);
            } else {
                run.laterBoxes.push_back(box->m_strText.GetString());
                box->EndDialog(IDOK);
            }
            return;
        }
        if (auto* info = dynamic_cast<CPrintInfoDlg*>(d)) {
            // It closes by itself once the message is printed.
            CString caption, label;
            info->GetWindowText(caption);
            if (CWnd* child = info->CWnd::GetWindow(GW_CHILD))
                child->GetWindowText(label);
            run.printingCaption = caption.GetString();
            run.printingText = label.GetString();
            return;
        }
        d->EndDialog(IDCANCEL);
    });
    InfoBoxPrintableCaption(nullptr, caption, "%s", text);
    VlSetModalDialogHook(old);
    return run;
}

// The database whose printer Print Info uses: the test's own, or none.
CDatabaseDoc* g_printDocument = nullptr;

class PrintInfoTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        m_doc = std::make_unique<CDatabaseDoc>();
        g_printDocument = m_doc.get();
        InstallMessageBoxPrintInfo([] { return g_printDocument; });
        // The default configuration is the system's default printer, the PDF printer here;
        // without a file name it writes into the home folder and says so.
        m_home = TempPath("print-info-home");
        std::filesystem::remove_all(m_home);
        ::mkdir(m_home.c_str(), 0700);
        const char* home = std::getenv("HOME");
        m_hadHome = home != nullptr;
        m_savedHome = home ? home : "";
        ::setenv("HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadHome)
            ::setenv("HOME", m_savedHome.c_str(), 1);
        else
            ::unsetenv("HOME");
        SetPrintInfoHandler(nullptr);
        g_printDocument = nullptr;
        m_doc.reset();
        PrintingTest::TearDown();
    }
    std::unique_ptr<CDatabaseDoc> m_doc;
    std::string m_home;
    std::string m_savedHome;
    bool m_hadHome = false;
};

TEST_F(PrintInfoTest, PrintsTheMessageUnderItsCaptionOnTheDatabasesPrinter)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const PrintInfoRun run = PressPrintInfo("Import Summary", "12 records were imported\n3 were skipped");

    EXPECT_TRUE(run.boxStayedOpen);
    EXPECT_EQ(run.printingCaption, "Import Summary");
    EXPECT_EQ(run.printingText, "Printing...");
    ASSERT_EQ(run.laterBoxes.size(), 1u);
    const std::string& told = run.laterBoxes[0];
    EXPECT_NE(told.find("The PDF file was written to"), std::string::npos) << told;
    const size_t open = told.find('\''), close = told.rfind('\'');
    ASSERT_TRUE(open != std::string::npos && close > open) << told;
    const std::string file = told.substr(open + 1, close - open - 1);
    EXPECT_EQ(file.rfind(m_home + "/", 0), 0u) << file;
    EXPECT_NE(file.find("Import Summary"), std::string::npos) << file;
    const std::string text = PdfText(file, true);
    EXPECT_NE(text.find("Import Summary"), std::string::npos) << text;
    // The message's two lines, as lines of the page.
    EXPECT_NE(text.find("12 records were imported\n"), std::string::npos) << text;
    EXPECT_NE(text.find("3 were skipped."), std::string::npos) << text;
}

TEST_F(PrintInfoTest, WithoutAnOpenDatabaseNothingIsPrinted)
{
    g_printDocument = nullptr;
    const PrintInfoRun run = PressPrintInfo("Import Summary", "12 records were imported");

    EXPECT_TRUE(run.boxStayedOpen);
    EXPECT_TRUE(run.laterBoxes.empty()) << run.laterBoxes.front();
    EXPECT_TRUE(std::filesystem::is_empty(m_home));
}

} // namespace
