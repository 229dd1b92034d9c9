/*
 * Queues entries as variable-length bytes in fixed-size pages and reads them back in the order
 * written. Add appends at m_nBytes through the Put functions, and ReadNext consumes at
 * m_nReadBytes through the matching Get functions, so the two must stay in step field by field.
 * When enough full pages have gathered, BeginPage hands them to CImportPageFile, and PageToRead
 * fetches them again on demand. Values that cannot be written as text are kept as objects in
 * m_copies, with only their number in the bytes. Emptying the log resets both positions and closes
 * the file.
 */
#include "exchange/import/pending_link_log.h"

#include "core/files/text_files.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"
#include "store/kinds/text/text_field_value.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

// How a value is written.
enum : unsigned char {
    // A set value of the plain text kind: its text follows.
    kTextValue = 0,
    // Any other value: the number of its copy follows.
    kCopiedValue = 1,
};

} // namespace

// Open can fail by returning false or by throwing; both end as null, which the callers take as
// having no file.
std::unique_ptr<CFile> MakeImportTemporaryFile(const char* extension)
{
    if (TempFilesFolder().IsEmpty())
        return nullptr;
    CTempFile name;
    name.SetName(extension);
    auto file = std::make_unique<CFile>();
    try {
        if (!file->Open(name.GetName(), CFile::modeReadWrite | CFile::modeCreateNew | CFile::typeBinary))
            file.reset();
    } catch (CException&) {
        file.reset();
    }
    // The name must not delete a file that is not ours.
    if (!file)
        name.m_strName.Empty();
    return file;
}

CImportPageFile::CImportPageFile(FileMaker makeFile, std::size_t pageBytes)
    : m_makeFile(std::move(makeFile)), m_nPageBytes(pageBytes)
{
}

// Defined here, where CFile is a complete type, as the unique_ptr needs to destroy it.
CImportPageFile::~CImportPageFile() = default;

std::size_t CImportPageFile::Send(Pages& pages, std::size_t onFile)
{
    // After a failed write the file stays open, because Load still has to read the pages sent
    // earlier.
    if (m_bWriteFailed)
        return onFile;
    if (!m_bFileTried) {
        // Set before the maker runs, so a maker that gives null or throws is not called again for
        // each further page until Clear.
        m_bFileTried = true;
        try {
            m_pFile = m_makeFile ? m_makeFile() : nullptr;
        } catch (CException&) {
            m_pFile.reset();
        }
    }
    if (!m_pFile)
        return onFile;
    try {
        for (std::size_t i = onFile; i < pages.size(); ++i) {
            if (pages[i]) {
                m_pFile->Seek(LONGLONG(i * m_nPageBytes), CFile::begin);
                m_pFile->Write(pages[i].get(), UINT(m_nPageBytes));
                pages[i].reset();
            }
            // Counted only once the page is written and released: if writing page 5 throws, 5 is
            // returned and page 5 is still in memory. A page already null is counted too, which
            // keeps the count an unbroken run from page 0.
            onFile = i + 1;
        }
    } catch (CException&) {
        // A full disk: the pages not yet in the file stay in memory, as do the ones after
        // them.
        m_bWriteFailed = true;
    }
    return onFile;
}

std::unique_ptr<unsigned char[]> CImportPageFile::Load(std::size_t page)
{
    if (!m_pFile)
        return nullptr;
    auto bytes = std::make_unique_for_overwrite<unsigned char[]>(m_nPageBytes);
    try {
        m_pFile->Seek(LONGLONG(page * m_nPageBytes), CFile::begin);
        // The buffer starts uninitialised, so a short read counts as a failure rather than giving
        // back a partly filled page.
        if (m_pFile->Read(bytes.get(), UINT(m_nPageBytes)) != UINT(m_nPageBytes))
            return nullptr;
    } catch (CException&) {
        return nullptr;
    }
    return bytes;
}

void CImportPageFile::Clear()
{
    m_pFile.reset();
    m_bFileTried = false;
    m_bWriteFailed = false;
}

CPendingLinkLog::CPendingLinkLog() : CPendingLinkLog([] { return MakeImportTemporaryFile("lnk"); })
{
}

CPendingLinkLog::CPendingLinkLog(FileMaker makeFile) : m_file(std::move(makeFile), kPageBytes)
{
}

CPendingLinkLog::~CPendingLinkLog() = default;

