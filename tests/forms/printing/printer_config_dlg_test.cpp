// The printer/paper configuration dialog, its margins-only form and the printer
// calibration, driven headless as a user would; and the smallest margins worked by hand.
#include "forms/printing/printer_config_dlg.h"

#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "platform/base/global_memory.h"
#include "platform/files/process.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/printing/printing_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <fstream>
#include <iterator>

using namespace vl::testing;

namespace {

// Two labels of 3 x 1 in side by side, the first 0.6 in from the left edge and 0.2 in from
// the top, 3.5 in apart.
constexpr char kTwoLabels[] = "Two Across";
// After the first two entries the list holds top offset, left offset, row pitch, column pitch,
// label height, label width, columns and rows. Height comes before width and columns before rows,
// so "1", "3", "2", "1" means labels 1 in high and 3 in wide, two columns, one row.
CString TwoLabelsSettings()
{
    CStringArray list;
    for (const char* e : {"a", "Two address labels", "0.2", "0.6", "1", "3.5", "1", "3", "2", "1"})
        list.Add(e);
    return EncodeStringList(list);
}

// Gives each test a fresh document that knows the two-across sheet. The tests queue handlers on a
// VlDialogScript in the order the dialogs will open, then call EditProperties, which runs them
// while it is modal.
class PrinterConfigDlgTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        InstallPrinterPaperConfigs();
        doc = std::make_unique<CDatabaseDoc>();
        doc->GetLabelSheetTypes().SetAt(kTwoLabels, TwoLabelsSettings(), 0);
    }
    void TearDown() override
    {
        // The document goes before the base fixture is torn down. Left to the member's destructor,
        // it would outlive TearDown.
        doc.reset();
        PrintingTest::TearDown();
    }
    // Null when the dialog is of another type.
    static CPrinterPaperConfigDlg* Dlg(CDialog* d) { return dynamic_cast<CPrinterPaperConfigDlg*>(d); }
    static bool Checked(CDialog* d, int id) { return d->IsDlgButtonChecked(id) != 0; }
    // A control that does not exist counts as disabled, so a false result alone does not prove
    // that the control is there.
    static bool Enabled(CDialog* d, int id) { return d->GetDlgItem(id) && d->GetDlgItem(id)->IsWindowEnabled(); }
    // The gaps are in inches, in the order left, top, right, bottom. The rest of the configuration
    // stays as PdfA4() makes it.
    static CPrinterPaperConfig Calibrated(double left, double top, double right, double bottom)
    {
        CPrinterPaperConfig config = PdfA4();
        // Without calibration the smallest margins come from the driver's gaps, as the first case
        // of SmallestMarginsByHand shows.
        config.m_bCalibrated = TRUE;
        config.m_calibratedLeftGap.FromDouble(left);
        config.m_calibratedTopGap.FromDouble(top);
        config.m_calibratedRightGap.FromDouble(right);
        config.m_calibratedBottomGap.FromDouble(bottom);
        return config;
    }
    std::unique_ptr<CDatabaseDoc> doc;
};

// The program's own message boxes are dialogs: the next one must say the text, and gets
// the answer.
void AnswerBox(VlDialogScript& script, int answer, const std::string& expected)
{
    // The answer and the text are captured by value: the handler runs after AnswerBox has
    // returned, when a string made from a literal in the call no longer exists.
    script.OnDialog([answer, expected](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        if (!box) {
            ADD_FAILURE() << "no message box where \"" << expected << "\" was expected";
            // An unexpected dialog is still closed, so that its modal loop ends and the test goes
            // on to report the failure.
            d->EndDialog(IDCANCEL);
            return;
        }
        const std::string text = box->m_strText.GetString();
        // A part of the message is enough, so callers can pass just the words that tell one box
        // from another.
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        box->EndDialog(answer);
    });
}

// Pieces of the question OK asks when the printer was not calibrated while the dialog was open.
// With a label sheet chosen the labels wording appears, on plain paper the plain one.
constexpr char kCalibrateQuestion[] = "You have not calibrated the printer";
constexpr char kLabelsWording[] = "especially important when printing labels";
constexpr char kPlainWording[] = "normally only really important when printing onto labels";

