// What a contact answers about the records that link to it: the counts, its full name and
// roles, the related lists (found by link, never by a name that starts the same) and the
// commands that show, tag, mail, visit or add.
#include "contacts/contact_record.h"
#include "core/process/services.h"
#include "platform/menus/menu.h"
#include "store/registers/context_command_table.h"
#include "database/indexes/selection_criteria.h"
#include "platform/files/shell.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/registers/register_set.h"
#include "tests/contacts/contact_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace contacts {
namespace {

// Checks what a contact reports about its links, using two contacts and four animals added afresh
// for each test. The same links are reached by several paths, namely computed fields read as text,
// related lists, search criteria matched in a scan, and the show and tag commands, and their
// answers have to agree. Message boxes and the opening of addresses are replaced by recorders that
// push into file-level vectors, so tests clear those vectors before acting and the earlier
// procedures are put back afterwards. The Internet tests reuse the same contacts and add their own
// recorders on top.
std::vector<std::string> g_prompts;

// Keeps the text and answers IDOK at once, so a command that reports its result runs on without
// waiting for a user. A null text is kept as an empty string, because a std::string can't be built
// from a null pointer.
int RecordPrompt(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_prompts.push_back(text ? text : "");
    return IDOK;
}

// The two surnames share their first five letters on purpose: a list chosen by how a name starts
// would put Dax, bred by Smithson, among Smith's animals. The expected counts and lists in the
// tests below come straight from the links made in SetUp, so changing one link there changes the
// numbers in several tests.
class ContactLinks : public ContactTest {
protected:
    // Smith bred Amber, Brisk and Cleo, owns Dax and sold Amber and Brisk; Smithson bred Dax.
    void SetUp() override
    {
        // The base fixture runs first because the records are added to what it prepares. Contacts
        // come before animals, since a link is set from the record number that AddContact
        // returned.
        ContactTest::SetUp();
        m_smith = AddContact("Smith", "Mary", "Mrs");
        m_smithson = AddContact("Smithson");
        const DWORD smith = m_smith, smithson = m_smithson;
        m_amber = AddAnimal("Amber", 0, [&](CRecord& r) {
            r.SetLink(kAnimalFieldBreeder, smith);
            r.SetLink(kAnimalFieldSoldTo, smith);
        });
        m_brisk = AddAnimal("Brisk", 1, [&](CRecord& r) {
            r.SetLink(kAnimalFieldBreeder, smith);
            r.SetLink(kAnimalFieldSoldTo, smith);
        });
        m_cleo = AddAnimal("Cleo", 0, [&](CRecord& r) { r.SetLink(kAnimalFieldBreeder, smith); });
        m_dax = AddAnimal("Dax", 1, [&](CRecord& r) {
            r.SetLink(kAnimalFieldBreeder, smithson);
            r.SetLink(kAnimalFieldOwner, smith);
        });
    }
    // The cast gives null if the register's record isn't a contact record, so callers that
    // dereference the result depend on passing a number that AddContact returned.
    CContactRecord* Contact(DWORD n)
    {
        return dynamic_cast<CContactRecord*>(Contacts().GetRecord(LONG(n)));
    }
    // Goes through the field table by name rather than asking the record, which lets the count
    // test compare this path with the record's own GetComputedField.
    std::string Field(DWORD contact, const char* name)
    {
        return GetContactFieldTable().GetFieldTextByName(&Contacts(), LONG(contact), name, CStringArray(), 0).GetString();
    }
    // Ascending order makes a comparison depend on which records are listed, not on the order in
    // which an index delivers them.
    static std::vector<DWORD> Sorted(const CRecordNumberArray& numbers)
    {
        std::vector<DWORD> out;
        for (DWORD i = 0; i < numbers.GetCount(); ++i)
            out.push_back(numbers.GetAt(i));
        std::sort(out.begin(), out.end());
        return out;
    }

