#include "exchange/import/gedcom/gedcom_reader.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// ---------------------------------------------------------------- ANSEL

// The spacing characters of ANSEL (0xA1 to 0xCF) as Unicode; 0 where the set has none.
constexpr char32_t kAnselSpacing[0xD0 - 0xA1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0,
    0x01AF, 0x02BC, 0,      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131,
    0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0,      0,      0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F,
    0x00BF, 0x00A1, 0x00DF, 0x20AC, 0,      0,      0,      0,      0,      0,      0x00DF,
};

// The letters a combining mark of ANSEL (written before its letter) makes with the letters
// Windows-1252 has precomposed: pairs of base letter and result.
struct Composition {
    unsigned char mark;
    const char* bases;
    const char32_t* results;
};

constexpr char32_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
constexpr char32_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD};
constexpr char32_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
constexpr char32_t kTilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
constexpr char32_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0x178, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
constexpr char32_t kRing[] = {0xC5, 0xE5};
constexpr char32_t kCedilla[] = {0xC7, 0xE7};
constexpr char32_t kCaron[] = {0x160, 0x17D, 0x161, 0x17E};

constexpr Composition kCompositions[] = {
    {0xE1, "AEIOUaeiou", kGrave},
    {0xE2, "AEIOUYaeiouy", kAcute},
    {0xE3, "AEIOUaeiou", kCircumflex},
    {0xE4, "ANOano", kTilde},
    {0xE8, "AEIOUYaeiouy", kDiaeresis},
    {0xEA, "Aa", kRing},
    {0xF0, "Cc", kCedilla},
    {0xE9, "SZsz", kCaron},
};

char32_t Compose(unsigned char mark, char32_t base)
{
    for (const Composition& c : kCompositions) {
        if (c.mark != mark)
            continue;
        for (int i = 0; c.bases[i]; ++i)
            if (char32_t(static_cast<unsigned char>(c.bases[i])) == base)
                return c.results[i];
    }
    return base;
}

void AppendCp1252(std::string& out, char32_t cp)
{
    out += char(vl::UnicodeToCp1252(cp, '?'));
}

std::string AnselToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += char(byte);
            continue;
        }
        if (byte >= 0xE0) {
            // Marks stand before the letter they go on; several may. The first that makes
            // a precomposed letter is kept, the others go.
            std::size_t next = i;
            unsigned char first = byte;
            while (next + 1 < text.size() && static_cast<unsigned char>(text[next + 1]) >= 0xE0)
                ++next;
            if (next + 1 >= text.size())
                break; // marks with no letter after them at the end of the text
            const auto baseByte = static_cast<unsigned char>(text[next + 1]);
            char32_t base = baseByte < 0x80             ? char32_t(baseByte)
                : (baseByte >= 0xA1 && baseByte < 0xD0) ? kAnselSpacing[baseByte - 0xA1]
                                                        : char32_t('?');
            if (base == 0)
                base = '?';
            char32_t composed = Compose(first, base);
            for (std::size_t m = i + 1; composed == base && m <= next; ++m)
                composed = Compose(static_cast<unsigned char>(text[m]), base);
            if (base == '\r' || base == '\n') {
                out += char(base);
            } else {
                AppendCp1252(out, composed);
            }
            i = next + 1;
            continue;
        }
        if (byte >= 0xA1 && byte < 0xD0 && kAnselSpacing[byte - 0xA1] != 0) {
            AppendCp1252(out, kAnselSpacing[byte - 0xA1]);
            continue;
        }
        out += '?';
    }
    return out;
}

// ---------------------------------------------------------------- character set

// The value of the header's CHAR line: the lines before the second level-0 line are looked
// at, as bytes (every set the header may name keeps ASCII as it is).
std::string DeclaredCharacterSet(std::string_view bytes)
{
    std::size_t pos = 0;
    int records = 0;
    for (int lines = 0; pos < bytes.size() && lines < 1000; ++lines) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        std::size_t k = 0;
        while (k < line.size() && IsBlank(line[k]))
            ++k;
        if (k >= line.size() || !IsDigit(line[k]))
            continue;
        const char level = line[k];
        ++k;
        if (k < line.size() && IsDigit(line[k]))
            continue; // level 10 and more
        if (level == '0' && ++records > 1)
            break;
        while (k < line.size() && IsBlank(line[k]))
            ++k;
        if (level != '1' || line.substr(k, 4) != "CHAR" || k + 4 >= line.size() || !IsBlank(line[k + 4]))
            continue;
        std::string value(line.substr(k + 5));
        while (!value.empty() && IsBlank(value.back()))
            value.pop_back();
        while (!value.empty() && IsBlank(value.front()))
            value.erase(value.begin());
        for (char& ch : value)
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 'a' + 'A');
        return value;
    }
    return std::string();
}

