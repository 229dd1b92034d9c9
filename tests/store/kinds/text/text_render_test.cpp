// Field references to text, flag and link values: the renditions of the text kind with the
// database's title styles and address Formats, a flag's own texts for its values, and a
// link printed as its record's name.
#include "platform/collections/containers.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/kinds/text/format_renditions.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/formats/field_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// kAddress and kNotes hold nearly the same address and share one format field. They differ in the
// multi-line flag, which decides how several elements are joined.
enum : int {
    kName = 5,
    kAddress = 6,
    kNotes = 7,
    kAddressFormat = 8,
    kNeutered = 9,
    kSire = 10,
    kPhoto = 11,
    kSex = 12
};

// Declared ahead because the two depend on each other: the record's constructor fetches the table,
// and the table names the record's class.
const CFieldTable& RenderTable();

class CRenderRecord : public CRecord {
    DECLARE_DYNCREATE(CRenderRecord)
public:
    CRenderRecord() { m_pFieldTable = &RenderTable(); }
    // Names the field that holds the Format chosen for a text. 0 means there is none, which is why
    // an element asked of kName returns the whole name.
    int GetMaskFieldId(int id) const override { return id == kAddress || id == kNotes ? kAddressFormat : 0; }
};

IMPLEMENT_DYNCREATE(CRenderRecord, CRecord)

const CFieldTable& RenderTable()
{
    // Built on the first call and never freed, so the pointers kept by records stay good to the
    // end of the program. No record may be created inside this initializer, because its
    // constructor would call RenderTable again before the table is ready.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CRenderRecord);
        t->m_strTypeKey = "Render";
        t->m_byRecordType = 0xB4;
        t->m_byCurrentLayout = 1;
        t->m_strTitleTemplate = "<Name>";
        t->AddField(kName, FieldKindText);
        t->AddField(kAddress, FieldKindText, kFieldFlagMultiLine);
        t->AddField(kNotes, FieldKindText);
        t->AddField(kAddressFormat, FieldKindText);
        t->AddField(kNeutered, FieldKindFlag);
        t->AddField(kSire, FieldKindLink);
        t->AddField(kPhoto, FieldKindText);
        t->AddFieldLabel(kName, "r_str_name", "Name\nName\nName\nName\n20");
        t->AddLinkField(7, kSire, 0, 0, "sire");
        // Static because their addresses are handed to AddFlagField; they last as long as the
        // table does. The position is the flag's value: 0 is Female, 1 is Male. The "&" does not
        // appear in the rendered words.
        static CStringArray sexWords, sexImports;
        sexWords.Add("&Female");
        sexWords.Add("&Male");
        // Each entry lists the texts accepted for one value, separated by commas, in the same
        // order as the words.
        sexImports.Add("Female,F");
        sexImports.Add("Male,M");
        t->AddFlagField(kSex, 0, "Sex\nSex\nSex\nSex\n6", &sexWords, &sexImports, -1, -1, -1);
        t->Complete();
        return t;
    }();
    return *table;
}

// Stands in for the saving of indexes, searches and item lists with empty steps, so the register
// can run without any of them.
class CNoParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive&, CRecordRegister&) override { }
    void SerializeLastSearch(CArchive&, CRecordRegister&) override { }
    void SerializeSavedSearches(CArchive&, CRecordRegister&) override { }
    void SerializeItemLists(CArchive&, CRecordRegister&, WORD) override { }
    void ResetParts(CRecordRegister&) override { }
};

