/*
 * Holds each item as two entries under one name, the settings string in one map and the picture
 * number in the other. SetAt and RemoveItem touch both maps, and loading ends in Reconcile, which
 * restores the pairing whatever the file held. Saving passes settings through EncodeValue and
 * loading the current layout through DecodeValue, while older forms take their strings as they
 * are. The virtual hooks do little or nothing here and leave the rest to derived kinds.
 */
#include "database/named_item_list.h"

#include "platform/files/archive.h"

#include <zlib.h>

#include <vector>

IMPLEMENT_DYNAMIC(CNamedItemList, CObject)

namespace {

// Values shorter than this are always written as they are.
constexpr int kCompressFrom = 100;
// The largest value the decoder expands: far above any settings string, and it keeps a
// damaged size from asking for memory the file could never have described.
constexpr ULONGLONG kMaxExpandedSize = 64u * 1024 * 1024;
// zlib never expands more than about 1032 to 1.
constexpr ULONGLONG kMaxExpansionRatio = 1040;

// Reads a decimal number ended by ','; advances past the comma. False when there is no
// digit, no comma or the number is too large.
bool ReadNumberAndComma(const char*& p, ULONGLONG& value)
{
    value = 0;
    const char* start = p;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + ULONGLONG(*p - '0');
        // Checked after every digit, so the 64-bit value cannot wrap however many digits follow:
        // 4294967295 is accepted, 4294967296 is not.
        if (value > 0xFFFFFFFFull)
            return false;
        ++p;
    }
    if (p == start || *p != ',')
        return false;
    ++p;
    return true;
}

} // namespace

CNamedItemList::CNamedItemList(UINT hashSize)
{
    const UINT size = hashSize ? hashSize : 103;
    m_settings.InitHashTable(size, FALSE);
    m_pictures.InitHashTable(size, FALSE);
}

CNamedItemList::~CNamedItemList() = default;

void CNamedItemList::RemoveAll()
{
    m_settings.RemoveAll();
    m_pictures.RemoveAll();
}

void CNamedItemList::AddDefaultItems(CDatabaseDoc*)
{
}

void CNamedItemList::GetFixedItemNames(CStringArray& names) const
{
    names.RemoveAll();
}

void CNamedItemList::GetReadOnlyItemNames(CStringArray& names) const
{
    // The call is virtual, so a kind that overrides only the fixed names has them protected here
    // too.
    GetFixedItemNames(names);
}

void CNamedItemList::OnChanged(CDatabaseDoc*)
{
}

void CNamedItemList::SetAt(const char* name, const char* settings, LONG picture)
{
    m_settings.SetAt(name, settings ? settings : "");
    m_pictures.SetAt(name, picture);
}

LONG CNamedItemList::GetPicture(const char* name) const
{
    // An unknown name gives -1, the same answer as an item stored with picture -1; Lookup tells
    // the two apart.
    LONG picture = -1;
    return m_pictures.Lookup(name, picture) ? picture : -1;
}

BOOL CNamedItemList::RemoveItem(const char* name)
{
    // Both removals run before the results are combined; written as one || expression, a hit in
    // the first map would skip the second and leave half an item behind.
    const BOOL a = m_settings.RemoveKey(name);
    const BOOL b = m_pictures.RemoveKey(name);
    return a || b;
}

CString CNamedItemList::EncodeValue(const CString& value)
{
    const int length = value.GetLength();
    if (length == 0)
        return CString();
    // The prefix keeps plain text apart from the compressed form: a value that itself starts with
    // "c" is saved as "uc..." and is never parsed as compressed.
    CString plain = "u";
    plain += value;
    if (length < kCompressFrom)
        return plain;
    const uLong sourceLength = uLong(length) + 1; // the terminating zero goes too
    uLongf compressedLength = compressBound(sourceLength);
    std::vector<Bytef> compressed(compressedLength);
    if (compress(compressed.data(), &compressedLength, reinterpret_cast<const Bytef*>(value.GetString()),
                 sourceLength) != Z_OK)
        return plain;
    // The text size of the compressed bytes plus 24 characters for the prefix and some margin. For
    // a value of 100 characters, 12 compressed bytes give 16 + 24 = 40 and the compressed form is
    // used; 60 bytes give 80 + 24 = 104 and the plain form stays.
    const ULONGLONG limit = (ULONGLONG(compressedLength) + 2) / 3 * 4 + 24;
    if (ULONGLONG(length) < limit)
        return plain;
    std::string out = "c" + std::to_string(compressedLength) + "," + std::to_string(sourceLength) + ",";
    out.reserve(out.size() + (compressedLength + 2) / 3 * 4);
    for (uLongf i = 0; i < compressedLength; i += 3) {
        const DWORD b0 = compressed[i];
        // Bytes past the end count as 0 to fill the last group; the length written in front tells
        // the decoder how many are real.
        const DWORD b1 = i + 1 < compressedLength ? compressed[i + 1] : 0;
        const DWORD b2 = i + 2 < compressedLength ? compressed[i + 2] : 0;
        const DWORD group = (b0 << 16) | (b1 << 8) | b2;
        // The highest six bits go first. Bytes 78 9C 4B (hex) split into 30, 9, 49 and 11, written
        // as "?*R,". A comma may thus occur in the data, which does no harm because the decoder
        // looks for commas only after the two numbers.
        for (int shift = 18; shift >= 0; shift -= 6)
            out += char('!' + ((group >> shift) & 0x3F));
    }
    return CString(out.c_str());
}

