#include "exchange/import/gedcom/gedcom_import_dlg.h"

#include "core/files/file_types.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/database_doc.h"
#include "exchange/import/field_list_import_dlg.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/routines/import_routines.h"
#include "forms/printing/text_display_dlg.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/fields/import_field_dlg.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImportGedcomDlg, CImportDlg)

namespace {

constexpr int kAnimalRegister = 1;
constexpr int kSexField = 17;
constexpr int kFatherField = 27;
constexpr int kMotherField = 28;

CMainDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(doc);
    return main ? main->GetMainSettings() : nullptr;
}

// The linked register's importable fields without its own link fields.
void LinkedImportableIds(CRecordRegister* linked, CFieldIdList& ids)
{
    ids.RemoveAll();
    if (!linked || !linked->m_pFieldTable)
        return;
    CFieldIdList all;
    GetImportableFieldIds(all, *linked->m_pFieldTable);
    for (int i = 0; i < all.GetCount(); ++i)
        if (linked->m_pFieldTable->GetFieldKind(all.GetAt(i)) != FieldKindLink)
            ids.Add(all.GetAt(i));
}

} // namespace

// ---------------------------------------------------------------- options

void CGedcomImportOptions::Reset()
{
    CImportOptions::Reset();
    m_importFields.RemoveAll();
    m_bNamesIncludeTitles = 0;
}

void CGedcomImportOptions::Copy(const CImportOptions& other)
{
    CImportOptions::Copy(other);
    if (const auto* own = dynamic_cast<const CGedcomImportOptions*>(&other)) {
        m_importFields.Copy(own->m_importFields);
        m_bNamesIncludeTitles = own->m_bNamesIncludeTitles;
    }
}

CString CGedcomImportOptions::ToString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(CImportOptions::ToString());
    list.Add(EncodeStringList(m_importFields));
    list.Add(TriStateLetter(m_bNamesIncludeTitles));
    return EncodeStringList(list);
}

BOOL CGedcomImportOptions::FromString(const char* text)
{
    Reset();
    CStringArray list;
    CStringArray fields;
    int titles = 0;
    if (!text || !DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a" ||
        !CImportOptions::FromString(list[1]) || !DecodeStringList(list[2], fields, 4096) ||
        !TextToTriState(list[3], &titles)) {
        Reset();
        return FALSE;
    }
    m_importFields.Copy(fields);
    m_bNamesIncludeTitles = titles;
    return TRUE;
}

// ---------------------------------------------------------------- the dialog

CImportGedcomDlg::CImportGedcomDlg(CDatabaseDoc* doc, CWnd* parent)
    : CImportDlg(doc, IDD_IMPORT_GEDCOM, parent), m_addHook(*this, CHook::Add), m_removeHook(*this, CHook::Remove),
      m_editHook(*this, CHook::Edit)
{
    m_pOptions = &m_options;
    m_fileTypes.Add(FILETYPE_GEDCOM);
    m_nRegister = kAnimalRegister;
    m_bAutomatic = 1;
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        m_options.FromString(settings->m_strGedcomImportOptions);
    if (m_pDoc)
        m_pDoc->ShowRegisterView(kAnimalRegister);
}

CImportGedcomDlg::~CImportGedcomDlg() = default;

void CImportGedcomDlg::GetAllowedFieldIds(CFieldIdList& ids) const
{
    ids.RemoveAll();
    CRecordRegister* reg = LookUpRegister();
    if (!reg || !reg->m_pFieldTable)
        return;
    CFieldIdList importable;
    GetImportableFieldIds(importable, *reg->m_pFieldTable);
    for (int i = 0; i < importable.GetCount(); ++i) {
        const int id = importable.GetAt(i);
        if (id != kAnimalNameField && id != kTitledAnimalField && id != kSexField && id != kFatherField &&
            id != kMotherField)
            ids.Add(id);
    }
}

CImportField* CImportGedcomDlg::Keep(std::unique_ptr<CImportField> field)
{
    m_pool.push_back(std::move(field));
    return m_pool.back().get();
}

