// The preferences sheet under test: a fresh registry store, the preferences loaded with
// their defaults (the program folder is the test's own folder, so the picture folder
// exists), helpers that answer the program's message boxes inside a dialog script, and a
// term dictionary that names the program.
#pragma once

#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/preferences/pref_pages.h" // first: it settles the dialog base's ID_HELP
#include "core/process/services.h"
#include "platform/controls/updown.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

inline const char* VlPrefTermsHook(const char* text, CString& result, const CMapStringToString*,
                                   const CMapStringToString*, char open, char close, va_list args)
{
    auto lookup = [](void*, const char* name, CString& value) {
        if (std::strcmp(name, "AppName") == 0)
            value = "Vellory";
        else if (std::strcmp(name, "animal") == 0)
            value = "vivezud";
        else
            return false;
        return true;
    };
    return vl::services::ExpandPlaceholders(text, result, lookup, nullptr, open, close, args);
}

class PrefSheetTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        m_savedSources = GetPreferenceDefaultSources();
        InstallPreferenceDefaultSources(std::getenv("VELLORY_TEST_TMP"));
        m_oldTerms = vl::services::SetExpandTermsHook(VlPrefTermsHook);
        // At start-up the terminology layer attaches its dialog text filter; here the test
        // dictionary's expansion stands in for it.
        m_oldDialogFilter = g_pfnDialogTextFilter;
        g_pfnDialogTextFilter = [](CString& text) {
            CString expanded;
            vl::services::ExpandTerms(text, expanded);
            text = expanded;
        };
        ResetSettingsCallbacks();
        ResetPreferencesToDefaults();
        RegisterSettingsCallback(ExchangePreferences);
        ExchangeAllSettings(TRUE);
        SetSettingsChanged(FALSE);
    }
    void TearDown() override
    {
        ResetSettingsCallbacks();
        vl::services::SetExpandTermsHook(m_oldTerms);
        g_pfnDialogTextFilter = m_oldDialogFilter;
        GetPreferenceDefaultSources() = m_savedSources;
        SettingsStoreTest::TearDown();
    }

    // The program's own message box that opens next is answered with `id`; its text is kept.
    static void AnswerBox(VlDialogScript& script, int id, std::string* text = nullptr)
    {
        script.OnDialog([id, text](CDialog* d) {
            auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
            if (!box) {
                ADD_FAILURE() << "a message box was expected";
                d->EndDialog(IDCANCEL);
                return;
            }
            if (text)
                *text = (const char*)box->m_strText;
            vl::testing::Click(box, id);
        });
    }

    static std::string Text(CWnd* w, int id) { return (const char*)vl::testing::GetText(w, id); }

    PreferenceDefaultSources m_savedSources;
    vl::services::ExpandTermsHook m_oldTerms = nullptr;
    void (*m_oldDialogFilter)(CString&) = nullptr;
};
