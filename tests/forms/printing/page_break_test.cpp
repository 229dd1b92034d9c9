// A letter whose body runs over three pages, printed with each kind of page border and box
// frame: every line of the body lies inside the print area of one page, below the border's
// top and above its bottom, and the printed PDF holds every line once.
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/form_lists.h"
#include "forms/types/letter_form_types.h"
#include "platform/files/process.h"
#include "platform/windows/app.h"
#include "store/records/record_number_array.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "values/markup/markup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kLines = 150;

// "Line 001 of the note" .. "Line 150 of the note", one paragraph each.
CString LongNote()
{
    CString text;
    for (int i = 1; i <= kLines; ++i) {
        CString line;
        line.Format("Line %03d of the note", i);
        text += line;
        if (i < kLines)
            text += "\r\n";
    }
    return text;
}

struct BorderCase {
    const char* what;
    const char* pageBorder; // a standard frame style, or "" for none
    const char* bodyFrame;  // the same for the letter's body box
};

const BorderCase kCases[] = {
    {"no border", "", ""},
    {"double page border", "Frame - Double Line", ""},
    {"double frame round the body", "", "Frame - Double Line"},
    {"both", "Frame - Triple Line", "Frame - Double Line"},
    {"corner pads deeper than the lines", "Frame - Triple Line With Fancy Corners", ""},
    {"separator below the page", "Separator Below - Mitred Style 2", "Separator Above - Single Line"},
};

class PageBreakTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        RegisterTextBoxKind();
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        CRecord* r = reg.AddNewRecord();
        r->SetTextField(testtype::kTextName, "Sable Dancer");
        record = r->m_nRecordNumber;
        folder = TempPath("page-breaks");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        std::filesystem::remove_all(folder);
        PrintingTest::TearDown();
    }
    // A letter with its address at the top and the long note as its stretching body.
    static CString Letter(const BorderCase& c)
    {
        CDocumentForm form;
        EXPECT_TRUE(CLetterFormTypeBase::BuildLayout(2, "To the owner of <Name>", LetterNoPictures, form));
        form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        form.SetTextBoxText(LongNote());
        if (*c.pageBorder)
            form.m_pageSettings.m_border = *FindStandardFrameStyle(c.pageBorder);
        if (*c.bodyFrame)
            form.FindBoxByName("Text")->m_props.m_frame = *FindStandardFrameStyle(c.bodyFrame);
        return form.GetSettingsString();
    }

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    CDatabaseDoc doc;
    CRecordRegister reg;
    LONG record = 0;
    std::string folder;
};

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Laid out on the printer's page as the print lays it out: each line of the body falls
// wholly inside the print area of one page, inside the page border.
TEST_F(PageBreakTest, EveryLineLiesInsideThePrintAreaOfOnePage)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(&doc, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const int pageWidth = device->m_rectPrintArea.Width(), pageHeight = device->m_rectPrintArea.Height();
    for (const BorderCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CDocumentForm form;
        ASSERT_TRUE(form.SetFromSettingsString(Letter(c)));
        form.BindRecord(&reg, DWORD(record));
        ASSERT_TRUE(form.LayOutPages(&reg, &device->m_dc, pageWidth, pageHeight, 0));
        EXPECT_EQ(form.m_nPageCount, 3);
        auto* body = dynamic_cast<CTextBox*>(form.FindBoxByName("Text"));
        ASSERT_NE(body, nullptr);
        const CMarkupLayout* layout = body->GetSlots().GetLayout(body->m_text.m_nPosition);
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(layout->GetLineCount(), kLines);
        const int contentTop = body->m_layout.rect.top + body->m_layout.insets.top;
        for (int i = 0; i < layout->GetLineCount(); ++i) {
            const CMarkupLine* line = layout->GetLine(i);
            const int top = contentTop + line->m_top, bottom = contentTop + line->m_bottom;
            const int page = top / pageHeight;
            EXPECT_GE(top, page * pageHeight + form.m_nMarginTop) << "line " << i + 1 << " under the top border";
            EXPECT_LE(bottom, (page + 1) * pageHeight - form.m_nMarginBottom)
                << "line " << i + 1 << " runs into the bottom border or off the page";
        }
    }
    ReleasePrinterDevice(device);
}

// Printed to PDF: each line of the note is on the paper once, none cut in two at a break.
TEST_F(PageBreakTest, PrintedNoteHoldsEveryLineOnce)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const BorderCase& c : {kCases[1], kCases[3]}) {
        SCOPED_TRACE(c.what);
        CRecordNumberArray scope;
        scope.Add(DWORD(record));
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Letter", Letter(c), nullptr, record,
                          CRecordScope::kCurrent);
        dlg.m_scope = CRecordScope(&reg, &scope);
        ASSERT_TRUE(dlg.CheckPrinter());
        const std::string pdf = folder + "/" + c.what + ".pdf";
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        ASSERT_TRUE(dlg.PrintForm());
        EXPECT_EQ(dlg.m_nPagesOutput, 3);
        const std::string text = PdfText(pdf);
        EXPECT_EQ(Occurrences(text, "To the owner of Sable Dancer"), 1);
        for (int i = 1; i <= kLines; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "Line %03d of the note", i);
            EXPECT_EQ(Occurrences(text, line), 1) << line;
        }
    }
}

} // namespace
