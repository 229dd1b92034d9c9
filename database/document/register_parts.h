// The parts of every register's saved form that the database layer keeps: its indexes
// with their sort orders and criteria, the last Power Find criteria and Find condition,
// the two lists of favourite searches, and the register's nine item lists.
#pragma once

#include "lists/items/doc_item_list.h"
#include "platform/base/types.h"
#include "store/registers/record_register.h"

#include <memory>

class CArchive;

// The item lists every register keeps, in their saved order: report layouts, export
// layouts, the document, text and HTML lists of the second set, those of the first set,
// and import layouts.
class CRegisterItemLists : public CRegisterAttachment {
public:
    static constexpr int kListCount = 9;
    enum ListIndex {
        ReportLayouts = 0,
        ExportLayouts = 1,
        SecondDocuments = 2,
        SecondTexts = 3,
        SecondHtml = 4,
        FirstDocuments = 5,
        FirstTexts = 6,
        FirstHtml = 7,
        ImportLayouts = 8,
    };

    CRegisterItemLists();
    void Reset() override;

    // The register's lists, made on first use.
    static CRegisterItemLists& Of(CRecordRegister& reg);
    CRecordTypeItemList& GetList(int i) { return *m_lists[std::size_t(i)]; }
    // The forms list of a kind (0 document, 1 text, 2 HTML): the first set.
    CRecordTypeItemList& GetFormsList(int kind) { return GetList(FirstDocuments + kind); }

private:
    std::unique_ptr<CRecordTypeItemList> m_lists[kListCount];
};

// Makes a register's list of forms of one kind (0 document, 1 text, 2 HTML): the forms
// list (list flag 1, given the templates list of the same kind, made before it) or the
// templates list (list flag 0). The forms engine sits above this layer and installs its
// factory once at start-up; a kind it gives no list for, or any kind before it is
// installed, gets a plain item list that keeps each form's definition text as it stands.
typedef std::unique_ptr<CRecordTypeItemList> (*FormListFactory)(int kind, int listFlag, CRecordTypeItemList* templates);
// Returns the factory it replaces; null removes it.
FormListFactory SetFormListFactory(FormListFactory factory);

// Makes a register's report layout list. The reports sit above this layer and install their
// factory once at start-up; before that, or without one, the list is a plain item list
// that keeps each layout's settings string as it stands.
typedef std::unique_ptr<CRecordTypeItemList> (*ReportLayoutListFactory)();
// Returns the factory it replaces; null removes it.
ReportLayoutListFactory SetReportLayoutListFactory(ReportLayoutListFactory factory);

class CDatabaseRegisterParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive& ar, CRecordRegister& reg) override;
    void SerializeLastSearch(CArchive& ar, CRecordRegister& reg) override;
    void SerializeSavedSearches(CArchive& ar, CRecordRegister& reg) override;
    void SerializeItemLists(CArchive& ar, CRecordRegister& reg, WORD version) override;
    void ResetParts(CRecordRegister& reg) override;
    // Every item list of the register adds the built-in items it lacks.
    void AfterOpen(CRecordRegister& reg) override;
    std::unique_ptr<CIndexSortOrder> MakeSortOrder(const CSortKeyArray& keys) const override;
    std::unique_ptr<CIndexCriteria> MakeEveryRecordCriteria() const override;
    BOOL LookupFormText(CRecordRegister& reg, int kind, const char* name, CString& text) const override;
};

// Installs the database layer's register parts for the life of the program; start-up
// calls it once.
void InstallRegisterPartsPersistence();
