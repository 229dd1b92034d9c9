// The choices of a text form's printing, as a database's settings keep them per record
// type: whatever the text, reading gives either what it holds or the defaults, and what
// was read written again must read back to the same text.
#include "fuzz/fuzz_support.h"

#include "forms/printing/text/print_text_form_dlg.h"

#include <string>

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto add = [&seeds](const std::string& name, const CTextFormPrintData& data) {
        const CString text = data.GetSettingsString();
        seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
    };
    CTextFormPrintData data;
    data.Reset();
    add("defaults", data);
    // Every flag value, and configuration names with the list's own separators in them.
    const char* const names[] = {"Default-Portrait", "Labels, 3 x 7", "a3,2:2,1,abcde", ""};
    for (int pages = 0; pages <= 2; ++pages)
        for (int date = 0; date <= 2; ++date) {
            data.m_strPrinterConfig = names[(pages + date) % 4];
            data.m_nPageNumbers = pages;
            data.m_nDateTime = date;
            add("flags-" + std::to_string(pages) + std::to_string(date), data);
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CTextFormPrintData read;
    read.SetFromSettingsString(text.c_str());
    if (read.m_nPageNumbers < 0 || read.m_nPageNumbers > 2 || read.m_nDateTime < 0 || read.m_nDateTime > 2)
        FuzzFault("a flag of the text form print choices is out of range");
    const CString written = read.GetSettingsString();
    CTextFormPrintData again;
    again.SetFromSettingsString(written);
    if (again.GetSettingsString() != written)
        FuzzFault("the text form print choices written again do not read back");
    return 0;
}
