// Bytes written once, in order, then read back in that order from the start, as often as
// asked: what the GEDCOM reader's first pass learns of each individual, waiting for the
// second pass to deliver it. They are kept in pages; once more than a few pages are full,
// the full ones wait in a temporary file rather than in memory (the program's folder of
// temporary files, the file's name removed at once), so that a file of a million
// individuals holds a page or two while it is read, not tens of megabytes. Without a file
// (none could be made, or a write to it failed) the pages stay in memory.
//
// Reading never passes the bytes written: a read of more bytes than remain reads nothing.
// A page that cannot be read back from the file ends the reading (ReadFailed).
#pragma once

#include "exchange/import/pending_link_log.h"

#include <cstddef>
#include <memory>

class CGedcomSpool {
public:
    // Makes the file the pages wait in; null when there is none.
    using FileMaker = CImportPageFile::FileMaker;
    // The file is a new temporary file in the program's folder of temporary files.
    CGedcomSpool();
    explicit CGedcomSpool(FileMaker makeFile);
    ~CGedcomSpool();
    CGedcomSpool(const CGedcomSpool&) = delete;
    CGedcomSpool& operator=(const CGedcomSpool&) = delete;

    void Write(const void* bytes, std::size_t count);
    // Back to the first byte written, for reading.
    void RewindReading();
    // The next count bytes into bytes; false, with nothing read, when fewer remain or a page
    // could not be read back (ReadFailed, and every later read fails too).
    bool Read(void* bytes, std::size_t count);
    // Bytes written and not yet read.
    std::size_t Remaining() const { return m_nBytes - m_nReadAt; }
    bool ReadFailed() const { return m_bReadFailed; }
    // Lets go of every byte, page and the file.
    void Clear();

    // The pages held in memory (the one read back from the file included), and those
    // waiting in the file.
    std::size_t PagesInMemory() const;
    std::size_t PagesOnFile() const { return m_nPagesOnFile; }

    static constexpr std::size_t kPageBytes = std::size_t(1) << 16;
    // Full pages go to the file once more than this many are held.
    static constexpr std::size_t kPagesHeld = 16;

private:
    // The page to read from; null when it waits in the file and cannot be read back.
    const unsigned char* PageToRead(std::size_t page);

    // The pages written, null where one waits in the file.
    CImportPageFile::Pages m_pages;
    CImportPageFile m_file;
    bool m_bReadFailed = false;
    // Pages 0 to this (not included) are in the file.
    std::size_t m_nPagesOnFile = 0;
    // The page last read back from the file, and its number.
    std::unique_ptr<unsigned char[]> m_readPage;
    std::size_t m_nReadPage = 0;
    std::size_t m_nBytes = 0;
    std::size_t m_nReadAt = 0;
};
