// The lists the main database keeps in its file besides its records: the four every
// database has and the thirteen standard lists of its own, each read and written back
// whole, in files of the current body and of the oldest one.
#include "app_fixture.h"

#include "database/document/document_lists.h"
#include "database/formats/field_format_list.h"
#include "lists/items/name_only/contact_titles.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/title_highlight_style.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/main_database_doc.h"
#include "tests/core/archive_bytes.h"
#include "ui/preferences/pref_pages.h"
#include "ui/preferences/preferences.h"
#include "values/formats/field_formats.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

namespace {

using apptest::StartedApp;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A list's items as name -> (settings, picture).
std::map<std::string, std::pair<std::string, LONG>> Items(const CNamedItemList& list)
{
    std::map<std::string, std::pair<std::string, LONG>> items;
    CString name, settings;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, settings);
        items[name.GetString()] = {settings.GetString(), list.GetPicture(name)};
    }
    return items;
}

class MainDatabaseLists : public StartedApp { };

TEST_F(MainDatabaseLists, TheMainDatabaseHoldsSeventeenListsInTheOrderOfItsFiles)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    const char* const kinds[] = {"Label Sheet Types", "Printer/Paper Configurations", "Text Styles",
                                 // The highlight styles' words are expanded once, when first asked for.
                                 TitleHighlightPluralName().GetString(), "Expense Types", "Income Types",
                                 "Vaccination Types", TaxIsVAT ? "VAT Codes" : "Tax Codes", "Registering Bodies",
                                 ContactTitlePluralName().GetString(), "Placings", "Class Types", "Kinds of Show", "Show Statuses",
                                 "Formats", "Formats", "Formats"};
    ASSERT_EQ(doc->GetDocItemListCount(), 17);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc->GetDocItemList(i)->m_strPluralName, kinds[i]);
        EXPECT_EQ(doc->GetDocItemList(i)->m_pOwner, doc);
    }
    // A body of the oldest version holds the four lists of every database and the first
    // five of the main database's own.
    EXPECT_EQ(doc->m_nVersion0ListCount, 9);
    // The three Format lists: phone, address, text pedigree decoding.
    const int categories[] = {FIELD_FORMAT_PHONE, FIELD_FORMAT_ADDRESS, FIELD_FORMAT_TEXT_PEDIGREE};
    for (int i = 0; i < 3; ++i) {
        auto* formats = dynamic_cast<CFieldFormatList*>(doc->GetDocItemList(14 + i));
        ASSERT_NE(formats, nullptr);
        EXPECT_EQ(formats->m_nCategory, categories[i]);
    }
    // The contact's format fields find their lists; the fields beside them none.
    EXPECT_EQ(doc->GetFormatListForField(370), nullptr);
    EXPECT_EQ(doc->GetFormatListForField(371), doc->GetDocItemList(15));
    for (int field : {372, 373, 374})
        EXPECT_EQ(doc->GetFormatListForField(field), doc->GetDocItemList(14)) << field;
    EXPECT_EQ(doc->GetFormatListForField(375), nullptr);
}

TEST_F(MainDatabaseLists, EveryListAFileHoldsIsReadAndWrittenBackUnchanged)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_EQ(doc->GetDocItemListCount(), 17);
    // An item of the user's own in every list, in whatever form its kind keeps it; a
    // list whose kind the program does not read yet keeps its items' bytes all the same.
    for (int i = 0; i < 17; ++i) {
        const std::string n = std::to_string(i);
        doc->GetDocItemList(i)->SetAt(("Own " + n).c_str(), ("settings of list " + n).c_str(), i);
    }
    CFieldFormat edited;
    edited.SetText("Street1-*-1\nTownOrCity-*-1");
    doc->GetDocItemList(15)->SetAt("USA-3line", edited.ToString(), FIELD_FORMAT_NUMBER);

    const std::string path = Path("Lists.hdf");
    fileAnswers.push_back(path);
    doc->OnFileSaveAs();
    ASSERT_TRUE(std::filesystem::exists(path));

    CMainDatabaseDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    ASSERT_EQ(reopened.GetDocItemListCount(), 17);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Items(*reopened.GetDocItemList(i)), Items(*doc->GetDocItemList(i)));
    }
    // The user's edit of a built-in format stays.
    CString settings;
    ASSERT_TRUE(reopened.GetDocItemList(15)->Lookup("USA-3line", settings));
    EXPECT_EQ(settings, edited.ToString());

    // Written again by the document that read it, nothing is lost at the next save.
    const std::string again = Path("Again.hdf");
    ASSERT_TRUE(reopened.OnSaveDocument(again.c_str()));
    CMainDatabaseDoc third;
    third.SetSourceMode(TRUE);
    ASSERT_TRUE(third.OnOpenDocument(again.c_str()));
    ASSERT_EQ(third.GetDocItemListCount(), 17);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Items(*third.GetDocItemList(i)), Items(*doc->GetDocItemList(i)));
    }
}

