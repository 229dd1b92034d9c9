#include "core/text/compact_list.h"

#include "core/text/text_buffer.h"
#include "core/text/value_text.h"

#include <algorithm>
#include <new>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
// One group of a header list: k items (or k repeats of a run) of length L.
struct Group {
    long long count;
    long long length;
};

// The integer between pos and the next comma, read by TextToInt; pos moves past the comma.
bool ReadNumberToComma(std::string_view text, std::size_t& pos, int* value)
{
    std::size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos)
        return false;
    std::string number(text.substr(pos, comma - pos));
    if (!TextToInt(number.c_str(), value))
        return false;
    pos = comma + 1;
    return true;
}

enum class HeaderResult { Read, Stop };

// Reads one "k:L," or "L," header. A header that does not fit the form stops the reading.
HeaderResult ReadHeader(std::string_view text, std::size_t& pos, Group& group)
{
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
        return HeaderResult::Stop;
    std::size_t digitsEnd = pos;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9')
        ++digitsEnd;
    std::size_t at = pos;
    int count = 1;
    if (digitsEnd < text.size() && text[digitsEnd] == ':') {
        std::string digits(text.substr(pos, digitsEnd - pos));
        if (!TextToInt(digits.c_str(), &count) || count < 2)
            return HeaderResult::Stop;
        at = digitsEnd + 1;
    }
    int length = 0;
    if (!ReadNumberToComma(text, at, &length) || length < 0)
        return HeaderResult::Stop;
    group.count = count;
    group.length = length;
    pos = at;
    return HeaderResult::Read;
}

// The writer uses form "a" only when a list has at least half as many runs of equal items
// as items, and every run but one of empty items holds a byte of text (two runs of empty
// items never touch, or they would be one run): so such a text of length L never declares
// more than 4L + 3 items. A count beyond that can only come from a damaged text, and is
// refused before anything is made for it.
long long MaxItemsOfFormA(std::string_view text) { return 4 * static_cast<long long>(text.size()) + 3; }

BOOL DecodeFormA(std::string_view text, std::size_t pos, int total, int maxItems, CStringArray& list)
{
    if (total > MaxItemsOfFormA(text))
        return FALSE;
    std::vector<Group> groups;
    long long known = 0;
    long long bytes = 0;
    while (known < total && text.find(',', pos) != std::string_view::npos) {
        Group group;
        if (ReadHeader(text, pos, group) == HeaderResult::Stop)
            break;
        if (known + group.count > total)
            return FALSE;
        known += group.count;
        bytes += group.count * group.length;
        if (bytes > static_cast<long long>(text.size()))
            return FALSE; // more bytes declared than the whole text holds
        groups.push_back(group);
    }
    if (known != total)
        return FALSE;
    if (static_cast<long long>(text.size() - pos) != bytes)
        return FALSE;
    // Sized once: adding item by item would move the whole array again and again.
    const int kept = std::min(total, maxItems);
    list.SetSize(kept);
    int index = 0;
    for (const Group& group : groups) {
        for (long long i = 0; i < group.count && index < kept; ++i) {
            list[index++] = CString(text.data() + pos, static_cast<int>(group.length));
            pos += static_cast<std::size_t>(group.length);
        }
    }
    return TRUE;
}

// Form "r" repeats each run's text, so its count is not bounded by the text's length:
// only the caller's maximum bounds what is made of it.
BOOL DecodeFormR(std::string_view text, std::size_t pos, int total, int maxItems, CStringArray& list)
{
    int runs = 0;
    if (!ReadNumberToComma(text, pos, &runs) || runs < 1 || runs > total)
        return FALSE;
    std::vector<Group> groups;
    long long items = 0;
    long long bytes = 0;
    for (int r = 0; r < runs; ++r) {
        Group group;
        if (ReadHeader(text, pos, group) == HeaderResult::Stop)
            return FALSE;
        // More items than announced can only be a damaged text: refuse it before a single
        // item is made.
        items += group.count;
        if (items > total)
            return FALSE;
        bytes += group.length;
        if (bytes > static_cast<long long>(text.size()))
            return FALSE;
        groups.push_back(group);
    }
    if (static_cast<long long>(text.size() - pos) != bytes)
        return FALSE;
    const int kept = static_cast<int>(std::min<long long>(items, maxItems));
    list.SetSize(kept);
    int index = 0;
    for (const Group& group : groups) {
        if (index == kept)
            break;
        CString item(text.data() + pos, static_cast<int>(group.length));
        pos += static_cast<std::size_t>(group.length);
        for (long long i = 0; i < group.count && index < kept; ++i)
            list[index++] = item;
    }
    return items == total;
}
} // namespace

