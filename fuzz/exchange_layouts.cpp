// The settings strings of the text import and export: import layouts, export layouts, the
// text import's options and the text export's remembered choices. The first byte of an
// input chooses the reader, the rest is the text. What reads must be written again and read
// back to an equal value and the same text; what does not read must leave the defaults.
// Seeded with each writer's own strings, the older versions and the record types' standard
// export layouts.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "exchange/export/layouts/export_layout.h"
#include "exchange/export/text/text_export_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/text/text_import_dlg.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"

#include <string>

namespace {

// The low two bits of an input's first byte choose one of four readers, and these values are
// shared by both halves of the harness: AddSeed stores them as that byte and the entry point
// switches on it. VlFuzzSeeds takes its texts from the writers' own GetSettingsString and
// ToString, from hand-made lists through Encode, and from the field tables' stored export layouts.
// LLVMFuzzerTestOneInput strips the byte, reads the rest into a new object and, if it reads,
// follows it through write, read and write again, with FuzzFault as the outcome of any mismatch.
enum Reader : uint8_t { kImportLayout = 0, kExportLayout = 1, kImportOptions = 2, kExportSettings = 3 };

// The bytes are copied by GetLength, so no closing zero is stored; the entry point's std::string
// supplies one when the seed is read. The text "a;" for kExportLayout becomes the three bytes 1,
// 'a', ';'.
void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, Reader reader, const CString& text)
{
    FuzzBytes bytes = {reader};
    bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    seeds.push_back({name, bytes});
}

