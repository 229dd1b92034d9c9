// The definition text of an HTML form, as the register's HTML form lists keep it. A text
// that reads is written again and must read the same; its template is then worked into
// HTML lines without a record, as the form window does when the record is missing.
#include "fuzz/fuzz_support.h"

#include "forms/types/html/html_form.h"
#include "forms/types/html/html_markup_writer.h"
#include "pedigree_reports/html_pedigree/html_pedigree_writer.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <string>

namespace {
void AddSeed(std::vector<FuzzSeed>& seeds, const char* name, const CHtmlForm& form)
{
    const CString text = form.GetSettingsString();
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}
} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    AddSeed(seeds, "empty", CHtmlForm());
    // A layout as the pedigree writers make one: rows that depend on the record's values.
    CHtmlMarkupWriter writer;
    writer.OpenTag("table", "width=\"100%\" border=\"1\"", TRUE);
    writer.WriteValueRow("<b>", "</b>", "<Name>");
    writer.WriteAlternativeValueRow("", "", "<Owner>", "<Owner>", "<Breeder>", "<Breeder>");
    writer.WriteLabelledValueRow("", "", "", "", 30, "Sire", "<Sire>", FALSE);
    writer.WriteLabelledAlternativeRow("", "", "", "", 30, "Owner", "<Owner>", "<Owner>", "Breeder", "<Breeder>",
                                       "<Breeder>", "Owner/Breeder", FALSE);
    writer.WriteLineItem("", "", "Colour", "<Colour>", FALSE);
    writer.CloseTag(TRUE);
    CHtmlForm pedigree;
    pedigree.SetCategory(12);
    pedigree.m_strText = writer.GetText();
    AddSeed(seeds, "pedigree-rows", pedigree);
    CHtmlForm marked;
    marked.m_strText = "{b+}X_Y{b-} [uX_Y] <Name<Link>> \\<br>";
    AddSeed(seeds, "markup", marked);
    // The HTML pedigrees of the built-in layouts, for an animal, a litter and a trial mating.
    for (int code : {FORM_SUBJECT_ANIMAL_PEDIGREE, FORM_SUBJECT_LITTER_PEDIGREE, FORM_SUBJECT_TRIAL_MATING_PEDIGREE})
        for (const char* options : {"3", "p3", "a3", "ap3", "g3", "4", "g4"}) {
            CHtmlPedigreeStyle style;
            ApplyHtmlPedigreeOptions(style, options, DETAIL_VARIETY | DETAIL_INBREEDING, code);
            CHtmlForm layout;
            layout.SetCategory(104);
            ExpandTerms(BuildHtmlPedigreeText(style, code), layout.m_strText, nullptr, nullptr, '~', '~',
                        static_cast<const char*>(nullptr));
            AddSeed(seeds, ("html-pedigree-" + std::to_string(code) + "-" + options).c_str(), layout);
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CHtmlForm form;
    if (!form.SetFromSettingsString(text.c_str()))
        return 0;
    const CString written = form.GetSettingsString();
    CHtmlForm again;
    if (!again.SetFromSettingsString(written) || again.GetSettingsString() != written)
        FuzzFault("an HTML form's definition written again does not read back");
    CStringArray lines;
    ExpandHtmlForm(form, nullptr, 0x100000, lines);
    return 0;
}
