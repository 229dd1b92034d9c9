#include "shell/main_database_doc.h"
#include "platform/docview/doc_release.h"
#include "shell/backup_restore.h"
#include "shell/genetics_services.h"
#include "shell/lookup_services.h"

#include "database/document/record_list_host.h"

#include "controls/option_select_dlg.h"
#include "core/desktop/shared_drawing.h"
#include "core/files/paths.h"
#include "core/storage/database_exception.h"
#include "database/document/record_list_host.h"
#include "database/formats/field_format_list.h"
#include "lists/items/name_only/contact_titles.h"
#include "lists/items/name_only/expense_income_types.h"
#include "lists/items/name_only/show_lists.h"
#include "lists/items/name_only/vaccination_types.h"
#include "lists/items/registering_body.h"
#include "lists/items/vat_code.h"
#include "shell/command_line.h"
#include "shell/commands/document_commands.h"
#include "shell/idle_processing.h"
#include "shell/main_app.h"
#include "shell/main_doc_settings.h"
#include "shell/main_frame.h"
#include "shell/object_transfer.h"
#include "shell/record_types.h"
#include "shell/sample_data.h"
#include "shell/sample_terms.h"
#include "shell/temp_save.h"
#include "shell/work_with_bar.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/preferences/pref_pages.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/picture_progress_wnd.h"
#include "ui/windows/splash_wnd.h"
#include "values/formats/field_formats.h"
#include "values/terms/stored_terminology.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <algorithm>
#include <optional>

IMPLEMENT_DYNCREATE(CMainDatabaseDoc, CDatabaseDoc)

namespace {

// What a database file holds, as one object to save: the document's body with its running
// checksum.
class CDocumentFileContent : public CObject {
public:
    explicit CDocumentFileContent(CDatabaseDoc& doc) : m_doc(doc) { }
    void Serialize(CArchive& ar) override { m_doc.SerializeFile(ar); }

private:
    CDatabaseDoc& m_doc;
};

constexpr UINT kNewDatabaseDialog = 410;
// The command that applies the database's saved view choices once its views exist.
constexpr UINT kApplyViewChoicesCommand = 33194;
// Configure > Highlight Styles.
constexpr UINT ID_CONFIGURE_HIGHLIGHT_STYLES = 35200;
constexpr UINT ID_CONFIGURE_PRINTER_CONFIGS = 33121;
constexpr UINT ID_CONFIGURE_TEXT_STYLES = 33125;
constexpr UINT ID_CONFIGURE_LABEL_SHEET_TYPES = 33114;
constexpr UINT ID_CONFIGURE_PREFERENCES = 33120;
constexpr UINT ID_CONFIGURE_BREEDS = 35189;
constexpr UINT ID_CONFIGURE_TITLES = 35201;

const char kBackupReminder[] =
    "This database has not been backed up for at least a week.\n\nIt is important to take regular backups to "
    "avoid loss of data e.g. as a result of hard drive failure.\n\nTo make a backup, select Backup from the "
    "File menu. Or, you can make backups of your database file(s) outside of the program. Please refer to "
    "the Databases chapter of the Reference Manual for further information.";

const char kOldVersionRebuildNotice[] =
    "This is a database written by an old version of Vellory, for which indexes will need to be rebuilt.\n\nThis "
    "may take many minutes.";
const char kOldBuildNotice[] =
    "This is a database written by an old version of Vellory.\n\nIt could take longer than normal to open this "
    "database as indexes may need to be rebuilt. If the database is large this could take many minutes - "
    "depending on the speed of your computer.";

} // namespace

