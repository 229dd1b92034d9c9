// Appointments: the kind as it registers itself, the entries older versions wrote, the
// repeat period in words and on the page, the Taken Place rule, the standard lists, the
// Mark As Complete command, and the background check (reminders, repeats and automatic
// deletion) over a clock the tests set.
#include "animals/animal_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/appointments/entry/appointment_reminder_dlg.h"
#include "contacts/appointments/entry/appointment_sheet.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Each test that needs the appointment table goes through here, so the registrations run once per
// process, guarded by the static's initialisation. The animal and contact kinds come first because
// the appointment kind is registered with pointers to their tables; the forms come last because
// they are added to the appointment table itself.
const CFieldTable& Kind()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        RegisterContactKind();
        RegisterAppointmentKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        RegisterAppointmentForms(GetAppointmentFieldTable());
        return true;
    }();
    (void)done;
    return GetAppointmentFieldTable();
}

// Gives a record that belongs to no register, for tests that unpack bytes or compute a field.
// Kind() has to run first so that the field table is filled before InitFieldSlots prepares the
// slots.
std::unique_ptr<CAppointmentRecord> NewRecord()
{
    Kind();
    auto record = std::make_unique<CAppointmentRecord>();
    record->InitFieldSlots();
    return record;
}

// Copies the list into a vector so that gtest can compare it in one step, order included, and
// print both sides on a mismatch.
std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i));
    return ids;
}

TEST(AppointmentKind, SettingsOfTheType)
{
    const CFieldTable& t = Kind();
    EXPECT_EQ(t.m_strTypeKey, "Appt");
    EXPECT_EQ(t.m_byRecordType, 0x9F);
    EXPECT_EQ(t.m_byCurrentLayout, 2);
    EXPECT_EQ(t.m_byFlagByteLimit, 0);
    EXPECT_EQ(t.m_nGoToCommand, 33181u);
    EXPECT_EQ(t.m_nIconId, 1500u);
    EXPECT_EQ(t.m_nReferenceField, 270);
    EXPECT_EQ(t.m_nRegisterIndex, 6);
    EXPECT_EQ(t.m_strSingular, "appointment/task");
    EXPECT_EQ(t.m_strPlural, "appointments/tasks");
    // The comparison is by position, so the same fields in another order would fail too.
    EXPECT_EQ(Ids(t.m_tokenFields), (std::vector<int>{270, 2, 3, 4, 376, 377}));
    // "%s, %s: %s" with the three placeholders: the description is a value, not a format.
    EXPECT_EQ(t.m_strTitleTemplate, "<Date>, <Time>: <Description>");
}