BOOL CImportGedcomDlg::OnInitDialog()
{
    m_chooser.m_pToChosen = &m_addHook;
    m_chooser.m_pBackFromChosen = &m_removeHook;
    const BOOL result = CImportDlg::OnInitDialog();
    m_chooser.LinkButtons(this, IDC_GEDCOM_AVAILABLE, IDC_GEDCOM_CURRENT, IDC_GEDCOM_ADD, IDC_GEDCOM_REMOVE,
                          IDC_GEDCOM_UP, IDC_GEDCOM_DOWN);
    m_chooser.m_lstChosen.m_links.m_pDoubleClickAction = &m_editHook;
    LinkButtonToList(m_editButton, &m_chooser.m_lstChosen, &m_editHook, 1, 1);

    CRecordRegister* reg = LookUpRegister();
    CFieldIdList allowed;
    GetAllowedFieldIds(allowed);
    CItemListBox& current = m_chooser.m_lstChosen;
    CItemListBox& available = m_chooser.m_lstAvailable;
    for (int i = 0; i < m_options.m_importFields.GetSize(); ++i) {
        std::unique_ptr<CImportField> field(CreateImportField(m_options.m_importFields[i], reg, allowed));
        if (!field)
            continue; // a stored field that no longer fits is dropped
        CImportField* kept = Keep(std::move(field));
        AddItemWithData(CListOrCombo(&current, nullptr), kept->Describe(kImportFieldEditTag, reg, FALSE), -1,
                        DWORD_PTR(kept));
    }
    if (current.GetCount() > 0)
        current.SetCurSel(0);

    auto inCurrent = [&](int target, int linkField) {
        for (int i = 0; i < current.GetCount(); ++i) {
            const auto* f = reinterpret_cast<const CImportField*>(current.GetItemData(i));
            if (f && f->m_nTarget == target && f->m_nLinkField == linkField)
                return true;
        }
        return false;
    };
    for (int i = 0; reg && i < allowed.GetCount(); ++i) {
        const int id = allowed.GetAt(i);
        if (CRecordRegister* linked = GetImportLinkedRegister(reg, id)) {
            CFieldIdList sub;
            LinkedImportableIds(linked, sub);
            for (int k = 0; k < sub.GetCount(); ++k) {
                if (inCurrent(id, sub.GetAt(k)))
                    continue;
                auto field = std::make_unique<CImportField>();
                field->m_nTarget = id;
                field->m_nLinkField = sub.GetAt(k);
                field->SetConverter(linked->m_pFieldTable->CreateFieldValue(sub.GetAt(k)));
                if (field->m_pConverter)
                    field->m_strSettings = field->m_pConverter->GetDefaultImportSettings(linked);
                CImportField* kept = Keep(std::move(field));
                AddItemWithData(CListOrCombo(&available, nullptr), kept->Describe(0, reg, TRUE), -1, DWORD_PTR(kept));
            }
            continue;
        }
        if (inCurrent(id, 0))
            continue;
        auto field = std::make_unique<CImportField>();
        field->m_nTarget = id;
        if (!field->MakeConverter(reg))
            continue;
        field->m_strSettings = field->m_pConverter->GetDefaultImportSettings(reg);
        CImportField* kept = Keep(std::move(field));
        AddItemWithData(CListOrCombo(&available, nullptr), kept->Describe(0, reg, TRUE), -1, DWORD_PTR(kept));
    }
    if (available.GetCount() > 0)
        available.SetCurSel(0);
    AutoSizeListTabStops(&available);
    AutoSizeListTabStops(&current);
    available.m_links.UpdateLinkedButtons();
    current.m_links.UpdateLinkedButtons();
    return result;
}

int CImportGedcomDlg::CHook::Run(int index, const char*, int, DWORD_PTR data)
{
    auto* field = reinterpret_cast<CImportField*>(data);
    if (!field)
        return 0;
    switch (m_kind) {
    case Add:
        return m_owner.AddField(field);
    case Remove:
        return m_owner.RemoveField(field);
    case Edit:
        return m_owner.EditField(index, field);
    }
    return 0;
}

