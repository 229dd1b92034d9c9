/*
 * Appends bytes to fixed-size pages and copies them back in the same order, across page borders.
 * Writing and reading keep separate positions, m_nBytes and m_nReadAt, so a rewind moves only the
 * second. Pages sent to the file come back through one buffer, which suits forward reading.
 */
#include "exchange/import/gedcom/gedcom_spool.h"

#include "platform/files/file.h"

#include <algorithm>
#include <cstring>

CGedcomSpool::CGedcomSpool() : CGedcomSpool([] { return MakeImportTemporaryFile("ged"); })
{
}

CGedcomSpool::CGedcomSpool(FileMaker makeFile) : m_file(std::move(makeFile), kPageBytes)
{
}

CGedcomSpool::~CGedcomSpool() = default;

std::size_t CGedcomSpool::PagesInMemory() const
{
    std::size_t held = m_readPage ? 1 : 0;
    for (const auto& page : m_pages)
        held += page ? 1 : 0;
    return held;
}

void CGedcomSpool::Write(const void* bytes, std::size_t count)
{
    const auto* from = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        const std::size_t page = m_nBytes / kPageBytes;
        if (page == m_pages.size()) {
            // A new page begins only at a multiple of kPageBytes, so every page is full here and
            // no later write changes one on file.
            if (m_pages.size() - m_nPagesOnFile >= kPagesHeld)
                m_nPagesOnFile = m_file.Send(m_pages, m_nPagesOnFile);
            m_pages.push_back(std::make_unique_for_overwrite<unsigned char[]>(kPageBytes));
        }
        const std::size_t offset = m_nBytes % kPageBytes;
        // With m_nBytes at 65,500, a write of 100 bytes puts 36 in page 0 and 64 in page 1.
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

const unsigned char* CGedcomSpool::PageToRead(std::size_t page)
{
    if (m_pages[page])
        return m_pages[page].get();
    if (!m_readPage || m_nReadPage != page) {
        m_readPage = m_file.Load(page);
        m_nReadPage = page;
    }
    return m_readPage.get();
}

bool CGedcomSpool::Read(void* bytes, std::size_t count)
{
    if (m_bReadFailed || count > Remaining())
        return false;
    auto* to = static_cast<unsigned char*>(bytes);
    std::size_t at = m_nReadAt;
    while (count > 0) {
        const unsigned char* from = PageToRead(at / kPageBytes);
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
    // Moved only after the whole copy, so a read that fails midway leaves Remaining unchanged.
    m_nReadAt = at;
    return true;
}

void CGedcomSpool::Clear()
{
    m_pages.clear();
    m_pages.shrink_to_fit();
    // If kept, this page could be served for the same page number of the next bytes written.
    m_readPage.reset();
    m_file.Clear();
    m_bReadFailed = false;
    m_nPagesOnFile = 0;
    m_nReadPage = 0;
    m_nBytes = m_nReadAt = 0;
}
