// The settings strings of a merge field's data sources, as a merge form's definition keeps
// them: the first byte picks the source (0..17), the rest is its string. A string that reads
// is written again, and that text must read back to the same text. Sources whose value
// needs no record (the questions' defaults, custom texts with their references and text
// functions) are also evaluated. From byte 0xF0 on the string is first nested in the base
// string's place as many times as the second byte says, so that nesting costs nothing.
//
// Bytes 0xE0 to 0xE8 pick the rest of the merge fields' stored forms: a field list, one
// field, the three renditions; a list of as many copies of one field string as the second
// byte says; and the three renditions with their string nested in the base string's place.
// A list, field or rendition that reads is written again and must read back equal, to the
// same text, with its numbers in their ranges.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "merge/merge_field.h"
#include "merge/sources/source_factory.h"

#include <string>

namespace {

// The index becomes the first byte and the text follows without a terminating zero, the layout the
// entry point takes apart again. An index below kMergeSourceCount survives the modulo there
// unchanged, so each seed reaches the source whose writer made its text.
void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, int index, const CString& text)
{
    FuzzBytes bytes;
    bytes.push_back(BYTE(index));
    bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    seeds.push_back({name, bytes});
}

// Every pass wraps the text so far as the second element of a new two-element list, so the result
// grows from the inside out. A depth of 0 returns the inner text as it came; a depth of 2 gives a
// list that holds a list that holds it.
CString Nest(const CString& inner, int depth)
{
    CString text = inner;
    for (int i = 0; i < depth; ++i) {
        CStringArray list;
        // The tag has to go in first, so that the text lands in the second place, the same place
        // NestInRendition fills.
        list.Add("b");
        list.Add(text);
        text = EncodeStringList(list);
    }
    return text;
}

// The selectors of the field list, the field and the renditions.
enum : BYTE {
    // The selectors run without a gap from 0xE0 to 0xE8, and FuzzFieldsAndRenditions tests only
    // the two ends. A new one must extend that upper end and stay below 0xF0, where the nested
    // sources begin. The bytes 0xE9 to 0xEF belong to no selector and fall through to the plain
    // sources.
    kPickList = 0xE0,
    kPickField = 0xE1,
    kPickFlagRendition = 0xE2,
    kPickTextRendition = 0xE3,
    kPickMultiTextRendition = 0xE4,
    kPickRepeatedFields = 0xE5,
    kPickNestedFlag = 0xE6,
    kPickNestedText = 0xE7,
    kPickNestedMultiText = 0xE8,
};

// A negative second leaves the second byte out, for the selectors whose text starts right after
// the first. A second of 0 is written, as a count of none. The count is cut to one byte, so it
// must lie in 0..255.
void AddPickedSeed(std::vector<FuzzSeed>& seeds, const std::string& name, BYTE pick, const CString& text,
                   int second = -1)
{
    FuzzBytes bytes;
    bytes.push_back(pick);
    if (second >= 0)
        bytes.push_back(BYTE(second));
    bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    seeds.push_back({name, bytes});
}

// A rendition's own list with its base element (the second) replaced by the nested text.
CString NestInRendition(const CString& rendition, const CString& nested)
{
    CStringArray list;
    // A text that does not decode, or has no second element to replace, is handed back unchanged;
    // the size test is what makes list[1] valid below.
    if (!DecodeStringList(rendition, list, 16) || list.GetSize() < 2)
        return rendition;
    list[1] = nested;
    return EncodeStringList(list);
}

// Serves the text and multi-text renditions. A text the reader refuses ends the check without a
// fault, since refusing is a valid answer to arbitrary bytes.
template <typename Rendition> void CheckRendition(const CString& text)
{
    Rendition rendition;
    if (!rendition.SetFromSettingsString(text))
        return;
    // The comparison is against this first written text and not the input, so an input may be
    // spelled differently from what the writer produces, as long as the writer's own text is
    // stable.
    const CString written = rendition.GetSettingsString();
    Rendition again;
    if (!again.SetFromSettingsString(written) || !again.IsEqual(rendition) || again.GetSettingsString() != written)
        FuzzFault("a rendition written again does not read back to itself");
    (void)rendition.PrepareText("mary-jane o'neil\nBLACK. WHITE\n");
}

