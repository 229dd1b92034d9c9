// The two lookup databases as the program keeps them: the breed database and the
// animal-title database, each one open instance for the whole process. Every change is made
// on a fresh instance read from the file; only when the change succeeded is that instance
// saved and made the open one, so a cancelled change leaves the file untouched and a file
// that did not load is never written over.
#pragma once

#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/lookup_records.h"

#include <vector>

class CDatabaseDoc;
class CSelectorListSheet;
class CStandardBreedSet;
class CStandardTitleSet;
class CWnd;

class CBreedDatabaseDoc : public CLookupDataDoc {
    DECLARE_DYNCREATE(CBreedDatabaseDoc)
public:
    CBreedDatabaseDoc();
    // The same with the two folders named (tests).
    CBreedDatabaseDoc(const char* programFolder, const char* userFolder);
    CSelectorListSheet* CreateSelectorListSheet(CWnd* parent) override;
    // The genotype fields of the breed table, in table order.
    const CFieldIdList& GetGenotypeFieldIds();

private:
    CFieldIdList m_genotypeFields;
};

class CTitleDatabaseDoc : public CLookupDataDoc {
    DECLARE_DYNCREATE(CTitleDatabaseDoc)
public:
    CTitleDatabaseDoc();
    CTitleDatabaseDoc(const char* programFolder, const char* userFolder);
    CSelectorListSheet* CreateSelectorListSheet(CWnd* parent) override;
    // A title added in the manager dialog starts with the highlight style "Default".
    void PrepareNewRecord(CRecord* record) override;
};

// The file names of the two databases (with ".dat").
CString BreedDatabaseFileName();
CString TitleDatabaseFileName();

// The open instances; null when none is open.
extern CBreedDatabaseDoc* g_breedDatabase;
extern CTitleDatabaseDoc* g_titleDatabase;

// Where the databases' files are looked for: the program folder (the copies that come with
// the program) and the user's own folder (where they are written). Empty texts use the
// program's folders; tests point them elsewhere.
void SetLookupDatabaseFolders(const char* programFolder, const char* userFolder);

void OpenBreedDatabase();
void CloseBreedDatabase();
void OpenTitleDatabase();
void CloseTitleDatabase();

// The manager dialogs over a fresh copy; the open instance is replaced on OK with changes.
void ConfigureBreeds(CDatabaseDoc* context, CWnd* parent);
void ConfigureTitles(CDatabaseDoc* context, CWnd* parent);
// The breed selector list sheet over a fresh copy.
void ConfigureBreedSelectorList(CDatabaseDoc* context, CWnd* parent);

// Direct updates from the animal dialogs; each reports its failure itself.
BOOL UpdateBreedRecordFields(const char* fullName, int count, const LookupFieldRequest* requests);
BOOL AddBreedRecord(const char* fullName, const char* shortName, int count, const LookupFieldRequest* requests);
BOOL AddToBreedValueLists(int count, const LookupFieldRequest* requests);
// A title record with the two titles and further (field id, text) pairs.
struct TitleFieldPair {
    int fieldId;
    const char* text;
};
BOOL AddTitleRecord(const char* fullTitle, const char* shortTitle, int count, const TitleFieldPair* pairs);
// Several titles at once (full form, short form, highlight style), in one change of one
// fresh copy: all are added and saved, or none is and the failure is reported.
struct NewTitle {
    CString full;
    CString shortForm;
    CString style;
};
BOOL AddTitleRecords(const std::vector<NewTitle>& titles);

// Gives the shell the lookup databases' start-up, exit and Configure commands, and the
// records made from texts their breeds' and titles' fields; called once by the program's
// composition root.
void InstallLookupDatabaseServices();