TEST_F(MainDatabaseLists, ANewDatabaseHasTheBuiltInFormatsAndADamagedOneIsMadeAgain)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    CDocItemList& phone = *doc->GetDocItemList(14);
    CDocItemList& address = *doc->GetDocItemList(15);
    // "Not Used" and the ten address layouts; "Not Used" and the eight phone layouts.
    EXPECT_EQ(address.GetCount(), 11);
    EXPECT_EQ(phone.GetCount(), 9);
    CString settings;
    ASSERT_TRUE(address.Lookup("UK-4line", settings));
    CFieldFormat format;
    ASSERT_TRUE(format.LoadFromString(settings));
    EXPECT_EQ(format.m_strDefinition, "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0");
    EXPECT_EQ(format.m_strExample, "123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD");
    EXPECT_EQ(address.GetPicture("UK-4line"), FIELD_FORMAT_NUMBER);
    ASSERT_TRUE(phone.Lookup("Area Exchg Num", settings));
    ASSERT_TRUE(format.LoadFromString(settings));
    EXPECT_EQ(format.m_strDefinition, "Area/#/1 Num1/#/1 Num2/*/1");

    // A damaged built-in item is made again when the database is opened.
    address.SetAt("UK-4line", "not a format", FIELD_FORMAT_NUMBER);
    const std::string path = Path("Damaged.hdf");
    fileAnswers.push_back(path);
    doc->OnFileSaveAs();
    CMainDatabaseDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(reopened.GetDocItemList(15)->Lookup("UK-4line", settings));
    ASSERT_TRUE(format.LoadFromString(settings));
    EXPECT_EQ(format.m_strExample, "123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD");

    // The built-in names may be neither deleted, renamed nor edited.
    CStringArray fixed;
    reopened.GetDocItemList(14)->GetReadOnlyItemNames(fixed);
    ASSERT_EQ(fixed.GetSize(), 9);
    EXPECT_EQ(fixed[0], "Not Used");
    EXPECT_EQ(fixed[8], "Country Area Exchg Num");
}

// The list in the form of the oldest files: the pairs of name and settings only.
std::string OldList(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string b;
    b += char(items.size() & 0xFF);
    b += char(items.size() >> 8);
    for (const auto& [name, settings] : items) {
        b += char(name.size());
        b += name;
        b += char(settings.size());
        b += settings;
    }
    return b;
}

