#include "exchange/import/gedcom/gedcom_reader.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/folding.h"
#include "exchange/import/gedcom/gedcom_dates.h"
#include "exchange/import/gedcom/gedcom_identifiers.h"
#include "exchange/import/gedcom/gedcom_tables.h"
#include "exchange/import/gedcom/gedcom_text_pages.h"
#include "exchange/import/routines/import_unique_names.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Sets text to the bytes. The tag and value of every line of the file are set so: where the
// text's storage is its own and has room (what the line before left), it is written over,
// rather than a new one made for each line; storage far larger than the bytes (a long
// note's) is let go of.
void SetText(CString& text, const char* bytes, std::size_t size)
{
    const int length = int(size);
    const int room = text.GetAllocLength();
    if (room < length || room > 2 * length + 64) {
        text = CString(bytes, length);
        return;
    }
    // Nothing to write into: the text is empty already. (An empty value, a line "1 BIRT",
    // that has storage keeps it for the next line's.)
    if (room == 0)
        return;
    char* at = text.GetBuffer(length);
    std::memcpy(at, bytes, size);
    text.ReleaseBuffer(length);
}

// ---------------------------------------------------------------- ANSEL

// The spacing characters of ANSEL (0xA1 to 0xCF) as Unicode; 0 where the set has none.
constexpr char32_t kAnselSpacing[0xD0 - 0xA1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0,
    0x01AF, 0x02BC, 0,      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131,
    0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0,      0,      0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F,
    0x00BF, 0x00A1, 0x00DF, 0x20AC, 0,      0,      0,      0,      0,      0,      0x00DF,
};

// The combining marks of ANSEL (0xE0 to 0xFE, written before the letter they go on) as
// Unicode's combining marks (written after it); 0 where the set has none.
constexpr char32_t kAnselMarks[0xFF - 0xE0] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A,
    0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333,
    0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,
};

// Code page 437 (the IBM PC's set, "IBMPC" in a GEDCOM header), bytes 0x80 to 0xFF as
// Unicode code points.
constexpr char16_t kCodePage437[0x80] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

std::u32string CodePage437ToCodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x80 ? char32_t(byte) : char32_t(kCodePage437[byte - 0x80]);
    }
    return out;
}

// The declared names of the single-byte sets read as the code page itself.
bool IsAnsiName(const std::string& declared)
{
    for (const char* name :
         {"ANSI", "ASCII", "WINDOWS", "WINDOWS-1252", "CP1252", "ISO-8859-1", "ISO8859-1", "LATIN1", "LATIN-1"})
        if (declared == name)
            return true;
    return false;
}

// ANSEL as Unicode code points: each letter followed by the marks written before it. A
// byte ANSEL does not define stands for a character the code page cannot have.
std::u32string AnselToCodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::u32string marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0xE0 && byte < 0xFF) {
            if (kAnselMarks[byte - 0xE0] != 0)
                marks += kAnselMarks[byte - 0xE0];
            continue;
        }
        char32_t cp = byte < 0x80                                              ? char32_t(byte)
            : (byte >= 0xA1 && byte < 0xD0 && kAnselSpacing[byte - 0xA1] != 0) ? kAnselSpacing[byte - 0xA1]
                                                                               : char32_t(0xFFFD);
        if (cp == '\r' || cp == '\n') {
            // Marks stand before a letter of their own line: at a line end they go.
            marks.clear();
        }
        out += cp;
        out += marks;
        marks.clear();
    }
    return out;
}

// ---------------------------------------------------------------- character set

// The value of the header's CHAR line: the lines before the second level-0 line are looked
// at, as bytes (every set the header may name keeps ASCII as it is).
std::string DeclaredCharacterSet(std::string_view bytes)
{
    std::size_t pos = 0;
    int records = 0;
    for (int lines = 0; pos < bytes.size() && lines < 1000; ++lines) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        std::size_t k = 0;
        while (k < line.size() && IsBlank(line[k]))
            ++k;
        if (k >= line.size() || !IsDigit(line[k]))
            continue;
        const char level = line[k];
        ++k;
        if (k < line.size() && IsDigit(line[k]))
            continue; // level 10 and more
        if (level == '0' && ++records > 1)
            break;
        while (k < line.size() && IsBlank(line[k]))
            ++k;
        if (level != '1' || line.substr(k, 4) != "CHAR" || k + 4 >= line.size() || !IsBlank(line[k + 4]))
            continue;
        std::string value(line.substr(k + 5));
        while (!value.empty() && IsBlank(value.back()))
            value.pop_back();
        while (!value.empty() && IsBlank(value.front()))
            value.erase(value.begin());
        for (char& ch : value)
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 'a' + 'A');
        return value;
    }
    return std::string();
}

} // namespace

CString GedcomName(const char* value)
{
    const char* text = value ? value : "";
    const std::size_t size = std::strlen(text);
    CString name;
    if (size == 0)
        return name;
    // Written at once into the name's storage rather than letter by letter.
    char* at = name.GetBuffer(int(size));
    int used = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (text[i] != '/')
            at[used++] = text[i];
    name.ReleaseBuffer(used);
    name.Trim();
    return name;
}

