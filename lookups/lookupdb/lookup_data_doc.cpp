/*
 * Reads, fills and saves one lookup database. Its file is a header (marker, version, species word,
 * default record, kept value lists, set name) followed by the body that CDatabaseDoc handles.
 * InitialiseLookupDataFile is the way in: it opens the user's file, seeds it from the program's
 * copy first, or fills an empty document from a standard record set. The value-list fields of the
 * lookup table fix the positions that the kept lists and the used values share. Used values are
 * not in the header; CollectUsedValues works them out from the records.
 */
#include "lookups/lookupdb/lookup_data_doc.h"

#include "controls/item_select_dlg.h"
#include "core/files/paths.h"
#include "core/storage/database_exception.h"
#include "core/text/sorting.h"
#include "database/document/doc_settings.h"
#include "lookups/lookupdb/lookup_records.h"
#include "platform/base/system.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "shell/temp_save.h"
#include "store/fields/field_table.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/records/record.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"
#include "values/text/text_utilities.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CLookupDataDoc, CDatabaseDoc)

namespace {

// The word that names the species the file was written for.
constexpr const char* kSpeciesWord = "vivezud";
// Field 258 of every lookup record type: the user added or changed the record.
constexpr int kUserDefinedField = 258;
// A seed copy larger than this is no lookup database.
constexpr ULONGLONG kMaxSeedBytes = 256ull * 1024 * 1024;

// SerializeHeader fills the members while it reads, so a header that fails halfway would otherwise
// leave the lists or the default record of a refused file in the document.
void ClearHeaderOnFailure(CLookupDataDoc& doc)
{
    doc.ResetLookupData();
}

// The user picks one of the names; FALSE when cancelled or nothing was picked.
BOOL ChooseOneName(const CStringArray& names, CString& chosen)
{
    CSingleItemSelectDlg dlg(IDD_SELECT_ONE_ITEM, nullptr);
    dlg.m_saItems.Copy(names);
    dlg.m_bPlain = TRUE;
    dlg.m_strPrompt = "Choose the set of standard records to start from:";
    // OK with nothing picked counts as a cancel; chosen is written only on success.
    if (dlg.DoModal() != IDOK || dlg.m_strChoice.IsEmpty())
        return FALSE;
    chosen = dlg.m_strChoice;
    return TRUE;
}

} // namespace

CLookupDataDoc::CLookupDataDoc(const CFieldTable& table, const char* fileName, const LookupFieldEntry* lookupTable,
                               int defaultIndexField)
    : m_pLookupTable(lookupTable), m_nDefaultIndexField(defaultIndexField)
{
    Construct(table, fileName, VlGetProgramFolder(), VlGetUserDataFolder());
}

CLookupDataDoc::CLookupDataDoc(const CFieldTable& table, const char* fileName, const LookupFieldEntry* lookupTable,
                               int defaultIndexField, const char* programFolder, const char* userFolder)
    : m_pLookupTable(lookupTable), m_nDefaultIndexField(defaultIndexField)
{
    Construct(table, fileName, programFolder, userFolder);
}

void CLookupDataDoc::Construct(const CFieldTable& table, const char* fileName, const char* programFolder,
                               const char* userFolder)
{
    AttachRegister(m_register, table);
    m_pSettings = std::make_unique<CDocSettings>();
    m_strSingular = table.m_strSingular;
    m_strPlural = table.m_strPlural;
    m_strTitleSingular = TitleCaseText(m_strSingular);
    m_strTitlePlural = TitleCaseText(m_strPlural);
    const char* name = fileName ? fileName : "";
    m_strProgramFilePath = JoinPath(programFolder ? programFolder : "", name);
    // Without a folder of the user's own the program's copy is the only one.
    m_strFilePath = (userFolder && *userFolder) ? JoinPath(userFolder, name) : m_strProgramFilePath;
    // A null table gives no value-list fields, and the row with id 0 ends the walk without being
    // taken as a field.
    for (const LookupFieldEntry* row = m_pLookupTable; row && row->fieldId != 0; ++row)
        if (row->flags & kLookupValueList)
            m_valueListFields.Add(int(row->fieldId));
    // The ids are complete from here on. Both vectors get one slot per id, so a position in
    // m_valueListFields indexes all three; adding an id later would break that match.
    m_valueListFields.BuildIndex();
    m_usedValues.resize(std::size_t(m_valueListFields.GetCount()));
    m_keptLists.resize(std::size_t(m_valueListFields.GetCount()));
}

