// The links an import pass leaves until its end, kept as bytes in pages: each entry reads
// back with its record, its link and values equal to the ones written, in the order
// written; an import record taken back takes its entries with it; and a link named by a
// short text takes a few tens of bytes rather than objects of its own. Past a few pages
// the pages wait in a temporary file, which no name in the folder shows, and read back the
// same; a file that cannot be written keeps them in memory, and one that cannot be read
// back ends the reading with the failure told.
#include "exchange/import/pending_link_log.h"

#include "core/files/text_files.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "tests/support/failing_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program's folder of temporary files, made as the program makes it at start.
void MakeTemporaryFolder()
{
    if (TempFilesFolder().IsEmpty()) {
        GetTempFilesFolder();
        std::atexit(FreeTempFileTable);
    }
}

std::unique_ptr<CFieldValue> Text(int field, const std::string& text)
{
    auto value = std::make_unique<CTextFieldValue>(field);
    value->SetTextValue(CString(text.data(), int(text.size())));
    return value;
}

std::string TextOf(const CFieldValue* value)
{
    const CString& text = static_cast<const CTextFieldValue*>(value)->m_strText;
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

// Texts of every length that matters: empty but set, a zero byte and high bytes inside,
// and ones longer than a page, which run over page ends.
TEST(PendingLinkLog, TextsReadBackAsWritten)
{
    const std::vector<std::string> texts = {
        "Bruno",
        "",
        std::string("a\0b", 3),
        "Vivezud Tr\xe9lan \xff",
        std::string(CPendingLinkLog::kPageBytes + 17, 'x'),
        std::string(3 * CPendingLinkLog::kPageBytes, 'y') + "end",
    };
    CPendingLinkLog log;
    // The number of the record and the type vary too, the last type being none (-1).
    auto typeOf = [&](std::size_t i) { return i + 1 == texts.size() ? -1 : int(i); };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto value = Text(int(10 + i), texts[i]);
        log.Add(typeOf(i), LONG(1000003 * i % 1048575), 7, {7}, {value.get()});
    }
    EXPECT_EQ(log.Size(), texts.size());
    CPendingLinkLog::Entry entry;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(log.ReadNext(entry)) << i;
        EXPECT_EQ(entry.type, typeOf(i));
        EXPECT_EQ(entry.record, LONG(1000003 * i % 1048575));
        EXPECT_EQ(entry.link, 7);
        ASSERT_EQ(entry.values.GetSize(), 1);
        ASSERT_EQ(entry.links, std::vector<int>{7});
        const CFieldValue* value = entry.values.GetValue(0);
        EXPECT_EQ(typeid(*value), typeid(CTextFieldValue));
        EXPECT_EQ(value->m_nFieldId, int(10 + i));
        EXPECT_TRUE(value->IsSet()) << i;
        EXPECT_EQ(TextOf(value), texts[i]) << i;
    }
    EXPECT_FALSE(log.ReadNext(entry));
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_EQ(log.BytesUsed(), 0u);
}

// A value of another kind, a name made of other fields and a text that is not set keep
// their classes and values; values of one entry keep their own links and their order; an
// entry without values is an entry still.
TEST(PendingLinkLog, OtherValuesKeepTheirClassAndEachItsLink)
{
    CDateFieldValue born(21);
    born.SetDate(DateValue(2019, 4, 30));
    CCompositeTextFieldValue titled(22);
    titled.SetTextValue("Ch. Bruno");
    CTextFieldValue unset(23);
    auto colour = Text(24, "black");
    CPendingLinkLog log;
    log.Add(0, 5, 0, {3, 4, 3, 4}, {&born, &titled, &unset, colour.get()});
    log.Add(0, 6, 3, {}, {});

    CPendingLinkLog::Entry entry;
    ASSERT_TRUE(log.ReadNext(entry));
    EXPECT_EQ(entry.record, 5);
    EXPECT_EQ(entry.links, (std::vector<int>{3, 4, 3, 4}));
    ASSERT_EQ(entry.values.GetSize(), 4);
    EXPECT_EQ(typeid(*entry.values.GetValue(0)), typeid(CDateFieldValue));
    EXPECT_TRUE(entry.values.GetValue(0)->IsEqual(born));
    EXPECT_EQ(entry.values.GetValue(0)->m_nFieldId, 21);
    EXPECT_EQ(typeid(*entry.values.GetValue(1)), typeid(CCompositeTextFieldValue));
    EXPECT_EQ(TextOf(entry.values.GetValue(1)), "Ch. Bruno");
    EXPECT_FALSE(entry.values.GetValue(2)->IsSet());
    EXPECT_EQ(entry.values.GetValue(2)->m_nFieldId, 23);
    EXPECT_EQ(TextOf(entry.values.GetValue(3)), "black");
    // The next entry reuses the same entry object: nothing of the last one stays.
    ASSERT_TRUE(log.ReadNext(entry));
    EXPECT_EQ(entry.record, 6);
    EXPECT_EQ(entry.link, 3);
    EXPECT_EQ(entry.values.GetSize(), 0);
    EXPECT_TRUE(entry.links.empty());
    EXPECT_FALSE(log.ReadNext(entry));
}

