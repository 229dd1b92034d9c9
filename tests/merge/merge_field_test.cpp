// Merge fields and their lists: a new field's defaults, the settings strings of every version
// with bad counts and values, the list's string, finding by Id, the selected Ids, moving and
// scaling whole lists to 8 decimals, the description line, and what a field draws: the frame
// of an opaque framed field, nothing for a hidden one, and the pink "?" of a question on the
// canvas.
#include "core/text/compact_list.h"
#include "forms/printing/form_output_dlg.h"
#include "merge/merge_field.h"
#include "merge/renditions/flag_graphic.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/app.h"
#include "tests/merge/merge_test_document.h"
#include "values/locale/value_preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What ReadUnits answers for "MeasurementUnits". With 0 the tests expect lengths written in
// inches, such as "1 in".
int g_units = 0;
// Any other key gets the caller's own default, so preferences stored on the machine can't change a
// result.
int ReadUnits(const char* key, int defaultValue)
{
    return CString(key) == "MeasurementUnits" ? g_units : defaultValue;
}
CString ReadNoString(const char*, const char* defaultValue)
{
    return defaultValue;
}

// Replaces the preference readers before each test and takes them away afterwards. Form design
// mode is switched off as well, so nothing set in one test reaches the next.
class MergeFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_units = 0;
        SetValuePreferenceReaders({ReadUnits, ReadNoString});
    }
    void TearDown() override
    {
        SetValuePreferenceReaders({});
        SetFormDesignMode(FALSE);
    }
};

// Splits a settings string so that a test can look at or change single elements. The check is an
// EXPECT because an ASSERT can't be used in a function that returns a value; after a failure the
// caller goes on with whatever the list holds.
CStringArray Elements(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100));
    return list;
}

// The way back from Elements: a test changes one element of a good string, encodes the list again
// and reads the result.
CString Encode(const CStringArray& list)
{
    return EncodeStringList(list);
}

// Fixes the layout of the string: 12 plain elements, 3 renditions and 18 data sources make 33.
// Source i is element 15 + i, so source 17 is the last one, element 32.
TEST_F(MergeFieldTest, ANewFieldsStringHoldsItsDefaults)
{
    CMergeField field;
    const CStringArray list = Elements(field.GetSettingsString());
    ASSERT_EQ(33, list.GetSize());
    const char* const head[] = {"c", "",  "1 in", "1 in", "1 in", "0.25 in", "w", "Merge - Proportional - Medium",
                                "1", "0", "1",    "0"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CString(head[i]), list[i]) << i;
    EXPECT_EQ(CBoolRendition().GetSettingsString(), list[12]);
    EXPECT_EQ(CTextRendition().GetSettingsString(), list[13]);
    EXPECT_EQ(CMultiTextRendition().GetSettingsString(), list[14]);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(field.GetDataSource(i)->GetSettingsString(), list[15 + i]) << i;
    // Sources run from 0 to 17; an index on either side gives null instead of reading past the
    // ends.
    EXPECT_EQ(nullptr, field.GetDataSource(18));
    EXPECT_EQ(nullptr, field.GetDataSource(-1));
    // Ask-Text shown as Text: source 3.
    EXPECT_EQ(field.GetDataSource(3), field.GetActiveSource());
    // Position 4 is what the string writes as the compass word "w".
    EXPECT_EQ(4, field.m_nPosition);
    // The string carries only the style's name. The style itself is a separate member, which holds
    // these values in a new field without any document being involved.
    EXPECT_EQ(CString("Times New Roman"), field.m_textStyle.m_style.m_face);
    EXPECT_EQ(10, field.m_textStyle.m_style.m_size);
}

// A field whose every part differs from the defaults.
void Dress(CMergeField& field)
{
    field.m_strId = "Sire_2";
    field.m_x = MergeLength(0.5);
    field.m_y = MergeLength(2.125);
    field.m_width = MergeLength(3);
    field.m_height = MergeLength(0.3333);
    field.m_nPosition = 5;
    field.m_strStyleName = "Arial,12,Bold";
    field.m_nKind = kMergeFieldText;
    // This is 7171. Reading a settings string takes no record type, so the number need not name a
    // real field; checking it against a type is left to ValidateFieldReference.
    field.m_nFieldReference = 7 * 1024 + 3;
    field.m_nRendition = kMergeText;
    field.m_nFlags = kMergeFieldFramed | kMergeFieldOpaque;
    field.m_textRendition.m_nCase = 4;
    field.m_multiTextRendition.m_strJoinText = " / ";
    field.m_flagRendition.m_nTrueGraphic = kFlagGraphicCross;
    // Source 17 is the last element and source 4 lies among the others. Between them they show
    // whether the sources still line up when an older string has fewer elements.
    field.GetDataSource(17)->m_strPrompt = "Vivezud registered?";
    field.GetDataSource(4)->m_strFormatElement = "Town";
}

