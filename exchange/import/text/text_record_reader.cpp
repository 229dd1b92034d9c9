#include "exchange/import/text/text_record_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kBlockSize = 1u << 16;
// The room a kept piece may hold on to between records.
constexpr std::size_t kKeptPieceRoom = 1u << 16;

bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// What is passed over before a delimited record starts: blanks and control characters.
bool SkippedBeforeRecord(int c)
{
    return c == ' ' || c < 0x20 || c == 0x7F;
}

} // namespace

namespace {

// The part of the text between blanks, tabs and line ends at either end.
void TrimmedRange(const std::string& text, std::size_t& begin, std::size_t& end)
{
    while (begin < end && IsSpace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(text[end - 1])))
        --end;
}

} // namespace

void TrimImportText(std::string& text)
{
    std::size_t begin = 0, end = text.size();
    TrimmedRange(text, begin, end);
    if (begin != 0 || end != text.size())
        text = text.substr(begin, end - begin);
}

CTextRecordReader::CTextRecordReader(const TextImportRules& rules) : m_rules(rules)
{
    for (const unsigned char b : {'\0', '\r', '\n'})
        m_endsRunOutside[b] = m_endsRunInside[b] = true;
    if (m_rules.quote)
        m_endsRunOutside[static_cast<unsigned char>(m_rules.quote)] =
            m_endsRunInside[static_cast<unsigned char>(m_rules.quote)] = true;
    m_endsRunOutside[static_cast<unsigned char>(m_rules.delimiter)] = true;
}

void CTextRecordReader::SetFile(FILE* file)
{
    m_file = file;
    m_text.clear();
    m_position = 0;
    m_buffer.assign(kBlockSize, 0);
    m_bufferPos = m_bufferLen = 0;
    m_pushed = -1;
    m_first = true;
    m_failed = false;
    m_bTooLong = false;
    m_nRecordBytes = 0;
    m_nRecords = 0;
}

void CTextRecordReader::SetText(const CString& text)
{
    m_file = nullptr;
    m_text.assign(text.GetString(), std::size_t(text.GetLength()));
    m_position = 0;
    m_bufferPos = m_bufferLen = 0;
    m_pushed = -1;
    m_first = true;
    m_failed = false;
    m_bTooLong = false;
    m_nRecordBytes = 0;
    m_nRecords = 0;
}

int CTextRecordReader::GetMore()
{
    if (m_pushed >= 0) {
        const int c = m_pushed;
        m_pushed = -1;
        return c;
    }
    for (;;) {
        // Every byte counts against the record's limit, the zero bytes dropped below too: a
        // file of nothing but zeros (a device, or a sparse file) ends like any other.
        if (++m_nRecordBytes > kMaxRecordBytes) {
            m_bTooLong = true;
            return EOF;
        }
        int c;
        if (m_file) {
            if (m_bufferPos >= m_bufferLen) {
                m_bufferLen = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
                m_bufferPos = 0;
                if (m_bufferLen == 0) {
                    if (std::ferror(m_file))
                        m_failed = true;
                    return EOF;
                }
            }
            c = static_cast<unsigned char>(m_buffer[m_bufferPos++]);
        } else {
            if (m_position >= m_text.size())
                return EOF;
            c = static_cast<unsigned char>(m_text[m_position++]);
        }
        // Zero bytes carry nothing a field can hold.
        if (c != 0)
            return c;
    }
}

void CTextRecordReader::Unget(int c)
{
    m_pushed = c;
}

bool CTextRecordReader::ReadLine(std::string& line)
{
    line.clear();
    int c = Get();
    if (c == EOF)
        return false;
    // The clipboard's lines end at "\r\n", "\r" or "\n"; a file's at "\n", with a "\r"
    // before it taken off.
    for (; c != EOF; c = Get()) {
        if (c == '\n')
            break;
        if (c == '\r') {
            if (!m_file) {
                const int next = Get();
                if (next != '\n' && next != EOF)
                    Unget(next);
                break;
            }
            const int next = Get();
            if (next == '\n' || next == EOF)
                break;
            Unget(next);
        }
        // A UTF-8 line holds up to four bytes a character.
        if (line.size() < std::size_t(kLineLimit) * (m_rules.encoding == ImportTextUtf8 ? 4 : 1))
            line.push_back(char(c));
    }
    return true;
}

