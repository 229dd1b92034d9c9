// The benchmark pedigree's animals as a database of the program holds them: the animal and
// contact kinds registered once, and each animal's name, "A0000001" and on, given either in
// record order or shuffled with a fixed seed, as the names of a real database come.
#pragma once

#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/records/record.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/dates/date_value.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

// Registers the vocabulary, the register parts and the animal and contact kinds, once.
inline void InstallAnimalAndContactKinds()
{
    static const bool done = [] {
        VlEnsureGuiEngine();
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKindWithForms();
        RegisterAnimalKind();
        SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
        return true;
    }();
    (void)done;
}

inline std::string AnimalName(uint32_t number)
{
    char name[16];
    std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(number));
    return name;
}

// The number whose name each of count animals gets, by id (1-based; entry 0 unused): the id
// itself, or a shuffle of the ids with a fixed seed.
inline std::vector<uint32_t> NameNumbers(uint32_t count, bool shuffled)
{
    std::vector<uint32_t> numbers(count + 1);
    for (uint32_t id = 0; id <= count; ++id)
        numbers[id] = id;
    if (shuffled) {
        std::mt19937 random(20261215);
        for (uint32_t i = count; i > 1; --i)
            std::swap(numbers[i], numbers[1 + random() % i]);
    }
    return numbers;
}

// Gives the new animal a (the index-th row r of a pedigree of generations generations,
// perGeneration a generation) the values the benchmarks store: its name (by nameNumber),
// sex, a date of birth by its generation, and its father and mother as record numbers.
inline void FillPedigreeAnimal(CRecord& a, const PedigreeRow& r, uint32_t nameNumber, uint32_t index,
                               uint32_t perGeneration, uint32_t generations)
{
    a.SetTextField(kAnimalFieldName, AnimalName(nameNumber).c_str());
    a.SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
    a.SetDate(kAnimalFieldDateOfBirth, DateValue(int(1990 + std::min(generations - 1, index / perGeneration)), 4, 12));
    if (r.sire)
        a.SetLink(kAnimalFieldFather, r.sire - 1);
    if (r.dam)
        a.SetLink(kAnimalFieldMother, r.dam - 1);
}

// Opens a change set in doc and adds every animal of rows in it, in record order, entered
// now and filled as FillPedigreeAnimal fills them, as an import leaves them before its
// commit; the change set is left open for the caller to commit. False (with the change set
// rolled back) when an animal did not get the record number of its row.
inline bool AddPedigreeInOneChangeSet(CMainDatabaseDoc& doc, const std::vector<PedigreeRow>& rows,
                                      const std::vector<uint32_t>& names, uint32_t generations)
{
    CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
    const uint32_t count = uint32_t(rows.size());
    const uint32_t perGeneration = std::max<uint32_t>(2, count / generations);
    doc.BeginChanges(1);
    for (uint32_t i = 0; i < count; ++i) {
        const PedigreeRow& r = rows[i];
        CRecord* a = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
            doc.CommitChanges(FALSE, nullptr);
            return false;
        }
        a->StampEntered();
        FillPedigreeAnimal(*a, r, names[r.id], i, perGeneration, generations);
        animals.ApplyRecordChange(a);
    }
    return true;
}

} // namespace benchsupport
