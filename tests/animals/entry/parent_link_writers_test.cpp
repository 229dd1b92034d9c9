// The paths that write an animal's father or mother link, as the user takes them: the
// entry sheet, the compact entry, Delete with Replace Link from the animal list (Delete
// Record, Delete Records of the current record, and Delete in a litter's list of mates),
// Find + Replace on the dam, Add Litter, and Cancel on a sheet whose parents were changed
// (the text import is tested beside the importer, which sits above this folder), at the
// program's own inbreeding preferences. After each the animal's pedigree and
// inbreeding read as the entry sheet leaves them, and again after the database is saved and opened. Replace Link offers
// only the animals the link's own selector would offer, and a choice that cannot be taken is refused with its reason,
// the link kept.
#include "animals/animal_services.h"
#include "animals/entry/animal_compact_dlg.h"
#include "animals/entry/animal_record_sheet.h"
#include "animals/litter/add_litter_dlg.h"
#include "animals/litter/litter_mates_dlg.h"
#include "database/document/doc_settings.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/msgloop.h"
#include "records/common/bulk_edit_dialogs.h"
#include "records/common/record_list_sub_dlg.h"
#include "records/common/record_scope.h"
#include "records/common/select_record_dlg.h"
#include "records/listview/link_replace_editor.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "store/indexes/record_index.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"
#include "tests/animals/entry/animal_entry_fixture.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/tab_container.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace animalentry;