    DWORD m_smith = N, m_smithson = N, m_amber = N, m_brisk = N, m_cleo = N, m_dax = N;
};

// Reads each count through the field table and, for Smith, from the record as well, then moves one
// link and reads again. Expected values are text: Amber, Brisk and Cleo name Smith as breeder, so
// BredCount is "3", while Smithson, to whom nothing was sold, has an empty SoldToCount.
TEST_F(ContactLinks, TheEightCountsCountTheRecordsLinkingToTheContact)
{
    struct Case {
        const char* name;
        const char* smith;
        const char* smithson;
    };
    // No record links as vet, payee or contact of an appointment: empty, never "0".
    const Case cases[] = {
        {"OwnedCount", "1", ""},           {"BredCount", "3", "1"},
        {"PurchasedFromCount", "", ""},    {"SoldToCount", "2", ""},
        {"VetRecordCount", "", ""},        {"VaccinationRecordCount", "", ""},
        {"AccountingRecordCount", "", ""}, {"AppointmentRecordCount", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Field(m_smith, c.name), c.smith) << c.name;
        EXPECT_EQ(Field(m_smithson, c.name), c.smithson) << c.name;
        // The record's own answer, as a form's reference in any case asks it.
        CString lower(c.name);
        // Lower case proves that the record matches computed names without regard to case:
        // "bredcount" has to give the same "3" as "BredCount".
        lower.MakeLower();
        CString out;
        ASSERT_TRUE(Contact(m_smith)->GetComputedField(lower, CStringArray(), 0, out));
        EXPECT_EQ(std::string(out.GetString()), c.smith) << c.name;
    }
    // A change of link moves the count.
    ChangeAnimal(m_cleo, [&](CRecord& r) { r.SetLink(kAnimalFieldBreeder, m_smithson); });
    // Cleo went from Smith to Smithson, so three and one become two and two. The old breeder has
    // to lose the animal as well as the new one gaining it, which a count kept from the first
    // reading would miss.
    EXPECT_EQ(Field(m_smith, "BredCount"), "2");
    EXPECT_EQ(Field(m_smithson, "BredCount"), "2");
}

// The contact kind makes one class of record, and that record answers for the records
// linking to it whichever way it was made: as the kind's record or on its own.
TEST_F(ContactLinks, TheKindsOneRecordClassAnswersItsLinks)
{
    EXPECT_EQ(GetContactFieldTable().m_pRecordClass, RUNTIME_CLASS(CContactRecord));
    CContactRecord* smith = Contact(m_smith);
    ASSERT_NE(smith, nullptr);
    EXPECT_NE(dynamic_cast<CRelatedRecordsSource*>(smith), nullptr);
    // Made through the runtime class alone, this record never entered the register, yet it must
    // offer the same related-records interface as the one fetched from it.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CContactRecord)->CreateObject());
    EXPECT_NE(dynamic_cast<CRelatedRecordsSource*>(made.get()), nullptr);
    CString out;
    ASSERT_TRUE(smith->GetComputedField("SoldToCount", CStringArray(), 0, out));
    EXPECT_STREQ(out, "2");
}

TEST_F(ContactLinks, FullNameAndAttributes)
{
    // Only the surname is missing here. The full name still becomes "Unknown" and not "Ann", so a
    // first name alone doesn't count as a name.
    const DWORD nameless = AddContact(nullptr, "Ann", nullptr, [](CRecord& r) {
        r.SetFlagField(kContactFieldIsVet, 1);
        r.SetFlagField(kContactFieldIsBreeder, 1);
        // An explicit no, beside other marks that are never set, covers both reasons for leaving a
        // mark out of the Attributes text.
        r.SetFlagField(kContactFieldStudEnquiry, 0);
        r.SetFlagField(kContactFieldBoughtFromThem, 1);
    });
    EXPECT_EQ(Field(m_smith, "FullName"), "Mrs Mary Smith");
    EXPECT_EQ(Field(m_smithson, "fullname"), "Smithson");
    EXPECT_EQ(Field(nameless, "FullName"), "Unknown");
    // In the fixed order, breeder first; the marks that are no or not set are left out.
    EXPECT_EQ(Field(nameless, "Attributes"), "Breeder, Vet, Bought Babies/Vivezuds From Them");
    EXPECT_EQ(Field(m_smith, "Attributes"), "");
    // A name the table doesn't know comes back with an exclamation mark in front, so it can be
    // told apart from a known field that is empty, such as Smith's Attributes above.
    EXPECT_EQ(Field(m_smith, "NoSuchField"), "!NoSuchField");
}

// Each list is obtained twice, once as record numbers from GetRelatedRecords and once as criteria
// from GetRelatedSearch that are matched against all four animals. Both results must equal the
// same expected set.
TEST_F(ContactLinks, RelatedListsSelectByLinkAndAgreeWithTheCounts)
{
    struct Case {
        DWORD* contact;
        int list;
        std::vector<DWORD*> animals;
        const char* caption;
    };
    const Case cases[] = {
        {&m_smith, kContactListBred, {&m_amber, &m_brisk, &m_cleo}, "Vivezuds bred by Mrs Mary Smith"},
        {&m_smith, kContactListOwned, {&m_dax}, "Vivezuds owned by Mrs Mary Smith"},
        {&m_smith, kContactListSoldTo, {&m_amber, &m_brisk}, "Vivezuds sold to Mrs Mary Smith"},
        {&m_smith, kContactListPurchasedFrom, {}, "Vivezuds purchased from Mrs Mary Smith"},
        // "Smith" is the start of "Smithson": his list still holds only his own.
        {&m_smithson, kContactListBred, {&m_dax}, "Vivezuds bred by Smithson"},
    };
    for (const Case& c : cases) {
        CRecordNumberArray related;
        CRecordIndex* index = nullptr;
        CString caption;
        // An empty list is still a success: Smith sold nobody an animal, yet the call returns true
        // with an index and a caption. False is kept for lists that can't apply, as the next test
        // shows.
        ASSERT_TRUE(Contact(*c.contact)->GetRelatedRecords(c.list, related, index, caption)) << c.caption;
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->m_pRegister, &Animals());
        // Unlike in the tagging test, this vector isn't sorted before the comparison, so a table
        // row has to name its animals in ascending record number, the order in which SetUp added
        // them.
        std::vector<DWORD> expected;
        for (DWORD* animal : c.animals)
            expected.push_back(*animal);
        EXPECT_EQ(Sorted(related), expected) << c.caption;
        EXPECT_STREQ(caption, c.caption);

        // The search's criteria find the same animals in a scan of the register.
        CSelectionCriteria criteria;
        CRecordIndex* searched = nullptr;
        // The caption pointer may be null when only the criteria are wanted.
        ASSERT_TRUE(Contact(*c.contact)->GetRelatedSearch(c.list, &criteria, searched, nullptr));
        std::vector<DWORD> scanned;
        // Matching every animal also catches criteria that are too wide: for Smithson's bred list
        // only Dax may match, although the other three have a breeder whose name begins alike.
        for (DWORD n : {m_amber, m_brisk, m_cleo, m_dax})
            if (criteria.Matches(*Animals().GetRecord(LONG(n)), VariantCurrent))
                scanned.push_back(n);
        EXPECT_EQ(scanned, expected) << c.caption;
    }
}