TEST_F(MainDatabaseLists, AFileOfTheOldestBodyHoldsNineListsWithoutACount)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    // The accounting settings of the current header stand at the same place in every
    // version's header.
    const std::string saved = Path("Now.hdf");
    fileAnswers.push_back(saved);
    doc->OnFileSaveAs();
    const std::string current = FileBytes(saved);
    ASSERT_GT(current.size(), 25u);
    const std::string accounting = current.substr(16, 9);

    // Header of version 0: magic, version, the species word, the accounting settings.
    std::string file = std::string("\x13\xFD\x00\x00\x07vivezud", 12) + accounting;
    // Body of version 0: marker, version, then nine lists and no count.
    file += std::string("\x0C\xFD\x00\x00", 4);
    for (int i = 0; i < 9; ++i) {
        if (i == 4)
            file += OldList({{"Feed", "a"}, {"Vet bills", "b"}});
        else if (i == 8)
            file += OldList({{"Kennel Club", "kc"}});
        else
            file += OldList({});
    }
    for (int n = 0; n < doc->GetRegisterCount(); ++n) {
        const std::vector<BYTE> reg = SaveToBytes([&](CArchive& ar) { doc->GetRegister(n)->Serialize(ar); });
        file.append(reg.begin(), reg.end());
    }
    file += std::string("\x00\x00", 2); // no autocompletion terms
    const std::string path = Path("Oldest.hdf");
    std::ofstream(path, std::ios::binary) << file;

    // Read for another purpose: as it stands, without the rebuild of an old file.
    CMainDatabaseDoc source;
    source.SetSourceMode(TRUE);
    ASSERT_TRUE(source.OnOpenDocument(path.c_str()));
    CString settings;
    EXPECT_EQ(source.GetDocItemList(4)->GetCount(), 2);
    EXPECT_TRUE(source.GetDocItemList(4)->Lookup("Vet bills", settings));
    EXPECT_EQ(settings, "b");
    ASSERT_TRUE(source.GetDocItemList(8)->Lookup("Kennel Club", settings));
    EXPECT_EQ(settings, "kc");
    EXPECT_EQ(source.GetDocItemList(9)->GetCount(), 0) << "the later lists are not in such a file";
    EXPECT_EQ(source.CountAllRecords(), 0);
}

TEST_F(MainDatabaseLists, ConfigureHighlightStylesOrganisesTheDatabasesStyles)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    // Start-up offers the tip of the day once the program waits: it is closed first.
    bool tipClosed = false;
    auto previous = VlSetModalDialogHook([&](CDialog* d) {
        tipClosed = true;
        d->EndDialog(IDCANCEL);
    });
    VlPumpMessagesUntil([&] { return tipClosed; });
    VlSetModalDialogHook(previous);
    doc->SetModifiedFlag(FALSE);
    for (const int button : {IDCANCEL, IDOK}) {
        VlDialogScript script;
        std::string caption;
        std::function<void(CDialog*)> step = [&](CDialog* d) {
            auto* organiser = dynamic_cast<CListEditorDlg*>(d);
            if (!organiser) {
                // Start-up's tip of the day may open first: closed, the organiser comes next.
                d->EndDialog(IDCANCEL);
                script.OnDialog(step);
                return;
            }
            CString text;
            d->GetWindowText(text);
            caption = text.GetString();
            // "Grand" is the database's own style, which may be deleted.
            organiser->m_list.SetCurSel(organiser->m_list.FindStringExact(-1, "Grand"));
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                           LPARAM(organiser->m_list.GetSafeHwnd()));
            vl::testing::Click(d, IDC_LIST_EDITOR_DELETE);
            vl::testing::Click(d, button);
        };
        script.OnDialog(step);
        doc->GetTitleHighlightStyles().SetAt("Grand", "Bold", 55);
        Frame()->SendMessage(WM_COMMAND, 35200, 0);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_EQ(caption, std::string("Configure ") + TitleHighlightPluralName().GetString());
        CString settings;
        EXPECT_EQ(doc->GetTitleHighlightStyles().Lookup("Grand", settings), button == IDCANCEL);
        EXPECT_EQ(doc->IsModified(), button == IDOK);
    }
}

