/*
 * Makes the one field table of the editor test type, which CEditorRecord's constructor hands to
 * every record. The first call of Table() builds it in a fixed order: names and layout bytes, then
 * the fields with their flags, then the completing call. Later calls return the same table.
 */
#include "tests/database/editor_test_type.h"

namespace editortype {

IMPLEMENT_DYNCREATE(CEditorRecord, testtype::CTestRecord)

const CFieldTable& Table()
{
    using namespace testtype;
    // Built once and never deleted, so the pointers kept by records stay valid until the program
    // ends.
    static CFieldTable* table = [] {
        constexpr DWORD sort = kFieldFlagSortable;
        constexpr DWORD find = kFieldFlagSearchable;
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CEditorRecord);
        t->m_strTypeKey = "Tester";
        t->m_strSingular = "tester";
        t->m_strPlural = "test records";
        t->m_byRecordType = kRecordTypeByte;
        t->m_byCurrentLayout = kCurrentLayout;
        t->m_byFlagByteLimit = kFlagByteLimit;
        // Registered as the record types register theirs, so that the flags build the
        // sortable and selectable field lists.
        t->AddIntField(kIntA, sort | find, "Weight\nWeight\nWt\nWeight\n6");
        t->AddTextField(kTextName, sort | find, "Name\nName\nNm\nName\n20");
        t->AddTextField(kTextNotes, sort | find | kFieldFlagHidden, "Notes\nNotes\nNt\nNotes\n20", "none");
        t->AddTextField(kTextColour, sort | find, "Colour\nColour\nCol\nColour\n10");
        // Born is sortable only and Litter size searchable only, so the two editors offer
        // different lists.
        t->AddDateField(kDate, sort, "Born\nBorn\nBn\nBorn\n10");
        t->AddIntField(kIntB, find, "Litter size\nLitter size\nLS\nLitterSize\n6");
        t->m_strTitleTemplate = "<Name>";
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

} // namespace editortype
