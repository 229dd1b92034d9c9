/*
 * Imports the individuals of a GEDCOM file as animals: the user chooses which tags fill which
 * fields, the individuals are handed over one at a time, and a report ends the run. OpenSource
 * empties the run's lists and opens the reader. ReadNextRecord decodes an individual and leaves it
 * in m_current as delivered; RecordImported, ReportProblem or, failing both, SettleCurrent then
 * settles it under one heading of the report. OnOK has BuildReport put the lists together once the
 * file was read to its end. Between runs the chosen fields are kept as texts in m_options.
 */
#include "exchange/import/gedcom/gedcom_import_dlg.h"

#include "core/files/file_types.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "exchange/import/field_list_import_dlg.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/gedcom/gedcom_dates.h"
#include "exchange/import/importing_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/routines/import_routines.h"
#include "forms/printing/text_display_dlg.h"
#include "platform/base/heap_release.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/fields/import_field_dlg.h"
#include "store/kinds/date/date_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CImportGedcomDlg, CImportDlg)

namespace {

constexpr int kAnimalRegister = 1;
// The sex, the parents and the name are filled from what the reader works out, so
// GetAllowedFieldIds keeps these fields off the list to choose from.
constexpr int kSexField = 17;
constexpr int kFatherField = 27;
constexpr int kMotherField = 28;

// Null for a document that is not a main database; the dialog then starts with default options and
// stores none.
CMainDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(doc);
    return main ? main->GetMainSettings() : nullptr;
}

// The linked register's importable fields without its own link fields.
void LinkedImportableIds(CRecordRegister* linked, CFieldIdList& ids)
{
    ids.RemoveAll();
    // The empty list also protects OnInitDialog: its loop over the list, which uses
    // linked->m_pFieldTable, then does not run.
    if (!linked || !linked->m_pFieldTable)
        return;
    CFieldIdList all;
    GetImportableFieldIds(all, *linked->m_pFieldTable);
    // Without the links a choice stays one step deep: a field of a linked record can be filled, a
    // field of a record linked from that one cannot.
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
    // A source of another type has no field list and no title switch, so these two stay as they
    // were.
    if (const auto* own = dynamic_cast<const CGedcomImportOptions*>(&other)) {
        m_importFields.Copy(own->m_importFields);
        m_bNamesIncludeTitles = own->m_bNamesIncludeTitles;
    }
}

