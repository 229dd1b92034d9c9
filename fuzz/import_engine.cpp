// The import engine behind the readers of text files, GEDCOM files, XML exchange files and
// text pedigrees, reached as the user reaches it: the input is written to a file, and the
// reader's dialog imports that file, through its own file path, in automatic mode into an
// empty database (byte 0, bits 0-1, pick the reader; the text import's layout is delimited
// or in fixed columns by bit 2). Bits 4-5 put something else at the path instead: 1 a pipe
// that nobody writes to, 2 a link to /dev/zero, 3 /dev/zero itself. The promises: every
// run ends (within the fuzzer's time limit); something that is no ordinary file is refused
// without a record made; no text the database keeps is longer than a field holds; no animal
// is its own father or mother.
#include "fuzz/fuzz_support.h"

#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "exchange/import/gedcom/gedcom_import_dlg.h"
#include "exchange/import/importing_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/pedigree_text/text_pedigree_import_dlg.h"
#include "exchange/import/text/text_import_dlg.h"
#include "exchange/import/xml/xml_import_dlg.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr LONG kNone = 0x100000;

enum Reader { TextFile = 0, Gedcom = 1, Xml = 2, TextPedigree = 3 };
enum Place { OrdinaryFile = 0, Pipe = 1, LinkToZero = 2, Zero = 3 };

const char* const kExtensions[] = {"csv", "ged", "xml", "txt"};

CString LayoutField(int target, int width, int column, int linkField)
{
    CString text;
    text.Format("+;%d;%d;%d;%d;", target, linkField, width, column);
    return text;
}

// The layouts of the text import: the name, a titled name, the parents and the breeder by
// name, a date of birth, a price and a plain text; delimited with quotes, or in columns.
void AddLayouts(CMainDatabaseDoc& doc)
{
    CImportLayout delimited;
    delimited.m_nQuoteKind = CImportLayout::kQuoteDouble;
    CImportLayout columns;
    columns.m_nDelimited = 0;
    const int fields[][2] = {{kAnimalFieldName, 0},
                             {331, 0},
                             {kAnimalFieldFather, kAnimalFieldName},
                             {kAnimalFieldMother, 331},
                             {kAnimalFieldBreeder, kContactFieldSurname},
                             {kAnimalFieldDateOfBirth, 0},
                             {kAnimalFieldSalePrice, 0},
                             {kAnimalFieldTattoo, 0}};
    int column = 1;
    for (const auto& f : fields) {
        delimited.m_importFields.Add(LayoutField(f[0], 1, 1, f[1]));
        columns.m_importFields.Add(LayoutField(f[0], 12, column, f[1]));
        column += 12;
    }
    CRecordTypeItemList& list =
        CRegisterItemLists::Of(doc.GetMainRegister(kRegAnimal)).GetList(CRegisterItemLists::ImportLayouts);
    list.SetAt("Delimited", delimited.GetSettingsString(), delimited.m_nPicture);
    list.SetAt("Columns", columns.GetSettingsString(), columns.m_nPicture);
}

// Opens a reader's dialog, modeless, as the import command does.
template <typename Dialog> void Open(Dialog& dialog, UINT templateId)
{
    dialog.m_bModeless = TRUE;
    if (!dialog.Create(templateId, nullptr))
        FuzzFault("an import dialog did not open");
}

// Runs a reader's open dialog over the path in automatic mode; its last run's result.
template <typename Dialog> int Run(Dialog& dialog, const std::string& path, const std::function<void()>& more = nullptr)
{
    dialog.m_options.m_strFileName = path.c_str();
    if (more)
        more();
    dialog.m_bAutomatic = TRUE;
    dialog.m_bShowSummary = 0;
    dialog.m_bWarnAddAll = 0;
    dialog.UpdateData(FALSE);
    dialog.RunImport();
    return dialog.m_nLastRunResult;
}

