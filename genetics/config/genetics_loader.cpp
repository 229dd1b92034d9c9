/*
 * Chooses the user's genetics file, reads it into trimmed lines, parses these into sections and
 * makes the result the current configuration. A vector of line numbers runs parallel to the lines
 * through every step that merges, drops or joins them, so an error can still name the place in the
 * source. The order of the steps matters: the extension file is merged before comments go, header
 * lines are taken out before sections are cut, and the codes in the notes are expanded once the
 * sections exist. Parsing errors travel up as text, empty on success, and
 * LoadGeneticsConfiguration decides whether to show them.
 */
#include "genetics/config/genetics_loader.h"

#include "core/crypto/owned_block.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/files/text_files.h"
#include "core/text/string_helpers.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genetics_user_data.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <memory>
#include <string>

namespace {

const char kPlainFileName[] = "Genetics.Txt";
const char kEncipheredFileName[] = "Genetics.Gen";
const char kExtensionFileName[] = "UserGenetics.Txt";
// Configurations are hundreds of lines (the standard one is a few kilobytes); a file this
// large is not one. The limit also bounds the load: every line is kept in three arrays
// while the configuration is read, so 1 MB of blank lines takes under a second, where the
// 64 MB a text file may hold would hold the window for most of a minute.
constexpr ULONGLONG kMaxGeneticsFileBytes = 1ull * 1024 * 1024;

CString Trimmed(const CString& text)
{
    CString copy = text;
    copy.Trim();
    return copy;
}

// A marker such as "#$ colours" names a place that the extension file can fill; here the name is
// "colours". As it starts with "#", a marker nobody fills later disappears as an ordinary comment.
// A bare "#$" is too short to count.
bool IsMarkerLine(const CString& line, CString* name)
{
    if (line.GetLength() < 3 || line[0] != '#' || line[1] != '$')
        return false;
    if (name)
        *name = Trimmed(line.Mid(2));
    return true;
}

// Compares the start of the line only, with no regard to where a word ends: "notes" also matches a
// line that starts with "notesvl".
bool StartsNoCase(const CString& line, const char* prefix)
{
    const int n = int(std::char_traits<char>::length(prefix));
    return line.GetLength() >= n && line.Left(n).CompareNoCase(prefix) == 0;
}

void AppendLine(CString& text, const CString& line)
{
    // Empty lines before the first text add nothing, since no line break is put in while the text
    // is still empty; later ones are kept as blank lines.
    if (!text.IsEmpty())
        text += "\n";
    text += line;
}

// Keeps the lines (with their numbers) for which keep, given the line to change or leave,
// answers true, in their order, in one pass: taking lines out one at a time would move
// every later line each time, and a file of many such lines would take minutes.
template <typename KEEP> void KeepLines(CStringArray& lines, std::vector<int>& numbers, KEEP keep)
{
    int out = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        if (!keep(line))
            continue;
        // out never runs ahead of i, so this overwrites no line that is still to be read.
        lines[out] = line;
        numbers[std::size_t(out)] = numbers[std::size_t(i)];
        ++out;
    }
    lines.SetSize(out);
    numbers.resize(std::size_t(out));
}

// Takes the description, notes and version lines out, wherever they stand.
void TakeHeaderLines(CGeneticsConfiguration& configuration, CStringArray& lines, std::vector<int>& numbers)
{
    // The word must stand alone or be followed by a blank, so "description" is not taken. A bare
    // "desc" adds an empty line to the description.
    KeepLines(lines, numbers, [&](const CString& line) {
        if (line.CompareNoCase("desc") == 0 || StartsNoCase(line, "desc ")) {
            AppendLine(configuration.m_strDescription, Trimmed(line.Mid(4)));
            return false;
        }
        return true;
    });
    KeepLines(lines, numbers, [&](const CString& line) {
        if (!StartsNoCase(line, "notes"))
            return true;
        // The longer words are tested before the plain one, or "notesvl Text" would put "vl Text"
        // into the notes. Lines starting with "notesmw" are removed and their text is dropped.
        if (StartsNoCase(line, "notesvl"))
            AppendLine(configuration.m_strNotes, Trimmed(line.Mid(7)));
        else if (!StartsNoCase(line, "notesmw"))
            AppendLine(configuration.m_strNotes, Trimmed(line.Mid(5)));
        return false;
    });
    KeepLines(lines, numbers, [&](const CString& line) {
        if (!StartsNoCase(line, "version"))
            return true;
        // The first version line with a value wins; later ones are still removed, so that they
        // don't reach a section's rules.
        if (configuration.m_strVersion.IsEmpty())
            configuration.m_strVersion = Trimmed(line.Mid(7));
        return false;
    });
}