namespace {

constexpr DWORD kNone = 0x100000;

// The database the program opens: with the settings it keeps beside its file.
class CYearDoc : public CAnimalEntryDoc {
public:
    CYearDoc() { m_pSettings = std::make_unique<CDocSettings>(); }
};

// What the pedigree header, the descendants list and Inbreeding Analysis show of an animal.
struct Pedigree {
    DWORD storedFather = kNone, storedMother = kNone; // the record's own fields
    DWORD father = kNone, mother = kNone;             // the sire/dam table the walks read
    double inbreeding = -1;
    int ancestors = -1, common = -1;
    bool childOfMother = false; // the mother's offspring list names the animal
};

DWORD LinkOf(CRecord* record, int field)
{
    const CFieldValue* value = record ? record->PeekField(field) : nullptr;
    return value && value->IsSet() ? value->GetValueWord() : kNone;
}

Pedigree ReadPedigree(CRecordRegister& reg, DWORD animal)
{
    Pedigree p;
    CRecord* record = reg.GetRecord(LONG(animal));
    p.storedFather = LinkOf(record, kAnimalFieldFather);
    p.storedMother = LinkOf(record, kAnimalFieldMother);
    CLinkageTable* table = GetAnimalLinkageTable(&reg);
    if (!table)
        return p;
    p.father = table->GetFather(animal);
    p.mother = table->GetMother(animal);
    CCoefficientResult result;
    if (ComputeAnimalInbreeding(&reg, animal, InbreedingGens, InbreedingOptimization, result))
        p.inbreeding = result.m_coefficient;
    CRecordBitset all, common;
    p.ancestors = CollectAncestorsInto(&reg, animal, kNone, kNone, InbreedingGens, all);
    p.common = CollectCommonAncestorsInto(&reg, animal, kNone, kNone, InbreedingGens, common);
    if (p.mother < kNone) {
        CRecordNumberArray offspring;
        CollectOffspring(offspring, &reg, p.mother);
        for (DWORD i = 0; i < offspring.GetCount(); ++i)
            p.childOfMother = p.childOfMother || offspring.GetAt(i) == animal;
    }
    return p;
}

class ParentLinkWriters : public AnimalEntryTest {
public:
    void SetUp() override
    {
        AnimalEntryTest::SetUp();
        // As the program's start-up installs it.
        static const bool installed = [] {
            InstallLinkReplaceEditor();
            return true;
        }();
        (void)installed;
        m_doc = std::make_unique<CYearDoc>();
        // The inbreeding preferences as the program ships them: ten generations, method 4.
        m_savedGenerations = InbreedingGens;
        m_savedMethod = InbreedingOptimization;
        InbreedingGens = 10;
        InbreedingOptimization = 4;
        if (m_deep) {
            // Five generations above Ember: Daisy Chain's dam Clover and Sam's sire Birch are
            // both out of Aster, whose sire Pike and dam Quince are both by Rowan.
            m_rowan = Add("Rowan", kSexMale);
            m_pike = Add("Pike", kSexMale, m_rowan);
            m_quince = Add("Quince", kSexFemale, m_rowan);
            m_aster = Add("Aster", kSexFemale, m_pike, m_quince);
            m_birch = Add("Birch", kSexMale, kNone, m_aster);
            m_clover = Add("Clover", kSexFemale, kNone, m_aster);
            m_daisy = Add("Daisy Chain", kSexFemale, kNone, m_clover);
            m_sam = Add("Sam", kSexMale, m_birch);
        } else {
            // Daisy Chain is the dam of Sam; Ember is by Sam out of Bella Star, and Kit is
            // Ember's daughter. Rex and Fern stand apart.
            m_daisy = Add("Daisy Chain", kSexFemale);
            m_sam = Add("Sam", kSexMale, kNone, m_daisy);
        }
        m_bella = Add("Bella Star", kSexFemale);
        m_ember = Add("Ember", kSexFemale, m_sam, m_bella);
        m_kit = Add("Kit", kSexFemale, kNone, m_ember);
        m_rex = Add("Rex", kSexMale);
        m_fern = Add("Fern", kSexFemale);
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        m_container.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_parent, 100));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        CTabPage* page = m_container.AddPage(0, "Animals", RUNTIME_CLASS(CRecordListView), &context);
        ASSERT_NE(page, nullptr);
        m_view = dynamic_cast<CRecordListView*>(page->m_pWnd);
        ASSERT_NE(m_view, nullptr);
        m_view->SetListRegister(&m_doc->m_animals);
        m_view->OnInitialUpdate();
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        InbreedingGens = m_savedGenerations;
        InbreedingOptimization = m_savedMethod;
        AnimalEntryTest::TearDown();
    }

    DWORD Add(const char* name, LONG sex, DWORD father = kNone, DWORD mother = kNone, DateValue born = DateValue())
    {
        m_doc->BeginChanges(0);
        CRecord* r = m_doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (born.IsGiven())
            r->SetDate(kAnimalFieldDateOfBirth, born);
        if (father < kNone)
            r->SetLink(kAnimalFieldFather, father);
        if (mother < kNone)
            r->SetLink(kAnimalFieldMother, mother);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_animals.FinishNewRecord(r, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }

    CRecordRegister& Animals() { return m_doc->m_animals; }
    static void CloseIfOpen(CDialog& d)
    {
        if (d.GetSafeHwnd() && d.ContinueModal()) {
            ADD_FAILURE() << "the window stayed open; last box: " << (Boxes().empty() ? "" : Boxes().back().text);
            d.EndDialog(IDCANCEL);
        }
    }
    DWORD Find(const char* name)
    {
        CRecordRegister& reg = m_doc->m_animals;
        for (LONG n = reg.m_allocated.FindNext(0); n < LONG(kNone); n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == name)
                return DWORD(n);
        return kNone;
    }

    // The list's current row moved to the animal, as the user's typing in the quick search
    // moves it.
    void Select(DWORD animal)
    {
        CString name;
        m_doc->m_animals.GetRecordName(name, LONG(animal));
        m_view->m_quickSearch.SetWindowText(name);
        VlPumpPendingMessages();
        ASSERT_EQ(DWORD(m_view->GetSelectedRecord()), animal) << name.GetString();
    }

    // The list's Update command on the animal; the step works the window it opens and
    // closes it.
    void UpdateThroughWindow(DWORD animal, DWORD flags, const std::function<void(CDialog&)>& step)
    {
        Select(animal);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            step(*d);
            if (d->GetSafeHwnd() && d->ContinueModal()) {
                ADD_FAILURE() << "the entry window stayed open";
                d->EndDialog(IDCANCEL);
            }
        });
        m_view->UpdateRecord(flags);
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    }
    // The mother chosen on the sheet's Ancestors page, as a choice from the slot's list.
    static void ChooseMotherOnSheet(CDialog& d, DWORD mother)
    {
        auto* sheet = dynamic_cast<CAnimalRecordSheet*>(&d);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(&sheet->m_ancestorsPage);
        VlPumpPendingMessages();
        sheet->m_ancestorsPage.m_slots[1].SetRecord(mother);
    }

    // The list's Delete command on the animal: Yes to removing it and to replacing its
    // links; the step works the Replace Link window.
    BOOL DeleteReplacingLinks(DWORD animal, const std::function<void(CRecordPickerDlg&)>& step)
    {
        Select(animal);
        Answers() = {IDYES, IDYES};
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* picker = dynamic_cast<CRecordPickerDlg*>(d);
            ASSERT_NE(picker, nullptr);
            step(*picker);
            if (d->GetSafeHwnd() && d->ContinueModal())
                d->EndDialog(IDCANCEL);
        });
        const LONG before = LONG(m_doc->m_animals.m_allocated.GetCount());
        m_view->SendMessage(WM_COMMAND, kCmdDeleteRecord, 0);
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        return LONG(m_doc->m_animals.m_allocated.GetCount()) < before;
    }
    // The row of the animal typed into the list, then OK.
    static void TypeAndAccept(CRecordPickerDlg& picker, const char* typed)
    {
        for (const char* c = typed; *c; ++c)
            picker.m_list.SendMessage(WM_CHAR, WPARAM(BYTE(*c)), 0);
        vl::testing::Click(&picker, IDOK);
    }

    static void ChooseItem(CWnd* dialog, int id, const CString& text)
    {
        CWnd* combo = dialog->GetDlgItem(id);
        ASSERT_NE(combo, nullptr);
        const int at = int(combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
        ASSERT_GE(at, 0) << text.GetString();
        combo->SendMessage(CB_SETCURSEL, WPARAM(at));
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
    }
    // A click on the animal's row of a record list.
    static void ClickRow(CRecordDropList& list, DWORD animal)
    {
        ASSERT_NE(list.m_pIndex, nullptr);
        const LONG row = list.m_pIndex->FindRecordPosition(LONG(animal), VariantCurrent);
        ASSERT_GE(row, 0);
        list.SetCurrent(int(row));
        list.OnSelChanged();
    }

    // The database saved, and opened again in a document of its own.
    std::unique_ptr<CYearDoc> SavedAndReopened(const char* file)
    {
        const std::string path = (m_root / file).string();
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        auto reopened = std::make_unique<CYearDoc>();
        EXPECT_TRUE(reopened->OnOpenDocument(path.c_str()));
        return reopened;
    }

    CWnd m_parent;
    CTabContainerWnd m_container;
    CRecordListView* m_view = nullptr;
    DWORD m_daisy = kNone, m_sam = kNone, m_bella = kNone, m_ember = kNone, m_kit = kNone, m_rex = kNone,
          m_fern = kNone;
    // The deeper pedigree above Sam and Daisy Chain, and its animals.
    bool m_deep = false;
    DWORD m_rowan = kNone, m_pike = kNone, m_quince = kNone, m_aster = kNone, m_birch = kNone, m_clover = kNone;
    int m_savedGenerations = 0, m_savedMethod = 0;
};

