// The text box: its settings string (the built-in inbreeding analysis form's box as the
// worked case), its kind registration, copies and comparison, its nine-area definition,
// and the one-box forms that document form types build with it.
#include "core/text/compact_list.h"
#include "database/document/global_fields.h"
#include "database/document/register_parts.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/document_form_type.h"
#include "forms/types/form_lists.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The text of the built-in form "Inbreeding Analysis - Coefficient To 8 G": 18 lines.
const char kAnalysisText[] = "{T35}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
                             "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
                             "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
                             "\r\n"
                             "{b+}[mMax generations]:{t}{b-}8\r\n"
                             "[e,{b+}[mInbreeding Coefficient(F)]:{t}{b-}%,[m<InbreedingCoefficient,0,8>]]\r\n"
                             "[e,{b+}[mRate of inbreeding]:{t}{b-}%,[m<InbreedingCoefficient,10,8>]]\r\n"
                             "[e,{b+}[mLoss of heterozygosity]:{t}{b-}%,[m<InbreedingCoefficient,11,8>]]\r\n"
                             "[e,{b+}[mGenerations found]:{t}{b-}%,[m<InbreedingCoefficient,1,8>]]\r\n"
                             "[e,{b+}[mFull generations found]:{t}{b-}%,[m<InbreedingCoefficient,2,8>]]\r\n"
                             "[e,{b+}[mTheoretical max. ancestors]:{t}{b-}%,[m<InbreedingCoefficient,3,8>]]\r\n"
                             "[e,{b+}[mTotal ancestors found]:{t}{b-}%,[m<InbreedingCoefficient,4,8>]]\r\n"
                             "[e,{b+}[mUnique ancestors]:{t}{b-}%,[m<InbreedingCoefficient,5,8>]]\r\n"
                             "[e,{b+}[mCommon ancestors]:{t}{b-}%,[m<InbreedingCoefficient,6,8>]]\r\n"
                             "[e,{b+}[mDuplicate ancestors]:{t}{b-}%,[m<InbreedingCoefficient,7,8>]]\r\n"
                             "[e,{b+}[mCPU time to calculate F]:{t}{b-}%,[m<InbreedingCoefficient,8,8>]]\r\n"
                             "\r\n"
                             "<InbreedingCoefficient,9,8>";

// Its common properties (88 characters) and box text settings (1,030 characters), each
// with the list header the form holds.
const std::string kCommonPart = std::string("a15,1,4,0,1,2:9,2:6,2:0,2:1,0,7,9,") + "b" + "Text" + "" + "1" +
    "p0:aa0 in" + "p0:aa0 in" + "ap100%" + "ap100%" + "" + "" + "t" + "t" + "" + "Default" + "a2,2:1,d0";
// The header reads: format a, 7 items, then their lengths 1, 1002 and 7, and "4:1" for four items
// of length 1. Those are c, the text, Default, 0, 6, t and f. The 16 characters of header and
// 1,014 of content make 1,030.
const std::string kBoxTextPart =
    std::string("a7,1,1002,7,4:1,") + "c" + kAnalysisText + "Default" + "0" + "6" + "t" + "f";
// The leading s is the kind letter and stands outside the list. The list has three items: its own
// version a, the common part and the box text. That gives 1 + 13 for the header + 1 + 88 + 1,030 =
// 1,133 characters, so a change to either part must be carried into the lengths written here.
const std::string kBoxElement = "sa3,1,88,1030,a" + kCommonPart + kBoxTextPart;
// The page settings (118 characters) and the whole definition (1,280 characters).
const std::string kPageSettings = std::string("a28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,") + "h" +
    "Default-Portrait" + "t" + "0" + "c" + "n" + "t" + "a" + "f" + "a" + "t" + "f" + "100%" + "1-" + "0 in" + "0 in" +
    "f" + "a2,2:1,d0" + "72" + "0%" + "Default" + "f";
// Six items of 1, 6, 118, 1, 1 and 1,133 characters follow a 20-character header, 1,280 in all.
// The box element goes in whole, kind letter included, as the last item.
const std::string kDefinition =
    std::string("a6,1,6,118,2:1,1133,") + "b" + "a1,1,a" + kPageSettings + "f" + "1" + kBoxElement;

// Every test here starts with the text box registered under its letter, because a form makes its
// boxes through that registration when it reads a definition.
class TextBoxTest : public FormsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: a later registration under the same letter takes the place
        // of an earlier one, so the text box has to come last to be the kind that s makes.
        FormsTest::SetUp();
        RegisterTextBoxKind();
    }
};

