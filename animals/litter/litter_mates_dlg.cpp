/*
 * Lists the animals of one litter and prepares the values new ones start with. The constructor
 * stores the parents and the date, builds the caption and the preset values, and maps the buttons.
 * CreateIndex gets the list's index from the register's prototype animal, and OnInitDialog puts
 * the caption into the heading. A button press or state update builds a short-lived command object
 * that looks up the selected animal afresh, so no record pointer is kept between calls.
 */
#include "animals/litter/litter_mates_dlg.h"

#include "animals/animal_record.h"
#include "animals/transfer/animal_transfer.h"
#include "records/common/record_output.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

namespace {

constexpr DWORD kNone = 0x100000;

// Returns the record number held by a link field of record n. A missing register, an unknown
// record and an unset field all come back as kNone, so callers need only one comparison.
DWORD LinkOf(CRecordRegister* reg, DWORD n, int field)
{
    if (!reg || n >= kNone || !reg->IsAllocated(LONG(n)))
        return kNone;
    const CRecord* record = reg->GetRecord(LONG(n));
    const CFieldValue* value = record ? record->PeekField(field) : nullptr;
    return value && value->IsSet() ? value->GetValueWord() : kNone;
}

CString NameOf(CRecordRegister* reg, DWORD n)
{
    CString name;
    if (reg && n < kNone && reg->IsAllocated(LONG(n)))
        reg->GetRecordName(name, LONG(n));
    return name;
}

// The Sell button: a selected litter mate that has an owner to sell from.
class CSellLitterMateCommand : public CCommandObject {
public:
    CSellLitterMateCommand(CLitterMatesDlg* dialog) : CCommandObject(dialog, IDC_LITTER_MATES_SELL), m_pDialog(dialog)
    {
    }
    CRecord* Selected()
    {
        // Looked up on each call, since the selection or the loaded record object may have changed
        // since the last one.
        const LONG n = m_pDialog->GetSelectedRecord();
        CRecordRegister* reg = m_pDialog->m_pRegister;
        return reg && n != CRecordListSubDlg::kNoRecord && reg->IsAllocated(n) ? reg->GetRecord(n) : nullptr;
    }
    BOOL IsEnabled() override
    {
        CRecord* animal = Selected();
        return CCommandObject::IsEnabled() && animal && CanRecordAnimalSale(*animal);
    }
    void Execute() override
    {
        // The selection is read again here, and the list is refreshed even when no animal was
        // found.
        if (CRecord* animal = Selected())
            RecordAnimalSale(animal, m_pDialog);
        m_pDialog->Refresh();
    }
    CLitterMatesDlg* m_pDialog;
};

// Print Pedigree and Print Sale Agreement: the print dialog for the selected litter mate,
// opened on the form printed last this way (the usual one at first); the form the user then
// prints with is remembered for next time. Greyed while the program has no form printing.
class CPrintLitterMateCommand : public CCommandObject {
public:
    CPrintLitterMateCommand(CLitterMatesDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) { }
    CRecord* Selected()
    {
        const LONG n = m_pDialog->GetSelectedRecord();
        CRecordRegister* reg = m_pDialog->m_pRegister;
        return reg && n != CRecordListSubDlg::kNoRecord && reg->IsAllocated(n) ? reg->GetRecord(n) : nullptr;
    }
    BOOL IsEnabled() override
    {
        return CCommandObject::IsEnabled() && CanPrintNamedRecordForm() && m_pDialog->m_pIndex && Selected();
    }
    void Execute() override
    {
        CRecord* animal = Selected();
        if (!animal)
            return;
        // The number outlasts the record pointer, so it is taken before printing. The name goes
        // into the print call as the starting form and is stored only if that call succeeds.
        const LONG n = animal->m_nRecordNumber;
        const bool pedigree = m_nID == IDC_LITTER_MATES_PRINT_PEDIGREE;
        CString name = pedigree ? GetRememberedPedigreeFormName(*animal) : GetRememberedSaleAgreementFormName(*animal);
        if (!PrintNamedRecordForm(m_pDialog, m_pDialog->m_pIndex, n, name))
            return;
        // The record object may have been dropped from the register's cache while printing.
        CRecord* again = m_pDialog->m_pRegister->IsAllocated(n) ? m_pDialog->m_pRegister->GetRecord(n) : nullptr;
        if (!again)
            return;
        if (pedigree)
            SetRememberedPedigreeFormName(*again, name);
        else
            SetRememberedSaleAgreementFormName(*again, name);
    }
    CLitterMatesDlg* m_pDialog;
};

} // namespace