std::string ConvertGedcomText(std::string_view bytes, const char* characterSet, vl::LetterFolding* counts,
                              std::vector<std::size_t>* changedAt)
{
    const std::string set = characterSet ? characterSet : "";
    // A zero would cut a value short wherever it went: none is kept.
    std::string text;
    if (set == "UTF-16LE" || set == "UTF-16BE") {
        std::u16string wide;
        wide.reserve(bytes.size() / 2);
        const bool little = set == "UTF-16LE";
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            const auto unit = char16_t(little ? (a | (b << 8)) : ((a << 8) | b));
            if (unit != 0)
                wide += unit;
        }
        return vl::Utf16ToCp1252Folded(wide, counts, changedAt);
    }
    text.assign(bytes);
    std::erase(text, '\0');
    if (set == "UTF-8")
        return vl::Utf8ToCp1252Folded(text, counts, changedAt);
    if (set == "ANSEL")
        return vl::CodePointsToCp1252Folded(AnselToCodePoints(text), counts, changedAt);
    if (set == "IBMPC")
        return vl::CodePointsToCp1252Folded(CodePage437ToCodePoints(text), counts, changedAt);
    return text;
}

// ---------------------------------------------------------------- the bytes

namespace {

bool IsUtf16(const std::string& set)
{
    return set == "UTF-16LE" || set == "UTF-16BE";
}

} // namespace

CGedcomReader::CGedcomReader() = default;

CGedcomReader::~CGedcomReader()
{
    CloseSource();
}

void CGedcomReader::CloseSource()
{
    if (m_file)
        ClosePathFile(m_file);
    m_file = nullptr;
    std::string().swap(m_bytes);
    m_bFromBytes = false;
}

void CGedcomReader::RestartSource()
{
    m_nSourceRead = 0;
    m_bSourceEnded = false;
    m_raw.clear();
    m_nRawLineEnd = 0;
    m_nRawSearched = 0;
    m_text.clear();
    m_nPos = 0;
    m_bCrAtBlockEnd = false;
    m_changedAt.clear();
    m_nChangedIndex = 0;
    if (m_file) {
        std::clearerr(m_file);
        if (std::fseek(m_file, 0, SEEK_SET) != 0)
            m_bReadFailed = true;
    }
    char mark[4];
    if (m_nMarkBytes > 0)
        ReadSource(mark, m_nMarkBytes);
}

std::size_t CGedcomReader::ReadSource(char* out, std::size_t size)
{
    if (m_nSourceRead >= m_nSourceCap)
        return 0;
    size = std::size_t(std::min<long long>(static_cast<long long>(size), m_nSourceCap - m_nSourceRead));
    std::size_t got = 0;
    if (m_file) {
        got = std::fread(out, 1, size, m_file);
        if (got < size && std::ferror(m_file))
            m_bReadFailed = true;
    } else if (m_bFromBytes && static_cast<long long>(m_bytes.size()) > m_nSourceRead) {
        got = std::min(size, m_bytes.size() - std::size_t(m_nSourceRead));
        std::memcpy(out, m_bytes.data() + m_nSourceRead, got);
    }
    m_nSourceRead += static_cast<long long>(got);
    return got;
}

void CGedcomReader::DetectCharacterSet()
{
    // The start of the file: its byte order mark and, before its second record, the
    // header's CHAR line (looked for over its first thousand lines).
    m_nMarkBytes = 0;
    RestartSource();
    std::string head;
    std::size_t lineEnds = 0;
    std::vector<char> buffer(CGedcomReader::kBlockBytes);
    while (lineEnds < 1000) {
        const std::size_t got = ReadSource(buffer.data(), buffer.size());
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i)
            lineEnds += buffer[i] == '\r' || buffer[i] == '\n' ? 1 : 0;
        head.append(buffer.data(), got);
    }
    std::string_view bytes(head);
    std::string set;
    // What the report says of the set: its name, and of a set the header names that this
    // import does not know, that name and how it was read.
    CString told;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        m_nMarkBytes = 3;
        set = "UTF-8";
    } else if (bytes.substr(0, 2) == "\xFF\xFE" || (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)) {
        if (bytes.substr(0, 2) == "\xFF\xFE")
            m_nMarkBytes = 2;
        set = "UTF-16LE";
    } else if (bytes.substr(0, 2) == "\xFE\xFF" || (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)) {
        if (bytes.substr(0, 2) == "\xFE\xFF")
            m_nMarkBytes = 2;
        set = "UTF-16BE";
    } else {
        const std::string declared = DeclaredCharacterSet(bytes);
        if (declared == "UTF-8" || declared == "UTF8") {
            set = "UTF-8";
        } else if (declared == "ANSEL") {
            set = "ANSEL";
        } else if (declared == "IBMPC" || declared == "IBM PC" || declared == "CP437" || declared == "IBM437") {
            set = "IBMPC";
            told = "IBMPC, code page 437";
        } else if (declared.empty() || declared == "UNICODE") {
            // A file that names no set is UTF-8 when all of it is.
            vl::CUtf8Check check;
            check.Feed(head);
            std::string().swap(head);
            while (!check.HasFailed()) {
                const std::size_t got = ReadSource(buffer.data(), buffer.size());
                if (got == 0)
                    break;
                check.Feed(std::string_view(buffer.data(), got));
            }
            set = check.IsValid() && check.HasHighBytes() ? "UTF-8" : "ANSI";
        } else {
            set = "ANSI";
            if (!IsAnsiName(declared)) {
                // The name is the file's: only letters and a few marks of it are told.
                CString name;
                for (const char c : declared.substr(0, 40))
                    name += c >= ' ' && c <= '~' ? c : '?';
                told.Format("the header names the character set \"%s\", which this import does not know: read as "
                            "ANSI",
                            name.GetString());
            }
        }
    }
    m_strSet = set;
    m_strCharacterSet = !told.IsEmpty() ? told : IsUtf16(set) ? CString("UTF-16") : CString(set.c_str());
}

