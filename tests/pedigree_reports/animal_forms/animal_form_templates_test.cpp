// The animal's 42 built-in form templates: every row's names, category, flags, versions,
// paper and boxes as the table lists them; every definition reading into its boxes and
// writing itself again unchanged (the three oldest as the current versions); notes and
// watermarks where the table puts them; the sample pictures found under names written
// with backslashes; and each template laid out for an animal.
#include "core/text/compact_list.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_form_templates.h"
#include "pedigree_reports/details/details_box.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_object.h"
#include "pictures/picture_services.h"
#include "store/fields/record_type_forms.h"
#include "ui/preferences/preferences.h"
#include "pictures/dib_bitmap.h"
#include "tests/core/enciphered_container_maker.h"
#include "tests/forms/test_box_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Holds the animal's 42 built-in form templates to a table kept by hand and to properties of
// particular rows. The tests number rows from 1, so row n is kRows[n - 1] and index n - 1 in the
// arrays of GetAnimalFormTemplates(). Decoded() takes a definition apart as nested string lists,
// while Load() reads the same text through CDocumentForm, so the stored text and the form made
// from it are checked separately. The fixture registers the real box kinds before a definition is
// read and puts the test kinds back afterwards.
struct Row {
    const char* name;
    const char* lookupName; // null: the name
    DWORD category;
    // Compared as a whole; row 3, the split pedigree, is the one row where it is not 0.
    DWORD flags;
    // Rows 1 to 3 are 'a' and are rewritten as 'b' when saved; the others are 'b' and must be
    // saved unchanged.
    char version;     // form definition version
    // Decides the length of the page settings list: 23 elements for 'd', which only row 1 has, and
    // 28 for 'h'.
    char pageVersion; // page settings version
    char paper;       // 'P' portrait, 'L' landscape
    // The letters are l logo, s text, t multipart text, d details, p picture and r ancestors
    // table. "dDetails|rAncestors" is a details box named Details followed by a table named
    // Ancestors; the order is that of the boxes in the form.
    const char* boxes; // type letter and name of each box, joined by "|"
};