// The flag rendition has its marks checked in place of the PrepareText call. This specialisation
// must stay above FuzzFieldsAndRenditions, because C++ requires it to be declared before the first
// use that would instantiate the general template.
template <> void CheckRendition<CBoolRendition>(const CString& text)
{
    CBoolRendition rendition;
    if (!rendition.SetFromSettingsString(text))
        return;
    // Each of the three flag values must map to a mark from 0 to 5, both ends included.
    for (int value : {0, 1, 2})
        if (rendition.GraphicFor(value) < 0 || rendition.GraphicFor(value) > 5)
            FuzzFault("a flag rendition took a mark outside 0..5");
    const CString written = rendition.GetSettingsString();
    CBoolRendition again;
    if (!again.SetFromSettingsString(written) || !again.IsEqual(rendition) || again.GetSettingsString() != written)
        FuzzFault("a flag rendition written again does not read back to itself");
}

void CheckField(const CMergeField& field)
{
    // Kind and rendition stop one below their counts, while position may be 8 itself.
    if (field.m_nKind < 0 || field.m_nKind >= kMergeSourceKindCount || field.m_nRendition < 0 ||
        field.m_nRendition >= kMergeRenditionCount || field.m_nPosition < 0 || field.m_nPosition > 8)
        FuzzFault("a merge field took a kind, rendition or position outside its range");
    (void)field.GetDescription(nullptr);
}

void CheckList(const CString& text)
{
    CMergeFieldList list;
    if (!list.SetFromSettingsString(text))
        return;
    // Fields repeated by a count byte can number up to 255, so the limit is tested before the
    // fields are walked.
    if (list.GetCount() > kMaxMergeFields)
        FuzzFault("a field list took more fields than it allows");
    for (int i = 0; i < list.GetCount(); ++i)
        CheckField(*list.GetAt(i));
    const CString written = list.GetSettingsString();
    CMergeFieldList again;
    if (!again.SetFromSettingsString(written) || !again.IsEqual(list) || again.GetSettingsString() != written)
        FuzzFault("a field list written again does not read back to itself");
    (void)list.FindById("Name");
    // Moving and scaling change the list in place, so they come last; done earlier, the list would
    // no longer match the text written from it.
    list.MoveAll(0.5, -0.25);
    list.ScaleAll(1.5, 0.5);
}

void CheckOneField(const CString& text)
{
    CMergeField field;
    if (!field.SetFromSettingsString(text))
        return;
    // Ranges are checked first, so that a number out of range is reported as such and not as a
    // failed round trip.
    CheckField(field);
    const CString written = field.GetSettingsString();
    CMergeField again;
    if (!again.SetFromSettingsString(written) || !again.IsEqual(field) || again.GetSettingsString() != written)
        FuzzFault("a merge field written again does not read back to itself");
}

