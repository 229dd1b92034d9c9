/*
 * Pins down the byte format and the behaviour of CArchive: scalars, counts, strings, object
 * graphs, checksums, skipping, buffering and errors. Store runs a writing callback against a
 * memory file and returns the resulting bytes; Load feeds bytes to a reading callback, and
 * LoadCause turns an archive exception into a number that can be compared. Layout tests compare
 * the stored bytes with literal arrays before reading them back, so a writer and reader that
 * change together still fail. Damage tests hand-build or cut the input and expect a particular
 * cause. Tests about flushing, file position, progress and disk files drive an archive directly,
 * because there the lifetime of archive and file matters.
 */
#include "platform/files/archive.h"
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Keeps the folded bytes themselves instead of a checksum, so a test can compare their order and
// number and not just a final value.
class RecordingSink : public CArchiveChecksumSink {
public:
    void FoldBytes(const BYTE* bytes, UINT count) override { folded.insert(folded.end(), bytes, bytes + count); }
    Bytes folded;
};

// Returns what the callback left in the file. A small bufferSize makes the archive empty its
// buffer in mid-transfer, which the buffering tests use to cross buffer edges at many places.
Bytes Store(const std::function<void(CArchive&)>& write, CArchiveChecksumSink* sink = nullptr, int bufferSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, bufferSize);
        // Must come before the callback, or the first values written would be missing from the
        // sink.
        ar.SetChecksumSink(sink);
        write(ar);
        // The archive buffers its output, so it has to be closed before the file's length is taken
        // below; otherwise the tail could be missing from the result.
        ar.Close();
    }
    Bytes out(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Exceptions thrown while reading pass through to the caller, and LoadCause depends on that. The
// file is declared before the archive and so outlives it during unwinding.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read, CArchiveChecksumSink* sink = nullptr,
          int bufferSize = 4096)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, bufferSize);
    ar.SetChecksumSink(sink);
    read(ar);
}

Bytes Prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); }

// Gives -1 when the callback finishes without an exception. Other exception types, such as a
// failed allocation, are not caught here and so fail the calling test.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(CArchiveScalars, AreLittleEndianOnDiskAndRoundTrip)
{
    // The literal types decide the widths: -2 is an int and takes four bytes (FE FF FF FF), -2.5
    // is a double and takes eight, ending in 04 C0. The casts on the other integers fix their
    // sizes in the same way.
    Bytes b = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<DWORD>(0x12345678) << -2
           << static_cast<ULONGLONG>(0x0102030405060708ULL) << 1.0f << -2.5 << true << static_cast<short>(-3)
           << 'x';
    });
    Bytes expected = {0xAB, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0, 0x01, 0xFD, 0xFF, 'x'};
    EXPECT_EQ(b, expected);

    Load(b, [](CArchive& ar) {
        BYTE by;
        WORD w;
        DWORD d;
        int i;
        ULONGLONG q;
        float f;
        double g;
        bool flag;
        short s;
        char c;
        ar >> by >> w >> d >> i >> q >> f >> g >> flag >> s >> c;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(d, 0x12345678u);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(q, 0x0102030405060708ULL);
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(g, -2.5);
        EXPECT_TRUE(flag);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(c, 'x');
    });
}

// File order and checksum order differ for scalars. The WORD 0x1234 is stored as 34 12 but folded
// as 12 34, while the block "ab" is folded just as it is stored. A change to either order would
// alter existing checksums.
TEST(CArchiveChecksumSink, SeesScalarsMostSignificantByteFirstAndBlocksInOrder)
{
    RecordingSink storeSink;
    Bytes b = Store(
        [](CArchive& ar) {
            ar << static_cast<WORD>(0x1234) << static_cast<DWORD>(0xA1B2C3D4);
            ar.Write("ab", 2);
            ar << static_cast<BYTE>(7);
        },
        &storeSink);
    EXPECT_EQ(b, (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 'a', 'b', 7}));
    Bytes folded = {0x12, 0x34, 0xA1, 0xB2, 0xC3, 0xD4, 'a', 'b', 7};
    EXPECT_EQ(storeSink.folded, folded);

    // Loading has to fold the same sequence as storing, or a checksum computed while reading could
    // not match the one computed while writing.
    RecordingSink loadSink;
    Load(
        b,
        [](CArchive& ar) {
            WORD w;
            DWORD d;
            char buf[2];
            BYTE by;
            ar >> w >> d;
            EXPECT_EQ(ar.Read(buf, 2), 2u);
            ar >> by;
        },
        &loadSink);
    EXPECT_EQ(loadSink.folded, folded);
}