// The value of one notes code; the error text, empty on success.
CString NotesCodeValue(const CGeneticsConfiguration& configuration, const CString& code, CString& value)
{
    value.Empty();
    // Success with an empty value: the code then simply vanishes from the notes, as does a letter
    // that is none of those handled below.
    if (code.IsEmpty() || configuration.GetSectionCount() == 0)
        return CString();
    const char letter = code[0];
    const CString argument = Trimmed(code.Mid(1));
    // Gene names and defaults are looked up in the first section, while assumed alleles and
    // phenotypes come from the last.
    const CGeneRulesSection& first = *configuration.GetSection(0);
    const CGeneRulesSection& last = *configuration.GetSection(configuration.GetSectionCount() - 1);
    if (letter == 'a' || letter == 'd') {
        const int gene = argument.IsEmpty() ? 0 : first.FindGene(argument);
        // Genes count from 1, so a missing argument, turned into 0 above, is reported like an
        // unknown name. Four percent signs in the format print as two, which shows the code as it
        // is written in the notes.
        if (gene <= 0)
            return letter == 'a'
                ? GeneticsMessage("error in %%%%a%%%% code in notes: invalid gene %s", argument.GetString())
                : GeneticsMessage("error in %%%%d%%%% code in notes: invalid gene %s", argument.GetString());
        if (letter == 'd') {
            value = ExpandedTerms(first.GetGene(gene)->GetDefaultsText(first));
            return CString();
        }
        // The last section reads the first one's gene numbers only when it holds that gene.
        if (gene > last.GetGeneCount())
            return CString();
        CAllelePair pair;
        CString text;
        // A pair that holds for either sex is given once. Otherwise each sex is asked for
        // separately, and the pairs found are marked with the sex's letter and joined with "; ".
        if (last.FindAssumedAllelePair(pair, gene, kGeneticsEitherSex)) {
            text = FormatAllelePair(pair, last, 0);
        } else {
            CStringArray parts;
            if (last.FindAssumedAllelePair(pair, gene, kGeneticsMale))
                parts.Add(FormatAllelePair(pair, last, 0) + "[~MaleAnimalLetter~]");
            if (last.FindAssumedAllelePair(pair, gene, kGeneticsFemale))
                parts.Add(FormatAllelePair(pair, last, 0) + "[~FemaleAnimalLetter~]");
            text = JoinStrings(parts, "; ");
        }
        value = ExpandedTerms(text);
        return CString();
    }
    if (letter == 'p') {
        CAllelePairList list;
        // Starts as either sex and is handed to the parser, which can report here that the
        // genotype itself settles the sex.
        int implied = kGeneticsEitherSex;
        const CString error = ParseAllelePairList(list, first, argument, kGeneticsEitherSex, 0, &implied);
        if (!error.IsEmpty())
            return GeneticsMessage("error in %%%%p%%%% code in notes: %s", error.GetString());
        // Applying assumed alleles needs a definite sex. If the genotype implies none, the female
        // is taken in the XY system, where she has two X chromosomes, and the male in any other.
        int sex = implied;
        if (sex != kGeneticsFemale && sex != kGeneticsMale)
            sex = first.m_nSexSystem == kSexSystemXY ? kGeneticsFemale : kGeneticsMale;
        last.ApplyAssumedAlleles(list, sex, FALSE);
        CString phenotype = DescribeGenotype(last, list, 1);
        if (phenotype.IsEmpty())
            phenotype = "Unknown phenotype";
        // The letter depends on the sex the genotype implies, not on the one filled in above, so a
        // genotype possible in both sexes carries no mark.
        if (implied == kGeneticsMale)
            phenotype += " [~MaleAnimalLetter~]";
        else if (implied == kGeneticsFemale)
            phenotype += " [~FemaleAnimalLetter~]";
        value = argument + ": " + ExpandedTerms(phenotype);
        return CString();
    }
    return CString();
}

