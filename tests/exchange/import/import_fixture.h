// A database of contacts and animals, a reader that delivers records written in the test,
// and the answers to the boxes and dialogs an import shows.
#pragma once

#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/import_options.h"
#include "exchange/import/importing_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/contacts/contact_fixture.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace importtest {

// Link and Find return this number for "no record", so compare a result with it before using it as
// a record number.
constexpr LONG N = 0x100000;
constexpr int kRegContacts = 0;
constexpr int kRegAnimals = 1;
// A plain text field of animals that nothing else depends on.
constexpr int kColour = kAnimalFieldTattoo;

// The database of the contact tests: contacts at position 0, animals at 1.
using CImportTestDoc = contacts::CContactTestDoc;

// One value of a test record: the link it describes (0: the record itself), the field, and
// its text (null: a value that is not set). Flags take "y" or "n".
struct TestValue {
    int link;
    int field;
    // The pointer is not owned and is read only when the record is delivered, so the text must
    // live until then; string literals do.
    const char* text;
};
using TestRecord = std::vector<TestValue>;

// A reader over records held in memory, on a small window of the shared controls.
class CTestReaderDlg : public CImportDlg {
public:
    // The options are the reader's own member, so a test can change m_options directly before the
    // run and the engine reads the change through m_pOptions.
    CTestReaderDlg(CDatabaseDoc* doc, int reg) : CImportDlg(doc, 0, nullptr)
    {
        m_pOptions = &m_options;
        m_nRegister = reg;
        m_bShowSummary = 0;
        m_bWarnAddAll = 0;
    }
    // Builds the window from a template in memory. It must exist before a CImportingDlg is made on
    // this reader, and as it is modeless, whoever opens it also has to destroy it.
    BOOL Open()
    {
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 200, t.cy = 80;
        auto item = [](DWORD id, int ordinal, DWORD style, const char* text, short y) {
            VlDialogItem i;
            i.id = id;
            i.classOrdinal = ordinal;
            i.style = WS_CHILD | WS_VISIBLE | style;
            i.text = text;
            i.x = 5, i.y = y, i.cx = 150, i.cy = 12;
            return i;
        };
        t.items = {item(IDC_IMPORT_AUTOMATIC, 0x80, 0x9 | WS_GROUP | WS_TABSTOP, "Automatic", 5),
                   item(IDC_IMPORT_MANUAL, 0x80, 0x9, "Manual", 20), item(IDOK, 0x80, 0x1, "&Import...", 40),
                   item(IDCANCEL, 0x80, 0, "Cancel", 58)};
        m_bModeless = TRUE;
        return CreateIndirect(VlBuildDialogTemplate(t));
    }

    // Only counts the call, so a test can check whether a run stored its options without anything
    // being saved.
    void StoreOptions() override { ++m_nStored; }
    CImportOptionsDlg* CreateOptionsDlg() override { return nullptr; }
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override { destination.Copy(source); }
    // Rewinds to the first record, so the same records can be read by a second pass. What it
    // returns is whatever the test put in m_strOpenError.
    CString OpenSource(const char*) override
    {
        m_nNext = 0;
        return m_strOpenError;
    }
    void CloseSource(const char*) override { ++m_nClosed; }
    // FALSE means either the end of the records or a failure, and only failed tells them apart. It
    // is left untouched on success, so the caller sets it beforehand.
    BOOL ReadNextRecord(int* failed) override
    {
        // Tested before the end of the records, so a failure can also follow the last one: with
        // two records and m_nFailAt 2, both are delivered and the third call fails. The position
        // does not move, so a further call fails again.
        if (m_nFailAt >= 0 && m_nNext == std::size_t(m_nFailAt)) {
            *failed = 1;
            return FALSE;
        }
        if (m_nNext >= m_records.size()) {
            *failed = 0;
            return FALSE;
        }
        // The user presses Cancel while this record is being imported.
        if (m_nCancelAt >= 0 && m_nNext == std::size_t(m_nCancelAt) && m_pImporting)
            m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        CRecordRegister* reg = m_pDoc->GetRegister(m_nRegister);
        for (const TestValue& v : m_records[m_nNext]) {
            const CFieldTable* table = reg->m_pFieldTable;
            // A linked value's field id belongs to the record type the link points to. For the
            // breeder's forenames, the link is looked up in the animal table and the value is
            // created from the contact table.
            if (v.link != 0) {
                const CFieldTable::LinkDef* link = table->FindLinkByField(v.link);
                table = m_pDoc->GetRegister(link ? link->targetRegister : -1)->m_pFieldTable;
            }
            CFieldValue* value = table->CreateFieldValue(v.field);
            // With a null text the value is still added below, just as it was created, so the
            // import meets a field that is present but not set. A value that is neither text nor
            // flag is added as created too, whatever its text.
            if (v.text) {
                if (auto* text = dynamic_cast<CTextFieldValue*>(value))
                    text->SetTextValue(v.text);
                else if (auto* flag = dynamic_cast<CFlagFieldValue*>(value)) {
                    // Only the first letter counts, and in lower case: "yes" sets 1, "Y" sets 0.
                    flag->SetFlag(v.text[0] == 'y' ? 1 : 0);
                }
            }
            // The register passed is the run's own even for a linked value; the link field says
            // where the value belongs.
            AddImportValue(reg, value, v.link);
        }
        ++m_nNext;
        return TRUE;
    }