TEST(CArchiveChecksumSink, SeesLengthPrefixesAsValuesAndOnlyDeliveredBytes)
{
    RecordingSink sink;
    Store(
        [](CArchive& ar) {
            ar << CString('z', 300);
            ar.WriteCount(0x10000);
        },
        &sink);
    // The string of 300 has a three-byte prefix, and 0x10000 takes the six-byte count form. Prefix
    // numbers are folded as scalars: 300 is 0x012C, so the sink sees FF 01 2C where the file holds
    // FF 2C 01.
    ASSERT_EQ(sink.folded.size(), 3u + 300u + 6u);
    EXPECT_EQ(Prefix(sink.folded, 3), (Bytes{0xFF, 0x01, 0x2C}));
    EXPECT_EQ(Bytes(sink.folded.end() - 6, sink.folded.end()), (Bytes{0xFF, 0xFF, 0x00, 0x01, 0x00, 0x00}));

    // A short block read passes on only what it delivered.
    RecordingSink readSink;
    Load(
        Bytes{1, 2, 3},
        [](CArchive& ar) {
            BYTE buf[10];
            EXPECT_EQ(ar.Read(buf, 10), 3u);
        },
        &readSink);
    EXPECT_EQ(readSink.folded, (Bytes{1, 2, 3}));
}

// A count below 0xFFFF is a single WORD. From 0xFFFF on, the WORD 0xFFFF serves as a marker and a
// DWORD with the real count follows, so 0xFFFF itself needs six bytes: as a bare WORD it would
// read as the marker.
TEST(CArchiveCountForm, UsesTheLongFormFrom0xFFFF)
{
    struct Case {
        DWORD_PTR count;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        Bytes b = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(b, c.bytes) << c.count;
        Load(b, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

// Lengths up to 254 take one byte. From 255 a byte 0xFF is followed by a WORD, and from 0xFFFE by
// the WORD 0xFFFF and a DWORD. The switch comes at 0xFFFE, one earlier than in the count form,
// because the WORD 0xFFFE after 0xFF announces UTF-16 text. The cases sit on both sides of these
// limits.
TEST(CArchiveStringForm, PicksThePrefixByLength)
{
    struct Case {
        int length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CString text;
        char* p = text.GetBufferSetLength(c.length);
        for (int i = 0; i < c.length; ++i)
            p[i] = static_cast<char>(0x20 + i % 200); // Windows-1252 bytes above 0x7F too
        text.ReleaseBuffer(c.length);
        Bytes b = Store([&](CArchive& ar) { ar << text; });
        // Checked with ASSERT because the slices below step past the prefix and would run outside
        // a shorter vector.
        ASSERT_EQ(b.size(), c.prefix.size() + static_cast<std::size_t>(c.length)) << c.length;
        EXPECT_EQ(Prefix(b, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(std::string(b.begin() + static_cast<long>(c.prefix.size()), b.end()), text.StdString());
        Load(b, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_TRUE(back == text) << c.length;
        });
    }
}

TEST(CArchiveStringForm, ReadsUtf16TextIntoWindows1252)
{
    // 0xFF, 0xFFFE announces UTF-16; then the length in the string form and 2*L bytes.
    Bytes shortForm = {0xFF, 0xFE, 0xFF, 0x04, 'a', 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x26, 0x20};
    Load(shortForm, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s.StdString(), "a\xE9\x80\x85"); // a, e acute, euro sign, ellipsis
    });

    // After the announcement the length is again in string form: FF, then 0x012C for 300. It
    // counts characters, so 600 bytes follow. The 7 appended after them is read back correctly
    // only if the reader consumed exactly those 600 bytes.
    Bytes longForm = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    for (int i = 0; i < 300; ++i) {
        longForm.push_back('Q');
        longForm.push_back(0);
    }
    longForm.push_back(7);
    Load(longForm, [](CArchive& ar) {
        CString s;
        BYTE after;
        ar >> s >> after;
        EXPECT_EQ(s.GetLength(), 300);
        EXPECT_EQ(s.StdString(), std::string(300, 'Q'));
        EXPECT_EQ(after, 7);
    });

    // A character the code page cannot hold becomes a question mark.
    Load(Bytes{0xFF, 0xFE, 0xFF, 0x01, 0x3A, 0x04}, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s.StdString(), "?");
    });
}

