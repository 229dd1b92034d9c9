/*
 * Gathers the distinct shows and classes found in a record register, and rewrites or deletes the
 * records that belong to one of them. The collecting functions build sorted lists without repeats,
 * and the find functions search such lists with the same comparison. Changes and deletions first
 * turn a show, or a show and a class, into record numbers through CollectShowRecords, then hand
 * those to ChangeRecords or DeleteRecords. Of these two only ChangeRecords opens a document
 * transaction, which it takes back when a record fails.
 */
#include "health/show_wizard/show_wizard_actions.h"

#include "health/shows/show_record.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>

namespace {

// A show's identity as a key: the name's bytes and the three parts of the date.
using ShowKey = std::tuple<std::string, int, int, int>;
using ClassKey = std::tuple<std::string, std::string, int>;

ShowKey KeyOf(const ShowInfo& show)
{
    // Bytes are compared exactly, so names that differ only in case give two keys even on the same
    // date.
    return {std::string(show.name, std::size_t(show.name.GetLength())), show.showDate.year, show.showDate.month,
            show.showDate.day};
}

ClassKey KeyOf(const ClassInfo& cls)
{
    // Name, type and sex alone tell classes apart; two that differ in any other detail share a
    // key.
    return {std::string(cls.name, std::size_t(cls.name.GetLength())),
            std::string(cls.type, std::size_t(cls.type.GetLength())), int(cls.sex)};
}

// Changes each record in one transaction of the document (or of the register alone).
int ChangeRecords(CRecordRegister& reg, const std::vector<LONG>& numbers, const std::function<void(CRecord&)>& change)
{
    // Changes are made in the document's transactions; a register outside a document is
    // never shown by the wizard.
    CRegisterSet* doc = reg.m_pDocument;
    // Returns before BeginChanges, so an empty list opens no transaction.
    if (!doc || numbers.empty())
        return 0;
    doc->BeginChanges(kChangeBulk);
    int changed = 0;
    try {
        // Scoped to the try block, so redrawing is released before either CommitChanges call.
        CDeferRedraw redraw(doc);
        for (LONG n : numbers) {
            CRecord* clone = reg.IsAllocated(n) ? reg.BeginRecordChange(n) : nullptr;
            if (!clone)
                continue;
            // A failing change is undone in two steps: the clone is discarded here, then the outer
            // handler takes back the records stored before it.
            try {
                change(*clone);
                clone->StampLastUpdated();
                reg.StoreRecord(clone);
            } catch (...) {
                reg.DiscardRecordChange(clone);
                throw;
            }
            ++changed;
        }
    } catch (...) {
        doc->CommitChanges(FALSE, nullptr);
        throw;
    }
    doc->CommitChanges(TRUE, nullptr);
    return changed;
}

int DeleteRecords(CRecordRegister& reg, const std::vector<LONG>& numbers)
{
    CDeferRedraw redraw(reg.m_pDocument);
    int deleted = 0;
    // With numbers 5 and 9, if deleting 5 also removes 9, the check skips 9 and the result is 1.
    for (LONG n : numbers) {
        // A record may already have gone with another through a cascading link.
        if (reg.IsAllocated(n) && reg.DeleteRecordByNumber(n, 0x100000))
            ++deleted;
    }
    return deleted;
}

} // namespace

void CollectShows(CRecordRegister& reg, std::vector<ShowInfo>& shows)
{
    shows.clear();
    std::set<ShowKey> seen;
    ShowInfo show;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        if (!show.LoadFromRecord(reg, n))
            continue;
        // The first record with a key supplies the details; later ones with the same key are
        // dropped, even if their other details differ.
        if (seen.insert(KeyOf(show)).second)
            shows.push_back(show);
    }
    reg.TrimLoadedRecords(FALSE);
    std::sort(shows.begin(), shows.end(),
              [](const ShowInfo& a, const ShowInfo& b) { return CompareShowsForList(a, b) < 0; });
}

void CollectClasses(CRecordRegister& reg, const ShowInfo& show, std::vector<ClassInfo>& classes)
{
    classes.clear();
    std::vector<LONG> numbers;
    CollectShowRecords(reg, CShowClassCriteria(show), numbers);
    std::set<ClassKey> seen;
    ClassInfo cls;
    for (LONG n : numbers) {
        if (cls.LoadFromRecord(reg, n) && seen.insert(KeyOf(cls)).second)
            classes.push_back(cls);
    }
    std::sort(classes.begin(), classes.end(),
              [](const ClassInfo& a, const ClassInfo& b) { return CompareClassesForList(a, b) < 0; });
}

int ApplyShowDetails(CRecordRegister& reg, const ShowInfo& oldShow, const ShowInfo& newShow)
{
    std::vector<LONG> numbers;
    CollectShowRecords(reg, CShowClassCriteria(oldShow), numbers);
    // Capturing by reference is enough, since ChangeRecords runs the function before it returns.
    return ChangeRecords(reg, numbers, [&newShow](CRecord& record) { newShow.StoreToRecord(record); });
}

int ApplyClassDetails(CRecordRegister& reg, const ShowInfo& show, const ClassInfo& oldClass,
                      const ClassInfo& newClass)
{
    std::vector<LONG> numbers;
    CollectShowRecords(reg, CShowClassCriteria(show, oldClass), numbers);
    return ChangeRecords(reg, numbers, [&newClass](CRecord& record) { newClass.StoreToRecord(record); });
}

int DeleteShowRecordsOf(CRecordRegister& reg, const ShowInfo& show)
{
    std::vector<LONG> numbers;
    CollectShowRecords(reg, CShowClassCriteria(show), numbers);
    return DeleteRecords(reg, numbers);
}

int DeleteClassRecordsOf(CRecordRegister& reg, const ShowInfo& show, const ClassInfo& cls)
{
    std::vector<LONG> numbers;
    CollectShowRecords(reg, CShowClassCriteria(show, cls), numbers);
    return DeleteRecords(reg, numbers);
}

int FindShowInList(const std::vector<ShowInfo>& shows, const ShowInfo& show)
{
    // The binary search needs the list in CompareShowsForList order, as CollectShows leaves it.
    const auto at = std::lower_bound(shows.begin(), shows.end(), show, [](const ShowInfo& a, const ShowInfo& b) {
        return CompareShowsForList(a, b) < 0;
    });
    const int index = int(at - shows.begin());
    if (at != shows.end() && CompareShowsForList(*at, show) == 0)
        return index;
    // The extra -1 keeps a miss at the front apart from a hit at index 0: insertion point 0 gives
    // -1, and 2 gives -3. The caller gets the point back as -result - 1.
    return -index - 1;
}

int FindClassInList(const std::vector<ClassInfo>& classes, const ClassInfo& cls)
{
    const auto at = std::lower_bound(classes.begin(), classes.end(), cls, [](const ClassInfo& a, const ClassInfo& b) {
        return CompareClassesForList(a, b) < 0;
    });
    const int index = int(at - classes.begin());
    if (at != classes.end() && CompareClassesForList(*at, cls) == 0)
        return index;
    return -index - 1;
}
