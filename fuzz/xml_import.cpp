// The reader of XML exchange documents. The input is the document; every record it gives
// must belong to the animal or the contact register, hold values of fields those types
// have, and hold no text longer than a field may bring. Seeded with documents the XML
// export writes of the sample database, with and without contacts and user fields, and
// with values that need escapes and character references.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "exchange/export/xml/xml_export_writer.h"
#include "exchange/import/xml/zede_reader.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"

#include <memory>
#include <string>
#include <vector>

namespace {

CMainDatabaseDoc& Database()
{
    static std::unique_ptr<CMainDatabaseDoc> doc = MakeSampleDatabase();
    return *doc;
}

std::string ExportSample(BOOL contacts, BOOL userFields)
{
    CMainDatabaseDoc& doc = Database();
    CRecordRegister& animals = *doc.GetRegister(kRegAnimal);
    CRecordBitset all, linked;
    all.CopyFrom(animals.m_allocated);
    CollectZedeContacts(animals, all, linked);
    ZedeExportOptions options;
    options.description = "Sample & co's <litter>";
    options.includeContacts = contacts;
    options.includeUserFields = userFields;
    CZedeTextWriter writer(nullptr, "");
    WriteZedeDocument(doc, all, linked, options, writer);
    return writer.GetText();
}

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, const std::string& text)
{
    seeds.push_back({name, FuzzBytes(text.begin(), text.end())});
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    AddSeed(seeds, "sample-with-contacts", ExportSample(TRUE, FALSE));
    AddSeed(seeds, "sample-user-fields", ExportSample(FALSE, TRUE));
    // What the export writes for the values that need care, in one record.
    AddSeed(seeds, "escapes",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n\r\n<opsg version='2' source='vellory'>\r\n"
            "<data><t tid='1'><record><f fid='500'>A &#038; B &#060;C&#062; \xA4 &#8220;q&#8221;</f>"
            "<f fid='804'>one&#013;two</f><f fid='611' format='%a.%b'>1234.50</f><f fid='509'>20040703</f>"
            "<g><f fid='630'>Mrs Jane Ashworth</f><f fid='633'>Ashworth</f></g><f fid='-106'>1</f></record></t>"
            "<t tid='2'><record><f fid='201'>Mrs Jane Ashworth</f><g><f fid='206'>1 Road</f><f fid='209'>Leeds</f>"
            "</g></record></t></data></opsg>\r\n");
    // Another program's UTF-8, with letters the code page lacks (folded, or "?").
    AddSeed(seeds, "utf8-letters",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opsg version='2' source='other'><data><t tid='1'>"
            "<record><f fid='500'>Anton\xC3\xADn Dvo\xC5\x99\xC3\xA1k</f><f fid='544'>\xCE\xB1-1</f>"
            "<g><f fid='630'>\xC5\x81ucja \xC5\xBB\xC3\xB3\xC5\x82kiewska</f></g></record></t></data></opsg>\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    CMainDatabaseDoc& doc = Database();
    CZedeImportOptions options;
    CZedeReader reader(&doc, options);
    if (!reader.OpenText(reinterpret_cast<const char*>(data), size).IsEmpty())
        FuzzFault("the reader could not start on text in memory");
    std::unique_ptr<CZedeRecordValues> record;
    int result = 0;
    while ((result = reader.Next(record)) > 0) {
        if (record->m_pRegister != doc.GetRegister(kRegAnimal) && record->m_pRegister != doc.GetRegister(kRegContact))
            FuzzFault("an XML record names a register other than the animals' or the contacts'");
        for (int i = 0; i < record->GetCount(); ++i) {
            const CFieldValue* value = record->GetValue(i);
            CRecordRegister* target = ZedeValueRegister(record->m_pRegister, record->GetLinkFieldId(i));
            if (!value || !target || !target->m_pFieldTable)
                FuzzFault("an XML record holds a value without a field");
            std::unique_ptr<CFieldValue> model(target->m_pFieldTable->CreateFieldValue(value->m_nFieldId));
            if (!model || model->GetKind() != value->GetKind())
                FuzzFault("an XML record holds a value of the wrong kind for its field");
            if (const auto* text = dynamic_cast<const CTextFieldValue*>(value))
                // Every line break may have become CR LF; several elements may be joined.
                if (text->m_strText.GetLength() > 8 * kZedeMaxFieldText)
                    FuzzFault("an XML text is longer than a field may bring");
        }
    }
    if (result < 0 && reader.GetError().IsEmpty())
        FuzzFault("the XML reader stopped without saying why");
    return 0;
}
