#include "core/storage/database_exception.h"
#include "core/text/compact_list.h"
#include "forms/model/document_form.h"
#include "tests/forms/forms_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

CStringArray Decode(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 1000));
    return list;
}

CTestNoteBox* Note(const char* name, const char* text)
{
    auto* box = new CTestNoteBox;
    box->m_props.m_strName = name;
    box->m_strText = text;
    box->m_props.SetFullPage();
    return box;
}

// A form with a note placed after a frameless marker, half the marker's width.
void BuildSample(CDocumentForm& form)
{
    form.m_pageSettings.m_strPrinterConfig = "Plain Paper";
    form.m_nFormOption = 1;
    CTestMarkerBox* marker = new CTestMarkerBox;
    marker->m_props.m_strName = "Marker";
    marker->m_props.m_width = StandardBoxPosition(50);
    marker->m_props.m_height = StandardBoxPosition(105);
    const int markerId = form.AddBox(marker);
    CTestNoteBox* note = Note("Text", "Name: <Name>");
    note->m_props.m_horizontal.Set(AfterBox, StandardBoxPosition(103), markerId);
    note->m_props.m_width = CBoxPosition(PercentOfBox, DecimalWholeNumber(50), markerId);
    note->m_props.m_nStretchHeight = 2;
    note->m_props.m_background = RGB(255, 255, 204);
    note->m_props.m_frame = *FindStandardFrameStyle("Frame - Triple Line With Fancy Corners");
    note->m_nContentHeight = 40;
    form.AddBox(note);
}

} // namespace

TEST_F(FormsTest, BoxCommonPropertiesRoundTripForEveryRuleMode)
{
    const char* horizontals[] = {"p0:aa0.5 in", "P0:ap10%", "l1:ab1,50%", "L1:aa0 in", "u1:ap0%", "U1:ab1,100%"};
    const char* sizes[] = {"aa2 in", "ap25%", "ab1,33.5%"};
    for (const char* h : horizontals)
        for (const char* w : sizes) {
            CBoxCommonProperties p;
            p.m_strName = "Box";
            p.m_nId = 2;
            ASSERT_TRUE(p.m_horizontal.SetFromSettingsString(h));
            ASSERT_TRUE(p.m_vertical.SetFromSettingsString(h));
            ASSERT_TRUE(p.m_width.SetFromSettingsString(w));
            ASSERT_TRUE(p.m_height.SetFromSettingsString(w));
            p.m_nAllowPageSpanning = 1;
            p.m_frame = GetStandardFrameStyle(21);
            CBoxCommonProperties back;
            ASSERT_TRUE(back.SetFromSettingsString(p.GetSettingsString())) << h << " " << w;
            EXPECT_TRUE(back.IsEqual(p)) << h << " " << w;
        }
}

TEST_F(FormsTest, BoxCommonPropertiesElementsReadAsTheirFormsAllow)
{
    CBoxCommonProperties p;
    p.m_strName = "Logo";
    p.m_nId = 4;
    const CStringArray written = Decode(p.GetSettingsString());
    ASSERT_EQ(written.GetSize(), 15);
    EXPECT_EQ(written[3], "4");
    EXPECT_EQ(written[4], "p0:ap0%");
    EXPECT_EQ(written[6], "ap0%");
    EXPECT_EQ(written[10], "f");
    EXPECT_EQ(written[13], "Default");
    EXPECT_EQ(written[14], "a2,2:1,d0");

    struct Case {
        int element;
        const char* text;
        bool reads;
    } cases[] = {
        {2, "anything", true}, {8, "junk", true}, {9, "junk", true},     {12, "junk", true},    {3, " 7 ", true},
        {3, "-1", false},      {3, "x", false},   {13, "default", true}, {13, "#FFFFFF", true}, {13, "#FFF", false},
        {10, "U", true},       {11, "2", true},   {10, "yes", false},    {4, "q0:ap0%", false}, {14, "a1,1,z", false},
    };
    for (const Case& c : cases) {
        CStringArray list = written;
        list[c.element] = c.text;
        CBoxCommonProperties back;
        EXPECT_EQ(back.SetFromSettingsString(EncodeStringList(list)) != 0, c.reads)
            << c.element << " '" << c.text << "'";
    }
    CStringArray list = written;
    list[3] = " 7 ";
    list[10] = "U";
    list[13] = "#FFFFFF";
    CBoxCommonProperties back;
    ASSERT_TRUE(back.SetFromSettingsString(EncodeStringList(list)));
    EXPECT_EQ(back.m_nId, 7);
    EXPECT_EQ(back.m_nAllowPageSpanning, 2);
    EXPECT_EQ(back.m_background, 0xFFFFFFu);
    EXPECT_EQ(Decode(back.GetSettingsString())[10], "i");
    list.Add("");
    EXPECT_FALSE(back.SetFromSettingsString(EncodeStringList(list))) << "16 elements";
}