// Encodes the items as one list text. The result can itself be an item of an outer list: lengths
// stand in the header, so the commas of an inner list do not split the outer one.
CString ListOf(const std::vector<std::string>& items)
{
    CStringArray list;
    for (const std::string& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

TEST_F(TextBoxTest, TheWorkedExampleHasTheLengthsItStates)
{
    // The fixture itself, checked against the stated lengths before anything relies on it.
    EXPECT_EQ(std::string(kAnalysisText).size(), 1002u);
    // A 34-character header and 54 characters of items. Three of the fifteen lengths are pairs
    // such as "2:9", and the empty items leave no trace except their 0 in the header.
    EXPECT_EQ(kCommonPart.size(), 88u);
    EXPECT_EQ(kBoxTextPart.size(), 1030u);
    EXPECT_EQ(kBoxElement.size(), 1133u);
    // 28 items: 55 characters of header and 63 of content. Items of length 0 can't be seen in the
    // concatenation, so one added or dropped shows only in the header.
    EXPECT_EQ(kPageSettings.size(), 118u);
    EXPECT_EQ(kDefinition.size(), 1280u);
}

// Reads the box on its own, without a form around it, then checks both directions: each field
// against the item it came from, and the written text against the original.
TEST_F(TextBoxTest, TheAnalysisBoxDecodesExactlyAndWritesBackEqual)
{
    CTextBox box;
    // The + 1 steps over the kind letter s. The box reads and writes only the list behind it,
    // which is why the written text is later compared with substr(1).
    ASSERT_TRUE(box.SetFromSettingsString(kBoxElement.c_str() + 1));
    EXPECT_STREQ(box.m_props.m_strName, "Text");
    EXPECT_EQ(box.m_props.m_nId, 1);
    EXPECT_NE(box.m_props.m_nAllowPageSpanning, 0);
    EXPECT_NE(box.m_props.m_nStretchHeight, 0);
    EXPECT_STREQ(box.m_text.m_strText, kAnalysisText);
    EXPECT_STREQ(box.m_text.m_strStyleName, "Default");
    // This and the next three values come from the last four items, 0, 6, t and f: justification,
    // position, tidy blank lines and sideways. The flags are written as letters but held as 1 and
    // 0.
    EXPECT_EQ(box.m_text.m_nJustification, 0);
    EXPECT_EQ(box.m_text.m_nPosition, 6);
    EXPECT_EQ(box.m_text.m_nTidyBlankLines, 1);
    EXPECT_EQ(box.m_text.m_nSideways, 0);
    // 18 lines.
    EXPECT_EQ(CString(kAnalysisText).Replace("\r\n", "\n"), 17);
    // Compared character by character, so the writer must also choose the same header form, such
    // as "4:1" rather than "1,1,1,1", and the same units in "0 in" and "100%".
    EXPECT_EQ(std::string(box.GetSettingsString().GetString()), kBoxElement.substr(1));

    CTextBox other;
    ASSERT_TRUE(other.SetFromSettingsString(box.GetSettingsString()));
    EXPECT_TRUE(other.IsEqual(&box));
}

TEST_F(TextBoxTest, TheAnalysisFormReadsWithRealTextBoxesAndWritesBackEqual)
{
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(kDefinition.c_str()));
    ASSERT_EQ(form.GetBoxCount(), 1);
    // The cast succeeds only if the form picked the class by the letter s in the definition. With
    // another kind registered there, the box would exist but the cast would give null.
    auto* box = dynamic_cast<CTextBox*>(form.GetBox(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTypeLetter(), 's');
    EXPECT_STREQ(box->m_text.m_strText, kAnalysisText);
    EXPECT_EQ(std::string(form.GetSettingsString().GetString()), kDefinition);
}

TEST_F(TextBoxTest, TheFormsStartUpRegistersTheTextBox)
{
    // Overrides the registration made in SetUp. Without this the last check would pass even if the
    // start-up registered nothing; the block below confirms that s no longer makes a text box.
    RegisterTestBoxKinds(); // "s" as the tests' own note box
    {
        std::unique_ptr<CFormBox> note(CreateFormBox('s'));
        ASSERT_NE(note, nullptr);
        ASSERT_EQ(dynamic_cast<CTextBox*>(note.get()), nullptr);
    }
    // The installer sets other hooks as well: they are put back afterwards.
    const FormListFactory factory = SetFormListFactory(nullptr);
    // Each setter hands back the hook it replaces, so passing nullptr is how the current one is
    // fetched. Both must be fetched before InstallFormServices runs, or the values put back would
    // be the installer's.
    const GlobalMergeFieldProc fields = SetGlobalMergeFieldProc(nullptr);
    InstallFormServices();
    SetFormListFactory(factory);
    SetGlobalMergeFieldProc(fields);
    std::unique_ptr<CFormBox> box(CreateFormBox('s'));
    ASSERT_NE(dynamic_cast<CTextBox*>(box.get()), nullptr);
    // Made empty: no name, the box text at its defaults.
    EXPECT_STREQ(box->m_props.m_strName, "");
    EXPECT_TRUE(static_cast<CTextBox*>(box.get())->m_text.IsEqual(CBoxText()));
}

TEST_F(TextBoxTest, TextBoxSettingsRefusedWhenDamaged)
{
    const std::string common = kCommonPart;
    const std::string text = kBoxTextPart;
    struct Case {
        const char* what;
        std::vector<std::string> items;
    };
    // Each row spoils one thing and keeps the rest whole, so a wrong acceptance names its cause.
    // Position 9 is one past the last of the nine areas, numbered 0 to 8, and "a2,1,1,cx" is a
    // well-formed list that holds just c and x, too few items for a box text.
    const Case cases[] = {
        {"two elements", {"a", common}},
        {"four elements", {"a", common, text, ""}},
        {"version b", {"b", common, text}},
        {"empty version", {"", common, text}},
        {"common part damaged", {"a", "a1,x", text}},
        {"box text damaged", {"a", common, "a2,1,1,cx"}},
        {"position out of range", {"a", common, ListOf({"c", "x", "Default", "0", "9", "f", "f"}).GetString()}},
        {"justification out of range", {"a", common, ListOf({"c", "x", "Default", "3", "6", "f", "f"}).GetString()}},
    };
    for (const Case& c : cases) {
        // A new box for each row, given a text beforehand, so that the check after the refusal can
        // tell a reset from a text that was never touched.
        CTextBox box;
        box.m_text.m_strText = "before";
        EXPECT_FALSE(box.SetFromSettingsString(ListOf(c.items))) << c.what;
        // The box text is reset before anything is read.
        EXPECT_STRNE(box.m_text.m_strText, "before") << c.what;
    }
    // These two are not lists of box settings at all, unlike the rows above: an empty text and
    // plain words.
    CTextBox box;
    EXPECT_FALSE(box.SetFromSettingsString(""));
    EXPECT_FALSE(box.SetFromSettingsString("not a list"));
    // The reader starts from a default box text.
    box.m_text.m_nSideways = 1;
    // A box text of version a with five items: version, text, style, justification 1 and position
    // 2. It carries no sideways item, so the 1 set just before would survive if the reader did not
    // start from the defaults.
    ASSERT_TRUE(box.SetFromSettingsString(ListOf({"a", common, ListOf({"a", "x", "S", "1", "2"}).GetString()})));
    EXPECT_EQ(box.m_text.m_nSideways, 0);
    EXPECT_EQ(box.m_text.m_nPosition, 2);
}

TEST_F(TextBoxTest, ClonesAndComparisons)
{
    CTextBox box("Signature");
    box.m_props.m_nId = 4;
    box.m_text.m_strText = "Signed: <OwnerFullName>";
    box.m_text.m_nPosition = 7;
    box.m_layout.width = 300;
    box.m_layout.state = LayoutComplete;
    // Clone gives a new object that the caller must delete, hence the unique_ptr. The layout
    // values set above are copied along with the settings.
    std::unique_ptr<CConfigItemBase> copy(box.Clone());
    auto* clone = dynamic_cast<CTextBox*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEqual(&box));
    EXPECT_TRUE(box.IsEqual(clone));
    EXPECT_STREQ(clone->m_props.m_strName, "Signature");
    EXPECT_EQ(clone->m_layout.width, 300);
    clone->m_text.m_nPosition = 6;
    EXPECT_FALSE(clone->IsEqual(&box));
    // Puts the position back first, so that the next inequality can come from the id alone.
    clone->m_text.m_nPosition = 7;
    clone->m_props.m_nId = 5;
    EXPECT_FALSE(clone->IsEqual(&box));
    // Another kind is never equal.
    CTestNoteBox note;
    EXPECT_FALSE(box.IsEqual(&note));
}

// Covers both halves of the box: the text settings it adds itself, and the name and stretch option
// it has from the common properties.
TEST_F(TextBoxTest, ResetGivesTheDefaults)
{
    CTextBox box("Text");
    box.m_text.m_strText = "x";
    box.m_text.m_nJustification = 2;
    box.m_props.m_nStretchHeight = 1;
    box.Reset();
    EXPECT_TRUE(box.m_text.IsEqual(CBoxText()));
    EXPECT_STREQ(box.m_props.m_strName, "");
    EXPECT_EQ(box.m_props.m_nStretchHeight, 0);
}

TEST_F(TextBoxTest, TheDefinitionPutsTheTextInItsArea)
{
    RegisterTerm("Animal", "Vivezud");
    CTextBox box;
    box.m_text.m_nPosition = 3; // East
    box.m_text.m_nJustification = 2;
    // The style name comes first and the text second.
    box.m_text.Set("Heading", "The ~Animal~: <Name>");
    CBoxTextAreas areas;
    // Text already in another area, to show that BuildTextAreas clears all nine before it fills
    // the one at m_nPosition.
    areas.m_strTexts[0] = "left over";
    box.BuildTextAreas(areas);
    for (int i = 0; i < 9; ++i) {
        // The term between tildes is replaced while the areas are built, but <Name> stays as it
        // is, since no record is involved yet.
        EXPECT_STREQ(areas.m_strTexts[i], i == 3 ? "The Vivezud: <Name>" : "") << i;
        EXPECT_STREQ(areas.m_strStyleNames[i], i == 3 ? "Heading" : "Default") << i;
        // The other areas keep the defaults: the middle column centred, the rest left.
        EXPECT_EQ(areas.m_nJustifications[i], i == 3 ? 2 : i <= 2 ? 1 : 0) << i;
    }
    // Registered terms outlive the test object, so they are removed here to keep them out of the
    // tests that run next.
    ClearTerms();
}

// A document form type of the tests' own, to hold built-in forms.
class CTestDocumentFormType : public CDocumentFormType {
public:
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister*, const char*, int, CWnd*, BOOL) override
    {
        return nullptr;
    }
};

