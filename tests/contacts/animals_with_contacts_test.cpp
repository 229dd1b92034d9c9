// A main database with contacts and animals as the program registers them: the sample
// database's animals with their breeders, owners, vets and parents, the animals' standard
// lists, and the names an animal takes from the contacts it links to.
#include "animals/ancestor_selector.h"
#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "platform/drawing/dc.h"
#include "platform/files/profile.h"
#include "shell/lookup_services.h"
#include "store/changes/records_from_texts.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "tests/shell/app_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/locale/locale_settings.h"
#include "values/markup/markup.h"
#include "values/markup/text_effects.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class AnimalsWithContacts : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKind, [] { return &GetContactFieldTable(); }, AddSampleContacts});
        SetRecordTypeRegistration(kRegAnimal,
                                  {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, AddSampleAnimals});
        m_precision = InbreedingPrecision;
        InbreedingPrecision = 2;
    }
    void TearDown() override
    {
        InbreedingPrecision = m_precision;
        StartedApp::TearDown();
    }

    CRecordRegister& Animals() { return GetMainDatabaseDoc()->GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts() { return GetMainDatabaseDoc()->GetMainRegister(kRegContact); }

    LONG FindAnimal(const char* name)
    {
        CRecordRegister& reg = Animals();
        for (LONG n = 0; n < 2000; ++n)
            if (reg.IsAllocated(n) && reg.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == name)
                return n;
        return -1;
    }
    std::string Field(LONG n, const char* reference)
    {
        CString out;
        Animals().ExpandRecordTemplate(out, n, reference, nullptr, nullptr, 0);
        return out.GetString();
    }
    std::vector<std::string> ListNames(const char* key)
    {
        std::vector<std::string> names;
        CRecordIndex* index = Animals().GetIndex(key);
        if (!index)
            return names;
        for (LONG p = 0; p < index->GetCount(); ++p) {
            CString name;
            Animals().GetRecordName(name, LONG(index->GetAt(p)));
            names.push_back(name.GetString());
        }
        return names;
    }
    LONG AddContact(const char* title, const char* forenames, const char* surname)
    {
        CRecord* r = Contacts().AddNewRecord();
        r->SetTextField(kContactFieldTitle, title);
        r->SetTextField(kContactFieldForenames, forenames);
        r->SetTextField(kContactFieldSurname, surname);
        return r->m_nRecordNumber;
    }

    int m_precision = 0;
};

// The sample data as a British user's program makes it: the regional settings of the United
// Kingdom (the British set of sample contacts) and the breed and title databases in folders
// of the test's own. The breed database holds one breed of the user's, none of the sample
// breeds; the title database is a new one, which starts with the standard titles.
class SampleDatabase : public AnimalsWithContacts {
protected:
    void SetUp() override
    {
        AnimalsWithContacts::SetUp();
        WriteProfileString("intl", "iCountry", "44");
        ResetLocaleSettings();
        const std::filesystem::path program = folder / "program", user = folder / "user";
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(user);
        SetLookupDatabaseFolders(program.string().c_str(), user.string().c_str());
        RegisterBreedRecordType();
        CBreedDatabaseDoc breeds(program.string().c_str(), user.string().c_str());
        breeds.OnNewDocument();
        CBreedRecord type;
        type.CreateStandardIndexes(&breeds.m_register);
        breeds.BeginChanges(0);
        CRecord* own = breeds.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        own->SetText(kBreedFullName, "Dutch");
        breeds.m_register.FinishNewRecord(own, TRUE);
        breeds.CommitChanges(TRUE, nullptr);
        ASSERT_TRUE(breeds.OnSaveDocument(breeds.GetFilePath()));
        InstallLookupDatabaseServices();
    }
    void TearDown() override
    {
        AnimalsWithContacts::TearDown(); // the program's end closes the two databases
        SetLookupDatabaseServices(LookupDatabaseServices());
        SetLookedUpFieldFiller(nullptr);
        SetLookupDatabaseFolders("", "");
        WriteProfileString("intl", "iCountry", nullptr);
        ResetLocaleSettings();
    }
};