TEST(CArchiveDamagedInput, EveryTruncationThrowsEndOfFile)
{
    // Long enough for the seven-byte prefix, and many times larger than the default buffer of
    // 4096.
    CString longText('k', 70000);
    Bytes full = Store([&](CArchive& ar) {
        ar << static_cast<WORD>(1) << static_cast<DWORD>(2) << 3.0 << CString("abc") << longText;
        ar.WriteCount(0x12345);
        ar << CString('m', 300);
    });
    auto readAll = [&](CArchive& ar) {
        WORD w;
        DWORD d;
        double g;
        CString a, b, c;
        ar >> w >> d >> g >> a >> b;
        ar.ReadCount();
        ar >> c;
    };
    // The uncut bytes must load first. Without this check, endOfFile from a shortened copy might
    // merely mean that readAll asks for more than was stored.
    EXPECT_EQ(LoadCause(full, readAll), -1);
    for (std::size_t n = 0; n < full.size(); n += (n < 100 || n > full.size() - 400) ? 1 : 997)
        ASSERT_EQ(LoadCause(Prefix(full, n), readAll), CArchiveException::endOfFile) << n;
}

TEST(CArchiveSkipping, PassesOverPartsAndRefusesToSkipPastTheEnd)
{
    // Three parts of 4 + 20000 + 4 bytes: a DWORD number, a run of bytes, a DWORD mark.
    const Bytes run(20000, 0xAB);
    const Bytes file = Store([&](CArchive& ar) {
        for (DWORD part = 1; part <= 3; ++part) {
            ar << part;
            ar.Write(run.data(), static_cast<UINT>(run.size()));
            ar << DWORD(0x5A5A0000 + part);
        }
    });
    ASSERT_EQ(file.size(), 3u * 20008u);
    // The first three sizes are smaller than a run of 20000 bytes, so a skip has to go beyond what
    // is buffered; 65536 is larger than the whole file of 60024 bytes.
    for (int bufferSize : {16, 512, 4096, 65536}) {
        SCOPED_TRACE(bufferSize);
        RecordingSink sink;
        Load(
            file,
            [&](CArchive& ar) {
                for (DWORD part = 1; part <= 3; ++part) {
                    DWORD number = 0, mark = 0;
                    ar >> number;
                    EXPECT_EQ(number, part);
                    // Positions count from the start of the data, whatever has been read ahead.
                    // For part 2 the position is 20012 after the number and 40012 after the skip,
                    // which leaves the four bytes of the mark before part 3 starts at 40016.
                    EXPECT_EQ(ar.GetLoadPosition(), (part - 1) * 20008u + 4u);
                    ar.SkipLoad(run.size());
                    EXPECT_EQ(ar.GetLoadPosition(), part * 20008u - 4u);
                    ar >> mark;
                    EXPECT_EQ(mark, 0x5A5A0000 + part);
                }
                EXPECT_EQ(ar.GetLoadPosition(), 60024u);
            },
            &sink, bufferSize);
        // The skipped bytes never reach the checksum: only the six DWORDs do.
        EXPECT_EQ(sink.folded.size(), 24u);
    }
    // One byte more than is left: refused, whether the rest is buffered or not.
    for (int bufferSize : {16, 65536}) {
        SCOPED_TRACE(bufferSize);
        // LoadCause has no parameter for the buffer size, so the exception is caught here by hand.
        int cause = -1;
        try {
            Load(
                file,
                [&](CArchive& ar) {
                    DWORD number = 0;
                    ar >> number;
                    ar.SkipLoad(60024u - 4u + 1u);
                },
                nullptr, bufferSize);
        } catch (CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile);
    }
}

