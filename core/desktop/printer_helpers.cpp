/*
 * Looks up the default printer, builds printer names for display, handles printer settings as
 * opaque bytes in global blocks and formats the time for printed pages. A settings block is
 * created from a printer's defaults, edited through a copy, and turned into hex text and back for
 * storage. Functions that return a block hand it to the caller, who releases it with
 * FreeGlobalHandle. Each successful lock is matched by an unlock before the block is freed or
 * returned.
 */
#include "core/desktop/printer_helpers.h"

#include "core/text/value_text.h"
#include "platform/dialogs/commondlg.h"
#include "platform/base/global_memory.h"
#include "platform/drawing/printing.h"
#include "platform/files/profile.h"
#include "platform/base/time.h"

#include <cstdio>
#include <cstring>
#include <vector>

bool SplitPrinterDeviceString(const char* device, CString* driver, CString* name, CString* port)
{
    // The outputs are cleared first, so a malformed string leaves them empty; null outputs are
    // skipped.
    for (CString* out : {driver, name, port})
        if (out)
            out->Empty();
    if (!device || !*device)
        return false;
    const char* first = std::strchr(device, ',');
    const char* second = first ? std::strchr(first + 1, ',') : nullptr;
    // Both commas are required. In "Laser,drv,LPT1:" they stand at 5 and 9, so the driver has 9 -
    // 5 - 1 = 3 characters. A third comma would stay in the port.
    if (!second)
        return false;
    if (name)
        *name = CString(device, static_cast<int>(first - device));
    if (driver)
        *driver = CString(first + 1, static_cast<int>(second - first - 1));
    if (port)
        *port = second + 1;
    return true;
}

bool GetDefaultPrinter(CString* driver, CString* name, CString* port)
{
    char buffer[1024];
    GetProfileStringA("windows", "device", "", buffer, sizeof(buffer));
    // Without a device entry the outputs are not touched, unlike after a failed split, which
    // empties them.
    if (!buffer[0])
        return false;
    return SplitPrinterDeviceString(buffer, driver, name, port);
}

CString GetPrinterDisplayName(CString* out, const char* name, const char* port)
{
    CString n = name ? name : "", p = port ? port : "";
    bool usedDefault = false;
    // Name and port are replaced as a pair: a given name without a port shows the default
    // printer's name, not its own. If the lookup fails, at least one of them is still empty and
    // the fallback text is used.
    if (n.IsEmpty() || p.IsEmpty()) {
        GetDefaultPrinter(nullptr, &n, &p);
        usedDefault = true;
    }
    CString text;
    if (!n.IsEmpty() && !p.IsEmpty())
        text = n + " on " + p + (usedDefault ? " (default)" : "");
    else
        text = "'printer not set'";
    if (out)
        *out = text;
    return text;
}

HGLOBAL GetPrinterDevMode(const char* printerName)
{
    if (!printerName || !*printerName || !VlPrinterExists(printerName))
        return nullptr;
    const std::vector<BYTE> bytes = VlSaveDevMode(VlDefaultDevMode(printerName));
    if (bytes.empty())
        return nullptr;
    // The vector ends with this function, so its bytes move into a block the caller owns.
    return GlobalAllocCopy(bytes.data(), bytes.size());
}

bool EditPrinterDevMode(CWnd* parent, const char* printerName, HGLOBAL block)
{
    if (!block || !printerName || !*printerName)
        return false;
    // The settings are read from a copy that is unlocked before the dialog opens; the caller's
    // block is locked only for the final write.
    HGLOBAL copy = DuplicateGlobalHandle(block);
    if (!copy)
        return false;
    DEVMODE settings{};
    bool readable = false;
    if (const void* bytes = GlobalLock(copy)) {
        readable = VlLoadDevMode(static_cast<const BYTE*>(bytes), GlobalSize(copy), settings) != FALSE;
        GlobalUnlock(copy);
    }
    bool updated = false;
    // An unreadable block stops here, before any dialog is shown.
    if (readable && VlEditPrinterSettings(parent ? parent->GetSafeHwnd() : nullptr, printerName, settings)) {
        const std::vector<BYTE> edited = VlSaveDevMode(settings);
        // The block keeps its size: settings of another size would not be a block the
        // caller can read back, so they are not written.
        if (edited.size() == GlobalSize(block)) {
            if (void* target = GlobalLock(block)) {
                std::memcpy(target, edited.data(), edited.size());
                GlobalUnlock(block);
                updated = true;
            }
        }
    }
    GlobalFree(copy);
    return updated;
}

HGLOBAL GlobalAllocCopy(const void* bytes, std::size_t count)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, count);
    if (!block)
        return nullptr;
    // With nothing to copy, the empty block is returned without a lock, and `bytes` may be null.
    if (count == 0)
        return block;
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, bytes, count);
    GlobalUnlock(block);
    return block;
}