// The empty database the runs import into, with the text import's layouts, and each
// reader's dialog over it, opened when first used. Making a database of every record type
// with its standard lists, and opening a dialog that lists every field it can import
// into, take longer than most inputs take to import: a run that leaves the database as it
// found it (nothing is kept from a refused source or a rolled-back run) hands them to the
// next run, as the same dialog runs again for a user; after a run that kept records the
// next one gets new ones.
class CSession {
public:
    CSession()
    {
        m_doc.CreateStandardIndexes();
        AddLayouts(m_doc);
    }
    ~CSession()
    {
        for (CImportDlg* dialog : {static_cast<CImportDlg*>(m_text.get()), static_cast<CImportDlg*>(m_gedcom.get()),
                                   static_cast<CImportDlg*>(m_xml.get()), static_cast<CImportDlg*>(m_pedigree.get())})
            if (dialog && dialog->GetSafeHwnd())
                dialog->DestroyWindow();
    }
    CMainDatabaseDoc& Doc() { return m_doc; }
    int Import(int reader, bool columns, const std::string& path)
    {
        switch (reader) {
        case TextFile:
            if (!m_text) {
                m_text = std::make_unique<CTextImportDlg>(&m_doc, IDD_IMPORT_TEXT, kRegAnimal, nullptr);
                Open(*m_text, IDD_IMPORT_TEXT);
            }
            return Run(*m_text, path, [&] {
                m_text->m_options.m_strLayoutName = columns ? "Columns" : "Delimited";
                m_text->m_options.m_bFromClipboard = 0;
            });
        case Gedcom:
            if (!m_gedcom) {
                m_gedcom = std::make_unique<CImportGedcomDlg>(&m_doc, nullptr);
                // A date, a place and notes mapped to tag paths, as a user maps them: given
                // before the dialog opens, so that it lists them among the fields it imports
                // (the run reads its options back from that list).
                m_gedcom->m_options.m_importFields.RemoveAll();
                m_gedcom->m_options.m_importFields.Add("+BIRT|DATE;30;0;1;1;");
                m_gedcom->m_options.m_importFields.Add("+BIRT|PLAC;50;0;1;1;");
                m_gedcom->m_options.m_importFields.Add("+DEAT|DATE;31;0;1;1;");
                Open(*m_gedcom, IDD_IMPORT_GEDCOM);
            }
            return Run(*m_gedcom, path);
        case Xml:
            if (!m_xml) {
                m_xml = std::make_unique<CImportZEDEDlg>(&m_doc);
                Open(*m_xml, IDD_XML_IMPORT);
            }
            return Run(*m_xml, path);
        default:
            if (!m_pedigree) {
                m_pedigree = std::make_unique<CImportTextPedigreeDlg>(&m_doc, nullptr);
                Open(*m_pedigree, IDD_IMPORT_TEXT_PEDIGREE);
            }
            return Run(*m_pedigree, path, [&] { m_pedigree->m_options.m_bFromClipboard = 0; });
        }
    }

private:
    CMainDatabaseDoc m_doc;
    std::unique_ptr<CTextImportDlg> m_text;
    std::unique_ptr<CImportGedcomDlg> m_gedcom;
    std::unique_ptr<CImportZEDEDlg> m_xml;
    std::unique_ptr<CImportTextPedigreeDlg> m_pedigree;
};

LONG RecordCount(CMainDatabaseDoc& doc)
{
    LONG count = 0;
    for (int i = 0; i < doc.GetRegisterCount(); ++i)
        count += doc.GetRegister(i)->m_allocated.CountBits();
    return count;
}

