// Printer/paper configurations: their settings string, comparison, the built-in four and
// the list kept with the database.
#include "core/desktop/printer_helpers.h"
#include "core/text/compact_list.h"
#include "database/document/document_lists.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/base/global_memory.h"
#include "platform/drawing/printing.h"
#include "tests/core/archive_bytes.h"
#include "tests/forms/forms_fixture.h"

#include <string>
#include <vector>

namespace {

// Builds configurations in memory, turns them into settings strings and back, and checks which
// strings read and which configurations compare equal. Elements and Encode convert between a
// settings string and a plain vector, so a test can change one element by its index and offer the
// result to SetFromSettingsString. The later tests store such strings by name in a
// CPrinterPaperConfigList and load them through LoadNamedPrinterPaperConfig, before and after
// archiving. NamedPrinter supplies the configuration that does not rest on the system's default
// printer.
class PrinterPaperConfigTest : public FormsTest { };

// A string that does not decode fails the calling test but does not stop it, since the check is an
// EXPECT.
std::vector<std::string> Elements(const CString& settings)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(settings, list, 100));
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.emplace_back(list[i].GetString());
    return out;
}

// The counterpart of Elements. It checks neither the version letter nor the number of elements, so
// the tests can use it to write strings that must be refused.
CString Encode(const std::vector<std::string>& elements)
{
    CStringArray list;
    for (const std::string& e : elements)
        list.Add(e.c_str());
    return EncodeStringList(list);
}

// The tests rely on these positions: 0 is the version letter, 1 to 3 are driver, printer and port,
// 4 is the settings block, 5 the top and 6 the left margin, 16 colour printing and 17 whether the
// orientation may be changed.
const std::vector<std::string> kFresh = {"b", "", "",  "",     "",     "0.5 in", "0.5 in", "0.5 in", "0.5 in",
                                         "f", "", "f", "0 in", "0 in", "0 in",   "0 in",   "t",      "t"};

// A configuration naming a printer, with a settings block of the platform's own form.
CPrinterPaperConfig NamedPrinter()
{
    CPrinterPaperConfig config;
    config.m_strDriverName = "CUPS";
    config.m_strPrinterName = "Kennel Laser";
    config.m_strPortName = "ipp://host/q";
    // A settings string with a printer name but no block is refused, so a configuration that is to
    // survive the round trip needs both.
    const std::vector<BYTE> bytes = VlSaveDevMode(VlDefaultDevMode("Kennel Laser"));
    config.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
    config.m_bLandscape = TRUE;
    config.m_strLabelSheetName = "Avery L7160";
    return config;
}

// Comparing the elements one by one fixes the stored format itself. A round trip alone would still
// pass if writing and reading changed together.
TEST_F(PrinterPaperConfigTest, FreshConfigurationWritesTheEighteenDefaultsAndReadsBackEqual)
{
    CPrinterPaperConfig config;
    EXPECT_EQ(config.m_nPicture, 53);
    EXPECT_EQ(Elements(config.GetSettingsString()), kFresh);
    CPrinterPaperConfig again;
    again.m_bLandscape = TRUE; // reading resets first
    ASSERT_TRUE(again.SetFromSettingsString(config.GetSettingsString()));
    EXPECT_TRUE(again.IsEqual(&config));
}

