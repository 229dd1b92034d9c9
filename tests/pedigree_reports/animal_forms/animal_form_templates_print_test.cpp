// The animal's built-in templates made of boxes, laid out for an animal with both parents.
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_form_templates.h"
#include "pedigree_reports/details/details_box.h"
#include "pictures/picture_services.h"
#include "platform/drawing/dc.h"
#include "tests/forms/test_box_kinds.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pedigree_printing::N;
using pedigree_printing::PedigreePrintTest;

// Lays out every built-in animal template made of boxes for one animal with two parents, and
// checks the page count, the place of each box and the names printed. The fixture registers the
// real box kinds on top of the print fixture, and TearDown puts the test kinds back before the
// base class cleans up, so later tests find them. Each template is read into a form of its own,
// bound to the record and then laid out; box rectangles and area texts are looked at only after
// that.
class AnimalTemplatesLaidOut : public PedigreePrintTest {
protected:
    void SetUp() override
    {
        PedigreePrintTest::SetUp();
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
    }
    void TearDown() override
    {
        RegisterTestBoxKinds();
        PedigreePrintTest::TearDown();
    }
};

// Every pedigree, stud card and the agreement laid out for an animal at 100 units an inch
// on its paper: one page, every box inside it, the animal's name printed and, where the
// template has an ancestors table, the parents' names in its first column.
TEST_F(AnimalTemplatesLaidOut, EveryTemplateOfBoxesPrintsTheAnimalOnOnePage)
{
    InstallPictureServices();
    // Sex code 1 is male and 0 female. The three names share no word, so finding one cannot be the
    // work of another.
    const DWORD sire = Add("Elderflower Jack", 1);
    const DWORD dam = Add("Thistle Down", 0);
    const DWORD subject = Add("Copper Beech", 1, sire, dam);
    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(100, 100));
    // Rows count from 1 and the template arrays from 0, hence the row - 1.
    for (int row = 1; row <= kAnimalBoxTemplateCount; ++row) {
        SCOPED_TRACE(GetAnimalFormTemplates().GetNames()[row - 1].GetString());
        CDocumentForm form;
        ASSERT_TRUE(form.SetFromSettingsString(GetAnimalFormTemplates().GetDefinitions()[row - 1]));
        const bool landscape = form.m_pageSettings.m_strPrinterConfig == "Default-Landscape";
        // Letter paper, 8.5 by 11 inches, is 850 by 1100 units here, with the sides swapped for
        // landscape.
        const int width = landscape ? 1100 : 850, height = landscape ? 850 : 1100;
        form.BindRecord(&m_reg, subject);
        ASSERT_TRUE(form.LayOutPages(&m_reg, &dc, width, height, 0));
        EXPECT_EQ(form.m_nPageCount, 1);
        // Text boxes and table slots are collected apart, so the animal's own name has to come
        // from a text box and the parents' names from the table.
        std::string printed, ancestors;
        bool hasTable = false;
        for (int b = 0; b < form.GetBoxCount(); ++b) {
            CFormBox* box = form.GetBox(b);
            const CRect r = box->m_layout.rect;
            // Right and bottom may equal the page size, as a CRect ends just before them.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height)
                << box->m_props.m_strName.GetString() << " " << r.left << "," << r.top << "," << r.right << ","
                << r.bottom;
            if (auto* areas = dynamic_cast<CTextAreaBox*>(box))
                for (int a = 0; a < kTextAreaCount; ++a)
                    printed += std::string(areas->GetSlots().GetText(a).GetString()) + "\n";
            if (auto* table = dynamic_cast<CAncestorsTableBox*>(box)) {
                hasTable = true;
                for (int c = 0; c < table->GetSlotCount(); ++c)
                    for (int a = 0; a < kTextAreaCount; ++a)
                        ancestors += std::string(table->GetSlot(c)->GetText(a).GetString()) + "\n";
            }
        }
        EXPECT_NE(printed.find("Copper Beech"), std::string::npos) << printed;
        // Templates without a table, such as the agreement, are held only to the animal's name.
        if (hasTable) {
            EXPECT_NE(ancestors.find("Elderflower Jack"), std::string::npos);
            EXPECT_NE(ancestors.find("Thistle Down"), std::string::npos);
        }
    }
}

} // namespace
