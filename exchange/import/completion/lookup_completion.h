// Completing an import record from what the program already knows, before it is shown and
// matched: a title given in one form takes the other and its highlight style from the
// animal-title database, a registration number that names its registering body fills the
// body, and a colour, variety or breed name fills the breed fields from the breed database.
// It runs for the imported animal and for every animal that the record describes through a
// link (father, mother), so that the matching and the written records see the completed
// values, and the Importing window shows them as if the reader had delivered them.
#pragma once

#include "lookups/lookupdb/lookup_databases.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <vector>

class CBreedDatabaseDoc;
class CFieldObjectArray;
class CFieldValue;
class CImportOptions;
class CImportingDlg;
class CTitleDatabaseDoc;

// The values of one import record, each with the link field it describes (0: the record
// itself).
struct ImportRecordValues {
    CFieldObjectArray& values;
    std::vector<int>& linkIds;

    // The position of the first value of the field for the link, or -1.
    int Find(int linkFieldId, int fieldId) const;
    // Its text; empty when there is none or it is not set.
    CString GetText(int linkFieldId, int fieldId) const;
    // Nothing for an empty text; otherwise sets the value's text, appending a new text
    // value for the link when the record has none.
    void SetText(int linkFieldId, int fieldId, const CString& text);
};

// The titles an import adds to the animal-title database. They join the import's change
// transaction: they are added when the import is kept and forgotten when it is taken back,
// and a title waiting here is found by the records that follow it.
class CImportTitleQueue {
public:
    void Add(const CString& full, const CString& shortForm, const CString& style);
    // The waiting title whose full (or short) form equals the text, ignoring case.
    const NewTitle* FindFull(const CString& full) const;
    const NewTitle* FindShort(const CString& shortForm) const;
    // Adds every waiting title to the database (reporting a failure) and empties the queue.
    BOOL Commit();
    void Clear() { m_titles.clear(); }
    const std::vector<NewTitle>& Titles() const { return m_titles; }

private:
    std::vector<NewTitle> m_titles;
};

// Where the completion looks things up; each may be null (nothing is completed from it).
struct ImportLookupSources {
    CTitleDatabaseDoc* titles = nullptr;
    CBreedDatabaseDoc* breeds = nullptr;
    // The registering bodies of the database, in list order.
    const CStringArray* registeringBodies = nullptr;
    CImportTitleQueue* newTitles = nullptr;
};

void CompleteTitleFields(ImportRecordValues& record, int linkFieldId, const CImportOptions& options,
                         const ImportLookupSources& sources, BOOL mayAdd);
void CompleteRegistrationFields(ImportRecordValues& record, int linkFieldId, const CImportOptions& options,
                                const ImportLookupSources& sources);
void CompleteBreedFields(ImportRecordValues& record, int linkFieldId, const CImportOptions& options,
                         const ImportLookupSources& sources);

// The whole completion of the engine's current record: for the imported record when its
// type is the animal type, and for every link of the record that leads to an animal.
void CompleteImportRecord(CImportingDlg& engine);