// Handles the selectors of the field list, the field and the renditions; false for any
// other first byte.
bool FuzzFieldsAndRenditions(const uint8_t* data, std::size_t size)
{
    // Needs at least one byte; the entry point turns empty input away before calling.
    const BYTE pick = data[0];
    if (pick < kPickList || pick > kPickNestedMultiText)
        return false;
    const CString rest(reinterpret_cast<const char*>(data + 1), int(size - 1));
    // With the selector byte alone the count is 0 and the string after it empty, so nothing past
    // the end of the data is read.
    const int second = size >= 2 ? data[1] : 0;
    const CString afterSecond = size >= 2 ? CString(reinterpret_cast<const char*>(data + 2), int(size - 2)) : CString();
    switch (pick) {
    case kPickList:
        CheckList(rest);
        break;
    case kPickField:
        CheckOneField(rest);
        break;
    case kPickFlagRendition:
        CheckRendition<CBoolRendition>(rest);
        break;
    case kPickTextRendition:
        CheckRendition<CTextRendition>(rest);
        break;
    case kPickMultiTextRendition:
        CheckRendition<CMultiTextRendition>(rest);
        break;
    case kPickRepeatedFields: {
        // Builds a field list's text by hand: the tag, the count, that many copies of one field
        // string, then two closing elements. A second byte of 3 gives 2 + 3 + 2 = 7 elements. The
        // count written always equals the copies added.
        CStringArray list;
        list.Add("d");
        list.Add(IntToText(second));
        for (int i = 0; i < second; ++i)
            list.Add(afterSecond);
        list.Add("");
        list.Add(EncodeStringList(CStringArray()));
        CheckList(EncodeStringList(list));
        break;
    }
    case kPickNestedFlag:
        // The outer list comes from a default rendition's own writer, so the nested base string is
        // the one part that differs from sound settings.
        CheckRendition<CBoolRendition>(
            NestInRendition(CBoolRendition().GetSettingsString(), Nest(afterSecond, second)));
        break;
    case kPickNestedText:
        CheckRendition<CTextRendition>(
            NestInRendition(CTextRendition().GetSettingsString(), Nest(afterSecond, second)));
        break;
    // The range test above leaves just kPickNestedMultiText for this branch.
    default:
        CheckRendition<CMultiTextRendition>(
            NestInRendition(CMultiTextRendition().GetSettingsString(), Nest(afterSecond, second)));
        break;
    }
    return true;
}