TEST_F(FormsTest, OlderBoxCommonPropertiesHoldAPlainFrame)
{
    CStringArray a = Decode(CBoxCommonProperties().GetSettingsString());
    a.RemoveAt(14);
    a[0] = "a";
    a[8] = "0.01 in";
    a[9] = "0.05 in";
    a[12] = "#ff0000";
    CBoxCommonProperties p;
    ASSERT_TRUE(p.SetFromSettingsString(EncodeStringList(a)));
    EXPECT_TRUE(p.m_frame.m_bTop && p.m_frame.m_bLeft && p.m_frame.m_bRight && p.m_frame.m_bBottom);
    EXPECT_EQ(p.m_frame.m_lines[0].width.ToDouble(), 0.01);
    EXPECT_EQ(p.m_frame.m_lines[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(p.m_frame.m_padH.ToDouble(), 0.05);
    EXPECT_EQ(p.m_frame.m_padV.ToDouble(), 0.05);

    a[8] = "0 in";
    ASSERT_TRUE(p.SetFromSettingsString(EncodeStringList(a)));
    CFrameStyle padsOnly;
    DecimalValue zero(8), pad(8);
    pad.FromDouble(0.05);
    padsOnly.SetPlainFrame(zero, pad, 0);
    EXPECT_TRUE(p.m_frame.IsEqual(padsOnly));
    a[12] = "red";
    EXPECT_FALSE(p.SetFromSettingsString(EncodeStringList(a))) << "the old line colour must read";
}

TEST_F(FormsTest, BoxesDifferingOnlyInTheirRulesAreNotEqual)
{
    std::unique_ptr<CTestNoteBox> a(Note("Text", "x")), b(Note("Text", "x"));
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->m_props.m_vertical.Set(FromEndMargin, StandardBoxPosition(101), 0);
    EXPECT_FALSE(a->IsEqual(b.get()));
}

TEST_F(FormsTest, TheBoxFactoryMakesOnlyRegisteredKinds)
{
    std::unique_ptr<CFormBox> note(CreateFormBox('s'));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetTypeLetter(), 's');
    EXPECT_EQ(CreateFormBox('x'), nullptr);
    EXPECT_EQ(CreateFormBox('S'), nullptr);
    EXPECT_FALSE(RegisterFormBoxKind('x', []() -> CFormBox* { return new CTestNoteBox; }));
    // The sheet fills the name in: the caption format does not follow the name.
    EXPECT_EQ(note->GetPropertiesCaption(), "%s Box Properties");
    note->m_props.m_strName = "Logo";
    EXPECT_EQ(note->GetPropertiesCaption(), "%s Box Properties");
}

TEST_F(FormsTest, ADefinitionTextReadsBackToAnEqualForm)
{
    CDocumentForm form;
    BuildSample(form);
    const CString text = form.GetSettingsString();
    CStringArray list = Decode(text);
    ASSERT_EQ(list.GetSize(), 7);
    EXPECT_EQ(list[0], "b");
    EXPECT_EQ(list[1], "a1,1,a");
    EXPECT_EQ(list[3], "t");
    EXPECT_EQ(list[4], "2");
    EXPECT_EQ(list[5][0], 'z');
    EXPECT_EQ(list[6][0], 's');

    CDocumentForm back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_TRUE(back.IsEqual(&form));
    EXPECT_TRUE(form.IsEqual(&back));
    EXPECT_EQ(back.m_nFormOption, 1);
    EXPECT_EQ(back.GetBox(0)->m_props.m_nId, 1);
    EXPECT_EQ(back.GetBox(1)->m_props.m_nId, 2);
    EXPECT_EQ(back.m_nNextBoxId, 3);
    EXPECT_EQ(back.GetSettingsString(), text);

    // A different box kind in the same place is not the same form.
    back.GetBox(1)->m_props.m_strName = "Other";
    EXPECT_FALSE(back.IsEqual(&form));
}

TEST_F(FormsTest, DefinitionTextVersionsAndCountsAreExact)
{
    const CString settings = CFormPageSettings().GetSettingsString();
    auto text = [&](std::initializer_list<const char*> items) {
        CStringArray list;
        for (const char* item : items)
            list.Add(item);
        return EncodeStringList(list);
    };
    CDocumentForm form;
    EXPECT_FALSE(form.SetFromSettingsString(text({"b", "a1,1,a", settings, "0"}))) << "b needs 5 elements";
    EXPECT_TRUE(form.SetFromSettingsString(text({"a", "a1,1,a", settings, "0"})));
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.m_nFormOption, 0);
    EXPECT_TRUE(form.SetFromSettingsString(text({"b", "a1,1,a", settings, "f", " 0 "})));

    CDocumentForm sample;
    BuildSample(sample);
    CStringArray list = Decode(sample.GetSettingsString());
    struct Case {
        const char* what;
        int element;
        const char* value;
        int step;
    } cases[] = {
        {"count one short", 4, "1", 8},   {"count one over", 4, "3", 8},     {"count not a number", 4, "two", 7},
        {"unknown kind", 5, "x", 9},      {"one character", 5, "z", 9},      {"option", 3, "yes", 6},
        {"item element", 1, "a1,1,b", 4}, {"page settings", 2, "a1,1,h", 5}, {"version", 0, "c", 3},
    };
    for (const Case& c : cases) {
        CStringArray bad = list;
        bad[c.element] = c.value;
        if (c.element == 5 && CString(c.value) == "x")
            bad[5] = "x" + CString(static_cast<const char*>(list[5]) + 1);
        EXPECT_FALSE(form.SetFromSettingsString(EncodeStringList(bad))) << c.what;
        EXPECT_EQ(form.GetReadFailure(), c.step) << c.what;
    }
    // The option is a tri-state: 5 is written "i" and read back as 2.
    sample.m_nFormOption = 5;
    ASSERT_TRUE(form.SetFromSettingsString(sample.GetSettingsString()));
    EXPECT_EQ(form.m_nFormOption, 2);
    EXPECT_EQ(Decode(sample.GetSettingsString())[3], "i");
}

