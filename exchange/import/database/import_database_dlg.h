// "Import ~AppName~ Database": imports the records of chosen record types from another
// database file of this program. The other file is opened as a private document of the
// dialog, only read (never converted or repaired) and held to a hundred unpacked records
// per register. Each record read is decoded from its packed entry into one record object
// the dialog keeps for the pass, and its set values go to the engine as they are, leaving
// that object; no record object is made in the source. Links are not carried as record
// numbers: in place of each link go the values that identify the linked
// record, tagged with the link field, and the engine finds or makes the linked record in
// this database.
#pragma once

#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options.h"
#include "exchange/import/import_options_dlg.h"
#include "store/fields/field_id_list.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CFieldValue;
class CMainDatabaseDoc;
class CRecord;
class CRecordRegister;

constexpr unsigned IDD_IMPORT_DATABASE = 530;
constexpr unsigned IDD_IMPORT_DATABASE_OPTIONS = 671;
constexpr int IDC_IMPORT_DATABASE_TAGGED_ONLY = 39736;

// The record-type check boxes and the register each stands for.
struct ImportDatabaseTypeBox {
    int controlId;
    int reg;
};
extern const ImportDatabaseTypeBox kImportDatabaseTypeBoxes[9];
// The order of the passes: contacts first, so the animals' breeders and owners are there
// when the animals come.
extern const int kImportDatabasePassOrder[9];
// Where the options are kept in the database's settings.
constexpr const char* kImportDatabaseOptionsSetting = "MRUImportVLOptions";
// Unpacked records a register of the source holds at most.
constexpr int kImportSourceRecordLimit = 100;
// The bytes of the source read at once while its clusters are read in file order.
constexpr DWORD kSourceReadAheadBytes = 64 * 1024;

class CImportDatabaseDlg : public CImportDlg {
    DECLARE_DYNAMIC(CImportDatabaseDlg)
public:
    CImportDatabaseDlg(CDatabaseDoc* doc, CWnd* parent = nullptr);
    ~CImportDatabaseDlg() override;

    void StoreOptions() override;
    CImportOptionsDlg* CreateOptionsDlg() override;
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override;
    CString OpenSource(const char* fileName) override;
    void CloseSource(const char* fileName) override;
    BOOL BeginPass(int pass) override;
    BOOL ReadNextRecord(int* failed) override;
    // Each record of the other database is a record of its own, even where two of them
    // share a name.
    BOOL KeepsSourceRecordsApart() const override { return TRUE; }

    CImportDatabaseOptions m_options;
    CDWordArray m_typesToImport;
    // Why the source's last open failed, as its document gave it; the run tells it once,
    // under the import's own words.
    CString m_strSourceFailure;
    std::unique_ptr<CMainDatabaseDoc> m_pSourceDoc;
    LONG m_nRecordsRead = 0;
    std::array<CFieldIdList, 9> m_linkedFieldIds;
    int m_nPass = -1;
    LONG m_nNextRecord = 0;
    CFieldIdList m_passFieldIds;
    // The place of each of the pass's fields in its record type's table.
    std::vector<int> m_passFieldSlots;
    // By field id, the place in the table of a field of the pass; -1 for the other fields.
    std::vector<int> m_passSlotOfField;
    // Whether the pass's fields follow the table's order (they do unless a record type
    // registers a required field outside the others): the values a record holds are then
    // taken in the order it holds them.
    bool m_bPassInSlotOrder = false;
    // The record object each record of the pass is decoded into, made on first use. Its
    // set values of the pass's fields leave it for the engine; what stays in it is not set
    // or not read, so each record decoded into it reads as a new record would.
    std::unique_ptr<CRecord> m_pReadRecord;
    // Record n of the source's register decoded into m_pReadRecord; null when the
    // register holds record n's object already or holds no record there (GetRecord then
    // answers), or when the read record cannot take the register's records. A damaged
    // entry raises the database exception that unpacking it would raise.
    CRecord* DecodeSourceRecord(CRecordRegister* source, LONG n);
    // The values that identify record m of the register the link field f of the source's
    // register leads to, given to the engine for f.
    void AddLinkedValues(CRecordRegister* source, CRecordRegister* target, int f, LONG m);

    // Where each link field of the pass's record type leads in the source, worked out once
    // per pass: the linked record type (-1 for a field that is not a link of the type, -2
    // for a link to no record type imported) and that type's register in the source.
    struct PassLink {
        int type = -1;
        CRecordRegister* linked = nullptr;
    };
    // By field id; empty outside a pass.
    std::vector<PassLink> m_passLinks;
    const PassLink* PassLinkOf(int fieldId) const
    {
        return fieldId >= 0 && std::size_t(fieldId) < m_passLinks.size() && m_passLinks[std::size_t(fieldId)].type >= 0
            ? &m_passLinks[std::size_t(fieldId)]
            : nullptr;
    }

    // The identifying values of a record of the source that records link to, decoded once
    // while it stays in its place here: a father of many is read from his packed entry
    // once, not once for each of his offspring. The source is only read, so what a record
    // gives cannot change during the run. A fixed number of places, by record number: a
    // record takes the place of the one before it there. The first value (an animal's only
    // one, its name) lies in the place itself, so that an animal found here costs one look
    // at the table and one at the value; the others lie beside it.
    class LinkedValues {
    public:
        static constexpr int kInPlace = 1;
        LinkedValues() = default;
        ~LinkedValues() { Clear(); }
        LinkedValues(const LinkedValues&) = delete;
        LinkedValues& operator=(const LinkedValues&) = delete;
        LinkedValues(LinkedValues&& other) noexcept { *this = std::move(other); }
        LinkedValues& operator=(LinkedValues&& other) noexcept;

        int GetCount() const { return m_nCount; }
        const CFieldValue* GetAt(int i) const
        {
            return i < kInPlace ? m_inPlace[i] : (*m_more)[std::size_t(i - kInPlace)].get();
        }
        // Takes the value; a null is ignored.
        void Add(CFieldValue* value);
        // Deletes the values and marks the place empty.
        void Clear();
        bool Holds(int type, LONG record) const { return m_nRecord == record && m_nType == type; }
        void SetOwner(int type, LONG record)
        {
            m_nType = type;
            m_nRecord = record;
        }
        // The place's line brought in ahead of use.
        void Prefetch() const;

    private:
        LONG m_nRecord = -1;
        short m_nType = -1;
        short m_nCount = 0;
        CFieldValue* m_inPlace[kInPlace] = {};
        // The values past the first few, made only for a record type that has more.
        std::unique_ptr<std::vector<std::unique_ptr<CFieldValue>>> m_more;
    };
    static constexpr std::size_t kLinkedValuePlaces = 2048;
    static std::size_t LinkedValuePlace(int type, LONG m)
    {
        return (std::size_t(m) + std::size_t(type) * 977) % kLinkedValuePlaces;
    }
    // The identifying values of record m of the source's register reg (of the type).
    const LinkedValues& LinkedValuesOf(CRecordRegister* reg, int type, LONG m);
    void ForgetLinkedValues();
    std::vector<LinkedValues> m_linkedValues;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CImportDatabaseOptionsDlg : public CImportOptionsDlg {
public:
    explicit CImportDatabaseOptionsDlg(CImportDatabaseDlg* owner);
    CImportDatabaseOptions m_options;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Gives the Import menu's "~AppName~..." its action; called once at start-up.
void InstallImportDatabaseCommand();
