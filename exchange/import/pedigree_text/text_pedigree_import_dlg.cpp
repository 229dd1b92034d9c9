#include "exchange/import/pedigree_text/text_pedigree_import_dlg.h"

#include "controls/combo_functions.h"
#include "controls/large_text_dlg.h"
#include "core/desktop/clipboard_text.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/compact_list.h"
#include "core/text/lines.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/formats/field_format_list.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/pedigree_text/text_pedigree_decoder.h"
#include "exchange/import/routines/import_text_encoding.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_format.h"
#include "values/ddx_values.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CImportTextPedigreeDlg, CFieldListImportDlg)

namespace {

constexpr int kAnimalRegister = 1;
constexpr int kSexField = 17;
constexpr int kFatherField = 27;
constexpr int kMotherField = 28;
constexpr int kMaxIgnoreWords = 256;

CMainDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(doc);
    return main ? main->GetMainSettings() : nullptr;
}

// The ignore words as the edit shows them, and back: separated by commas.
CString JoinWords(const CStringArray& words)
{
    CString text;
    for (int i = 0; i < words.GetSize(); ++i) {
        if (i > 0)
            text += ", ";
        text += words[i];
    }
    return text;
}

void SplitWords(const CString& text, CStringArray& words)
{
    words.RemoveAll();
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != ',')
            continue;
        CString word = text.Mid(start, i - start);
        word.Trim();
        if (!word.IsEmpty() && words.GetSize() < kMaxIgnoreWords)
            words.Add(word);
        start = i + 1;
    }
}

bool BelongsTo(const std::string& name, const std::string& path)
{
    return name.size() > path.size() + 1 && name.compare(0, path.size(), path) == 0 && name[path.size()] == '_';
}

} // namespace

// ---------------------------------------------------------------- options

void CTextPedigreeImportOptions::Reset()
{
    CImportOptions::Reset();
    m_bFromClipboard = 1;
    m_formatName.Empty();
    m_bDecodeAutomatically = 1;
    m_nGenerations = 4;
    GetDefaultIgnoreWords(m_ignoreWords);
    m_dateFormat = ImportTextDateFormat;
}

void CTextPedigreeImportOptions::Copy(const CImportOptions& other)
{
    CImportOptions::Copy(other);
    if (const auto* own = dynamic_cast<const CTextPedigreeImportOptions*>(&other)) {
        m_formatName = own->m_formatName;
        m_bDecodeAutomatically = own->m_bDecodeAutomatically;
        m_nGenerations = own->m_nGenerations;
        m_ignoreWords.Copy(own->m_ignoreWords);
        m_dateFormat = own->m_dateFormat;
    }
}

CString CTextPedigreeImportOptions::ToString() const
{
    CStringArray list;
    list.Add("d");
    list.Add(CImportOptions::ToString());
    list.Add(m_formatName);
    list.Add(TriStateLetter(m_bDecodeAutomatically));
    list.Add(IntToText(m_nGenerations));
    list.Add(EncodeStringList(m_ignoreWords));
    list.Add(m_dateFormat);
    return EncodeStringList(list);
}

BOOL CTextPedigreeImportOptions::FromString(const char* text)
{
    Reset();
    CStringArray list;
    CStringArray words;
    int automatic = 0;
    int generations = 0;
    if (!text || !DecodeStringList(text, list, 8) || list.GetSize() != 7 || list[0] != "d" ||
        !CImportOptions::FromString(list[1]) || !TextToTriState(list[3], &automatic) ||
        !TextToInt32(list[4], &generations) || !DecodeStringList(list[5], words, kMaxIgnoreWords)) {
        Reset();
        return FALSE;
    }
    m_formatName = list[2];
    m_bDecodeAutomatically = automatic;
    m_nGenerations = generations;
    m_ignoreWords.Copy(words);
    m_dateFormat = list[6];
    return TRUE;
}

// ---------------------------------------------------------------- the dialog