TEST_F(FormsTest, ANamedBoxMissingFromTheFormEmptiesIt)
{
    CDocumentForm sample;
    BuildSample(sample);
    sample.GetBox(1)->m_props.m_horizontal.m_nReferenceBox = 9;
    CDocumentForm form;
    EXPECT_FALSE(form.SetFromSettingsString(sample.GetSettingsString()));
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.m_nNextBoxId, 1);
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait") << "nothing of the text is left";
}

TEST_F(FormsTest, BoxIdsAfterReadingContinueAboveTheHighest)
{
    // Renumber the marker 3 and the note 7 (its rules refer to the marker).
    CDocumentForm renumbered;
    BuildSample(renumbered);
    renumbered.GetBox(0)->m_props.m_nId = 3;
    renumbered.GetBox(1)->m_props.m_nId = 7;
    renumbered.GetBox(1)->m_props.m_horizontal.m_nReferenceBox = 3;
    renumbered.GetBox(1)->m_props.m_width.m_nBoxId = 3;
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(renumbered.GetSettingsString()));
    EXPECT_EQ(form.m_nNextBoxId, 8);
    EXPECT_EQ(form.AddBox(Note("More", "")), 8);
    EXPECT_EQ(form.IndexOfBoxId(7), 1);
    EXPECT_EQ(form.IndexOfBoxId(8), 2);
    EXPECT_EQ(form.IndexOfBoxId(5), -1);
    int index = 0;
    EXPECT_EQ(form.FindBoxWithId(3, &index), form.GetBox(0));
    EXPECT_EQ(index, 0);
    form.BuildBoxIndex();
    EXPECT_EQ(form.IndexOfBoxId(7), 1);
    EXPECT_TRUE(form.RemoveBox(form.GetBox(0)));
    EXPECT_EQ(form.IndexOfBoxId(7), 0) << "the index follows a removal";
    CTestNoteBox stranger;
    EXPECT_FALSE(form.RemoveBox(&stranger));
}

