/*
 * Imports records from a text file or the clipboard, guided by a named import layout. OpenSource
 * turns the layout into column rules and a matching list of fields, settles the encoding and hands
 * a record reader either the open file or a text in memory. ReadNextRecord then draws one record
 * at a time and decodes its texts field by field, until CloseSource lets go of file and reader.
 * The chosen options are kept per register in the document's settings as one string, and the
 * functions at the end tie the dialog to the menu commands and the lookup databases.
 */
#include "exchange/import/text/text_import_dlg.h"

#include "core/desktop/clipboard_text.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/routines/import_routines.h"
#include "exchange/import/routines/import_text_encoding.h"
#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/lookup_manager_dlg.h"
#include "shell/commands/document_commands.h"
#include "store/fields/field_id_list.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CTextImportDlg, CFieldListImportDlg)

// ---------------------------------------------------------------- options

void CTextImportOptions::Reset()
{
    CImportOptions::Reset();
    m_strLayoutName.Empty();
}

void CTextImportOptions::Copy(const CImportOptions& other)
{
    CImportOptions::Copy(other);
    // Options of another kind carry no layout name, so in that case the present name stays.
    if (const auto* own = dynamic_cast<const CTextImportOptions*>(&other))
        m_strLayoutName = own->m_strLayoutName;
}

// FromString expects exactly this order: the tag, the base class's own string as a single item,
// then the layout name.
CString CTextImportOptions::ToString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(CImportOptions::ToString());
    list.Add(m_strLayoutName);
    return EncodeStringList(list);
}

BOOL CTextImportOptions::FromString(const char* text)
{
    // Resetting first means that a string which cannot be read leaves the default options behind,
    // not the previous ones.
    Reset();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 4) || list.GetSize() != 3 || list[0] != "b")
        return FALSE;
    // The base resets itself when its string does not read.
    CImportOptions::FromString(list[1]);
    m_strLayoutName = list[2];
    return TRUE;
}

// ---------------------------------------------------------------- the dialog

namespace {

// The same number TextImportRegisterForCommand gives for contacts; CreateOptionsDlg picks the
// short template by it.
constexpr int kContactRegister = 0;
// The largest UTF-16 text file read (it is held whole while it is read).
constexpr std::size_t kMaxUtf16Bytes = std::size_t(256) << 20;

// Lets the callers test one pointer, whether the document or its settings are absent.
CDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    return doc ? doc->GetSettings() : nullptr;
}

} // namespace

CTextImportDlg::CTextImportDlg(CDatabaseDoc* doc, UINT templateId, int reg, CWnd* parent)
    : CFieldListImportDlg(doc, templateId, reg, parent)
{
    // The base class reaches the options through this pointer, so it is set to the member that
    // also holds the layout name.
    m_pOptions = &m_options;
    m_bOfferClipboard = 1;
    m_bAutomatic = 1;
    // The result can be ignored: when nothing readable is stored for this register, FromString
    // leaves the defaults.
    if (CDocSettings* settings = SettingsOf(m_pDoc))
        m_options.FromString(settings->GetImportTextData(reg));
}

CTextImportDlg::~CTextImportDlg()
{
    // The run closes the source; a dialog ended another way must not leave the file open.
    if (m_file)
        ClosePathFile(m_file);
}

// Null when the register cannot be found or its list is not one of import layouts; each caller
// tests for this.
CImportLayoutList* CTextImportDlg::GetLayoutList() const
{
    CRecordRegister* reg = LookUpRegister();
    if (!reg)
        return nullptr;
    return dynamic_cast<CImportLayoutList*>(&CRegisterItemLists::Of(*reg).GetList(CRegisterItemLists::ImportLayouts));
}

void CTextImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldListImportDlg::DoDataExchange(pDX);
    // The chooser is bound to m_strLayoutName, the name OpenSource later loads the layout by.
    if (CImportLayoutList* list = GetLayoutList())
        list->AttachChooser(pDX, IDC_IMPORT_TEXT_LAYOUT, IDC_IMPORT_TEXT_LAYOUT_BUTTON, m_layoutChooser,
                            m_options.m_strLayoutName, LookUpRegister(), 0, 0);
}

BOOL CTextImportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_IMPORT_TEXT_LAYOUTS && HIWORD(wParam) == BN_CLICKED) {
        if (CImportLayoutList* list = GetLayoutList()) {
            CString selected;
            const CString current = m_layoutChooser.GetSelectedName();
            // The editor opens on the layout now chosen, or gets null when none is. The chooser is
            // refilled only when the editor answers true, with the name it hands back in selected.
            if (list->RunEditor(LookUpRegister(), &selected, current.IsEmpty() ? nullptr : current.GetString()))
                m_layoutChooser.Fill(selected);
        }
        // The click counts as handled even when there is no layout list, so the base class does
        // not see it.
        return TRUE;
    }
    return CFieldListImportDlg::OnCommand(wParam, lParam);
}