CMainDatabaseDoc::CMainDatabaseDoc()
{
    m_storedTerms.InitHashTable(10);
    // The standard lists, in the order the file's body holds them after the four lists of
    // every database. A body of the oldest version stores no count: it holds the first
    // five of them.
    m_pExpenseTypes = new CExpenseTypeList();
    AddDocItemList(m_pExpenseTypes);
    m_pIncomeTypes = new CIncomeTypeList();
    AddDocItemList(m_pIncomeTypes);
    m_pVaccinationTypes = new CVaccinationTypeList();
    AddDocItemList(m_pVaccinationTypes);
    m_pVatCodes = new CVatCodeList();
    AddDocItemList(m_pVatCodes);
    m_pRegisteringBodies = new CRegisteringBodyList();
    AddDocItemList(m_pRegisteringBodies);
    m_nVersion0ListCount = GetDocItemListCount();
    m_pContactTitles = new CContactTitleList();
    AddDocItemList(m_pContactTitles);
    m_pPlacings = new CPlacingList();
    AddDocItemList(m_pPlacings);
    m_pClassTypes = new CClassTypeList();
    AddDocItemList(m_pClassTypes);
    m_pKindsOfShow = new CKindOfShowList();
    AddDocItemList(m_pKindsOfShow);
    m_pShowStatuses = new CShowStatusList();
    AddDocItemList(m_pShowStatuses);
    m_pPhoneFormats = AddFormatList(FIELD_FORMAT_PHONE);
    m_pAddressFormats = AddFormatList(FIELD_FORMAT_ADDRESS);
    m_pTextPedigreeFormats = AddFormatList(FIELD_FORMAT_TEXT_PEDIGREE);
    // Each register is tied to its record type's field table; a type the program is built
    // without has no register.
    for (int n = 0; n < kRegisterCount; ++n)
        if (CFieldTable* table = GetRecordTypeFieldTable(n))
            AttachRegister(m_registers[n], *table);
    m_pSettings = std::make_unique<CMainDocSettings>();
    // Autosave: the save, with the save dialog's title saying so when the database has no
    // name yet.
    MapCommand(ID_AUTOSAVE_DATABASE, [this] {
        const BOOL saved = AutosaveTitleFlag;
        AutosaveTitleFlag = TRUE;
        DoFileSave();
        AutosaveTitleFlag = saved;
    });
    // The one document stays with the main window: closing it leaves a new, empty database.
    UnmapCommand(ID_FILE_CLOSE);
    MapCommand(ID_FILE_CLOSE, [this] { CloseDatabase(); });
    MapCommand(kApplyViewChoicesCommand, [this] { ApplySavedViewChoices(); });
    // Backup, Restore and Test Backup, the Import and Export items, the Configure menu's
    // lists and the Go To menu.
    MapDocumentCommands(*this);
    // Configure > Breeds and Animal Titles: the lookup databases' manager dialogs.
    MapCommand(ID_CONFIGURE_BREEDS, [this] {
        if (GetLookupDatabaseServices().configureBreeds)
            GetLookupDatabaseServices().configureBreeds(this, AfxGetMainWnd());
    });
    MapCommand(ID_CONFIGURE_TITLES, [this] {
        if (GetLookupDatabaseServices().configureTitles)
            GetLookupDatabaseServices().configureTitles(this, AfxGetMainWnd());
    });
    // Configure > Highlight Styles: the organiser of the database's title highlight styles.
    // Configure > Registering Bodies: the organiser of the database's registering bodies.
    MapCommand(ID_CONFIGURE_REGISTERING_BODIES, [this] { m_pRegisteringBodies->RunEditor(this, nullptr, nullptr); });
    // Configure > Printer/Paper Configurations: the organiser of the database's configurations.
    MapCommand(ID_CONFIGURE_PRINTER_CONFIGS, [this] { GetPrinterPaperConfigs().RunEditor(this, nullptr, nullptr); });
    // Configure > Text Styles: the organiser of the database's text styles; what prints and
    // draws with them is shown again.
    MapCommand(ID_CONFIGURE_TEXT_STYLES, [this] {
        if (GetTextStyles().RunEditor(this, nullptr, nullptr))
            UpdateViewsQuietly();
    });
    // Configure > Advanced > Label Sheet Types: the organiser of the database's label sheets.
    MapCommand(ID_CONFIGURE_LABEL_SHEET_TYPES, [this] { GetLabelSheetTypes().RunEditor(this, nullptr, nullptr); });
    // Configure > Preferences: the preferences sheet; the views show what it changed.
    MapCommand(ID_CONFIGURE_PREFERENCES, [this] {
        CPrefSettingsSheet sheet(AfxGetMainWnd());
        if (sheet.DoModal() == IDOK)
            UpdateViewsQuietly();
    });
    MapCommand(ID_CONFIGURE_HIGHLIGHT_STYLES, [this] {
        if (GetTitleHighlightStyles().RunEditor(this, nullptr, nullptr))
            UpdateViewsQuietly();
    });
}

