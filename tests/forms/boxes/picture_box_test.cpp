// The picture box: its two settings strings with their older versions and damage, the
// markup it shows for a picture field (with a prefix for a related record), what a record
// with and without a picture prints, and its kind registration.
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "forms/boxes/picture_box.h"
#include "forms/model/document_form.h"
#include "forms/model/global_merge_fields.h"
#include "forms/ui/picture_box_page.h"
#include "pictures/dib_bitmap.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/dialog_probes.h"
#include "platform/windows/app.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/forms/boxes/box_records.h"
#include "tests/forms/forms_fixture.h"
#include "values/markup/markup.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Follows the picture box from its settings strings to its page in the properties sheet. The
// source's list is nested in the box's list; number, label and field prefix become markup,
// PrepareContent fills in the record's values, and the text functions are worked out only at
// layout, where a picture element appears. The tests with records share a small field table and
// exchange the register parts persistence before attaching a register, putting the old one back
// after the register is reset. The page tests run the sheet through a script that notes what it
// sees, and check most of it after the sheet has closed.
CString ListOf(const std::vector<std::string>& items)
{
    CStringArray list;
    for (const std::string& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

// The reverse of ListOf, so that tests compare elements and not encoded text. A string that does
// not decode fails the test without stopping it, and the items read so far are returned.
std::vector<std::string> Items(const char* text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 10));
    std::vector<std::string> items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i].GetString());
    return items;
}

// The common properties of a box named "Dam Picture", as a picture box writes them.
CString CommonPart()
{
    CPictureBox box;
    box.m_props.m_strName = "Dam Picture";
    return box.CFormBox::GetSettingsString();
}

class PictureBoxTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // The message about a missing picture contains this term, so the expected texts below say
        // "Vivezud". TearDown clears it again to keep it out of other tests.
        RegisterTerm("Animal", "Vivezud");
    }
    void TearDown() override
    {
        ClearTerms();
        FormsTest::TearDown();
    }
};

TEST_F(PictureBoxTest, ANewPictureBox)
{
    CPictureBox box;
    EXPECT_EQ(box.GetTypeLetter(), 'p');
    EXPECT_STREQ(box.m_props.m_strName, "Picture");
    EXPECT_EQ(box.m_source.m_nPictureNumber, 1);
    EXPECT_EQ(box.m_source.m_nRelation, 0);
    EXPECT_STREQ(box.m_source.m_strLabel, "");
    EXPECT_STREQ(box.m_strFieldPrefix, "");
    EXPECT_EQ(Items(box.m_source.GetSettingsString()), (std::vector<std::string>{"c", "i", "1", ""}));

    // Number, name and prefix are moved off their defaults first, as Reset would otherwise have
    // nothing to prove.
    box.m_props.m_strName = "Other";
    box.m_source.m_nPictureNumber = 3;
    box.m_strFieldPrefix = "Father";
    box.Reset();
    EXPECT_STREQ(box.m_props.m_strName, "Picture");
    EXPECT_EQ(box.m_source.m_nPictureNumber, 1);
    EXPECT_STREQ(box.m_strFieldPrefix, "");
}

TEST_F(PictureBoxTest, TheRelationLetters)
{
    // The position of a letter is its relation code: "i" is 0, "z" is 6, "b" is 13. Each is
    // checked both ways, and codes from 6 on bring the prefix "Father".
    const char* letters[] = {"i", "u", "a", "g", "s", "c", "z", "m", "o", "x", "n", "y", "t", "b"};
    for (int code = 0; code < 14; ++code) {
        EXPECT_STREQ(FormatRelationLetter(code), letters[code]) << code;
        // -1 is no relation code, so a parse that reports success without storing one is noticed.
        int read = -1;
        EXPECT_TRUE(ParseRelationLetter(letters[code], read)) << code;
        EXPECT_EQ(read, code);
        EXPECT_STREQ(RelationFieldPrefix(code), code >= 6 ? "Father" : "") << code;
    }
    // A refused letter must leave the caller's value alone. The match is exact: "I" fails on its
    // case, "ii" and "i " on what follows the first letter.
    int kept = 7;
    for (const char* bad : {"", "q", "ii", "I", "i "}) {
        EXPECT_FALSE(ParseRelationLetter(bad, kept)) << "'" << bad << "'";
        EXPECT_EQ(kept, 7);
    }
}