int CImportGedcomDlg::AddField(CImportField* field)
{
    CImportField copy(*field);
    CRecordRegister* reg = LookUpRegister();
    if (!copy.EditSettings(kImportFieldEditTag, reg, this))
        return 0;
    field->Copy(copy);
    CItemListBox& current = m_chooser.m_lstChosen;
    const int at = AddItemWithData(CListOrCombo(&current, nullptr), field->Describe(kImportFieldEditTag, reg, FALSE),
                                   -1, DWORD_PTR(field));
    if (at < 0)
        return 0;
    current.SetCurSel(at);
    AutoSizeListTabStops(&current);
    current.m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

int CImportGedcomDlg::RemoveField(CImportField* field)
{
    CItemListBox& available = m_chooser.m_lstAvailable;
    const int at = AddItemWithData(CListOrCombo(&available, nullptr), field->Describe(0, LookUpRegister(), TRUE), -1,
                                   DWORD_PTR(field));
    if (at < 0)
        return 0;
    available.SetCurSel(at);
    AutoSizeListTabStops(&available);
    available.m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

int CImportGedcomDlg::EditField(int index, CImportField* field)
{
    CRecordRegister* reg = LookUpRegister();
    if (!field->EditSettings(kImportFieldEditTag, reg, this))
        return 0;
    CItemListBox& current = m_chooser.m_lstChosen;
    current.DeleteString(index);
    InsertItemWithData(CListOrCombo(&current, nullptr), index, field->Describe(kImportFieldEditTag, reg, FALSE), -1,
                       DWORD_PTR(field));
    current.SetCurSel(index);
    AutoSizeListTabStops(&current);
    current.m_links.UpdateLinkedButtons();
    return 0;
}

void CImportGedcomDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GEDCOM_NAMES_INCLUDE_TITLES, m_options.m_bNamesIncludeTitles);
    m_chooser.BindControls(pDX, IDC_GEDCOM_AVAILABLE, IDC_GEDCOM_CURRENT, IDC_GEDCOM_ADD, IDC_GEDCOM_REMOVE,
                           IDC_GEDCOM_UP, IDC_GEDCOM_DOWN);
    DDX_ControlButton(pDX, IDC_GEDCOM_EDIT, m_editButton);
    if (!pDX->m_bSaveAndValidate)
        return;
    CItemListBox& current = m_chooser.m_lstChosen;
    std::vector<CImportField*> fields;
    for (int i = 0; i < current.GetCount(); ++i)
        if (auto* field = reinterpret_cast<CImportField*>(current.GetItemData(i)))
            fields.push_back(field);
    if (!fields.empty()) {
        std::vector<CImportFieldTarget> targets;
        for (CImportField* field : fields)
            targets.push_back(CImportFieldTarget{field->m_nTarget, field->m_nLinkField, field->m_pConverter});
        const CString problem = CFieldListImportDlg::CheckImportFieldList(targets, LookUpRegister());
        if (!problem.IsEmpty()) {
            ErrorBox(nullptr, 0, "%s", problem.GetString());
            pDX->PrepareCtrl(IDC_GEDCOM_CURRENT);
            pDX->Fail();
        }
    }
    m_options.m_importFields.RemoveAll();
    for (CImportField* field : fields)
        m_options.m_importFields.Add(field->ToString());
}

void CImportGedcomDlg::StoreOptions()
{
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        settings->m_strGedcomImportOptions = m_options.ToString();
}

CImportOptionsDlg* CImportGedcomDlg::CreateOptionsDlg()
{
    return new CImportGedcomOptionsDlg(this);
}

void CImportGedcomDlg::CopyOptions(CImportOptions& destination, const CImportOptions& source)
{
    destination.Copy(source);
}

CString CImportGedcomDlg::OpenSource(const char* fileName)
{
    m_bReachedEnd = FALSE;
    m_imported.RemoveAll();
    m_skipped.RemoveAll();
    m_unusedIndividualTags.clear();
    m_strReport.Empty();
    m_readFields.clear();
    CRecordRegister* reg = LookUpRegister();
    CFieldIdList allowed;
    GetAllowedFieldIds(allowed);
    for (int i = 0; i < m_options.m_importFields.GetSize(); ++i) {
        std::unique_ptr<CImportField> field(CreateImportField(m_options.m_importFields[i], reg, allowed));
        if (!field)
            return "Invalid import field";
        m_readFields.push_back(std::move(field));
    }
    const CString error = m_reader.Open(fileName ? fileName : "");
    // A line of the report for every individual: room for them all at once, not step by step.
    m_imported.SetSize(0, std::max(16, m_reader.GetIndividualCount()));
    return error;
}

void CImportGedcomDlg::CloseSource(const char*)
{
    // The reader holds the text in memory: there is no file to close. What it holds goes
    // before the import is committed; the report needs only its counts.
    m_reader.Release();
}

CImportField& CImportGedcomDlg::FixedField(int target, int linkField)
{
    for (const auto& field : m_fixed)
        if (field->m_nTarget == target && field->m_nLinkField == linkField)
            return *field;
    auto field = std::make_unique<CImportField>();
    field->m_nTarget = target;
    field->m_nLinkField = linkField;
    CRecordRegister* reg = LookUpRegister();
    field->SetConverter(CreateImportConverter(reg, target, linkField));
    CRecordRegister* decoding = linkField ? GetImportLinkedRegister(reg, target) : reg;
    if (field->m_pConverter && decoding)
        field->m_strSettings = field->m_pConverter->GetDefaultImportSettings(decoding);
    m_fixed.push_back(std::move(field));
    return *m_fixed.back();
}