CImportTextPedigreeDlg::CImportTextPedigreeDlg(CDatabaseDoc* doc, CWnd* parent)
    : CFieldListImportDlg(doc, IDD_IMPORT_TEXT_PEDIGREE, kAnimalRegister, parent)
{
    m_pOptions = &m_options;
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        m_options.FromString(settings->m_strLastTextPedigreeMask);
    m_bOfferClipboard = 1;
    m_bWarnAddAll = 0;
    m_bAutomatic = 0;
    SetUpFixedField(m_sireByName, kFatherField, kAnimalNameField);
    SetUpFixedField(m_sireByTitledName, kFatherField, kTitledAnimalField);
    SetUpFixedField(m_damByName, kMotherField, kAnimalNameField);
    SetUpFixedField(m_damByTitledName, kMotherField, kTitledAnimalField);
    SetUpFixedField(m_sex, kSexField, 0);
}

CImportTextPedigreeDlg::~CImportTextPedigreeDlg() = default;

void CImportTextPedigreeDlg::SetUpFixedField(CImportField& field, int target, int linkField)
{
    field.Reset();
    field.m_nTarget = target;
    field.m_nLinkField = linkField;
    CRecordRegister* reg = LookUpRegister();
    field.SetConverter(CreateImportConverter(reg, target, linkField));
    CRecordRegister* decoding = linkField ? GetImportLinkedRegister(reg, target) : reg;
    if (field.m_pConverter && decoding)
        field.m_strSettings = field.m_pConverter->GetDefaultImportSettings(decoding);
}

CFieldFormatList* CImportTextPedigreeDlg::GetFormatList() const
{
    if (!m_pDoc)
        return nullptr;
    for (int i = 0; i < m_pDoc->GetDocItemListCount(); ++i) {
        auto* list = dynamic_cast<CFieldFormatList*>(m_pDoc->GetDocItemList(i));
        if (list && list->m_nCategory == FIELD_FORMAT_TEXT_PEDIGREE)
            return list;
    }
    return nullptr;
}

BOOL CImportTextPedigreeDlg::OnInitDialog()
{
    const BOOL result = CFieldListImportDlg::OnInitDialog();
    m_updating = 0;
    OnDecodeModeChanged();
    return result;
}

void CImportTextPedigreeDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldListImportDlg::DoDataExchange(pDX);
    // The two choices of decoding are a radio pair with the generations' edit between them.
    int automatic = m_options.m_bDecodeAutomatically ? 1 : 0;
    if (pDX->m_bSaveAndValidate) {
        automatic = IsDlgButtonChecked(IDC_TEXT_PEDIGREE_SPECIFIC) == BST_CHECKED ? 0 : 1;
    } else {
        CheckDlgButton(IDC_TEXT_PEDIGREE_AUTOMATIC, automatic ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_TEXT_PEDIGREE_SPECIFIC, automatic ? BST_UNCHECKED : BST_CHECKED);
    }
    m_options.m_bDecodeAutomatically = automatic;
    SetSpinRange(pDX, IDC_TEXT_PEDIGREE_GENERATIONS, CTextPedigreeStyle::kMinGenerations,
                 CTextPedigreeStyle::kMaxGenerations);
    if (pDX->m_bSaveAndValidate && !automatic) {
        // The generations only count for automatic decoding: whatever the box holds stays
        // as it was.
    } else {
        DDX_Text(pDX, IDC_TEXT_PEDIGREE_GENERATIONS, m_options.m_nGenerations);
        if (pDX->m_bSaveAndValidate)
            DDV_MinMaxInt(pDX, m_options.m_nGenerations, CTextPedigreeStyle::kMinGenerations,
                          CTextPedigreeStyle::kMaxGenerations);
    }
    CString words = JoinWords(m_options.m_ignoreWords);
    DDX_Text(pDX, IDC_TEXT_PEDIGREE_IGNORE_WORDS, words);
    if (pDX->m_bSaveAndValidate)
        SplitWords(words, m_options.m_ignoreWords);
    CFieldFormatList* formats = GetFormatList();
    if (formats)
        // Decoding automatically, the format is not looked at: none need be chosen.
        formats->AttachChooser(pDX, IDC_TEXT_PEDIGREE_FORMAT, IDC_TEXT_PEDIGREE_FORMAT_BUTTON, m_formatChooser,
                               m_options.m_formatName, m_pDoc, 0,
                               automatic ? DWORD(ITEMCHOOSER_ALLOW_EMPTY | ITEMCHOOSER_ACCEPT_UNKNOWN) : 0);
    if (pDX->m_bSaveAndValidate && !automatic) {
        if (!formats || !m_format.LoadNamed(formats->m_settings, m_options.m_formatName)) {
            ErrorBox(nullptr, 0, "Unknown/invalid text pedigree import format '%s'",
                     m_options.m_formatName.GetString());
            pDX->PrepareCtrl(IDC_TEXT_PEDIGREE_FORMAT);
            pDX->Fail();
        }
    }
    InitDateFormatLists();
    DDX_DateFormatCombo(pDX, IDC_TEXT_PEDIGREE_DATE_FORMAT, m_options.m_dateFormat, EntryDateFormats(),
                        EntryDateFormatLabels());
}