// When the breed and title databases already hold every sample entry, a new sample
// database adds nothing to them and no note comes: here File > New with "Create sample
// data" after the database start-up made, which added the six sample breeds the user's
// breed database lacked and said so.
TEST_F(SampleDatabase, ASecondSampleDatabaseAddsNoEntriesAndShowsNoNote)
{
    boxes.clear();
    ASSERT_TRUE(Start());
    const auto isNote = [](const std::string& b) { return b.find("just added the following") != b.npos; };
    const auto note = std::find_if(boxes.begin(), boxes.end(), isNote);
    ASSERT_NE(note, boxes.end()) << "the note about the added breeds";
    EXPECT_NE(note->find("remove these entries if you like - use the Configure menu."), std::string::npos);
    ASSERT_NE(g_breedDatabase, nullptr);
    EXPECT_EQ(g_breedDatabase->m_register.m_allocated.GetCount(), 7) << "the user's breed and the six sample ones";

    boxes.clear();
    app->OnFileNew(); // its question answered OK: "Create sample data"
    EXPECT_EQ(Animals().m_allocated.GetCount(), 30);
    EXPECT_EQ(g_breedDatabase->m_register.m_allocated.GetCount(), 7);
    EXPECT_EQ(std::find_if(boxes.begin(), boxes.end(), isNote), boxes.end());
    EXPECT_EQ(Field(FindAnimal("Elderflower Jack"), "<FullTitledName>"), "Champion Elderflower Jack");
}

TEST_F(SampleDatabase, TheSampleDatabaseListsItsThirtyAnimalsWithTheirPeople)
{
    ASSERT_TRUE(Start());
    GetMainDatabaseDoc()->AddSampleData();
    EXPECT_EQ(Animals().m_allocated.GetCount(), 30);
    const std::vector<std::string> byName = ListNames("");
    ASSERT_EQ(byName.size(), 30u);
    // Ordered by name.
    EXPECT_EQ(byName.front(), "Amber Knight");
    EXPECT_EQ(byName.back(), "Zephyr Ace");

    struct Case {
        const char* animal;
        const char* reference;
        const char* text;
    };
    const Case cases[] = {
        {"Bramble Lad", "<FatherName>", "Cinder King"},
        {"Bramble Lad", "<MotherName>", "Willow Wren"},
        {"Bramble Lad", "<BreederFullName>", "Mrs Ann Hartley"},
        {"Bramble Lad", "<UsualVetFullName>", "Brookside Veterinary Practice"},
        {"Bramble Lad", "<Sex>", "Male"},
        {"Elderflower Jack", "<FullTitledName>", "Champion Elderflower Jack"},
        {"Apricot Fancy", "<OwnerFullName>", "Mr Peter Lomax"},
        {"Apricot Fancy", "<SoldToFullName>", "Mr Peter Lomax"},
        {"Apricot Fancy", "<Faults>", "Slightly long in the body"},
        {"Apricot Fancy", "<Type>", "Golden Syrian"},
        {"Fenland Rover", "<Faults>", ""},
        {"Fenland Rover", "<RegNo>", "XY 000006"},
        {"Copper Beech", "<RegNo>", ""},
        {"Valerian Star", "<BoughtFromFullName>", "Herr Jonas Vogel"},
        {"Valerian Star", "<ImportFromCountry>", "United States"},
        {"Ember Queen", "<ExportToCountry>", "Australia"},
    };
    for (const Case& c : cases) {
        const LONG n = FindAnimal(c.animal);
        ASSERT_GE(n, 0) << c.animal;
        EXPECT_EQ(Field(n, c.reference), c.text) << c.animal << " " << c.reference;
    }
    // The litters of the sample: animal 6 is born 200 days after 19 November 1981, animal 5
    // another 201 days later; animal 3 has no date in the chain.
    struct Born {
        const char* animal;
        DateValue date;
    };
    for (const Born& b :
         {Born{"Fenland Rover", {1982, 6, 7}}, Born{"Elderflower Jack", {1982, 12, 25}}, Born{"Copper Beech", {}}}) {
        const DateValue date = Animals().GetRecord(FindAnimal(b.animal))->GetDateOr(kAnimalFieldDateOfBirth, {});
        EXPECT_TRUE(date == b.date) << b.animal << " " << date.year << "-" << date.month << "-" << date.day;
    }
    // The breeder has bred every animal but the one bought in.
    EXPECT_EQ(Field(FindAnimal("Hazel Dawn"), "<AllBreeders>"), "Mrs Ann Hartley");
    // The sample animals fill every standard view.
    for (const char* key : {"breed", "regno", "title", "father", "mother", "breeder", "owner", "bycreationdate",
                            "byupdatedate", "bynameplusinbreeding"})
        EXPECT_EQ(ListNames(key).size(), 30u) << key;
    EXPECT_EQ(ListNames("d-a-male-byname").size() + ListNames("d-a-female-byname").size(), 30u);
}