void CTextRecordReader::Fit(std::vector<std::string>& pieces, std::size_t given, CStringArray& texts, bool convert)
{
    const std::size_t wanted = m_rules.columns.size();
    // The texts of the record before are written over where they stand: a text that no
    // one else holds keeps its block for the next record's, so a long file is read without
    // a block made and freed for every field.
    if (std::size_t(texts.GetSize()) != wanted)
        texts.SetSize(int(wanted));
    if (pieces.size() < wanted)
        pieces.resize(wanted);
    if (convert)
        m_changed.assign(wanted, false);
    if (convert && m_rules.encoding != ImportTextWindows1252)
        m_sourceKept.assign(wanted, false);
    for (std::size_t i = 0; i < wanted; ++i) {
        std::string& piece = pieces[i];
        // Columns the record does not reach are empty.
        if (i >= given)
            piece.clear();
        if (convert && m_rules.encoding != ImportTextWindows1252) {
            vl::LetterFolding counts;
            std::string converted = ImportTextToCodePage(piece, ImportTextEncoding(m_rules.encoding), &counts);
            m_changed[i] = counts.Changed();
            if (m_changed[i]) {
                // The source's spelling is kept beside the text (trimmed as the text is).
                if (m_sourceTexts.size() < wanted)
                    m_sourceTexts.resize(wanted);
                std::size_t begin = 0, end = piece.size();
                TrimmedRange(piece, begin, end);
                m_sourceTexts[i].assign(piece, begin, end - begin);
                m_sourceKept[i] = true;
            }
            piece = std::move(converted);
        }
        std::size_t begin = 0, end = piece.size();
        TrimmedRange(piece, begin, end);
        CString& text = texts[int(i)];
        const int length = int(end - begin);
        // An empty text holds no block; the room of a long one goes back rather than
        // staying for the short ones after.
        if (length == 0 || text.GetAllocLength() > int(kKeptPieceRoom))
            text.Empty();
        if (length)
            std::memcpy(text.GetBufferSetLength(length), piece.data() + begin, std::size_t(length));
    }
}

CTextRecordReader::Result CTextRecordReader::Next(CStringArray& texts)
{
    if (m_bTooLong) {
        texts.RemoveAll();
        return TooLong;
    }
    const Result result = m_rules.delimited ? NextDelimited(texts) : NextFixed(texts);
    if (m_bTooLong) {
        texts.RemoveAll();
        return TooLong;
    }
    if (result != Record)
        texts.RemoveAll();
    if (result == Record)
        ++m_nRecords;
    if (result == End && m_failed)
        return ReadError;
    return result;
}

CTextRecordReader::Result CTextRecordReader::NextFixed(CStringArray& texts)
{
    std::string line;
    for (;;) {
        m_nRecordBytes = 0;
        if (!ReadLine(line))
            return End;
        if (m_first) {
            m_first = false;
            // The header is dropped even when it is empty.
            if (m_rules.ignoreHeader)
                continue;
        }
        if (!line.empty())
            break;
    }
    // Columns count characters: the line is in the code page before it is cut.
    std::vector<std::size_t> changedAt;
    m_sourceKept.assign(m_rules.columns.size(), false);
    if (m_rules.encoding != ImportTextWindows1252) {
        line = ImportTextToCodePage(line, ImportTextEncoding(m_rules.encoding), nullptr, &changedAt);
        if (line.size() > std::size_t(kLineLimit))
            line.resize(std::size_t(kLineLimit));
    }
    std::vector<std::string> pieces;
    pieces.reserve(m_rules.columns.size());
    m_changed.assign(m_rules.columns.size(), false);
    for (std::size_t i = 0; i < m_rules.columns.size(); ++i) {
        const TextImportRules::Column& column = m_rules.columns[i];
        std::string piece;
        if (column.column >= 1 && std::size_t(column.column) <= line.size() && column.width > 0) {
            const std::size_t start = std::size_t(column.column) - 1;
            piece = line.substr(start, std::size_t(column.width));
            for (std::size_t at : changedAt)
                m_changed[i] = m_changed[i] || (at >= start && at < start + piece.size());
        }
        pieces.push_back(std::move(piece));
    }
    Fit(pieces, pieces.size(), texts, false);
    return Record;
}