// One path that writes Ember's dam: Daisy Chain, who is also the dam of Ember's sire.
struct DamPath {
    const char* name;
    // The animal whose dam it wrote.
    DWORD (*write)(ParentLinkWriters& t);
};

void PrintTo(const DamPath& path, std::ostream* out)
{
    *out << path.name;
}

class ParentLinkPaths : public ParentLinkWriters, public ::testing::WithParamInterface<DamPath> {
public:
    ParentLinkPaths() { m_deep = true; }
};

const DamPath kDamPaths[] = {
    {"EntrySheet",
     [](ParentLinkWriters& t) -> DWORD {
         t.UpdateThroughWindow(t.m_ember, 0, [&](CDialog& d) {
             ParentLinkWriters::ChooseMotherOnSheet(d, t.m_daisy);
             d.SendMessage(WM_COMMAND, IDOK, 0);
         });
         return t.m_ember;
     }},
    {"CompactEntry",
     [](ParentLinkWriters& t) -> DWORD {
         t.UpdateThroughWindow(t.m_ember, ENTRY_QUICK, [&](CDialog& d) {
             auto* compact = dynamic_cast<CAnimalEntCompactDlg_Vl*>(&d);
             ASSERT_NE(compact, nullptr);
             compact->m_mother.SetRecord(t.m_daisy);
             d.SendMessage(WM_COMMAND, IDOK, 0);
         });
         return t.m_ember;
     }},
    {"DeleteWithReplaceLink",
     [](ParentLinkWriters& t) -> DWORD {
         EXPECT_TRUE(t.DeleteReplacingLinks(
             t.m_bella, [](CRecordPickerDlg& picker) { ParentLinkWriters::TypeAndAccept(picker, "Dai"); }));
         return t.m_ember;
     }},
    {"FindReplaceOnTheDam",
     [](ParentLinkWriters& t) -> DWORD {
         t.Select(t.m_ember);
         VlDialogScript script;
         script.OnDialog([&](CDialog* d) {
             auto* dialog = dynamic_cast<CFieldReplaceDlg*>(d);
             ASSERT_NE(dialog, nullptr);
             ParentLinkWriters::ChooseItem(d, IDC_REPLACE_FIELD, ExpandedTerms("~Mother~"));
             auto* editor = dynamic_cast<CLinkReplaceEditor*>(dialog->GetCurrentEditor());
             ASSERT_NE(editor, nullptr);
             vl::testing::Click(d, IDC_REPLACE_SPECIFIC);
             ParentLinkWriters::ClickRow(editor->m_conditionList, t.m_bella);
             vl::testing::Click(d, IDC_REPLACE_WITH_VALUE);
             VlPumpPendingMessages();
             ParentLinkWriters::ClickRow(editor->m_replacementList, t.m_daisy);
             vl::testing::Click(d, IDOK);
         });
         EXPECT_EQ(FindReplaceInList(nullptr, t.m_view->GetActiveIndex(), LONG(t.m_ember)), 1);
         EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
         return t.m_ember;
     }},
    {"SheetCancelledAfterTheDamWasChanged",
     [](ParentLinkWriters& t) -> DWORD {
         t.UpdateThroughWindow(t.m_ember, 0, [&](CDialog& d) {
             ParentLinkWriters::ChooseMotherOnSheet(d, t.m_daisy);
             d.SendMessage(WM_COMMAND, IDOK, 0);
         });
         t.UpdateThroughWindow(t.m_ember, 0, [&](CDialog& d) {
             ParentLinkWriters::ChooseMotherOnSheet(d, t.m_fern);
             Answers() = {IDYES};
             d.SendMessage(WM_COMMAND, IDCANCEL, 0);
         });
         return t.m_ember;
     }},
    {"AddLitter",
     [](ParentLinkWriters& t) -> DWORD {
         // Add Litter with Sam preset from the list, Daisy chosen as the dam, and one litter
         // mate entered from the litter's list.
         VlDialogScript script;
         script.OnDialog([&](CDialog* d) {
             auto* dialog = dynamic_cast<CAddLitterDlg*>(d);
             ASSERT_NE(dialog, nullptr);
             dialog->m_born = DateValue(2025, 4, 12);
             dialog->UpdateData(FALSE);
             dialog->m_mother.SetRecord(t.m_daisy);
             vl::testing::Click(d, IDOK);
             ParentLinkWriters::CloseIfOpen(*d);
         });
         script.OnDialog([&](CDialog* d) {
             ASSERT_NE(dynamic_cast<CLitterMatesDlg*>(d), nullptr);
             vl::testing::Click(d, IDC_SUBLIST_ADD);
             d->SendMessage(WM_COMMAND, IDCANCEL, 0);
             ParentLinkWriters::CloseIfOpen(*d);
         });
         script.OnDialog([&](CDialog* d) {
             auto* sheet = dynamic_cast<CAnimalRecordSheet*>(d);
             CWnd* page = sheet ? static_cast<CWnd*>(&sheet->m_generalPage) : d;
             if (sheet)
                 sheet->SetActivePage(&sheet->m_generalPage);
             vl::testing::TypeInto(page, CAnimalEntCompactDlg_Vl::IDC_NAME, "Ember Two");
             d->SendMessage(WM_COMMAND, IDOK, 0);
             ParentLinkWriters::CloseIfOpen(*d);
         });
         EXPECT_TRUE(RunAddLitter(&t.Animals(), t.m_sam));
         EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
         EXPECT_TRUE(script.Done());
         return t.Find("Ember Two");
     }},
};