// One criteria object passes through all the refused calls, so the check at the end shows that
// none of them left a condition behind.
TEST_F(ContactLinks, ListsThatCannotApply)
{
    CSelectionCriteria criteria;
    CRecordIndex* index = nullptr;
    // Starting from "old" tells a caption that was written or cleared from one that was left
    // alone.
    CString caption = "old";
    // The other record types are not kept here: no index, but the caption is made.
    EXPECT_FALSE(GetContactRelatedLists(*Contact(m_smith), kContactListVetRecords, criteria, index, &caption));
    EXPECT_EQ(index, nullptr);
    EXPECT_STREQ(caption, "Vet records concerning Mrs Mary Smith");
    // List numbers outside the known range, above or below, are refused. The caption is emptied
    // too, so the text made for the vet list can't linger.
    EXPECT_FALSE(GetContactRelatedLists(*Contact(m_smith), 9, criteria, index, &caption));
    EXPECT_STREQ(caption, "");
    EXPECT_FALSE(GetContactRelatedLists(*Contact(m_smith), -1, criteria, index, &caption));
    // The prototype stands for no contact: nothing, and no caption.
    auto* prototype = dynamic_cast<CContactRecord*>(Contacts().m_pPrototype);
    ASSERT_NE(prototype, nullptr);
    // Set again because the calls before have already emptied it; without this the next check
    // would pass even if the prototype's caption were never touched.
    caption = "old";
    EXPECT_FALSE(GetContactRelatedLists(*prototype, kContactListBred, criteria, index, &caption));
    EXPECT_STREQ(caption, "");
    EXPECT_EQ(criteria.m_conditions.GetSize(), 0);
}