void CMainDatabaseDoc::ApplySavedViewChoices()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    auto* bar = frame ? dynamic_cast<CWorkWithBar*>(frame->GetLeftPane()) : nullptr;
    CMainDocSettings* settings = GetMainSettings();
    if (!bar || !settings)
        return;
    // A stored page the bar does not have selects nothing: the bar keeps its page.
    const int page = settings->m_nLastRecordTypePage;
    if (page >= 0 && page < bar->GetPageCount())
        bar->SelectPage(page);
    // Every list rebuilds its index choice at its next update, and its record type's pane
    // of forms shows the kind of form it showed last: the other pages first, the page shown
    // last.
    auto* right = dynamic_cast<CTabContainerWnd*>(frame->GetRightPane());
    for (int i = 0; i <= bar->GetPageCount(); ++i) {
        const int at = i < bar->GetPageCount() ? i : page;
        if (i < bar->GetPageCount() && i == page)
            continue;
        auto* list = dynamic_cast<CRecordListHost*>(bar->GetPageWnd(at));
        if (!list)
            continue;
        list->MarkIndexListChanged();
        CRecordRegister* reg = list->GetListRegister();
        const int pane = reg && right ? int(reg->m_nIndex) + 1 : -1;
        auto* views = pane > 0 && pane < right->GetPageCount()
            ? dynamic_cast<CTabContainerWnd*>(right->GetPageWnd(pane))
            : nullptr;
        const int view = views ? settings->GetDataView(int(reg->m_nIndex)) : -1;
        if (views && view >= 0 && view < views->GetPageCount() && views->GetCurrentPage() != view)
            views->SelectPage(view);
    }
    UpdateViewsQuietly();
}

CMainDatabaseDoc::~CMainDatabaseDoc()
{
    // The registers go before the base: nothing of theirs may be left open.
    ClosePagingFile();
}

namespace {

// The database owner's own details in letterheads, invoices and the web export: fields of
// the contact marked as the user's own.
struct OwnerDetailField {
    const char* global;
    const char* field;
};
const OwnerDetailField kOwnerDetailFields[] = {
    {"LicencedUserFullName", "FullName"},
    {"LicencedUserAddress", "Address"},
    {"LicencedUserPhone", "Phone"},
    {"LicencedUserFax", "Fax"},
    {"LicencedUserEmail", "Email"},
    {"LicencedUserWebsite", "Website"},
    {"LicencedUser1Email", "Email"},
    {"LicencedUser1Website", "Website"},
    // The home country, against which a label tells an address abroad.
    {"LicencedUserCountry", "Country"},
};

} // namespace

CString CMainDatabaseDoc::GetGlobalFieldValue(const char* name, const CStringArray& options, int flag)
{
    if (name && CString(name).CompareNoCase("VATNumber") == 0)
        return (flag & kExpandForMarkup) ? ProtectMarkupText(m_accounting.vatNumber) : m_accounting.vatNumber;
    for (const OwnerDetailField& owner : kOwnerDetailFields)
        if (name && CString(name).CompareNoCase(owner.global) == 0)
            return GetOwnerDetail(owner.field, options, flag);
    return CDatabaseDoc::GetGlobalFieldValue(name, options, flag);
}