// Ember by Sam out of Daisy Chain, at the program's own depth of ten generations. Sam's
// sire Birch and Daisy's dam Clover are both out of Aster, three generations above Ember:
// the one path through her runs Sam, Birch, Aster, Clover, Daisy, two steps on each side,
// so it gives (1/2)^(2+2+1) (1 + F of Aster). Aster is by Pike out of Quince, both by
// Rowan: F of Aster = (1/2)^(1+1+1) = 1/8. So F = 1/32 x 9/8 = 9/256. (Pike, Quince and
// Rowan are met on both sides only through Aster, so they add no path of their own.)
// Ember's ancestors are Sam, Daisy, Birch, Clover, Aster, Pike, Quince and Rowan; the
// last four stand on both sides. Two generations see none of it.
TEST_P(ParentLinkPaths, GiveThePedigreeAndInbreedingOfTheSheetBeforeAndAfterReopening)
{
    const Pedigree before = ReadPedigree(m_doc->m_animals, m_ember);
    ASSERT_EQ(before.mother, m_bella);
    ASSERT_EQ(before.inbreeding, 0.0);
    const DWORD animal = GetParam().write(*this);
    ASSERT_LT(animal, kNone);
    for (int reopened = 0; reopened < 2; ++reopened) {
        SCOPED_TRACE(reopened ? "after the database was saved and opened again" : "at once");
        std::unique_ptr<CYearDoc> again = reopened ? SavedAndReopened("year.vdb") : nullptr;
        const Pedigree p = ReadPedigree(again ? again->m_animals : m_doc->m_animals, animal);
        EXPECT_EQ(p.storedFather, m_sam);
        EXPECT_EQ(p.storedMother, m_daisy);
        EXPECT_EQ(p.father, m_sam);
        EXPECT_EQ(p.mother, m_daisy);
        EXPECT_DOUBLE_EQ(p.inbreeding, 9.0 / 256);
        EXPECT_EQ(p.ancestors, 8);
        EXPECT_EQ(p.common, 4);
        EXPECT_TRUE(p.childOfMother);
    }
}

