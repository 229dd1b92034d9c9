#include "platform/base/letter_folding.h"

#include "platform/base/codepage.h"

#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace vl {
namespace {

// A code point that stands for an ill-formed sequence of the source.
constexpr char32_t kIllFormed = 0xFFFFFFFF;

// Letters with no decomposition, written as the letter they are read as.
struct TableLetter {
    char32_t letter;
    const char* text;
};
constexpr TableLetter kTable[] = {
    {0x0110, "D"}, {0x0111, "d"}, {0x0126, "H"}, {0x0127, "h"}, {0x0131, "i"},  {0x0138, "k"},
    {0x0141, "L"}, {0x0142, "l"}, {0x0166, "T"}, {0x0167, "t"}, {0x0189, "D"},  {0x0197, "I"},
    {0x01B5, "Z"}, {0x01B6, "z"}, {0x0268, "i"}, {0x0237, "j"}, {0x1E9E, "SS"},
};

const char* TableText(char32_t cp)
{
    for (const TableLetter& t : kTable)
        if (t.letter == cp)
            return t.text;
    return nullptr;
}

// The code page's byte of a code point; false when it has none.
bool InCodePage(char32_t cp, char& byte)
{
    if (cp == 0) {
        byte = 0;
        return true;
    }
    const unsigned char b = UnicodeToCp1252(cp, 0);
    if (b == 0)
        return false;
    byte = static_cast<char>(b);
    return true;
}

bool IsMark(char32_t cp)
{
    // Combining marks lie above U+02FF; every code point below is no mark.
    return cp >= 0x300 && cp != kIllFormed && cp <= 0x10FFFF && QChar::isMark(cp);
}

std::u32string CodePoints(const QString& text)
{
    const QList<uint> list = text.toUcs4();
    return std::u32string(list.begin(), list.end());
}

std::string Fold(std::u32string_view cluster, bool& folded)
{
    folded = false;
    if (cluster.empty())
        return std::string();
    const QString text = QString::fromUcs4(cluster.data(), static_cast<qsizetype>(cluster.size()));
    char byte = 0;
    // The letter with its marks composed, where the code page has the composed letter.
    const std::u32string composed = CodePoints(text.normalized(QString::NormalizationForm_C));
    if (composed.size() == 1 && InCodePage(composed[0], byte))
        return std::string(1, byte);
    folded = true;
    // The letters the character is made of, without their marks; with one letter, the
    // first of its marks that the code page has on that letter is kept.
    const std::u32string decomposed = CodePoints(text.normalized(QString::NormalizationForm_D));
    std::u32string letters;
    std::u32string marks;
    for (char32_t cp : decomposed)
        (IsMark(cp) ? marks : letters) += cp;
    auto plain = [](const std::u32string& cps, std::string& out) {
        out.clear();
        char b = 0;
        for (char32_t cp : cps) {
            if (InCodePage(cp, b))
                out += b;
            else if (const char* t = TableText(cp))
                out += t;
            else
                return false;
        }
        return !out.empty();
    };
    std::string result;
    if (plain(letters, result)) {
        if (letters.size() == 1 && InCodePage(letters[0], byte)) {
            for (char32_t mark : marks) {
                const char32_t pair[2] = {letters[0], mark};
                const std::u32string one =
                    CodePoints(QString::fromUcs4(pair, 2).normalized(QString::NormalizationForm_C));
                if (one.size() == 1 && InCodePage(one[0], byte))
                    return std::string(1, byte);
            }
        }
        return result;
    }
    // Compatibility forms: ligatures, letters in other widths or styles.
    std::u32string compatible;
    for (char32_t cp : CodePoints(text.normalized(QString::NormalizationForm_KD)))
        if (!IsMark(cp))
            compatible += cp;
    if (plain(compatible, result))
        return result;
    return std::string();
}

// Folding goes through the normalisation tables once per different character; imports
// meet the same few letters again and again.
std::string FoldCached(std::u32string_view cluster, bool& folded)
{
    static std::mutex mutex;
    static std::map<std::u32string, std::pair<std::string, bool>> cache;
    const std::u32string key(cluster);
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = cache.find(key);
        if (found != cache.end()) {
            folded = found->second.second;
            return found->second.first;
        }
    }
    std::string result = Fold(cluster, folded);
    std::lock_guard<std::mutex> lock(mutex);
    if (cache.size() >= 4096)
        cache.clear();
    cache.emplace(key, std::make_pair(result, folded));
    return result;
}