void CTextImportDlg::StoreOptions()
{
    // Written under the register number the constructor reads by, so each record type keeps its
    // own options.
    if (CDocSettings* settings = SettingsOf(m_pDoc))
        settings->SetImportTextData(m_nRegister, m_options.ToString());
}

CImportOptionsDlg* CTextImportDlg::CreateOptionsDlg()
{
    return new CTextImportOptionsDlg(
        m_nRegister == kContactRegister ? IDD_IMPORT_TEXT_OPTIONS_SHORT : IDD_IMPORT_TEXT_OPTIONS, this);
}

void CTextImportDlg::CopyOptions(CImportOptions& destination, const CImportOptions& source)
{
    destination.Copy(source);
}

// Gives an empty string on success, else the message to show. A null fileName means the clipboard.
// The layout is checked before any source is touched, so a bad layout is reported before a missing
// file.
CString CTextImportDlg::OpenSource(const char* fileName)
{
    CString invalid;
    // Prepared in advance because one message serves several failures: no layout list, no register
    // or field table, no layout of that name, or a field that cannot be created.
    invalid.Format("Invalid import format '%s'", m_options.m_strLayoutName.GetString());
    CImportLayoutList* list = GetLayoutList();
    CRecordRegister* reg = LookUpRegister();
    if (!list || !reg || !reg->m_pFieldTable ||
        !LoadImportLayoutByName(m_layout, list->m_settings, m_options.m_strLayoutName))
        return invalid;
    CFieldIdList importable;
    GetImportableFieldIds(importable, *reg->m_pFieldTable);
    m_fields.clear();
    TextImportRules rules;
    rules.delimited = m_layout.m_nDelimited != 0;
    rules.delimiter = m_layout.GetDelimiterChar();
    rules.quote = m_layout.GetQuoteChar();
    rules.ignoreHeader = m_layout.m_nIgnoreHeader != 0;
    // Columns and m_fields grow in step, so text i of a record belongs to m_fields[i];
    // ReadNextRecord depends on this. Skipping a field in one list only would shift the values
    // that follow into the wrong fields.
    for (int i = 0; i < m_layout.m_importFields.GetSize(); ++i) {
        std::unique_ptr<CImportField> field(CreateImportField(m_layout.m_importFields[i], reg, importable));
        if (!field)
            return invalid;
        rules.columns.push_back(TextImportRules::Column{field->m_nColumn, field->m_nWidth});
        m_fields.push_back(std::move(field));
    }
    // Closes what an earlier call may have left open before m_file and m_reader are set again.
    CloseSource(fileName);
    // The number comes from the stored layout, so anything outside 0 to 3 falls back to Automatic.
    // The two UTF-16 values, 4 and 5, are refused here as well, since only a byte order mark may
    // name them.
    const auto chosen = ImportTextEncoding(
        m_layout.m_nEncoding >= 0 && m_layout.m_nEncoding < kImportTextEncodingChoices ? m_layout.m_nEncoding
                                                                                       : ImportTextAutomatic);
    // The layout's encoding plays no part on this branch: the form in which the clipboard offers
    // its text decides.
    if (!fileName) {
        // Text from other programs comes as Unicode: it is cut as UTF-8 and each value
        // folded into the code page. The program's own copies are in the code page already.
        std::u16string unicode;
        // Unicode is asked for first because it keeps letters the code page lacks; the plain text
        // below is the fallback.
        if (GetClipboardUnicodeTextOle(unicode)) {
            rules.encoding = ImportTextUtf8;
            m_reader = std::make_unique<CTextRecordReader>(rules);
            const std::string utf8 = vl::Utf16ToUtf8(unicode);
            m_reader->SetText(CString(utf8.data(), int(utf8.size())));
            return CString();
        }
        CString text;
        // No text at all on the clipboard is refused; an empty text is an empty import.
        if (!GetClipboardTextOle(text))
            return "Could not find any text on the clipboard to import";
        rules.encoding = ImportTextWindows1252;
        m_reader = std::make_unique<CTextRecordReader>(rules);
        m_reader->SetText(text);
        return CString();
    }
    m_file = OpenPathFile(fileName, "rb");
    if (!m_file)
        return FileReadErrorText(fileName, 0);
    ImportTextEncoding used = ImportTextWindows1252;
    // On success the file stands just after any byte order mark, so neither the reader nor the
    // loop below meets the mark as part of the first value.
    if (!TellFileEncoding(m_file, chosen, used)) {
        CloseSource(fileName);
        return FileErrorText(5, fileName, 0);
    }
    if (used == ImportTextUtf16LE || used == ImportTextUtf16BE) {
        // UTF-16 cannot be cut byte by byte: the whole text is read and cut as UTF-8.
        std::string bytes;
        char block[1 << 16];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, m_file)) > 0;) {
            // The test precedes the append, so exactly 256 MB still passes and the buffer never
            // exceeds that.
            if (bytes.size() + got > kMaxUtf16Bytes) {
                CloseSource(fileName);
                CString message;
                message.Format("The file %s is larger than %u MB, which is more than this import reads of a UTF-16 "
                               "text.",
                               fileName, unsigned(kMaxUtf16Bytes >> 20));
                return message;
            }
            bytes.append(block, got);
        }
        // Has to be read before CloseSource, which closes the file and clears m_file.
        const bool failed = std::ferror(m_file) != 0;
        // From here the text is in memory and the file is no longer needed. The call also drops
        // m_reader, so the new reader must be made after it.
        CloseSource(fileName);
        if (failed)
            return FileErrorText(5, fileName, 0);
        std::u16string units;
        units.reserve(bytes.size() / 2);
        // Takes two bytes at a time and leaves out an odd last one. In little order E9 00 gives
        // 0x00E9, while big order needs 00 E9 for the same unit.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            units += char16_t(used == ImportTextUtf16LE ? (a | (b << 8)) : ((a << 8) | b));
        }
        rules.encoding = ImportTextUtf8;
        m_reader = std::make_unique<CTextRecordReader>(rules);
        const std::string utf8 = vl::Utf16ToUtf8(units);
        m_reader->SetText(CString(utf8.data(), int(utf8.size())));
        return CString();
    }
    rules.encoding = used;
    m_reader = std::make_unique<CTextRecordReader>(rules);
    // The reader works on the dialog's open file and m_file keeps its ownership: CloseSource or
    // the destructor closes it, so it must stay open as long as records are read.
    m_reader->SetFile(m_file);
    return CString();
}

