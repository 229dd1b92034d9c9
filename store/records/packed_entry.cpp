#include "store/records/packed_entry.h"

#include "core/containers/token_store.h"
#include "store/fields/field_table.h"
#include "store/fields/slot_places.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr char kSixBitTable[] = " abcdefghijklmnopqrstuvwyABCDEFGHIJKLMNOPRSTUVWY0123456789,.+;\n\r";
static_assert(sizeof(kSixBitTable) == 65, "64 characters");

constexpr DWORD kRawTextLimit = kMaxTokenisedTextLength;
constexpr BYTE kTokenRaw = 0xA0;

// --- Bits, most significant first -------------------------------------------------------

// Sets bits in an area that the caller has already appended, zeroed; a byte's worth at
// a time.
class BitWriter {
public:
    explicit BitWriter(BYTE* area, DWORD startBit = 0) : m_area(area), m_pos(startBit) {}
    void Put(DWORD value, int bits)
    {
        while (bits > 0) {
            const int room = 8 - int(m_pos & 7);
            const int take = bits < room ? bits : room;
            const DWORD part = (value >> (bits - take)) & ((1u << take) - 1);
            m_area[m_pos >> 3] |= BYTE(part << (room - take));
            m_pos += DWORD(take);
            bits -= take;
        }
    }

private:
    BYTE* m_area;
    DWORD m_pos;
};

// Reads bits, most significant first, a byte's worth at a time; at most 32 at once.
class BitReader {
public:
    BitReader(const BYTE* data, DWORD bytes) : m_data(data), m_bits(ULONGLONG(bytes) * 8) {}
    bool Get(int bits, DWORD& value)
    {
        if (m_pos + ULONGLONG(bits) > m_bits)
            return false;
        DWORD v = 0;
        while (bits > 0) {
            const int room = 8 - int(m_pos & 7);
            const int take = bits < room ? bits : room;
            v = (v << take) | ((DWORD(m_data[m_pos >> 3]) >> (room - take)) & ((1u << take) - 1));
            m_pos += ULONGLONG(take);
            bits -= take;
        }
        value = v;
        return true;
    }
    // Bytes taken so far, the last partial byte included.
    DWORD BytesUsed() const { return DWORD((m_pos + 7) / 8); }

private:
    const BYTE* m_data;
    ULONGLONG m_bits;
    ULONGLONG m_pos = 0;
};

// The buffer's Reserve always grows it; ask only when the bytes do not fit.
void EnsureRoom(CGrowBuffer& out, DWORD count)
{
    if (ULONGLONG(out.m_nLength) + count > out.m_nCapacity)
        out.Reserve(count);
}

BYTE* AppendZeroed(CGrowBuffer& out, DWORD count)
{
    EnsureRoom(out, count);
    BYTE* area = out.m_pData + out.m_nLength;
    std::memset(area, 0, count);
    out.m_nLength += count;
    return area;
}

void AppendWord(CGrowBuffer& out, WORD w)
{
    const BYTE bytes[2] = {BYTE(w), BYTE(w >> 8)};
    AppendBytes(out, bytes, 2);
}

void AppendDword(CGrowBuffer& out, DWORD d)
{
    const BYTE bytes[4] = {BYTE(d), BYTE(d >> 8), BYTE(d >> 16), BYTE(d >> 24)};
    AppendBytes(out, bytes, 4);
}

WORD ReadWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