bool CGedcomReader::Refill()
{
    m_text.clear();
    m_nPos = 0;
    m_changedAt.clear();
    m_nChangedIndex = 0;
    const bool wide = IsUtf16(m_strSet);
    const bool little = m_strSet == "UTF-16LE";
    for (;;) {
        // A block ends after its last line end; the line it cuts waits for the next one.
        // A line longer than a block is read whole, however long.
        while (!m_bSourceEnded && (m_nRawLineEnd == 0 || m_raw.size() < kBlockBytes)) {
            const std::size_t had = m_raw.size();
            m_raw.resize(had + kBlockBytes);
            const std::size_t got = ReadSource(m_raw.data() + had, kBlockBytes);
            m_raw.resize(had + got);
            if (got == 0) {
                m_bSourceEnded = true;
                break;
            }
            if (wide) {
                for (std::size_t i = m_nRawSearched & ~std::size_t(1); i + 1 < m_raw.size(); i += 2) {
                    const auto a = static_cast<unsigned char>(m_raw[i]);
                    const auto b = static_cast<unsigned char>(m_raw[i + 1]);
                    const unsigned unit = little ? (a | (b << 8)) : ((a << 8) | b);
                    if (unit == '\n' || unit == '\r')
                        m_nRawLineEnd = i + 2;
                    m_nRawSearched = i + 2;
                }
            } else {
                for (std::size_t i = m_nRawSearched; i < m_raw.size(); ++i)
                    if (m_raw[i] == '\n' || m_raw[i] == '\r')
                        m_nRawLineEnd = i + 1;
                m_nRawSearched = m_raw.size();
            }
        }
        const std::size_t cut = m_bSourceEnded ? m_raw.size() : m_nRawLineEnd;
        if (cut == 0)
            return false;
        vl::LetterFolding counts;
        m_text = ConvertGedcomText(std::string_view(m_raw.data(), cut), m_strSet.c_str(), &counts, &m_changedAt);
        if (m_bCountLetters) {
            m_nFolded += counts.folded;
            m_nReplaced += counts.replaced;
        }
        m_raw.erase(0, cut);
        m_nRawLineEnd = 0;
        m_nRawSearched = 0;
        if (!m_text.empty())
            return true;
    }
}

// ---------------------------------------------------------------- reading

CString CGedcomReader::Open(const char* path)
{
    CloseSource();
    m_file = OpenPathFile(path, "rb");
    if (!m_file)
        return FileReadErrorText(path, 0);
    // A file that is already too large is refused before any of it is read; one that grows
    // while it is read, once it has passed the limit.
    bool tooLarge = false;
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        tooLarge = std::ftell(m_file) > kMaxFileBytes;
        std::rewind(m_file);
    }
    m_nSourceCap = kMaxFileBytes + 1;
    m_bReadFailed = false;
    if (!tooLarge) {
        FirstPass();
        tooLarge = m_nFirstPassBytes > kMaxFileBytes;
    }
    if (tooLarge || m_bReadFailed) {
        const bool failed = !tooLarge;
        Release();
        if (failed)
            return FileErrorText(5, path, 0);
        CString message;
        message.Format("The GEDCOM file %s is larger than %d MB, which is more than this import reads.", path,
                       int(kMaxFileBytes >> 20));
        return message;
    }
    Rewind();
    return CString();
}

void CGedcomReader::OpenBytes(std::string_view bytes)
{
    CloseSource();
    m_bytes.assign(bytes);
    m_bFromBytes = true;
    m_nSourceCap = static_cast<long long>(m_bytes.size());
    m_bReadFailed = false;
    FirstPass();
    Rewind();
}

void CGedcomReader::Rewind()
{
    // The second pass reads what the first read, however the file has grown since.
    m_nSourceCap = m_nFirstPassBytes;
    RestartSource();
    m_nPhysicalLine = 0;
    m_bEnded = false;
    m_bHaveAhead = false;
    m_nNextIndividual = 0;
    m_kept.RewindReading();
    m_bPendingIndividual = false;
    m_bEndedEarly = false;
}

