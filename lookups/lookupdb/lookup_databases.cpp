/*
 * Keeps the one open instance of the breed database and of the title database, and carries out
 * changes to them. A change is never made in the open instance: MakeFresh reads the file into a
 * second document, the dialog or the update works on that, and ReplaceOpenInstance saves it and
 * puts it in place of the open one. If a step fails, the fresh document is dropped and the open
 * one stays. InstallLookupDatabaseServices hands these functions to the shell, which has to
 * register the record types before it opens the databases.
 */
#include "lookups/lookupdb/lookup_databases.h"

#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_manager_dlg.h"
#include "lookups/lookupdb/sample_terms.h"
#include "lookups/lookupdb/selector_list.h"
#include "lookups/lookupdb/standard_records.h"
#include "lookups/lookupdb/title_record.h"
#include "shell/command_line.h"
#include "shell/lookup_services.h"
#include "shell/temp_save.h"
#include "store/changes/records_from_texts.h"
#include "store/fields/field_id_list.h"
#include "store/records/record.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <memory>
#include <vector>

// Dynamic creation uses the constructor without arguments, which takes the standard folders and
// not those named through SetLookupDatabaseFolders.
IMPLEMENT_DYNCREATE(CBreedDatabaseDoc, CLookupDataDoc)
IMPLEMENT_DYNCREATE(CTitleDatabaseDoc, CLookupDataDoc)

CBreedDatabaseDoc* g_breedDatabase = nullptr;
// Both pointers are null while their database is closed, and every successful change deletes the
// old instance. Code elsewhere should read the pointer anew each time and not keep a copy of it.
CTitleDatabaseDoc* g_titleDatabase = nullptr;

namespace {

// Used only while g_foldersSet is TRUE; otherwise the documents find their own folders.
CString g_programFolder;
CString g_userFolder;
BOOL g_foldersSet = FALSE;

CStandardBreedSet& StandardBreeds()
{
    // Built on the first call and shared by all breed documents, which keep a plain pointer to it;
    // as a static it outlives the fresh copies that come and go.
    static CStandardBreedSet set;
    return set;
}

CStandardTitleSet& StandardTitles()
{
    static CStandardTitleSet set;
    return set;
}

// Saves the fresh instance over the file and makes it the open one; FALSE (the open
// instance kept) when the file could not be written, for example because the fresh
// instance never loaded it.
template <typename Doc> BOOL ReplaceOpenInstance(std::unique_ptr<Doc>& fresh, Doc*& open)
{
    const CString path = fresh->GetFilePath();
    // The path is set before the save because OnSaveDocument files the settings under the
    // document's own path. FALSE keeps the file off the recent files list.
    fresh->SetPathName(path, FALSE);
    // The save comes before the delete, so a failed write leaves the open instance untouched. The
    // caller then still owns fresh and drops it.
    if (!fresh->OnSaveDocument(path))
        return FALSE;
    delete open;
    // From here fresh is empty; callers must not use it after a TRUE.
    open = fresh.release();
    // Loading a file does not gather the used values, so the new instance has to do it before its
    // lists are asked for.
    open->CollectUsedValues();
    return TRUE;
}

template <typename Doc> std::unique_ptr<Doc> MakeFresh()
{
    // Reads the file as it stands on disk. Where no file exists yet, this is also where seeding or
    // the setup questions take place. A file that does not load still gives a document, but one
    // that refuses to be saved, so the trouble shows in ReplaceOpenInstance.
    std::unique_ptr<Doc> doc =
        g_foldersSet ? std::make_unique<Doc>(g_programFolder, g_userFolder) : std::make_unique<Doc>();
    doc->InitialiseLookupDataFile();
    return doc;
}

void ReportFailedUpdate(const char* term)
{
    // The term comes with its tildes, such as "~breed~", and is expanded here.
    ErrorBox(nullptr, 0, "Failed to update %s database", ExpandedTerms(term).GetString());
}

// The words between tildes are terms; ConfigureBreeds passes the text through ExpandedTerms before
// it is shown.
constexpr const char* kConfigureBreedsMessage =
    "The ~breed~ database contains a separate record for each 'standard' ~breed~. Each record specifies the values "
    "for all ~breed~-related fields for that ~breed~. The sole purpose of the ~breed~ database is to simply store "
    "information about standard ~breeds~ so you can quickly select from it when you set up the ~breed~ for "
    "~aanimal~.\n\nThe Configure ~Breeds~ window shows a list of the standard ~breeds~ at the top. Beneath this is a "
    "box that displays the details of the currently selected ~breed~ in the list. To update any one of the standard "
    "~breeds~, simply select it in the list and then click the Update button. To add a new ~breed~, click the Add "
    "button.\n\nYou can also ~customise~ the lists of standard values for the ~breed~ fields - i.e. the lists that "
    "you see in the ~Breed~ tab of the ~Animal~ Details window when you click on the arrows beside the fields. To "
    "~customise~ these lists, click the Edit Field Lists button.\n\nFinally, please note that the list of ~breeds~ "
    "you see when you click the Select From Standard ~Breeds~ button in the ~Breed~ tab of the ~Animal~ Details "
    "window is not necessarily simply a list of all ~breeds~ in the ~breed~ database. Its actually a list that you "
    "can ~customise~ separately - you can control:\n(a) which ~breeds~ are shown in this list;\n(b) the order in "
    "which they are listed; and\n(c) which fields are displayed in the list.\n\nTo ~customise~ this list, click the "
    "More button and then select Configure Selector List.";

} // namespace