// The extension file is optional: when it is missing the lines stay empty and the result is
// success. A read that fails also leaves them empty, after its message, and parsing goes on
// without an extension.
CString ReadExtensionLines(CStringArray& lines)
{
    lines.RemoveAll();
    const CString path = GetGeneticsReadPath(kExtensionFileName);
    if (!FileExists(path))
        return CString();
    ReadGeneticsFileLines(path, FILETYPE_TEXT, lines, TRUE);
    return CString();
}

} // namespace

void ChooseGeneticsFile(CString* path, CString* name, int* type)
{
    const CString plain = GetGeneticsReadPath(kPlainFileName);
    const CString enciphered = GetGeneticsReadPath(kEncipheredFileName);
    // The plain file wins whenever it exists. With neither file present the plain path is still
    // given, so callers have to test for the file themselves. Each output pointer may be null.
    const bool usePlain = FileExists(plain) || !FileExists(enciphered);
    if (path)
        *path = usePlain ? plain : enciphered;
    if (name)
        *name = usePlain ? kPlainFileName : kEncipheredFileName;
    if (type)
        *type = usePlain ? FILETYPE_TEXT : FILETYPE_STANDARD_GENETICS;
}

void SplitGeneticsTextLines(const char* data, std::size_t size, CStringArray& lines)
{
    lines.RemoveAll();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        const bool ended = end < size;
        std::size_t length = end - start;
        // A carriage return is dropped here only as part of a CR LF pair.
        if (ended && length > 0 && data[end - 1] == '\r')
            --length;
        // The line with its line end, in pieces: a piece that stops short of the line end
        // leaves the rest (the line end at least) for the next piece.
        const std::size_t withEnd = length + (ended ? 1 : 0);
        // Suppose the limit were 10: a line of 10 characters with its line end makes withEnd 11,
        // so pieces of 10 and 1 follow, and the second adds an empty line. A blank line has
        // withEnd 1 and still adds one line, which keeps the count in step with the file.
        for (std::size_t piece = 0; piece < withEnd; piece += kGeneticsLineLength) {
            const std::size_t take = std::min<std::size_t>(kGeneticsLineLength, withEnd - piece);
            // The part of the piece that is text, without the line end; it is 0 when the piece
            // holds nothing but the line end.
            const std::size_t text = std::min(take, length > piece ? length - piece : 0);
            lines.Add(Trimmed(CString(data + start + piece, int(text))));
        }
        start = end + 1;
    }
}

// Both kinds of file end up as trimmed lines, but they differ in two ways: showErrors silences
// only the enciphered kind, and only plain text is cut into pieces of kGeneticsLineLength.
bool ReadGeneticsFileLines(const char* path, int type, CStringArray& lines, BOOL showErrors)
{
    lines.RemoveAll();
    COwnedBlock block;
    if (type == FILETYPE_STANDARD_GENETICS) {
        if (!block.ReadEncipheredContainer(path, kGeneticsContainerKeyWord, kMaxGeneticsFileBytes)) {
            // Something that is no ordinary file is named as such, as every reader names it;
            // a file over the limit is told by its size, as the configuration's editor tells it.
            if (showErrors)
                ErrorBox(nullptr, 0, "%s",
                         (IsFileLargerThan(path, kMaxGeneticsFileBytes)
                              ? FileTooLargeText(path, type, kMaxGeneticsFileBytes)
                              : VlIsRegularFileToRead(path) ? FileErrorText(5, path, 0)
                                                            : FileReadErrorText(path, 0))
                             .GetString());
            return false;
        }
        block.ConvertCrLfToLf();
        std::size_t start = 0;
        // The loop runs one step past the data so that a last line without a line end is added
        // too. At that step an empty rest is left out, so a file ending in a line feed gains no
        // extra line.
        for (std::size_t i = 0; i <= block.m_nSize; ++i) {
            if (i < block.m_nSize && block.m_pData[i] != '\n')
                continue;
            const CString line(reinterpret_cast<const char*>(block.m_pData) + start, int(i - start));
            if (i < block.m_nSize || !line.IsEmpty())
                lines.Add(Trimmed(line));
            start = i + 1;
        }
        return true;
    }
    // A plain text file that cannot be read is always reported, as every text file is.
    if (!block.LoadFile(path, kMaxGeneticsFileBytes)) {
        // A file over the limit is told by its size, as the editor of the configuration tells it.
        ErrorBox(nullptr, 0, "%s",
                 (IsFileLargerThan(path, kMaxGeneticsFileBytes) ? FileTooLargeText(path, type, kMaxGeneticsFileBytes)
                                                                : FileReadErrorText(path, 0))
                     .GetString());
        return false;
    }
    SplitGeneticsTextLines(reinterpret_cast<const char*>(block.m_pData), block.m_nSize, lines);
    return true;
}