void CGedcomReader::Release()
{
    CloseSource();
    m_nFirstPassBytes = 0;
    std::string().swap(m_raw);
    std::string().swap(m_text);
    std::vector<std::size_t>().swap(m_changedAt);
    m_kept.Clear();
    std::vector<CString>().swap(m_levelTags);
    m_ahead = PhysicalLine();
    m_pendingLine = GedcomLine();
    Rewind();
}

bool CGedcomReader::ReadPhysicalLine(PhysicalLine& line)
{
    for (;;) {
        if (m_nPos >= m_text.size()) {
            if (!Refill())
                return false;
            if (m_bCrAtBlockEnd) {
                // The LF of a CR LF that the block cut between them.
                m_bCrAtBlockEnd = false;
                if (m_text[0] == '\n')
                    m_nPos = 1;
                continue;
            }
        }
        // The line's end, looked for byte by byte: a search for either of two characters
        // asked the set about every byte, which over a file of a million individuals read
        // twice was a second of the reading.
        std::size_t end = m_nPos;
        const char* const bytes = m_text.data();
        const std::size_t size = m_text.size();
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const std::string_view text(m_text.data() + m_nPos, end - m_nPos);
        // Whether a letter of this line was written other than as it was.
        bool changed = false;
        if (m_nChangedIndex < m_changedAt.size()) {
            while (m_nChangedIndex < m_changedAt.size() && m_changedAt[m_nChangedIndex] < m_nPos)
                ++m_nChangedIndex;
            changed = m_nChangedIndex < m_changedAt.size() && m_changedAt[m_nChangedIndex] < end;
        }
        m_nPos = end;
        if (m_nPos < m_text.size()) {
            if (m_text[m_nPos] == '\r' && m_nPos + 1 < m_text.size() && m_text[m_nPos + 1] == '\n')
                ++m_nPos;
            else if (m_text[m_nPos] == '\r' && m_nPos + 1 == m_text.size())
                m_bCrAtBlockEnd = true;
            ++m_nPos;
        }
        ++m_nPhysicalLine;

        std::size_t k = 0;
        while (k < text.size() && IsBlank(text[k]))
            ++k;
        if (k >= text.size() || !IsDigit(text[k])) {
            ++m_nBadLines;
            continue;
        }
        int level = text[k++] - '0';
        if (k < text.size() && IsDigit(text[k]))
            level = level * 10 + (text[k++] - '0');
        while (k < text.size() && IsBlank(text[k]))
            ++k;
        if (k >= text.size()) {
            ++m_nBadLines;
            continue;
        }
        const std::size_t tagStart = k;
        while (k < text.size() && !IsBlank(text[k]))
            ++k;
        line.level = level;
        line.tag = text.substr(tagStart, k - tagStart);
        if (k < text.size())
            ++k; // the one blank after the tag
        line.value = text.substr(k);
        line.lineNumber = m_nPhysicalLine;
        line.lettersChanged = changed;
        return true;
    }
}

bool CGedcomReader::NextLine(GedcomLine& line)
{
    if (m_bEnded)
        return false;
    if (!m_bHaveAhead) {
        if (!ReadPhysicalLine(m_ahead)) {
            m_bEnded = true;
            return false;
        }
        m_bHaveAhead = true;
    }
    if (m_ahead.tag == "TRLR") {
        m_bEnded = true;
        return false;
    }
    // The line read ahead goes into the caller's line, whose texts' storage is written over
    // where it can be.
    line.level = m_ahead.level;
    SetText(line.tag, m_ahead.tag.data(), m_ahead.tag.size());
    SetText(line.value, m_ahead.value.data(), m_ahead.value.size());
    line.lineNumber = m_ahead.lineNumber;
    line.lettersChanged = m_ahead.lettersChanged;
    m_bHaveAhead = false;
    if (line.level == 0) {
        // The record's tag is the first word of its own line, whatever continues it.
        const char* value = line.value.GetString();
        int length = 0;
        while (value[length] && !IsBlank(value[length]))
            ++length;
        line.recordTag = CString(value, length);
    } else {
        line.recordTag.Empty();
    }
    while (ReadPhysicalLine(m_ahead)) {
        const std::string_view tag = m_ahead.tag;
        if (tag == "CONT") {
            line.value += '\n';
            line.value.Append(m_ahead.value.data(), int(m_ahead.value.size()));
            line.lettersChanged = line.lettersChanged || m_ahead.lettersChanged;
        } else if (tag == "CONC") {
            line.value.Append(m_ahead.value.data(), int(m_ahead.value.size()));
            line.lettersChanged = line.lettersChanged || m_ahead.lettersChanged;
        } else {
            m_bHaveAhead = true;
            break;
        }
    }
    return true;
}

