#include "core/containers/token_store.h"

#include "core/storage/database_exception.h"
#include "core/text/memory.h"
#include "platform/files/archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTokenStore, CObject)
IMPLEMENT_DYNAMIC(CTextTooLongException, CException)

namespace {

constexpr int kTokenStoreExpected = 8067;
constexpr int kTokenStoreUnsupported = 8111;
constexpr int kTokenStoreTooLarge = 8003;
constexpr int kTokenStoreInvalid = 8024;

constexpr DWORD kDefaultBlockSize = 4096;

// Units of a word record of n characters: length byte, characters, terminating 0.
DWORD RecordUnits(DWORD n)
{
    return (n + 2 + 3) / 4;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

WORD ReadLe16(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

// FNV-1a over the word's characters.
DWORD HashWord(const BYTE* word, int length)
{
    DWORD h = 2166136261u;
    for (int i = 0; i < length; ++i)
        h = (h ^ word[i]) * 16777619u;
    return h;
}

// A word's first eight characters as a number that orders as they do, a shorter word padded
// with zeros: two words whose keys differ sort as their keys do.
ULONGLONG SortKey(const BYTE* word, int length)
{
    ULONGLONG key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | (i < length ? word[i] : 0);
    return key;
}

} // namespace

// ---- CTokenStore ----------------------------------------------------------------------

CTokenStore::CTokenStore()
{
    m_offsets.SetSize(2, 0, kDefaultBlockSize, TRUE);
    m_sortedIds.SetSize(2, 0, kDefaultBlockSize, TRUE);
    m_words.SetSize(4, 0, kDefaultBlockSize, TRUE);
}

WORD CTokenStore::IdAt(const CPagedArray& array, DWORD i) const
{
    return ReadLe16(array.ElementAt(i));
}

int CTokenStore::CompareWithStored(WORD id, const BYTE* word, int length) const
{
    int storedLength = 0;
    const BYTE* stored = reinterpret_cast<const BYTE*>(GetWord(id, &storedLength));
    const int common = storedLength < length ? storedLength : length;
    const int c = common ? std::memcmp(stored, word, std::size_t(common)) : 0;
    if (c != 0)
        return c;
    return storedLength - length;
}

int CTokenStore::FindHashed(const BYTE* word, int length, DWORD hash)
{
    const DWORD count = GetCount();
    if (m_nHashed != count || m_hash.empty()) {
        // Made afresh: at least twice as many places as words, so that runs stay short.
        std::size_t places = 1024;
        while (places < 2 * std::size_t(count) + 2)
            places *= 2;
        m_hash.assign(places, 0);
        m_nHashed = 0;
        for (DWORD id = 0; id < count; ++id) {
            int n = 0;
            const BYTE* stored = reinterpret_cast<const BYTE*>(GetWord(int(id), &n));
            AddHashed(WORD(id), HashWord(stored, n));
        }
    }
    const std::size_t mask = m_hash.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const DWORD place = m_hash[at];
        if (!place)
            return -1;
        if ((place >> 16) != (hash >> 16))
            continue;
        const WORD id = WORD((place & 0xFFFF) - 1);
        if (CompareWithStored(id, word, length) == 0)
            return id;
    }
}

void CTokenStore::AddHashed(WORD id, DWORD hash)
{
    if (2 * (std::size_t(m_nHashed) + 1) > m_hash.size()) {
        // Grown: every word placed again.
        std::vector<DWORD> old(m_hash.size() * 2, 0);
        old.swap(m_hash);
        const std::size_t mask = m_hash.size() - 1;
        for (const DWORD place : old) {
            if (!place)
                continue;
            int n = 0;
            const BYTE* stored = reinterpret_cast<const BYTE*>(GetWord(int((place & 0xFFFF) - 1), &n));
            std::size_t at = HashWord(stored, n) & mask;
            while (m_hash[at])
                at = (at + 1) & mask;
            m_hash[at] = place;
        }
    }
    const std::size_t mask = m_hash.size() - 1;
    std::size_t at = hash & mask;
    while (m_hash[at])
        at = (at + 1) & mask;
    m_hash[at] = (hash & 0xFFFF0000u) | (DWORD(id) + 1);
    ++m_nHashed;
}

int CTokenStore::FindOrAddWord(const char* word, int length)
{
    if (!word)
        return -1;
    if (length == -1)
        length = int(std::strlen(word));
    if (length <= 0 || length >= 256)
        return -1;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(word);

    const DWORD hash = HashWord(bytes, length);
    const int known = FindHashed(bytes, length, hash);
    if (known >= 0)
        return known;
    const DWORD count = GetCount();
    const DWORD units = RecordUnits(DWORD(length));
    // A full store takes no new word, nor does one whose blocks cannot hold the record: the
    // hash probe above is all such a word costs.
    if (count >= kMaxIds || ULONGLONG(m_words.GetCount()) + units > kMaxWordUnits)
        return -1;
    if (units > m_words.GetBlockSize() / 4)
        return -1;
    // Words often arrive in their order (names numbered in sequence, a sorted list): while
    // no id waits, one that sorts after the last word keeps the ids in order. Any other new
    // id waits at the end until the order is needed, when the waiting ids are sorted
    // together instead of each being placed on its own.
    bool inOrder = m_nUnsorted == 0;
    if (inOrder && count > 0)
        inOrder = CompareWithStored(IdAt(m_sortedIds, count - 1), bytes, length) < 0;
    BYTE record[4 * 65] = {};
    record[0] = BYTE(length);
    std::memcpy(record + 1, bytes, std::size_t(length));
    const DWORD before = m_words.GetCount();
    if (!m_words.AppendItems(units, record))
        return -1;
    const DWORD first = m_words.GetCount() - units;
    if (m_words.GetCount() > kMaxWordUnits) {
        m_words.SetSize(4, before, m_words.GetBlockSize(), TRUE);
        return -1;
    }

    const WORD id = WORD(count);
    const BYTE offsetBytes[2] = {BYTE(first), BYTE(first >> 8)};
    const BYTE idBytes[2] = {BYTE(id), BYTE(id >> 8)};
    m_offsets.AddElement(TRUE);
    std::memcpy(m_offsets.ElementAt(count), offsetBytes, 2);
    try {
        m_sortedIds.AddElement(TRUE);
    } catch (...) {
        // Out of memory: the two id arrays must keep the same length.
        m_offsets.SetSize(2, count, m_offsets.GetBlockSize(), TRUE);
        throw;
    }
    std::memcpy(m_sortedIds.ElementAt(count), idBytes, 2);
    if (!inOrder)
        ++m_nUnsorted;
    AddHashed(id, hash);
    return id;
}

const CPagedArray& CTokenStore::SortedIds()
{
    PutIdsInOrder();
    return m_sortedIds;
}

void CTokenStore::PutIdsInOrder()
{
    if (m_nUnsorted == 0)
        return;
    const DWORD count = m_sortedIds.GetCount();
    const DWORD inOrder = count - m_nUnsorted;
    // Sorted by their words' keys; only words whose keys are equal are compared whole.
    struct Keyed {
        ULONGLONG key;
        WORD id;
    };
    std::vector<Keyed> waiting(m_nUnsorted);
    for (DWORD k = 0; k < m_nUnsorted; ++k) {
        const WORD id = IdAt(m_sortedIds, inOrder + k);
        int n = 0;
        const BYTE* word = reinterpret_cast<const BYTE*>(GetWord(id, &n));
        waiting[k] = {SortKey(word, n), id};
    }
    std::sort(waiting.begin(), waiting.end(), [this](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        int n = 0;
        const BYTE* word = reinterpret_cast<const BYTE*>(GetWord(b.id, &n));
        return CompareWithStored(a.id, word, n) < 0;
    });

    // Each waiting id, in turn, goes before the first id in order whose word sorts after
    // its own; the search for the next one starts there.
    std::vector<WORD> merged(count);
    DWORD taken = 0, out = 0;
    for (const Keyed& w : waiting) {
        const WORD id = w.id;
        int n = 0;
        const BYTE* word = reinterpret_cast<const BYTE*>(GetWord(id, &n));
        DWORD lo = taken, hi = inOrder;
        while (lo < hi) {
            const DWORD mid = lo + (hi - lo) / 2;
            if (CompareWithStored(IdAt(m_sortedIds, mid), word, n) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        for (; taken < lo; ++taken)
            merged[out++] = IdAt(m_sortedIds, taken);
        merged[out++] = id;
    }
    for (; taken < inOrder; ++taken)
        merged[out++] = IdAt(m_sortedIds, taken);
    for (DWORD i = 0; i < count; ++i) {
        const BYTE idBytes[2] = {BYTE(merged[i]), BYTE(merged[i] >> 8)};
        std::memcpy(m_sortedIds.ElementAt(i), idBytes, 2);
    }
    m_nUnsorted = 0;
}

const char* CTokenStore::GetWord(int id, int* length) const
{
    if (length)
        *length = 0;
    if (id < 0 || DWORD(id) >= GetCount())
        return nullptr;
    const BYTE* record = m_words.ElementAt(IdAt(m_offsets, DWORD(id)));
    if (length)
        *length = record[0];
    return reinterpret_cast<const char*>(record + 1);
}

void CTokenStore::Reset()
{
    m_hash.clear();
    m_nHashed = 0;
    m_nUnsorted = 0;
    m_offsets.SetSize(2, 0, m_offsets.GetBlockSize(), TRUE);
    m_sortedIds.SetSize(2, 0, m_sortedIds.GetBlockSize(), TRUE);
    m_words.SetSize(4, 0, m_words.GetBlockSize(), TRUE);
}

// After loading, every id and every record must be where a lookup will go: ids within the
// count, records inside the units of their block with the terminating 0 in place.
void CTokenStore::CheckLoaded() const
{
    if (m_words.GetItemSize() != 4)
        ThrowDatabaseException(kTokenStoreInvalid, 4);
    const DWORD count = m_offsets.GetCount();
    if (count > kMaxIds)
        ThrowDatabaseException(kTokenStoreInvalid, 5);
    if (count != m_sortedIds.GetCount())
        ThrowDatabaseException(kTokenStoreInvalid, 6);
    if (count == 0)
        return;
    if (m_offsets.GetItemSize() != 2 || m_sortedIds.GetItemSize() != 2)
        ThrowDatabaseException(kTokenStoreInvalid, 7);
    const DWORD perBlock = m_words.GetItemsPerBlock();
    const DWORD units = m_words.GetCount();
    for (DWORD id = 0; id < count; ++id) {
        if (IdAt(m_sortedIds, id) >= count)
            ThrowDatabaseException(kTokenStoreInvalid, 7);
        const DWORD at = IdAt(m_offsets, id);
        if (at >= units)
            ThrowDatabaseException(kTokenStoreInvalid, 7);
        const DWORD block = at / perBlock;
        const DWORD blockEnd = block * perBlock + m_words.ItemsInBlock(block);
        const BYTE* record = m_words.ElementAt(at);
        const DWORD n = record[0];
        if (n == 0 || ULONGLONG(at) + RecordUnits(n) > blockEnd || record[n + 1] != 0)
            ThrowDatabaseException(kTokenStoreInvalid, 7);
    }
}

void CTokenStore::Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB)
{
    if (ar.IsStoring()) {
        PutIdsInOrder();
        ar << kMarker << kVersion << WORD(GetCount());
        if (scrambled) {
            m_offsets.ScrambleBlocks(keyA, keyB);
            m_sortedIds.ScrambleBlocks(keyA, keyB);
            m_words.ScrambleBlocks(keyA, keyB);
        }
        try {
            m_offsets.Serialize(ar);
            m_sortedIds.Serialize(ar);
            m_words.Serialize(ar);
        } catch (...) {
            if (scrambled) {
                m_offsets.ScrambleBlocks(keyA, keyB);
                m_sortedIds.ScrambleBlocks(keyA, keyB);
                m_words.ScrambleBlocks(keyA, keyB);
            }
            throw;
        }
        if (scrambled) {
            m_offsets.ScrambleBlocks(keyA, keyB);
            m_sortedIds.ScrambleBlocks(keyA, keyB);
            m_words.ScrambleBlocks(keyA, keyB);
        }
        return;
    }

    m_hash.clear();
    m_nHashed = 0;
    m_nUnsorted = 0;
    WORD marker = 0, version = 0, count = 0;
    ar >> marker;
    if (marker != kMarker)
        ThrowDatabaseException(kTokenStoreExpected, 1);
    ar >> version;
    if (version > kVersion)
        ThrowDatabaseException(kTokenStoreUnsupported, 2);
    if (version == 0 && scrambled)
        ThrowDatabaseException(kTokenStoreUnsupported, 8);
    ar >> count;
    if (count > kMaxIds)
        ThrowDatabaseException(kTokenStoreTooLarge, 3);
    try {
        m_offsets.Serialize(ar);
        m_sortedIds.Serialize(ar);
        m_words.Serialize(ar);
        if (version >= 1 && scrambled) {
            m_offsets.ScrambleBlocks(keyA, keyB);
            m_sortedIds.ScrambleBlocks(keyA, keyB);
            m_words.ScrambleBlocks(keyA, keyB);
        }
        CheckLoaded();
    } catch (...) {
        Reset();
        throw;
    }
    // An empty array may come back without an item size; the store's own sizes stand.
    if (GetCount() == 0) {
        m_offsets.SetSize(2, 0, m_offsets.GetBlockSize() ? m_offsets.GetBlockSize() : kDefaultBlockSize, TRUE);
        m_sortedIds.SetSize(2, 0, m_sortedIds.GetBlockSize() ? m_sortedIds.GetBlockSize() : kDefaultBlockSize,
                            TRUE);
    }
}

// ---- CTextTooLongException ------------------------------------------------------------

BOOL CTextTooLongException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    if (buf && max) {
        std::snprintf(buf, max, "The text is too long to be stored: it has %d characters, and at most %d can be kept.",
                      m_nLength, CTokenisedString::kMaxRawLength);
    }
    return TRUE;
}

// ---- CTokenisedString -----------------------------------------------------------------

void CTokenisedString::Free()
{
    std::free(m_pBlock);
    m_pBlock = nullptr;
    m_nFlags = 0;
    m_nRawLength = 0;
    std::memset(m_abInline, 0, sizeof m_abInline);
}

void CTokenisedString::DecodeFlags(int* count, int* width, BOOL* separators) const
{
    const BYTE form = m_nFlags & FORM_MASK;
    int w = 8;
    BOOL sep = FALSE;
    switch (form) {
    case FORM_8: break;
    case FORM_8_SEPARATED: sep = TRUE; break;
    case FORM_16: w = 16; break;
    case FORM_16_SEPARATED: w = 16; sep = TRUE; break;
    case FORM_12: w = 12; break;
    case FORM_RAW: w = 0; break;
    default: sep = TRUE; break; // never written; read as 8 bits with separator bytes
    }
    if (count)
        *count = form == FORM_RAW ? 0 : (m_nFlags & COUNT_MASK);
    if (width)
        *width = w;
    if (separators)
        *separators = sep;
}

DWORD CTokenisedString::TokenDataSize(BYTE flags)
{
    CTokenisedString probe;
    probe.m_nFlags = flags;
    int c = 0, w = 0;
    BOOL sep = FALSE;
    probe.DecodeFlags(&c, &w, &sep);
    probe.m_nFlags = 0;
    if (w == 0)
        return 0;
    DWORD size = DWORD(c * w + 7) / 8;
    if (sep && c > 0)
        size += DWORD(c - 1);
    return size;
}

const BYTE* CTokenisedString::Data() const
{
    if (IsRaw())
        return m_pBlock;
    return TokenDataSize(m_nFlags) <= DWORD(kInlineBytes) ? m_abInline : m_pBlock;
}

DWORD CTokenisedString::GetPackedSize() const
{
    if (IsRaw())
        return 3 + DWORD(m_nRawLength);
    return 1 + TokenDataSize(m_nFlags);
}

void CTokenisedString::WritePacked(BYTE* dest) const
{
    dest[0] = m_nFlags;
    if (IsRaw()) {
        dest[1] = BYTE(m_nRawLength);
        dest[2] = BYTE(m_nRawLength >> 8);
        if (m_nRawLength)
            std::memcpy(dest + 3, m_pBlock, m_nRawLength);
        return;
    }
    const DWORD size = TokenDataSize(m_nFlags);
    if (size)
        std::memcpy(dest + 1, Data(), size);
}

void CTokenisedString::SetText(const char* text, CTokenStore& store)
{
    Free();
    if (!text)
        text = "";
    std::size_t start = 0, end = std::strlen(text);
    while (start < end && IsWhiteSpace(text[start]))
        ++start;
    while (end > start && IsWhiteSpace(text[end - 1]))
        --end;
    const char* s = text + start;
    const std::size_t length = end - start;
    if (length == 0)
        return;

    struct Word {
        std::size_t at, length, gapAfter;
    };
    std::vector<Word> words;
    bool raw = length >= 256;
    for (std::size_t i = 0; !raw && i < length; ++i) {
        const BYTE c = BYTE(s[i]);
        if (c < 32 || c > 126)
            raw = true;
    }
    if (!raw) {
        std::size_t i = 0;
        while (i < length) {
            const std::size_t at = i;
            while (i < length && s[i] != ' ')
                ++i;
            const std::size_t wordLength = i - at;
            const std::size_t gapStart = i;
            while (i < length && s[i] == ' ')
                ++i;
            words.push_back({at, wordLength, i - gapStart});
            if (words.size() > std::size_t(kMaxWords) || i - gapStart >= 256) {
                raw = true;
                break;
            }
        }
    }

    std::vector<int> ids;
    if (!raw) {
        for (const Word& w : words) {
            const int id = store.FindOrAddWord(s + w.at, int(w.length));
            if (id < 0) {
                raw = true;
                break;
            }
            ids.push_back(id);
        }
    }

    if (raw) {
        // Cutting the text would lose what the user typed: refuse it instead.
        if (length > std::size_t(kMaxRawLength))
            throw CTextTooLongException(length > 0x7FFFFFFF ? 0x7FFFFFFF : int(length));
        m_pBlock = static_cast<BYTE*>(AllocOrThrow(length + 1));
        std::memcpy(m_pBlock, s, length);
        m_pBlock[length] = 0;
        m_nRawLength = WORD(length);
        m_nFlags = FORM_RAW;
        return;
    }

    int largest = 0;
    bool wideGaps = false;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        largest = ids[k] > largest ? ids[k] : largest;
        if (k + 1 < ids.size() && words[k].gapAfter > 1)
            wideGaps = true;
    }
    BYTE form;
    if (largest >= 4096)
        form = wideGaps ? FORM_16_SEPARATED : FORM_16;
    else if (largest >= 256)
        form = wideGaps ? FORM_16_SEPARATED : FORM_12;
    else
        form = wideGaps ? FORM_8_SEPARATED : FORM_8;
    const BYTE flags = BYTE(form | ids.size());