// Seeds of the list, the fields and the renditions, from their writers.
void AddFieldSeeds(std::vector<FuzzSeed>& seeds)
{
    CMergeFieldList list;
    auto* name = new CMergeField;
    name->m_strId = "Name";
    name->m_nKind = kMergeFieldText;
    name->m_nFieldReference = 15 * 1024;
    name->m_textRendition.m_nFlags = kTextRenditionCells;
    name->m_textRendition.m_nCase = 4;
    list.Add(name);
    auto* note = new CMergeField;
    note->m_strId = "Note";
    note->m_nKind = kMergeCustomText;
    note->m_nRendition = kMergeMultiText;
    note->m_nFlags = kMergeFieldFramed | kMergeFieldOpaque;
    note->m_multiTextRendition.m_nFlags = kMultiTextLined | kMultiTextJoinLines;
    // The source is picked from m_sources by a constant index, which must be the one that fits the
    // field's kind and rendition. The text holds both reference forms and a comma.
    std::get<kSourceTextMultiFromCustom>(note->m_sources).m_strCustomText = "For ?Name, <Name>";
    list.Add(note);
    auto* tick = new CMergeField;
    tick->m_strId = "Registered";
    tick->m_nKind = kMergeCustomFlag;
    tick->m_nRendition = kMergeFlagGraphic;
    tick->m_nFlags = kMergeFieldHidden;
    tick->m_flagRendition.m_nTrueGraphic = 1;
    // 5 is the highest mark CheckRendition accepts.
    tick->m_flagRendition.m_nNotGivenGraphic = 5;
    list.Add(tick);
    list.m_strCurrentId = "Note";
    list.AddSelectedId("Name");
    AddPickedSeed(seeds, "list", kPickList, list.GetSettingsString());
    AddPickedSeed(seeds, "empty_list", kPickList, CMergeFieldList().GetSettingsString());
    AddPickedSeed(seeds, "field", kPickField, note->GetSettingsString());
    AddPickedSeed(seeds, "new_field", kPickField, CMergeField().GetSettingsString());
    // The input becomes 0xE5, 40 and one field string, which unfolds to a list of 44 elements.
    AddPickedSeed(seeds, "repeated_fields", kPickRepeatedFields, tick->GetSettingsString(), 40);
    AddPickedSeed(seeds, "flag_rendition", kPickFlagRendition, tick->m_flagRendition.GetSettingsString());
    AddPickedSeed(seeds, "text_rendition", kPickTextRendition, name->m_textRendition.GetSettingsString());
    AddPickedSeed(seeds, "multitext_rendition", kPickMultiTextRendition,
                  note->m_multiTextRendition.GetSettingsString());
    // A one-element list is the innermost base; the three seeds below have it wrapped 200 times
    // when they are run, while the seeds themselves stay short.
    CStringArray interfaceList;
    interfaceList.Add("a");
    const CString base = EncodeStringList(interfaceList);
    AddPickedSeed(seeds, "nested_flag", kPickNestedFlag, base, 200);
    AddPickedSeed(seeds, "nested_text", kPickNestedText, base, 200);
    AddPickedSeed(seeds, "nested_multitext", kPickNestedMultiText, base, 200);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    // Each source gives two seeds, one as created and one with its shared settings filled in, so
    // both the sparse and the full form of its string are covered.
    for (int index = 0; index < kMergeSourceCount; ++index) {
        auto source = CreateMergeDataSource(index);
        AddSeed(seeds, "default_" + std::to_string(index), index, source->GetSettingsString());
        // Sets the lowest 17 bits.
        source->m_nFlags = 0x1FFFF;
        source->m_strPrompt = "Sire's_name <Name>?";
        source->m_strPopupHelp = "As registered";
        source->m_strRememberKey = "?Buyer_<Name>";
        source->m_strGroupName = "Parents";
        source->m_strFormatElement = "Town";
        // The highest record code the entry point lets through.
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
    // The first byte adds the source index to 0xF0, so the index must be below 16 to fit. The 200
    // is the depth, and the rest is the innermost string.
    const std::string nested = std::string(1, char(0xF0 + kSourceTextFromCustom)) + char(200) + "a1,1:a";
    seeds.push_back({"nested", FuzzBytes(nested.begin(), nested.end())});
    AddFieldSeeds(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size < 1)
        return 0;
    // Must come before the modulo below, which would otherwise turn a selector into a source
    // index: with 18 sources, 0xE0 is 224 and would become 8.
    if (FuzzFieldsAndRenditions(data, size))
        return 0;
    CString text(reinterpret_cast<const char*>(data + 1), int(size - 1));
    // Every byte value gives a valid index; with 18 sources, 17 stays 17 and 18 wraps to 0.
    int index = data[0] % kMergeSourceCount;
    // The subtraction gives 0 to 15, so nesting reaches the first sixteen sources. A lone byte
    // from 0xF0 up has no depth to read and keeps the modulo index with an empty string.
    if (data[0] >= 0xF0 && size >= 2) {
        index = (data[0] - 0xF0) % kMergeSourceCount;
        text = Nest(CString(reinterpret_cast<const char*>(data + 2), int(size - 2)), data[1]);
    }
    auto source = CreateMergeDataSource(index);
    if (!source)
        FuzzFault("no data source for an index in range");
    // A refused string skips the round trip but does not end the run; the source is still
    // evaluated below in whatever state the failed read left it.
    if (source->SetFromSettingsString(text)) {
        if (source->m_nAlternateRecord < 0 || source->m_nAlternateRecord >= kMergeRecordCodeCount)
            FuzzFault("a data source took a record code outside 0..179");
        const CString written = source->GetSettingsString();
        auto again = CreateMergeDataSource(index);
        if (!again->SetFromSettingsString(written) || again->GetSettingsString() != written)
            FuzzFault("a data source written again does not read back to itself");
    }
    // Evaluation passes no record, hence the choice of sources. What GetValue leaves in flag and
    // value is not examined; the call is there to be run.
    if (source->AsksQuestion() || index == kSourceTextFromCustom || index == kSourceTextMultiFromCustom ||
        index == kSourceBoolFromCustom) {
        int flag = 2;
        CString value;
        source->GetValue(nullptr, nullptr, kMergeNoRecord, 0, kMergeOutScreen, "Form", "Id", flag, value);
    }
    return 0;
}
