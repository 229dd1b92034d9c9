// A database document of the tests' own: two registers of the store tests' record type,
// the test register parts installed, message boxes captured, files in a private folder.
#pragma once

#include "core/files/text_files.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "platform/dialogs/msgbox.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace doctest {

struct Message {
    std::string text;
    std::string caption;
    UINT style = 0;
};

// Every message box the program shows during a test, answered with g_answer.
inline std::vector<Message> g_messages;
inline int g_answer = IDYES;

inline int CaptureMessage(const char* text, const char* caption, UINT style, UINT, UINT, UINT, const char*)
{
    g_messages.push_back({text ? text : "", caption ? caption : "", style});
    return g_answer;
}

class CTestDatabaseDoc : public CDatabaseDoc {
public:
    explicit CTestDatabaseDoc(BOOL withSettings = FALSE)
    {
        AttachRegister(m_first, testtype::Table());
        AttachRegister(m_second, testtype::Table());
        if (withSettings)
            m_pSettings = std::make_unique<CDocSettings>();
    }
    ~CTestDatabaseDoc() override
    {
        // The registers go before the document; nothing of theirs may be left open.
        ClosePagingFile();
    }
    CString GetFileTypeName() const override { return "Test Database File"; }
    LONGLONG GetCurrentSecond() const override { return m_now; }

    CRecordRegister m_first;
    CRecordRegister m_second;
    LONGLONG m_now = 1000;
    using CDatabaseDoc::m_pSettings;
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        setenv("TEMP", m_folder.string().c_str(), 1);
        m_previousProc = SetPromptMessageBoxProc(CaptureMessage);
        // The document framework's own reports come through the platform's box.
        m_previousHook = VlSetMessageBoxHook([](const char* text, const char* caption, UINT type) {
            g_messages.push_back({text ? text : "", caption ? caption : "", type});
            return IDOK;
        });
        g_messages.clear();
        g_answer = IDYES;
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        VlSetMessageBoxHook(m_previousHook);
        unsetenv("TEMP");
    }

    std::string Path(const char* name) const { return (m_folder / name).string(); }

    static std::vector<BYTE> ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    testtype::ScopedTestServices m_services;
    std::filesystem::path m_folder;
    PromptMessageBoxProc m_previousProc = nullptr;
    VlMessageBoxHook m_previousHook;
};

// Little-endian bytes as the archive writes them.
struct Bytes {
    std::vector<BYTE> b;
    Bytes& u8(BYTE v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& u16(WORD v) { return u8(BYTE(v)).u8(BYTE(v >> 8)); }
    Bytes& u32(DWORD v) { return u16(WORD(v)).u16(WORD(v >> 16)); }
    // The archive's string form for texts below 255 bytes.
    Bytes& str(const std::string& s)
    {
        u8(BYTE(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(const std::vector<BYTE>& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

} // namespace doctest
