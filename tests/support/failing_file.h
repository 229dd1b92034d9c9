// A temporary file that fails as a full disk or a bad sector does, for the tests of what
// waits in temporary files: its writes fail after the first few, its reads from the given
// page on (pages of pageBytes); otherwise a file in the program's folder of temporary
// files, which must have been made.
#pragma once

#include "core/files/text_files.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>

class CFailingFile : public CFile {
public:
    CFailingFile(std::size_t writes, std::size_t readPages, std::size_t pageBytes)
        : m_writes(writes), m_readPages(readPages), m_pageBytes(pageBytes)
    {
        CTempFile name;
        name.SetName("tst");
        EXPECT_TRUE(Open(name.GetName(), modeReadWrite | modeCreateNew | typeBinary));
    }
    void Write(const void* buffer, UINT count) override
    {
        if (m_writes == 0)
            CFileException::ThrowOsError(ENOSPC, "full disk");
        --m_writes;
        CFile::Write(buffer, count);
    }
    UINT Read(void* buffer, UINT count) override
    {
        if (GetPosition() / m_pageBytes >= m_readPages)
            CFileException::ThrowOsError(EIO, "bad sector");
        return CFile::Read(buffer, count);
    }
    std::size_t m_writes;
    std::size_t m_readPages;
    std::size_t m_pageBytes;
};
