// One register's saved form (its records in clusters, record numbers, bit sets, the edit
// handler's table, then the parts above the store: indexes, searches, item lists), read
// into the register of its type of an empty database, as the database body reads each
// register, and again with the stored sums fixed up; then opened from a file of the disk,
// as a database is opened, where each cluster is made when its records are first read.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "animals/animal_record.h"
#include "breeding/mating_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "contacts/contact_record.h"
#include "health/vaccinations/vaccination_record.h"
#include "health/vet_visits/vet_visit_record.h"
#include "health/shows/show_record.h"
#include "core/storage/archive_checksum.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"

#include <fstream>
#include <string>

// The first byte names the register (its index, taken modulo the number of registers),
// so every record type's register and edit handler is read; the rest is its saved form.
namespace {
int RegisterOf(BYTE first)
{
    return first % kRegisterCount;
}

FuzzBytes Tagged(int index, FuzzBytes bytes)
{
    bytes.insert(bytes.begin(), BYTE(index));
    return bytes;
}

// The bytes as a file of the disk, opened into the register; every record it then holds
// is read, which makes each cluster from the file.
void ReadFromDisk(CRecordRegister& reg, const BYTE* data, std::size_t size)
{
    const std::string path = FuzzTempFolder() + "/register-from-disk.bin";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const bool refused = FuzzGuard("a register opened from a file", [&] {
        CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        ArchiveChecksum checksum(ar);
        reg.Serialize(ar);
    });
    if (refused)
        return;
    for (LONG n = 0; (n = reg.m_allocated.FindNext(n)) < 0x100000; ++n)
        FuzzGuard("a record of a register opened from a file", [&] { reg.GetRecord(n); });
}
} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto empty = MakeEmptyDatabase();
    auto sample = MakeSampleDatabase();
    for (int index = 0; index < kRegisterCount; ++index) {
        const std::string name = std::to_string(index);
        seeds.push_back({"empty-" + name,
                         Tagged(index, FuzzSave([&](CArchive& ar) { empty->GetMainRegister(index).Serialize(ar); }))});
        seeds.push_back({"sample-" + name,
                         Tagged(index, FuzzSave([&](CArchive& ar) { sample->GetMainRegister(index).Serialize(ar); }))});
    }
    // The animal register as earlier versions wrote it: entries of older layouts, with
    // values in fields of every age so that each layout leaves different ones out.
    for (int layout : {0, 5, 6, 11}) {
        auto old = MakeSampleDatabase();
        CRecordRegister& animals = old->GetMainRegister(kRegAnimal);
        CRecord* later = animals.AddNewRecord();
        later->SetTextField(kAnimalFieldName, "Quenmar Sable");
        later->SetFlagField(kAnimalFieldSex, kSexMale);
        later->SetFlagField(kAnimalFieldInbreedingLock, 1);
        later->SetFlagField(383, 1);
        later->SetTextField(376, "user text");
        later->SetTextField(kAnimalFieldBreedGenotype, "aa");
        later->SetDate(378, DateValue(2020, 2, 2));
        later->SetTime(kAnimalFieldTimeCreated, 600);
        later->SetInt(393, 7);
        SetRegisterWriteLayout(&animals, layout);
        seeds.push_back({"animals-layout-" + std::to_string(layout),
                         Tagged(kRegAnimal, FuzzSave([&](CArchive& ar) { animals.Serialize(ar); }))});
        SetRegisterWriteLayout(&animals, -1);
    }
    // The mating register at every layout: a mating with the stud-fee flag, user fields and
    // the surviving counts, which the older layouts leave out in turn.
    for (int layout = 0; layout <= kMatingCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& matings = old->GetMainRegister(kRegMating);
        CRecord* later = matings.AddNewRecord();
        later->SetDate(kMatingFieldStartDate, DateValue(2025, 3, 1));
        later->SetDate(kMatingFieldDateOfBirth, DateValue(2025, 4, 10));
        later->SetTextField(kMatingFieldTag, "2nd mating");
        later->SetTextField(kMatingFieldReadyIn, "28");
        later->SetFlagField(kMatingFieldStudFeeDealtWith, 1);
        later->SetFlagField(383, 1);
        later->SetTextField(376, "user text");
        later->SetInt(393, 7);
        later->SetInt(kMatingFieldSurvivingMales, 3);
        later->SetInt(kMatingFieldSurvivingFemales, 2);
        SetRegisterWriteLayout(&matings, layout);
        seeds.push_back({"matings-layout-" + std::to_string(layout),
                         Tagged(kRegMating, FuzzSave([&](CArchive& ar) { matings.Serialize(ar); }))});
        SetRegisterWriteLayout(&matings, -1);
    }
    // The contact register at every layout: a contact with the fields each layout added in
    // turn (the roles, the lists, the internal marks, the enquiries, the user fields, the
    // alternates), which the older layouts leave out.
    for (int layout = 0; layout <= kContactCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& contacts = old->GetMainRegister(kRegContact);
        CRecord* later = contacts.AddNewRecord();
        later->SetTextField(kContactFieldSurname, "Smithson");
        later->SetTextField(kContactFieldEmail, "mary@example.org");
        later->SetTextField(kContactFieldBreederOf, "Korvanes");
        later->SetTextField(kContactFieldMemberOf, "Northern Club");
        later->SetTextField(kContactFieldPhoneFormat, "UK");
        later->SetTextField(kContactFieldPhoneAlt, "01632 960000");
        later->SetFlagField(kContactFieldIsBreeder, 1);
        later->SetFlagField(kContactFieldIsShowOrganisingBody, 1);
        later->SetFlagField(kContactFieldHasEmail, 1);
        later->SetFlagField(kContactFieldSaleEnquiry, 1);
        later->SetDate(kContactFieldStudEnquiryDate, DateValue(2025, 3, 1));
        later->SetFlagField(383, 1);
        later->SetDate(378, DateValue(2020, 2, 2));
        later->SetInt(393, 7);
        SetRegisterWriteLayout(&contacts, layout);
        seeds.push_back({"contacts-layout-" + std::to_string(layout),
                         Tagged(kRegContact, FuzzSave([&](CArchive& ar) { contacts.Serialize(ar); }))});
        SetRegisterWriteLayout(&contacts, -1);
    }
    // The accounting register at every layout: an income with the user link, a user flag,
    // date, amount and count, which the older layouts leave out in turn.
    for (int layout = 0; layout <= kAcctCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& accounts = old->GetMainRegister(kRegAcct);
        CRecordRegister& contacts = old->GetMainRegister(kRegContact);
        CRecord* payer = contacts.AddNewRecord();
        payer->SetTextField(kContactFieldSurname, "Lomax");
        CRecord* income = accounts.AddNewRecord();
        income->SetDate(kAcctFieldDate, DateValue(2025, 2, 17));
        income->SetTextField(kAcctFieldCategory, "Stud Fee Income");
        income->SetTextField(kAcctFieldNum, "41");
        income->SetTextField(kAcctFieldVatCode, "S");
        income->SetTextField(kAcctFieldVatRate, "17.5%");
        CurrencyValue net, vat, gross;
        net.Parse("5.69", "X.Y", "-X.Y");
        vat.Parse("1.00", "X.Y", "-X.Y");
        gross.Parse("6.69", "X.Y", "-X.Y");
        net.given = vat.given = gross.given = 1;
        income->SetCurrency(kAcctFieldNetIncome, net);
        income->SetCurrency(kAcctFieldVatIncome, vat);
        income->SetCurrency(kAcctFieldGrossIncome, gross);
        income->SetDate(kAcctFieldDatePaid, DateValue(2025, 2, 20));
        income->SetTime(kAcctFieldTimeEntered, 600);
        income->SetLink(kAcctFieldContact, DWORD(payer->m_nRecordNumber));
        income->SetLink(kAcctFieldUser, DWORD(payer->m_nRecordNumber));
        income->SetFlagField(383, 1);
        income->SetDate(378, DateValue(2020, 2, 2));
        income->SetCurrency(388, net);
        income->SetInt(393, 7);
        SetRegisterWriteLayout(&accounts, layout);
        seeds.push_back({"accounts-layout-" + std::to_string(layout),
                         Tagged(kRegAcct, FuzzSave([&](CArchive& ar) { accounts.Serialize(ar); }))});
        SetRegisterWriteLayout(&accounts, -1);
    }
    // The trial mating register at every layout: a trial mating with notes, user fields of
    // each kind and a source, which the older layouts leave out in turn.
    for (int layout = 0; layout <= kTrialMatingCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& trials = old->GetMainRegister(kRegTrialMating);
        CRecord* later = trials.AddNewRecord();
        // The sample's bramble and Tilly, its first male and female.
        later->SetLink(kTrialMatingFieldFather, 1);
        later->SetLink(kTrialMatingFieldMother, 0);
        later->SetTextField(5, "A promising pair");
        later->SetTextField(2, "first user text");
        later->SetTextField(376, "user text");
        later->SetFlagField(383, 1);
        later->SetDate(378, DateValue(2020, 2, 2));
        later->SetInt(393, 7);
        later->SetTextField(440, "typed");
        SetRegisterWriteLayout(&trials, layout);
        seeds.push_back({"trial-matings-layout-" + std::to_string(layout),
                         Tagged(kRegTrialMating, FuzzSave([&](CArchive& ar) { trials.Serialize(ar); }))});
        SetRegisterWriteLayout(&trials, -1);
    }
    // The appointment register at every layout: a repeating appointment with a reminder,
    // a deletion, its links, Done, user fields of each kind and a source, which the older
    // layouts leave out in turn.
    for (int layout = 0; layout <= kApptCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& appointments = old->GetMainRegister(kRegAppt);
        CRecord* visit = appointments.AddNewRecord();
        visit->SetDate(kApptFieldDate, DateValue(2025, 3, 10));
        visit->SetTime(kApptFieldTime, 600);
        visit->SetTextField(kApptFieldDescription, "Vet visit %s");
        visit->SetTextField(kApptFieldNotes, "Bring the papers");
        visit->SetDate(kApptFieldReminderDate, DateValue(2025, 3, 9));
        visit->SetTime(kApptFieldReminderTime, 540);
        visit->SetDate(kApptFieldAutoDeleteDate, DateValue(2025, 3, 11));
        visit->SetTime(kApptFieldAutoDeleteTime, 0);
        visit->SetFlagField(kApptFieldTakenPlace, 0);
        visit->SetLink(kApptFieldAnimal, 1);
        visit->SetLink(kApptFieldContact, 0);
        visit->SetInt(kApptFieldRepeatCount, 3);
        visit->SetInt(kApptFieldRepeatPeriod, 10080);
        visit->SetFlagField(kApptFieldDone, 0);
        visit->SetFlagField(kApptFieldOnlyAutoDeleteWhenDone, 1);
        visit->SetFlagField(383, 1);
        visit->SetTextField(376, "user text");
        visit->SetDate(378, DateValue(2020, 2, 2));
        CurrencyValue amount;
        amount.Parse("12.50", "X.Y", "-X.Y");
        amount.given = 1;
        visit->SetCurrency(388, amount);
        visit->SetInt(393, 7);
        visit->SetTextField(440, "typed");
        SetRegisterWriteLayout(&appointments, layout);
        seeds.push_back({"appointments-layout-" + std::to_string(layout),
                         Tagged(kRegAppt, FuzzSave([&](CArchive& ar) { appointments.Serialize(ar); }))});
        SetRegisterWriteLayout(&appointments, -1);
    }
    // The vaccination register at every layout: a vaccination with rows in all eight places,
    // the vet record flag and user fields, which the older layouts leave out in turn.
    for (int layout = 0; layout <= kJabCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& jabs = old->GetMainRegister(kRegJabRec);
        CRecord* jab = jabs.AddNewRecord();
        jab->SetLink(kJabFieldAnimal, 1);
        jab->SetLink(kJabFieldVet, 0);
        jab->SetDate(kJabFieldDate, DateValue(2025, 3, 1));
        for (int row = 0; row < kJabRowCount; ++row) {
            jab->SetTextField(JabTypeField(row), row % 2 ? "Ringworm" : "Scurvy %s");
            jab->SetTextField(JabBrandField(row), "Vexa");
            jab->SetTextField(JabBatchField(row), "LKJ876543");
        }
        jab->SetFlagField(kJabFieldHasAddedVetRecord, 1);
        jab->SetFlagField(383, 1);
        jab->SetTextField(376, "user text");
        jab->SetDate(378, DateValue(2020, 2, 2));
        jab->SetInt(393, 7);
        SetRegisterWriteLayout(&jabs, layout);
        seeds.push_back({"vaccinations-layout-" + std::to_string(layout),
                         Tagged(kRegJabRec, FuzzSave([&](CArchive& ar) { jabs.Serialize(ar); }))});
        SetRegisterWriteLayout(&jabs, -1);
    }
    // The vet record register at every layout: a visit with its fee, both follow-up flags
    // and user fields.
    for (int layout = 0; layout <= kVetCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& vets = old->GetMainRegister(kRegVetRec);
        CRecord* visit = vets.AddNewRecord();
        visit->SetLink(kVetFieldAnimal, 1);
        visit->SetLink(kVetFieldVet, 0);
        visit->SetDate(kVetFieldVisitDate, DateValue(2025, 3, 1));
        visit->SetTextField(kVetFieldSummary, "Vaccination for Ringworm, Scurvy");
        CurrencyValue fee;
        fee.Parse("30.00", "X.Y", "-X.Y");
        fee.given = 1;
        visit->SetCurrency(kVetFieldFee, fee);
        visit->SetFlagField(kVetFieldHasAddedAccountingRecord, 1);
        visit->SetFlagField(kVetFieldHasAddedAppointmentRecord, 0);
        visit->SetFlagField(383, 1);
        visit->SetTextField(377, "user text");
        visit->SetCurrency(388, fee);
        visit->SetInt(397, 7);
        SetRegisterWriteLayout(&vets, layout);
        seeds.push_back({"vet-records-layout-" + std::to_string(layout),
                         Tagged(kRegVetRec, FuzzSave([&](CArchive& ar) { vets.Serialize(ar); }))});
        SetRegisterWriteLayout(&vets, -1);
    }
    // The show register at every layout: an entry with the fields each layout added in turn
    // (the location and show manager, the organising body, the follow-up flags, the sex,
    // class type and best-in-show judge, the status and kind, the user fields, the points),
    // which the older layouts leave out.
    for (int layout = 0; layout <= kShowCurrentLayout; ++layout) {
        auto old = MakeSampleDatabase();
        CRecordRegister& shows = old->GetMainRegister(kRegShowing);
        CRecord* entry = shows.AddNewRecord();
        entry->SetLink(kShowFieldAnimal, 1);
        entry->SetTextField(kShowFieldShowName, "Spring Show %s");
        entry->SetDate(kShowFieldShowDate, DateValue(2025, 5, 4));
        entry->SetTextField(kShowFieldClassName, "Open");
        entry->SetTextField(kShowFieldLocation, "Town Hall");
        entry->SetLink(kShowFieldShowManager, 0);
        entry->SetLink(kShowFieldOrganisingBody, 0);
        entry->SetLink(kShowFieldBISJudge, 0);
        entry->SetFlagField(kShowFieldCC, 1);
        entry->SetFlagField(kShowFieldAddedEntryFeeAcct, 1);
        entry->SetFlagField(kShowFieldSex, 0);
        entry->SetFlagField(kShowFieldBOS, 1);
        entry->SetTextField(kShowFieldType, "Open");
        entry->SetTextField(kShowFieldStatus, "Championship");
        entry->SetTextField(kShowFieldKind, "National");
        entry->SetTextField(kShowFieldPoints, "12");
        entry->SetTextField(kShowFieldShadowPoints, "12");
        CurrencyValue fee;
        fee.Parse("5.00", "X.Y", "-X.Y");
        fee.given = 1;
        entry->SetCurrency(kShowFieldEntryFee, fee);
        entry->SetFlagField(383, 1);
        entry->SetTextField(376, "user text");
        entry->SetDate(378, DateValue(2020, 2, 2));
        entry->SetInt(393, 7);
        entry->SetTextField(440, "typed");
        SetRegisterWriteLayout(&shows, layout);
        seeds.push_back({"shows-layout-" + std::to_string(layout),
                         Tagged(kRegShowing, FuzzSave([&](CArchive& ar) { shows.Serialize(ar); }))});
        SetRegisterWriteLayout(&shows, -1);
    }
    auto reader = MakeEmptyDatabase();
    for (const FuzzSeed& seed : seeds) {
        const FuzzSeed body{seed.name, FuzzBytes(seed.bytes.begin() + 1, seed.bytes.end())};
        FuzzSeedMustRead(body, [&](CArchive& ar) { reader->GetMainRegister(RegisterOf(seed.bytes[0])).Serialize(ar); });
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    // One database's registers read every input, as one database's register is read file
    // after file.
    static auto doc = MakeEmptyDatabase();
    CRecordRegister& reg = doc->GetMainRegister(RegisterOf(data[0]));
    FuzzLoadFixingSums(data + 1, size - 1, [&](CArchive& ar) { reg.Serialize(ar); });
    ReadFromDisk(reg, data + 1, size - 1);
    return 0;
}