// --- The documents.

CString BreedDatabaseFileName()
{
    return CString(kBreedDatabaseBaseName) + ".dat";
}

CString TitleDatabaseFileName()
{
    return CString(kAnimalTitleDatabaseBaseName) + ".dat";
}

CBreedDatabaseDoc::CBreedDatabaseDoc()
    : CLookupDataDoc(GetBreedFieldTable(), BreedDatabaseFileName(), kBreedLookupTable, kBreedGroup)
{
    // The set is added before InitialiseLookupDataFile can run; without it a first start would
    // have nothing to offer for the setup.
    AddStandardRecordSet("Standard", &StandardBreeds());
}

CBreedDatabaseDoc::CBreedDatabaseDoc(const char* programFolder, const char* userFolder)
    : CLookupDataDoc(GetBreedFieldTable(), BreedDatabaseFileName(), kBreedLookupTable, kBreedGroup, programFolder,
                     userFolder)
{
    AddStandardRecordSet("Standard", &StandardBreeds());
}

CSelectorListSheet* CBreedDatabaseDoc::CreateSelectorListSheet(CWnd* parent)
{
    return CreateBreedSelectorListSheet(parent);
}

const CFieldIdList& CBreedDatabaseDoc::GetGenotypeFieldIds()
{
    // Built on the first call and kept. The rows are taken in table order, and the reference stays
    // good only as long as this document does.
    if (m_genotypeFields.GetCount() == 0)
        for (const LookupFieldEntry* row = m_pLookupTable; row && row->fieldId != 0; ++row)
            if (row->flags & kLookupGenotype)
                m_genotypeFields.Add(int(row->fieldId));
    return m_genotypeFields;
}

CTitleDatabaseDoc::CTitleDatabaseDoc()
    : CLookupDataDoc(GetTitleFieldTable(), TitleDatabaseFileName(), kTitleLookupTable, kTitleFull)
{
    AddStandardRecordSet("Standard", &StandardTitles());
}

CTitleDatabaseDoc::CTitleDatabaseDoc(const char* programFolder, const char* userFolder)
    : CLookupDataDoc(GetTitleFieldTable(), TitleDatabaseFileName(), kTitleLookupTable, kTitleFull, programFolder,
                     userFolder)
{
    AddStandardRecordSet("Standard", &StandardTitles());
}

CSelectorListSheet* CTitleDatabaseDoc::CreateSelectorListSheet(CWnd* parent)
{
    return CreateTitleSelectorListSheet(parent);
}

void CTitleDatabaseDoc::PrepareNewRecord(CRecord* record)
{
    // Gives a new title a highlight style from the start, so the field is not left unset.
    if (record)
        record->SetText(kTitleHighlightStyle, "Default");
}