INSTANTIATE_TEST_SUITE_P(DamWriters, ParentLinkPaths, ::testing::ValuesIn(kDamPaths),
                         [](const ::testing::TestParamInfo<DamPath>& info) { return std::string(info.param.name); });

// The Replace Link window offers what the link's own selector offers: for a dam no male,
// for a sire no female, and never the animal whose parent is replaced nor anything
// descended from it; the animal being deleted is greyed too, and the row chosen to begin
// with is the first in name order that can be taken.
TEST_F(ParentLinkWriters, ReplaceLinkGreysWhatTheParentsSelectorWouldNotOffer)
{
    struct Case {
        const char* what;
        DWORD deleted;
        std::set<DWORD> offered;
        DWORD preselected;
    };
    // The list in name order: Bella Star, Daisy Chain, Ember, Fern, Kit, Rex, Sam.
    const Case cases[] = {
        {"Bella Star, Ember's dam", m_bella, {m_daisy, m_fern}, m_daisy},
        {"Sam, Ember's sire", m_sam, {m_rex}, m_rex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<DWORD> offered;
        LONG preselected = -1;
        EXPECT_FALSE(DeleteReplacingLinks(c.deleted, [&](CRecordPickerDlg& picker) {
            for (DWORD n : {m_daisy, m_sam, m_bella, m_ember, m_kit, m_rex, m_fern})
                if (!picker.m_list.IsExcluded(LONG(n)))
                    offered.insert(n);
            preselected = picker.m_list.m_nSelectedRecord;
            vl::testing::Click(&picker, IDCANCEL);
        }));
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(preselected, LONG(c.preselected));
        EXPECT_TRUE(m_doc->m_animals.IsAllocated(LONG(c.deleted))) << "cancelled: nothing deleted";
        const Pedigree p = ReadPedigree(m_doc->m_animals, m_ember);
        EXPECT_EQ(p.father, m_sam);
        EXPECT_EQ(p.mother, m_bella);
    }
}

// Whatever the window hands back, a replacement that cannot hold the link is refused with
// its reason and the deletion does not go ahead: the dam stays where she was.
TEST_F(ParentLinkWriters, AReplacementThatCannotHoldTheLinkIsRefusedAndTheLinkKept)
{
    const CString vivezud = ExpandedTerms("~animal~");
    const CString dam = ExpandedTerms("~mother~");
    struct Case {
        const char* what;
        DWORD chosen;
        std::string message;
    };
    const Case cases[] = {
        {"a male", m_rex,
         std::string("The ") + vivezud.GetString() + " 'Rex' cannot take the place of 'Bella Star' as the " +
             dam.GetString() + " of 'Ember': it is " + ExpandedTerms("~Male~").GetString() + "."},
        {"the animal itself", m_ember,
         std::string("The ") + vivezud.GetString() +
             " 'Ember' cannot take the place of 'Bella Star': it cannot be its own " + dam.GetString() + "."},
        {"a descendant", m_kit,
         std::string("The ") + vivezud.GetString() + " 'Kit' cannot take the place of 'Bella Star' as the " +
             dam.GetString() + " of 'Ember': it descends from 'Ember', and no " + vivezud.GetString() +
             " can be its own ancestor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes().clear();
        EXPECT_FALSE(DeleteReplacingLinks(m_bella, [&](CRecordPickerDlg& picker) {
            // The row made current as no greyed row can be by the mouse or the keys.
            picker.m_list.SetCurrent(int(picker.m_list.m_pIndex->FindRecordPosition(LONG(c.chosen), VariantCurrent)));
            picker.m_list.OnSelChanged();
            vl::testing::Click(&picker, IDOK);
        }));
        ASSERT_EQ(Boxes().size(), 3u);
        EXPECT_EQ(Boxes()[2].text, c.message + "\n\nNothing has been deleted.");
        EXPECT_TRUE(m_doc->m_animals.IsAllocated(LONG(m_bella)));
        const Pedigree p = ReadPedigree(m_doc->m_animals, m_ember);
        EXPECT_EQ(p.storedMother, m_bella);
        EXPECT_EQ(p.mother, m_bella);
    }
}

// Find + Replace on the dam offers no male for her place, as the dam's own selector offers
// none; and whatever the list hands back, a male is refused: the record is left as it was
// and the user is told which animal could not be the dam and why.
TEST_F(ParentLinkWriters, FindReplaceOfTheDamByAMaleIsRefusedAndTheDamKept)
{
    Select(m_ember);
    Boxes().clear();
    std::set<DWORD> offered;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dialog = dynamic_cast<CFieldReplaceDlg*>(d);
        ASSERT_NE(dialog, nullptr);
        ChooseItem(d, IDC_REPLACE_FIELD, ExpandedTerms("~Mother~"));
        auto* editor = dynamic_cast<CLinkReplaceEditor*>(dialog->GetCurrentEditor());
        ASSERT_NE(editor, nullptr);
        vl::testing::Click(d, IDC_REPLACE_SPECIFIC);
        ClickRow(editor->m_conditionList, m_bella);
        vl::testing::Click(d, IDC_REPLACE_WITH_VALUE);
        VlPumpPendingMessages();
        for (DWORD n : {m_daisy, m_sam, m_rex, m_fern})
            if (!editor->m_replacementList.IsExcluded(LONG(n)))
                offered.insert(n);
        // The row made current as no greyed row can be by the mouse or the keys.
        editor->m_replacementList.SetCurrent(
            int(editor->m_replacementList.m_pIndex->FindRecordPosition(LONG(m_rex), VariantCurrent)));
        editor->m_replacementList.m_nSelectedRecord = LONG(m_rex);
        vl::testing::Click(d, IDOK);
    });
    EXPECT_EQ(FindReplaceInList(nullptr, m_view->GetActiveIndex(), LONG(m_ember)), 0);
    EXPECT_EQ(offered, (std::set<DWORD>{m_daisy, m_fern}));
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    const std::string refusal = std::string("Unable to change record 'Ember': the ") +
        ExpandedTerms("~animal~").GetString() + " 'Rex' cannot be its " + ExpandedTerms("~Mother~").GetString() +
        ": it is " + ExpandedTerms("~Male~").GetString() + ".";
    bool told = false;
    for (const auto& box : Boxes())
        told = told || box.text == refusal;
    EXPECT_TRUE(told) << (Boxes().empty() ? std::string("no box") : Boxes()[0].text);
    const Pedigree p = ReadPedigree(m_doc->m_animals, m_ember);
    EXPECT_EQ(p.storedMother, m_bella);
    EXPECT_EQ(p.mother, m_bella);
}