// The announced length is 0xFFFFFFF0, and as UTF-16 it doubles to 0x1FFFFFFE0 bytes, which no
// longer fits in 32 bits. The cause must be endOfFile; a failed allocation would escape LoadCause
// and fail the test.
TEST(CArchiveDamagedInput, HugeStoredLengthsNeverAllocateBeyondTheData)
{
    auto readString = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    // 4 GB - 16 announced, 3 bytes present.
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'}, readString),
              CArchiveException::endOfFile);
    // The same as UTF-16 (twice the bytes).
    EXPECT_EQ(LoadCause({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 0}, readString),
              CArchiveException::endOfFile);
    // Ends inside the WORD that follows the first 0xFF, before it is known whether a length or a
    // UTF-16 announcement was meant.
    EXPECT_EQ(LoadCause({0xFF, 0xFE}, readString), CArchiveException::endOfFile);
    // A UTF-16 announcement inside another one is not a length.
    EXPECT_EQ(LoadCause({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}, readString), CArchiveException::genericException);
}

// String lengths are i * 13, from 0 to 637, so the prefix grows from one byte to three between i =
// 19 (247) and i = 20 (260). With 16- and 100-byte buffers, values and strings meet the buffer's
// edge at changing offsets. The block of 10000 exceeds the first three buffer sizes.
TEST(CArchiveBuffering, MixedTransfersRoundTripThroughTinyAndLargeBuffers)
{
    Bytes blob(10000);
    for (std::size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<BYTE>(i * 7);
    for (int bufferSize : {16, 100, 4096, 65536}) {
        Bytes b = Store(
            [&](CArchive& ar) {
                for (int i = 0; i < 50; ++i)
                    ar << static_cast<DWORD>(i * 1000003) << CString('a' + i % 26, i * 13);
                ar.Write(blob.data(), static_cast<UINT>(blob.size()));
                ar << static_cast<WORD>(0xBEEF);
            },
            nullptr, bufferSize);
        Load(
            b,
            [&](CArchive& ar) {
                for (int i = 0; i < 50; ++i) {
                    DWORD d;
                    CString s;
                    ar >> d >> s;
                    ASSERT_EQ(d, static_cast<DWORD>(i * 1000003));
                    ASSERT_TRUE(s == CString('a' + i % 26, i * 13));
                }
                Bytes back(blob.size());
                ASSERT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
                EXPECT_EQ(back, blob);
                // A WORD after the large block shows that the block transfer left the archive at
                // the right position.
                WORD w;
                ar >> w;
                EXPECT_EQ(w, 0xBEEF);
            },
            nullptr, bufferSize);
    }
}

TEST(CArchiveLifecycle, DestructorFlushesAbortDiscardsAndModesAreEnforced)
{
    CMemFile file;
    {
        // Deliberately not closed: leaving the scope must write the four buffered bytes.
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(42);
    }
    EXPECT_EQ(file.GetLength(), 4u);
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(43);
        // The file position is now 4, so a DWORD that was written after all would make the length
        // 8. The destructor that runs next must not bring the discarded bytes back.
        ar.Abort();
    }
    EXPECT_EQ(file.GetLength(), 4u);

    file.SeekToBegin();
    CArchive loading(&file, CArchive::load);
    EXPECT_TRUE(loading.IsLoading());
    try {
        loading << static_cast<BYTE>(1);
        FAIL() << "writing to a loading archive";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    CMemFile other;
    CArchive storing(&other, CArchive::store);
    BYTE b;
    try {
        storing >> b;
        FAIL() << "reading from a storing archive";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
}

TEST(CArchiveLifecycle, FlushWhileLoadingReturnsTheFileToTheArchivePosition)
{
    CMemFile file;
    BYTE data[100];
    for (int i = 0; i < 100; ++i)
        data[i] = static_cast<BYTE>(i);
    file.Write(data, 100);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    BYTE first;
    ar >> first;
    EXPECT_EQ(file.GetPosition(), 100u); // read ahead
    // All 100 bytes were taken into the buffer but one was consumed, so Flush has to move the file
    // back over the 99 unread ones. Code that goes on to use the file directly relies on this.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 1u);
}

TEST(CArchiveProgress, CountsBytesOnlyWhileStoring)
{
    std::vector<ULONGLONG> heard;
    // Captures nothing; the vector arrives through the context pointer. The value passed is the
    // running total, so adding 10 and then 5 reports 10 and 15.
    auto callback = [](void* context, ULONGLONG total) { static_cast<std::vector<ULONGLONG>*>(context)->push_back(total); };
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.SetProgressCallback(callback, &heard);
    ar.AddProgressBytes(10);
    ar.AddProgressBytes(5);
    EXPECT_EQ(heard, (std::vector<ULONGLONG>{10, 15}));
    EXPECT_EQ(ar.GetProgressBytes(), 15u);

    CMemFile in;
    CArchive loading(&in, CArchive::load);
    loading.SetProgressCallback(callback, &heard);
    // A loading archive ignores progress: the vector shared with the storing archive keeps its two
    // entries.
    loading.AddProgressBytes(99);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(CArchiveOnDisk, StoresThroughCFileAndNamesTheFileInErrors)
{
    const char* root = std::getenv("VELLORY_TEST_TMP");
    // Stops the test when the variable is not set, before the null pointer is used to build the
    // path.
    ASSERT_NE(root, nullptr);
    CString path = CString(root) + "/archive.bin";
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        ar << CString("hello") << static_cast<DWORD>(5);
        // The archive is closed before its file, since closing it still has buffered bytes to
        // write.
        ar.Close();
        file.Close();
    }
    CFile file(path, CFile::modeRead);
    // One byte of string prefix, five characters and a four-byte DWORD.
    EXPECT_EQ(file.GetLength(), 10u);
    CArchive ar(&file, CArchive::load);
    CString s;
    DWORD d;
    ar >> s >> d;
    EXPECT_EQ(s.StdString(), "hello");
    EXPECT_EQ(d, 5u);
    try {
        ar >> d;
        FAIL() << "read past the end";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_TRUE(e.m_strFileName == path);
        EXPECT_NE(e.GetMessageText().Find(path), -1);
    }
}

// ---- objects ----

class CArchiveTestNode : public CObject {
    DECLARE_SERIAL(CArchiveTestNode)
public:
    // Both branches must handle the fields in the same order, as nothing in the data names them.
    // WriteObject on m_pNext stores the next node inside this one's data, so a chain is written
    // and read recursively.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value << m_name;
            ar.WriteObject(m_pNext);
        } else {
            ar >> m_value >> m_name;
            // The cast relies on ReadObject refusing an object of another class, which the
            // badClass test below checks.
            m_pNext = static_cast<CArchiveTestNode*>(ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode)));
        }
    }
    int m_value = 0;
    CString m_name;
    // Not deleted by the node, so whoever loads a chain has to delete its nodes one by one.
    CArchiveTestNode* m_pNext = nullptr;
};
// The 2 is the schema number written with the class name. The tests below load a node of schema 1
// and refuse one of schema 3.
IMPLEMENT_SERIAL(CArchiveTestNode, CObject, 2)