// For each contact and list, the show and tag commands are enabled exactly when the related list
// has animals. Tagging must then mark those animals and no others among the four.
TEST_F(ContactLinks, ShowAndTagCommandsWorkOnTheRelatedList)
{
    struct Case {
        DWORD* contact;
        UINT tagId;
        UINT showId;
        std::vector<DWORD*> animals; // empty: both commands disabled
    };
    const Case cases[] = {
        {&m_smith, 35214, 35206, {&m_amber, &m_brisk, &m_cleo}},
        {&m_smithson, 35214, 35206, {&m_dax}},
        {&m_smith, 33133, 33130, {&m_dax}},
        {&m_smith, 35216, 35208, {&m_amber, &m_brisk}},
        {&m_smithson, 33133, 33130, {}},
        {&m_smith, 35215, 35207, {}},
        // Vet and vaccination records, appointments, accounting and show records are not
        // kept here.
        {&m_smith, 35220, 35212, {}},
        {&m_smith, 35217, 35209, {}},
        {&m_smith, 33134, 33131, {}},
        {&m_smith, 35213, 35205, {}},
        {&m_smith, 35219, 35211, {}},
    };
    // Tagging says how many it tagged.
    const PromptMessageBoxProc previousBox = SetPromptMessageBoxProc(RecordPrompt);
    for (const Case& c : cases) {
        // Prompts and tags outlast a row of the table. Amber, tagged by the first row, would
        // otherwise still be tagged when the second expects only Dax.
        g_prompts.clear();
        for (DWORD n : {m_amber, m_brisk, m_cleo, m_dax})
            Animals().SetTagged(LONG(n), FALSE);
        std::unique_ptr<CCommandObject> show(MakeContactCommand(Contact(*c.contact), c.showId));
        std::unique_ptr<CCommandObject> tag(MakeContactCommand(Contact(*c.contact), c.tagId));
        ASSERT_NE(show, nullptr);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(show->IsEnabled(), !c.animals.empty()) << c.showId;
        EXPECT_EQ(tag->IsEnabled(), !c.animals.empty()) << c.tagId;
        // Executed for the disabled rows as well: with nothing related, the command must leave all
        // four animals untagged.
        tag->Execute();
        std::vector<DWORD> tagged, expected;
        for (DWORD n : {m_amber, m_brisk, m_cleo, m_dax})
            if (Animals().m_tagged.IsSet(LONG(n)))
                tagged.push_back(n);
        for (DWORD* animal : c.animals)
            expected.push_back(*animal);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(tagged, expected) << c.tagId;
        // The message follows the count in number, so three animals give "3 vivezuds tagged." and
        // one gives "1 vivezud tagged."
        if (!c.animals.empty()) {
            ASSERT_EQ(g_prompts.size(), 1u) << c.tagId;
            EXPECT_EQ(g_prompts[0], std::to_string(c.animals.size()) + (c.animals.size() == 1 ? " vivezud" : " vivezuds") +
                                      " tagged.")
                << c.tagId;
        }
    }
    SetPromptMessageBoxProc(previousBox);
    // Showing puts exactly the related animals into the search results.
    std::unique_ptr<CCommandObject> show(MakeContactCommand(Contact(m_smith), 35206));
    show->Execute();
    // The show command delivers its result through the animal register's "subset" index, whose
    // title is the caption of the related list. Its count of 3 matches Smith's BredCount.
    CRecordIndex* subset = Animals().GetIndex("subset");
    ASSERT_NE(subset, nullptr);
    ASSERT_EQ(subset->GetCount(), 3);
    EXPECT_STREQ(subset->m_strSearchTitle, "Vivezuds bred by Mrs Mary Smith");
}