// Delete Records with the scope of the current record asks what Delete Record asks: Yes to
// removing Bella Star and to replacing her links, Daisy Chain chosen in the Replace Link
// window. Bella goes and Ember's dam is Daisy; without the window nothing would be deleted.
TEST_F(ParentLinkWriters, DeleteRecordsOfTheCurrentRecordReplacesItsLinksThroughTheWindow)
{
    Select(m_bella);
    Answers() = {IDYES, IDYES};
    bool picked = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ASSERT_NE(dynamic_cast<CRecordScopeDlg*>(d), nullptr);
        vl::testing::Click(d, IDOK);
        CloseIfOpen(*d);
    });
    script.OnDialog([&](CDialog* d) {
        auto* picker = dynamic_cast<CRecordPickerDlg*>(d);
        ASSERT_NE(picker, nullptr);
        picked = true;
        TypeAndAccept(*picker, "Dai");
        CloseIfOpen(*d);
    });
    m_view->SendMessage(WM_COMMAND, ID_RECORD_DELETE_MANY, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(picked) << "no Replace Link window";
    EXPECT_FALSE(m_doc->m_animals.IsAllocated(LONG(m_bella)));
    const Pedigree p = ReadPedigree(m_doc->m_animals, m_ember);
    EXPECT_EQ(p.storedMother, m_daisy);
    EXPECT_EQ(p.mother, m_daisy);
}

