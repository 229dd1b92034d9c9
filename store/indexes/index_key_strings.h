// The sort keys of a record as one byte string that orders as an index does when strings
// are compared as plain unsigned bytes (shorter first where one begins the other): every
// sort key's part in turn, then the record number. A part is its key's rank (0 for a value
// with an image; 1 and 2 for values that sort last, an empty text and a link to a record
// without a value; 3 for none), then for rank 0 the image: its bytes, each 0 written as
// 0 0xFF and ended by 0 0, then its number (a byte of 0x80 plus the count of bytes that
// follow, big-endian, for a number 0 or more; 0x7F less that count and the low bytes of
// a negative number). A descending key's image bytes are turned over (each byte
// complemented); ranks keep their order whatever the direction. No key string begins
// another, and no two records have the same one: any sort of them gives the one order.
//
// CKeyStringSorter sorts the record numbers by their key strings. The strings are built
// into a chunk of bounded size; a full chunk is sorted (a byte-wise radix sort, eight
// bytes a step) and waits as a run in a temporary file while the next is built, and the
// runs are merged at the end. The memory of a sort of a million records is that of one
// chunk, not of every key at once; a sort that fits one chunk writes no file.
#pragma once

#include "core/containers/work_array.h"
#include "platform/base/types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CFile;
class CRecordBitset;
class CRecordNumberArray;
class CTempFile;
struct CIndexKeyImage;

class CKeyStringSorter {
public:
    // Where the runs wait: a new temporary file name (null when there is none), and the
    // named file opened for writing (create) or reading (null when it cannot be). A run
    // without a file stays in memory.
    struct RunFiles {
        std::function<std::unique_ptr<CTempFile>()> newName;
        std::function<std::unique_ptr<CFile>(const char* name, BOOL create)> open;
    };
    // Keys fill chunks of about chunkBytes before a chunk is sorted and written out.
    CKeyStringSorter(std::size_t chunkBytes, RunFiles files);
    ~CKeyStringSorter();
    CKeyStringSorter(const CKeyStringSorter&) = delete;
    CKeyStringSorter& operator=(const CKeyStringSorter&) = delete;

    // The next part of the key being built: a value of rank 0 with its image, or the rank
    // (1 to 3) of one without.
    void AddPart(BYTE rank, const CIndexKeyImage* image, bool ascending);
    // Ends the key with the record's number; the record joins the sort.
    void EndKey(DWORD n);
    // The records added, in the order of their keys, into numbers (count of them). False,
    // with numbers emptied, when a run could not be read back or does not list each of the
    // members once; the caller sorts again another way.
    BOOL Finish(CRecordNumberArray& numbers, const CRecordBitset& members);

    // Appends the parts of a key to bytes (for the tests of the order the strings make).
    static void AppendPart(std::vector<BYTE>& bytes, BYTE rank, const CIndexKeyImage* image, bool ascending);

    // One key of a chunk: its leading bytes from the depth being sorted (big-endian, zero
    // past its end), where it lies in the chunk and its length.
    struct Entry {
        unsigned long long lead;
        DWORD at;
        DWORD length;
    };

private:
    struct Run;
    class RunReader;

    // Room for at least `most` more bytes of keys; where they go.
    BYTE* KeyRoom(std::size_t most);
    void SortChunk();
    void SpillChunk();
    // The record number a key ends with.
    static DWORD NumberOf(const BYTE* key, DWORD length);

    std::size_t m_chunkBytes;
    RunFiles m_files;
    // The chunk's keys one after another: m_used bytes of the block m_keys, the key being
    // built from m_keyStart on.
    CWorkArray<BYTE> m_keys;
    std::size_t m_used = 0;
    std::size_t m_keyStart = 0;
    CWorkArray<Entry> m_entries;
    CWorkArray<Entry> m_scratch;
    std::vector<std::unique_ptr<Run>> m_runs;
    DWORD m_count = 0;
};
