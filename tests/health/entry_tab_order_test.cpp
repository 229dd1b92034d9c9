// Tab through every page of every entry sheet, and every other dialog with a date in it, as
// a user typing a record in does: Tab visits the page's fields in the order the page reads
// (a field on the line below the date before the block beside them, the columns of a
// two-column page one after the other or row by row, never to and fro), passes over no
// field that takes typing, never stops on a date's calendar button (what is typed after
// Tab would be lost there) nor on an amount's calculator button, never goes from a field across to a check box apart
// from it and back, and a group of radio buttons is one stop; what is typed at each stop lands there or is refused with
// a beep; and a sheet opens in the first field of its page's first row. The sheets are walked in the program's own
// database with every record type registered (the pages fill their choosers from it), each contact form, and the
// accounting record a sale offers with its fixed fields.
#include "animals/transfer/animal_transfer_dlgs.h"
#include "breeding/mating_kind.h"
#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "contacts/contact_kind.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/prompts/prompt_dialogs.h"
#include "database/document/register_parts.h"
#include "health/show_wizard/show_info_dlgs.h"
#include "health/shows/show_record.h"
#include "platform/dialogs/propsheet.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/entry/record_entry_windows.h"
#include "shell/record_types.h"
#include "tests/health/health_fixture.h"
#include "tests/health/show_fixture.h"
#include "tests/records/entry/reading_order.h"
#include "tests/shell/app_fixture.h"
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

int g_beeps = 0;
void CountBeep(UINT)
{
    ++g_beeps;
}

// At each stop of the walk, what is typed there: a field takes it, and a control that takes
// no typing (a check box, a radio button, a push button) beeps and stays as it was. The
// field's text is put back, so that the page reads as before. A record selector takes a
// letter to look a record up, and refuses the sign aloud like any button. A drop-down list
// has typing of its own (a letter looks up an entry) and is left out.
std::vector<std::string> TypingFaults(CWnd& top, CDialog& page, const std::vector<CWnd*>& walk)
{
    std::vector<std::string> faults;
    const VlMessageBeepHook previous = VlSetMessageBeepHook(CountBeep);
    for (CWnd* stop : walk) {
        const UINT code = UINT(stop->SendMessage(WM_GETDLGCODE));
        const bool field = (code & DLGC_HASSETSEL) && !(stop->GetStyle() & ES_READONLY);
        const bool button = (code & DLGC_BUTTON) != 0;
        if (!field && !button)
            continue;
        page.GotoDlgCtrl(stop);
        CString before;
        stop->GetWindowText(before);
        const LRESULT checked = button ? stop->SendMessage(BM_GETCHECK) : 0;
        g_beeps = 0;
        // A sign that is the access key of nothing (a digit is the key of a numbered row).
        PressKey(&top, '3', true, false, false, "#");
        CString after;
        stop->GetWindowText(after);
        if (field && after.Find('#') < 0 && g_beeps == 0)
            faults.push_back("a \"#\" typed in " + readingorder::Describe(stop) + " is lost without a sign");
        if (button && (g_beeps == 0 || stop->SendMessage(BM_GETCHECK) != checked))
            faults.push_back("a \"#\" typed on " + readingorder::Describe(stop) + " is lost without a sign");
        if (field)
            stop->SetWindowText(before);
    }
    VlSetMessageBeepHook(previous);
    return faults;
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
    CRect gutter(0, 0, 12, 0);
    page.MapDialogRect(&gutter);
    const std::string detours = readingorder::CheckBoxDetours(&page, walk, gutter.Width());
    if (!detours.empty())
        faults.push_back(where + detours);
    for (const std::string& f : TypingFaults(top, page, walk))
        faults.push_back(where + f);
    for (CWnd* missed : TypingFieldsPassedOver(page, walk))
        faults.push_back(where + "Tab passes over " + readingorder::Describe(missed));
    for (CWnd* stop : walk) {
        if (auto* calendar = dynamic_cast<CDateBrowseButton*>(stop)) {
            CWnd* date = calendar->GetBuddy() ? CWnd::FromHandle(calendar->GetBuddy()) : nullptr;
            faults.push_back(where + "Tab stops on the calendar button of " +
                             (date ? readingorder::Describe(date) : std::string("a date")));
        }
        if (auto* calculator = dynamic_cast<CCalculatorButton*>(stop)) {
            CWnd* amount = calculator->GetBuddy() ? CWnd::FromHandle(calculator->GetBuddy()) : nullptr;
            faults.push_back(where + "Tab stops on the calculator button of " +
                             (amount ? readingorder::Describe(amount) : std::string("an amount")));
        }
    }
    return faults;
}