namespace {

// The kind of record a level-0 line opens: its tag after the identifier, or the tag itself
// for a record without one (HEAD, TRLR).
std::string RecordKind(const GedcomLine& line)
{
    if (line.tag.IsEmpty() || line.tag[0] != '@')
        return line.tag.GetString();
    return line.recordTag.IsEmpty() ? std::string("(no tag)") : std::string(line.recordTag.GetString());
}

std::string JoinPath(const std::vector<CString>& stack, int level)
{
    std::string path;
    for (int l = 1; l <= level && l < int(stack.size()); ++l) {
        if (l > 1)
            path += '|';
        path += stack[std::size_t(l)].GetString();
    }
    return path;
}

// The same as a text of the program: a line of level 1's path is its tag, which it shares.
CString JoinPathText(const std::vector<CString>& stack, int level)
{
    if (level == 1 && stack.size() > 1)
        return stack[1];
    const std::string path = JoinPath(stack, level);
    return CString(path.data(), int(path.size()));
}

constexpr std::uint32_t kNoId = kNoGedcomNumber;

// What identifies an individual to the second pass: its identifier and line.
std::uint32_t IndividualCheck(const CString& id, long lineNumber)
{
    return GedcomHashBytes(id.View(), std::uint32_t(lineNumber) * 2654435761u);
}

// Texts alike as the database compares names: without regard to case or accents.
struct Folded {
    static std::uint32_t Hash(std::string_view text)
    {
        const BYTE* fold = GetNoCaseFoldingTable();
        std::uint32_t hash = 2166136261u;
        for (char ch : text)
            hash = (hash ^ fold[static_cast<unsigned char>(ch)]) * 16777619u;
        return hash;
    }
    static bool Same(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        const BYTE* fold = GetNoCaseFoldingTable();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])])
                return false;
        return true;
    }
};

// What an individual's entry in the kept bytes holds after its check.
enum : char {
    kKeptSkipped = 1,
    kKeptFather = 2,
    kKeptMother = 4,
};

// A text of the kept bytes: its length, seven bits a byte, the last byte's top bit clear,
// then its bytes.
void PutKeptText(CGedcomSpool& kept, std::string_view text)
{
    char length[5];
    std::size_t used = 0;
    for (auto rest = std::uint32_t(text.size());; rest >>= 7) {
        length[used++] = char(rest >= 0x80 ? (rest & 0x7F) | 0x80 : rest);
        if (rest < 0x80)
            break;
    }
    kept.Write(length, used);
    kept.Write(text.data(), text.size());
}

// A text PutKeptText wrote; false when the bytes left cannot hold it or cannot be read.
bool GetKeptText(CGedcomSpool& kept, CString& text)
{
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        char byte = 0;
        if (shift > 28 || !kept.Read(&byte, 1))
            return false;
        length |= std::uint32_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    if (length > kept.Remaining() || length > std::uint32_t(CGedcomReader::kMaxFileBytes))
        return false;
    text.Empty();
    if (length == 0)
        return true;
    // Read straight into the text's storage.
    char* at = text.GetBuffer(int(length));
    if (!kept.Read(at, length)) {
        text.ReleaseBuffer(0);
        text.Empty();
        return false;
    }
    text.ReleaseBuffer(int(length));
    return true;
}

} // namespace

