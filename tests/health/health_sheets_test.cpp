// The entry sheets of the two health types: four pages with the type's General page first;
// a new record without a date is given today's, a copied date stays; the creation flags lock
// the animal and the vet; choosing an animal fills in its usual vet while no vet is chosen;
// a vaccination row's Clear button empties that row alone; a vet record saved without a
// summary is asked about, and No keeps the sheet open.
#include "core/process/shared_objects.h"
#include "health/vaccinations/vaccination_sheet.h"
#include "health/vet_visits/vet_visit_sheet.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/gdi.h"
#include "tests/health/health_fixture.h"
#include "values/terms/terminology_hooks.h"

#include <string>
#include <utility>
#include <vector>

using namespace health;
using namespace vl::testing;

namespace {

class HealthSheetTest : public HealthTest {
protected:
    void SetUp() override
    {
        HealthTest::SetUp();
        m_vet = AddContact("Pelham");
        m_other = AddContact("Quarrie");
        m_fred = AddAnimal("Fred", m_vet);
        m_bramble = AddAnimal("Bramble");
    }

    // Opens the sheet of a new record of the register, lets act work it and presses OK
    // (Cancel when OK was refused); the sheet's result. The record is kept when accepted.
    template <class Sheet>
    int RunNew(CRecordRegister& reg, DWORD flags, const std::function<void(CRecord&)>& preset,
               const std::function<void(Sheet&)>& act, bool* stayedOpen = nullptr,
               const std::function<void(CDialog*)>& nextBox = nullptr)
    {
        m_doc->BeginChanges(kChangeBulk);
        CRecord* record = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        if (preset)
            preset(*record);
        Sheet sheet(record, TRUE, flags, "New", nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            act(sheet);
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
            const bool open = sheet.ContinueModal() != FALSE;
            if (stayedOpen)
                *stayedOpen = open;
            if (open)
                sheet.EndDialog(IDCANCEL);
        });
        // A message box that OK brings up, answered in turn.
        if (nextBox)
            script.OnDialog(nextBox);
        const int result = sheet.RunEntry();
        reg.FinishNewRecord(record, result);
        m_doc->CommitChanges(result != 0, nullptr);
        return result;
    }

    DWORD m_vet = N, m_other = N, m_fred = N, m_bramble = N;
};