// May be called repeatedly and with nothing open, since both members are cleared; OpenSource uses
// it on its failure paths too. The file name is not needed.
void CTextImportDlg::CloseSource(const char*)
{
    if (m_file) {
        ClosePathFile(m_file);
        m_file = nullptr;
    }
    m_reader.reset();
}

// FALSE with failed at 0 means there are no more records; FALSE with failed at 1 means an error,
// and for the reader's own errors the user has already been told.
BOOL CTextImportDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    // Without a source there are no records, and the texts are emptied so that no values of an
    // earlier record linger.
    if (!m_reader) {
        m_fieldTexts.RemoveAll();
        return FALSE;
    }
    // The reader writes the record's texts over the last record's (and empties them when
    // none is read).
    switch (m_reader->Next(m_fieldTexts)) {
    case CTextRecordReader::Record:
        break;
    case CTextRecordReader::End:
        return FALSE;
    case CTextRecordReader::TooLong: {
        *failed = 1;
        CString source = "the text on the clipboard";
        if (!m_options.m_bFromClipboard)
            source.Format("the file %s", m_options.m_strFileName.GetString());
        // RecordCount covers the records already read, so the one that is too long is the next:
        // after 11 records the message says 12. The shift by 20 turns bytes into MB.
        ErrorBox(nullptr, 0,
                 "Record %ld of %s is too long to import: it runs on for more than %u MB, more than this import "
                 "reads of one record (a line, with what a quotation mark opens running on to the mark that "
                 "closes it). The file may not be a text file of records, or a quotation mark in it may never be "
                 "closed.",
                 m_reader->RecordCount() + 1, source.GetString(), unsigned(CTextRecordReader::kMaxRecordBytes >> 20));
        return FALSE;
    }
    case CTextRecordReader::ReadError:
        *failed = 1;
        ErrorBox(nullptr, 0, "%s", FileErrorText(5, m_options.m_strFileName, 0).GetString());
        return FALSE;
    }
    // Stops at the shorter of the two lists, so a record with fewer or more texts than the layout
    // has fields never indexes past either.
    for (int i = 0; i < m_fieldTexts.GetSize() && std::size_t(i) < m_fields.size(); ++i) {
        CImportField& field = *m_fields[std::size_t(i)];
        // Noted before decoding, so the report has the letters even when the value is then
        // refused. A column the layout ignores is not reported, as its text goes nowhere.
        if (m_reader->LettersChanged(i) && field.m_nTarget != kIgnoreFieldId) {
            CString where;
            where.Format("Record %ld, %s", m_reader->RecordCount(),
                         field.Describe(0, LookUpRegister(), TRUE).GetString());
            NoteChangedLetters(where, m_fieldTexts[i]);
        }
        // One field that fails to decode ends the whole record, and later fields are not looked
        // at; failed is passed on so that the decoder can set it.
        if (!DecodeImportField(field, m_fieldTexts[i], failed))
            return FALSE;
        // The pointer is null when the reader has no separate source spelling for this text; the
        // spelling is noted only for a value that decoded.
        if (const std::string* spelling = m_reader->SourceText(i))
            NoteSourceSpelling(field, *spelling);
    }
    return TRUE;
}