struct SourceCase {
    const char* what;
    std::vector<std::string> items;
    bool reads;
    // Looked at only in rows that read; in the refused rows they are fillers.
    int relation, number;
    const char* label;
};

TEST_F(PictureBoxTest, TheSourceReadsItsThreeVersionsAndNothingElse)
{
    // The version fixes the number of items: two for "a", three for "b", four for "c", and one
    // more or one less is refused. For {"b", "u", "3"} the letter "u" gives relation 1 and the
    // picture number is 3. Numbers run from 1 to 4.
    const SourceCase cases[] = {
        {"a: a relation letter only", {"a", "i"}, true, 0, 1, ""},
        {"b: with the number", {"b", "u", "3"}, true, 1, 3, ""},
        {"c: with the label", {"c", "b", "4", "<Name>"}, true, 13, 4, "<Name>"},
        {"a with a number", {"a", "i", "2"}, false, 0, 1, ""},
        {"b with a label", {"b", "i", "2", "x"}, false, 0, 1, ""},
        {"c without its label", {"c", "i", "2"}, false, 0, 1, ""},
        {"unknown version", {"d", "i", "1", ""}, false, 0, 1, ""},
        {"picture 5", {"b", "i", "5"}, false, 0, 1, ""},
        {"picture 0", {"c", "i", "0", ""}, false, 0, 1, ""},
        {"picture not a number", {"c", "i", "two", ""}, false, 0, 1, ""},
        {"relation outside the table", {"c", "q", "1", ""}, false, 0, 1, ""},
        {"relation letter with more after it", {"c", "ii", "1", ""}, false, 0, 1, ""},
        {"no relation letter", {"c", "", "1", ""}, false, 0, 1, ""},
    };
    for (const SourceCase& c : cases) {
        CPictureBoxSource source;
        // Neither value is a default, which separates a source left alone from one that was reset.
        // In the row for version "a" they must turn into 1 and an empty label, because that
        // version stores neither.
        source.m_nPictureNumber = 2;
        source.m_strLabel = "old";
        EXPECT_EQ(bool(source.SetFromSettingsString(ListOf(c.items))), c.reads) << c.what;
        if (c.reads) {
            EXPECT_EQ(source.m_nRelation, c.relation) << c.what;
        }
        // A failed read changes nothing: the source keeps what it had.
        EXPECT_EQ(source.m_nPictureNumber, c.reads ? c.number : 2) << c.what;
        EXPECT_STREQ(source.m_strLabel, c.reads ? c.label : "old") << c.what;
    }
    CPictureBoxSource source;
    EXPECT_FALSE(source.SetFromSettingsString(""));
    EXPECT_FALSE(source.SetFromSettingsString("a9,1:1,x"));
    EXPECT_FALSE(source.SetFromSettingsString(nullptr));
}

TEST_F(PictureBoxTest, TheBoxWritesItsSettingsAndReadsThemBack)
{
    CPictureBox box;
    box.m_props.m_strName = "Dam Picture";
    box.m_source.m_nPictureNumber = 3;
    box.m_source.m_strLabel = "<ShortTitledName>";
    box.m_strFieldPrefix = "Mother";
    const CString text = box.GetSettingsString();
    // The source is one encoded element inside the box's list and the prefix follows it as the
    // fourth. The source is written as version "c" inside a box of version "b", as the two count
    // their versions separately.
    EXPECT_EQ(Items(text),
              (std::vector<std::string>{"b", CommonPart().GetString(),
                                        ListOf({"c", "i", "3", "<ShortTitledName>"}).GetString(), "Mother"}));
    CPictureBox read;
    ASSERT_TRUE(read.SetFromSettingsString(text));
    EXPECT_TRUE(read.IsEqual(&box));
    EXPECT_STREQ(read.GetSettingsString(), text);

    // Each of the three settings of its own makes boxes unequal.
    std::unique_ptr<CPictureBox> other(static_cast<CPictureBox*>(box.Clone()));
    EXPECT_TRUE(other->IsEqual(&box));
    other->m_source.m_nPictureNumber = 2;
    EXPECT_FALSE(other->IsEqual(&box));
    // A fresh clone for each setting, so that a single difference decides the comparison.
    other.reset(static_cast<CPictureBox*>(box.Clone()));
    // The same label in lower case: labels are compared by exact case.
    other->m_source.m_strLabel = "<shorttitledname>";
    EXPECT_FALSE(other->IsEqual(&box));
    other.reset(static_cast<CPictureBox*>(box.Clone()));
    other->m_strFieldPrefix = "Father";
    EXPECT_FALSE(other->IsEqual(&box));
}

