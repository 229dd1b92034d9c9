// The custom form type of the records that refer to one animal generates its 7,435 built-in
// forms the first time they are needed; the goal is that this takes at most three times as
// long as writing as many fixed one-text forms (a form with a single text box, as the fixed
// forms of the generated text types are made) through the same registration of built-in
// forms. The fixed texts are as long as the generated ones: fixed form i gets a text that
// makes its definition as long as generated form i's (or a byte or two shorter, where a
// length cannot be met), so both write about the same number of bytes; each benchmark
// shows the bytes it wrote. The fixed forms with an empty text, shorter than the generated ones,
// are timed as well. All run in this program, one after the other, so their times
// compare. A run that does not make exactly 7,435 forms fails.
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

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

// The bytes of every built-in definition of the type.
long long DefinitionBytes(const CFormType& type)
{
    CStringArray names;
    type.ListBuiltInFormNames(names);
    long long bytes = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        CString text;
        type.GetBuiltInText(names[i], text);
        bytes += text.GetLength();
    }
    return bytes;
}

CString FixedName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "Fixed %d", i);
    return name;
}

// The length of the fixed form's definition with a text of that many characters.
int FixedDefinitionLength(int textLength)
{
    CDocumentFormType type;
    type.AddSingleTextForm("Fixed", std::string(std::size_t(textLength), 'x').c_str(), "Default", -1,
                           "Default-Portrait");
    CString text;
    type.GetBuiltInText("Fixed", text);
    return text.GetLength();
}

// For each generated form, the text that makes a fixed form's definition as long as its
// own (worked out once, before anything is timed).
const std::vector<std::string>& SameLengthTexts()
{
    static const std::vector<std::string> texts = [] {
        Install();
        CCustomDocumentFormType type("Custom Form", 103);
        BuildAnimalLinkedWizardElements(&type);
        type.EnsureBuiltInForms();
        CStringArray names;
        type.ListBuiltInFormNames(names);
        std::map<int, int> textLengths; // definition length -> text length
        std::vector<std::string> made;
        for (int i = 0; i < names.GetSize(); ++i) {
            CString definition;
            type.GetBuiltInText(names[i], definition);
            const int wanted = definition.GetLength();
            auto found = textLengths.find(wanted);
            if (found == textLengths.end()) {
                // Each character of the text adds one to the definition, and a length's new
                // digit one more: step down from the first guess to the longest text whose
                // definition is not longer (a length just past a new digit cannot be met
                // exactly; the bytes counters show how close the totals are).
                int length = std::max(0, wanted - FixedDefinitionLength(0));
                while (length > 0 && FixedDefinitionLength(length) > wanted)
                    --length;
                found = textLengths.emplace(wanted, length).first;
            }
            made.emplace_back(std::size_t(found->second), 'x');
        }
        return made;
    }();
    return texts;
}

void WriteFixedForms(benchmark::State& state, const std::vector<std::string>* texts)
{
    Install();
    std::vector<CString> names;
    for (int i = 0; i < kForms; ++i)
        names.push_back(FixedName(i));
    for (auto _ : state) {
        CDocumentFormType type;
        for (int i = 0; i < kForms; ++i)
            type.AddSingleTextForm(names[std::size_t(i)], texts ? (*texts)[std::size_t(i)].c_str() : "", "Default",
                                   -1, "Default-Portrait");
        if (type.GetBuiltInFormCount() != kForms) {
            state.SkipWithError("the fixed texts did not make 7,435 forms");
            return;
        }
        state.PauseTiming();
        state.counters["bytes"] = double(DefinitionBytes(type));
        state.ResumeTiming();
    }
}

void FixedTexts(benchmark::State& state)
{
    WriteFixedForms(state, nullptr);
}

void FixedTextsOfTheSameLength(benchmark::State& state)
{
    const std::vector<std::string>& texts = SameLengthTexts();
    if (int(texts.size()) != kForms) {
        state.SkipWithError("no fixed texts as long as the 7,435 generated ones");
        return;
    }
    WriteFixedForms(state, &texts);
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
        state.PauseTiming();
        state.counters["bytes"] = double(DefinitionBytes(type));
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(FixedTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FixedTextsOfTheSameLength)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CustomForms)->Unit(benchmark::kMillisecond)->MinTime(2.0);
