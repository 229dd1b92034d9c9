// A database with a contact register (the store tests' type holds its place) and an animal
// register, and the means to run one animal entry page in a record sheet headless: the
// step acts on the open page and closes the sheet; message boxes are captured.
#pragma once

#include "animals/animal_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/entry/record_sheet.h"
#include "shell/main_doc_settings.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace entrypages {

inline std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

inline int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    Boxes().push_back(text ? text : "");
    return IDYES;
}

class CAnimalTestDoc : public CDatabaseDoc {
public:
    CAnimalTestDoc()
    {
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, testtype::Table());
        AttachRegister(m_animals, GetAnimalFieldTable());
        CreateStandardIndexes();
    }
    ~CAnimalTestDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Animal Entry Test File"; }
    // The settings a main database keeps (the forms printed last among them).
    CMainDocSettings* UseMainDatabaseSettings()
    {
        m_pSettings = std::make_unique<CMainDocSettings>();
        return static_cast<CMainDocSettings*>(m_pSettings.get());
    }

    CRecordRegister m_contacts;
    CRecordRegister m_animals;
};

// A sheet with one page of the type given.
template <typename Page> class COnePageSheet : public CRecordSheet {
public:
    COnePageSheet(CRecord* record, BOOL isNew) : CRecordSheet(record, isNew, 0, "Animal Details", nullptr)
    {
        AddRecordPage(&m_page);
    }
    Page m_page{m_pRecord};
};

class EntryPageTest : public ::testing::Test {
protected:
    static constexpr DWORD N = 0x100000;
    static constexpr LONG kUnset = -1;

    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        const std::filesystem::path base =
            std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "animal_entry_pages";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        Boxes().clear();
        m_names.clear();
        m_doc = std::make_unique<CAnimalTestDoc>();
    }
    void TearDown() override
    {
        m_doc.reset();
        SetPromptMessageBoxProc(m_previousBox);
        unsetenv("TEMP");
    }
    CRecordRegister& Animals() { return m_doc->m_animals; }

    // A stored animal.
    DWORD Add(const char* name, LONG sex, DWORD father = N, DWORD mother = N)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        if (sex != kUnset)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        m_names[name] = n;
        return n;
    }
    // A stored contact (the store tests' type stands for the contacts here).
    DWORD AddContact(const char* name)
    {
        m_doc->BeginChanges(0);
        CRecord* r = m_doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(testtype::kTextName, name);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_contacts.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    DWORD Link(DWORD n, int fieldId)
    {
        const CFieldValue* v = Animals().GetRecord(LONG(n))->PeekField(fieldId);
        return v && v->IsSet() ? v->GetValueWord() : N;
    }
    std::string NameOf(DWORD n)
    {
        if (n == N)
            return "-";
        for (const auto& [name, number] : m_names)
            if (number == n)
                return name;
        return "?";
    }
    // "father/mother" by name, "-" for none.
    std::string Parents(DWORD n)
    {
        return NameOf(Link(n, kAnimalFieldFather)) + "/" + NameOf(Link(n, kAnimalFieldMother));
    }

    // Runs the page's sheet over an existing animal as the register's update does: a
    // transaction, the record opened for change, the sheet, the apply step after OK, the
    // record kept when it changed, the transaction committed when anything is pending.
    template <typename Page>
    int Edit(DWORD n, const std::function<void(Page&)>& act, bool ok,
             const std::function<void(Page&)>& afterOK = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        COnePageSheet<Page> sheet(clone, FALSE);
        const int result = RunSheet(sheet, act, ok);
        if (result && afterOK)
            afterOK(sheet.m_page);
        Animals().EndRecordChange(clone, result && sheet.IsEntryChanged());
        m_doc->CommitChanges(m_doc->CountPendingRecords() > 0, nullptr);
        return result;
    }
    // The same for a new animal; the new record's number is returned in *added.
    template <typename Page>
    int AddThrough(const char* name, LONG sex, const std::function<void(Page&)>& act, bool ok, DWORD* added,
                   const std::function<void(Page&)>& afterOK = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* record = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        record->SetTextField(kAnimalFieldName, name);
        if (sex != kUnset)
            record->SetFlagField(kAnimalFieldSex, sex);
        *added = DWORD(record->m_nRecordNumber);
        COnePageSheet<Page> sheet(record, TRUE);
        const int result = RunSheet(sheet, act, ok);
        if (result && afterOK)
            afterOK(sheet.m_page);
        Animals().FinishNewRecord(record, result);
        m_doc->CommitChanges(result != 0, nullptr);
        if (result)
            m_names[name] = *added;
        return result;
    }

    template <typename Page>
    int RunSheet(COnePageSheet<Page>& sheet, const std::function<void(Page&)>& act, bool ok)
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            if (act)
                act(sheet.m_page);
            sheet.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        });
        const int result = sheet.RunEntry();
        EXPECT_TRUE(script.Errors().empty());
        return result;
    }

    std::unique_ptr<CAnimalTestDoc> m_doc;
    std::map<std::string, DWORD> m_names;
    PromptMessageBoxProc m_previousBox = nullptr;
};

} // namespace entrypages