// An import record refused after it left its links takes them back: the entries before
// the mark read as they were written, and ones written after the rewind follow them,
// whether the rewind crosses a page end or not.
// The same when the entry taken back is long enough to send the mark's page to the
// temporary file: the page comes back from it.
TEST(PendingLinkLog, RewindTakesBackTheEntriesAfterTheMark)
{
    MakeTemporaryFolder();
    struct Case {
        std::size_t before;
        std::size_t longPages;
    };
    for (const Case c : {Case{3, 1}, Case{CPendingLinkLog::kPageBytes / 8, 1},
                         Case{CPendingLinkLog::kPageBytes / 8, CPendingLinkLog::kPagesHeld + 2}}) {
        const std::size_t before = c.before;
        CPendingLinkLog log;
        CDateFieldValue born(21);
        born.SetDate(DateValue(2020, 1, 2));
        for (std::size_t i = 0; i < before; ++i) {
            auto name = Text(1, "Parent " + std::to_string(i));
            log.Add(0, LONG(i), 2, {2}, {name.get()});
        }
        const CPendingLinkLog::Mark mark = log.GetMark();
        auto long_name = Text(1, std::string(c.longPages * CPendingLinkLog::kPageBytes, 'z'));
        log.Add(0, 99999, 2, {2, 2}, {long_name.get(), &born});
        EXPECT_EQ(log.PagesOnFile() > 0, c.longPages > CPendingLinkLog::kPagesHeld) << before;
        log.Rewind(mark);
        EXPECT_EQ(log.Size(), before);
        auto after = Text(1, "After");
        log.Add(0, 77, 3, {3, 3}, {after.get(), &born});

        CPendingLinkLog::Entry entry;
        for (std::size_t i = 0; i < before; ++i) {
            ASSERT_TRUE(log.ReadNext(entry));
            EXPECT_EQ(entry.record, LONG(i));
            EXPECT_EQ(TextOf(entry.values.GetValue(0)), "Parent " + std::to_string(i));
        }
        ASSERT_TRUE(log.ReadNext(entry));
        EXPECT_EQ(entry.record, 77);
        EXPECT_EQ(entry.link, 3);
        ASSERT_EQ(entry.values.GetSize(), 2);
        EXPECT_EQ(TextOf(entry.values.GetValue(0)), "After");
        EXPECT_TRUE(entry.values.GetValue(1)->IsEqual(born));
        EXPECT_FALSE(log.ReadNext(entry));
    }
}

// A child's link to a father named by twelve letters, among a million records: the type,
// the number (three bytes), the link, the count, then the value's link, field, kind,
// length and letters: 1 + 3 + 1 + 1 + 1 + 1 + 1 + 1 + 12 = 22 bytes, where the objects the
// link was kept as took about 136.
TEST(PendingLinkLog, ALinkByAShortNameTakesAFewTensOfBytes)
{
    CPendingLinkLog log;
    auto name = Text(1, "Bruno Valour");
    for (LONG n = 500000; n < 510000; ++n)
        log.Add(0, n, 9, {9}, {name.get()});
    EXPECT_EQ(log.BytesUsed(), 10000u * 22u);
}

// Children's links to fathers of distinct names, as many as fill about forty pages.
constexpr LONG kManyLinks = 100000;
std::string FatherOf(LONG n)
{
    return "Vivezud Father " + std::to_string(n * 7919 % 1000003);
}

void AddManyLinks(CPendingLinkLog& log)
{
    for (LONG n = 0; n < kManyLinks; ++n) {
        auto name = Text(1, FatherOf(n));
        log.Add(0, n, 27, {27}, {name.get()});
    }
}

// Reads the entries, checking each against the one written; how many read back.
LONG ReadManyLinks(CPendingLinkLog& log)
{
    CPendingLinkLog::Entry entry;
    LONG n = 0;
    for (; log.ReadNext(entry); ++n) {
        EXPECT_EQ(entry.record, n);
        EXPECT_EQ(entry.link, 27);
        if (entry.values.GetSize() != 1 || TextOf(entry.values.GetValue(0)) != FatherOf(n)) {
            ADD_FAILURE() << "entry " << n << " does not read back as written";
            break;
        }
    }
    return n;
}