BOOL CImportTextPedigreeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TEXT_PEDIGREE_AUTOMATIC:
        case IDC_TEXT_PEDIGREE_SPECIFIC:
            OnDecodeModeChanged();
            return TRUE;
        case IDC_TEXT_PEDIGREE_FORMATS:
            OnEditFormats();
            return TRUE;
        default:
            break;
        }
    }
    return CFieldListImportDlg::OnCommand(wParam, lParam);
}

void CImportTextPedigreeDlg::OnDecodeModeChanged()
{
    if (m_updating)
        return;
    const BOOL automatic = IsDlgButtonChecked(IDC_TEXT_PEDIGREE_AUTOMATIC) == BST_CHECKED;
    const BOOL specific = IsDlgButtonChecked(IDC_TEXT_PEDIGREE_SPECIFIC) == BST_CHECKED;
    EnableDialogControls(this, automatic, IDC_TEXT_PEDIGREE_GENERATIONS, 0);
    if (CWnd* edit = GetDlgItem(IDC_TEXT_PEDIGREE_GENERATIONS))
        if (CWnd* spin = edit->GetWindow(GW_HWNDNEXT))
            spin->EnableWindow(automatic);
    EnableDialogControls(this, specific, IDC_TEXT_PEDIGREE_FORMAT, IDC_TEXT_PEDIGREE_FORMAT_BUTTON,
                         IDC_TEXT_PEDIGREE_FORMATS, 0);
}

void CImportTextPedigreeDlg::OnEditFormats()
{
    if (IsDlgButtonChecked(IDC_TEXT_PEDIGREE_SPECIFIC) != BST_CHECKED)
        return;
    CFieldFormatList* formats = GetFormatList();
    if (!formats)
        return;
    CString selected;
    const CString current = m_formatChooser.GetSelectedName();
    if (formats->RunEditor(m_pDoc, &selected, current.IsEmpty() ? nullptr : current.GetString()))
        m_formatChooser.Fill(selected);
}

void CImportTextPedigreeDlg::StoreOptions()
{
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        settings->m_strLastTextPedigreeMask = m_options.ToString();
}

CImportOptionsDlg* CImportTextPedigreeDlg::CreateOptionsDlg()
{
    return new CTextPedigreeImportOptionsDlg(this);
}

void CImportTextPedigreeDlg::CopyOptions(CImportOptions& destination, const CImportOptions& source)
{
    destination.Copy(source);
}

CString CImportTextPedigreeDlg::BuildVerifyText() const
{
    CTextPedigreeStyle style;
    style.m_bImportable = 1;
    style.m_bCompact = 1;
    style.m_nGenerationCount = m_decoding.depth;
    CMapStringToString values;
    for (const auto& [name, value] : m_decoding.values)
        values.SetAt(name.c_str(), value.c_str());
    return BuildDecodedPedigreeText(style, values);
}