// Lists the command ids by position, separators included, so a comparison fixes the grouping of a
// menu as well as its order.
std::vector<UINT> Ids(const CMenu& menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

// Looks up by position and not by id, since submenu headings such as "Tag Associated Records" have
// to be read too.
std::string Text(const CMenu& menu, int position)
{
    CString text;
    menu.GetMenuString(UINT(position), text, MF_BYPOSITION);
    return text.GetString();
}

TEST_F(ContactLinks, MenusOfferTheCommandsInTheirOrder)
{
    CMenu own;
    own.CreatePopupMenu();
    // With no table given, the items carry the contact's own command ids; the routed menu further
    // down shows the other case.
    Contact(m_smith)->AppendTypeCommands(own, nullptr);
    EXPECT_EQ(Ids(own), (std::vector<UINT>{33135, 33132}));
    EXPECT_EQ(Text(own, 0), "Visit Web Site...");

    CMenu menu;
    menu.CreatePopupMenu();
    Contact(m_smith)->AppendAssociatedMenus(menu, nullptr);
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(Text(menu, 0), "Add Associated Record");
    EXPECT_EQ(Text(menu, 1), "Search For Associated Records");
    EXPECT_EQ(Text(menu, 2), "Tag Associated Records");
    // 0 is a separator.
    EXPECT_EQ(Ids(*menu.GetSubMenu(0)), (std::vector<UINT>{33129, 35203, 35204, 33128}));
    EXPECT_EQ(Ids(*menu.GetSubMenu(1)),
              (std::vector<UINT>{33130, 35206, 35207, 35208, 0, 35209, 35212, 33131, 35205, 35211}));
    // The tag submenu runs parallel to the search submenu, position by position: 33130 pairs with
    // 33133 and 35206 with 35214. A command added to one has to be added at the same place in the
    // other to keep them aligned.
    EXPECT_EQ(Ids(*menu.GetSubMenu(2)),
              (std::vector<UINT>{33133, 35214, 35215, 35216, 0, 35217, 35220, 33134, 35213, 35219}));
    EXPECT_EQ(Text(*menu.GetSubMenu(1), 1), "Vivezuds Bred By");
    EXPECT_EQ(Text(*menu.GetSubMenu(0), 2), "Vivezud Bred By...");

    // Inside another record's menu the commands go through the table to this contact.
    CContextCommandTable table;
    // With a table, the id in the menu is only a key into it. The entry found under that key holds
    // the real command and the record number, which is how Smithson's item still reaches Smithson
    // from inside another record's menu.
    CMenu routed;
    routed.CreatePopupMenu();
    Contact(m_smithson)->AppendTypeCommands(routed, &table);
    ASSERT_EQ(routed.GetMenuItemCount(), 2);
    const CContextCommandTable::Entry* entry = table.GetEntry(routed.GetMenuItemID(1));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->command, 33132u);
    EXPECT_EQ(entry->record, LONG(m_smithson));
}

// The contact's commands take their texts from menu 102, the one place that holds them:
// each item of that menu, the show-records-by-handler pair too, reads as the menu has it.
TEST_F(ContactLinks, CommandTextsAreTheMenuResourcesTexts)
{
    CMenuEx menu;
    ASSERT_TRUE(menu.LoadMenu(kContactMenuBitmap));
    CMenuEx* items = menu.GetSubMenu(0);
    ASSERT_NE(items, nullptr);
    // Fixing the number of items makes an addition to or removal from the menu resource show up
    // here, even if its text agrees.
    ASSERT_EQ(items->GetMenuItemCount(), 26);
    for (int i = 0; i < items->GetMenuItemCount(); ++i) {
        const UINT id = items->GetMenuItemID(i);
        CString text;
        items->GetItemText(UINT(i), text, MF_BYPOSITION);
        // The resource text holds terms that must be expanded first, so both sides are compared in
        // their final wording and not as stored.
        EXPECT_EQ(std::string(ContactCommandText(id).GetString()), std::string(ExpandMenuTerms(text).GetString()))
            << id;
    }
    // This id has a text although MakeContactCommand returns null for it, as the last test checks.
    // Having a text therefore doesn't mean that a command exists.
    EXPECT_EQ(std::string(ContactCommandText(35210).GetString()), "Show Records Where This Contact Is The Handler");
    EXPECT_EQ(std::string(ContactCommandText(35204).GetString()), "Vivezud Bred By...");
}

