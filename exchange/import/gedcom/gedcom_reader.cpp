#include "exchange/import/gedcom/gedcom_reader.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/folding.h"
#include "exchange/import/gedcom/gedcom_dates.h"
#include "platform/base/codepage.h"

#include <cstdio>
#include <string>
#include <unordered_map>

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

// The combining marks of ANSEL (0xE0 to 0xFE, written before the letter they go on) as
// Unicode's combining marks (written after it); 0 where the set has none.
constexpr char32_t kAnselMarks[0xFF - 0xE0] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A,
    0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333,
    0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,
};

// ANSEL as Unicode code points: each letter followed by the marks written before it. A
// byte ANSEL does not define stands for a character the code page cannot have.
std::u32string AnselToCodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::u32string marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0xE0 && byte < 0xFF) {
            if (kAnselMarks[byte - 0xE0] != 0)
                marks += kAnselMarks[byte - 0xE0];
            continue;
        }
        char32_t cp = byte < 0x80                                              ? char32_t(byte)
            : (byte >= 0xA1 && byte < 0xD0 && kAnselSpacing[byte - 0xA1] != 0) ? kAnselSpacing[byte - 0xA1]
                                                                               : char32_t(0xFFFD);
        if (cp == '\r' || cp == '\n') {
            // Marks stand before a letter of their own line: at a line end they go.
            marks.clear();
        }
        out += cp;
        out += marks;
        marks.clear();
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

std::string ConvertGedcomText(std::string_view bytes, const char* characterSet, vl::LetterFolding* counts,
                              std::vector<std::size_t>* changedAt)
{
    const std::string set = characterSet ? characterSet : "";
    // A zero would cut a value short wherever it went: none is kept.
    std::string text;
    if (set == "UTF-16LE" || set == "UTF-16BE") {
        std::u16string wide;
        wide.reserve(bytes.size() / 2);
        const bool little = set == "UTF-16LE";
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            const auto unit = char16_t(little ? (a | (b << 8)) : ((a << 8) | b));
            if (unit != 0)
                wide += unit;
        }
        return vl::Utf16ToCp1252Folded(wide, counts, changedAt);
    }
    text.assign(bytes);
    std::erase(text, '\0');
    if (set == "UTF-8")
        return vl::Utf8ToCp1252Folded(text, counts, changedAt);
    if (set == "ANSEL")
        return vl::CodePointsToCp1252Folded(AnselToCodePoints(text), counts, changedAt);
    return text;
}

// ---------------------------------------------------------------- reading

CString CGedcomReader::Open(const char* path)
{
    FILE* file = OpenPathFile(path, "rb");
    if (!file)
        return FileReadErrorText(path, 0);
    std::string bytes;
    // A file that is already too large is refused before any of it is read; one that grows
    // while it is read, once it has passed the limit.
    bool tooLarge = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        tooLarge = std::ftell(file) > kMaxFileBytes;
        std::rewind(file);
    }
    char buffer[1 << 16];
    while (!tooLarge) {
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
        else if (declared.empty() && vl::IsUtf8WithHighBytes(bytes))
            set = "UTF-8";
        else
            set = "ANSI";
    }
    m_strCharacterSet = set.rfind("UTF-16", 0) == 0 ? "UTF-16" : set.c_str();
    vl::LetterFolding counts;
    m_changedAt.clear();
    m_text = ConvertGedcomText(bytes, set.c_str(), &counts, &m_changedAt);
    m_nFolded = counts.folded;
    m_nReplaced = counts.replaced;
}

void CGedcomReader::Rewind()
{
    m_nPos = 0;
    m_nChangedIndex = 0;
    m_nPhysicalLine = 0;
    m_bEnded = false;
    m_bHaveAhead = false;
    m_nNextIndividual = 0;
    m_bPendingIndividual = false;
}

