/*
 * Manages the life of an open database: it registers the document process-wide, builds its item
 * lists, empties and refills its contents, and wraps the register set's transactions, idle work
 * and settings. New and open both empty the document first, let the base class do its part, then
 * add built-in items and standard indexes. The body reader shares FreeContents with them and
 * reports an old body's conversion through m_bModifiedAfterOpen. View settings and index positions
 * go to the settings object when there is one, otherwise to the register set.
 */
#include "database/document/database_doc.h"
#include "store/registers/change_count.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "core/text/value_text.h"
#include "database/repair/database_repair.h"
#include "database/document/doc_settings.h"
#include "lists/items/title_highlight_style.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <ctime>

IMPLEMENT_DYNAMIC(CDatabaseDoc, CDocument)

namespace {

// A static inside the function is constructed on first use, so the list exists however early the
// first document is made.
std::vector<CDatabaseDoc*>& OpenDatabases()
{
    static std::vector<CDatabaseDoc*> docs;
    return docs;
}

CPrinterConfigCheck* g_pPrinterCheck = nullptr;
BOOL g_bResetPrinters = FALSE;

} // namespace

CPrinterConfigCheck* SetPrinterConfigCheck(CPrinterConfigCheck* check)
{
    CPrinterConfigCheck* previous = g_pPrinterCheck;
    g_pPrinterCheck = check;
    return previous;
}

void SetResetPrintersRequested(BOOL reset)
{
    g_bResetPrinters = reset;
}

BOOL IsResetPrintersRequested()
{
    return g_bResetPrinters;
}

// The order of the AddDocItemList calls is part of the file format: the body writes the lists by
// position and reads them back the same way. A version 0 body with its default count of 4 fills
// exactly these four. The raw pointers give typed access, while m_docItemLists owns the objects.
CDatabaseDoc::CDatabaseDoc()
{
    OpenDatabases().push_back(this);
    auto labels = std::make_unique<CLabelSheetTypeList>();
    auto printers = std::make_unique<CPrinterPaperConfigList>();
    auto styles = std::make_unique<CTextStyleList>();
    auto titles = std::make_unique<CTitleHighlightStyleList>();
    m_pLabelSheetTypes = labels.get();
    m_pPrinterPaperConfigs = printers.get();
    m_pTextStyles = styles.get();
    m_pTitleHighlightStyles = titles.get();
    AddDocItemList(labels.release());
    AddDocItemList(printers.release());
    AddDocItemList(styles.release());
    AddDocItemList(titles.release());
    m_navigation.SetHost(&m_navigationHost);
    MapNavigationCommands();
}

// The document leaves the open list before its members are destroyed, so a later walk of that list
// cannot reach freed item lists.
CDatabaseDoc::~CDatabaseDoc()
{
    m_pSettings.reset();
    auto& docs = OpenDatabases();
    const auto found = std::find(docs.begin(), docs.end(), this);
    if (found != docs.end())
        docs.erase(found);
}

const std::vector<CDatabaseDoc*>& CDatabaseDoc::GetOpenDatabases()
{
    return OpenDatabases();
}

// The stored index must equal the position in the register set, because settings and navigation
// address registers by that number.
int CDatabaseDoc::AddRegister(CRecordRegister* reg)
{
    const int position = CRegisterSet::AddRegister(reg);
    reg->m_nIndex = position;
    reg->m_pDocument = this;
    return position;
}

int CDatabaseDoc::AttachRegister(CRecordRegister& reg, const CFieldTable& table)
{
    const int position = AddRegister(&reg);
    reg.Attach(this, &table, position);
    return position;
}

void CDatabaseDoc::AddDocItemList(CDocItemList* list)
{
    if (!list)
        return;
    list->m_pOwner = this;
    m_docItemLists.emplace_back(list);
}

// Null for a position out of range is relied on by ReadBody, which then reads the surplus list
// into a temporary one and drops it.
CDocItemList* CDatabaseDoc::GetDocItemList(int i) const
{
    return i >= 0 && i < GetDocItemListCount() ? m_docItemLists[std::size_t(i)].get() : nullptr;
}

// Limits are set only on registers already added, so the subclass must add its registers first.
// Clearing the flag later leaves the marks at 100 and 50.
void CDatabaseDoc::SetImportSource(BOOL importSource)
{
    m_bImportSource = importSource;
    if (!importSource)
        return;
    for (int i = 0; i < GetRegisterCount(); ++i) {
        CRecordRegister* reg = GetRegister(i);
        reg->m_nHighWater = 100;
        reg->m_nLowWater = 50;
    }
}

// --- Contents.

void CDatabaseDoc::DeleteContents()
{
    CDocument::DeleteContents();
    FreeContents();
}