CLookupDataDoc::~CLookupDataDoc()
{
    ClosePagingFile();
}

// --- The file.

void CLookupDataDoc::SerializeHeader(CArchive& ar)
{
    // The reading half below must take the items in this same order. A new item goes at the end,
    // with a higher kVersion and a version test of its own when read.
    if (ar.IsStoring()) {
        ar << kMarker << kVersion;
        ar << CString(kSpeciesWord);
        ar << DWORD(m_nDefaultRecord);
        ar << DWORD(m_valueListFields.GetCount());
        for (int i = 0; i < m_valueListFields.GetCount(); ++i) {
            ar << DWORD(m_valueListFields.GetAt(i));
            m_keptLists[std::size_t(i)].Serialize(ar);
        }
        ar << m_strSetName;
        return;
    }
    WORD marker = 0;
    WORD version = 0;
    ar >> marker;
    // The marker is tested before anything else is read, so a foreign file is refused on its first
    // two bytes.
    if (marker != kMarker)
        ThrowDatabaseException(8052, 1);
    ar >> version;
    // Older versions are accepted and newer ones refused: with kVersion 5, a file of version 6
    // throws here, because its layout is not known.
    if (version > kVersion)
        ThrowDatabaseException(8095, 2);
    // The body's older lists are in their oldest form before version 2.
    m_bModernListForm = version >= 2;
    CString species;
    ar >> species;
    if (species != kSpeciesWord)
        ThrowDatabaseException(8095, 2);
    // Items a file is too old to hold keep the values ResetLookupData gave them before the read:
    // no default record, empty lists, no set name. The record number is taken as it stands;
    // GetDefaultRecord checks it when asked.
    if (version >= 3) {
        DWORD record = kNoRecord;
        ar >> record;
        m_nDefaultRecord = record;
    }
    if (version >= 4) {
        DWORD count = 0;
        // Nothing is sized from the count. One that is too high runs into the end of the archive,
        // which throws and clears the header.
        ar >> count;
        // Every list takes at least six bytes, so the count is bounded by what follows.
        for (DWORD i = 0; i < count; ++i) {
            DWORD fieldId = 0;
            ar >> fieldId;
            // The list is read even when its field turns out to be unknown, since the next field
            // id starts only after its last string.
            CStringArray list;
            list.Serialize(ar);
            // The range test comes before the cast, so a huge stored id cannot turn into a
            // negative int. A list whose field keeps no value list is read and dropped; if an id
            // occurs twice, the later list replaces the earlier.
            const int position = fieldId <= DWORD(kMaxFieldId) ? FindValueListPosition(int(fieldId)) : -1;
            if (position >= 0)
                m_keptLists[std::size_t(position)].Copy(list);
        }
    }
    if (version >= 5)
        ar >> m_strSetName;
}

void CLookupDataDoc::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Needed before the header, because an older file sets only some of the members and the
        // rest would keep the values of the file loaded before.
        ResetLookupData();
        try {
            SerializeHeader(ar);
        } catch (...) {
            ClearHeaderOnFailure(*this);
            // Thrown on so that the body is not read and the caller learns that the load failed.
            throw;
        }
    } else {
        SerializeHeader(ar);
    }
    // The body follows the header in both directions. On loading, m_bModernListForm has to be set
    // by then, as it tells the form of the body's lists.
    CDatabaseDoc::Serialize(ar);
}

void CLookupDataDoc::DeleteContents()
{
    CDatabaseDoc::DeleteContents();
    ResetLookupData();
}