// Opens the record's entry sheet and walks each of its pages; the faults found, one line
// each, naming the sheet, the page and what went wrong.
std::vector<std::string> WalkEntrySheet(CRecord* record, const char* name, DWORD entryFlags = 0)
{
    std::vector<std::string> faults;
    std::unique_ptr<CWnd> window(record->CreateEntryWindow(FALSE, entryFlags, name, nullptr, 0));
    auto* sheet = dynamic_cast<CPropertySheet*>(window.get());
    auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get());
    if (!sheet || !entry)
        return {std::string(name) + ": no entry sheet"};
    int pages = 0;
    const PromptMessageBoxProc previous = SetPromptMessageBoxProc(Told);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        // The sheet opens with the keyboard in the first field of its page (a radio button or
        // a check box is no field to type in), and that field stands in the page's first row
        // of fields: no field the user could type in stands above it.
        VlPumpPendingMessages();
        if (CPropertyPage* first = sheet->GetActivePage()) {
            CWnd* focus = CWnd::GetFocus();
            while (focus && focus->GetParent() && focus->GetParent() != first)
                focus = focus->GetParent();
            CWnd* expected = VlDialogStartControl(first);
            if (focus != expected)
                faults.push_back(std::string(name) + ": the sheet opens on " +
                                 (focus ? readingorder::Describe(focus) : std::string("nothing of its page")) +
                                 ", not on its page's first field " +
                                 (expected ? readingorder::Describe(expected) : std::string("(none)")));
            if (focus && focus->GetParent() == first) {
                CRect at;
                focus->GetWindowRect(&at);
                std::vector<std::pair<CRect, CWnd*>> controls;
                readingorder::AddControls(first, first, controls);
                for (const auto& [rect, c] : controls) {
                    CRect screen = rect;
                    first->ClientToScreen(&screen);
                    if (c != focus && c->IsWindowEnabled() && readingorder::TakesTyping(c) && screen.bottom <= at.top)
                        faults.push_back(std::string(name) + ": the sheet opens on " + readingorder::Describe(focus) +
                                         ", below the field " + readingorder::Describe(c));
                }
            }
        }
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