// Registers and lists are emptied but stay in place, so pointers to them remain valid. ReadBody
// calls this before reading and again on failure. m_bModernListForm and m_nVersion0ListCount are
// deliberately untouched: the first is set from the file header before ReadBody gets here, and a
// reset would lose it.
void CDatabaseDoc::FreeContents()
{
    for (int i = 0; i < GetRegisterCount(); ++i)
        GetRegister(i)->Reset();
    m_autoCompletionTerms.RemoveAll();
    m_nBulkChangeDepth = 0;
    m_nLastIdleSecond = 0;
    m_nFileSize = 0;
    m_nTotalRecords = 0;
    m_dwBodyFlags = 0;
    m_namedTexts.RemoveAll();
    m_bModifiedAfterOpen = 0;
    for (auto& list : m_docItemLists)
        list->RemoveAll();
    m_navigation.Clear();
}

void CDatabaseDoc::AddBuiltInContents()
{
    for (auto& list : m_docItemLists)
        list->FillDefaults(this);
    for (int i = 0; i < GetRegisterCount(); ++i)
        GetRegister(i)->AfterOpen();
}

void CDatabaseDoc::CreateStandardIndexes()
{
    for (int i = 0; i < GetRegisterCount(); ++i) {
        CRecordRegister* reg = GetRegister(i);
        if (reg->m_pPrototype)
            reg->m_pPrototype->CreateStandardIndexes(reg);
    }
}

BOOL CDatabaseDoc::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    UpdateViewsQuietly();
    const BOOL result = CDocument::OnNewDocument();
    m_navigation.m_current.m_nRegister = -1;
    // Built-in items are added after the base call, since CDocument::OnNewDocument empties the
    // document itself.
    AddBuiltInContents();
    CreateStandardIndexes();
    // Filling the lists and creating indexes may set the modified flag; a new database must start
    // unmodified.
    SetModifiedFlag(FALSE);
    return result;
}

BOOL CDatabaseDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    DeleteContents();
    UpdateViewsQuietly();
    const BOOL result = CDocument::OnOpenDocument(lpszPathName);
    // A failed open may leave partly read contents, which are dropped here. Unless the document is
    // an import source, it then still gets built-in items and standard indexes below, like a new
    // one.
    if (!result) {
        DeleteContents();
        UpdateViewsQuietly();
    }
    m_navigation.m_current.m_nRegister = -1;
    if (!m_bImportSource) {
        // This must come before AddBuiltInContents: a reset empties the configurations so that the
        // built-in ones can fill the list, and a check looks only at those the file brought.
        if (result && IsResetPrintersRequested())
            ResetPrinterConfigs();
        else if (result)
            CheckPrinterConfigs();
        AddBuiltInContents();
        CreateStandardIndexes();
    }
    // Applied after the base open, which clears the modified flag when it succeeds. Without this,
    // a converted old body would not be offered for saving.
    if (result && m_bModifiedAfterOpen)
        SetModifiedFlag(TRUE);
    return result;
}

void CDatabaseDoc::ResetPrinterConfigs()
{
    // The reset puts the built-in configurations in the place of the database's own.
    // Without built-in ones it would leave the database with none: its own stay, and the
    // user is told once that the switch did nothing.
    if (!HasDocItemDefaults(DocItemListKind::PrinterPaperConfigs)) {
        // With the request cleared, later opens take the ordinary check and this message does not
        // come up again.
        SetResetPrintersRequested(FALSE);
        InfoBox(nullptr, 0, "%s",
                "The printer/paper configurations were not reset: this version of the program has no standard "
                "printer/paper configurations to put in their place, so the database keeps its own.");
        CheckPrinterConfigs();
        return;
    }
    // The request stays set here, so further databases opened in the same run are reset too.
    m_pPrinterPaperConfigs->RemoveAll();
}

void CDatabaseDoc::CheckPrinterConfigs()
{
    if (!g_pPrinterCheck)
        return;
    CNamedStringMap& items = m_pPrinterPaperConfigs->m_settings;
    CStringArray names, repairs;
    CString name, settings;
    // The list's walk order: the names in the message keep it.
    for (POSITION pos = items.GetStartPosition(); pos;) {
        items.GetNextAssoc(pos, name, settings);
        BOOL valid = TRUE;
        CString repaired;
        // A configuration that does not load is passed over even though valid is still TRUE; only
        // one that loads and is reported invalid is collected.
        if (!g_pPrinterCheck->CheckConfig(settings, &valid, &repaired) || valid)
            continue;
        // Names and repaired texts share an index, and are written back only after the walk, so
        // the map does not change while it is being iterated.
        names.Add(name);
        repairs.Add(repaired);
    }
    if (names.GetSize() == 0)
        return;
    CString joined;
    for (int i = 0; i < names.GetSize(); ++i) {
        items.SetAt(names[i], repairs[i]);
        // The message format supplies the first dash, so names A and B join as "A\n- B" and show
        // as two dashed lines.
        if (i)
            joined += "\n- ";
        joined += names[i];
    }
    InfoBox(nullptr, 0,
            "The following printer/paper configuration(s) were found to be invalid:\n- %s.\n\nIf you are seeing "
            "this error message after transferring your database to a new computer, or after reinstalling "
            "Windows, probably what has happened is that your printer settings within ~AppName~ were "
            "specifically configured for the printer you were previously using.\n\nThe faulty printer "
            "configurations have all been reset to use the system default printer.",
            joined.GetString());
}