CTextRecordReader::Result CTextRecordReader::NextDelimited(CStringArray& texts)
{
    const int delimiter = static_cast<unsigned char>(m_rules.delimiter);
    const int quote = m_rules.quote ? static_cast<unsigned char>(m_rules.quote) : -2;
    for (;;) {
        // What is passed over before the record counts as the record's.
        m_nRecordBytes = 0;
        int c = Get();
        while (c != EOF && c != delimiter && SkippedBeforeRecord(c))
            c = Get();
        if (c == EOF)
            return End;
        // The record's pieces go into the strings kept from the records before, which keep
        // their room; pieces past the layout's columns are read into one that is dropped.
        const std::size_t columns = m_rules.columns.size();
        if (m_pieces.size() < columns + 1)
            m_pieces.resize(columns + 1);
        std::size_t given = 0;
        std::string* field = &m_pieces[0];
        field->clear();
        bool inside = false;
        // The plain bytes that follow a field's byte in the file's buffer, up to the next one
        // that means something (a delimiter, a quote, a line end, a zero byte) or the
        // record's limit, go into the field at once; each counts against the limit as Get
        // counts it.
        auto takePlainRun = [&]() {
            if (!m_file || m_pushed >= 0 || m_nRecordBytes >= kMaxRecordBytes)
                return;
            const std::size_t limit = std::min(m_bufferLen, m_bufferPos + (kMaxRecordBytes - m_nRecordBytes));
            const bool* endsRun = inside ? m_endsRunInside : m_endsRunOutside;
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_buffer.data());
            std::size_t end = m_bufferPos;
            while (end < limit && !endsRun[bytes[end]])
                ++end;
            field->append(m_buffer.data() + m_bufferPos, end - m_bufferPos);
            m_nRecordBytes += end - m_bufferPos;
            m_bufferPos = end;
        };
        for (; c != EOF; c = Get()) {
            // A CR LF pair is one line end, in a file as on the clipboard.
            if (c == '\r') {
                const int next = Get();
                if (next == '\n')
                    c = '\n';
                else if (next != EOF)
                    Unget(next);
            }
            if (inside) {
                if (c == quote) {
                    const int next = Get();
                    if (next == quote) {
                        field->push_back(char(c));
                        continue;
                    }
                    if (next != EOF)
                        Unget(next);
                    inside = false;
                    continue;
                }
                field->push_back(char(c));
                takePlainRun();
                continue;
            }
            if (c == '\n')
                break;
            if (c == delimiter) {
                given = std::min(given + 1, columns);
                field = &m_pieces[given];
                field->clear();
                continue;
            }
            if (c == quote) {
                inside = true;
                continue;
            }
            field->push_back(char(c));
            takePlainRun();
        }
        given = std::min(given + 1, columns);
        if (m_first) {
            m_first = false;
            if (m_rules.ignoreHeader)
                continue;
        }
        Fit(m_pieces, given, texts, true);
        // A piece of a long record gives its room back rather than keeping it for the
        // short ones after.
        for (std::string& piece : m_pieces)
            if (piece.capacity() > kKeptPieceRoom)
                std::string().swap(piece);
        return Record;
    }
}