TEST_F(AnimalsWithContacts, BreedersAndOwnersByTheirContactNames)
{
    ASSERT_TRUE(Start());
    const LONG lomax = AddContact("Mr", "Peter", "Lomax");
    const LONG vogel = AddContact("Herr", "Jonas", "Vogel");
    const LONG hartley = AddContact("", "Ann", "Hartley");
    CRecord* a = Animals().AddNewRecord();
    a->SetTextField(kAnimalFieldName, "Linked");
    a->SetLink(kAnimalFieldOwner, DWORD(lomax));
    a->SetLink(kAnimalFieldAdditionalOwner3, DWORD(vogel));
    a->SetLink(kAnimalFieldAdditionalBreeder2, DWORD(hartley));
    const LONG n = a->m_nRecordNumber;
    EXPECT_EQ(Field(n, "<AllOwners>"), "Mr Peter Lomax, Herr Jonas Vogel");
    EXPECT_EQ(Field(n, "<AdditionalOwners>"), "Herr Jonas Vogel");
    EXPECT_EQ(Field(n, "<AllBreeders>"), "Ann Hartley");
    EXPECT_EQ(Field(n, "<AdditionalBreeders>"), "Ann Hartley");
    EXPECT_EQ(Field(n, "<OwnerFullName>"), "Mr Peter Lomax");
    // A link that is not set gives nothing.
    EXPECT_EQ(Field(n, "<BreederFullName>"), "");
    EXPECT_EQ(Field(n, "<FatherRegNo>"), "");
}

// A breeder's name reaches a form's markup through the animal's link, protected as any
// value is: it prints as the breeder typed it, with no bold word and no blank for "_".
TEST_F(AnimalsWithContacts, ABreedersNamePrintsAsTypedOnAForm)
{
    ASSERT_TRUE(Start());
    const char* const surname = "Ann_Smith {b+}Kennels{b-}, Ltd";
    const LONG breeder = AddContact("", "", surname);
    CRecord* a = Animals().AddNewRecord();
    a->SetTextField(kAnimalFieldName, "Sable_Dancer");
    a->SetLink(kAnimalFieldBreeder, DWORD(breeder));
    const LONG n = a->m_nRecordNumber;
    EXPECT_EQ(Field(n, "<BreederFullName>"), surname);

    RegisterTextBoxKind();
    CDocumentForm form;
    auto* box = new CTextBox("Text");
    box->m_props.SetFullPage();
    box->m_text.m_strText = "<Name> bred by <BreederFullName>";
    form.AddBox(box);
    form.BindRecord(&Animals(), DWORD(n));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(form.LayOutPages(&Animals(), &dc, 2000, 1000, 0));
    const CMarkupLayout* layout = box->GetSlots().GetLayout(box->m_text.m_nPosition);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->GetLineCount(), 1);
    std::string line;
    for (int r = 0; r < layout->GetLine(0)->GetRunCount(); ++r) {
        const CMarkupRun* run = layout->GetLine(0)->GetRun(r);
        line += run->m_text.GetString();
        EXPECT_FALSE(layout->m_styles[std::size_t(run->m_fontIndex)].m_effects & TEXTFX_BOLD) << run->m_text;
    }
    EXPECT_EQ(line, std::string("Sable_Dancer bred by ") + surname);
}