// A page read back from the file is counted here while PagesOnFile goes on counting it as well.
std::size_t CPendingLinkLog::PagesInMemory() const
{
    return std::size_t(std::count_if(m_pages.begin(), m_pages.end(), [](const auto& page) { return page != nullptr; }));
}

void CPendingLinkLog::BeginPage()
{
    // Called only when the pages before are full, so no page still being filled is sent. With 16
    // pages held, starting the 17th sends pages 0 to 15 and m_nPagesOnFile becomes 16; if nothing
    // can be sent, the pages simply go on growing in memory.
    if (m_pages.size() - m_nPagesOnFile >= kPagesHeld)
        m_nPagesOnFile = m_file.Send(m_pages, m_nPagesOnFile);
    m_pages.push_back(std::make_unique_for_overwrite<unsigned char[]>(kPageBytes));
}

bool CPendingLinkLog::LoadPage(std::size_t page)
{
    if (page >= m_nPagesOnFile)
        return false;
    m_pages[page] = m_file.Load(page);
    return m_pages[page] != nullptr;
}

unsigned char* CPendingLinkLog::PageToRead(std::size_t page)
{
    if (!m_pages[page] && !LoadPage(page)) {
        // The reading stops at the end of this entry; until then the page reads as zeros
        // (empty texts and numbers 0, nothing out of bounds).
        m_bReadFailed = true;
        m_pages[page] = std::make_unique<unsigned char[]>(kPageBytes);
    }
    return m_pages[page].get();
}