// Equality is tested through IsEqual and through the strings, so a part that one of the two leaves
// out still shows in the other.
TEST_F(MergeFieldTest, EveryPartRoundTripsAndCopiesCompareEqual)
{
    CMergeField field;
    Dress(field);
    CMergeField again;
    ASSERT_TRUE(again.SetFromSettingsString(field.GetSettingsString()));
    EXPECT_TRUE(again.IsEqual(field));
    EXPECT_EQ(field.GetSettingsString(), again.GetSettingsString());
    CMergeField copy;
    copy.CopyFrom(field);
    EXPECT_TRUE(copy.IsEqual(field));
    // A prompt inside one data source is enough to make two fields differ, so the comparison goes
    // into the sources as well.
    copy.GetDataSource(9)->m_strPrompt = "changed";
    EXPECT_FALSE(copy.IsEqual(field));
    copy.CopyFrom(field);
    // Only the eighth decimal differs from 0.3333: lengths are compared to their full precision,
    // with no tolerance.
    copy.m_height = MergeLength(0.33330001);
    EXPECT_FALSE(copy.IsEqual(field));
}

// Works down from a "c" string of 33 elements: "b" has 32 and "a" has 31. The letter decides which
// elements are expected, and the count has to agree with it.
TEST_F(MergeFieldTest, OlderVersionsReadWithoutTheirMissingElements)
{
    CMergeField field;
    Dress(field);
    const CStringArray c = Elements(field.GetSettingsString());
    // "b": no flags element.
    CStringArray b;
    b.Copy(c);
    b[0] = "b";
    // Element 11 holds the flags. Taking it out moves everything behind it down by one, so source
    // 17 is now element 31 and must still be found.
    b.RemoveAt(11);
    CMergeField read;
    ASSERT_TRUE(read.SetFromSettingsString(Encode(b)));
    EXPECT_EQ(0u, read.m_nFlags);
    EXPECT_EQ(CString("Vivezud registered?"), read.GetDataSource(17)->m_strPrompt);
    // "a": no flags and no source 17, which keeps its defaults.
    CStringArray a;
    a.Copy(b);
    a[0] = "a";
    a.RemoveAt(a.GetSize() - 1);
    // The same object is read into again, and its source 17 still holds the prompt from the "b"
    // string. The read must put the default back, not just skip the missing element.
    ASSERT_TRUE(read.SetFromSettingsString(Encode(a)));
    EXPECT_EQ(0u, read.m_nFlags);
    EXPECT_EQ(CMergeField().GetDataSource(17)->m_strPrompt, read.GetDataSource(17)->m_strPrompt);
    EXPECT_EQ(CString("Town"), read.GetDataSource(4)->m_strFormatElement);
    EXPECT_EQ(CString("Sire_2"), read.m_strId);

    // Each version only with its own count.
    CStringArray wrong;
    wrong.Copy(b);
    wrong[0] = "c"; // 32 elements
    EXPECT_FALSE(read.SetFromSettingsString(Encode(wrong)));
    wrong.Copy(c);
    wrong[0] = "b"; // 33
    EXPECT_FALSE(read.SetFromSettingsString(Encode(wrong)));
    wrong.Copy(a);
    wrong[0] = "b"; // 31
    EXPECT_FALSE(read.SetFromSettingsString(Encode(wrong)));
    wrong.Copy(c);
    // The count of 33 is right for "c", so here it is the unknown letter alone that makes the read
    // fail.
    wrong[0] = "d";
    EXPECT_FALSE(read.SetFromSettingsString(Encode(wrong)));
    EXPECT_FALSE(read.SetFromSettingsString(""));
    EXPECT_FALSE(read.SetFromSettingsString("rubbish"));
}