LONG CMainDatabaseDoc::GetOwnerContact() const
{
    CRecordRegister* contacts = GetRegisterOfType(this, kRegContact);
    CRecordIndex* own = contacts ? contacts->GetIndex(kOwnerContactsIndex) : nullptr;
    if (!own || own->GetCount() == 0)
        return LONG(CRecord::kNoRecord);
    return LONG(own->GetAt(0));
}

CString CMainDatabaseDoc::GetOwnerDetail(const char* field, const CStringArray& options, int flag)
{
    const LONG owner = GetOwnerContact();
    CRecordRegister* contacts = GetRegisterOfType(this, kRegContact);
    if (owner == LONG(CRecord::kNoRecord) || !contacts)
        return CString();
    // The reference as a record template would name it, options and all.
    CString reference = field;
    for (int i = 0; i < options.GetSize(); ++i)
        reference += "," + options[i];
    CString out;
    contacts->FormatFieldReference(out, owner, reference, flag);
    return out;
}

CFieldFormatList* CMainDatabaseDoc::AddFormatList(int category)
{
    auto* list = new CFieldFormatList(category);
    AddDocItemList(list);
    return list;
}

CFieldFormatList* CMainDatabaseDoc::GetFormatListForField(int fieldId)
{
    return FindFormatListForField(fieldId);
}

CFieldFormatList* CMainDatabaseDoc::FindFormatListForField(int fieldId)
{
    constexpr int kAddressFormatField = 371;
    constexpr int kPhoneFormatField = 372;
    constexpr int kMobileFormatField = 374;
    if (fieldId == kAddressFormatField)
        return m_pAddressFormats;
    if (fieldId >= kPhoneFormatField && fieldId <= kMobileFormatField)
        return m_pPhoneFormats;
    return nullptr;
}

CMainDocSettings* CMainDatabaseDoc::GetMainSettings() const
{
    return static_cast<CMainDocSettings*>(GetSettings());
}

CString CMainDatabaseDoc::GetFileTypeName() const
{
    CString text;
    ExpandTerms("~Animal~ Database File", text);
    return text;
}

namespace {

// The main database as its idle step sees it.
class CMainDocIdleHost : public CDocumentIdleHost {
public:
    explicit CMainDocIdleHost(CMainDatabaseDoc& doc) : m_doc(doc) { }
    // The registers' own idle work, through the database document (at most once a second).
    BOOL BaseIdleProcess(LONG count) override { return m_doc.CDatabaseDoc::IdleProcess(count); }
    BOOL IsModified() override { return m_doc.IsModified(); }
    void SetModifiedFlag(BOOL modified) override { m_doc.SetModifiedFlag(modified); }
    int GetAutoSaveMinutes() override { return AutoSaveMinutes; }
    void SendAutosaveCommand() override
    {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_AUTOSAVE_DATABASE, 0);
    }
    // Never in the middle of a change or while a redraw waits: the indexes could be half
    // updated.
    BOOL MayCheckIndexes() override
    {
        return !MainCommandLine().m_bDisableCheck && !m_doc.IsRedrawDeferred() && !m_doc.m_bInChanges;
    }
    // One bounded piece of the register's check of its indexes (500 entries at most).
    BOOL CheckRegisterStep(int reg, BOOL& found) override
    {
        CRecordRegister* r = m_doc.GetRegister(reg);
        return r ? r->StepIndexCheck(&found) : FALSE;
    }
    BOOL BeginRegisterCheck(int reg) override
    {
        if (CRecordRegister* r = m_doc.GetRegister(reg))
            return r->ResetIndexCheck();
        return TRUE; // a record type the program is built without has nothing to check
    }
    void RepairDatabase() override
    {
        m_doc.RepairDatabase(TRUE);
        m_doc.m_bModifiedAfterOpen = TRUE;
    }
    std::time_t Now() override { return m_doc.m_clock ? m_doc.m_clock() : std::time(nullptr); }

private:
    CMainDatabaseDoc& m_doc;
};

} // namespace