// Recognises "[genes Name]" and "[rules Name]" in any case. A line that is no header empties name
// but leaves genes as it was.
BOOL ParseSectionHeader(const CString& line, CString& name, BOOL& genes)
{
    name.Empty();
    if (line.GetLength() < 3 || line[0] != '[' || line[line.GetLength() - 1] != ']')
        return FALSE;
    const CString inside = Trimmed(line.Mid(1, line.GetLength() - 2));
    // The first blank ends the keyword and the rest is the name, which may hold blanks itself:
    // "[rules Coat Colour]" gives "Coat Colour".
    const int blank = inside.Find(' ');
    if (blank < 0)
        return FALSE;
    const CString keyword = Trimmed(inside.Left(blank));
    const CString rest = Trimmed(inside.Mid(blank + 1));
    if (rest.IsEmpty())
        return FALSE;
    if (keyword.CompareNoCase("genes") == 0)
        genes = TRUE;
    else if (keyword.CompareNoCase("rules") == 0)
        genes = FALSE;
    else
        return FALSE;
    name = rest;
    return TRUE;
}

// Replaces marker lines of the configuration with the lines the extension lists under the same
// marker. Lines of the extension before its first marker are ignored.
CString MergeGeneticsExtension(CStringArray& lines, std::vector<int>& numbers, const CStringArray& extension)
{
    bool inSection = false;
    CString current;
    CStringArray collected;
    std::vector<int> collectedNumbers;
    const int count = extension.GetSize();
    // The extra turn at k == count closes the last section, which no further marker ends.
    for (int k = 0; k <= count; ++k) {
        CString marker;
        const bool atEnd = k == count;
        const bool isMarker = !atEnd && IsMarkerLine(extension[k], &marker);
        // Repeating the open section's own marker changes nothing; the lines after it are
        // collected into the same section.
        if (isMarker && inSection && marker == current)
            continue;
        if (atEnd || isMarker) {
            if (inSection) {
                int at = -1;
                for (int i = 0; i < lines.GetSize() && at < 0; ++i) {
                    CString name;
                    if (IsMarkerLine(lines[i], &name) && name.CompareNoCase(current) == 0)
                        at = i;
                }
                // An extension section needs its marker in the configuration, since that marker is
                // the only sign of where the lines belong. The line number given is the one at
                // which the section ended.
                if (at < 0)
                    return GeneticsMessage("user genetics file contains unrecognized section '%s' near line %d",
                                           current.GetString(), k + 1);
                // The section's lines go in at once: one at a time, each would move every
                // later line.
                lines.RemoveAt(at);
                // The marker's number goes together with its line; if just one of the two were
                // removed, every later error would name the wrong line.
                numbers.erase(numbers.begin() + at);
                lines.InsertAt(at, &collected);
                numbers.insert(numbers.begin() + at, collectedNumbers.begin(), collectedNumbers.end());
            }
            if (isMarker) {
                inSection = true;
                current = marker;
                collected.RemoveAll();
                collectedNumbers.clear();
            }
            continue;
        }
        if (inSection) {
            collected.Add(extension[k]);
            collectedNumbers.push_back(-(k + 1));
        }
    }
    return CString();
}

