// "Import GEDCOM": imports the individuals of a GEDCOM file as animals, each with its name,
// its sex and, by name, the father and mother its family gives; further animal fields are
// filled from the GEDCOM tags the user maps them to (BIRT|DATE for the date of birth...).
//
// The file is read by CGedcomReader. An individual that cannot be imported (its lines jump
// a level, it has no name) is passed over and listed; so, in an automatic run, is one the
// engine cannot place, so that the run never stops to wait. Dates mapped to a date field
// are read in GEDCOM's own form without a date format. When the reading is done the import
// reports what became of each individual (a new animal, merged into an animal of its name
// already held, or passed over and why: the counts add up to the individuals of the file;
// of the new animals, and of those merged, the first thousand are named, the rest counted),
// the individuals given a name of their own, further names (listed as far as the first
// thousand), letters the database cannot hold, dates it
// could not read, and which records and tags of the file it did not use.
#pragma once

#include "controls/browse_button.h"
#include "controls/list_transfer_chooser.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/gedcom/gedcom_reader.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options.h"
#include "exchange/import/import_options_dlg.h"
#include "platform/collections/containers.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFieldIdList;

constexpr UINT IDD_IMPORT_GEDCOM = 894;
constexpr UINT IDD_IMPORT_GEDCOM_OPTIONS = 897;
constexpr int IDC_GEDCOM_AVAILABLE = 39817;
constexpr int IDC_GEDCOM_ADD = 39820;
constexpr int IDC_GEDCOM_REMOVE = 39827;
constexpr int IDC_GEDCOM_CURRENT = 39826;
constexpr int IDC_GEDCOM_EDIT = 39766;
constexpr int IDC_GEDCOM_UP = 39828;
constexpr int IDC_GEDCOM_DOWN = 39825;
constexpr int IDC_GEDCOM_NAMES_INCLUDE_TITLES = 41732;

// The GEDCOM import's options: those of every import, the settings strings of the import
// fields in list order, and whether names carry titles.
class CGedcomImportOptions : public CImportOptions {
public:
    CGedcomImportOptions() { Reset(); }
    void Reset() override;
    void Copy(const CImportOptions& other) override;
    // "a", the base options' string, the field list, the titles flag.
    CString ToString() const override;
    // Exactly four elements beginning with "a", each readable; anything else resets every
    // option.
    BOOL FromString(const char* text) override;

    CStringArray m_importFields;
    int m_bNamesIncludeTitles;
};

class CImportGedcomDlg : public CImportDlg {
    DECLARE_DYNAMIC(CImportGedcomDlg)
public:
    CImportGedcomDlg(CDatabaseDoc* doc, CWnd* parent);
    ~CImportGedcomDlg() override;

    void StoreOptions() override;
    CImportOptionsDlg* CreateOptionsDlg() override;
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override;
    CString OpenSource(const char* fileName) override;
    void CloseSource(const char* fileName) override;
    BOOL ReadNextRecord(int* failed) override;
    void RecordImported(RecordOutcome outcome, CRecordRegister* reg, LONG record) override;
    // Every problem of an automatic run goes into the report.
    BOOL ReportProblem(const CString& text, BOOL refused) override;
    CString DescribeCurrentRecord() const override;
    // Its own report lists the values left unread, by the individual, line and tag.
    void ReportUnreadField(const CString& field, const char* text) override;
    // The report lists the values whose letters the database cannot hold.
    BOOL TellsChangedLetters() const override { return TRUE; }
    // Its own report names the individuals given a name of their own and those merged.
    BOOL TellsRunReport() const override { return TRUE; }

    // The fields of animals the user may map to GEDCOM tags: the importable ones less the
    // name, titled name, sex, father and mother that every individual fills.
    void GetAllowedFieldIds(CFieldIdList& ids) const;
    // The report of the last reading that got to the end of the file.
    CString BuildReport() const;

