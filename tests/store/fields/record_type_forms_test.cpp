#include "core/desktop/machine_checks.h"
#include "store/fields/record_type_forms.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The advice texts as the record types' registrations give them, filled in and expanded by hand
// from the wording of the two advice kinds.
const char* const kStudCardAdvice =
    "The recommended way to add a new stud card is to make a copy of one of the sample stud cards, and then customize "
    "that copy. To do this:\n"
    "1. Select Organize Forms from the Form menu (at the top of the screen).\n"
    "2. Locate the stud card you want to copy in the list and click on it once so it is selected.\n"
    "3. Click the Duplicate button.\n"
    "4. Enter a name for the new form. We suggest that you make sure it starts with 'Stud Card - ', including spaces "
    "either side of the -, so that it will appear in the same place as the other stud cards on the Display button "
    "menu.\n"
    "5. Now click OK.\n"
    "6. Your new stud card will now be displayed in the main screen - you can tell this by looking at the name of the "
    "form as displayed above it, even though at this point it will look identical to the stud card you copied.\n"
    "7. Now select Design Mode from the Form menu.\n"
    "8. Then double-click over the parts of the form you want to change.\n"
    "9. When you're finished, select Design Mode again from the Form menu.\n"
    "\n"
    "You can also make changes to the form as a whole by selecting Form Properties (also on the Form menu). Use this "
    "if you want to include a background image, or if you want to change the printer setup for the form.";

// The words kindle, customize, Vellory and C:\Vellory in this text come from the terms registered
// in the fixture's SetUp. Changing a term there means changing it here as well.
const char* const kLitterRegistrationAdvice =
    "What you initially see on these menus are sample kindle registration forms. However, you can add your own forms "
    "and these can be extensively customized according to your needs. In general, it is possible to output any field "
    "from a database record in almost any location on a form. Used correctly, you can customize Vellory to 'overprint' "
    "virtually any PDF-based form you like.\n"
    "\n"
    "To add new kindle registration forms, follow these steps (you might want to print these instructions - click the "
    "Print button below to do this):\n"
    "1. Select New Form from the Form menu. Enter the name of the new form in the box, e.g. 'Kindle Registration Forms "
    "- My New Form'. Make sure it starts with 'Kindle Registration Forms - ', including spaces either side of the -, "
    "if you want it to appear in the same place as the other kindle registration forms on the Display button menu. "
    "Click Next.\n"
    "2. Select the option to create a completely new form, then select 'Merge' as the type of form you want to create. "
    "Click Finish.\n"
    "3. In the Pages box, select the number of pages from the PDF file that you will want to print using Vellory. In "
    "most cases this should be the same as the total number of pages in the PDF file - but it could be less e.g. if "
    "the PDF file contains pages of instructions that you don't need printing out each time.\n"
    "4. In the Printer/Paper box, select the print style - typically landscape or portrait.\n"
    "5. Click OK.\n"
    "\n"
    "At this point, the new form will display. It will be blank initially. Now, to get the PDF file to appear in the "
    "form:\n"
    "1. Copy the PDF file to the C:\\Vellory\\StandardMergeForms folder.\n"
    "2. Select Form Properties from the Form menu.\n"
    "3. Click the 'Fixed file name' option and enter the full filename of the PDF file in the box.\n"
    "4. Set the Alignment to North-West. Turn OFF the 'Stretch' option. Turn ON the 'Bleed' option.\n"
    "5. Click OK.\n"
    "\n"
    "At this point, the PDF file should display within the form. The final step is to add the merge fields to the form "
    "- this is how you get data from your database to be 'merged' into the form:\n"
    "1. Select Design Mode from the Form menu.\n"
    "2. With the CONTROL key held down on the keyboard, 'drag' a rectangle shape with the mouse on the form where you "
    "want to place a merge field. Enter the parameters for the new field. Click OK.\n"
    "3. Repeat (2) for each field you want to add to the form.\n"
    "4. Select Design Mode again from the Form menu and save the changes.\n"
    "5. Now print the form!.\n"
    "\n"
    "There are extensive options available for customizing the merge fields - refer to the Vellory Reference Manual "
    "for details (available on the Help menu).";