// The conversion over any source: next(position, codePoint) reads the code point at the
// position and gives the position after it.
template <class Next>
std::string FoldAll(std::size_t size, Next next, LetterFolding* counts, std::vector<std::size_t>* changedAt,
                    char replacement)
{
    std::string out;
    out.reserve(size);
    std::u32string cluster;
    std::size_t pos = 0;
    char32_t cp = 0;
    bool haveNext = false;
    char32_t nextCp = 0;
    std::size_t nextPos = 0;
    auto replace = [&] {
        if (changedAt)
            changedAt->push_back(out.size());
        out += replacement;
        if (counts)
            ++counts->replaced;
    };
    while (haveNext || pos < size) {
        if (haveNext) {
            cp = nextCp;
            pos = nextPos;
            haveNext = false;
        } else {
            pos = next(pos, cp);
        }
        // The marks that follow go with the character.
        bool marked = false;
        while (pos < size) {
            nextPos = next(pos, nextCp);
            if (!IsMark(nextCp)) {
                haveNext = true;
                break;
            }
            if (!marked)
                cluster.assign(1, cp);
            cluster += nextCp;
            marked = true;
            pos = nextPos;
        }
        if (cp == kIllFormed) {
            replace();
            continue;
        }
        if (!marked) {
            char byte = 0;
            if (cp < 0x80) {
                out += static_cast<char>(cp);
                continue;
            }
            if (InCodePage(cp, byte)) {
                out += byte;
                continue;
            }
            cluster.assign(1, cp);
        }
        bool folded = false;
        const std::string text = FoldCached(cluster, folded);
        if (text.empty()) {
            replace();
            continue;
        }
        if (folded) {
            if (changedAt)
                changedAt->push_back(out.size());
            if (counts)
                ++counts->folded;
        }
        out += text;
    }
    return out;
}

// The code point of the UTF-8 sequence at pos (kIllFormed for a byte that does not begin a
// well-formed one, which is then passed over alone); the position after it.
std::size_t NextUtf8(std::string_view s, std::size_t pos, char32_t& cp)
{
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        cp = b;
        return pos + 1;
    }
    int extra = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
        if (b == 0xE0)
            lower = 0xA0;
        else if (b == 0xED)
            upper = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        cp = b & 0x07;
        if (b == 0xF0)
            lower = 0x90;
        else if (b == 0xF4)
            upper = 0x8F;
    } else {
        cp = kIllFormed;
        return pos + 1;
    }
    for (int k = 1; k <= extra; ++k) {
        if (pos + std::size_t(k) >= s.size()) {
            cp = kIllFormed;
            return pos + 1;
        }
        const auto c = static_cast<unsigned char>(s[pos + std::size_t(k)]);
        if (c < (k == 1 ? lower : 0x80) || c > (k == 1 ? upper : 0xBF)) {
            cp = kIllFormed;
            return pos + 1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return pos + std::size_t(extra) + 1;
}

} // namespace