TEST_F(PrinterPaperConfigTest, VersionLetterAndElementCountMustAgree)
{
    // Layout "a" is layout "b" without its last element. Elements 0 to 16 keep their places, so
    // colour printing is at 16 in both.
    std::vector<std::string> a(kFresh.begin(), kFresh.end() - 1);
    a[0] = "a";
    a[16] = "f"; // colour printing off
    std::vector<std::string> b17(kFresh.begin(), kFresh.end() - 1);
    std::vector<std::string> a18 = kFresh;
    a18[0] = "a";
    std::vector<std::string> c = kFresh;
    c[0] = "c";
    std::vector<std::string> locked = kFresh;
    locked[17] = "f";
    struct Case {
        const char* what;
        std::vector<std::string> elements;
        bool reads;
    } const cases[] = {{"a with 17", a, true},
                       {"b with 17", b17, false},
                       {"a with 18", a18, false},
                       {"letter c", c, false},
                       {"b locked", locked, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CPrinterPaperConfig config;
        // The result is compared with TRUE itself, so another non-zero value would fail.
        EXPECT_EQ(config.SetFromSettingsString(Encode(k.elements)), k.reads ? TRUE : FALSE);
    }
    CPrinterPaperConfig old;
    ASSERT_TRUE(old.SetFromSettingsString(Encode(a)));
    // Seventeen elements have no place for the orientation lock, so an "a" string must load as
    // changeable.
    EXPECT_TRUE(old.m_bOrientationChangeable);
    EXPECT_FALSE(old.m_bColourPrinting);
    CPrinterPaperConfig fixed;
    ASSERT_TRUE(fixed.SetFromSettingsString(Encode(locked)));
    // Element 17 is "f" here, the one difference from a fresh string, so the lock comes from that
    // element.
    EXPECT_FALSE(fixed.m_bOrientationChangeable);
    EXPECT_FALSE(CPrinterPaperConfig().SetFromSettingsString("not a list"));
}

// Each margin is stored with its unit, so a string written under one unit setting reads correctly
// under another. If the current unit were assumed instead, 6.35 would come back as centimetres.
TEST_F(PrinterPaperConfigTest, MarginsWrittenInMillimetresReadBackUnderCentimetres)
{
    UseUnits(1);
    CPrinterPaperConfig config;
    config.m_topMargin.FromDouble(0.25);
    const CString settings = config.GetSettingsString();
    // 0.25 inch times 25.4 is 6.35 mm, and the untouched default of 0.5 inch is 12.7 mm.
    EXPECT_EQ(Elements(settings)[5], "6.35 mm");
    EXPECT_EQ(Elements(settings)[6], "12.7 mm");
    UseUnits(2);
    CPrinterPaperConfig again;
    ASSERT_TRUE(again.SetFromSettingsString(settings));
    EXPECT_DOUBLE_EQ(InchesOf(again.m_topMargin), 0.25);
    EXPECT_DOUBLE_EQ(InchesOf(again.m_leftMargin), 0.5);
    // The unit is chosen anew at each writing: the same half inch, read from "12.7 mm", is now
    // written as 1.27 cm.
    EXPECT_EQ(Elements(again.GetSettingsString())[6], "1.27 cm");
}

// A named printer needs a readable block, and a readable block needs a named printer. A block that
// cannot be read counts as none, so the same damage is fatal for a named printer and harmless for
// the default one.
TEST_F(PrinterPaperConfigTest, PrinterTextsAndSettingsBlockComeTogether)
{
    std::vector<std::string> named = kFresh;
    named[1] = "CUPS";
    named[2] = "Kennel Laser";
    named[3] = "ipp://host/q";
    std::vector<std::string> withBlock = named;
    withBlock[4] = "4:01020aff";
    std::vector<std::string> blockOnly = kFresh;
    blockOnly[4] = "4:01020aff";
    std::vector<std::string> shortBlock = named;
    shortBlock[4] = "4:01020af"; // seven digits for four bytes
    std::vector<std::string> defaultShortBlock = kFresh;
    defaultShortBlock[4] = "4:01020af";
    struct Case {
        const char* what;
        std::vector<std::string> elements;
        bool reads;
    } const cases[] = {{"named, no block", named, false},
                       {"named with block", withBlock, true},
                       {"block without printer", blockOnly, false},
                       {"named, damaged block", shortBlock, false},
                       {"default printer, damaged block", defaultShortBlock, true},
                       {"default printer", kFresh, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CPrinterPaperConfig config;
        EXPECT_EQ(config.SetFromSettingsString(Encode(k.elements)), k.reads ? TRUE : FALSE);
    }
    CPrinterPaperConfig config;
    ASSERT_TRUE(config.SetFromSettingsString(Encode(withBlock)));
    ASSERT_NE(config.m_hDeviceData, nullptr);
    // The block has exactly the four bytes that the text announces, with no rounding up.
    ASSERT_EQ(GlobalSize(config.m_hDeviceData), 4u);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(config.m_hDeviceData));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 4), (std::vector<BYTE>{0x01, 0x02, 0x0A, 0xFF}));
    GlobalUnlock(config.m_hDeviceData);
    // The digits are written in lower case, as they were read, so the element comes back
    // unchanged.
    EXPECT_EQ(Elements(config.GetSettingsString())[4], "4:01020aff");
    CPrinterPaperConfig defaultPrinter;
    ASSERT_TRUE(defaultPrinter.SetFromSettingsString(Encode(defaultShortBlock)));
    // The damaged text leaves no block behind, and the configuration loads as the plain default
    // printer.
    EXPECT_EQ(defaultPrinter.m_hDeviceData, nullptr);
}