// What every record the import made must keep to.
void CheckRecords(CMainDatabaseDoc& doc)
{
    for (int i = 0; i < doc.GetRegisterCount(); ++i) {
        CRecordRegister* reg = doc.GetRegister(i);
        for (LONG n = reg->m_allocated.FindNext(0); n < kNone; n = reg->m_allocated.FindNext(n + 1)) {
            CRecord* record = reg->GetRecord(n);
            if (!record)
                continue;
            for (int k = 0; k < record->m_values.GetHeldCount(); ++k) {
                const CFieldValue* value = record->m_values.GetHeldValue(k);
                if (value && value->IsSet() && value->GetKind() == FieldKindText &&
                    static_cast<const CTextFieldValue*>(value)->m_strText.GetLength() >
                        CImportingDlg::kMaxImportedTextLength)
                    FuzzFault("an imported text longer than a field holds was kept");
            }
            if (reg == &doc.GetMainRegister(kRegAnimal))
                for (const int link : {kAnimalFieldFather, kAnimalFieldMother}) {
                    const CFieldValue* parent = record->PeekField(link);
                    if (parent && parent->IsSet() && LONG(parent->GetValueWord()) == n)
                        FuzzFault("an imported animal is its own parent");
                }
        }
    }
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    auto add = [&](const char* name, BYTE selector, const std::string& text) {
        FuzzBytes bytes{selector};
        bytes.insert(bytes.end(), text.begin(), text.end());
        seeds.push_back({name, bytes});
    };
    add("csv", TextFile,
        "Name,Titled,Father,Mother,Breeder,Born,Price,Tattoo\r\n"
        "Zara,Ch. Zara,Bruno,Ch. Wren,M\xFCller,01/02/2020,12.50,\"Z-1, left\"\r\n"
        "Bruno,,,,,,,B-7\r\n");
    add("columns", TextFile | 4,
        "Zara        Ch. Zara    Bruno       Wren        Ashworth    01/02/2020  12.50       Z-1\n");
    add("gedcom", Gedcom,
        "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Zara /Rose/\n1 SEX F\n1 BIRT\n2 DATE 1 FEB 2020\n2 PLAC Lyon\n"
        "1 FAMC @F1@\n0 @I2@ INDI\n1 NAME Bruno\n1 SEX M\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
        "0 TRLR\n");
    add("gedcom-own-parent", Gedcom,
        "0 HEAD\n0 @I1@ INDI\n1 NAME Zara\n1 FAMC @F1@\n1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I1@\n0 TRLR\n");
    add("xml", Xml,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opsg version=\"2\"><animal><name>Zara</name></animal></opsg>\n");
    add("pedigree", TextPedigree,
        "Gale\nSire: Ember\n  Sire: Arrow\n  Dam: Bramble\nDam: Fenna\n  Sire: Corin\n  Dam: Dalia\n");
    add("pipe", TextFile | (Pipe << 4), "");
    add("zero-link", Gedcom | (LinkToZero << 4), "");
    add("zero", TextPedigree | (Zero << 4), "");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size < 1)
        return 0;
    const int reader = data[0] & 3;
    const bool columns = (data[0] & 4) != 0;
    const int place = (data[0] >> 4) & 3;
    std::string path = FuzzTempFolder() + "/import-source." + kExtensions[reader];
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    switch (place) {
    case OrdinaryFile: {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
        break;
    }
    case Pipe:
        if (::mkfifo(path.c_str(), 0600) != 0)
            return 0;
        break;
    case LinkToZero:
        std::filesystem::create_symlink("/dev/zero", path, ignored);
        if (ignored)
            return 0;
        break;
    default:
        path = "/dev/zero";
        break;
    }

    // Kept for the process's life (still reachable at its end, never torn down after the
    // window engine).
    static CSession* session = nullptr;
    if (!session)
        session = new CSession;
    CMainDatabaseDoc& doc = session->Doc();
    int result = 0;
    // A reader that waited on the pipe, or read /dev/zero on, would never come back: the
    // fuzzer's own time limit reports that.
    FuzzGuard("an import through its reader's own file", [&] { result = session->Import(reader, columns, path); });
    const LONG records = RecordCount(doc);
    if (place != OrdinaryFile && (result == 1 || records != 0))
        FuzzFault("something that is no ordinary file was imported");
    CheckRecords(doc);
    if (records != 0) {
        delete session;
        session = nullptr;
    }
    return 0;
}