class CArchiveTestOther : public CObject {
    DECLARE_SERIAL(CArchiveTestOther)
};
// Can be found by name but does not derive from the node class, so it tests a known class in the
// wrong place.
IMPLEMENT_SERIAL(CArchiveTestOther, CObject, 1)

TEST(CArchiveObjects, RoundTripWithNullAndSharedReferences)
{
    CArchiveTestNode a, b;
    a.m_value = 1;
    a.m_name = "first";
    a.m_pNext = &b;
    b.m_value = 2;
    b.m_name = "second";
    Bytes bytes = Store([&](CArchive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(nullptr);
        ar.WriteObject(&b); // already written inside a
    });
    // New object: tag, class name in the string form, schema, then the object's data.
    Bytes head = {0xFF, 0xFF, 16};
    for (char ch : std::string("CArchiveTestNode"))
        head.push_back(static_cast<BYTE>(ch));
    head.push_back(2);
    head.push_back(0);
    EXPECT_EQ(Prefix(bytes, head.size()), head);
    // The final eight bytes are the null object as a zero WORD, then the WORD 0xFFFE and the DWORD
    // index 2, which refers back to b instead of storing it a second time.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0, 0, 0xFE, 0xFF, 2, 0, 0, 0}));

    Load(bytes, [](CArchive& ar) {
        CObject* first = ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode));
        CObject* none = ar.ReadObject(nullptr);
        CObject* again = ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode));
        ASSERT_NE(first, nullptr);
        auto* node = static_cast<CArchiveTestNode*>(first);
        EXPECT_EQ(node->m_value, 1);
        EXPECT_EQ(node->m_name.StdString(), "first");
        ASSERT_NE(node->m_pNext, nullptr);
        EXPECT_EQ(node->m_pNext->m_name.StdString(), "second");
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(again, node->m_pNext);
        // The pointer called again is this same object, so the second node is deleted once,
        // through m_pNext, and before the node that holds the pointer.
        delete node->m_pNext;
        delete node;
    });
}

