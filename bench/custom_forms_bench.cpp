// The custom form type of the records that refer to one animal generates its 7,435 built-in
// forms the first time they are needed; the goal is that this takes at most three times as
// long as writing as many fixed one-text forms (a form with a single text box, as the fixed
// forms of the generated text types are made) through the same registration of built-in
// forms. Both run in this program, one after the other, so their times compare. A
// run that does not make exactly 7,435 forms fails.
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/types/custom_form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/details/wizard_element_boxes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kForms = 7435;

void Install()
{
    static const bool done = [] {
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
        RegisterCircularPedigreeBoxKind();
        InstallWizardElementBoxes();
        return true;
    }();
    (void)done;
}

void FixedTexts(benchmark::State& state)
{
    Install();
    for (auto _ : state) {
        CDocumentFormType type;
        for (int i = 0; i < kForms; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Fixed %d", i);
            type.AddSingleTextForm(name, "", "Default", -1, "Default-Portrait");
        }
        if (type.GetBuiltInFormCount() != kForms) {
            state.SkipWithError("the fixed texts did not make 7,435 forms");
            return;
        }
    }
}

void CustomForms(benchmark::State& state)
{
    Install();
    for (auto _ : state) {
        CCustomDocumentFormType type("Custom Form", 103);
        BuildAnimalLinkedWizardElements(&type);
        type.EnsureBuiltInForms();
        if (type.GetBuiltInFormCount() != kForms || type.m_nHeaderCount != 90) {
            state.SkipWithError(("the custom type made " + std::to_string(type.GetBuiltInFormCount()) + " forms")
                                    .c_str());
            return;
        }
    }
}

} // namespace

BENCHMARK(FixedTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CustomForms)->Unit(benchmark::kMillisecond)->MinTime(2.0);