DWORD ReadDword(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// --- The plain text form ----------------------------------------------------------------

bool SuitsSixBits(const CString& text)
{
    const int n = text.GetLength();
    if (n < 5 || n > 126)
        return false;
    const char* p = text.GetString();
    for (int i = 0; i < n; ++i) {
        const BYTE c = BYTE(p[i]);
        if (c < 32 || c >= 128 || SixBitCode(char(c)) < 0)
            return false;
    }
    return true;
}

void PackPlainText(const CString& text, CGrowBuffer& out)
{
    const DWORD n = DWORD(text.GetLength());
    if (SuitsSixBits(text)) {
        AppendByte(out, BYTE(n + 1));
        BitWriter bits(AppendZeroed(out, (6 * n + 7) / 8));
        const char* p = text.GetString();
        for (DWORD i = 0; i < n; ++i)
            bits.Put(DWORD(SixBitCode(p[i])), 6);
    } else if (n <= 126) {
        AppendByte(out, BYTE(0x80 + n));
        AppendBytes(out, text.GetString(), n);
    } else {
        AppendByte(out, 0xFF);
        AppendDword(out, n);
        AppendBytes(out, text.GetString(), n);
    }
}

// The characters of every pair of six-bit codes (twelve bits, the first code high).
constexpr std::array<std::array<char, 2>, 4096> MakeSixBitPairs()
{
    std::array<std::array<char, 2>, 4096> pairs{};
    for (int code = 0; code < 4096; ++code)
        pairs[std::size_t(code)] = {kSixBitTable[code >> 6], kSixBitTable[code & 63]};
    return pairs;
}

constexpr std::array<std::array<char, 2>, 4096> kSixBitPairs = MakeSixBitPairs();

// The bytes of a plain text, or 0 when short; when text is given it receives the text.
DWORD ReadPlainText(const BYTE* data, DWORD available, CString* text, bool* isSet)
{
    if (available < 1)
        return 0;
    const BYTE c = data[0];
    if (c == 0) {
        if (text)
            text->Empty();
        if (isSet)
            *isSet = false;
        return 1;
    }
    if (isSet)
        *isSet = true;
    if (c < 0x80) {
        const DWORD count = c - 1u;
        const DWORD bytes = (6 * count + 7) / 8;
        if (available - 1 < bytes)
            return 0;
        if (text) {
            char* out = text->GetBuffer(int(count));
            // Four characters in every three bytes, then the rest bit by bit.
            const BYTE* in = data + 1;
            DWORD i = 0;
            for (; i + 4 <= count; i += 4, in += 3) {
                const DWORD group = (DWORD(in[0]) << 16) | (DWORD(in[1]) << 8) | in[2];
                std::memcpy(out + i, kSixBitPairs[group >> 12].data(), 2);
                std::memcpy(out + i + 2, kSixBitPairs[group & 0xFFF].data(), 2);
            }
            BitReader bits(in, DWORD(data + 1 + bytes - in));
            for (; i < count; ++i) {
                DWORD code = 0;
                bits.Get(6, code);
                out[i] = SixBitChar(int(code));
            }
            text->ReleaseBuffer(int(count));
        }
        return 1 + bytes;
    }
    DWORD count, start;
    if (c < 0xFF) {
        count = c - 0x80u;
        start = 1;
    } else {
        if (available < 5)
            return 0;
        count = ReadDword(data + 1);
        start = 5;
    }
    if (ULONGLONG(available) - start < count || count > 0x7FFFFFF0u)
        return 0;
    if (text) {
        char* out = text->GetBuffer(int(count));
        std::memcpy(out, data + start, count);
        text->ReleaseBuffer(int(count));
    }
    return start + count;
}

// --- The tokenised form -----------------------------------------------------------------

bool IsTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void PackRawTokenText(const char* p, DWORD n, CGrowBuffer& out)
{
    // Cutting the text short would lose what the user typed without a word: the record
    // stays unpacked and whoever packs it hears why.
    if (n > kRawTextLimit)
        throw CTextTooLongException(int(n));
    AppendByte(out, kTokenRaw);
    AppendWord(out, WORD(n));
    AppendBytes(out, p, n);
}

void PackTokenisedText(const CString& source, bool isSet, CTokenStore& store, CGrowBuffer& out)
{
    const char* p = isSet ? source.GetString() : "";
    DWORD n = isSet ? DWORD(source.GetLength()) : 0;
    while (n && IsTrimSpace(p[0])) {
        ++p;
        --n;
    }
    while (n && IsTrimSpace(p[n - 1]))
        --n;
    if (n == 0) {
        AppendByte(out, 0x00);
        return;
    }
    bool raw = n >= 256;
    for (DWORD i = 0; i < n && !raw; ++i)
        raw = BYTE(p[i]) < 32 || BYTE(p[i]) > 126;
    int ids[31];
    int gaps[31];
    int words = 0;
    for (DWORD i = 0; i < n && !raw;) {
        DWORD end = i;
        while (end < n && p[end] != ' ')
            ++end;
        if (words == 31) {
            raw = true;
            break;
        }
        const int id = store.FindOrAddWord(p + i, int(end - i));
        if (id < 0) {
            raw = true;
            break;
        }
        ids[words] = id;
        DWORD next = end;
        while (next < n && p[next] == ' ')
            ++next;
        gaps[words++] = int(next - end);
        if (next - end >= 256)
            raw = true;
        i = next;
    }
    if (raw) {
        PackRawTokenText(p, n, out);
        return;
    }
    int largest = 0;
    bool single = true;
    for (int w = 0; w < words; ++w) {
        largest = ids[w] > largest ? ids[w] : largest;
        if (w + 1 < words && gaps[w] != 1)
            single = false;
    }
    int width;
    BYTE kind;
    if (largest > 4095 || (largest >= 256 && !single)) {
        width = 16;
        kind = single ? 0x40 : 0x60;
    } else if (largest >= 256) {
        width = 12;
        kind = 0x80;
    } else {
        width = 8;
        kind = single ? 0x00 : 0x20;
    }
    AppendByte(out, BYTE(kind | words));
    if (width == 12) {
        for (int w = 0; w < words; w += 2) {
            const int e = ids[w];
            if (w + 1 < words) {
                const int o = ids[w + 1];
                const BYTE bytes[3] = {BYTE(((e & 0x0F) << 4) | (o >> 8)), BYTE(e >> 4), BYTE(o & 0xFF)};
                AppendBytes(out, bytes, 3);
            } else {
                const BYTE bytes[2] = {BYTE((e & 0x0F) << 4), BYTE(e >> 4)};
                AppendBytes(out, bytes, 2);
            }
        }
        return;
    }
    for (int w = 0; w < words; ++w) {
        if (width == 8)
            AppendByte(out, BYTE(ids[w]));
        else
            AppendWord(out, WORD(ids[w]));
        if (!single && w + 1 < words)
            AppendByte(out, BYTE(gaps[w]));
    }
}

struct TokenShape {
    int width;      // 8, 12 or 16; 0 for the raw form
    bool spaces;    // a byte of space count after each word but the last
    int words;
    DWORD dataBytes;
};

TokenShape ShapeOf(BYTE tag)
{
    TokenShape s{};
    const BYTE kind = tag & 0xE0;
    s.words = tag & 0x1F;
    switch (kind) {
    case 0x00:
        s.width = 8;
        break;
    case 0x40:
        s.width = 16;
        break;
    case 0x60:
        s.width = 16;
        s.spaces = true;
        break;
    case 0x80:
        s.width = 12;
        break;
    case kTokenRaw:
        s.width = 0;
        break;
    default: // 0x20, and 0xC0 and 0xE0 read as it
        s.width = 8;
        s.spaces = true;
        break;
    }
    if (s.width)
        s.dataBytes = DWORD(s.words * s.width + 7) / 8 + ((s.spaces && s.words > 0) ? DWORD(s.words - 1) : 0);
    return s;
}

// A run of spaces as long as the longest gap between two words (one byte).
constexpr std::array<char, 256> MakeSpaces()
{
    std::array<char, 256> spaces{};
    for (char& c : spaces)
        c = ' ';
    return spaces;
}

constexpr std::array<char, 256> kSpaces = MakeSpaces();

// The texts of word-coded fields decoded lately, by their packed bytes; each is checked
// against the words before it is shared, so a slot that another entry or another word
// store reused is only a miss. The record store is used on one thread (see
// core/containers/slab_pool.h); every thread has its own slots all the same.
constexpr DWORD kSharedTokenTextLimit = 64;
constexpr std::size_t kRecentTokenTexts = 256;

CString& RecentTokenText(const BYTE* packed, DWORD bytes)
{
    thread_local std::array<CString, kRecentTokenTexts> recent;
    DWORD hash = 2166136261u;
    for (DWORD i = 0; i < bytes; ++i)
        hash = (hash ^ packed[i]) * 16777619u;
    return recent[(hash ^ (hash >> 16)) % kRecentTokenTexts];
}

// Whether text spells the words with their gaps of spaces; its length is their total.
bool SpellsWords(const char* text, const char* const* words, const int* lengths, const int* gaps, int count)
{
    for (int w = 0; w < count; ++w) {
        if (std::memcmp(text, words[w], std::size_t(lengths[w])) != 0)
            return false;
        text += lengths[w];
        for (int g = 0; g < gaps[w]; ++g)
            if (*text++ != ' ')
                return false;
    }
    return true;
}

DWORD ReadTokenisedText(const CTokenStore* store, const BYTE* data, DWORD available, CString* text)
{
    if (available < 1)
        return 0;
    const TokenShape shape = ShapeOf(data[0]);
    if (shape.width == 0) {
        if (available < 3)
            return 0;
        const DWORD m = ReadWord(data + 1);
        if (m > kRawTextLimit || available - 3 < m)
            return 0;
        if (text) {
            char* out = text->GetBuffer(int(m));
            std::memcpy(out, data + 3, m);
            text->ReleaseBuffer(int(m));
        }
        return 3 + m;
    }
    if (available - 1 < shape.dataBytes)
        return 0;
    if (!text)
        return 1 + shape.dataBytes;
    if (!store)
        return 0;
    // Two passes over the word ids: the first checks every id and measures the text, the
    // second writes it into a buffer of that length, so that the text is made in one
    // allocation and a damaged entry leaves the old text as it was.
    const char* words[31];
    int lengths[31];
    int gaps[31];
    DWORD total = 0;
    const BYTE* p = data + 1;
    for (int w = 0; w < shape.words; ++w) {
        int id;
        if (shape.width == 8) {
            id = *p++;
        } else if (shape.width == 16) {
            id = ReadWord(p);
            p += 2;
        } else if (w % 2 == 0) {
            id = (p[0] >> 4) | (p[1] << 4);
        } else {
            // The second of a pair: its high bits share the pair's first byte.
            id = ((p[0] & 0x0F) << 8) | p[2];
            p += 3;
        }
        words[w] = store->GetWord(id, &lengths[w]);
        if (!words[w])
            return 0;
        gaps[w] = 0;
        if (w + 1 < shape.words)
            gaps[w] = shape.spaces ? *p++ : 1;
        total += DWORD(lengths[w]) + DWORD(gaps[w]);
    }
    if (total == 0) {
        text->Empty();
        return 1 + shape.dataBytes;
    }
    // Word-coded fields hold the same few texts in many records (a colour, a breed): a
    // short text decoded lately from the same bytes is shared instead of made again.
    CString* recent = nullptr;
    if (total <= kSharedTokenTextLimit) {
        recent = &RecentTokenText(data, 1 + shape.dataBytes);
        if (DWORD(recent->GetLength()) == total && SpellsWords(recent->GetString(), words, lengths, gaps, shape.words)) {
            *text = *recent;
            return 1 + shape.dataBytes;
        }
    }
    char* out = text->GetBuffer(int(total));
    for (int w = 0; w < shape.words; ++w) {
        std::memcpy(out, words[w], std::size_t(lengths[w]));
        out += lengths[w];
        std::memcpy(out, kSpaces.data(), std::size_t(gaps[w]));
        out += gaps[w];
    }
    text->ReleaseBuffer(int(total));
    if (recent)
        *recent = *text;
    return 1 + shape.dataBytes;
}

// --- Group formats ----------------------------------------------------------------------

// A field's id list and a record to decode into, or none when only measuring.
struct GroupContext {
    const CRecordRegister* reg;
    CRecord* record;   // null when measuring or decoding one field
};

CTokenStore* TokenStoreFor(const CRecordRegister* reg, int id)
{
    return reg ? reg->GetTokenStore(id) : nullptr;
}

DWORD PresenceBytes(int n)
{
    return DWORD(n + 7) / 8;
}

// The presence bit of field i in a group's presence area.
bool IsPresent(const BYTE* area, int i)
{
    return (area[i >> 3] >> (7 - (i & 7))) & 1;
}

// Calls present(i) for each field below end whose presence bit is set, in order, until it
// answers false (then false). Whole bytes of absent fields are passed at once: a record
// type has hundreds of fields, and a record holds a few of them.
template <class Present> bool ForEachPresent(const BYTE* area, int end, Present&& present)
{
    for (int b = 0; 8 * b < end; ++b) {
        for (unsigned bits = area[b]; bits;) {
            const int j = std::countl_zero(static_cast<unsigned char>(bits));
            bits &= ~(0x80u >> j);
            const int i = 8 * b + j;
            if (i >= end)
                return true;
            if (!present(i))
                return false;
        }
    }
    return true;
}

// The bytes of one present field's data in a group with a presence area, or 0 when
// short or invalid; value receives the decoded value when given.
DWORD ReadFieldData(int group, const CRecordRegister* reg, int id, const BYTE* data, DWORD available,
                    CFieldValue* value)
{
    switch (group) {
    case GroupText: {
        const CTokenStore* store = TokenStoreFor(reg, id);
        if (value && value->GetKind() == FieldKindText)
            return UnpackText(*static_cast<CTextFieldValue*>(value), store, data, available);
        return SkipPackedText(store, data, available);
    }
    case GroupDate: {
        if (available < 2)
            return 0;
        const WORD year = ReadWord(data);
        if (year == 0) {
            if (value && value->GetKind() == FieldKindDate)
                static_cast<CDateFieldValue*>(value)->SetDate(DateValue());
            return 2;
        }
        if (available < 4)
            return 0;
        if (value && value->GetKind() == FieldKindDate)
            static_cast<CDateFieldValue*>(value)->SetDate(DateValue(year, data[3], data[2]));
        return 4;
    }
    case GroupTime: {
        if (available < 2)
            return 0;
        const WORD stored = ReadWord(data);
        if (stored > kMinutesPerDay)
            return 0;
        if (value && value->GetKind() == FieldKindTime)
            static_cast<CTimeFieldValue*>(value)->SetTime(stored == 0 ? kTimeNotSet : LONG(stored) - 1);
        return 2;
    }
    case GroupCurrency: {
        if (available < 1)
            return 0;
        if (data[0] == 0) {
            if (value && value->GetKind() == FieldKindCurrency) {
                // Not set: the packed word stays as it was and means nothing.
                CurrencyValue amount = static_cast<CCurrencyFieldValue*>(value)->m_amount;
                amount.given = 0;
                static_cast<CCurrencyFieldValue*>(value)->SetAmount(amount);
            }
            return 1;
        }
        if (available < 5)
            return 0;
        if (value && value->GetKind() == FieldKindCurrency) {
            CurrencyValue amount = CurrencyValue::GivenZero();
            amount.packed = ReadDword(data + 1);
            static_cast<CCurrencyFieldValue*>(value)->SetAmount(amount);
        }
        return 5;
    }
    case GroupInt: {
        if (available < 1)
            return 0;
        const BYTE d = data[0];
        DWORD magnitude;
        DWORD used;
        switch ((d >> 5) & 3) {
        case 0:
            magnitude = d & 0x1F;
            used = 1;
            break;
        case 1:
            if (value && value->GetKind() == FieldKindInt)
                static_cast<CIntFieldValue*>(value)->SetValue(kIntNotSet);
            return 1;
        case 2:
            if (available < 2)
                return 0;
            magnitude = DWORD(data[1]) * 32 + (d & 0x1F);
            used = 2;
            break;
        default:
            if (available < 5)
                return 0;
            magnitude = ReadDword(data + 1);
            used = 5;
            break;
        }
        if (value && value->GetKind() == FieldKindInt) {
            const LONG v = (d & 0x80) ? LONG(0u - magnitude) : LONG(magnitude);
            static_cast<CIntFieldValue*>(value)->SetValue(v);
        }
        return used;
    }
    default:
        return 0;
    }
}

void PackFieldData(int group, const CRecordRegister* reg, const CFieldValue& value, CGrowBuffer& out)
{
    switch (group) {
    case GroupText:
        PackText(static_cast<const CTextFieldValue&>(value), TokenStoreFor(reg, value.m_nFieldId), out);
        break;
    case GroupDate: {
        const DateValue& date = static_cast<const CDateFieldValue&>(value).m_date;
        AppendWord(out, WORD(date.year));
        if (WORD(date.year) != 0)
            AppendWord(out, WORD(date.month * 256 + date.day));
        break;
    }
    case GroupTime:
        AppendWord(out, WORD(static_cast<const CTimeFieldValue&>(value).m_time.minutes + 1));
        break;
    case GroupCurrency:
        AppendByte(out, 1);
        AppendDword(out, static_cast<const CCurrencyFieldValue&>(value).m_amount.packed);
        break;
    case GroupInt: {
        const LONG v = static_cast<const CIntFieldValue&>(value).m_nValue;
        const DWORD magnitude = v < 0 ? DWORD(0) - DWORD(v) : DWORD(v);
        const BYTE sign = v < 0 ? 0x80 : 0x00;
        if (magnitude <= 31) {
            AppendByte(out, BYTE(sign | magnitude));
        } else if (magnitude <= 8191) {
            AppendByte(out, BYTE(sign | 0x40 | (magnitude & 0x1F)));
            AppendByte(out, BYTE(magnitude >> 5));
        } else {
            AppendByte(out, BYTE(sign | 0x60));
            AppendDword(out, magnitude);
        }
        break;
    }
    default:
        break;
    }
}

// A field's value object when the record holds one and it is set.
const CFieldValue* SetValueOf(const CRecord& record, int id)
{
    const CFieldValue* value = record.PeekField(id, VariantCurrent);
    return (value && value->IsSet()) ? value : nullptr;
}

// The set value of field i of a group's list: through the field's slot when the caller
// has the group's decode steps (the current layout), else looked up by id.
inline const CFieldValue* SetValueOfField(const CRecord& record, const CFieldIdList& list, int i,
                                          const CFieldTable::FieldDecodeStep* steps)
{
    if (!steps)
        return SetValueOf(record, list.GetAt(i));
    const CFieldValue* value = record.m_values.GetAt(steps[i].slot);
    return (value && value->IsSet()) ? value : nullptr;
}

void PackGroup(int group, const CRecord& record, const CRecordRegister* reg, const CFieldIdList& list, CGrowBuffer& out,
               const CFieldTable::FieldDecodeStep* steps = nullptr)
{
    const int n = list.GetCount();
    if (group == GroupFlag) {
        BitWriter bits(AppendZeroed(out, DWORD(2 * n + 7) / 8));
        for (int i = 0; i < n; ++i) {
            const CFieldValue* value = SetValueOfField(record, list, i, steps);
            bits.Put(!value ? 0 : (value->GetValueWord() ? 2 : 1), 2);
        }
        return;
    }
    if (group == GroupLink) {
        DWORD bitCount = DWORD(n);
        for (int i = 0; i < n; ++i)
            if (SetValueOfField(record, list, i, steps))
                bitCount += 20;
        BitWriter bits(AppendZeroed(out, (bitCount + 7) / 8));
        for (int i = 0; i < n; ++i) {
            const CFieldValue* value = SetValueOfField(record, list, i, steps);
            bits.Put(value ? 1 : 0, 1);
            if (value)
                bits.Put(value->GetValueWord() & 0xFFFFF, 20);
        }
        return;
    }
    const DWORD areaAt = out.m_nLength;
    AppendZeroed(out, PresenceBytes(n));
    for (int i = 0; i < n; ++i) {
        const CFieldValue* value = SetValueOfField(record, list, i, steps);
        if (!value)
            continue;
        // The buffer may move while data is appended; address the area by offset.
        out.m_pData[areaAt + DWORD(i >> 3)] |= BYTE(0x80 >> (i & 7));
        PackFieldData(group, reg, *value, out);
    }
}

// One held, set value of a record and its place in the entry of the current layout.
struct PlacedValue {
    int group;
    int index;
    const CFieldValue* value;
};

// The groups of an entry of the current layout from the values the record holds, met in
// slot order, which is each group's order (GetSlotPlaces): the bytes PackGroup writes from
// the group lists, without visiting the fields that hold nothing. False, nothing written,
// when a value does not sit in the slot of its own field, which only the lists can place.
bool PackHeldValues(const CRecord& record, const CRecordRegister* reg, const CFieldTable& table,
                    const std::vector<CSlotPlace>& places, bool withInts, CGrowBuffer& out)
{
    const CFieldSlots& values = record.m_values;
    // The held values come with their slots: a value sits in its own field's slot when the
    // field's slot is the one it is held in.
    WORD slots[CFieldSlots::kMaxSlots];
    const int held = values.GetHeldSlots(slots);
    PlacedValue found[CFieldSlots::kMaxSlots];
    int count = 0;
    int perGroup[GroupCount] = {};
    for (int h = 0; h < held; ++h) {
        const CFieldValue* value = values.GetHeldValue(h);
        if (!value || !value->IsSet())
            continue;
        const int slot = slots[h];
        if (table.m_fieldIds.IndexOf(value->m_nFieldId) != slot || std::size_t(slot) >= places.size())
            return false;
        const CSlotPlace& place = places[std::size_t(slot)];
        if (place.group < 0)
            continue;
        found[count++] = {place.group, place.index, value};
        ++perGroup[place.group];
    }
    // The values group by group, each group's in the order they were met: every group
    // below walks only its own.
    int groupStart[GroupCount + 1] = {};
    for (int group = 0; group < GroupCount; ++group)
        groupStart[group + 1] = groupStart[group] + perGroup[group];
    PlacedValue placed[CFieldSlots::kMaxSlots];
    {
        int next[GroupCount];
        std::copy(groupStart, groupStart + GroupCount, next);
        for (int k = 0; k < count; ++k)
            placed[next[found[k].group]++] = found[k];
    }
    for (int group = 0; group < GroupCount; ++group) {
        const int n = table.GetGroupFields(group).GetCount();
        if (!n || (group == GroupInt && !withInts))
            continue;
        const PlacedValue* first = placed + groupStart[group];
        const PlacedValue* last = placed + groupStart[group + 1];
        if (group == GroupFlag) {
            // Two bits a field, four to a byte, the first field high: a pair never spans
            // two bytes.
            BYTE* area = AppendZeroed(out, DWORD(2 * n + 7) / 8);
            for (const PlacedValue* p = first; p != last; ++p) {
                const int i = p->index;
                area[i >> 2] |= BYTE((p->value->GetValueWord() ? 2 : 1) << (6 - 2 * (i & 3)));
            }
            continue;
        }
        if (group == GroupLink) {
            // A bit for every field, and the 20 bits of the number after each one set.
            BYTE* area = AppendZeroed(out, (DWORD(n) + 20 * DWORD(perGroup[group]) + 7) / 8);
            DWORD before = 0;
            for (const PlacedValue* p = first; p != last; ++p) {
                BitWriter bits(area, DWORD(p->index) + 20 * before++);
                bits.Put(1, 1);
                bits.Put(p->value->GetValueWord() & 0xFFFFF, 20);
            }
            continue;
        }
        const DWORD areaAt = out.m_nLength;
        AppendZeroed(out, PresenceBytes(n));
        for (const PlacedValue* p = first; p != last; ++p) {
            const int i = p->index;
            out.m_pData[areaAt + DWORD(i >> 3)] |= BYTE(0x80 >> (i & 7));
            PackFieldData(group, reg, *p->value, out);
        }
    }
    return true;
}

// Measures a group; 0 when it is short or invalid.
DWORD SkipGroup(int group, const CRecordRegister* reg, const CFieldIdList& list, const BYTE* data, DWORD available)
{
    const int n = list.GetCount();
    if (group == GroupFlag) {
        const DWORD bytes = DWORD(2 * n + 7) / 8;
        return available >= bytes ? bytes : 0;
    }
    if (group == GroupLink) {
        BitReader bits(data, available);
        for (int i = 0; i < n; ++i) {
            DWORD present = 0, number = 0;
            if (!bits.Get(1, present) || (present && !bits.Get(20, number)))
                return 0;
        }
        return bits.BytesUsed();
    }
    if (available < PresenceBytes(n))
        return 0;
    DWORD used = PresenceBytes(n);
    const bool read = ForEachPresent(data, n, [&](int i) {
        const DWORD bytes = ReadFieldData(group, reg, list.GetAt(i), data + used, available - used, nullptr);
        used += bytes;
        return bytes != 0;
    });
    return read ? used : 0;
}

// The current value of a field, as PeekField (create false) or GetField (create true)
// answer it for the current values, found by one look-up of the field's slot; null for a
// field the record type does not have. The record has a field table.
CFieldValue* CurrentValue(CRecord& record, int id, bool create)
{
    const int slot = record.m_pFieldTable->m_fieldIds.IndexOf(id);
    if (slot < 0 || slot >= record.m_values.GetSize())
        return nullptr;
    CFieldValue* value = record.m_values.GetAt(slot);
    if (value || !create)
        return value;
    record.m_values.ReserveOne();
    value = record.m_pFieldTable->CreateFieldValue(id);
    return value ? record.m_values.Adopt(slot, value) : nullptr;
}

using DecodeStep = CFieldTable::FieldDecodeStep;

// CurrentValue through the field's decode step, when the caller has the group's steps
// (the record is not being edited and has a slot for every field of its table).
[[gnu::always_inline]] inline CFieldValue* CurrentValueAt(CRecord& record, int id, const DecodeStep* step, bool create)
{
    if (!step)
        return CurrentValue(record, id, create);
    if (step->slot < 0)
        return nullptr;
    CFieldValue* value = record.m_values.GetAt(step->slot);
    if (value || !create)
        return value;
    record.m_values.ReserveOne();
    value = CFieldTable::CreateFieldValue(*step, id);
    return value ? record.m_values.Adopt(step->slot, value) : nullptr;
}

// The current value object of a field about to take a decoded value, made when missing;
// null for a field the record type does not have. In an open edit the value from before
// is saved first. value is what PeekField answered for the field.
template <typename SaveBeforeChange>
CFieldValue* TakeValueForChange(CRecord& record, int id, CFieldValue* value, SaveBeforeChange& saveBeforeChange)
{
    if (!record.m_bEditing)
        return value ? value : CurrentValue(record, id, true);
    if (record.GetFieldSlot(id) < 0)
        return nullptr;
    saveBeforeChange(id);
    return record.GetField(id, VariantCurrent);
}

// Unpacks a group into the record; the bytes used, 0 on failure. steps, when given, are
// the group's decode steps, one per field of the list; the record is then not being edited.
// fresh (with steps only): the record held no value before this entry, so a field the entry
// does not give has no value to mark as not set, and is passed over unread.
DWORD UnpackGroup(int group, CRecord& record, const CRecordRegister* reg, const CFieldIdList& list, const BYTE* data,
                  DWORD available, const DecodeStep* steps, bool fresh)
{
    const int n = list.GetCount();
    auto saveBeforeChange = [&record](int id) {
        if (record.m_bEditing && !FindFieldObject(record.m_preEditValues, id))
            if (CFieldValue* current = CurrentValue(record, id, false))
                record.m_preEditValues.Add(current->Clone());
    };
    if (group == GroupFlag) {
        const DWORD bytes = DWORD(2 * n + 7) / 8;
        if (available < bytes)
            return 0;
        BitReader bits(data, bytes);
        for (int i = 0; i < n; ++i) {
            DWORD code = 0;
            bits.Get(2, code);
            if (code == 3 || (fresh && code == 0))
                continue;
            const int id = list.GetAt(i);
            const DecodeStep* step = steps ? steps + i : nullptr;
            CFieldValue* value = CurrentValueAt(record, id, step, false);
            if (code == 0) {
                if (value && !value->m_bNotSet) {
                    saveBeforeChange(id);
                    value->m_bNotSet = 1;
                }
                continue;
            }
            value = step ? (value ? value : CurrentValueAt(record, id, step, true))
                         : TakeValueForChange(record, id, value, saveBeforeChange);
            if (value && value->GetKind() == FieldKindFlag)
                static_cast<CFlagFieldValue*>(value)->SetFlag(code == 2);
        }
        return bytes;
    }
    if (group == GroupLink) {
        BitReader bits(data, available);
        for (int i = 0; i < n; ++i) {
            DWORD present = 0, number = 0;
            if (!bits.Get(1, present) || (present && !bits.Get(20, number)))
                return 0;
            if (fresh && !present)
                continue;
            const int id = list.GetAt(i);
            const DecodeStep* step = steps ? steps + i : nullptr;
            CFieldValue* value = CurrentValueAt(record, id, step, false);
            if (!present) {
                if (value && !value->m_bNotSet) {
                    saveBeforeChange(id);
                    value->m_bNotSet = 1;
                }
                continue;
            }
            value = step ? (value ? value : CurrentValueAt(record, id, step, true))
                         : TakeValueForChange(record, id, value, saveBeforeChange);
            if (value && value->GetKind() == FieldKindLink)
                static_cast<CLinkFieldValue*>(value)->SetLink(number);
        }
        return bits.BytesUsed();
    }
    if (available < PresenceBytes(n))
        return 0;
    // First pass: which fields hold data. The value objects of the present fields are
    // kept for the second pass, so that each field is looked up once.
    constexpr int kKept = 64;
    CFieldValue* kept[kKept];
    std::vector<CFieldValue*> more;
    if (n > kKept)
        more.resize(std::size_t(n));
    CFieldValue** present = n > kKept ? more.data() : kept;
    if (fresh) {
        ForEachPresent(data, n, [&](int i) {
            CFieldValue* value = CurrentValueAt(record, list.GetAt(i), steps + i, true);
            if (value)
                value->m_bNotSet = 0;
            present[i] = value;
            return true;
        });
    } else {
        for (int i = 0; i < n; ++i) {
            const int id = list.GetAt(i);
            const DecodeStep* step = steps ? steps + i : nullptr;
            if (IsPresent(data, i)) {
                CFieldValue* value = CurrentValueAt(record, id, step, true);
                if (value)
                    value->m_bNotSet = 0;
                present[i] = value;
            } else if (CFieldValue* value = CurrentValueAt(record, id, step, false)) {
                value->m_bNotSet = 1;
            }
        }
    }
    // Second pass: the data of the present fields. A field the record type does not have
    // is measured and skipped, so that the fields after it still decode.
    DWORD used = PresenceBytes(n);
    const bool read = ForEachPresent(data, n, [&](int i) {
        const DWORD bytes = ReadFieldData(group, reg, list.GetAt(i), data + used, available - used, present[i]);
        used += bytes;
        return bytes != 0;
    });
    return read ? used : 0;
}

FieldKind KindOfGroup(int group)
{
    static const FieldKind kinds[GroupCount] = {FieldKindFlag, FieldKindText,     FieldKindDate, FieldKindTime,
                                                FieldKindCurrency, FieldKindLink, FieldKindInt};
    return kinds[group];
}

// A value of the kind as a new one is: into when given (and of that kind), set back to
// the state of a new value, else a new value.
CFieldValue* FreshValueOfKind(FieldKind kind, int id, CFieldValue* into)
{
    if (!into || into->GetKind() != kind)
        return CreateFieldValueOfKind(kind, id);
    // A new value of each kind, made once (and kept to the end), that into copies.
    static const std::array<CFieldValue*, 16>* const fresh = [] {
        auto* made = new std::array<CFieldValue*, 16>();
        for (std::size_t k = 0; k < made->size(); ++k)
            (*made)[k] = CreateFieldValueOfKind(FieldKind(k), 0);
        return made;
    }();
    const std::size_t k = std::size_t(kind);
    if (k >= fresh->size() || !(*fresh)[k])
        return CreateFieldValueOfKind(kind, id);
    if (kind == FieldKindText) {
        // The text emptied in place: its block stays for the next text read into it.
        auto& text = static_cast<CTextFieldValue&>(*into);
        text.m_bNotSet = (*fresh)[k]->m_bNotSet;
        if (!text.m_strText.IsEmpty()) {
            text.m_strText.GetBuffer(0);
            text.m_strText.ReleaseBuffer(0);
        }
        return into;
    }
    into->CopyValue(*(*fresh)[k]);
    return into;
}

// Decodes field position p of a group as a new value, or into into (see UnpackFieldAt);
// null on damage.
CFieldValue* DecodeOne(int group, const CRecordRegister* reg, const CFieldIdList& list, int p, const BYTE* data,
                       DWORD available, CFieldValue* into)
{
    const int n = list.GetCount();
    const int id = list.GetAt(p);
    CFieldValue* made = FreshValueOfKind(KindOfGroup(group), id, into);
    // A new value is deleted when the bytes do not decode; into stays the caller's.
    struct Keeper {
        CFieldValue* value;
        bool owned;
        ~Keeper()
        {
            if (owned)
                delete value;
        }
        CFieldValue* get() const { return value; }
        CFieldValue* release()
        {
            owned = false;
            return value;
        }
    } value{made, made != into};
    if (group == GroupFlag) {
        if (available < DWORD(2 * n + 7) / 8)
            return nullptr;
        const DWORD code = (data[(2 * p) >> 3] >> (6 - ((2 * p) & 7))) & 3;
        if (code == 1 || code == 2)
            static_cast<CFlagFieldValue*>(value.get())->SetFlag(code == 2);
        return value.release();
    }
    if (group == GroupLink) {
        BitReader bits(data, available);
        for (int i = 0; i <= p; ++i) {
            DWORD present = 0, number = 0;
            if (!bits.Get(1, present) || (present && !bits.Get(20, number)))
                return nullptr;
            if (i == p && present)
                static_cast<CLinkFieldValue*>(value.get())->SetLink(number);
        }
        return value.release();
    }
    if (available < PresenceBytes(n))
        return nullptr;
    DWORD used = PresenceBytes(n);
    for (int i = 0; i < p; ++i) {
        if (!IsPresent(data, i))
            continue;
        const DWORD bytes = ReadFieldData(group, reg, list.GetAt(i), data + used, available - used, nullptr);
        if (!bytes)
            return nullptr;
        used += bytes;
    }
    if (!IsPresent(data, p))
        return value.release();
    if (!ReadFieldData(group, reg, id, data + used, available - used, value.get()))
        return nullptr;
    return value.release();
}

// Steps 1 and 2 of unpacking: the header of the field bytes. Returns the bytes of the
// header, 0 when it is unusable.
DWORD ReadHeader(const CFieldTable& table, const BYTE* data, DWORD length, BYTE& layout, BYTE& flagByte)
{
    if (length < 2 || data[0] != table.m_byRecordType || data[1] > table.m_byCurrentLayout)
        return 0;
    layout = data[1];
    flagByte = 0;
    if (layout > table.m_byFlagByteLimit) {
        if (length < 3 || data[2] > 1)
            return 0;
        flagByte = data[2];
        return 3;
    }
    return 2;
}

// The record type's table when the field bytes are an entry of its current layout, with
// the header's bytes (used) and its flag byte; null otherwise.
const CFieldTable* CurrentLayoutTable(const CRecord& prototype, const BYTE* data, DWORD length, DWORD& used,
                                      BYTE& flagByte)
{
    if (!prototype.m_pFieldTable)
        return nullptr;
    const CFieldTable& table = *prototype.m_pFieldTable;
    BYTE layout = 0;
    used = ReadHeader(table, data, length, layout, flagByte);
    return used && layout == table.m_byCurrentLayout ? &table : nullptr;
}

} // namespace

