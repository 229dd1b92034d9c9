// Entering a litter: the Add Litter dialog's presets from the selected animal, its
// refusals in the order date, father, mother, Cancel keeping nothing (not even an animal
// added while it was open), and the litter-mates dialog's heading, list and the values
// its new animals start with.
#include "animals/litter/add_litter_dlg.h"
#include "animals/litter/litter_mates_dlg.h"
#include "lists/listwnd/list_wnd.h"
#include "records/common/record_output.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "tests/animals/entry_page_fixture.h"
#include "ui/preferences/preferences.h"

#include <map>
#include <string>
#include <vector>

namespace {

using entrypages::Boxes;
using entrypages::EntryPageTest;

// Runs the litter dialogs modally against the fixture's database while scripted callbacks play the
// user. RunAddLitter shows the Add Litter dialog and, once a litter is accepted, the litter-mates
// dialog, so tests that accept one queue two callbacks in that order. Other tests build a dialog
// directly to look at its members. A callback has to end its dialog with OK or Cancel, or DoModal
// would not return. Message boxes collect in Boxes, and the print test records its calls in
// globals.
class AddLitter : public EntryPageTest {
protected:
    // The callback edits the clone from BeginRecordChange, not the stored record. EndRecordChange
    // takes the clone back and CommitChanges closes the bracket opened by BeginChanges, so the
    // change is complete when the call returns.
    void Change(DWORD n, const std::function<void(CRecord&)>& change)
    {
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        change(*clone);
        Animals().EndRecordChange(clone, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    // Counts the allocated animals, so one left behind by a cancelled dialog shows as one too
    // many.
    LONG Count() { return LONG(Animals().m_allocated.GetCount()); }
};

TEST_F(AddLitter, RefusesInTheOrderDateFatherMother)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    CAddLitterDlg dialog(&Animals());
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        // Emptied explicitly, so the first OK meets a missing date whatever the dialog starts
        // with.
        dialog.SetDlgItemText(IDC_ADD_LITTER_BORN, "");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // A date in the entry format: the one the edit shows for a date loaded into it.
        dialog.m_born = DateValue(2024, 5, 3);
        // Moves m_born into the edit; without it the next OK would read the empty text again.
        dialog.UpdateData(FALSE);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // Each step supplies just the item refused last, so the OKs yield three refusals and then
        // an acceptance. A check made out of order would change the sequence of boxes.
        dialog.m_father.SetRecord(rex);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        dialog.m_mother.SetRecord(bella);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // An ASSERT, because the lines below index the first three boxes.
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[0], "A date is required here. ");
    EXPECT_EQ(Boxes()[1], "You must specify the sire.");
    EXPECT_EQ(Boxes()[2], "You must specify the dam.");
    EXPECT_EQ(dialog.m_nFather, rex);
    EXPECT_EQ(dialog.m_nMother, bella);
    EXPECT_EQ(dialog.m_born.Compare(DateValue(2024, 5, 3)), 0);
}

TEST_F(AddLitter, TheSelectedAnimalIsPresetByItsSex)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD nobody = Add("Nobody", kUnset);
    struct Case {
        DWORD selected;
        DWORD father, mother;
    };
    // A male presets only the father and a female only the mother; an animal of unset sex, or no
    // selection, presets neither.
    const Case cases[] = {{rex, rex, N}, {bella, N, bella}, {nobody, N, N}, {N, N, N}};
    for (const Case& c : cases) {
        DWORD father = 0, mother = 0;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* dialog = dynamic_cast<CAddLitterDlg*>(d);
            // A failed ASSERT leaves only the callback, not the test, so the lines after it in the
            // callback are skipped.
            ASSERT_NE(dialog, nullptr);
            father = dialog->m_father.m_nRecord;
            mother = dialog->m_mother.m_nRecord;
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        // FALSE because the dialog is cancelled; the callback has copied the presets out before
        // that.
        EXPECT_FALSE(RunAddLitter(&Animals(), c.selected));
        EXPECT_EQ(father, c.father) << NameOf(c.selected);
        EXPECT_EQ(mother, c.mother) << NameOf(c.selected);
    }
}