// Removes comments, then joins continued lines. Markers start with "#" and go in the first step,
// so any extension must have been merged before this is called.
void PrepareGeneticsLines(CStringArray& lines, std::vector<int>& numbers)
{
    KeepLines(lines, numbers, [](CString& line) {
        const int comment = line.Find('#');
        // A line that is all comment is dropped rather than left blank, so it does not interrupt a
        // continuation: "a\", "# note", "b" still joins to "ab".
        if (comment == 0)
            return false;
        if (comment > 0)
            line = line.Left(comment);
        return true;
    });
    // A line that ends in "\" goes on in the next line, which may itself end in "\"; the last
    // line of all keeps its "\". A run of such lines is joined once, under the number of its
    // first line, so a long run costs its length rather than its square.
    auto continues = [](const CString& line) { return !line.IsEmpty() && line[line.GetLength() - 1] == '\\'; };
    const int count = lines.GetSize();
    int out = 0;
    for (int i = 0; i < count;) {
        int last = i;
        // Stops with last on the first line that does not continue, or on the final line of the
        // file even if that ends in a backslash.
        while (last + 1 < count && continues(lines[last]))
            ++last;
        CString line;
        if (last == i) {
            line = lines[i];
        } else {
            std::string joined;
            for (int k = i; k < last; ++k)
                joined.append(lines[k].GetString(), std::size_t(lines[k].GetLength() - 1));
            joined.append(lines[last].GetString(), std::size_t(lines[last].GetLength()));
            line = CString(joined.data(), int(joined.size()));
        }
        // Trimming comes after the join, so blanks before a backslash survive inside the joined
        // line, while those left in front of a removed comment go.
        line.Trim();
        lines[out] = line;
        numbers[std::size_t(out)] = numbers[std::size_t(i)];
        ++out;
        i = last + 1;
    }
    lines.SetSize(out);
    numbers.resize(std::size_t(out));
}

CString ExpandGeneticsNotesCodes(CGeneticsConfiguration& configuration)
{
    // Each value is inserted and the search goes on after it, so a value that itself holds
    // "%%" never makes the replacement run for ever.
    CString& notes = configuration.m_strNotes;
    int from = 0;
    for (;;) {
        const int open = notes.Find("%%", from);
        if (open < 0)
            break;
        // An opening "%%" without a partner ends the search and stays in the notes as it is.
        const int close = notes.Find("%%", open + 2);
        if (close < 0)
            break;
        const CString code = notes.Mid(open + 2, close - open - 2);
        CString value;
        const CString error = NotesCodeValue(configuration, code, value);
        if (!error.IsEmpty())
            return error;
        notes = notes.Left(open) + value + notes.Mid(close + 2);
        // In "See %%d E%%." the code opens at 4 and is "d E"; if its value has 10 characters, the
        // search goes on at 14, on the full stop.
        from = open + value.GetLength();
    }
    return CString();
}

