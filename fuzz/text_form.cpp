// The definition text of a text form, as the register's text form lists keep it. A text
// that reads is written again: that text must read, and write the same text once more.
#include "fuzz/fuzz_support.h"

#include "forms/types/text/text_form.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "values/terms_service.h"

#include <string>

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CTextForm form;
    form.m_settings.m_strTitle = "<FullTitledName>";
    form.m_settings.m_nMaxLineLength = 72;
    form.m_strText = CCustomTextFormType::BuildHelpText("    Name: <Name>\n");
    const CString text = form.GetSettingsString();
    seeds.push_back({"custom-form", FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
    const CString empty = CTextForm().GetSettingsString();
    seeds.push_back({"empty", FuzzBytes(empty.GetString(), empty.GetString() + empty.GetLength())});
    // The longest line a form may have, wrapping off, every file type code, and a body
    // written as the built-in templates write theirs.
    CTextForm widest;
    widest.m_settings.m_nMaxLineLength = CTextFormSettings::kMaxLineLength;
    widest.m_settings.m_nFileType = 22;
    widest.m_strText = "[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n[e(none),Reg. No.: %,[m<RegNo>]]\r\n";
    const CString wide = widest.GetSettingsString();
    seeds.push_back({"longest-lines", FuzzBytes(wide.GetString(), wide.GetString() + wide.GetLength())});
    for (int fileType = 1; fileType <= 22; ++fileType) {
        CTextForm typed;
        typed.SetCategory(103);
        typed.m_settings.m_nMaxLineLength = fileType == 1 ? 0 : fileType;
        typed.m_settings.m_nFileType = fileType;
        typed.m_settings.m_strTitle = "Title, with a comma";
        const CString text = typed.GetSettingsString();
        seeds.push_back({"file-type-" + std::to_string(fileType),
                         FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
    }
    // The text pedigrees of the built-in layouts: spaced, compact and importable trees.
    for (const char* options : {"s3", "c3", "c4", "c10", "ci2", "ci6"}) {
        CTextPedigreeStyle style;
        ApplyTextPedigreeOptions(style, options, options[1] == 'i' ? DETAIL_IMPORTABLE : DETAIL_VARIETY,
                                 FORM_SUBJECT_ANIMAL_PEDIGREE);
        CTextForm pedigree;
        pedigree.SetCategory(105);
        pedigree.m_settings.m_nMaxLineLength = 0;
        ExpandTerms(BuildTextPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE), pedigree.m_strText, nullptr, nullptr,
                    '~', '~', static_cast<const char*>(nullptr));
        const CString text = pedigree.GetSettingsString();
        seeds.push_back({std::string("text-pedigree-") + options,
                         FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CTextForm form;
    if (!form.SetFromSettingsString(text.c_str()))
        return 0;
    const CString written = form.GetSettingsString();
    CTextForm again;
    if (!again.SetFromSettingsString(written) || again.GetSettingsString() != written)
        FuzzFault("a text form's definition written again does not read back");
    return 0;
}