void CGedcomReader::LearnFile()
{
    // Each file starts afresh: nothing of an earlier file is kept.
    m_nSourceCap = m_bFromBytes ? static_cast<long long>(m_bytes.size()) : kMaxFileBytes + 1;
    m_nFolded = 0;
    m_nReplaced = 0;
    DetectCharacterSet();
    m_nPhysicalLine = 0;
    m_bEnded = false;
    m_bHaveAhead = false;
    m_bPendingIndividual = false;
    RestartSource();
    m_kept.Clear();
    m_recordCounts.clear();
    m_unusedFamilyTags.clear();
    m_renames.clear();
    m_parentNotes.clear();
    m_nBadLines = 0;
    m_nFamilies = 0;
    m_nIndividuals = 0;
    m_bCountLetters = true;

    // The identifiers of individuals (INDI records, HUSB, WIFE and CHIL lines) and, apart
    // from them, of families (FAM records, FAMC lines): a text names an individual or a
    // family by where it stands, and each kind keeps only what it needs. By individual's
    // identifier: the father and mother that the last family listing it as a child gives
    // it, that family, and the last individual imported under it. By family's: the husband
    // and wife of its first record. Only for this pass.
    CGedcomIdentifiers personIds, familyIds;
    struct PersonUse {
        std::uint32_t father = kNoId, mother = kNoId, listedIn = kNoId, individual = kNoId;
    };
    // A family's husband is kNotHeld until its first record is read (an identifier's number
    // never comes near it: the file's size bounds them).
    static constexpr std::uint32_t kNotHeld = kNoId - 1;
    struct FamilyUse {
        std::uint32_t husband = kNotHeld, wife = kNoId;
        bool Held() const { return husband != kNotHeld; }
    };
    CGedcomPagedItems<PersonUse> persons;
    CGedcomPagedItems<FamilyUse> families;
    auto personOf = [&](const CString& text) {
        const std::uint32_t id = personIds.Add(text.View());
        if (id >= persons.size())
            persons.push_back(PersonUse());
        return id;
    };
    auto familyOf = [&](const CString& text) {
        const std::uint32_t id = familyIds.Add(text.View());
        if (id >= families.size())
            families.push_back(FamilyUse());
        return id;
    };
    // Each individual's identifier, for this pass.
    CGedcomPagedItems<std::uint32_t> individualIds;
    // The FAMC lines of individuals that are imported, in file order: a million of them
    // take twelve megabytes, which wait in a temporary file until the end of the pass.
    struct Famc {
        std::uint32_t individual, family, lineNumber;
    };
    CGedcomSpool famcs;
    // The names the individuals are imported under, by individual (a skipped one's is
    // empty). The names and identifiers of a file are at most twice its bytes, which the
    // pages hold with room to spare.
    CGedcomTextPages names;
    static_assert(4 * kMaxFileBytes <= CGedcomTextPages::kMostBytes);
    // The names taken by the individuals so far.
    CGedcomTextSet<Folded> taken([&names](std::uint32_t individual) { return names.Text(individual); });
    // Each individual's check (its identifier and line, hashed), and the skipped ones with
    // their reason, in file order.
    CGedcomPagedItems<std::uint32_t> checks;
    std::vector<std::pair<std::uint32_t, CString>> skips;

    enum { None, FamilyRecord, Person, Other } kind = None;
    std::uint32_t familyId = kNoId, husband = kNoId, wife = kNoId;
    std::vector<std::uint32_t> children;
    // The individual being read.
    CString personId, name, birthDate, skipReason;
    long personLine = 0;
    // The families the individual's FAMC lines name, each with the line's number.
    std::vector<std::pair<std::uint32_t, long>> personFamc;
    m_levelTags.assign(std::size_t(kMaxLevel) + 1, CString());
    std::vector<CString>& stack = m_levelTags;
    int previousLevel = 0;

    // An individual gets its name, the one the file gives it or, when an individual before
    // it has that name, one of its own: with its year of birth, else its identifier, else
    // both with a number.
    auto nameIndividual = [&](std::uint32_t index) {
        const std::uint32_t holder = taken.Find(name.View());
        CString given = name;
        if (holder != kNoId) {
            CString id = personId;
            id.Remove('@');
            DateValue born;
            const int year = !birthDate.IsEmpty() && ReadGedcomDate(birthDate, born) ? born.year : 0;
            const CString candidate = MakeNameOfItsOwn(
                name, year, id, [&taken](const CString& text) { return taken.Find(text.View()) != kNoId; });
            GedcomRename rename;
            rename.id = personId;
            rename.lineNumber = personLine;
            rename.fileName = name;
            rename.name = candidate;
            const std::string holderId = personIds.Text(individualIds[holder]);
            rename.holder = CString(holderId.data(), int(holderId.size()));
            m_renames.push_back(rename);
            given = candidate;
        }
        (void)names.Add(given.View());
        taken.Add(index);
    };

    auto finish = [&] {
        if (kind == FamilyRecord) {
            for (const std::uint32_t child : children) {
                if (husband != kNoId)
                    persons[child].father = husband;
                if (wife != kNoId)
                    persons[child].mother = wife;
                persons[child].listedIn = familyId;
            }
            // The first record of an identifier is the family its children's FAMC lines name.
            if (FamilyUse& family = families[familyId]; !family.Held()) {
                family.husband = husband;
                family.wife = wife;
            }
        } else if (kind == Person) {
            const auto index = std::uint32_t(individualIds.size() - 1);
            if (skipReason.IsEmpty() && name.IsEmpty())
                skipReason = "NAME tag not found";
            if (skipReason.IsEmpty()) {
                nameIndividual(index);
                persons[individualIds.back()].individual = index;
                for (const auto& [family, famcLine] : personFamc) {
                    const Famc entry{index, family, std::uint32_t(std::min<long>(famcLine, 0xFFFFFFFFL))};
                    famcs.Write(&entry, sizeof entry);
                }
            } else {
                (void)names.Add({});
                skips.emplace_back(index, skipReason);
            }
        }
        kind = None;
    };

    GedcomLine line;
    while (NextLine(line)) {
        if (line.level == 0) {
            finish();
            ++m_recordCounts[RecordKind(line)];
            if (line.value.View() == "FAM") {
                kind = FamilyRecord;
                familyId = familyOf(line.tag);
                husband = wife = kNoId;
                children.clear();
                ++m_nFamilies;
            } else if (line.value.View() == "INDI") {
                kind = Person;
                personId = line.tag;
                personLine = line.lineNumber;
                name.Empty();
                birthDate.Empty();
                skipReason.Empty();
                personFamc.clear();
                individualIds.push_back(personOf(line.tag));
                checks.push_back(IndividualCheck(line.tag, line.lineNumber));
                previousLevel = 0;
                ++m_nIndividuals;
            } else {
                kind = Other;
            }
            continue;
        }
        // A copy of its own: the line's tag is written over by the next line.
        SetText(stack[std::size_t(line.level)], line.tag.GetString(), std::size_t(line.tag.GetLength()));
        if (kind == FamilyRecord) {
            if (line.level == 1 && line.tag.View() == "HUSB")
                husband = line.value.IsEmpty() ? kNoId : personOf(line.value);
            else if (line.level == 1 && line.tag.View() == "WIFE")
                wife = line.value.IsEmpty() ? kNoId : personOf(line.value);
            else if (line.level == 1 && line.tag.View() == "CHIL")
                children.push_back(personOf(line.value));
            else
                ++m_unusedFamilyTags[JoinPath(stack, line.level)];
        } else if (kind == Person) {
            if (line.level > previousLevel + 1 && skipReason.IsEmpty())
                skipReason.Format("a level %d line followed a level %d line (line %ld)", line.level, previousLevel,
                                  line.lineNumber);
            previousLevel = line.level;
            if (line.level == 1 && line.tag.View() == "NAME") {
                // The first NAME that gives a name is the individual's.
                if (name.IsEmpty())
                    name = GedcomName(line.value);
            } else if (line.level == 1 && line.tag.View() == "FAMC") {
                personFamc.emplace_back(familyOf(line.value), line.lineNumber);
            } else if (line.level == 2 && line.tag.View() == "DATE" && stack[1].View() == "BIRT" &&
                       birthDate.IsEmpty()) {
                birthDate = line.value;
            }
        }
    }
    finish();
    // The letters past the trailer count too.
    while (!m_bSourceEnded && Refill()) { }
    m_bCountLetters = false;
    m_nFirstPassBytes = m_nSourceRead;
    stack.assign(std::size_t(kMaxLevel) + 1, CString());

    // A child that no family lists takes its parents from the family its first FAMC line
    // names, passing over (and telling of) a family it heads; one that another family lists
    // than its FAMC lines name is told of.
    auto personText = [&](std::uint32_t id) { return personIds.Text(id); };
    auto familyText = [&](std::uint32_t id) { return familyIds.Text(id); };
    famcs.RewindReading();
    std::vector<Famc> lines;
    Famc ahead{};
    bool haveAhead = famcs.Read(&ahead, sizeof ahead);
    while (haveAhead) {
        // The FAMC lines of one individual.
        lines.assign(1, ahead);
        while ((haveAhead = famcs.Read(&ahead, sizeof ahead)) && ahead.individual == lines[0].individual)
            lines.push_back(ahead);
        const std::uint32_t child = individualIds[lines[0].individual];
        const std::string id = personText(child);
        const std::uint32_t listing = persons[child].listedIn;
        // A note names the FAMC line it is about (the first, where it is about them all).
        const long lineNumber = long(lines[0].lineNumber);
        CString note;
        if (listing != kNoId) {
            bool inFamc = false;
            for (const Famc& f : lines)
                inFamc = inFamc || f.family == listing;
            if (!inFamc)
                note.Format("%s (line %ld): its FAMC line names the family %s, but the family %s lists it as a child; "
                            "its parents are taken from %s",
                            id.c_str(), lineNumber, familyText(lines[0].family).c_str(), familyText(listing).c_str(),
                            familyText(listing).c_str());
            if (!note.IsEmpty())
                m_parentNotes.push_back(note);
            continue;
        }
        // A family the individual heads is not where it comes from: a program that writes
        // FAMC for the families an individual heads would make it its own father or mother.
        const Famc* entry = nullptr;
        for (const Famc& f : lines) {
            const FamilyUse& family = families[f.family];
            if (family.Held() && (family.husband == child || family.wife == child)) {
                note.Format("%s (line %ld): its FAMC line names the family %s, in which it is itself a parent; the "
                            "line is ignored",
                            id.c_str(), long(f.lineNumber), familyText(f.family).c_str());
                m_parentNotes.push_back(note);
            } else if (!entry) {
                entry = &f;
            }
        }
        if (!entry) {
            note.Format("%s (line %ld): none of its FAMC lines names a family it comes from; it is imported without "
                        "parents",
                        id.c_str(), lineNumber);
        } else if (const FamilyUse& family = families[entry->family]; !family.Held()) {
            note.Format("%s (line %ld): its FAMC line names the family %s, which the file does not hold; it is "
                        "imported without parents",
                        id.c_str(), long(entry->lineNumber), familyText(entry->family).c_str());
        } else {
            if (family.husband != kNoId)
                persons[child].father = family.husband;
            if (family.wife != kNoId)
                persons[child].mother = family.wife;
            note.Format("%s (line %ld): the family %s does not list it as a child; its parents are taken from "
                        "its FAMC line",
                        id.c_str(), long(entry->lineNumber), familyText(entry->family).c_str());
        }
        m_parentNotes.push_back(note);
    }
    // FAMC lines that could not be read back from their file: the file is not read whole.
    m_bReadFailed = m_bReadFailed || famcs.ReadFailed();
    // What only the names and the FAMC lines needed goes before the parents take room.
    taken.Clear();
    famcs.Clear();
    families.Clear();
    familyIds.Clear();
    personIds.Clear();
    // What the second pass delivers with each individual, in file order: its parents are
    // the last individuals imported under the identifiers that its family names.
    for (std::size_t i = 0, skip = 0; i < individualIds.size(); ++i) {
        while (skip < skips.size() && skips[skip].first < i)
            ++skip;
        const std::uint32_t check = checks[i];
        m_kept.Write(&check, sizeof check);
        if (skip < skips.size() && skips[skip].first == i) {
            const char kind = kKeptSkipped;
            m_kept.Write(&kind, 1);
            PutKeptText(m_kept, skips[skip].second.View());
            continue;
        }
        const PersonUse& person = persons[individualIds[i]];
        const std::uint32_t father = person.father != kNoId ? persons[person.father].individual : kNoId;
        const std::uint32_t mother = person.mother != kNoId ? persons[person.mother].individual : kNoId;
        const char kind = char((father != kNoId ? kKeptFather : 0) | (mother != kNoId ? kKeptMother : 0));
        m_kept.Write(&kind, 1);
        PutKeptText(m_kept, names.Text(std::uint32_t(i)));
        if (father != kNoId)
            PutKeptText(m_kept, names.Text(father));
        if (mother != kNoId)
            PutKeptText(m_kept, names.Text(mother));
    }
}

