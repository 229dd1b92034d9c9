#include "core/text/compact_list.h"

#include "core/text/text_buffer.h"
#include "core/text/value_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
void AppendBytes(CLargeTextBuffer& buffer, const char* bytes, int count)
{
    if (count <= 0)
        return;
    int old = buffer.m_nLength;
    char* p = buffer.SetLength(old + count);
    std::memcpy(p + old, bytes, static_cast<std::size_t>(count));
}

void AppendNumber(CLargeTextBuffer& buffer, int value, char terminator)
{
    CString digits = IntToText(value);
    AppendBytes(buffer, digits, digits.GetLength());
    AppendBytes(buffer, &terminator, 1);
}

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

CString EncodeStringList(const CStringArray& list)
{
    const int n = list.GetSize();
    // Runs of consecutive equal items.
    std::vector<std::pair<int, int>> runs; // first index, item count
    for (int i = 0; i < n; ++i) {
        if (!runs.empty() && list[runs.back().first] == list[i])
            ++runs.back().second;
        else
            runs.emplace_back(i, 1);
    }
    const int r = static_cast<int>(runs.size());
    const bool formR = r < n / 2;

    CLargeTextBuffer buffer;
    buffer.Assign(formR ? "r" : "a");
    AppendNumber(buffer, n, ',');
    if (formR) {
        AppendNumber(buffer, r, ',');
        for (const auto& run : runs) {
            if (run.second >= 2)
                AppendNumber(buffer, run.second, ':');
            AppendNumber(buffer, list[run.first].GetLength(), ',');
        }
        for (const auto& run : runs)
            AppendBytes(buffer, list[run.first], list[run.first].GetLength());
    } else {
        int i = 0;
        while (i < n) {
            int length = list[i].GetLength();
            int k = 1;
            while (i + k < n && list[i + k].GetLength() == length)
                ++k;
            if (k >= 2)
                AppendNumber(buffer, k, ':');
            AppendNumber(buffer, length, ',');
            i += k;
        }
        for (int j = 0; j < n; ++j)
            AppendBytes(buffer, list[j], list[j].GetLength());
    }
    return CString(buffer.GetText(), buffer.m_nLength);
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