TEST_F(AnimalsWithContacts, StandardListsTheirTitlesColumnsAndTheUsersOwnDefinitions)
{
    ASSERT_TRUE(Start());
    CRecordRegister& reg = Animals();
    const char* keys[] = {"",
                          "d-uniq",
                          "subset",
                          "breed",
                          "regno",
                          "title",
                          "father",
                          "mother",
                          "breeder",
                          "owner",
                          "d-a-male-byname",
                          "d-a-female-byname",
                          "s-a-all-byname",
                          "s-a-all-byfather",
                          "s-a-all-bymother",
                          "s-a-all-bybreeder",
                          "s-a-all-byowner",
                          "s-a-all-bypurchasedfrom",
                          "s-a-all-bysoldto",
                          "bycreationdate",
                          "byupdatedate",
                          "s-a-all-byrighttoleftname",
                          "bynameplusinbreeding"};
    for (const char* key : keys)
        EXPECT_NE(reg.GetIndex(key), nullptr) << key;

    struct Title {
        const char* key;
        const char* title;
    };
    const Title titles[] = {{"", "By name"},
                            {"subset", "Search Results"},
                            {"regno", "By reg. no."},
                            {"d-uniq", "vivezuds"},
                            {"d-a-male-byname", "sires"},
                            {"d-a-female-byname", "dams"},
                            {"bycreationdate", "By date of creation"},
                            {"bynameplusinbreeding", "Inbreeding table"}};
    for (const Title& t : titles)
        EXPECT_EQ(std::string(reg.GetIndex(t.key)->m_strDescription.GetString()), t.title) << t.key;

    EXPECT_EQ(reg.GetIndex("")->m_columns.GetSize(), 116);
    // The mother search lists the name before the title, unlike the other searches.
    const CColumnDefList& byMother = reg.GetIndex("s-a-all-bymother")->m_columns;
    ASSERT_EQ(byMother.GetSize(), 4);
    EXPECT_EQ(byMother.GetAt(0).m_nFieldId, kAnimalFieldName);
    EXPECT_EQ(byMother.GetAt(1).m_nFieldId, kAnimalFieldShortTitle);
    const CColumnDefList& inbreeding = reg.GetIndex("bynameplusinbreeding")->m_columns;
    ASSERT_EQ(inbreeding.GetSize(), 13);
    EXPECT_EQ(std::string(inbreeding.GetAt(4).m_strLabel.GetString()), "F%     ");
    EXPECT_EQ(std::string(inbreeding.GetAt(4).m_strText.GetString()), "<InbreedingCoefficient,0>");
    EXPECT_EQ(std::string(inbreeding.GetAt(12).m_strLabel.GetString()), "CPU");
    // The creation and update views show the dates and times, title, name, breed and
    // offspring, and nothing more.
    for (const char* key : {"bycreationdate", "byupdatedate"}) {
        const CColumnDefList& columns = reg.GetIndex(key)->m_columns;
        std::vector<int> ids;
        for (int i = 0; i < columns.GetSize(); ++i)
            ids.push_back(columns.GetAt(i).m_nFieldId);
        const bool created = std::string(key) == "bycreationdate";
        EXPECT_EQ(ids, (std::vector<int>{created ? 436 : 438, created ? 437 : 439, 83, 15, 64, 398})) << key;
    }
    EXPECT_EQ(reg.GetIndex("d-a-male-byname")->m_nUserValue1, 2560);
    EXPECT_EQ(reg.GetIndex("d-a-female-byname")->m_nUserValue2, 2816);

    // A list the user redefined stays as it is; the titles that follow the terms are set
    // again.
    reg.GetIndex("breed")->m_strDescription = "My breeds";
    reg.GetIndex("d-a-male-byname")->m_strDescription = "old word";
    CAnimalRecord prototype;
    prototype.CreateStandardIndexes(&reg);
    EXPECT_EQ(std::string(reg.GetIndex("breed")->m_strDescription.GetString()), "My breeds");
    EXPECT_EQ(std::string(reg.GetIndex("d-a-male-byname")->m_strDescription.GetString()), "sires");
}

TEST_F(AnimalsWithContacts, TheInbreedingTableShowsEachAnimalsCoefficient)
{
    ASSERT_TRUE(Start());
    InbreedingPrecision = 2;
    CRecordRegister& reg = Animals();
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    DWORD stamp = 100;
    // Each animal is added through the change cycle, which keeps the linkage table.
    auto add = [&](const char* name, LONG sex, LONG father, LONG mother) {
        doc->BeginChanges(++stamp);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (father >= 0)
            r->SetLink(kAnimalFieldFather, DWORD(father));
        if (mother >= 0)
            r->SetLink(kAnimalFieldMother, DWORD(mother));
        const LONG n = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
        doc->CommitChanges(TRUE, nullptr);
        return n;
    };
    const LONG sire = add("Sire", kSexMale, -1, -1);
    const LONG dam = add("Dam", kSexFemale, -1, -1);
    const LONG brother = add("Brother", kSexMale, sire, dam);
    const LONG sister = add("Sister", kSexFemale, sire, dam);
    const LONG pup = add("Pup", kSexFemale, brother, sister);
    const CColumnDef& f = reg.GetIndex("bynameplusinbreeding")->m_columns.GetAt(4);
    // Full sibs share two grandparents: 2 x (1/2)^3.
    EXPECT_EQ(std::string(f.GetCellText(reg, pup).GetString()), "25.00%");
    EXPECT_EQ(std::string(f.GetCellText(reg, brother).GetString()), "0.00%");

    // The column needs nothing of an animal but its number: with every animal packed
    // away, asking the column of each unpacks none of them.
    reg.TrimLoadedRecords(TRUE);
    const LONG unpacked = reg.m_nUnpacked;
    EXPECT_EQ(std::string(f.GetCellText(reg, pup).GetString()), "25.00%");
    for (LONG n : {sire, dam, brother, sister})
        EXPECT_EQ(std::string(f.GetCellText(reg, n).GetString()), "0.00%") << n;
    EXPECT_EQ(reg.m_nUnpacked, unpacked);

    // An entry window holds a change set open: no column of the table gives a figure
    // then, neither the inbred pup's nor anyone's; cancelling brings the figures back.
    doc->BeginChanges(++stamp);
    const CColumnDefList& columns = reg.GetIndex("bynameplusinbreeding")->m_columns;
    for (int c = 4; c < columns.GetSize(); ++c)
        for (LONG n : {pup, brother})
            EXPECT_EQ(std::string(columns.GetAt(c).GetCellText(reg, n).GetString()), "n/a") << c;
    doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(std::string(f.GetCellText(reg, pup).GetString()), "25.00%");
}

