/*
 * Exports the records of a scope as text files for the web database: record lines, breedings,
 * keywords, and indexes of key and byte offset for the first two. Run drives one Impl through its
 * phases: choose and sort the records, collect breedings and keywords by record number, open the
 * files, give out sequence numbers, and write. The phases share the sorted order and the sequence
 * table, so their order matters. A phase that fails or is cancelled stops the rest, and End then
 * deletes the files this run opened.
 */
#include "exchange/export/webdb/web_database_writer.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/files/text_files.h"
#include "core/process/services.h"
#include "core/text/folding.h"
#include "core/text/sorting.h"
#include "core/text/value_text.h"
#include "exchange/export/export_summary.h"
#include "exchange/export/webdb/web_database_lines.h"
#include "pedigree/breedings.h"
#include "pedigree_reports/keywords/keyed_value_list.h"
#include "platform/files/file.h"
#include "records/common/record_scope.h"
#include "store/kinds/date/date_field_value.h"
#include "store/records/record.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr int kNameField = 15;
constexpr int kSexField = 17;
constexpr int kFatherField = 27;
constexpr int kMotherField = 28;
constexpr int kBornField = 30;
constexpr int kPictureFields[4] = {21, 89, 90, 91};
// Stands for "no record", and is also the upper bound: a parent number must lie below it to count.
constexpr DWORD kNone = 0x100000;
constexpr std::size_t kFileBuffer = 1 << 18;
constexpr int kPositionsBetweenPumps = 64;

// A template that is one global field reference and nothing else to expand: its first "<"
// is followed by "$" and no further "<" follows.
bool IsGlobalOnly(const CString& templ)
{
    const int open = templ.Find('<');
    return open >= 0 && open + 1 < templ.GetLength() && templ[open + 1] == '$' && templ.Find('<', open + 1) < 0;
}

} // namespace

// The state of a single run. Run creates it, calls the phases in order and finishes with End
// whether they succeeded or not. The owner keeps what outlives the run: the counts and the list of
// files.
struct CWebDatabaseWriter::Impl {
    CWebDatabaseWriter& owner;
    CRecordRegister& reg;
    const CWebDatabaseExportSettings& s;
    std::unique_ptr<CProgressWnd> progress;
    BOOL failed = TRUE;
    // Counts records across the phases that walk the order, not within one phase, so it can be set
    // directly against the progress range that Run computes.
    int position = 0;
    const char* lineEnd;
    int lineEndLength;