// --- The open instances.

void SetLookupDatabaseFolders(const char* programFolder, const char* userFolder)
{
    g_programFolder = programFolder ? programFolder : "";
    g_userFolder = userFolder ? userFolder : "";
    // One folder is enough to switch to the named ones. With only the program folder given, its
    // copy is the single file and is read but never saved. Documents that already exist keep their
    // paths, so this has to come before the databases are opened.
    g_foldersSet = !g_programFolder.IsEmpty() || !g_userFolder.IsEmpty();
}

void OpenBreedDatabase()
{
    // A second call keeps the open instance; to read the file again, the database must be closed
    // first.
    if (g_breedDatabase)
        return;
    // The global takes over ownership, which ends in CloseBreedDatabase or ReplaceOpenInstance.
    g_breedDatabase = MakeFresh<CBreedDatabaseDoc>().release();
    g_breedDatabase->CollectUsedValues();
}

void CloseBreedDatabase()
{
    // Nothing is saved on closing, as changes are written when they are made. Closing twice does
    // no harm, because deleting null does nothing.
    delete g_breedDatabase;
    g_breedDatabase = nullptr;
}

void OpenTitleDatabase()
{
    if (g_titleDatabase)
        return;
    g_titleDatabase = MakeFresh<CTitleDatabaseDoc>().release();
}

void CloseTitleDatabase()
{
    delete g_titleDatabase;
    g_titleDatabase = nullptr;
}

// --- Changes through the dialogs.

void ConfigureBreeds(CDatabaseDoc* context, CWnd* parent)
{
    // The dialog edits this copy, so a cancel needs no undo: the copy is dropped and the open
    // database never saw the changes.
    std::unique_ptr<CBreedDatabaseDoc> fresh = MakeFresh<CBreedDatabaseDoc>();
    BOOL ok = FALSE;
    {
        // The inner block ends the dialog, which points into the fresh document, before that
        // document is swapped in or dropped.
        CLookupDataManagerDlg dlg(context, IDD_CONFIGURE_BREEDS, parent);
        dlg.m_pDoc = fresh.get();
        dlg.m_pRegister = &fresh->m_register;
        dlg.m_bHasValueLists = TRUE;
        dlg.m_bHasDefaultRecord = TRUE;
        dlg.m_strDeletePromptKey = "PromptConfirmDeleteBreed";
        // The introduction is left out during an installation run.
        if (!MainCommandLine().m_bInstall)
            dlg.SetPendingMessage(ExpandedTerms(kConfigureBreedsMessage), "PromptConfigureBreeds");
        ok = dlg.DoModal() == IDOK;
    }
    // InitialiseLookupDataFile clears the modified flag, so it is set here only if something
    // changed in the dialog. OK without a change leaves the file unwritten.
    if (!ok || !fresh->IsModified())
        return;
    if (!ReplaceOpenInstance(fresh, g_breedDatabase))
        ReportFailedUpdate("~breed~");
}

void ConfigureTitles(CDatabaseDoc* context, CWnd* parent)
{
    std::unique_ptr<CTitleDatabaseDoc> fresh = MakeFresh<CTitleDatabaseDoc>();
    BOOL ok = FALSE;
    {
        // Works as for the breeds, but the settings for value lists and a default record are not
        // switched on.
        CLookupDataManagerDlg dlg(context, IDD_CONFIGURE_TITLES, parent);
        dlg.m_pDoc = fresh.get();
        dlg.m_pRegister = &fresh->m_register;
        dlg.m_strDeletePromptKey = "PromptConfirmDeleteTitle";
        ok = dlg.DoModal() == IDOK;
    }
    if (!ok || !fresh->IsModified())
        return;
    if (!ReplaceOpenInstance(fresh, g_titleDatabase))
        ReportFailedUpdate("~animaltitle~");
}