bool IsValidUtf8WithHighBytes(std::string_view bytes)
{
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        high = true;
        const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || b == 0xC0 || b == 0xC1 || i + std::size_t(extra) >= bytes.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + std::size_t(k)]) & 0xC0) != 0x80)
                return false;
        i += std::size_t(extra) + 1;
    }
    return high;
}

} // namespace

CString GedcomName(const char* value)
{
    CString name;
    for (const char* p = value ? value : ""; *p; ++p)
        if (*p != '/')
            name += *p;
    name.Trim();
    return name;
}

std::string ConvertGedcomText(std::string_view bytes, const char* characterSet)
{
    const std::string set = characterSet ? characterSet : "";
    if (set == "UTF-8")
        return vl::Utf8ToCp1252(bytes, '?');
    if (set == "UTF-16LE" || set == "UTF-16BE") {
        std::u16string wide;
        wide.reserve(bytes.size() / 2);
        const bool little = set == "UTF-16LE";
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            wide += char16_t(little ? (a | (b << 8)) : ((a << 8) | b));
        }
        return vl::Utf16ToCp1252(wide, '?');
    }
    if (set == "ANSEL")
        return AnselToCp1252(bytes);
    return std::string(bytes);
}

// ---------------------------------------------------------------- reading

CString CGedcomReader::Open(const char* path)
{
    FILE* file = OpenPathFile(path, "rb");
    if (!file)
        return FileErrorText(1, path, 0);
    std::string bytes;
    bool tooLarge = false;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0)
            break;
        if (static_cast<long long>(bytes.size() + got) > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    ClosePathFile(file);
    if (tooLarge) {
        CString message;
        message.Format("The GEDCOM file %s is larger than %d MB, which is more than this import reads.", path,
                       int(kMaxFileBytes >> 20));
        return message;
    }
    if (failed)
        return FileErrorText(5, path, 0);
    OpenBytes(bytes);
    return CString();
}

void CGedcomReader::OpenBytes(std::string_view bytes)
{
    Load(bytes);
    FirstPass();
    Rewind();
}

void CGedcomReader::Load(std::string_view bytes)
{
    std::string set;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        set = "UTF-8";
    } else if (bytes.substr(0, 2) == "\xFF\xFE" || (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)) {
        if (bytes.substr(0, 2) == "\xFF\xFE")
            bytes.remove_prefix(2);
        set = "UTF-16LE";
    } else if (bytes.substr(0, 2) == "\xFE\xFF" || (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)) {
        if (bytes.substr(0, 2) == "\xFE\xFF")
            bytes.remove_prefix(2);
        set = "UTF-16BE";
    } else {
        const std::string declared = DeclaredCharacterSet(bytes);
        if (declared == "UTF-8" || declared == "UTF8")
            set = "UTF-8";
        else if (declared == "ANSEL")
            set = "ANSEL";
        else if (declared.empty() && IsValidUtf8WithHighBytes(bytes))
            set = "UTF-8";
        else
            set = "ANSI";
    }
    m_strCharacterSet = set.rfind("UTF-16", 0) == 0 ? "UTF-16" : set.c_str();
    m_text = ConvertGedcomText(bytes, set.c_str());
    // A zero byte would cut a value short wherever it went: none is kept.
    std::erase(m_text, '\0');
}

void CGedcomReader::Rewind()
{
    m_nPos = 0;
    m_nPhysicalLine = 0;
    m_bEnded = false;
    m_bHaveAhead = false;
    m_nNextIndividual = 0;
    m_bPendingIndividual = false;
}

void CGedcomReader::Release()
{
    std::string().swap(m_text);
    std::unordered_map<std::string, std::size_t>().swap(m_named);
    std::vector<Parents>().swap(m_parents);
    std::vector<Individual>().swap(m_individuals);
    std::vector<CString>().swap(m_levelTags);
    m_ahead = GedcomLine();
    m_pendingLine = GedcomLine();
    Rewind();
}