// The document's side: one title style and the built-in address Formats.
class CTestRenditions : public CFormatTextRenditionServices {
public:
    // Files each built-in address Format under its name, the same name that a record stores in
    // kAddressFormat.
    CTestRenditions()
    {
        for (const auto& item : MakeBuiltInFieldFormats(FIELD_FORMAT_ADDRESS, 44, nullptr))
            m_addressFormats.SetAt(item.name, item.format.ToString());
    }
    CString TitleHighlightMarkup(CRecordRegister&, const CString& style) override
    {
        return style == "Champion" ? CString("\\b1\\c4") : CString();
    }
    // The "Odd" style returns quotes here and tags below, so that the expected texts show the
    // renderer escaping what a style supplies.
    CString TitleHighlightHtmlColour(CRecordRegister&, const CString& style) override
    {
        if (style == "Champion")
            return "#C00000";
        return style == "Odd" ? CString("red\" onmouseover=\"x") : CString();
    }
    // The closing tags come in the reverse order of the opening ones, so the pair nests properly
    // around a text.
    CString TitleHighlightHtmlEffects(CRecordRegister&, const CString& style, BOOL on) override
    {
        if (style == "Champion")
            return on ? "<b><font color=\"#C00000\">" : "</font></b>";
        return style == "Odd" ? CString("<script>x</script>") : CString();
    }
    // Asked with the id of the mask field, not of the address itself. The map stays owned by this
    // object, and null means that the field has no Formats.
    const CMapStringToString* GetFormatSettingsForField(CRecordRegister&, int maskFieldId) override
    {
        return maskFieldId == kAddressFormat ? &m_addressFormats : nullptr;
    }
    CMapStringToString m_addressFormats;
};

// Gives each test a fresh register with two records, a father and his son. A changed record in one
// test therefore does not reach the next.
class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both setters return what was installed before. These settings lie outside the fixture,
        // so TearDown has to put the old ones back or later tests would use destroyed objects.
        m_previousParts = SetRegisterPartsPersistence(&m_parts);
        m_previousServices = SetTextRenditionServices(&m_services);
        m_reg.Attach(&m_doc, &RenderTable(), m_doc.AddRegister(&m_reg));
        CRecord* sire = m_reg.AddNewRecord();
        sire->SetTextField(kName, "Lord Tom");
        m_nSire = sire->m_nRecordNumber;
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kName, "Tom Pup");
        r->SetTextField(kAddress, "1 Mill Lane\r\nIffley\r\nOxford\r\nOxfordshire, OX4 4EL");
        // The underscores in the first line are there to show that a single-line field turns them
        // into blanks when elements are taken out.
        r->SetTextField(kNotes, "1_Mill_Lane\r\nIffley\r\nOxford\r\nOxfordshire, OX4 4EL");
        r->SetTextField(kAddressFormat, "UK-4line");
        r->SetLink(kSire, DWORD(m_nSire));
        m_n = r->m_nRecordNumber;
    }
    void TearDown() override
    {
        // The register is emptied first, while the parts and services of this fixture are still
        // installed.
        m_reg.Reset();
        SetTextRenditionServices(m_previousServices);
        SetRegisterPartsPersistence(m_previousParts);
    }
    // A negative n stands for the son's record. A field the register cannot supply gives "(none)",
    // which no case expects, so it shows up as a failure.
    std::string Render(int fieldId, std::initializer_list<const char*> options, LONG n = -1)
    {
        if (n < 0)
            n = m_n;
        CStringArray list;
        for (const char* option : options)
            list.Add(option);
        CFieldRef ref;
        CFieldValue* value = m_reg.GetRecordField(ref, n, fieldId, 0);
        return value ? value->Render(&m_reg, n, list, 0).GetString() : "(none)";
    }
    // Renders a value that is never stored in the record. kPhoto has no mask field, so no address
    // Format takes part.
    std::string RenderText(const char* text, std::initializer_list<const char*> options)
    {
        CTextFieldValue value(kPhoto);
        value.SetTextValue(text);
        CStringArray list;
        for (const char* option : options)
            list.Add(option);
        return value.Render(&m_reg, m_n, list, 0).GetString();
    }

    // Members are destroyed in reverse order, so the register goes before the set it is attached
    // to and before the parts and services.
    CNoParts m_parts;
    CTestRenditions m_services;
    CRegisterPartsPersistence* m_previousParts = nullptr;
    CTextRenditionServices* m_previousServices = nullptr;
    CRegisterSet m_doc;
    CRecordRegister m_reg;
    LONG m_n = 0;
    LONG m_nSire = 0;
};

} // namespace