// Items go in as plain strings, so a list inside the list must already be encoded by the caller,
// as noFields is.
CString Encode(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    CImportLayout import;
    // Written before the members below are changed, so this seed is the layout as its constructor
    // leaves it; the same object then becomes the fixed one.
    AddSeed(seeds, "import-new", kImportLayout, import.GetSettingsString());
    import.m_nDelimited = 0;
    import.m_nDelimiterKind = CImportLayout::kDelimiterOther;
    import.m_strOtherDelimiter = "|";
    import.m_nQuoteKind = CImportLayout::kQuoteOther;
    import.m_strOtherQuote = "`";
    import.m_importFields.Add("+;15;0;20;1;0,,");
    import.m_importFields.Add("+;27;15;20;21;0,,");
    import.m_importFields.Add("+;1;0;5;41;");
    AddSeed(seeds, "import-fixed", kImportLayout, import.GetSettingsString());
    // The empty field list takes up one item of the outer list, here and in the two hand-made
    // export seeds.
    const CString noFields = EncodeStringList(CStringArray());
    AddSeed(seeds, "import-older", kImportLayout, Encode({"a", "t", "0", "", "1", "", noFields.GetString()}));

    CExportLayout exportLayout;
    AddSeed(seeds, "export-new", kExportLayout, exportLayout.GetSettingsString());
    exportLayout.m_settings.useExportString = 1;
    exportLayout.m_settings.exportString = "<Name>,<Sex>";
    exportLayout.m_settings.removeDiacritics = 1;
    AddSeed(seeds, "export-string", kExportLayout, exportLayout.GetSettingsString());
    // This form and the next differ in their leading item, "a" or "b", and in length: six items
    // here, seven there.
    AddSeed(seeds, "export-a", kExportLayout, Encode({"a", ";", "", noFields.GetString(), "c", "n"}));
    AddSeed(seeds, "export-b", kExportLayout, Encode({"b", ";", "", noFields.GetString(), "t", "d", "f"}));
    for (int r = 0; r < kRegisterCount; ++r) {
        // A register can lack a field table; it then adds no seeds.
        const CFieldTable* table = GetRecordTypeFieldTable(r);
        if (!table)
            continue;
        // GetNextAssoc moves the position on and makes it null after the last pair, so an empty
        // map skips the loop.
        POSITION position = table->GetExportLayouts().settings.GetStartPosition();
        // The count starts again for each register, so a seed name is unique only through both
        // numbers, as in standard-0-1 and standard-1-1. It follows the map's own order, not the
        // layouts' names.
        int n = 0;
        while (position) {
            CString name, settings;
            table->GetExportLayouts().settings.GetNextAssoc(position, name, settings);
            AddSeed(seeds, "standard-" + std::to_string(r) + "-" + std::to_string(n++), kExportLayout, settings);
        }
    }

    CTextImportOptions options;
    options.m_strLayoutName = "Vivezud list";
    options.m_bAddNewTitles = 1;
    AddSeed(seeds, "import-options", kImportOptions, options.ToString());
    TextExportSettings settings;
    settings.layoutName = "Sample";
    settings.fileName = "/home/breeder/vivezuds.csv";
    settings.toClipboard = 1;
    AddSeed(seeds, "export-settings", kExportSettings, settings.ToString());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // An empty input has no reader byte, and size - 1 would wrap round to a huge length.
    if (size < 1)
        return 0;
    // The string keeps zero bytes, but the readers get c_str() and so stop at the first: after the
    // reader byte, 'a', 0, 'b' is read as "a".
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder gives every byte value a reader: 5 reads an export layout like 1, and 3 or 7
    // reaches the default case.
    switch (data[0] % 4) {
    case kImportLayout: {
        CImportLayout layout;
        if (layout.SetFromSettingsString(text.c_str())) {
            const CString written = layout.GetSettingsString();
            CImportLayout again;
            // The second text is compared with the first written one, not with the input, which
            // may spell the same value in another way. The read stands first, so a failed one ends
            // the test before the values are compared.
            if (!again.SetFromSettingsString(written) || !again.IsEqual(&layout) || again.GetSettingsString() != written)
                FuzzFault("an import layout written again does not read back to itself");
        }
        // This stands outside the test for success, so the limit must hold for a refused text that
        // filled some fields too.
        if (layout.m_importFields.GetSize() > CImportLayout::kMaxFields)
            FuzzFault("an import layout took more fields than it allows");
        break;
    }
    case kExportLayout: {
        CExportLayout layout;
        if (layout.SetFromSettingsString(text.c_str())) {
            const CString written = layout.GetSettingsString();
            CExportLayout again;
            if (!again.SetFromSettingsString(written) || !again.IsEqual(&layout) || again.GetSettingsString() != written)
                FuzzFault("an export layout written again does not read back to itself");
        }
        // As with import fields, the limit is checked whether or not the text was accepted.
        if (layout.m_settings.outputFields.GetSize() > CExportLayout::kMaxColumns)
            FuzzFault("an export layout took more columns than it allows");
        break;
    }
    case kImportOptions: {
        CTextImportOptions options;
        if (options.FromString(text.c_str())) {
            const CString written = options.ToString();
            CTextImportOptions again;
            // These options are compared through their text alone, so a member that ToString
            // leaves out would not be noticed here.
            if (!again.FromString(written) || again.ToString() != written)
                FuzzFault("text import options written again do not read back to themselves");
        } else if (!options.m_strLayoutName.IsEmpty()) {
            // Of a refused text's traces only the layout name is checked; the other options are
            // not looked at.
            FuzzFault("text import options that do not read kept a layout name");
        }
        break;
    }
    default: {
        TextExportSettings settings;
        if (settings.FromString(text.c_str())) {
            const CString written = settings.ToString();
            TextExportSettings again;
            if (!again.FromString(written) || again.ToString() != written)
                FuzzFault("text export choices written again do not read back to themselves");
        } else if (!settings.layoutName.IsEmpty() || !settings.fileName.IsEmpty() || settings.toClipboard) {
            // All three members that the seed sets are checked, so a refusal halfway through the
            // text must not leave the earlier ones filled.
            FuzzFault("text export choices that do not read kept a value");
        }
        break;
    }
    }
    return 0;
}