// The text is a decimal byte count, a colon and two hexadecimal digits for each byte. Signs,
// blanks and leading zeros are refused, though digits of either case are read.
TEST_F(PrinterPaperConfigTest, SettingsBlockTextIsReadStrictly)
{
    // These two stand on either side of the size limit: 65536 bytes are accepted and 65537
    // refused, although both texts have the right number of digits.
    const std::string big = "65537:" + std::string(2 * 65537, '0');
    const std::string largest = "65536:" + std::string(2 * 65536, 'a');
    struct Case {
        std::string text;
        long long bytes; // -1: refused
    } const cases[] = {{"4:01020aff", 4},
                       {"4:01020AFF", 4},
                       {"0:", -1}, // written as no block at all
                       {"+4:01020aff", -1},
                       {" 4:01020aff", -1},
                       {"4 :01020aff", -1},
                       {"-4:01020aff", -1},
                       {"4:01020afx", -1},
                       {"18446744073709551618:00", -1}, // beyond 64 bits
                       {"9223372036854775809:00", -1},  // twice it wraps to 2 bytes
                       {big, -1},
                       {largest, 65536},
                       {":00", -1},
                       {"04:01020aff", -1}, // would be written back as "4:..."
                       {"004:01020aff", -1},
                       {"401020aff", -1}};
    for (const Case& k : cases) {
        // Only the start of the text goes into the trace, as the largest cases run to more than
        // 130,000 characters.
        SCOPED_TRACE(k.text.substr(0, 40));
        HGLOBAL block = DeviceDataFromText(k.text.c_str());
        if (k.bytes < 0) {
            EXPECT_EQ(block, nullptr);
        } else {
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(GlobalSize(block), static_cast<std::size_t>(k.bytes));
        }
        // The caller owns the returned block. This line also runs for refused texts, where the
        // handle is null.
        FreeGlobalHandle(&block);
    }
}

// The gaps differ in both comparisons, 0.1 against 0.2 inch, and only the flag changes the
// outcome. Gaps left over from an earlier calibration thus do not make two uncalibrated
// configurations differ.
TEST_F(PrinterPaperConfigTest, CalibratedGapsCountOnlyWhenCalibrated)
{
    CPrinterPaperConfig a, b;
    a.m_calibratedTopGap.FromDouble(0.1);
    b.m_calibratedTopGap.FromDouble(0.2);
    EXPECT_TRUE(a.IsEqual(&b));
    a.m_bCalibrated = b.m_bCalibrated = TRUE;
    EXPECT_FALSE(a.IsEqual(&b));
    b.m_calibratedTopGap.FromDouble(0.1);
    EXPECT_TRUE(a.IsEqual(&b));
}