// Fills configuration from the lines and returns the error text, empty on success. After an error
// the configuration may be filled in part, so callers should discard it.
CString ParseGeneticsConfiguration(CGeneticsConfiguration& configuration, const CStringArray& sourceLines,
                                   const std::vector<int>& lineNumbers, BOOL useExtensionFile)
{
    CStringArray lines;
    // The work is done on copies, as the steps below drop and join lines that belong to the
    // caller.
    lines.Copy(sourceLines);
    std::vector<int> numbers(lineNumbers);
    // The numbers must match the lines one for one, since they are indexed together from here on;
    // missing ones become 0.
    numbers.resize(std::size_t(lines.GetSize()), 0);
    configuration.Reset();

    if (useExtensionFile) {
        CStringArray extension;
        ReadExtensionLines(extension);
        if (extension.GetSize() > 0) {
            const CString error = MergeGeneticsExtension(lines, numbers, extension);
            if (!error.IsEmpty())
                return error;
        }
    }
    PrepareGeneticsLines(lines, numbers);
    // Done before sections are cut, so these lines may stand anywhere, even inside a section. A
    // section line that begins with one of the header words is therefore taken as a header line as
    // well.
    TakeHeaderLines(configuration, lines, numbers);

    int i = 0;
    CString name;
    BOOL genes = FALSE;
    // Whatever stands before the first section header is skipped without an error.
    while (i < lines.GetSize() && !ParseSectionHeader(lines[i], name, genes))
        ++i;
    if (i >= lines.GetSize())
        return "cannot find gene specification start line";
    while (i < lines.GetSize()) {
        // On every turn i is at a section header: the search above found the first, and the inner
        // loop below stops at the next one or at the end.
        ParseSectionHeader(lines[i], name, genes);
        const CString location = FormatGeneticsErrorLocation(numbers[std::size_t(i)]);
        // Gene and rule sections share one set of names, so "[genes Coat]" and "[rules Coat]" in
        // one file count as duplicates.
        if (configuration.FindSection(name))
            return GeneticsMessage("duplicate section near %s", location.GetString());
        CStringArray body;
        std::vector<int> bodyNumbers;
        CString next;
        BOOL nextGenes = FALSE;
        int j = i + 1;
        for (; j < lines.GetSize() && !ParseSectionHeader(lines[j], next, nextGenes); ++j) {
            body.Add(lines[j]);
            bodyNumbers.push_back(numbers[std::size_t(j)]);
        }
        // Blank lines are kept by PrepareGeneticsLines and count as content, so this catches a
        // header followed directly by another header or by the end of the lines.
        if (body.GetSize() == 0)
            return GeneticsMessage("empty section near %s", location.GetString());
        auto section = std::make_unique<CGeneRulesSection>();
        section->Reset();
        // The section keeps a pointer to the configuration, which must therefore stay at the same
        // address for as long as the section is used.
        section->m_pConfiguration = &configuration;
        section->m_strName = name;
        section->m_bGenesSection = genes;
        const CString error = section->ParseGeneRulesSection(body, bodyNumbers);
        if (!error.IsEmpty())
            return error;
        // Added only once it has parsed; until then the unique_ptr frees the section on an early
        // return.
        configuration.AddSection(std::move(section));
        i = j;
    }
    // Checked after all sections are read, so that a rule may go to a section that stands later in
    // the file.
    for (int s = 0; s < configuration.GetSectionCount(); ++s) {
        const CGeneRulesSection& section = *configuration.GetSection(s);
        for (const auto& rule : section.m_rules)
            if (rule->kind == RULE_GOTO && !configuration.FindSection(rule->text))
                return GeneticsMessage("section '%s' has a '%s' rule referencing an unknown section '%s'",
                                       section.m_strName.GetString(), GetRuleKeyword(RULE_GOTO),
                                       rule->text.GetString());
    }
    // Comes last because the codes look up genes, assumed alleles and phenotypes in the finished
    // sections.
    return ExpandGeneticsNotesCodes(configuration);
}

bool LoadGeneticsConfiguration(BOOL force, BOOL showErrors)
{
    RebuildGeneticsSexSuffixes();
    // Without force the outcome of the last attempt stands, good or bad, so a broken file is not
    // read and reported again on each call.
    if (!force && (GetCurrentGeneticsConfiguration() || IsGeneticsLoadFailed()))
        return !IsGeneticsLoadFailed();
    SetGeneticsLoadFailed(false);
    // The old configuration goes before the new one is read, so after a failed load there is no
    // current configuration, and the failure flag is set.
    DeleteCurrentGeneticsConfiguration();

    CString path, name;
    int type = FILETYPE_TEXT;
    ChooseGeneticsFile(&path, &name, &type);
    if (!FileExists(path)) {
        if (showErrors)
            ErrorBox(nullptr, 0, "%s", FileErrorText(20, path, type).GetString());
        SetGeneticsLoadFailed(true);
        return false;
    }
    CStringArray lines;
    if (!ReadGeneticsFileLines(path, type, lines, showErrors)) {
        SetGeneticsLoadFailed(true);
        return false;
    }
    std::vector<int> numbers(std::size_t(lines.GetSize()));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = int(i) + 1;
    // Held by a unique_ptr until parsing succeeds, so an error return frees it and a half-read
    // configuration never becomes the current one.
    auto configuration = std::make_unique<CGeneticsConfiguration>();
    const CString error = ParseGeneticsConfiguration(*configuration, lines, numbers, TRUE);
    if (!error.IsEmpty()) {
        if (showErrors)
            ErrorBox(nullptr, 0, "Error in %s, %s", name.GetString(), error.GetString());
        SetGeneticsLoadFailed(true);
        return false;
    }
    // Ownership passes to the current genetics here; the pointer stays valid for loading and
    // applying the user data below.
    CGeneticsConfiguration* loaded = configuration.release();
    SetCurrentGeneticsConfiguration(loaded);
    CGeneticsUserData userData;
    userData.Load(*loaded);
    userData.Apply(*loaded);
    return true;
}
