// A text box printed to the PDF printer: the record's values reach the page, read back
// from the file with pdftotext.
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_job.h"
#include "forms/types/letter_form_types.h"
#include "platform/files/process.h"
#include "tests/forms/boxes/box_records.h"
#include "tests/forms/printing/printing_fixture.h"

#include <fstream>
#include <iterator>
#include <string>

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

std::string PdfText(const std::string& pdf)
{
    const std::string out = pdf + ".txt";
    CStringArray args;
    args.Add("pdftotext");
    args.Add(pdf.c_str());
    args.Add(out.c_str());
    int code = -1;
    if (VlRunProgram("pdftotext", args, nullptr, 20000, &code, nullptr) != VlProgramOutcome::Finished || code != 0)
        return "";
    std::ifstream in(out, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TextBoxPdfTest : public PrintingTest { };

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

    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("text-box.pdf");
    device->m_strOutputPath = pdf.c_str();
    CFormPageJob job(form, dogs.m_reg, dog);
    ASSERT_TRUE(job.Run(&dogs.m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Vivezud", "", "", "", "", 0, 0));
    ReleasePrinterDevice(device);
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

    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("letter.pdf");
    device->m_strOutputPath = pdf.c_str();
    CFormPageJob job(form, dogs.m_reg, dog);
    ASSERT_TRUE(job.Run(&dogs.m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Vivezud", "", "", "", "", 0, 0));
    ReleasePrinterDevice(device);
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(pdf);
    const auto address = text.find("From the kennel of Sable Dancer");
    const auto body = text.find("Dear owner of Sable Dancer, this is your letter.");
    ASSERT_NE(address, std::string::npos) << text;
    ASSERT_NE(body, std::string::npos) << text;
    EXPECT_LT(address, body) << "the body goes below the address box";
}

} // namespace
