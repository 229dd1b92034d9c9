// Cutting text into import records: delimited records with and without a quotation
// character, fixed-width columns, header lines, line ends of every kind, long lines, zero
// bytes and unmatched quotes, from a string and from a file.
#include "exchange/import/text/text_record_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Records = std::vector<std::vector<std::string>>;

// A text read under the rules and the records it gives.
struct ReadCase {
    TextImportRules rules;
    std::string text;
    Records expected;
};

TextImportRules Delimited(int fields, char delimiter = ',', char quote = 0, bool header = false)
{
    TextImportRules rules;
    rules.delimited = true;
    rules.delimiter = delimiter;
    rules.quote = quote;
    rules.ignoreHeader = header;
    rules.columns.resize(std::size_t(fields));
    return rules;
}

TextImportRules Fixed(std::vector<TextImportRules::Column> columns, bool header = false)
{
    TextImportRules rules;
    rules.delimited = false;
    rules.ignoreHeader = header;
    rules.columns = std::move(columns);
    return rules;
}

Records ReadAll(CTextRecordReader& reader, CTextRecordReader::Result* last = nullptr)
{
    Records records;
    CStringArray texts;
    CTextRecordReader::Result result;
    while ((result = reader.Next(texts)) == CTextRecordReader::Record) {
        std::vector<std::string> record;
        for (int i = 0; i < texts.GetSize(); ++i)
            record.emplace_back(texts[i].GetString(), std::size_t(texts[i].GetLength()));
        records.push_back(record);
    }
    if (last)
        *last = result;
    return records;
}

Records ReadText(const TextImportRules& rules, const std::string& text, CTextRecordReader::Result* last = nullptr)
{
    CTextRecordReader reader(rules);
    reader.SetText(CString(text.data(), int(text.size())));
    return ReadAll(reader, last);
}

Records ReadFile(const TextImportRules& rules, const std::string& bytes)
{
    static int counter = 0;
    const fs::path path = fs::path(std::getenv("VELLORY_TEST_TMP")) / ("text-reader-" + std::to_string(++counter));
    std::ofstream(path, std::ios::binary) << bytes;
    FILE* file = std::fopen(path.string().c_str(), "rb");
    EXPECT_NE(file, nullptr);
    CTextRecordReader reader(rules);
    reader.SetFile(file);
    Records records = ReadAll(reader);
    std::fclose(file);
    return records;
}

} // namespace

TEST(TextRecordReader, DelimitedRecordsAsATable)
{
    struct Case {
        char quote;
        int fields;
        const char* line;
        std::vector<std::string> expected;
    } cases[] = {
        {'\'', 3, "a,'b,c',d", {"a", "b,c", "d"}},
        // Two quotation characters inside quotes stand for one.
        {'\'', 1, "'a''b'", {"a'b"}},
        {'\'', 1, "'it''s'", {"it's"}},
        // A quote that closes early only switches: the rest joins the same field.
        {'\'', 2, "'x'y,z", {"xy", "z"}},
        // Without a quotation character the quotes are text.
        {0, 4, "a,'b,c',d", {"a", "'b", "c'", "d"}},
        {'"', 3, "\"Smith, Jo\",\"He said \"\"no\"\"\",x", {"Smith, Jo", "He said \"no\"", "x"}},
        // Blanks around the pieces go; a delimiter at the start gives an empty first piece.
        {0, 3, ",  b  ,c", {"", "b", "c"}},
        // More pieces than fields: dropped; fewer: empty texts.
        {0, 3, "1,2,3,4,5", {"1", "2", "3"}},
        {0, 3, "1,2", {"1", "2", ""}},
        // A record may start with an accented letter.
        {0, 2, "\xC9mile,\xE9t\xE9", {"\xC9mile", "\xE9t\xE9"}},
        // An unmatched quote runs to the end of the input as one field.
        {'"', 2, "a,\"open\nb,c", {"a", "open\nb,c"}},
    };
    for (const Case& c : cases) {
        const Records records = ReadText(Delimited(c.fields, ',', c.quote), c.line);
        ASSERT_EQ(records.size(), 1u) << c.line;
        EXPECT_EQ(records[0], c.expected) << c.line;
    }
}