// Elements 8 and 10 are bounded at both ends, 9 takes only whole numbers from 0 up, and 11 must be
// a number that is not negative. Elements 12 to 14 are the renditions; 15 and 32 are the first and
// last data source.
TEST_F(MergeFieldTest, BadValuesMakeTheReadFail)
{
    const CStringArray good = Elements(CMergeField().GetSettingsString());
    struct Bad {
        int element;
        const char* value;
    } const cases[] = {
        {6, "north"}, {6, ""},   {8, "13"},  {8, "-1"}, {8, "x"},  {9, "-5"}, {9, "1.5"}, {10, "3"},
        {10, "-1"},   {11, "x"}, {11, "-1"}, {12, "z"}, {13, "z"}, {14, "z"}, {15, "z"},  {32, "z"},
    };
    for (const Bad& bad : cases) {
        // Each case starts from the good string and changes one element. The letter and the count
        // stay right, so a refusal can only come from that value.
        CStringArray list;
        list.Copy(good);
        list[bad.element] = bad.value;
        CMergeField field;
        EXPECT_FALSE(field.SetFromSettingsString(Encode(list))) << bad.element << " = " << bad.value;
    }
    // Compass words in any case; lengths in their own units.
    CStringArray list;
    list.Copy(good);
    list[6] = "NE";
    // 6.35 mm divided by 25.4 is 0.25 in. The length is held in inches whatever unit it was
    // written in, and ToText gives the bare number.
    list[5] = "6.35 mm";
    CMergeField field;
    ASSERT_TRUE(field.SetFromSettingsString(Encode(list)));
    EXPECT_EQ(5, field.m_nPosition);
    EXPECT_EQ(CString("0.25"), field.m_height.ToText());
}

// The line is made of the Id, the kind, the rendition and the box, with "(hidden)" put before the
// rendition. Neither kind used here names a record field, so no register is needed.
TEST_F(MergeFieldTest, TheDescriptionLine)
{
    CMergeField field;
    field.m_strId = "Name";
    EXPECT_EQ(CString("Name, Ask-Text, Text, x=1 in, y=1 in, w=1 in. h=0.25 in"), field.GetDescription(nullptr));
    field.m_nFlags = kMergeFieldHidden;
    field.m_nKind = kMergeCustomFlag;
    field.m_nRendition = kMergeFlagGraphic;
    EXPECT_EQ(CString("Name, Custom-Flag, (hidden) Flag Graphic, x=1 in, y=1 in, w=1 in. h=0.25 in"),
              field.GetDescription(nullptr));
}

// The field is allocated here and then handed to a list. The tests delete a field themselves only
// after they have taken it out with Remove.
CMergeField* NewField(const char* id)
{
    auto* field = new CMergeField;
    field->m_strId = id;
    return field;
}

// A list's string has four elements besides its fields: two fields give 6. The count is element 1,
// the fields start at element 3, and the selected Ids come last.
TEST_F(MergeFieldTest, ListsRoundTripAndRefuseWrongCounts)
{
    CMergeFieldList list;
    list.Add(NewField("Name"));
    list.Add(NewField("Dam"));
    list.m_strCurrentId = "Dam";
    list.AddSelectedId("Name");
    // No field has this Id. Selected Ids are kept as plain text, so one without a field survives
    // the round trip.
    list.AddSelectedId("Breed");
    CMergeFieldList again;
    ASSERT_TRUE(again.SetFromSettingsString(list.GetSettingsString()));
    EXPECT_TRUE(again.IsEqual(list));
    ASSERT_EQ(2, again.GetCount());
    EXPECT_EQ(CString("Dam"), again.GetAt(1)->m_strId);
    // Kept sorted by exact comparison: capitals first.
    ASSERT_EQ(2, again.m_selectedIds.GetSize());
    EXPECT_EQ(CString("Breed"), again.m_selectedIds[0]);

    CStringArray elements = Elements(list.GetSettingsString());
    ASSERT_EQ(6, elements.GetSize());
    CStringArray five;
    five.Copy(elements);
    five.RemoveAt(3); // count 2, but 5 elements
    EXPECT_FALSE(again.SetFromSettingsString(Encode(five)));
    CStringArray negative;
    negative.Copy(elements);
    negative[1] = "-1";
    EXPECT_FALSE(again.SetFromSettingsString(Encode(negative)));
    CStringArray huge;
    huge.Add("d");
    // The largest 32-bit int. Adding the four fixed elements to it would overflow, so the count
    // must be refused without relying on that sum, and before room is made for so many fields.
    huge.Add("2147483647");
    huge.Add("");
    huge.Add("");
    EXPECT_FALSE(again.SetFromSettingsString(Encode(huge)));
    // A bad second field: the first stays, the read fails.
    CStringArray badField;
    badField.Copy(elements);
    badField[3] = "nonsense";
    // Reading is not all or nothing: the old contents are gone and the fields read before the bad
    // one remain. A caller that needs its list unchanged after a failure has to read into another
    // list first.
    EXPECT_FALSE(again.SetFromSettingsString(Encode(badField)));
    EXPECT_EQ(1, again.GetCount());
    CStringArray badSelection;
    badSelection.Copy(elements);
    // Both fields are good here, so the read gets through them and fails only at the selected Ids.
    badSelection[5] = "x9,";
    EXPECT_FALSE(again.SetFromSettingsString(Encode(badSelection)));

    CMergeFieldList empty;
    // The list still has fields left from the refused reads. Reading an empty list has to remove
    // them, not merely add nothing.
    ASSERT_TRUE(again.SetFromSettingsString(empty.GetSettingsString()));
    EXPECT_EQ(0, again.GetCount());
}