    const DWORD size = TokenDataSize(flags);
    std::vector<BYTE> data(size, 0);
    std::size_t p = 0;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const DWORD id = DWORD(ids[k]);
        switch (form) {
        case FORM_8:
        case FORM_8_SEPARATED: data[p++] = BYTE(id); break;
        case FORM_16:
        case FORM_16_SEPARATED:
            data[p++] = BYTE(id);
            data[p++] = BYTE(id >> 8);
            break;
        default: // 12 bits: the even id times 16 in a word, the odd id's high nibble below it
            if (k % 2 == 0) {
                const WORD w = WORD(id << 4);
                data[p++] = BYTE(w);
                data[p++] = BYTE(w >> 8);
            } else {
                data[p - 2] |= BYTE(id >> 8);
                data[p++] = BYTE(id);
            }
            break;
        }
        if ((form == FORM_8_SEPARATED || form == FORM_16_SEPARATED) && k + 1 < ids.size())
            data[p++] = BYTE(words[k].gapAfter);
    }

    m_nFlags = flags;
    if (size <= DWORD(kInlineBytes)) {
        if (size)
            std::memcpy(m_abInline, data.data(), size);
    } else {
        m_pBlock = static_cast<BYTE*>(AllocCopyOrThrow(data.data(), size, -1));
    }
}

