// A document form's page settings edited as the user does: the Printer/Paper, Watermark and
// Page Border dialogs and the form properties sheet driven headless (values shown, edits
// taken back on OK, Cancel changing nothing), the enabling of the watermark's controls for
// the picture chosen, the memory a PDF watermark page takes, and the Sample of the form on
// the chosen paper.
#include "forms/ui/form_properties_sheet.h"

#include "controls/colour_chooser.h"
#include "controls/item_boxes.h"
#include "core/process/services.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/model/document_form.h"
#include "forms/model/frame_style.h"
#include "forms/printing/printer_config_dlg.h"
#include "forms/types/text/text_form.h"
#include "forms/ui/form_canvas.h"
#include "lists/items/list_editor_dlg.h"
#include "pictures/image_file.h"
#include "pictures/picture_cache.h"
#include "platform/controls/control_messages.h"
#include "platform/drawing/gdi.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/printing/printing_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// Returns a copy of the window's text, so a caption read inside a dialog callback stays usable
// after the dialog has closed.
CString TextOf(CWnd* w)
{
    CString text;
    w->GetWindowText(text);
    return text;
}

// The American word forms for as long as the object lives.
class AmericanWords {
public:
    // The setter hands back the hook it replaces, so one call both installs the new hook and
    // remembers the old one. The destructor puts that one back even when a test leaves early
    // through a failed ASSERT.
    AmericanWords() : m_old(vl::services::SetAmericanEnglishHook([]() -> BOOL { return TRUE; })) { }
    ~AmericanWords() { vl::services::SetAmericanEnglishHook(m_old); }

private:
    vl::services::AmericanEnglishHook m_old;
};

// The picture cache limit for as long as the object lives.
class CacheLimit {
public:
    // The old limit is read in the initializer list, which runs before the body sets the new one.
    // Swapping the two would make the destructor restore the test's limit and leak it into later
    // tests.
    explicit CacheLimit(long long bytes) : m_old(GetPictureCacheLimit()) { SetPictureCacheLimitBytes(bytes); }
    ~CacheLimit() { SetPictureCacheLimitBytes(m_old); }

private:
    long long m_old;
};

// Appends the value least significant byte first, the order metafile records use whatever the
// machine's own order. For example 0x464D4520 becomes 20 45 4D 46, which reads " EMF".
void Put32(std::vector<BYTE>& v, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(value >> (8 * i)));
}

// The smallest enhanced metafile: its header (a 1-inch frame) and the end record.
std::vector<BYTE> EmptyEnhancedMetafile()
{
    std::vector<BYTE> v;
    // The header takes 108 bytes and the end record 20, so the whole file is 128 bytes. The header
    // stores this total, so it has to change if a record is added or resized.
    const DWORD headerSize = 108, total = headerSize + 20;
    // These are the header's first 14 values, 56 bytes in all. The frame is counted in hundredths
    // of a millimetre, so 2540 is one inch, and the last two values are the file size of 128 and
    // the count of two records.
    for (DWORD value : {1u, headerSize, 0u, 0u, 99u, 99u, 0u, 0u, 2540u, 2540u, 0x464D4520u, 0x10000u, total, 2u})
        Put32(v, value);
    // The handle count is a 16-bit field followed by a 16-bit reserved one, so the four bytes are
    // pushed singly. They bring the header to 60 bytes and keep the values after them on 4-byte
    // boundaries.
    v.push_back(1); // one handle
    v.push_back(0);
    v.push_back(0);
    v.push_back(0);
    // No description and no palette, then the reference device's size in pixels and in
    // millimetres. These 28 bytes bring the header to 88.
    for (DWORD value : {0u, 0u, 0u, 100u, 100u, 100u, 100u})
        Put32(v, value);
    // Fills the remaining 20 header bytes with zeros. The end record must start exactly at offset
    // 108, because a reader steps from record to record by the sizes they state.
    while (v.size() < headerSize)
        v.push_back(0);
    // The end record: type 14, 20 bytes long, no palette entries. It repeats its own size as its
    // last value, as the format demands.
    for (DWORD value : {14u, 20u, 0u, 16u, 20u})
        Put32(v, value);
    return v;
}

// The program's own message boxes are dialogs: the next one must say the text, and gets
// the answer.
void AnswerBox(VlDialogScript& script, int answer, const std::string& expected)
{
    // The script keeps this callback and runs it when the box opens, after AnswerBox has returned,
    // so the answer and the expected text are captured by value. References to the parameters
    // would dangle by then.
    script.OnDialog([answer, expected](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        if (!box) {
            ADD_FAILURE() << "no message box where \"" << expected << "\" was expected";
            // A dialog of another type is closed as well as reported. Left open, it would keep its
            // modal loop running and the test would hang instead of failing.
            d->EndDialog(IDCANCEL);
            return;
        }
        const std::string text = box->m_strText.GetString();
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        box->EndDialog(answer);
    });
}

bool WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // A short write counts as failure, and the result is held until the file is closed. An empty
    // vector writes nothing and still succeeds, leaving an empty file.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first in the condition so that the file is closed even when the write fell
    // short. It can also fail itself when buffered bytes cannot be flushed.
    return std::fclose(f) == 0 && ok;
}