    CGedcomImportOptions m_options;
    CDualListChooser m_chooser;
    CBrowseButton m_editButton;
    CGedcomReader m_reader;
    // The fields the user mapped to tags, rebuilt from the options by OpenSource.
    std::vector<std::unique_ptr<CImportField>> m_readFields;
    // The letters a male and a female animal are imported with, expanded from the terms by
    // OpenSource once for the run rather than for every individual.
    CString m_strMaleLetter, m_strFemaleLetter;

    // What the reading found, for the report.
    BOOL m_bReachedEnd = FALSE;
    // The reader gave its last individual (or stopped) and was let go of.
    BOOL m_bReadingDone = FALSE;
    // Lines of the report of which the first thousand are kept and the rest counted.
    using CListedLines = CImportReportLines;
    // The individuals imported (their count), and of the first CListedLines::kListed of them
    // the record each became with the names the file gives it and its father and mother: the
    // report lists each as "name (father x mother)", a parent whose link the database did not
    // take (a ring of ancestors) as "-".
    CListedLines m_imported;
    struct ImportedIndividual {
        LONG record = 0;
        CString name, father, mother;
    };
    std::vector<ImportedIndividual> m_importedListed;
    CListedLines m_merged;
    CStringArray m_skipped;
    CListedLines m_otherNames;
    CStringArray m_linkProblems;
    // Dates that did not read: how many, and the first few; and the same of the values of
    // other fields.
    long m_nUnreadDates = 0;
    CStringArray m_unreadDates;
    long m_nUnreadValues = 0;
    CStringArray m_unreadValues;
    static constexpr int kListedExamples = 10;
    std::map<std::string, int> m_unusedIndividualTags;
    // The report of the last run, empty until a reading got to the end.
    CString m_strReport;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    class CHook : public CListItemAction {
    public:
        enum Kind { Add, Remove, Edit };
        CHook(CImportGedcomDlg& owner, Kind kind) : m_owner(owner), m_kind(kind) { }
        int Run(int index, const char* text, int value, DWORD_PTR data) override;
        CImportGedcomDlg& m_owner;
        Kind m_kind;
    };
    int AddField(CImportField* field);
    int RemoveField(CImportField* field);
    int EditField(int index, CImportField* field);
    CImportField* Keep(std::unique_ptr<CImportField> field);
    CImportField& FixedField(int target, int linkField);
    // Hands a GEDCOM date line to a date field; FALSE when the import must stop.
    BOOL DecodeDate(CImportField& field, const GedcomRecordLine& line, int* failed);
    // The individual delivered last, until the engine says what became of it.
    struct Current {
        CString id;
        long lineNumber = 0;
        // The names the report gives it and its parents (a parent the file gives none of
        // empty), and them as "name (father x mother)".
        CString name, father, mother;
        CString entry;
        BOOL delivered = FALSE;
        BOOL settled = TRUE;
    };
    // An individual delivered and not dealt with is listed as passed over.
    void SettleCurrent();
    void NoteExample(long& count, CStringArray& examples, const CString& text);
    Current m_current;
    // The individual read last, kept so that the next is read into the room its lines took.
    GedcomIndividual m_person;
    // The line of the individual whose value is being decoded into a mapped field, null
    // while none is.
    const GedcomRecordLine* m_pDecodingLine = nullptr;

    // Every field the lists show; the items point into it.
    std::vector<std::unique_ptr<CImportField>> m_pool;
    // The name, sex, father and mother fields, made on first use.
    std::vector<std::unique_ptr<CImportField>> m_fixed;
    CHook m_addHook;
    CHook m_removeHook;
    CHook m_editHook;
};

class CImportGedcomOptionsDlg : public CImportOptionsDlg {
public:
    explicit CImportGedcomOptionsDlg(CImportGedcomDlg* owner);
    CGedcomImportOptions m_options;
};

// Gives Import > GEDCOM... its action; called once at start-up.
void InstallGedcomImportCommand();