// The checksum object must outlive the whole Serialize call. Because Serialize is virtual, a
// header that a subclass puts around the body is covered by the same checksum, and the body finds
// this one instead of making its own.
void CDatabaseDoc::SerializeFile(CArchive& ar)
{
    if (ArchiveChecksum::Find(ar)) {
        Serialize(ar);
        return;
    }
    ArchiveChecksum checksum(ar);
    Serialize(ar);
}

void CDatabaseDoc::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    if (auto* db = dynamic_cast<CDatabaseException*>(e)) {
        CString text = db->GetMessageText(lpszPathName);
        // An empty text means there is nothing more to tell, as when the user declined the
        // conversion of an old body and has already been informed.
        if (text.IsEmpty())
            return;
        // What is wrong inside a damaged file says nothing of which file it is (a backup
        // being tested, a database named on the command line): the message names it.
        if (lpszPathName && *lpszPathName && text.Find(lpszPathName) < 0) {
            CString named;
            named.Format(bSaving ? "The file %s could not be saved." : "The file %s could not be opened.",
                         lpszPathName);
            text = named + "\n" + text;
        }
        // The text goes through "%s", so a percent sign in a file name is not taken for a format.
        ErrorBoxCaption(nullptr, GetFileTypeName(), "%s", text.GetString());
        return;
    }
    CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
}

// --- Modified flag and views.

void CDatabaseDoc::SetModifiedFlag(BOOL modified)
{
    // Each call with TRUE is counted, even when the document is already modified; clearing the
    // flag counts nothing.
    if (modified)
        CountRegisterSetChange(this);
    CDocument::SetModifiedFlag(modified);
}


// --- Counting and tagging.

int CDatabaseDoc::CountTaggedRecords() const
{
    int count = 0;
    for (int i = 0; i < GetRegisterCount(); ++i)
        count += GetRegister(i)->m_tagged.GetCount();
    return count;
}

void CDatabaseDoc::SetAllTagged(BOOL tagged)
{
    for (int i = 0; i < GetRegisterCount(); ++i)
        GetRegister(i)->TagAll(tagged);
}

// --- Bulk changes.

void CDatabaseDoc::BeginBulkChange()
{
    // Bulk changes nest: each begin needs its own end, and both the depth and the index update are
    // raised and lowered together.
    ++m_nBulkChangeDepth;
    BeginIndexUpdate();
}

void CDatabaseDoc::DetachChangedRecords()
{
    RemovePendingIndexEntries();
}

void CDatabaseDoc::EndBulkChange()
{
    // An end without a begin is ignored, which keeps the depth from going negative and the index
    // update from being ended too often.
    if (m_nBulkChangeDepth <= 0)
        return;
    --m_nBulkChangeDepth;
    EndIndexUpdate();
}

// --- Transactions.

void CDatabaseDoc::BeginChanges(DWORD mode)
{
    CDeferRedraw guard(this);
    CRegisterSet::BeginChanges(mode);
}

void CDatabaseDoc::CommitChanges(BOOL commit, CProgressWnd* progress)
{
    // The guard lives until the function returns, so redrawing stays deferred during the message
    // below as well.
    CDeferRedraw guard(this);
    m_nBackgroundCheckCursor = -1;
    CRegisterSet::CommitChanges(commit, progress);
    if (m_bFollowUpStopped)
        ErrorBox(nullptr, 0,
                 "The changes that this change led to in related records did not come to an end and were "
                 "stopped after %d rounds. The records changed so far have been kept.",
                 m_nLastFollowUpRounds);
}

// --- Idle.

LONGLONG CDatabaseDoc::GetCurrentSecond() const
{
    return LONGLONG(std::time(nullptr));
}