// Gives each test a database document with two paper configurations, upright and landscape A4, and
// a form with one box on the upright one. Tests set up m_form, queue callbacks on a script and
// call Edit. The callbacks may capture the test's locals by reference because Edit returns only
// after the dialogs have closed.
class FormPropertiesTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        m_doc = std::make_unique<CDatabaseDoc>();
        // The names "PDF A4" and "PDF A4 Landscape" are what the form stores and what the tests
        // pick in the list, so they must match the strings used further down exactly.
        m_doc->GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), kPrinterPaperConfigIndex);
        m_doc->GetPrinterPaperConfigs().SetAt("PDF A4 Landscape", PdfA4(TRUE).GetSettingsString(),
                                              kPrinterPaperConfigIndex);
        m_form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        // An arbitrary category that no page setting touches. The watermark test reads it back to
        // see that OK replaces the page settings without losing the rest of the form.
        m_form.SetCategory(7);
        // One box 2 in wide and 1 in high, 1 in from the printable page's left and top.
        auto* box = new CTestNoteBox;
        box->m_props.m_strName = "Heading";
        EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString("p0:aa1 in"));
        EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString("p0:aa1 in"));
        EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString("aa2 in"));
        EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString("aa1 in"));
        m_form.AddBox(box);
    }
    void TearDown() override
    {
        // The pictures the watermark tests loaded go now, not in the static destructors
        // (as the program empties the cache when it ends).
        ClearPictureCache();
        // The document goes before the base fixture is taken down, the reverse of the order in
        // SetUp, where the base fixture was ready before the document was made.
        m_doc.reset();
        PrintingTest::TearDown();
    }

    // Runs EditFormProperties with the script; the script's stray windows are failures.
    BOOL Edit(VlDialogScript& script, DWORD_PTR flags, BOOL forForm = TRUE)
    {
        // This call blocks until the user interface is finished, and the queued callbacks run
        // inside it. What they recorded in the test's variables can therefore be checked as soon
        // as Edit returns.
        const BOOL result = m_form.EditFormProperties(nullptr, "", m_doc.get(), forForm, flags);
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        // Catches the opposite of a stray window: a dialog or question the test expected that
        // never appeared. Without it the expectations inside that callback would be skipped
        // silently.
        EXPECT_TRUE(script.Done()) << "not every step of the script ran";
        return result;
    }

    // A copy to compare the form with after a cancelled edit.
    std::unique_ptr<CDocumentForm> Snapshot() const
    {
        // The copy is independent of m_form, so it keeps the state of the moment it was taken.
        // Tests must therefore finish preparing the settings before they call this.
        auto copy = std::make_unique<CDocumentForm>();
        copy->SetCategory(m_form.GetCategory());
        copy->Assign(m_form);
        return copy;
    }

    // Writes the bytes under the fixture's temporary path and returns the full path. A failed
    // write is reported, but the path still comes back and the test goes on.
    std::string WritePicture(const char* name, const std::vector<BYTE>& bytes)
    {
        const std::string path = TempPath(name);
        EXPECT_TRUE(WriteFile(path, bytes)) << path;
        return path;
    }

    // A 1-bit bitmap of two colours, black and white.
    std::string TwoColourBitmap()
    {
        // One bit per pixel gives a palette of two entries, and the pixels alternate like a
        // chessboard so that both colours are really used. The source test relies on this kind of
        // picture to have the colour and transparency controls enabled.
        CImageFile image;
        image.Create(16, 16, 1);
        image.SetPaletteEntry(0, RGBQUAD{0, 0, 0, 0});
        image.SetPaletteEntry(1, RGBQUAD{255, 255, 255, 0});
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.SetPixelIndex(x, y, (x + y) % 2);
        const std::string path = TempPath("mark.bmp");
        EXPECT_TRUE(image.Save(path.c_str(), CImageFile::BMP));
        return path;
    }

    // A full-colour JPEG picture.
    std::string ColourJpeg()
    {
        CImageFile image;
        image.Create(16, 16, 24);
        for (int y = 0; y < 16; ++y) {
            BYTE* row = image.GetRow(y);
            for (int x = 0; x < 16; ++x) {
                // Each pixel takes three bytes, hence the factor of 3 on x. The largest value
                // computed is 15 * 16 = 240, so the ramps fit a byte without wrapping.
                row[3 * x] = BYTE(x * 16);
                row[3 * x + 1] = BYTE(y * 16);
                row[3 * x + 2] = 200;
            }
        }
        const std::string path = TempPath("photo.jpg");
        EXPECT_TRUE(image.Save(path.c_str(), CImageFile::JPEG));
        return path;
    }

    std::unique_ptr<CDatabaseDoc> m_doc;
    CDocumentForm m_form;
};

} // namespace

// ---- The memory a PDF watermark page takes ---------------------------------------------------

