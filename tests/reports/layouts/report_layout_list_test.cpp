// A record type's report layout list: its standard layouts added when missing, stored ones
// kept, and the names that may not be changed or deleted.
#include "reports/layouts/report_layout_list.h"

#include "animals/animal_record.h"
#include "database/document/database_doc.h"
#include "reports/layouts/report_layout.h"
#include "store/registers/record_register.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class ReportLayoutListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        static const bool registered = [] {
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
        // The list takes its fixed and protected names from the record type of its owner, so it
        // needs one before those are asked for.
        m_list.m_pOwner = &m_reg;
    }
    void TearDown() override
    {
        m_reg.Reset();
        m_vocabulary.reset();
    }

    // The layouts registered with the animal field table, against which the tests compare what the
    // list holds.
    const CRecordTypeForms::LayoutGroup& Standard() const { return GetAnimalFieldTable().GetReportLayouts(); }

    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
    CReportLayoutList m_list;
};

// Looks for the exact name, upper and lower case included.
bool Holds(const CStringArray& names, const CString& name)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == name)
            return true;
    return false;
}

TEST_F(ReportLayoutListTest, MissingStandardLayoutsAreAddedAndStoredOnesKept)
{
    // The totals below rest on this number: 30 standard layouts plus Mine make 31, because the
    // kept name is one of the 30 and is not added twice.
    ASSERT_EQ(Standard().settings.GetCount(), 30);
    POSITION position = Standard().settings.GetStartPosition();
    CString kept, keptSettings;
    // Takes whichever entry the map yields first. The order of a map is not fixed, so the test
    // must not depend on a particular name.
    Standard().settings.GetNextAssoc(position, kept, keptSettings);
    // Both entries are stored before the defaults are filled in: one under a standard name, which
    // must not be overwritten, and one under a name of the user's own, which must not be dropped.
    m_list.SetAt(kept, "changed by the user", 50);
    m_list.SetAt("Mine", "my own", 50);

    m_list.FillDefaults(&m_reg);
    EXPECT_EQ(m_list.GetCount(), 31);
    CString text;
    ASSERT_TRUE(m_list.Lookup(kept, text));
    EXPECT_EQ(std::string(text.GetString()), "changed by the user");
    ASSERT_TRUE(m_list.Lookup("Mine", text));
    // Every other standard layout is there as registered, with the layouts' item index,
    // and reads.
    position = Standard().settings.GetStartPosition();
    // GetNextAssoc moves the position on and sets it to null after the last entry, which ends the
    // loop.
    while (position) {
        CString name, settings;
        Standard().settings.GetNextAssoc(position, name, settings);
        // This one holds the user's text, which differs from the registered settings and is not a
        // readable layout.
        if (name == kept)
            continue;
        ASSERT_TRUE(m_list.Lookup(name, text)) << name.GetString();
        EXPECT_EQ(text, settings);
        EXPECT_EQ(m_list.GetPicture(name), 50);
        CReportLayout layout;
        EXPECT_TRUE(LoadNamedItem(layout, m_list.m_settings, name)) << name.GetString();
    }
    // Adding again changes nothing.
    m_list.FillDefaults(&m_reg);
    EXPECT_EQ(m_list.GetCount(), 31);
}

TEST_F(ReportLayoutListTest, FixedAndProtectedNamesComeFromTheRecordType)
{
    CStringArray fixed, protectedNames;
    m_list.GetFixedItemNames(fixed);
    m_list.GetReadOnlyItemNames(protectedNames);
    // The animal's standard layouts may be neither changed nor deleted.
    EXPECT_EQ(fixed.GetSize(), Standard().readOnlyNames.GetSize());
    // The protected names have to cover both sources: the type's own fixed names here, and the
    // names the list reports as fixed in the next loop.
    for (int i = 0; i < Standard().fixedNames.GetSize(); ++i)
        EXPECT_TRUE(Holds(protectedNames, Standard().fixedNames[i])) << Standard().fixedNames[i].GetString();
    for (int i = 0; i < fixed.GetSize(); ++i)
        EXPECT_TRUE(Holds(protectedNames, fixed[i]));
    // A name that the record type does not list stays open to change and deletion.
    EXPECT_FALSE(Holds(protectedNames, "Mine"));
}

TEST_F(ReportLayoutListTest, LoadingANamedItemNeedsTheExactNameAndReadableSettings)
{
    CReportLayout layout;
    m_list.SetAt("Plain", layout.GetSettingsString(), 50);
    m_list.SetAt("Damaged", "b2:xx", 50);
    // Four outcomes: the exact name with readable settings loads; the same name in lower case is
    // not found; Damaged is found but its text does not decode; a null name is refused.
    EXPECT_TRUE(LoadNamedItem(layout, m_list.m_settings, "Plain"));
    EXPECT_FALSE(LoadNamedItem(layout, m_list.m_settings, "plain"));
    EXPECT_FALSE(LoadNamedItem(layout, m_list.m_settings, "Damaged"));
    EXPECT_FALSE(LoadNamedItem(layout, m_list.m_settings, nullptr));
}

} // namespace