// A form type with settable answers that also records what the table does to it. The category
// starts at -1, so a test can see whether and when the table sets it.
class TestFormType : public CRecordFormType {
    DECLARE_DYNAMIC(TestFormType)
public:
    TestFormType(int kind, const char* name, const char* noun = "Form") : m_kind(kind), m_name(name), m_noun(noun) { }
    int GetFormKind() const override { return m_kind; }
    CString GetFormTypeName() const override { return m_name; }
    CString GetDisplayNoun() const override { return m_noun; }
    // The default form name is empty until this has run. A result with "Standard ..." in it
    // therefore proves that the table called this before it asked for the name.
    void EnsureBuiltInForms() override
    {
        ++m_ensured;
        if (m_default.IsEmpty())
            m_default = "Standard " + m_name;
    }
    CString GetDefaultFormName() const override { return m_default; }
    int GetDefaultFormCategory() const override { return m_category; }
    void SetDefaultFormCategory(int category) override { m_category = category; }

    int m_kind;
    CString m_name;
    CString m_noun;
    CString m_default;
    int m_category = -1;
    int m_ensured = 0;
};
IMPLEMENT_DYNAMIC(TestFormType, CObject)

class OtherFormType : public TestFormType {
    DECLARE_DYNAMIC(OtherFormType)
public:
    using TestFormType::TestFormType;
};
IMPLEMENT_DYNAMIC(OtherFormType, TestFormType)

// A form list of the test's own: its names in the order they were stored.
class TestFormList : public CStandardFormList {
public:
    explicit TestFormList(int kind) : m_kind(kind) { }
    void RefreshForms() override { ++m_refreshed; }
    int GetFormKind() const override { return m_kind; }
    // The names in the map are case-sensitive, since they are held as std::string.
    BOOL HoldsFormName(const char* name) const override { return m_names.count(name) != 0; }
    void SetFormName(const char* name, const char* settings, int category) override
    {
        m_names[name] = {settings, category};
        // The map keeps one entry for a name, but this vector grows with each call, so a name that
        // is stored twice shows up twice in the order.
        m_order.push_back(name);
    }
    void GetStandardFormSettings(int, const char* label, CString& settings, int& category) override
    {
        // The label is built into the settings and the category is fixed at 40, so a test can tell
        // an entry filled from here from one filled from a template row.
        settings = CString("settings of ") + label;
        category = 40;
    }
    int m_kind;
    int m_refreshed = 0;
    std::map<std::string, std::pair<std::string, int>> m_names;
    std::vector<std::string> m_order;
};

// The terms and the Windows level are global, so they are set before and put back after each test.
// The table is a member and is new for each test, because GoogleTest builds a fixture object per
// test.
class RecordTypeForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears first, in case another test in the same program left terms behind.
        ClearTerms();
        RegisterTerm("Animal", "Vivezud");
        RegisterTerm("Breed", "Breed Group");
        // Upper and lower case are two separate terms. The advice texts need both, as in "Kindle
        // Registration Forms" and "sample kindle registration forms".
        RegisterTerm("Litter", "Kindle");
        RegisterTerm("litter", "kindle");
        RegisterTerm("customised", "customized");
        RegisterTerm("customise", "customize");
        RegisterTerm("customising", "customizing");
        RegisterTerm("Organise", "Organize");
        RegisterTerm("AppName", "Vellory");
        RegisterTerm("InstDir", "C:\\Vellory");
        // TearDown runs even when an assertion ends the test body early, so the level saved here
        // is put back in that case too.
        m_savedLevel = g_nWindowsLevel;
    }
    void TearDown() override
    {
        ClearTerms();
        g_nWindowsLevel = m_savedLevel;
    }
    CRecordTypeForms m_table;
    int m_savedLevel = 0;
};