void CPendingLinkLog::Add(int type, LONG record, int link, const std::vector<int>& links,
                          const std::vector<const CFieldValue*>& values)
{
    PutSigned(type);
    PutSigned(record);
    PutSigned(link);
    PutNumber(std::uint32_t(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const CFieldValue& value = *values[i];
        PutSigned(links[i]);
        PutSigned(value.m_nFieldId);
        // Only the plain text class: a name composed of other fields, or a value of another
        // kind, keeps its own class through a copy.
        if (typeid(value) == typeid(CTextFieldValue) && value.IsSet()) {
            const CString& text = static_cast<const CTextFieldValue&>(value).m_strText;
            PutByte(kTextValue);
            PutNumber(std::uint32_t(text.GetLength()));
            PutBytes(text.GetString(), std::size_t(text.GetLength()));
        } else {
            // An unset text value comes here too, since the text form has no place to say that it
            // is unset.
            PutByte(kCopiedValue);
            PutNumber(std::uint32_t(m_copies.size()));
            m_copies.emplace_back(value.Clone());
        }
    }
    ++m_nEntries;
}

// A mark counts the entries still unread, so it holds only if nothing is read between taking it
// and rewinding to it.
void CPendingLinkLog::Rewind(const Mark& mark)
{
    if (mark.entries >= m_nEntries)
        return;
    m_nEntries = mark.entries;
    m_nBytes = mark.bytes;
    m_copies.resize(mark.copies);
    // Rounded up: 70000 bytes need 2 pages, the second partly filled; 131072 bytes fill 2 exactly,
    // and the next byte begins a third.
    const std::size_t pages = (m_nBytes + kPageBytes - 1) / kPageBytes;
    m_pages.resize(pages);
    // The page the next entry goes on is written to again: it comes back from the file.
    const bool partPage = m_nBytes % kPageBytes != 0;
    if (partPage && !m_pages[pages - 1] && !LoadPage(pages - 1)) {
        m_bReadFailed = true;
        m_pages[pages - 1] = std::make_unique<unsigned char[]>(kPageBytes);
    }
    // The part page no longer counts as on file, because its copy there goes stale with the next
    // write. At 70000 bytes the count is at most 1, so page 1 is sent again later.
    m_nPagesOnFile = std::min(m_nPagesOnFile, partPage ? pages - 1 : pages);
}

bool CPendingLinkLog::ReadNext(Entry& entry)
{
    if (m_bReadFailed)
        Clear();
    if (m_nEntries == 0)
        return false;
    // The same order as in Add; the bytes carry no field marks, so a change to one side needs the
    // same change in the other.
    entry.type = GetSigned();
    entry.record = GetSigned();
    entry.link = GetSigned();
    const std::uint32_t count = GetNumber();
    entry.links.clear();
    entry.links.reserve(count);
    entry.values.DeleteAllKeepingRoom();
    for (std::uint32_t i = 0; i < count; ++i) {
        entry.links.push_back(GetSigned());
        // Read for a copied value as well, to move past it, though the copy already carries its
        // own field.
        const int field = GetSigned();
        if (GetByte() == kTextValue) {
            const std::uint32_t length = GetNumber();
            CString text;
            char* at = text.GetBuffer(int(length));
            GetBytes(at, length);
            text.ReleaseBuffer(int(length));
            auto* value = new CTextFieldValue(field);
            value->SetTextValue(text);
            entry.values.Add(value);
        } else {
            // A number read from a page that could not be read back may name no copy.
            const std::uint32_t copy = GetNumber();
            // Ownership passes to the entry, and the emptied slot stays so that the numbers in
            // later entries still fit.
            if (copy < m_copies.size() && m_copies[copy])
                entry.values.Add(m_copies[copy].release());
            else
                m_bReadFailed = true;
        }
    }
    // Checked after the whole entry, as a page may fail midway; the values gathered so far are
    // then dropped, not handed out half read.
    if (m_bReadFailed) {
        entry.values.DeleteAllKeepingRoom();
        entry.links.clear();
        Clear();
        return false;
    }
    if (--m_nEntries == 0)
        Clear();
    return true;
}

// Leaves m_bReadFailed alone, so ReadFailed can still answer after a failed reading has emptied
// the log.
void CPendingLinkLog::Clear()
{
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_copies.clear();
    m_copies.shrink_to_fit();
    m_file.Clear();
    m_nPagesOnFile = 0;
    m_nBytes = 0;
    m_nReadBytes = 0;
    m_nEntries = 0;
}

void CPendingLinkLog::PutByte(unsigned char byte)
{
    // Either the last page or one past it; a new page begins only when a byte needs it, so an
    // exactly full page leaves no empty one behind.
    const std::size_t page = m_nBytes / kPageBytes;
    if (page == m_pages.size())
        BeginPage();
    m_pages[page][m_nBytes % kPageBytes] = byte;
    ++m_nBytes;
}

void CPendingLinkLog::PutNumber(std::uint32_t number)
{
    // Seven bits a byte, lowest first, the top bit meaning more follow: 300 is written as 0xAC,
    // 0x02, and numbers up to 127 take one byte.
    while (number >= 0x80) {
        PutByte(static_cast<unsigned char>(number | 0x80));
        number >>= 7;
    }
    PutByte(static_cast<unsigned char>(number));
}

void CPendingLinkLog::PutBytes(const char* bytes, std::size_t count)
{
    while (count > 0) {
        const std::size_t page = m_nBytes / kPageBytes;
        if (page == m_pages.size())
            BeginPage();
        const std::size_t offset = m_nBytes % kPageBytes;
        // Text may cross pages: 10 bytes at offset 65530 put 6 in this page and 4 in the next.
        const std::size_t run = std::min(count, kPageBytes - offset);
        std::memcpy(m_pages[page].get() + offset, bytes, run);
        m_nBytes += run;
        bytes += run;
        count -= run;
    }
}

unsigned char CPendingLinkLog::GetByte()
{
    const std::size_t page = m_nReadBytes / kPageBytes;
    // The byte is copied out before the page can be released below.
    const unsigned char byte = PageToRead(page)[m_nReadBytes % kPageBytes];
    ++m_nReadBytes;
    // A page read through is let go of.
    if (m_nReadBytes % kPageBytes == 0)
        m_pages[page].reset();
    return byte;
}

std::uint32_t CPendingLinkLog::GetNumber()
{
    std::uint32_t number = 0;
    // 0xAC, 0x02 gives 44 + (2 << 7) = 300. In a page of zeros the first byte already ends the
    // number.
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = GetByte();
        number |= std::uint32_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return number;
    }
}

void CPendingLinkLog::GetBytes(char* bytes, std::size_t count)
{
    while (count > 0) {
        const std::size_t page = m_nReadBytes / kPageBytes;
        const std::size_t offset = m_nReadBytes % kPageBytes;
        const std::size_t run = std::min(count, kPageBytes - offset);
        // The page is asked for again on each run, since the text may go on into one that still
        // waits in the file.
        std::memcpy(bytes, PageToRead(page) + offset, run);
        m_nReadBytes += run;
        bytes += run;
        count -= run;
        if (m_nReadBytes % kPageBytes == 0)
            m_pages[page].reset();
    }
}