void ConfigureBreedSelectorList(CDatabaseDoc* /*context*/, CWnd* parent)
{
    std::unique_ptr<CBreedDatabaseDoc> fresh = MakeFresh<CBreedDatabaseDoc>();
    // Declared after fresh, so on an early return the sheet goes before the document it points to.
    std::unique_ptr<CSelectorListSheet> sheet(fresh->CreateSelectorListSheet(parent));
    if (!sheet)
        return;
    sheet->m_pDoc = fresh.get();
    const BOOL ok = sheet->DoModal() == IDOK;
    // The sheet holds a pointer to the document, so it is destroyed before the document is dropped
    // or becomes the open one.
    sheet.reset();
    if (!ok || !fresh->IsModified())
        return;
    if (!ReplaceOpenInstance(fresh, g_breedDatabase))
        ReportFailedUpdate("~breed~");
}

// --- Direct updates.

BOOL UpdateBreedRecordFields(const char* fullName, int count, const LookupFieldRequest* requests)
{
    std::unique_ptr<CBreedDatabaseDoc> fresh = MakeFresh<CBreedDatabaseDoc>();
    // The file is saved only if the record was updated. A failure in either half gives the same
    // message and leaves the file and the open instance as they were.
    if (UpdateLookupRecord(*fresh, kBreedFullName, fullName, count, requests) &&
        ReplaceOpenInstance(fresh, g_breedDatabase))
        return TRUE;
    ReportFailedUpdate("~breed~");
    return FALSE;
}

BOOL AddBreedRecord(const char* fullName, const char* shortName, int count, const LookupFieldRequest* requests)
{
    std::unique_ptr<CBreedDatabaseDoc> fresh = MakeFresh<CBreedDatabaseDoc>();
    // The two names come first and the caller's fields after them: with a count of 3 there are 5
    // requests, the caller's at 2 to 4. A negative count is taken as 0.
    std::vector<LookupFieldRequest> all(std::size_t(2 + (count > 0 ? count : 0)));
    InitLookupFieldRequest(all[0], kBreedFullName, nullptr);
    all[0].ownText = fullName ? fullName : "";
    InitLookupFieldRequest(all[1], kBreedShortName, nullptr);
    all[1].ownText = shortName ? shortName : "";
    for (int i = 0; i < count; ++i) {
        InitLookupFieldRequest(all[std::size_t(i) + 2], requests[i].fieldId, nullptr);
        // The caller may give a text by pointer or in ownText, and the pointer wins. Either way
        // the new request gets its own text.
        all[std::size_t(i) + 2].ownText = requests[i].text ? *requests[i].text : requests[i].ownText;
    }
    if (AddLookupRecord(*fresh, int(all.size()), all.data()) && ReplaceOpenInstance(fresh, g_breedDatabase))
        return TRUE;
    ReportFailedUpdate("~breed~");
    return FALSE;
}

BOOL AddToBreedValueLists(int count, const LookupFieldRequest* requests)
{
    std::unique_ptr<CBreedDatabaseDoc> fresh = MakeFresh<CBreedDatabaseDoc>();
    // AddToValueLists stops at the first field without a list and keeps the texts before it, but
    // those are only in the fresh copy. The file therefore gets all the texts or none.
    if (fresh->AddToValueLists(count, requests) && ReplaceOpenInstance(fresh, g_breedDatabase))
        return TRUE;
    ReportFailedUpdate("~breed~");
    return FALSE;
}

BOOL AddTitleRecord(const char* fullTitle, const char* shortTitle, int count, const TitleFieldPair* pairs)
{
    std::unique_ptr<CTitleDatabaseDoc> fresh = MakeFresh<CTitleDatabaseDoc>();
    std::vector<LookupFieldRequest> all(std::size_t(2 + (count > 0 ? count : 0)));
    InitLookupFieldRequest(all[0], kTitleFull, nullptr);
    all[0].ownText = fullTitle ? fullTitle : "";
    InitLookupFieldRequest(all[1], kTitleShort, nullptr);
    all[1].ownText = shortTitle ? shortTitle : "";
    for (int i = 0; i < count; ++i) {
        InitLookupFieldRequest(all[std::size_t(i) + 2], pairs[i].fieldId, nullptr);
        // A pair without a text still makes a request, with an empty text.
        all[std::size_t(i) + 2].ownText = pairs[i].text ? pairs[i].text : "";
    }
    if (AddLookupRecord(*fresh, int(all.size()), all.data()) && ReplaceOpenInstance(fresh, g_titleDatabase))
        return TRUE;
    ReportFailedUpdate("~animaltitle~");
    return FALSE;
}

