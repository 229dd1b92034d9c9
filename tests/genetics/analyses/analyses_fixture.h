// The genetics register fixture with what the analyses over a set of records need: a scope
// of given animals in the given order, the genes section the analyses run against, and the
// expansion of the report's terms for the expected texts.
#pragma once

#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/rules_section.h"
#include "records/common/record_scope.h"
#include "store/records/record_number_array.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "values/terms_service.h"

#include <initializer_list>
#include <string>

class GeneticAnalyses : public GeneticsAnimals {
protected:
    CRecordScope Scope(std::initializer_list<DWORD> records)
    {
        m_scopeRecords.RemoveAll();
        for (DWORD r : records)
            m_scopeRecords.Add(r);
        return CRecordScope(&Register(), &m_scopeRecords);
    }
    // The genes section of the configuration's first section (its own, or its base's).
    const CGeneRulesSection& Genes(int section = 0)
    {
        return *GetCurrentGeneticsConfiguration()->GetSection(section)->GetGenesSection();
    }
    // An animal added through the change cycle, so its parents know it as their child.
    DWORD AddLinked(int sex, const char* genotype, DWORD mother = 0x100000, DWORD father = 0x100000)
    {
        m_doc->BeginChanges(++m_stamp);
        CRecord* r = Register().AddRecord(nullptr, nullptr, 0, nullptr);
        if (sex != 2)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (genotype && *genotype)
            r->SetText(kAnimalFieldOtherGenotype, genotype);
        if (mother != 0x100000)
            r->SetLink(kAnimalFieldMother, mother);
        if (father != 0x100000)
            r->SetLink(kAnimalFieldFather, father);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Register().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Gives a kept animal its parents through the change cycle.
    void SetParents(DWORD child, DWORD mother, DWORD father)
    {
        m_doc->BeginChanges(++m_stamp);
        CRecord* clone = Register().BeginRecordChange(LONG(child));
        if (mother != 0x100000)
            clone->SetLink(kAnimalFieldMother, mother);
        if (father != 0x100000)
            clone->SetLink(kAnimalFieldFather, father);
        Register().StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    static std::string Terms(const std::string& text) { return ExpandedTerms(text.c_str()).GetString(); }

    CRecordNumberArray m_scopeRecords;
    DWORD m_stamp = 0;
};
