// The key strings a list is sorted by: each part orders as the list compares its key
// (values with an image first, by their bytes and then their number, in the key's
// direction; an empty text, a link to a record without a value and no value after them,
// in that order whichever the direction), a part ends where it ends so that the next key
// decides only between equal parts, and the sorter gives the records in that order whether
// its keys fill one chunk or wait in several runs, in files or in memory. A run that comes
// back short or lists a record twice or one that is no member fails the sort.
#include "store/indexes/index_key_strings.h"

#include "core/files/text_files.h"
#include "platform/files/file.h"
#include "store/indexes/index_definition.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

CIndexKeyImage Image(const std::string& bytes, LONGLONG number = 0)
{
    CIndexKeyImage image;
    image.bytes = bytes;
    image.number = number;
    return image;
}

Bytes Part(const CIndexKeyImage& image, bool ascending)
{
    Bytes out;
    CKeyStringSorter::AppendPart(out, 0, &image, ascending);
    return out;
}

Bytes Rank(BYTE rank)
{
    Bytes out;
    CKeyStringSorter::AppendPart(out, rank, nullptr, true);
    return out;
}

std::string Show(const CIndexKeyImage& image)
{
    std::string text;
    for (char c : image.bytes)
        text += c >= 0x21 && c < 0x7F ? std::string(1, c) : "\\x" + std::to_string(BYTE(c));
    return "\"" + text + "\"/" + std::to_string(image.number);
}

// Images in the order the list compares them, ascending: the bytes as unsigned characters
// (a text that begins another first), then the number.
const std::vector<CIndexKeyImage>& AscendingImages()
{
    static const std::vector<CIndexKeyImage> images = {
        Image("", LLONG_MIN),
        Image("", -65536),
        Image("", -257),
        Image("", -256),
        Image("", -255),
        Image("", -2),
        Image("", -1),
        Image("", 0),
        Image("", 1),
        Image("", 255),
        Image("", 256),
        Image("", 65535),
        Image("", 65536),
        Image("", LLONG_MAX),
        Image(std::string("\0", 1)),
        Image(std::string("\0\0", 2)),
        Image("\x01"),
        Image("a", -1),
        Image("a", 0),
        Image("a", 5),
        Image(std::string("a\0", 2), -5),
        Image(std::string("a\0\x01", 3)),
        Image("a\x01"),
        Image("ab"),
        Image("b"),
        Image("\x7F"),
        Image("\x80"),
        Image("\xFF"),
        Image("\xFF\xFF"),
    };
    return images;
}

TEST(KeyStrings, PartsOrderAsTheListComparesInBothDirectionsWithTheRanksLast)
{
    const std::vector<CIndexKeyImage>& images = AscendingImages();
    for (const bool ascending : {true, false}) {
        // The parts of the images in the direction's order, then the three ranks.
        std::vector<std::pair<std::string, Bytes>> parts;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const CIndexKeyImage& image = ascending ? images[i] : images[images.size() - 1 - i];
            parts.emplace_back(Show(image), Part(image, ascending));
        }
        for (BYTE rank : {1, 2, 3})
            parts.emplace_back("rank " + std::to_string(rank), Rank(rank));
        for (std::size_t i = 1; i < parts.size(); ++i)
            EXPECT_LT(parts[i - 1].second, parts[i].second)
                << parts[i - 1].first << " before " << parts[i].first << (ascending ? ", ascending" : ", descending");
    }
}

// Two keys: the first decides, even where one first key's bytes begin the other's; the
// second only between equal first keys, in its own direction; the record number last.
TEST(KeyStrings, ALaterKeyDecidesOnlyBetweenEqualEarlierOnes)
{
    struct Row {
        std::string name;
        LONGLONG count;
        DWORD n;
    };
    auto key = [](const Row& r) {
        Bytes out;
        const CIndexKeyImage name = Image(r.name), count = Image("", r.count);
        CKeyStringSorter::AppendPart(out, 0, &name, true);
        CKeyStringSorter::AppendPart(out, 0, &count, false);
        for (int i = 3; i >= 0; --i)
            out.push_back(BYTE(r.n >> (8 * i)));
        return out;
    };
    // By name ascending, then count descending, then record number.
    const std::vector<Row> expected = {
        {"ab", 9, 4}, {"ab", -3, 0}, {"ab", -3, 7}, {"abc", 200, 1}, {"abc", 1, 2}, {"b", 0, 3},
    };
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_LT(key(expected[i - 1]), key(expected[i])) << "row " << i;
}

// Runs of a sort in files of the test's own folder; `damage` may change a run's file
// before it is read back.
struct Files {
    std::vector<std::string> made;
    std::function<void(const std::string&)> damage;

    CKeyStringSorter::RunFiles Get(bool withFiles)
    {
        CKeyStringSorter::RunFiles files;
        if (!withFiles)
            return files;
        files.newName = [this] {
            auto name = std::make_unique<CTempFile>();
            name->m_strName =
                (std::string(std::getenv("VELLORY_TEST_TMP")) + "/key-run-" + std::to_string(made.size())).c_str();
            made.push_back(name->m_strName.GetString());
            return name;
        };
        files.open = [this](const char* name, BOOL create) -> std::unique_ptr<CFile> {
            if (!create && damage)
                damage(name);
            auto file = std::make_unique<CFile>();
            const UINT mode = create ? CFile::modeCreate | CFile::modeReadWrite : CFile::modeRead;
            if (!file->Open(name, mode | CFile::typeBinary))
                return nullptr;
            return file;
        };
        return files;
    }
};