TEST_F(FormPropertiesTest, PageMemoryIsOneBitmapOfThePaperWithRowsOfWholeWords)
{
    // Each row fixes the whole calculation: the paper in inches times the dpi, rounded to whole
    // pixels, then the row length rounded up to a multiple of 4 bytes, times the number of rows.
    // For A4 at 72 dpi that is 595.44 to 595 and 841.68 to 842 pixels, and 76 * 842 = 63992.
    struct Case {
        const char* what;
        bool american;
        int dpi, mode;
        long long bytes;
        const char* paper;
    } const cases[] = {
        // A4 8.27 x 11.69 in: 2481 x 3507 pixels of 3 bytes, rows of 7443 bytes padded to 7444.
        {"300 dpi full colour on A4", false, 300, 3, 26106108LL, "A4"},
        // 595 x 842 pixels of one bit: 75 bytes a row padded to 76.
        {"72 dpi black and white on A4", false, 72, 0, 63992LL, "A4"},
        // Letter 8.5 x 11 in: 612 x 792 pixels, 77 bytes a row padded to 80.
        {"72 dpi black and white on Letter", true, 72, 0, 63360LL, "Letter"},
        // 150 dpi, 256 colours, A4: 1241 x 1754 pixels of one byte, rows of 1244.
        {"150 dpi 256 colours on A4", false, 150, 2, 2181976LL, "A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty for the A4 cases. For Letter it holds the American hook until the end of this
        // pass, so a case placed after it gets A4 again. The hook must be in place before
        // PageMemoryBytes is called, since it decides the paper.
        std::unique_ptr<AmericanWords> american;
        if (c.american)
            american = std::make_unique<AmericanWords>();
        CString paper;
        EXPECT_EQ(CFormWatermarkPanel::PageMemoryBytes(c.dpi, c.mode, 24, TRUE, &paper), c.bytes);
        EXPECT_STREQ(paper, c.paper);
    }
}

TEST_F(FormPropertiesTest, ThePageMemoryQuestionComesOnlyAboveTheCacheLimit)
{
    {
        // 26,106,108 bytes are 24.9 MB: above a limit of 8 MB the user is asked.
        CacheLimit limit(8LL * 1048576);
        for (const int answer : {IDNO, IDYES}) {
            VlDialogScript script;
            AnswerBox(script, answer, "This would require 24.9Mb memory for a single A4 page.");
            // The result is the user's answer: No returns FALSE and Yes returns TRUE. The figure
            // in the question is 26106108 / 1048576 = 24.897, shown with one decimal as 24.9.
            EXPECT_EQ(CFormWatermarkPanel::CheckPageMemory(300, 3, 24, "This", "Printer PDF Memory Overhead", TRUE),
                      answer == IDYES);
            EXPECT_TRUE(script.Done());
            for (const std::string& e : script.Errors())
                ADD_FAILURE() << e;
        }
    }
    {
        // 32 MB is 33,554,432 bytes, above the 26,106,108 the first call needs, so both calls must
        // return TRUE without asking.
        CacheLimit limit(32LL * 1048576);
        VlDialogScript script; // any box would be a failure
        EXPECT_TRUE(CFormWatermarkPanel::CheckPageMemory(300, 3, 24, "This", "Printer PDF Memory Overhead", TRUE));
        EXPECT_TRUE(CFormWatermarkPanel::CheckPageMemory(72, 0, 24, "This", "Printer PDF Memory Overhead", TRUE));
        EXPECT_TRUE(script.Errors().empty());
    }
}

// ---- Watermark -------------------------------------------------------------------------------

TEST_F(FormPropertiesTest, WatermarkShowsTheSettingsAndOkTakesTheEditsBack)
{
    // A reference into the form itself, not a copy. It fills the settings before the dialog opens
    // and shows what OK stored once Edit has returned.
    CFormPageSettings& s = m_form.m_pageSettings;
    s.m_nWatermarkIsFile = 0;
    s.m_strWatermarkField = "[Picture1]";
    s.m_nAlignment = 1;
    // The stored number is not the order one might guess from the words: 2 is shown as "Tiled",
    // while "Tiled (Whole)" chosen below is stored as 1. Checking both directions pins the numbers
    // that saved forms contain.
    s.m_nTiling = 2;
    s.m_magnification.FromDouble(150);
    s.m_nDpi = 300;
    s.m_fade.FromDouble(50);
    s.m_nPrintColours = 0;
    s.m_nScreenColours = 2;
    s.m_nBleed = 1;
    s.m_nStretch = 0;
    const std::string bitmap = TwoColourBitmap();
    CString caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        caption = TextOf(d);
        EXPECT_TRUE(Checked(d, IDC_WATERMARK_BY_FIELD));
        EXPECT_FALSE(Checked(d, IDC_WATERMARK_BY_FILE));
        EXPECT_STREQ(GetText(d, IDC_WATERMARK_FIELD), "[Picture1]");
        EXPECT_STREQ(Selected(d, IDC_WATERMARK_ALIGN), "North");
        EXPECT_STREQ(Selected(d, IDC_WATERMARK_TILING), "Tiled");
        EXPECT_STREQ(GetText(d, IDC_WATERMARK_MAG), "150%");
        EXPECT_STREQ(GetText(d, IDC_WATERMARK_DPI), "300");
        EXPECT_STREQ(GetText(d, IDC_WATERMARK_FADE), "50%");
        EXPECT_STREQ(Selected(d, IDC_WATERMARK_PRINT_COLOURS), "Black + White");
        EXPECT_STREQ(Selected(d, IDC_WATERMARK_SCREEN_COLOURS), "256 Colours");
        EXPECT_TRUE(Checked(d, IDC_WATERMARK_BLEED));
        EXPECT_FALSE(Checked(d, IDC_WATERMARK_STRETCH));

        // The source and the file are set before the other controls, because which of them are
        // enabled depends on the picture. The two-colour bitmap leaves transparency available for
        // the click further down.
        Click(d, IDC_WATERMARK_BY_FILE);
        SetText(d, IDC_WATERMARK_FILE, bitmap.c_str());
        Choose(d, IDC_WATERMARK_ALIGN, "South-West");
        Choose(d, IDC_WATERMARK_TILING, "Tiled (Whole)");
        // Typed without the percent sign that the box displays, and taken back as 80. The number
        // alone must be accepted as a percentage.
        TypeInto(d, IDC_WATERMARK_MAG, "80");
        TypeInto(d, IDC_WATERMARK_DPI, "96");
        TypeInto(d, IDC_WATERMARK_SHIFT_X, "0.25");
        TypeInto(d, IDC_WATERMARK_FADE, "20");
        // The blanks around the range are deliberate: the form must store "2-3" without them.
        TypeInto(d, IDC_WATERMARK_PAGE_NUMBERS, " 2-3 ");
        Choose(d, IDC_WATERMARK_PRINT_COLOURS, "Full Colour");
        Click(d, IDC_WATERMARK_STRETCH);
        Click(d, IDC_WATERMARK_TRANSPARENT);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Edit(script, 0x2001));
    EXPECT_STREQ(caption, "Watermark");
    EXPECT_EQ(s.m_nWatermarkIsFile, 1);
    EXPECT_STREQ(s.m_strWatermarkFile, bitmap.c_str());
    // Choosing a fixed file must not erase the field code. The source not in use is kept, so the
    // user can switch back to it.
    EXPECT_STREQ(s.m_strWatermarkField, "[Picture1]");
    EXPECT_EQ(s.m_nAlignment, 8);
    EXPECT_EQ(s.m_nTiling, 1);
    EXPECT_DOUBLE_EQ(s.m_magnification.ToDouble(), 80);
    EXPECT_EQ(s.m_nDpi, 96);
    EXPECT_DOUBLE_EQ(s.m_shiftX.ToDouble(), 0.25);
    EXPECT_DOUBLE_EQ(s.m_fade.ToDouble(), 20);
    EXPECT_STREQ(s.m_strPageNumbers, "2-3");
    EXPECT_EQ(s.m_nPrintColours, 3);
    EXPECT_EQ(s.m_nStretch, 1);
    EXPECT_EQ(s.m_nTransparent, 1);
    EXPECT_EQ(m_form.GetCategory(), 7);
    EXPECT_EQ(m_form.GetBoxCount(), 1);
}

