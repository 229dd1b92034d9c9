// Resetting configuration data that reaches lists of form templates: the question about the
// customised templates decides whether they go, the forms lists go whole, and Cancel keeps
// everything. The animal record type gives the lists.
#include "animals/animal_record.h"
#include "database/document/register_parts.h"
#include "lists/items/named_item_list.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/commands/config_data_commands.h"
#include "tests/shell/app_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <string>
#include <vector>

namespace {

std::function<void(CDialog*)> Answer(int button, std::vector<std::string>& texts)
{
    return [button, &texts](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        CString caption;
        d->GetWindowText(caption);
        ASSERT_NE(box, nullptr) << caption.GetString() << " " << d->m_nIDHelp;
        texts.emplace_back(box->m_strText.GetString());
        d->EndDialog(button);
    };
}

class ConfigDataTemplates : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
    }
};

TEST_F(ConfigDataTemplates, TheTemplatesQuestionDecidesWhatHappensToCustomisedTemplates)
{
    ASSERT_TRUE(Start());
    {
        // The tip of the day the start-up may show goes first.
        VlDialogScript tip;
        tip.OnDialog([](CDialog* d) { d->EndDialog(IDCANCEL); });
        VlPumpPendingMessages();
    }
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    CNamedItemList* templates = doc->GetConfigDataItem(55); // the animal's document form templates
    CNamedItemList* forms = doc->GetConfigDataItem(59);     // and its document forms
    ASSERT_NE(templates, nullptr);
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(doc->GetConfigDataItem(62), nullptr); // no contact record type in this program
    struct Case {
        int answer;
        bool customisedKept;
        bool formsKept;
    };
    for (const Case& c : {Case{IDCANCEL, true, true}, Case{IDNO, true, false}, Case{IDYES, false, false}}) {
        templates->SetAt("Show Entry", "customised definition", 0);
        templates->SetAt("Cage Card", "", 0); // a built-in template standing in its place
        forms->SetAt("Litter Notice", "a form", 0);
        doc->SetModifiedFlag(FALSE);
        std::vector<std::string> asked;
        VlDialogScript script;
        script.OnDialog(Answer(IDYES, asked));
        script.OnDialog(Answer(c.answer, asked));
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[0].resetId);
        EXPECT_TRUE(script.Done()) << c.answer;
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].rfind("Do you want to reset form templates that you have custom", 0), 0u) << asked[1];
        CString text;
        EXPECT_EQ(templates->Lookup("Show Entry", text) != FALSE, c.customisedKept) << c.answer;
        EXPECT_EQ(forms->Lookup("Litter Notice", text) != FALSE, c.formsKept) << c.answer;
        // The built-in template's stand-in goes unless the question was cancelled.
        EXPECT_EQ(templates->Lookup("Cage Card", text) != FALSE, c.answer == IDCANCEL) << c.answer;
        EXPECT_EQ(doc->IsModified() != FALSE, c.answer != IDCANCEL) << c.answer;
    }
    // The animal's HTML form templates exist; an accounting record's never do.
    EXPECT_TRUE(doc->CanResetConfigData(57));
    EXPECT_FALSE(doc->CanResetConfigData(35));
}

} // namespace
