// Editing a stored printer settings block through the printer's settings dialog: the
// block changes only when the user confirms, and keeps its size.
#include "core/desktop/printer_helpers.h"
#include "platform/dialogs/commondlg.h"
#include "platform/base/global_memory.h"
#include "platform/drawing/printing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the block's contents so that they can be compared after the block has changed. If the
// lock fails, the result is zeros of the same length.
std::vector<BYTE> Bytes(HGLOBAL block)
{
    std::vector<BYTE> out(GlobalSize(block));
    if (const void* p = GlobalLock(block)) {
        std::memcpy(out.data(), p, out.size());
        GlobalUnlock(block);
    }
    return out;
}

class EditPrinterDevModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        block = GetPrinterDevMode(VL_PDF_PRINTER_NAME);
        // A fatal failure in SetUp skips the test body, so the tests can rely on a block.
        ASSERT_NE(block, nullptr);
    }
    void TearDown() override
    {
        // The hook is global and would otherwise answer dialogs opened by later tests.
        VlSetCommonDialogHook(nullptr);
        FreeGlobalHandle(&block);
    }
    // Plays the user: the hook checks the request, sets the orientation and returns the button. It
    // changes the settings even for IDCANCEL, so the cancel test proves that the edit is dropped.
    // The values are captured by copy because the hook runs after this call has returned.
    void Answer(int answer, short orientation)
    {
        VlSetCommonDialogHook([answer, orientation](VlCommonDialogRequest& r) {
            EXPECT_EQ(r.kind, VlCommonDialogKind::PrinterSettings);
            EXPECT_STREQ(r.printerName, VL_PDF_PRINTER_NAME);
            r.devMode.dmOrientation = orientation;
            return answer;
        });
    }
    HGLOBAL block = nullptr;
};

TEST_F(EditPrinterDevModeTest, ConfirmedSettingsGoIntoTheCallersBlock)
{
    const std::size_t size = GlobalSize(block);
    Answer(IDOK, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(EditPrinterDevMode(nullptr, VL_PDF_PRINTER_NAME, block));
    EXPECT_EQ(GlobalSize(block), size);
    const std::vector<BYTE> stored = Bytes(block);
    DEVMODE dm{};
    ASSERT_TRUE(VlLoadDevMode(stored.data(), stored.size(), dm));
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(EditPrinterDevModeTest, CancelOrFailureLeavesTheBlockAlone)
{
    const std::vector<BYTE> before = Bytes(block);
    Answer(IDCANCEL, DMORIENT_LANDSCAPE);
    EXPECT_FALSE(EditPrinterDevMode(nullptr, VL_PDF_PRINTER_NAME, block));
    EXPECT_EQ(Bytes(block), before);

    // The hook would confirm, so the refusals below come from the unknown printer, the null block
    // and the junk contents.
    Answer(IDOK, DMORIENT_LANDSCAPE);
    EXPECT_FALSE(EditPrinterDevMode(nullptr, "No Such Printer", block));
    EXPECT_FALSE(EditPrinterDevMode(nullptr, VL_PDF_PRINTER_NAME, nullptr));
    EXPECT_EQ(Bytes(block), before);

    // A block that is not a settings block is never overwritten.
    const char junk[] = "not printer settings";
    // sizeof counts the closing zero, so the comparison below covers it too.
    HGLOBAL other = GlobalAllocCopy(junk, sizeof junk);
    EXPECT_FALSE(EditPrinterDevMode(nullptr, VL_PDF_PRINTER_NAME, other));
    EXPECT_EQ(std::memcmp(Bytes(other).data(), junk, sizeof junk), 0);
    FreeGlobalHandle(&other);
}

} // namespace
