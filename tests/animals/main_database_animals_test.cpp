// The program's own main database with its animal register: records, an index with its
// sort order and criteria, the last Power Find and Find, and the favourite searches are
// saved with the database and come back when it is opened again.
#include "animals/animal_record.h"
#include "animals/litter/add_litter_dlg.h"
#include "database/search/record_search.h"
#include "database/document/register_parts.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "shell/commands/document_commands.h"
#include "shell/work_with_bar.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"
#include "store/roles/compare_operators.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/shell/app_fixture.h"
#include "values/terms_service.h"

namespace {

class AnimalDatabase : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
    }
};

CRecord* AddAnimal(CRecordRegister& reg, const char* name, LONG sex, const DateValue& born)
{
    CRecord* r = reg.AddNewRecord();
    r->SetTextField(kAnimalFieldName, name);
    r->SetFlagField(kAnimalFieldSex, sex);
    r->SetDate(kAnimalFieldDateOfBirth, born);
    return r;
}

std::string Names(CRecordRegister& reg, const CRecordIndex& index)
{
    std::string s;
    for (LONG p = 0; p < index.GetCount(); ++p)
        s += (p ? "," : "") + std::string(reg.GetRecord(LONG(index.GetAt(p)))->GetTextOr(kAnimalFieldName, "-"));
    return s;
}

// The Work With box names the animals as it names every other record type: with a
// capital, not as the word stands in a sentence.
TEST_F(AnimalDatabase, TheWorkWithBoxNamesTheAnimalsAsItNamesTheOtherRecordTypes)
{
    ASSERT_TRUE(Start());
    auto* bar = dynamic_cast<CWorkWithBar*>(Frame()->GetLeftPane());
    ASSERT_NE(bar, nullptr);
    CString animals, contacts;
    bar->m_combo.GetLBText(kRegAnimal, animals);
    bar->m_combo.GetLBText(kRegContact, contacts);
    EXPECT_EQ(animals, ExpandedTerms("~Animals~"));
    EXPECT_NE(animals, ExpandedTerms("~animals~"));
    EXPECT_EQ(contacts, "Contacts");
}

TEST_F(AnimalDatabase, RecordsIndexesAndSearchesComeBackFromTheFile)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    ASSERT_NE(reg.m_pPrototype, nullptr) << "the animal register is attached to its record type";

    AddAnimal(reg, "Tilly", kSexFemale, DateValue(2019, 4, 2));
    AddAnimal(reg, "bramble", kSexMale, DateValue(2017, 1, 0));
    AddAnimal(reg, "Aster", kSexFemale, DateValue(2021, 0, 0));
    AddAnimal(reg, "Corin", kSexMale, DateValue(2015, 6, 30));

    // The user's index: females and males by date of birth, newest first, names last.
    CSortOrder order;
    ASSERT_TRUE(order.AddFieldKey(reg, kAnimalFieldDateOfBirth, FALSE));
    ASSERT_TRUE(order.AddFieldKey(reg, kAnimalFieldName, TRUE));
    CSelectionCriteria born2016On;
    auto* since = new CDateMatch(kAnimalFieldDateOfBirth);
    since->m_nMode = kModeSpecific;
    since->m_nOperator = OperatorGreaterOrEqual;
    since->m_date = DateValue(2016, 1, 1);
    born2016On.AddCondition(since);
    reg.AddIndex(std::make_unique<CRecordIndex>("#0", "Young Stock", &reg, order, born2016On, FALSE, FALSE, 36), 0);
    ASSERT_EQ(Names(reg, *reg.GetIndex("#0")), "Aster,Tilly,bramble");

    // The last Power Find, the last Find and one favourite of each kind.
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    CSelectionCriteria powerFind;
    auto* named = new CTextMatch(kAnimalFieldName);
    named->m_nMode = kModeSpecific;
    named->m_strPattern = "b";
    named->m_nFlags = TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE;
    powerFind.AddCondition(named);
    powerFind.m_nMode = CSelectionCriteria::kRelaxed;
    searches.KeepPowerFindCriteria(reg, powerFind);
    CTextMatch find(kAnimalFieldName);
    find.m_nMode = kModeSpecific;
    find.m_strPattern = "corin";
    find.m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    searches.KeepFindCondition(reg, find);
    CColumnDefList columns;
    MakeColumnDefList(columns, {kAnimalFieldName, kAnimalFieldDateOfBirth});
    ASSERT_TRUE(searches.AddFavourite(reg, FALSE, "Young ones", born2016On, &order, &columns));
    ASSERT_TRUE(searches.AddFavourite(reg, TRUE, "B names", powerFind, nullptr, nullptr));

    const std::string path = Path("Kennel.hdf");
    fileAnswers.push_back(path);
    doc->OnFileSave();
    ASSERT_EQ(doc->GetPathName(), path.c_str()) << "saved";
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // A new database holds none of it.
    app->OnFileNew();
    doc = GetMainDatabaseDoc();
    EXPECT_EQ(doc->GetMainRegister(kRegAnimal).m_allocated.GetCount(), 0);
    EXPECT_EQ(doc->GetMainRegister(kRegAnimal).GetIndex("#0"), nullptr);

    fileAnswers.push_back(path);
    app->OnFileOpen();
    doc = GetMainDatabaseDoc();
    ASSERT_EQ(doc->GetPathName(), path.c_str());
    CRecordRegister& back = doc->GetMainRegister(kRegAnimal);
    EXPECT_EQ(back.m_allocated.GetCount(), 4);
    CRecordIndex* young = back.GetIndex("#0");
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(std::string(young->m_strDescription.GetString()), "Young Stock");
    EXPECT_EQ(young->m_nImageIndex, 36);
    EXPECT_EQ(Names(back, *young), "Aster,Tilly,bramble");
    EXPECT_TRUE(static_cast<const CSortOrder&>(young->GetSortOrder()).IsEqual(order));
    EXPECT_TRUE(static_cast<const CSelectionCriteria&>(young->GetCriteria()).IsEqual(born2016On));
    ASSERT_EQ(young->m_columns.GetSize(), 2) << "one column per sort key";
    EXPECT_EQ(young->m_columns.GetAt(0).m_nFieldId, kAnimalFieldDateOfBirth);
    // The loaded index stays current: a new animal born in 2018 joins it in its place.
    const LONG dunlin = AddAnimal(back, "Dunlin", kSexMale, DateValue(2018, 3, 3))->m_nRecordNumber;
    back.NotifyIndexes(dunlin, CRecordRegister::AllIndexes, CRecordRegister::IndexInsert, VariantCurrent);
    EXPECT_EQ(Names(back, *young), "Aster,Tilly,Dunlin,bramble");

    CRegisterSearches& kept = CRegisterSearches::Of(back);
    EXPECT_TRUE(kept.m_lastSearchCriteria.IsEqual(powerFind));
    ASSERT_NE(kept.m_pLastSearchMatch, nullptr);
    EXPECT_TRUE(kept.m_pLastSearchMatch->IsEqual(&find));
    ASSERT_EQ(kept.m_savedSearches.size(), 1u);
    EXPECT_EQ(std::string(kept.m_savedSearches[0].m_strName.GetString()), "Young ones");
    EXPECT_TRUE(kept.m_savedSearches[0].m_sortOrder.IsEqual(order));
    EXPECT_TRUE(kept.m_savedSearches[0].m_columns.IsEqual(columns));
    ASSERT_EQ(kept.m_savedTagSearches.size(), 1u);
    EXPECT_TRUE(kept.m_savedTagSearches[0].m_criteria.IsEqual(powerFind));
    EXPECT_EQ(RunFavouriteTagSearch(back, *young, kept.m_savedTagSearches[0]), 1) << "bramble";
}

} // namespace