TEST(AncestorSelector, TheListFollowsTheSexTheFieldNeeds)
{
    struct Case {
        DWORD flags;
        const char* given;
        const char* listed;
    };
    const Case cases[] = {
        {kSelectorMaleAnimal, nullptr, "d-a-male-byname"},
        {kSelectorFemaleAnimal, nullptr, "d-a-female-byname"},
        {0, nullptr, "d-uniq"},
        {kSelectorMaleAnimal | kSelectorCanAdd, "", "d-a-male-byname"},
        {kSelectorMaleAnimal, "s-a-all-byname", "s-a-all-byname"}, // an explicit index wins
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CAncestorSelector::ChooseIndexKey(c.flags, c.given), c.listed);
}

} // namespace

namespace {

std::vector<std::string> ContactNames(CRecordRegister& reg, const char* key)
{
    std::vector<std::string> names;
    CRecordIndex* index = reg.GetIndex(key);
    if (!index)
        return {"<no index>"};
    for (LONG p = 0; p < index->GetCount(); ++p) {
        CString name;
        reg.GetRecordName(name, LONG(index->GetAt(p)));
        names.push_back(name.GetString());
    }
    return names;
}

} // namespace

TEST_F(AnimalsWithContacts, TheBreederAndVetSelectorsListTheirContactsByName)
{
    ASSERT_TRUE(Start());
    GetMainDatabaseDoc()->AddSampleData();
    CRecordRegister& reg = Contacts();
    // The sample's eight breeders (among them a stud owner and a judge; one domestic
    // breeder of the sample is not marked) and two vets, each list in surname order.
    EXPECT_EQ(ContactNames(reg, "d-c-breeders"),
              (std::vector<std::string>{"Mrs Helen Ashworth", "Mr Robert Fenwick", "Mrs Ann Hartley",
                                        "Ms Carol Ibbotson", "Mme Sylvie Marchand", "Mrs Margaret Quayle",
                                        "Mr David Thornton", "Herr Jonas Vogel"}));
    EXPECT_EQ(ContactNames(reg, "d-c-vets"),
              (std::vector<std::string>{"Brookside Veterinary Practice", "Hillview Animal Clinic"}));
    EXPECT_EQ(ContactNames(reg, "d-uniq").size(), 17u);
    EXPECT_EQ(std::string(reg.GetIndex("d-uniq")->m_strDescription.GetString()), "contacts");
    EXPECT_EQ(reg.GetIndex("d-c-vets")->m_nUserValue1, 6144);
    EXPECT_EQ(reg.GetIndex("d-c-breeders")->m_nUserValue1, -1);
}