TEST_F(PictureBoxTest, AnOldRelationCodeBecomesTheFieldPrefix)
{
    // Version "b" whose source names the relation "z" (code 6): the prefix of that code
    // replaces the prefix written in the fourth element, and the code goes back to 0.
    CPictureBox box;
    ASSERT_TRUE(box.SetFromSettingsString(
        ListOf({"b", CommonPart().GetString(), ListOf({"b", "z", "2"}).GetString(), "Mother"})));
    EXPECT_STREQ(box.m_strFieldPrefix, "Father");
    EXPECT_EQ(box.m_source.m_nRelation, 0);
    EXPECT_EQ(box.m_source.m_nPictureNumber, 2);
    // Element 2 is the source. It is written back in the newest version with "i", since the
    // relation now lives on as the prefix alone.
    EXPECT_EQ(Items(box.GetSettingsString())[2], ListOf({"c", "i", "2", ""}).GetString());

    // Version "a" has no prefix of its own.
    CPictureBox old;
    // A prefix left from before must be cleared when the version that is read has none.
    old.m_strFieldPrefix = "Mother";
    ASSERT_TRUE(old.SetFromSettingsString(ListOf({"a", CommonPart().GetString(), ListOf({"a", "i"}).GetString()})));
    EXPECT_STREQ(old.m_strFieldPrefix, "");
    EXPECT_STREQ(old.m_props.m_strName, "Dam Picture");
}

TEST_F(PictureBoxTest, DamagedBoxSettingsAreRefused)
{
    const std::string common = CommonPart().GetString();
    const std::string source = ListOf({"c", "i", "1", ""}).GetString();
    // A box of version "b" needs four elements and one of version "a" three. The fifth and sixth
    // rows have a good common part followed by a bad source, so a box that stored the common part
    // before checking the source would show the wrong name below.
    const std::vector<std::vector<std::string>> damaged = {
        {"b", common, source},
        {"a", common, source, "Father"},
        {"c", common, source, "Father"},
        {"b", "not common properties", source, ""},
        {"b", common, ListOf({"c", "i", "9", ""}).GetString(), ""},
        {"b", common, "", ""},
        {"b"},
    };
    for (const auto& items : damaged) {
        CPictureBox box;
        box.m_props.m_strName = "Sire Picture";
        box.m_source.m_nPictureNumber = 3;
        box.m_source.m_strLabel = "<Name>";
        box.m_strFieldPrefix = "Father";
        EXPECT_FALSE(box.SetFromSettingsString(ListOf(items))) << items[0] << " with " << items.size();
        // Nothing of the damaged text is taken: not the name of its common part either.
        EXPECT_STREQ(box.m_props.m_strName, "Sire Picture") << items[0] << " with " << items.size();
        EXPECT_EQ(box.m_source.m_nPictureNumber, 3);
        EXPECT_STREQ(box.m_source.m_strLabel, "<Name>");
        EXPECT_STREQ(box.m_strFieldPrefix, "Father");
    }
    CPictureBox box;
    EXPECT_FALSE(box.SetFromSettingsString(""));
    EXPECT_FALSE(box.SetFromSettingsString("a3,1,1,1:xyz"));
}

