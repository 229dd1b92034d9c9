// Answers remembered with "Global" live in the database's own map, for every record type;
// the others in the map of the record type being output.
#include "database/document/database_doc.h"
#include "merge/sources/ask_sources.h"
#include "tests/merge/merge_test_document.h"

#include <gtest/gtest.h>

namespace {

class CAnswersDatabase : public CDatabaseDoc {
public:
    CAnswersDatabase()
    {
        AttachRegister(m_owners, mergetest::OwnerTable());
        AttachRegister(m_animals, mergetest::AnimalTable());
    }
    ~CAnswersDatabase() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Merge Test Database"; }

    CRecordRegister m_owners;
    CRecordRegister m_animals;
};

TEST(GlobalAnswers, KeptByTheDatabaseForEveryRecordType)
{
    CAnswersDatabase doc;
    CTextFromAskTextSource source;
    source.m_nFlags |= kMergeRemember | kMergeShare | kMergeGlobal;
    CString answer = "Quenmar";
    ASSERT_TRUE(source.RememberText(nullptr, &doc.m_animals, 0, TRUE, 0, "F", "Breeder", nullptr, answer));
    CString stored;
    EXPECT_TRUE(doc.m_namedTexts.Lookup("gizmo_text_shared_Breeder", stored));
    EXPECT_EQ(stored, "Quenmar");
    EXPECT_EQ(doc.m_animals.m_settings.GetCount(), 0);
    EXPECT_TRUE(doc.IsModified());
    // Another record type's form finds it.
    CString loaded;
    EXPECT_TRUE(source.RememberText(nullptr, &doc.m_owners, 0, FALSE, 0, "F", "Breeder", nullptr, loaded));
    EXPECT_EQ(loaded, "Quenmar");
    // Without "Global" the record type's own map is used, and the owners' map lacks it.
    source.m_nFlags &= ~kMergeGlobal;
    CString none;
    EXPECT_FALSE(source.RememberText(nullptr, &doc.m_owners, 0, FALSE, 0, "F", "Breeder", nullptr, none));
}

TEST(GlobalAnswers, StoringTheSameAnswerChangesNothing)
{
    CAnswersDatabase doc;
    CTextFromAskTextSource source;
    source.m_nFlags |= kMergeRemember | kMergeShare;
    doc.m_animals.m_settings.SetAt("gizmo_text_shared_Breeder", "Quenmar");
    CString answer = "Quenmar";
    ASSERT_TRUE(source.RememberText(nullptr, &doc.m_animals, 0, TRUE, 0, "F", "Breeder", nullptr, answer));
    EXPECT_FALSE(doc.IsModified());
    answer = "Ash";
    ASSERT_TRUE(source.RememberText(nullptr, &doc.m_animals, 0, TRUE, 0, "F", "Breeder", nullptr, answer));
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
