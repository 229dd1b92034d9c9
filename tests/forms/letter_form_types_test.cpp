// The letter-style form types: their starting layouts box by box, which layouts each
// picture option offers, the type's own settings, the body the record type's sample fills
// when a layout is loaded, and the animal's letters and agreements on its Form menu.
#include "animals/animal_record.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/form_lists.h"
#include "forms/types/letter_form_types.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A rule's amount as the tests write it: "0in" (no spacing), "N%" of the page, "N%#k" of
// the box with id k.
std::string Amount(const CBoxPosition& position)
{
    if (position.m_nMode == FixedAmount)
        return std::to_string(int(position.m_length.ToDouble() * 100 + 0.5) / 100) + "in";
    // Adding 0.5 before the cut to int rounds to the nearest whole percent, so a stored 32.7
    // prints as "33%" and small differences in the stored fraction do not reach the tables.
    std::string text = std::to_string(int(position.m_percentage.ToDouble() + 0.5)) + "%";
    // Modes other than FixedAmount and PercentOfBox fall through with the bare percentage; only a
    // size taken from another box carries that box's id, as in "100%#1", the full height of box 1.
    if (position.m_nMode == PercentOfBox)
        text += "#" + std::to_string(position.m_nBoxId);
    return text;
}

// An edge rule: "left", "right", "top", "left of #k", "right of #k", "below #k", each with
// its spacing.
std::string Edge(const CBoxEdgeRule& rule, bool horizontal)
{
    std::string text;
    // The same code serves both directions, so the caller has to say which rule it passes:
    // FromStartMargin reads "left" for a horizontal rule and "top" for a vertical one.
    switch (rule.m_nCode) {
    case FromStartMargin:
        text = horizontal ? "left" : "top";
        break;
    case FromEndMargin:
        text = horizontal ? "right" : "bottom";
        break;
    case BeforeBox:
        text = (horizontal ? "left of #" : "above #") + std::to_string(rule.m_nReferenceBox);
        break;
    case AfterBox:
        text = (horizontal ? "right of #" : "below #") + std::to_string(rule.m_nReferenceBox);
        break;
    default:
        // A code without wording is printed as its number, so it matches no table entry and the
        // failure message shows which code turned up.
        text = "code " + std::to_string(rule.m_nCode);
        break;
    }
    // The spacing is part of the text even when it is zero, which is why the tables write "left
    // 0in" and not just "left".
    return text + " " + Amount(rule.m_spacing);
}

// One box as the table below writes it: kind letter and name, horizontal and vertical
// rule, width and height, then what is particular to the kind.
std::string Describe(const CFormBox& box)
{
    // The common part comes first for every kind. A logo box has nothing to add and ends after its
    // size: "l 'Logo' left 0in, top 0in, 100% x 15%".
    std::string text = std::string(1, box.GetTypeLetter()) + " '" + box.m_props.m_strName.GetString() + "' " +
        Edge(box.m_props.m_horizontal, true) + ", " + Edge(box.m_props.m_vertical, false) + ", " +
        Amount(box.m_props.m_width) + " x " + Amount(box.m_props.m_height);
    // A pointer cast yields null for another kind of box, so each addition is skipped where it
    // does not apply. An empty field prefix, shown as '', is the record's own picture; 'Father' or
    // 'Mother' names a parent's.
    if (auto* picture = dynamic_cast<const CPictureBox*>(&box))
        text += ", picture " + std::to_string(picture->m_source.m_nPictureNumber) + " of '" +
            picture->m_strFieldPrefix.GetString() + "' captioned " + picture->m_source.m_strLabel.GetString();
    // The two flags are written only when set, so a missing ", spans" or ", stretches" in a table
    // also checks that the flag is off. The box's text itself is not described; the address and
    // body tests compare it.
    if (auto* textBox = dynamic_cast<const CTextBox*>(&box))
        text += ", at " + std::to_string(textBox->m_text.m_nPosition) + " in " +
            textBox->m_text.m_strStyleName.GetString() + (box.m_props.m_nAllowPageSpanning ? ", spans" : "") +
            (box.m_props.m_nStretchHeight ? ", stretches" : "");
    return text;
}