// --- Public helpers ---------------------------------------------------------------------

void AppendBytes(CGrowBuffer& out, const void* bytes, DWORD count)
{
    if (!count)
        return;
    EnsureRoom(out, count);
    std::memcpy(out.m_pData + out.m_nLength, bytes, count);
    out.m_nLength += count;
}

void AppendByte(CGrowBuffer& out, BYTE b)
{
    AppendBytes(out, &b, 1);
}

// The code of each character in the six-bit table, -1 for the others.
constexpr std::array<signed char, 256> MakeSixBitCodes()
{
    std::array<signed char, 256> codes{};
    for (auto& c : codes)
        c = -1;
    for (int i = 0; i < 64; ++i)
        codes[BYTE(kSixBitTable[i])] = static_cast<signed char>(i);
    return codes;
}

constexpr std::array<signed char, 256> kSixBitCodes = MakeSixBitCodes();

int SixBitCode(char c)
{
    return kSixBitCodes[BYTE(c)];
}

char SixBitChar(int code)
{
    return kSixBitTable[code & 63];
}

DWORD TokenisedTextLength(const CString& text)
{
    const char* p = text.GetString();
    DWORD n = DWORD(text.GetLength());
    while (n && IsTrimSpace(p[0])) {
        ++p;
        --n;
    }
    while (n && IsTrimSpace(p[n - 1]))
        --n;
    return n;
}