// Delete in a litter's list of mates (Add Litter on Sam with Bella Star, the litter born on
// the day Tansy was): Yes to removing Tansy and to replacing her links, Fern chosen in the
// Replace Link window. Tansy goes and her daughter Wren's dam is Fern.
TEST_F(ParentLinkWriters, DeleteInALittersListReplacesTheMatesLinksThroughTheWindow)
{
    const DateValue born(2024, 4, 12);
    const DWORD tansy = Add("Tansy", kSexFemale, m_sam, m_bella, born);
    const DWORD wren = Add("Wren", kSexFemale, kNone, tansy);
    bool picked = false;
    bool listed = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dialog = dynamic_cast<CAddLitterDlg*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->m_born = born;
        dialog->UpdateData(FALSE);
        dialog->m_mother.SetRecord(m_bella);
        vl::testing::Click(d, IDOK);
        CloseIfOpen(*d);
    });
    script.OnDialog([&](CDialog* d) {
        auto* mates = dynamic_cast<CLitterMatesDlg*>(d);
        ASSERT_NE(mates, nullptr);
        VlPumpPendingMessages();
        ASSERT_NE(mates->m_list.m_pIndex, nullptr);
        const LONG row = mates->m_list.m_pIndex->FindRecordPosition(LONG(tansy), VariantCurrent);
        listed = row >= 0;
        ASSERT_GE(row, 0);
        mates->m_list.SetCurrent(int(row));
        mates->m_list.OnSelChanged();
        Answers() = {IDYES, IDYES};
        vl::testing::Click(d, IDC_SUBLIST_DELETE);
        d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        CloseIfOpen(*d);
    });
    script.OnDialog([&](CDialog* d) {
        auto* picker = dynamic_cast<CRecordPickerDlg*>(d);
        ASSERT_NE(picker, nullptr);
        picked = true;
        TypeAndAccept(*picker, "Fer");
        CloseIfOpen(*d);
    });
    RunAddLitter(&Animals(), m_sam);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(listed) << "Tansy is not in the litter's list";
    EXPECT_TRUE(picked) << "no Replace Link window";
    EXPECT_FALSE(m_doc->m_animals.IsAllocated(LONG(tansy)));
    const Pedigree p = ReadPedigree(m_doc->m_animals, wren);
    EXPECT_EQ(p.storedMother, m_fern);
    EXPECT_EQ(p.mother, m_fern);
}

// When no other animal could take the link the window has nothing to offer: the user is
// told so, and nothing is deleted.
TEST_F(ParentLinkWriters, WhenNoAnimalCanTakeTheLinkReplaceLinkSaysSo)
{
    // Rex is now Kit's son, so the one male who could sire Ember descends from her.
    m_doc->BeginChanges(0);
    CRecord* rex = m_doc->m_animals.BeginRecordChange(LONG(m_rex));
    rex->SetLink(kAnimalFieldMother, m_kit);
    m_doc->m_animals.StoreRecord(rex);
    m_doc->CommitChanges(TRUE, nullptr);
    Boxes().clear();
    bool opened = false;
    Select(m_sam);
    Answers() = {IDYES, IDYES};
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            opened = true;
            d->EndDialog(IDCANCEL);
        });
        m_view->SendMessage(WM_COMMAND, kCmdDeleteRecord, 0);
    }
    EXPECT_FALSE(opened) << "a window with no row to take";
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2].text,
              std::string("There is no other ") + ExpandedTerms("~animal~").GetString() +
                  " that can take over the links to 'Sam'.");
    EXPECT_TRUE(m_doc->m_animals.IsAllocated(LONG(m_sam)));
    EXPECT_EQ(ReadPedigree(m_doc->m_animals, m_ember).father, m_sam);
}

} // namespace
