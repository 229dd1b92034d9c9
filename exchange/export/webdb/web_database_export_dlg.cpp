/*
 * Runs the dialog that collects the options of the web database export and starts the writer. The
 * options are loaded from the main document's settings on construction where these can be reached,
 * pass through the controls in DoDataExchange, and are saved again by OnOK before a
 * CWebDatabaseWriter is run over the chosen scope. UpdateEnabling keeps the dependent controls in
 * step with the check boxes and the URL choice, both after initialising and after each click that
 * matters. InstallWebDatabaseExport ties the dialog to its menu command and picks the starting
 * scope from the animal list.
 */
#include "exchange/export/webdb/web_database_export_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "exchange/export/webdb/web_database_writer.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CWebDatabaseExportDlg, CRecordScopeDlg)

namespace {

constexpr int kAnimalRegister = 1;

// Only a CMainDatabaseDoc holds these options. For a document of another class, or no register,
// the result is null, and loading and saving are simply skipped.
CMainDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CMainDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetMainSettings() : nullptr;
}

// The nine template edits.
constexpr int kTemplateEdits[] = {IDC_WEBDB_NAME,  IDC_WEBDB_BREED, IDC_WEBDB_AWARDS, IDC_WEBDB_REGNO, IDC_WEBDB_DOB,
                                  IDC_WEBDB_TITLE, IDC_WEBDB_EMAIL, IDC_WEBDB_WEB,    IDC_WEBDB_EXTRA};

} // namespace

CWebDatabaseExportDlg::CWebDatabaseExportDlg(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
    : CRecordScopeDlg(IDD_WEB_DATABASE_EXPORT, parent, index, current, scopeKind)
{
    // Stored as "MRUSorvianData" in the database's settings.
    if (CMainDocSettings* settings = SettingsOf(m_pRegister))
        m_settings.Load(settings->m_strWebDatabaseExportOptions);
}

BOOL CWebDatabaseExportDlg::OnInitDialog()
{
    // Holds UpdateEnabling back while the base class sets up the controls; the one call below then
    // works from their final states.
    m_bInitialising = TRUE;
    const BOOL result = CRecordScopeDlg::OnInitDialog();
    m_bInitialising = FALSE;
    UpdateEnabling();
    return result;
}

// The states are read from the controls and not from m_settings, which changes only when the input
// is taken. Controls that the dialog does not have are passed over.
void CWebDatabaseExportDlg::UpdateEnabling()
{
    if (m_bInitialising)
        return;
    auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    auto enable = [this](int id, BOOL on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    // A custom string replaces the single templates, so ticking it disables all nine edits and the
    // URL choices and enables only the custom text.
    const BOOL standard = !checked(IDC_WEBDB_USE_CUSTOM);
    const BOOL picture = checked(IDC_WEBDB_PICTURE_URL);
    const BOOL other = checked(IDC_WEBDB_OTHER_URL);
    enable(IDC_WEBDB_MISSING_PARENTS, checked(IDC_WEBDB_BREEDINGS));
    enable(IDC_WEBDB_ACCENTS_KEYWORDS, checked(IDC_WEBDB_KEYWORDS));
    enable(IDC_WEBDB_CUSTOM, !standard);
    for (int id : {IDC_WEBDB_NO_URL, IDC_WEBDB_PICTURE_URL, IDC_WEBDB_OTHER_URL})
        enable(id, standard);
    for (int id : kTemplateEdits)
        enable(id, standard);
    // These depend on two choices at once: with the picture URL selected but the custom string
    // ticked, the number, spin and prefix controls are all disabled. The prefix text needs a
    // third, its own check box.
    enable(IDC_WEBDB_PICTURE_NUMBER, standard && picture);
    enable(IDC_WEBDB_PICTURE_SPIN, standard && picture);
    enable(IDC_WEBDB_USE_PREFIX, standard && picture);
    enable(IDC_WEBDB_PREFIX, standard && picture && checked(IDC_WEBDB_USE_PREFIX));
    enable(IDC_WEBDB_OTHER_URL_TEMPLATE, standard && other);
}

BOOL CWebDatabaseExportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        // These are the buttons whose state UpdateEnabling reads, plus the one for no URL, which
        // takes the selection away from the other two. A new dependency there needs its button
        // listed here, or the controls would not follow the click.
        switch (id) {
        case IDC_WEBDB_BREEDINGS:
        case IDC_WEBDB_KEYWORDS:
        case IDC_WEBDB_USE_PREFIX:
        case IDC_WEBDB_PICTURE_URL:
        case IDC_WEBDB_OTHER_URL:
        case IDC_WEBDB_NO_URL:
        case IDC_WEBDB_USE_CUSTOM: {
            // The base class handles the click first, and its answer is returned unchanged after
            // the controls have been updated.
            const BOOL handled = CRecordScopeDlg::OnCommand(wParam, lParam);
            UpdateEnabling();
            return handled;
        }
        default:
            break;
        }
    }
    return CRecordScopeDlg::OnCommand(wParam, lParam);
}

void CWebDatabaseExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    CString caption;
    GetWindowText(caption);
    DDX_FileBrowseButton(pDX, IDC_WEBDB_FILE, m_fileButton,
                         "This is the name of the .DBW file to be generated. This file will be overwritten if it "
                         "already exists. Note that this name will also be used as the basis for naming the other "
                         "output files (.BRW etc.)",
                         FALSE, caption, m_settings.fileName, nullptr, FILETYPE_WEB_DATABASE, nullptr, 0, 0);
    // A name without an extension of its own gets ".dbw": a "." in a folder's name is no
    // extension (the check is on the file's own name).
    DDX_PathName(pDX, IDC_WEBDB_FILE, m_settings.fileName, FILETYPE_WEB_DATABASE, nullptr,
                 pDX->m_bSaveAndValidate
                     ? DWORD(PATH_DEFAULT_EXTENSION | PATH_REQUIRED | PATH_PLAIN_FILE | PATH_CONFIRM_OVERWRITE)
                     : 0,
                 nullptr);
    DDX_Check(pDX, IDC_WEBDB_BREEDINGS, m_settings.exportBreedings);
    DDX_Check(pDX, IDC_WEBDB_MISSING_PARENTS, m_settings.includeMissingParents);
    DDX_Check(pDX, IDC_WEBDB_KEYWORDS, m_settings.exportKeywords);
    DDX_Radio(pDX, IDC_WEBDB_WINDOWS, m_settings.serverPlatform);
    // Exchanged before the custom text because the next call's argument uses the flag: on saving,
    // it must be the state just read and not the one from before.
    DDX_Check(pDX, IDC_WEBDB_USE_CUSTOM, m_settings.useCustomString);
    DDX_TrimmedText(pDX, IDC_WEBDB_CUSTOM, m_settings.customString, m_settings.useCustomString ? 1 : 0, 32767);
    // The choice is an index: 0 for no URL, 1 for the picture's and 2 for the other one. The
    // comparisons with 1 and 2 below rely on this order and on the choice being read before them.
    DDX_Radio(pDX, IDC_WEBDB_NO_URL, m_settings.urlMode);
    // The spin control's range and the check on the typed number must be changed together, since a
    // number can also be entered without the spin: a typed 5 is refused when the input is taken.
    if (CWnd* spin = GetDlgItem(IDC_WEBDB_PICTURE_SPIN))
        spin->SendMessage(UDM_SETRANGE32, 1, 4);
    DDX_Text(pDX, IDC_WEBDB_PICTURE_NUMBER, m_settings.pictureNumber);
    DDV_MinMaxInt(pDX, m_settings.pictureNumber, 1, 4);
    DDX_Check(pDX, IDC_WEBDB_USE_PREFIX, m_settings.useUrlPrefix);
    // The argument is 1 only when the picture URL and its prefix are both chosen, the same two
    // conditions that, without a custom string, enable the edit.
    DDX_TrimmedText(pDX, IDC_WEBDB_PREFIX, m_settings.urlPrefix,
                    m_settings.urlMode == 1 && m_settings.useUrlPrefix ? 1 : 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_OTHER_URL_TEMPLATE, m_settings.otherUrlTemplate, m_settings.urlMode == 2 ? 1 : 0,
                    32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_NAME, m_settings.nameTemplate, 1, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_BREED, m_settings.breedTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_AWARDS, m_settings.awardsTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_REGNO, m_settings.regNoTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_DOB, m_settings.dobTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_TITLE, m_settings.titleTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_EMAIL, m_settings.emailTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_WEB, m_settings.webTemplate, 0, 32767);
    DDX_TrimmedText(pDX, IDC_WEBDB_EXTRA, m_settings.extraTemplate, 0, 32767);
    DDX_Check(pDX, IDC_WEBDB_ACCENTS_MAIN, m_settings.removeAccentsMain);
    DDX_Check(pDX, IDC_WEBDB_ACCENTS_KEYWORDS, m_settings.removeAccentsKeywords);
}

void CWebDatabaseExportDlg::OnOK()
{
    // Input that is refused keeps the dialog open, with nothing saved and m_nLastRunResult
    // unchanged.
    if (!UpdateData(TRUE))
        return;
    // The options are kept whatever the run comes to.
    if (CMainDocSettings* settings = SettingsOf(m_pRegister))
        settings->m_strWebDatabaseExportOptions = m_settings.Save();
    // Set before the run so that a dialog without a register ends with 0 and not with the -1 that
    // means no run was tried.
    m_nLastRunResult = 0;
    if (m_pRegister) {
        CWebDatabaseWriter writer(*m_pRegister, m_settings);
        writer.m_nCancelAtPosition = m_nCancelAtPosition;
        m_nLastRunResult = writer.Run(m_scope, this) ? 1 : 0;
    }
    // Unlike the text export, the dialog closes even when the run failed or was cancelled; the
    // outcome remains in m_nLastRunResult.
    EndDialog(IDOK);
}

void InstallWebDatabaseExport()
{
    // The list, its index and its selected record are looked up anew at each command, so the
    // dialog starts from the list as it stands at that moment. Each lookup copes with the one
    // before having found nothing.
    SetDocumentCommandHandler(ID_EXPORT_WEB_DATABASE, [](CDatabaseDoc& doc) {
        CRecordRegister* animals = doc.GetRegister(kAnimalRegister);
        CRecordListHost* list = animals ? doc.FindListView(animals) : nullptr;
        CRecordIndex* index = list ? list->GetActiveIndex() : nullptr;
        const LONG current = list ? list->GetSelectedRecord() : CRecordScope::kNoRecord;
        CWebDatabaseExportDlg dialog(AfxGetMainWnd(), index, current, CRecordScope::kAllInIndex);
        if (!index) {
            // No animal list to take the index from: every animal of the register.
            dialog.m_pRegister = animals;
            // The dialog and its scope each hold a register pointer, so both are set, and before
            // DoModal, since the dialog works with them from then on. If the document has no
            // animal register both are null, and OnOK closes without running the writer.
            dialog.m_scope.m_pRegister = animals;
            dialog.m_scope.m_nKind = CRecordScope::kAllInRegister;
        }
        dialog.DoModal();
    });
}