// Two rules for the same Ids: FindById matches "NAME" to "Name", while RemoveSelectedId leaves
// "Name" alone when asked for "name". An empty or null Id finds nothing.
TEST_F(MergeFieldTest, FindByIdIgnoresCaseButSelectedIdsDoNot)
{
    CMergeFieldList list;
    list.Add(NewField("Name"));
    list.Add(NewField("name2"));
    EXPECT_EQ(list.GetAt(0), list.FindById("NAME"));
    EXPECT_EQ(list.GetAt(1), list.FindById("Name2"));
    EXPECT_EQ(nullptr, list.FindById(""));
    EXPECT_EQ(nullptr, list.FindById(nullptr));
    EXPECT_EQ(nullptr, list.FindById("Dam"));
    list.AddSelectedId("Name");
    list.RemoveSelectedId("name");
    EXPECT_EQ(1, list.m_selectedIds.GetSize());
    list.RemoveSelectedId("Name");
    EXPECT_EQ(0, list.m_selectedIds.GetSize());

    CMergeField* taken = list.GetAt(0);
    // Remove only takes the field out and tells whether it was there. It does not delete it, so
    // from here on the pointer belongs to the test.
    EXPECT_TRUE(list.Remove(taken));
    EXPECT_FALSE(list.Remove(taken));
    delete taken;
    CMergeFieldList copy;
    copy.CopyFrom(list);
    EXPECT_TRUE(copy.IsEqual(list));
    // The copy has fields of its own. Sharing them would tie both lists to the same objects.
    EXPECT_NE(copy.GetAt(0), list.GetAt(0));
}

TEST_F(MergeFieldTest, MoveAllAndScaleAllKeepEightDecimals)
{
    CMergeFieldList list;
    CMergeField* field = NewField("A");
    field->m_nRendition = kMergeMultiText;
    list.Add(field);
    // 1 + 0.123456789 is 1.123456789, which rounds to 1.12345679 at 8 decimals.
    list.MoveAll(0.123456789, -0.5);
    EXPECT_EQ(CString("1.12345679"), field->m_x.ToText());
    EXPECT_EQ(CString("0.5"), field->m_y.ToText());
    // The size stays (to 8 decimals): (1 + 1 + d) - (1 + d).
    EXPECT_EQ(CString("1"), field->m_width.ToText());
    EXPECT_EQ(CString("0.25"), field->m_height.ToText());

    CMergeField* third = NewField("B"); // x 1, y 1, w 1, h 0.25
    list.Add(third);
    // Both edges are scaled and rounded, and the size is the difference between them. So x plus
    // width is exactly the rounded right edge, and fields that touched before still touch.
    // Downwards, 1 and 1.25 become 2 and 2.5, which leaves a height of 0.5.
    list.ScaleAll(1.0 / 3, 2);
    // x' = 1/3 = 0.33333333; the right edge 2/3 gives w' = 0.66666667 - 0.33333333.
    EXPECT_EQ(CString("0.33333333"), third->m_x.ToText());
    EXPECT_EQ(CString("0.33333334"), third->m_width.ToText());
    EXPECT_EQ(CString("2"), third->m_y.ToText());
    EXPECT_EQ(CString("0.5"), third->m_height.ToText());
    // The multiline rendition of the first field scales; the second's text rendition does not
    // (its field shows Text, whose cells scale by x only).
    EXPECT_EQ(CString("0.08333333"), field->m_multiTextRendition.m_CellWidth.ToText());
    EXPECT_EQ(CString("0.5"), field->m_multiTextRendition.m_CellHeight.ToText());
    EXPECT_EQ(CString("0.08333333"), third->m_textRendition.m_CellSize.ToText());
    // Only the rendition that a field shows is scaled. This one shows Text, so its multiline cells
    // keep their 0.25.
    EXPECT_EQ(CString("0.25"), third->m_multiTextRendition.m_CellWidth.ToText());
}