BOOL AddTitleRecords(const std::vector<NewTitle>& titles)
{
    // With nothing to add, no file is read or written and the call counts as a success.
    if (titles.empty())
        return TRUE;
    std::unique_ptr<CTitleDatabaseDoc> fresh = MakeFresh<CTitleDatabaseDoc>();
    // All titles go into one fresh copy that is saved once at the end. If the third of five fails,
    // the first two are dropped with the copy and the file gains none.
    BOOL added = TRUE;
    for (const NewTitle& title : titles) {
        LookupFieldRequest requests[3];
        const int fields[3] = {kTitleFull, kTitleShort, kTitleHighlightStyle};
        // Runs in step with fields: texts[i] is the text for fields[i].
        const CString* texts[3] = {&title.full, &title.shortForm, &title.style};
        for (int i = 0; i < 3; ++i) {
            InitLookupFieldRequest(requests[i], fields[i], nullptr);
            requests[i].ownText = *texts[i];
        }
        if (!AddLookupRecord(*fresh, 3, requests)) {
            added = FALSE;
            break;
        }
    }
    if (added && ReplaceOpenInstance(fresh, g_titleDatabase))
        return TRUE;
    ReportFailedUpdate("~animaltitle~");
    return FALSE;
}

// --- The shell's part.

namespace {

void RegisterLookupRecordTypes()
{
    // The document constructors take the field tables these calls fill, so this has to run before
    // a database is opened.
    RegisterBreedRecordType();
    RegisterTitleRecordType();
}

void OpenLookupDatabases()
{
    OpenBreedDatabase();
    OpenTitleDatabase();
}

void CloseLookupDatabases()
{
    CloseBreedDatabase();
    CloseTitleDatabase();
}

// A document of the database, not yet attached to any file.
template <typename Doc> std::unique_ptr<Doc> MakeUnopened()
{
    // Without InitialiseLookupDataFile nothing is opened, seeded or asked; the document only knows
    // its paths.
    return g_foldersSet ? std::make_unique<Doc>(g_programFolder, g_userFolder) : std::make_unique<Doc>();
}

CString LookupDatabaseFilePath(int which)
{
    // A closed database is answered by a short-lived document, whose path is copied into the
    // result before it is destroyed. The path says nothing about whether the file exists.
    if (which == kLookupBreeds)
        return g_breedDatabase ? g_breedDatabase->GetFilePath() : MakeUnopened<CBreedDatabaseDoc>()->GetFilePath();
    if (which == kLookupTitles)
        return g_titleDatabase ? g_titleDatabase->GetFilePath() : MakeUnopened<CTitleDatabaseDoc>()->GetFilePath();
    return CString();
}

template <typename Doc> BOOL FileReadsAs(const char* path)
{
    // A separate document takes the load, so the open database is not disturbed whatever the file
    // holds. It is discarded on return and only the result of the open is kept.
    std::unique_ptr<Doc> doc = MakeUnopened<Doc>();
    // Read as it stands: nothing converted, nothing written.
    doc->SetImportSource(TRUE);
    return doc->OnOpenDocument(path);
}

BOOL LookupFileReadsAsDatabase(int which, const char* path)
{
    if (!path || !*path)
        return FALSE;
    // The file has to load as the kind asked for; a kind that is neither breeds nor titles gives
    // FALSE.
    if (which == kLookupBreeds)
        return FileReadsAs<CBreedDatabaseDoc>(path);
    if (which == kLookupTitles)
        return FileReadsAs<CTitleDatabaseDoc>(path);
    return FALSE;
}

// The open instance goes without being saved (whatever it held is what the file held
// before the restore) and the database is read again from its file.
void ReopenLookupDatabase(int which)
{
    if (which == kLookupBreeds) {
        // Closing comes first because opening does nothing while an instance exists.
        CloseBreedDatabase();
        OpenBreedDatabase();
    } else if (which == kLookupTitles) {
        CloseTitleDatabase();
        OpenTitleDatabase();
    }
}

// A breed's linked fields, or a title's short form and highlight style, for a record made
// from texts (the sample data).
void FillLookedUpFields(CRecord& record, int fieldId, const CString& text)
{
    if (fieldId == kBreedFullName && g_breedDatabase) {
        CFieldIdList handled;
        // The full name is the key of the search and is already in the record, so it is kept out
        // of the fields to collect.
        handled.Add(kBreedFullName);
        std::vector<LookupFieldRequest> requests;
        const int count = CollectMissingLookupFields(*g_breedDatabase, requests, handled);
        CString name = text;
        // A breed the database does not hold leaves the record as it was.
        if (!LookupRecordFields(*g_breedDatabase, kBreedFullName, name, count, requests.data()))
            return;
        for (const LookupFieldRequest& request : requests)
            record.SetText(request.fieldId, (request.text ? *request.text : request.ownText).GetString());
    } else if (fieldId == kTitleFull && g_titleDatabase) {
        // A title has just these two fields to fill, so they are listed outright instead of being
        // collected from the lookup table.
        LookupFieldRequest requests[2];
        InitLookupFieldRequest(requests[0], kTitleShort, nullptr);
        InitLookupFieldRequest(requests[1], kTitleHighlightStyle, nullptr);
        CString name = text;
        if (!LookupRecordFields(*g_titleDatabase, kTitleFull, name, 2, requests))
            return;
        for (const LookupFieldRequest& request : requests)
            record.SetText(request.fieldId, request.ownText.GetString());
    }
}

// The sample breeds and titles come from the standard records marked for the samples; the
// ones a database lacks are added to a fresh copy, which then becomes the open one.
template <typename Doc>
void AddSampleEntriesOf(Doc*& open, SampleTermTable (*terms)(CLookupDataDoc&, CStringArray&), const char* term,
                        CNamedStringMap& map, CStringArray& added)
{
    // A closed database is passed over without a message, and the map gets no entries from it.
    if (!open)
        return;
    std::unique_ptr<Doc> fresh = MakeFresh<Doc>();
    // The added list is shared by both databases, so growth is measured, not whether it is empty:
    // if the breeds put in 3 names, the titles start from 3 and are saved only when there are
    // more.
    const int before = int(added.GetSize());
    // The map takes every term, including those whose record was already there and those of a copy
    // that then fails to be saved.
    for (const auto& [key, value] : terms(*fresh, added))
        map.SetAt(key.c_str(), value.c_str());
    if (added.GetSize() > before && !ReplaceOpenInstance(fresh, open))
        ReportFailedUpdate(term);
}

void AddLookupSampleEntries(CNamedStringMap& map, CStringArray& added)
{
    AddSampleEntriesOf(g_breedDatabase, &GetSampleBreedTerms, "~breed~", map, added);
    AddSampleEntriesOf(g_titleDatabase, &GetSampleTitleTerms, "~animaltitle~", map, added);
}

} // namespace

void InstallLookupDatabaseServices()
{
    // Only stores the functions; no type is registered and no database opened until the shell
    // calls them.
    LookupDatabaseServices services;
    services.registerTypes = RegisterLookupRecordTypes;
    services.openDatabases = OpenLookupDatabases;
    services.closeDatabases = CloseLookupDatabases;
    services.configureBreeds = ConfigureBreeds;
    services.configureTitles = ConfigureTitles;
    services.databaseFilePath = LookupDatabaseFilePath;
    services.readsAsDatabase = LookupFileReadsAsDatabase;
    services.reopenDatabase = ReopenLookupDatabase;
    services.addSampleEntries = AddLookupSampleEntries;
    SetLookupDatabaseServices(services);
    // Handed over apart from the services, as it is used when records are made from texts.
    SetLookedUpFieldFiller(&FillLookedUpFields);
}
