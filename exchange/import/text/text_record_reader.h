// Cutting text into the records of an import layout: each line of a fixed-width text, cut
// at the columns of the layout's fields, or each record of a delimited text, split at the
// delimiter outside the quotation character. The text comes from a file (read in blocks)
// or from a string (the clipboard's text).
//
// The reading rules:
// - A line is one record. Fixed-width columns end within the first 2047 characters, so
//   only those are kept of a longer line.
// - In a delimited text, the quotation character only switches between inside and outside
//   quotes wherever it stands, except that two of them in a row inside quotes stand for one
//   ('it''s' reads it's). A quoted field may run over line ends.
// - Blanks, line ends and other control characters before a delimited record are passed
//   over; any other byte, those from 0x80 up included ("Émile"), starts the record.
// - Zero bytes are dropped wherever they stand.
// - A record (a delimited record, or a fixed-width line) that takes more than
//   kMaxRecordBytes bytes of the text is refused rather than read on: every byte counts,
//   the blanks before a record and the dropped zero bytes too, so an endless source ends.
// - A text in UTF-8 or Latin-1 is cut as it stands (the delimiter and quotation character
//   are ASCII) and each piece converted to the code page, with the letters it lacks folded
//   (see exchange/import/routines/import_text_encoding.h); a byte order mark is passed over
//   by the caller.
#pragma once

#include "exchange/import/routines/import_text_encoding.h"
#include "platform/base/cstring.h"
#include "platform/base/letter_folding.h"
#include "platform/collections/containers.h"

#include <cstdio>
#include <string>
#include <vector>

struct TextImportRules {
    bool delimited = true;
    char delimiter = ',';
    // 0: no quotation character.
    char quote = 0;
    bool ignoreHeader = true;
    // The character set of the text: ImportTextWindows1252, ImportTextUtf8 or
    // ImportTextLatin1.
    int encoding = ImportTextWindows1252;
    // The fields of the layout in reading order: the 1-based column and width of each (used
    // only in fixed width) ...
    struct Column {
        int column = 1;
        int width = 1;
    };
    std::vector<Column> columns;
};

class CTextRecordReader {
public:
    // The longest delimited record read: 16 MB.
    static constexpr std::size_t kMaxRecordBytes = 16u << 20;
    // The characters of a fixed-width line that columns can reach.
    static constexpr int kLineLimit = 2047;

    enum Result { Record, End, TooLong, ReadError };

    explicit CTextRecordReader(const TextImportRules& rules);

    // The source: an open file (not owned, not closed) or a copy of the text. Either starts
    // the header test afresh.
    void SetFile(FILE* file);
    void SetText(const CString& text);

    // The next record's texts, one per column of the rules (more pieces are dropped, fewer
    // are made up with empty texts), each trimmed of white space at both ends; texts is
    // emptied when no record is read. The texts of the record before are written over where
    // they stand (a copy the caller kept is not changed), so that their blocks serve again.
    Result Next(CStringArray& texts);

    // Records delivered so far (the header not counted).
    long RecordCount() const { return m_nRecords; }
    // Of the record delivered last: whether a letter of its text at that place was not in
    // the code page (written as a near letter or "?").
    bool LettersChanged(int index) const
    {
        return index >= 0 && std::size_t(index) < m_changed.size() && m_changed[std::size_t(index)];
    }
    // Of such a text of a delimited record: the text as the source spelt it (trimmed alike),
    // so that two texts the code page writes alike are still told apart; null where the
    // letters were all there, and for a fixed-width line.
    const std::string* SourceText(int index) const
    {
        return LettersChanged(index) && std::size_t(index) < m_sourceTexts.size() && m_sourceKept[std::size_t(index)]
            ? &m_sourceTexts[std::size_t(index)]
            : nullptr;
    }

private:
    // The next byte of the source, EOF at its end or past the record's limit. A byte waiting
    // in the file's block is taken here; the rest (a byte put back, the next block, the text
    // source, a zero byte, the limit) in GetMore.
    int Get()
    {
        if (m_pushed < 0 && m_bufferPos < m_bufferLen && m_nRecordBytes < kMaxRecordBytes) {
            const int c = static_cast<unsigned char>(m_buffer[m_bufferPos]);
            if (c != 0) {
                ++m_bufferPos;
                ++m_nRecordBytes;
                return c;
            }
        }
        return GetMore();
    }
    int GetMore();
    void Unget(int c);
    bool ReadLine(std::string& line);
    Result NextFixed(CStringArray& texts);
    Result NextDelimited(CStringArray& texts);
    // The texts of the first `given` pieces, the columns past them empty. convert: the
    // pieces are in the text's character set, else already in the code page.
    void Fit(std::vector<std::string>& pieces, std::size_t given, CStringArray& texts, bool convert);

    TextImportRules m_rules;
    FILE* m_file = nullptr;
    std::string m_text;
    std::size_t m_position = 0;
    std::vector<char> m_buffer;
    std::size_t m_bufferPos = 0;
    std::size_t m_bufferLen = 0;
    int m_pushed = -1;
    bool m_first = true;
    bool m_failed = false;
    // The bytes taken for the record being read, and whether one went past the limit.
    std::size_t m_nRecordBytes = 0;
    bool m_bTooLong = false;
    long m_nRecords = 0;
    std::vector<bool> m_changed;
    // The source's texts of the places whose letters changed, and which of them are kept.
    std::vector<std::string> m_sourceTexts;
    std::vector<bool> m_sourceKept;
    // The pieces of the delimited record being read, one a column and one for the pieces
    // past them: kept from record to record with their room.
    std::vector<std::string> m_pieces;
    // The bytes that end a run of plain bytes of a delimited field, outside quotes and
    // inside them: a zero byte, the line ends, the quotation character, and outside quotes
    // the delimiter.
    bool m_endsRunOutside[256] = {};
    bool m_endsRunInside[256] = {};
};

// Trims blanks, tabs and line ends at both ends.
void TrimImportText(std::string& text);