// The copy is always a moveable block, whatever flags the source was allocated with. Null gives
// null, while an empty block gives a new empty block.
HGLOBAL DuplicateGlobalHandle(HGLOBAL block)
{
    if (!block)
        return nullptr;
    const std::size_t size = GlobalSize(block);
    if (size == 0)
        return GlobalAlloc(GMEM_MOVEABLE, 0);
    void* data = GlobalLock(block);
    if (!data)
        return nullptr;
    // The source stays locked until its bytes are copied, and is unlocked even when the copy
    // fails.
    HGLOBAL copy = GlobalAllocCopy(data, size);
    GlobalUnlock(block);
    return copy;
}

// Clearing the caller's handle makes a second call harmless.
void FreeGlobalHandle(HGLOBAL* block)
{
    if (block && *block) {
        GlobalFree(*block);
        *block = nullptr;
    }
}

bool SameGlobalContents(HGLOBAL a, HGLOBAL b)
{
    if (!a && !b)
        return true;
    // A null handle and an empty block count as different, though two null handles are equal.
    if (!a || !b)
        return false;
    const std::size_t size = GlobalSize(a);
    if (size != GlobalSize(b))
        return false;
    if (size == 0)
        return true;
    void* da = GlobalLock(a);
    void* db = GlobalLock(b);
    bool same = false;
    // Each lock may fail on its own, so the comparison needs both, and each is released only if it
    // was obtained.
    if (da && db)
        same = std::memcmp(da, db, size) == 0;
    if (da)
        GlobalUnlock(a);
    if (db)
        GlobalUnlock(b);
    return same;
}

CString GlobalBlockToText(CString* out, HGLOBAL block, char separator)
{
    CString text;
    const std::size_t size = block ? GlobalSize(block) : 0;
    const BYTE* data = size ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr;
    if (data) {
        // Bytes 0x0A and 0xFF with ':' give "2:0aff". The leading size lets TextToGlobalBlock
        // detect a shortened text.
        text = UIntToText(static_cast<UINT>(size));
        text += separator;
        for (std::size_t i = 0; i < size; ++i) {
            char pair[3] = {0, 0, 0};
            ByteToHexPair(data[i], &pair[0], &pair[1]);
            text += pair;
        }
        GlobalUnlock(block);
    }
    if (out)
        *out = text;
    return text;
}

HGLOBAL TextToGlobalBlock(const char* text, UINT flags, char separator)
{
    if (!text)
        return nullptr;
    const char* at = std::strchr(text, separator);
    // Searching for '\0' finds the end of the text, and the digits would then start beyond it;
    // hence the test of the separator.
    if (!at || separator == '\0')
        return nullptr;
    UINT count = 0;
    if (!TextToUInt32Checked(CString(text, static_cast<int>(at - text)), &count))
        return nullptr;
    const char* digits = at + 1;
    // The count is widened before doubling: in 32 bits, 2147483648 * 2 would wrap to 0 and match a
    // text without digits.
    if (std::strlen(digits) != static_cast<std::size_t>(count) * 2)
        return nullptr;
    // All digits are checked before the allocation, so damaged text leaves no block to free.
    for (const char* p = digits; *p; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F')))
            return nullptr;
    HGLOBAL block = GlobalAlloc(flags, count);
    // A size of 0 gives an empty block, not null. GlobalBlockToText writes an empty block as "",
    // though, which comes back as null.
    if (!block || count == 0)
        return block;
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    for (UINT i = 0; i < count; ++i)
        data[i] = HexPairToByte(digits[2 * i], digits[2 * i + 1]);
    GlobalUnlock(block);
    return block;
}

CString FormatPrintTime(int flags, int weekday, int month, int day, int hours, int minutes, int seconds, int year)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Every field has a fixed place: weekday at 0, month at 4, day at 8, time at 11, year at 20.
    // The remainders keep the table indexes in range, so weekday -1 reads as "Sat" and month 0 as
    // "Dec".
    char fixed[64];
    std::snprintf(fixed, sizeof(fixed), "%s %s %02d %02d:%02d:%02d %04d", kDays[((weekday % 7) + 7) % 7],
                  kMonths[((month - 1) % 12 + 12) % 12], day % 100, hours % 100, minutes % 100, seconds % 100,
                  year % 10000);
    const CString f = fixed;
    struct Piece {
        int flag;
        int start;
        int count;
    } const pieces[] = {{0x01, 0, 3}, {0x02, 4, 3}, {0x04, 8, 2}, {0x10, 20, 4}, {0x08, 11, 5}};
    // The pieces follow table order, with the year before the time. Flags 0x1F for "Tue Mar 05
    // 07:04:09 2024" give "Tue Mar 05 2024, 07:04"; the comma appears only when something precedes
    // the time.
    CString text;
    for (const Piece& p : pieces) {
        if (!(flags & p.flag))
            continue;
        if (!text.IsEmpty())
            text += p.flag == 0x08 ? ", " : " ";
        text += f.Mid(p.start, p.count);
    }
    return text;
}

CString FormatCurrentTime(CString* out, int flags)
{
    // SYSTEMTIME counts weekdays from 0 for Sunday and months from 1, as FormatPrintTime expects.
    SYSTEMTIME st{};
    GetLocalTime(&st);
    const CString text = FormatPrintTime(flags, st.wDayOfWeek, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                                         st.wYear);
    if (out)
        *out = text;
    return text;
}