BOOL CLookupDataDoc::OnNewDocument()
{
    const BOOL result = CDatabaseDoc::OnNewDocument();
    // A new document has no unread file behind it, so a failed open before it no longer blocks
    // saving.
    m_bLoadFailed = FALSE;
    if (m_pSettings)
        m_pSettings->Reset();
    return result;
}

BOOL CLookupDataDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    // What a save stopped dead left beside the database goes before it is read.
    CString folder;
    SplitPathParts(lpszPathName, &folder, nullptr);
    RemoveLeftoverSaveFiles(folder);
    const BOOL result = CDatabaseDoc::OnOpenDocument(lpszPathName);
    // A file that did not load must never be replaced by the empty document left behind.
    m_bLoadFailed = !result;
    if (!result) {
        if (m_pSettings)
            m_pSettings->Reset();
        return result;
    }
    LoadDocSettings(lpszPathName);
    // The open still returns TRUE when this save is refused, as it is for the program's own copy.
    if (m_bSaveAfterOpen)
        OnSaveDocument(lpszPathName);
    return result;
}

BOOL CLookupDataDoc::OnSaveDocument(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return FALSE;
    // After a failed open the document is empty; writing it out would replace the records still in
    // the unread file.
    if (m_bLoadFailed)
        return FALSE;
    // The program's own copy is read, never written: every save goes to the user's copy.
    if (CString(lpszPathName) == m_strProgramFilePath)
        return FALSE;
    // The settings go by the document's own path. A document that has none yet, such as one just
    // set up from a standard set, uses the target path.
    if (m_pSettings)
        m_pSettings->LoadSave(GetPathName().IsEmpty() ? lpszPathName : GetPathName().GetString(), FALSE);
    SaveOptions options;
    options.earlierVersions = 0;
    options.lookupDatabase = true;
    if (!SaveThroughTemporaryFile(
            lpszPathName, [this](CArchive& ar) { SerializeFile(ar); }, options))
        return FALSE;
    // Reached only when the file was written: a failed save leaves the modified flag as it was.
    SetModifiedFlag(FALSE);
    return TRUE;
}

CString CLookupDataDoc::GetFileTypeName() const
{
    return m_strTitlePlural + " File";
}