TEST_F(RecordTypeForms, ReportLayoutCaptionsAndRepeats)
{
    // The last two arguments are permissions: FALSE in the fourth place puts the caption into the
    // fixed names, FALSE in the fifth into the read-only names. With TRUE for both, as for
    // "Counts", it goes into neither.
    m_table.AddStandardReportLayout("~Animal~ Details", "~Breed~", "cols=1", TRUE, FALSE);
    m_table.AddStandardReportLayout("Notes", nullptr, "cols=2", FALSE, TRUE);
    m_table.AddStandardReportLayout("Counts", "", "cols=3", TRUE, TRUE);
    // A reference to the table's own group, so the checks after the repeated call below see the
    // changed state without fetching it again.
    const auto& group = m_table.GetReportLayouts();
    CString settings;
    // The caption is the expanded text, then ", grouped by " and the expanded group in lower case:
    // "Breed Group" becomes "breed group". A null or empty group adds no such ending, as "Notes"
    // and "Counts" show.
    ASSERT_TRUE(group.settings.Lookup("Vivezud Details, grouped by breed group", settings));
    EXPECT_EQ(settings, "cols=1");
    ASSERT_TRUE(group.settings.Lookup("Counts", settings));
    ASSERT_EQ(group.readOnlyNames.GetSize(), 1);
    EXPECT_EQ(group.readOnlyNames[0], "Vivezud Details, grouped by breed group");
    ASSERT_EQ(group.fixedNames.GetSize(), 1);
    EXPECT_EQ(group.fixedNames[0], "Notes");

    // The same caption again: new settings, the name lists as they were.
    m_table.AddStandardReportLayout("~Animal~ Details", "~Breed~", "cols=9", FALSE, FALSE);
    ASSERT_TRUE(group.settings.Lookup("Vivezud Details, grouped by breed group", settings));
    EXPECT_EQ(settings, "cols=9");
    // The repeated call passed FALSE for both permissions. Had it touched the name lists, both
    // would now hold two names.
    EXPECT_EQ(group.readOnlyNames.GetSize(), 1);
    EXPECT_EQ(group.fixedNames.GetSize(), 1);
    EXPECT_EQ(group.settings.GetCount(), 3);
    // Report layouts go into their own group only and leave the import layouts empty.
    EXPECT_TRUE(m_table.GetImportLayouts().layouts.empty());
}

TEST_F(RecordTypeForms, ExportLayoutsRepeatTheirNames)
{
    const char* custom = "<Name>,<ShortTitle>,<Sex>,<DateOfBirth>,<Var>,<RegNo>,<FatherName>,<MotherName>,"
                         "<BreederFullName>,<OwnerFullName>";
    m_table.AddStandardExportLayout("Sample", "a", TRUE, FALSE);
    m_table.AddStandardExportLayout("CustomSample", custom, TRUE, TRUE);
    // Repeats a name with other permissions. Unlike the report layouts, an export layout adds its
    // name to the lists again: "Sample" ends up twice among the read-only names, and newly among
    // the fixed ones.
    m_table.AddStandardExportLayout("Sample", "b", FALSE, FALSE);
    const auto& group = m_table.GetExportLayouts();
    CString settings;
    ASSERT_TRUE(group.settings.Lookup("Sample", settings));
    EXPECT_EQ(settings, "b");
    ASSERT_TRUE(group.settings.Lookup("CustomSample", settings));
    // The settings are stored as given; field marks in angle brackets are not terms and stay as
    // they are.
    EXPECT_EQ(settings, custom);
    ASSERT_EQ(group.readOnlyNames.GetSize(), 2);
    EXPECT_EQ(group.readOnlyNames[1], "Sample");
    ASSERT_EQ(group.fixedNames.GetSize(), 1);
    EXPECT_EQ(group.fixedNames[0], "Sample");
}