std::string Utf8ToCp1252Folded(std::string_view utf8, LetterFolding* counts, std::vector<std::size_t>* changedAt,
                               char replacement)
{
    // A run of ASCII stands for itself in the code page: it is copied as it is, up to the
    // character before the first byte that is not ASCII (a mark after that character goes
    // with it), and only the rest is read character by character. Most files are ASCII
    // all but throughout.
    std::size_t plain = 0;
    while (plain < utf8.size() && static_cast<unsigned char>(utf8[plain]) < 0x80)
        ++plain;
    if (plain == utf8.size())
        return std::string(utf8);
    if (plain > 0)
        --plain;
    const std::string_view rest = utf8.substr(plain);
    const std::size_t firstChange = changedAt ? changedAt->size() : 0;
    std::string folded = FoldAll(
        rest.size(), [rest](std::size_t pos, char32_t& cp) { return NextUtf8(rest, pos, cp); }, counts, changedAt,
        replacement);
    if (plain == 0)
        return folded;
    if (changedAt)
        for (std::size_t i = firstChange; i < changedAt->size(); ++i)
            (*changedAt)[i] += plain;
    std::string out;
    out.reserve(plain + folded.size());
    out.append(utf8.data(), plain);
    out += folded;
    return out;
}

std::string Utf16ToCp1252Folded(std::u16string_view utf16, LetterFolding* counts, std::vector<std::size_t>* changedAt,
                                char replacement)
{
    return FoldAll(
        utf16.size(),
        [utf16](std::size_t pos, char32_t& cp) {
            const char16_t unit = utf16[pos];
            if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < utf16.size() && utf16[pos + 1] >= 0xDC00 &&
                utf16[pos + 1] <= 0xDFFF) {
                cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[pos + 1]) - 0xDC00);
                return pos + 2;
            }
            cp = unit >= 0xD800 && unit <= 0xDFFF ? kIllFormed : char32_t(unit);
            return pos + 1;
        },
        counts, changedAt, replacement);
}

std::string CodePointsToCp1252Folded(std::u32string_view text, LetterFolding* counts,
                                     std::vector<std::size_t>* changedAt, char replacement)
{
    return FoldAll(
        text.size(),
        [text](std::size_t pos, char32_t& cp) {
            cp = text[pos] > 0x10FFFF || (text[pos] >= 0xD800 && text[pos] <= 0xDFFF) ? kIllFormed : text[pos];
            return pos + 1;
        },
        counts, changedAt, replacement);
}

std::string Latin1ToCp1252(std::string_view latin1, LetterFolding* counts, std::vector<std::size_t>* changedAt,
                           char replacement)
{
    std::string out(latin1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 0x80 && b <= 0x9F) {
            out[i] = replacement;
            if (changedAt)
                changedAt->push_back(i);
            if (counts)
                ++counts->replaced;
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        if (cp == 0)
            continue;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string FoldCharacterToCp1252(std::u32string_view cluster, bool* folded)
{
    bool near = false;
    std::string text = FoldCached(cluster, near);
    if (folded)
        *folded = near && !text.empty();
    return text;
}

void CUtf8Check::Feed(std::string_view bytes)
{
    const std::size_t count = bytes.size();
    for (std::size_t at = 0; at < count;) {
        if (!m_bValid)
            return;
        // A run of plain ASCII between sequences is passed over eight bytes at a time: most
        // of a text file is.
        if (m_nPending == 0) {
            while (count - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes.data() + at, sizeof word);
                if (word & 0x8080808080808080ull)
                    break;
                at += 8;
            }
            if (at == count)
                return;
        }
        const auto b = static_cast<unsigned char>(bytes[at++]);
        if (m_nPending > 0) {
            if (b < m_lower || b > m_upper) {
                m_bValid = false;
                return;
            }
            --m_nPending;
            m_lower = 0x80;
            m_upper = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        m_bHigh = true;
        m_lower = 0x80;
        m_upper = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            m_nPending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_nPending = 2;
            if (b == 0xE0)
                m_lower = 0xA0;
            else if (b == 0xED)
                m_upper = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_nPending = 3;
            if (b == 0xF0)
                m_lower = 0x90;
            else if (b == 0xF4)
                m_upper = 0x8F;
        } else {
            m_bValid = false;
        }
    }
}

bool IsUtf8WithHighBytes(std::string_view bytes)
{
    CUtf8Check check;
    check.Feed(bytes);
    return check.IsValid() && check.HasHighBytes();
}

} // namespace vl