TEST_F(FormPropertiesTest, CancelLeavesTheFormAsItWasAndATemplateSaysSo)
{
    const auto before = Snapshot();
    CString caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        caption = TextOf(d);
        // The source, a typed value and a tick box are all changed before Cancel, so an edit
        // written straight into the form by any of these kinds of control would show up in the
        // comparison.
        Click(d, IDC_WATERMARK_BY_FILE);
        TypeInto(d, IDC_WATERMARK_FADE, "70");
        Click(d, IDC_WATERMARK_BLEED);
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    // Flag 0x2000 picks the watermark dialog, and FALSE says the settings belong to a template,
    // which is what puts "Template - " in front of the caption.
    EXPECT_FALSE(Edit(script, 0x2000, FALSE));
    EXPECT_STREQ(caption, "Template - Watermark");
    EXPECT_TRUE(m_form.IsEqual(before.get()));
}

TEST_F(FormPropertiesTest, AFolderAsFixedFileIsRefusedOnlyWhileTheFixedFileIsChosen)
{
    const std::string folder = TempPath("");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_WATERMARK_BY_FILE);
        SetText(d, IDC_WATERMARK_FILE, folder.c_str());
        // This click opens the refusal box, which the script's second step answers before the
        // click returns. The next line therefore sees the dialog after the refusal.
        Click(d, IDOK);
        EXPECT_TRUE(StillOpen(d)) << "a folder was taken as the watermark file";
        // The folder's name is still in the file box, but with the field code as source it is not
        // checked, so OK now succeeds. The last expectation shows that the unused name is stored
        // all the same.
        Click(d, IDC_WATERMARK_BY_FIELD);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    script.AnswerMessageBox(IDOK, "is not a file.");
    EXPECT_TRUE(Edit(script, 0x2001));
    EXPECT_EQ(m_form.m_pageSettings.m_nWatermarkIsFile, 0);
    EXPECT_FALSE(m_form.m_pageSettings.m_strWatermarkFile.IsEmpty());
}