TEST_F(TextRenderTest, ElementsOfAnAddressByItsFormat)
{
    // "Street*" matches two elements, the street line and Iffley, which makes the joining visible.
    // "NOSEP" in capitals is not recognised and the CR LF stays. An element the address lacks
    // gives an empty text, while an empty element name gives the whole address.
    const struct {
        int field;
        std::initializer_list<const char*> options;
        const char* expected;
    } cases[] = {
        {kAddress, {}, "1 Mill Lane\r\nIffley\r\nOxford\r\nOxfordshire, OX4 4EL"},
        {kAddress, {"element=TownOrCity"}, "Oxford"},
        {kAddress, {"MASK=TownOrCity"}, "Oxford"},
        {kAddress, {"element=ZipOrPostcode"}, "OX4 4EL"},
        // Several elements: a multi-line field joins them with CR LF, "nosep" with nothing.
        {kAddress, {"element=Street*"}, "1 Mill Lane\r\nIffley"},
        {kAddress, {"element=Street*", "nosep"}, "1 Mill LaneIffley"},
        {kAddress, {"element=Street*", "NOSEP"}, "1 Mill Lane\r\nIffley"},
        // A single-line field joins with a blank and reads "_" as a blank.
        {kNotes, {"element=Street*"}, "1 Mill Lane Iffley"},
        {kAddress, {"element="}, "1 Mill Lane\r\nIffley\r\nOxford\r\nOxfordshire, OX4 4EL"},
        {kAddress, {"element=Country"}, ""},
        {kName, {"element=TownOrCity"}, "Tom Pup"}, // no mask field
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.field, c.options), c.expected) << *c.options.begin();

    // Without a Format of that name, or without a format chosen, the text stays whole.
    m_reg.BeginChanges(1);
    // A record already in the register is changed between BeginRecordChange and StoreRecord,
    // inside a step opened by BeginChanges. SetUp fills its new records directly.
    CRecord* r = m_reg.BeginRecordChange(m_n);
    r->SetTextField(kAddressFormat, "No such format");
    m_reg.StoreRecord(r);
    EXPECT_EQ(Render(kAddress, {"element=TownOrCity"}), "1 Mill Lane\r\nIffley\r\nOxford\r\nOxfordshire, OX4 4EL");
}