TEST(TextRecordReader, DelimitedLinesHeadersAndLineEnds)
{
    // Tabs: empty first and last pieces; CR LF and LF both end records; blank lines between
    // records are passed over.
    const Records tabbed = ReadText(Delimited(3, '\t'), "\ta\tb\r\n\r\n  \nc\td\t\n");
    EXPECT_EQ(tabbed, (Records{{"", "a", "b"}, {"c", "d", ""}}));
    // A quoted line end belongs to the field; a lone carriage return stays in the text.
    const Records quoted = ReadText(Delimited(2, ',', '"'), "\"one\r\ntwo\",x\nA\rB,y");
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0], (std::vector<std::string>{"one\ntwo", "x"}));
    EXPECT_EQ(quoted[1], (std::vector<std::string>{"A\rB", "y"}));
    // The header is the first record, and is dropped even when it is the only one.
    EXPECT_EQ(ReadText(Delimited(1, ',', 0, true), "Name\nZara\nBrock"), (Records{{"Zara"}, {"Brock"}}));
    EXPECT_TRUE(ReadText(Delimited(1, ',', 0, true), "Name\r\n").empty());
    EXPECT_TRUE(ReadText(Delimited(1), "").empty());
    EXPECT_TRUE(ReadText(Delimited(1), " \r\n\t\n").empty());
    // Zero bytes are dropped, not the end of the input.
    EXPECT_EQ(ReadText(Delimited(2), std::string("Za\0ra,1\n\0Brock,2", 16)), (Records{{"Zara", "1"}, {"Brock", "2"}}));
}

// Each record's pieces are its own: a record after a longer one, or after one with more
// pieces than fields, never shows what the one before left, and a long field is followed
// by short ones as they are.
TEST(TextRecordReader, EachRecordShowsOnlyItsOwnPieces)
{
    const std::string longName(100000, 'L');
    const std::string text = "h1,h2,h3,h4\n1,2,3,4,5\n6\n,,\n" + longName + ",\"x, y\"\nz,w\n\"q\"";
    const Records records = ReadText(Delimited(3, ',', '"', true), text);
    EXPECT_EQ(records, (Records{{"1", "2", "3"}, {"6", "", ""}, {"", "", ""}, {longName, "x, y", ""},
                                {"z", "w", ""}, {"q", "", ""}}));
}

// The reader writes each record's texts over the last one's in the caller's array: a text
// the caller kept a copy of stays as it was read, an array that held other texts comes back
// with the record's alone, and the end of the text leaves it empty.
TEST(TextRecordReader, TextsKeptFromARecordOutliveTheNext)
{
    const std::string longName(70000, 'M');
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed width" : "delimited");
        CTextRecordReader reader(fixed ? Fixed({{1, 5}, {6, 3}}) : Delimited(2));
        reader.SetText(fixed ? CString("Alpha12\nBe   3\nCharlie\n") :
                               CString(("Alpha,12\nBe,3\n" + longName + ",\nCharlie,\n").c_str()));
        CStringArray texts;
        texts.Add("left");
        texts.Add("from");
        texts.Add("before");
        ASSERT_EQ(reader.Next(texts), CTextRecordReader::Record);
        ASSERT_EQ(texts.GetSize(), 2);
        const CString name = texts[0], number = texts[1];
        ASSERT_EQ(reader.Next(texts), CTextRecordReader::Record);
        EXPECT_EQ(name, "Alpha");
        EXPECT_EQ(number, "12");
        EXPECT_EQ(texts[0], "Be");
        EXPECT_EQ(texts[1], "3");
        if (!fixed) {
            ASSERT_EQ(reader.Next(texts), CTextRecordReader::Record);
            EXPECT_EQ(std::string(texts[0].GetString()), longName);
            EXPECT_EQ(texts[1], "");
        }
        ASSERT_EQ(reader.Next(texts), CTextRecordReader::Record);
        EXPECT_EQ(texts[0], fixed ? "Charl" : "Charlie");
        EXPECT_EQ(texts[1], fixed ? "ie" : "");
        EXPECT_EQ(reader.Next(texts), CTextRecordReader::End);
        EXPECT_EQ(texts.GetSize(), 0);
    }
}