// The table as written down for the animal, in its order.
const Row kRows[42] = {
    {"Stud Card - Reverse", nullptr, 0x77, 0, 'a', 'd', 'P', "dDetails|rAncestors"},
    {"Agreement - Custom - Sale Agreement, Fancy Style", "Agreements - Sale Agreement, Fancy Style", 0x26, 0, 'a',
     'h', 'P', "lLogo|sText"},
    {"Pedigree - Custom - 5 G Split", "Pedigree - 5 G Split", 0x29, 0x200, 'a', 'h', 'P',
     "sText|rCat's Ancestors"},
    {"Stud Card - Front - Left Aligned White Text - With Edge Bleed", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Pedigree - Custom - 4 G Portrait With Notes", "Pedigree - 4 G Portrait With Notes", 0x29, 0, 'b', 'h', 'P',
     "dCat's Details|pCat's Picture|sText|rCat's Ancestors"},
    {"Stud Card - Front - Left Aligned Black Text - Normal Margins", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Stud Card - Front - Left Aligned Black Text - With Edge Bleed", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Stud Card - Front - Left Aligned White Text - Normal Margins", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Stud Card - Front - Right Aligned Black Text - Normal Margins", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Stud Card - Front - Right Aligned Black Text - With Edge Bleed", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Stud Card - Front - Right Aligned White Text - Normal Margins", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Stud Card - Front - Right Aligned White Text - With Edge Bleed", nullptr, 0x77, 0, 'b', 'h', 'P',
     "tMultipart Text"},
    {"Pedigree - Custom - 3 G Pictorial", "Pedigree - 3 G Pictorial", 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|pPicture|rAncestors"},
    {"Pedigree - Custom - 3 G With Watermark", "Pedigree - 3 G With Watermark", 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 3 G With Watermark, Tiled Border", "Pedigree - 3 G With Watermark, Tiled Border", 0x29, 0,
     'b', 'h', 'L', "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 4 G Large Title", "Pedigree - 4 G Large Title", 0x29, 0, 'b', 'h', 'L',
     "sText|dDog's Details|rDam's Ancestors"},
    {"Pedigree - Custom - 4 G Pictorial", "Pedigree - 4 G Pictorial", 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|pPicture|rAncestors"},
    {"Pedigree - Custom - 4 G With Watermark", "Pedigree - 4 G With Watermark", 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 4 G With Watermark, Tiled Border", "Pedigree - 4 G With Watermark, Tiled Border", 0x29, 0,
     'b', 'h', 'L', "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 5 G With Text Watermark", "Pedigree - 5 G With Text Watermark", 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors|sSignature"},
    {"Pedigree - Custom - 6 G Copperplate Portrait", "Pedigree - 6 G Copperplate Portrait", 0x29, 0, 'b', 'h', 'P',
     "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 3 G Copperplate - Standard", "Pedigree - 3 G Copperplate - Standard", 0x29, 0, 'b', 'h',
     'L', "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 3 G Copperplate - With Picture", "Pedigree - 3 G Copperplate - With Picture", 0x29, 0, 'b',
     'h', 'L', "lLogo|dDetails|pPicture|rAncestors"},
    {"Pedigree - 3 G Copperplate - With Picture, Signature", nullptr, 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|pPicture|rAncestors|sSignature"},
    {"Pedigree - 3 G Copperplate - With Signature", nullptr, 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors|sSignature"},
    {"Pedigree - 3 G Copperplate - With Signature, Watermark", nullptr, 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors|sSignature"},
    {"Pedigree - 3 G Copperplate - With Watermark", nullptr, 0x29, 0, 'b', 'h', 'L', "lLogo|dDetails|rAncestors"},
    {"Pedigree - 4 G Copperplate - Standard", nullptr, 0x29, 0, 'b', 'h', 'L', "lLogo|dDetails|rAncestors"},
    {"Pedigree - Custom - 4 G Copperplate - With Picture", "Pedigree - 4 G Copperplate - With Picture", 0x29, 0, 'b',
     'h', 'L', "lLogo|dDetails|pPicture|rAncestors"},
    {"Pedigree - 4 G Copperplate - With Picture, Signature", nullptr, 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|pPicture|rAncestors|sSignature"},
    {"Pedigree - 4 G Copperplate - With Signature", nullptr, 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors|sSignature"},
    {"Pedigree - 4 G Copperplate - With Signature, Watermark", nullptr, 0x29, 0, 'b', 'h', 'L',
     "lLogo|dDetails|rAncestors|sSignature"},
    {"Pedigree - 4 G Copperplate - With Watermark", nullptr, 0x29, 0, 'b', 'h', 'L', "lLogo|dDetails|rAncestors"},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, 0x51, 0, 'b', 'h', 'P', "sText"},
};

// Splits one level of an encoded list; an element that is itself a list, such as the page
// settings, needs a call of its own. Text that does not decode gives an empty vector, so callers
// assert the size before they index. The elements are copied, as the array they come from ends
// with the call.
std::vector<CString> Decoded(const CString& text, int limit = 1000)
{
    CStringArray list;
    if (!DecodeStringList(text, list, limit))
        return {};
    return std::vector<CString>(list.GetData(), list.GetData() + list.GetSize());
}

// Writes the boxes of a loaded form in the notation of Row::boxes, so that one string comparison
// covers their number, order, kinds and names.
std::string BoxesOf(const CDocumentForm& form)
{
    std::string boxes;
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        // The bar goes before every box but the first, so one box gives no bar.
        if (i)
            boxes += "|";
        boxes += form.GetBox(i)->GetTypeLetter();
        boxes += form.GetBox(i)->m_props.m_strName.GetString();
    }
    return boxes;
}

class AnimalFormTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
    }
    // The box kinds stay registered after a test, so the test kinds are put back for whatever runs
    // next.
    void TearDown() override { RegisterTestBoxKinds(); }

    // Takes a row number from 1 to 42; 0 would read before the start of the array.
    static const CString& Definition(int row) { return GetAnimalFormTemplates().GetDefinitions()[row - 1]; }
    // Reads a row into the form, which is reset first so that nothing it held before can mix with
    // the template. The result says whether the definition could be read.
    static bool Load(int row, CDocumentForm& form)
    {
        form.ResetForm();
        return form.SetFromSettingsString(Definition(row)) != FALSE;
    }
};

TEST_F(AnimalFormTemplatesTest, TheFortyTwoRowsAreTheTableInItsOrder)
{
    const CFormTemplateTable& table = GetAnimalFormTemplates();
    ASSERT_EQ(table.GetCount(), 42);
    for (int i = 0; i < 42; ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(table.GetNames()[i], row.name);
        // A null lookup name in kRows means that the template is looked up under its listed name.
        EXPECT_STREQ(table.GetLookupNames()[i], row.lookupName ? row.lookupName : row.name);
        EXPECT_EQ(table.GetCategories()[i], row.category);
        EXPECT_EQ(table.GetFormKinds()[i], 0u);
        EXPECT_EQ(table.GetFlags()[i], row.flags);

        const std::vector<CString> outer = Decoded(table.GetDefinitions()[i]);
        // The shortest definition has five elements: version, a fixed second element, page
        // settings, box count and one box. The assertion also stops here if the text did not
        // decode.
        ASSERT_GE(outer.size(), 5u);
        EXPECT_EQ(outer[0], CString(row.version));
        EXPECT_EQ(outer[1], "a1,1,a");
        const std::vector<CString> page = Decoded(outer[2], 29);
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page[0], CString(row.pageVersion));
        EXPECT_EQ(page.size(), row.pageVersion == 'd' ? 23u : 28u);
        EXPECT_EQ(page[1], row.paper == 'P' ? "Default-Portrait" : "Default-Landscape");
        // Version "a" has no form option: box count plus four elements, else plus five.
        const std::size_t boxes = std::string(row.boxes).empty() ? 0 : 1 + std::count(row.boxes, row.boxes +
                                                                               std::strlen(row.boxes), '|');
        // The number of boxes is the number of bars plus one. Row 1 is version 'a' with two boxes,
        // 2 + 4 = 6 elements; row 5 is 'b' with four, 4 + 5 = 9.
        EXPECT_EQ(outer.size(), boxes + (row.version == 'a' ? 4 : 5));

        CDocumentForm form;
        ASSERT_TRUE(Load(i + 1, form));
        EXPECT_EQ(BoxesOf(form), row.boxes);
    }
    // The names that differ from their lookup names: 15 of them.
    int differing = 0;
    // Compares the program's own two name arrays, not kRows. The lookup names drop "Custom - ",
    // and row 2 also has "Agreements" for "Agreement".
    for (int i = 0; i < 42; ++i)
        differing += table.GetNames()[i] != table.GetLookupNames()[i];
    EXPECT_EQ(differing, 15);
}

TEST_F(AnimalFormTemplatesTest, EveryDefinitionReadsAndWritesItselfAgain)
{
    for (int row = 1; row <= 42; ++row) {
        SCOPED_TRACE(kRows[row - 1].name);
        CDocumentForm form;
        ASSERT_TRUE(Load(row, form));
        const CString written = form.GetSettingsString();
        // Rows 1 to 3 are stored in version 'a' but written as 'b', so their text cannot match the
        // definition. They are held only to the second round below.
        if (kRows[row - 1].version == 'b') {
            EXPECT_EQ(written, Definition(row));
        }
        // Written again it reads to the same form and writes the same text.
        CDocumentForm again;
        ASSERT_TRUE(again.SetFromSettingsString(written));
        // Equal forms alone would not show a setting lost in writing if the comparison left it
        // out, so the text is compared as well.
        EXPECT_TRUE(again.IsEqual(&form));
        EXPECT_EQ(again.GetSettingsString(), written);
    }
}

TEST_F(AnimalFormTemplatesTest, TheOldestRowLoadsAndSavesInTheCurrentVersions)
{
    const std::vector<CString> outer = Decoded(Definition(1));
    // Version 'a' with two boxes: four elements and the boxes, which stand at 4 and 5. Element 3
    // is their count.
    ASSERT_EQ(outer.size(), 6u);
    const std::vector<CString> page = Decoded(outer[2], 29);
    ASSERT_EQ(page.size(), 23u);
    EXPECT_EQ(page[9], "a");
    EXPECT_EQ(page[10], "1");
    EXPECT_EQ(page[12], "a");
    EXPECT_EQ(outer[3], "2");
    for (int b : {4, 5}) {
        // A box is stored as its type letter followed by an encoded list, so the letter is cut off
        // before decoding. The second element of that list is a list again, with the settings
        // common to all box kinds.
        const std::vector<CString> box = Decoded(outer[std::size_t(b)].Mid(1));
        ASSERT_GE(box.size(), 2u);
        const std::vector<CString> common = Decoded(box[1], 16);
        ASSERT_EQ(common.size(), 14u) << b;
        EXPECT_EQ(common[0], "a");
        EXPECT_EQ(common[8], "0 in");
        EXPECT_EQ(common[9], "0.01 in");
        EXPECT_EQ(common[12], "Default");
    }
    CDocumentForm form;
    ASSERT_TRUE(Load(1, form));
    EXPECT_EQ(form.GetBox(0)->m_props.m_frame.m_padH.ToDouble(), 0.01);
    EXPECT_EQ(form.m_pageSettings.m_nPrintColours, 0) << "black and white";
    const std::vector<CString> saved = Decoded(form.GetSettingsString());
    // Saving adds the form option, so the same two boxes now make 2 + 5 = 7 elements, and the page
    // settings grow from 23 elements to 28.
    ASSERT_EQ(saved.size(), 7u);
    EXPECT_EQ(saved[0], "b");
    EXPECT_EQ(Decoded(saved[2], 29).size(), 28u);
    EXPECT_EQ(Decoded(saved[2], 29)[0], "h");
}

TEST_F(AnimalFormTemplatesTest, NotesAndTheirKeysStandWhereTheTablePutsThem)
{
    // Gives the expected note key of a row, or an empty string for a row without a note. The stud
    // cards are tested first: the reverse is row 1 and the fronts are 4 and 6 to 12, with the
    // pedigree with notes between them as row 5. The default takes 21 to 33 as the copperplate
    // pedigrees and leaves row 2 and the analyses from 34 on without a key.
    auto key = [](int row) -> const char* {
        if (row == 1 || row == 4 || (row >= 6 && row <= 12))
            return "Animal_StudCards";
        switch (row) {
        case 3: return "Animal_SplitPedigree";
        case 5: return "Animal_PedWithNotes";
        case 13: case 17: return "Animal_PictorialPedigree";
        case 14: case 18: return "Form_Watermark";
        case 15: case 19: return "Form_WatermarkWithTiledBorder";
        case 16: return "Form_PedigreeWithTiledWatermark";
        case 20: return "Animal_TextTiledWatermark";
        default: return row >= 21 && row <= 33 ? "Animal_CopperplatePedigree" : "";
        }
    };
    for (int row = 1; row <= 42; ++row) {
        SCOPED_TRACE(kRows[row - 1].name);
        CDocumentForm form;
        ASSERT_TRUE(Load(row, form));
        EXPECT_STREQ(form.m_pageSettings.m_strNoteKey, key(row));
        // Key and note go together: a row with a key has a note within these lengths, and a row
        // without one has no note text at all.
        if (*key(row)) {
            EXPECT_GE(form.m_pageSettings.m_strNote.GetLength(), 111);
            EXPECT_LE(form.m_pageSettings.m_strNote.GetLength(), 2448);
        } else {
            EXPECT_TRUE(form.m_pageSettings.m_strNote.IsEmpty());
        }
    }
}

TEST_F(AnimalFormTemplatesTest, WatermarksStudCardFrontsAndResolutions)
{
    // The rows whose watermark is a picture file named in the template. Most say so in their
    // names; row 16, the large title, and row 21, the copperplate portrait, do not.
    const std::vector<int> fixed = {14, 15, 16, 18, 19, 20, 21, 26, 27, 32, 33};
    for (int row = 1; row <= 42; ++row) {
        SCOPED_TRACE(kRows[row - 1].name);
        CDocumentForm form;
        ASSERT_TRUE(Load(row, form));
        const CFormPageSettings& page = form.m_pageSettings;
        const bool front = row == 4 || (row >= 6 && row <= 12);
        const bool hasFixed = std::find(fixed.begin(), fixed.end(), row) != fixed.end();
        // A stud card front takes its background from a field of the record, so it differs from
        // animal to animal, and its file flag is 0. The rows in fixed have the flag set and show
        // the same file for every animal. No row is in both groups.
        if (front) {
            EXPECT_EQ(page.m_nWatermarkIsFile, 0);
            EXPECT_STREQ(page.m_strWatermarkField, "<PictureFileName1>");
            EXPECT_EQ(page.m_nAlignment, 6);
            EXPECT_EQ(page.m_nDpi, 300);
            // The four fronts named "With Edge Bleed"; the other four, with normal margins, must
            // have none.
            const bool bleed = row == 4 || row == 7 || row == 10 || row == 12;
            EXPECT_EQ(page.m_nBleed != 0, bleed);
            EXPECT_EQ(form.m_nFormOption, 1);
        } else {
            EXPECT_EQ(form.m_nFormOption, 0);
            EXPECT_EQ(page.m_nBleed, 0);
        }
        if (hasFixed) {
            EXPECT_EQ(page.m_nWatermarkIsFile, 1);
            // The names are stored with backslashes and relative to a picture folder. Row 20 is
            // the one row that may take its watermark from the decorative texts.
            const CString file = page.m_strWatermarkFile;
            EXPECT_TRUE(file == "SamplePictures\\SampleWatermark.qgf" ||
                        file == "SamplePictures\\SampleWatermark2.qgf" ||
                        file == "SamplePictures\\SampleWatermarkTile.qgf" ||
                        (row == 20 && file == "DecorativeText\\PedigreeCertificate\\OneLine\\Italic-01.qgf"))
                << file.GetString();
            const double fade = page.m_fade.ToDouble();
            // These are whole numbers, which a double holds exactly, so comparing with == is
            // sound.
            EXPECT_TRUE(fade == 80 || fade == 90 || fade == 95) << fade;
        } else if (!front) {
            EXPECT_TRUE(page.m_strWatermarkFile.IsEmpty());
        }
        if (row == 20) {
            EXPECT_EQ(page.m_magnification.ToDouble(), 20);
        }
        // Read from left to right, the first match wins: row 16 has 100, row 21 has 150, the
        // fronts and row 19 have 300, and the rest, row 5 among them, 72.
        const int dpi = row == 16 ? 100 : row == 21 ? 150 : (row >= 4 && row <= 12 && row != 5) || row == 19 ? 300 : 72;
        EXPECT_EQ(page.m_nDpi, dpi);
        // No page border on these, a frame on the others up to the analyses.
        const bool unframed = row == 1 || row == 13 || row == 14 || row == 18 || row == 20 || row >= 34;
        const CFrameStyle& border = page.m_border;
        // One side is enough to count as framed, while an unframed page must have none of the
        // four.
        EXPECT_EQ(border.m_bTop || border.m_bBottom || border.m_bLeft || border.m_bRight, !unframed);
    }
}

TEST_F(AnimalFormTemplatesTest, TheStudCardFrontsStandOnTheirSideInTheirColour)
{
    // One row for each pairing of side and colour. Rows 4 and 12 have an edge bleed, 6 and 9 do
    // not.
    const struct {
        int row;
        bool right, white;
    } cases[] = {{4, false, true}, {6, false, false}, {9, true, false}, {12, true, true}};
    for (const auto& c : cases) {
        CDocumentForm form;
        ASSERT_TRUE(Load(c.row, form));
        // A front has a single box, so index 0 is the multipart text; the cast gives null for any
        // other kind.
        auto* text = dynamic_cast<CMultipartTextBox*>(form.GetBox(0));
        ASSERT_NE(text, nullptr);
        const CBoxTextAreas& areas = text->m_settings.m_areas;
        // North-west, west and south-west on the left; north-east, east, south-east on the right.
        const int title = c.right ? 5 : 6, owner = c.right ? 7 : 8;
        EXPECT_NE(areas.m_strTexts[title].Find("<FullTitledName>"), -1) << c.row;
        EXPECT_NE(areas.m_strTexts[owner].Find("<OwnerFullName>"), -1) << c.row;
        // The title area of the opposite side must be empty, or the card would carry text on both
        // sides.
        EXPECT_TRUE(areas.m_strTexts[c.right ? 6 : 5].IsEmpty()) << c.row;
        // Text on the right is justified to the right (2), text on the left to the left (0).
        EXPECT_EQ(areas.m_nJustifications[title], c.right ? 2 : 0) << c.row;
        EXPECT_STREQ(areas.m_strStyleNames[title],
                     c.white ? "Stud Card - Title - White" : "Stud Card - Title - Black");
        // The title gets its colour from its style, the owner from markup at the very start of the
        // text. The comparison works both ways: the black cards must not begin with the white
        // markup.
        EXPECT_EQ(areas.m_strTexts[owner].Find("{r#ffffff}") == 0, c.white) << c.row;
    }
}

TEST_F(AnimalFormTemplatesTest, HeaderBoxesAndTablesFillThePageByHand)
{
    // Row 24: logo 28 %, details 45 % after a 1 % gap, picture 24 % at the right margin
    // (28 + 1 + 45 + 1 + 24 = 99, the rest the picture's gap); ancestors 67 % below a
    // 25 % header and a 1 % gap, a 3 % gap and a 4 % signature: 25 + 1 + 67 + 3 + 4 = 100.
    CDocumentForm form;
    // Row 24 is the 3 generation copperplate with picture and signature, so it has all five boxes
    // looked up by name below.
    ASSERT_TRUE(Load(24, form));
    EXPECT_EQ(form.FindBoxByName("Logo")->m_props.m_width.m_percentage.ToDouble(), 28);
    EXPECT_EQ(form.FindBoxByName("Details")->m_props.m_width.m_percentage.ToDouble(), 45);
    EXPECT_EQ(form.FindBoxByName("Picture")->m_props.m_width.m_percentage.ToDouble(), 24);
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_props.m_height.m_percentage.ToDouble(), 67);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 3);
    EXPECT_EQ(form.FindBoxByName("Signature")->m_props.m_height.m_percentage.ToDouble(), 4);
    // The generations of each pedigree are those of its name.
    const struct {
        int row, generations;
    } counts[] = {{3, 5}, {5, 4}, {13, 3}, {16, 4}, {20, 5}, {21, 6}, {28, 4}, {33, 4}};
    for (const auto& c : counts) {
        CDocumentForm f;
        ASSERT_TRUE(Load(c.row, f));
        // The table is sought by its type, because its name varies between templates: "Ancestors",
        // "Cat's Ancestors" or "Dam's Ancestors". Null after the loop means that the row has no
        // table.
        CAncestorsTableBox* table = nullptr;
        for (int i = 0; i < f.GetBoxCount(); ++i)
            if (auto* t = dynamic_cast<CAncestorsTableBox*>(f.GetBox(i)))
                table = t;
        ASSERT_NE(table, nullptr) << c.row;
        EXPECT_EQ(table->m_style.m_nGenerationCount, c.generations) << c.row;
    }
}

TEST_F(AnimalFormTemplatesTest, RegisteringHandsAllFortyTwoWithTheirCategories)
{
    // Starts with an empty set of forms, so the count below is entirely the work of the one
    // registration.
    CRecordTypeForms animal;
    RegisterBuiltInFormTemplates(animal);
    EXPECT_EQ(animal.CountBuiltInFormTemplates(0), 42);
    // The result is an index from 0, so row 22 is found at 21, and -1 means not found. The search
    // goes by lookup name: the same template under its listed name, with "Custom" in it, is not
    // found.
    EXPECT_EQ(animal.FindBuiltInFormTemplate(0, "Pedigree - 3 G Copperplate - Standard"), 21);
    EXPECT_EQ(animal.FindBuiltInFormTemplate(0, "Pedigree - Custom - 3 G Copperplate - Standard"), -1);
    EXPECT_EQ(animal.FindBuiltInFormTemplate(0, "Agreements - Sale Agreement, Fancy Style"), 1);
    // The lookup name leads to the definition of the same row, which shows that names and
    // definitions were registered in step.
    EXPECT_EQ(animal.GetTemplateDefinition(0, "Pedigree - 5 G Split"), Definition(3));
    EXPECT_EQ(animal.FindBuiltInFormTemplate(0, "Inbreeding Analysis - Coefficient To 8 G"), 33);
    EXPECT_EQ(animal.GetTemplateDefinition(0, "Inbreeding Analysis - Coefficient To 8 G").GetLength(), 1280);
    EXPECT_EQ(animal.GetFormCategoryCount(), 3);
    RegisterBuiltInFormTemplates(animal);
    EXPECT_EQ(animal.CountBuiltInFormTemplates(0), 42) << "a second call adds nothing";
}

// The pictures the templates name are looked for in the picture folders, the backslashes
// of their names read as folder separators.
TEST_F(AnimalFormTemplatesTest, APictureNamedWithBackslashesIsFoundInThePictureFolder)
{
    // Done before any picture is asked for, as in the layout test for the same templates.
    InstallPictureServices();
    const std::filesystem::path folder =
        std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "animal-template-pictures";
    // Clears what an interrupted run may have left. A stray second sample would make the last
    // check below fail.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "SamplePictures");
    // A 1 x 1 BMP inside the program's own enciphered container.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0xff, 0};
    // The length is passed because the bytes contain zeros; a string made from the pointer alone
    // would end at the first of them.
    const std::vector<BYTE> container =
        containertest::MakeContainer(std::string(reinterpret_cast<const char*>(bmp), sizeof bmp), kOwnGraphicsKeyWord);
    {
        // Binary mode keeps the bytes as they are, and the inner block closes the file, so it is
        // completely written before the picture code opens it.
        std::ofstream out(folder / "SamplePictures" / "SampleWatermark.qgf", std::ios::binary);
        out.write(reinterpret_cast<const char*>(container.data()), std::streamsize(container.size()));
    }
    // The folder is a global setting, so a copy is kept before it is changed and put back at the
    // end for the tests that follow.
    const CString saved = DefaultPictureFolder;
    DefaultPictureFolder = folder.c_str();
    CDocumentForm form;
    ASSERT_TRUE(Load(14, form));
    {
        PictureCache picture;
        // The name comes from the loaded template, so this ties the text stored in row 14 to a
        // file on disk: its backslash has to lead to the SampleWatermark.qgf written into the
        // subfolder above.
        EXPECT_TRUE(picture.Acquire(form.m_pageSettings.m_strWatermarkFile, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.9,
                                    0));
        // A picture that was acquired is released before the folder goes; the failed request below
        // has nothing to release.
        ReleaseCachedPicture(picture);
    }
    // The second sample is not there: no picture, and nothing else happens.
    {
        PictureCache picture;
        EXPECT_FALSE(picture.Acquire("SamplePictures\\SampleWatermark2.qgf", 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.9,
                                     0));
    }
    // The setting is restored first, so it never names a folder that has been removed.
    DefaultPictureFolder = saved;
    std::filesystem::remove_all(folder);
}

} // namespace