// One entry sheet per run (the animal's has eleven pages), in the program's own database as
// a started program has it (the type lists, the settings and the choosers a page fills from
// them), with every record type registered: the record of that type, made as a breeder
// keeps it so that leaving a page asks nothing, opened and walked page by page.
class EntryTabOrder : public apptest::StartedApp, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKindWithForms, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegMating, {RegisterMatingKindWithForms, MatingFieldTable, nullptr});
        SetRecordTypeRegistration(kRegJabRec, {RegisterVaccinationKindWithForms, VaccinationFieldTable, nullptr});
        SetRecordTypeRegistration(kRegVetRec, {RegisterVetVisitKindWithForms, VetVisitFieldTable, nullptr});
        SetRecordTypeRegistration(kRegTrialMating, {RegisterTrialMatingKindWithForms, TrialMatingFieldTable, nullptr});
        SetRecordTypeRegistration(kRegAppt, {RegisterAppointmentKindWithForms, AppointmentFieldTable, nullptr});
        SetRecordTypeRegistration(
            kRegAcct, {RegisterAccountingKindWithForms, [] { return &GetAccountingFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegShowing, {RegisterShowRecordKindWithForms, ShowFieldTable, nullptr});
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
        m_vet = Add(kRegContact, [](CRecord& r) {
            r.SetTextField(kContactFieldSurname, "Pelham");
            r.SetFlagField(kContactFieldIsBreeder, 1);
        });
        m_sire = Add(kRegAnimal, [&](CRecord& r) {
            r.SetTextField(kAnimalFieldName, "Amber Knight");
            r.SetFlagField(kAnimalFieldSex, kSexMale);
            r.SetLink(kAnimalFieldOwner, m_vet);
        });
        m_dam = Add(kRegAnimal, [](CRecord& r) {
            r.SetTextField(kAnimalFieldName, "Daisy Chain");
            r.SetFlagField(kAnimalFieldSex, kSexFemale);
        });
    }
    CMainDatabaseDoc& Doc() { return *GetMainDatabaseDoc(); }
    CRecordRegister& Reg(int n) { return Doc().GetMainRegister(n); }
    DWORD Add(int n, const std::function<void(CRecord&)>& set)
    {
        Doc().BeginChanges(kChangeBulk);
        CRecord* r = Reg(n).AddRecord(nullptr, nullptr, 0, nullptr);
        set(*r);
        const DWORD number = DWORD(r->m_nRecordNumber);
        Reg(n).ApplyRecordChange(r);
        Doc().CommitChanges(TRUE, nullptr);
        return number;
    }
    // The register and record of the type named.
    std::pair<CRecordRegister*, DWORD> RecordOf(const std::string& type)
    {
        if (type == "animal")
            return {&Reg(kRegAnimal), m_sire};
        if (type == "contact" || type == "contact_simplified")
            return {&Reg(kRegContact), m_vet};
        if (type == "mating")
            return {&Reg(kRegMating), Add(kRegMating, [&](CRecord& r) {
                        r.SetLink(kMatingFieldFather, m_sire);
                        r.SetLink(kMatingFieldMother, m_dam);
                    })};
        if (type == "trial_mating")
            return {&Reg(kRegTrialMating), Add(kRegTrialMating, [](CRecord&) {})};
        if (type == "vaccination")
            return {&Reg(kRegJabRec), Add(kRegJabRec, [&](CRecord& r) { r.SetLink(kJabFieldAnimal, m_sire); })};
        if (type == "vet_visit")
            return {&Reg(kRegVetRec), Add(kRegVetRec, [&](CRecord& r) {
                        r.SetLink(kVetFieldAnimal, m_sire);
                        r.SetTextField(kVetFieldSummary, "Booster");
                    })};
        if (type == "appointment")
            return {&Reg(kRegAppt),
                    Add(kRegAppt, [](CRecord& r) { r.SetDate(kApptFieldDate, DateValue(2024, 3, 9)); })};
        if (type == "accounting_record")
            return {&Reg(kRegAcct), Add(kRegAcct, [&](CRecord& r) {
                        r.SetCurrency(kAcctFieldNetIncome, health::Money("25.00"));
                        r.SetLink(kAcctFieldUser, m_vet);
                    })};
        if (type == "accounting_record_of_a_sale")
            return {&Reg(kRegAcct), Add(kRegAcct, [&](CRecord& r) {
                        r.SetFlagField(kAcctFieldIsExpense, 0);
                        r.SetTextField(kAcctFieldCategory, ExpandedTerms("~Child~/~Animal~ Sale"));
                        r.SetCurrency(kAcctFieldNetIncome, health::Money("250.00"));
                        r.SetFlagField(kAcctFieldPaid, 1);
                        r.SetDate(kAcctFieldDatePaid, DateValue(2024, 3, 9));
                        r.SetLink(kAcctFieldAnimal, m_sire);
                        r.SetLink(kAcctFieldContact, m_vet);
                        r.SetLink(kAcctFieldUser, m_vet);
                    })};
        if (type == "show")
            return {&Reg(kRegShowing), Add(kRegShowing, [&](CRecord& r) {
                        r.SetLink(kShowFieldAnimal, m_sire);
                        r.SetTextField(kShowFieldShowName, "Spring Show");
                        r.SetDate(kShowFieldShowDate, DateValue(2024, 5, 4));
                        r.SetTextField(kShowFieldClassName, "Open");
                    })};
        return {nullptr, health::N};
    }
    DWORD m_vet = health::N, m_sire = health::N, m_dam = health::N;
};

TEST_P(EntryTabOrder, EveryPageIsTabbedInReadingOrder)
{
    const auto [reg, n] = RecordOf(GetParam());
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(n, health::N);
    Doc().BeginChanges(0);
    CRecord* clone = reg->BeginRecordChange(LONG(n));
    ASSERT_NE(clone, nullptr);
    // The accounting record a sale offers comes with its animal, its other party and its
    // kind fixed (the trade's entry flags). A contact comes in the simplified form (the
    // shipped preference) or the advanced one.
    DWORD flags = GetParam() == "accounting_record_of_a_sale" ? 0xB : 0;
    if (GetParam() == "contact_simplified")
        flags = kContactSimplifiedSheet;
    else if (GetParam() == "contact")
        flags = 0x1000000;
    const std::vector<std::string> faults = WalkEntrySheet(clone, GetParam().c_str(), flags);
    reg->DiscardRecordChange(clone);
    Doc().CommitChanges(FALSE, nullptr);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Sheets, EntryTabOrder,
                         ::testing::Values("animal", "contact", "contact_simplified", "mating", "trial_mating",
                                           "vaccination", "vet_visit", "appointment", "accounting_record",
                                           "accounting_record_of_a_sale", "show"),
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
