// The settings strings of a merge field's data sources, as a merge form's definition keeps
// them: the first byte picks the source (0..17), the rest is its string. A string that reads
// is written again, and that text must read back to the same text. Sources whose value
// needs no record (the questions' defaults, custom texts with their references and text
// functions) are also evaluated. From byte 0xF0 on the string is first nested in the base
// string's place as many times as the second byte says, so that nesting costs nothing.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "merge/sources/source_factory.h"

#include <string>

namespace {

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, int index, const CString& text)
{
    FuzzBytes bytes;
    bytes.push_back(BYTE(index));
    bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    seeds.push_back({name, bytes});
}

CString Nest(const CString& inner, int depth)
{
    CString text = inner;
    for (int i = 0; i < depth; ++i) {
        CStringArray list;
        list.Add("b");
        list.Add(text);
        text = EncodeStringList(list);
    }
    return text;
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    for (int index = 0; index < kMergeSourceCount; ++index) {
        auto source = CreateMergeDataSource(index);
        AddSeed(seeds, "default_" + std::to_string(index), index, source->GetSettingsString());
        source->m_nFlags = 0x1FFFF;
        source->m_strPrompt = "Sire's_name <Name>?";
        source->m_strPopupHelp = "As registered";
        source->m_strRememberKey = "?Buyer_<Name>";
        source->m_strGroupName = "Parents";
        source->m_strFormatElement = "Town";
        source->m_nAlternateRecord = 179;
        source->m_strListBy = "By Name";
        AddSeed(seeds, "settings_" + std::to_string(index), index, source->GetSettingsString());
    }
    CTextFromAskTextSource text;
    text.m_Entries.Add("Male;M");
    text.m_Entries.Add("Female;F");
    text.m_Entries.Add("Unknown");
    text.m_nOptions = CTextFromAskTextSource::kSelectorList;
    AddSeed(seeds, "selector", kSourceTextFromAskText, text.GetSettingsString());
    CTextFromCustomSource custom;
    custom.m_strCustomText = "?$print ?Name, <Name>[e:(none):%] ?$display?";
    AddSeed(seeds, "custom", kSourceTextFromCustom, custom.GetSettingsString());
    CTextFromAskCurrencySource money;
    money.m_DefaultAmount.FromDouble(-1234.5);
    money.m_DefaultAmount.given = 1;
    AddSeed(seeds, "amount", kSourceTextFromAskCurrency, money.GetSettingsString());
    CTextFromAskDateSource date;
    date.m_DefaultDate = DateValue(2004, 2, 0);
    AddSeed(seeds, "date", kSourceTextFromAskDate, date.GetSettingsString());
    const std::string nested = std::string(1, char(0xF0 + kSourceTextFromCustom)) + char(200) + "a1,1:a";
    seeds.push_back({"nested", FuzzBytes(nested.begin(), nested.end())});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size < 1)
        return 0;
    CString text(reinterpret_cast<const char*>(data + 1), int(size - 1));
    int index = data[0] % kMergeSourceCount;
    if (data[0] >= 0xF0 && size >= 2) {
        index = (data[0] - 0xF0) % kMergeSourceCount;
        text = Nest(CString(reinterpret_cast<const char*>(data + 2), int(size - 2)), data[1]);
    }
    auto source = CreateMergeDataSource(index);
    if (!source)
        FuzzFault("no data source for an index in range");
    if (source->SetFromSettingsString(text)) {
        if (source->m_nAlternateRecord < 0 || source->m_nAlternateRecord >= kMergeRecordCodeCount)
            FuzzFault("a data source took a record code outside 0..179");
        const CString written = source->GetSettingsString();
        auto again = CreateMergeDataSource(index);
        if (!again->SetFromSettingsString(written) || again->GetSettingsString() != written)
            FuzzFault("a data source written again does not read back to itself");
    }
    if (source->AsksQuestion() || index == kSourceTextFromCustom || index == kSourceTextMultiFromCustom ||
        index == kSourceBoolFromCustom) {
        int flag = 2;
        CString value;
        source->GetValue(nullptr, nullptr, kMergeNoRecord, 0, kMergeOutScreen, "Form", "Id", flag, value);
    }
    return 0;
}
