// One register of the store tests' record type in a register set, with records made by
// the test, and the indexes a record list shows built over it.
#pragma once

#include "core/files/text_files.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace recordtest {

// Gives each test an attached register, a temporary folder of its own kind and a message box
// procedure that answers No, so a prompt sent through it cannot wait for a user. SetUp installs
// these and TearDown takes them down again. In between, a test adds records and then builds
// indexes over them.
inline int AnswerNo(const char*, const char*, UINT, UINT, UINT, UINT, const char*)
{
    return IDNO;
}

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable must be set: getenv returns null otherwise, and a path cannot
        // be built from null.
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "records";
        std::filesystem::create_directories(base);
        // Set before GetTempFilesFolder is called, so that TEMP already names the test folder by
        // then.
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(AnswerNo);
        m_reg.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 200000;
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    LONG AddNamed(const char* name)
    {
        CRecord* r = m_reg.AddNewRecord();
        // A null name leaves the text field untouched, while an empty string is still written to
        // it.
        if (name)
            r->SetTextField(testtype::kTextName, name);
        return r->m_nRecordNumber;
    }

    // An index of every record ordered by name (ascending or not), built now.
    CRecordIndex* AddNameIndex(const char* name, BOOL ascending = TRUE)
    {
        m_reg.AddIndex(std::make_unique<CRecordIndex>(name, name, &m_reg,
                                                      testcriteria::OrderOf({testcriteria::TextKey(
                                                          testtype::kTextName, ascending)}),
                                                      testcriteria::Every(), FALSE, FALSE, -1),
                       0);
        // The register owns the index; callers only borrow the pointer.
        return m_reg.GetIndex(name);
    }

    CRegisterSet m_doc;
    testtype::ScopedTestServices m_services;
    // Declared after m_doc and m_services, so it is destroyed before them.
    CRecordRegister m_reg;
    PromptMessageBoxProc m_previousProc = nullptr;
};

} // namespace recordtest