TEST_F(PrinterConfigDlgTest, ValuesGoInAndOKBringsThemOutWhileCancelChangesNothing)
{
    // Both rounds make the same edits and differ just in the closing button, so any difference in
    // the result is due to OK or Cancel.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        CPrinterPaperConfig config = PdfA4();
        const CPrinterPaperConfig before(config);
        // Each flag starts as the opposite of what is expected below, so a handler that never ran
        // cannot pass for a correct dialog.
        struct Shown {
            bool specific = false, defaultButton = true, listEnabled = false, plain = false, comboEnabled = true;
            bool portrait = false, colour = false, setupEnabled = false;
            std::string printer, defaultName, top, left, right, bottom, description, caption;
        } shown;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CPrinterPaperConfigDlg* dlg = Dlg(d);
            // A failed ASSERT returns from the handler alone; the test body carries on after
            // EditProperties.
            ASSERT_NE(dlg, nullptr);
            // The opening state is read in full before the first click, because the clicks further
            // down change some of the same controls.
            shown.specific = Checked(d, IDC_PRINTER_SPECIFIC);
            shown.defaultButton = Checked(d, IDC_PRINTER_DEFAULT);
            shown.listEnabled = Enabled(d, IDC_PRINTER_LIST);
            shown.setupEnabled = Enabled(d, IDC_PRINTER_SETUP);
            shown.printer = dlg->m_printerList.GetSelectedText().GetString();
            shown.defaultName = GetText(d, IDC_PRINTER_DEFAULT_NAME).GetString();
            shown.plain = Checked(d, IDC_PAPER_PLAIN);
            shown.comboEnabled = Enabled(d, IDC_PAPER_LABEL_TYPE);
            shown.portrait = Checked(d, IDC_PAPER_PORTRAIT);
            shown.colour = Checked(d, IDC_COLOUR_PRINTING);
            shown.top = GetText(d, IDC_MARGIN_TOP).GetString();
            shown.left = GetText(d, IDC_MARGIN_LEFT).GetString();
            shown.right = GetText(d, IDC_MARGIN_RIGHT).GetString();
            shown.bottom = GetText(d, IDC_MARGIN_BOTTOM).GetString();
            CString caption;
            d->GetWindowText(caption);
            shown.caption = caption.GetString();
            // Landscape on the two-across labels, a 1 inch top margin, no colour.
            Click(d, IDC_PAPER_LANDSCAPE);
            // The sheet list is disabled while plain paper is chosen, so the labels button is
            // clicked before a sheet is selected.
            Click(d, IDC_PAPER_LABELS);
            dlg->m_labelCombo.SelectText(kTwoLabels, -1);
            // Selecting a combo box entry from code sends no CBN_SELCHANGE in Windows. It is sent
            // by hand, as a user's choice would cause it, so that the dialog has reacted before
            // the description is read.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAPER_LABEL_TYPE, CBN_SELCHANGE),
                           LPARAM(dlg->m_labelCombo.GetSafeHwnd()));
            shown.description = GetText(d, IDC_PAPER_LABEL_DESCRIPTION).GetString();
            // A number without a unit is taken as inches here: "1" comes out as 1.0 in below.
            TypeInto(d, IDC_MARGIN_TOP, "1");
            Click(d, IDC_COLOUR_PRINTING);
            Click(d, button);
        });
        // Cancel asks nothing. With OK the labels wording is due although the configuration came
        // in on plain paper, since the choice made in the dialog counts. No declines the
        // calibration and OK still goes through.
        if (button == IDOK)
            AnswerBox(script, IDNO, kLabelsWording);
        EXPECT_EQ(config.EditProperties(nullptr, "'Whelping Labels' Printer/Paper Configuration Properties", FALSE,
                                        doc.get(), 0),
                  button == IDOK);
        // The text after << is evaluated just when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(shown.caption, "'Whelping Labels' Printer/Paper Configuration Properties");
        EXPECT_TRUE(shown.specific);
        EXPECT_FALSE(shown.defaultButton);
        EXPECT_TRUE(shown.listEnabled);
        EXPECT_TRUE(shown.setupEnabled);
        EXPECT_EQ(shown.printer, "PDF on FILE:");
        EXPECT_EQ(shown.defaultName, "Currently PDF on FILE:");
        EXPECT_TRUE(shown.plain);
        EXPECT_FALSE(shown.comboEnabled);
        EXPECT_TRUE(shown.portrait);
        EXPECT_TRUE(shown.colour);
        EXPECT_EQ(shown.top, "0.5 in");
        EXPECT_EQ(shown.left, "0.5 in");
        EXPECT_EQ(shown.right, "0.5 in");
        EXPECT_EQ(shown.bottom, "0.5 in");
        // The description gives width before height, the reverse of their order in the settings
        // list.
        EXPECT_EQ(shown.description, "Two address labels, 2 column(s), 1 row(s), 3 in x 1 in");
        if (button == IDCANCEL) {
            // The whole configuration is compared, so a change to a field that has no check of its
            // own here would show too.
            EXPECT_TRUE(config.IsEqual(&before));
            continue;
        }
        EXPECT_STREQ(config.m_strPrinterName, "PDF");
        EXPECT_STREQ(config.m_strPortName, "FILE:");
        EXPECT_STREQ(config.m_strDriverName, "PDF");
        EXPECT_NE(config.m_hDeviceData, nullptr);
        EXPECT_TRUE(config.m_bLandscape);
        EXPECT_STREQ(config.m_strLabelSheetName, kTwoLabels);
        EXPECT_DOUBLE_EQ(InchesOf(config.m_topMargin), 1.0);
        // The left margin was not typed into and keeps its 0.5 in, while the top one changed.
        EXPECT_DOUBLE_EQ(InchesOf(config.m_leftMargin), 0.5);
        EXPECT_FALSE(config.m_bColourPrinting);
        EXPECT_FALSE(config.m_bCalibrated);
    }
}

