// A private program folder (with its "StandardGenetics" folder) and user folder for each
// test, in place of the program's own, with no configuration loaded before or after.
#pragma once

#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_files.h"
#include "platform/windows/app.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// State shared by the process, not just by the fixture object, is what needs resetting here: the
// two folder settings, the current configuration and the load-failed flag. Tests put their files
// in place first and load afterwards.
class GeneticsFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        InstallDefaultVocabulary();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // VELLORY_TEST_TMP must be set, as a path cannot be built from the null that getenv
        // otherwise returns. The test's name alone picks the folder, so suites sharing this
        // fixture need distinct test names to run side by side.
        base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "genetics-folders" / info->name();
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "program" / "StandardGenetics");
        std::filesystem::create_directories(base / "user");
        SetGeneticsFolders((base / "program").c_str(), (base / "user").c_str());
        DeleteCurrentGeneticsConfiguration();
        // A flag left set by an earlier test would make an unforced load read nothing.
        SetGeneticsLoadFailed(false);
    }
    void TearDown() override
    {
        SetGeneticsFolders(nullptr, nullptr);
        DeleteCurrentGeneticsConfiguration();
        SetGeneticsLoadFailed(false);
    }
    void PutStandard(const char* name, const std::string& bytes)
    {
        // Binary mode keeps CR LF and enciphered bytes as given.
        std::ofstream(base / "program" / "StandardGenetics" / name, std::ios::binary) << bytes;
    }
    void PutUser(const char* name, const std::string& bytes)
    {
        std::ofstream(base / "user" / name, std::ios::binary) << bytes;
    }
    std::string User(const char* name)
    {
        std::ifstream in(base / "user" / name, std::ios::binary);
        // A missing file reads as "", just like an empty one.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path base;
};
