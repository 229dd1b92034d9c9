// A text box printed to the PDF printer: the record's values reach the page, read back
// from the file with pdftotext.
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_job.h"
#include "forms/types/letter_form_types.h"
#include "platform/drawing/dc.h"
#include "platform/files/process.h"
#include "tests/forms/boxes/box_records.h"
#include "tests/forms/printing/printing_fixture.h"
#include "values/markup/markup.h"
#include "values/markup/text_effects.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One page: the form laid out on the page body and its boxes drawn there.
class CFormPageJob : public CPrintJob {
public:
    CFormPageJob(CDocumentForm& form, CRecordRegister& reg, LONG record)
        : m_form(form), m_reg(reg), m_record(record) { }
    BOOL PrintPages() override
    {
        const int top = GetPrintTop();
        if (m_bAborted)
            return FALSE;
        CDC* dc = &m_pDevice->m_dc;
        const CPoint origin(m_rectBody.left, top);
        m_form.BindRecord(&m_reg, DWORD(m_record));
        if (!m_form.LayOutPages(&m_reg, dc, m_rectBody.Width(), m_rectBody.bottom - top, 0))
            return FALSE;
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            CFormBox* box = m_form.GetBox(i);
            CRect rect = box->m_layout.rect;
            rect.OffsetRect(origin);
            box->m_destRect = rect;
            box->DrawContent(dc, 0, 0, rect, m_rectBody, 9, BoxDrawExtras{});
        }
        return TRUE;
    }

private:
    CDocumentForm& m_form;
    CRecordRegister& m_reg;
    LONG m_record;
};

class TextBoxPdfTest : public PrintingTest {
protected:
    // The form's page for the dog printed on the PDF printer into the named file; its path.
    std::string PrintPage(CDocumentForm& form, CBoxDogs& dogs, LONG dog, const char* name)
    {
        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
        EXPECT_NE(device, nullptr) << error.GetString();
        if (!device)
            return std::string();
        const std::string pdf = TempPath(name);
        device->m_strOutputPath = pdf.c_str();
        CFormPageJob job(form, dogs.m_reg, dog);
        EXPECT_TRUE(job.Run(&dogs.m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Vivezud", "", "", "", "", 0, 0));
        ReleasePrinterDevice(device);
        return pdf;
    }
};

TEST_F(TextBoxPdfTest, TheRecordsNameIsPrinted)
{
    CBoxDogs dogs;
    dogs.AddDog("Ignored Vivezud");
    const LONG dog = dogs.AddDog("Sable Dancer of Kestrel Hill");
    CDocumentForm form;
    auto* box = new CTextBox("Text");
    box->m_props.SetFullPage();
    box->m_text.m_strText = "{b+}Name:{b-} <Name>";
    form.AddBox(box);

    const std::string pdf = PrintPage(form, dogs, dog, "text-box.pdf");
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Name: Sable Dancer of Kestrel Hill"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ignored"), std::string::npos) << text;
}

TEST_F(TextBoxPdfTest, AStartingLetterLayoutPrintsItsAddressAboveItsBody)
{
    CBoxDogs dogs;
    const LONG dog = dogs.AddDog("Sable Dancer");
    CDocumentForm form;
    ASSERT_TRUE(CLetterFormTypeBase::BuildLayout(2, "From the kennel of <Name>", LetterNoPictures, form));
    form.SetTextBoxText("Dear owner of <Name>, this is your letter.");

    const std::string pdf = PrintPage(form, dogs, dog, "letter.pdf");
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(pdf);
    const auto address = text.find("From the kennel of Sable Dancer");
    const auto body = text.find("Dear owner of Sable Dancer, this is your letter.");
    ASSERT_NE(address, std::string::npos) << text;
    ASSERT_NE(body, std::string::npos) << text;
    EXPECT_LT(address, body) << "the body goes below the address box";
}

// What a breeder typed prints as typed: a name and a note holding every character the
// markup, the text functions and the field references read, in a box of the program's
// own markup (a bold label, the built-in analysis's conditional line) and on a page of
// the PDF printer. Only the form's own label is bold.
TEST_F(TextBoxPdfTest, RecordValuesPrintAsTypedNotAsMarkup)
{
    const char* const name = "Ann_Smith {b+}Kennels{b-}, Ltd";
    const char* const note = "Sire [e,x,y] <Name> \\ a|b\r\nSecond_line {i+}of{i-} the note";
    CBoxDogs dogs;
    const LONG dog = dogs.AddDog(name);
    dogs.m_reg.GetRecord(dog)->SetTextField(kBoxDogNotes, note);
    CDocumentForm form;
    auto* box = new CTextBox("Text");
    box->m_props.SetFullPage();
    box->m_text.m_strText = "{b+}Name:{b-} <Name>\r\n[e,{b+}[mOwner]:{b-} %,[m<Name>]]\r\n<Notes>";
    form.AddBox(box);

    // Laid out: the runs read as typed, and only the label is bold.
    form.BindRecord(&dogs.m_reg, DWORD(dog));
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(form.LayOutPages(&dogs.m_reg, &screen, 800, 1000, 0));
    const CMarkupLayout* layout = box->GetSlots().GetLayout(box->m_text.m_nPosition);
    ASSERT_NE(layout, nullptr);
    std::vector<std::string> lines;
    std::string bold;
    for (int i = 0; i < layout->GetLineCount(); ++i) {
        std::string line;
        for (int r = 0; r < layout->GetLine(i)->GetRunCount(); ++r) {
            const CMarkupRun* run = layout->GetLine(i)->GetRun(r);
            line += run->m_text.GetString();
            if (!run->m_element && (layout->m_styles[std::size_t(run->m_fontIndex)].m_effects & TEXTFX_BOLD))
                bold += run->m_text.GetString();
        }
        lines.push_back(line);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{std::string("Name: ") + name, std::string("Owner: ") + name,
                                        "Sire [e,x,y] <Name> \\ a|b", "Second_line {i+}of{i-} the note"}));
    EXPECT_EQ(bold, "Name:Owner:");

    const std::string pdf = PrintPage(form, dogs, dog, "values-as-typed.pdf");
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(pdf);
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

} // namespace