// The warning comes before the dialog, which then opens with the default printer chosen and the
// printer list disabled. OK stores that choice as empty names and no device data, so the
// configuration follows the system's default from then on.
TEST_F(PrinterConfigDlgTest, APrinterThatIsGoneRevertsToTheDefaultPrinter)
{
    CPrinterPaperConfig config = PdfA4();
    config.m_strPrinterName = "Old Kennel Laser";
    config.m_strPortName = "CUPS";
    config.m_strDriverName = "CUPS";
    bool defaultChecked = false, listEnabled = true;
    VlDialogScript script;
    AnswerBox(script, IDOK, "Printer 'Old Kennel Laser' on 'CUPS' doesn't appear to be valid on this "
                                  "computer.\n\nReverting to default printer.");
    script.OnDialog([&](CDialog* d) {
        defaultChecked = Checked(d, IDC_PRINTER_DEFAULT) && !Checked(d, IDC_PRINTER_SPECIFIC);
        listEnabled = Enabled(d, IDC_PRINTER_LIST);
        Click(d, IDOK);
    });
    AnswerBox(script, IDNO, kPlainWording);
    ASSERT_TRUE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(defaultChecked);
    EXPECT_FALSE(listEnabled);
    EXPECT_TRUE(config.UsesDefaultPrinter());
    EXPECT_STREQ(config.m_strDriverName, "");
    EXPECT_STREQ(config.m_strPortName, "");
    EXPECT_EQ(config.m_hDeviceData, nullptr);
}

// A printer that has gone: the margins cannot be checked against it, which OK says; Yes
// keeps the margins as typed, No leaves the dialog open.
TEST_F(PrinterConfigDlgTest, ThePrintMarginsFormKeepsTheMarginsOfAGonePrinterAfterAWarning)
{
    // Both rounds get the same three boxes: the invalid printer before the dialog opens, then the
    // calibration question and the warning, both raised by OK.
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        CPrinterPaperConfig config = PdfA4();
        config.m_strPrinterName = "Old Kennel Laser";
        config.m_strPortName = "CUPS";
        config.m_strDriverName = "CUPS";
        const CPrinterPaperConfig before(config);
        VlDialogScript script;
        AnswerBox(script, IDOK, "doesn't appear to be valid on this computer");
        bool stayed = false;
        script.OnDialog([&](CDialog* d) {
            EXPECT_TRUE(Dlg(d)->m_bMarginsOnly);
            TypeInto(d, IDC_MARGIN_LEFT, "0.75");
            // OK asks about calibration, then warns that the margins cannot be checked.
            Click(d, IDOK);
            // Click returns after both boxes have been answered, so the dialog's state now shows
            // what the last answer did. After Yes it has ended; after No it is still modal and
            // must be cancelled, or EditProperties would not return.
            stayed = d->GetSafeHwnd() && d->ContinueModal();
            if (stayed)
                Click(d, IDCANCEL);
        });
        AnswerBox(script, IDNO, kPlainWording);
        AnswerBox(script, answer, "Unable to determine printer information: ");
        // The last argument, 1, opens the margins-only form; the other tests pass 0 for the full
        // dialog.
        const BOOL ok = config.EditProperties(nullptr, "Print Margins", FALSE, doc.get(), 1);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        if (answer == IDYES) {
            EXPECT_TRUE(ok);
            EXPECT_FALSE(stayed);
            EXPECT_DOUBLE_EQ(InchesOf(config.m_leftMargin), 0.75);
            // Unlike the full dialog, this form does not replace a missing printer with the
            // default one.
            EXPECT_STREQ(config.m_strPrinterName, "Old Kennel Laser") << "the gone printer is kept";
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(stayed);
            EXPECT_TRUE(config.IsEqual(&before));
        }
    }
}

