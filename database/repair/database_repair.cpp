#include "database/repair/database_repair.h"

#include "platform/collections/coll_arrays.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/problem_list_dlg.h"
#include "ui/messages/progress_wnd.h"

namespace {

// The progress window of a maintenance run: the standard picture, one message, a smooth
// bar over every record and no Cancel button.
class CMaintenanceProgress {
public:
    CMaintenanceProgress(CWnd* parent, const char* message, LONG total)
    {
        m_progress.Begin(parent, IDI_PROGRESS, nullptr, message, PWO_BAR | PWO_SMOOTH | PWO_ICON);
        m_progress.SetRange(0, int(total));
    }
    ~CMaintenanceProgress() { m_progress.End(); }
    CMaintenanceProgress(const CMaintenanceProgress&) = delete;
    CMaintenanceProgress& operator=(const CMaintenanceProgress&) = delete;
    CProgressWnd* Get() { return &m_progress; }

private:
    CProgressWnd m_progress;
};

} // namespace

BOOL RunDatabaseRepair(CRegisterSet& doc, BOOL automatic, CWnd* parent, BOOL* declined)
{
    if (declined)
        *declined = FALSE;
    const LONG total = doc.CountAllRecords();
    const char* message = nullptr;
    if (automatic) {
        if (total > kRepairQuestionThreshold &&
            !AskYesNo(nullptr, 0,
                      "~AppName~ needs to run internal checks on this database before continuing. This operation "
                      "could take a long time. The exact time taken depends on the size of your database, the speed "
                      "of your computer, and the amount of memory available.\n\nDo you wish to proceed?")) {
            // Closing the program here would drop whatever else the user has open; the file
            // is left exactly as it was and simply not opened.
            InfoBox(nullptr, 0,
                    "The database has not been opened: ~AppName~ must check it before it can be used. Nothing in "
                    "the file has been changed; open it again when you are ready for the checks to run.");
            if (declined)
                *declined = TRUE;
            return FALSE;
        }
        message = "Checking Database...";
    } else {
        if (!AskYesNoDefaultNo(nullptr, 0,
                               "This operation will attempt to detect and fix data errors within the database. This "
                               "may result in records being permanently deleted from your database. You are STRONGLY "
                               "recommended to make a backup before doing this.\n\nAre you sure you want to "
                               "continue?"))
            return FALSE;
        if (total > kRepairQuestionThreshold &&
            !AskYesNoDefaultNo(nullptr, 0,
                               "This operation could take a long time.\n\nAre you sure you want to continue?"))
            return FALSE;
        message = "Repairing Database...";
    }

    CStringArray log;
    {
        CMaintenanceProgress progress(parent, message, total);
        CDeferRedraw guard(&doc);
        doc.RepairAllRegisters(progress.Get(), log);
    }
    doc.UpdateViewsQuietly();
    if (automatic) {
        doc.SetModifiedFlag(TRUE);
    } else if (log.GetSize() > 0) {
        // The log prints through the database's own printer and styles.
        ShowProblemList(dynamic_cast<CObject*>(&doc), "Database Repair Log", log, 0, nullptr, parent);
    } else {
        InfoBox(nullptr, 0, "No errors found. Indexes rebuilt.");
    }
    return TRUE;
}

BOOL RunClearHistoryFields(CRegisterSet& doc, CWnd* parent)
{
    const LONG total = doc.CountAllRecords();
    if (!AskYesNoDefaultNo(nullptr, 0,
                           "This will clear the history field for every record in the database.\n\nAre you sure you "
                           "want to continue?"))
        return FALSE;
    {
        CMaintenanceProgress progress(parent, "Clearing History Fields...", total);
        CDeferRedraw guard(&doc);
        doc.ClearAllHistoryFields(progress.Get());
    }
    doc.UpdateViewsQuietly();
    return TRUE;
}
