// Tab through every page of every entry sheet, and every other dialog with a date in it, as
// a user typing a record in does: Tab visits the page's fields in the order the page reads
// (a field on the line below the date before the block beside them, the columns of a
// two-column page one after the other or row by row, never to and fro), passes over no
// field that takes typing, never stops on a date's calendar button (what is typed after
// Tab would be lost there), and a group of radio buttons is one stop.
#include "animals/transfer/animal_transfer_dlgs.h"
#include "breeding/mating_record.h"
#include "controls/date_button.h"
#include "controls/prompts/prompt_dialogs.h"
#include "health/show_wizard/show_info_dlgs.h"
#include "platform/dialogs/propsheet.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/entry/record_entry_windows.h"
#include "tests/health/health_fixture.h"
#include "tests/health/show_fixture.h"
#include "tests/records/entry/reading_order.h"
#include "ui/messages/message_functions.h"

#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// The program's notes and questions on the way (a first visit's tip, a question on leaving
// a page) are answered Yes or OK, so that every page is reached.
int Told(const char*, const char*, UINT style, UINT, UINT, UINT, const char*)
{
    const UINT buttons = style & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

// What the Tab key visits on a page (of a sheet, or a dialog itself), from its first stop
// round to it again.
std::vector<CWnd*> WalkPage(CWnd& sheet, CDialog& page, std::string& fault)
{
    std::vector<CWnd*> walk;
    CWnd* first = page.GetNextDlgTabItem(nullptr);
    if (!first)
        return walk;
    page.GotoDlgCtrl(first);
    for (int presses = 0; presses < 200; ++presses) {
        // The control of the page that holds the keyboard (the edit inside a combo box
        // answers for the box).
        CWnd* focus = CWnd::GetFocus();
        while (focus && focus != &page && focus->GetParent() && focus->GetParent() != &page &&
               !((focus->GetParent()->GetExStyle() & WS_EX_CONTROLPARENT) && page.IsChild(focus->GetParent())))
            focus = focus->GetParent();
        if (!focus || focus == &page || !page.IsChild(focus)) {
            fault = "Tab left the page";
            return walk;
        }
        if (!walk.empty() && focus == walk.front())
            return walk;
        if (std::find(walk.begin(), walk.end(), focus) != walk.end()) {
            fault = "Tab went round without its first stop: " + readingorder::Describe(focus);
            return walk;
        }
        walk.push_back(focus);
        PressKey(&sheet, VK_TAB);
    }
    fault = "Tab never came round";
    return walk;
}

// The fields that take typing (edit boxes that are not read-only) and drop-down lists:
// Tab must reach every one that is shown and enabled.
std::vector<CWnd*> TypingFieldsPassedOver(CWnd& page, const std::vector<CWnd*>& walk)
{
    std::vector<std::pair<CRect, CWnd*>> controls;
    readingorder::AddControls(&page, &page, controls);
    std::vector<CWnd*> missed;
    for (const auto& [rect, c] : controls) {
        if (!c->IsWindowEnabled())
            continue;
        const UINT code = UINT(c->SendMessage(WM_GETDLGCODE));
        const bool typing = (code & DLGC_HASSETSEL) && !(c->GetStyle() & ES_READONLY);
        const bool dropList = (code & DLGC_WANTCHARS) && (code & DLGC_WANTARROWS) && !(code & DLGC_HASSETSEL);
        if ((typing || dropList) && std::find(walk.begin(), walk.end(), c) == walk.end())
            missed.push_back(c);
    }
    return missed;
}

// Walks the page and reads the walk: its faults, one line each, starting with `where`.
std::vector<std::string> PageFaults(CWnd& top, CDialog& page, const std::string& where)
{
    std::vector<std::string> faults;
    std::string fault;
    const std::vector<CWnd*> walk = WalkPage(top, page, fault);
    if (!fault.empty())
        faults.push_back(where + fault);
    const std::string order = readingorder::Check(readingorder::PageItems(&page), walk);
    if (!order.empty())
        faults.push_back(where + order);
    for (CWnd* missed : TypingFieldsPassedOver(page, walk))
        faults.push_back(where + "Tab passes over " + readingorder::Describe(missed));
    for (CWnd* stop : walk)
        if (auto* calendar = dynamic_cast<CDateBrowseButton*>(stop)) {
            CWnd* date = calendar->GetBuddy() ? CWnd::FromHandle(calendar->GetBuddy()) : nullptr;
            faults.push_back(where + "Tab stops on the calendar button of " +
                             (date ? readingorder::Describe(date) : std::string("a date")));
        }
    return faults;
}

// Opens the record's entry sheet and walks each of its pages; the faults found, one line
// each, naming the sheet, the page and what went wrong.
std::vector<std::string> WalkEntrySheet(CRecord* record, const char* name)
{
    std::vector<std::string> faults;
    std::unique_ptr<CWnd> window(record->CreateEntryWindow(FALSE, 0, name, nullptr, 0));
    auto* sheet = dynamic_cast<CPropertySheet*>(window.get());
    auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get());
    if (!sheet || !entry)
        return {std::string(name) + ": no entry sheet"};
    int pages = 0;
    const PromptMessageBoxProc previous = SetPromptMessageBoxProc(Told);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        pages = sheet->GetPageCount();
        for (int p = 0; p < pages; ++p) {
            sheet->SetActivePage(p);
            VlPumpPendingMessages();
            CPropertyPage* page = sheet->GetActivePage();
            if (!page || sheet->GetActiveIndex() != p) {
                faults.push_back(std::string(name) + ": page " + std::to_string(p) + " could not be shown");
                continue;
            }
            CString caption;
            page->GetWindowText(caption);
            const std::string where =
                std::string(name) + ", page " + std::to_string(p) + " \"" + caption.GetString() + "\": ";
            for (const std::string& f : PageFaults(*sheet, *page, where))
                faults.push_back(f);
        }
        sheet->EndDialog(IDCANCEL);
    });
    entry->RunEntry();
    SetPromptMessageBoxProc(previous);
    if (pages < 2)
        faults.push_back(std::string(name) + ": " + std::to_string(pages) + " pages walked");
    for (const std::string& e : script.Errors())
        faults.push_back(std::string(name) + ": " + e);
    return faults;
}