// Anything malformed yields an empty string, so the caller cannot tell a damaged value from an
// empty one.
CString CNamedItemList::DecodeValue(const CString& text)
{
    if (text.IsEmpty())
        return CString();
    const char* p = text.GetString();
    if (*p == 'u')
        return CString(p + 1);
    if (*p != 'c')
        return CString();
    ++p;
    ULONGLONG compressedLength = 0, expandedSize = 0;
    if (!ReadNumberAndComma(p, compressedLength) || !ReadNumberAndComma(p, expandedSize))
        return CString();
    if (compressedLength == 0 || expandedSize == 0)
        return CString();
    const ULONGLONG groups = (compressedLength + 2) / 3;
    // The characters left must match the announced length exactly: 60 compressed bytes need 20
    // groups, so 80 characters, no more and no fewer.
    const ULONGLONG rest = ULONGLONG(text.GetLength()) - ULONGLONG(p - text.GetString());
    if (rest != groups * 4)
        return CString();
    // Tested before the output buffer is allocated. With 12 compressed bytes, at most 12 * 1040 +
    // 64 = 12544 expanded bytes are believed.
    if (expandedSize > kMaxExpandedSize || expandedSize > compressedLength * kMaxExpansionRatio + 64)
        return CString();
    // Rounded up to whole groups, so the filler bytes of the last group have room; uncompress is
    // given only the real length.
    std::vector<Bytef> compressed(std::size_t(groups * 3));
    for (ULONGLONG g = 0; g < groups; ++g) {
        DWORD group = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = static_cast<unsigned char>(p[g * 4 + ULONGLONG(k)]);
            if (c < '!' || c > '`')
                return CString();
            group = (group << 6) | DWORD(c - '!');
        }
        compressed[std::size_t(g * 3)] = Bytef(group >> 16);
        compressed[std::size_t(g * 3 + 1)] = Bytef(group >> 8);
        compressed[std::size_t(g * 3 + 2)] = Bytef(group);
    }
    std::vector<Bytef> expanded(static_cast<std::size_t>(expandedSize));
    uLongf produced = uLongf(expandedSize);
    // The test for 0 also protects the produced - 1 below.
    if (uncompress(expanded.data(), &produced, compressed.data(), uLong(compressedLength)) != Z_OK || produced == 0)
        return CString();
    // The value is the output without its final (terminating) byte.
    return CString(reinterpret_cast<const char*>(expanded.data()), int(produced - 1));
}

void CNamedItemList::Serialize(CArchive& ar)
{
    SerializeList(ar, TRUE);
}

void CNamedItemList::SerializeList(CArchive& ar, BOOL modernForm)
{
    CString name, value;
    if (ar.IsStoring()) {
        // The order written here must stay in step with the reading half below: legacy count,
        // layout, pictures, settings.
        ar.WriteCount(0);
        ar << WORD(1);
        ar.WriteCount(DWORD_PTR(m_pictures.GetCount()));
        for (POSITION pos = m_pictures.GetStartPosition(); pos;) {
            LONG picture = -1;
            m_pictures.GetNextAssoc(pos, name, picture);
            ar << name << picture;
        }
        ar.WriteCount(DWORD_PTR(m_settings.GetCount()));
        for (POSITION pos = m_settings.GetStartPosition(); pos;) {
            m_settings.GetNextAssoc(pos, name, value);
            ar << name << EncodeValue(value);
        }
        return;
    }

    // Every count is only a promise: a damaged one runs into the end of the file, which
    // the archive reports, long before it could allocate anything for it.
    CNamedStringMap legacy;
    // Read in both forms, since the legacy section comes before the layout word and has to be
    // consumed to reach it.
    const DWORD_PTR legacyCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < legacyCount; ++i) {
        ar >> name >> value;
        legacy.SetAt(name, value);
    }
    if (!modernForm) {
        for (POSITION pos = legacy.GetStartPosition(); pos;) {
            legacy.GetNextAssoc(pos, name, value);
            SetAt(name, value, -1);
        }
        Reconcile();
        return;
    }
    WORD layout = 0;
    ar >> layout;
    const DWORD_PTR pictureCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < pictureCount; ++i) {
        LONG picture = -1;
        ar >> name >> picture;
        // The maps are not emptied before loading, so entries join those already held, and a
        // repeated name keeps the later value.
        m_pictures.SetAt(name, picture);
    }
    if (layout >= 1) {
        const DWORD_PTR settingsCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < settingsCount; ++i) {
            ar >> name >> value;
            m_settings.SetAt(name, DecodeValue(value));
        }
    } else {
        // Layout 0 has no settings section: the legacy pairs supply the settings, without the
        // value codec, and the pictures just read belong to them.
        for (POSITION pos = legacy.GetStartPosition(); pos;) {
            legacy.GetNextAssoc(pos, name, value);
            m_settings.SetAt(name, value);
        }
    }
    Reconcile();
}

// Leaves both maps with the same names, which GetCount relies on as it counts settings only.
// Settings for A and B with pictures for B and C end as B alone.
void CNamedItemList::Reconcile()
{
    CString name, value;
    LONG picture = 0;
    // Names are gathered first and removed after the walk, so no entry disappears under the
    // position being followed.
    CStringArray orphans;
    for (POSITION pos = m_settings.GetStartPosition(); pos;) {
        m_settings.GetNextAssoc(pos, name, value);
        if (!m_pictures.Lookup(name, picture))
            orphans.Add(name);
    }
    for (int i = 0; i < orphans.GetSize(); ++i)
        m_settings.RemoveKey(orphans[i]);
    orphans.RemoveAll();
    for (POSITION pos = m_pictures.GetStartPosition(); pos;) {
        m_pictures.GetNextAssoc(pos, name, picture);
        if (!m_settings.Lookup(name, value))
            orphans.Add(name);
    }
    for (int i = 0; i < orphans.GetSize(); ++i)
        m_pictures.RemoveKey(orphans[i]);
}