// What would be opened, and the error boxes shown.
std::vector<std::string> g_opened;
std::vector<std::string> g_boxes;
// Notes the address and reports success, so nothing is really opened and the calling command
// carries on as after a normal opening.
bool RecordOpen(const char* url)
{
    g_opened.push_back(url);
    return true;
}
// Formats the message as the real box would receive it, from a va_list. vsnprintf keeps at most
// 2047 characters and the terminator, so a longer message is cut rather than overrunning the
// buffer.
VL_PRINTF_FORMAT(3, 0) int RecordErrorBox(const char*, UINT, const char* format, va_list args)
{
    char buffer[2048];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    g_boxes.push_back(buffer);
    return 1;
}

class ContactInternet : public ContactLinks {
protected:
    // The base fixture adds its records before the recorders go in. The values returned on
    // installing them are kept, because TearDown needs them to restore the earlier procedures.
    void SetUp() override
    {
        ContactLinks::SetUp();
        g_opened.clear();
        g_boxes.clear();
        m_previousOpen = VlSetOpenUrlProc(&RecordOpen);
        // The braces set every member to zero, so only the error box assigned next is replaced by
        // a function of this test.
        vl::services::MessageHooks hooks{};
        hooks.errorBox = &RecordErrorBox;
        m_previousHooks = vl::services::SetMessageHooks(hooks);
    }
    void TearDown() override
    {
        // Both earlier procedures are back before the base fixture takes its records down, so the
        // recorders stay out of that work and out of later tests.
        VlSetOpenUrlProc(m_previousOpen);
        vl::services::SetMessageHooks(m_previousHooks);
        ContactLinks::TearDown();
    }
    VlOpenUrlProc m_previousOpen = nullptr;
    vl::services::MessageHooks m_previousHooks{};
};

TEST_F(ContactInternet, WebAndMailOpenOnlySafeAddresses)
{
    struct Case {
        UINT command;
        int field;
        const char* text;
        const char* opened; // null: refused with a message
    };
    const Case cases[] = {
        {kCmdContactVisitWebSite, kContactFieldWebsite, "example.org", "http://example.org"},
        {kCmdContactVisitWebSite, kContactFieldWebsite, "https://example.org/litters", "https://example.org/litters"},
        {kCmdContactVisitWebSite, kContactFieldWebsite, "HTTP://example.org", "HTTP://example.org"},
        {kCmdContactVisitWebSite, kContactFieldWebsite, "file:///etc/passwd", nullptr},
        {kCmdContactVisitWebSite, kContactFieldWebsite, "javascript://alert(1)", nullptr},
        {kCmdContactVisitWebSite, kContactFieldWebsite, "ftp://example.org", nullptr},
        {kCmdContactSendMail, kContactFieldEmail, "mary@example.org", "mailto:mary@example%2eorg"},
        {kCmdContactSendMail, kContactFieldEmail, "mary@example.org?bcc=eve@x.org", nullptr},
        {kCmdContactSendMail, kContactFieldEmail, "mary?cc=eve@example.org", nullptr},
        {kCmdContactSendMail, kContactFieldEmail, "mary&x@example.org", nullptr},
        {kCmdContactSendMail, kContactFieldEmail, "mary smith@example.org", nullptr},
        {kCmdContactSendMail, kContactFieldEmail, "mary\n@example.org", nullptr},
        {kCmdContactSendMail, kContactFieldEmail, "example.org", nullptr},
    };
    for (const Case& c : cases) {
        g_opened.clear();
        g_boxes.clear();
        CRecord* contact = Contacts().GetRecord(LONG(m_smith));
        // Written into the register's own record before the command is made, so that the command
        // for the same contact finds this row's text. Each row overwrites the field it uses.
        contact->SetTextField(c.field, c.text);
        std::unique_ptr<CCommandObject> command(MakeContactCommand(Contact(m_smith), c.command));
        // Enabled even for the texts that will be refused: a filled field is enough to enable the
        // command, and the address itself is judged only on Execute.
        ASSERT_TRUE(command->IsEnabled()) << c.text;
        command->Execute();
        // Exactly one of two things happens: one address is opened with no message, or one message
        // is shown and nothing is opened.
        if (c.opened) {
            ASSERT_EQ(g_opened.size(), 1u) << c.text;
            EXPECT_EQ(g_opened[0], c.opened);
            EXPECT_TRUE(g_boxes.empty()) << c.text;
        } else {
            EXPECT_TRUE(g_opened.empty()) << c.text;
            EXPECT_EQ(g_boxes.size(), 1u) << c.text;
        }
    }
}