    CImportOptions m_options;
    std::vector<TestRecord> m_records;
    std::size_t m_nNext = 0;
    // Index of the read that fails, counted from 0; -1 for none.
    int m_nFailAt = -1;
    // Index of the record during whose reading Cancel is pressed; -1 for none. The press is
    // posted, not sent, so this record is still delivered and the engine sees Cancel when it next
    // handles messages.
    int m_nCancelAt = -1;
    CString m_strOpenError;
    int m_nStored = 0;
    int m_nClosed = 0;
};

// Answers the program's message boxes (recording their texts) and the clash dialog.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A function static, so the registration happens once per process however many tests run.
        static const bool registered = [] {
            InstallDefaultVocabulary();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set, as a path cannot be built from a null pointer.
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "import";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_doc = std::make_unique<CImportTestDoc>();
        // The low four bits of the type hold the button set: MB_YESNO with MB_ICONQUESTION is
        // 0x24, which masks to 4, MB_YESNO. Without a queued answer such questions get No and
        // other boxes OK.
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            return Answer(text ? text : "", (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK);
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            // The program's own message box is a dialog too. It is answered from the same queue as
            // the system boxes and returns early, so it uses up no dialog step and is not counted
            // in dialogs.
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
                dialog->EndDialog(Answer(box->m_strText.GetString(), IDCANCEL));
                return;
            }
            dialogs.emplace_back(dialog->GetRuntimeClass() ? "dialog" : "");
            if (!dialogSteps.empty()) {
                auto step = dialogSteps.front();
                // Removed before it runs, because a step may itself open a dialog, which must then
                // get the next step and not this one again.
                dialogSteps.pop_front();
                step(dialog);
                return;
            }
            // A dialog no step was queued for is cancelled, so it cannot leave the test waiting
            // for a user.
            dialog->EndDialog(IDCANCEL);
        });
    }
    void TearDown() override
    {
        // The engine goes before the reader it was built on, and the document last, since the
        // reader works on it. The hooks capture this fixture, so they are put back before it goes
        // away.
        m_engine.reset();
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
        m_doc.reset();
        unsetenv("TEMP");
    }
    int Answer(const std::string& text, int fallback)
    {
        boxes.push_back(text);
        // Kept in step with boxes: entry i belongs to box i.
        listsHeldAtBox.push_back(m_doc && m_doc->IsRedrawDeferred());
        if (boxAnswers.empty())
            return fallback;
        const int a = boxAnswers.front();
        boxAnswers.pop_front();
        return a;
    }

    // One pass as the run starts it: the reader's first record delivered, inside a change
    // transaction.
    void StartPass(int reg, std::vector<TestRecord> records, BOOL automatic = FALSE)
    {
        // The ASSERT lines here leave only this function, not the test that called it. At least
        // one record is needed, as the first is read at once.
        m_dlg = std::make_unique<CTestReaderDlg>(m_doc.get(), reg);
        ASSERT_TRUE(m_dlg->Open());
        m_dlg->m_records = std::move(records);
        m_dlg->m_bAutomatic = automatic;
        // Left open for the test's own ImportRecord calls; EndPass closes it.
        m_doc->BeginChanges(1);
        m_engine = std::make_unique<CImportingDlg>(m_dlg.get());
        ASSERT_TRUE(m_engine->GetSafeHwnd());
        m_dlg->OpenSource(nullptr);
        int failed = 0;
        ASSERT_TRUE(m_dlg->ReadNextRecord(&failed));
        m_engine->ShowCurrentRecord();
    }
    void EndPass(BOOL commit = TRUE)
    {
        m_engine.reset();
        m_doc->CommitChanges(commit, nullptr);
        // Only the window goes; the reader object stays until TearDown, so its counters can still
        // be checked after the pass.
        m_dlg->DestroyWindow();
    }
    CRecordRegister& Contacts() { return m_doc->m_contacts; }
    CRecordRegister& Animals() { return m_doc->m_animals; }

    DWORD AddContact(const char* surname, const char* forenames = nullptr, const char* title = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldSurname, surname);
        if (forenames)
            r->SetTextField(kContactFieldForenames, forenames);
        if (title)
            r->SetTextField(kContactFieldTitle, title);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Contacts().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    DWORD AddAnimal(const char* name, const std::function<void(CRecord&)>& more = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        // Runs before the change is applied, so the extra fields go in together with the name.
        if (more)
            more(*r);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Gives "-" for a missing record as well as for a field that is not set, which keeps both
    // apart from an empty text.
    std::string Text(CRecordRegister& reg, LONG n, int field)
    {
        CRecord* r = reg.GetRecord(n);
        return !r || r->IsFieldNotSet(field) ? "-" : r->GetTextOr(field, "").GetString();
    }
    LONG Link(CRecordRegister& reg, LONG n, int field)
    {
        CRecord* r = reg.GetRecord(n);
        const CFieldValue* v = r ? r->PeekField(field) : nullptr;
        return v && v->IsSet() ? LONG(v->GetValueWord()) : N;
    }
    // The record of that name (field 15 for animals, the surname for contacts); N for none.
    LONG Find(CRecordRegister& reg, int field, const char* text)
    {
        // The last match wins: if records 3 and 7 both hold the text, the result is 7. Searching
        // for "-" finds records whose field is not set.
        LONG found = N;
        for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
            if (Text(reg, n, field) == text)
                found = n;
        return found;
    }
    LONG Count(CRecordRegister& reg)
    {
        LONG count = 0;
        for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
            ++count;
        return count;
    }
    // The clash dialog answered with a choice (2 to 6) and "Same for all".
    void AnswerClash(int choice, BOOL sameForAll = FALSE)
    {
        // Queue one for each clash expected, before the dialog opens. Choice 2 is the first
        // button, so 5 selects the button at offset 3, overwrite.
        dialogSteps.push_back([choice, sameForAll](CDialog* d) {
            d->CheckRadioButton(IDC_CLASH_FIRST_CHOICE, IDC_CLASH_EXAMINE, IDC_CLASH_FIRST_CHOICE + choice - 2);
            // CheckRadioButton moves the mark without notifying the dialog, so the click is sent
            // as well; the dialog enables or disables "Same for all" by it.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLASH_FIRST_CHOICE + choice - 2, BN_CLICKED), 0);
            d->CheckDlgButton(IDC_CLASH_SAME_FOR_ALL, sameForAll ? BST_CHECKED : BST_UNCHECKED);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    }

    std::unique_ptr<CImportTestDoc> m_doc;
    std::unique_ptr<CTestReaderDlg> m_dlg;
    std::unique_ptr<CImportingDlg> m_engine;
    std::vector<std::string> boxes;
    // For each box, whether the record lists behind it were held back from repainting.
    std::vector<bool> listsHeldAtBox;
    std::deque<int> boxAnswers;
    // One entry for each dialog other than a message box; the text does not identify it, so the
    // size is what tells.
    std::vector<std::string> dialogs;
    std::deque<std::function<void(CDialog*)>> dialogSteps;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

} // namespace importtest
