// Saving a form's pages as picture files through the "Save Form As" dialog as the user
// fills it in: the margin's range, the file name's extension and the overwrite question,
// one file for one record and numbered files for several, the file printer's refusal, and
// the pictures read back (their size and the record's name on them). Also which form the
// record lists' Save As offers.
#include "controls/recent_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "forms/boxes/text_box.h"
#include "forms/printing/form_bitmap_export_dlg.h"
#include "forms/printing/record_form_printing.h"
#include "forms/types/form_lists.h"
#include "pictures/raster_decoders.h"
#include "platform/drawing/dib.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/records/record_number_array.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_box_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

class CSettingsDoc : public CDatabaseDoc {
public:
    CSettingsDoc() { m_pSettings = std::make_unique<CDocSettings>(); }
};

// A form on the PDF printer's A4 with one text box showing the record's name, 1 inch in
// and down, 3 inches wide and half an inch high.
CString NameForm()
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    auto* box = new CTextBox("Name");
    EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString("p0:aa1 in"));
    EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString("p0:aa1 in"));
    EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString("aa3 in"));
    EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString("aa0.5 in"));
    box->m_text.m_strText = "<Name>";
    form.AddBox(box);
    return form.GetSettingsString();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels; // row by row
    COLORREF At(int x, int y) const { return pixels.empty() ? COLORREF(-1) : pixels[std::size_t(y) * width + x]; }
    // Pixels of the rectangle darker than mid grey.
    int DarkIn(const CRect& r) const
    {
        int dark = 0;
        for (int y = std::max(0, int(r.top)); y < std::min(height, int(r.bottom)); ++y)
            for (int x = std::max(0, int(r.left)); x < std::min(width, int(r.right)); ++x) {
                const COLORREF c = At(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                    ++dark;
            }
        return dark;
    }
};

Picture ReadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture picture;
    DecodedRaster raster = DecodePng(bytes.data(), bytes.size());
    if (!raster.bitmap)
        return picture;
    picture.width = raster.fullWidth;
    picture.height = raster.fullHeight;
    // The rows as 32-bit pixels, bottom row first.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> rows(std::size_t(picture.width) * picture.height * 4);
    if (GetDIBits(nullptr, raster.bitmap, 0, UINT(picture.height), rows.data(), &info, DIB_RGB_COLORS) ==
        picture.height) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const BYTE* p = &rows[(std::size_t(picture.height - 1 - y) * picture.width + x) * 4];
                picture.pixels.push_back(RGB(p[2], p[1], p[0]));
            }
    }
    DeleteObject(raster.bitmap);
    return picture;
}

// One Save Form As per case: the margin and size typed, OK pressed (and Cancel after a
// refused margin), the files written and the program's error box, if any.
struct MarginCase {
    const char* margin;
    const char* size; // the size choice's text
    bool taken;
    std::vector<std::string> files;
    const char* box; // the program's error box after the exchange, if any
};

class SaveFormAsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        RegisterTextBoxKind();
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        reg.m_nHighWater = 200000;
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        doc.GetTextStyles().SetAt("Default", "Arial,14,Normal", -1);
        for (const char* name : {"Amber", "Bramble", "Cinder"}) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(testtype::kTextName, name);
            records.push_back(r->m_nRecordNumber);
        }
        folder = TempPath("save-form-as");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        std::filesystem::remove_all(folder);
        PrintingTest::TearDown();
    }
    // The dialog for the first n records.
    std::unique_ptr<CFormBitmapExportDlg> MakeDialog(int n)
    {
        scopeRecords.RemoveAll();
        for (int i = 0; i < n; ++i)
            scopeRecords.Add(DWORD(records[i]));
        auto dlg = std::make_unique<CFormBitmapExportDlg>(&reg, nullptr, "Name Card", NameForm(), nullptr, records[0],
                                                          CRecordScope::kCurrent);
        dlg->m_scope = CRecordScope(&reg, &scopeRecords);
        return dlg;
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string In(const char* name) const { return folder + "/" + name; }
    void CheckMargins(const std::vector<MarginCase>& cases);

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    CSettingsDoc doc;
    CRecordRegister reg;
    std::vector<LONG> records;
    CRecordNumberArray scopeRecords;
    std::string folder;
};

// The program's message boxes (shown as dialogs) answered with OK, their texts kept.
void AnswerBoxes(VlDialogScript& script, std::vector<std::string>& texts, int count)
{
    for (int i = 0; i < count; ++i)
        script.OnDialog([&texts](CDialog* dlg) {
            auto* box = dynamic_cast<CMyMessageBoxDlg*>(dlg);
            ASSERT_NE(box, nullptr);
            texts.push_back(box->m_strText.GetString());
            box->EndDialog(IDOK);
        });
}

