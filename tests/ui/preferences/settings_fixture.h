// A fresh registry store and an application object whose profile lives in it, for tests
// that read and write settings.
#pragma once

#include "platform/files/registry.h"
#include "platform/windows/winapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(tmp, nullptr);
        std::string base = tmp;
        // The store syncs every write to disk; a memory-backed folder keeps the tests that
        // write every setting fast.
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec))
            base = "/dev/shm/vellory-ui-tests-" + std::to_string(getpid());
        m_folder = base + "/ui-settings-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        VlRegistryReload();
        m_app.SetRegistryKey("Quenmar", "Vellory");
    }
    void TearDown() override
    {
        VlRegistryReload();
        std::error_code ec;
        if (m_folder.rfind("/dev/shm/", 0) == 0)
            std::filesystem::remove_all(std::filesystem::path(m_folder).parent_path(), ec);
        if (const char* tmp = std::getenv("VELLORY_TEST_TMP"))
            setenv("XDG_CONFIG_HOME", (std::string(tmp) + "/config").c_str(), 1);
    }

    CString Raw(const char* section, const char* entry) { return m_app.GetProfileString(section, entry, "<none>"); }
    CWinApp m_app{"Vellory"};
    std::string m_folder;
};
