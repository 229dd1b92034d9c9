// A pedigree layout and a pedigree style as the settings strings of pedigree boxes and
// styles keep them: each text is given to both readers; a text that reads is written
// again, and that text must read back to an equal object and write the same text. The
// details each generation holds, whatever was read of them, are then turned into every
// markup the generators make of them.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "core/text/text_buffer.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/styles/pedigree_style.h"
#include "pedigree_reports/templates/pedigree_template.h"

#include <string>

namespace {
void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, const CString& text)
{
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}

// Every generator over one stored details style: as an ancestor's and as a subject's.
void GenerateFrom(const DisplayStyle& details, int generation)
{
    for (int layout = -1; layout <= DETAILS_HTML + 1; ++layout)
        BuildAncestorDetailsMarkup(details, layout, layout % 2, generation % 9, "MotherFather", "  ", generation);
    BuildAncestorNameMarkup(details, 7, "Father", "^", 40, 30, generation % 2, "http://example.org/");
    CLargeTextBuffer elements;
    ListImportableFieldElements(generation, details, elements);
    for (int code : {FORM_SUBJECT_ANIMAL_PEDIGREE, FORM_SUBJECT_LITTER_PEDIGREE, FORM_SUBJECT_TRIAL_MATING_PEDIGREE}) {
        BuildSubjectNameMarkup(details, code, 3, "Mother", "^");
        for (int layout = TEMPLATE_LINES; layout <= TEMPLATE_HTML_ROWS; ++layout)
            BuildPedigreeTemplate(generation & 0x1F, code, details, layout, generation % 2, generation % 9, 20, "<b>",
                                  "</b>", "", "");
    }
}

template <typename T> void CheckRoundTrip(const T& read, const char* what)
{
    const CString written = read.GetSettingsString();
    T again;
    if (!again.SetFromSettingsString(written) || !again.IsEqual(read) || again.GetSettingsString() != written)
        FuzzFault(what);
}
} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CPedigreeStyle style;
    AddSeed(seeds, "layout-default", style.CPedigreeLayout::GetSettingsString());
    AddSeed(seeds, "style-default", style.GetSettingsString());
    // Every detail variant a record type can list, over 1 to 8 generations.
    CUIntArray codes, flags;
    CStringArray names;
    ListPedigreeDetailVariants(codes, names, flags, LIST_VARIANTS_PREDICTIONS | LIST_VARIANTS_IMPORTABLE);
    for (int i = 0; i < codes.GetSize(); ++i) {
        CPedigreeStyle varied;
        varied.m_nGenerationCount = 1 + i % 8;
        varied.ApplyDefaultDetails(static_cast<int>(codes[i]));
        varied.m_shares[0].FromDouble(100.0 / 3.0);
        varied.m_mainShare.FromDouble(25.0);
        varied.m_bGenderCoded = i % 3;
        varied.m_generationLabelTextColour = RGB(192, 158, 125);
        AddSeed(seeds, "layout-variant-" + std::to_string(codes[i]), varied.CPedigreeLayout::GetSettingsString());
        AddSeed(seeds, "style-variant-" + std::to_string(codes[i]), varied.GetSettingsString());
    }
    // Details with labels, a custom label, a shown-always detail and a picture.
    CPedigreeStyle labelled;
    labelled.m_nGenerationCount = 3;
    labelled.ApplyDefaultDetails(0x61);
    DisplayStyleOptionSetting born;
    born.m_option = 9;
    born.m_text = "Born, on";
    born.m_switch1 = born.m_switch2 = 1;
    born.m_position = 7;
    for (std::size_t g = 0; g < 3; ++g) {
        labelled.m_details[g].SetOption(31);
        labelled.m_details[g].SetOption(9);
        labelled.m_details[g].SetOption(226 + int(g));
        labelled.m_details[g].m_fields.Add(born.ToText());
    }
    AddSeed(seeds, "style-labelled", labelled.GetSettingsString());
    // The older layout forms: a decimal mask, one hex mask, four hex masks.
    CStringArray list;
    list.Add("a"); list.Add("1"); list.Add("10%"); list.Add("131"); list.Add("0%");
    AddSeed(seeds, "layout-a", EncodeStringList(list));
    list[0] = "b"; list[3] = "8000000000000001";
    AddSeed(seeds, "layout-b", EncodeStringList(list));
    list.RemoveAll();
    list.Add("c"); list.Add("1"); list.Add("50%"); list.Add("1"); list.Add("0"); list.Add("0"); list.Add("10");
    list.Add("12.5%");
    AddSeed(seeds, "layout-c", EncodeStringList(list));
    // A style of the older form, without the label text colour.
    list.RemoveAll();
    list.Add("a"); list.Add(style.CPedigreeLayout::GetSettingsString()); list.Add("t"); list.Add("Default");
    list.Add("i"); list.Add("#7D9EC0"); list.Add("#ffc0cb"); list.Add("default");
    AddSeed(seeds, "style-a", EncodeStringList(list));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CPedigreeLayout layout;
    if (layout.SetFromSettingsString(text.c_str()))
        CheckRoundTrip(layout, "a pedigree layout written again does not read back to itself");
    CPedigreeStyle style;
    if (style.SetFromSettingsString(text.c_str()))
        CheckRoundTrip(style, "a pedigree style written again does not read back to itself");
    // Whatever was read, every user indexes only the generations the arrays hold.
    if (layout.GetUsedGenerationCount() > CPedigreeLayout::kMaxGenerations ||
        style.GetUsedGenerationCount() > CPedigreeLayout::kMaxGenerations)
        FuzzFault("a pedigree layout holds more generations than its arrays");
    for (int g = 0; g < style.GetUsedGenerationCount() && g < 4; ++g)
        GenerateFrom(style.m_details[static_cast<std::size_t>(g)], g);
    return 0;
}