CString CTextImportDlg::IdentifyCurrentRecord(const CRecordRegister* reg, int recordNumber) const
{
    // With a reader open its own count names the record and recordNumber is not used, which
    // matches the numbers in the messages of ReadNextRecord. Without one the base class's wording
    // applies.
    if (!m_reader)
        return CImportDlg::IdentifyCurrentRecord(reg, recordNumber);
    CString id;
    id.Format("record %ld", m_reader->RecordCount());
    return id;
}

// ---------------------------------------------------------------- options dialog

CTextImportOptionsDlg::CTextImportOptionsDlg(UINT templateId, CTextImportDlg* owner)
    : CImportOptionsDlg(templateId, owner)
{
    // Directs the base class to this dialog's own options object, which is separate from the one
    // in the import dialog.
    m_pOptions = &m_options;
}

// ---------------------------------------------------------------- commands

int TextImportRegisterForCommand(UINT command)
{
    // The results are register numbers, passed on to GetRegister and to the dialog. A new text
    // import command needs a case here as well as a place in the list in
    // InstallTextImportCommands.
    switch (command) {
    case ID_IMPORT_TEXT_CONTACTS:
        return 0;
    case ID_IMPORT_TEXT_ANIMALS:
        return 1;
    case ID_IMPORT_TEXT_MATINGS:
        return 2;
    case ID_IMPORT_TEXT_VACCINATIONS:
        return 3;
    case ID_IMPORT_TEXT_TRIAL_MATINGS:
        return 4;
    case ID_IMPORT_TEXT_VET_RECORDS:
        return 5;
    case ID_IMPORT_TEXT_APPOINTMENTS:
        return 6;
    case ID_IMPORT_TEXT_ACCOUNTS:
        return 7;
    case ID_IMPORT_TEXT_SHOW_RECORDS:
        return 8;
    default:
        // Not a register: the command is none of the text imports.
        return -1;
    }
}

namespace {

// The lookup databases' "Import Text File...": their one register, dialog 541.
void RunLookupTextImport(CLookupDataDoc& doc, CWnd* parent)
{
    // Without its register the lookup database has nothing to import into, so no dialog appears.
    if (!doc.GetRegister(0))
        return;
    CTextImportDlg dialog(&doc, IDD_IMPORT_TEXT_LOOKUP, 0, parent);
    dialog.DoModal();
}

} // namespace

void InstallTextImportCommands()
{
    SetLookupTextImportRunner(&RunLookupTextImport);
    for (UINT command : {ID_IMPORT_TEXT_CONTACTS, ID_IMPORT_TEXT_ANIMALS, ID_IMPORT_TEXT_MATINGS,
                         ID_IMPORT_TEXT_VACCINATIONS, ID_IMPORT_TEXT_TRIAL_MATINGS, ID_IMPORT_TEXT_VET_RECORDS,
                         ID_IMPORT_TEXT_APPOINTMENTS, ID_IMPORT_TEXT_ACCOUNTS, ID_IMPORT_TEXT_SHOW_RECORDS}) {
        // Worked out once at installation and captured by value, because the handler runs long
        // after this loop variable is gone.
        const int reg = TextImportRegisterForCommand(command);
        SetDocumentCommandHandler(command, [reg](CDatabaseDoc& doc) {
            // A record type the database does not hold has nothing to import into.
            if (!doc.GetRegister(reg))
                return;
            // The dialog lives only for this call, so its destructor closes a file still open when
            // DoModal returns.
            CTextImportDlg dialog(&doc, IDD_IMPORT_TEXT, reg, AfxGetMainWnd());
            dialog.DoModal();
        });
    }
}