// The vaccination types and the four show lists of a new database: their standard names,
// the Configure menu's organisers, and Reset Configuration Data bringing the names back.
TEST_F(MainDatabaseLists, TheVaccinationTypesAndTheShowListsOfANewDatabase)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    // Start-up's tip of the day is closed first.
    auto previous = VlSetModalDialogHook([](CDialog* d) { d->EndDialog(IDCANCEL); });
    VlPumpPendingMessages();
    VlSetModalDialogHook(previous);
    const struct {
        CStandardItemList* list;
        int category;
        UINT configure, reset;
        const char* caption;
        int count;
        const char* standard;
    } cases[] = {
        {doc->m_pVaccinationTypes, 18, 35193, 35136, "Configure Vaccination Types", 3, "Bacterial Podermatitis"},
        {doc->m_pPlacings, 22, 35195, 35149, "Configure Placings", 12, "unplaced"},
        {doc->m_pClassTypes, 25, 35196, 35035, "Configure Class Types", 11, "Household Pet"},
        {doc->m_pKindsOfShow, 24, 35197, 35161, "Configure Kinds of Show", 7, "National"},
        {doc->m_pShowStatuses, 23, 35198, 35162, "Configure Show Statuses", 5, "Sanction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(c.list, nullptr);
        EXPECT_EQ(c.list->GetCount(), c.count);
        CString settings;
        EXPECT_TRUE(c.list->Lookup(c.standard, settings));
        EXPECT_EQ(doc->GetConfigDataItem(c.category), c.list);

        std::string caption;
        int shown = -1;
        {
            VlDialogScript script;
            script.OnDialog([&](CDialog* d) {
                auto* organiser = dynamic_cast<CListEditorDlg*>(d);
                ASSERT_NE(organiser, nullptr);
                CString text;
                d->GetWindowText(text);
                caption = text.GetString();
                shown = organiser->m_list.GetCount();
                vl::testing::Click(d, IDCANCEL);
            });
            Frame()->SendMessage(WM_COMMAND, c.configure, 0);
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        }
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(shown, c.count);

        // A list the user made their own, reset.
        c.list->RemoveAll();
        c.list->SetAt("Own", "a1,1,a", -1);
        {
            VlDialogScript script;
            script.OnDialog([](CDialog* d) { d->EndDialog(IDYES); });
            Frame()->SendMessage(WM_COMMAND, c.reset, 0);
            EXPECT_TRUE(script.Done());
        }
        EXPECT_EQ(c.list->GetCount(), c.count);
        EXPECT_FALSE(c.list->Lookup("Own", settings));
    }
}

TEST_F(MainDatabaseLists, ConfigurePrinterPaperConfigurationsOrganisesTheDatabasesConfigurations)
{
    // The organiser of the kind, as the printing subsystem gives it at start-up.
    DocItemKindSteps steps;
    steps.createEditor = [](CWnd* parent, CObject* context) -> CListEditorDlg* {
        auto* doc = dynamic_cast<CDatabaseDoc*>(context);
        if (!doc)
            return nullptr;
        auto* dialog = new CDocListEditorDlg(context, kListEditorTemplate, parent, 0);
        dialog->TakeKind(doc->GetPrinterPaperConfigs(), nullptr, "");
        return dialog;
    };
    SetDocItemKindSteps(DocItemListKind::PrinterPaperConfigs, steps);
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> captions;
    auto previous = VlSetModalDialogHook([&](CDialog* d) {
        if (dynamic_cast<CListEditorDlg*>(d)) {
            CString text;
            d->GetWindowText(text);
            captions.emplace_back(text.GetString());
        }
        d->EndDialog(IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, 33121, 0);
    VlSetModalDialogHook(previous);
    SetDocItemKindSteps(DocItemListKind::PrinterPaperConfigs, DocItemKindSteps());
    EXPECT_EQ(captions, (std::vector<std::string>{"Configure Printer/Paper Configurations"}));
}

} // namespace

namespace {

// Configure > Preferences opens the preferences sheet, where the logo that forms print is
// chosen.
TEST_F(MainDatabaseLists, ConfigurePreferencesOpensThePreferencesSheet)
{
    ASSERT_TRUE(Start());
    std::vector<std::string> captions;
    auto previous = VlSetModalDialogHook([&](CDialog* d) {
        if (auto* sheet = dynamic_cast<CPrefSettingsSheet*>(d)) {
            CString text;
            sheet->GetWindowText(text);
            captions.emplace_back(text.GetString());
        }
        d->EndDialog(IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, 33120, 0);
    VlSetModalDialogHook(previous);
    EXPECT_EQ(captions, (std::vector<std::string>{"Preferences"}));
}

} // namespace
