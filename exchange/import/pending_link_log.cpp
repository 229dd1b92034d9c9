#include "exchange/import/pending_link_log.h"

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
            PutByte(kCopiedValue);
            PutNumber(std::uint32_t(m_copies.size()));
            m_copies.emplace_back(value.Clone());
        }
    }
    ++m_nEntries;
}

void CPendingLinkLog::Rewind(const Mark& mark)
{
    if (mark.entries >= m_nEntries)
        return;
    m_nEntries = mark.entries;
    m_nBytes = mark.bytes;
    m_copies.resize(mark.copies);
    m_pages.resize((m_nBytes + kPageBytes - 1) / kPageBytes);
}

bool CPendingLinkLog::ReadNext(Entry& entry)
{
    if (m_nEntries == 0)
        return false;
    entry.type = GetSigned();
    entry.record = GetSigned();
    entry.link = GetSigned();
    const std::uint32_t count = GetNumber();
    entry.links.clear();
    entry.links.reserve(count);
    entry.values.DeleteAllKeepingRoom();
    for (std::uint32_t i = 0; i < count; ++i) {
        entry.links.push_back(GetSigned());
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
            entry.values.Add(m_copies[GetNumber()].release());
        }
    }
    if (--m_nEntries == 0)
        Clear();
    return true;
}

void CPendingLinkLog::Clear()
{
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_copies.clear();
    m_copies.shrink_to_fit();
    m_nBytes = 0;
    m_nReadBytes = 0;
    m_nEntries = 0;
}

void CPendingLinkLog::PutByte(unsigned char byte)
{
    const std::size_t page = m_nBytes / kPageBytes;
    if (page == m_pages.size())
        m_pages.push_back(std::make_unique_for_overwrite<unsigned char[]>(kPageBytes));
    m_pages[page][m_nBytes % kPageBytes] = byte;
    ++m_nBytes;
}

void CPendingLinkLog::PutNumber(std::uint32_t number)
{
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
            m_pages.push_back(std::make_unique_for_overwrite<unsigned char[]>(kPageBytes));
        const std::size_t offset = m_nBytes % kPageBytes;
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
    const unsigned char byte = m_pages[page][m_nReadBytes % kPageBytes];
    ++m_nReadBytes;
    // A page read through is let go of.
    if (m_nReadBytes % kPageBytes == 0)
        m_pages[page].reset();
    return byte;
}

std::uint32_t CPendingLinkLog::GetNumber()
{
    std::uint32_t number = 0;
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
        std::memcpy(bytes, m_pages[page].get() + offset, run);
        m_nReadBytes += run;
        bytes += run;
        count -= run;
        if (m_nReadBytes % kPageBytes == 0)
            m_pages[page].reset();
    }
}
