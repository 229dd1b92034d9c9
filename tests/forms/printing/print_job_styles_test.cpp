// The fonts of the print job's header and footer come from the database's text styles
// "Print Header" and "Print Footer"; the styles written out in the job are only what a job
// without them falls back to.
#include "forms/printing/print_job.h"
#include "forms/styles/text_style_list.h"
#include "tests/forms/printing/printing_fixture.h"

namespace {

class BlankJob : public CPrintJob {
public:
    BOOL PrintPages() override
    {
        GetPrintTop();
        return !m_bAborted;
    }
};

class PrintJobStyles : public PrintingTest { };

TEST_F(PrintJobStyles, TheBandsTakeTheDatabasesStylesAndFallBackOnlyWithoutThem)
{
    struct Case {
        const char* what;
        bool builtIns;
        const char* header; // the style stored under "Print Header"; null: none
        const char* footer;
        const char* headerUsed;
        const char* footerUsed;
    };
    const Case cases[] = {
        {"changed styles", true, "Courier New,20,Bold", "Arial,6,Italic", "Courier New,20,Bold", "Arial,6,Italic"},
        {"built-in styles", true, nullptr, nullptr, "Times New Roman,12,Bold", "Times New Roman,8,Normal"},
        {"no styles", false, nullptr, nullptr, "Times New Roman,12,Bold", "Times New Roman,8,Normal"},
        {"unreadable styles", false, "Courier New", ",8", "Times New Roman,12,Bold", "Times New Roman,8,Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNamedStringMap styles;
        if (c.builtIns) {
            CStringArray names, specs;
            GetBuiltInTextStyles(names, specs);
            for (int i = 0; i < names.GetSize(); ++i)
                styles.SetAt(names[i], specs[i]);
        }
        if (c.header)
            styles.SetAt("Print Header", c.header);
        if (c.footer)
            styles.SetAt("Print Footer", c.footer);
        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
        ASSERT_NE(device, nullptr) << error.GetString();
        device->m_strOutputPath = TempPath("styled-bands.pdf").c_str();
        BlankJob job;
        ASSERT_TRUE(job.Run(&styles, nullptr, device, 1, "Bands", "Left", "", "", "Footer", 0, 0));
        ReleasePrinterDevice(device);
        EXPECT_EQ(std::string(job.m_headerStyle.GetSettingsString()), c.headerUsed);
        EXPECT_EQ(std::string(job.m_footerStyle.GetSettingsString()), c.footerUsed);
    }
}

} // namespace