// What the dialog shows when it opens: the form, the paper, the default size choice among
// the ten, the margin of 4 pixels, the paper's edge drawn.
TEST_F(SaveFormAsTest, DialogOpensWithTheFormAndTheDefaultPictureOptions)
{
    auto dlg = MakeDialog(1);
    CString title, paper, size, margin;
    int choices = 0, edge = -1;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        title = GetText(d, IDC_OUTPUT_TITLE);
        paper = GetText(d, IDC_PRINT_PAPER_SIZE);
        size = GetText(d, IDC_SAVE_FORM_SIZE);
        margin = GetText(d, IDC_SAVE_FORM_MARGIN);
        choices = int(d->GetDlgItem(IDC_SAVE_FORM_SIZE)->SendMessage(CB_GETCOUNT));
        edge = int(d->GetDlgItem(IDC_SAVE_FORM_PAPER_EDGE)->SendMessage(BM_GETCHECK));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(title, "Name Card");
    EXPECT_FALSE(paper.IsEmpty());
    EXPECT_STREQ(size, "Fit within 800x600");
    EXPECT_EQ(choices, 10);
    EXPECT_STREQ(margin, "4");
    EXPECT_EQ(edge, BST_CHECKED);
    EXPECT_TRUE(Files().empty());
}

// The margin is held to 0..600 pixels: 601 and -1 are refused and the dialog stays open;
// 0 and 600 are taken. With 600 pixels on each side, fitting the page within 640 x 480
// leaves no pixel for it: the file printer's own error, and no file.
void SaveFormAsTest::CheckMargins(const std::vector<MarginCase>& cases)
{
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.margin);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto dlg = MakeDialog(1);
        std::vector<std::string> boxes;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, IDC_SAVE_FORM_FILE, In("card.png").c_str());
            SetText(d, IDC_SAVE_FORM_MARGIN, c.margin);
            CWnd* combo = d->GetDlgItem(IDC_SAVE_FORM_SIZE);
            combo->SendMessage(CB_SETCURSEL,
                               WPARAM(combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(c.size))));
            Click(d, IDOK);
            if (!c.taken)
                Click(d, IDCANCEL);
        });
        if (!c.taken)
            script.AnswerMessageBox(IDOK, "Please enter a number between 0 and 600.");
        if (c.box)
            AnswerBoxes(script, boxes, 1);
        EXPECT_EQ(dlg->DoModal(), c.taken ? IDOK : IDCANCEL);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        if (c.taken) {
            EXPECT_EQ(dlg->m_nMarginPixels, std::atoi(c.margin));
        }
        EXPECT_EQ(Files(), c.files);
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
        }
    }
}

TEST_F(SaveFormAsTest, MarginIsHeldToZeroToSixHundredPixels)
{
    CheckMargins({
        {"601", "Fit within 800x600", false, {}, nullptr},
        {"-1", "Fit within 800x600", false, {}, nullptr},
        {"0", "Fit within 800x600", true, {"card.png"}, nullptr},
        {"600", "Fit within 640x480", true, {}, "Error - margins too large"},
    });
}

// A margin that leaves the page a few pixels: drawn at one dot per inch, still a picture;
// one that leaves it no whole pixel across is refused, and the user told so.
TEST_F(SaveFormAsTest, TheSmallestPageIsDrawnAtOneDotPerInchOrRefusedAloud)
{
    CheckMargins({
        {"236", "Fit within 640x480", true, {"card.png"}, nullptr},
        {"237", "Fit within 640x480", true, {"card.png"}, nullptr},
        {"238", "Fit within 640x480", true, {}, "Error - margins too large"},
    });
}

// A page so small that the form's page border leaves no room inside it: the print stops,
// and the user is told why; nothing is written.
TEST_F(SaveFormAsTest, AFormThatCannotBeLaidOutOnTheTinyPageSaysSo)
{
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(NameForm()));
    form.m_pageSettings.m_border = *FindStandardFrameStyle("Frame - Vivezud");
    scopeRecords.RemoveAll();
    scopeRecords.Add(DWORD(records[0]));
    CFormBitmapExportDlg dlg(&reg, nullptr, "Name Card", form.GetSettingsString(), nullptr, records[0],
                             CRecordScope::kCurrent);
    dlg.m_scope = CRecordScope(&reg, &scopeRecords);
    std::vector<std::string> boxes;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_SAVE_FORM_FILE, In("card.png").c_str());
        SetText(d, IDC_SAVE_FORM_MARGIN, "237");
        CWnd* combo = d->GetDlgItem(IDC_SAVE_FORM_SIZE);
        combo->SendMessage(CB_SETCURSEL,
                           WPARAM(combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Fit within 640x480"))));
        Click(d, IDOK);
    });
    AnswerBoxes(script, boxes, 1);
    dlg.DoModal();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Unable to print 'Name Card'.\n\nThe page leaves no room to print on inside the form's page "
              "border.");
    EXPECT_TRUE(Files().empty());
}

