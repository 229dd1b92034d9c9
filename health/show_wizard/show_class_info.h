// The details of a show and of one of its classes as plain values. Shows and classes have
// no records of their own: every show record repeats the details of its show and its
// class, so these values are read from one record and written into every record of the
// show or class at once. A show is identified by its name (byte for byte) and its show
// date, a class of a show by its name and type (byte for byte) and its sex; the searches
// the record store runs ignore case, so every hit is checked against that identity.
#pragma once

#include "database/selection_criteria.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"

#include <memory>
#include <vector>

class COwningPtrArray;
class CRecord;
class CRecordRegister;

// The show record fields the show and class details are kept in.
enum : int {
    kShowDetailAnimal = 154,
    kShowDetailShowName = 155,
    kShowDetailShowDate = 156,
    kShowDetailClassName = 157,
    kShowDetailClassNumber = 158,
    kShowDetailCatalogueNumber = 159,
    kShowDetailPlacing = 160,
    kShowDetailJudge = 162,
    kShowDetailNumberEntered = 163,
    kShowDetailNumberShown = 164,
    kShowDetailSponsor = 193,
    kShowDetailClosingDate = 198,
    kShowDetailPoints = 199,
    kShowDetailLocation = 200,
    kShowDetailShowManager = 201,
    kShowDetailOrganisingBody = 202,
    kShowDetailBisJudge = 208,
    kShowDetailSex = 211,
    kShowDetailType = 212,
    kShowDetailStatus = 352,
    kShowDetailKind = 353,
};

// The show register's hidden index ordered by show name, show date and class.
constexpr const char* kShowsByNameIndex = "s-s-all-byshowname";

constexpr DWORD kNoContact = 0x100000;

struct ShowInfo {
    CString name;
    CString status;
    CString kind;
    CString location;
    DateValue showDate;
    DateValue closingDate;
    DWORD showManager = kNoContact;
    DWORD organisingBody = kNoContact;
    DWORD bisJudge = kNoContact;

    void Clear();
    void Assign(const ShowInfo& other) { *this = other; }
    // All nine details equal, texts byte for byte.
    BOOL IsIdentical(const ShowInfo& other) const;
    // The same show: the same name byte for byte and the same show date.
    BOOL IsSameShow(const ShowInfo& other) const;
    // The order of the show list: the later show date first, then the names with accents
    // ignored and case kept; names that still tie (accents apart) by their bytes, so that
    // two different shows never take the same place.
    static int CompareForList(const ShowInfo& a, const ShowInfo& b);
    // FALSE with the reason when the name or the show date is missing.
    BOOL Validate(CString& message) const;
    // "name<tab>date" and "name, date", the date in the user's format.
    CString GetListText() const;
    CString GetCaption() const;
    // The values a new record of the show starts with: name and date always, the others
    // only when given.
    void AddFieldValues(COwningPtrArray& values) const;
    // Show name equal (exact, case ignored) and show date equal.
    void AddSearchCriteria(CSelectionCriteria& criteria) const;
    // FALSE (and only name and date read) for a record without show name or show date.
    BOOL LoadFromRecord(CRecordRegister* reg, LONG n);
    BOOL LoadFromRecord(const CRecord& record);
    // Writes all nine fields, empty ones cleared.
    void StoreToRecord(CRecord& record) const;
};

struct ClassInfo {
    CString name;
    CString number;
    CString numberEntered;
    CString numberShown;
    CString sponsor;
    DWORD judge = kNoContact;
    CString type;
    // 0 female, 1 male, 2 either.
    int sex = 2;

    void Clear();
    void Assign(const ClassInfo& other) { *this = other; }
    BOOL IsIdentical(const ClassInfo& other) const;
    // The same class: name and type byte for byte, the same sex.
    BOOL IsSameClass(const ClassInfo& other) const;
    // Name, then type (accents ignored, case kept), then sex (male, female, either); ties
    // by the bytes of name and type.
    static int CompareForList(const ClassInfo& a, const ClassInfo& b);
    BOOL Validate(CString& message) const;
    // "name, type, sex word", the type left out when empty.
    CString GetDescription() const;
    void AddFieldValues(COwningPtrArray& values) const;
    // Class name equal (exact, case ignored), type equal or not set when empty, sex equal
    // or not set for either.
    void AddSearchCriteria(CSelectionCriteria& criteria) const;
    BOOL LoadFromRecord(CRecordRegister* reg, LONG n);
    BOOL LoadFromRecord(const CRecord& record);
    void StoreToRecord(CRecord& record) const;
};

// The records of one show, or of one class of a show: the case-ignoring conditions of
// ShowInfo and ClassInfo narrow the search through the index, and each record they let
// through must also be the same show (and class) exactly.
class CShowClassCriteria : public CSelectionCriteria {
public:
    explicit CShowClassCriteria(const ShowInfo& show);
    CShowClassCriteria(const ShowInfo& show, const ClassInfo& cls);
    std::unique_ptr<CIndexCriteria> CloneCriteria() const override
    {
        return std::make_unique<CShowClassCriteria>(*this);
    }
    BOOL Matches(CRecord& record, int variant) const override;

    ShowInfo m_show;
    ClassInfo m_class;
    BOOL m_bWithClass = FALSE;
};

// The numbers of the records of the show (and class), in the order of the show register's
// index by show name, or in record-number order when the register lacks that index.
// Collected whole before anything changes, so that records moving in the index as they
// change are neither missed nor met twice.
void CollectShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria, std::vector<LONG>& numbers);
// Whether the register holds at least one record of the show (and class).
BOOL HasShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria);