// Three megabytes of links: with the program's folder of temporary files they wait in a
// file of which the folder shows no name, memory holding no more than the pages not yet sent;
// they read back in order, each as written. Without the folder they stay in memory and
// read back the same.
TEST(PendingLinkLog, ManyPagesWaitInATemporaryFileWithoutAName)
{
    MakeTemporaryFolder();
    {
        CPendingLinkLog log;
        AddManyLinks(log);
        EXPECT_GT(log.BytesUsed(), 32 * CPendingLinkLog::kPageBytes);
        EXPECT_GT(log.PagesOnFile(), 0u);
        EXPECT_LE(log.PagesInMemory(), CPendingLinkLog::kPagesHeld);
        for (const auto& item : fs::directory_iterator(TempFilesFolder().GetString()))
            EXPECT_NE(item.path().extension(), ".lnk") << "the folder shows " << item.path();
        EXPECT_EQ(ReadManyLinks(log), kManyLinks);
        EXPECT_FALSE(log.ReadFailed());
        EXPECT_TRUE(log.IsEmpty());
    }
    CPendingLinkLog inMemory([] { return std::unique_ptr<CFile>(); });
    AddManyLinks(inMemory);
    EXPECT_EQ(inMemory.PagesOnFile(), 0u);
    EXPECT_GT(inMemory.PagesInMemory(), 32u);
    CPendingLinkLog::Entry entry;
    for (LONG n = 0; n < kManyLinks; ++n) {
        ASSERT_TRUE(inMemory.ReadNext(entry));
        ASSERT_EQ(TextOf(entry.values.GetValue(0)), FatherOf(n));
    }
    EXPECT_FALSE(inMemory.ReadNext(entry));
}

// A disk that fills after three pages: those three wait in the file, every later page stays
// in memory, and all read back as written.
TEST(PendingLinkLog, PagesTheFileCannotTakeStayInMemory)
{
    MakeTemporaryFolder();
    CPendingLinkLog log([] { return std::make_unique<CFailingFile>(3, 1000, CPendingLinkLog::kPageBytes); });
    AddManyLinks(log);
    EXPECT_EQ(log.PagesOnFile(), 3u);
    EXPECT_EQ(ReadManyLinks(log), kManyLinks);
    EXPECT_FALSE(log.ReadFailed());
}

// A page that cannot be read back: the entries before it read as written, then the reading
// stops and says so, rather than giving links that lost their values; the log is empty.
// The same when the page is needed again by a rewind.
TEST(PendingLinkLog, APageThatCannotBeReadBackEndsTheReading)
{
    MakeTemporaryFolder();
    CPendingLinkLog log([] { return std::make_unique<CFailingFile>(1000, 5, CPendingLinkLog::kPageBytes); });
    AddManyLinks(log);
    const LONG read = ReadManyLinks(log);
    EXPECT_TRUE(log.ReadFailed());
    // Five pages hold thousands of these links; none past the fifth page is given.
    EXPECT_GT(read, 5000);
    EXPECT_LT(read, kManyLinks / 4);
    EXPECT_TRUE(log.IsEmpty());
    CPendingLinkLog::Entry entry;
    EXPECT_FALSE(log.ReadNext(entry));

    // Two values kept as copies, the second's number being the first byte of a page that
    // cannot be read back (1 + 1 + 1 + 1 + 1 + 1 + 1 + 3 + 65,511 bytes of the filler's entry,
    // then 8 of the first copy's and 7 of the second's fill the first page): the entries
    // before it read as written, and the entry the page cuts is not given.
    CPendingLinkLog copies([] { return std::make_unique<CFailingFile>(1000, 1, CPendingLinkLog::kPageBytes); });
    CDateFieldValue born(21);
    born.SetDate(DateValue(2019, 4, 30));
    auto filler = Text(1, std::string(CPendingLinkLog::kPageBytes - 25, 'f'));
    copies.Add(0, 1, 27, {27}, {filler.get()});
    copies.Add(0, 2, 27, {27}, {&born});
    copies.Add(0, 3, 27, {27}, {&born});
    ASSERT_EQ(copies.BytesUsed(), CPendingLinkLog::kPageBytes + 1);
    auto long_filler = Text(1, std::string((CPendingLinkLog::kPagesHeld + 2) * CPendingLinkLog::kPageBytes, 'g'));
    copies.Add(0, 4, 27, {27}, {long_filler.get()});
    ASSERT_GT(copies.PagesOnFile(), 1u);
    ASSERT_TRUE(copies.ReadNext(entry));
    EXPECT_EQ(entry.record, 1);
    ASSERT_TRUE(copies.ReadNext(entry));
    EXPECT_EQ(entry.record, 2);
    EXPECT_TRUE(entry.values.GetValue(0)->IsEqual(born));
    EXPECT_FALSE(copies.ReadNext(entry));
    EXPECT_TRUE(copies.ReadFailed());

    CPendingLinkLog rewound([] { return std::make_unique<CFailingFile>(1000, 0, CPendingLinkLog::kPageBytes); });
    auto name = Text(1, "Bruno");
    rewound.Add(0, 1, 27, {27}, {name.get()});
    const CPendingLinkLog::Mark mark = rewound.GetMark();
    rewound.Add(0, 2, 27, {27}, {name.get()});
    auto long_name = Text(1, std::string((CPendingLinkLog::kPagesHeld + 2) * CPendingLinkLog::kPageBytes, 'z'));
    rewound.Add(0, 3, 27, {27}, {long_name.get()});
    ASSERT_GT(rewound.PagesOnFile(), 0u);
    rewound.Rewind(mark);
    EXPECT_FALSE(rewound.ReadNext(entry));
    EXPECT_TRUE(rewound.ReadFailed());
}

} // namespace