TEST_F(AddLitter, CancelKeepsNothingOkKeepsTheParentAndOpensTheLitter)
{
    const DWORD rex = Add("Rex", kSexMale);
    Add("Bella", kSexFemale);
    // Taken after both parents exist, so only Fern can alter the count from here on.
    const LONG before = Count();
    // A mother added from the dialog's selector, then Cancel: she goes with the bracket.
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
            r->SetTextField(kAnimalFieldName, "Fern");
            r->SetFlagField(kAnimalFieldSex, kSexFemale);
            // Fern is applied as a finished record before Cancel, so only undoing the dialog's
            // whole bracket can remove her.
            Animals().ApplyRecordChange(r);
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(RunAddLitter(&Animals(), rex));
        EXPECT_TRUE(script.Errors().empty());
    }
    EXPECT_EQ(Count(), before);

    // The same with OK: she stays, and the litter's dialog names the litter, its date in
    // the output format.
    const CString format = OutputDateFormat;
    // The format is a global, so the previous one is kept above and put back after the dialogs.
    // Under this one 3 May 2024 appears in the heading as 03/05/24.
    OutputDateFormat = "(dd(/mm/yy";
    std::string heading;
    // Stays -1 if the callback never reports a count, and -2 stands for a dialog without an index,
    // so neither can pass for the expected empty list.
    int rows = -1;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* dialog = dynamic_cast<CAddLitterDlg*>(d);
            ASSERT_NE(dialog, nullptr);
            CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
            r->SetTextField(kAnimalFieldName, "Fern");
            r->SetFlagField(kAnimalFieldSex, kSexFemale);
            // Read before the record goes to ApplyRecordChange; r is not used after that call.
            const DWORD fern = DWORD(r->m_nRecordNumber);
            Animals().ApplyRecordChange(r);
            // As the selector's new-record button leaves it: the new animal chosen.
            dialog->m_nMother = fern;
            dialog->m_born = DateValue(2024, 5, 3);
            // Brings the new mother and the date into the controls, from which OK reads them back.
            // The father comes from the preset for Rex.
            dialog->UpdateData(FALSE);
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
            // The streamed message is evaluated only when the check fails, so front is not called
            // on an empty list.
            EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        });
        // Serves the second dialog, which opens only after the litter is accepted. The heading is
        // read before Cancel because the controls go with the window.
        script.OnDialog([&](CDialog* d) {
            CString text;
            d->GetDlgItemText(IDC_LITTER_MATES_HEADING, text);
            heading = text.GetString();
            if (auto* mates = dynamic_cast<CLitterMatesDlg*>(d))
                rows = mates->m_pIndex ? int(mates->m_pIndex->GetCount()) : -2;
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        // TRUE although the litter-mates dialog is cancelled: the answer concerns the litter
        // accepted before it.
        EXPECT_TRUE(RunAddLitter(&Animals(), rex));
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_TRUE(script.Done());
    }
    OutputDateFormat = format;
    // One more than before: the Fern added under OK stays, while the one from the cancelled run
    // must not be counted.
    EXPECT_EQ(Count(), before + 1);
    EXPECT_EQ(heading, "Babies for 'Rex x Fern, 03/05/24':");
    // The pair has no offspring yet, so the list is present but empty.
    EXPECT_EQ(rows, 0);
}

