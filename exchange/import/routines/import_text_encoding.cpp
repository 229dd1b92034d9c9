/*
 * Tells which encoding an imported text is in and converts its bytes to the program's code page. A
 * byte order mark outranks the caller's choice, and that choice outranks what the bytes suggest;
 * DecodeImportText follows this order for a text in memory, TellFileEncoding for an open file it
 * then rewinds. The places of changed letters that a conversion collects can be passed with the
 * converted text to SplitChangedLines, which turns them into one flag per line.
 */
#include "exchange/import/routines/import_text_encoding.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"

namespace {

// Also the test for the end in TellFileEncoding: a read that returns fewer bytes than this is
// taken as the last.
constexpr std::size_t kScanBlock = 1u << 16;

// Pairs the bytes into units, so 41 00 gives 0x0041 in little order and 0x4100 in big order; an
// odd last byte is dropped.
std::u16string Utf16Units(std::string_view bytes, bool little)
{
    std::u16string wide;
    wide.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        wide += char16_t(little ? (a | (b << 8)) : ((a << 8) | b));
    }
    return wide;
}

} // namespace

const char* ImportTextEncodingName(int encoding)
{
    switch (encoding) {
    case ImportTextUtf8:
        return "UTF-8";
    case ImportTextWindows1252:
        return "Windows-1252";
    case ImportTextLatin1:
        return "Latin-1 (ISO-8859-1)";
    case ImportTextUtf16LE:
    case ImportTextUtf16BE:
        return "UTF-16";
    default:
        return "Automatic (UTF-8 when the text is UTF-8)";
    }
}

ImportTextEncoding EncodingOfByteOrderMark(std::string_view start, std::size_t* length)
{
    std::size_t n = 0;
    ImportTextEncoding encoding = ImportTextAutomatic;
    // substr clips to what is there, so a text shorter than a mark, even an empty one, compares
    // unequal instead of failing.
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        n = 3;
        encoding = ImportTextUtf8;
    } else if (start.substr(0, 2) == "\xFF\xFE") {
        n = 2;
        encoding = ImportTextUtf16LE;
    } else if (start.substr(0, 2) == "\xFE\xFF") {
        n = 2;
        encoding = ImportTextUtf16BE;
    }
    if (length)
        *length = n;
    return encoding;
}

std::string ImportTextToCodePage(std::string_view bytes, ImportTextEncoding encoding, vl::LetterFolding* counts,
                                 std::vector<std::size_t>* changedAt)
{
    switch (encoding) {
    case ImportTextUtf8:
        return vl::Utf8ToCp1252Folded(bytes, counts, changedAt);
    case ImportTextLatin1:
        return vl::Latin1ToCp1252(bytes, counts, changedAt);
    case ImportTextUtf16LE:
    case ImportTextUtf16BE:
        return vl::Utf16ToCp1252Folded(Utf16Units(bytes, encoding == ImportTextUtf16LE), counts, changedAt);
    default:
        // The bytes pass through unchanged, and counts and changedAt are left as the caller gave
        // them.
        return std::string(bytes);
    }
}

std::string DecodeImportText(std::string_view bytes, ImportTextEncoding chosen, ImportTextEncoding* used,
                             vl::LetterFolding* counts, std::vector<std::size_t>* changedAt)
{
    std::size_t mark = 0;
    ImportTextEncoding encoding = EncodingOfByteOrderMark(bytes, &mark);
    bytes.remove_prefix(mark);
    // Reached without a mark only. Plain ASCII has no high bytes and so becomes Windows-1252,
    // which yields the same letters.
    if (encoding == ImportTextAutomatic)
        encoding = chosen != ImportTextAutomatic ? chosen
            : vl::IsUtf8WithHighBytes(bytes)     ? ImportTextUtf8
                                                 : ImportTextWindows1252;
    if (used)
        *used = encoding;
    return ImportTextToCodePage(bytes, encoding, counts, changedAt);
}

bool TellFileEncoding(FILE* file, ImportTextEncoding chosen, ImportTextEncoding& used)
{
    // The mark is looked for from this position, not from the start of the file, and the final
    // seek is relative to it.
    const long start = std::ftell(file);
    if (start < 0)
        return false;
    std::string block(kScanBlock, '\0');
    std::size_t got = std::fread(block.data(), 1, block.size(), file);
    std::size_t mark = 0;
    used = EncodingOfByteOrderMark(std::string_view(block.data(), got), &mark);
    if (used == ImportTextAutomatic && chosen != ImportTextAutomatic) {
        used = chosen;
    } else if (used == ImportTextAutomatic) {
        // Read to the end, or to the first byte that is not UTF-8.
        vl::CUtf8Check check;
        check.Feed(std::string_view(block.data(), got));
        while (got == block.size() && !check.HasFailed()) {
            got = std::fread(block.data(), 1, block.size(), file);
            check.Feed(std::string_view(block.data(), got));
        }
        used = check.IsValid() && check.HasHighBytes() ? ImportTextUtf8 : ImportTextWindows1252;
    }
    // Checked after the loop, because a failed read also comes back short and would otherwise pass
    // for the end of the file.
    if (std::ferror(file))
        return false;
    // The seek also clears the end-of-file state the scan may have set. From position 0 with a
    // UTF-8 mark it goes to byte 3.
    return std::fseek(file, start + long(mark), SEEK_SET) == 0;
}

CString ReadWholeTextFile(const char* path, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    // Only a regular file opens for reading: a pipe or a device might never end.
    FILE* file = path && *path ? OpenPathFile(path, "rb") : nullptr;
    if (!file)
        return FileReadErrorText(path ? path : "", 0);
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        // Tested before appending, so bytes never grows past limit; a file of exactly limit bytes
        // is accepted.
        if (bytes.size() + got > limit) {
            ClosePathFile(file);
            bytes.clear();
            CString message;
            message.Format("The file %s is larger than %u MB, which is more than this import reads.", path,
                           unsigned(limit >> 20));
            return message;
        }
        bytes.append(block, got);
    }
    // The error state has to be fetched while the file is still open.
    const bool failed = std::ferror(file) != 0;
    ClosePathFile(file);
    if (failed) {
        bytes.clear();
        return FileErrorText(5, path, 0);
    }
    return CString();
}

// changedAt must be in ascending order, since next moves only forward through it. For "ab", CR LF,
// "cd" and a change at 4, the lines are 0 to 2 and 4 to 6, and the flags false and true.
void SplitChangedLines(const std::string& text, const std::vector<std::size_t>& changedAt, CStringArray& lines,
                       std::vector<bool>& changed)
{
    lines.RemoveAll();
    changed.clear();
    std::size_t next = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        bool any = false;
        while (next < changedAt.size() && changedAt[next] < end) {
            any = any || changedAt[next] >= start;
            ++next;
        }
        // Runs for the last stretch too: an empty text gives one empty line, and a text ending in
        // a line break gives an empty line after it.
        lines.Add(CString(text.data() + start, int(end - start)));
        changed.push_back(any);
        if (last)
            break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}