// Random records keyed by a name from a few stems (so that many share their first bytes or
// all of them) and a number, both directions; what a plain sort of their key strings gives.
struct Sample {
    std::vector<Bytes> keys;
    std::vector<DWORD> sorted;
    CRecordBitset members;
};

Sample MakeSample(CKeyStringSorter* sorter, int records, unsigned seed)
{
    std::mt19937 rng(seed);
    static const char* const stems[] = {"vivezud of the long hill ", "vivezud of the lo", "", "ab", "\xC9MILE "};
    Sample sample;
    std::vector<std::pair<Bytes, DWORD>> rows;
    for (int i = 0; i < records; ++i) {
        const DWORD n = DWORD(i * 3 + 1);
        const BYTE nameRank = rng() % 10 ? 0 : BYTE(1 + rng() % 3);
        const CIndexKeyImage name = Image(std::string(stems[rng() % 5]) + std::to_string(rng() % 50));
        const CIndexKeyImage count = Image("", LONGLONG(rng() % 7) - 3);
        Bytes key;
        CKeyStringSorter::AppendPart(key, nameRank, nameRank ? nullptr : &name, true);
        CKeyStringSorter::AppendPart(key, 0, &count, false);
        for (int b = 3; b >= 0; --b)
            key.push_back(BYTE(n >> (8 * b)));
        rows.emplace_back(key, n);
        if (sorter) {
            sorter->AddPart(nameRank, nameRank ? nullptr : &name, true);
            sorter->AddPart(0, &count, false);
            sorter->EndKey(n);
        }
        sample.members.Set(LONG(n));
    }
    std::sort(rows.begin(), rows.end());
    for (const auto& row : rows)
        sample.sorted.push_back(row.second);
    return sample;
}

std::vector<DWORD> Numbers(const CRecordNumberArray& numbers)
{
    std::vector<DWORD> out;
    for (DWORD i = 0; i < numbers.GetCount(); ++i)
        out.push_back(numbers.GetAt(i));
    return out;
}

TEST(KeyStringSorter, OneChunkOrRunsInFilesOrInMemoryGiveThePlainSortsOrder)
{
    struct Case {
        const char* what;
        std::size_t chunkBytes;
        bool withFiles;
        std::size_t runFiles; // made
    };
    // 3,000 keys of 20 to 50 bytes: one chunk of a megabyte; chunks of 4 KB spill dozens of runs.
    const std::vector<Case> cases = {
        {"one chunk", 1 << 20, true, 0},
        {"runs in files", 4096, true, 10},
        {"runs in memory", 4096, false, 0},
    };
    for (const Case& c : cases) {
        Files files;
        CKeyStringSorter sorter(c.chunkBytes, files.Get(c.withFiles));
        Sample sample = MakeSample(&sorter, 3000, 17);
        CRecordNumberArray numbers;
        ASSERT_TRUE(sorter.Finish(numbers, sample.members)) << c.what;
        EXPECT_EQ(Numbers(numbers), sample.sorted) << c.what;
        if (c.runFiles)
            EXPECT_GE(files.made.size(), c.runFiles) << c.what;
        else
            EXPECT_TRUE(files.made.empty()) << c.what;
        for (const std::string& made : files.made)
            EXPECT_FALSE(std::filesystem::exists(made)) << c.what << ": " << made << " stayed";
    }
}

TEST(KeyStringSorter, ARunThatComesBackDamagedOrListsOthersFailsTheSort)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        bool membersOmitOne;
    };
    const std::vector<Case> cases = {
        {"a run cut short",
         [](const std::string& name) { std::filesystem::resize_file(name, std::filesystem::file_size(name) / 2); },
         false},
        {"a key's length beyond its run",
         [](const std::string& name) {
             std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
             file.write("\xFF\xFF\xFF\x7F", 4);
         },
         false},
        {"a run whose second key names the first key's record",
         [](const std::string& name) {
             std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
             auto length = [&] {
                 unsigned char b[4] = {};
                 file.read(reinterpret_cast<char*>(b), 4);
                 return std::streamoff(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
             };
             const std::streamoff first = length();
             char number[4];
             file.seekg(first - 4, std::ios::cur);
             file.read(number, 4);
             const std::streamoff second = length();
             file.seekp(4 + first + 4 + second - 4);
             file.write(number, 4);
         },
         false},
        {"a record that is no member", nullptr, true},
    };
    for (const Case& c : cases) {
        Files files;
        files.damage = c.damage;
        CKeyStringSorter sorter(4096, files.Get(true));
        Sample sample = MakeSample(&sorter, 1000, 5);
        if (c.membersOmitOne)
            sample.members.Reset(LONG(sample.sorted[500]));
        CRecordNumberArray numbers;
        EXPECT_FALSE(sorter.Finish(numbers, sample.members)) << c.what;
        EXPECT_EQ(numbers.GetCount(), 0u) << c.what;
    }
}

} // namespace