// The six parts are joined by colons in the order of the rule texts: form name, caption ending,
// option, availability, option, label. Null and empty parts both give nothing between the colons,
// but the availability is written even when it is 0.
TEST_F(RecordTypeForms, JoinedFormDescriptions)
{
    struct Case {
        const char* parts[5];
        // Unsigned, and written in decimal: 0x200 becomes 512, and the largest value becomes
        // 4294967295 instead of -1.
        UINT availability;
        const char* expected;
    } cases[] = {
        {{nullptr, nullptr, nullptr, nullptr, nullptr}, 0, ":::0::"},
        {{"", "", "", "", ""}, 0, ":::0::"},
        {{"Stud Card - Reverse", " - Reverse", "opt", "gens=5", "Reverse"},
         0x200,
         "Stud Card - Reverse: - Reverse:opt:512:gens=5:Reverse"},
        {{"F", nullptr, nullptr, nullptr, "L"}, 4294967295u, "F:::4294967295::L"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CRecordTypeForms::JoinFieldSpec(c.parts[0], c.parts[1], c.parts[2], c.availability, c.parts[3], c.parts[4]),
            c.expected);
    CStringArray rules;
    // An element that already has a colon is a complete rule and is joined as it stands. The empty
    // element keeps its place, which gives the double semicolon.
    rules.Add("a:b");
    rules.Add("");
    rules.Add("c");
    EXPECT_EQ(CRecordTypeForms::JoinWithSemicolons(rules), "a:b;;c");
}

TEST_F(RecordTypeForms, FormSetsAndTheirStandardForms)
{
    auto* certificates = new TestFormType(0, "Certificate");
    auto* texts = new OtherFormType(1, "Text Form", "");
    m_table.AddFormSetToCategory(certificates);
    m_table.AddFormSetToCategory(texts);

    // No rule list: a form set without standard forms.
    m_table.AddFormSet(certificates, 7, "~Animal~ Sets", nullptr);
    // The type's category was -1, so the first form set decides it. The next set has category 9
    // and leaves the 7 in place.
    EXPECT_EQ(certificates->GetDefaultFormCategory(), 7);
    EXPECT_EQ(m_table.GetStandardFormCount(0), 0);
    // An empty list: one standard form of the type's default form.
    m_table.AddFormSet(certificates, 9, "Pedigree", "");
    EXPECT_EQ(certificates->GetDefaultFormCategory(), 7);
    // The two form sets so far led to one call. It has to come before the default form name is
    // read, which is empty until then.
    EXPECT_EQ(certificates->m_ensured, 1);
    // One part: form name and caption suffix alike; six parts; a part in brackets keeps its
    // separators; an availability that is not a number.
    m_table.AddFormSet(certificates, 9, "Pedigree",
                       "~Animal~ Card;Full: - Full (A;B):opt1:0x200:opt2:Full Label;Short: - Short::12a::");

    // The caption is the type name, " - ", the set name and the rule's second part. A rule of one
    // part uses its text there too, with no separator, hence "PedigreeVivezud Card". The third
    // rule holds "(A;B)", and the semicolon in the brackets does not split it.
    struct Expected {
        const char* caption;
        const char* formName;
        int category;
        const char* first;
        // The rules give "0x200" and "12a", and both become 0. The whole text has to be a decimal
        // number; a leading 12 is not taken on its own.
        int availability;
        const char* second;
        const char* label;
    } expected[] = {
        {"Certificate - Pedigree", "Standard Certificate", 9, "", 0, "", ""},
        {"Certificate - PedigreeVivezud Card", "Vivezud Card", 9, "", 0, "", ""},
        {"Certificate - Pedigree - Full (A;B)", "Full", 9, "opt1", 0, "opt2", "Full Label"},
        {"Certificate - Pedigree - Short", "Short", 9, "", 0, "", ""},
    };
    // One form from the empty rule list and three from the rules. The set with a null list adds
    // none.
    ASSERT_EQ(m_table.GetStandardFormCount(0), 4);
    for (int i = 0; i < 4; ++i) {
        CString caption, typeName, formName, first, second, label;
        // Starts at a value that no form has, so an output the call leaves alone would fail the
        // comparison.
        int category = -5, availability = -5;
        m_table.GetStandardForm(0, i, &caption, &typeName, &formName, &category, &first, &availability, &second,
                                &label);
        EXPECT_EQ(caption, expected[i].caption);
        EXPECT_EQ(typeName, "Certificate");
        EXPECT_EQ(formName, expected[i].formName);
        EXPECT_EQ(category, expected[i].category);
        EXPECT_EQ(first, expected[i].first);
        EXPECT_EQ(availability, expected[i].availability) << caption;
        EXPECT_EQ(second, expected[i].second);
        EXPECT_EQ(label, expected[i].label);
    }
    // Every standard form may be deleted or renamed but not edited.
    EXPECT_EQ(m_table.GetFixedFormCaptions(0).GetSize(), 0);
    EXPECT_EQ(m_table.GetReadOnlyFormCaptions(0).GetSize(), 4);

    CString formName;
    // The search takes the full caption, and outputs the caller does not want may be null.
    EXPECT_TRUE(m_table.FindStandardForm(0, "Certificate - Pedigree - Short", nullptr, &formName, nullptr, nullptr,
                                         nullptr, nullptr, nullptr));
    EXPECT_EQ(formName, "Short");
    // The caption exists, but under kind 0. Kinds are searched separately, so asking for kind 1
    // finds nothing.
    EXPECT_FALSE(m_table.FindStandardForm(1, "Certificate - Pedigree - Short", nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr));

    CDWordArray categories;
    CStringArray names;
    m_table.AddFormSet(texts, 3, "Labels", nullptr);
    m_table.GetFormSetsOfType(certificates, categories, names);
    // Two form sets named "Pedigree" are listed as two entries, and the set without standard forms
    // counts too. Names and categories share their index.
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], "Vivezud Sets");
    EXPECT_EQ(categories[0], 7u);
    EXPECT_EQ(categories[2], 9u);
    m_table.GetFormSetsOfType(texts, categories, names);
    // The arrays still held the three sets of the call above, so a size of 1 shows that they are
    // emptied before they are filled.
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "Labels");
}