BOOL CImportGedcomDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    GedcomIndividual person;
    for (;;) {
        if (!m_reader.NextIndividual(person)) {
            m_bReachedEnd = TRUE;
            return FALSE;
        }
        if (person.skipReason.IsEmpty())
            break;
        CString line;
        line.Format("%s (line %ld): %s", person.id.GetString(), person.lineNumber, person.skipReason.GetString());
        m_skipped.Add(line);
    }

    BOOL sexFromField = FALSE;
    for (const GedcomRecordLine& line : person.lines) {
        CImportField* target = nullptr;
        for (const auto& field : m_readFields) {
            if (field->m_strTag.CompareNoCase(line.path) == 0) {
                target = field.get();
                break;
            }
        }
        if (target) {
            if (!DecodeImportField(*target, line.value, failed))
                return FALSE;
            if (line.level == 1 && line.tag == "SEX")
                sexFromField = TRUE;
            continue;
        }
        // The name and sex are read by the reader; every other line is only counted.
        if (line.level == 1 && (line.tag == "NAME" || line.tag == "SEX"))
            continue;
        ++m_unusedIndividualTags[line.path.GetString()];
    }

    const int nameField = m_options.m_bNamesIncludeTitles ? kTitledAnimalField : kAnimalNameField;
    if (!DecodeImportField(FixedField(nameField, 0), person.name, failed))
        return FALSE;
    if (person.sex && !sexFromField) {
        const CString letter = ExpandedTerms(person.sex == 'M' ? "~MaleAnimalLetter~" : "~FemaleAnimalLetter~");
        if (!DecodeImportField(FixedField(kSexField, 0), letter, failed))
            return FALSE;
    }
    if (!person.fatherName.IsEmpty() &&
        !DecodeImportField(FixedField(kFatherField, nameField), person.fatherName, failed))
        return FALSE;
    if (!person.motherName.IsEmpty() &&
        !DecodeImportField(FixedField(kMotherField, nameField), person.motherName, failed))
        return FALSE;

    CString entry = person.name;
    if (!person.fatherName.IsEmpty() || !person.motherName.IsEmpty()) {
        entry += " (";
        entry += person.fatherName.IsEmpty() ? CString("-") : person.fatherName;
        entry += " x ";
        entry += person.motherName.IsEmpty() ? CString("-") : person.motherName;
        entry += ")";
    }
    m_imported.Add(entry);
    return TRUE;
}

CString CImportGedcomDlg::BuildReport() const
{
    CString report;
    CString text;
    text.Format("GEDCOM file: %s (%s)\r\n\r\n", m_options.m_strFileName.GetString(),
                m_reader.GetCharacterSet().GetString());
    report += text;
    text.Format("Individuals imported: %d (each with its father and mother where a family names them, as "
                "\"name (father x mother)\")\r\n",
                int(m_imported.GetSize()));
    report += text;
    for (int i = 0; i < m_imported.GetSize(); ++i)
        report += "    " + m_imported[i] + "\r\n";
    text.Format("\r\nIndividuals skipped: %d\r\n", int(m_skipped.GetSize()));
    report += text;
    for (int i = 0; i < m_skipped.GetSize(); ++i)
        report += "    " + m_skipped[i] + "\r\n";

    report += "\r\nRecords of the file by kind (only individuals are imported; families give the parents):\r\n";
    for (const auto& [kind, count] : m_reader.GetRecordCounts()) {
        text.Format("    %s: %d\r\n", kind.c_str(), count);
        report += text;
    }
    auto tags = [&](const char* heading, const std::map<std::string, int>& counts) {
        report += heading;
        if (counts.empty())
            report += "    (none)\r\n";
        for (const auto& [path, count] : counts) {
            text.Format("    %s: %d\r\n", path.c_str(), count);
            report += text;
        }
    };
    tags("\r\nTags of individuals not imported:\r\n", m_unusedIndividualTags);
    tags("\r\nTags of families not used:\r\n", m_reader.GetUnusedFamilyTags());
    if (m_reader.GetBadLineCount() > 0) {
        text.Format("\r\nLines that are not GEDCOM lines (blank ones included), passed over: %ld\r\n",
                    m_reader.GetBadLineCount());
        report += text;
    }
    return report;
}

void CImportGedcomDlg::OnOK()
{
    m_strReport.Empty();
    CImportDlg::OnOK();
    if (!m_bReachedEnd)
        return;
    m_strReport = BuildReport();
    CTextDisplayDlg report(m_pDoc, TDF_OK_ONLY, this);
    report.SetDialogCaption("GEDCOM Import Report");
    report.SetPrompt(m_nLastRunResult == 1 ? "The import is complete. This is what it read:"
                                           : "Nothing was imported. This is what the file holds:");
    report.SetText(m_strReport);
    report.DoModal();
}

// ---------------------------------------------------------------- options dialog

CImportGedcomOptionsDlg::CImportGedcomOptionsDlg(CImportGedcomDlg* owner)
    : CImportOptionsDlg(IDD_IMPORT_GEDCOM_OPTIONS, owner)
{
    m_pOptions = &m_options;
}

void InstallGedcomImportCommand()
{
    SetDocumentCommandHandler(ID_IMPORT_GEDCOM, [](CDatabaseDoc& doc) {
        if (!doc.GetRegister(kAnimalRegister))
            return;
        CImportGedcomDlg dialog(&doc, AfxGetMainWnd());
        dialog.DoModal();
    });
}