BOOL CDatabaseDoc::IdleProcess(LONG idleCount)
{
    if (idleCount > 0) {
        // With idle counts 1 and 2 in the same second, the first runs the steps and the second
        // returns FALSE. A count of 0 neither tests nor updates the stored second.
        const LONGLONG now = GetCurrentSecond();
        if (now == m_nLastIdleSecond)
            return FALSE;
        m_nLastIdleSecond = now;
    }
    BOOL worked = FALSE;
    // The loop does not stop at the first register that worked, so a busy register cannot starve
    // those after it.
    for (int i = 0; i < GetRegisterCount(); ++i)
        if (GetRegister(i)->IdleStep(int(idleCount)))
            worked = TRUE;
    return worked;
}

// --- What subclasses answer.

CFieldFormatList* CDatabaseDoc::GetFormatListForField(int)
{
    return nullptr;
}

CFieldFormatList* CDatabaseDoc::FindFormatListForField(int)
{
    return nullptr;
}

CString CDatabaseDoc::GetFileTypeName() const
{
    return CString();
}

// --- Settings.

void CDatabaseDoc::LoadDocSettings(const char* path)
{
    if (m_pSettings)
        m_pSettings->LoadSave(path, TRUE);
}

void CDatabaseDoc::SaveDocSettings()
{
    if (m_pSettings)
        m_pSettings->LoadSave(GetPathName(), FALSE);
}

void CDatabaseDoc::StoreIndexPosition(int reg, const char* indexName, LONG n)
{
    if (!m_pSettings) {
        CRegisterSet::StoreIndexPosition(reg, indexName, n);
        return;
    }
    // Any negative n is stored as kNoRecord. Loading returns that constant and not the original
    // negative number, so callers must test for it.
    m_pSettings->SetIndexPosition(reg, indexName, n < 0 ? CDocSettings::kNoRecord : DWORD(n));
}

LONG CDatabaseDoc::LoadIndexPosition(int reg, const char* indexName) const
{
    if (!m_pSettings)
        return CRegisterSet::LoadIndexPosition(reg, indexName);
    return LONG(m_pSettings->GetIndexPosition(reg, indexName));
}

void CDatabaseDoc::SetViewSetting(const char* list, int reg, const char* text)
{
    if (m_pSettings && list) {
        const CString name(list);
        if (name == "Indexes") {
            m_pSettings->SetIndexName(reg, text);
            return;
        }
        for (int kind = 0; kind < CDocSettings::kFormKinds; ++kind) {
            // The kind is a single digit, so kind 3 gives "Form_3"; kFormKinds must not exceed 10.
            // GetViewSetting builds the same names and must be changed together with this.
            const char formName[] = {'F', 'o', 'r', 'm', '_', char('0' + kind), 0};
            if (name == formName) {
                m_pSettings->SetFormName(reg, kind, text);
                return;
            }
        }
    }
    // Names that match neither pattern, a null list name and a document without settings all end
    // up here.
    CRegisterSet::SetViewSetting(list, reg, text);
}

CString CDatabaseDoc::GetViewSetting(const char* list, int reg) const
{
    if (m_pSettings && list) {
        const CString name(list);
        if (name == "Indexes")
            return m_pSettings->GetIndexName(reg);
        for (int kind = 0; kind < CDocSettings::kFormKinds; ++kind) {
            const char formName[] = {'F', 'o', 'r', 'm', '_', char('0' + kind), 0};
            if (name == formName)
                return m_pSettings->GetFormName(reg, kind);
        }
    }
    return CRegisterSet::GetViewSetting(list, reg);
}

BOOL CDatabaseDoc::RepairDatabase(BOOL automatic, BOOL* declined)
{
    return RunDatabaseRepair(*this, automatic, AfxGetMainWnd(), declined);
}

void CDatabaseDoc::ClearHistoryFields()
{
    RunClearHistoryFields(*this, AfxGetMainWnd());
}

COLORREF GetRecordNameColour(CRecordRegister* reg, LONG record)
{
    // Only the animal records (record type number 1) carry a title highlight style of
    // their own; the field is read without unpacking the record.
    constexpr int kTitleHighlightStyleField = 84;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    // The order matters: a null register leaves doc null and ends the test before reg is used, and
    // the record number is range-checked before IsAllocated sees it. The mask drops the top bit of
    // the type, so 0x81 also counts as type 1.
    if (!doc || !reg->m_pFieldTable || (reg->m_pFieldTable->m_byRecordType & 0x7F) != 1 || record < 0 ||
        DWORD(record) > kMaxRecordNumber || !reg->IsAllocated(record))
        return COLOUR_DEFAULT;
    CFieldRef ref;
    reg->GetRecordField(ref, record, kTitleHighlightStyleField, VariantCurrent);
    const CString style = ref.GetTextOr("");
    if (style.IsEmpty())
        return COLOUR_DEFAULT;
    return GetTitleHighlightColour(doc->GetTitleHighlightStyles().m_settings, style);
}
