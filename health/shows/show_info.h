// The show-level and the class-level fields of a show record as values. A show is the set
// of show records with the same show name (byte for byte: "Summer Show" and "summer show"
// are two shows, and so are "Cafe Show" and "Café Show") and the same show date; a class of
// a show is the subset with the same class name and type (byte for byte) and sex. Every
// place that groups, changes or deletes the records of a show or class uses IsSameShow
// and IsSameClass, so that they all agree on which records belong together.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"

class CRecord;
class CRecordRegister;
class CSelectionCriteria;

struct ShowInfo {
    static constexpr DWORD kNone = 0x100000;

    CString name;
    CString status;
    CString kind;
    CString location;
    DateValue showDate;
    DateValue closingDate;
    DWORD showManager = kNone;
    DWORD organisingBody = kNone;
    DWORD bisJudge = kNone;

    void Clear();
    void Assign(const ShowInfo& other) { *this = other; }
    // All nine members equal, the texts byte for byte.
    BOOL IsIdentical(const ShowInfo& other) const;
    // The same show: the names byte for byte and the show dates.
    BOOL IsSameShow(const ShowInfo& other) const;
    // The order of the show list: the later show first; on one date the names, accents
    // ignored and case significant.
    int CompareForList(const ShowInfo& other) const;
    // FALSE with "Show name must be given." or "Show date must be given."
    BOOL Validate(CString& message) const;
    // "<name>\t<show date>", the date in the user's date format.
    CString GetListText() const;
    // "<name>, <show date>".
    CString GetCaption() const;
    // ShowName equal to the name (exact, case ignored) and ShowDate equal to the show date.
    // The conditions narrow the search; the hits are then kept or dropped by IsSameShow.
    void AddSearchCriteria(CSelectionCriteria& criteria) const;
    // Reads the fields of record n; FALSE (the rest not read) without a show name or date.
    BOOL LoadFromRecord(CRecordRegister& reg, LONG n);
    // Writes all nine fields into a record being edited, empty values included.
    void StoreToRecord(CRecord& record) const;
};

struct ClassInfo {
    static constexpr DWORD kNone = 0x100000;
    enum Sex : LONG { kFemale = 0, kMale = 1, kEither = 2 };

    CString name;
    CString number;
    CString numberEntered;
    CString numberShown;
    CString sponsor;
    DWORD judge = kNone;
    CString type;
    LONG sex = kEither;

    void Clear();
    void Assign(const ClassInfo& other) { *this = other; }
    BOOL IsIdentical(const ClassInfo& other) const;
    // The same class: name and type byte for byte, and the sex.
    BOOL IsSameClass(const ClassInfo& other) const;
    // The order of the class list: name, then type (accents ignored, case significant),
    // then sex: male, female, either.
    int CompareForList(const ClassInfo& other) const;
    // FALSE with "Class name must be given."
    BOOL Validate(CString& message) const;
    // The name, the type when given and the word of the sex, joined with ", ".
    CString GetDescription(CRecordRegister* reg) const;
    // ClassName and Type equal (exact, case ignored; an empty type: Type not set) and Sex
    // equal (either: Sex not set).
    void AddSearchCriteria(CSelectionCriteria& criteria) const;
    BOOL LoadFromRecord(CRecordRegister& reg, LONG n);
    void StoreToRecord(CRecord& record) const;
};
