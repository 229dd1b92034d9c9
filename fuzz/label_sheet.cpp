// Label sheet types as a database keeps them: the settings string read; one that reads is
// written again, and that text must read back to an equal sheet and the same text. The
// sheet is described and laid out on A4 both ways. The text is also stored under a
// built-in sheet's name, and the list's repair must leave that name holding a sheet that
// reads.
#include "fuzz/fuzz_support.h"

#include "database/document/document_lists.h"
#include "forms/printing/labels/label_sheet_type.h"
#include "platform/collections/coll_maps.h"

#include <string>

namespace {

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, const CString& text)
{
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}

void CheckRoundTrip(const CLabelSheetType& sheet)
{
    const CString written = sheet.GetSettingsString();
    CLabelSheetType again;
    if (!again.SetFromSettingsString(written) || !again.IsEqual(&sheet) || again.GetSettingsString() != written)
        FuzzFault("a label sheet written again does not read back to itself");
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CLabelSheetTypeList list;
    AddBuiltInLabelSheetTypes(list, nullptr);
    CStringArray names;
    GetBuiltInLabelSheetNames(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        CString text;
        list.Lookup(names[i], text);
        AddSeed(seeds, "builtin-" + std::to_string(i), text);
    }
    AddSeed(seeds, "builtin-text", GetBuiltInLabelSheetsText());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CLabelSheetType sheet;
    if (sheet.SetFromSettingsString(text.c_str())) {
        CheckRoundTrip(sheet);
        (void)sheet.Describe();
        const LabelSheetLayout upright = ComputeLabelLayout(sheet, 8.27, 11.69, FALSE);
        const LabelSheetLayout turned = ComputeLabelLayout(sheet, 11.69, 8.27, TRUE);
        if (upright.across != sheet.m_nAcross || turned.across != sheet.m_nDown)
            FuzzFault("a layout lost the sheet's counts");
    }
    CLabelSheetTypeList list;
    list.SetAt("Avery L7160", text.c_str(), kLabelSheetTypeIndex);
    AddBuiltInLabelSheetTypes(list, nullptr);
    CLabelSheetType stored;
    if (!ResolveLabelSheetType(stored, list.m_settings, "Avery L7160"))
        FuzzFault("a built-in sheet does not read after the list's repair");
    return 0;
}
