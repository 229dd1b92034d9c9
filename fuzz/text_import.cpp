// The text import's reading of delimited and fixed-width text. The first bytes of an input
// choose the rules (delimited or fixed width, the delimiter, the quotation character, the
// header, the columns, the character set); the rest is the text, read once as the
// clipboard's text and once as a file. Every record must have one text per column, none
// longer than a record may be; a delimited text must read the same from both sources. The
// character set told from the file is UTF-8 exactly when the text is well-formed UTF-8 with
// bytes from 0x80 up (or has its byte order mark), and the file is left at the start of its
// text. Seeded with lines the text export writes, and UTF-8 and Latin-1 texts.
#include "fuzz/fuzz_support.h"

#include "exchange/export/text/text_export_writer.h"
#include "exchange/import/routines/import_text_encoding.h"
#include "exchange/import/text/text_record_reader.h"
#include "platform/base/letter_folding.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kRulesBytes = 4;

// Byte 0: bit 0 delimited, bit 1 header, bits 2-3 the delimiter (tab, comma, ';', '|'),
// bits 4-5 the quotation character (none, ', ", `), bits 6-7 the character set
// (Windows-1252, UTF-8, Latin-1, UTF-8). Byte 1: the number of columns (1-32).
// Bytes 2 and 3: the first column and width step of fixed-width columns.
TextImportRules RulesFrom(const uint8_t* data)
{
    static const char kDelimiters[] = {'\t', ',', ';', '|'};
    static const char kQuotes[] = {0, '\'', '"', '`'};
    TextImportRules rules;
    rules.delimited = data[0] & 1;
    rules.ignoreHeader = (data[0] & 2) != 0;
    rules.delimiter = kDelimiters[(data[0] >> 2) & 3];
    rules.quote = kQuotes[(data[0] >> 4) & 3];
    static const int kEncodings[] = {ImportTextWindows1252, ImportTextUtf8, ImportTextLatin1, ImportTextUtf8};
    rules.encoding = kEncodings[(data[0] >> 6) & 3];
    const int columns = 1 + data[1] % 32;
    int column = 1 + data[2] % 64;
    const int step = 1 + data[3] % 64;
    for (int i = 0; i < columns; ++i) {
        rules.columns.push_back(TextImportRules::Column{column, step});
        column += step;
    }
    return rules;
}

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(CTextRecordReader& reader, const TextImportRules& rules)
{
    Records records;
    CStringArray texts;
    while (reader.Next(texts) == CTextRecordReader::Record) {
        if (std::size_t(texts.GetSize()) != rules.columns.size())
            FuzzFault("a text import record does not have one text per column");
        std::vector<std::string> record;
        for (int i = 0; i < texts.GetSize(); ++i) {
            if (std::size_t(texts[i].GetLength()) > CTextRecordReader::kMaxRecordBytes)
                FuzzFault("a text import piece is longer than a record may be");
            if (!rules.delimited && texts[i].GetLength() > CTextRecordReader::kLineLimit)
                FuzzFault("a fixed-width piece reaches past the line's limit");
            record.emplace_back(texts[i].GetString(), std::size_t(texts[i].GetLength()));
        }
        records.push_back(std::move(record));
    }
    return records;
}

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, uint8_t flags, uint8_t columns,
             const std::string& text)
{
    FuzzBytes bytes = {flags, columns, 0, 9};
    bytes.insert(bytes.end(), text.begin(), text.end());
    seeds.push_back({name, bytes});
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    // Lines as the export writes them: headings, quoted values with doubled quotes and
    // delimiters, a value with a line break, accented letters.
    const char* rows[][3] = {{"Name", "RegNo", "FatherName"},
                             {"Zara", "VZA 12, left", "Bruno \"the bold\""},
                             {"\xC9mile", "", "it's"},
                             {"Notes", "one\ntwo", ""}};
    for (const auto& [quoteBits, quote] : {std::pair<uint8_t, char>{0, 0}, {0x10, '\''}, {0x20, '"'}}) {
        std::string out;
        for (const auto& row : rows) {
            CString line;
            for (int c = 0; c < 3; ++c) {
                if (c > 0)
                    line += ',';
                line += QuoteExportValue(row[c], ',', quote);
            }
            AppendExportLine(out, line);
        }
        AddSeed(seeds, "export-quote-" + std::to_string(quoteBits), uint8_t(0x1 | 0x2 | 0x4 | quoteBits), 2, out);
    }
    std::string fixed;
    AppendExportLine(fixed, "Zara     VZA 12   Bruno");
    AppendExportLine(fixed, "");
    AppendExportLine(fixed, std::string(3000, 'x').c_str());
    AddSeed(seeds, "fixed", 0x0, 2, fixed);
    AddSeed(seeds, "tabs", 0x1, 3, "\ta\tb\r\nc\td\t\n");
    const std::string utf8 = "Name,Owner\r\n\xC3\x89mile M\xC3\xBCller,Anton\xC3\xADn Dvo\xC5\x99\xC3\xA1k\r\n"
                             "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7,\xE4\xBD\xA0\r\n";
    AddSeed(seeds, "utf8", uint8_t(0x1 | 0x2 | 0x4 | 0x40), 2, utf8);
    AddSeed(seeds, "utf8-mark", uint8_t(0x1 | 0x4 | 0x40), 2, "\xEF\xBB\xBF" + utf8);
    AddSeed(seeds, "utf8-fixed", 0x40, 2,
            "\xC3\x89mi\xC5\x99"
            "e Z-1\r\n\xC3(\xFF\r\n");
    AddSeed(seeds, "latin1", uint8_t(0x1 | 0x4 | 0x80), 2, "\xC9mile,\x80\x9F\r\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < kRulesBytes)
        return 0;
    const TextImportRules rules = RulesFrom(data);
    const char* text = reinterpret_cast<const char*>(data + kRulesBytes);
    const std::size_t length = size - kRulesBytes;

    CTextRecordReader fromText(rules);
    fromText.SetText(CString(text, int(length)));
    const Records textRecords = ReadAll(fromText, rules);

    std::FILE* file = std::tmpfile();
    if (!file)
        return 0;
    if (length)
        std::fwrite(text, 1, length, file);
    std::rewind(file);
    ImportTextEncoding told = ImportTextAutomatic;
    if (!TellFileEncoding(file, ImportTextAutomatic, told))
        FuzzFault("the character set of a readable file could not be told");
    const std::string_view bytes(text, length);
    std::size_t mark = 0;
    const ImportTextEncoding marked = EncodingOfByteOrderMark(bytes, &mark);
    const ImportTextEncoding expected = marked != ImportTextAutomatic ? marked
        : vl::IsUtf8WithHighBytes(bytes)                              ? ImportTextUtf8
                                                                      : ImportTextWindows1252;
    if (told != expected)
        FuzzFault("the character set told from a file is not the one its bytes are in");
    if (std::ftell(file) != long(mark))
        FuzzFault("a file is not left at the start of its text after its character set was told");
    std::rewind(file);
    CTextRecordReader fromFile(rules);
    fromFile.SetFile(file);
    const Records fileRecords = ReadAll(fromFile, rules);
    std::fclose(file);
    if (rules.delimited && textRecords != fileRecords)
        FuzzFault("a delimited text reads differently from a file and from the clipboard");
    return 0;
}