BOOL CMainDatabaseDoc::DocumentIdleStep(LONG count)
{
    CMainDocIdleHost host(*this);
    return ::DocumentIdleStep(host, m_bAutosaveArmed, m_tAutosaveDue, m_nBackgroundCheckCursor, count);
}

BOOL CMainDatabaseDoc::IdleProcess(LONG idleCount)
{
    return IsSourceMode() ? CDatabaseDoc::IdleProcess(idleCount) : DocumentIdleStep(idleCount);
}

void CMainDatabaseDoc::ClearMainContents()
{
    m_accounting = AccountingSettings();
    m_bAutosaveArmed = FALSE;
    m_storedTerms.RemoveAll();
    m_bHasStoredTerms = FALSE;
}

void CMainDatabaseDoc::DeleteContents()
{
    CDatabaseDoc::DeleteContents();
    ClearMainContents();
}

void CMainDatabaseDoc::RestartAutosaveTimer()
{
    m_bAutosaveArmed = FALSE;
    m_tAutosaveDue = std::time(nullptr) + static_cast<std::time_t>(AutoSaveMinutes) * 60;
    m_bReplaceWithoutRotation = FALSE;
}

void CMainDatabaseDoc::Serialize(CArchive& ar)
{
    MainFileHeader header;
    if (ar.IsStoring()) {
        header.accounting = m_accounting;
        header.optionA = static_cast<BYTE>(m_nHeaderOptionA);
        header.optionB = static_cast<BYTE>(m_nHeaderOptionB);
        header.hasStoredTerms = m_bHasStoredTerms;
        WriteMainFileHeader(ar, header);
        if (m_bHasStoredTerms)
            m_storedTerms = header.storedTerms; // the words of the moment, as written
        CDatabaseDoc::Serialize(ar);
        return;
    }
    ClearMainContents();
    ReadMainFileHeader(ar, header);
    m_accounting = header.accounting;
    m_nHeaderOptionA = header.optionA;
    m_nHeaderOptionB = header.optionB;
    m_bHasStoredTerms = header.hasStoredTerms;
    m_storedTerms = header.storedTerms;
    // The body's older lists are read in the form the header's version says.
    m_bModernListForm = header.objectSchema >= 1;
    CDatabaseDoc::Serialize(ar);
    // An older file is converted or repaired only when it is opened to work on; a file read
    // for another purpose is read as it stands.
    m_loadConversion =
        IsSourceMode() ? MainFileConversion() : ConversionForMainFile(header.formatVersion, header.buildNumber);
    ConvertOlderFile(m_loadConversion);
}

void CMainDatabaseDoc::ConvertOlderFile(const MainFileConversion& conversion)
{
    if (conversion.rebuildIndexes) {
        InfoBox(nullptr, 0, "%s", kOldVersionRebuildNotice);
        // The open builds the standard indexes again; the user's own are gone with the
        // order the old program kept them in.
        for (int n = 0; n < GetRegisterCount(); ++n)
            GetRegister(n)->DeleteAllIndexes();
        m_bModifiedAfterOpen = TRUE;
    } else if (conversion.oldBuildNotice) {
        InfoBox(nullptr, 0, "%s", kOldBuildNotice);
        if (CWnd* main = AfxGetMainWnd()) {
            UpdateViewsQuietly();
            main->UpdateWindow();
        }
        m_bModifiedAfterOpen = TRUE;
    }
    if (conversion.checkAndRepair) {
        BOOL declined = FALSE;
        RepairDatabase(TRUE, &declined);
        if (declined) {
            // The user has been told the file stays as it is; the open fails quietly.
            ClearMainContents();
            FreeContents();
            ThrowDatabaseException(kDatabaseErrorSilent, 0);
        }
        m_bModifiedAfterOpen = TRUE;
    }
    if (conversion.clearSortKeyCaches) {
        // The sort keys an older program kept with an index are never taken over (the
        // reader passes over them); every row's keys count as stale and are made again when
        // a list needs them, and the next save writes the index without them.
        for (int n = 0; n < GetRegisterCount(); ++n)
            for (const auto& index : GetRegister(n)->m_indexes)
                index->m_nFirstStaleRow = 0;
        m_bModifiedAfterOpen = TRUE;
    }
}

