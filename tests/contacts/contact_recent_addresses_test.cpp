// Mailing or visiting a contact puts the address, with the contact's name parts, at the
// front of the database's recent e-mail addresses or web sites, even when nothing opens it.
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "core/process/services.h"
#include "core/text/compact_list.h"
#include "database/document/register_parts.h"
#include "platform/files/shell.h"
#include "shell/main_doc_settings.h"
#include "tests/shell/app_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a contact's mail and web-site commands while every attempt to open an address fails, then
// checks the recent lists in the main document's settings. The fixture swaps in a refusing opener
// and a silent error box, and puts the earlier ones back afterwards. The test calls Start()
// itself, once SetUp has registered the contact kind.
bool RefuseToOpen(const char*)
{
    return false;
}
// Returns at once without showing anything, so an error reported during the test cannot hold up
// the run waiting for an answer.
VL_PRINTF_FORMAT(3, 0) int QuietErrorBox(const char*, UINT, const char*, va_list)
{
    return 1;
}

class ContactRecentAddresses : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        // Must come before Start(), which the test body calls after SetUp has finished.
        SetRecordTypeRegistration(kRegContact, {RegisterContactKindWithForms, [] { return &GetContactFieldTable(); },
                                                AddSampleContacts});
        // No mail program or browser answers.
        m_previousOpen = VlSetOpenUrlProc(&RefuseToOpen);
        vl::services::MessageHooks hooks{};
        hooks.errorBox = &QuietErrorBox;
        m_previousHooks = vl::services::SetMessageHooks(hooks);
    }
    void TearDown() override
    {
        // Both hooks are process-wide, so they are restored here or later tests would inherit the
        // refusing opener and the silent box.
        VlSetOpenUrlProc(m_previousOpen);
        vl::services::SetMessageHooks(m_previousHooks);
        StartedApp::TearDown();
    }
    // Decodes entry i into its parts; an index past the end or an entry that does not decode gives
    // an empty vector, which fails the comparison.
    static std::vector<std::string> Item(const CRecentList& list, int i)
    {
        CStringArray parts;
        std::vector<std::string> out;
        if (i < list.GetCount() && DecodeStringList(list.GetAt(i), parts, 8))
            for (int p = 0; p < parts.GetSize(); ++p)
                out.push_back(parts[p].GetString());
        return out;
    }

    VlOpenUrlProc m_previousOpen = nullptr;
    vl::services::MessageHooks m_previousHooks{};
};

TEST_F(ContactRecentAddresses, MailAndWebAreRemembered)
{
    ASSERT_TRUE(Start());
    CRecordRegister& contacts = GetMainDatabaseDoc()->GetMainRegister(kRegContact);
    CRecord* r = contacts.AddNewRecord();
    r->SetTextField(kContactFieldTitle, "Mrs");
    r->SetTextField(kContactFieldForenames, "Mary");
    r->SetTextField(kContactFieldSurname, "Smith");
    r->SetTextField(kContactFieldEmail, "mary@example.org");
    r->SetTextField(kContactFieldWebsite, "example.org");
    auto* contact = dynamic_cast<CContactRecord*>(r);
    ASSERT_NE(contact, nullptr);
    // Each command has its own list: after both have run, each count is 1, not 2.
    for (UINT id : {kCmdContactSendMail, kCmdContactVisitWebSite}) {
        std::unique_ptr<CCommandObject> command(MakeContactCommand(contact, id));
        ASSERT_TRUE(command->IsEnabled());
        command->Execute();
    }
    const CMainDocSettings* settings = GetMainDatabaseDoc()->GetMainSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->m_recentEmailAddresses.GetCount(), 1);
    // After the leading "a" come title, forenames, surname and then the address used.
    EXPECT_EQ(Item(settings->m_recentEmailAddresses, 0),
              (std::vector<std::string>{"a", "Mrs", "Mary", "Smith", "mary@example.org"}));
    ASSERT_EQ(settings->m_recentWebSites.GetCount(), 1);
    EXPECT_EQ(Item(settings->m_recentWebSites, 0),
              (std::vector<std::string>{"a", "Mrs", "Mary", "Smith", "example.org"}));
}

} // namespace