TEST_F(AnimalsWithContacts, ContactListsKeepTheUsersDefinitionsAndRestoreTheirTitles)
{
    ASSERT_TRUE(Start());
    CRecordRegister& reg = Contacts();
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    DWORD stamp = 100;
    // Through the change cycle, which keeps the indexes.
    auto add = [&](const char* title, const char* forenames, const char* surname) {
        doc->BeginChanges(++stamp);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldTitle, title);
        r->SetTextField(kContactFieldForenames, forenames);
        r->SetTextField(kContactFieldSurname, surname);
        const LONG n = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
        doc->CommitChanges(TRUE, nullptr);
        return n;
    };
    const LONG a = add("Mr", "John", "Smith");
    add("", "Anna", "Smith");
    add("", "Zoe", "Abbot");
    const LONG b = add("Mr", "John", "Smith");
    ASSERT_NE(a, b);
    // Two contacts of the same name are neighbours in the unique-fields index, after the
    // other Smith whose forenames come first.
    const std::vector<std::string> unique = ContactNames(reg, "d-uniq");
    const auto anna = std::find(unique.begin(), unique.end(), "Anna Smith");
    ASSERT_NE(anna, unique.end());
    ASSERT_GE(std::distance(anna, unique.end()), 3);
    EXPECT_EQ(*(anna + 1), "Mr John Smith");
    EXPECT_EQ(*(anna + 2), "Mr John Smith");
    EXPECT_EQ(unique.front(), "Zoe Abbot");

    // A user who renamed the search results or a chooser list finds the title restored; a
    // view whose columns the user changed keeps them.
    reg.GetIndex("subset")->m_strDescription = "Found";
    reg.GetIndex("d-c-vets")->m_strDescription = "doctors";
    reg.GetIndex("country")->m_strDescription = "Where they live";
    reg.GetIndex("")->m_columns.RemoveAll();
    CContactRecord prototype;
    prototype.CreateStandardIndexes(&reg);
    EXPECT_EQ(std::string(reg.GetIndex("subset")->m_strDescription.GetString()), "Search Results");
    EXPECT_EQ(std::string(reg.GetIndex("d-c-vets")->m_strDescription.GetString()), "vets");
    EXPECT_EQ(std::string(reg.GetIndex("country")->m_strDescription.GetString()), "Where they live");
    EXPECT_EQ(reg.GetIndex("")->m_columns.GetSize(), 0);
}

// The database owner's details in letterheads and invoices come from the contact marked as
// the user's own: in the sample database, the breeder with the user's prefix.
TEST_F(SampleDatabase, TheOwnersDetailsComeFromTheContactMarkedAsTheUsersOwn)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    doc->AddSampleData();
    const LONG owner = doc->GetOwnerContact();
    ASSERT_NE(owner, LONG(CRecord::kNoRecord));
    CString name;
    Contacts().GetRecordName(name, owner);
    EXPECT_STREQ(name, "Mrs Ann Hartley");
    const LONG bramble = FindAnimal("Bramble Lad");
    ASSERT_GE(bramble, 0);
    const struct {
        const char* reference;
        const char* text;
    } cases[] = {
        {"<$LicencedUserFullName>", "Mrs Ann Hartley"},
        {"<$licenceduserphone>", "01632 960112"},
        {"Printed by <$LicencedUserFullName>", "Printed by Mrs Ann Hartley"},
        {"<$LicencedUserFax>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(bramble, c.reference), c.text) << c.reference;
    // The address is the owner's own, as the contact's field gives it.
    CString address;
    Contacts().ExpandRecordTemplate(address, owner, "<Address>", nullptr, nullptr, 0);
    EXPECT_FALSE(address.IsEmpty());
    EXPECT_EQ(Field(bramble, "<$LicencedUserAddress>"), address.GetString());
    // Only she is marked among the seventeen.
    CRecordIndex* own = Contacts().GetIndex(kOwnerContactsIndex);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetCount(), 1);

    // Unmarked, nobody stands for the owner and the details are empty.
    const auto mark = [&](LONG n, LONG value) {
        doc->BeginChanges(kChangeInteractive);
        CRecord* r = Contacts().BeginRecordChange(n);
        r->SetFlagField(kContactFieldIsUserContact, value);
        Contacts().StoreRecord(r);
        doc->CommitChanges(TRUE, nullptr);
    };
    mark(owner, 0);
    EXPECT_EQ(doc->GetOwnerContact(), LONG(CRecord::kNoRecord));
    CStringArray none;
    EXPECT_STREQ(doc->GetGlobalFieldValue("LicencedUserFullName", none, 0), "");
    EXPECT_EQ(Field(bramble, "<$LicencedUserFullName>"), "");
    // Another contact marked takes her place.
    const LONG lomax =
        LONG(Animals().GetRecord(FindAnimal("Apricot Fancy"))->PeekField(kAnimalFieldOwner)->GetValueWord());
    mark(lomax, 1);
    EXPECT_EQ(doc->GetOwnerContact(), lomax);
    EXPECT_EQ(Field(bramble, "<$LicencedUserFullName>"), "Mr Peter Lomax");
}
