// The check of a database's printer/paper configurations when it is opened: which are
// found invalid, and what an invalid one is reset to.
#include "forms/printing/printer_config_check.h"

#include "database/document/database_doc.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/messages/message_box_dlg.h"
#include "tests/forms/printing/printing_fixture.h"

namespace {

class PrinterConfigCheckTest : public PrintingTest { };

// A database as it stands right after its file was read.
class OpenedDatabase : public CDatabaseDoc {
public:
    using CDatabaseDoc::CheckPrinterConfigs;
};

// A printer that no longer exists, landscape on a label sheet, calibrated, with its own
// settings block and margins.
CPrinterPaperConfig GonePrinter()
{
    CPrinterPaperConfig config;
    config.m_strDriverName = "CUPS";
    config.m_strPrinterName = "Old Kennel Laser";
    config.m_strPortName = "CUPS";
    // The block is built for the missing printer itself, so a repaired configuration that still
    // carried it would be tied to a device that is not there.
    const std::vector<BYTE> bytes = VlSaveDevMode(VlDefaultDevMode("Old Kennel Laser"));
    config.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
    // From here on the values differ from those expected of a new configuration, for example a top
    // margin of 1.25 against 0.5, so that a kept field can be told from a reset one.
    config.m_bLandscape = TRUE;
    config.m_strLabelSheetName = "Avery L7160";
    config.m_bOrientationChangeable = FALSE;
    config.m_bColourPrinting = FALSE;
    config.m_topMargin.FromDouble(1.25);
    config.m_bCalibrated = TRUE;
    config.m_calibratedLeftGap.FromDouble(0.2);
    return config;
}

TEST_F(PrinterConfigCheckTest, ConfigurationsAreCheckedAgainstThePrintersThere)
{
    // The valid column counts only where reads is TRUE; in the last row it is never compared. A
    // missing printer is reported only if there is a default to move to: the same GonePrinter()
    // settings are invalid with PDF as default and valid with an empty device entry.
    struct Case {
        const char* what;
        const char* defaultPrinter; // the profile's device entry
        CString settings;
        BOOL reads, valid;
    } const cases[] = {
        {"the PDF printer by name", "PDF,PDF,FILE:", PdfA4().GetSettingsString(), TRUE, TRUE},
        {"the default printer", "PDF,PDF,FILE:", CPrinterPaperConfig().GetSettingsString(), TRUE, TRUE},
        {"a printer that is gone", "PDF,PDF,FILE:", GonePrinter().GetSettingsString(), TRUE, FALSE},
        {"no default printer to fall back on", "", GonePrinter().GetSettingsString(), TRUE, TRUE},
        {"the default printer names a printer that is gone", "Gone,CUPS,CUPS",
         CPrinterPaperConfig().GetSettingsString(), TRUE, FALSE},
        {"settings that do not read", "PDF,PDF,FILE:", "b,damaged", FALSE, TRUE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each pass replaces the entry left by the one before, so a case does not depend on its
        // place in the table.
        WriteProfileString("windows", "device", k.defaultPrinter);
        // As the main window does when it hears that the printer settings changed.
        PurgePrinterDeviceCache();
        // 7 is neither TRUE nor FALSE, so a result the check never wrote can be told from one it
        // did.
        BOOL valid = 7;
        CString repaired = "untouched";
        EXPECT_EQ(CheckPrinterConfigSettings(k.settings, &valid, &repaired), k.reads);
        if (!k.reads) {
            EXPECT_EQ(valid, 7) << "an unreadable configuration is passed over";
            continue;
        }
        EXPECT_EQ(valid, k.valid);
        // A valid configuration must leave the output string alone. What an invalid one is turned
        // into is covered by the next test.
        if (k.valid) {
            EXPECT_STREQ(repaired, "untouched");
        }
    }
}

TEST_F(PrinterConfigCheckTest, AnInvalidConfigurationMovesToTheDefaultPrinterKeepingItsPaper)
{
    BOOL valid = TRUE;
    CString repaired;
    ASSERT_TRUE(CheckPrinterConfigSettings(GonePrinter().GetSettingsString(), &valid, &repaired));
    ASSERT_FALSE(valid);
    CPrinterPaperConfig config;
    // The repair comes back as settings text, so it is parsed into a fresh object and compared
    // field by field.
    ASSERT_TRUE(config.SetFromSettingsString(repaired));
    EXPECT_TRUE(config.UsesDefaultPrinter());
    EXPECT_STREQ(config.m_strDriverName, "");
    EXPECT_STREQ(config.m_strPortName, "");
    EXPECT_EQ(config.m_hDeviceData, nullptr);
    // Kept: orientation, label sheet and the orientation lock.
    EXPECT_TRUE(config.m_bLandscape);
    EXPECT_STREQ(config.m_strLabelSheetName, "Avery L7160");
    EXPECT_FALSE(config.m_bOrientationChangeable);
    // Everything else is as a new configuration has it: half-inch margins, colour, no
    // calibration.
    EXPECT_DOUBLE_EQ(InchesOf(config.m_topMargin), 0.5);
    // GonePrinter() never sets the left margin, while its top margin goes from 1.25 back to 0.5.
    EXPECT_DOUBLE_EQ(InchesOf(config.m_leftMargin), 0.5);
    EXPECT_TRUE(config.m_bColourPrinting);
    EXPECT_FALSE(config.m_bCalibrated);
    EXPECT_DOUBLE_EQ(InchesOf(config.m_calibratedLeftGap), 0.0);
}

TEST_F(PrinterConfigCheckTest, TheCheckIsTheOneADatabaseRunsOnOpening)
{
    // This must come before CheckPrinterConfigs(), which runs whatever check is installed at that
    // time.
    InstallPrinterConfigCheck();
    OpenedDatabase doc;
    // One invalid and one valid entry show that the check treats them separately: only the first
    // may be reported and rewritten.
    doc.GetPrinterPaperConfigs().SetAt("Mine", GonePrinter().GetSettingsString(), kPrinterPaperConfigIndex);
    doc.GetPrinterPaperConfigs().SetAt("Pdf", PdfA4().GetSettingsString(), kPrinterPaperConfigIndex);
    VlDialogScript script;
    std::string shown;
    // The handler is registered first because the message box opens inside CheckPrinterConfigs(),
    // and the handler has to close it.
    script.OnDialog([&](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        // The text is copied out so that it can be compared after the box has closed.
        shown = box->m_strText.GetString();
        box->EndDialog(IDOK);
    });
    doc.CheckPrinterConfigs();
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(script.Done());
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and leaves the rest of the message open. The blank line straight after "Mine" also proves
    // that "Pdf" is not in the list.
    EXPECT_EQ(shown.rfind("The following printer/paper configuration(s) were found to be invalid:\n- Mine.\n\n", 0), 0u)
        << shown;
    CString settings;
    CPrinterPaperConfig mine, pdf;
    // The repair has to be stored in the document under the same name, not just reported.
    ASSERT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Mine", settings));
    ASSERT_TRUE(mine.SetFromSettingsString(settings));
    EXPECT_TRUE(mine.UsesDefaultPrinter());
    ASSERT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Pdf", settings));
    // The text itself is compared, so even a rewrite with an equivalent but differently written
    // setting would fail.
    EXPECT_STREQ(settings, PdfA4().GetSettingsString());
    // The installed check outlives the document, so it is removed here to keep it from later
    // tests.
    SetPrinterConfigCheck(nullptr);
}

} // namespace
