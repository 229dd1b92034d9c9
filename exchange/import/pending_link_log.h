// The links an import pass leaves until its end (a father named before his record is
// imported) and the values waiting for their linked records, kept in the order they were
// left. A file that lists a million children before their parents leaves two million of
// them, so each is written as a few bytes into pages rather than kept as objects: the
// record's type and number, the link field, and each value as its field and its text (a
// value that is no plain text is kept as a copy of its object). Read back, an entry gives
// value objects equal to the ones written.
//
// Those pages wait in a temporary file (in the program's folder of temporary files, its
// name removed at once) rather than in memory, once there are more than a few of them: at
// the end of the pass the records take that room while the links are made, and at a
// million links the pages are tens of megabytes. Only the pages not yet sent (at most
// sixteen) and the page being read are held. Without the folder, or once a write to the
// file fails, the pages stay in memory. A page that cannot be read back ends the reading:
// ReadNext gives no further entry and ReadFailed tells why it stopped.
#pragma once

#include "platform/base/types.h"
#include "store/fields/field_value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFile;

// A new file in the program's folder of temporary files, named with the extension; its name
// is removed at once, the open file staying its maker's alone. Null when there is no such
// folder or the file cannot be made.
std::unique_ptr<CFile> MakeImportTemporaryFile(const char* extension);

// Pages of bytes of one size that wait in a temporary file, each at its own place (page i at
// i times the size): the pages of the log below and of the GEDCOM reader's kept bytes. The
// file is made when the first pages are sent; once it cannot be made, or a write to it
// fails, no page is sent any more.
class CImportPageFile {
public:
    // Makes the file; null when there is none.
    using FileMaker = std::function<std::unique_ptr<CFile>()>;
    using Pages = std::vector<std::unique_ptr<unsigned char[]>>;
    CImportPageFile(FileMaker makeFile, std::size_t pageBytes);
    ~CImportPageFile();
    CImportPageFile(const CImportPageFile&) = delete;
    CImportPageFile& operator=(const CImportPageFile&) = delete;

    // Sends pages[onFile] onwards to the file, letting go of each page sent (a page already
    // let go of is passed over); how many pages from the first are then in the file.
    std::size_t Send(Pages& pages, std::size_t onFile);
    // Page i read back from the file; null when it cannot be.
    std::unique_ptr<unsigned char[]> Load(std::size_t page);
    // Closes the file; the next Send makes a new one.
    void Clear();

private:
    FileMaker m_makeFile;
    std::size_t m_nPageBytes;
    std::unique_ptr<CFile> m_pFile;
    // The file was tried (made or not) and is not written any more after a failure.
    bool m_bFileTried = false;
    bool m_bWriteFailed = false;
};

class CPendingLinkLog {
public:
    // Makes the file the pages wait in; null when there is none.
    using FileMaker = CImportPageFile::FileMaker;
    // The file is a new temporary file in the program's folder of temporary files.
    CPendingLinkLog();
    explicit CPendingLinkLog(FileMaker makeFile);
    ~CPendingLinkLog();
    CPendingLinkLog(const CPendingLinkLog&) = delete;
    CPendingLinkLog& operator=(const CPendingLinkLog&) = delete;

    // One entry as it is read back: the values, each with the link field it belongs to.
    struct Entry {
        int type = -1;
        LONG record = 0;
        int link = 0;
        std::vector<int> links;
        CFieldObjectArray values;
    };
    // Where the log stood: rewinding to it takes back every entry written since.
    struct Mark {
        std::size_t bytes = 0;
        std::size_t copies = 0;
        std::size_t entries = 0;
    };

    // Writes an entry: values[i] belongs to links[i] (both the same length); the values
    // stay the caller's.
    void Add(int type, LONG record, int link, const std::vector<int>& links,
             const std::vector<const CFieldValue*>& values);
    std::size_t Size() const { return m_nEntries; }
    bool IsEmpty() const { return m_nEntries == 0; }
    Mark GetMark() const { return {m_nBytes, m_copies.size(), m_nEntries}; }
    void Rewind(const Mark& mark);
    // Reads the next entry in the order written into entry; false at the end, or when a
    // page could not be read back from the file (the log is then emptied). Each page read
    // through is let go of at once; the log is empty once the last entry is read.
    bool ReadNext(Entry& entry);
    // Whether a reading stopped because a page could not be read back from the file.
    bool ReadFailed() const { return m_bReadFailed; }
    void Clear();
    // The bytes the entries take in their pages (not counting the pages' unused ends).
    std::size_t BytesUsed() const { return m_nBytes - m_nReadBytes; }
    // The pages held in memory, and those waiting in the file.
    std::size_t PagesInMemory() const;
    std::size_t PagesOnFile() const { return m_nPagesOnFile; }

    // Each page holds this many bytes.
    static constexpr std::size_t kPageBytes = std::size_t(1) << 16;
    // Full pages go to the file once more than this many are held.
    static constexpr std::size_t kPagesHeld = 16;

private:
    // A new page at the end, after the full pages before it were sent to the file when
    // there are enough of them.
    void BeginPage();
    // Page i in memory, read back from the file when it waits there; false when it could
    // not be read.
    bool LoadPage(std::size_t page);
    // Page i to read from; a page that cannot be read back reads as zeros and ends the
    // reading after the entry.
    unsigned char* PageToRead(std::size_t page);
    void PutByte(unsigned char byte);
    void PutNumber(std::uint32_t number);
    void PutSigned(std::int32_t number) { PutNumber((std::uint32_t(number) << 1) ^ std::uint32_t(number >> 31)); }
    void PutBytes(const char* bytes, std::size_t count);
    unsigned char GetByte();
    std::uint32_t GetNumber();
    std::int32_t GetSigned()
    {
        const std::uint32_t n = GetNumber();
        return std::int32_t(n >> 1) ^ -std::int32_t(n & 1);
    }
    void GetBytes(char* bytes, std::size_t count);

    // The pages, null where one waits in the file or was read through.
    CImportPageFile::Pages m_pages;
    CImportPageFile m_file;
    bool m_bReadFailed = false;
    // Pages 0 to this (not included) are in the file, each at its own place.
    std::size_t m_nPagesOnFile = 0;
    // Bytes written since the log was last empty, and read of them.
    std::size_t m_nBytes = 0;
    std::size_t m_nReadBytes = 0;
    std::size_t m_nEntries = 0;
    // Values that are no plain text, by the number the entry holds; a copy read back is
    // handed on, leaving null.
    std::vector<std::unique_ptr<CFieldValue>> m_copies;
};