// One entry sheet per run (the animal's has eleven pages): the record of that type, made
// as a breeder keeps it so that leaving a page asks nothing, opened and walked page by page.
class EntryTabOrder : public health::HealthTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        HealthTest::SetUp();
        m_vet = AddContact("Pelham");
        Change(Contacts(), m_vet, [](CRecord& r) { r.SetFlagField(kContactFieldIsBreeder, 1); });
        m_sire = AddAnimal("Amber Knight", m_vet);
        m_dam = AddAnimal("Daisy Chain");
        Change(Animals(), m_sire, [](CRecord& r) { r.SetFlagField(kAnimalFieldSex, kSexMale); });
        Change(Animals(), m_dam, [](CRecord& r) { r.SetFlagField(kAnimalFieldSex, kSexFemale); });
    }
    // The register and record of the type named.
    std::pair<CRecordRegister*, DWORD> RecordOf(const std::string& type)
    {
        if (type == "animal")
            return {&Animals(), m_sire};
        if (type == "contact")
            return {&Contacts(), m_vet};
        if (type == "mating")
            return {&m_doc->m_matings, Add(m_doc->m_matings, [&](CRecord& r) {
                        r.SetLink(kMatingFieldFather, m_sire);
                        r.SetLink(kMatingFieldMother, m_dam);
                    })};
        if (type == "trial_mating")
            return {&m_doc->m_trials, Add(m_doc->m_trials, [](CRecord&) {})};
        if (type == "vaccination")
            return {&Jabs(), Add(Jabs(), [&](CRecord& r) { r.SetLink(kJabFieldAnimal, m_sire); })};
        if (type == "vet_visit")
            return {&Vets(), Add(Vets(), [&](CRecord& r) {
                        r.SetLink(kVetFieldAnimal, m_sire);
                        r.SetTextField(kVetFieldSummary, "Booster");
                    })};
        if (type == "appointment")
            return {&Appts(), Add(Appts(), [](CRecord& r) { r.SetDate(kApptFieldDate, DateValue(2024, 3, 9)); })};
        if (type == "accounting_record")
            return {&Accounts(),
                    Add(Accounts(), [](CRecord& r) { r.SetCurrency(kAcctFieldNetIncome, health::Money("25.00")); })};
        return {nullptr, health::N};
    }
    DWORD m_vet = health::N, m_sire = health::N, m_dam = health::N;
};

