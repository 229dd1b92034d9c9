// Database Properties: the name and the details it shows, driven headless from its template.
#include "database/document/database_properties_dlg.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/database/document/database_doc_fixture.h"

using namespace doctest;
using namespace vl::testing;

namespace {

// Shows the dialog on a document kept as a member, so a test can fill it first and look at it
// again once the dialog has closed.
class PropertiesTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        VlEnsureGuiEngine();
        // Comes after the base SetUp, when the test's folder and the message capture are in place.
        m_doc.OnNewDocument();
    }

    // Runs the dialog, reads what it shows and closes it with the button given.
    INT_PTR Show(int button)
    {
        // DoModal returns only when the dialog closes, so the script has to be in place before it.
        // The script copies the texts into members because the controls are gone afterwards.
        CDatabasePropertiesDlg dlg(&m_doc);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CString caption;
            d->GetWindowText(caption);
            m_caption = caption.GetString();
            m_name = GetText(d, CDatabasePropertiesDlg::kNameId).GetString();
            m_details = GetText(d, CDatabasePropertiesDlg::kDetailsId).GetString();
            // A picture is written only when the environment names a folder for it.
            if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
                Grab(d, (std::string(dir) + "/database_properties.png").c_str());
            // Comes last, since the click ends the dialog the lines above read from.
            Click(d, button);
        });
        return dlg.DoModal();
    }

    CTestDatabaseDoc m_doc;
    std::string m_caption, m_name, m_details;
};

} // namespace

TEST_F(PropertiesTest, ANewDatabaseShowsItsTitleAndOnlyTheRegisterLines)
{
    m_doc.SetTitle("Untitled");
    m_doc.m_first.AddNewRecord();
    m_doc.m_second.AddNewRecord();
    m_doc.m_second.AddNewRecord();
    // Cleared after the records are added, so the last check shows that closing with OK changes
    // nothing.
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(Show(IDOK), IDOK);
    EXPECT_EQ(m_caption, "Database Properties");
    EXPECT_EQ(m_name, "Untitled");
    // One record takes the singular name.
    EXPECT_EQ(m_details, " 1 tester\r\n 2 test records\r\n");
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PropertiesTest, ASavedDatabaseShowsItsPathAndFileSize)
{
    for (int i = 0; i < 3; ++i)
        m_doc.m_first.AddNewRecord();
    const std::string path = Path("stud.vdb");
    ASSERT_TRUE(m_doc.DoSave(path.c_str()));
    const DWORD size = DWORD(std::filesystem::file_size(path));
    // Below one megabyte the size is shown in Kb, which the expected text relies on.
    ASSERT_LT(size, 1024u * 1024u);
    EXPECT_EQ(Show(IDCANCEL), IDCANCEL);
    EXPECT_EQ(m_name, path);
    // Part kilobytes round up, so a file of 1025 bytes is shown as 2Kb.
    const std::string kb = std::to_string((size + 1023) / 1024) + "Kb";
    // The empty second register still gets its line, with the plural name.
    EXPECT_EQ(m_details, " File size was " + kb + " when last written\r\n\r\n 3 test records\r\n 0 test records\r\n");
}

TEST(DatabaseProperties, BytesPerRecordFromAThousandRecords)
{
    struct Case {
        DWORD fileSize;
        LONG total;
        const char* details;
    };
    // Bytes per record appear from 1000 records on and round up: 123456 / 1000 gives 124. The
    // fourth case has no file size and so no line at all, however many records there are.
    const Case cases[] = {
        {123456, 999, " File size was 121Kb when last written\r\n\r\n"},
        {123456, 1000, " File size was 121Kb when last written (124 bytes per record)\r\n\r\n"},
        {3 * 1024 * 1024 + 200000, 2000, " File size was 3.2Mb when last written (1673 bytes per record)\r\n\r\n"},
        {0, 5000, ""},
    };
    for (const Case& c : cases) {
        CDatabaseDoc doc; // no registers: only the file line
        // Both figures are set directly, so no file has to be written.
        doc.m_nFileSize = c.fileSize;
        doc.m_nTotalRecords = c.total;
        EXPECT_EQ(CDatabasePropertiesDlg::BuildDetails(doc), c.details) << c.fileSize << " " << c.total;
    }
}