void PackText(const CTextFieldValue& value, CTokenStore* store, CGrowBuffer& out)
{
    if (store) {
        PackTokenisedText(value.m_strText, !value.m_bNotSet, *store, out);
        return;
    }
    if (value.m_bNotSet) {
        AppendByte(out, 0x00);
        return;
    }
    PackPlainText(value.m_strText, out);
}

DWORD UnpackText(CTextFieldValue& value, const CTokenStore* store, const BYTE* data, DWORD available)
{
    // The readers check the whole entry before they write the text, so the value's own
    // text takes the result straight away; a failed read leaves it as it was.
    DWORD used;
    bool isSet = true;
    if (store) {
        used = ReadTokenisedText(store, data, available, &value.m_strText);
        isSet = used && !value.m_strText.IsEmpty();
    } else {
        used = ReadPlainText(data, available, &value.m_strText, &isSet);
    }
    if (!used)
        return 0;
    value.m_bNotSet = isSet ? 0 : 1;
    return used;
}

DWORD SkipPackedText(const CTokenStore* store, const BYTE* data, DWORD available)
{
    if (store)
        return ReadTokenisedText(store, data, available, nullptr);
    return ReadPlainText(data, available, nullptr, nullptr);
}

// --- The record's entry operations ------------------------------------------------------