void CGedcomReader::FirstPass()
{
    LearnFile();
}

bool CGedcomReader::NextIndividual(GedcomIndividual& individual)
{
    if (!m_bPendingIndividual) {
        GedcomLine line;
        for (;;) {
            if (!NextLine(line)) {
                m_bEndedEarly = m_bReadFailed || m_nNextIndividual < std::size_t(m_nIndividuals);
                return false;
            }
            if (line.level == 0 && line.value.View() == "INDI")
                break;
        }
        std::swap(m_pendingLine, line);
    }
    m_bPendingIndividual = false;
    // The lines' room is kept for this individual's.
    std::vector<GedcomRecordLine> lines = std::move(individual.lines);
    lines.clear();
    individual = GedcomIndividual();
    individual.lines = std::move(lines);
    individual.id = m_pendingLine.tag;
    individual.lineNumber = m_pendingLine.lineNumber;
    const std::size_t index = m_nNextIndividual++;

    std::vector<CString>& stack = m_levelTags;
    stack.resize(std::size_t(kMaxLevel) + 1);
    int deepest = 0;
    GedcomLine line;
    bool named = false;
    while (NextLine(line)) {
        if (line.level == 0) {
            if (line.value.View() == "INDI") {
                std::swap(m_pendingLine, line);
                m_bPendingIndividual = true;
            }
            break;
        }
        stack[std::size_t(line.level)] = line.tag;
        deepest = std::max(deepest, line.level);
        if (line.level == 1 && line.tag.View() == "NAME") {
            const CString name = GedcomName(line.value);
            if (!named && !name.IsEmpty()) {
                named = true;
                individual.name = name;
                individual.nameLettersChanged = line.lettersChanged;
            } else if (!name.IsEmpty()) {
                individual.otherNames.push_back(name);
            }
        } else if (line.level == 1 && line.tag.View() == "SEX" &&
                   (line.value.View() == "M" || line.value.View() == "F")) {
            individual.sex = line.value[0];
        }
        // The line's texts go to the record's line: the next line is read into new ones.
        GedcomRecordLine& recordLine = individual.lines.emplace_back();
        recordLine.level = line.level;
        recordLine.path = JoinPathText(stack, line.level);
        recordLine.tag = std::move(line.tag);
        recordLine.value = std::move(line.value);
        recordLine.lettersChanged = line.lettersChanged;
    }
    // The next individual starts with no tags above its lines, as this one did.
    for (int level = 1; level <= deepest; ++level)
        stack[std::size_t(level)].Empty();

    // Each individual the first pass found has its entry, read whether or not it is the
    // one read now.
    std::uint32_t check = 0;
    char kind = 0;
    CString reason, known, father, mother;
    const bool knownHere = index < std::size_t(m_nIndividuals);
    if (knownHere) {
        const bool read = m_kept.Read(&check, sizeof check) && m_kept.Read(&kind, 1) &&
            GetKeptText(m_kept, (kind & kKeptSkipped) ? reason : known) &&
            (!(kind & kKeptFather) || GetKeptText(m_kept, father)) &&
            (!(kind & kKeptMother) || GetKeptText(m_kept, mother));
        if (!read) {
            // What the first pass learnt cannot be read back: the reading ends here.
            m_bReadFailed = true;
            m_bEndedEarly = true;
            m_bEnded = true;
            return false;
        }
    }
    if (!knownHere || check != IndividualCheck(individual.id, individual.lineNumber)) {
        individual.skipReason = "the file changed while it was being imported";
        return true;
    }
    if (kind & kKeptSkipped) {
        individual.skipReason = reason;
        return true;
    }
    if (known != individual.name)
        individual.fileName = individual.name;
    individual.name = known;
    individual.fatherName = father;
    individual.motherName = mother;
    return true;
}