// One expected layout. The boxes are compared as a whole vector, so their number and order count
// as well as their wording, and a reference such as #2 means the second box listed.
struct LayoutCase {
    const char* name; // as the form type lists it, terms expanded
    std::vector<std::string> boxes;
};

// Worked out from the table of starting layouts: every heading box at the top margin with
// no spacing, left and right at their margins, the picture pairs 1 % apart; the body the
// whole width below the logo (the address where there is no logo), 85 % high.
const std::vector<LayoutCase> kParentPictureLayouts = {
    {"Logo box only",
     {"l 'Logo' left 0in, top 0in, 100% x 15%",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Logo & Address boxes",
     {"l 'Logo' left 0in, top 0in, 66% x 15%", "s 'Name & Address' right 0in, top 0in, 33% x 100%#1, at 5 in Letter",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Address box only",
     {"s 'Name & Address' left 0in, top 0in, 100% x 15%, at 5 in Letter",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Logo & Sire Picture boxes",
     {"l 'Logo' left 0in, top 0in, 66% x 15%",
      "p 'Sire Picture' right 0in, top 0in, 33% x 100%#1, picture 1 of 'Father' captioned <ShortTitledName>",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Logo & Dam Picture boxes",
     {"l 'Logo' left 0in, top 0in, 66% x 15%",
      "p 'Dam Picture' right 0in, top 0in, 33% x 100%#1, picture 1 of 'Mother' captioned <ShortTitledName>",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Logo & Sire & Dam Picture boxes",
     {"l 'Logo' left 0in, top 0in, 32% x 15%",
      "p 'Dam Picture' right 0in, top 0in, 33% x 100%#1, picture 1 of 'Mother' captioned <ShortTitledName>",
      "p 'Sire Picture' left of #2 1%, top 0in, 33% x 100%#2, picture 1 of 'Father' captioned <ShortTitledName>",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Sire Picture & Logo boxes",
     {"p 'Sire Picture' left 0in, top 0in, 49% x 15%, picture 1 of 'Father' captioned <ShortTitledName>",
      "l 'Logo' right 0in, top 0in, 49% x 15%",
      "s 'Text' left 0in, below #2 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Dam Picture & Logo boxes",
     {"p 'Dam Picture' left 0in, top 0in, 49% x 15%, picture 1 of 'Mother' captioned <ShortTitledName>",
      "l 'Logo' right 0in, top 0in, 49% x 15%",
      "s 'Text' left 0in, below #2 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Sire & Dam Picture & Logo boxes",
     {"p 'Sire Picture' left 0in, top 0in, 33% x 15%, picture 1 of 'Father' captioned <ShortTitledName>",
      "p 'Dam Picture' right of #1 1%, top 0in, 33% x 15%, picture 1 of 'Mother' captioned <ShortTitledName>",
      "l 'Logo' right 0in, top 0in, 32% x 15%",
      "s 'Text' left 0in, below #3 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
};

// Only the two layouts that a picture of the record adds; the ones without a picture are taken
// from the table above. The boxes sit at opposite margins, so the widths fix the gap: 66 + 33
// leaves 1 % between them, 49 + 49 leaves 2 %.
const std::vector<LayoutCase> kRecordPictureLayouts = {
    {"Logo & Picture boxes",
     {"l 'Logo' left 0in, top 0in, 66% x 15%",
      "p 'Picture' right 0in, top 0in, 33% x 100%#1, picture 1 of '' captioned <ShortTitledName>",
      "s 'Text' left 0in, below #1 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
    {"Picture & Logo boxes",
     {"p 'Picture' left 0in, top 0in, 49% x 15%, picture 1 of '' captioned <ShortTitledName>",
      "l 'Logo' right 0in, top 0in, 49% x 15%",
      "s 'Text' left 0in, below #2 0in, 100% x 85%, at 6 in Letter, spans, stretches"}},
};

// A record type of the tests' own, with a sample of each kind that names its arguments.
class CSampleRecord : public CRecord {
public:
    CString GetDocumentSample(int kind, int formSet, const char* data) const override
    {
        // Set 2 plays the "Blank" agreement. The letters below are blank in every set but 0, so
        // the two samples disagree about set 1 and a mix-up of the two methods shows in the body.
        if (formSet == 2)
            return CString();
        // Each argument is written into the text so that a test can see it arrive. The null check
        // is needed because the tests also load with no data.
        return "Agreement ~Animal~ kind " + IntText(kind) + " set " + IntText(formSet) + " " + (data ? data : "");
    }
    CString GetLetterSample(int kind, int formSet, const char* data) const override
    {
        if (formSet != 0)
            return CString();
        // The set is left out here because only set 0 gets this far.
        return "Dear ~Animal~ owner, kind " + IntText(kind) + " " + (data ? data : "");
    }
    // The CString takes its own copy of the characters before the temporary std::string is
    // destroyed at the end of the statement.
    static CString IntText(int value) { return CString(std::to_string(value).c_str()); }
};

// Runs the form types against the real text, logo and picture boxes and a fixed set of terms. Box
// kinds and terms are shared beyond one test, so TearDown has to undo what SetUp registers.
class LetterFormTypesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // The layouts are read back from settings text and their boxes cast to CTextBox and
        // CPictureBox, so these kinds must be registered before a test reads a form.
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        // The terms replace ~Father~ and the like in layout names, address markup and samples. The
        // expected texts contain these very words, "Sire Picture" or "Pup Sales Contract" for
        // example, so changing a term here means changing the tables too.
        RegisterTerm("Father", "Sire");
        RegisterTerm("Mother", "Dam");
        RegisterTerm("Animal", "Vivezud");
        RegisterTerm("Phone", "Telephone");
        RegisterTerm("Child", "Pup");
    }
    void TearDown() override
    {
        // The tests point this at a record local to the test body, which is already destroyed when
        // TearDown runs. It is cleared first so that no later clean-up can follow the stale
        // pointer.
        m_reg.m_pPrototype = nullptr;
        ClearTerms();
        // Puts the fixture's own box kinds back for the tests that run after this class.
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }
    // Takes the path a user's choice takes: looks the layout up by its expanded name, reads the
    // settings text into a form and describes each box in form order.
    static std::vector<std::string> Boxes(const CFormType& type, const char* name)
    {
        CString text;
        // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and cannot be used in
        // a function that returns one. After a failure the comparison with the table fails as
        // well.
        EXPECT_TRUE(type.GetBuiltInText(name, text)) << name;
        CDocumentForm form;
        EXPECT_TRUE(form.SetFromSettingsString(text)) << name;
        EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait") << name;
        std::vector<std::string> boxes;
        for (int i = 0; i < form.GetBoxCount(); ++i)
            boxes.push_back(Describe(*form.GetBox(i)));
        return boxes;
    }
    static std::vector<std::string> Names(CFormType& type)
    {
        CStringArray names;
        CDWordArray values;
        // Fills two parallel arrays: values[i] holds the form set flags of names[i].
        type.ListFlaggedBuiltInForms(names, values);
        std::vector<std::string> result;
        for (int i = 0; i < names.GetSize(); ++i) {
            EXPECT_EQ(values[i], 1u) << "every layout serves every form set";
            result.push_back(names[i].GetString());
        }
        // The order of the listing is not under test. Callers must therefore compare with a sorted
        // list.
        std::sort(result.begin(), result.end());
        return result;
    }
    // Loads the default layout of the type for the form set, as the forms list does.
    CString LoadedBody(CLetterFormTypeBase& type, int formSet, const char* data)
    {
        // The form set is given to the dialog here, and the load below receives the dialog but not
        // the set, so the dialog has to be created with the right set first. The unique_ptr frees
        // it afterwards.
        std::unique_ptr<CFormConfigureDialog> choice(
            type.CreateConfigureDialog(&m_reg, type.GetDefaultFormName(), formSet, nullptr, TRUE));
        CDocumentForm form;
        type.LoadFormFromConfigureDlg(0, &m_reg, &form, choice.get(), data);
        auto* body = dynamic_cast<CTextBox*>(form.FindTextBox());
        EXPECT_NE(body, nullptr);
        // A form without a body returns a text of its own, since an empty string is the correct
        // result for the blank sets and would hide the missing box.
        return body ? body->m_text.m_strText : CString("(no body)");
    }

    // Holds only a pointer to the prototype whose samples are loaded; the test that sets it owns
    // the record and must keep it alive while it loads.
    CRecordRegister m_reg;
};

TEST_F(LetterFormTypesTest, TheParentPictureLayoutsBoxByBox)
{
    // The address markup has no effect on the result here, because the descriptions leave out a
    // box's text.
    CLetterFormType type("Agreement", "<BreederFullName>", LetterParentPictures);
    for (const LayoutCase& layout : kParentPictureLayouts)
        EXPECT_EQ(Boxes(type, layout.name), layout.boxes) << layout.name;
}

TEST_F(LetterFormTypesTest, TheRecordPictureLayoutsBoxByBox)
{
    // The last loop reuses the first three entries of the parent table, so the layouts without a
    // picture must stay at the top of that table.
    CLetterFormType type("Agreement", "<BreederFullName>", LetterRecordPicture);
    for (const LayoutCase& layout : kRecordPictureLayouts)
        EXPECT_EQ(Boxes(type, layout.name), layout.boxes) << layout.name;
    // The layouts every option has are the same with one picture of the record.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Boxes(type, kParentPictureLayouts[i].name), kParentPictureLayouts[i].boxes) << i;
}

TEST_F(LetterFormTypesTest, EachPictureOptionOffersItsLayouts)
{
    // Written in sorted order because it is compared directly with the sorted names; '&' sorts
    // before 'b', which puts "Logo & Address boxes" ahead of "Logo box only".
    const std::vector<std::string> always = {"Address box only", "Logo & Address boxes", "Logo box only"};
    {
        CLetterFormType none("Invoice", "", LetterNoPictures);
        EXPECT_EQ(Names(none), always);
        EXPECT_STREQ(none.GetDefaultFormName(), "Logo box only");
    }
    {
        CLetterFormType one("Invoice", "", LetterRecordPicture);
        std::vector<std::string> expected = always;
        expected.push_back("Logo & Picture boxes");
        expected.push_back("Picture & Logo boxes");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(one), expected);
        EXPECT_STREQ(one.GetDefaultFormName(), "Logo box only");
    }
    {
        CAddressedLetterFormType two("Letter", "", LetterParentPictures);
        std::vector<std::string> expected;
        for (const LayoutCase& layout : kParentPictureLayouts)
            expected.push_back(layout.name);
        std::sort(expected.begin(), expected.end());
        // The expected names come from the table itself, so a layout dropped from both the table
        // and the type would still compare equal. The fixed count, three common layouts and six
        // with parent pictures, catches that.
        EXPECT_EQ(Names(two).size(), 9u);
        EXPECT_EQ(Names(two), expected);
        EXPECT_STREQ(two.GetDefaultFormName(), "Logo box only");
    }
}

TEST_F(LetterFormTypesTest, TheAddressBoxHoldsTheMarkupWithItsTermsExpanded)
{
    // The markup mixes a term with a line break, brackets, commas and a field, all of which must
    // survive the settings text. Only ~Phone~ may change, to "Telephone" without its tildes;
    // <BreederPhone> stays a field.
    CAddressedLetterFormType type("Letter", "[e,\r\n[m~Phone~]: ,[m<BreederPhone>]]", LetterNoPictures);
    for (const char* name : {"Logo & Address boxes", "Address box only"}) {
        CString text;
        ASSERT_TRUE(type.GetBuiltInText(name, text));
        CDocumentForm form;
        ASSERT_TRUE(form.SetFromSettingsString(text));
        auto* address = dynamic_cast<CTextBox*>(form.FindBoxByName("Name & Address"));
        ASSERT_NE(address, nullptr) << name;
        EXPECT_STREQ(address->m_text.m_strText, "[e,\r\n[mTelephone]: ,[m<BreederPhone>]]") << name;
        // A built-in layout carries no letter text; the body is filled from the record type's
        // sample only when the layout is loaded.
        auto* body = dynamic_cast<CTextBox*>(form.FindTextBox());
        ASSERT_NE(body, nullptr);
        EXPECT_STREQ(body->m_text.m_strText, "");
    }
}

TEST_F(LetterFormTypesTest, EveryLayoutReadsBackToAnEqualForm)
{
    CAddressedLetterFormType type("Letter", kAnimalLetterAddressMarkup, LetterParentPictures);
    for (int layout = 0; layout < kLetterLayoutCount; ++layout) {
        CDocumentForm built;
        // Builds the form directly, without the settings text, to have something independent to
        // compare with. FALSE means the picture option does not offer this layout, and the form
        // must then be left without boxes.
        const BOOL applies =
            CLetterFormTypeBase::BuildLayout(layout, kAnimalLetterAddressMarkup, LetterParentPictures, built);
        if (!applies) {
            EXPECT_EQ(built.GetBoxCount(), 0) << layout;
            continue;
        }
        CString text;
        // GetLayoutName still has its ~terms~, while GetBuiltInText looks a layout up by the name
        // the user sees, so the name is expanded first.
        ASSERT_TRUE(type.GetBuiltInText(ExpandedTerms(CLetterFormTypeBase::GetLayoutName(layout)), text)) << layout;
        EXPECT_STREQ(text, built.GetSettingsString()) << layout;
        CDocumentForm read;
        ASSERT_TRUE(read.SetFromSettingsString(text)) << layout;
        // Equal forms alone would not show that writing is stable, so the form read back is also
        // written again and must give the same text.
        EXPECT_TRUE(read.IsEqual(&built)) << layout;
        EXPECT_STREQ(read.GetSettingsString(), text) << layout;
    }
}

TEST_F(LetterFormTypesTest, TheTypesOwnSettings)
{
    CLetterFormType plain("Agreement", "", LetterRecordPicture);
    CAddressedLetterFormType addressed("Letter", "", LetterRecordPicture);
    // This flag picks the sample a loaded body gets: 0 asks the record for its document sample, 1
    // for its letter sample.
    EXPECT_EQ(plain.m_nSampleTextFlag, 0);
    EXPECT_EQ(addressed.m_nSampleTextFlag, 1);
    EXPECT_STREQ(plain.GetFormTypeName(), "Agreement");
    EXPECT_STREQ(plain.m_strMenuCaption, "Agreement");
    EXPECT_EQ(plain.m_nCategory, 38);
    EXPECT_EQ(plain.m_nFormOption, 1);
    EXPECT_EQ(plain.m_nConfigureDialogId, 555u);
    EXPECT_EQ(plain.GetFormKind(), 0);
    // The %s is filled by GetWizardTitle: with nothing for TRUE, giving "Agreement Wizard", and
    // with "Template " for FALSE, giving "Letter Template Wizard". The space belongs to the
    // inserted word, so the pattern has none before "Wizard".
    EXPECT_STREQ(plain.m_strWizardTitle, "Agreement %sWizard");
    EXPECT_STREQ(plain.GetWizardTitle(TRUE), "Agreement Wizard");
    EXPECT_STREQ(addressed.GetWizardTitle(FALSE), "Letter Template Wizard");
    LONG category = 0;
    ASSERT_TRUE(plain.GetBuiltInCategory("Picture & Logo boxes", category));
    EXPECT_EQ(category, 38);
    // The two classes tell their form sets apart by their run-time classes.
    EXPECT_NE(plain.GetRuntimeClass(), addressed.GetRuntimeClass());
    // The shared base lets code handle both types alike, while the differing run-time classes
    // above still tell them apart.
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CLetterFormTypeBase)));
    EXPECT_TRUE(addressed.IsKindOf(RUNTIME_CLASS(CLetterFormTypeBase)));
}

TEST_F(LetterFormTypesTest, ALoadedLayoutTakesTheSampleOfItsFlag)
{
    CSampleRecord prototype;
    m_reg.m_pPrototype = &prototype;
    CLetterFormType plain("Agreement", "", LetterRecordPicture);
    CAddressedLetterFormType addressed("Letter", "", LetterRecordPicture);

    // Traces every argument to the body: ~Animal~ becomes "Vivezud", the configured set 1 arrives
    // as "set 1" and the data as the closing "x".
    EXPECT_STREQ(LoadedBody(plain, 1, "x"), "Agreement Vivezud kind 0 set 1 x");
    EXPECT_STREQ(LoadedBody(addressed, 0, "y"), "Dear Vivezud owner, kind 0 y");
    // The "Blank" sets give an empty body.
    EXPECT_STREQ(LoadedBody(plain, 2, nullptr), "");
    // Set 1 is blank for letters but is a filled agreement in the first check; set numbers have a
    // meaning only within their own type.
    EXPECT_STREQ(LoadedBody(addressed, 1, nullptr), "");
}

TEST_F(LetterFormTypesTest, TheAnimalLetterSampleFillsSetZeroAndBlankStaysEmpty)
{
    // Uses the real animal record in place of the sample class, so the texts checked here are the
    // ones it supplies.
    CAnimalRecord animal;
    m_reg.m_pPrototype = &animal;
    CAddressedLetterFormType letter("Letter", kAnimalLetterAddressMarkup, LetterRecordPicture);
    const CString sample = LoadedBody(letter, 0, nullptr);
    const std::string start = "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter";
    EXPECT_EQ(std::string(sample.GetString()).substr(0, start.size()), start);
    EXPECT_EQ(sample.Find('~'), -1) << "terms expanded";
    EXPECT_STREQ(LoadedBody(letter, 1, nullptr), "");

    // The agreements: the pet sale contract, the example agreement, and an empty "Blank".
    CLetterFormType agreement("Agreement", kAnimalLetterAddressMarkup, LetterRecordPicture);
    const std::string contract = LoadedBody(agreement, 0, nullptr).GetString();
    // Compares the first line only, up to the first line break. The codes close in the reverse
    // order of their opening.
    EXPECT_EQ(contract.substr(0, contract.find("\r\n")), "{u+}{c+}{i+}{b+}Pup Sales Contract{b-}{i-}{c-}{u-}")
        << "the ~Child~ term expanded";
    // Text functions and <fields> must still be there as written: loading expands the ~terms~ and
    // leaves the rest for when the letter is printed for a record.
    EXPECT_NE(contract.find("[e*** Breeder Address Not Given ***,,[m[j<BreederAddress>]]]"), std::string::npos);
    EXPECT_NE(contract.find("[e, (%),<PetName>]"), std::string::npos);
    // Checking the end as well as the start shows that the long text was not cut short on its way
    // into the body.
    const std::string end = "DATE:{t}<$Date>";
    EXPECT_EQ(contract.substr(contract.size() - end.size()), end);
    const std::string example = LoadedBody(agreement, 1, nullptr).GetString();
    // 13 is the length of the expected start: two characters for the first line break, seven for
    // <$Date> and four for the two breaks after it.
    EXPECT_EQ(example.substr(0, 13), "\r\n<$Date>\r\n\r\n");
    EXPECT_STREQ(LoadedBody(agreement, 2, nullptr), "");
}

TEST_F(LetterFormTypesTest, TheAnimalsOfferLettersAndAgreementsOnTheirFormMenu)
{
    CFieldTable forms;
    RegisterAnimalLetterFormTypes(forms);
    RegisterAnimalLetterFormTypes(forms); // a second call adds nothing
    // Stops the test here if the types are missing, since the lines below depend on them.
    ASSERT_EQ(forms.GetFormTypeCount(0), 2);
    // Types are found by their type name, "Agreement", and not by the menu caption, "Agreements".
    // The casts also check which class each one was registered with.
    auto* agreement = dynamic_cast<CLetterFormType*>(forms.FindFormType(0, "Agreement"));
    auto* letter = dynamic_cast<CAddressedLetterFormType*>(forms.FindFormType(0, "Letter"));
    ASSERT_NE(agreement, nullptr);
    ASSERT_NE(letter, nullptr);
    EXPECT_STREQ(agreement->m_strMenuCaption, "Agreements");
    // Its forms' short captions begin with the menu caption ("Agreements - Baby Sale Agreement").
    EXPECT_STREQ(agreement->GetDisplayNoun(), "Agreements");
    EXPECT_STREQ(agreement->m_strSingular, "Agreement");
    EXPECT_STREQ(letter->m_strPlural, "Letters");
    // The first set registered is the default choice's.
    EXPECT_EQ(agreement->GetDefaultFormCategory(), 0);
    // The letters register their blank set 1 ahead of the sample set 0, so the default is 1 and
    // not the lowest number.
    EXPECT_EQ(letter->GetDefaultFormCategory(), 1);

    std::vector<std::string> entries;
    for (int i = 0; i < forms.GetStandardFormCount(0); ++i) {
        CString caption, typeName, formName;
        // Starts at a value no set uses, so an entry whose set was never filled in shows as -1 in
        // the comparison.
        int set = -1;
        forms.GetStandardForm(0, i, &caption, &typeName, &formName, &set, nullptr, nullptr, nullptr, nullptr);
        entries.push_back(std::string(caption.GetString()) + " | " + formName.GetString() + " | " +
                          std::to_string(set));
    }
    // Not sorted, unlike the layout names: the order is that of registration, sets 0, 2, 1 for the
    // agreements and 1, 0 for the letters, and the first of each decides the default checked
    // above.
    const std::vector<std::string> expected = {
        "Agreement - Pup/Vivezud Sale Agreement | Logo box only | 0",
        "Agreement - Blank | Logo box only | 2",
        "Agreement - New | Logo box only | 1",
        "Letter - Blank | Logo box only | 1",
        "Letter - Sample | Logo box only | 0",
    };
    EXPECT_EQ(entries, expected);

    // The animal's address block names the breeder.
    CString text;
    ASSERT_TRUE(letter->GetBuiltInText("Address box only", text));
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(text));
    auto* address = dynamic_cast<CTextBox*>(form.FindBoxByName("Name & Address"));
    ASSERT_NE(address, nullptr);
    // 23 characters cover the opening bracket, a line break, j<BreederFullName> and the next line
    // break: 1 + 2 + 18 + 2.
    EXPECT_EQ(std::string(address->m_text.m_strText.GetString()).substr(0, 23), "[\r\nj<BreederFullName>\r\n");
}

// A new database's Form menu for animals offers the sale agreement, the new agreement and the
// sample letter under their menu captions; the blank forms are for designing only.
TEST_F(LetterFormTypesTest, TheAnimalsFormMenuOffersTheAgreementsAndTheSampleLetter)
{
    // Declared before both lists because they keep its address and so must be destroyed before it.
    CFieldTable forms;
    RegisterAnimalLetterFormTypes(forms);
    CDocumentFormList templates(0);
    templates.m_pRecordForms = &forms;
    CDocumentFormList menu(1);
    menu.m_pRecordForms = &forms;
    // The links to the form types and templates have to be in place before Refresh, which builds
    // the menu's entries from them.
    menu.m_pTemplates = &templates;
    menu.Refresh();
    // The menu entry differs from the standard form's caption, "Agreement - Pup/Vivezud Sale
    // Agreement": it begins with the plural menu caption and uses a shorter form name.
    EXPECT_TRUE(menu.HoldsFormName("Agreements - Pup Sale Agreement"));
    EXPECT_TRUE(menu.HoldsFormName("Agreements - New Agreement"));
    EXPECT_TRUE(menu.HoldsFormName("Letter - Sample Letter"));
    // Five standard forms are registered and the two blank ones are left out. The count is needed
    // because the checks above would not notice an extra entry.
    EXPECT_EQ(menu.GetCount(), 3);
}

} // namespace