namespace {

// The registers that write an older layout (only ever a few, and only in the checks).
std::map<const CRecordRegister*, int>& WriteLayouts()
{
    static std::map<const CRecordRegister*, int> layouts;
    return layouts;
}

int WriteLayoutOf(const CRecordRegister* reg)
{
    if (!reg || WriteLayouts().empty())
        return -1;
    const auto found = WriteLayouts().find(reg);
    return found == WriteLayouts().end() ? -1 : found->second;
}

} // namespace

void SetRegisterWriteLayout(const CRecordRegister* reg, int layout)
{
    if (layout < 0)
        WriteLayouts().erase(reg);
    else
        WriteLayouts()[reg] = layout;
}

void CRecord::PackEntry(const CRecordRegister* reg, CGrowBuffer& out) const
{
    const BYTE current = m_pFieldTable->m_byCurrentLayout;
    const int wanted = WriteLayoutOf(reg);
    PackEntryInLayout(reg, wanted >= 0 && wanted < int(current) ? BYTE(wanted) : current, out);
}

void CRecord::PackEntryInLayout(const CRecordRegister* reg, BYTE layout, CGrowBuffer& out) const
{
    const CFieldTable& table = *m_pFieldTable;
    AppendByte(out, table.m_byRecordType);
    AppendByte(out, layout);
    if (layout > table.m_byFlagByteLimit)
        AppendByte(out, 1);
    // The current layout's fields are read through their slots, as unpacking writes them.
    const std::vector<CFieldTable::FieldDecodeStep>* steps =
        layout == table.m_byCurrentLayout && m_values.GetSize() == table.GetFieldCount() ? table.GetDecodeSteps()
                                                                                         : nullptr;
    if (steps) {
        const std::vector<CSlotPlace>& places = GetSlotPlaces(table);
        if (!places.empty() && PackHeldValues(*this, reg, table, places, layout > table.m_byFlagByteLimit, out))
            return;
    }
    CFieldIdList scratch;
    for (int group = 0; group < GroupCount; ++group) {
        const CFieldIdList& list = steps ? table.GetGroupFields(group) : GetLayoutFields(group, layout, scratch);
        // Entries without the flag byte carry no integer group.
        if (group == GroupInt && layout <= table.m_byFlagByteLimit)
            continue;
        if (list.GetCount())
            PackGroup(group, *this, reg, list, out, steps ? steps[group].data() : nullptr);
    }
}