// Each change is made to a new copy of the same base, so a difference cannot come from an earlier
// row. The printer row changes only the case of letters, which must count as a difference.
TEST_F(PrinterPaperConfigTest, EveryFieldTellsConfigurationsApart)
{
    const CPrinterPaperConfig base = NamedPrinter();
    struct Change {
        const char* what;
        void (*apply)(CPrinterPaperConfig&);
    } const changes[] = {
        {"printer", [](CPrinterPaperConfig& c) { c.m_strPrinterName = "kennel laser"; }},
        {"port", [](CPrinterPaperConfig& c) { c.m_strPortName = "ipp://other"; }},
        {"orientation", [](CPrinterPaperConfig& c) { c.m_bLandscape = FALSE; }},
        {"margin", [](CPrinterPaperConfig& c) { c.m_rightMargin.FromDouble(0.4); }},
        {"colour", [](CPrinterPaperConfig& c) { c.m_bColourPrinting = FALSE; }},
        {"labels", [](CPrinterPaperConfig& c) { c.m_strLabelSheetName = "Avery L7159"; }},
        {"lock", [](CPrinterPaperConfig& c) { c.m_bOrientationChangeable = FALSE; }},
        {"block byte",
         [](CPrinterPaperConfig& c) {
             BYTE* bytes = static_cast<BYTE*>(GlobalLock(c.m_hDeviceData));
             // One bit changes while the size stays the same, so only a comparison of the contents
             // finds it. If the copy shared its block with the base, both would change and still
             // compare equal.
             bytes[20] ^= 1;
             GlobalUnlock(c.m_hDeviceData);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        CPrinterPaperConfig copy(base);
        // Equality before the change shows that copying lost nothing, so the inequality below is
        // due to the change alone.
        EXPECT_TRUE(copy.IsEqual(&base));
        change.apply(copy);
        EXPECT_FALSE(copy.IsEqual(&base));
    }
    // A copy owns a block of its own.
    CPrinterPaperConfig copy(base);
    EXPECT_NE(copy.m_hDeviceData, base.m_hDeviceData);
    // Clone returns a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CConfigItemBase> clone(base.Clone());
    EXPECT_TRUE(clone->IsEqual(&base));
}

TEST_F(PrinterPaperConfigTest, DescriptionNamesPrinterOrientationAndPaper)
{
    CPrinterPaperConfig config = NamedPrinter();
    CString text;
    config.GetDescription(text);
    EXPECT_STREQ(text, "Kennel Laser on ipp://host/q, landscape, label paper - Avery L7160");
    // The entry holds name, driver and port in that order. A configuration without a printer name
    // takes its name and port from here when it is described.
    WriteProfileString("windows", "device", "Office Jet,cups,usb://office");
    CPrinterPaperConfig standard;
    standard.GetDescription(text);
    EXPECT_STREQ(text, "Office Jet on usb://office (default), portrait, plain paper");
    // A null value removes the entry, so the made-up printer does not remain the default for later
    // tests.
    WriteProfileString("windows", "device", nullptr);
    CString tip, caption;
    // The last argument selects the wording: 1 gives the texts about margins, 0 the general
    // properties caption.
    standard.GetPropertiesToolTip(tip, "Printer/Paper Configuration", 1);
    standard.GetPropertiesCaption(caption, "Printer/Paper Configuration", 1);
    EXPECT_STREQ(tip, "Click here to alter the print margins.");
    EXPECT_STREQ(caption, "Print Margins");
    standard.GetPropertiesCaption(caption, "Printer/Paper Configuration", 0);
    EXPECT_STREQ(caption, "Printer/Paper Configuration Properties");
}

TEST_F(PrinterPaperConfigTest, BuiltInsAreAddedRepairedAndKept)
{
    CPrinterPaperConfigList list;
    CPrinterPaperConfig mine;
    mine.m_topMargin.FromDouble(1);
    // Three states are set up: Portrait is valid but altered, Labels is unreadable, and Landscape
    // and Envelope are absent. Only the altered one may keep its own content, which the one-inch
    // top margin in the rows below shows.
    list.SetAt("Default-Portrait", mine.GetSettingsString(), 53);
    list.SetAt("Default-Labels", "a2,1,1,xy", 53); // damaged
    AddStandardPrinterPaperConfigs(list, nullptr);
    EXPECT_EQ(list.GetCount(), 4);
    struct Row {
        const char* name;
        BOOL landscape;
        const char* labels;
        BOOL changeable;
        double top;
    } const rows[] = {{"Default-Portrait", FALSE, "", TRUE, 1.0},
                      {"Default-Landscape", TRUE, "", FALSE, 0.5},
                      {"Default-Labels", FALSE, "Avery L7160", TRUE, 0.5},
                      {"Default-Envelope", TRUE, "", TRUE, 0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPrinterPaperConfig config;
        ASSERT_TRUE(config.LoadNamedPrinterPaperConfig(list.m_settings, row.name));
        EXPECT_EQ(config.m_bLandscape, row.landscape);
        EXPECT_STREQ(config.m_strLabelSheetName, row.labels);
        EXPECT_EQ(config.m_bOrientationChangeable, row.changeable);
        EXPECT_DOUBLE_EQ(InchesOf(config.m_topMargin), row.top);
        EXPECT_TRUE(config.UsesDefaultPrinter());
        EXPECT_EQ(list.GetPicture(row.name), 53);
    }
    CPrinterPaperConfig config;
    // Names are matched with their case, and a name that is not found is refused rather than
    // answered with defaults.
    EXPECT_FALSE(config.LoadNamedPrinterPaperConfig(list.m_settings, "default-portrait"));
    EXPECT_FALSE(config.LoadNamedPrinterPaperConfig(list.m_settings, "Unknown"));
    CStringArray readOnly;
    list.GetReadOnlyItemNames(readOnly);
    // The four built-ins are read-only items, yet none of them is listed as fixed.
    EXPECT_EQ(readOnly.GetSize(), 4);
    CStringArray fixed;
    list.GetFixedItemNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 0);
}

TEST_F(PrinterPaperConfigTest, ConfigurationsArchiveAndReloadAndADamagedBlockIsRefused)
{
    CPrinterPaperConfigList list;
    AddStandardPrinterPaperConfigs(list, nullptr);
    const CPrinterPaperConfig kennel = NamedPrinter();
    list.SetAt("Kennel", kennel.GetSettingsString(), 53);
    std::vector<std::string> damaged = Elements(kennel.GetSettingsString());
    damaged[4].pop_back(); // one hexadecimal digit short
    // The list takes the string without checking it. Damage is noticed only when the configuration
    // is loaded by name.
    list.SetAt("Damaged", Encode(damaged), 53);
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { list.Serialize(ar); });

    CPrinterPaperConfigList reloaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { reloaded.Serialize(ar); });
    // Four built-ins, Kennel and Damaged make six: archiving also carries the string that cannot
    // be read.
    EXPECT_EQ(reloaded.GetCount(), 6);
    CPrinterPaperConfig config;
    ASSERT_TRUE(config.LoadNamedPrinterPaperConfig(reloaded.m_settings, "Kennel"));
    // The reloaded block has a handle of its own, so this equality rests on its bytes.
    EXPECT_TRUE(config.IsEqual(&kennel));
    EXPECT_FALSE(config.LoadNamedPrinterPaperConfig(reloaded.m_settings, "Damaged"));
    // Opening the reloaded database keeps what it holds.
    const CString before = [&] {
        CString s;
        reloaded.Lookup("Default-Labels", s);
        return s;
    }();
    // Adding the built-ins a second time must leave a readable entry exactly as stored, because
    // the string is compared and not just the loaded values.
    AddStandardPrinterPaperConfigs(reloaded, nullptr);
    CString after;
    reloaded.Lookup("Default-Labels", after);
    EXPECT_EQ(before, after);
}

} // namespace
