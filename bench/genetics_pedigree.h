// The genetics benchmarks' stock: the benchmark pedigree (pedgen.py n 30 7,
// bench_support.h) as animal records in a register beside a contact register, a genotype
// recorded for every seventh animal of the first 90,000 (known, half-known and unknown
// copies mixed), and a genetics configuration made current from a text.
#pragma once

#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "bench/genetics_bench_support.h"
#include "contacts/contact_record.h"
#include "genetics/rules/current_genetics.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <string>
#include <vector>

struct GeneticsPedigree {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    std::vector<benchsupport::PedigreeRow> rows;
    // Empty when the stock and the configuration were made as asked.
    std::string error;

    GeneticsPedigree(uint32_t count, const char* configurationText)
    {
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        animals.m_nHighWater = count + 10;
        rows = benchsupport::GeneratePedigree(count, 30, 7);
        static const char* const kGenotypes[] = {"A,a", "a,a", "A,A", "a,A", "a,a", "A,?", "?,a"};
        for (const benchsupport::PedigreeRow& r : rows) {
            CRecord* record = animals.AddNewRecord();
            if (record->m_nRecordNumber != LONG(r.id) - 1) {
                error = "the records are not numbered as the pedigree's ids";
                return;
            }
            record->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            if (r.sire)
                record->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                record->SetLink(kAnimalFieldMother, r.dam - 1);
            if (r.id % 7 == 0 && r.id <= 90000)
                record->SetText(kAnimalFieldOtherGenotype, kGenotypes[(r.id / 7) % 7]);
        }
        const std::string parsed = benchsupport::MakeGeneticsConfigurationCurrent(configurationText);
        if (!parsed.empty())
            error = parsed;
    }
    ~GeneticsPedigree()
    {
        DeleteCurrentGeneticsConfiguration();
        animals.Reset();
        contacts.Reset();
    }
};