// Draws into a 32-bit bitmap in memory so that tests can read single pixels. The field's box
// leaves a margin of 20 pixels on all four sides, where drawing outside the box would show.
class MergeFieldDrawTest : public MergeFieldTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because it installs the preference readers.
        MergeFieldTest::SetUp();
        VlEnsureGuiEngine();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        const CRect all(0, 0, kWidth, kHeight);
        // Grey differs from every colour the tests look for, so a pixel that is still grey was not
        // drawn on.
        dc.FillSolidRect(&all, kGrey);
        drawing.dc = &dc;
        drawing.rect = CRect(20, 20, 140, 80);
        drawing.clip = CRect(0, 0, kWidth, kHeight);
        drawing.unitsPerInchX = drawing.unitsPerInchY = 600;
        drawing.drawFlags = 9; // printing
    }
    void TearDown() override
    {
        // The bitmap must not be selected in the DC when it is destroyed, and it goes before the
        // DC because members are destroyed in reverse order.
        dc.SelectObject(old);
        MergeFieldTest::TearDown();
    }
    // Counts exact matches only, with the right and bottom edges left out as in any CRect. Blended
    // pixels at the edge of a letter or mark don't count, so tests of such shapes ask for more
    // than 0 and not for a fixed number.
    int Count(const CRect& area, COLORREF colour)
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += dc.GetPixel(x, y) == colour;
        return n;
    }
    static constexpr int kWidth = 160, kHeight = 100;
    static constexpr COLORREF kGrey = RGB(128, 128, 128);
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    MergeFieldDrawing drawing;
};

TEST_F(MergeFieldDrawTest, AnOpaqueFramedFieldGetsATenUnitFrameAtSixHundredUnitsPerInch)
{
    CMergeField field;
    field.m_nFlags = kMergeFieldOpaque | kMergeFieldFramed;
    field.Draw(drawing);
    // A sixtieth of an inch at 600 units per inch: 10 units of black inside the edge.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(20, 50));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(29, 50));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(30, 50));
    // The top edge is as thick as the left one: rows 20 to 29 are black, and the white of the
    // opaque background starts at row 30.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(80, 29));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(80, 30));
    EXPECT_EQ(kGrey, dc.GetPixel(19, 50)); // nothing outside the field
}

// Hidden wins over opaque and framed: neither background nor frame may appear, so all 160 * 100 =
// 16000 pixels stay grey.
TEST_F(MergeFieldDrawTest, AHiddenFieldDrawsNothingWhenPrinted)
{
    CMergeField field;
    field.m_nFlags = kMergeFieldHidden | kMergeFieldOpaque | kMergeFieldFramed;
    // With a value set, the empty result can't be put down to there being nothing to print.
    field.m_strValue = "Vivezud";
    field.Draw(drawing);
    EXPECT_EQ(kWidth * kHeight, Count(CRect(0, 0, kWidth, kHeight), kGrey));
}