    // The export order, with the expanded name of each (text functions evaluated, nothing
    // removed yet: the record line and the keywords both start from it).
    std::vector<DWORD> order;
    // Runs parallel to order: entry i of both belongs to the same record, in Check as well as
    // after Order.
    std::vector<CString> names;
    // The stored name of each (what the order compares), read while the record is at hand.
    std::vector<CString> keys;
    // Sequence number by record number; -1 for a record not exported.
    std::vector<LONG> sequence;
    CBreedingLists breedings;
    CKeyedValueIndex keywords;
    WebDatabaseFileNames files;
    // The index is the file's identity: 0 records, 1 records index, 2 breedings, 3 breedings
    // index, 4 keywords. OpenFiles, End and the callers of Write all rely on this order. Null
    // means not wanted or not open.
    FILE* open[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // WriteRecords fills both before the first BuildLine, with either the template from the
    // settings or its text already expanded.
    CString emailTemplate, webTemplate;

    Impl(CWebDatabaseWriter& o, CRecordRegister& r, const CWebDatabaseExportSettings& settings)
        : owner(o), reg(r), s(settings)
    {
        lineEnd = s.serverPlatform == 1 ? "\n" : "\r\n";
        lineEndLength = s.serverPlatform == 1 ? 1 : 2;
    }

    CString Expand(const CString& templ, LONG n)
    {
        if (templ.IsEmpty())
            return CString();
        // The templates' text functions are their own; the values are written as typed.
        return ExpandTemplateToPlainText(reg, n, templ, "", nullptr, 0);
    }

    // Lets the window through and reads Cancel: TRUE when the run must stop.
    BOOL Cancelled()
    {
        if (progress) {
            progress->PumpMessages();
            if (progress->m_bCancelled)
                return TRUE;
        }
        // A value of 0 or more stops the run once position reaches it, with or without a window; a
        // negative value turns this off.
        return owner.m_nCancelAtPosition >= 0 && position >= owner.m_nCancelAtPosition;
    }
    // The window is brought up to date and Cancel read every few positions: painting and
    // waiting for messages after each record would cost more than the record itself.
    BOOL Step()
    {
        if (position % kPositionsBetweenPumps != 0)
            return owner.m_nCancelAtPosition >= 0 && position >= owner.m_nCancelAtPosition;
        if (progress)
            progress->SetPos(position);
        return Cancelled();
    }
    void SubText(const char* text)
    {
        if (progress)
            progress->SetSubTextFmt("%s", text);
    }

    // The table ends at the highest exported number, so larger numbers must be caught by the size
    // test. Between Order and Number the entry is a placeholder 0, which already counts as
    // exported.
    BOOL IsExported(LONG n) const
    {
        return n >= 0 && std::size_t(n) < sequence.size() && sequence[std::size_t(n)] >= 0;
    }
    LONG SequenceOfText(const CString& text) const
    {
        int n = 0;
        // Writing the number back and comparing makes the match exact: "007" reads as 7, is
        // written "7" and is refused.
        if (!TextToInt32(text, &n) || IntToText(n) != text || !IsExported(n))
            return -1;
        return sequence[std::size_t(n)];
    }
    CString SequenceText(DWORD n) const { return IsExported(LONG(n)) ? IntToText(int(sequence[n])) : CString("-1"); }

    // Gives the parent's record number only when that parent is exported too; an unset, out of
    // range or unexported parent gives kNone. Order must have run, as the answer rests on the
    // sequence table.
    DWORD Parent(CRecord* record, int field) const
    {
        if (!record || record->IsFieldNotSet(field))
            return kNone;
        const LONG n = record->GetIntOr(field, LONG(kNone));
        return n >= 0 && n < LONG(kNone) && IsExported(n) ? DWORD(n) : kNone;
    }

    BOOL Check(CRecordScope& scope);
    void Order();
    BOOL CollectBreedings();
    BOOL CollectKeywords();
    BOOL OpenFiles();
    BOOL Number();
    BOOL WriteRecords();
    BOOL WriteBreedings();
    BOOL WriteKeywords();
    void End();

    CString BuildLine(DWORD n, CRecord* record, const CString& rawName);
    CString UrlOf(CRecord* record, LONG n);
    // One line and its line end; FALSE (with the message shown) when it did not write.
    BOOL Write(int file, const char* name, const CString& line);
};

BOOL CWebDatabaseWriter::Impl::Check(CRecordScope& scope)
{
    SubText("Checking...");
    std::vector<DWORD> found;
    for (LONG n = scope.First(); n != CRecordScope::kNoRecord; n = scope.Next()) {
        CRecord* record = reg.GetRecord(n);
        // A sex of 2 is treated like one that is not set. A record that cannot be fetched is
        // counted here as well, and so appears in the closing message.
        if (!record || record->IsFieldNotSet(kSexField) || record->GetIntOr(kSexField, 2) == 2) {
            ++owner.m_nSkippedForSex;
            continue;
        }
        const CString raw = Expand(s.nameTemplate, n);
        // A name that is empty once cleaned leaves the record out without counting it. The raw
        // name is what gets stored, as the keywords need it uncleaned.
        if (CleanWebField(raw).IsEmpty())
            continue;
        found.push_back(DWORD(n));
        names.push_back(raw);
        keys.push_back(record->GetTextOr(kNameField, ""));
        // No position is counted in this phase, so Step would not do; Cancel is read after every
        // 1000 accepted records instead.
        if (found.size() % 1000 == 0 && Cancelled())
            return FALSE;
    }
    order = std::move(found);
    return TRUE;
}

// Puts the records in the order of their stored names and sets up the sequence table. The place in
// this order later becomes the sequence number.
void CWebDatabaseWriter::Impl::Order()
{
    // Ascending record numbers first, whatever order the scope walked in.
    std::vector<std::size_t> byNumber(order.size());
    // The indexes are sorted instead of the numbers so that names and keys can follow: the numbers
    // 30, 10, 20 give the indexes 1, 2, 0.
    for (std::size_t i = 0; i < byNumber.size(); ++i)
        byNumber[i] = i;
    std::sort(byNumber.begin(), byNumber.end(), [&](std::size_t a, std::size_t b) { return order[a] < order[b]; });
    std::vector<DWORD> ascending;
    std::vector<CString> ascendingNames;
    std::vector<CString> ascendingKeys;
    ascending.reserve(order.size());
    for (std::size_t i : byNumber) {
        ascending.push_back(order[i]);
        ascendingNames.push_back(names[i]);
        ascendingKeys.push_back(keys[i]);
    }
    keys = std::move(ascendingKeys);
    // The quicksort over the stored names, the three arrays swapped together: equal names
    // end up as the sort leaves them, and that order fixes the sequence numbers.
    struct Arrays {
        std::vector<DWORD>* numbers;
        std::vector<CString>* names;
        std::vector<CString>* keys;
    } arrays{&ascending, &ascendingNames, &keys};
    // The callbacks capture nothing and reach the arrays through the context pointer. The
    // comparison sees only the keys, so a swap that missed one array would give records the names
    // of others.
    QuickSortArray(
        &arrays, int(ascending.size()),
        [](void* c, int i, int j, DWORD) {
            const auto& k = *static_cast<Arrays*>(c)->keys;
            return FoldedCompareNoCase(k[std::size_t(i)], k[std::size_t(j)]);
        },
        [](void* c, int i, int j) {
            auto& a = *static_cast<Arrays*>(c);
            std::swap((*a.numbers)[std::size_t(i)], (*a.numbers)[std::size_t(j)]);
            std::swap((*a.names)[std::size_t(i)], (*a.names)[std::size_t(j)]);
            std::swap((*a.keys)[std::size_t(i)], (*a.keys)[std::size_t(j)]);
        },
        0);
    order = std::move(ascending);
    names = std::move(ascendingNames);
    keys.clear();
    DWORD highest = 0;
    for (DWORD n : order)
        highest = std::max(highest, n);
    // One entry for each number up to the highest: records 2, 5 and 9 need ten entries, of which
    // three are set to 0 below and seven stay -1.
    sequence.assign(order.empty() ? 0 : std::size_t(highest) + 1, -1);
    // The sequence numbers are given in the numbering phase; the breedings and keywords
    // need to know which records are exported before that.
    for (DWORD n : order)
        sequence[n] = 0;
}

// Builds the breedings from the children: each exported record with a birth date is offered as a
// child of its parents. Only record numbers are stored, since the sequence numbers are not given
// yet.
BOOL CWebDatabaseWriter::Impl::CollectBreedings()
{
    SubText("Indexing Breedings...");
    ResetBreedingLists(breedings);
    for (DWORD n : order) {
        ++position;
        CRecord* record = reg.GetRecord(LONG(n));
        const auto* born = record ? dynamic_cast<const CDateFieldValue*>(record->PeekField(kBornField)) : nullptr;
        if (!born || !born->IsSet())
            continue;
        const DWORD father = Parent(record, kFatherField);
        const DWORD mother = Parent(record, kMotherField);
        static const CString noName; // the files name animals by number only
        // At least one parent must be exported, and both unless includeMissingParents is set. With
        // the father exported and the mother not, the breeding is added only under that option,
        // with kNone as the mother.
        if ((father != kNone || mother != kNone) && ((father != kNone && mother != kNone) || s.includeMissingParents))
            AddToBreedings(n, noName, father, noName, mother, noName, born->m_date, breedings);
        if (Step())
            return FALSE;
        // Trimming comes at the end of the pass, when the record pointer is no longer used.
        if (position % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    FlushBreedings(breedings);
    return TRUE;
}

BOOL CWebDatabaseWriter::Impl::CollectKeywords()
{
    SubText("Indexing Keywords...");
    CStringArray words;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ++position;
        // Starts from the raw name, so its accent option is independent of the one for the record
        // lines.
        GetWebKeywords(names[i], s.removeAccentsKeywords, words);
        for (int w = 0; w < words.GetSize(); ++w)
            keywords.Add(words[w], order[i]);
        if (Step())
            return FALSE;
        if (position % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    keywords.Flush();
    return TRUE;
}

// Runs only after the collecting phases, because "wb" empties a file that exists: a run cancelled
// before this point leaves the files of an earlier export as they were.
BOOL CWebDatabaseWriter::Impl::OpenFiles()
{
    const CString* names[5] = {&files.records, &files.recordsIndex, &files.breedings, &files.breedingsIndex,
                               &files.keywords};
    const bool wanted[5] = {true, true, s.exportBreedings != 0, s.exportBreedings != 0, s.exportKeywords != 0};
    for (int i = 0; i < 5; ++i) {
        if (!wanted[i])
            continue;
        // Text mode and binary mode write the same bytes here: the line ends are written
        // as the server platform wants them.
        open[i] = OpenPathFile(*names[i], "wb");
        if (!open[i]) {
            ErrorBox(nullptr, 0, "%s", FileErrorText(2, *names[i], 0).GetString());
            return FALSE;
        }
        // The buffer must be set before the first write to the stream. It holds 256 KB, so a write
        // error may show only when the file is closed, which End checks.
        std::setvbuf(open[i], nullptr, _IOFBF, kFileBuffer);
        // Listed only once open, since End deletes whatever is listed when the run fails.
        owner.m_files.Add(*names[i]);
    }
    return TRUE;
}

BOOL CWebDatabaseWriter::Impl::Number()
{
    SubText("Assigning record numbers...");
    LONG next = 0;
    for (DWORD n : order) {
        ++position;
        // Replaces the placeholder 0 with the place in the order, counted from 0. All output that
        // names a record by sequence number has to come after this phase.
        sequence[n] = next++;
        if (Step())
            return FALSE;
    }
    return !Cancelled();
}

CString CWebDatabaseWriter::Impl::UrlOf(CRecord* record, LONG n)
{
    switch (s.urlMode) {
    case 1: {
        const int field = kPictureFields[std::clamp(s.pictureNumber, 1, 4) - 1];
        CString name = record && !record->IsFieldNotSet(field) ? record->GetTextOr(field, "") : CString();
        if (name.IsEmpty())
            return CString();
        // With a prefix only the file name is kept: the prefix "pics/" and "C:\Photos\rex.jpg"
        // give "pics/rex.jpg". Without any separator cut is -1, and Mid(0) keeps the whole name.
        if (s.useUrlPrefix) {
            int cut = name.ReverseFind('\\');
            if (cut < 0)
                cut = name.ReverseFind('/');
            return s.urlPrefix + name.Mid(cut + 1);
        }
        // Without a prefix the picture is looked up in the search folders, and the path found is
        // written with forward slashes.
        CString path = ResolvePathInSearchList(name, vl::services::GetPictureSearchFolders());
        path.Replace('\\', '/');
        return path;
    }
    case 2:
        return Expand(s.otherUrlTemplate, n);
    default:
        return CString();
    }
}

// Builds the line with record numbers still in it; WriteRecords passes it to NumberWebRecordLine,
// which puts in the sequence numbers. A custom string replaces the whole line, so the other
// templates and rawName then play no part.
CString CWebDatabaseWriter::Impl::BuildLine(DWORD n, CRecord* record, const CString& rawName)
{
    const LONG number = LONG(n);
    if (s.useCustomString)
        return Expand(s.customString, number);
    auto parent = [&](int field) {
        if (!record || record->IsFieldNotSet(field))
            return CString("-1");
        const LONG p = record->GetIntOr(field, -1);
        // Any allocated parent is written here, exported or not; the numbering step turns those
        // not exported into "-1".
        return p >= 0 && p < LONG(kNone) && reg.IsAllocated(p) ? IntToText(int(p)) : CString("-1");
    };
    CString line;
    line.Preallocate(256);
    line += IntToText(int(number));
    line += '|';
    line += CleanWebField(rawName);
    line += '|';
    line += Expand(s.dobTemplate, number);
    line += '|';
    line += parent(kFatherField);
    line += '|';
    line += parent(kMotherField);
    line += '|';
    line += UrlOf(record, number);
    line += '|';
    line += CleanWebField(Expand(s.titleTemplate, number));
    line += '|';
    line += CleanWebField(Expand(s.regNoTemplate, number));
    line += '|';
    line += CleanWebField(Expand(s.breedTemplate, number));
    line += '|';
    // Any value but 0 gives "M". Check has already left out records whose sex is 2 or not set.
    line += record && record->GetIntOr(kSexField, 0) ? "M" : "F";
    line += '|';
    line += CleanWebField(Expand(s.awardsTemplate, number));
    line += '|';
    line += CleanWebField(Expand(emailTemplate, number));
    line += '|';
    line += CleanWebField(webTemplate.IsEmpty() ? CString() : MakeWebUrl(Expand(webTemplate, number)));
    // The 14th field exists only when its template is set, even if it expands to nothing. It is
    // trimmed but keeps its bars, so one template can supply several fields.
    if (!s.extraTemplate.IsEmpty()) {
        CString extra = Expand(s.extraTemplate, number);
        TrimWebBlanks(extra);
        line += '|';
        line += extra;
    }
    return line;
}

BOOL CWebDatabaseWriter::Impl::Write(int file, const char* name, const CString& line)
{
    FILE* f = open[file];
    const std::size_t length = std::size_t(line.GetLength());
    // An empty line skips the first write and still gets its line end. A file that is not open
    // counts as a failed write.
    if (!f || (length && std::fwrite(line.GetString(), 1, length, f) != length) ||
        std::fwrite(lineEnd, 1, std::size_t(lineEndLength), f) != std::size_t(lineEndLength)) {
        ErrorBox(nullptr, 0, "%s", FileErrorText(6, name, 0).GetString());
        return FALSE;
    }
    return TRUE;
}

BOOL CWebDatabaseWriter::Impl::WriteRecords()
{
    SubText("Generating .DBW/.IXW files...");
    // A global field does not depend on the record: expanded once, before the first.
    emailTemplate = IsGlobalOnly(s.emailTemplate) ? Expand(s.emailTemplate, LONG(kNone)) : s.emailTemplate;
    webTemplate = IsGlobalOnly(s.webTemplate) ? Expand(s.webTemplate, LONG(kNone)) : s.webTemplate;
    WebRecordNumbering numbering;
    numbering.sequenceOfText = [this](const CString& text) { return SequenceOfText(text); };
    numbering.isExported = [this](LONG n) { return IsExported(n); };
    // The byte offset at which the next record line starts. A first line of 40 characters puts the
    // second at 41 with LF and at 42 with CR LF.
    long long offset = 0;
    CString key, error, indexLine;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ++position;
        const DWORD n = order[i];
        CRecord* record = reg.GetRecord(LONG(n));
        if (!record || record->IsFieldNotSet(kSexField)) {
            // The record was accepted by Check but can no longer be used. It gets no line and no
            // index entry, and its sequence number is not given to another record.
            ++owner.m_nSkippedForSex;
        } else {
            CString line = BuildLine(n, record, names[i]);
            if (!NumberWebRecordLine(line, key, numbering, error)) {
                ErrorBox(nullptr, 0, "%s", error.GetString());
                return FALSE;
            }
            if (s.removeAccentsMain)
                line = RemoveWebAccents(line);
            // The filter also drops CR and LF that came in with a value, which keeps each record
            // on one line. It has to run before the offset is advanced, as that counts the
            // characters actually written.
            line = FilterWebLine(line);
            TrimWebBlanks(line);
            if (!Write(0, files.records, line))
                return FALSE;
            indexLine.Format("%s|%lld", key.GetString(), offset);
            if (!Write(1, files.recordsIndex, indexLine))
                return FALSE;
            offset += line.GetLength() + lineEndLength;
            ++owner.m_nExported;
        }
        if (Step())
            return FALSE;
        if (position % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    return !Cancelled();
}

// Writes three sections into one file: a line per father, a line per mother, then a line per
// breeding. Each line also gets an index entry, and the offset runs on through all three sections.
BOOL CWebDatabaseWriter::Impl::WriteBreedings()
{
    SubText("Generating .BRW/.BXW files...");
    // Breeding numbers: the place in the merged list, from 1.
    std::unordered_map<const CBreeding*, int> numbers;
    CBreedingRefs list;
    for (std::size_t i = 0; i < breedings.all.size(); ++i) {
        // Numbered before any sorting and looked up by pointer, so a breeding keeps its key in all
        // three sections although the list is sorted twice.
        numbers[breedings.all[i].get()] = int(i) + 1;
        list.push_back(breedings.all[i].get());
    }
    // The digits are joined as text, not added: breeding 3 has the key "113" and breeding 12 the
    // key "1112".
    auto keyOf = [&](const CBreeding* b) { return "11" + IntToText(numbers[b]); };
    long long offset = 0;
    CString indexLine;
    auto writePair = [&](const CString& key, const CString& line) -> BOOL {
        if (!Write(2, files.breedings, line))
            return FALSE;
        indexLine.Format("%s|%lld", key.GetString(), offset);
        if (!Write(3, files.breedingsIndex, indexLine))
            return FALSE;
        offset += line.GetLength() + lineEndLength;
        return TRUE;
    };
    // One line per parent: the parent and the keys of its breedings in the list's order.
    auto parentSection = [&](DWORD CBreeding::*parent) -> BOOL {
        CString line, key;
        DWORD current = kNone;
        // Relies on the list being sorted so that the breedings of one parent stand together; a
        // parent that came back later would get a second line. Parent 4 with breedings 2 and 5
        // gives "4|112,115".
        for (const CBreeding* b : list) {
            const DWORD p = b->*parent;
            if (p == kNone)
                continue;
            if (p != current) {
                if (current != kNone && !writePair(key, line))
                    return FALSE;
                current = p;
                key = SequenceText(p);
                line = key + "|" + keyOf(b);
            } else {
                line += "," + keyOf(b);
            }
        }
        // The loop writes a parent only when the next one appears, so the last is written here.
        // With no parent at all there is nothing to write, and that is a success.
        return current == kNone || writePair(key, line) ? TRUE : FALSE;
    };
    SortBreedings(list, 6);
    if (!parentSection(&CBreeding::m_father))
        return FALSE;
    SortBreedings(list, 9);
    if (!parentSection(&CBreeding::m_mother))
        return FALSE;
    // Breeding 2 of father 4 and mother 7 with the children 9 and 10 gives "112|4|7|9,10". The
    // lines follow the order left by the second sort.
    for (const CBreeding* b : list) {
        const CString key = keyOf(b);
        CString line = key + "|" + (b->m_father == kNone ? CString("-1") : SequenceText(b->m_father)) + "|" +
            (b->m_mother == kNone ? CString("-1") : SequenceText(b->m_mother)) + "|";
        for (std::size_t c = 0; c < b->m_children.size(); ++c) {
            if (c > 0)
                line += ",";
            line += SequenceText(b->m_children[c]);
        }
        if (!writePair(key, line))
            return FALSE;
    }
    return TRUE;
}

BOOL CWebDatabaseWriter::Impl::WriteKeywords()
{
    SubText("Generating .KXW file...");
    // Turns the stored record numbers into sequence numbers, giving lines such as "bell|0,7". The
    // key holds no bar, because GetWebKeywords removed them, so the first bar ends it.
    for (const CKeyedValueList* entry : keywords.sorted) {
        CString line = entry->m_strKey + "|";
        for (std::size_t v = 0; v < entry->m_values.size(); ++v) {
            if (v > 0)
                line += ",";
            line += SequenceText(entry->m_values[v]);
        }
        if (!Write(4, files.keywords, line))
            return FALSE;
    }
    return TRUE;
}

// Closes the window first, then the files, and only then deletes or reports, so that no file is
// deleted while this run still has it open.
void CWebDatabaseWriter::Impl::End()
{
    if (progress) {
        progress->End();
        progress.reset();
    }
    const CString* names[5] = {&files.records, &files.recordsIndex, &files.breedings, &files.breedingsIndex,
                               &files.keywords};
    for (int i = 0; i < 5; ++i) {
        if (!open[i])
            continue;
        const int closed = ClosePathFile(open[i]);
        open[i] = nullptr;
        // A failed close makes the whole run a failure, since buffered lines may be lost. Only the
        // first failure shows a message, and none is added when the run had already failed.
        if (closed != 0 && !failed) {
            ErrorBox(nullptr, 0, "%s", FileErrorText(4, *names[i], 0).GetString());
            failed = TRUE;
        }
    }
    if (failed) {
        // Only what this run opened (and so made or emptied) goes.
        for (int i = 0; i < owner.m_files.GetSize(); ++i)
            DeleteFile(owner.m_files[i]);
    } else {
        // One box says what went where, and what was left out.
        CString text = SentenceStart(RecordCountText(owner.m_animals, owner.m_nExported));
        text += owner.m_nExported == 1 ? " was" : " were";
        text += " exported to the web database files:\n";
        for (int i = 0; i < owner.m_files.GetSize(); ++i)
            text += "\n'" + owner.m_files[i] + "'";
        text += ".";
        if (owner.m_nSkippedForSex > 0) {
            CString skipped;
            skipped.Format("%d record(s) ignored because the sex was not set.", int(owner.m_nSkippedForSex));
            text += "\n\n" + skipped;
        }
        InfoBox(nullptr, 0, "%s", text.GetString());
    }
}

CWebDatabaseWriter::CWebDatabaseWriter(CRecordRegister& animals, const CWebDatabaseExportSettings& settings)
    : m_animals(animals), m_settings(settings)
{
}

CWebDatabaseWriter::~CWebDatabaseWriter() = default;

BOOL CWebDatabaseWriter::Run(CRecordScope& scope, CWnd* parent)
{
    m_nExported = 0;
    m_nSkippedForSex = 0;
    m_files.RemoveAll();
    Impl run(*this, m_animals, m_settings);
    run.files = GetWebDatabaseFileNames(m_settings.fileName);
    run.progress = std::make_unique<CProgressWnd>();
    if (!run.progress->Begin(parent, IDI_PROGRESS, "Exporting...", "Exporting...",
                             PWO_CANCEL | PWO_BAR | PWO_ICON | PWO_SUBTEXT))
        run.progress.reset();
    if (run.progress)
        run.progress->SetRange(0, 1);
    BOOL ok = run.Check(scope);
    if (ok) {
        run.Order();
        const int n = int(run.order.size());
        // Numbering and record writing count each record once, and each wanted collecting phase
        // once more: 500 records with breedings and keywords give 2000. Writing breedings and
        // keywords moves no position.
        int total = 2 * n + (m_settings.exportBreedings ? n : 0) + (m_settings.exportKeywords ? n : 0);
        if (run.progress)
            run.progress->SetRange(0, std::max(total, 1));
        // The chain stops at the first phase that gives FALSE. The last Cancelled catches a Cancel
        // pressed while breedings or keywords were written, as those phases do not read it. With
        // no records the wanted files are still made, and stay empty.
        ok = (!m_settings.exportBreedings || run.CollectBreedings()) &&
            (!m_settings.exportKeywords || run.CollectKeywords()) && run.OpenFiles() && run.Number() &&
            run.WriteRecords() && (!m_settings.exportBreedings || run.WriteBreedings()) &&
            (!m_settings.exportKeywords || run.WriteKeywords()) && !run.Cancelled();
    }
    run.failed = !ok;
    run.End();
    // Read again after End, because a failed close there can still turn a good run into a failed
    // one.
    return !run.failed;
}