// Field, flags and label of each field of the appointment's own, as registered.
TEST(AppointmentKind, FieldTable)
{
    const CFieldTable& t = Kind();
    const struct {
        int id;
        FieldKind kind;
        DWORD flags;
        const char* label;
    } fields[] = {
        {270, FieldKindText, 0x50E, "~Description~\n~Description~\n~Description~\nDescription\n20"},
        {5, FieldKindText, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0"},
        {268, FieldKindDate, 0x51E, "~Date~\n~Date~\n~Date~\nDate\n10"},
        {271, FieldKindDate, 0x50E, "~Reminder~ ~Date~\n~Reminder~ ~Date~\n~Reminder~ ~Date~\nReminderDate\n10"},
        {273, FieldKindDate, 0x50E,
         "~Autodelete~ ~Date~\n~Autodelete~ ~Date~\n~Autodelete~ ~Date~\nAutoDeleteDate\n10"},
        {277, FieldKindFlag, 0x7, "Taken Place\nTaken Place\nTaken Place\nTakenPlace\n4"},
        {269, FieldKindTime, 0x51E, "~Time~\n~Time~\n~Time~\nTime\n8"},
        {272, FieldKindTime, 0x50E, "~Reminder~ ~Time~\n~Reminder~ ~Time~\n~Reminder~ ~Time~\nReminderTime\n8"},
        {274, FieldKindTime, 0x50E,
         "~Autodelete~ ~Time~\n~Autodelete~ ~Time~\n~Autodelete~ ~Time~\nAutoDeleteTime\n8"},
        {275, FieldKindLink, 0xE, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28"},
        {276, FieldKindLink, 0xE, "~Contact~\n~Contact~\n~Contact~\nContact\n20"},
        {441, FieldKindInt, 0x50E, "~Repeat~ ~Count~\n~Repeat~ ~Count~\n~Repeat~ ~Count~\nRepeatCount\n8"},
        {442, FieldKindInt, 0x50E, "~Repeat~ ~Period~\n~Repeat~ ~Period~\n~Repeat~ ~Period~\nRepeatPeriod\n8"},
        {443, FieldKindFlag, 0x50E, "~Done~\n~Done~\n~Done~\nDone\n4"},
        {444, FieldKindFlag, 0x50E,
         "Only Autodelete When ~Done~\nOnly Autodelete When ~Done~\nOnly Autodelete When ~Done~\n"
         "OnlyAutoDeleteWhenDone\n4"},
        {445, FieldKindFlag, 0x4050E,
         "Only Remind When Not ~Done~\nOnly Remind When Not ~Done~\nOnly Remind When Not ~Done~\n"
         "OnlyRemindWhenNotDone\n4"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_TRUE(t.HasField(f.id));
        EXPECT_EQ(t.GetFieldKind(f.id), f.kind);
        // The mask keeps the low 20 bits, which is as far as the flags in the table above reach
        // (the widest is 0x4050E). Bits above them are left out of the comparison.
        EXPECT_EQ(t.GetFieldFlags(f.id) & 0xFFFFF, f.flags);
        CString label;
        // The label is keyed by the field's identifier and not by its number, hence the lookup in
        // two steps. The cast is there because Kind() hands out a const table. ASSERT ends the
        // whole test at a missing label, as there would be no text to compare.
        ASSERT_TRUE(const_cast<CFieldTable&>(t).FieldDefinitions().Lookup(t.GetIdentifier(f.id), label));
        EXPECT_EQ(label, f.label);
    }
    // The user and history fields are there too; nothing of the contact's.
    for (int id : {2, 3, 4, 376, 377, 378, 383, 388, 393, 397, 436, 437, 438, 439, 440, 463})
        EXPECT_TRUE(t.HasField(id)) << id;
    // The appointment kind is registered with the contact table at hand, so this checks that a
    // contact field has not ended up in the appointment's own table.
    EXPECT_FALSE(t.HasField(kContactFieldSurname));
}

// The order and length of these lists decide how an old entry is read: a group has one presence
// bit for each field of its list, in list order. Adding, dropping or moving a field in a layout 0
// or 1 list would shift the values of entries already written.
TEST(AppointmentLayouts, FieldListsOfTheOlderLayouts)
{
    auto r = NewRecord();
    EXPECT_EQ(Ids(r->GetLayoutFlagFields(0)), (std::vector<int>{277}));
    EXPECT_EQ(Ids(r->GetLayoutFlagFields(1)), (std::vector<int>{277, 383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(r->GetLayoutTextFields(0)), (std::vector<int>{270, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(r->GetLayoutTextFields(1)), (std::vector<int>{270, 2, 3, 4, 5, 376, 377}));
    EXPECT_EQ(Ids(r->GetLayoutDateFields(0)), (std::vector<int>{268, 271, 273}));
    EXPECT_EQ(Ids(r->GetLayoutDateFields(1)), (std::vector<int>{268, 271, 273, 378, 379, 380, 381, 382}));
    EXPECT_EQ(Ids(r->GetLayoutTimeFields(1)), (std::vector<int>{269, 272, 274}));
    EXPECT_EQ(Ids(r->GetLayoutCurrencyFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(r->GetLayoutCurrencyFields(1)), (std::vector<int>{388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(r->GetLayoutLinkFields(0)), (std::vector<int>{275, 276}));
    EXPECT_EQ(Ids(r->GetLayoutIntFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(r->GetLayoutIntFields(1)), (std::vector<int>{393, 394, 395, 396, 397}));
    // The field lists exist for layouts 0 and 1 alone. The current layout, 2, and anything above
    // it get an empty list rather than an error.
    for (int layout : {2, 3, 200})
        EXPECT_EQ(r->GetLayoutTextFields(BYTE(layout)).GetCount(), 0) << layout;
}

// Entries made byte by byte. Groups in order: flags (two bits each: 10 yes, 01 no), then
// per group a presence bit a field and the present values; layouts above 0 carry a flag
// byte after the layout and an integer group.
TEST(AppointmentLayouts, HandBuiltEntriesOfEachOlderLayout)
{
    // Layout 0: TakenPlace yes; 5 texts, 3 dates, 3 times, 2 links, all absent.
    const Bytes v0 = {0x9F, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00};
    // Read byte by byte: 9F is the type, 00 the layout, 80 is binary 10 followed by zeros, so
    // TakenPlace is yes. The four zero bytes are the presence bits of texts, dates, times and
    // links, with nothing present. Layout 0 has neither the extra flag byte nor amounts and
    // integers.
    auto r0 = NewRecord();
    ASSERT_TRUE(r0->UnpackEntry(nullptr, v0.data(), DWORD(v0.size())));
    // The default of -1 keeps "not set" apart from a stored no, which would read as 0.
    EXPECT_EQ(r0->GetIntOr(kApptFieldTakenPlace, -1), 1);
    // Fields that layout 0 did not have must come out as not set, not as zero or no.
    for (int id : {kApptFieldRepeatCount, kApptFieldRepeatPeriod, kApptFieldDone, kApptFieldOnlyAutoDeleteWhenDone,
                   kApptFieldOnlyRemindWhenNotDone, 383, 376, 378, 388, 393, 436, 463})
        EXPECT_TRUE(r0->IsFieldNotSet(id)) << id;

    // Layout 1: flag byte; six flags (two bytes: TakenPlace no, the first user flag yes);
    // 7 texts, 8 dates (one byte), 3 times, 5 amounts, 2 links, 5 counts with the first 9.
    const Bytes v1 = {0x9F, 0x01, 0x01, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x09};
    // Here 01 after the layout is the flag byte. 60 is binary 01 10 00 00: TakenPlace no, field
    // 383 yes, the next two not set; the following 00 holds the last two flags. Five zero bytes
    // cover texts, dates, times, amounts and links. 80 marks the first integer as present, and 09
    // is its value.
    auto r1 = NewRecord();
    ASSERT_TRUE(r1->UnpackEntry(nullptr, v1.data(), DWORD(v1.size())));
    EXPECT_EQ(r1->GetIntOr(kApptFieldTakenPlace, -1), 0);
    EXPECT_EQ(r1->GetIntOr(383, -1), 1);
    EXPECT_EQ(r1->GetIntOr(393, -1), 9);
    for (int id : {kApptFieldRepeatCount, kApptFieldRepeatPeriod, kApptFieldDone, 436, 463})
        EXPECT_TRUE(r1->IsFieldNotSet(id)) << id;

    // Cut short, of a later layout than there is, or of another type, they do not read.
    for (const Bytes& bad : {Bytes(v0.begin(), v0.end() - 1), Bytes{0x9F, 0x05, 0x01, 0x00}, Bytes{0xA0, 0x00}}) {
        // The three bad entries fail for different reasons: the first lacks its last byte, the
        // presence bits of the links, even though no link is present; the second names layout 5
        // while the current one is 2; the third starts with A0 instead of 9F.
        auto r = NewRecord();
        EXPECT_FALSE(r->UnpackEntry(nullptr, bad.data(), DWORD(bad.size())));
    }
}

TEST(AppointmentRepeatPeriod, InWords)
{
    // The largest unit that divides the period evenly is used: 2880 is 2 times 1440 and gives
    // days, 120 is 2 times 60 and gives hours, while 90 and 61 divide by neither and stay in
    // minutes. Zero, a negative period and an unset field read as "not set", the last even when
    // the number passed along is a valid one.
    const struct {
        LONG minutes;
        BOOL set;
        const char* text;
    } cases[] = {
        {0, TRUE, "not set"},       {-30, TRUE, "not set"},       {1440, FALSE, "not set"},
        {1440, TRUE, "1 day(s)"},   {2880, TRUE, "2 day(s)"},     {90, TRUE, "90 minute(s)"},
        {61, TRUE, "61 minute(s)"}, {120, TRUE, "2 hours(s)"},    {180, TRUE, "3 hours(s)"},
        {10080, TRUE, "7 day(s)"},  {1, TRUE, "1 minute(s)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrettyRepeatPeriod(c.minutes, c.set), c.text) << c.minutes;
    // The same through the computed field of a record.
    auto r = NewRecord();
    CString out;
    const CStringArray none;
    // A computed field is found whatever the case of its name, as the second lookup below shows.
    // On a new record the call still succeeds, with the text for an unset period.
    ASSERT_TRUE(r->GetComputedField("prettyrepeatperiod", none, 0, out));
    EXPECT_EQ(out, "not set");
    r->SetInt(kApptFieldRepeatPeriod, 120);
    ASSERT_TRUE(r->GetComputedField("PrettyRepeatPeriod", none, 0, out));
    EXPECT_EQ(out, "2 hours(s)");
}

TEST(AppointmentRepeatPeriod, AmountAndUnitOnThePage)
{
    // The page uses the same rule of the largest even unit as the wording does, but returns a
    // number and a unit index. Zero and negative periods become 0 days, so the page never shows a
    // negative amount for them.
    const struct {
        LONG minutes;
        int amount;
        int unit; // 0 days, 1 hours, 2 minutes
    } cases[] = {{90, 90, 2}, {120, 2, 1}, {2880, 2, 0}, {0, 0, 0}, {-5, 0, 0}, {10080, 7, 0}};
    for (const auto& c : cases) {
        // Both start at -1, which is not an expected result, so an output that SplitRepeatPeriod
        // failed to write would be noticed.
        int amount = -1, unit = -1;
        SplitRepeatPeriod(c.minutes, amount, unit);
        EXPECT_EQ(amount, c.amount) << c.minutes;
        EXPECT_EQ(unit, c.unit) << c.minutes;
    }
    // Joining is the way back: 7 days times 1440 is 10080, 2 hours times 60 is 120, and minutes
    // are taken as they are. These match the split results above, so a period survives being shown
    // and saved again.
    EXPECT_EQ(JoinRepeatPeriod(7, 0), 10080);
    EXPECT_EQ(JoinRepeatPeriod(2, 1), 120);
    EXPECT_EQ(JoinRepeatPeriod(90, 2), 90);
}

TEST(AppointmentForms, ReportExportAndDetailsRegistrations)
{
    CFieldTable& t = const_cast<CFieldTable&>(Kind());
    const auto& reports = t.GetReportLayouts();
    std::vector<std::string> names;
    for (int i = 0; i < reports.readOnlyNames.GetSize(); ++i)
        names.push_back(reports.readOnlyNames[i].GetString());
    // The names are compared in the order in which they were registered, so a reordered report
    // list fails here as well as a renamed report.
    const std::vector<std::string> expected = {
        "Main Details, grouped by date",    "Notes, grouped by date",    "User Fields, grouped by date",
        "Main Details, grouped by vivezud", "Notes, grouped by vivezud", "User Fields, grouped by vivezud",
        "Main Details, grouped by contact", "Notes, grouped by contact", "User Fields, grouped by contact",
        "Main Details",                     "Notes",                     "User Fields"};
    EXPECT_EQ(names, expected);
    CString settings;
    ASSERT_TRUE(reports.settings.Lookup("Main Details, grouped by contact", settings));
    // A report's settings are one text; finding the field's identifier in it shows that the report
    // includes the description without pinning the rest of the layout.
    EXPECT_NE(std::string(settings.GetString()).find("Description"), std::string::npos);
    ASSERT_TRUE(t.GetExportLayouts().settings.Lookup("Main details, no headings", settings));
    EXPECT_EQ(t.GetExportLayouts().readOnlyNames.GetSize(), 1);
    EXPECT_NE(t.FindFormType(0, "Record Details"), nullptr);
    EXPECT_NE(t.FindFormType(0, "Letter"), nullptr);
    EXPECT_NE(t.FindFormType(1, "Record Details"), nullptr);
    // Variants outside 0 to 3 and letter sets other than Sample are empty.
    EXPECT_TRUE(GetAppointmentDetailsText(0, 4).IsEmpty());
    EXPECT_TRUE(GetAppointmentDetailsText(0, -1).IsEmpty());
    EXPECT_FALSE(GetAppointmentDetailsText(0, kApptDetailsAll).IsEmpty());
    EXPECT_TRUE(GetAppointmentSampleLetter(kApptLetterBlank).IsEmpty());
    const std::string letter = GetAppointmentSampleLetter(kApptLetterSample).GetString();
    // rfind with position 0 can match at the very start alone, so this is a "starts with" test.
    // The remainder of the letter may change without breaking it.
    EXPECT_EQ(letter.rfind("\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or "
                           "other document that is associated with appointment/task records.",
                           0),
              0u);
    // "All Details" names the reminder and the deletion; "Notes" does not.
    const std::string all = GetAppointmentDetailsText(1, kApptDetailsAll).GetString();
    const std::string notes = GetAppointmentDetailsText(1, kApptDetailsNotes).GetString();
    EXPECT_NE(all.find("ReminderDate"), std::string::npos);
    EXPECT_NE(all.find("PrettyRepeatPeriod"), std::string::npos);
    EXPECT_EQ(notes.find("ReminderDate"), std::string::npos);
}

// ---- A database with appointments -------------------------------------------------------

class CDiaryDoc : public CDatabaseDoc {
public:
    // Builds a document whose appointment register stands where the kind expects it. The
    // persistence of the register parts is installed before the first register is attached, and
    // the standard indexes are created once the registers are all in place.
    CDiaryDoc()
    {
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        // Four registers that merely fill places. Contacts take index 0, animals 1 and these 2 to
        // 5, which puts the appointments at 6, the value of m_nRegisterIndex in their field table.
        // Removing one would move the appointments to another index.
        for (CRecordRegister& reg : m_unused)
            AttachRegister(reg, GetContactFieldTable());
        AttachRegister(m_appointments, GetAppointmentFieldTable());
        CreateStandardIndexes();
    }
    // The paging file is closed in the destructor's body because the registers are members and
    // still exist at that point; they are destroyed after the body has run.
    ~CDiaryDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Diary Test File"; }
    CRecordRegister m_contacts, m_animals;
    CRecordRegister m_unused[4];
    CRecordRegister m_appointments;
};

// A clock the test moves, and the reminders the check asked to show.
struct World {
    DateValue today{2025, 3, 10};
    // Minutes since midnight, so the clock starts at noon. Tests that do not call SetNow rely on
    // 10 March 2025, 12:00.
    int minutes = 12 * 60;
    // Record numbers in the order in which the dialog was asked for. A reminder that is cleared
    // without a dialog leaves no entry here.
    std::vector<LONG> shown;
    ApptReminderAnswer answer;
    // What the replaced dialog returns: FALSE stands for Cancel, TRUE for OK with the answer
    // above.
    BOOL confirm = FALSE;
    // Runs while the reminder counts as open, which lets a test start a second check from inside
    // the dialog.
    std::function<void()> duringReminder;
};

// Fixture that replaces the clock and the reminder dialog of the background check, then opens a
// fresh document for each test. The check therefore depends on m_world and not on the computer's
// time, and nothing waits for a user.
class AppointmentCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kind();
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set in the environment, since a path cannot be built from the
        // null pointer that getenv returns otherwise.
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "diary";
        std::filesystem::create_directories(base);
        // Set before the document is constructed below, so that temporary files made from then on
        // go under the test directory.
        setenv("TEMP", base.string().c_str(), 1);
        AppointmentCheckServices services;
        // The callbacks hold this plain pointer to the fixture's member. It stays valid because
        // TearDown puts the previous services back before the fixture is destroyed.
        World* world = &m_world;
        services.now = [world](DateValue& date, TimeOfDay& time) {
            date = world->today;
            time.minutes = world->minutes;
        };
        services.showReminder = [world](CRecordRegister&, LONG n, ApptReminderAnswer& answer) {
            // Recorded before the hook runs, so if a nested check did open another reminder, the
            // list would show that one as well.
            world->shown.push_back(n);
            if (world->duringReminder)
                world->duringReminder();
            answer = world->answer;
            return world->confirm;
        };
        m_previous = SetAppointmentCheckServices(services);
        doc = std::make_unique<CDiaryDoc>();
    }
    void TearDown() override
    {
        // The document goes first, while the test's services and TEMP are still in force; the
        // services that were there before SetUp are restored after it.
        doc.reset();
        SetAppointmentCheckServices(m_previous);
        unsetenv("TEMP");
    }
    CRecordRegister& Reg() { return doc->m_appointments; }

    // An appointment on that day of March 2025 at hh:mm (minutes -1: no time), with more.
    LONG Add(int day, int minutes, const std::function<void(CRecord&)>& more = nullptr)
    {
        // Adds the appointment as one complete change, so it must not be called with another
        // change left open. The callback runs before ApplyRecordChange, which means that its
        // fields are already there when TakenPlace is worked out and the indexes are updated.
        doc->BeginChanges(kChangeInteractive);
        CRecord* r = Reg().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetDate(kApptFieldDate, DateValue(2025, 3, day));
        if (minutes >= 0)
            r->SetTime(kApptFieldTime, minutes);
        r->SetTextField(kApptFieldDescription, "Vet visit");
        if (more)
            more(*r);
        // Taken while the record is still in hand; after ApplyRecordChange the pointer is not used
        // again and tests go by the number.
        const LONG n = r->m_nRecordNumber;
        Reg().ApplyRecordChange(r);
        doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Dereferences the result of GetRecord directly, so it is meant for numbers the register
    // holds. After a deletion, ask IsAllocated instead.
    CRecord& At(LONG n) { return *Reg().GetRecord(n); }
    // Returns the record numbers in index order. An index that does not exist gives an empty list,
    // just like one with no entries, so an expectation of "empty" does not prove that the key
    // exists.
    std::vector<LONG> Listed(const char* key)
    {
        std::vector<LONG> out;
        CRecordIndex* index = Reg().GetIndex(key);
        for (LONG p = 0; index && p < index->GetCount(); ++p)
            out.push_back(LONG(index->GetAt(p)));
        return out;
    }
    // Moves the clock and nothing else. TakenPlace of the stored records stays as it was until a
    // record is stored again or the background check runs.
    void SetNow(int day, int minutes)
    {
        m_world.today = DateValue(2025, 3, day);
        m_world.minutes = minutes;
    }

    World m_world;
    AppointmentCheckServices m_previous;
    std::unique_ptr<CDiaryDoc> doc;
};

// Minutes since midnight from hours and minutes: H(12, 1) is 12 * 60 + 1 = 721.
constexpr int H(int hours, int minutes = 0)
{
    return hours * 60 + minutes;
}

// With minutes of -1 the reminder has a date but no time, the case that ReminderEdgeCases needs.
void Reminder(CRecord& r, int day, int minutes)
{
    r.SetDate(kApptFieldReminderDate, DateValue(2025, 3, day));
    if (minutes >= 0)
        r.SetTime(kApptFieldReminderTime, minutes);
}

void AutoDelete(CRecord& r, int day, int minutes)
{
    r.SetDate(kApptFieldAutoDeleteDate, DateValue(2025, 3, day));
    r.SetTime(kApptFieldAutoDeleteTime, minutes);
}

// Three appointments stand one minute apart around the clock's 12:00: 719 and 720 minutes count as
// taken place, 721 does not. The one without a time is on the day before and still stays
// undecided, so a past date alone is not enough.
TEST_F(AppointmentCheckTest, TakenPlaceFollowsTheClockOnEveryAddAndStore)
{
    const LONG past = Add(10, H(11, 59));
    const LONG now = Add(10, H(12));
    const LONG ahead = Add(10, H(12, 1));
    const LONG noTime = Add(9, -1);
    EXPECT_EQ(At(past).GetIntOr(kApptFieldTakenPlace, -1), 1);
    EXPECT_EQ(At(now).GetIntOr(kApptFieldTakenPlace, -1), 1) << "the present minute counts as passed";
    EXPECT_EQ(At(ahead).GetIntOr(kApptFieldTakenPlace, -1), 0);
    EXPECT_TRUE(At(noTime).IsFieldNotSet(kApptFieldTakenPlace)) << "no time: nothing decided";
    // The future list holds the one ahead and the one without a time (not taken place).
    EXPECT_EQ(Listed("futurebytime"), (std::vector<LONG>{ahead}));
    // The clock reaches the appointment's minute, but it is the store that changes the flag.
    // Editing nothing more than the description is enough for the rule to be applied again.
    SetNow(10, H(12, 1));
    doc->BeginChanges(kChangeInteractive);
    CRecord* clone = Reg().BeginRecordChange(ahead);
    clone->SetTextField(kApptFieldDescription, "Vet visit (moved)");
    Reg().StoreRecord(clone);
    doc->CommitChanges(TRUE, nullptr);
    EXPECT_EQ(At(ahead).GetIntOr(kApptFieldTakenPlace, -1), 1);
}

TEST_F(AppointmentCheckTest, StandardListsAndTheirConditions)
{
    const LONG withReminder = Add(20, H(9), [](CRecord& r) { Reminder(r, 19, H(9)); });
    // A reminder of 2 January 1899 at 0:00 counts as no reminder: both fields are set, yet the
    // record must stay out of the reminder list.
    const LONG sentinel = Add(21, H(9), [](CRecord& r) {
        r.SetDate(kApptFieldReminderDate, DateValue(1899, 1, 2));
        r.SetTime(kApptFieldReminderTime, 0);
    });
    const LONG plain = Add(22, H(9));
    // Its date, 5 March, is before the clock's 10 March, so it is taken place from the moment it
    // is added and does not enter the pending list. Its deletion date puts it in the automatic
    // deletion list.
    const LONG done = Add(5, H(9), [](CRecord& r) {
        r.SetFlagField(kApptFieldDone, 1);
        AutoDelete(r, 6, H(9));
    });
    EXPECT_EQ(Listed(kApptReminderIndex), (std::vector<LONG>{withReminder}));
    EXPECT_EQ(Listed(kApptPendingIndex), (std::vector<LONG>{withReminder, sentinel, plain}));
    EXPECT_EQ(Listed(kApptAutoDeleteIndex), (std::vector<LONG>{done}));
    // The order is by the appointment's date and time, not by number: "done" was added last but
    // comes first with 5 March.
    EXPECT_EQ(Listed(""), (std::vector<LONG>{done, withReminder, sentinel, plain}));
    EXPECT_EQ(Listed("donebytime"), (std::vector<LONG>{done}));
    EXPECT_EQ(Listed("notdonebytime"), (std::vector<LONG>{withReminder, sentinel, plain}));
    EXPECT_EQ(Reg().GetIndex("")->m_strDescription, "All appointments/tasks, ordered by date+time");
    EXPECT_EQ(Reg().GetIndex("futurebytime")->m_strDescription, "Future appointments/tasks, ordered by date+time");
    EXPECT_TRUE(Reg().GetIndex(kApptReminderIndex)->m_strDescription.IsEmpty());

    // Marked complete, an appointment moves from the uncompleted to the completed list and
    // the command is not offered again.
    EXPECT_TRUE(MarkAppointmentComplete(Reg(), plain));
    EXPECT_EQ(At(plain).GetIntOr(kApptFieldDone, -1), 1);
    EXPECT_EQ(Listed("donebytime"), (std::vector<LONG>{done, plain}));
    EXPECT_EQ(Listed("notdonebytime"), (std::vector<LONG>{withReminder, sentinel}));
    EXPECT_FALSE(MarkAppointmentComplete(Reg(), plain));
}

TEST_F(AppointmentCheckTest, NotDoneRowsTakeThePreferredColour)
{
    // The colour is a global preference, so it is put back at the end for the tests that follow.
    const COLORREF saved = NotDoneApptEntColour;
    NotDoneApptEntColour = 0xFF0000;
    const LONG open = Add(20, H(9));
    const LONG done = Add(21, H(9), [](CRecord& r) { r.SetFlagField(kApptFieldDone, 1); });
    // An arbitrary starting colour. GetListRowColour writes to it when the row should differ and
    // otherwise leaves it alone, so an unchanged value means "no colour of its own".
    COLORREF colour = 0x123456;
    Reg().m_pPrototype->GetListRowColour(&Reg(), open, 0, colour, 0);
    EXPECT_EQ(colour, 0xFF0000u);
    colour = 0x123456;
    Reg().m_pPrototype->GetListRowColour(&Reg(), done, 0, colour, 0);
    EXPECT_EQ(colour, 0x123456u);
    NotDoneApptEntColour = 0xFF000000;
    // The open appointment would take the preferred colour, but with 0xFF000000 as the preference
    // the value left from the previous call has to remain.
    Reg().m_pPrototype->GetListRowColour(&Reg(), open, 0, colour, 0);
    EXPECT_EQ(colour, 0x123456u) << "0xFF000000 is no colour";
    NotDoneApptEntColour = saved;
}

// The reminders, one per call, soonest first.
TEST_F(AppointmentCheckTest, Reminders)
{
    const LONG later = Add(20, H(10), [](CRecord& r) { Reminder(r, 10, H(12, 30)); });
    const LONG first = Add(20, H(11), [](CRecord& r) { Reminder(r, 10, H(12, 30)); });
    // Both reminders were added for 12:30. Storing this one again with 12:29 must move it to the
    // front of the reminder list, so the order below also shows that the index follows an edit.
    doc->BeginChanges(kChangeInteractive);
    CRecord* c = Reg().BeginRecordChange(first);
    Reminder(*c, 10, H(12, 29));
    Reg().StoreRecord(c);
    doc->CommitChanges(TRUE, nullptr);

    // Not due yet: nothing.
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, -1);
    EXPECT_TRUE(m_world.shown.empty());
    // Due: the earlier one, then the other at the next call; each cleared after Cancel.
    SetNow(10, H(12, 30));
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, first);
    EXPECT_EQ(m_world.shown, (std::vector<LONG>{first}));
    EXPECT_TRUE(At(first).IsFieldNotSet(kApptFieldReminderDate));
    EXPECT_TRUE(At(first).IsFieldNotSet(kApptFieldReminderTime));
    EXPECT_FALSE(At(later).IsFieldNotSet(kApptFieldReminderDate));
    // Remind again: the new moment is written and waits.
    m_world.confirm = TRUE;
    m_world.answer.remindAgain = TRUE;
    m_world.answer.date = DateValue(2025, 3, 19);
    m_world.answer.time.minutes = H(8);
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, later);
    EXPECT_EQ(At(later).GetDateOr(kApptFieldReminderDate, DateValue()).day, 19);
    EXPECT_EQ(At(later).GetTimeOr(kApptFieldReminderTime, -1), H(8));
    // Nothing is due any more: the first reminder was cleared and the other now lies nine days
    // ahead. The dialog has been shown twice in all.
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, -1);
    EXPECT_EQ(m_world.shown.size(), 2u);
}

TEST_F(AppointmentCheckTest, ReminderEdgeCases)
{
    // A reminder with a date and no time is due at once and cleared without the dialog.
    const LONG noTime = Add(20, H(10), [](CRecord& r) { Reminder(r, 25, -1); });
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, noTime);
    EXPECT_TRUE(m_world.shown.empty());
    EXPECT_TRUE(At(noTime).IsFieldNotSet(kApptFieldReminderDate));

    // Done and only to be reminded while not done: skipped, and the one behind it shown.
    const LONG held = Add(20, H(10), [](CRecord& r) {
        Reminder(r, 10, H(11));
        r.SetFlagField(kApptFieldDone, 1);
        r.SetFlagField(kApptFieldOnlyRemindWhenNotDone, 1);
    });
    const LONG next = Add(20, H(11), [](CRecord& r) { Reminder(r, 10, H(11, 30)); });
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, next);
    EXPECT_EQ(m_world.shown, (std::vector<LONG>{next}));
    // Being skipped is not the same as being answered: the date stays, so the reminder can still
    // come if Done is taken back.
    EXPECT_FALSE(At(held).IsFieldNotSet(kApptFieldReminderDate)) << "kept pending";
}

// While one reminder is on the screen, a check started from inside its dialog does nothing.
// The reminder names the animal and the contact the appointment is about, beside its date,
// time and description; one that names neither leaves those lines empty.
TEST_F(AppointmentCheckTest, TheReminderNamesTheAnimalAndTheContact)
{
    // The animal and the contact are stored and committed before the appointments are made,
    // because Add opens a change of its own and the links need their record numbers.
    doc->BeginChanges(kChangeInteractive);
    CRecord* animal = doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
    animal->SetTextField(kAnimalFieldName, "Ember of Hollybrook");
    const LONG ember = animal->m_nRecordNumber;
    doc->m_animals.ApplyRecordChange(animal);
    CRecord* contact = doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
    contact->SetTextField(kContactFieldForenames, "Maren");
    contact->SetTextField(kContactFieldSurname, "Tolliver");
    const LONG maren = contact->m_nRecordNumber;
    doc->m_contacts.ApplyRecordChange(contact);
    doc->CommitChanges(TRUE, nullptr);
    const LONG both = Add(20, H(10), [&](CRecord& r) {
        r.SetLink(kApptFieldAnimal, DWORD(ember));
        r.SetLink(kApptFieldContact, DWORD(maren));
    });
    const LONG neither = Add(21, H(9));

    struct Shown {
        std::string animal, contact, description;
    };
    // Runs the real reminder dialog, not the fixture's replacement, since ShowAppointmentReminder
    // is called directly.
    auto show = [&](LONG n) {
        Shown shown;
        // The script has to exist before the dialog opens and stay in scope while it runs. Its
        // handler reads the three texts while the controls are there and then presses Cancel,
        // which ends the dialog.
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            shown.animal = vl::testing::GetText(d, CAppointmentReminderDlg::IDC_ANIMAL_TEXT).GetString();
            shown.contact = vl::testing::GetText(d, CAppointmentReminderDlg::IDC_CONTACT_TEXT).GetString();
            shown.description = vl::testing::GetText(d, CAppointmentReminderDlg::IDC_DESCRIPTION).GetString();
            vl::testing::Click(d, IDCANCEL);
        });
        ApptReminderAnswer answer;
        // Cancel is reported as FALSE.
        EXPECT_FALSE(ShowAppointmentReminder(Reg(), n, answer));
        return shown;
    };
    const Shown withLinks = show(both);
    EXPECT_EQ(withLinks.animal, "Ember of Hollybrook");
    // Both names must appear, but the way they are put together is left open, unlike the animal's
    // name, which is compared whole.
    EXPECT_NE(withLinks.contact.find("Tolliver"), std::string::npos) << withLinks.contact;
    EXPECT_NE(withLinks.contact.find("Maren"), std::string::npos) << withLinks.contact;
    EXPECT_EQ(withLinks.description, "Vet visit");
    const Shown plain = show(neither);
    EXPECT_EQ(plain.animal, "");
    EXPECT_EQ(plain.contact, "");
}

TEST_F(AppointmentCheckTest, NoSecondReminderWhileOneIsOpen)
{
    Add(20, H(10), [](CRecord& r) { Reminder(r, 10, H(11)); });
    Add(20, H(11), [](CRecord& r) { Reminder(r, 10, H(11)); });
    const LONG passed = Add(10, H(11));
    (void)passed;
    ApptCheckResult inner;
    // The inner check runs while the first dialog counts as open, with a second reminder already
    // due at 11:00. Without the guard it would open that one on top and the list would hold more
    // than one entry.
    m_world.duringReminder = [&] { inner = RunAppointmentBackgroundCheck(Reg()); };
    RunAppointmentBackgroundCheck(Reg());
    EXPECT_EQ(m_world.shown.size(), 1u);
    EXPECT_EQ(inner.reminded, -1);
    EXPECT_EQ(inner.passed, -1);
}

TEST_F(AppointmentCheckTest, NothingWhileAChangeIsOpenOrRedrawDeferred)
{
    Add(20, H(10), [](CRecord& r) { Reminder(r, 10, H(11)); });
    // The reminder is due, at 11:00 with the clock at 12:00, so the open change is what holds the
    // check back. The result is kept and examined after the change has been closed.
    doc->BeginChanges(kChangeInteractive);
    ApptCheckResult during = RunAppointmentBackgroundCheck(Reg());
    doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(during.reminded, -1);
    {
        // The inner braces end the deferral before the last check below.
        CDeferRedraw deferred(doc.get());
        EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).reminded, -1);
    }
    EXPECT_TRUE(m_world.shown.empty());
    // The same reminder now comes through, which shows that the two empty results above were
    // caused by the open change and the deferred redraw, not by a lack of anything due.
    EXPECT_NE(RunAppointmentBackgroundCheck(Reg()).reminded, -1);
}

// A week's repeat three times (10,080 minutes): the passed one stays with count 3 and is
// taken place; the copy is a week later with count 2, its reminder and deletion moved with
// it.
TEST_F(AppointmentCheckTest, RepeatAddsTheNextOccurrence)
{
    // Added for 12:01 while the clock is at 12:00, so it starts as not taken place. Had it been
    // added in the past, the Taken Place rule would have marked it at once and the check would
    // have found nothing to pass on or repeat.
    const LONG n = Add(10, H(12, 1), [](CRecord& r) {
        r.SetInt(kApptFieldRepeatCount, 3);
        r.SetInt(kApptFieldRepeatPeriod, 10080);
        AutoDelete(r, 11, H(9));
        r.SetFlagField(kApptFieldOnlyAutoDeleteWhenDone, 1);
    });
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).passed, -1);
    SetNow(10, H(12, 1));
    const ApptCheckResult result = RunAppointmentBackgroundCheck(Reg());
    ASSERT_EQ(result.passed, n);
    ASSERT_GE(result.repeated, 0);
    CRecord& original = At(n);
    CRecord& copy = At(result.repeated);
    EXPECT_EQ(original.GetIntOr(kApptFieldTakenPlace, -1), 1);
    EXPECT_EQ(original.GetIntOr(kApptFieldRepeatCount, -1), 3);
    // 10080 minutes are 7 days: 10 March becomes 17 March at the same 12:01. The deletion keeps
    // its distance from the appointment, so 11 March at 9:00 becomes 18 March at 9:00.
    const DateValue next = copy.GetDateOr(kApptFieldDate, DateValue());
    EXPECT_EQ(next.year, 2025);
    EXPECT_EQ(next.month, 3);
    EXPECT_EQ(next.day, 17);
    EXPECT_EQ(copy.GetTimeOr(kApptFieldTime, -1), H(12, 1));
    EXPECT_EQ(copy.GetIntOr(kApptFieldRepeatCount, -1), 2);
    EXPECT_EQ(copy.GetIntOr(kApptFieldTakenPlace, -1), 0);
    EXPECT_EQ(copy.GetTextOr(kApptFieldDescription, ""), "Vet visit");
    EXPECT_EQ(copy.GetDateOr(kApptFieldAutoDeleteDate, DateValue()).day, 18);
    EXPECT_EQ(copy.GetTimeOr(kApptFieldAutoDeleteTime, -1), H(9));
    EXPECT_EQ(copy.GetIntOr(kApptFieldOnlyAutoDeleteWhenDone, -1), 1);
    // The original left the pending list when it was marked; the copy, a week ahead, is alone in
    // it and carries the chain on.
    EXPECT_EQ(Listed(kApptPendingIndex), (std::vector<LONG>{result.repeated}));
}