// A default printer is required even though this configuration names the PDF printer itself. The
// one box is all that opens, and the call fails with the configuration untouched.
TEST_F(PrinterConfigDlgTest, WithoutADefaultPrinterTheDialogDoesNotOpen)
{
    // Windows keeps the default printer in the "device" entry of the "windows" section; an empty
    // value means there is none.
    WriteProfileString("windows", "device", "");
    CPrinterPaperConfig config = PdfA4();
    const CPrinterPaperConfig before(config);
    VlDialogScript script;
    AnswerBox(script, IDOK, "There does not appear to be a default printer configured for your computer");
    EXPECT_FALSE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(config.IsEqual(&before));
}

// The upper limit itself is allowed: 10 passes and 10.01 does not. The eleven-digit number is
// refused with a different message, as no valid measurement at all, instead of as one out of
// range.
TEST_F(PrinterConfigDlgTest, MarginsAreHeldBetweenZeroAndTenInches)
{
    struct Case {
        const char* typed;
        bool accepted;
    } const cases[] = {{"10", true}, {"10.01", false}, {"-0.1", false}, {"99999999999", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        CPrinterPaperConfig config = PdfA4();
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            TypeInto(d, IDC_MARGIN_BOTTOM, k.typed);
            Click(d, IDOK);
            // A refused value leaves the dialog open, so the handler has to close it.
            if (!k.accepted)
                Click(d, IDCANCEL);
        });
        // The margins are checked before the calibration question, so a refused value gets one
        // message and no question. That message is a plain message box, not the program's own
        // dialog, and is answered through AnswerMessageBox.
        if (k.accepted)
            AnswerBox(script, IDNO, kPlainWording);
        else
            script.AnswerMessageBox(IDOK, std::string(k.typed) == "99999999999"
                                              ? "Invalid measurement"
                                              : "A measurement between 0 in and 10 in is expected.");
        EXPECT_EQ(config.EditProperties(nullptr, "", FALSE, doc.get(), 0), k.accepted);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        // A refused value leaves the original 0.5 in. The accepted 10 in still fits: with 0.5 in
        // at the top, 1.19 in of the 11.69 in A4 page remain.
        EXPECT_DOUBLE_EQ(InchesOf(config.m_bottomMargin), k.accepted ? 10.0 : 0.5);
    }
}

TEST_F(PrinterConfigDlgTest, SmallestMarginsByHand)
{
    struct Case {
        const char* what;
        CPrinterPaperConfig config;
        const char* labels;
        // In the same order as the arguments of Calibrated.
        double left, top, right, bottom;
    } const cases[] = {
        // The PDF printer's driver reports no unprintable gaps.
        {"uncalibrated plain paper: the driver's gaps", PdfA4(), "", 0, 0, 0, 0},
        {"calibrated plain paper: the calibrated gaps", Calibrated(0.2, 0.3, 0.25, 0.4), "", 0.2, 0.3, 0.25, 0.4},
        // Left 0.25 - 0.6 and right 0 - (space) are negative: 0. Top 0.5 - 0.2 = 0.3. The
        // single row leaves more than the 0.1 gap at the bottom.
        {"labels: the gap less the sheet's own space", Calibrated(0.25, 0.5, 0, 0.1), kTwoLabels, 0, 0.3, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases are const, and the sheet name still has to be set, so each round works on a
        // copy.
        CPrinterPaperConfig config = k.config;
        config.m_strLabelSheetName = k.labels;
        SmallestMargins m;
        ASSERT_TRUE(ComputeSmallestMargins(doc.get(), config, m));
        EXPECT_NEAR(InchesOf(m.left), k.left, 1e-8);
        EXPECT_NEAR(InchesOf(m.top), k.top, 1e-8);
        EXPECT_NEAR(InchesOf(m.right), k.right, 1e-8);
        EXPECT_NEAR(InchesOf(m.bottom), k.bottom, 1e-8);
    }
}

// The same unknown sheet fails at two different steps. With a document the printer device cannot
// be set up; without one it opens on plain paper and the later lookup of the sheet fails. Each
// block has its own script, so the two boxes cannot be confused.
TEST_F(PrinterConfigDlgTest, SmallestMarginsFailWithTheirReason)
{
    CPrinterPaperConfig config = PdfA4();
    config.m_strLabelSheetName = "No Such Sheet";
    SmallestMargins m;
    {
        VlDialogScript script;
        AnswerBox(script, IDOK, "Unable to determine printer information: invalid/unknown label sheet type "
                                      "'No Such Sheet'");
        EXPECT_FALSE(ComputeSmallestMargins(doc.get(), config, m));
        EXPECT_TRUE(script.Done());
    }
    {
        // Without a database the device prints on plain paper, but the sheet is unknown.
        VlDialogScript script;
        AnswerBox(script, IDOK, "Unable to determine details of label type 'No Such Sheet'");
        EXPECT_FALSE(ComputeSmallestMargins(nullptr, config, m));
        EXPECT_TRUE(script.Done());
    }
}

// On calibrated plain paper the button puts the four gaps straight into the margin edits in place
// of their 0.5 in. Cancel then avoids the calibration question and discards the values.
TEST_F(PrinterConfigDlgTest, UseSmallestMarginsFillsTheEdits)
{
    CPrinterPaperConfig config = Calibrated(0.2, 0.3, 0.25, 0.4);
    std::vector<std::string> edits;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_SMALLEST_MARGINS);
        for (int id : {IDC_MARGIN_LEFT, IDC_MARGIN_TOP, IDC_MARGIN_RIGHT, IDC_MARGIN_BOTTOM})
            edits.emplace_back(GetText(d, id).GetString());
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(edits, (std::vector<std::string>{"0.2 in", "0.3 in", "0.25 in", "0.4 in"}));
}

