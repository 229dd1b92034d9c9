/*
 * Asks for a litter's father, mother and date of birth, then opens the litter-mates dialog with
 * the answers. RunAddLitter opens a change bracket before the first dialog and closes it before
 * the second, so animals added through the selectors are kept only on OK. The command handler
 * supplies the animal register and the record selected in its list, which becomes the father or
 * the mother according to its sex.
 */
#include "animals/litter/add_litter_dlg.h"

#include "animals/animal_record.h"
#include "animals/litter/litter_mates_dlg.h"
#include "animals/transfer/animal_transfer_dlgs.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "platform/dialogs/ddx.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

// Stands for no record. Record numbers lie below it, so the tests use < and >= rather than
// equality.
constexpr DWORD kNone = 0x100000;

} // namespace

CAddLitterDlg::CAddLitterDlg(CRecordRegister* animals, CWnd* parent)
    : CRecordSelectorDlg(kAddLitterTemplate, parent), m_pAnimals(animals)
{
}

BOOL CAddLitterDlg::OnInitDialog()
{
    m_father.m_strHintText = ExpandedTerms("Click here to select the ~father~ of the ~children~ in this ~litter~.");
    m_father.Init(this, IDC_ADD_LITTER_FATHER, m_pAnimals, kSelectorDetails | kSelectorCanAdd, 1, 6,
                  ExpandedTerms("~Father~ unknown."), "d-a-male-byname", nullptr);
    m_selectors.push_back(&m_father);
    m_mother.m_strHintText = ExpandedTerms("Click here to select the ~mother~ of the ~children~ in this ~litter~.");
    m_mother.Init(this, IDC_ADD_LITTER_MOTHER, m_pAnimals, kSelectorDetails | kSelectorCanAdd, 2, 10,
                  ExpandedTerms("~Mother~ unknown."), "d-a-female-byname", nullptr);
    m_selectors.push_back(&m_mother);
    // The base class runs with both selectors set up and entered in m_selectors; their AfterInit
    // calls come once it has returned.
    const BOOL result = CRecordSelectorDlg::OnInitDialog();
    m_father.AfterInit(this, IDC_ADD_LITTER_FATHER);
    m_mother.AfterInit(this, IDC_ADD_LITTER_MOTHER);
    return result;
}

void CAddLitterDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordSelectorDlg::DoDataExchange(pDX);
    DDX_DateButton(pDX, IDC_ADD_LITTER_BORN, m_dateButton,
                   ExpandedTerms("This is where you enter the ~dateofbirth~ of the ~children~ in this ~litter~."));
    DDX_Date(pDX, IDC_ADD_LITTER_BORN, m_born, 2);
    m_father.Exchange(pDX, IDC_ADD_LITTER_FATHER, m_nFather, ExpandedTerms("~father~"));
    // Checked on saving only, as the dialog may open with no parent chosen.
    if (pDX->m_bSaveAndValidate && m_nFather >= kNone)
        RefuseExchange(pDX, IDC_ADD_LITTER_FATHER, "You must specify the ~father~.");
    m_mother.Exchange(pDX, IDC_ADD_LITTER_MOTHER, m_nMother, ExpandedTerms("~mother~"));
    if (pDX->m_bSaveAndValidate && m_nMother >= kNone)
        RefuseExchange(pDX, IDC_ADD_LITTER_MOTHER, "You must specify the ~mother~.");
}

BOOL RunAddLitter(CRecordRegister* animals, DWORD selected)
{
    CRegisterSet* doc = animals ? animals->m_pDocument : nullptr;
    if (!doc)
        return FALSE;
    doc->BeginChanges(0);
    CAddLitterDlg dialog(animals);
    // The range is tested first, so the number fits a LONG before IsAllocated gets it. Sex 1
    // presets the father and 0 the mother; 2, or a record that is no animal, presets neither.
    if (selected < kNone && animals->IsAllocated(LONG(selected))) {
        const auto* animal = dynamic_cast<const CAnimalRecord*>(animals->GetRecord(LONG(selected)));
        const int sex = animal ? animal->GetSexCode() : 2;
        if (sex == 1)
            dialog.m_nFather = selected;
        else if (sex == 0)
            dialog.m_nMother = selected;
    }
    BOOL ok = FALSE;
    try {
        ok = dialog.DoModal() == IDOK;
    } catch (...) {
        // Closes the bracket without keeping its changes before the exception travels on;
        // otherwise it would stay open.
        doc->CommitChanges(FALSE, nullptr);
        throw;
    }
    // An animal added through a selector stays only with the litter.
    doc->CommitChanges(ok, nullptr);
    if (!ok)
        return FALSE;
    // The bracket is closed by now, so entries made here do not depend on it, and the way this
    // dialog ends does not alter the result.
    CLitterMatesDlg mates(nullptr, animals, dialog.m_nFather, dialog.m_nMother, dialog.m_born);
    mates.DoModal();
    doc->UpdateViewsQuietly();
    return TRUE;
}

void InstallAddLitterCommand()
{
    SetDocumentCommandHandler(ID_ADD_LITTER, [](CDatabaseDoc& doc) {
        auto* main = dynamic_cast<CMainDatabaseDoc*>(&doc);
        if (!main)
            return;
        CRecordRegister* animals = &main->GetMainRegister(kAnimalRegisterPosition);
        DWORD selected = 0x100000;
        if (CRecordListHost* list = doc.FindListView(animals)) {
            const LONG n = list->GetSelectedRecord();
            // Without a selection the value stays 0x100000, for which RunAddLitter presets
            // nothing.
            if (n >= 0 && DWORD(n) != CRecord::kNoRecord)
                selected = DWORD(n);
        }
        RunAddLitter(animals, selected);
    });
}
