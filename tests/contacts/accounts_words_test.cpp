// The words beside the accounts' boxes as the user meets them: Configure > Accounts >
// Setup names the tax number, and an accounting record's page its net amount.
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/accounts/accounts_config_dlg.h"
#include "contacts/accounts/accounts_install.h"
#include "contacts/accounts/entry/accounting_sheet.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/listview/record_changes.h"
#include "shell/commands/document_commands.h"
#include "tests/shell/app_fixture.h"
#include "values/terms_service.h"

#include <string>

namespace {

// Starts the program with the contact, animal and accounting record types registered, opens two
// accounts windows through the routes a user takes, and compares the label beside a box with the
// expected words. The windows are modal, so a dialog script is set up first; its step runs while
// the window is open, copies the label and cancels. The comparison follows after the window has
// closed, on the copied text.
class AccountsWords : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(
            kRegAcct, {RegisterAccountingKindWithForms, [] { return &GetAccountingFieldTable(); }, nullptr});
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
        InstallAccountsServices();
    }

    // The text of the label that stands before control id.
    static std::string LabelBefore(CWnd& dialog, int id)
    {
        // A dialog's controls are normally stacked in the order they were created, so the window
        // before a box is the label written ahead of it. A missing control or label gives an empty
        // string, which fails the comparison instead of crashing.
        CWnd* control = dialog.GetDlgItem(id);
        CWnd* label = control ? control->GetWindow(GW_HWNDPREV) : nullptr;
        CString text;
        if (label)
            label->GetWindowText(text);
        return text.GetString();
    }
};

TEST_F(AccountsWords, TheSetupNamesTheTaxNumber)
{
    std::string label;
    VlDialogScript script;
    script.OnDialog([&](CDialog* dialog) {
        EXPECT_NE(dynamic_cast<CAccountsConfigDlg*>(dialog), nullptr);
        label = LabelBefore(*dialog, CAccountsConfigDlg::IDC_VAT_NUMBER);
        dialog->EndDialog(IDCANCEL);
    });
    // SendMessage returns only when the command has been handled, so the modal dialog has come and
    // gone by the next line and the label is filled.
    Frame()->SendMessage(WM_COMMAND, ID_CONFIGURE_ACCOUNTS_SETUP, 0);
    EXPECT_TRUE(script.Done());
    // "VAT number:" or "Tax number:", as the tax is called.
    EXPECT_EQ(label, std::string(ExpandedTerms("~VAT~").GetString()) + " number:");
}

TEST_F(AccountsWords, TheRecordsPageNamesTheNetAmount)
{
    std::string label;
    VlDialogScript script;
    script.OnDialog([&](CDialog* dialog) {
        auto* sheet = dynamic_cast<CAccountingSheet*>(dialog);
        ASSERT_NE(sheet, nullptr);
        label = LabelBefore(sheet->m_generalPage, CAccountingGeneralPage::IDC_NET);
        dialog->EndDialog(IDCANCEL);
    });
    // The sheet runs inside this call, so the script has to be in place before it.
    AddRecordFromList(GetMainDatabaseDoc()->GetMainRegister(kRegAcct), nullptr, nullptr, 0, nullptr, nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(label, "Net amount:");
}

} // namespace