// The calibration dialog opens inside the click on its button, so the second handler runs to its
// end before the first one goes on to OK. OK then checks the margins against the gaps just typed.
TEST_F(PrinterConfigDlgTest, CalibratingInTheDialogSparesTheQuestionAndAMarginInsideAGapIsAsked)
{
    CPrinterPaperConfig config = PdfA4();
    std::vector<std::string> gapsShown;
    std::string reported;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_MARGIN_TOP, "0.4");
        Click(d, IDC_CALIBRATE_PRINTER);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        // The gaps are read before anything is typed, to catch the values the dialog opens with.
        for (int id : {IDC_GAP_LEFT, IDC_GAP_TOP, IDC_GAP_RIGHT, IDC_GAP_BOTTOM})
            gapsShown.emplace_back(GetText(d, id).GetString());
        reported = GetText(d, IDC_CALIBRATION_REPORTED).GetString();
        TypeInto(d, IDC_GAP_LEFT, "0.25");
        // The one gap wider than its margin; the other three lie within 0.5 in margins.
        TypeInto(d, IDC_GAP_TOP, "0.5");
        TypeInto(d, IDC_GAP_RIGHT, "0.1");
        TypeInto(d, IDC_GAP_BOTTOM, "0.2");
        Click(d, IDOK);
    });
    // No calibration question: the printer was calibrated in this dialog. The top gap of
    // 0.5 in is wider than the 0.4 in margin.
    AnswerBox(script, IDYES, "One or more of the margins may result in an attempt to print beyond the "
                                   "printable area of the page.\n\nDo you wish to continue anyway?");
    ASSERT_TRUE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    // A first calibration shows what the driver reports: no gaps on the PDF printer.
    EXPECT_EQ(gapsShown, (std::vector<std::string>{"0 in", "0 in", "0 in", "0 in"}));
    EXPECT_EQ(reported, "The printer driver software installed on your computer has reported that the unprintable "
                        "gaps should be as follows: left 0 in, top 0 in, right 0 in, bottom 0 in.");
    EXPECT_TRUE(config.m_bCalibrated);
    EXPECT_DOUBLE_EQ(InchesOf(config.m_calibratedLeftGap), 0.25);
    EXPECT_DOUBLE_EQ(InchesOf(config.m_calibratedTopGap), 0.5);
    EXPECT_DOUBLE_EQ(InchesOf(config.m_calibratedRightGap), 0.1);
    EXPECT_DOUBLE_EQ(InchesOf(config.m_calibratedBottomGap), 0.2);
    // Yes accepts the margin as typed; it is not widened to the 0.5 in gap.
    EXPECT_DOUBLE_EQ(InchesOf(config.m_topMargin), 0.4);

    // Opened again, the calibrated configuration is asked about once more.
    VlDialogScript again;
    // Both boxes are answered No, which keeps the dialog open after OK, so Cancel has to close it.
    again.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    // What spares the question is calibrating while the dialog is open, not the stored calibrated
    // flag. The stored gaps still count, so the 0.4 in top margin is questioned again.
    AnswerBox(again, IDNO, kCalibrateQuestion);
    AnswerBox(again, IDNO, "One or more of the margins");
    EXPECT_FALSE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
    EXPECT_TRUE(again.Done());
}