CString CImportTextPedigreeDlg::OpenSource(const char* fileName)
{
    m_decoding = TextPedigreeDecoding();
    m_fieldsByElement.clear();
    m_createdFields.clear();
    m_nextAnimal = 0;
    // A text that cannot be imported is refused with the file it came from (or the
    // clipboard) named before what is wrong with it.
    auto refuse = [fileName](const CString& problem) {
        CString message;
        if (fileName)
            message.Format("The text pedigree in the file %s cannot be imported: %s", fileName, problem.GetString());
        else
            message.Format("The text pedigree on the clipboard cannot be imported: %s", problem.GetString());
        return message;
    };

    // The text in the code page, whatever its character set (told from the text: UTF-8 with
    // or without a byte order mark, UTF-16 with one, else Windows-1252); the lines with
    // letters the code page lacks are noted.
    CStringArray lines;
    std::vector<std::size_t> changedAt;
    std::string text;
    if (fileName) {
        std::string bytes;
        const CString error = ReadWholeTextFile(fileName, bytes, kMaxTextPedigreeFileBytes);
        if (!error.IsEmpty())
            return error;
        text = DecodeImportText(bytes, ImportTextAutomatic, nullptr, nullptr, &changedAt);
    } else {
        std::u16string unicode;
        CString own;
        if (GetClipboardUnicodeTextOle(unicode))
            text = vl::Utf16ToCp1252Folded(unicode, nullptr, &changedAt);
        else if (GetClipboardTextOle(own))
            text.assign(own.GetString(), std::size_t(own.GetLength()));
        if (text.empty())
            return "Could not find any text on the clipboard to import";
    }
    std::vector<bool> changed;
    SplitChangedLines(text, changedAt, lines, changed);
    // A file's last line end ends its last line; it starts no empty line of its own.
    if (fileName && lines.GetSize() > 0 && lines[lines.GetSize() - 1].IsEmpty() && !text.empty() &&
        (text.back() == '\n' || text.back() == '\r')) {
        lines.RemoveAt(lines.GetSize() - 1);
        changed.pop_back();
    }
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (!changed[std::size_t(i)])
            continue;
        CString where;
        where.Format("Line %d", i + 1);
        NoteChangedLetters(where, lines[i]);
    }

    TextPedigreeDecodeRules rules;
    rules.automatic = m_options.m_bDecodeAutomatically;
    rules.generations = m_options.m_nGenerations;
    rules.definition = m_format.m_strDefinition;
    rules.ignoreWords.Copy(m_options.m_ignoreWords);
    CString problem = DecodeTextPedigree(lines, rules, m_decoding);
    if (!problem.IsEmpty()) {
        if (rules.automatic && problem == "Unable to decode pedigree") {
            CString layouts;
            layouts.Format(". Its lines follow neither of the layouts that automatic decoding reads for %d "
                           "generations (the importable text pedigree and the listing of the generations).",
                           rules.generations);
            problem += layouts;
        }
        return refuse(problem);
    }

    CRecordRegister* reg = LookUpRegister();
    const CFieldTable* table = reg ? reg->m_pFieldTable : nullptr;
    for (int p = 0; p < m_decoding.paths.GetSize(); ++p) {
        const std::string path = m_decoding.paths[p].GetString();
        std::vector<CImportFieldTarget> targets;
        for (const auto& [name, value] : m_decoding.values) {
            if (!BelongsTo(name, path))
                continue;
            int fieldId = 0;
            int linkFieldId = 0;
            LookupImportableOutputField(name.substr(path.size() + 1).c_str(), fieldId, linkFieldId);
            const auto parameter = m_decoding.parameters.find(name);
            CString format = parameter == m_decoding.parameters.end() ? CString() : CString(parameter->second.c_str());
            auto field = std::make_unique<CImportField>();
            field->Reset();
            if (fieldId == 0) {
                field->m_nTarget = kIgnoreFieldId;
                field->SetConverter(new CIgnoreFieldValue);
            } else {
                field->m_nTarget = fieldId;
                CRecordRegister* linked = table && table->GetFieldKind(fieldId) == FieldKindLink
                    ? GetImportLinkedRegister(reg, fieldId)
                    : nullptr;
                if (linked) {
                    field->m_nLinkField = linkFieldId;
                    field->SetConverter(CreateImportConverter(reg, fieldId, linkFieldId));
                    if (format.IsEmpty() && field->m_pConverter)
                        format = field->m_pConverter->GetDefaultImportSettings(linked);
                } else {
                    field->SetConverter(CreateImportConverter(reg, fieldId, 0));
                    if (format.IsEmpty() && field->m_pConverter)
                        format = field->m_pConverter->GetKind() == FieldKindDate
                            ? "A:" + m_options.m_dateFormat
                            : field->m_pConverter->GetDefaultImportSettings(reg);
                }
            }
            field->m_strSettings = format;
            targets.push_back(CImportFieldTarget{field->m_nTarget, field->m_nLinkField, field->m_pConverter});
            m_fieldsByElement[name] = field.get();
            m_createdFields.push_back(std::move(field));
        }
        const CString error = CheckImportFieldList(targets, reg);
        if (!error.IsEmpty()) {
            CString message;
            message.Format("%s: %s", path.c_str(), error.GetString());
            return refuse(message);
        }
    }
    if (m_decoding.depth == 0)
        return refuse("Insufficient ancestors located in this text pedigree");

    CTextEditDlg verify(IDD_VERIFY_PEDIGREE, this);
    verify.m_bReadOnly = 1;
    verify.SetEditText(BuildVerifyText());
    if (verify.DoModal() != IDOK)
        return "Import cancelled";
    m_nextAnimal = 0;
    return CString();
}