TEST_F(FormPropertiesTest, WhatCanBeSetFollowsTheWatermarksSource)
{
    const std::string bitmap = TwoColourBitmap();
    const std::string jpeg = ColourJpeg();
    const std::string emf = WritePicture("shape.emf", EmptyEnhancedMetafile());
    // The flags are the expected state of the controls for each source. With a field code the
    // picture is not known yet, so everything stays available and there is no preview. A fixed
    // file is judged by its content, and a missing one greys the lot.
    struct Case {
        const char* what;
        bool fixed;
        std::string file;
        bool colour, fade, transparent, dpi, previewed;
    } const cases[] = {
        {"field code", false, bitmap, true, true, true, true, false},
        {"two-colour bitmap", true, bitmap, true, true, true, true, true},
        {"full-colour JPEG", true, jpeg, false, true, false, true, true},
        {"enhanced metafile", true, emf, false, false, false, false, true},
        {"no such file", true, TempPath("missing.bmp"), false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // The file name is filled in for the field code case as well, to show that a name left
            // in the box does not affect the controls while the field is the source.
            SetText(d, IDC_WATERMARK_FILE, c.file.c_str());
            Click(d, c.fixed ? IDC_WATERMARK_BY_FILE : IDC_WATERMARK_BY_FIELD);
            EXPECT_EQ(Enabled(d, IDC_WATERMARK_FIELD), !c.fixed);
            EXPECT_EQ(Enabled(d, IDC_WATERMARK_FILE), c.fixed);
            EXPECT_EQ(Enabled(d, IDC_WATERMARK_COLOUR), c.colour);
            EXPECT_EQ(Enabled(d, IDC_WATERMARK_FADE), c.fade);
            EXPECT_EQ(Enabled(d, IDC_WATERMARK_TRANSPARENT), c.transparent);
            EXPECT_EQ(Enabled(d, IDC_WATERMARK_DPI), c.dpi);
            auto* dlg = dynamic_cast<CFormWatermarkDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            // The preview shows a fixed file's picture only.
            const bool shown = (dlg->m_panel.GetPreview().GetStyle() & WS_VISIBLE) != 0;
            // The preview is judged by its own WS_VISIBLE style bit. IsWindowVisible would also
            // need every parent to be visible, which would make the result depend on how the test
            // run shows its dialogs.
            EXPECT_EQ(shown, c.previewed);
            // Cancelling keeps the form unchanged, so the next case starts from the same settings.
            Click(d, IDCANCEL);
            EndIfStillOpen(d);
        });
        EXPECT_FALSE(Edit(script, 0x2001));
    }
}

TEST_F(FormPropertiesTest, PrintSettingsOnScreenGreyTheScreensOwnAndSpareItsQuestion)
{
    // Both the print and the screen settings would need the 24.9 MB page, far above the 8 MB limit
    // set below. That makes the absence of a second question meaningful.
    m_form.m_pageSettings.m_nDpi = 300;
    m_form.m_pageSettings.m_nPrintColours = 3;
    m_form.m_pageSettings.m_nScreenColours = 3;
    CacheLimit limit(8LL * 1048576);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        EXPECT_TRUE(Enabled(d, IDC_WATERMARK_SCREEN_COLOURS));
        EXPECT_TRUE(Enabled(d, IDC_WATERMARK_SCREEN_SMOOTHING));
        Click(d, IDC_WATERMARK_SCREEN_AS_PRINT);
        EXPECT_FALSE(Enabled(d, IDC_WATERMARK_SCREEN_COLOURS));
        // GW_HWNDPREV gives the sibling just before the list in the dialog's order. It must be
        // greyed together with the list.
        EXPECT_FALSE(d->GetDlgItem(IDC_WATERMARK_SCREEN_COLOURS)->GetWindow(GW_HWNDPREV)->IsWindowEnabled());
        EXPECT_FALSE(Enabled(d, IDC_WATERMARK_SCREEN_SMOOTHING));
        EXPECT_TRUE(Enabled(d, IDC_WATERMARK_PRINT_COLOURS));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    // Only the printer's question: the screen uses the print settings.
    AnswerBox(script, IDYES, "This would require 24.9Mb memory for a single A4 page.");
    EXPECT_TRUE(Edit(script, 0x2001));
    EXPECT_EQ(m_form.m_pageSettings.m_nScreenUsesPrintSettings, 1);
}

TEST_F(FormPropertiesTest, NoToTheMemoryQuestionKeepsTheWatermarkOpen)
{
    m_form.m_pageSettings.m_nDpi = 300;
    m_form.m_pageSettings.m_nPrintColours = 4;
    m_form.m_pageSettings.m_nScreenUsesPrintSettings = 1;
    // Taken after the settings above are in place, so the comparison at the end looks only at what
    // the dialog did.
    const auto before = Snapshot();
    CacheLimit limit(8LL * 1048576);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        // Answering No must bring the user back to the dialog with the edits intact, not close it.
        // Cancel is then needed to leave, which is why Edit returns FALSE.
        EXPECT_TRUE(StillOpen(d));
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    // "Device" prints at the printer's 24 bits, said in the question.
    AnswerBox(script, IDNO, "On a printer with Full Colour this would require 24.9Mb memory");
    EXPECT_FALSE(Edit(script, 0x2001));
    EXPECT_TRUE(m_form.IsEqual(before.get()));
}

// ---- Printer/Paper ---------------------------------------------------------------------------