bool CGedcomReader::ReadPhysicalLine(GedcomLine& line)
{
    while (m_nPos < m_text.size()) {
        std::size_t end = m_text.find_first_of("\r\n", m_nPos);
        if (end == std::string::npos)
            end = m_text.size();
        const std::string_view text(m_text.data() + m_nPos, end - m_nPos);
        m_nPos = end;
        if (m_nPos < m_text.size()) {
            if (m_text[m_nPos] == '\r' && m_nPos + 1 < m_text.size() && m_text[m_nPos + 1] == '\n')
                ++m_nPos;
            ++m_nPos;
        }
        ++m_nPhysicalLine;

        std::size_t k = 0;
        while (k < text.size() && IsBlank(text[k]))
            ++k;
        if (k >= text.size() || !IsDigit(text[k])) {
            ++m_nBadLines;
            continue;
        }
        int level = text[k++] - '0';
        if (k < text.size() && IsDigit(text[k]))
            level = level * 10 + (text[k++] - '0');
        while (k < text.size() && IsBlank(text[k]))
            ++k;
        if (k >= text.size()) {
            ++m_nBadLines;
            continue;
        }
        const std::size_t tagStart = k;
        while (k < text.size() && !IsBlank(text[k]))
            ++k;
        line.level = level;
        line.tag = CString(text.data() + tagStart, int(k - tagStart));
        if (k < text.size())
            ++k; // the one blank after the tag
        line.value = CString(text.data() + k, int(text.size() - k));
        line.lineNumber = m_nPhysicalLine;
        return true;
    }
    return false;
}

bool CGedcomReader::NextLine(GedcomLine& line)
{
    if (m_bEnded)
        return false;
    if (!m_bHaveAhead) {
        if (!ReadPhysicalLine(m_ahead)) {
            m_bEnded = true;
            return false;
        }
        m_bHaveAhead = true;
    }
    if (m_ahead.tag == "TRLR") {
        m_bEnded = true;
        return false;
    }
    line = m_ahead;
    m_bHaveAhead = false;
    GedcomLine next;
    while (ReadPhysicalLine(next)) {
        if (next.tag == "CONT") {
            line.value += '\n';
            line.value += next.value;
        } else if (next.tag == "CONC") {
            line.value += next.value;
        } else {
            m_ahead = next;
            m_bHaveAhead = true;
            break;
        }
    }
    return true;
}

namespace {

// The kind of record a level-0 line opens: its tag after the identifier, or the tag itself
// for a record without one (HEAD, TRLR).
std::string RecordKind(const GedcomLine& line)
{
    if (line.tag.IsEmpty() || line.tag[0] != '@')
        return line.tag.GetString();
    std::string value = line.value.GetString();
    std::size_t k = 0;
    while (k < value.size() && !IsBlank(value[k]))
        ++k;
    value.resize(k);
    return value.empty() ? std::string("(no tag)") : value;
}

std::string JoinPath(const std::vector<CString>& stack, int level)
{
    std::string path;
    for (int l = 1; l <= level && l < int(stack.size()); ++l) {
        if (l > 1)
            path += '|';
        path += stack[std::size_t(l)].GetString();
    }
    return path;
}

} // namespace