TEST(TextRecordReader, FixedWidthColumns)
{
    // ABCDEFGHIJ: column 8 width 5 gives HIJ, column 11 nothing, column 10 width 1 J.
    const Records cut = ReadText(Fixed({{8, 5}, {11, 3}, {10, 1}, {1, 3}}), "ABCDEFGHIJ");
    EXPECT_EQ(cut, (Records{{"HIJ", "", "J", "ABC"}}));
    // Empty lines are passed over; the header goes even when it is empty.
    EXPECT_EQ(ReadText(Fixed({{1, 4}}), "\nab  cd\r\n\r\nef"), (Records{{"ab"}, {"ef"}}));
    EXPECT_EQ(ReadText(Fixed({{1, 4}}, true), "\nab\nef"), (Records{{"ab"}, {"ef"}}));
    // The clipboard's lines end at CR LF, CR or LF.
    EXPECT_EQ(ReadText(Fixed({{1, 1}}), "A\rB\r\nC\nD"), (Records{{"A"}, {"B"}, {"C"}, {"D"}}));
}

TEST(TextRecordReader, ALongLineIsOneRecord)
{
    std::string line(3000, 'x');
    line.replace(0, 4, "Zara");
    line.replace(2040, 7, "0123456");
    const TextImportRules fixed = Fixed({{1, 4}, {2041, 7}});
    const Records fromFile = ReadFile(fixed, line + "\r\nBrock\r\n");
    EXPECT_EQ(fromFile, (Records{{"Zara", "0123456"}, {"Broc", ""}}));
    const Records fromText = ReadText(fixed, line + "\nBrock");
    EXPECT_EQ(fromText, fromFile);

    // Delimited: a long field stays whole.
    const std::string notes(100000, 'n');
    const Records delimited = ReadFile(Delimited(2), "Zara," + notes + "\r\nBrock,short\r\n");
    ASSERT_EQ(delimited.size(), 2u);
    EXPECT_EQ(delimited[0][1].size(), notes.size());
    EXPECT_EQ(delimited[1], (std::vector<std::string>{"Brock", "short"}));
}

TEST(TextRecordReader, ARecordBeyondTheLimitIsRefused)
{
    std::string huge = "Zara,";
    huge.append(CTextRecordReader::kMaxRecordBytes, 'y');
    CTextRecordReader::Result last = CTextRecordReader::Record;
    const Records records = ReadText(Delimited(2), "Brock,1\n" + huge, &last);
    EXPECT_EQ(records, (Records{{"Brock", "1"}}));
    EXPECT_EQ(last, CTextRecordReader::TooLong);
}