TEST_F(FormPropertiesTest, PrinterPaperChoosesTheConfigurationWithItsSample)
{
    // Cancel runs first and the configuration is reset on each pass, so the OK pass cannot succeed
    // on something left over from the other.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        m_form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        CString caption, shownConfig, sampleConfig;
        bool noteShown = false;
        CRect portrait, landscape;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            caption = TextOf(d);
            shownConfig = Selected(d, IDC_FORM_PRINTER_CONFIG);
            noteShown = Visible(d, IDC_FORM_NOTE);
            auto* dlg = dynamic_cast<CFormPrinterPaperDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            CFormCanvas* sample = dlg->m_panel.GetSample();
            ASSERT_NE(sample, nullptr);
            EXPECT_EQ(d->GetDlgItem(IDC_FORM_SAMPLE), static_cast<CWnd*>(sample));
            EXPECT_STREQ(TextOf(sample), "Sample");
            // The sample is drawn before its page rectangle is read, so that the rectangle belongs
            // to the configuration now chosen. The same is done again after the choice changes.
            VlRenderWindow(sample);
            portrait = sample->GetPageRect();
            Choose(d, IDC_FORM_PRINTER_CONFIG, "PDF A4 Landscape");
            CDocumentForm shown;
            // The sample's definition text is read into a separate form to find its configuration.
            // While the dialog is open the choice must appear here, and m_form gets it only on OK.
            EXPECT_TRUE(shown.SetFromSettingsString(sample->GetDefinitionText()));
            sampleConfig = shown.m_pageSettings.m_strPrinterConfig;
            VlRenderWindow(sample);
            landscape = sample->GetPageRect();
            Click(d, button);
            EndIfStillOpen(d);
        });
        EXPECT_EQ(Edit(script, 0x1001), button == IDOK);
        EXPECT_STREQ(caption, "Printer/Paper");
        EXPECT_STREQ(shownConfig, "PDF A4");
        EXPECT_TRUE(noteShown);
        EXPECT_STREQ(sampleConfig, "PDF A4 Landscape");
        // A4 is 210 x 297 mm: taller than wide, then wider than tall.
        EXPECT_GT(portrait.Height(), portrait.Width());
        EXPECT_GT(landscape.Width(), landscape.Height());
        EXPECT_STREQ(m_form.m_pageSettings.m_strPrinterConfig, button == IDOK ? "PDF A4 Landscape" : "PDF A4");
    }
}