TEST_F(AppointmentCheckTest, RepeatPeriodsAndCounts)
{
    // Each appointment is on 10 March at 12:00. A period that is unset, zero, negative or 1 moves
    // the copy on by one minute, to 12:01, so a copy never lands on or before its original. A
    // count goes down by one, for example 5 to 4, except 999, which stays 999 and so repeats
    // without end.
    const struct {
        const char* name;
        LONG count;
        // -1 belongs to this table and is not stored; the field is left unset for that case.
        LONG period; // -1 not set
        int day;
        int minutes;
        LONG nextCount;
    } cases[] = {
        {"a day", 3, 1440, 11, H(12), 2},
        {"for ever", 999, 1440, 11, H(12), 999},
        {"period not set", 1, -1, 10, H(12, 1), 0},
        {"period 0 of an old record", 1, 0, 10, H(12, 1), 0},
        {"period 1", 1, 1, 10, H(12, 1), 0},
        {"negative period", 2, -60, 10, H(12, 1), 1},
        {"an hour", 5, 60, 10, H(13), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock goes back a day so that the new appointment is still ahead when it is added.
        // Moving it to 10 March at 12:00 afterwards makes it due in exactly its own minute.
        SetNow(9, H(12));
        const LONG n = Add(10, H(12), [&c](CRecord& r) {
            r.SetInt(kApptFieldRepeatCount, c.count);
            if (c.period != -1)
                r.SetInt(kApptFieldRepeatPeriod, c.period);
        });
        SetNow(10, H(12));
        const ApptCheckResult result = RunAppointmentBackgroundCheck(Reg());
        ASSERT_EQ(result.passed, n);
        ASSERT_GE(result.repeated, 0);
        CRecord& copy = At(result.repeated);
        EXPECT_EQ(copy.GetDateOr(kApptFieldDate, DateValue()).day, c.day);
        EXPECT_EQ(copy.GetTimeOr(kApptFieldTime, -1), c.minutes);
        EXPECT_EQ(copy.GetIntOr(kApptFieldRepeatCount, -1), c.nextCount);
        // Clear the way for the next case.
        doc->BeginChanges(kChangeInteractive);
        // Storing the copy with a date in February lets the Taken Place rule mark it, which takes
        // it out of the pending list, and a count of 0 keeps it from repeating. The next case then
        // starts with its own appointment as the one pending.
        CRecord* clone = Reg().BeginRecordChange(result.repeated);
        clone->SetInt(kApptFieldRepeatCount, 0);
        clone->SetDate(kApptFieldDate, DateValue(2025, 2, 1));
        Reg().StoreRecord(clone);
        doc->CommitChanges(TRUE, nullptr);
    }
}

// Long past with a short period: the copy is already past, taken place when added, and
// the chain stops there.
TEST_F(AppointmentCheckTest, ACopyAlreadyPastEndsTheChain)
{
    SetNow(1, H(12));
    const LONG n = Add(2, H(9), [](CRecord& r) {
        r.SetInt(kApptFieldRepeatCount, 10);
        r.SetInt(kApptFieldRepeatPeriod, 60);
    });
    // The clock jumps 18 days. The copy falls on 2 March at 10:00, an hour after the original and
    // long past, so it is marked as it is added and never becomes pending. The check does not
    // catch up on missed occurrences, even though the count is not used up.
    SetNow(20, H(12));
    const ApptCheckResult result = RunAppointmentBackgroundCheck(Reg());
    ASSERT_EQ(result.passed, n);
    ASSERT_GE(result.repeated, 0);
    EXPECT_EQ(At(result.repeated).GetIntOr(kApptFieldTakenPlace, -1), 1);
    EXPECT_TRUE(Listed(kApptPendingIndex).empty());
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).repeated, -1);
}