BOOL CRecord::UnpackEntry(const CRecordRegister* reg, const BYTE* data, DWORD length)
{
    if (!m_pFieldTable)
        return FALSE;
    BYTE layout = 0, flagByte = 0;
    DWORD used = ReadHeader(*m_pFieldTable, data, length, layout, flagByte);
    if (!used)
        return FALSE;
    // A record of the current layout that is not being edited takes its values through the
    // table's decode steps.
    const CFieldTable& table = *m_pFieldTable;
    const std::vector<CFieldTable::FieldDecodeStep>* steps = nullptr;
    if (layout == table.m_byCurrentLayout && !m_bEditing && m_values.GetSize() == table.GetFieldCount())
        steps = table.GetDecodeSteps();
    // A record that holds no value yet (one just made to take the entry) has none to mark
    // as not set: only the fields the entry gives are visited.
    const bool fresh = steps && m_values.GetHeldCount() == 0;
    CFieldIdList scratch;
    for (int group = 0; group < GroupCount; ++group) {
        const CFieldIdList& list = steps ? table.GetGroupFields(group) : GetLayoutFields(group, layout, scratch);
        if (!list.GetCount())
            continue;
        if (group == GroupInt && flagByte == 0)
            return FALSE;
        const DecodeStep* groupSteps = steps ? steps[group].data() : nullptr;
        const DWORD bytes = UnpackGroup(group, *this, reg, list, data + used, length - used, groupSteps, fresh);
        if (!bytes)
            return FALSE;
        used += bytes;
    }
    return used == length;
}