TEST_F(FormPropertiesTest, PrinterPaperConfigurationsOpensTheOrganiserOnTheChosenOne)
{
    CString preselected, sampleConfig, shownConfig;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The organiser opens and closes inside this click, driven by the second callback. The
        // lines that follow therefore already see the configuration picked there.
        Click(d, IDC_FORM_PRINTER_CONFIGS);
        shownConfig = Selected(d, IDC_FORM_PRINTER_CONFIG);
        auto* dlg = dynamic_cast<CFormPrinterPaperDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        CDocumentForm shown;
        EXPECT_TRUE(shown.SetFromSettingsString(dlg->m_panel.GetSample()->GetDefinitionText()));
        sampleConfig = shown.m_pageSettings.m_strPrinterConfig;
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    script.OnDialog([&](CDialog* d) {
        auto* organiser = dynamic_cast<CListEditorDlg*>(d);
        ASSERT_NE(organiser, nullptr);
        preselected = organiser->GetSelectedName();
        // SelectString searches from the top when given -1 and matches the beginning of an entry.
        // The longer name is unambiguous, whereas "PDF A4" alone would match both entries.
        ASSERT_GE(organiser->m_list.SelectString(-1, "PDF A4 Landscape"), 0);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Edit(script, 0x1001));
    EXPECT_STREQ(preselected, "PDF A4");
    EXPECT_STREQ(shownConfig, "PDF A4 Landscape");
    EXPECT_STREQ(sampleConfig, "PDF A4 Landscape");
    EXPECT_STREQ(m_form.m_pageSettings.m_strPrinterConfig, "PDF A4 Landscape");
}

// "Adjust Margins..." edits the chosen configuration's print margins alone, and the Sample
// then shows the form inside the new margins.
TEST_F(FormPropertiesTest, AdjustMarginsEditsTheMarginsAndTheSampleFollows)
{
    double topBefore = 0, topAfter = 0;
    bool marginsOnly = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<CFormPrinterPaperDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        CFormCanvas* sample = dlg->m_panel.GetSample();
        ASSERT_NE(sample, nullptr);
        VlRenderWindow(sample);
        const CRect page = sample->GetPageRect();
        // The distance is taken as a fraction of the page height, so it can be compared with the
        // paper in inches whatever the size of the sample window.
        topBefore = double(sample->GetBoxScreenRect(0).top - page.top) / page.Height();
        Click(d, IDC_FORM_PRINTER_CONFIG_BUTTON);
        // Handles any messages still waiting after the margins dialog has closed, before the
        // sample is drawn and measured again.
        VlPumpPendingMessages();
        VlRenderWindow(sample);
        const CRect after = sample->GetPageRect();
        topAfter = double(sample->GetBoxScreenRect(0).top - after.top) / after.Height();
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    script.OnDialog([&](CDialog* d) {
        auto* margins = dynamic_cast<CPrinterPaperConfigDlg*>(d);
        ASSERT_NE(margins, nullptr);
        marginsOnly = margins->m_bMarginsOnly;
        TypeInto(d, IDC_MARGIN_TOP, "1.5");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    // Queued third because this question comes only after the margins dialog has opened. The
    // script's steps must stand in the order in which the windows appear.
    AnswerBox(script, IDNO, "normally only really important when printing onto labels");
    // The Printer/Paper dialog is cancelled, yet the new margin must be found in the document
    // below. Margins belong to the shared configuration and are stored at once, not together with
    // the form.
    EXPECT_FALSE(Edit(script, 0x1001));
    EXPECT_TRUE(marginsOnly);
    CPrinterPaperConfig stored;
    ASSERT_TRUE(stored.LoadNamedPrinterPaperConfig(m_doc->GetPrinterPaperConfigs().m_settings, "PDF A4"));
    EXPECT_DOUBLE_EQ(stored.m_topMargin.ToDouble(), 1.5);
    // The box lies 1 in below the print margin: 1.5 in of the page's 11.69 in from its top,
    // then 2.5 in.
    EXPECT_NEAR(topBefore, 1.5 / 11.69, 0.01);
    EXPECT_NEAR(topAfter, 2.5 / 11.69, 0.01);
}

TEST_F(FormPropertiesTest, ATemplatesPrinterPaperShowsItsNoteGreyed)
{
    for (const BOOL forForm : {FALSE, TRUE}) {
        SCOPED_TRACE(forForm ? "form" : "template");
        CString caption;
        // Both flags start at the opposite of what is expected, so the checks fail if the callback
        // never runs.
        bool noteShown = false, noteEnabled = !forForm;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            caption = TextOf(d);
            noteShown = Visible(d, IDC_FORM_NOTE);
            noteEnabled = d->GetDlgItem(IDC_FORM_NOTE)->IsWindowEnabled() != FALSE;
            Click(d, IDCANCEL);
            EndIfStillOpen(d);
        });
        EXPECT_FALSE(Edit(script, 0x1000, forForm));
        EXPECT_STREQ(caption, forForm ? "Printer/Paper" : "Template - Printer/Paper");
        EXPECT_TRUE(noteShown);
        EXPECT_EQ(noteEnabled, forForm != FALSE);
    }
}

// The Sample draws the form's box where the box lies on the paper, white paper around it
// and the button face around the paper.
TEST_F(FormPropertiesTest, TheSampleDrawsTheBoxWhereItLiesOnThePaper)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<CFormPrinterPaperDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        CFormCanvas* sample = dlg->m_panel.GetSample();
        ASSERT_NE(sample, nullptr);
        int width = 0, height = 0;
        std::vector<COLORREF> pixels;
        ASSERT_TRUE(VlGrabWindowPixels(sample, width, height, pixels));
        ASSERT_TRUE(sample->HasLayout());
        // The pixels come as one array, row after row from the top, so a point is found at y *
        // width + x.
        auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; };
        const CRect page = sample->GetPageRect();
        const CRect box = sample->GetBoxScreenRect(0);
        ASSERT_FALSE(page.IsRectEmpty());
        ASSERT_FALSE(box.IsRectEmpty());
        // The box is 2 in of the page's 8.27 in width, 1 in below the printable top: a
        // quarter of the page's width, give or take a pixel of rounding.
        EXPECT_NEAR(double(box.Width()) / page.Width(), 2.0 / 8.27, 0.02);
        EXPECT_NEAR(double(box.Height()) / page.Height(), 1.0 / 11.69, 0.02);
        EXPECT_TRUE(page.PtInRect(box.TopLeft()));
        int marked = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (at(x, y) != RGB(255, 255, 255))
                    ++marked;
        // More than a tenth of the box must differ from white. That leaves room for whatever the
        // box draws, while a few stray pixels would not pass.
        EXPECT_GT(marked, box.Width() * box.Height() / 10) << "nothing drawn in the box";
        // The paper beside the box is white; outside the paper the button face shows.
        EXPECT_EQ(at(page.right - 3, page.bottom - 3), RGB(255, 255, 255));
        EXPECT_EQ(at(box.left, box.bottom + 3), RGB(255, 255, 255));
        // The page fits the window one way; beside it the other way the button face shows.
        ASSERT_TRUE(page.right < width || page.bottom < height);
        // Which side has room to spare depends on the shape of the sample window. The point is
        // taken from the last column or the last row, as far from the paper as possible.
        if (page.right < width)
            EXPECT_EQ(at(width - 1, page.top + 1), GetSysColor(COLOR_BTNFACE));
        else
            EXPECT_EQ(at(page.left + 1, height - 1), GetSysColor(COLOR_BTNFACE));
        // A control taken over by the canvas says which printer and paper the form is on.
        ASSERT_TRUE(sample->AttachDescription(d, IDC_FORM_NOTE, 0, 0));
        // Dropping the layout must also clear the attached control, so that it never describes a
        // form no longer laid out. The next layout fills it again with the same text
        // GetDescription returns.
        sample->InvalidateLayout();
        EXPECT_STREQ(TextOf(d->GetDlgItem(IDC_FORM_NOTE)), "");
        ASSERT_TRUE(sample->LayOutForDisplay());
        const std::string description = TextOf(d->GetDlgItem(IDC_FORM_NOTE)).GetString();
        EXPECT_STREQ(sample->GetDescription(), description.c_str());
        EXPECT_NE(description.find(", portrait, Plain paper"), std::string::npos) << description;
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Edit(script, 0x1001));
}