namespace {

// In the program's own database, where only the record types built in have registers, a
// list column of a link shows the linked animal's name, also once the records are read back
// from the file.
TEST_F(AnimalDatabase, AFatherColumnShowsTheFathersName)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    const LONG corin = AddAnimal(reg, "Corin", kSexMale, DateValue(2015, 6, 30))->m_nRecordNumber;
    CRecord* tilly = AddAnimal(reg, "Tilly", kSexFemale, DateValue(2019, 4, 2));
    tilly->SetLink(kAnimalFieldFather, DWORD(corin));
    const LONG t = tilly->m_nRecordNumber;
    EXPECT_EQ(std::string(CColumnDef(kAnimalFieldFather).GetCellText(reg, t).GetString()), "Corin");

    const std::string path = Path("Fathers.hdf");
    fileAnswers.push_back(path);
    doc->OnFileSave();
    fileAnswers.push_back(path);
    app->OnFileOpen();
    doc = GetMainDatabaseDoc();
    CRecordRegister& back = doc->GetMainRegister(kRegAnimal);
    EXPECT_EQ(std::string(CColumnDef(kAnimalFieldFather).GetCellText(back, t).GetString()), "Corin");
    EXPECT_NE(back.GetIndex(""), nullptr) << "the animals' standard list";
}

// Tools > Add Litter runs on the database's own animal register: the dialog opens, and with
// no animal selected in a list neither parent is preset.
TEST_F(AnimalDatabase, AddLitterFromTheDatabaseCommandOpensItsDialog)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    AddAnimal(reg, "Corin", kSexMale, DateValue(2015, 6, 30));

    InstallAddLitterCommand();
    std::unique_ptr<CCommandObject> command = MakeDocumentCommand(*doc, ID_ADD_LITTER);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->IsEnabled());
    DWORD father = 0, mother = 0;
    CRecordRegister* shown = nullptr;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        if (auto* dialog = dynamic_cast<CAddLitterDlg*>(d)) {
            shown = dialog->m_pAnimals;
            father = dialog->m_father.m_nRecord;
            mother = dialog->m_mother.m_nRecord;
        }
        d->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    command->Execute();
    SetDocumentCommandHandler(ID_ADD_LITTER, nullptr);
    EXPECT_EQ(shown, &reg) << "the command opened no Add Litter dialog on the database's animals";
    EXPECT_EQ(father, CRecord::kNoRecord);
    EXPECT_EQ(mother, CRecord::kNoRecord);
}

} // namespace