bool CGedcomReader::ReadPhysicalLine(GedcomLine& line)
{
    while (m_nPos < m_text.size()) {
        std::size_t end = m_text.find_first_of("\r\n", m_nPos);
        if (end == std::string::npos)
            end = m_text.size();
        const std::string_view text(m_text.data() + m_nPos, end - m_nPos);
        // Whether a letter of this line was written other than as it was.
        bool changed = false;
        if (m_nChangedIndex < m_changedAt.size()) {
            while (m_nChangedIndex < m_changedAt.size() && m_changedAt[m_nChangedIndex] < m_nPos)
                ++m_nChangedIndex;
            changed = m_nChangedIndex < m_changedAt.size() && m_changedAt[m_nChangedIndex] < end;
        }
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
        line.lettersChanged = changed;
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
    if (line.level == 0) {
        // The record's tag is the first word of its own line, whatever continues it.
        const char* value = line.value.GetString();
        int length = 0;
        while (value[length] && !IsBlank(value[length]))
            ++length;
        line.recordTag = CString(value, length);
    }
    GedcomLine next;
    while (ReadPhysicalLine(next)) {
        if (next.tag == "CONT") {
            line.value += '\n';
            line.value += next.value;
            line.lettersChanged = line.lettersChanged || next.lettersChanged;
        } else if (next.tag == "CONC") {
            line.value += next.value;
            line.lettersChanged = line.lettersChanged || next.lettersChanged;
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
    return line.recordTag.IsEmpty() ? std::string("(no tag)") : std::string(line.recordTag.GetString());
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
    m_fathers.clear();
    m_mothers.clear();
    m_names.clear();
    m_individuals.clear();
    m_recordCounts.clear();
    m_unusedFamilyTags.clear();
    m_renames.clear();
    m_parentNotes.clear();
    m_nBadLines = 0;
    m_nFamilies = 0;
    m_nIndividuals = 0;

    enum { None, FamilyRecord, Person, Other } kind = None;
    std::string familyId;
    Family family;
    std::vector<std::string> children;
    std::map<std::string, Family> families;
    // The family that lists each child (the last one in the file).
    std::map<std::string, std::string> listedIn;
    std::vector<CString> stack(std::size_t(kMaxLevel) + 1);
    int previousLevel = 0;

    auto finish = [&] {
        if (kind == FamilyRecord) {
            for (const std::string& child : children) {
                if (!family.husband.empty())
                    m_fathers[child] = family.husband;
                if (!family.wife.empty())
                    m_mothers[child] = family.wife;
                listedIn[child] = familyId;
            }
            // The first record of an identifier is the family its children's FAMC lines name.
            families.emplace(familyId, family);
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
                kind = FamilyRecord;
                familyId = line.tag.GetString();
                family = Family();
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
        if (kind == FamilyRecord) {
            if (line.level == 1 && line.tag == "HUSB")
                family.husband = line.value.GetString();
            else if (line.level == 1 && line.tag == "WIFE")
                family.wife = line.value.GetString();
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
            if (line.level == 1 && line.tag == "NAME") {
                // The first NAME that gives a name is the individual's.
                if (person.name.IsEmpty())
                    person.name = GedcomName(line.value);
            } else if (line.level == 1 && line.tag == "FAMC") {
                person.famc.emplace_back(line.value.GetString());
            } else if (line.level == 2 && line.tag == "DATE" && stack[1] == "BIRT" && person.birthDate.IsEmpty()) {
                person.birthDate = line.value;
            }
        }
    }
    finish();
    FamcParents(families, listedIn);
    NameIndividuals();
}

void CGedcomReader::FamcParents(const std::map<std::string, Family>& families,
                                const std::map<std::string, std::string>& listedIn)
{
    for (const Individual& person : m_individuals) {
        if (person.famc.empty() || !person.skipReason.IsEmpty())
            continue;
        const std::string id = person.id.GetString();
        const std::string& named = person.famc.front();
        const auto listing = listedIn.find(id);
        CString note;
        if (listing != listedIn.end()) {
            // The family that lists the child gives its parents; a FAMC line that names
            // another family is told of.
            bool inFamc = false;
            for (const std::string& f : person.famc)
                inFamc = inFamc || f == listing->second;
            if (!inFamc)
                note.Format("%s (line %ld): its FAMC line names the family %s, but the family %s lists it as a child; "
                            "its parents are taken from %s",
                            person.id.GetString(), person.lineNumber, named.c_str(), listing->second.c_str(),
                            listing->second.c_str());
        } else {
            const auto found = families.find(named);
            if (found == families.end()) {
                note.Format("%s (line %ld): its FAMC line names the family %s, which the file does not hold; it is "
                            "imported without parents",
                            person.id.GetString(), person.lineNumber, named.c_str());
            } else {
                if (!found->second.husband.empty())
                    m_fathers[id] = found->second.husband;
                if (!found->second.wife.empty())
                    m_mothers[id] = found->second.wife;
                note.Format("%s (line %ld): the family %s does not list it as a child; its parents are taken from "
                            "its FAMC line",
                            person.id.GetString(), person.lineNumber, named.c_str());
            }
        }
        if (!note.IsEmpty())
            m_parentNotes.push_back(note);
    }
}

namespace {

// The name as the database compares names: without regard to case or accents.
std::string NameKey(const CString& name)
{
    std::string key;
    key.reserve(std::size_t(name.GetLength()));
    const BYTE* fold = GetNoCaseFoldingTable();
    for (int i = 0; i < name.GetLength(); ++i)
        key += char(fold[static_cast<unsigned char>(name[i])]);
    return key;
}

} // namespace

void CGedcomReader::NameIndividuals()
{
    // The names taken, with the individual that has each.
    std::unordered_map<std::string, std::size_t> taken;
    taken.reserve(m_individuals.size());
    for (std::size_t i = 0; i < m_individuals.size(); ++i) {
        Individual& person = m_individuals[i];
        if (!person.skipReason.IsEmpty())
            continue;
        person.fileName = person.name;
        auto holder = taken.find(NameKey(person.name));
        if (holder == taken.end()) {
            taken.emplace(NameKey(person.name), i);
            m_names[person.id.GetString()] = person.name.GetString();
            continue;
        }
        // A name of its own: with its year of birth, else its identifier, else both with a
        // number.
        CString id = person.id;
        id.Remove('@');
        CString candidate;
        DateValue born;
        if (!person.birthDate.IsEmpty() && ReadGedcomDate(person.birthDate, born)) {
            candidate.Format("%s (%d)", person.fileName.GetString(), born.year);
        }
        if (candidate.IsEmpty() || taken.count(NameKey(candidate))) {
            candidate.Format("%s (%s)", person.fileName.GetString(), id.GetString());
            for (int n = 2; taken.count(NameKey(candidate)); ++n)
                candidate.Format("%s (%s %d)", person.fileName.GetString(), id.GetString(), n);
        }
        GedcomRename rename;
        rename.id = person.id;
        rename.lineNumber = person.lineNumber;
        rename.fileName = person.fileName;
        rename.name = candidate;
        rename.holder = m_individuals[holder->second].id;
        m_renames.push_back(rename);
        person.name = candidate;
        taken.emplace(NameKey(candidate), i);
        m_names[person.id.GetString()] = person.name.GetString();
    }
}

CString CGedcomReader::NameOf(const char* id) const
{
    const auto found = m_names.find(id ? id : "");
    return found == m_names.end() ? CString() : CString(found->second.c_str());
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

    std::vector<CString> stack(std::size_t(kMaxLevel) + 1);
    GedcomLine line;
    bool named = false;
    while (NextLine(line)) {
        if (line.level == 0) {
            if (line.value == "INDI") {
                m_pendingLine = line;
                m_bPendingIndividual = true;
            }
            break;
        }
        stack[std::size_t(line.level)] = line.tag;
        GedcomRecordLine recordLine;
        recordLine.level = line.level;
        recordLine.tag = line.tag;
        recordLine.path = JoinPath(stack, line.level).c_str();
        recordLine.value = line.value;
        recordLine.lettersChanged = line.lettersChanged;
        if (line.level == 1 && line.tag == "NAME") {
            const CString name = GedcomName(line.value);
            if (!named && !name.IsEmpty()) {
                named = true;
                individual.name = name;
                individual.nameLettersChanged = line.lettersChanged;
            } else if (!name.IsEmpty()) {
                individual.otherNames.push_back(name);
            }
        } else if (line.level == 1 && line.tag == "SEX" && (line.value == "M" || line.value == "F")) {
            individual.sex = line.value[0];
        }
        individual.lines.push_back(std::move(recordLine));
    }
    if (index < m_individuals.size()) {
        const Individual& known = m_individuals[index];
        individual.skipReason = known.skipReason;
        if (known.skipReason.IsEmpty() && known.id == individual.id) {
            if (known.name != individual.name)
                individual.fileName = individual.name;
            individual.name = known.name;
        }
    }
    if (individual.skipReason.IsEmpty()) {
        if (const auto father = m_fathers.find(individual.id.GetString()); father != m_fathers.end())
            individual.fatherName = NameOf(father->second.c_str());
        if (const auto mother = m_mothers.find(individual.id.GetString()); mother != m_mothers.end())
            individual.motherName = NameOf(mother->second.c_str());
    }
    return true;
}
