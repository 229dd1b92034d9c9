// The merge page box: its settings string, where its fields land on the device, the hit
// test and its cursors, the selection with and without Shift, dragging, sizing and drawing
// a new field with the mouse (driven headless through posted mouse messages), its commands
// on the selected fields, and the answers read in passes.
#include "core/text/compact_list.h"
#include "ui/windows/record_pages_wnd.h"
#include "forms/ui/form_canvas.h"
#include "forms/ui/form_design_host.h"
#include "merge/merge_fields_page.h"
#include "merge/merge_page_box.h"
#include "merge/sources/custom_sources.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/rect_tracker.h"
#include "forms/printing/form_output_dlg.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The view's design operations as the box calls them.
class CRecordingHost : public CFormDesignHost {
public:
    CString SaveUndoPoint() override
    {
        ++saves;
        return CString();
    }
    int CommitDesignChange(int changed) override
    {
        commits.push_back(changed);
        return changed;
    }
    CDocumentForm* GetDesignForm() override { return nullptr; }
    CRecordRegister* GetDesignRegister() const override { return nullptr; }
    DWORD GetDesignRecord() const override { return 0x100000; }
    int saves = 0;
    std::vector<int> commits;
};

CMergeField* AddField(CMergeFieldList& list, const char* id, double x, double y, double w, double h)
{
    auto* field = new CMergeField;
    field->SetDefaults();
    field->m_strId = id;
    field->m_x = MergeLength(x);
    field->m_y = MergeLength(y);
    field->m_width = MergeLength(w);
    field->m_height = MergeLength(h);
    list.Add(field);
    return field;
}

// A box laid out at 100 device units per inch, 8 by 10 inches, drawn at full size with its
// top-left corner at (10, 20): one inch is 100 units on the device.
void LayOut(CMergePageBox& box)
{
    box.m_layout.unitsX = box.m_layout.unitsY = 100;
    box.m_layout.width = 800;
    box.m_layout.height = 1000;
    box.m_layout.state = LayoutComplete;
    box.m_destSize = CSize(800, 1000);
    box.m_deviceOrigin = CPoint(10, 20);
    for (int i = 0; i < box.m_fields.GetCount(); ++i) {
        CMergeField* field = box.m_fields.GetAt(i);
        field->m_layoutRect = box.FieldToDevice(*field);
        field->m_deviceRect = field->m_layoutRect;
        field->m_deviceRect.OffsetRect(box.m_deviceOrigin);
    }
}

// Answers the program's next message box with the button, after checking its text.
void Answer(VlDialogScript& script, int button, const char* expected)
{
    const std::string wanted = expected;
    script.OnDialog([button, wanted](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(std::string(box->m_strText.GetString()).find(wanted), std::string::npos) << box->m_strText.GetString();
        box->EndDialog(button);
    });
}

std::vector<std::string> Selected(const CMergeFieldList& list)
{
    std::vector<std::string> ids;
    for (int i = 0; i < list.m_selectedIds.GetSize(); ++i)
        ids.push_back(list.m_selectedIds[i].GetString());
    return ids;
}

class MergePageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_oldField = CMergePageBox::s_editField;
        m_oldCommon = CMergePageBox::s_editCommon;
        // The design copy and the canvas's laid-out copy of the same box.
        AddField(design.m_fields, "Name", 1, 1, 2, 0.5);
        AddField(design.m_fields, "Born", 1, 2, 1, 0.5);
        AddField(design.m_fields, "Owner", 4, 1, 3, 1);
        display.m_fields.CopyFrom(design.m_fields);
        LayOut(display);
        design.m_layout = display.m_layout;
        design.m_destSize = display.m_destSize;
        design.m_deviceOrigin = display.m_deviceOrigin;
        note.box = &display;
        design.m_pNotification = &note;
        design.m_pDesignHost = &host;
        SetFormDesignMode(TRUE);
    }
    void TearDown() override
    {
        SetFormDesignMode(FALSE);
        CMergePageBox::s_editField = m_oldField;
        CMergePageBox::s_editCommon = m_oldCommon;
        if (canvas.GetSafeHwnd())
            canvas.DestroyWindow();
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    // A click at the device point with the keys, the box's hit test filling the item.
    BOOL Click(int x, int y, int keys)
    {
        note.code = kCanvasLButtonDown;
        note.x = x;
        note.y = y;
        note.keyFlags = keys;
        note.itemText.Empty();
        CString link;
        UINT cursor = 0;
        display.HitTestItem(x - display.m_deviceOrigin.x, y - display.m_deviceOrigin.y, UINT(keys), link,
                            note.itemText, cursor);
        return design.OnMouseDown();
    }
    void MakeCanvas()
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Canvas", WS_POPUP | WS_VISIBLE, 0, 0, 900, 1100, nullptr, nullptr));
        ASSERT_TRUE(canvas.Create("docform", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 1100), &parent, 39248));
        note.canvas = &canvas;
    }
    // The mouse moves to the point and the button goes up there: what the tracker sees
    // once it has the mouse.
    void PostDrag(int x, int y)
    {
        PostMessage(canvas.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessage(canvas.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    double X(const char* id) { return design.m_fields.FindById(id)->m_x.ToDouble(); }
    double Y(const char* id) { return design.m_fields.FindById(id)->m_y.ToDouble(); }
    double W(const char* id) { return design.m_fields.FindById(id)->m_width.ToDouble(); }
    double H(const char* id) { return design.m_fields.FindById(id)->m_height.ToDouble(); }

    CMergePageBox design, display;
    CFormCanvasNotification note;
    CRecordingHost host;
    CWnd parent;
    CFormCanvas canvas{TRUE};
    BOOL (*m_oldField)(CMergeField&, CRecordRegister*, CMergeFieldList*, CWnd*) = nullptr;
    BOOL (*m_oldCommon)(CArray<CMergeField*, CMergeField*>&, CRecordRegister*, CWnd*) = nullptr;
};

} // namespace

TEST(MergePageBox, SettingsStringKeepsTheFieldsAndTheSelectionAndRefusesOtherForms)
{
    CMergePageBox box;
    EXPECT_EQ(box.m_props.m_strName, "Page");
    EXPECT_EQ(box.GetTypeLetter(), 'z');
    EXPECT_FALSE(box.HasFrame());
    AddField(box.m_fields, "Name", 0.5, 1, 4, 0.4);
    AddField(box.m_fields, "Mated", 0, 2, 2, 0.3);
    box.m_fields.m_strCurrentId = "Name";
    box.m_fields.AddSelectedId("Mated");
    const CString text = box.GetSettingsString();

    CMergePageBox read;
    ASSERT_TRUE(read.SetFromSettingsString(text));
    EXPECT_TRUE(read.IsEqual(&box));
    EXPECT_EQ(read.m_fields.m_strCurrentId, "Name");
    EXPECT_EQ(Selected(read.m_fields), std::vector<std::string>{"Mated"});
    EXPECT_EQ(read.GetSettingsString(), text);

    CStringArray parts;
    ASSERT_TRUE(DecodeStringList(text, parts, 4));
    ASSERT_EQ(parts.GetSize(), 3);
    struct Case {
        const char* what;
        CString text;
    };
    CStringArray two, four, letter, badFields;
    two.Add("a");
    two.Add(parts[1]);
    four.Append(parts);
    four.Add("");
    letter.Append(parts);
    letter[0] = "b";
    badFields.Append(parts);
    badFields[2] = "d,1,nonsense";
    const Case refused[] = {{"two elements", EncodeStringList(two)},
                            {"four elements", EncodeStringList(four)},
                            {"letter b", EncodeStringList(letter)},
                            {"damaged fields", EncodeStringList(badFields)},
                            {"not a list", "\x01\x02"}};
    for (const Case& c : refused) {
        CMergePageBox kept;
        ASSERT_TRUE(kept.SetFromSettingsString(text));
        EXPECT_FALSE(kept.SetFromSettingsString(c.text)) << c.what;
        // A string that does not read leaves the box as it was.
        EXPECT_EQ(kept.GetSettingsString(), text) << c.what;
    }
}

TEST(MergePageBox, FieldsLandAtTheirInchesScaledToTheDrawingAndRoundedAfterAddingAHalf)
{
    CMergePageBox box;
    // 600 units per inch laid out 8 inches wide, drawn 768 units wide: one inch is 96 units.
    box.m_layout.unitsX = box.m_layout.unitsY = 600;
    box.m_layout.width = 4800;
    box.m_layout.height = 6000;
    box.m_destSize = CSize(768, 960);
    struct Case {
        double x, y, w, h;
        CRect expected;
    } const cases[] = {
        {1, 1, 2, 0.5, CRect(96, 96, 96 + 192, 96 + 48)},
        // 0.3 in is 28.8 units: 29.
        {0.3, 0.3, 0.3, 0.3, CRect(29, 29, 58, 58)},
        // -0.004 in is -0.384 units: plus a half is 0.116, toward zero 0.
        {-0.004, -0.01, 1, 1, CRect(0, 0, 96, 96)},
        // -0.01 in is -0.96 units: plus a half -0.46, toward zero 0 again (not -1).
        {-0.01, -0.02, 1, 1, CRect(0, -1, 96, 95)},
    };
    for (const Case& c : cases) {
        CMergeField field;
        field.SetDefaults();
        field.m_x = MergeLength(c.x);
        field.m_y = MergeLength(c.y);
        field.m_width = MergeLength(c.w);
        field.m_height = MergeLength(c.h);
        EXPECT_EQ(box.FieldToDevice(field), c.expected) << c.x << "," << c.y;
    }
    // A damaged field four thousand million inches away (3.8e11 units) either way, as wide
    // and as high: it lies far off the drawing on that side, the right way round.
    for (const double at : {4e9, -4e9}) {
        SCOPED_TRACE(at);
        CMergeField field;
        field.SetDefaults();
        ASSERT_TRUE(ReadMergeLength(at > 0 ? "4000000000in" : "-4000000000in", field.m_x));
        ASSERT_TRUE(ReadMergeLength(at > 0 ? "4000000000in" : "-4000000000in", field.m_y));
        ASSERT_TRUE(ReadMergeLength("4000000000in", field.m_width));
        ASSERT_TRUE(ReadMergeLength("4000000000in", field.m_height));
        const CRect r = box.FieldToDevice(field);
        if (at > 0) {
            EXPECT_GT(r.left, 1000000);
            EXPECT_GT(r.top, 1000000);
        } else {
            EXPECT_LT(r.left, -1000000);
            EXPECT_LT(r.top, -1000000);
        }
        EXPECT_GT(r.Width(), 1000000);
        EXPECT_GT(r.Height(), 1000000);
    }
}

TEST(MergePageBox, DrawingStoresEachFieldsRectanglesAndABoxWithoutFieldsDrawsNothing)
{
    VlEnsureGuiEngine();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(300, 300, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const CRect all(0, 0, 300, 300);
    dc.FillSolidRect(&all, RGB(255, 255, 255));

    CMergePageBox empty;
    empty.m_layout.unitsX = empty.m_layout.unitsY = 100;
    empty.m_layout.width = empty.m_layout.height = 200;
    empty.m_layout.state = LayoutComplete;
    empty.Draw(&dc, 0, 0, CRect(50, 50, 250, 250), all, 9, BoxDrawExtras{});
    int inked = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            inked += dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_EQ(inked, 0);
    EXPECT_FALSE(empty.HasPrompts());
    EXPECT_TRUE(empty.TakePromptAnswers(&dc, nullptr, 0, nullptr, 33, "Card"));

    CMergePageBox box;
    box.m_layout = empty.m_layout;
    CMergeField* field = AddField(box.m_fields, "Name", 0.5, 0.25, 1, 0.5);
    // Drawn at half size at (50, 50), moved by an offset of (10, 5).
    box.Draw(&dc, 10, 5, CRect(50, 50, 150, 150), all, 9, BoxDrawExtras{});
    EXPECT_EQ(field->m_layoutRect, CRect(25, 13, 75, 38));
    EXPECT_EQ(field->m_deviceRect, CRect(85, 68, 135, 93));
    dc.SelectObject(old);
}

TEST_F(MergePageBoxTest, HitTestFindsTheFirstFieldWithRightAndBottomEdgesOutsideAndChoosesCursors)
{
    // Name covers (100,100)-(300,150) relative to the box; Owner (400,100)-(700,200).
    AddField(display.m_fields, "Over", 2.5, 1, 1, 1); // over Name's right part, later in the list
    LayOut(display);
    struct Case {
        int x, y, keys;
        const char* item;
        int cursor;
    } const cases[] = {
        {250, 120, 0, "Name", int(kMergeCursorOverField)}, // Name before Over, which overlaps it
        {299, 149, 0, "Name", int(kMergeCursorOverField)},
        {300, 120, 0, "Over", int(kMergeCursorOverField)}, // Name's right edge is outside it
        {120, 150, 0, "", 0},                              // Name's bottom edge, nothing below
        {50, 50, MK_CONTROL, "", int(kMergeCursorDrawField)},
    };
    for (const Case& c : cases) {
        CString item, link;
        UINT cursor = 99;
        display.HitTestItem(c.x, c.y, UINT(c.keys), link, item, cursor);
        EXPECT_EQ(item, c.item) << c.x << "," << c.y;
        EXPECT_EQ(int(cursor), c.cursor) << c.x << "," << c.y;
    }
    // The current field's tracker: its handles and inside show the sizing and moving cursors.
    display.m_fields.m_strCurrentId = "Owner";
    const int h = CMergePageBox::MarkRect(CRect(0, 0, 10, 10)).Width() - 10 - 2; // 2 handle sizes
    const struct {
        int x, y;
        UINT cursor;
    } marks[] = {{401, 101, CMergePageBox::kCursorSizeNWSE},
                 {698, 101, CMergePageBox::kCursorSizeNESW},
                 {550, 101, CMergePageBox::kCursorSizeNS},
                 {401, 150, CMergePageBox::kCursorSizeWE},
                 {550, 150, CMergePageBox::kCursorMove}};
    EXPECT_GT(h, 0);
    for (const auto& m : marks) {
        CString item, link;
        UINT cursor = 0;
        display.HitTestItem(m.x, m.y, 0, link, item, cursor);
        EXPECT_EQ(cursor, m.cursor) << m.x << "," << m.y;
    }
}

// The document form view's Design Mode sets the program's design flag: the box then acts in
// design mode (the cursor over a field) and, once the view leaves design mode, no longer.
TEST_F(MergePageBoxTest, TheDesignViewsFlagIsTheOneTheBoxActsOn)
{
    SetFormDesignMode(FALSE);
    const struct {
        int designMode;
        UINT cursor;
    } cases[] = {{1, kMergeCursorOverField}, {0, 0}};
    for (const auto& c : cases) {
        g_designMode = c.designMode;
        EXPECT_EQ(bool(IsFormDesignMode()), c.designMode != 0);
        CString item, link;
        UINT cursor = 99;
        display.HitTestItem(250, 120, 0, link, item, cursor);
        EXPECT_EQ(item, "Name");
        EXPECT_EQ(cursor, c.cursor) << "design mode " << c.designMode;
    }
    g_designMode = 0;
}

TEST_F(MergePageBoxTest, ClicksSelectAndShiftClicksAddTheOldCurrentFieldToTheSelection)
{
    // A plain click on a field makes it current in both copies.
    EXPECT_FALSE(Click(150, 130, 0));
    EXPECT_EQ(design.m_fields.m_strCurrentId, "Name");
    EXPECT_EQ(display.m_fields.m_strCurrentId, "Name");
    // Shift-click on another: it becomes current, Name joins the selection.
    Click(450, 130, MK_SHIFT);
    EXPECT_EQ(design.m_fields.m_strCurrentId, "Owner");
    EXPECT_EQ(Selected(design.m_fields), std::vector<std::string>{"Name"});
    Click(150, 230, MK_SHIFT);
    EXPECT_EQ(design.m_fields.m_strCurrentId, "Born");
    EXPECT_EQ(Selected(design.m_fields), (std::vector<std::string>{"Name", "Owner"}));
    EXPECT_EQ(Selected(display.m_fields), (std::vector<std::string>{"Name", "Owner"}));
    // Shift on empty space changes nothing.
    Click(50, 900, MK_SHIFT);
    EXPECT_EQ(design.m_fields.m_strCurrentId, "Born");
    // Shift-click on a selected field makes it current and the old current selected.
    Click(150, 130, MK_SHIFT);
    EXPECT_EQ(design.m_fields.m_strCurrentId, "Name");
    EXPECT_EQ(Selected(design.m_fields), (std::vector<std::string>{"Born", "Owner"}));
    // A plain click on empty space clears everything.
    Click(50, 900, 0);
    EXPECT_TRUE(design.m_fields.m_strCurrentId.IsEmpty());
    EXPECT_TRUE(Selected(design.m_fields).empty());
    EXPECT_TRUE(host.commits.empty());
}

TEST_F(MergePageBoxTest, DraggingTheCurrentFieldMovesItAndPullingAHandleSizesIt)
{
    MakeCanvas();
    Click(150, 130, 0); // Name current: device (110,120)-(310,170)
    ASSERT_EQ(design.m_fields.m_strCurrentId, "Name");
    // Drag from inside by (+50, +100): one half inch right, one inch down.
    PostDrag(200, 230);
    EXPECT_TRUE(Click(150, 130, 0));
    EXPECT_DOUBLE_EQ(X("Name"), 1.5);
    EXPECT_DOUBLE_EQ(Y("Name"), 2.0);
    EXPECT_DOUBLE_EQ(W("Name"), 2.0);
    EXPECT_DOUBLE_EQ(H("Name"), 0.5);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.commits, std::vector<int>{1});

    // The bottom-right handle, pulled by (+25, +25): a quarter inch wider and taller.
    display.m_fields.CopyFrom(design.m_fields);
    LayOut(display);
    const CRect device = display.m_fields.FindById("Name")->m_deviceRect;
    const CPoint handle(device.right - 2, device.bottom - 2);
    PostDrag(handle.x + 25, handle.y + 25);
    EXPECT_TRUE(Click(handle.x, handle.y, 0));
    EXPECT_DOUBLE_EQ(X("Name"), 1.5);
    EXPECT_DOUBLE_EQ(W("Name"), 2.25);
    EXPECT_DOUBLE_EQ(H("Name"), 0.75);
    EXPECT_EQ(host.commits, (std::vector<int>{1, 1}));

    // A press and release in place moves nothing and commits nothing.
    display.m_fields.CopyFrom(design.m_fields);
    LayOut(display);
    const CPoint centre = display.m_fields.FindById("Name")->m_deviceRect.CenterPoint();
    PostMessage(canvas.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_TRUE(Click(centre.x, centre.y, 0));
    EXPECT_EQ(host.commits, (std::vector<int>{1, 1}));
}

TEST_F(MergePageBoxTest, ARubberBandWithCtrlDrawsANewFieldThroughTheFieldDialog)
{
    MakeCanvas();
    CMergePageBox::s_editField = [](CMergeField& field, CRecordRegister*, CMergeFieldList*, CWnd*) {
        field.m_strId = "Drawn";
        return TRUE;
    };
    // From (510, 620) to (760, 670): X 5, Y 6, 2.5 by 0.5 inches.
    PostDrag(760, 670);
    EXPECT_TRUE(Click(510, 620, MK_CONTROL));
    CMergeField* drawn = design.m_fields.FindById("Drawn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_DOUBLE_EQ(drawn->m_x.ToDouble(), 5.0);
    EXPECT_DOUBLE_EQ(drawn->m_y.ToDouble(), 6.0);
    EXPECT_DOUBLE_EQ(drawn->m_width.ToDouble(), 2.5);
    EXPECT_DOUBLE_EQ(drawn->m_height.ToDouble(), 0.5);
    EXPECT_EQ(design.m_fields.m_strCurrentId, "Drawn");
    EXPECT_EQ(host.commits, std::vector<int>{1});

    // Ctrl and a click without a drag: no field, no selection change, nothing committed.
    design.m_fields.m_strCurrentId.Empty();
    display.m_fields.m_strCurrentId.Empty();
    PostMessage(canvas.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(100, 900));
    EXPECT_TRUE(Click(100, 900, MK_CONTROL));
    EXPECT_EQ(design.m_fields.GetCount(), 4);
    EXPECT_TRUE(design.m_fields.m_strCurrentId.IsEmpty());
    EXPECT_EQ(host.commits, std::vector<int>{1});

    // Cancel in the dialog: nothing is added and the change is given up.
    CMergePageBox::s_editField = [](CMergeField&, CRecordRegister*, CMergeFieldList*, CWnd*) { return FALSE; };
    PostDrag(200, 950);
    Click(100, 900, MK_CONTROL);
    EXPECT_EQ(design.m_fields.GetCount(), 4);
    EXPECT_EQ(host.commits, (std::vector<int>{1, 0}));
}

TEST_F(MergePageBoxTest, CommandsAreEnabledByHowManyFieldsAreSelected)
{
    struct Case {
        const char* item;
        std::vector<const char*> others;
        std::vector<UINT> enabled;
        std::vector<UINT> disabled;
    } const cases[] = {
        {"Name", {}, {ID_MERGE_ADD, ID_MERGE_DELETE, ID_MERGE_PROPERTIES},
         {ID_MERGE_ALIGN_LEFT, ID_MERGE_SAME_BOTH, ID_MERGE_COMMON_PROPERTIES}},
        {"Name", {"Born"}, {ID_MERGE_DELETE, ID_MERGE_ALIGN_RIGHT, ID_MERGE_SAME_WIDTH, ID_MERGE_COMMON_PROPERTIES},
         {ID_MERGE_PROPERTIES}},
        // Asked over empty paper: only Add.
        {"", {"Born"}, {ID_MERGE_ADD},
         {ID_MERGE_DELETE, ID_MERGE_PROPERTIES, ID_MERGE_ALIGN_LEFT, ID_MERGE_COMMON_PROPERTIES}},
    };
    for (const Case& c : cases) {
        design.m_fields.m_strCurrentId = "Name";
        design.m_fields.ClearSelectedIds();
        for (const char* id : c.others)
            design.m_fields.AddSelectedId(id);
        note.itemText = c.item;
        for (UINT id : c.enabled)
            EXPECT_TRUE(design.IsMergeCommandEnabled(id)) << c.item << " " << id;
        for (UINT id : c.disabled)
            EXPECT_FALSE(design.IsMergeCommandEnabled(id)) << c.item << " " << id;
    }
}

TEST_F(MergePageBoxTest, AlignAndSameSizeTakeTheCurrentFieldAsTheReference)
{
    note.itemText = "Name";
    struct Case {
        UINT id;
        double x, y, w, h; // of Owner afterwards (was 4, 1, 3, 1; Name is 1, 1, 2, 0.5)
    } const cases[] = {
        {ID_MERGE_ALIGN_LEFT, 1, 1, 3, 1},     {ID_MERGE_ALIGN_TOP, 4, 1, 3, 1},
        {ID_MERGE_ALIGN_RIGHT, 0, 1, 3, 1},    {ID_MERGE_ALIGN_BOTTOM, 4, 0.5, 3, 1},
        {ID_MERGE_SAME_WIDTH, 4, 1, 2, 1},     {ID_MERGE_SAME_HEIGHT, 4, 1, 3, 0.5},
        {ID_MERGE_SAME_BOTH, 4, 1, 2, 0.5},
    };
    for (const Case& c : cases) {
        CMergeField* owner = design.m_fields.FindById("Owner");
        owner->m_x = MergeLength(4);
        owner->m_y = MergeLength(1);
        owner->m_width = MergeLength(3);
        owner->m_height = MergeLength(1);
        design.m_fields.m_strCurrentId = "Name";
        design.m_fields.ClearSelectedIds();
        design.m_fields.AddSelectedId("Owner");
        design.m_fields.AddSelectedId("Gone"); // an Id without a field is skipped
        ASSERT_TRUE(design.RunMergeCommand(c.id));
        EXPECT_DOUBLE_EQ(X("Owner"), c.x) << c.id;
        EXPECT_DOUBLE_EQ(Y("Owner"), c.y) << c.id;
        EXPECT_DOUBLE_EQ(W("Owner"), c.w) << c.id;
        EXPECT_DOUBLE_EQ(H("Owner"), c.h) << c.id;
        EXPECT_DOUBLE_EQ(X("Name"), 1) << c.id;
        EXPECT_DOUBLE_EQ(W("Name"), 2) << c.id;
    }
}

TEST_F(MergePageBoxTest, DeleteAsksForEachFieldAndNoToAllKeepsThemButClearsTheSelection)
{
    note.itemText = "Name";
    design.m_fields.m_strCurrentId = "Name";
    design.m_fields.AddSelectedId("Born");
    design.m_fields.AddSelectedId("Owner");
    {
        VlDialogScript script;
        Answer(script, IDNOTOALL, "Are you sure you want to remove the merge field 'Name'?");
        design.RunMergeCommand(ID_MERGE_DELETE);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(design.m_fields.GetCount(), 3);
    EXPECT_TRUE(design.m_fields.m_strCurrentId.IsEmpty());
    EXPECT_TRUE(Selected(design.m_fields).empty());
    EXPECT_EQ(host.commits, std::vector<int>{1});

    // Yes for the first, then the last is asked Yes/No: No keeps it.
    design.m_fields.m_strCurrentId = "Name";
    design.m_fields.AddSelectedId("Owner");
    {
        VlDialogScript script;
        Answer(script, IDYES, "'Name'");
        Answer(script, IDNO, "'Owner'");
        design.RunMergeCommand(ID_MERGE_DELETE);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(design.m_fields.FindById("Name"), nullptr);
    EXPECT_NE(design.m_fields.FindById("Owner"), nullptr);
}

TEST_F(MergePageBoxTest, CancelledPropertiesCommitNothingAndADoubleClickOnAFieldEditsIt)
{
    int asked = 0;
    static int* counter = nullptr;
    counter = &asked;
    CMergePageBox::s_editField = [](CMergeField& field, CRecordRegister*, CMergeFieldList*, CWnd*) {
        ++*counter;
        field.m_x = MergeLength(9);
        return FALSE;
    };
    note.itemText = "Name";
    design.m_fields.m_strCurrentId = "Name";
    EXPECT_TRUE(design.OnDoubleClick());
    EXPECT_EQ(asked, 1);
    EXPECT_DOUBLE_EQ(X("Name"), 1);
    EXPECT_EQ(host.commits, std::vector<int>{0});
    // A double click beside every field is the view's (Box Properties).
    note.itemText.Empty();
    EXPECT_FALSE(design.OnDoubleClick());
}

TEST(MergePageBoxAnswers, AFieldNamingALaterOneResolvesInTheSecondPassAndACycleIsReported)
{
    VlEnsureGuiEngine();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CMergePageBox box;
    CMergeField* first = AddField(box.m_fields, "Greeting", 0, 0, 1, 1);
    first->m_nKind = kMergeCustomText;
    first->m_nRendition = kMergeText;
    std::get<kSourceTextFromCustom>(first->m_sources).m_strCustomText = "Hello ?Who";
    CMergeField* second = AddField(box.m_fields, "Who", 0, 1, 1, 1);
    second->m_nKind = kMergeCustomText;
    second->m_nRendition = kMergeText;
    std::get<kSourceTextFromCustom>(second->m_sources).m_strCustomText = "Brannoch";
    const int flags = 32 | 1;
    ASSERT_TRUE(box.AddPrompts(&dc, nullptr, 0x100000, nullptr, flags, "Card"));
    ASSERT_TRUE(box.TakePromptAnswers(&dc, nullptr, 0x100000, nullptr, flags, "Card"));
    EXPECT_EQ(first->m_strValue, "Hello Brannoch");

    std::get<kSourceTextFromCustom>(second->m_sources).m_strCustomText = "?Greeting";
    ASSERT_TRUE(box.AddPrompts(&dc, nullptr, 0x100000, nullptr, flags, "Card"));
    VlDialogScript script;
    Answer(script, IDOK, "Unable to resolve data for all items in the form - please check for cyclic "
                         "references between form items.");
    EXPECT_FALSE(box.TakePromptAnswers(&dc, nullptr, 0x100000, nullptr, flags, "Card"));
    EXPECT_TRUE(script.Done());
}

TEST(MergePageBoxAnswers, WhileThePageTestPrintsTheQuestionsAreThoseOfItsList)
{
    CMergePageBox box;
    AddField(box.m_fields, "Note", 0, 0, 1, 1)->m_nKind = kMergeCustomText;
    EXPECT_FALSE(box.HasPrompts());
    CMergeField* asked = AddField(box.m_testFields, "Mated", 0, 0, 1, 1);
    asked->m_nKind = kMergeAskDate;
    EXPECT_FALSE(box.HasPrompts());
    ++box.m_nTestListUsers;
    EXPECT_TRUE(box.HasPrompts());
    EXPECT_EQ(box.FindActiveField("mated"), asked);
    --box.m_nTestListUsers;
    EXPECT_EQ(box.FindActiveField("mated"), nullptr);
}

TEST(MergeFieldsPage, DuplicatesGetValidIdsThatNoOtherFieldCarries)
{
    CMergeFieldList list;
    AddField(list, "Name", 0, 0, 1, 1);
    struct Case {
        const char* add; // a field already there, or null
        const char* expected;
    } const cases[] = {
        {nullptr, "Copy_of_Name"},
        {"copy_OF_name", "Copy2_of_Name"}, // letter case ignored
        {"Copy2_of_Name", "Copy3_of_Name"},
    };
    for (const Case& c : cases) {
        if (c.add)
            AddField(list, c.add, 0, 0, 1, 1);
        const CString id = MakeDuplicateFieldId(list, "Name");
        EXPECT_EQ(id, c.expected);
        EXPECT_TRUE(IsValidMergeFieldId(id)) << id.GetString();
    }
}
