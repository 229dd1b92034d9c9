// A fresh registry store and an application object whose profile lives in it, for tests
// that read and write settings.
#pragma once

#include "platform/registry.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(tmp, nullptr);
        std::string config = std::string(tmp) + "/ui-settings-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlRegistryReload();
        m_app.SetRegistryKey("Quenmar", "Vellory");
    }
    void TearDown() override { VlRegistryReload(); }

    CString Raw(const char* section, const char* entry) { return m_app.GetProfileString(section, entry, "<none>"); }
    CWinApp m_app{"Vellory"};
};
