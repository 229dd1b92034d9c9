// A text style as a database's style list keeps it: the font description read, written again
// (that text must read back to the same style and the same text), described, resolved by
// name or in place through a list of the built-in styles, and turned into a font on a
// measuring context, however large or small its size.
#include "fuzz/fuzz_support.h"

#include "forms/styles/named_text_style.h"
#include "forms/styles/text_style_list.h"
#include "platform/collections/coll_maps.h"
#include "platform/drawing/dc.h"

#include <string>

namespace {

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, const CString& text)
{
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}

const CMapStringToString& BuiltInStyles()
{
    static const CMapStringToString* styles = [] {
        auto* map = new CMapStringToString;
        CStringArray names, specs;
        GetBuiltInTextStyles(names, specs);
        for (int i = 0; i < names.GetSize(); ++i)
            map->SetAt(names[i], specs[i]);
        return map;
    }();
    return *styles;
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CStringArray names, specs;
    GetBuiltInTextStyles(names, specs);
    for (int i = 0; i < names.GetSize(); ++i)
        AddSeed(seeds, "builtin-" + std::to_string(i), specs[i]);
    // A name, and the written forms with colours and every effect.
    AddSeed(seeds, "name", "3G - Parents Name");
    CNamedTextStyle style;
    style.SetFromSettingsString("Arial,9,b i u s a bigger fixedwidth #c0c0c0");
    AddSeed(seeds, "every-effect", style.GetSettingsString());
    style.SetFromSettingsString("Courier New,-7,#010203");
    AddSeed(seeds, "custom-colour", style.GetSettingsString());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CNamedTextStyle style;
    if (style.SetFromSettingsString(text.c_str())) {
        const CString written = style.GetSettingsString();
        CNamedTextStyle again;
        if (!again.LoadFromString(written) || !again.IsEqual(&style) || again.GetSettingsString() != written)
            FuzzFault("a text style written again does not read back to itself");
        (void)style.Describe();
        (void)style.IsLegible();
    }
    CTextStyleValue resolved;
    ResolveTextStyle(resolved, &BuiltInStyles(), text.c_str());
    static CPresetResolutionDC* measure = [] {
        auto* dc = new CPresetResolutionDC;
        dc->Create(600, 600);
        return dc;
    }();
    LOGFONT logFont{};
    CFont font;
    TEXTMETRIC metrics{};
    CreateTextStyleFont(resolved, measure, &logFont, font, metrics, 1.0);
    if (logFont.lfHeight > -4 || logFont.lfHeight < -32767)
        FuzzFault("a text style's font has a height outside -32767..-4");
    return 0;
}