TEST_F(PictureBoxTest, TheMarkupShowsThePrefixedPictureField)
{
    CPictureBoxSource source;
    CBoxTextAreas areas;
    // With an empty label there is no label line. The function e yields its first part when the
    // last one is empty and otherwise puts the last in place of the % sign, so a file name ends up
    // inside {p...} and a missing one gives the message.
    source.GetMarkup(areas, "");
    EXPECT_STREQ(areas.m_strTexts[0], "[e*** Picture Not Given For This Vivezud ***,{p%},[u[m<PictureFileName1>]]]");
    EXPECT_STREQ(areas.m_strStyleNames[0], "Default");
    EXPECT_EQ(areas.m_nJustifications[0], 1);
    for (int i = 1; i < 9; ++i)
        EXPECT_STREQ(areas.m_strTexts[i], "") << i;

    // The father's second picture, labelled with references that all reach the father. An
    // escaped "\\<" is a plain "<", no reference, and gets no prefix.
    source.m_nPictureNumber = 2;
    // The prefix goes in after each "<" that is not escaped and not followed by "$". "<<Name>>"
    // has two such brackets and so becomes "<Father<FatherName>>", while the global field
    // <$PrintDate> stays as it is.
    const struct {
        const char* label;
        const char* shown;
    } labels[] = {
        {"<Name> of <ShortTitledName>", "<FatherName> of <FatherShortTitledName>"},
        {"\\<Name> of <ShortTitledName>", "\\<Name> of <FatherShortTitledName>"},
        {"a \\<b\\< <Name>", "a \\<b\\< <FatherName>"},
        {"<<Name>>", "<Father<FatherName>>"},
        {"<Name> on <$PrintDate>", "<FatherName> on <$PrintDate>"},
    };
    for (const auto& l : labels) {
        source.m_strLabel = l.label;
        // The prefix reaches the picture field as well as the label: number 2 with "Father" gives
        // <FatherPictureFileName2>.
        source.GetMarkup(areas, "Father");
        EXPECT_STREQ(areas.m_strTexts[0],
                     CString("{fPicture Label}") + l.shown +
                         "\r\n[e*** Picture Not Given For This Vivezud ***,{p%},[u[m<FatherPictureFileName2>]]]")
            << l.label;
    }
}

// A register whose records keep two picture file names.
enum : int { kPicName = 5, kPicFile1 = 6, kPicFile2 = 7 };

class CPictureDogRecord : public CRecord {
    DECLARE_DYNCREATE(CPictureDogRecord)
public:
    CPictureDogRecord();
};

// The table is built on the first call and never deleted, because each record of this class keeps
// a pointer to it.
const CFieldTable& PictureDogTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        // This takes only the class information and creates no record, so the table does not call
        // the constructor that in turn asks for the table.
        t->m_pRecordClass = RUNTIME_CLASS(CPictureDogRecord);
        t->m_strTypeKey = "PictureDogs";
        t->m_strSingular = "vivezud";
        t->m_strPlural = "vivezuds";
        t->m_byRecordType = 0xB5;
        t->m_byCurrentLayout = 1;
        t->AddField(kPicName, FieldKindText);
        t->AddField(kPicFile1, FieldKindText);
        t->AddField(kPicFile2, FieldKindText);
        t->AddFieldLabel(kPicName, "a_str_Name", "Name\nName\nNm\nName\n20");
        // References such as <PictureFileName1> in the box's markup find their field through the
        // names given here, so they have to agree with what GetMarkup writes.
        t->AddFieldLabel(kPicFile1, "a_str_PictureFileName1", "Picture 1\nPicture 1\nP1\nPictureFileName1\n20");
        t->AddFieldLabel(kPicFile2, "a_str_PictureFileName2", "Picture 2\nPicture 2\nP2\nPictureFileName2\n20");
        t->Complete();
        return t;
    }();
    return *table;
}

CPictureDogRecord::CPictureDogRecord()
{
    // Set in the constructor so that a record created from its runtime class alone already knows
    // its fields.
    m_pFieldTable = &PictureDogTable();
}

IMPLEMENT_DYNCREATE(CPictureDogRecord, CRecord)

