#include "database/repair/database_inconsistencies.h"

#include "controls/option_select_dlg.h"
#include "database/document/database_doc.h"
#include "database/repair/database_repair.h"
#include "database/document/doc_settings.h"
#include "platform/collections/coll_arrays.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/problem_list_dlg.h"
#include "ui/messages/progress_wnd.h"

namespace {

constexpr UINT kCheckChoiceDialog = 424;
const char kCaption[] = "Database Inconsistencies";

} // namespace

void ListDatabaseChecks(CRegisterSet& doc, RecordCheckList& checks)
{
    for (int i = 0; i < doc.GetRegisterCount(); ++i)
        if (CRecordRegister* reg = doc.GetRegister(i); reg && reg->m_pEditHandler)
            reg->m_pEditHandler->ListChecks(checks);
}

BOOL RunDatabaseChecks(CRegisterSet& doc, DWORD selected, CProgressWnd* progress, CStringArray& problems)
{
    for (int i = 0; i < doc.GetRegisterCount(); ++i) {
        CRecordRegister* reg = doc.GetRegister(i);
        if (!reg)
            continue;
        if (!reg->m_pEditHandler) {
            if (progress)
                progress->SetPos(progress->m_nPos + int(reg->m_allocated.GetCount()));
            continue;
        }
        if (!reg->m_pEditHandler->RunCheck(progress, selected, problems))
            return FALSE;
    }
    return TRUE;
}

void DetectDatabaseInconsistencies(CDatabaseDoc& doc, CWnd* parent)
{
    RecordCheckList checks;
    ListDatabaseChecks(doc, checks);
    if (checks.flags.empty())
        return;
    CMultiOptionSelectDlg choice(kCheckChoiceDialog, parent);
    choice.SetDialogCaption(kCaption);
    choice.m_strPrompt = "Which checks do you want to carry out?";
    for (size_t i = 0; i < checks.flags.size(); ++i)
        choice.AddOption(checks.labels[INT_PTR(i)], checks.flags[i]);
    choice.m_nDisabled = checks.unavailable;
    CDocSettings* settings = doc.GetSettings();
    choice.m_nChosen = settings ? settings->m_dwInconsistencyChecks : 0;
    if (choice.DoModal() != IDOK || choice.m_nChosen == 0)
        return;
    const LONG total = doc.CountAllRecords();
    if (total > kRepairQuestionThreshold &&
        !AskYesNoDefaultNo(nullptr, 0,
                           "This operation may take many minutes, as your database is quite large (%d records "
                           "total).\n\nAre you sure you want to continue?",
                           int(total)))
        return;
    if (settings)
        settings->m_dwInconsistencyChecks = choice.m_nChosen;

    CStringArray problems;
    {
        CProgressWnd progress;
        progress.Begin(parent, IDI_PROGRESS, nullptr, "Detecting inconsistencies...",
                       PWO_BAR | PWO_SMOOTH | PWO_ICON | PWO_CANCEL);
        progress.SetRange(0, int(total));
        RunDatabaseChecks(doc, choice.m_nChosen, &progress, problems);
        progress.End();
    }
    if (problems.GetSize() > 0)
        ShowProblemList(dynamic_cast<CObject*>(&doc), kCaption, problems, 0, nullptr, parent);
    else
        InfoBox(nullptr, 0, "No database inconsistencies were found.");
}