TEST_F(RecordTypeForms, AvailabilityParsedAsADecimalNumber)
{
    auto* type = new TestFormType(0, "T");
    m_table.AddFormSetToCategory(type);
    // Read by position, the first rule is form name "A", ending "a", an empty option, availability
    // 512, then an empty option and label.
    m_table.AddFormSet(type, 1, "S", "A:a::512::;B:b::x::");
    int availability = -1;
    m_table.GetStandardForm(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &availability, nullptr, nullptr);
    EXPECT_EQ(availability, 512);
    m_table.GetStandardForm(0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, &availability, nullptr, nullptr);
    // The variable still holds 512 from the call before, so the 0 was written for the unreadable
    // "x" and is not a leftover.
    EXPECT_EQ(availability, 0);
}

TEST_F(RecordTypeForms, SetFormSetCaptionLabelsTheFirstMatch)
{
    auto* type = new TestFormType(0, "Stud Card", "Card");
    auto* bare = new OtherFormType(0, "Bare", "");
    m_table.AddFormSetToCategory(type);
    m_table.AddFormSetToCategory(bare);
    // Both form types have kind 0 and share one numbering: Front is 0, Back is 1, and the form of
    // the second type is 2.
    m_table.AddFormSet(type, 1, "~Animal~", "Front: - Front;Back: - Back");
    m_table.AddFormSet(bare, 1, "Set", "X: - X");
    m_table.SetFormSetCaption(type, "Stud Card - Vivezud - Back", "~Animal~ reverse", TRUE);
    m_table.SetFormSetCaption(bare, "Bare - Set - X", "plain", FALSE);
    // Its caption matches no standard form, so the label is dropped, and the default label checked
    // below stays as it was despite the TRUE.
    m_table.SetFormSetCaption(type, "Stud Card - Nothing", "ignored", TRUE);
    CString label;
    m_table.GetStandardForm(0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label);
    // The prefix is the display noun "Card", not the type name "Stud Card", and the label's terms
    // are expanded. The other type has an empty noun, and its label stands without a prefix.
    EXPECT_EQ(label, "Card - Vivezud reverse");
    m_table.GetStandardForm(0, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label);
    EXPECT_EQ(label, "plain");
    m_table.GetStandardForm(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label);
    EXPECT_EQ(label, "");
    // Comes from the first call, which passed TRUE. The later call for the same kind passed FALSE
    // and did not replace it.
    EXPECT_EQ(m_table.GetDefaultFormLabel(0), "Card - Vivezud reverse");
    m_table.SetDefaultFormLabel(2, "Web");
    EXPECT_EQ(m_table.GetDefaultFormLabel(2), "Web");
}