TEST(CArchiveObjects, RefusesUnknownClassesNewerSchemasAndBadReferences)
{
    // Builds the start of a new object by hand: the tag 0xFFFF, the name with a one-byte length,
    // then the schema with its low byte first. The single length byte limits names to 254
    // characters.
    auto header = [](const std::string& name, WORD schema) {
        Bytes b = {0xFF, 0xFF, static_cast<BYTE>(name.size())};
        for (char ch : name)
            b.push_back(static_cast<BYTE>(ch));
        b.push_back(static_cast<BYTE>(schema));
        b.push_back(static_cast<BYTE>(schema >> 8));
        return b;
    };
    auto readNode = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode)); };
    EXPECT_EQ(LoadCause(header("CNoSuchClass", 1), readNode), CArchiveException::badClass);
    EXPECT_EQ(LoadCause(header("CArchiveTestOther", 1), readNode), CArchiveException::badClass);
    EXPECT_EQ(LoadCause(header("CObject", 1), [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
              CArchiveException::badClass);
    EXPECT_EQ(LoadCause(header("CArchiveTestNode", 3), readNode), CArchiveException::badSchema);
    // A reference to object 1 when nothing has been loaded yet. The next case, 0x1234, is none of
    // the known tags: zero for null, 0xFFFF for a new object, 0xFFFE for a reference.
    EXPECT_EQ(LoadCause({0xFE, 0xFF, 1, 0, 0, 0}, readNode), CArchiveException::badIndex);
    EXPECT_EQ(LoadCause({0x34, 0x12}, readNode), CArchiveException::badIndex);

    // An older schema is read; a truncated body is the end of the file, and the half-read
    // object is not leaked (the sanitizer build checks that).
    Bytes older = header("CArchiveTestNode", 1);
    // The body is the value 5 in four bytes, the name "x" with its length byte, and a zero WORD
    // for the null next pointer. Dropping the last byte cuts that WORD in half, after the object
    // has been created and partly filled.
    older.insert(older.end(), {5, 0, 0, 0, 1, 'x', 0, 0});
    EXPECT_EQ(LoadCause(older, readNode), -1);
    EXPECT_EQ(LoadCause(Prefix(older, older.size() - 1), readNode), CArchiveException::endOfFile);
}