CFieldValue* CRecord::UnpackField(const CRecordRegister* reg, const BYTE* data, DWORD length, int id) const
{
    return UnpackFieldAt(*this, reg, data, length, id, nullptr);
}

bool ReadPackedLinks(const CRecord& prototype, const CRecordRegister* reg, const BYTE* data, DWORD length,
                     std::vector<std::pair<int, DWORD>>& links)
{
    links.clear();
    BYTE flagByte = 0;
    DWORD used = 0;
    const CFieldTable* current = CurrentLayoutTable(prototype, data, length, used, flagByte);
    if (!current)
        return false;
    const CFieldTable& table = *current;
    // The groups before the links are stepped over; the link group holds a bit for each
    // field and the 20 bits of the number after each one set.
    for (int group = 0; group < GroupLink; ++group) {
        const CFieldIdList& list = table.GetGroupFields(group);
        if (!list.GetCount())
            continue;
        const DWORD bytes = SkipGroup(group, reg, list, data + used, length - used);
        if (!bytes)
            return false;
        used += bytes;
    }
    const CFieldIdList& list = table.GetGroupFields(GroupLink);
    BitReader bits(data + used, length - used);
    for (int i = 0; i < list.GetCount(); ++i) {
        DWORD present = 0, number = 0;
        if (!bits.Get(1, present) || (present && !bits.Get(20, number)))
            return false;
        if (present)
            links.emplace_back(list.GetAt(i), number);
    }
    return true;
}