CString TextOfControl(CWnd& page, int id)
{
    CString text;
    if (CWnd* control = page.GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

TEST_F(HealthSheetTest, ANewVaccinationWithoutADateIsGivenTodaysAndACopiedDateStays)
{
    DateValue today;
    today.SetToday();
    const struct {
        bool preset;
        DateValue expected;
    } cases[] = {{false, today}, {true, DateValue(2021, 7, 9)}};
    for (const auto& c : cases) {
        const LONG before = Jabs().m_allocated.CountBits();
        const int result = RunNew<CVaccinationSheet>(
            Jabs(), 0,
            [&](CRecord& r) {
                r.SetLink(kJabFieldAnimal, m_fred);
                r.SetLink(kJabFieldVet, m_vet);
                if (c.preset)
                    r.SetDate(kJabFieldDate, DateValue(2021, 7, 9));
            },
            [](CVaccinationSheet& sheet) {
                // Four pages, the vaccination's own first.
                EXPECT_EQ(sheet.GetPageCount(), 4);
            });
        ASSERT_EQ(result, 1);
        ASSERT_EQ(Jabs().m_allocated.CountBits(), before + 1);
        LONG n = -1;
        for (LONG i = Jabs().m_allocated.FindNext(0); i < LONG(N); i = Jabs().m_allocated.FindNext(i + 1))
            n = i;
        const CRecord* r = Jabs().GetRecord(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetDateOr(kJabFieldDate, {}).Compare(c.expected), 0) << c.preset;
    }
}

TEST_F(HealthSheetTest, TheCreationFlagsLockTheAnimalAndTheVet)
{
    for (DWORD flags : {0u, 1u, 2u, 3u}) {
        bool animalEnabled = false, vetEnabled = false, visitAnimal = false, visitVet = false;
        RunNew<CVaccinationSheet>(
            Jabs(), flags,
            [&](CRecord& r) {
                r.SetLink(kJabFieldAnimal, m_fred);
                r.SetLink(kJabFieldVet, m_vet);
            },
            [&](CVaccinationSheet& sheet) {
                animalEnabled = sheet.m_generalPage.GetDlgItem(CVaccinationPage::IDC_ANIMAL)->IsWindowEnabled();
                vetEnabled = sheet.m_generalPage.GetDlgItem(CVaccinationPage::IDC_VET)->IsWindowEnabled();
            });
        RunNew<CVetVisitSheet>(
            Vets(), flags,
            [&](CRecord& r) {
                r.SetLink(kVetFieldAnimal, m_fred);
                r.SetLink(kVetFieldVet, m_vet);
                r.SetTextField(kVetFieldSummary, "Check-up");
            },
            [&](CVetVisitSheet& sheet) {
                visitAnimal = sheet.m_generalPage.GetDlgItem(CVetVisitPage::IDC_ANIMAL)->IsWindowEnabled();
                visitVet = sheet.m_generalPage.GetDlgItem(CVetVisitPage::IDC_VET)->IsWindowEnabled();
            });
        EXPECT_EQ(animalEnabled, !(flags & 1)) << flags;
        EXPECT_EQ(vetEnabled, !(flags & 2)) << flags;
        EXPECT_EQ(visitAnimal, !(flags & 1)) << flags;
        EXPECT_EQ(visitVet, !(flags & 2)) << flags;
    }
}

// The type of each vaccine row reads in the same face and size as the brand and the batch
// numbers beside it, with the program's shared GUI font made as at start-up.
TEST_F(HealthSheetTest, TheVaccineTypesReadAsTheirRowDoes)
{
    if (!g_fontGui.GetSafeHandle())
        g_fontGui.CreateStockObject(DEFAULT_GUI_FONT);
    struct Face {
        std::string name;
        LONG height = 0;
    };
    auto faceOf = [](CWnd* control) {
        Face face;
        LOGFONT lf{};
        if (control && control->GetFont() && control->GetFont()->GetLogFont(&lf)) {
            face.name = lf.lfFaceName;
            face.height = lf.lfHeight;
        }
        return face;
    };
    std::vector<std::pair<Face, Face>> rows;
    RunNew<CVaccinationSheet>(Jabs(), 0, nullptr, [&](CVaccinationSheet& sheet) {
        for (int row = 1; row <= 8; ++row)
            rows.emplace_back(faceOf(sheet.m_generalPage.GetDlgItem(CVaccinationPage::TypeId(row))),
                              faceOf(sheet.m_generalPage.GetDlgItem(CVaccinationPage::BrandId(row))));
    });
    ASSERT_EQ(rows.size(), 8u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].second.name.empty()) << i + 1;
        EXPECT_EQ(rows[i].first.name, rows[i].second.name) << "row " << i + 1;
        EXPECT_EQ(rows[i].first.height, rows[i].second.height) << "row " << i + 1;
    }
}

// The headings over the vaccine rows speak as a sentence does: only their first word
// starts with a capital.
TEST_F(HealthSheetTest, TheRowsHeadingsReadInSentenceCase)
{
    // The dialog texts pass through the words, as after start-up.
    const auto previous = g_pfnDialogTextFilter;
    g_pfnDialogTextFilter = [](CString& text) { ExpandWindowText(text); };
    std::vector<std::string> headings;
    RunNew<CVaccinationSheet>(Jabs(), 0, nullptr, [&](CVaccinationSheet& sheet) {
        for (int id : {41531, 41532, 41533})
            headings.emplace_back(TextOfControl(sheet.m_generalPage, id).GetString());
    });
    g_pfnDialogTextFilter = previous;
    EXPECT_EQ(headings, (std::vector<std::string>{"Type:", "Vaccine brand:", "Batch no's:"}));
}