TEST_F(PictureBoxTest, ARecordPrintsItsPictureOrTheMessage)
{
    // Declared outside the inner block so that it outlives the document and the register, which
    // are gone before the previous persistence returns.
    CNoRegisterParts parts;
    CRegisterPartsPersistence* previous = SetRegisterPartsPersistence(&parts);
    {
        CDatabaseDoc doc;
        CRecordRegister reg;
        reg.Attach(&doc, &PictureDogTable(), doc.AddRegister(&reg));
        CRecord* rex = reg.AddNewRecord();
        rex->SetTextField(kPicName, "Rex");
        rex->SetTextField(kPicFile2, "rex.png");
        const LONG rexNumber = rex->m_nRecordNumber;

        CPictureBox box;
        box.m_source.m_strLabel = "<Name>";
        // The record has only its second picture, so number 1 leaves the innermost brackets empty
        // and the evaluated text is the message.
        box.PrepareContent(&reg, DWORD(rexNumber));
        // The text functions are worked out when the text is laid out.
        EXPECT_STREQ(box.GetSlots().GetText(0),
                     "{fPicture Label}Rex\r\n[e*** Picture Not Given For This Vivezud ***,{p%},[u[m]]]");
        EXPECT_STREQ(EvaluateTextFunctions(box.GetSlots().GetText(0)),
                     "{fPicture Label}Rex\r\n*** Picture Not Given For This Vivezud ***");
        box.m_source.m_nPictureNumber = 2;
        // The slots hold texts already expanded for picture 1; a changed number shows only after
        // they are prepared again.
        box.PrepareContent(&reg, DWORD(rexNumber));
        EXPECT_STREQ(box.GetSlots().GetText(0),
                     "{fPicture Label}Rex\r\n[e*** Picture Not Given For This Vivezud ***,{p%},[u[mrex.png]]]");
        EXPECT_STREQ(EvaluateTextFunctions(box.GetSlots().GetText(0)), "{fPicture Label}Rex\r\n{prex.png}");
        for (int i = 1; i < 9; ++i)
            EXPECT_STREQ(box.GetSlots().GetText(i), "") << i;
        // Empties the register while the test's persistence is still in place.
        reg.Reset();
    }
    SetRegisterPartsPersistence(previous);
}

TEST_F(PictureBoxTest, ARecordsPictureNameArrivesWholeInTheLayout)
{
    CNoRegisterParts parts;
    CRegisterPartsPersistence* previous = SetRegisterPartsPersistence(&parts);
    {
        CDatabaseDoc doc;
        CRecordRegister reg;
        reg.Attach(&doc, &PictureDogTable(), doc.AddRegister(&reg));
        CRecord* rex = reg.AddNewRecord();
        // The comma would split the arguments of the function e and the underscore is a markup
        // character. The name comes through whole only because m and u protect it.
        rex->SetTextField(kPicFile1, "/home/ann/rex_1,v2.png");
        const LONG rexNumber = rex->m_nRecordNumber;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(400, 200, 1, 32, nullptr);
        dc.SelectObject(&bitmap);

        CPictureBox box;
        box.PrepareContent(&reg, DWORD(rexNumber));
        CSize size;
        // The layouts are made by measuring, so GetLayout has to come after this call.
        box.MeasureContent(size, &reg, nullptr, &dc, CSize(400, -1), -1, -1);
        const CMarkupLayout* layout = box.GetSlots().GetLayout(0);
        ASSERT_NE(layout, nullptr);
        // With no label the picture is the only element, which makes index 0 the one to look at.
        ASSERT_EQ(layout->m_elements.GetSize(), 1);
        auto* picture = dynamic_cast<const CMarkupPicture*>(layout->m_elements[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_STREQ(picture->m_fileName, "/home/ann/rex_1,v2.png");
        dc.DeleteDC();
        reg.Reset();
    }
    SetRegisterPartsPersistence(previous);
}

TEST_F(PictureBoxTest, TheFormsStartUpRegistersThePictureBox)
{
    RegisterPictureBoxKind();
    std::unique_ptr<CFormBox> box(CreateFormBox('p'));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<CPictureBox*>(box.get()), nullptr);
    EXPECT_STREQ(box->m_props.m_strName, "Picture");

    // A form holding one reads back equal.
    CDocumentForm form;
    auto* picture = new CPictureBox;
    // Prefix and number both differ from a new box's, so a form that read back a default box would
    // not compare equal.
    picture->m_strFieldPrefix = "Mother";
    picture->m_source.m_nPictureNumber = 4;
    form.AddBox(picture);
    CDocumentForm read;
    ASSERT_TRUE(read.SetFromSettingsString(form.GetSettingsString()));
    EXPECT_TRUE(read.IsEqual(&form));
}

} // namespace