// A new field is an Ask-Text one, so it counts as a question. The display view shows the mark even
// though the field already has a value.
TEST_F(MergeFieldDrawTest, OnTheCanvasAQuestionShowsAPinkQuestionMarkAndAFlagItsMark)
{
    CMergeField field;
    field.m_nFlags = kMergeFieldOpaque;
    field.m_strValue = "answer";
    // Draw is called directly, without the steps that prepare a field for output, so the font and
    // the character height are set by hand. A height of 50 fits the box, which is 60 high.
    std::strcpy(field.m_logFont.lfFaceName, "Arial");
    field.m_nCharHeight = 50;
    drawing.drawFlags = 5; // the display view
    field.Draw(drawing);
    EXPECT_GT(Count(drawing.rect, kMergePlaceholderColour), 0);

    // A flag field with a true value draws its tick in the text colour when printed.
    const CRect all(0, 0, kWidth, kHeight);
    // Wipes the pink mark of the first drawing; otherwise the last check would still find it.
    dc.FillSolidRect(&all, kGrey);
    field.m_nKind = kMergeFieldFlag;
    field.m_nRendition = kMergeFlagGraphic;
    field.m_nFlagValue = 1;
    field.m_textStyle.m_style.m_colour = RGB(0, 0, 255);
    drawing.drawFlags = 9;
    field.Draw(drawing);
    EXPECT_GT(Count(drawing.rect, RGB(0, 0, 255)), 0);
    EXPECT_EQ(0, Count(drawing.rect, kMergePlaceholderColour));
}

} // namespace

namespace {

using namespace mergetest;

// A reference that can't be followed becomes 0, and the kind becomes Field-Text whatever it was: a
// date, count or flag kind makes no sense for the record as a whole. A good reference keeps both,
// and an Ask kind without a reference is left alone.
TEST_F(MergeFieldTest, ReferencesToFieldsTheTypeLacksAreClearedToTheRecordAsAWhole)
{
    CMergeTestDocument doc;
    CRecordRegister* animals = &doc.Animals();
    // A reference is made from a field and the link it is read through, with 0 for none. Field 0
    // through a link means the linked record as a whole, which is valid. A link must be a link
    // field of the type, so a text field in that place is refused.
    struct Case {
        const char* what;
        int kind;
        DWORD reference;
        DWORD after;
        int kindAfter;
    } const cases[] = {
        {"nothing named", kMergeAskText, 0, 0, kMergeAskText},
        {"own field", kMergeFieldText, MakeMergeReference(kColour, 0), MakeMergeReference(kColour, 0), kMergeFieldText},
        {"own field it lacks", kMergeFieldDate, MakeMergeReference(kTag, 0), 0, kMergeFieldText},
        {"owner's field", kMergeFieldText, MakeMergeReference(kTown, kOwner), MakeMergeReference(kTown, kOwner),
         kMergeFieldText},
        {"owner's field it lacks", kMergeFieldCount, MakeMergeReference(kNotes, kOwner), 0, kMergeFieldText},
        {"the owner as a whole", kMergeFieldText, MakeMergeReference(0, kOwner), MakeMergeReference(0, kOwner),
         kMergeFieldText},
        {"a text field as the link", kMergeFieldText, MakeMergeReference(kTown, kColour), 0, kMergeFieldText},
        {"a link the type lacks", kMergeFieldFlag, MakeMergeReference(kShow, 99), 0, kMergeFieldText},
    };
    for (const Case& c : cases) {
        CMergeField field;
        field.m_nKind = c.kind;
        field.m_nFieldReference = c.reference;
        field.ValidateFieldReference(animals);
        EXPECT_EQ(c.after, field.m_nFieldReference) << c.what;
        EXPECT_EQ(c.kindAfter, field.m_nKind) << c.what;
    }
}

TEST_F(MergeFieldTest, FieldKindsNameTheirFieldAndTheLinkItIsReadThrough)
{
    CMergeTestDocument doc;
    CRecordRegister* animals = &doc.Animals();
    CMergeField field;
    field.m_nKind = kMergeFieldText;
    // Read through a link, the description names the link first and then the field of the linked
    // record.
    field.m_nFieldReference = MakeMergeReference(kTown, kOwner);
    EXPECT_EQ(CString("Field-Text: Owner, Town"), field.GetSourceDescription(animals));
    // A link field names the type it links to.
    field.m_nFieldReference = MakeMergeReference(kOwner, 0);
    EXPECT_EQ(CString("Field-Text: Owner, owner"), field.GetSourceDescription(animals));
    // The reference is still set, but a custom text doesn't read a field, so only the kind is
    // named.
    field.m_nKind = kMergeCustomText;
    EXPECT_EQ(CString("Custom-Text"), field.GetSourceDescription(animals));
}

} // namespace