CFieldValue* UnpackFieldAt(const CRecord& prototype, const CRecordRegister* reg, const BYTE* data, DWORD length, int id,
                           CPackedEntryCursor* cursor, CFieldValue* into)
{
    static_assert(GroupCount <= int(sizeof CPackedEntryCursor::groupStart / sizeof(DWORD)));
    if (!prototype.m_pFieldTable)
        return nullptr;
    const CFieldTable& table = *prototype.m_pFieldTable;
    BYTE layout = 0, flagByte = 0;
    DWORD used = ReadHeader(table, data, length, layout, flagByte);
    if (!used)
        return nullptr;
    if (cursor && (cursor->data != data || cursor->length != length)) {
        *cursor = CPackedEntryCursor();
        cursor->data = data;
        cursor->length = length;
    }
    const bool older = layout < table.m_byCurrentLayout;
    CFieldIdList scratch;
    for (int group = 0; group < GroupCount; ++group) {
        if (cursor && group == cursor->known) {
            cursor->groupStart[group] = used;
            cursor->known = group + 1;
        }
        if (group == GroupInt && flagByte == 0) {
            if (older && table.GetGroupFields(group).Contains(id))
                return FreshValueOfKind(FieldKindInt, id, into);
            return nullptr;
        }
        const CFieldIdList& list = prototype.GetLayoutFields(group, layout, scratch);
        const int p = list.GetCount() ? list.IndexOf(id) : -1;
        if (p >= 0 && cursor && group != GroupFlag && group != GroupLink) {
            // The group is walked once for the cursor; after that a field the group marks
            // absent is answered at once, as DecodeOne answers it for a group that decodes.
            if (group + 1 >= cursor->known && group + 1 < int(std::size(cursor->groupStart))) {
                const DWORD bytes = SkipGroup(group, reg, list, data + used, length - used);
                if (bytes) {
                    cursor->groupStart[group + 1] = used + bytes;
                    cursor->known = group + 2;
                }
            }
            if (group + 1 < cursor->known && !IsPresent(data + used, p))
                return FreshValueOfKind(KindOfGroup(group), id, into);
        }
        if (p >= 0)
            return DecodeOne(group, reg, list, p, data + used, length - used, into);
        if (older && table.GetGroupFields(group).Contains(id))
            return FreshValueOfKind(KindOfGroup(group), id, into);
        if (!list.GetCount())
            continue;
        // A group walked before for these bytes is stepped over at once.
        if (cursor && group + 1 < cursor->known) {
            used = cursor->groupStart[group + 1];
            continue;
        }
        const DWORD bytes = SkipGroup(group, reg, list, data + used, length - used);
        if (!bytes)
            return nullptr;
        used += bytes;
    }
    return nullptr;
}

CPackedFieldReader::CPackedFieldReader(const CRecord& prototype, const CRecordRegister* reg,
                                       const std::vector<int>& ids)
    : m_prototype(prototype), m_pRegister(reg), m_values(ids.size(), nullptr)
{
    const CFieldTable* table = prototype.m_pFieldTable;
    if (!table)
        return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (int group = 0; group < GroupCount; ++group) {
            const int p = table->GetGroupFields(group).IndexOf(ids[i]);
            if (p < 0)
                continue;
            // Only a value of the group's kind is decoded into; any other field is read
            // the usual way.
            CFieldValue* value = table->CreateFieldValue(ids[i]);
            if (!value || value->GetKind() != KindOfGroup(group)) {
                delete value;
                break;
            }
            m_values[i] = value;
            auto& wanted = m_wanted[group];
            auto at = wanted.begin();
            while (at != wanted.end() && at->position < p)
                ++at;
            wanted.insert(at, Wanted{p, i});
            m_nLastGroup = std::max(m_nLastGroup, group);
            break;
        }
    }
}

CPackedFieldReader::~CPackedFieldReader()
{
    for (CFieldValue* value : m_values)
        delete value;
}

bool CPackedFieldReader::Read(const BYTE* data, DWORD length)
{
    BYTE flagByte = 0;
    DWORD used = 0;
    const CFieldTable* current = CurrentLayoutTable(m_prototype, data, length, used, flagByte);
    if (!current)
        return false;
    const CFieldTable& table = *current;
    for (int group = 0; group <= m_nLastGroup; ++group) {
        const std::vector<Wanted>& wanted = m_wanted[group];
        if (group == GroupInt && flagByte == 0) {
            // No integer group in the entry: a wanted integer field is damage, which the
            // one-by-one read reports.
            if (!wanted.empty())
                return false;
            break;
        }
        const CFieldIdList& list = table.GetGroupFields(group);
        const int n = list.GetCount();
        if (!n)
            continue;
        const BYTE* area = data + used;
        const DWORD available = length - used;
        const FieldKind kind = KindOfGroup(group);
        auto next = wanted.begin();
        if (group == GroupFlag) {
            const DWORD bytes = DWORD(2 * n + 7) / 8;
            if (available < bytes)
                return false;
            for (const Wanted& w : wanted) {
                CFieldValue* value = FreshValueOfKind(kind, list.GetAt(w.position), m_values[w.value]);
                const DWORD code = (area[(2 * w.position) >> 3] >> (6 - ((2 * w.position) & 7))) & 3;
                if (code == 1 || code == 2)
                    static_cast<CFlagFieldValue*>(value)->SetFlag(code == 2);
            }
            used += bytes;
            continue;
        }
        if (group == GroupLink) {
            BitReader bits(area, available);
            for (int i = 0; i < n; ++i) {
                DWORD present = 0, number = 0;
                if (!bits.Get(1, present) || (present && !bits.Get(20, number)))
                    return false;
                if (next != wanted.end() && next->position == i) {
                    // Set or not, the link is all the value holds: it is written whole.
                    auto* link = static_cast<CLinkFieldValue*>(m_values[next->value]);
                    link->SetLink(present ? number : CRecord::kNoRecord);
                    ++next;
                }
            }
            used += bits.BytesUsed();
            continue;
        }
        if (available < PresenceBytes(n))
            return false;
        DWORD at = PresenceBytes(n);
        // A wanted field that the entry does not hold is made empty.
        auto emptyUpTo = [&](int end) {
            for (; next != wanted.end() && next->position < end; ++next)
                FreshValueOfKind(kind, list.GetAt(next->position), m_values[next->value]);
        };
        // In the last group wanted, the fields after the last one wanted are not walked.
        const int end = group == m_nLastGroup && !wanted.empty() ? wanted.back().position + 1 : n;
        const bool read = ForEachPresent(area, end, [&](int i) {
            emptyUpTo(i);
            CFieldValue* value = nullptr;
            if (next != wanted.end() && next->position == i) {
                value = m_values[next++->value];
                // A text, a date or a time is decoded whole, its value and whether it is
                // set: only the other kinds start from an empty value.
                if (group != GroupText && group != GroupDate && group != GroupTime)
                    value = FreshValueOfKind(kind, list.GetAt(i), value);
            }
            const DWORD bytes = ReadFieldData(group, m_pRegister, list.GetAt(i), area + at, available - at, value);
            at += bytes;
            return bytes != 0;
        });
        if (!read)
            return false;
        emptyUpTo(n);
        used += at;
    }
    return true;
}