TEST_F(RecordTypeForms, FindFormTypeAnswersFromItsCache)
{
    auto* first = new TestFormType(1, "Report");
    m_table.AddFormSetToCategory(first);
    EXPECT_EQ(m_table.FindFormType(1, "Report"), first);
    // Same kind and same name as the first. The first one registered keeps answering, although
    // both are counted.
    auto* second = new TestFormType(1, "Report");
    m_table.AddFormSetToCategory(second);
    EXPECT_EQ(m_table.FindFormType(1, "Report"), first);
    // The name was found before under kind 1. An answer by name alone would wrongly return that
    // type here, so the kind has to be part of the match.
    EXPECT_EQ(m_table.FindFormType(0, "Report"), nullptr);
    EXPECT_EQ(m_table.FindFormType(1, "report"), nullptr);
    // Asked again after two failed searches, which must not have replaced the remembered answer.
    EXPECT_EQ(m_table.FindFormType(1, "Report"), first);
    EXPECT_EQ(m_table.GetFormTypeCount(1), 2);
}

TEST_F(RecordTypeForms, AvailabilityByWindowsLevel)
{
    struct Case {
        // The rows give the lowest level for a flag: 0x100 needs 2, 0x200 needs 5 and 0x400 needs
        // 7. When flags are combined, the strictest counts, so 0x300 fails at 4. The flag 0x1000
        // sets no limit, while 0x4 rules the form out even at 7, where 0x400 alone would pass.
        int flags, level;
        BOOL available;
    } cases[] = {
        {0, 0, TRUE},      {0x100, 1, FALSE}, {0x100, 2, TRUE},  {0x200, 4, FALSE}, {0x200, 5, TRUE},
        {0x400, 6, FALSE}, {0x400, 7, TRUE},  {0x300, 4, FALSE}, {0x1000, 1, TRUE},
        {0x4, 7, FALSE},   {0x404, 7, FALSE},
    };
    for (const Case& c : cases) {
        // The check reads this global, so it has to be set before the call. TearDown puts the old
        // value back.
        g_nWindowsLevel = c.level;
        EXPECT_EQ(CRecordTypeForms::IsFormAvailable(c.flags), c.available) << c.flags << " at " << c.level;
    }
}

TEST_F(RecordTypeForms, CategoriesWithTheirAdvice)
{
    // The last number picks the built-in advice: 1 gives the steps for copying a sample, 0 those
    // for a new form. The 2 and 5 used below add nothing to the given text.
    m_table.AddFormCategory("Stud Card", "Stud Cards", nullptr, 1);
    m_table.AddFormCategory("Registration Form", "Registration Forms",
                            "NOTE: For ~Litter~ Registration Forms, please switch first to Mating Records. "
                            "Registration Forms provided with ~Animal~ Records are for single registrations only.",
                            0);
    m_table.AddFormCategory("~Litter~ Registration Form", "~Litter~ Registration Forms", "", 0);
    m_table.AddFormCategory("Other", "Others", "Just a note", 2);
    m_table.AddFormCategory("None", "Nones", nullptr, 5);
    ASSERT_EQ(m_table.GetFormCategoryCount(), 5);

    CString singular, plural, advice;
    m_table.GetFormCategory(0, &singular, &plural, &advice);
    EXPECT_EQ(singular, "Stud Card");
    EXPECT_EQ(plural, "Stud Cards");
    EXPECT_EQ(advice, kStudCardAdvice);

    m_table.GetFormCategory(2, &singular, &plural, &advice);
    EXPECT_EQ(singular, "Kindle Registration Form");
    EXPECT_EQ(advice, kLitterRegistrationAdvice);

    m_table.GetFormCategory(1, nullptr, nullptr, &advice);
    const CString note = "NOTE: For Kindle Registration Forms, please switch first to Mating Records. Registration "
                         "Forms provided with Vivezud Records are for single registrations only.\n\n";
    // A given note comes first, followed by a blank line and the built-in advice. The empty note
    // of category 2 leaves no blank line in front.
    EXPECT_EQ(advice.Left(note.GetLength()), note);
    // The first 53 characters are enough to show that the category's own name was put in, in lower
    // case: "sample regi..." here, "sample kindle regi..." for the other category.
    EXPECT_EQ(advice.Mid(note.GetLength(), 53), "What you initially see on these menus are sample regi");

    m_table.GetFormCategory(3, nullptr, nullptr, &advice);
    EXPECT_EQ(advice, "Just a note");
    m_table.GetFormCategory(4, nullptr, nullptr, &advice);
    EXPECT_EQ(advice, "");
}