BOOL CLookupDataDoc::SeedUserCopy()
{
    // Three cases need no copy: there is no separate user folder, the user already has a file
    // (which is never overwritten), or the program brings none.
    if (m_strFilePath == m_strProgramFilePath || FileExists(m_strFilePath) || !FileExists(m_strProgramFilePath))
        return FALSE;
    std::vector<BYTE> bytes;
    try {
        CFile source(m_strProgramFilePath, CFile::modeRead | CFile::typeBinary);
        const ULONGLONG length = source.GetLength();
        // Tested before the memory is taken. The limit of 268,435,456 bytes also keeps the length
        // well inside a UINT, so the casts below lose nothing.
        if (length > kMaxSeedBytes)
            return FALSE;
        bytes.resize(std::size_t(length));
        // A file of length 0 skips the read and is copied as an empty file; a short read gives up
        // rather than seed a cut-off copy.
        if (length && source.Read(bytes.data(), UINT(length)) != UINT(length))
            return FALSE;
    } catch (CException* e) {
        // A CException is thrown as a pointer and must be deleted by whoever catches it. The
        // handler after this one takes the rest, such as a failed allocation.
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
    SaveOptions options;
    options.earlierVersions = 0;
    options.lookupDatabase = true;
    // The bytes are copied unparsed; whether they form a database shows only when the copy is
    // opened. The source file was closed at the end of the try block.
    return SaveThroughTemporaryFile(
        m_strFilePath, [&bytes](CArchive& ar) { ar.Write(bytes.data(), UINT(bytes.size())); }, options);
}

void CLookupDataDoc::InitialiseLookupDataFile()
{
    DeleteContents();
    m_bLoadFailed = FALSE;
    // The result is not needed: the test below asks whether a file is there, whether it was just
    // seeded, was there already or is the program's only copy.
    SeedUserCopy();
    if (FileExists(m_strFilePath)) {
        // A failed open is not reported here. It leaves an empty document with m_bLoadFailed set,
        // which OnSaveDocument then refuses to write.
        OnOpenDocument(m_strFilePath);
        // Callers use IsModified to see whether the user changed anything, so the document must
        // start out unmodified.
        SetModifiedFlag(FALSE);
        return;
    }
    OnNewDocument();
    CStandardRecordSet* set = nullptr;
    // Goes round until a set is picked or the user agrees to go on without; answering No brings
    // the choice back.
    for (;;) {
        set = ChooseStandardRecordSet();
        if (set)
            break;
        if (AskCancelSetup())
            break;
    }
    if (set) {
        m_strSetName = set->m_strName;
        BOOL chosen = FALSE;
        for (;;) {
            chosen = set->ChooseOptions(this);
            if (chosen || AskCancelSetup())
                break;
        }
        if (chosen) {
            const LONG count = set->CountRows(this);
            CProgressWnd progress;
            // Either number is enough. Picking 300 rows of a set that holds 2500 shows the window,
            // with 300 as the total; 300 rows of a set of 1000 do not, and StepProgress then does
            // nothing.
            if (count > 500 || set->GetTotalRows() > 2000) {
                m_nTotal = count;
                m_nDone = 0;
                CString text;
                text.Format("~Initialising~ %s Data File - This is a one time only operation - please wait",
                            m_strTitleSingular.GetString());
                progress.Begin(nullptr, 103, nullptr, ExpandedTerms(text), count <= 1000 ? 8 : 92);
                m_pProgress = &progress;
            }
            // While this is set, NoteUserRecord does not mark the records as the user's own.
            m_bAddingStandardRecords = TRUE;
            BeginChanges(0);
            BOOL added = FALSE;
            try {
                added = set->AddRecords(this);
            } catch (...) {
                // The change bracket is closed and m_pProgress cleared before the exception goes
                // on, because progress is a local object and the pointer would outlive it.
                CommitChanges(FALSE, nullptr);
                m_bAddingStandardRecords = FALSE;
                m_pProgress = nullptr;
                progress.End();
                throw;
            }
            CommitChanges(added, nullptr);
            m_bAddingStandardRecords = FALSE;
            m_pProgress = nullptr;
            progress.End();
            // When nothing was added no database file is written, so the next start finds none and
            // offers the setup again.
            if (added)
                OnSaveDocument(m_strFilePath);
        }
        // Called whenever a set was picked, even if its options were cancelled or it added
        // nothing.
        OnStandardSetupDone();
    }
    SetModifiedFlag(FALSE);
}

BOOL CLookupDataDoc::AskCancelSetup()
{
    CString question;
    question.Format("Are you sure you want to cancel the %s setup? It is normally better for these to be "
                    "~initialised~.\n\nTo continue without ~initialising~ the %s, click Yes.\n\nTo go back and "
                    "set them up, click No.",
                    m_strPlural.GetString(), m_strPlural.GetString());
    // The text goes in as an argument, not as the format, so a percent sign in an expanded term is
    // shown as it is.
    return AskYesNoDefaultNo(nullptr, 0, "%s", ExpandedTerms(question).GetString());
}

// --- Standard record sets.

void CLookupDataDoc::AddStandardRecordSet(const char* name, CStandardRecordSet* set)
{
    if (!set)
        return;
    // The name is kept on the set itself, and the document holds only a pointer: the set must
    // outlive every document it is added to.
    set->m_strName = name ? name : "";
    m_standardSets.push_back(set);
}

CStandardRecordSet* CLookupDataDoc::ChooseStandardRecordSet()
{
    // A single set is taken without asking. Null means that there is no set or that the user
    // cancelled.
    if (m_standardSets.size() == 1)
        return m_standardSets.front();
    if (m_standardSets.empty())
        return nullptr;
    CStringArray names;
    for (CStandardRecordSet* set : m_standardSets)
        names.Add(set->m_strName);
    CString chosen;
    if (!ChooseOneName(names, chosen))
        return nullptr;
    return FindStandardRecordSet(chosen);
}

CStandardRecordSet* CLookupDataDoc::FindStandardRecordSet(const char* name) const
{
    const CString wanted(name ? name : "");
    for (CStandardRecordSet* set : m_standardSets)
        if (set->m_strName == wanted)
            return set;
    return nullptr;
}

void CLookupDataDoc::GetSpecialValues(CStringArray& values, int n, int fieldId, CStringArray& messages)
{
    values.RemoveAll();
    // One empty slot for each list: values[i] belongs to special list i + 1, and an empty slot
    // means that no record has been found yet.
    for (int i = 0; i < n; ++i)
        values.Add(CString());
    // The set the file was filled from goes first. Sets fill only slots that are still empty, so
    // its texts win over those of the other sets.
    CStandardRecordSet* named = FindStandardRecordSet(m_strSetName);
    if (named)
        named->FillSpecialValues(*this, values, fieldId);
    for (CStandardRecordSet* set : m_standardSets)
        if (set != named)
            set->FillSpecialValues(*this, values, fieldId);
    // Only one set adds the missing records: the named one, or the first when the stored name
    // matches none.
    CStandardRecordSet* adder = named ? named : (m_standardSets.empty() ? nullptr : m_standardSets.front());
    if (!adder)
        return;
    BeginChanges(0);
    BOOL added = FALSE;
    try {
        added = adder->AddSpecialRecords(*this, values, fieldId, messages);
    } catch (...) {
        CommitChanges(FALSE, nullptr);
        throw;
    }
    CommitChanges(added, nullptr);
    // The new records can bring new values into the value-list fields, so the used values are
    // gathered again.
    if (added) {
        OnSaveDocument(m_strFilePath);
        CollectUsedValues();
    }
}

void CLookupDataDoc::StepProgress()
{
    if (!m_pProgress)
        return;
    // Only shows the count; m_nDone is moved on by the code that adds the records.
    m_pProgress->SetRange(int(m_nDone), int(m_nTotal));
    m_pProgress->SetSubTextFmt("%d/%d", int(m_nDone), int(m_nTotal));
    m_pProgress->PumpMessages();
}

// --- The default record.

DWORD CLookupDataDoc::GetDefaultRecord() const
{
    // 0xFFFFF is the highest record number and kNoRecord is one above it, so the range test keeps
    // kNoRecord away from the register. A default record that has since been deleted also gives
    // kNoRecord.
    if (m_nDefaultRecord <= 0xFFFFF && m_register.IsAllocated(LONG(m_nDefaultRecord)))
        return m_nDefaultRecord;
    return kNoRecord;
}

// --- Value lists and used values.

int CLookupDataDoc::FindValueListPosition(int fieldId) const
{
    return m_valueListFields.IndexOf(fieldId);
}

CStringArray CLookupDataDoc::GetValueList(int fieldId) const
{
    const int position = FindValueListPosition(fieldId);
    CStringArray list;
    if (position >= 0)
        list.Copy(m_keptLists[std::size_t(position)]);
    return list;
}

void CLookupDataDoc::SetValueList(int fieldId, const CStringArray& list)
{
    const int position = FindValueListPosition(fieldId);
    if (position >= 0)
        m_keptLists[std::size_t(position)].Copy(list);
}

void CLookupDataDoc::AddToValueList(int fieldId, const CStringArray& texts)
{
    const int position = FindValueListPosition(fieldId);
    if (position < 0)
        return;
    CStringArray& list = m_keptLists[std::size_t(position)];
    list.Append(texts);
    // Sorting has to come first, since only neighbours are compared: Tan, Black, Tan becomes
    // Black, Tan, Tan and then Black, Tan.
    SortStringArray(&list, TRUE);
    RemoveAdjacentDuplicateStrings(list, TRUE);
}

BOOL CLookupDataDoc::AddToValueLists(int count, const LookupFieldRequest* requests)
{
    for (int i = 0; i < count && requests; ++i) {
        // A text given by pointer wins over the request's own. An empty text is skipped before its
        // field is looked at, so it cannot cause a FALSE.
        const CString text = requests[i].text ? *requests[i].text : requests[i].ownText;
        if (text.IsEmpty())
            continue;
        const int position = FindValueListPosition(requests[i].fieldId);
        if (position < 0)
            return FALSE;
        m_keptLists[std::size_t(position)].Add(text);
    }
    return TRUE;
}

void CLookupDataDoc::GetUsedValues(int fieldId, CStringArray& out, BOOL merge)
{
    out.RemoveAll();
    const int position = FindValueListPosition(fieldId);
    if (position < 0)
        return;
    for (const std::string& value : m_usedValues[std::size_t(position)])
        out.Add(CString(value.c_str()));
    if (merge)
        out.Append(m_keptLists[std::size_t(position)]);
    // The used values come from a set and hold no exact duplicates; repeats can come in with the
    // kept list, so they are removed only after a merge.
    SortStringArrayFolded(&out, FALSE);
    if (merge)
        RemoveAdjacentDuplicateStringsFolded(out, FALSE);
}

void CLookupDataDoc::AddUsedValue(int fieldId, const char* text)
{
    if (!text || !*text)
        return;
    const int position = FindValueListPosition(fieldId);
    if (position >= 0)
        m_usedValues[std::size_t(position)].insert(text);
}

void CLookupDataDoc::CollectUsedValues()
{
    for (auto& set : m_usedValues)
        set.clear();
    // FindNext gives the next allocated number at or after its argument, and kNoRecord or more
    // when there is none, which ends the loop.
    for (DWORD n = m_register.m_allocated.FindNext(0); n < kNoRecord; n = m_register.m_allocated.FindNext(n + 1)) {
        CRecord* record = m_register.GetRecord(LONG(n));
        if (!record)
            continue;
        for (int i = 0; i < m_valueListFields.GetCount(); ++i) {
            const int id = m_valueListFields.GetAt(i);
            const CFieldValue* value = record->PeekField(id);
            if (!value || !value->IsSet())
                continue;
            const CString text = record->GetFieldText(id);
            // i is already the position of the field, so the set is reached without the search
            // AddUsedValue makes.
            if (!text.IsEmpty())
                m_usedValues[std::size_t(i)].insert(text.GetString());
        }
    }
}

void CLookupDataDoc::NoteUserRecord(CRecord* record)
{
    if (!record)
        return;
    // Records from a standard set stay unmarked, but their values are noted below all the same.
    if (!m_bAddingStandardRecords)
        record->SetFlagField(kUserDefinedField, 1);
    for (int i = 0; i < m_valueListFields.GetCount(); ++i) {
        const int id = m_valueListFields.GetAt(i);
        const CFieldValue* value = record->PeekField(id);
        // Values are only added. A text that the change replaced stays among the used values until
        // CollectUsedValues builds them anew.
        if (value && value->IsSet())
            AddUsedValue(id, record->GetFieldText(id));
    }
}

void CLookupDataDoc::ResetLookupData()
{
    FreeContents();
    // The lists are emptied but the vector keeps its size, since its slots match the value-list
    // fields. The used values are left alone here.
    for (auto& list : m_keptLists)
        list.RemoveAll();
    m_nDefaultRecord = kNoRecord;
    m_strSetName.Empty();
}

const CFieldIdList& CLookupDataDoc::GetNameFieldIds()
{
    // A flag is tested rather than the count, so a table without name fields is walked only once.
    if (!m_bNameFieldsBuilt) {
        m_bNameFieldsBuilt = TRUE;
        for (const LookupFieldEntry* row = m_pLookupTable; row && row->fieldId != 0; ++row)
            if (row->flags & kLookupNameField)
                m_nameFields.Add(int(row->fieldId));
    }
    return m_nameFields;
}
