// The accounting settings every database carries in its header: their nine bytes, the
// refusals of a damaged sub-object, the comparison the Setup dialog makes and the invoice
// counter.
#include "shell/file_header.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Closing the archive flushes its buffer into the memory file. Only after that is the file's
// length the full count of bytes, which is why the archive has a block of its own.
std::vector<BYTE> Write(AccountingSettings& settings)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        settings.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Lets whatever Serialize throws through to the caller. The settings come in by reference, so a
// test can still look at what a failed load left in them.
void Read(const std::vector<BYTE>& bytes, AccountingSettings& settings)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing leaves the position at the end, where the archive would find nothing to load.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    settings.Serialize(ar);
}

// Differs from the reset values in every field it sets, so a reset or a failed load that leaves a
// field alone shows up in a comparison.
AccountingSettings Changed()
{
    AccountingSettings s;
    s.autoNumber = FALSE;
    s.nextNumber = 731;
    s.flag = TRUE;
    s.vatNumber = "GB 123";
    return s;
}

} // namespace

TEST(AccountingSettings, ResetSettingsAreNineBytes)
{
    AccountingSettings settings = Changed();
    settings.Reset();
    // Two bytes of version, numbering on, the next number 1 with its low byte first, the flag off,
    // and a zero length for the empty VAT number: 2 + 1 + 4 + 1 + 1 = 9.
    const std::vector<BYTE> expected{0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Write(settings), expected);
}

TEST(AccountingSettings, ChangedSettingsReadBack)
{
    AccountingSettings written = Changed();
    written.nextNumber = -5;
    const std::vector<BYTE> bytes = Write(written);
    // version, auto, next (-5 as two's complement), VAT, length 6, "GB 123"
    const std::vector<BYTE> expected{0x00, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0x01,
                                     0x06, 'G',  'B',  ' ',  '1',  '2',  '3'};
    EXPECT_EQ(bytes, expected);
    AccountingSettings read;
    Read(bytes, read);
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_EQ(read.nextNumber, -5);
}

TEST(AccountingSettings, AnotherVersionIsRefusedAndLeavesResetSettings)
{
    AccountingSettings settings = Changed();
    std::vector<BYTE> bytes = Write(settings);
    // The low byte of the version. The changed value, 1, is also what the exception must carry as
    // its sub-code.
    bytes[0] = 1;
    // Starts away from the defaults, so the last check proves that the refused load reset the
    // object and did not merely leave it untouched.
    AccountingSettings read = Changed();
    try {
        Read(bytes, read);
        FAIL() << "read without complaint";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 10008);
        EXPECT_EQ(e.m_nSubCode, 1);
    }
    EXPECT_TRUE(read.IsEqual(AccountingSettings()));
}

TEST(AccountingSettings, AVatNumberLongerThanTheFileIsRefused)
{
    struct Case {
        const char* what;
        std::vector<BYTE> tail; // after the eight bytes before the length
    };
    // A length below 255 takes one byte; 0xFF announces a word, and a word of 0xFFFF announces a
    // double word. The cases claim 32 characters with 2 present, 4096 with 1 present, and
    // 4294967293 with none.
    const Case cases[] = {
        {"one-byte length past the end", {0x20, 'A', 'B'}},
        {"word length past the end", {0xFF, 0x00, 0x10, 'A'}},
        {"double word length of 4 GB", {0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These eight bytes are valid and carry next number 7 and a set flag, so a load that kept
        // them after failing on the text would differ from the defaults.
        std::vector<BYTE> bytes{0x00, 0x00, 0x01, 0x07, 0x00, 0x00, 0x00, 0x01};
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        AccountingSettings read = Changed();
        EXPECT_ANY_THROW(Read(bytes, read));
        // Nothing half-read is kept.
        EXPECT_TRUE(read.IsEqual(AccountingSettings()));
        EXPECT_EQ(read.nextNumber, 1);
    }
}

TEST(AccountingSettings, FlagsCompareAsZeroOrNot)
{
    AccountingSettings a, b;
    a.autoNumber = 1;
    b.autoNumber = 2;
    a.flag = 1;
    b.flag = 7;
    EXPECT_TRUE(a.IsEqual(b));
    b.vatNumber = "x";
    EXPECT_FALSE(a.IsEqual(b));
    // Copying makes the two equal again, so each following check fails on one difference alone.
    b = a;
    b.nextNumber = 2;
    EXPECT_FALSE(a.IsEqual(b));
    b = a;
    b.flag = 0;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(AccountingSettings, TakingANumberHandsOutTheNextAndMovesOn)
{
    AccountingSettings settings;
    settings.nextNumber = 41;
    EXPECT_STREQ(settings.TakeNextInvoiceNumber().GetString(), "41");
    EXPECT_EQ(settings.nextNumber, 42);
    // Zero is handed out like any other number and leaves 1 behind, which the last call then
    // returns.
    settings.nextNumber = 0;
    EXPECT_STREQ(settings.TakeNextInvoiceNumber().GetString(), "0");
    // Numbering off does not stop the counter: callers decide.
    settings.autoNumber = FALSE;
    EXPECT_STREQ(settings.TakeNextInvoiceNumber().GetString(), "1");
}