TEST_F(RecordTypeForms, BuiltInTemplates)
{
    // Without any templates set, the calls give 0, -1 and an empty text instead of failing.
    EXPECT_EQ(m_table.CountBuiltInFormTemplates(0), 0);
    EXPECT_EQ(m_table.FindBuiltInFormTemplate(0, "Stud Card - Reverse"), -1);
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(0, "Stud Card - Reverse"), "");

    // The table is given only the addresses of these arrays. Being static, they outlive it; local
    // ones would be gone before the fixture destroys its table.
    static CStringArray names, definitions, lookups;
    static CDWordArray categories, keys, flags;
    const struct {
        const char* name;
        const char* definition;
        // The key is the form kind the template belongs to, and the counts and positions below are
        // taken within one kind.
        DWORD category, key;
        const char* lookup;
        DWORD flags;
    } rows[] = {
        {"Stud Card", "def-a", 0x77, 0, "Stud Card", 0},
        {"Text Sheet", "def-b", 0x10, 1, "Text Sheet", 0},
        {"Stud Card - Reverse", "def-c", 0x78, 0, "Stud Card - Reverse", 0x200},
        {"Hidden", "def-d", 0x79, 0, "", 0},
    };
    // The six arrays are parallel: one index is one template, so a row must add one element to
    // each of them.
    for (const auto& row : rows) {
        names.Add(row.name);
        definitions.Add(row.definition);
        categories.Add(row.category);
        keys.Add(row.key);
        lookups.Add(row.lookup);
        flags.Add(row.flags);
    }
    m_table.SetBuiltInFormTemplates(&names, &definitions, &categories, &keys, &lookups, &flags);
    EXPECT_EQ(m_table.CountBuiltInFormTemplates(0), 3);
    EXPECT_EQ(m_table.CountBuiltInFormTemplates(1), 1);
    // In the arrays this row has index 2. "Text Sheet" before it belongs to kind 1 and is skipped,
    // so within kind 0 the position is 1.
    EXPECT_EQ(m_table.FindBuiltInFormTemplate(0, "Stud Card - Reverse"), 1);
    EXPECT_EQ(m_table.FindBuiltInFormTemplate(1, "Stud Card - Reverse"), -1);
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(0, "Stud Card - Reverse"), "def-c");
    CString name, definition, lookup;
    DWORD category = 0, flag = 0;
    // Position 2 within kind 0 is the fourth row, "Hidden". An empty lookup name does not take it
    // out of the count.
    m_table.GetBuiltInFormTemplate(0, 2, &name, &definition, &category, &lookup, &flag);
    EXPECT_EQ(name, "Hidden");
    EXPECT_EQ(category, 0x79u);

    // The form list gets the labelled, available standard forms, then the template rows.
    auto* type = new TestFormType(0, "Stud Card");
    m_table.AddFormSetToCategory(type);
    // Four cases: A is labelled and open to any level, B needs 1024 (0x400), C has no label, and D
    // has a label that is also the lookup name of a template.
    m_table.AddFormSet(type, 1, "Set", "A: - A::0::Front;B: - B::1024::Back;C: - C::0::;D: - D::0::Stud Card");
    // Level 5 is enough for 0x200, so "Stud Card - Reverse" is listed, but not for 0x400, so
    // "Back" is not.
    g_nWindowsLevel = 5;
    TestFormList list(0);
    // Stored beforehand, to show that a name the list already holds is skipped and keeps its
    // settings.
    list.SetFormName("Front", "kept", 1);
    TestFormList source(0);
    m_table.ListStandardFormNames(list, source);
    EXPECT_EQ(list.m_refreshed, 1);
    std::vector<std::string> order = {"Front", "Stud Card", "Stud Card - Reverse"};
    // "Front" is here once, from the test's own call. "Stud Card" comes from rule D, so the
    // template of that name is skipped. C without a label and "Hidden" without a lookup name are
    // left out, and "Text Sheet" is of another kind.
    EXPECT_EQ(list.m_order, order);
    EXPECT_EQ(list.m_names["Front"].first, "kept");
    EXPECT_EQ(list.m_names["Stud Card"].first, "settings of Stud Card");
    EXPECT_EQ(list.m_names["Stud Card"].second, 40);
    // An entry made from a template has empty settings and the category of its row, while one made
    // from a standard form has the settings and the category 40 of the list's answer.
    EXPECT_EQ(list.m_names["Stud Card - Reverse"].first, "");
    EXPECT_EQ(list.m_names["Stud Card - Reverse"].second, 0x78);
    // One level lower, the 0x200 template drops out as well. The new list did not hold "Front", so
    // this time it comes from rule A.
    g_nWindowsLevel = 4;
    TestFormList older(0);
    m_table.ListStandardFormNames(older, source);
    order = {"Front", "Stud Card"};
    EXPECT_EQ(older.m_order, order);
}

} // namespace