void CImportTextPedigreeDlg::CloseSource(const char*)
{
}

BOOL CImportTextPedigreeDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    if (m_nextAnimal >= m_decoding.paths.GetSize())
        return FALSE;
    const std::string path = m_decoding.paths[m_nextAnimal++].GetString();
    for (const auto& [name, value] : m_decoding.values) {
        if (!BelongsTo(name, path))
            continue;
        const auto field = m_fieldsByElement.find(name);
        if (field == m_fieldsByElement.end() || !field->second)
            continue;
        if (!DecodeImportField(*field->second, value.c_str(), failed))
            return FALSE;
    }
    auto parent = [&](const char* letter, CImportField& byTitledName, CImportField& byName) {
        const std::string base = path + letter;
        if (const auto titled = m_decoding.values.find(base + "_TitledName"); titled != m_decoding.values.end())
            return DecodeImportField(byTitledName, titled->second.c_str(), failed);
        if (const auto plain = m_decoding.values.find(base + "_Name"); plain != m_decoding.values.end())
            return DecodeImportField(byName, plain->second.c_str(), failed);
        return TRUE;
    };
    if (!parent("S", m_sireByTitledName, m_sireByName) || !parent("D", m_damByTitledName, m_damByName))
        return FALSE;
    if (!path.empty()) {
        const CString letter = ExpandedTerms(path.back() == 'S' ? "~MaleAnimalLetter~" : "~FemaleAnimalLetter~");
        if (!DecodeImportField(m_sex, letter, failed))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- options dialog

CTextPedigreeImportOptionsDlg::CTextPedigreeImportOptionsDlg(CImportTextPedigreeDlg* owner)
    : CImportOptionsDlg(IDD_IMPORT_TEXT_PEDIGREE_OPTIONS, owner)
{
    m_pOptions = &m_options;
}

void InstallTextPedigreeImportCommand()
{
    // The decoding formats' built-in items decode the importable pedigree the program prints.
    SetTextPedigreeDefinitionWriter([](int generations) { return BuildImportablePedigreeFormat(generations); });
    SetDocumentCommandHandler(ID_IMPORT_TEXT_PEDIGREE, [](CDatabaseDoc& doc) {
        if (!doc.GetRegister(kAnimalRegister))
            return;
        CImportTextPedigreeDlg dialog(&doc, AfxGetMainWnd());
        dialog.DoModal();
    });
}