TEST_F(FormPropertiesTest, ASampleOfAConfigurationTheDatabaseLacksStaysGrey)
{
    CFormCanvas canvas(TRUE);
    canvas.SetMode(kFormCanvasSample, FALSE);
    canvas.Bind(m_doc.get(), kFormCanvasNoRecord);
    m_form.m_pageSettings.m_strPrinterConfig = "Nowhere";
    canvas.ShowDefinitionText(m_form.GetSettingsString(), FALSE);
    EXPECT_FALSE(canvas.LayOutForDisplay());
    // The same canvas must recover when given a configuration that exists. This also shows that
    // the refusal before came from the missing name and not from how the canvas was set up.
    m_form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    canvas.ShowDefinitionText(m_form.GetSettingsString(), FALSE);
    EXPECT_TRUE(canvas.LayOutForDisplay());
    // A printer that is not there: the canvas says why and stays grey.
    CPrinterPaperConfig gone = PdfA4();
    gone.m_strPrinterName = "Old Kennel Laser";
    gone.m_strPortName = "CUPS";
    gone.m_strDriverName = "CUPS";
    m_doc->GetPrinterPaperConfigs().SetAt("Gone", gone.GetSettingsString(), kPrinterPaperConfigIndex);
    m_form.m_pageSettings.m_strPrinterConfig = "Gone";
    canvas.ShowDefinitionText(m_form.GetSettingsString(), FALSE);
    EXPECT_FALSE(canvas.LayOutForDisplay());
    EXPECT_EQ(canvas.GetDescription().Left(2), CString("* "));
    // Something must follow the "* " mark, so that the user gets a reason and not just the mark.
    EXPECT_GT(canvas.GetDescription().GetLength(), 2);
    // Goes back to a configuration that lays out, so the last failure is due to the display mode
    // alone.
    m_form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    canvas.ShowDefinitionText(m_form.GetSettingsString(), FALSE);
    // Without a record only a sample is laid out.
    canvas.SetMode(kFormCanvasDisplay, TRUE);
    EXPECT_FALSE(canvas.LayOutForDisplay());
}

// ---- Page Border and the sheet ---------------------------------------------------------------

TEST_F(FormPropertiesTest, PageBorderTakesAStandardStyle)
{
    // The test uses the style at index 1, so at least two must exist. ASSERT stops the test here,
    // before anything is looked up with that index.
    ASSERT_GT(GetStandardFrameStyleCount(), 1);
    const CString name = GetStandardFrameStyleName(1);
    CString caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        caption = TextOf(d);
        Click(d, IDC_USE_STANDARD);
        Choose(d, IDC_STANDARD_STYLES, name);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Edit(script, 0x4001));
    EXPECT_STREQ(caption, "Page Border");
    // Compares the complete style, so every part of the standard style has to reach the form and
    // not just its name.
    EXPECT_TRUE(m_form.m_pageSettings.m_border.IsEqual(GetStandardFrameStyle(1)));
}

TEST_F(FormPropertiesTest, TheSheetsPagesEditOneCopyCommittedTogetherByOk)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        m_form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        m_form.m_pageSettings.m_nWatermarkIsFile = 0;
        m_form.m_pageSettings.m_strWatermarkField = "";
        const auto before = Snapshot();
        CString caption;
        std::vector<std::string> tabs;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            caption = TextOf(d);
            CPropertySheet* sheet = SheetOf(d);
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                tabs.emplace_back(sheet->GetTabText(i).GetString());
            // The pages are visited out of order, 1 then 0 then 2, and one is left after each
            // edit. An edit that lived only in its page's controls, or a page that wrote back old
            // values, would show in the checks below.
            sheet->SetActivePage(1);
            CWnd* watermark = sheet->GetActivePage();
            TypeInto(watermark, IDC_WATERMARK_FIELD, "[Logo]");
            sheet->SetActivePage(0);
            Choose(sheet->GetActivePage(), IDC_FORM_PRINTER_CONFIG, "PDF A4 Landscape");
            sheet->SetActivePage(2);
            CWnd* border = sheet->GetActivePage();
            Click(border, IDC_USE_STANDARD);
            Choose(border, IDC_STANDARD_STYLES, GetStandardFrameStyleName(1));
            Click(d, button);
            EndIfStillOpen(d);
        });
        // The flag for a single dialog, such as 0x2000 for the watermark, is absent here, and so
        // the sheet with all three pages opens.
        EXPECT_EQ(Edit(script, 0x0001), button == IDOK);
        EXPECT_STREQ(caption, "Form Properties");
        EXPECT_EQ(tabs, (std::vector<std::string>{"&Printer/Paper", "&Watermark", "Page &Border"}));
        if (button == IDOK) {
            EXPECT_STREQ(m_form.m_pageSettings.m_strPrinterConfig, "PDF A4 Landscape");
            EXPECT_STREQ(m_form.m_pageSettings.m_strWatermarkField, "[Logo]");
            EXPECT_TRUE(m_form.m_pageSettings.m_border.IsEqual(GetStandardFrameStyle(1)));
            // The box must survive OK, since only the page settings were edited.
            EXPECT_EQ(m_form.GetBoxCount(), 1);
        } else {
            EXPECT_TRUE(m_form.IsEqual(before.get()));
        }
    }
}

TEST_F(FormPropertiesTest, AFormWithoutPageSettingsSaysItHasNoPropertiesToEdit)
{
    // A kind of form that keeps no properties of its own.
    class CBareForm : public CFormBase {
    public:
        // The overrides add nothing to the base class's own settings string, so the form has no
        // page settings and EditFormProperties runs as the base class defines it.
        void Reset() override { }
        void SaveToString(CString& text) override { text = GetBaseSettingsString(); }
        BOOL LoadFromString(const char* text) override { return SetBaseFromSettingsString(text); }
        int GetFormKind() const override { return 2; }
    };
    CBareForm bare;
    VlDialogScript script;
    AnswerBox(script, IDOK, "This form has no properties to edit.");
    // Called directly because the fixture's Edit works on m_form. Even with the watermark asked
    // for by its flag, the form only shows its message and returns FALSE, as after a cancelled
    // edit.
    EXPECT_FALSE(bare.EditFormProperties(nullptr, "", m_doc.get(), TRUE, 0x2001));
    EXPECT_TRUE(script.Done());
}