// A form whose box carries the largest id there is reads, takes new boxes under ids that
// no box has (never a negative one) and still reads once saved.
TEST_F(FormsTest, TheLargestBoxIdNeverOverflowsTheNextId)
{
    CDocumentForm source;
    BuildSample(source);
    source.GetBox(0)->m_props.m_nId = 2147483647;
    source.GetBox(1)->m_props.m_horizontal.m_nReferenceBox = 2147483647;
    source.GetBox(1)->m_props.m_width.m_nBoxId = 2147483647;
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(source.GetSettingsString()));
    EXPECT_EQ(form.m_nNextBoxId, 2147483647);
    const int noteId = form.GetBox(1)->m_props.m_nId;
    std::vector<int> ids{2147483647, noteId};
    for (const char* name : {"More", "Most"}) {
        const int id = form.AddBox(Note(name, ""));
        EXPECT_GT(id, 0) << name;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << name << " took a used id " << id;
        ids.push_back(id);
    }
    CDocumentForm reread;
    ASSERT_TRUE(reread.SetFromSettingsString(form.GetSettingsString()));
    ASSERT_EQ(reread.GetBoxCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reread.GetBox(i)->m_props.m_nId, ids[std::size_t(i)]);
}

TEST_F(FormsTest, RepeatedBoxNamesAreNumbered)
{
    CDocumentForm form;
    for (const char* name : {"Text", "Text", "Text", "Logo", "Logo"})
        form.AddBox(Note(name, ""));
    form.MakeBoxNamesUnique();
    const char* expected[] = {"Text", "Text(2)", "Text(3)", "Logo", "Logo(2)"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.GetBox(i)->m_props.m_strName, expected[i]);
    int index = -1;
    EXPECT_EQ(form.FindBoxByName("Text(3)", &index), form.GetBox(2));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(form.FindBoxByName("text", &index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(FormsTest, ACopiedFormIsEqualAndHoldsItsOwnBoxes)
{
    CDocumentForm form;
    BuildSample(form);
    form.SetCategory(41);
    std::unique_ptr<CConfigItemBase> copy(form.Clone());
    auto* clone = dynamic_cast<CDocumentForm*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEqual(&form));
    EXPECT_EQ(clone->GetCategory(), 41);
    EXPECT_NE(clone->GetBox(0), form.GetBox(0));
    clone->SetCategory(38);
    EXPECT_FALSE(clone->IsEqual(&form)) << "the category is compared";
    CDocumentForm assigned;
    assigned.Assign(form);
    EXPECT_EQ(assigned.GetCategory(), -1) << "Assign leaves the item code";
    assigned.SetCategory(41);
    EXPECT_TRUE(assigned.IsEqual(&form));
}

TEST_F(FormsTest, AStoredTextThatDoesNotReadRaisesTheDatabaseExceptionAndLeavesNothing)
{
    CDocumentForm sample;
    BuildSample(sample);
    CStringArray list = Decode(sample.GetSettingsString());
    list[6] = "s" + CString("a1,1,a"); // a note box whose settings are damaged
    CDocumentForm form;
    // The reader keeps what it read before the damage...
    EXPECT_FALSE(form.SetFromSettingsString(EncodeStringList(list)));
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Plain Paper");
    EXPECT_EQ(form.GetBoxCount(), 2);
    // ...the loader of stored texts leaves nothing half-built.
    try {
        form.LoadDefinitionText(EncodeStringList(list));
        FAIL() << "no exception";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, kFormDefinitionDamaged);
        EXPECT_EQ(e.m_nSubCode, 9);
    }
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    EXPECT_NO_THROW(form.LoadDefinitionText(sample.GetSettingsString()));
    EXPECT_TRUE(form.IsEqual(&sample));
}

TEST_F(FormsTest, BindingARecordPreparesTheWatermarkFile)
{
    CDocumentForm form;
    form.m_pageSettings.m_strWatermarkFile = "paws.png";
    form.BindRecord(nullptr, 0);
    EXPECT_EQ(form.m_strCurrentWatermark, "paws.png");
    form.Reset();
    EXPECT_EQ(form.m_strCurrentWatermark, "");
}

namespace {

// A kind whose definition is its common properties followed by its text, with no list
// around them: nothing a settings pattern can keep.
class CBareNoteBox : public CTestNoteBox {
public:
    CString GetSettingsString() const override { return m_props.GetSettingsString() + m_strText; }
};

// A kind whose list starts with its own text: the common properties are not its second item.
class CTextFirstNoteBox : public CTestNoteBox {
public:
    CString GetSettingsString() const override
    {
        CStringArray list;
        list.Add(m_strText);
        list.Add("a");
        list.Add(m_props.GetSettingsString());
        return EncodeStringList(list);
    }
};

} // namespace

// A pattern taken from one box writes any box of the same kind and text, placed anywhere,
// exactly as that box writes itself; in a form it stands in for the box's own writing.
TEST_F(FormsTest, ABoxSettingsPatternWritesOtherPlacesOfTheSameBox)
{
    std::unique_ptr<CTestNoteBox> first(Note("Text", "Name: <Name>"));
    first->m_nContentHeight = 40;
    CBoxSettingsPattern pattern;
    EXPECT_TRUE(pattern.IsEmpty());
    ASSERT_TRUE(pattern.Take(*first));
    EXPECT_FALSE(pattern.IsEmpty());

    std::unique_ptr<CTestNoteBox> moved(Note("Text(2)", "Name: <Name>"));
    moved->m_nContentHeight = 40;
    moved->m_props.m_nId = 7;
    moved->m_props.m_horizontal.Set(AfterBox, StandardBoxPosition(2), 3);
    moved->m_props.m_width = CBoxPosition(PercentOfBox, DecimalWholeNumber(50), 3);
    moved->m_props.m_frame = *FindStandardFrameStyle("Frame - Double Line");
    EXPECT_EQ(pattern.Write(moved->m_props), moved->GetSettingsString());
    EXPECT_EQ(pattern.Write(first->m_props), first->GetSettingsString());

    // The sample form, its note written by a pattern taken from another note of the same text.
    CDocumentForm form;
    BuildSample(form);
    const CBoxSettingsPattern* patterns[2] = {nullptr, &pattern};
    EXPECT_EQ(form.GetSettingsString(patterns), form.GetSettingsString());
}

TEST_F(FormsTest, ABoxSettingsPatternRefusesDefinitionsWithoutThePropertiesInSecondPlace)
{
    CBoxSettingsPattern pattern;
    CBareNoteBox bare;
    bare.m_strText = "Plain";
    EXPECT_FALSE(pattern.Take(bare));
    EXPECT_TRUE(pattern.IsEmpty());
    EXPECT_STREQ(pattern.Write(bare.m_props), "");

    CTextFirstNoteBox textFirst;
    textFirst.m_strText = "First";
    EXPECT_FALSE(pattern.Take(textFirst));
    EXPECT_TRUE(pattern.IsEmpty());

    // A pattern that was taken is emptied by a refused box.
    std::unique_ptr<CTestNoteBox> note(Note("Text", "x"));
    ASSERT_TRUE(pattern.Take(*note));
    EXPECT_FALSE(pattern.Take(bare));
    EXPECT_TRUE(pattern.IsEmpty());
}

// The form gives up its boxes in order; the caller owns them, the form is left without any.
TEST_F(FormsTest, ReleasedBoxesLeaveTheFormEmpty)
{
    CDocumentForm form;
    BuildSample(form);
    CFormBox* marker = form.GetBox(0);
    CFormBox* note = form.GetBox(1);
    form.BuildBoxIndex();
    std::vector<std::unique_ptr<CFormBox>> boxes;
    form.ReleaseBoxes(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].get(), marker);
    EXPECT_EQ(boxes[1].get(), note);
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.FindBoxWithId(1), nullptr);
    EXPECT_EQ(form.FindBoxWithId(2), nullptr);
    // A box the form takes later is found by its id.
    const int id = form.AddBox(boxes[1].release());
    EXPECT_EQ(form.FindBoxWithId(id), note);
}