TEST_F(AppointmentCheckTest, AutomaticDeletion)
{
    SetNow(1, H(12));
    // Deletion date already past, the appointment still ahead: it waits.
    const LONG waits = Add(10, H(9), [](CRecord& r) { AutoDelete(r, 2, H(9)); });
    // Done-dependent: stays until Done is ticked.
    const LONG held = Add(3, H(9), [](CRecord& r) {
        AutoDelete(r, 4, H(9));
        r.SetFlagField(kApptFieldOnlyAutoDeleteWhenDone, 1);
    });
    SetNow(5, H(12));
    // The first call marks "held" as taken place; the deletion of the record that has
    // taken place waits for its Done.
    ApptCheckResult r1 = RunAppointmentBackgroundCheck(Reg());
    EXPECT_EQ(r1.passed, held);
    EXPECT_EQ(r1.deleted, -1);
    // A further call changes nothing: taken place and past its deletion date of 4 March, the
    // record still waits for Done.
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).deleted, -1);
    EXPECT_TRUE(Reg().IsAllocated(held));
    EXPECT_TRUE(MarkAppointmentComplete(Reg(), held));
    // Ticking Done was the last thing missing, so the next call deletes it. The other record
    // stays, although its deletion date is older, because it has not taken place.
    EXPECT_EQ(RunAppointmentBackgroundCheck(Reg()).deleted, held);
    EXPECT_FALSE(Reg().IsAllocated(held));
    EXPECT_TRUE(Reg().IsAllocated(waits));
    // Once it has taken place, the other goes at the next step after.
    SetNow(10, H(9));
    ApptCheckResult r2 = RunAppointmentBackgroundCheck(Reg());
    EXPECT_EQ(r2.passed, waits);
    EXPECT_EQ(r2.deleted, waits) << "taken place in this call, deleted in its last step";
    EXPECT_FALSE(Reg().IsAllocated(waits));
}