void CGedcomReader::FirstPass()
{
    Rewind();
    // Each file starts afresh: nothing of an earlier file is kept.
    m_named.clear();
    m_parents.clear();
    m_individuals.clear();
    m_recordCounts.clear();
    m_unusedFamilyTags.clear();
    m_nBadLines = 0;
    m_nFamilies = 0;
    m_nIndividuals = 0;

    // By a child's identifier, the identifiers its family gives as its father and mother;
    // the last family that names the child gives them. Only for this pass: each individual
    // keeps the places of its parents' individuals.
    std::unordered_map<std::string, std::string> fathers, mothers;
    enum { None, Family, Person, Other } kind = None;
    std::string husband, wife;
    std::vector<std::string> children;
    std::vector<CString> stack(std::size_t(kMaxLevel) + 1);
    int previousLevel = 0;

    auto finish = [&] {
        if (kind == Family) {
            for (const std::string& child : children) {
                if (!husband.empty())
                    fathers[child] = husband;
                if (!wife.empty())
                    mothers[child] = wife;
            }
        } else if (kind == Person) {
            Individual& person = m_individuals.back();
            if (person.skipReason.IsEmpty() && person.name.IsEmpty())
                person.skipReason = "NAME tag not found";
        }
        kind = None;
    };

    GedcomLine line;
    while (NextLine(line)) {
        if (line.level == 0) {
            finish();
            ++m_recordCounts[RecordKind(line)];
            if (line.value == "FAM") {
                kind = Family;
                husband.clear();
                wife.clear();
                children.clear();
                ++m_nFamilies;
            } else if (line.value == "INDI") {
                kind = Person;
                Individual person;
                person.id = line.tag;
                person.lineNumber = line.lineNumber;
                m_individuals.push_back(person);
                previousLevel = 0;
                ++m_nIndividuals;
            } else {
                kind = Other;
            }
            continue;
        }
        stack[std::size_t(line.level)] = line.tag;
        if (kind == Family) {
            if (line.level == 1 && line.tag == "HUSB")
                husband = line.value.GetString();
            else if (line.level == 1 && line.tag == "WIFE")
                wife = line.value.GetString();
            else if (line.level == 1 && line.tag == "CHIL")
                children.emplace_back(line.value.GetString());
            else
                ++m_unusedFamilyTags[JoinPath(stack, line.level)];
        } else if (kind == Person) {
            Individual& person = m_individuals.back();
            if (line.level > previousLevel + 1 && person.skipReason.IsEmpty())
                person.skipReason.Format("a level %d line followed a level %d line (line %ld)", line.level,
                                         previousLevel, line.lineNumber);
            previousLevel = line.level;
            if (line.level == 1 && line.tag == "NAME")
                person.name = GedcomName(line.value);
        }
    }
    finish();
    // An identifier names the last individual that has it, none when that one is skipped.
    m_named.reserve(m_individuals.size());
    for (std::size_t i = 0; i < m_individuals.size(); ++i)
        if (m_individuals[i].skipReason.IsEmpty())
            m_named[m_individuals[i].id.GetString()] = i;
        else
            m_named.erase(m_individuals[i].id.GetString());
    auto parent = [this](const std::unordered_map<std::string, std::string>& parents, const std::string& child) {
        const auto id = parents.find(child);
        const auto named = id == parents.end() ? m_named.end() : m_named.find(id->second);
        return named == m_named.end() ? kNoParent : std::uint32_t(named->second);
    };
    m_parents.resize(m_individuals.size());
    for (std::size_t i = 0; i < m_individuals.size(); ++i) {
        const std::string id = m_individuals[i].id.GetString();
        m_parents[i] = {parent(fathers, id), parent(mothers, id)};
    }
}

CString CGedcomReader::NameOf(const char* id) const
{
    const auto found = m_named.find(id ? id : "");
    return found == m_named.end() || found->second >= m_individuals.size() ? CString()
                                                                           : m_individuals[found->second].name;
}

bool CGedcomReader::NextIndividual(GedcomIndividual& individual)
{
    if (!m_bPendingIndividual) {
        GedcomLine line;
        for (;;) {
            if (!NextLine(line))
                return false;
            if (line.level == 0 && line.value == "INDI")
                break;
        }
        m_pendingLine = line;
    }
    m_bPendingIndividual = false;
    individual = GedcomIndividual();
    individual.id = m_pendingLine.tag;
    individual.lineNumber = m_pendingLine.lineNumber;
    const std::size_t index = m_nNextIndividual++;

    std::vector<CString>& stack = m_levelTags;
    stack.resize(std::size_t(kMaxLevel) + 1);
    int deepest = 0;
    GedcomLine line;
    while (NextLine(line)) {
        if (line.level == 0) {
            if (line.value == "INDI") {
                m_pendingLine = line;
                m_bPendingIndividual = true;
            }
            break;
        }
        stack[std::size_t(line.level)] = line.tag;
        deepest = std::max(deepest, line.level);
        GedcomRecordLine recordLine;
        recordLine.level = line.level;
        recordLine.tag = line.tag;
        recordLine.path = JoinPath(stack, line.level).c_str();
        recordLine.value = line.value;
        if (line.level == 1 && line.tag == "NAME")
            individual.name = GedcomName(line.value);
        else if (line.level == 1 && line.tag == "SEX" && (line.value == "M" || line.value == "F"))
            individual.sex = line.value[0];
        individual.lines.push_back(std::move(recordLine));
    }
    // The next individual starts with no tags above its lines, as this one did.
    for (int level = 1; level <= deepest; ++level)
        stack[std::size_t(level)].Empty();
    if (index < m_individuals.size())
        individual.skipReason = m_individuals[index].skipReason;
    if (individual.skipReason.IsEmpty() && index < m_parents.size()) {
        const Parents parents = m_parents[index];
        if (parents.father < m_individuals.size())
            individual.fatherName = m_individuals[parents.father].name;
        if (parents.mother < m_individuals.size())
            individual.motherName = m_individuals[parents.mother].name;
    }
    return true;
}