// The breed and title databases a database's records look values up in (each opens only
// when it is not open yet). A file read for another purpose needs neither.
void CMainDatabaseDoc::OpenLookupDatabasesIfClosed()
{
    if (GetLookupDatabaseServices().openDatabases)
        GetLookupDatabaseServices().openDatabases();
}

BOOL CMainDatabaseDoc::OnNewDocument()
{
    // The settings of the database being left, under its own name.
    SaveDocSettings();
    OpenLookupDatabasesIfClosed();
    NotifyGeneticsDatabaseStarted();
    DeleteContents();
    SetModifiedFlag(FALSE);
    UpdateViewsQuietly();

    BeginWaitCursor();
    const BOOL result = CDatabaseDoc::OnNewDocument();
    EndWaitCursor();

    // Sample data or an empty database; Cancel still makes the new database. The question
    // is asked only when some record type has sample records to add: offered without any,
    // "Create sample data" would make the same empty database as its alternative.
    BOOL wantSample = FALSE;
    if (AnyRecordTypeHasSampleRecords()) {
        COptionSelectDlg ask(kNewDatabaseDialog);
        ask.m_nSelected = 0;
        wantSample = ask.DoModal() == IDOK && ask.m_nSelected == 0;
    }

    SetModifiedFlag(FALSE);
    if (CMainDocSettings* settings = GetMainSettings())
        settings->Reset();
    if (wantSample)
        AddSampleData();
    RestartAutosaveTimer();

    UpdateViewsQuietly();
    POSITION pos = GetFirstViewPosition();
    if (CView* view = pos ? GetNextView(pos) : nullptr)
        view->PostMessage(WM_COMMAND, kApplyViewChoicesCommand, 0);
    return result;
}

BOOL CMainDatabaseDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    const BOOL source = IsSourceMode();
    if (!source) {
        SaveDocSettings();
        OpenLookupDatabasesIfClosed();
        NotifyGeneticsDatabaseStarted();
    }
    m_loadConversion = MainFileConversion();

    // A progress window while the file is read, unless the splash window is up or the file
    // is read for another purpose. The progress window is built only when it shows: building
    // any of the program's windows closes the splash, which stays up while the start-up
    // database opens.
    std::optional<CProgressWnd> progress;
    if (!source && !IsSplashWindowVisible()) {
        CString name;
        SplitPathParts(lpszPathName, nullptr, &name);
        CString text;
        text.Format("Opening Database%s...", name.IsEmpty() ? "" : (" " + name).GetString());
        progress.emplace();
        progress->m_nWidth = GetPictureProgressWidth();
        progress->Begin(nullptr, IDI_PROGRESS, nullptr, text, PWO_ICON);
    }
    // What a save stopped dead left beside the database goes before it is read.
    if (!source) {
        CString folder;
        SplitPathParts(lpszPathName, &folder, nullptr);
        RemoveLeftoverSaveFiles(folder);
    }
    // A file refused leaves an empty database in its place, with the built-in lists and the
    // standard indexes a new one has (the database's own open puts them back).
    const BOOL loaded = CDatabaseDoc::OnOpenDocument(lpszPathName);
    if (progress)
        progress->End();

    if (!source) {
        if (CMainDocSettings* settings = GetMainSettings()) {
            if (loaded)
                LoadDocSettings(lpszPathName);
            else
                settings->Reset();
        }
        if (!loaded) {
            // The database that was open is gone whatever kept the new one from opening (a
            // file that cannot be opened at all is refused before this, the open database
            // left as it was), so the document lets go of its file: the caption says
            // "untitled", a Save asks for a name rather than writing the empty database over
            // that file, and the default settings are never stored under its name.
            VlLetGoOfDocumentFile(*this);
        }
        UpdateViewsQuietly();
        POSITION pos = GetFirstViewPosition();
        if (CView* view = pos ? GetNextView(pos) : nullptr)
            view->PostMessage(WM_COMMAND, kApplyViewChoicesCommand, 0);
    }
    RestartAutosaveTimer();
    if (loaded && !source && m_bHasStoredTerms)
        ApplyDatabaseTerminology(m_storedTerms);
    return loaded;
}