TEST_P(EntryTabOrder, EveryPageIsTabbedInReadingOrder)
{
    const auto [reg, n] = RecordOf(GetParam());
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(n, health::N);
    m_doc->BeginChanges(0);
    CRecord* clone = reg->BeginRecordChange(LONG(n));
    ASSERT_NE(clone, nullptr);
    const std::vector<std::string> faults = WalkEntrySheet(clone, GetParam().c_str());
    reg->DiscardRecordChange(clone);
    m_doc->CommitChanges(FALSE, nullptr);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Sheets, EntryTabOrder,
                         ::testing::Values("animal", "contact", "mating", "trial_mating", "vaccination", "vet_visit",
                                           "appointment", "accounting_record"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

namespace {

class ShowTabOrder : public showtest::ShowDocTest { };

TEST_F(ShowTabOrder, EveryPageOfTheShowSheetIsTabbedInReadingOrder)
{
    Entry entry;
    entry.animal = AddAnimal("Amber Knight", 1);
    const DWORD show = AddShowRecord(entry);
    m_doc->BeginChanges(0);
    CRecord* clone = m_doc->m_shows.BeginRecordChange(LONG(show));
    ASSERT_NE(clone, nullptr);
    const std::vector<std::string> faults = WalkEntrySheet(clone, "show");
    m_doc->m_shows.DiscardRecordChange(clone);
    m_doc->CommitChanges(FALSE, nullptr);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

} // namespace

namespace {

// Runs the dialog and walks it as it opens; the faults found, one line each.
std::vector<std::string> WalkDialog(CDialog& dialog, const std::string& name)
{
    std::vector<std::string> faults;
    bool walked = false;
    const PromptMessageBoxProc previous = SetPromptMessageBoxProc(Told);
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            walked = true;
            VlPumpPendingMessages(20);
            for (const std::string& f : PageFaults(*d, *d, name + ": "))
                faults.push_back(f);
            d->EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        for (const std::string& e : script.Errors())
            faults.push_back(name + ": " + e);
    }
    SetPromptMessageBoxProc(previous);
    if (!walked)
        faults.push_back(name + ": the dialog did not open");
    return faults;
}

// The dialogs outside the entry sheets that ask for a date: recording a purchase or a sale,
// the show of the show wizard, a date asked on its own and a date among printing questions.
class DateDialogTabOrder : public health::HealthTest { };

TEST_F(DateDialogTabOrder, EveryDialogWithADateIsTabbedInReadingOrder)
{
    const DWORD owner = AddContact("Pelham");
    const DWORD kessa = AddAnimal("Kessa");
    Change(Animals(), kessa, [&](CRecord& r) { r.SetLink(kAnimalFieldOwner, owner); });
    CRecord* animal = Animals().GetRecord(LONG(kessa));
    ASSERT_NE(animal, nullptr);
    std::vector<std::string> faults;
    auto walk = [&](CDialog& dialog, const char* name) {
        for (const std::string& f : WalkDialog(dialog, name))
            faults.push_back(f);
    };
    CAnimalSaleDlg sale(animal, nullptr);
    walk(sale, "Record Sale");
    CAnimalPurchaseDlg purchase(animal, nullptr);
    walk(purchase, "Record Purchase");
    CShowInfoDlg show(nullptr, &Contacts());
    walk(show, "show of the show wizard");
    CDateDlg date(nullptr, FALSE);
    date.m_prompt = "Date of birth:";
    walk(date, "date");
    CPromptDlg questions;
    questions.m_prompts.AddTextPrompt("Title:", "The title printed", 0, nullptr, "Stud list", 20, 0, 60);
    questions.m_prompts.AddDatePrompt("As at:", "The date printed", 0, nullptr, DateValue(2024, 3, 9));
    questions.m_prompts.AddTextPrompt("Footer:", "The footer printed", 0, nullptr, "", 20, 0, 60);
    walk(questions, "printing questions");
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

} // namespace