// The OK button as the mouse presses it: it accepts the litter and never stands in for the
// date's calendar button, which has a window of its own after the date.
TEST_F(AddLitter, ClickingOkAcceptsTheLitter)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    bool matesOpened = false;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* dialog = dynamic_cast<CAddLitterDlg*>(d);
            ASSERT_NE(dialog, nullptr);
            dialog->m_nMother = bella;
            dialog->m_born = DateValue(2024, 5, 3);
            dialog->UpdateData(FALSE);
            // The other tests send the command straight to the dialog; a click depends on which
            // window lies under the button.
            vl::testing::Click(d, IDOK);
        });
        script.OnDialog([&](CDialog* d) {
            // Only the type is recorded, which proves that the click led on to the second dialog.
            matesOpened = dynamic_cast<CLitterMatesDlg*>(d) != nullptr;
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(RunAddLitter(&Animals(), rex));
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(matesOpened);
}

TEST_F(AddLitter, NewLitterMatesStartWithTheParentsDateAndTheMothersOwners)
{
    const DWORD hartley = AddContact("Hartley");
    const DWORD lomax = AddContact("Lomax");
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    // Bella gets an owner and a second owner but no third, so the checks below can tell copied
    // links from absent ones.
    Change(bella, [&](CRecord& r) {
        r.SetLink(kAnimalFieldOwner, hartley);
        r.SetLink(kAnimalFieldAdditionalOwner2, lomax);
    });
    // Ash shares both the parents and the date given to the dialog, which makes him the one
    // expected row; Elder shares only the parents.
    const DWORD ash = Add("Ash", kSexMale, rex, bella);
    Change(ash, [&](CRecord& r) { r.SetDate(kAnimalFieldDateOfBirth, DateValue(2024, 5, 3)); });
    Add("Elder", kSexMale, rex, bella); // another litter: no date of birth

    // Collects the starting values by field id. A field missing from the map has no starting value
    // at all, while "not set" means that one is present but empty; the checks below depend on that
    // difference.
    auto defaults = [&](const CLitterMatesDlg& dialog) {
        std::map<int, std::string> values;
        for (int i = 0; i < dialog.m_initialValues.GetSize(); ++i) {
            // Elements that are not field values give null and are passed over.
            const auto* v = dynamic_cast<const CFieldValue*>(dialog.m_initialValues.GetAt(i));
            if (v)
                values[v->m_nFieldId] = v->IsSet() ? std::to_string(v->GetValueWord()) : "not set";
        }
        return values;
    };
    // The preference is a global, so it is saved here and restored before the last block. 0
    // selects the full sheet with its additional owners.
    const int simplified = UseSimplifiedAnimalEntSheet;
    UseSimplifiedAnimalEntSheet = 0;
    {
        // The starting values are there once the dialog is constructed, so they are checked
        // without running it.
        CLitterMatesDlg dialog(nullptr, &Animals(), rex, bella, DateValue(2024, 5, 3));
        const auto values = defaults(dialog);
        EXPECT_EQ(values.at(kAnimalFieldFather), std::to_string(rex));
        EXPECT_EQ(values.at(kAnimalFieldMother), std::to_string(bella));
        // The mother's owner serves twice, as breeder and as owner of the new animals, and her
        // second owner likewise for the additional pair.
        EXPECT_EQ(values.at(kAnimalFieldBreeder), std::to_string(hartley));
        EXPECT_EQ(values.at(kAnimalFieldOwner), std::to_string(hartley));
        EXPECT_EQ(values.at(kAnimalFieldAdditionalBreeder2), std::to_string(lomax));
        EXPECT_EQ(values.at(kAnimalFieldAdditionalOwner2), std::to_string(lomax));
        EXPECT_EQ(values.count(kAnimalFieldAdditionalOwner3), 0u);
        EXPECT_EQ(values.count(kAnimalFieldDateOfBirth), 1u);
        // The three parts make 0xE1. The last block, where the mother has no owner, expects 0x41
        // alone, so 0x20 and 0x80 depend on her owners.
        EXPECT_EQ(dialog.m_dwNewRecordMode, 0x41u | 0x20u | 0x80u);
        EXPECT_EQ(dialog.m_dwUpdateMode, dialog.m_dwNewRecordMode);

        // The list holds the litter only.
        int rows = -1;
        VlDialogScript script;
        // The index is looked at while the dialog is open, and the count is checked after DoModal
        // has returned.
        script.OnDialog([&](CDialog* d) {
            rows = dialog.m_pIndex ? int(dialog.m_pIndex->GetCount()) : -2;
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal();
        EXPECT_EQ(rows, 1);
    }
    UseSimplifiedAnimalEntSheet = 1;
    {
        CLitterMatesDlg dialog(nullptr, &Animals(), rex, bella, DateValue(2024, 5, 3));
        EXPECT_EQ(defaults(dialog).count(kAnimalFieldAdditionalOwner2), 0u) << "the simplified sheet has one owner";
    }
    UseSimplifiedAnimalEntSheet = simplified;
    {
        // No owner of the mother: no breeder or owner, no breeder flags; a date without a
        // year leaves the date of birth not set.
        CLitterMatesDlg dialog(nullptr, &Animals(), rex, Add("Fern", kSexFemale), DateValue());
        // Fern has no owners and the date is empty, so breeder is missing from the map while the
        // date of birth is present without a value.
        const auto values = defaults(dialog);
        EXPECT_EQ(values.count(kAnimalFieldBreeder), 0u);
        EXPECT_EQ(values.at(kAnimalFieldDateOfBirth), "not set");
        EXPECT_EQ(dialog.m_dwNewRecordMode, 0x41u);
    }
}

// Print Pedigree and Print Sale Agreement open the print dialog for the selected litter
// mate on the form printed last that way (at first the usual pedigree and agreement); the
// form then printed with is remembered in the database's settings, a cancelled print or an
// empty name changes nothing. Without form printing in the program both stay greyed.
struct PrintCall {
    // The current record handed to the printer, or -2 when it came without an index.
    LONG record;
    std::string form;
};
// Globals because the printer is installed as a plain function pointer, which cannot carry a
// test's local state.
std::vector<PrintCall> g_printCalls;
std::string g_printAnswer;
BOOL g_printResult = FALSE;

// Plays the form printer. It logs the proposed form name before replacing it, so the log shows
// what the dialog had remembered. With g_printResult FALSE it acts as a cancelled print and leaves
// the name alone.
BOOL RecordPrint(CWnd*, CRecordIndex* index, LONG current, CString& formName)
{
    g_printCalls.push_back({index ? current : -2, formName.GetString()});
    if (g_printResult)
        formName = g_printAnswer.c_str();
    return g_printResult;
}

TEST_F(AddLitter, PrintButtonsStartOnTheRememberedFormsAndRememberTheOnePrinted)
{
    CMainDocSettings* settings = m_doc->UseMainDatabaseSettings();
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD ash = Add("Ash", kSexMale, rex, bella);
    Change(ash, [&](CRecord& r) { r.SetDate(kAnimalFieldDateOfBirth, DateValue(2024, 5, 3)); });
    // The log outlives a test, so it starts empty here for the count of four calls to hold.
    g_printCalls.clear();

    auto enabled = [](CDialog* d, int id) {
        // Makes the dialog refresh its buttons now; while the callback is running no idle time
        // comes to do it.
        d->SendMessage(WM_KICKIDLE, 0, 0);
        CWnd* button = d->GetDlgItem(id);
        return button && button->IsWindowEnabled();
    };
    std::vector<BOOL> without, noRow, withRow;
    CLitterMatesDlg dialog(nullptr, &Animals(), rex, bella, DateValue(2024, 5, 3));
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // A row is selected first, so the absent printer is the only reason left for greyed
        // buttons. The next round reverses this, with a printer but no row, and the third has
        // both.
        dialog.m_list.SetCurrent(0);
        InstallNamedRecordFormPrinter(nullptr);
        for (int id : {IDC_LITTER_MATES_PRINT_PEDIGREE, IDC_LITTER_MATES_PRINT_AGREEMENT})
            without.push_back(enabled(d, id));
        InstallNamedRecordFormPrinter(&RecordPrint);
        dialog.m_list.SetCurrent(-1);
        for (int id : {IDC_LITTER_MATES_PRINT_PEDIGREE, IDC_LITTER_MATES_PRINT_AGREEMENT})
            noRow.push_back(enabled(d, id));
        dialog.m_list.SetCurrent(0);
        for (int id : {IDC_LITTER_MATES_PRINT_PEDIGREE, IDC_LITTER_MATES_PRINT_AGREEMENT})
            withRow.push_back(enabled(d, id));

        // Four prints follow: one that answers a new pedigree form, one cancelled, one that
        // succeeds with an empty name, and one that answers a new agreement. Since each logs the
        // name proposed to it, a print shows what its predecessor left behind.
        g_printResult = TRUE;
        g_printAnswer = "Pedigree - 5 G Grid";
        d->SendMessage(WM_COMMAND, IDC_LITTER_MATES_PRINT_PEDIGREE, 0);
        g_printResult = FALSE;
        d->SendMessage(WM_COMMAND, IDC_LITTER_MATES_PRINT_PEDIGREE, 0);
        g_printResult = TRUE;
        g_printAnswer = "";
        d->SendMessage(WM_COMMAND, IDC_LITTER_MATES_PRINT_AGREEMENT, 0);
        g_printAnswer = "Agreements - Stud Agreement";
        d->SendMessage(WM_COMMAND, IDC_LITTER_MATES_PRINT_AGREEMENT, 0);
        d->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    dialog.DoModal();
    // The callback leaves RecordPrint installed, so it is removed here and does not reach later
    // tests.
    InstallNamedRecordFormPrinter(nullptr);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(without, (std::vector<BOOL>{FALSE, FALSE}));
    EXPECT_EQ(noRow, (std::vector<BOOL>{FALSE, FALSE}));
    EXPECT_EQ(withRow, (std::vector<BOOL>{TRUE, TRUE}));
    // Guards the indexing below; a button that ignored its command would leave fewer calls.
    ASSERT_EQ(g_printCalls.size(), 4u);
    const LONG a = LONG(ash);
    EXPECT_EQ(g_printCalls[0].record, a);
    EXPECT_EQ(g_printCalls[0].form, "Pedigree - 3 G Grid, Logo, Inbreeding");
    // The second call proposes the form answered by the first, where the first had proposed the
    // usual pedigree.
    EXPECT_EQ(g_printCalls[1].form, "Pedigree - 5 G Grid") << "the form printed with is remembered";
    EXPECT_EQ(g_printCalls[2].form, "Agreements - Sale Agreement");
    EXPECT_EQ(g_printCalls[3].form, "Agreements - Sale Agreement") << "an empty name is not remembered";
    EXPECT_EQ(std::string(settings->m_strLastPedigreeForm.GetString()), "Pedigree - 5 G Grid")
        << "a cancelled print keeps the name";
    // No fifth print follows to propose this name, so the settings are read directly.
    EXPECT_EQ(std::string(settings->m_strLastSaleAgreementForm.GetString()), "Agreements - Stud Agreement");
}

} // namespace