namespace {

int DigitCount(unsigned value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// The digits of value and the terminator.
char* PutNumber(char* out, unsigned value, char terminator)
{
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    while (count)
        *out++ = digits[--count];
    *out++ = terminator;
    return out;
}

int NumberLength(int value) { return DigitCount(static_cast<unsigned>(value)) + 1; }

int ItemLength(std::string_view item) { return static_cast<int>(item.size()); }

} // namespace

CString EncodeStringViews(const std::string_view* items, int n)
{
    if (n < 0)
        n = 0;
    // Runs of consecutive equal items: form "r" when they are fewer than half the items.
    int r = 0;
    for (int i = 0; i < n; ++i)
        if (i == 0 || items[i] != items[i - 1])
            ++r;
    const bool formR = r < n / 2;

    // The length first, so that the text is written once into storage of its own size.
    long long total = 1 + NumberLength(n);
    if (formR) {
        total += NumberLength(r);
        for (int i = 0; i < n;) {
            int k = 1;
            while (i + k < n && items[i + k] == items[i])
                ++k;
            total += (k >= 2 ? NumberLength(k) : 0) + NumberLength(ItemLength(items[i])) + ItemLength(items[i]);
            i += k;
        }
    } else {
        for (int i = 0; i < n;) {
            const int length = ItemLength(items[i]);
            int k = 1;
            while (i + k < n && ItemLength(items[i + k]) == length)
                ++k;
            total += (k >= 2 ? NumberLength(k) : 0) + NumberLength(length);
            i += k;
        }
        for (int j = 0; j < n; ++j)
            total += ItemLength(items[j]);
    }
    if (total > 0x7FFFFFF0)
        throw std::bad_alloc();

    CString text;
    char* const start = text.GetBufferSetLength(static_cast<int>(total));
    char* out = start;
    *out++ = formR ? 'r' : 'a';
    out = PutNumber(out, static_cast<unsigned>(n), ',');
    auto put = [&out](std::string_view item) {
        if (!item.empty())
            std::memcpy(out, item.data(), item.size());
        out += item.size();
    };
    if (formR) {
        out = PutNumber(out, static_cast<unsigned>(r), ',');
        for (int i = 0; i < n;) {
            int k = 1;
            while (i + k < n && items[i + k] == items[i])
                ++k;
            if (k >= 2)
                out = PutNumber(out, static_cast<unsigned>(k), ':');
            out = PutNumber(out, static_cast<unsigned>(ItemLength(items[i])), ',');
            i += k;
        }
        for (int i = 0; i < n;) {
            int k = 1;
            while (i + k < n && items[i + k] == items[i])
                ++k;
            put(items[i]);
            i += k;
        }
    } else {
        for (int i = 0; i < n;) {
            const int length = ItemLength(items[i]);
            int k = 1;
            while (i + k < n && ItemLength(items[i + k]) == length)
                ++k;
            if (k >= 2)
                out = PutNumber(out, static_cast<unsigned>(k), ':');
            out = PutNumber(out, static_cast<unsigned>(length), ',');
            i += k;
        }
        for (int j = 0; j < n; ++j)
            put(items[j]);
    }
    return text;
}

CString EncodeStringList(const CStringArray& list)
{
    const int n = list.GetSize();
    // Most lists are short: their views stay on the stack.
    std::string_view local[32];
    std::vector<std::string_view> many;
    std::string_view* views = local;
    if (n > 32) {
        many.resize(static_cast<std::size_t>(n));
        views = many.data();
    }
    for (int i = 0; i < n; ++i)
        views[i] = list[i].View();
    return EncodeStringViews(views, n);
}

BOOL DecodeStringList(const char* text, CStringArray& list, int maxItems)
{
    list.RemoveAll();
    if (!text || !*text)
        return FALSE;
    std::string_view view(text);
    char form = view[0];
    if (form != 'a' && form != 'r')
        return FALSE;
    std::size_t pos = 1;
    int total = 0;
    if (!ReadNumberToComma(view, pos, &total) || total < 0)
        return FALSE;
    if (total == 0)
        return TRUE;
    maxItems = std::max(maxItems, 0);
    BOOL ok = form == 'a' ? DecodeFormA(view, pos, total, maxItems, list)
                          : DecodeFormR(view, pos, total, maxItems, list);
    if (!ok && form == 'a')
        list.RemoveAll();
    return ok;
}

CString EncodeIntList(const CUIntArray& list)
{
    CTextBuffer buffer;
    buffer.AssignString(IntToText(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i) {
        buffer.AppendText(",");
        buffer.AppendText(UIntToText(list[i]));
    }
    return CString(buffer.GetText(), buffer.m_nLength);
}

BOOL DecodeIntList(const char* text, CUIntArray& list, int maxItems)
{
    list.RemoveAll();
    if (!text)
        return FALSE;
    std::string_view view(text);
    std::size_t pos = 0;
    // The next non-empty token between commas; false at the end of the text.
    auto nextToken = [&](std::string& token) {
        while (pos < view.size()) {
            std::size_t comma = view.find(',', pos);
            std::size_t end = comma == std::string_view::npos ? view.size() : comma;
            token.assign(view.substr(pos, end - pos));
            pos = end == view.size() ? end : end + 1;
            if (!token.empty())
                return true;
        }
        return false;
    };
    std::string token;
    int count = 0;
    if (!nextToken(token) || !TextToInt(token.c_str(), &count) || count < 0)
        return FALSE;
    // Each value takes a digit and a comma at least: a larger count cannot be met.
    if (count > static_cast<long long>(view.size() - pos + 1) / 2)
        return FALSE;
    // Every value is still checked, but only the caller's maximum is kept: each takes two
    // bytes of the text at least, so the check costs no more than reading the text.
    const int kept = std::min(count, std::max(maxItems, 0));
    list.SetSize(kept);
    for (int i = 0; i < count; ++i) {
        UINT value = 0;
        if (!nextToken(token) || !TextToUInt(token.c_str(), &value)) {
            list.RemoveAll();
            return FALSE;
        }
        if (i < kept)
            list[i] = value;
    }
    return TRUE;
}