// One action of each kind per call, in the order reminder, passed, deletion.
TEST_F(AppointmentCheckTest, OneOfEachKindPerCall)
{
    SetNow(1, H(12));
    // The two reminders share one moment, 2 March at 9:00. The expected order is that of adding,
    // which here is also that of the appointments' own times.
    const LONG remind1 = Add(20, H(9), [](CRecord& r) { Reminder(r, 2, H(9)); });
    const LONG remind2 = Add(20, H(10), [](CRecord& r) { Reminder(r, 2, H(9)); });
    const LONG pass1 = Add(3, H(9));
    const LONG pass2 = Add(3, H(10));
    SetNow(5, H(12));
    ApptCheckResult r = RunAppointmentBackgroundCheck(Reg());
    EXPECT_EQ(r.reminded, remind1);
    EXPECT_EQ(r.passed, pass1);
    // These appointments have no repeat count, so passing one of them adds no copy.
    EXPECT_EQ(r.repeated, -1);
    EXPECT_EQ(At(pass2).GetIntOr(kApptFieldTakenPlace, -1), 0) << "waits for the next call";
    r = RunAppointmentBackgroundCheck(Reg());
    EXPECT_EQ(r.reminded, remind2);
    EXPECT_EQ(r.passed, pass2);
    // By the third call both reminders are cleared by Cancel and both past appointments are
    // marked, so the lists of work are used up and the check reports -1 again.
    r = RunAppointmentBackgroundCheck(Reg());
    EXPECT_EQ(r.reminded, -1);
    EXPECT_EQ(r.passed, -1);
}

TEST_F(AppointmentCheckTest, TitleKeepsPercentSignsAsText)
{
    // The date format is a global setting; giving it a known value keeps the title from depending
    // on what was set before.
    OutputDateFormat = "dd/mm/yyyy";
    const LONG n = Add(20, H(9), [](CRecord& r) { r.SetTextField(kApptFieldDescription, "100%s sure %d"); });
    CString name;
    Reg().GetRecordName(name, n);
    // The title is built from "<Date>, <Time>: <Description>". The search starts at the colon, so
    // the form of date and time is left open, while the description must appear unaltered: were it
    // used as a format, %s and %d would be replaced by something else.
    EXPECT_NE(std::string(name.GetString()).find(": 100%s sure %d"), std::string::npos) << name.GetString();
}

} // namespace
