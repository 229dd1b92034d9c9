// Moving through 1,000 animals with the Text page showing a 60-line text form, against
// expanding the same text form for the same animals, in the same run.
//
// The form is 60 lines, each naming the animal and its date of birth, and every fifth its
// breeder and owner through their links, as a breeder's own details sheet would. A move is
// what the record list does when its current record changes: the page is told the record
// and the window builds its text (expanded, tidied, wrapped and measured in its font). The
// baseline expands the form for the animal and wraps its lines, which no view can do
// without. Reports both processor times per record and their ratio (goal: within 2x), and
// beside them the move with the paint as well (an off-screen grab of the whole window).
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/views/text_form_views.h"
#include "forms/types/form_lists.h"
#include "forms/types/text/text_form.h"
#include "forms/types/text/text_form_expansion.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchsupport::ThreadSeconds;

constexpr int kAnimals = 1000;

class CBenchDatabase : public CDatabaseDoc {
public:
    CBenchDatabase() { m_pSettings = std::make_unique<CDocSettings>(); }
};

CString SixtyLineForm()
{
    CTextForm form;
    form.m_settings.m_strTitle = "Details of <Name>";
    CString text;
    for (int i = 1; i <= 60; ++i) {
        CString line;
        if (i % 5 == 0)
            line.Format("%d. <Name>, bred by <BreederName>, owned by <OwnerName>\r\n", i);
        else
            line.Format("%d. <Name> was born on <DateOfBirth>\r\n", i);
        text += line;
    }
    form.m_strText = text;
    return form.GetSettingsString();
}

void BM_TextFormViewRecordMoves(benchmark::State& state)
{
    VlEnsureGuiEngine();
    InstallDefaultVocabulary();
    InstallRegisterPartsPersistence();
    RegisterContactKind();
    RegisterAnimalKindWith(&GetContactFieldTable());
    const FormListFactory previousFactory = SetFormListFactory(MakeRegisterFormList);

    CBenchDatabase doc;
    CRecordRegister contacts, animals;
    contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
    animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
    doc.GetTextStyles().SetAt("Text Form", "Courier New,10", -1);
    std::vector<LONG> people;
    for (const char* surname : {"Hollins", "Lomax", "Vogel", "Tansley"}) {
        CRecord* r = contacts.AddNewRecord();
        r->SetTextField(kContactFieldForenames, "Ann");
        r->SetTextField(kContactFieldSurname, surname);
        people.push_back(r->m_nRecordNumber);
    }
    std::vector<DWORD> records;
    for (int i = 0; i < kAnimals; ++i) {
        CRecord* r = animals.AddNewRecord();
        CString name;
        name.Format("Meadowbank Sorrel %d", i + 1);
        r->SetTextField(kAnimalFieldName, name);
        r->SetDate(kAnimalFieldDateOfBirth, DateValue(2024, 1 + i % 12, 1 + i % 28));
        r->SetLink(kAnimalFieldBreeder, DWORD(people[std::size_t(i) % 2]));
        r->SetLink(kAnimalFieldOwner, DWORD(people[2 + std::size_t(i) % 2]));
        records.push_back(DWORD(r->m_nRecordNumber));
    }
    if (animals.m_indexes.empty())
        animals.CreateUniqueFieldsIndex(CColumnDefList());
    CRecordIndex* index = animals.m_indexes.empty() ? nullptr : animals.m_indexes.front().get();
    const CString definition = SixtyLineForm();
    CFormList* forms = GetRegisterFormList(animals, 1, TRUE);
    forms->RemoveAll();
    forms->SetAt("Details", definition, -1);
    doc.GetSettings()->SetFormName(int(animals.m_nIndex), 1, "Details");

    CWnd parent;
    parent.CreateEx(0, nullptr, "Bench", WS_POPUP | WS_VISIBLE, 0, 0, 700, 900, nullptr, nullptr);
    auto* view = new CTextFormView;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 900), &parent, 1, &context);
    view->OnInitialUpdate();
    view->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 900));
    view->RecalcLayout();
    CTextFormWnd& wnd = view->GetTextFormWnd();
    view->ShowRecordOf(&animals, index, records[0]);
    VlRenderWindow(&wnd);
    if (!wnd.IsBuilt() || wnd.GetLines().GetSize() != 60) {
        state.SkipWithError("the text form did not show 60 lines");
        return;
    }

    CTextForm form;
    form.SetFromSettingsString(definition);
    std::vector<double> moves, builds, expansions;
    for (auto _ : state) {
        int before = wnd.GetBuildCount();
        double t0 = ThreadSeconds();
        for (DWORD record : records) {
            view->ShowRecordOf(&animals, index, record);
            VlRenderWindow(&wnd);
        }
        moves.push_back((ThreadSeconds() - t0) / kAnimals);
        if (wnd.GetBuildCount() - before < kAnimals - 1) {
            state.SkipWithError("the view did not build for every record");
            return;
        }
        // The same moves, the text built as the paint would build it, without the paint
        // itself (the off-screen grab of the whole window stands in for the screen there).
        before = wnd.GetBuildCount();
        t0 = ThreadSeconds();
        for (std::size_t i = records.size(); i-- > 0;) {
            view->ShowRecordOf(&animals, index, records[i]);
            wnd.BuildText();
        }
        builds.push_back((ThreadSeconds() - t0) / kAnimals);
        if (wnd.GetBuildCount() - before < kAnimals - 1) {
            state.SkipWithError("the view did not build for every record");
            return;
        }
        t0 = ThreadSeconds();
        std::size_t total = 0;
        for (DWORD record : records) {
            CString title;
            CStringArray lines;
            ExpandTextForm(form, &animals, LONG(record), title, lines);
            total += std::size_t(lines.GetSize());
        }
        expansions.push_back((ThreadSeconds() - t0) / kAnimals);
        benchmark::DoNotOptimize(total);
    }
    std::sort(moves.begin(), moves.end());
    std::sort(builds.begin(), builds.end());
    std::sort(expansions.begin(), expansions.end());
    const double m = moves[moves.size() / 2], b = builds[builds.size() / 2], e = expansions[expansions.size() / 2];
    state.counters["move_painted_ms"] = m * 1000;
    state.counters["move_built_ms"] = b * 1000;
    state.counters["expand_ms"] = e * 1000;
    state.counters["ratio"] = e > 0 ? b / e : 0;
    std::printf("record move with the 60-line text page: built %.3f ms (painted as well %.3f ms), expanding the form: "
                "%.3f ms, ratio %.2f (goal <= 2; painted %.2f)\n",
                b * 1000, m * 1000, e * 1000, e > 0 ? b / e : 0, e > 0 ? m / e : 0);
    view->DestroyWindow();
    parent.DestroyWindow();
    animals.Reset();
    contacts.Reset();
    SetFormListFactory(previousFactory);
}

} // namespace

BENCHMARK(BM_TextFormViewRecordMoves)->Iterations(3)->Unit(benchmark::kMillisecond);