// Four conditions decide whether a command is enabled: its field is filled, the contact is an
// actual record, the target kind of record is kept, and, for new animals, the register has an
// entry window.
TEST_F(ContactInternet, OwnCommandsNeedAnActualRecordAndTheirField)
{
    // No e-mail address or web site: both disabled.
    for (UINT id : {kCmdContactSendMail, kCmdContactVisitWebSite}) {
        std::unique_ptr<CCommandObject> command(MakeContactCommand(Contact(m_smithson), id));
        EXPECT_FALSE(command->IsEnabled()) << id;
    }
    // The prototype stands for no contact: every own command disabled.
    auto* prototype = dynamic_cast<CContactRecord*>(Contacts().m_pPrototype);
    ASSERT_NE(prototype, nullptr);
    // Both fields are filled so that mail and web site can be disabled only because the prototype
    // is no actual record, and not for the empty field tested just before.
    prototype->SetTextField(kContactFieldEmail, "mary@example.org");
    prototype->SetTextField(kContactFieldWebsite, "example.org");
    for (UINT id : {kCmdContactSendMail, kCmdContactVisitWebSite, kCmdContactAddAppointment, kCmdContactAddAccounting,
                    kCmdContactAddAnimalBred, kCmdContactAddAnimalOwned}) {
        std::unique_ptr<CCommandObject> command(MakeContactCommand(prototype, id));
        // A command that can't run now is still made and merely disabled. Null is the answer for
        // ids that have no command at all, as with 35210 below.
        ASSERT_NE(command, nullptr) << id;
        EXPECT_FALSE(command->IsEnabled()) << id;
    }
    // Appointments and accounting records are not kept here; new animals open as the
    // animal register opens its records.
    for (UINT id : {kCmdContactAddAppointment, kCmdContactAddAccounting}) {
        std::unique_ptr<CCommandObject> command(MakeContactCommand(Contact(m_smith), id));
        EXPECT_FALSE(command->IsEnabled()) << id;
    }
    for (UINT id : {kCmdContactAddAnimalBred, kCmdContactAddAnimalOwned}) {
        std::unique_ptr<CCommandObject> command(MakeContactCommand(Contact(m_smith), id));
        // Compared with the register's own answer instead of a fixed true or false, so the check
        // holds whether or not an entry window is available where the test runs.
        EXPECT_EQ(command->IsEnabled(), Animals().HasEntryWindow()) << id;
    }
    EXPECT_EQ(MakeContactCommand(Contact(m_smith), 35210), nullptr);
    EXPECT_EQ(MakeContactCommand(Contact(m_smith), 35012), nullptr);
    EXPECT_STREQ(ContactCommandText(35204), "Vivezud Bred By...");
    EXPECT_STREQ(ContactCommandText(35214), "Vivezuds Bred By");
}

} // namespace
} // namespace contacts