// ---- The Picture page ------------------------------------------------------------------

// The preference of the simplified animal entry (ui/preferences), set by the tests below.
extern int UseSimplifiedAnimalEntSheet;

namespace {

using namespace form_dialog_probes;
using vl::testing::Click;

// A database of one vivezud whose first picture names a folder and whose second is a real
// picture file; the simplified animal entry as the test says.
class PicturePageTest : public PictureBoxTest {
protected:
    void SetUp() override
    {
        PictureBoxTest::SetUp();
        VlEnsureGuiEngine();
        // The sheet reads the form back, so the box kind must be known, as the program's
        // start-up makes it.
        RegisterPictureBoxKind();
        // Exchanged before the register is attached, and put back in TearDown only after the
        // register is reset.
        m_previousParts = SetRegisterPartsPersistence(&m_parts);
        m_reg.Attach(&m_doc, &PictureDogTable(), m_doc.AddRegister(&m_reg));
        // The environment variable must be set, as a std::string cannot be made from a null
        // pointer.
        m_folder = std::string(std::getenv("VELLORY_TEST_TMP")) + "/picture-page";
        // Clears what an interrupted run may have left, so the folder holds just the picture saved
        // below.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        CBitmap bitmap;
        bitmap.CreateBitmap(40, 30, 1, 32, nullptr);
        m_picture = m_folder + "/rex.png";
        ASSERT_TRUE(SaveBitmapAsImageFile(&bitmap, m_picture.c_str(), 7));
        CRecord* rex = m_reg.AddNewRecord();
        rex->SetTextField(kPicName, "Rex");
        // This path exists but is a folder, so a preview that only checked for existence would
        // show it.
        rex->SetTextField(kPicFile1, m_folder.c_str());
        rex->SetTextField(kPicFile2, m_picture.c_str());
        m_rex = DWORD(rex->m_nRecordNumber);
        // The preference is a global of the program; it is saved here because the tests change it,
        // and TearDown puts it back.
        m_simplified = UseSimplifiedAnimalEntSheet;
        m_box = new CPictureBox;
        m_box->m_source.m_strLabel = "<Name>";
        m_form.AddBox(m_box);
    }
    void TearDown() override
    {
        UseSimplifiedAnimalEntSheet = m_simplified;
        m_reg.Reset();
        SetRegisterPartsPersistence(m_previousParts);
        std::filesystem::remove_all(m_folder);
        PictureBoxTest::TearDown();
    }
    // Opens the properties sheet for the box and returns whether it changed. The script's handler
    // runs inside EditProperties, so what it noted can be checked once this returns. Errors in the
    // script become test failures, and so does a script that was not played to its end.
    BOOL Edit(VlDialogScript& script)
    {
        CStringArray names;
        CArray<int, int> ids;
        names.Add(m_box->m_props.m_strName);
        ids.Add(m_box->m_props.m_nId);
        const BOOL changed =
            m_box->EditProperties(&m_form, &m_reg, m_rex, nullptr, "Kennel Card", m_form.GetSettingsString(), names, ids);
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        EXPECT_TRUE(script.Done());
        return changed;
    }
    static CString TextOf(CWnd* page, int id)
    {
        CString text;
        page->GetDlgItemText(id, text);
        return text;
    }

