#include "exchange/import/gedcom/gedcom_spool.h"

#include "exchange/import/pending_link_log.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"

#include <algorithm>
#include <cstring>

CGedcomSpool::CGedcomSpool() : m_makeFile([] { return MakeImportTemporaryFile("ged"); })
{
}

CGedcomSpool::CGedcomSpool(FileMaker makeFile) : m_makeFile(std::move(makeFile))
{
}

CGedcomSpool::~CGedcomSpool() = default;

std::size_t CGedcomSpool::PagesInMemory() const
{
    return std::size_t(
               std::count_if(m_pages.begin(), m_pages.end(), [](const auto& page) { return page != nullptr; })) +
        (m_readPage ? 1 : 0);
}

void CGedcomSpool::BeginPage()
{
    if (m_pages.size() - m_nPagesOnFile >= kPagesHeld && !m_bWriteFailed) {
        if (!m_bFileTried) {
            m_bFileTried = true;
            try {
                m_pFile = m_makeFile ? m_makeFile() : nullptr;
            } catch (CException&) {
                m_pFile.reset();
            }
        }
        if (m_pFile) {
            try {
                for (std::size_t i = m_nPagesOnFile; i < m_pages.size(); ++i) {
                    m_pFile->Seek(LONGLONG(i * kPageBytes), CFile::begin);
                    m_pFile->Write(m_pages[i].get(), UINT(kPageBytes));
                    m_pages[i].reset();
                    m_nPagesOnFile = i + 1;
                }
            } catch (CException&) {
                // A full disk: the pages not yet in the file stay in memory, as do the ones
                // after them.
                m_bWriteFailed = true;
            }
        }
    }
    m_pages.push_back(std::make_unique_for_overwrite<char[]>(kPageBytes));
}

void CGedcomSpool::Write(const void* bytes, std::size_t count)
{
    const auto* from = static_cast<const char*>(bytes);
    while (count > 0) {
        const std::size_t page = m_nBytes / kPageBytes;
        if (page == m_pages.size())
            BeginPage();
        const std::size_t offset = m_nBytes % kPageBytes;
        const std::size_t part = std::min(count, kPageBytes - offset);
        std::memcpy(m_pages[page].get() + offset, from, part);
        from += part;
        count -= part;
        m_nBytes += part;
    }
}

void CGedcomSpool::RewindReading()
{
    m_nReadAt = 0;
    m_bReadFailed = false;
}

const char* CGedcomSpool::PageToRead(std::size_t page)
{
    if (m_pages[page])
        return m_pages[page].get();
    if (m_readPage && m_nReadPage == page)
        return m_readPage.get();
    if (!m_pFile)
        return nullptr;
    if (!m_readPage)
        m_readPage = std::make_unique_for_overwrite<char[]>(kPageBytes);
    // The page is read whole, or not at all.
    m_nReadPage = m_pages.size();
    try {
        m_pFile->Seek(LONGLONG(page * kPageBytes), CFile::begin);
        if (m_pFile->Read(m_readPage.get(), UINT(kPageBytes)) != UINT(kPageBytes))
            return nullptr;
    } catch (CException&) {
        return nullptr;
    }
    m_nReadPage = page;
    return m_readPage.get();
}

bool CGedcomSpool::Read(void* bytes, std::size_t count)
{
    if (m_bReadFailed || count > Remaining())
        return false;
    auto* to = static_cast<char*>(bytes);
    std::size_t at = m_nReadAt;
    while (count > 0) {
        const std::size_t page = at / kPageBytes;
        const char* from = PageToRead(page);
        if (!from) {
            m_bReadFailed = true;
            return false;
        }
        const std::size_t offset = at % kPageBytes;
        const std::size_t part = std::min(count, kPageBytes - offset);
        std::memcpy(to, from + offset, part);
        to += part;
        count -= part;
        at += part;
    }
    m_nReadAt = at;
    return true;
}

void CGedcomSpool::Clear()
{
    std::vector<std::unique_ptr<char[]>>().swap(m_pages);
    m_readPage.reset();
    m_pFile.reset();
    m_bFileTried = false;
    m_bWriteFailed = false;
    m_bReadFailed = false;
    m_nPagesOnFile = 0;
    m_nReadPage = 0;
    m_nBytes = 0;
    m_nReadAt = 0;
}