TEST_F(TextRenderTest, StylesFileNamesAndWhatReachesHtml)
{
    // Option names count in either case, and an unknown one such as "bold" leaves the text as it
    // is. File names are cut after the last slash or backslash. For an HTML image name, characters
    // special in a URL become percent codes (blank %20, "#" %23) and those special in HTML become
    // entities. The image path keeps its folders, turns backslashes into slashes and escapes
    // quotes.
    const struct {
        const char* text;
        std::initializer_list<const char*> options;
        const char* expected;
    } cases[] = {
        {"Champion", {"titlehighlight"}, "\\b1\\c4"},
        {"Nobody", {"TitleHighlight"}, ""},
        {"Champion", {"htmlcolour"}, "#C00000"},
        {"Odd", {"htmlcolour"}, "red&quot; onmouseover=&quot;x"},
        {"Champion", {"htmleffectson"}, "<b><font color=\"#C00000\">"},
        {"Champion", {"htmleffectsoff"}, "</font></b>"},
        {"Odd", {"htmleffectson"}, "&lt;script&gt;x&lt;/script&gt;"},
        {"C:\\Pictures\\cage.jpg", {"filename"}, "cage.jpg"},
        {"pictures/cage.jpg", {"FILENAME"}, "cage.jpg"},
        {"cage.jpg", {"filename"}, "cage.jpg"},
        {"C:\\Pictures\\a<b>.jpg", {"htmlimagefilename"}, "a&lt;b&gt;.jpg"},
        {"/home/breeder/Pictures/Gale 100% #2?.jpg", {"htmlimagefilename"}, "Gale%20100%25%20%232%3F.jpg"},
        {"C:\\Pictures\\cage.jpg", {"htmlimagepath"}, "C:/Pictures/cage.jpg"},
        {"/p/x\" onerror=\"y.jpg", {"htmlimagepath"}, "/p/x&quot; onerror=&quot;y.jpg"},
        {"plain", {"bold"}, "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderText(c.text, c.options), c.expected) << c.text << " " << *c.options.begin();
}

TEST_F(TextRenderTest, FlagOptionsAndLinkNames)
{
    // The options are the texts for 0 and 1 in that order. With one option, value 1 has no text of
    // its own and falls back to the field's word, here "Yes", while value 0 still uses the option.
    CFlagFieldValue flag(kNeutered);
    CStringArray two;
    two.Add("entire");
    two.Add("neutered");
    CStringArray one;
    one.Add("entire");
    flag.SetFlag(1);
    EXPECT_STREQ(flag.Render(&m_reg, m_n, two, 0).GetString(), "neutered");
    EXPECT_STREQ(flag.Render(&m_reg, m_n, one, 0).GetString(), "Yes") << "a field without words says Yes and No";
    flag.SetFlag(0);
    EXPECT_STREQ(flag.Render(&m_reg, m_n, two, 0).GetString(), "entire");
    EXPECT_STREQ(flag.Render(&m_reg, m_n, one, 0).GetString(), "entire");

    EXPECT_EQ(Render(kSire, {}), "Lord Tom");
    EXPECT_EQ(Render(kSire, {"ignored"}), "Lord Tom");
    // A link that was never set points to no record, so its text is empty even with a register at
    // hand.
    CLinkFieldValue none(kSire);
    EXPECT_STREQ(none.GetText(&m_reg).GetString(), "");
}

namespace {

// Passed to CompareByLinkedField as the comparison of the linked fields. The casts hold only for
// text fields, so it must be used with a field such as kName.
int CompareNames(const CFieldValue& a, const CFieldValue& b)
{
    const CString& ta = static_cast<const CTextFieldValue&>(a).m_strText;
    const CString& tb = static_cast<const CTextFieldValue&>(b).m_strText;
    return CompareKeyTexts(ta.GetString(), ta.GetLength(), tb.GetString(), tb.GetLength(), 0);
}

} // namespace

// Animals sorted by their fathers: by the fathers' names in the text order, animals whose
// father has no name after those, and animals without a father last, in both directions.
TEST_F(TextRenderTest, LinksSortByTheLinkedRecordsNames)
{
    struct Animal {
        const char* name;
        const char* father; // null: no father; "" a father without a name
    };
    const Animal animals[] = {
        {"a1", "Zorro"}, {"a2", nullptr}, {"a3", "\xC9mile"}, {"a4", ""}, {"a5", "bruno"}, {"a6", "emile"},
    };
    // Keeps the order of creation, the starting point for each sort and the order in which equal
    // animals must remain.
    std::vector<LONG> numbers;
    for (const Animal& animal : animals) {
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kName, animal.name);
        // Every father gets a record of his own, so a3 and a6 tie by name and not by pointing to
        // the same record.
        if (animal.father) {
            CRecord* father = m_reg.AddNewRecord();
            if (*animal.father)
                father->SetTextField(kName, animal.father);
            r->SetLink(kSire, DWORD(father->m_nRecordNumber));
        }
        numbers.push_back(r->m_nRecordNumber);
    }
    // The direction is passed into the comparison and the result is not negated here. Negating it
    // for a descending sort would also bring the animals without a father or a father's name to
    // the front.
    auto order = [&](BOOL ascending) {
        std::vector<LONG> sorted = numbers;
        // A stable sort is needed for a fixed result, since std::sort may leave the equal a3 and
        // a6 in either order.
        std::stable_sort(sorted.begin(), sorted.end(), [&](LONG x, LONG y) {
            // Two references, because both values are needed at the same time.
            CFieldRef refX, refY;
            const auto* a = static_cast<const CLinkFieldValue*>(m_reg.GetRecordField(refX, x, kSire, 0));
            const auto* b = static_cast<const CLinkFieldValue*>(m_reg.GetRecordField(refY, y, kSire, 0));
            return a->CompareByLinkedField(*b, &m_reg, kName, 0, ascending, CompareNames) < 0;
        });
        std::string names;
        for (LONG n : sorted) {
            CString name;
            m_reg.GetRecordName(name, n);
            names += std::string(name.GetString()) + " ";
        }
        return names;
    };
    // Émile and emile are equal (accents and case do not count) and keep their order.
    EXPECT_EQ(order(TRUE), "a5 a3 a6 a1 a4 a2 ");
    // Only the named fathers turn round: Zorro, the two equal names still as a3 a6, then bruno. a4
    // and a2 keep their places at the end.
    EXPECT_EQ(order(FALSE), "a1 a3 a6 a5 a4 a2 ");

    CFieldRef ref;
    auto* sire = static_cast<CLinkFieldValue*>(m_reg.GetRecordField(ref, m_n, kSire, 0));
    CLinkFieldValue same(kSire);
    // Two separate link values to one record must compare as equal.
    same.SetLink(sire->m_nRecord);
    EXPECT_EQ(sire->CompareByLinkedField(same, &m_reg, kName, 0, TRUE, CompareNames), 0);
}

TEST_F(TextRenderTest, FlagWordsImportAndKeys)
{
    CFlagFieldValue sex(kSex);
    EXPECT_STREQ(sex.GetText(&m_reg).GetString(), "") << "not set";
    sex.SetFlag(1);
    EXPECT_STREQ(sex.GetText(&m_reg).GetString(), "Male");
    // The key text is "t" or "f" whatever words the field has, so rewording a flag does not alter
    // its keys.
    EXPECT_STREQ(sex.GetKeyText().GetString(), "t");
    CString attribute;
    EXPECT_STREQ(sex.GetXmlTypeName(attribute).GetString(), "bool");
    // Works without a register, since the XML value is the number and not the word.
    EXPECT_STREQ(sex.GetXmlValue(nullptr, attribute).GetString(), "1");
    CStringArray none;
    EXPECT_STREQ(sex.Render(&m_reg, m_n, none, 0).GetString(), "Male");
    sex.SetFlag(0);
    EXPECT_STREQ(sex.GetOutputText(&m_reg).GetString(), "Female");
    EXPECT_STREQ(sex.GetKeyText().GetString(), "f");

    const CString settings = sex.GetDefaultImportSettings(&m_reg);
    // The entries are joined by colons in the order of the values: texts for 0, then texts for 1.
    EXPECT_STREQ(settings.GetString(), "Female,F:Male,M");
    EXPECT_STREQ(sex.DescribeImportSettings("", &m_reg).GetString(), "Female='Female,F', Male='Male,M'");
    // count is both the result of Import and the number of values left in the array. In the
    // settings a third part lists the texts for "not set", so "unset" gives one value without a
    // flag. "m" matches the second part by its "M", case ignored, and gives 1.
    const struct {
        const char* settings;
        const char* text;
        int count;
        int notSet;
        DWORD value;
    } cases[] = {
        {"Female,F:Male,M", "m", 1, 0, 1}, {"Female,F:Male,M", "FEMALE", 1, 0, 0}, {"Female,F:Male,M", "", 1, 1, 0},
        {"Female,F:Male,M", "x", 0, 0, 0}, {"no:yes:unset", "unset", 1, 1, 0},     {"no:yes:unset", "Yes", 1, 0, 1},
    };
    for (const auto& c : cases) {
        // Starts with one value in the array, so the case "x", which matches nothing, also shows
        // that the old value is removed.
        CFieldObjectArray values;
        values.Add(new CFlagFieldValue(kSex)); // emptied first
        EXPECT_EQ(sex.Import(&m_reg, c.text, c.settings, values), c.count) << c.text;
        // Must stop the test on a mismatch, because values[0] is read next.
        ASSERT_EQ(values.GetSize(), c.count) << c.text;
        if (c.count) {
            const auto* value = static_cast<const CFlagFieldValue*>(values[0]);
            EXPECT_EQ(value->m_bNotSet, c.notSet) << c.text;
            // The flag is compared only for a set value; for the others the table's 0 is a filler.
            if (!c.notSet) {
                EXPECT_EQ(value->m_nFlag, c.value) << c.text;
            }
        }
    }
}