// A name without an extension is given the PNG extension; one record on a one-page form
// writes that one file. With the options as the dialog starts (fit within 800 x 600, a
// 4-pixel margin, the paper's edge), A4 comes out at 50 dots per inch: 416 x 589 pixels of
// page, 427 x 600 with margin, edge and shadow. The name lies in its box, an inch in and
// down from the page's corner at (5, 5), and nowhere else.
TEST_F(SaveFormAsTest, NameWithoutExtensionBecomesOnePngWithTheRecordsNameInItsBox)
{
    auto dlg = MakeDialog(1);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_SAVE_FORM_FILE, In("card").c_str());
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(dlg->m_strOutputFileName, In("card.png").c_str());
    EXPECT_EQ(dlg->m_nRecordsPrinted, 1);
    ASSERT_EQ(Files(), std::vector<std::string>{"card.png"});
    const Picture picture = ReadPng(In("card.png"));
    ASSERT_EQ(picture.pixels.size(), 427u * 600u);
    ASSERT_EQ(picture.width, 427);
    ASSERT_EQ(picture.height, 600);
    // The edge: black at the top left, the grey shadow along the right, white beyond the
    // shadow's corner; the margin inside the edge is paper.
    EXPECT_EQ(picture.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(426, 300), RGB(127, 127, 127));
    EXPECT_EQ(picture.At(426, 0), RGB(255, 255, 255));
    EXPECT_EQ(picture.At(3, 3), RGB(255, 255, 255));
    // The box: x 55..205, y 55..80.
    const CRect box(55, 55, 205, 80);
    EXPECT_GT(picture.DarkIn(box), 20);
    EXPECT_EQ(picture.DarkIn(CRect(5, 5, 421, 50)), 0);    // above it
    EXPECT_EQ(picture.DarkIn(CRect(5, 85, 421, 594)), 0);  // below it
    EXPECT_EQ(picture.DarkIn(CRect(210, 50, 421, 85)), 0); // beside it
}

// Three records give three pictures, each record's pages carrying its place in the run.
TEST_F(SaveFormAsTest, ThreeRecordsGiveThreeNumberedFiles)
{
    auto dlg = MakeDialog(3);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_SAVE_FORM_FILE, In("litter.png").c_str());
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(dlg->m_nRecordsPrinted, 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"litter_1.png", "litter_2.png", "litter_3.png"}));
    for (const char* file : {"litter_1.png", "litter_2.png", "litter_3.png"}) {
        const Picture picture = ReadPng(In(file));
        EXPECT_EQ(picture.width, 427) << file;
        EXPECT_GT(picture.DarkIn(CRect(55, 55, 205, 80)), 20) << file;
    }
}

// An existing file is overwritten only when the user says so; a folder of that name, even
// once the user has agreed to overwrite it, and a missing name are refused. The dialog stays
// open each time.
TEST_F(SaveFormAsTest, ExistingFileIsOverwrittenOnlyWhenConfirmed)
{
    std::ofstream(In("card.png")) << "old";
    std::filesystem::create_directories(In("pictures.png"));
    const char* overwrite = "already exists.\n\nAre you sure you want to overwrite it?";
    struct Box {
        int answer;
        const char* text;
    };
    struct Case {
        std::string typed;
        std::vector<Box> boxes;
        bool saved;
    } const cases[] = {
        {In("card.png"), {{IDNO, overwrite}}, false},
        {In("pictures.png"), {{IDYES, overwrite}, {IDOK, "is not a file."}}, false},
        {"", {{IDOK, "must be given"}}, false},
        {In("card.png"), {{IDYES, overwrite}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto dlg = MakeDialog(1);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, IDC_SAVE_FORM_FILE, c.typed.c_str());
            Click(d, IDOK);
            if (!c.saved)
                Click(d, IDCANCEL);
        });
        // The path checks ask and refuse through plain message boxes.
        for (const Box& b : c.boxes)
            script.AnswerMessageBox(b.answer, b.text);
        EXPECT_EQ(dlg->DoModal(), c.saved ? IDOK : IDCANCEL);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(std::filesystem::file_size(In("card.png")) > 3, c.saved);
    }
}

// The record lists' Save As offers the form printed last while the forms list holds it,
// else the list's first form in the order the print dialog shows them.
TEST_F(SaveFormAsTest, ListsSaveAsOffersTheFormPrintedLastElseTheFirst)
{
    CFormList* forms = GetRegisterFormList(reg, 0, TRUE);
    ASSERT_NE(forms, nullptr);
    forms->RemoveAll();
    forms->SetAt("litter card", NameForm(), 0);
    forms->SetAt("Kennel Card", NameForm(), 0);
    forms->SetAt("Show Entry", NameForm(), 0);
    EXPECT_STREQ(ChooseFormToSave(&reg), "Kennel Card");
    CRecentList recent = *doc.GetSettings()->GetDocFormPrintList(int(reg.m_nIndex));
    recent.Add("Show Entry");
    doc.GetSettings()->SetDocFormPrintList(int(reg.m_nIndex), recent);
    EXPECT_STREQ(ChooseFormToSave(&reg), "Show Entry");
    forms->RemoveItem("Show Entry");
    EXPECT_STREQ(ChooseFormToSave(&reg), "Kennel Card");
}

} // namespace