BOOL CMainDatabaseDoc::OnSaveDocument(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return FALSE;
    SaveOptions options;
    options.earlierVersions = EarlierVersionsPreference();
    options.replaceWithoutRotation = m_bReplaceWithoutRotation != FALSE;
    // The database is written into the new file beside the old one behind a progress bar
    // of the bytes written; only a whole file takes the old one's place.
    const CString path = lpszPathName;
    CDocumentFileContent content(*this);
    const BOOL saved = SaveThroughTemporaryFile(
        lpszPathName,
        [&path, &content](CFile& file) { return SaveObjectFile(path, path, &content, &file, nullptr, FALSE) != FALSE; },
        options);
    if (!saved)
        return FALSE;
    SetModifiedFlag(FALSE);
    // A save made by the autosave replaces the file from now on, until the next New or
    // Open: the earlier versions keep what the user saved before the autosaves began.
    if (AutosaveTitleFlag)
        m_bReplaceWithoutRotation = TRUE;
    CheckBackupReminder();
    return TRUE;
}

void CMainDatabaseDoc::CheckBackupReminder()
{
    CMainDocSettings* settings = GetMainSettings();
    if (!settings)
        return;
    DateValue& last = settings->m_dateLastBackup;
    if (!last.IsGiven()) {
        last.SetToday();
        return;
    }
    DateValue due = last;
    due.AddDays(8);
    if (due.IsBeforeToday()) {
        InfoBox("BackupReminder", 0, "%s", kBackupReminder);
        last.AddDays(2);
    }
}

void CMainDatabaseDoc::OnCloseDocument()
{
    SaveDocSettings();
    CDatabaseDoc::OnCloseDocument();
}

void CMainDatabaseDoc::CloseDatabase()
{
    if (!SaveModified())
        return;
    // Saved, or the changes given up: the new database must not ask again.
    SetModifiedFlag(FALSE);
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}

void CMainDatabaseDoc::AddSampleData()
{
    CNamedStringMap map;
    map.InitHashTable(kSampleMapBuckets);
    DateValue today;
    today.SetToday();
    AddSampleYears(map, today.year);
    AddSampleContactValues(map, SampleContactSetForLocale());
    // The breed and title databases' terms next (their sample entries, added to them when
    // missing; the user is told which): the shell's own words only fill what they leave out.
    CStringArray added;
    if (GetLookupDatabaseServices().addSampleEntries)
        GetLookupDatabaseServices().addSampleEntries(map, added);
    AddSampleTerms(map);

    // Sample records are a bulk change: they offer no follow-up records.
    BeginChanges(kChangeBulk);
    for (int n = 0; n < kRegisterCount; ++n)
        AddRecordTypeSampleRecords(n, *this, map);
    CommitChanges(TRUE);

    const CString note = SampleEntriesNote(added);
    if (!note.IsEmpty())
        InfoBox(nullptr, 0, "%s", note.GetString());
}
