// The named-item lists a database keeps: a change through a list's steps marks the owning
// document modified (document, standard and record-type lists), a new database's title
// highlight styles, and the lists as the document and its registers save and reload them.
#include "core/storage/database_exception.h"
#include "database/document/register_parts.h"
#include "lists/items/doc_item_list.h"
#include "lists/items/title_highlight_style.h"
#include "tests/core/archive_bytes.h"
#include "tests/database/document/database_doc_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace doctest;

namespace {

std::vector<std::string> SortedNames(const CNamedItemList& list)
{
    std::vector<std::string> names;
    CString name, value;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, value);
        names.push_back(std::string(name.GetString()) + "=" + value.GetString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class DocumentItemListsTest : public DocumentTest { };

TEST_F(DocumentItemListsTest, AChangeMarksTheOwnerModifiedAtEveryLevel)
{
    CTestDatabaseDoc doc;
    doc.SetModifiedFlag(FALSE);
    CDocItemList& list = doc.GetPrinterPaperConfigs();
    EXPECT_EQ(list.m_pOwner, static_cast<CRegisterSet*>(&doc));
    list.OnListChanged(nullptr);
    EXPECT_TRUE(doc.IsModified());

    auto* standard = new CStandardItemList();
    doc.AddDocItemList(standard);
    EXPECT_EQ(standard->m_settings.GetHashTableSize(), 103u);
    doc.SetModifiedFlag(FALSE);
    standard->OnListChanged(&doc);
    EXPECT_TRUE(doc.IsModified());

    // A record type's list reports to its register's document.
    CRecordTypeItemList& reports = CRegisterItemLists::Of(doc.m_first).GetList(CRegisterItemLists::ReportLayouts);
    EXPECT_EQ(reports.m_pOwner, &doc.m_first);
    doc.SetModifiedFlag(FALSE);
    reports.OnListChanged(&doc.m_first);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(FALSE);
    reports.OnListChanged(nullptr);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentItemListsTest, ANewDatabaseHoldsTheFiveHighlightStyles)
{
    CTestDatabaseDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(SortedNames(doc.GetTitleHighlightStyles()),
              (std::vector<std::string>{"Blue=Blue", "Bold=Bold", "Default=Red", "Indigo=Indigo", "None=Normal"}));
    EXPECT_EQ(doc.GetTitleHighlightStyles().GetPicture("Indigo"), 55);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentItemListsTest, DocumentListsSaveAndReloadWithTheDatabase)
{
    const std::string path = Path("lists.vdb");
    {
        CTestDatabaseDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // A user's own "Blue" survives the defaults being filled in again on opening.
        doc.GetTitleHighlightStyles().SetAt("Blue", "Italic Blue", 55);
        doc.GetTitleHighlightStyles().SetAt("Grand", "Bold Underline #102030", 55);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    CTestDatabaseDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    EXPECT_EQ(SortedNames(reopened.GetTitleHighlightStyles()),
              (std::vector<std::string>{"Blue=Italic Blue", "Bold=Bold", "Default=Red", "Grand=Bold Underline #102030",
                                        "Indigo=Indigo", "None=Normal"}));
}

TEST_F(DocumentItemListsTest, ARegistersRecordTypeListsSaveAndReloadWithTheRegister)
{
    CTestDatabaseDoc source;
    CRegisterItemLists::Of(source.m_second).GetList(CRegisterItemLists::ExportLayouts).SetAt("Web", "a,1", 7);
    CRegisterItemLists::Of(source.m_second).GetList(CRegisterItemLists::ImportLayouts).SetAt("Old", "a,2", -1);
    CDatabaseRegisterParts parts;
    const std::vector<BYTE> bytes =
        SaveToBytes([&](CArchive& ar) { parts.SerializeItemLists(ar, source.m_second, 1); });
    CTestDatabaseDoc target;
    LoadFromBytes(bytes, [&](CArchive& ar) { parts.SerializeItemLists(ar, target.m_second, 1); });
    CNamedItemList& exports = CRegisterItemLists::Of(target.m_second).GetList(CRegisterItemLists::ExportLayouts);
    CString value;
    EXPECT_TRUE(exports.Lookup("Web", value));
    EXPECT_EQ(value, "a,1");
    EXPECT_EQ(exports.GetPicture("Web"), 7);
    EXPECT_EQ(CRegisterItemLists::Of(target.m_second).GetList(CRegisterItemLists::ImportLayouts).GetCount(), 1);
    EXPECT_EQ(CRegisterItemLists::Of(target.m_second).GetList(CRegisterItemLists::ReportLayouts).GetCount(), 0);

    // A damaged list in a register is refused whole with the database exception.
    std::vector<BYTE> damaged = bytes;
    damaged.resize(damaged.size() - 2);
    CTestDatabaseDoc other;
    EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { parts.SerializeItemLists(ar, other.m_second, 1); }),
                 CDatabaseException);
    EXPECT_EQ(CRegisterItemLists::Of(other.m_second).GetList(CRegisterItemLists::ImportLayouts).GetCount(), 0);
}

TEST_F(DocumentItemListsTest, AFileOfTheOldestFormatHoldsItsRegistersListsAsPairsOnly)
{
    // The register's nine lists as a file of the oldest format holds them: a count of name
    // and settings pairs and nothing after them. The export layouts hold one.
    const std::vector<BYTE> bytes = SaveToBytes([](CArchive& ar) {
        ar << WORD(CRegisterItemLists::kListCount);
        for (int i = 0; i < CRegisterItemLists::kListCount; ++i) {
            if (i == CRegisterItemLists::ExportLayouts) {
                ar.WriteCount(1);
                ar << CString("Web") << CString("a,1");
            } else {
                ar.WriteCount(0);
            }
        }
        ar << BYTE(0x5A); // what the register holds after its lists
    });
    CTestDatabaseDoc target;
    target.m_bModernListForm = FALSE; // as the loader sets it from such a file's header
    CDatabaseRegisterParts parts;
    BYTE after = 0;
    LoadFromBytes(bytes, [&](CArchive& ar) {
        parts.SerializeItemLists(ar, target.m_second, 1);
        ar >> after;
    });
    CNamedItemList& exports = CRegisterItemLists::Of(target.m_second).GetList(CRegisterItemLists::ExportLayouts);
    CString value;
    EXPECT_TRUE(exports.Lookup("Web", value));
    EXPECT_EQ(value, "a,1");
    EXPECT_EQ(exports.GetPicture("Web"), -1);
    EXPECT_EQ(after, 0x5A);
}