bool CTokenisedString::GetText(CString& output, const CTokenStore& store) const
{
    if (IsRaw()) {
        output = CString(reinterpret_cast<const char*>(m_pBlock ? m_pBlock : reinterpret_cast<const BYTE*>("")),
                         int(m_nRawLength));
        return true;
    }
    int count = 0, width = 0;
    BOOL separators = FALSE;
    DecodeFlags(&count, &width, &separators);
    const BYTE* data = Data();

    // First pass measures, second writes.
    int total = 0;
    char* out = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t p = 0;
        int written = 0;
        for (int k = 0; k < count; ++k) {
            DWORD id;
            if (width == 8) {
                id = data[p++];
            } else if (width == 16) {
                id = ReadLe16(data + p);
                p += 2;
            } else if (k % 2 == 0) {
                id = ReadLe16(data + p) >> 4;
                p += 2;
            } else {
                id = (DWORD(data[p - 2] & 0x0F) << 8) | data[p];
                ++p;
            }
            int wordLength = 0;
            const char* word = store.GetWord(int(id), &wordLength);
            if (!word) {
                output.Empty();
                return false;
            }
            int blanks = 0;
            if (k + 1 < count)
                blanks = separators ? data[p++] : 1;
            if (pass == 1) {
                std::memcpy(out + written, word, std::size_t(wordLength));
                std::memset(out + written + wordLength, ' ', std::size_t(blanks));
            }
            written += wordLength + blanks;
        }
        if (pass == 0) {
            total = written;
            out = output.GetBuffer(total);
        } else {
            output.ReleaseBuffer(total);
        }
    }
    return true;
}

