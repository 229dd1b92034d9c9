// Print Report... from a record list as the user meets it in a started program: the hint of the report
// layout box tells where the layouts are organised, and that menu item is really there.
#include "animals/animal_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/common/record_output.h"
#include "records/common/record_scope.h"
#include "reports/printing/print_report_dlg.h"
#include "reports/reports_install.h"
#include "store/registers/record_edit_handler.h"
#include "tests/shell/app_fixture.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "values/terms_service.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PrintReportHints : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        InstallReports();
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
        CRecordRegister& animals = GetMainDatabaseDoc()->GetMainRegister(kRegAnimal);
        GetMainDatabaseDoc()->BeginChanges(kChangeBulk);
        CRecord* animal = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(animal, nullptr);
        animal->SetTextField(kAnimalFieldName, "Ember");
        animals.ApplyRecordChange(animal);
        GetMainDatabaseDoc()->CommitChanges(TRUE, nullptr);
        VlPumpPendingMessages();
    }

    // The texts of the items of a title of the main menu, without their access-key marks.
    std::vector<std::string> TitleItems(const char* title)
    {
        std::vector<std::string> items;
        CMenuEx& bar = Frame()->m_menuMain;
        for (size_t i = 0; i < bar.m_items.size(); ++i) {
            if (bar.m_items[i]->m_strText != title)
                continue;
            CMenuEx* popup = bar.GetSubMenu(int(i));
            for (size_t j = 0; popup && j < popup->m_items.size(); ++j) {
                CString text = popup->m_items[j]->m_strText;
                text.Remove('&');
                items.push_back(text.GetString());
            }
        }
        return items;
    }
};

TEST_F(PrintReportHints, TheLayoutBoxSendsTheUserToTheMenuThatHoldsTheLayouts)
{
    std::string hint;
    VlDialogScript script;
    script.OnDialog([&](CDialog* dialog) {
        ASSERT_NE(dynamic_cast<CPrintReportDlg*>(dialog), nullptr);
        CHintManager* hints = GetWindowHintSource(dialog);
        ASSERT_NE(hints, nullptr);
        hint = hints->GetHintById(dialog, IDC_REPORT_LAYOUT).GetString();
        dialog->EndDialog(IDCANCEL);
    });
    // What the record list's Print Report runs, over the animals' list.
    CRecordRegister& animals = GetMainDatabaseDoc()->GetMainRegister(kRegAnimal);
    ASSERT_FALSE(animals.m_indexes.empty());
    PrintRecordReport(Frame(), animals.m_indexes.front().get(), 0, CRecordScope::kAutomatic);
    ASSERT_TRUE(script.Done()) << (boxes.empty() ? std::string("no box") : boxes.back());
    const std::string where =
        ExpandedTerms("The list of standard report layouts may be ~customised~ by selecting Report Layouts... from "
                      "the Configure menu.")
            .GetString();
    EXPECT_NE(hint.find(where), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Database menu"), std::string::npos) << hint;
    // The menu the hint names holds the command.
    const std::vector<std::string> configure = TitleItems("&Configure");
    std::string all;
    for (const std::string& item : configure)
        all += item + "|";
    EXPECT_NE(std::find(configure.begin(), configure.end(), "Report Layouts..."), configure.end()) << all;
}

} // namespace