CString CGedcomImportOptions::ToString() const
{
    CStringArray list;
    // The leading "a" marks the form of the text. FromString refuses any other mark and expects
    // the same four items in this order, so the two methods must change together.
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
    // The tests run from left to right and stop at the first that fails, so the size is known to
    // be 4 before the items are read. The field list is an encoded list inside the outer one and
    // is decoded in a step of its own.
    if (!text || !DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a" ||
        !CImportOptions::FromString(list[1]) || !DecodeStringList(list[2], fields, 4096) ||
        !TextToTriState(list[3], &titles)) {
        // The base part may already be filled when a later item fails, so everything goes back to
        // the defaults instead of staying half read.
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
    // The base class reaches the options through this pointer, so the common settings and GEDCOM's
    // own live in one object.
    m_pOptions = &m_options;
    m_fileTypes.Add(FILETYPE_GEDCOM);
    m_nRegister = kAnimalRegister;
    m_bAutomatic = 1;
    // The report the run ends with gives the count of records processed: no box of its own.
    m_bShowSummary = 0;
    // The result needs no test: a text that FromString refuses leaves the default options.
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

// Takes the field over so that a list box can hold its bare pointer as item data. The pool holds
// pointers, so a field keeps its address when the pool grows, and a field moved between the two
// lists is neither copied nor freed.
CImportField* CImportGedcomDlg::Keep(std::unique_ptr<CImportField> field)
{
    m_pool.push_back(std::move(field));
    return m_pool.back().get();
}

BOOL CImportGedcomDlg::OnInitDialog()
{
    m_chooser.m_pToChosen = &m_addHook;
    m_chooser.m_pBackFromChosen = &m_removeHook;
    // The base call runs the first data exchange, which binds the list boxes and buttons. What
    // follows needs their windows.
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
    // The current list is filled first because the available list is made of what it does not
    // hold. A stored field that is dropped here can therefore turn up among the available ones, if
    // its target is still allowed.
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

    // Target and link field together identify a field. A link's target comes once for every
    // importable field of the linked register, and choosing one of these leaves the others
    // available.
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
        // A link is offered only as the fields of the record it leads to, never as itself, so this
        // branch ends with continue even when the linked register gives no fields.
        if (CRecordRegister* linked = GetImportLinkedRegister(reg, id)) {
            CFieldIdList sub;
            LinkedImportableIds(linked, sub);
            for (int k = 0; k < sub.GetCount(); ++k) {
                if (inCurrent(id, sub.GetAt(k)))
                    continue;
                auto field = std::make_unique<CImportField>();
                field->m_nTarget = id;
                field->m_nLinkField = sub.GetAt(k);
                // The sub-field belongs to the linked register, so its converter and its default
                // settings both come from there and not from reg.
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
        // A field that gets no converter is not offered. It has not been given to Keep yet, so it
        // is freed here.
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

// Serves all three list actions, told apart by m_kind; data is the field pointer kept with the
// row. The result says what becomes of the row the action started from: LIA_DELETE_SELECT_NEXT
// after a move to the other list, 0 to leave it.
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
    // The settings are edited on a copy, so cancelling leaves the field as it was, still in the
    // available list.
    CImportField copy(*field);
    CRecordRegister* reg = LookUpRegister();
    if (!copy.EditSettings(kImportFieldEditTag, reg, this))
        return 0;
    // The pooled object is overwritten and not replaced, because the pointer kept with the row
    // must go on to the other list.
    field->Copy(copy);
    CItemListBox& current = m_chooser.m_lstChosen;
    const int at = AddItemWithData(CListOrCombo(&current, nullptr), field->Describe(kImportFieldEditTag, reg, FALSE),
                                   -1, DWORD_PTR(field));
    // If the row cannot be added, 0 keeps the field in its old list; otherwise it would be gone
    // from both.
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
    // The field goes back with the tag and settings it had, so adding it again starts from them.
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
    // A list box cannot change the text of a row in place, so the row is deleted and put back at
    // the same index with the same pointer.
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
    // Loading needs only the binding above, since OnInitDialog fills the lists itself.
    if (!pDX->m_bSaveAndValidate)
        return;
    CItemListBox& current = m_chooser.m_lstChosen;
    std::vector<CImportField*> fields;
    for (int i = 0; i < current.GetCount(); ++i)
        if (auto* field = reinterpret_cast<CImportField*>(current.GetItemData(i)))
            fields.push_back(field);
    // An empty list passes: names, sexes and parents are imported without any chosen field.
    if (!fields.empty()) {
        std::vector<CImportFieldTarget> targets;
        for (CImportField* field : fields)
            targets.push_back(CImportFieldTarget{field->m_nTarget, field->m_nLinkField, field->m_pConverter});
        const CString problem = CFieldListImportDlg::CheckImportFieldList(targets, LookUpRegister());
        if (!problem.IsEmpty()) {
            // The message comes before Fail, which throws: nothing below it runs, and the field
            // list in m_options stays as it was. PrepareCtrl names the control that gets the
            // focus.
            ErrorBox(nullptr, 0, "%s", problem.GetString());
            pDX->PrepareCtrl(IDC_GEDCOM_CURRENT);
            pDX->Fail();
        }
    }
    // The fields are stored in the order of the list, and the order counts: ReadNextRecord gives a
    // line to the first field with its tag.
    m_options.m_importFields.RemoveAll();
    for (CImportField* field : fields)
        m_options.m_importFields.Add(field->ToString());
}

void CImportGedcomDlg::StoreOptions()
{
    // The constructor reads this text again for the next import.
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
    // These start empty so that a second run from the same dialog does not add to the results of
    // the first.
    m_bReachedEnd = FALSE;
    m_bReadingDone = FALSE;
    m_imported.Clear();
    m_importedListed.clear();
    m_merged.Clear();
    m_skipped.RemoveAll();
    m_otherNames.Clear();
    m_linkProblems.RemoveAll();
    m_nUnreadDates = 0;
    m_unreadDates.RemoveAll();
    m_nUnreadValues = 0;
    m_unreadValues.RemoveAll();
    // A new Current is not delivered, so the first ReadNextRecord finds nothing to settle.
    m_current = Current();
    m_unusedIndividualTags.clear();
    m_strReport.Empty();
    m_readFields.clear();
    // The sex is decoded from the letters of the program's own terms, which need not be GEDCOM's M
    // and F.
    m_strMaleLetter = ExpandedTerms("~MaleAnimalLetter~");
    m_strFemaleLetter = ExpandedTerms("~FemaleAnimalLetter~");
    CRecordRegister* reg = LookUpRegister();
    CFieldIdList allowed;
    GetAllowedFieldIds(allowed);
    for (int i = 0; i < m_options.m_importFields.GetSize(); ++i) {
        // The run works with field objects of its own, made from the stored texts, and not with
        // those behind the list boxes. A text that no longer fits ends the run here, before the
        // file is opened, while OnInitDialog just drops it.
        std::unique_ptr<CImportField> field(CreateImportField(m_options.m_importFields[i], reg, allowed));
        if (!field)
            return "Invalid import field";
        m_readFields.push_back(std::move(field));
    }
    CString error = m_reader.Open(fileName ? fileName : "");
    // The first pass's tables of identifiers, names and families are gone; freed in pieces
    // their room would stay with the program through the second pass, which adds the
    // records.
    VlReturnFreeHeapToSystem();
    return error;
}

void CImportGedcomDlg::CloseSource(const char*)
{
    // A run stopped before the end of the file lets go of it here.
    m_reader.Release();
    m_person = GedcomIndividual();
}

// Finds or makes the field for a value that the reader supplies without the user's choice. It is
// made at its first use and then kept, so the converter and settings are not built anew for every
// individual. The reference stays good when m_fixed grows, since m_fixed holds pointers.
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
    // The default settings must come from the register whose field decodes the text: for a
    // parent's name that is the linked register.
    CRecordRegister* decoding = linkField ? GetImportLinkedRegister(reg, target) : reg;
    if (field->m_pConverter && decoding)
        field->m_strSettings = field->m_pConverter->GetDefaultImportSettings(decoding);
    m_fixed.push_back(std::move(field));
    return *m_fixed.back();
}

// count goes on after the examples are full. The report compares the two and adds "the first of
// them" when count is larger.
void CImportGedcomDlg::NoteExample(long& count, CStringArray& examples, const CString& text)
{
    ++count;
    if (examples.GetSize() < kListedExamples)
        examples.Add(text);
}

// Runs when the next individual is asked for. One that was delivered and has had no outcome by
// then was passed over, and is listed as skipped. The settled flag keeps an individual from being
// listed under two headings.
void CImportGedcomDlg::SettleCurrent()
{
    if (!m_current.delivered || m_current.settled)
        return;
    m_current.settled = TRUE;
    CString line;
    line.Format("%s (line %ld): passed over in the Importing window", m_current.id.GetString(), m_current.lineNumber);
    m_skipped.Add(line);
}

void CImportGedcomDlg::RecordImported(RecordOutcome outcome, CRecordRegister* reg, LONG record)
{
    if (!m_current.delivered || m_current.settled)
        return;
    m_current.settled = TRUE;
    if (outcome == RecordAdded) {
        // The old count is compared, so exactly the first kListed individuals are listed: were the
        // limit 100, the hundredth would come with an old count of 99 and still go in. The record
        // number is kept so that BuildReport can look at the parents as they were stored.
        if (m_imported.count++ < CListedLines::kListed)
            m_importedListed.push_back({record, m_current.name, m_current.father, m_current.mother});
        return;
    }
    // In the two outcomes below, record is the animal that was already in the database, and its
    // name shows the user which one was met. Without a register the name stays empty.
    CString existing;
    if (reg)
        reg->GetRecordName(existing, record);
    CString line;
    if (outcome == RecordMerged) {
        line.Format("%s (line %ld) %s: into '%s'", m_current.id.GetString(), m_current.lineNumber,
                    m_current.entry.GetString(), ShortenedForReport(existing).GetString());
        m_merged.Add(line.View());
    } else {
        line.Format("%s (line %ld): the animal '%s' already held was kept as it was", m_current.id.GetString(),
                    m_current.lineNumber, ShortenedForReport(existing).GetString());
        m_skipped.Add(line);
    }
}

// Turns a message into one line of the report. A refused individual is settled as skipped. A
// problem that refuses nothing concerns a link left empty: the individual can still be imported,
// so it stays unsettled.
BOOL CImportGedcomDlg::ReportProblem(const CString& text, BOOL refused)
{
    CString plain = text;
    // A refusal may open with the description of the current record. That part is cut off, because
    // the line in the report begins with the identifier and line number anyway.
    const CString prefix = DescribeCurrentRecord() + ":\n\n";
    if (refused && plain.Left(prefix.GetLength()) == prefix)
        plain = plain.Mid(prefix.GetLength());
    // The pairs are replaced first; taking "\n" first would leave a stray "\r" in the line.
    plain.Replace("\r\n", " ");
    plain.Replace("\n", " ");
    if (!refused) {
        m_linkProblems.Add(plain);
        return TRUE;
    }
    if (m_current.delivered && !m_current.settled) {
        m_current.settled = TRUE;
        CString line;
        line.Format("%s (line %ld): %s", m_current.id.GetString(), m_current.lineNumber, plain.GetString());
        m_skipped.Add(line);
    }
    return TRUE;
}

CString CImportGedcomDlg::DescribeCurrentRecord() const
{
    // Also the case after the last individual was read, when the links left until the end are
    // made.
    if (!m_current.delivered)
        return CString();
    CString text;
    text.Format("The individual %s (line %ld of the GEDCOM file)", m_current.id.GetString(), m_current.lineNumber);
    return text;
}

BOOL CImportGedcomDlg::DecodeDate(CImportField& field, const GedcomRecordLine& line, int* failed)
{
    DateValue date;
    if (ReadGedcomDate(line.value, date)) {
        // The cast relies on the caller having found the converter to be of the date kind. The
        // date is set in a clone because the converter serves the following individuals too. "12
        // MAR 1998" gives the whole date, "ABT 1850" the year 1850 alone.
        auto* value = static_cast<CDateFieldValue*>(field.m_pConverter->Clone());
        value->SetDate(date);
        AddImportValue(LookUpRegister(), value, field.m_nLinkField ? field.m_nTarget : 0);
        return TRUE;
    }
    // Not GEDCOM's form: the field's own date format may read it (what it cannot read is
    // listed by ReportUnreadField).
    return DecodeImportField(field, line.value, failed);
}

void CImportGedcomDlg::ReportUnreadField(const CString& field, const char* text)
{
    // Set only while a line of the file is being decoded. For the name, sex and parents it is
    // null, and the field's name stands in for the path.
    const GedcomRecordLine* line = m_pDecodingLine;
    CString example;
    example.Format("%s (line %ld) %s: %s", m_current.id.GetString(), m_current.lineNumber,
                   line ? line->path.GetString() : field.GetString(), text ? text : "");
    // The tag decides the heading, not the kind of the field, so a DATE line chosen for a field of
    // another kind is still listed with the dates.
    const bool date = line && line->tag == "DATE";
    NoteExample(date ? m_nUnreadDates : m_nUnreadValues, date ? m_unreadDates : m_unreadValues, example);
}

namespace {

// A name as the report lists it: as far as anybody reads it (a name of megabytes would
// hold up the report's window).
CString ReportedName(const CString& name)
{
    constexpr int kReportedLength = 200;
    // A name of 250 characters becomes its first 200 and "..."; one of exactly 200 stays whole.
    return name.GetLength() > kReportedLength ? name.Left(kReportedLength) + "..." : name;
}

} // namespace

// Hands over the next individual as decoded values. FALSE with *failed at 0 is the plain end of
// the file; a value in *failed tells of a failure. Individuals that the reader marks with a skip
// reason are listed and passed over inside the loop, so the caller does not see them.
BOOL CImportGedcomDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    // The previous individual has to be settled before m_current is emptied, since its line in the
    // report needs the identifier and line number.
    SettleCurrent();
    m_current = Current();
    // The reader was released after the last individual, so a further call must not reach it.
    if (m_bReadingDone)
        return FALSE;
    GedcomIndividual& person = m_person;
    for (;;) {
        if (!m_reader.NextIndividual(person)) {
            // The file and what the reader kept to name each individual's parents go as soon
            // as the last individual is read, before the engine makes the links it left
            // until the end (a file listing children before their parents leaves one for
            // each parent) and the import is committed; the report needs only what the
            // reader counted.
            m_bReadingDone = TRUE;
            // Asked before Release, so that the answer does not depend on what Release resets.
            const bool endedEarly = m_reader.EndedEarly();
            m_reader.Release();
            person = GedcomIndividual();
            // That room lies among the records': freed in pieces it would stay with the
            // program while the links take room of their own.
            VlReturnFreeHeapToSystem();
            if (endedEarly) {
                // The file is read a second time for the individuals: one that lost some of
                // them in between is not imported in part.
                ErrorBox(nullptr, 0,
                         "The GEDCOM file %s could not be read to its end, or it changed while it was being "
                         "imported.",
                         m_options.m_strFileName.GetString());
                *failed = 1;
                // m_bReachedEnd is still FALSE here, so OnOK shows no report.
                return FALSE;
            }
            m_bReachedEnd = TRUE;
            return FALSE;
        }
        if (person.skipReason.IsEmpty())
            break;
        CString line;
        line.Format("%s (line %ld): %s", person.id.GetString(), person.lineNumber, person.skipReason.GetString());
        m_skipped.Add(line);
    }
    // These are set before any decoding because ReportUnreadField, which puts them in its
    // examples, can be called while the values are decoded.
    m_current.id = person.id;
    m_current.lineNumber = person.lineNumber;
    auto noteChanged = [&](const char* path, const CString& stored) {
        CString where;
        where.Format("%s (line %ld) %s", person.id.GetString(), person.lineNumber, path);
        NoteChangedLetters(where, stored);
    };

    BOOL sexFromField = FALSE;
    for (const GedcomRecordLine& line : person.lines) {
        CImportField* target = nullptr;
        // Tags are compared without regard to case. The first field in the user's order takes the
        // line, and a later field with the same tag does not get it.
        for (const auto& field : m_readFields) {
            if (field->m_strTag.CompareNoCase(line.path) == 0) {
                target = field.get();
                break;
            }
        }
        if (target) {
            // Noted only for lines that go into a field: letters changed in an unused line do not
            // reach the database.
            if (line.lettersChanged)
                noteChanged(line.path, line.value);
            const BOOL isDate = target->m_pConverter && target->m_pConverter->GetKind() == FieldKindDate;
            // Tells ReportUnreadField which line is at work. It is cleared straight after the
            // decode, because the line belongs to person, which the next read fills anew, and
            // because the values decoded further down come from no single line.
            m_pDecodingLine = &line;
            const BOOL decoded =
                isDate ? DecodeDate(*target, line, failed) : DecodeImportField(*target, line.value, failed);
            m_pDecodingLine = nullptr;
            if (!decoded)
                return FALSE;
            if (line.level == 1 && line.tag.View() == "SEX")
                sexFromField = TRUE;
            continue;
        }
        // The name and sex are read by the reader; every other line is only counted.
        if (line.level == 1 && (line.tag.View() == "NAME" || line.tag.View() == "SEX"))
            continue;
        ++m_unusedIndividualTags[line.path.GetString()];
    }
    if (person.nameLettersChanged)
        noteChanged("NAME", person.name);
    for (const CString& other : person.otherNames) {
        CString line;
        line.Format("%s (line %ld) %s: also %s", person.id.GetString(), person.lineNumber, person.name.GetString(),
                    other.GetString());
        m_otherNames.Add(line.View());
    }

    // With titles in the names, one text fills three fields through the split: full title, short
    // title and name. The parents below are decoded with the same choice, so a parent's name is
    // cut the same way as when the parent itself is imported.
    const int nameField = m_options.m_bNamesIncludeTitles ? kTitledAnimalField : kAnimalNameField;
    if (!DecodeImportField(FixedField(nameField, 0), person.name, failed))
        return FALSE;
    if (person.sex && !sexFromField) {
        if (!DecodeImportField(FixedField(kSexField, 0), person.sex == 'M' ? m_strMaleLetter : m_strFemaleLetter,
                               failed))
            return FALSE;
    }
    // Parents are linked by name and not by identifier, which is why the reader gives an
    // individual whose name is already taken a name of its own. An empty name means that no parent
    // is known, and no value is made.
    if (!person.fatherName.IsEmpty() &&
        !DecodeImportField(FixedField(kFatherField, nameField), person.fatherName, failed))
        return FALSE;
    if (!person.motherName.IsEmpty() &&
        !DecodeImportField(FixedField(kMotherField, nameField), person.motherName, failed))
        return FALSE;

    // The line for the merged list: "Rex (Max x -)" when only the father Max is known, plain "Rex"
    // when neither parent is.
    CString entry = ReportedName(person.name);
    if (!person.fatherName.IsEmpty() || !person.motherName.IsEmpty()) {
        entry += " (";
        entry += person.fatherName.IsEmpty() ? CString("-") : ReportedName(person.fatherName);
        entry += " x ";
        entry += person.motherName.IsEmpty() ? CString("-") : ReportedName(person.motherName);
        entry += ")";
    }
    m_current.entry = entry;
    m_current.name = ReportedName(person.name);
    m_current.father = person.fatherName.IsEmpty() ? CString() : ReportedName(person.fatherName);
    m_current.mother = person.motherName.IsEmpty() ? CString() : ReportedName(person.motherName);
    // Set last, after every decode that can fail. An individual given up half-way does not count
    // as delivered, so SettleCurrent does not list it as passed over.
    m_current.delivered = TRUE;
    m_current.settled = FALSE;
    return TRUE;
}

// Puts the report together as one text with "\r\n" line ends. The reader has been released by now,
// so only the counts and notes it keeps beyond that are used. Most sections are left out when they
// have nothing to tell.
CString CImportGedcomDlg::BuildReport() const
{
    CString report;
    CString text;
    auto list = [&](const CStringArray& lines) {
        for (int i = 0; i < lines.GetSize(); ++i)
            report += "    " + lines[i] + "\r\n";
    };
    text.Format("GEDCOM file: %s (%s)\r\n\r\n", m_options.m_strFileName.GetString(),
                m_reader.GetCharacterSet().GetString());
    report += text;
    // What an automatic run's summary says, as the other imports' reports begin with it.
    if (m_bRunAutoSummary)
        report += CImportingDlg::FormatSummary(m_nRunAutoProcessed) + "\r\n\r\n";
    text.Format("Individuals in the file: %d\r\n\r\n", m_reader.GetIndividualCount());
    report += text;
    text.Format("Individuals imported: %d (each with its father and mother where a family names them, as "
                "\"name (father x mother)\")\r\n",
                m_imported.count);
    report += text;
    {
        // A kept run's animals are as the database took them: a parent whose link was left
        // empty is no parent of theirs.
        CRecordRegister* reg = m_nLastRunResult == 1 ? LookUpRegister() : nullptr;
        // When the run was not kept, reg is null and no record is looked at; the parents are then
        // shown as the file names them.
        for (const ImportedIndividual& i : m_importedListed) {
            CRecord* record = reg && reg->IsAllocated(i.record) ? reg->GetRecord(i.record) : nullptr;
            // If the link to the father Max was left empty and the mother Bella was stored, the
            // line reads "Rex (- x Bella)". With "-" for both, the brackets are dropped.
            auto parent = [&](const CString& name, int field) {
                return name.IsEmpty() || (record && record->IsFieldNotSet(field)) ? CString("-") : name;
            };
            CString line = "    " + i.name;
            const CString father = parent(i.father, kFatherField);
            const CString mother = parent(i.mother, kMotherField);
            if (father != "-" || mother != "-")
                line += " (" + father + " x " + mother + ")";
            report += line + "\r\n";
        }
        // count covers all individuals imported, the list only the first kListed of them.
        if (m_imported.count > CListedLines::kListed) {
            text.Format("    ... and %d more\r\n", m_imported.count - CListedLines::kListed);
            report += text;
        }
    }
    if (m_merged.count > 0) {
        text.Format("\r\nIndividuals merged into animals of the same name already in the database: %d\r\n",
                    m_merged.count);
        report += text;
        m_merged.AppendTo(report);
    }
    text.Format("\r\nIndividuals skipped: %d\r\n", int(m_skipped.GetSize()));
    report += text;
    list(m_skipped);
    // Animals the links made for parents that were themselves passed over.
    const LONG madeForLinks = m_nRunAdded - LONG(m_imported.count);
    // With 120 animals added and 115 individuals imported, 5 were made only as parents. The number
    // is given for a kept run alone.
    if (m_nLastRunResult == 1 && madeForLinks > 0) {
        text.Format("\r\nAnimals added only as the father or mother of an individual (the parent itself was not "
                    "imported): %ld\r\n",
                    long(madeForLinks));
        report += text;
    }

    const std::vector<GedcomRename>& renames = m_reader.GetRenames();
    if (!renames.empty()) {
        text.Format("\r\nIndividuals given a name of their own, because an individual before them in the file has "
                    "their name (their children have them as parent by that name): %d\r\n",
                    int(renames.size()));
        report += text;
        // fileName is the name as the file has it, name the one given in its place, and holder the
        // individual that had the name first.
        for (const GedcomRename& r : renames) {
            text.Format("    %s (line %ld) \"%s\" is \"%s\" (%s has the name)\r\n", r.id.GetString(), r.lineNumber,
                        r.fileName.GetString(), r.name.GetString(), r.holder.GetString());
            report += text;
        }
    }
    if (!m_reader.GetParentNotes().empty()) {
        text.Format("\r\nParents and FAMC lines: %d\r\n", int(m_reader.GetParentNotes().size()));
        report += text;
        for (const CString& note : m_reader.GetParentNotes())
            report += "    " + note + "\r\n";
    }
    if (m_otherNames.count > 0) {
        text.Format("\r\nFurther names, not imported (an individual's first NAME is its name): %d\r\n",
                    m_otherNames.count);
        report += text;
        m_otherNames.AppendTo(report);
    }
    if (m_nChangedValues > 0) {
        text.Format("\r\nValues with letters the database's character set does not have: %ld (%ld letters written "
                    "as their base letter, %ld as \"?\")%s\r\n",
                    m_nChangedValues, m_reader.GetFoldedLetterCount(), m_reader.GetReplacedLetterCount(),
                    m_nChangedValues > m_changedValues.GetSize() ? ", the first of them:" : "");
        report += text;
        // m_changedWhere and m_changedValues run side by side: the same index gives the place in
        // the file and the value as stored.
        for (int i = 0; i < m_changedValues.GetSize(); ++i)
            report += "    " + m_changedWhere[i] + ": " + m_changedValues[i] + "\r\n";
    }
    if (m_nUnreadDates > 0) {
        text.Format("\r\nDates that could not be read, left empty: %ld%s\r\n", m_nUnreadDates,
                    m_nUnreadDates > m_unreadDates.GetSize() ? ", the first of them:" : "");
        report += text;
        list(m_unreadDates);
    }
    if (m_nUnreadValues > 0) {
        text.Format("\r\nOther values that could not be read, left empty: %ld%s\r\n", m_nUnreadValues,
                    m_nUnreadValues > m_unreadValues.GetSize() ? ", the first of them:" : "");
        report += text;
        list(m_unreadValues);
    }
    if (m_linkProblems.GetSize() > 0) {
        text.Format("\r\nLinks left empty: %d\r\n", int(m_linkProblems.GetSize()));
        report += text;
        list(m_linkProblems);
    }
    if (m_sharedNameLinks.count > 0) {
        text.Format("\r\nLinks given by a name that more than one animal has, and the animal each was made to: %d\r\n",
                    m_sharedNameLinks.count);
        report += text;
        m_sharedNameLinks.AppendTo(report);
    }

    report += "\r\nRecords of the file by kind (only individuals are imported; families give the parents):\r\n";
    for (const auto& [kind, count] : m_reader.GetRecordCounts()) {
        text.Format("    %s: %d\r\n", kind.c_str(), count);
        report += text;
    }
    // These two headings appear even when there is nothing under them, so that "(none)" tells the
    // user that no tag was left unused.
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
    // The old report goes first, so a run that does not reach the end of the file leaves none
    // behind.
    m_strReport.Empty();
    // The import runs inside this call, through OpenSource, ReadNextRecord and the other methods
    // above, so the lists and counts are complete when it returns.
    CImportDlg::OnOK();
    if (!m_bReachedEnd)
        return;
    m_strReport = BuildReport();
    CTextDisplayDlg report(m_pDoc, TDF_OK_ONLY, this);
    report.SetDialogCaption("GEDCOM Import Report");
    // Reading the file to its end does not mean that the import was kept. For any result but 1 the
    // same lists are shown, under a prompt saying that nothing was imported.
    report.SetPrompt(m_nLastRunResult == 1 ? "The import is complete. This is what it read:"
                                           : "Nothing was imported. This is what the file holds:");
    report.SetText(m_strReport);
    report.DoModal();
}

// ---------------------------------------------------------------- options dialog

CImportGedcomOptionsDlg::CImportGedcomOptionsDlg(CImportGedcomDlg* owner)
    : CImportOptionsDlg(IDD_IMPORT_GEDCOM_OPTIONS, owner)
{
    // Points the base class at this dialog's own options and not at the owner's, which are a
    // separate object.
    m_pOptions = &m_options;
}

void InstallGedcomImportCommand()
{
    SetDocumentCommandHandler(ID_IMPORT_GEDCOM, [](CDatabaseDoc& doc) {
        // A database without the animal register has nothing to import into, so the command does
        // nothing there.
        if (!doc.GetRegister(kAnimalRegister))
            return;
        CImportGedcomDlg dialog(&doc, AfxGetMainWnd());
        dialog.DoModal();
    });
}
