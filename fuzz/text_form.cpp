// The definition text of a text form, as the register's text form lists keep it. A text
// that reads is written again: that text must read, and write the same text once more.
#include "fuzz/fuzz_support.h"

#include "forms/types/text_form.h"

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