// Record types register their layouts and forms through their field table.
#include "store/fields/field_table.h"

namespace {
// Runs without the fixture, so it clears and registers its terms itself and clears them again at
// the end. It uses only EXPECT checks, which do not leave the function early and so always let
// that last step run.
TEST(FieldTableForms, TheFieldTableCarriesTheRegistrations)
{
    ClearTerms();
    RegisterTerm("Animal", "Vivezud");
    CFieldTable table;
    table.AddStandardExportLayout("~Animal~ Sample", "s", TRUE, FALSE);
    table.AddFormCategory("Stud Card", "Stud Cards", "See the manual.", 3);
    CString settings, advice;
    EXPECT_TRUE(table.GetExportLayouts().settings.Lookup("Vivezud Sample", settings));
    table.GetFormCategory(0, nullptr, nullptr, &advice);
    // The number 3 adds no built-in advice, so the given text comes back unchanged.
    EXPECT_EQ(advice, "See the manual.");
    ClearTerms();
}

TEST_F(RecordTypeForms, TemplatesAreFoundByNameAsWellAsByLookupName)
{
    static CStringArray names, definitions, lookups;
    static CDWordArray categories, keys, flags;
    // Static arrays keep their rows when the test is repeated in one process, so they are emptied
    // before they are filled.
    names.RemoveAll(), definitions.RemoveAll(), lookups.RemoveAll();
    categories.RemoveAll(), keys.RemoveAll(), flags.RemoveAll();
    // "Pedigree" is the lookup name of the first row and the plain name of the third, so a search
    // for it shows which of the two is tried first.
    const struct {
        const char* name;
        const char* definition;
        const char* lookup;
    } rows[] = {
        {"Pedigree - 5 Generations", "def-five", "Pedigree"},
        {"Show Entry", "def-show", ""},
        {"Pedigree", "def-named", "Pedigree, Named"},
    };
    for (const auto& row : rows) {
        names.Add(row.name);
        definitions.Add(row.definition);
        categories.Add(41);
        keys.Add(0);
        lookups.Add(row.lookup);
        flags.Add(0);
    }
    m_table.SetBuiltInFormTemplates(&names, &definitions, &categories, &keys, &lookups, &flags);
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(0, "Pedigree - 5 Generations"), "def-five");
    // The row has an empty lookup name, so this is found by its plain name.
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(0, "Show Entry"), "def-show");
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(0, "Pedigree"), "def-five") << "the lookup name comes first";
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(0, "Pedigree, Named"), "def-named");
    EXPECT_EQ(m_table.GetBuiltInFormDefinition(1, "Show Entry"), "") << "another kind";
    // The definition search falls back to the plain name, but this one does not. A result of -1
    // here therefore does not mean that the template has no definition.
    EXPECT_EQ(m_table.FindBuiltInFormTemplate(0, "Show Entry"), -1) << "the position is still by lookup name";
}
} // namespace