    // Members are destroyed from last to first: the form and the register go before the document,
    // and the parts object goes after all three.
    CNoRegisterParts m_parts;
    CRegisterPartsPersistence* m_previousParts = nullptr;
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
    CDocumentForm m_form;
    CPictureBox* m_box = nullptr;
    // The number for "no record", until SetUp stores Rex's.
    DWORD m_rex = 0x100000;
    std::string m_folder, m_picture;
    int m_simplified = 0;
};

TEST_F(PicturePageTest, ThePreviewFollowsTheNumberTypedAndOKTakesNumberAndLabel)
{
    UseSimplifiedAnimalEntSheet = 0;
    std::vector<std::string> tabs;
    struct Step {
        const char* typed;
        bool shown;
    };
    // Picture 1 names a folder, no picture; picture 2 is the file; 3 and 4 are empty; 7
    // and "two" are no picture numbers.
    const Step steps[] = {{"2", true}, {"1", false}, {"7", false}, {"two", false}, {"3", false}, {"2", true}};
    std::vector<bool> shown;
    CString note, number, label;
    bool numberEnabled = false;
    VlDialogScript script;
    // The handler fills variables of the test by reference. An ASSERT in it leaves only the
    // handler, so the checks after Edit still run.
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < SheetOf(d)->GetPageCount(); ++i)
            tabs.emplace_back(SheetOf(d)->GetTabText(i).GetString());
        auto* page = dynamic_cast<CPictureBoxPage*>(SheetOf(d)->GetActivePage());
        ASSERT_NE(page, nullptr);
        note = TextOf(page, IDC_PICTURE_NOTE);
        number = TextOf(page, IDC_PICTURE_NUMBER);
        label = TextOf(page, IDC_PICTURE_LABEL);
        numberEnabled = Enabled(page, IDC_PICTURE_NUMBER);
        shown.push_back(page->m_preview.IsWindowVisible() != FALSE);
        for (const Step& s : steps) {
            page->SetDlgItemText(IDC_PICTURE_NUMBER, s.typed);
            shown.push_back(page->m_preview.IsWindowVisible() != FALSE);
        }
        EXPECT_TRUE(page->m_preview.m_picture.IsLoaded());
        // Picture 3 is empty for this record, yet its number is valid and must be taken by OK. The
        // spaces around the label are dropped on the way.
        page->SetDlgItemText(IDC_PICTURE_NUMBER, "3");
        page->SetDlgItemText(IDC_PICTURE_LABEL, "  Sire: <Name>  ");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Edit(script));
    EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "&Border", "Picture"}));
    EXPECT_STREQ(note, ExpandedTerms(kPictureNoteSeveral));
    EXPECT_NE(std::string(note.GetString()).find("record has space to store 4 different picture filenames"), std::string::npos);
    EXPECT_STREQ(number, "1");
    EXPECT_STREQ(label, "<Name>");
    EXPECT_TRUE(numberEnabled);
    // The box's own picture 1 first: a folder is no picture.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_EQ(m_box->m_source.m_nPictureNumber, 3);
    EXPECT_STREQ(m_box->m_source.m_strLabel, "Sire: <Name>");
}

TEST_F(PicturePageTest, WithTheSimplifiedEntryOnlyTheBoxsOwnPictureIsShown)
{
    UseSimplifiedAnimalEntSheet = 1;
    m_box->m_source.m_nPictureNumber = 2;
    CString note;
    // Each flag starts as the opposite of what is expected, except shownAfterTyping's partner
    // checks, which start false and must become true.
    bool numberEnabled = true, spinEnabled = true, shown = false, shownAfterTyping = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* page = dynamic_cast<CPictureBoxPage*>(SheetOf(d)->GetActivePage());
        ASSERT_NE(page, nullptr);
        note = TextOf(page, IDC_PICTURE_NOTE);
        numberEnabled = Enabled(page, IDC_PICTURE_NUMBER);
        // The spin control is reached as the window that follows the number field. If there is
        // none, spinEnabled becomes false.
        CWnd* spin = page->GetDlgItem(IDC_PICTURE_NUMBER)->GetWindow(GW_HWNDNEXT);
        spinEnabled = spin && spin->IsWindowEnabled();
        shown = page->m_preview.IsWindowVisible() != FALSE;
        // Picture 1 is the folder, which would hide the preview if the page followed the typed
        // number. It stays visible because the page keeps to the box's own picture 2.
        page->SetDlgItemText(IDC_PICTURE_NUMBER, "1");
        shownAfterTyping = page->m_preview.IsWindowVisible() != FALSE;
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    // Nothing was changed that the page edits.
    EXPECT_FALSE(Edit(script));
    EXPECT_STREQ(note, ExpandedTerms(kPictureNoteSingle));
    EXPECT_FALSE(numberEnabled);
    EXPECT_FALSE(spinEnabled);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(shownAfterTyping);
    // The typed "1" is not taken over by OK either.
    EXPECT_EQ(m_box->m_source.m_nPictureNumber, 2);
}

} // namespace