// Yes to the question opens the calibration dialog from within OK. Cancelling it makes OK fail and
// leaves the main dialog open, which is why the first handler clicks Cancel after OK.
TEST_F(PrinterConfigDlgTest, CancelledCalibrationFailsOKAndChangesNothing)
{
    CPrinterPaperConfig config = PdfA4();
    config.m_strLabelSheetName = kTwoLabels;
    const CPrinterPaperConfig before(config);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    AnswerBox(script, IDYES, kLabelsWording);
    script.OnDialog([&](CDialog* d) { Click(d, IDCANCEL); });
    EXPECT_FALSE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(config.IsEqual(&before));
}

// The orientation still shows which way the page lies, but the user cannot change it.
TEST_F(PrinterConfigDlgTest, FixedOrientationShowsWithBothButtonsDisabled)
{
    CPrinterPaperConfig config = PdfA4(TRUE);
    config.m_bOrientationChangeable = FALSE;
    bool landscape = false, portraitEnabled = true, landscapeEnabled = true;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        landscape = Checked(d, IDC_PAPER_LANDSCAPE) && !Checked(d, IDC_PAPER_PORTRAIT);
        portraitEnabled = Enabled(d, IDC_PAPER_PORTRAIT);
        landscapeEnabled = Enabled(d, IDC_PAPER_LANDSCAPE);
        Click(d, IDCANCEL);
    });
    // The result is not checked, as the handler cancels; the test is about the state of the
    // buttons.
    config.EditProperties(nullptr, "", FALSE, doc.get(), 0);
    EXPECT_TRUE(landscape);
    EXPECT_FALSE(portraitEnabled);
    EXPECT_FALSE(landscapeEnabled);
}

TEST_F(PrinterConfigDlgTest, TheTestPageCarriesItsInstructions)
{
    const std::string pdf = TempPath("calibration.pdf");
    CPrinterPaperConfig config = PdfA4();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_CALIBRATE_PRINTER);
        Click(d, IDCANCEL);
    });
    script.OnDialog([&](CDialog* d) {
        auto* calibration = dynamic_cast<CCalibratePrinterDlg*>(d);
        ASSERT_NE(calibration, nullptr);
        ASSERT_NE(calibration->m_pHeldDevice, nullptr);
        // The calibration dialog already holds its printer device when the handler runs. The
        // output path must be set before the test page is printed, so that the PDF lands in the
        // temporary file read below.
        calibration->m_pHeldDevice->m_strOutputPath = pdf.c_str();
        Click(d, IDC_PRINT_TEST_PAGE);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(config.EditProperties(nullptr, "", FALSE, doc.get(), 0));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    // Checked before the skip, so that printing the page is tested even where pdftotext is
    // missing.
    ASSERT_TRUE(std::ifstream(pdf).good());
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext read nothing from " << pdf;
    for (const char* expected : {"You should see two black rectangles", "Use a ruler to measure"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

// Follows an edit through the list: EditItem opens the dialog on the named entry and, after OK,
// the new values are in that entry's settings string. Parsing the string again shows that the
// margin survived storage.
TEST_F(PrinterConfigDlgTest, TheOrganiserEditsAConfigurationThroughTheDialog)
{
    CPrinterPaperConfigList& list = doc->GetPrinterPaperConfigs();
    // Puts the built-in entries in the list, among them the "Default-Portrait" edited below.
    list.FillDefaults(doc.get());
    EXPECT_TRUE(list.HasEditor(doc.get()));
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_MARGIN_LEFT, "0.75");
        Click(d, IDOK);
    });
    AnswerBox(script, IDNO, kPlainWording);
    EXPECT_TRUE(list.EditItem("Default-Portrait", nullptr, doc.get(), 0));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    CString settings;
    ASSERT_TRUE(list.Lookup("Default-Portrait", settings));
    CPrinterPaperConfig edited;
    ASSERT_TRUE(edited.SetFromSettingsString(settings));
    EXPECT_DOUBLE_EQ(InchesOf(edited.m_leftMargin), 0.75);
    EXPECT_FALSE(edited.m_bLandscape);
}

} // namespace