TEST_F(HealthSheetTest, ChoosingAnAnimalFillsInItsUsualVetOnlyWhileNoVetIsChosen)
{
    DWORD vetAfterFred = N, vetAfterBramble = N, keptVet = N;
    RunNew<CVaccinationSheet>(Jabs(), 0, nullptr, [&](CVaccinationSheet& sheet) {
        CVaccinationPage& page = sheet.m_generalPage;
        page.SendMessage(WM_RECORD_SELECTOR_CHANGED, CVaccinationPage::IDC_ANIMAL, LPARAM(m_fred));
        vetAfterFred = page.m_vet.m_nRecord;
        // Another animal afterwards does not change the vet.
        page.SendMessage(WM_RECORD_SELECTOR_CHANGED, CVaccinationPage::IDC_ANIMAL, LPARAM(m_bramble));
        vetAfterBramble = page.m_vet.m_nRecord;
    });
    RunNew<CVetVisitSheet>(
        Vets(), 0, [&](CRecord& r) { r.SetLink(kVetFieldVet, m_other); },
        [&](CVetVisitSheet& sheet) {
            sheet.m_generalPage.SendMessage(WM_RECORD_SELECTOR_CHANGED, CVetVisitPage::IDC_ANIMAL, LPARAM(m_fred));
            keptVet = sheet.m_generalPage.m_vet.m_nRecord;
        });
    EXPECT_EQ(vetAfterFred, m_vet);
    EXPECT_EQ(vetAfterBramble, m_vet);
    EXPECT_EQ(keptVet, m_other);
}

TEST_F(HealthSheetTest, ClearEmptiesItsRowAloneAndIsEnabledByAnyTextInIt)
{
    bool clearBefore = true, clearWithBatch = false, clearAfter = true;
    std::string row1Type, row1Brand, row2Batch, row2Brand;
    const int result = RunNew<CVaccinationSheet>(
        Jabs(), 0,
        [&](CRecord& r) {
            r.SetLink(kJabFieldAnimal, m_fred);
            r.SetLink(kJabFieldVet, m_vet);
            r.SetTextField(JabTypeField(0), "Ringworm");
            r.SetTextField(JabBrandField(0), "Vexa");
        },
        [&](CVaccinationSheet& sheet) {
            CVaccinationPage& page = sheet.m_generalPage;
            page.UpdateControlsUI();
            clearBefore = page.GetDlgItem(CVaccinationPage::ClearId(2))->IsWindowEnabled();
            // Only batch numbers typed in row 2.
            page.GetDlgItem(CVaccinationPage::BatchId(2))->SetWindowText("LKJ876543");
            page.UpdateControlsUI();
            clearWithBatch = page.GetDlgItem(CVaccinationPage::ClearId(2))->IsWindowEnabled();
            page.GetDlgItem(CVaccinationPage::BrandId(2))->SetWindowText("Pax");
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CVaccinationPage::ClearId(2), BN_CLICKED), 0);
            clearAfter = page.GetDlgItem(CVaccinationPage::ClearId(2))->IsWindowEnabled();
            row1Type = TextOfControl(page, CVaccinationPage::TypeId(1)).GetString();
            row1Brand = TextOfControl(page, CVaccinationPage::BrandId(1)).GetString();
            row2Batch = TextOfControl(page, CVaccinationPage::BatchId(2)).GetString();
            row2Brand = TextOfControl(page, CVaccinationPage::BrandId(2)).GetString();
        });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(clearBefore);
    EXPECT_TRUE(clearWithBatch);
    EXPECT_FALSE(clearAfter);
    EXPECT_EQ(row1Type, "Ringworm");
    EXPECT_EQ(row1Brand, "Vexa");
    EXPECT_EQ(row2Batch, "");
    EXPECT_EQ(row2Brand, "");
}

TEST_F(HealthSheetTest, AVetRecordWithoutASummaryIsAskedAboutAndNoKeepsTheSheetOpen)
{
    const struct {
        int answer;
        bool stays;
    } cases[] = {{IDNO, true}, {IDYES, false}};
    for (const auto& c : cases) {
        bool stayedOpen = false;
        const int result = RunNew<CVetVisitSheet>(
            Vets(), 0,
            [&](CRecord& r) {
                r.SetLink(kVetFieldAnimal, m_fred);
                r.SetLink(kVetFieldVet, m_vet);
            },
            [](CVetVisitSheet&) {}, &stayedOpen,
            Answer(c.answer, "You have not entered a summary.\n\nDid you mean to leave the summary field empty?"));
        EXPECT_EQ(stayedOpen, c.stays) << c.answer;
        EXPECT_EQ(result, c.stays ? 0 : 1) << c.answer;
    }
}

} // namespace