// Every byte counts against the limit, the zero bytes dropped and the blanks passed over
// before a record too: a text that is nothing but zeros, or nothing but line ends, ends
// as too long rather than being read for ever (a sparse file reads as zeros to any size).
// A fixed-width line is no different.
TEST(TextRecordReader, DroppedAndPassedOverBytesCountAgainstTheLimit)
{
    const std::size_t beyond = CTextRecordReader::kMaxRecordBytes + 1;
    const struct {
        const char* what;
        TextImportRules rules;
        std::string text;
    } cases[] = {
        {"zeros, delimited", Delimited(2), "Brock,1\n" + std::string(beyond, '\0')},
        {"zeros inside a record", Delimited(2), "Brock,1\nZara," + std::string(beyond, '\0') + "\n"},
        {"line ends before a record", Delimited(2), "Brock,1\n" + std::string(beyond, '\n') + "Zara,2\n"},
        {"zeros, fixed width", Fixed({{1, 5}, {7, 1}}), "Brock 1\n" + std::string(beyond, '\0')},
    };
    for (const auto& c : cases) {
        CTextRecordReader::Result last = CTextRecordReader::Record;
        EXPECT_EQ(ReadText(c.rules, c.text, &last), (Records{{"Brock", "1"}})) << c.what;
        EXPECT_EQ(last, CTextRecordReader::TooLong) << c.what;
    }
    // Just under the limit, the zeros end the text as it ended before.
    CTextRecordReader::Result last = CTextRecordReader::Record;
    EXPECT_EQ(ReadText(Delimited(2), "Brock,1\n" + std::string(beyond - 10, '\0'), &last), (Records{{"Brock", "1"}}));
    EXPECT_EQ(last, CTextRecordReader::End);

    // A sparse file of zeros larger than the limit, read from the file.
    const fs::path path = fs::path(std::getenv("VELLORY_TEST_TMP")) / "sparse-zeros.csv";
    {
        std::ofstream(path, std::ios::binary) << "Brock,1\n";
    }
    fs::resize_file(path, 2 * CTextRecordReader::kMaxRecordBytes);
    FILE* file = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CTextRecordReader reader(Delimited(2));
    reader.SetFile(file);
    EXPECT_EQ(ReadAll(reader, &last), (Records{{"Brock", "1"}}));
    EXPECT_EQ(last, CTextRecordReader::TooLong);
    std::fclose(file);
    fs::remove(path);
}

// A file is read a block at a time, and runs of plain bytes are taken out of the block at
// once: what the file gives must be what the same text gives, wherever the quotes, line
// ends, zero bytes and block ends fall.
TEST(TextRecordReader, AFileGivesWhatTheSameTextGives)
{
    // The second record's quoted field starts a few bytes before the first block ends
    // (64 KiB) and holds a delimiter, a doubled quote and a zero byte after it.
    const std::string acrossBlock =
        "Zara," + std::string(65520, 'p') + "\r\n" + std::string("\"a,b\"\"c\0d\",e\r\n", 14);
    const struct {
        const char* what;
        TextImportRules rules;
        std::string text;
    } cases[] = {
        {"quotes and delimiters", Delimited(3, ',', '"'), "\"Smith, Jo\",\"He said \"\"no\"\"\",x\r\nA,B,C\n"},
        {"line ends in and out of quotes", Delimited(2, ',', '"'), "\"one\r\ntwo\",x\nA\rB,y\n"},
        {"zero bytes in a field", Delimited(2), std::string("Br\0ock,1\nZa\0\0ra,2\n", 18)},
        {"tabs and blanks", Delimited(3, '\t'), "\ta\tb\r\n\r\n  \nc\td\t\n"},
        {"across the end of a block", Delimited(2, ',', '"'), acrossBlock},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFile(c.rules, c.text), ReadText(c.rules, c.text)) << c.what;
    const Records across = ReadFile(Delimited(2, ',', '"'), acrossBlock);
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(across[0][1], std::string(65520, 'p'));
    EXPECT_EQ(across[1], (std::vector<std::string>{"a,b\"cd", "e"}));
}

