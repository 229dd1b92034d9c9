// What every importer does when the file chosen is no ordinary file: a pipe (which nobody
// writes to, so that opening it for reading would wait for ever), a device that never ends
// (/dev/zero) and a link to one. Each import is refused at once, before anything is read,
// with the message that names the file and says what it is, and the database is left as
// it was.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "exchange/import/database/import_database_dlg.h"
#include "exchange/import/gedcom/gedcom_import_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/marrowin/import_marrowin_dlg.h"
#include "exchange/import/pedigree_text/text_pedigree_import_dlg.h"
#include "exchange/import/text/text_import_dlg.h"
#include "exchange/import/xml/xml_import_dlg.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SpecialFileImport : public ::testing::Test {
public:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            InstallRegisterPartsPersistence();
            InstallImportLayoutLists();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
            SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "special-files" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text ? text : "");
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog))
                boxes.emplace_back(box->m_strText.GetString());
            dialog->EndDialog(IDOK);
        });
        m_doc = std::make_unique<CMainDatabaseDoc>();
        m_doc->CreateStandardIndexes();
        // The text import reads through a layout: one column, the name.
        CImportLayout layout;
        layout.m_importFields.Add("+;15;0;1;1;0,,");
        CRegisterItemLists::Of(m_doc->GetMainRegister(kRegAnimal))
            .GetList(CRegisterItemLists::ImportLayouts)
            .SetAt("Names", layout.GetSettingsString(), layout.m_nPicture);
    }
    void TearDown() override
    {
        m_doc.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
    }

    // Runs one import dialog over the file, in automatic mode, as "&Import..." does.
    template <typename Dialog>
    int Run(Dialog& dialog, UINT templateId, const std::string& path, const std::function<void()>& more = nullptr)
    {
        dialog.m_bModeless = TRUE;
        EXPECT_TRUE(dialog.Create(templateId, nullptr));
        dialog.m_options.m_strFileName = path.c_str();
        if (more)
            more();
        dialog.m_bAutomatic = TRUE;
        dialog.m_bShowSummary = 0;
        dialog.m_bWarnAddAll = 0;
        dialog.UpdateData(FALSE);
        // Only the import is timed: filling a dialog of hundreds of fields is no part of it
        // and takes seconds of its own under a sanitizer on a busy machine.
        const auto start = std::chrono::steady_clock::now();
        dialog.RunImport();
        m_importSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int result = dialog.m_nLastRunResult;
        dialog.DestroyWindow();
        return result;
    }

    LONG Records() const
    {
        LONG count = 0;
        for (int i = 0; i < m_doc->GetRegisterCount(); ++i)
            count += m_doc->GetRegister(i)->m_allocated.CountBits();
        return count;
    }

    fs::path m_root;
    double m_importSeconds = 0;
    std::unique_ptr<CMainDatabaseDoc> m_doc;
    std::vector<std::string> boxes;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

struct Importer {
    const char* name;
    // The extension the chosen file has (the Marrowin import reads the files beside the one
    // chosen by their extensions).
    const char* extension;
    std::function<int(SpecialFileImport&, const std::string&)> run;
};

TEST_F(SpecialFileImport, APipeOrADeviceIsRefusedAtOnceWithItsMessage)
{
    // Each importer as its command opens it, pointed at the special file.
    const std::vector<Importer> importers = {
        {"text file (CSV)", "csv",
         [](SpecialFileImport& t, const std::string& path) {
             CTextImportDlg dialog(t.m_doc.get(), IDD_IMPORT_TEXT, kRegAnimal, nullptr);
             return t.Run(dialog, IDD_IMPORT_TEXT, path, [&] {
                 dialog.m_options.m_strLayoutName = "Names";
                 dialog.m_options.m_bFromClipboard = 0;
             });
         }},
        {"GEDCOM", "ged",
         [](SpecialFileImport& t, const std::string& path) {
             CImportGedcomDlg dialog(t.m_doc.get(), nullptr);
             return t.Run(dialog, IDD_IMPORT_GEDCOM, path);
         }},
        {"XML", "xml",
         [](SpecialFileImport& t, const std::string& path) {
             CImportZEDEDlg dialog(t.m_doc.get());
             return t.Run(dialog, IDD_XML_IMPORT, path);
         }},
        {"text pedigree", "txt",
         [](SpecialFileImport& t, const std::string& path) {
             CImportTextPedigreeDlg dialog(t.m_doc.get(), nullptr);
             return t.Run(dialog, IDD_IMPORT_TEXT_PEDIGREE, path, [&] { dialog.m_options.m_bFromClipboard = 0; });
         }},
        {"Marrowin 4", "mwd",
         [](SpecialFileImport& t, const std::string& path) {
             CImportMarrowinDlg dialog(t.m_doc.get());
             return t.Run(dialog, IDD_IMPORT_MARROWIN, path);
         }},
        {"another database", "vdb",
         [](SpecialFileImport& t, const std::string& path) {
             CImportDatabaseDlg dialog(t.m_doc.get());
             return t.Run(dialog, IDD_IMPORT_DATABASE, path,
                          [&] { dialog.m_options.m_nRecordTypes = (1u << kRegAnimal) | (1u << kRegContact); });
         }},
    };
    for (const Importer& importer : importers) {
        // A pipe nobody writes to, /dev/zero itself, and a link to it under a name of the
        // importer's own kind.
        const std::string pipe = (m_root / (std::string("pipe.") + importer.extension)).string();
        const std::string link = (m_root / (std::string("zero.") + importer.extension)).string();
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", link);
        const struct {
            std::string path;
            const char* what;
        } files[] = {{pipe, "a pipe"}, {"/dev/zero", "a device"}, {link, "a device"}};
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(importer.name) + " on " + file.path);
            boxes.clear();
            const int result = importer.run(*this, file.path);
            // Reading either would not end: a generous bound tells that from an answer.
            EXPECT_LT(m_importSeconds, 30.0);
            EXPECT_NE(result, 1);
            ASSERT_EQ(boxes.size(), 1u);
            // "Failed to open file ..." (the database import names its kind of file).
            EXPECT_EQ(boxes[0].rfind("Failed to open ", 0), 0u) << boxes[0];
            EXPECT_NE(boxes[0].find("file " + file.path +
                                    " for read access.\n\nOnly an ordinary file can be read, "
                                    "and this is " +
                                    file.what + "."),
                      std::string::npos)
                << boxes[0];
            EXPECT_EQ(Records(), 0);
        }
        fs::remove(pipe);
        fs::remove(link);
    }
}

} // namespace