DWORD CTokenisedString::LoadFromBuffer(const BYTE* buffer, DWORD size, DWORD offset, DWORD available)
{
    Free();
    // Nothing beyond the buffer's own size is ever read, whatever the caller allows.
    if (!buffer || offset >= size)
        return 0;
    if (available > size - offset)
        available = size - offset;
    if (available < 1)
        return 0;
    const BYTE* at = buffer + offset;
    const BYTE flags = at[0];
    if ((flags & FORM_MASK) == FORM_RAW) {
        if (available - 1 < 2)
            return 0;
        const DWORD length = ReadLe16(at + 1);
        if (length > DWORD(kMaxRawLength) || length > available - 3)
            return 0;
        m_pBlock = static_cast<BYTE*>(AllocOrThrow(length + 1));
        if (length)
            std::memcpy(m_pBlock, at + 3, length);
        m_pBlock[length] = 0;
        m_nRawLength = WORD(length);
        m_nFlags = flags;
        return 3 + length;
    }
    const DWORD dataSize = TokenDataSize(flags);
    if (dataSize > available - 1)
        return 0;
    if (dataSize <= DWORD(kInlineBytes)) {
        if (dataSize)
            std::memcpy(m_abInline, at + 1, dataSize);
    } else {
        m_pBlock = static_cast<BYTE*>(AllocCopyOrThrow(at + 1, dataSize, -1));
    }
    m_nFlags = flags;
    return 1 + dataSize;
}

DWORD CTokenisedString::MeasureInBuffer(const BYTE* buffer, DWORD size, DWORD offset, DWORD available)
{
    Free();
    if (!buffer || offset >= size)
        return 0;
    if (available > size - offset)
        available = size - offset;
    if (available < 1)
        return 0;
    const BYTE* at = buffer + offset;
    if ((at[0] & FORM_MASK) == FORM_RAW) {
        if (available - 1 < 2)
            return 0;
        const DWORD length = ReadLe16(at + 1);
        if (length > DWORD(kMaxRawLength) || length > available - 3)
            return 0;
        return 3 + length;
    }
    const DWORD dataSize = TokenDataSize(at[0]);
    return dataSize > available - 1 ? 0 : 1 + dataSize;
}
