// A register of vivezuds for the genetics tests, with a genetics configuration made
// current from a test text, so the animals' genetics can be asked as the program asks it.
#pragma once

#include "animals/animal_record.h"
#include "core/files/text_files.h"
#include "database/document/database_doc.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/genetics/genetics_fixture.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class CGeneticsAnimalsDoc : public CDatabaseDoc {
public:
    // The animals sit where a database keeps them, after the register before them, so that
    // their links to each other are known from both ends when kept through the change cycle.
    CGeneticsAnimalsDoc()
    {
        AttachRegister(m_before, GetAnimalFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
    }
    ~CGeneticsAnimalsDoc() override { ClosePagingFile(); }
    CRecordRegister m_before;
    CRecordRegister m_animals;
};

class GeneticsAnimals : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
    }
    void SetUp() override
    {
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "genetics";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_doc = std::make_unique<CGeneticsAnimalsDoc>();
        m_doc->m_animals.m_nHighWater = 200000;
    }
    void TearDown() override
    {
        DeleteCurrentGeneticsConfiguration();
        SetGeneticsLoadFailed(false);
        m_doc.reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    // Makes the text the current configuration; its error, "" when it was read.
    std::string UseConfiguration(const std::string& text)
    {
        auto configuration = std::make_unique<CGeneticsConfiguration>();
        CStringArray lines;
        SplitGeneticsTextLines(text.data(), text.size(), lines);
        std::vector<int> numbers;
        for (int i = 0; i < lines.GetSize(); ++i)
            numbers.push_back(i + 1);
        const CString error = ParseGeneticsConfiguration(*configuration, lines, numbers, FALSE);
        if (error.IsEmpty())
            SetCurrentGeneticsConfiguration(configuration.release());
        return error.GetString();
    }

    // An animal of sex 0 or 1 (2: not set) with the genotype in its Genotype field, and the
    // breed and colour when given; its record number.
    DWORD Add(int sex, const char* genotype, const char* breed = nullptr, DWORD mother = 0x100000,
              DWORD father = 0x100000, const char* colour = nullptr)
    {
        CRecord* r = m_doc->m_animals.AddNewRecord();
        if (sex != 2)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (genotype && *genotype)
            r->SetText(kAnimalFieldOtherGenotype, genotype);
        if (breed)
            r->SetText(66, breed);
        if (colour)
            r->SetText(72, colour);
        if (mother != 0x100000)
            r->SetLink(kAnimalFieldMother, mother);
        if (father != 0x100000)
            r->SetLink(kAnimalFieldFather, father);
        return DWORD(r->m_nRecordNumber);
    }
    CAnimalRecord& Animal(DWORD n) { return *static_cast<CAnimalRecord*>(m_doc->m_animals.GetRecord(LONG(n))); }
    CRecordRegister& Register() { return m_doc->m_animals; }

    std::unique_ptr<CGeneticsAnimalsDoc> m_doc;
};