CLitterMatesDlg::CLitterMatesDlg(CWnd* parent, CRecordRegister* animals, DWORD father, DWORD mother,
                                 const DateValue& born, const CString& litterRegNo)
    : CRecordListSubDlg(kLitterMatesTemplate, parent), m_nFather(father), m_nMother(mother), m_born(born),
      m_strLitterRegNo(litterRegNo)
{
    // Set before SetNewAnimalDefaults, which reads the mother's owners through it.
    m_pRegister = animals;
    // Names go in as texts, never as a format.
    m_strCaptionName = NameOf(animals, father) + " x " + NameOf(animals, mother) + ", " + born.Format(OutputDateFormat);
    m_strTitle = "littermatesdlg";
    SetNewAnimalDefaults();
    MapCommand(IDC_LITTER_MATES_SELL, [this] {
        CSellLitterMateCommand command(this);
        RunCommand(command);
    });
    MapUpdateCommandUI(IDC_LITTER_MATES_SELL, [this](CCmdUI* ui) {
        CSellLitterMateCommand command(this);
        UpdateCommandUI(command, ui);
    });
    for (UINT id : {UINT(IDC_LITTER_MATES_PRINT_PEDIGREE), UINT(IDC_LITTER_MATES_PRINT_AGREEMENT)}) {
        // The id is captured by value, so each button's handler keeps its own after the loop has
        // ended.
        MapCommand(id, [this, id] {
            CPrintLitterMateCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CPrintLitterMateCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
}

void CLitterMatesDlg::AddLinkDefault(int field, DWORD record)
{
    // The new object is handed over to m_initialValues and not deleted here.
    auto* value = new CLinkFieldValue(field);
    value->SetLink(record);
    m_initialValues.Add(value);
}

void CLitterMatesDlg::SetNewAnimalDefaults()
{
    // Starting from an empty list keeps a repeated call from adding the values twice.
    m_initialValues.DeleteAll();
    DWORD flags = kLitterEntryFlags;
    // Without an owner, breeder and owner are left out and the flags stay 0x41. With one they
    // become 0x41 | 0x20 | 0x80 = 0xE1.
    const DWORD owner = LinkOf(m_pRegister, m_nMother, kAnimalFieldOwner);
    if (!m_strLitterRegNo.IsEmpty()) {
        auto* regNo = new CTextFieldValue(kAnimalFieldLitterRegNo);
        regNo->SetTextValue(m_strLitterRegNo);
        m_initialValues.Add(regNo);
    }
    auto* born = new CDateFieldValue(kAnimalFieldDateOfBirth);
    born->SetDate(m_born);
    m_initialValues.Add(born);
    AddLinkDefault(kAnimalFieldFather, m_nFather);
    AddLinkDefault(kAnimalFieldMother, m_nMother);
    if (owner < kNone) {
        // The mother's owner bred the litter and owns it until it is sold.
        flags |= kLitterBreederPresetFlags;
        AddLinkDefault(kAnimalFieldBreeder, owner);
        AddLinkDefault(kAnimalFieldOwner, owner);
        // Additional owners are copied only while this setting is off, and only beside a main
        // owner. Each is tested by itself, so a mother with a third owner but no second passes on
        // just the third.
        if (!UseSimplifiedAnimalEntSheet) {
            const DWORD owner2 = LinkOf(m_pRegister, m_nMother, kAnimalFieldAdditionalOwner2);
            if (owner2 < kNone) {
                AddLinkDefault(kAnimalFieldAdditionalBreeder2, owner2);
                AddLinkDefault(kAnimalFieldAdditionalOwner2, owner2);
            }
            const DWORD owner3 = LinkOf(m_pRegister, m_nMother, kAnimalFieldAdditionalOwner3);
            if (owner3 < kNone) {
                AddLinkDefault(kAnimalFieldAdditionalBreeder3, owner3);
                AddLinkDefault(kAnimalFieldAdditionalOwner3, owner3);
            }
        }
    }
    m_dwInitialValuesFlag = 0;
    m_dwNewRecordMode = flags;
    m_dwUpdateMode = flags;
}

std::unique_ptr<CRecordIndex> CLitterMatesDlg::CreateIndex(CSelectionCriteria& criteria)
{
    CRecord* prototype = m_pRegister ? m_pRegister->m_pPrototype : nullptr;
    auto* animal = dynamic_cast<CAnimalRecord*>(prototype);
    // Reached with null when there is no register or its prototype is no animal.
    if (!animal)
        return nullptr;
    CRecordIndex* source = nullptr;
    // The unique_ptr takes over an index made with new. It is null for an unknown or unnamed
    // parent or an incomplete date.
    std::unique_ptr<CRecordIndex> index(animal->BuildLitterMatesIndex(source, m_nFather, m_nMother, m_born));
    if (!index)
        return nullptr;
    // Gives the caller the criteria the index was built with, so that both describe the same
    // animals.
    if (const auto* built = dynamic_cast<const CSelectionCriteria*>(&index->GetCriteria()))
        criteria = *built;
    return index;
}

BOOL CLitterMatesDlg::OnInitDialog()
{
    const BOOL result = CRecordListSubDlg::OnInitDialog();
    // Without an index the heading keeps the template's text.
    if (!m_pIndex)
        return result;
    CString heading;
    GetDlgItemText(IDC_LITTER_MATES_HEADING, heading);
    // The template's "%s" takes the litter's name as plain text.
    heading = ExpandedTerms(heading);
    // The name goes in after the expansion, so a ~ in it stays as typed. With "%s" at position 10,
    // the first 10 characters and those from 12 on surround the name; without "%s" the heading is
    // only expanded.
    const int at = heading.Find("%s");
    if (at >= 0)
        heading = heading.Left(at) + m_strCaptionName + heading.Mid(at + 2);
    SetDlgItemText(IDC_LITTER_MATES_HEADING, heading);
    return result;
}