// Two forms cover the two ways to call AddSingleTextForm: one with every argument given, one with
// nullptr and -1 for whatever can be left out. Each stored definition is read back into a form to
// see what was built.
TEST_F(TextBoxTest, ASingleTextFormIsOneFullPageTextBox)
{
    RegisterTerm("Animal", "Vivezud");
    CTestDocumentFormType type;
    // The fallback for forms added with category -1: the second form below gets 7, while the first
    // keeps its own 0x51.
    type.m_nCategory = 7;
    type.AddSingleTextForm("Inbreeding Analysis - Coefficient To 8 G", kAnalysisText, "Default", 0x51,
                           "Default-Portrait");
    type.AddSingleTextForm("~Animal~ Details", "About the ~Animal~: <Name>", nullptr, -1, nullptr);

    CString definition;
    ASSERT_TRUE(type.GetBuiltInText("Inbreeding Analysis - Coefficient To 8 G", definition));
    LONG category = 0;
    ASSERT_TRUE(type.GetBuiltInCategory("Inbreeding Analysis - Coefficient To 8 G", category));
    EXPECT_EQ(category, 0x51);
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(definition));
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    ASSERT_EQ(form.GetBoxCount(), 1);
    // The common part is compared next through a call qualified with CFormBox, which bypasses the
    // text box's override and so gives the 88-character part instead of the whole three-item list.
    auto* box = dynamic_cast<CTextBox*>(form.GetBox(0));
    ASSERT_NE(box, nullptr);
    // The same box as the built-in analysis form's, except that the tidy option is off.
    EXPECT_EQ(std::string(box->CFormBox::GetSettingsString().GetString()), kCommonPart);
    EXPECT_STREQ(box->m_text.m_strText, kAnalysisText);
    EXPECT_STREQ(box->m_text.m_strStyleName, "Default");
    EXPECT_EQ(box->m_text.m_nPosition, 6);
    EXPECT_EQ(box->m_text.m_nTidyBlankLines, 0);

    // Terms expanded in name and text; empty style and printer/paper names stay empty.
    ASSERT_TRUE(type.GetBuiltInText("Vivezud Details", definition));
    // The lookup goes by the expanded name: the form was added as "~Animal~ Details" and is found
    // as "Vivezud Details".
    ASSERT_TRUE(type.GetBuiltInCategory("Vivezud Details", category));
    EXPECT_EQ(category, 7);
    CDocumentForm second;
    ASSERT_TRUE(second.SetFromSettingsString(definition));
    EXPECT_STREQ(second.m_pageSettings.m_strPrinterConfig, "");
    ASSERT_EQ(second.GetBoxCount(), 1);
    box = dynamic_cast<CTextBox*>(second.GetBox(0));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->m_props.m_strName, "Text");
    EXPECT_STREQ(box->m_text.m_strText, "About the Vivezud: <Name>");
    EXPECT_STREQ(box->m_text.m_strStyleName, "");
    // Offered on the Form menu in every form set.
    CStringArray names;
    // Runs parallel to names: the value at an index belongs to the form name at the same index.
    CDWordArray values;
    type.ListFlaggedBuiltInForms(names, values);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[1], 1u);
    ClearTerms();
}

} // namespace