// Quotes and line ends at the start or end of a line, from a file and from a text alike: a
// quote just before the line end closes the quotes, and a line that ends inside quotes
// carries the record on to the next.
TEST(TextRecordReader, QuotesAndLineEndsAtALinesEdges)
{
    const ReadCase cases[] = {
        // A quote just before the line end closes the quotes.
        {Delimited(2, ',', '"'), "\"ab\"\r\nc,d\r\n", {{"ab", ""}, {"c", "d"}}},
        {Delimited(2, ',', '"'), "\"ab\"\nc,d\n", {{"ab", ""}, {"c", "d"}}},
        // A doubled quote before the line end stands for one, and the quotes run on.
        {Delimited(2, ',', '"'), "\"a\"\"\r\nb\",x\n", {{"a\"\nb", "x"}}},
        // A CR that is not before the LF is text.
        {Delimited(2, ',', '"'), "a\rb,c\n\"d\re\",f\r\n", {{"a\rb", "c"}, {"d\re", "f"}}},
        // A quote opened and not closed takes the rest of the text.
        {Delimited(2, ',', '"'), "x,\"abc\ny,z\n", {{"x", "abc\ny,z"}}},
        // A quote within a field switches to quotes and back.
        {Delimited(2, ',', '"'), "ab\"c,d\"e,f\n", {{"abc,de", "f"}}},
        // Pieces past the columns are dropped, and missing ones are empty.
        {Delimited(2, ';', '\''), "a;b;'c;d'\ne\n", {{"a", "b"}, {"e", ""}}},
        {Delimited(2, ',', '"', true), "Name,\"Sire\"\r\nZara,Brock\r\n", {{"Zara", "Brock"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFile(c.rules, c.text), c.expected) << c.text;
        EXPECT_EQ(ReadText(c.rules, c.text), c.expected) << c.text;
    }
}

// Only the layout's own delimiter and quotation character end a run of plain bytes in a
// file: the usual comma and double quote are text where others are chosen.
TEST(TextRecordReader, AFileIsSplitAtTheLayoutsOwnCharacters)
{
    const ReadCase cases[] = {
        {Delimited(3, ';', '\''), "a,\"b;'c;d''e';f\n", {{"a,\"b", "c;d'e", "f"}}},
        {Delimited(2, '\t', '"'), "x,y\t\"p\tq\",r\n", {{"x,y", "p\tq,r"}}},
        // Without a quotation character a quote is text, inside a run or starting one.
        {Delimited(2, '|'), "\"a\"|b\"c\n", {{"\"a\"", "b\"c"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFile(c.rules, c.text), c.expected) << c.text;
}

// A reader given a text after a file reads the text, not what is left of the file's block.
TEST(TextRecordReader, ATextAfterAFileIsReadFromItsStart)
{
    const fs::path path = fs::path(std::getenv("VELLORY_TEST_TMP")) / "file-then-text.csv";
    std::ofstream(path, std::ios::binary) << "Brock,1\nZara,2\nTess,3\n";
    FILE* file = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CTextRecordReader reader(Delimited(2));
    reader.SetFile(file);
    CStringArray texts;
    ASSERT_EQ(reader.Next(texts), CTextRecordReader::Record);
    EXPECT_STREQ(texts[0], "Brock");
    reader.SetText("Ivy,4\n");
    EXPECT_EQ(ReadAll(reader), (Records{{"Ivy", "4"}}));
    std::fclose(file);
    fs::remove(path);
}

TEST(TextRecordReader, ARecordBeyondTheLimitInAFileIsRefused)
{
    const fs::path path = fs::path(std::getenv("VELLORY_TEST_TMP")) / "beyond-limit.csv";
    {
        std::ofstream out(path, std::ios::binary);
        out << "Brock,1\nZara,";
        out << std::string(CTextRecordReader::kMaxRecordBytes, 'y') << "\nTess,3\n";
    }
    FILE* file = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CTextRecordReader reader(Delimited(2));
    reader.SetFile(file);
    CTextRecordReader::Result last = CTextRecordReader::Record;
    EXPECT_EQ(ReadAll(reader, &last), (Records{{"Brock", "1"}}));
    EXPECT_EQ(last, CTextRecordReader::TooLong);
    std::fclose(file);
    fs::remove(path);
}
