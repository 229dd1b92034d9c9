// The merge page box. The box that the design view hands an event is the box of its design
// copy (the copy that is edited and saved); the canvas's laid-out copy of the same box (the
// display box) is the one that was drawn, so only its fields hold the rectangles of the last
// drawing that hit tests, tracking and the selection marks read.
#include "merge/merge_page_box.h"

#include "core/text/compact_list.h"
#include "forms/printing/form_output_dlg.h"
#include "forms/ui/box_property_sheet.h"
#include "forms/ui/form_canvas.h"
#include "forms/ui/form_design_host.h"
#include "merge/merge_field_dlg.h"
#include "merge/merge_fields_page.h"
#include "platform/drawing/dc.h"
#include "platform/menus/menu.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/rect_tracker.h"
#include "platform/windows/sysmetrics.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_functions.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Shown by TakePromptAnswers when its passes stop making progress while some field is still
// unresolved.
const char kCyclicReferences[] =
    "Unable to resolve data for all items in the form - please check for cyclic references between form items.";

// The tracker frames of the selection marks, in the program's colours.
constexpr COLORREF kMarkOutline = RGB(0, 0, 139), kMarkHatch = RGB(123, 123, 192), kMarkHandle = RGB(0, 0, 139);

// One eighteenth of the screen's dots per inch, and never under 4 pixels: 96 dpi gives 96 / 18 =
// 5, 144 dpi gives 8, 72 dpi gives 4.
int MarkHandleSize()
{
    CWindowDC screen(nullptr);
    const int size = screen.GetDeviceCaps(LOGPIXELSX) / 18;
    return size <= 4 ? 4 : size;
}

// Drawing, hit tests, dragging and invalidation all take their tracker from here, so the handles
// the user sees are the ones the mouse finds. The smallest size of two handles each way keeps
// opposite corner handles from covering one another.
CRectTracker MakeTracker(const CRect& rect)
{
    CRectTracker tracker(&rect, CRectTracker::solidLine | CRectTracker::hatchedBorder | CRectTracker::resizeInside);
    tracker.m_nHandleSize = MarkHandleSize();
    tracker.m_sizeMin = CSize(2 * tracker.m_nHandleSize, 2 * tracker.m_nHandleSize);
    return tracker;
}

// The eight handle squares of a tracker whose handles sit inside its rectangle.
std::vector<CRect> InsideHandles(const CRectTracker& tracker)
{
    CRect r = tracker.m_rect;
    r.NormalizeRect();
    const int h = tracker.m_nHandleSize;
    // The middle handles are centred by their own size: in a rectangle 100 wide with 5-pixel
    // handles, midX is left + 95 / 2 = left + 47.
    const int midX = r.left + (r.Width() - h) / 2, midY = r.top + (r.Height() - h) / 2;
    const CPoint corners[] = {{r.left, r.top},          {r.right - h, r.top}, {r.right - h, r.bottom - h},
                              {r.left, r.bottom - h},   {midX, r.top},        {r.right - h, midY},
                              {midX, r.bottom - h},     {r.left, midY}};
    std::vector<CRect> handles;
    for (const CPoint& p : corners)
        handles.emplace_back(p.x, p.y, p.x + h, p.y + h);
    return handles;
}

// Drops the fraction toward zero after adding one half, as every form length is converted.
// Device units, half up. A field's place and size are stored measurements (thousands of
// millions of inches either way): each is held within 2^28 units on both sides before it
// becomes an integer, so that a place plus a size is still an int.
int HalfUp(long double value)
{
    constexpr long double kMaxUnits = 1 << 28;
    // Adding one half and cutting toward zero takes 2.5 to 3 and 2.4 to 2, but -2.5 to -2 and -1.7
    // to -1, so negative places do not round as mirror images of positive ones.
    const long double v = std::trunc(value + 0.5L);
    // Written as a negated comparison so that a value that is not a number, for which every
    // ordered comparison is false, also ends here and never reaches the conversion to int.
    if (!(v > -kMaxUnits))
        return -int(kMaxUnits);
    return v > kMaxUnits ? int(kMaxUnits) : int(v);
}

BOOL RunFieldDialog(CMergeField& field, CRecordRegister* reg, CMergeFieldList* fields, CWnd* owner)
{
    return EditMergeFieldProperties(field, reg, fields, owner);
}

BOOL RunCommonDialog(CArray<CMergeField*, CMergeField*>& fields, CRecordRegister* reg, CWnd* owner)
{
    return EditMergeFieldsCommonData(fields, reg, owner);
}

struct MenuItem {
    UINT id;
    const char* text;
};

} // namespace

// The commands and OnMouseDown call the dialogs through these two pointers only, so replacing a
// pointer replaces that dialog for the whole box.
BOOL (*CMergePageBox::s_editField)(CMergeField&, CRecordRegister*, CMergeFieldList*, CWnd*) = &RunFieldDialog;
BOOL (*CMergePageBox::s_editCommon)(CArray<CMergeField*, CMergeField*>&, CRecordRegister*, CWnd*) = &RunCommonDialog;

// ---- Commands ----------------------------------------------------------------------------

namespace {

// The commands over the selected fields: the current field first, then the other selected
// Ids in their stored order, each looked up in the active list (an Id without a field is
// skipped), bracketed by the view's undo point and commit.
class CMergeFieldsCommand : public CCommandObject {
public:
    // The minimum and maximum count the current field together with the other selected ones; a
    // maximum of -1 means no upper limit.
    CMergeFieldsCommand(CMergePageBox* box, UINT id, int minimum, int maximum)
        : CCommandObject(box, id), m_pBox(box), m_nMin(minimum), m_nMax(maximum)
    {
    }
    // Needs an event that names an item and a current field. The current Id is not among the
    // selected Ids, hence the one added: two selected Ids make three fields, which passes (2, -1)
    // but not (1, 1).
    BOOL IsEnabled() override
    {
        if (!CCommandObject::IsEnabled() || !m_pBox->m_pNotification || !m_pBox->m_pDesignHost)
            return FALSE;
        CMergeFieldList& list = m_pBox->GetActiveList();
        if (m_pBox->m_pNotification->itemText.IsEmpty() || list.m_strCurrentId.IsEmpty())
            return FALSE;
        const int selected = int(list.m_selectedIds.GetSize()) + 1;
        return selected >= m_nMin && (m_nMax < 0 || selected <= m_nMax);
    }
    // A DoField that returns FALSE ends the walk at once and EndAction learns of it; the fields
    // already handled are not put back here.
    void Execute() override
    {
        CMergeFieldList& list = m_pBox->GetActiveList();
        // The walk works on copies of the Ids: a command may change the selection.
        CStringArray ids;
        ids.Add(list.m_strCurrentId);
        for (int i = 0; i < list.m_selectedIds.GetSize(); ++i)
            ids.Add(list.m_selectedIds[i]);
        BeginAction();
        // The total counts Ids, whereas index advances only for Ids whose field is found, so index
        // 0 is the first field actually present.
        const int total = int(ids.GetSize());
        int index = 0;
        for (int i = 0; i < total; ++i) {
            // Looked up afresh at each step, since an earlier DoField may have removed and freed
            // fields of this list.
            CMergeField* field = list.FindById(ids[i]);
            if (!field)
                continue;
            if (!DoField(*field, index++, total)) {
                EndAction(FALSE);
                return;
            }
        }
        EndAction(TRUE);
    }
    // Runs before the first field is touched, so that the undo point holds the old state. Each
    // EndAction closes it with CommitDesignChange; an override must keep that pairing.
    virtual void BeginAction() { m_pBox->m_pDesignHost->SaveUndoPoint(); }
    virtual BOOL DoField(CMergeField& field, int index, int total) = 0;
    virtual void EndAction(BOOL ok) { m_pBox->m_pDesignHost->CommitDesignChange(ok); }

protected:
    CMergePageBox* m_pBox;
    int m_nMin, m_nMax;
};

// Asks field by field. Only a "to all" answer is reused for the fields that follow; after a plain
// Yes or No the next field is asked about again.
class CDeleteFieldsCommand : public CMergeFieldsCommand {
public:
    CDeleteFieldsCommand(CMergePageBox* box, UINT id) : CMergeFieldsCommand(box, id, 1, -1) { }
    BOOL DoField(CMergeField& field, int index, int total) override
    {
        int answer = m_nAnswer;
        if (answer != IDYESTOALL && answer != IDNOTOALL) {
            // The "to all" question is asked only while more Ids follow. With three fields
            // present, the first two offer it and the third gets the plain yes/no question.
            answer = index + 1 < total
                ? AskYesToAllDefaultNo(nullptr, 0, "Are you sure you want to remove the merge field '%s'?",
                                       field.m_strId.GetString())
                : (AskYesNoDefaultNo(nullptr, 0, "Are you sure you want to remove the merge field '%s'?",
                                     field.m_strId.GetString())
                       ? IDYES
                       : IDNO);
            m_nAnswer = answer;
        }
        if (answer == IDYES || answer == IDYESTOALL) {
            CMergeFieldList& list = m_pBox->GetActiveList();
            // Remove only takes the field out of the list, so it is freed here. The reference is
            // dead from then on; Execute copes because it goes on by Id and not by pointer.
            if (list.Remove(&field))
                delete &field;
        }
        return TRUE;
    }
    // Clears the current Id and the selected Ids whatever the answers were, so that no Id of a
    // deleted field stays selected. Fields that were kept lose their selection too.
    void EndAction(BOOL) override
    {
        CMergeFieldList& list = m_pBox->GetActiveList();
        list.m_strCurrentId.Empty();
        list.ClearSelectedIds();
        m_pBox->m_pDesignHost->CommitDesignChange(TRUE);
    }
    // 0 means not asked yet. MakeMergeCommand builds a new object for each use, so a "to all"
    // answer does not carry over to the next delete.
    int m_nAnswer = 0;
};

class CFieldPropertiesCommand : public CMergeFieldsCommand {
public:
    CFieldPropertiesCommand(CMergePageBox* box, UINT id) : CMergeFieldsCommand(box, id, 1, 1) { }
    BOOL DoField(CMergeField& field, int index, int) override
    {
        if (index != 0)
            return TRUE;
        // The dialog edits a copy. When it is cancelled the field is as it was, and the FALSE
        // returned here makes Execute commit the undo point as no change.
        CMergeField copy;
        copy.CopyFrom(field);
        if (!CMergePageBox::s_editField(copy, m_pBox->m_pDesignHost->GetDesignRegister(), &m_pBox->GetActiveList(),
                                        AfxGetMainWnd()))
            return FALSE;
        // Copied back into the same object, so the field keeps its place in the list and pointers
        // to it stay good.
        field.CopyFrom(copy);
        return TRUE;
    }
};

// The walk only gathers the fields; the one dialog for all of them opens in EndAction. The
// gathered pointers hold because nothing in this walk adds or removes fields.
class CCommonPropertiesCommand : public CMergeFieldsCommand {
public:
    CCommonPropertiesCommand(CMergePageBox* box, UINT id) : CMergeFieldsCommand(box, id, 2, -1) { }
    BOOL DoField(CMergeField& field, int, int) override
    {
        m_collected.Add(&field);
        return TRUE;
    }
    void EndAction(BOOL ok) override
    {
        BOOL changed = FALSE;
        if (ok)
            changed = CMergePageBox::s_editCommon(m_collected, m_pBox->m_pDesignHost->GetDesignRegister(), AfxGetMainWnd());
        // The dialog's result decides what is committed: cancelling it ends the undo point as no
        // change.
        m_pBox->m_pDesignHost->CommitDesignChange(changed);
    }
    CArray<CMergeField*, CMergeField*> m_collected;
};

// Align and same size: the current field is the reference and is never changed.
class CArrangeFieldsCommand : public CMergeFieldsCommand {
public:
    CArrangeFieldsCommand(CMergePageBox* box, UINT id) : CMergeFieldsCommand(box, id, 2, -1) { }
    BOOL DoField(CMergeField& field, int index, int) override
    {
        // Execute puts the current Id first, so index 0 supplies the measurements and the fields
        // after it receive them.
        if (index == 0) {
            m_x = field.m_x;
            m_y = field.m_y;
            m_w = field.m_width;
            m_h = field.m_height;
            return TRUE;
        }
        switch (m_nID) {
        case ID_MERGE_ALIGN_LEFT: field.m_x = m_x; break;
        case ID_MERGE_ALIGN_TOP: field.m_y = m_y; break;
        case ID_MERGE_ALIGN_RIGHT:
            // Lines up the right edges and keeps the field's own width: a reference at 1 with
            // width 3 ends at 4, so a field 2.5 wide is placed at 1.5.
            field.m_x = MergeLength(m_x.ToDouble() + m_w.ToDouble() - field.m_width.ToDouble());
            break;
        case ID_MERGE_ALIGN_BOTTOM:
            // The same for the bottom edges: a reference at 2 with height 1 ends at 3, so a field
            // 0.5 high goes to 2.5.
            field.m_y = MergeLength(m_y.ToDouble() + m_h.ToDouble() - field.m_height.ToDouble());
            break;
        // The size commands leave x and y alone, so a field grows or shrinks from its top left
        // corner.
        case ID_MERGE_SAME_WIDTH: field.m_width = m_w; break;
        case ID_MERGE_SAME_HEIGHT: field.m_height = m_h; break;
        case ID_MERGE_SAME_BOTH:
            field.m_width = m_w;
            field.m_height = m_h;
            break;
        default: break;
        }
        return TRUE;
    }
    DecimalValue m_x, m_y, m_w, m_h;
};

// Derived from the plain command object and not from CMergeFieldsCommand, because adding needs
// neither a current field nor a selection.
class CAddFieldCommand : public CCommandObject {
public:
    CAddFieldCommand(CMergePageBox* box, UINT id) : CCommandObject(box, id), m_pBox(box) { }
    BOOL IsEnabled() override { return CCommandObject::IsEnabled(); }
    void Execute() override
    {
        if (!m_pBox->m_pDesignHost)
            return;
        m_pBox->m_pDesignHost->SaveUndoPoint();
        // The pointer owns the new field until the dialog is accepted; on cancel it frees the
        // field and the list has never seen it.
        auto field = std::make_unique<CMergeField>();
        field->SetDefaults();
        CMergeFieldList& list = m_pBox->GetActiveList();
        if (CMergePageBox::s_editField(*field, m_pBox->m_pDesignHost->GetDesignRegister(), &list, AfxGetMainWnd())) {
            // From here the list holds the field, so the pointer must let go of it or it would be
            // freed twice.
            list.Add(field.release());
            m_pBox->m_pDesignHost->CommitDesignChange(TRUE);
        } else {
            m_pBox->m_pDesignHost->CommitDesignChange(FALSE);
        }
    }
    CMergePageBox* m_pBox;
};

// The one place that ties command Ids to command classes. Null means that the Id is not one of the
// box's, which is how OnCmdMsg decides to pass a command on to the base class.
std::unique_ptr<CCommandObject> MakeMergeCommand(CMergePageBox* box, UINT id)
{
    switch (id) {
    case ID_MERGE_ADD: return std::make_unique<CAddFieldCommand>(box, id);
    case ID_MERGE_DELETE: return std::make_unique<CDeleteFieldsCommand>(box, id);
    case ID_MERGE_PROPERTIES: return std::make_unique<CFieldPropertiesCommand>(box, id);
    case ID_MERGE_COMMON_PROPERTIES: return std::make_unique<CCommonPropertiesCommand>(box, id);
    case ID_MERGE_ALIGN_LEFT:
    case ID_MERGE_ALIGN_TOP:
    case ID_MERGE_ALIGN_RIGHT:
    case ID_MERGE_ALIGN_BOTTOM:
    case ID_MERGE_SAME_WIDTH:
    case ID_MERGE_SAME_HEIGHT:
    case ID_MERGE_SAME_BOTH: return std::make_unique<CArrangeFieldsCommand>(box, id);
    default: return nullptr;
    }
}

} // namespace

// ---- The box -----------------------------------------------------------------------------

CMergePageBox::CMergePageBox() { CMergePageBox::Reset(); }

CMergePageBox::~CMergePageBox() = default;

// The returned box is newly allocated and passes to the caller. Both field lists are copied, so
// editing the clone's fields does not touch this box.
CConfigItemBase* CMergePageBox::Clone() const
{
    auto* copy = new CMergePageBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_fields.CopyFrom(m_fields);
    copy->m_testFields.CopyFrom(m_testFields);
    copy->m_nTestListUsers = m_nTestListUsers;
    return copy;
}

// The test fields and m_destRect are not compared, so a difference in those alone leaves two boxes
// equal.
BOOL CMergePageBox::IsEqual(const CConfigItemBase* other) const
{
    auto* box = dynamic_cast<const CMergePageBox*>(other);
    return box && IsEqualBase(*box) && m_fields.IsEqual(box->m_fields);
}

// Also run by the constructor, so a new box and a reset one start out the same. The base goes
// first, so that the name set here is the one that stays.
void CMergePageBox::Reset()
{
    CFormBox::Reset();
    m_props.m_strName = "Page";
    m_fields.Reset();
    m_testFields.Reset();
    m_nTestListUsers = 0;
}

// Three items: the mark "a", the base box's string and the fields' string. SetFromSettingsString
// accepts exactly this shape, so the two must change together. The test fields are not stored.
CString CMergePageBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_fields.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CMergePageBox::SetFromSettingsString(const char* text)
{
    CStringArray list;
    // Null counts as an empty string. Anything but three items with "a" in front is refused before
    // the box is touched.
    if (!DecodeStringList(text ? text : "", list, 4) || list.GetSize() != 3 || list[0] != "a")
        return FALSE;
    // Read into a box of its own first: a string that fails half-way leaves this box as it was.
    CMergePageBox read;
    if (!read.CFormBox::SetFromSettingsString(list[1]) || !read.m_fields.SetFromSettingsString(list[2]))
        return FALSE;
    // Only the properties and the fields are taken over; layout results, the test fields and the
    // count of test list users stay as they are.
    m_props.Copy(read.m_props);
    m_fields.CopyFrom(read.m_fields);
    return TRUE;
}

// The box takes all the room it is offered, whatever its fields are, and a negative limit counts
// as none: (500, -20) gives (500, 0).
BOOL CMergePageBox::MeasureContent(CSize& size, CRecordRegister*, CDocumentForm*, CDC*, CSize limit, int, int)
{
    size = CSize(limit.cx < 0 ? 0 : limit.cx, limit.cy < 0 ? 0 : limit.cy);
    return TRUE;
}

// The result is measured from the content's top left corner; DrawContent adds the origin. With
// 1000 units to the inch and a layout width of 6000 drawn on 600 pixels, a field at x 1.5 and 2
// wide gets left 1000 * 1.5 * 600 / 6000 = 150 and width 200, so right is 350.
CRect CMergePageBox::FieldToDevice(const CMergeField& field) const
{
    const long double rx = m_layout.unitsX, ry = m_layout.unitsY;
    const long double lx = m_layout.width, ly = m_layout.height;
    const long double dx = m_destSize.cx, dy = m_destSize.cy;
    // Before there is a layout the size is zero; an empty rectangle is returned instead of
    // dividing by it.
    if (lx <= 0 || ly <= 0)
        return CRect();
    const int left = HalfUp(rx * field.m_x.ToDouble() * dx / lx);
    const int top = HalfUp(ry * field.m_y.ToDouble() * dy / ly);
    // Width and height are rounded by themselves and not as the distance between two rounded
    // edges, so fields of equal size get equal pixel sizes wherever they stand.
    const int width = HalfUp(rx * field.m_width.ToDouble() * dx / lx);
    const int height = HalfUp(ry * field.m_height.ToDouble() * dy / ly);
    return CRect(left, top, left + width, top + height);
}

// The inverse of FieldToDevice, but it takes canvas positions and subtracts m_deviceOrigin. It
// must therefore be called on the box that was drawn, since DrawContent is what sets that origin.
void CMergePageBox::DeviceToField(const CRect& device, DecimalValue& x, DecimalValue& y, DecimalValue& w,
                                  DecimalValue& h) const
{
    CRect r = device;
    r.NormalizeRect();
    // Converted to double before multiplying, so the product of units and pixels cannot overflow
    // an int.
    const double sx = double(m_layout.unitsX) * m_destSize.cx, sy = double(m_layout.unitsY) * m_destSize.cy;
    // Without a scale the four outputs keep the caller's values: a new field keeps its defaults
    // and a dragged field its old place.
    if (sx <= 0 || sy <= 0)
        return;
    const double lx = m_layout.width, ly = m_layout.height;
    // With 1000 units to the inch, a layout width of 6000 on 600 pixels and the origin at 40, a
    // left edge at 190 gives (190 - 40) * 6000 / 600000 = 1.5. One pixel is worth 0.01, the finest
    // step the mouse can set at that scale.
    x = MergeLength((r.left - m_deviceOrigin.x) * lx / sx);
    y = MergeLength((r.top - m_deviceOrigin.y) * ly / sy);
    w = MergeLength(r.Width() * lx / sx);
    h = MergeLength(r.Height() * ly / sy);
}

// The area to repaint for a field's marks: the tracker's full extent, border included, and one
// pixel more on each side.
CRect CMergePageBox::MarkRect(const CRect& device)
{
    CRectTracker tracker = MakeTracker(device);
    CRect whole;
    tracker.GetTrueRect(&whole);
    whole.InflateRect(1, 1);
    return whole;
}

// Besides painting, this records the origin and the field rectangles that hit tests, dragging and
// InvalidateMarks rely on until the next drawing. When the box lies outside the visible part it
// returns early and the earlier values stay.
void CMergePageBox::DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible,
                                int flags, const BoxDrawExtras& extras)
{
    if (!dc)
        return;
    CRect box = content;
    box.OffsetRect(offsetX, offsetY);
    CRect clip = visible;
    clip.OffsetRect(offsetX, offsetY);
    CRect meet;
    if (!meet.IntersectRect(&box, &clip))
        return;
    m_deviceOrigin = box.TopLeft();
    for (int i = 0; i < m_fields.GetCount(); ++i) {
        CMergeField* field = m_fields.GetAt(i);
        // Two rectangles are kept for each field: m_layoutRect, measured from the box's corner,
        // for HitTestItem, and m_deviceRect, in the canvas's coordinates, for trackers and
        // repainting. Both are set before the visibility test, so fields outside the clip have
        // current ones too.
        field->m_layoutRect = FieldToDevice(*field);
        field->m_deviceRect = field->m_layoutRect;
        field->m_deviceRect.OffsetRect(m_deviceOrigin);
        CRect shown;
        if (!shown.IntersectRect(&field->m_deviceRect, &clip))
            continue;
        MergeFieldDrawing drawing;
        drawing.dc = dc;
        drawing.rect = field->m_deviceRect;
        drawing.clip = clip;
        drawing.drawFlags = flags;
        drawing.extra = extras.outputFlags;
        drawing.unitsPerInchX = m_layout.unitsX;
        drawing.unitsPerInchY = m_layout.unitsY;
        // The numerators and denominators fall back to 1, so a field that divides by them never
        // meets a zero.
        drawing.scaleNumX = m_destSize.cx > 0 ? m_destSize.cx : 1;
        drawing.scaleNumY = m_destSize.cy > 0 ? m_destSize.cy : 1;
        drawing.scaleDenX = m_layout.width > 0 ? m_layout.width : 1;
        drawing.scaleDenY = m_layout.height > 0 ? m_layout.height : 1;
        field->Draw(drawing);
    }
    // The selection marks on screen: the current field's handles solid, the others hollow.
    if (IsFormDesignMode() && (flags & 4)) {
        // Runs after all fields are drawn, so that a later field cannot paint over the marks. An
        // Id without a field draws nothing.
        auto mark = [&](const char* id, bool current) {
            CMergeField* field = m_fields.FindById(id);
            if (!field)
                return;
            CRectTracker tracker = MakeTracker(field->m_deviceRect);
            // The hatching of the border on white, then the outline and the handles in dark blue.
            const COLORREF oldText = dc->SetTextColor(kMarkHatch);
            // The tracker draws its hatching in the device context's text and background colours,
            // so both are set for it and put back at the end for whatever is drawn next.
            const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
            tracker.Draw(dc);
            CBrush outline;
            if (outline.CreateSolidBrush(kMarkOutline))
                dc->FrameRect(&field->m_deviceRect, &outline);
            // The other selected fields' handles are hollow: a white square a pixel in.
            for (CRect handle : InsideHandles(tracker)) {
                dc->FillSolidRect(&handle, kMarkHandle);
                handle.DeflateRect(1, 1);
                if (!current && !handle.IsRectEmpty())
                    dc->FillSolidRect(&handle, RGB(255, 255, 255));
            }
            dc->SetBkColor(oldBack);
            dc->SetTextColor(oldText);
        };
        mark(m_fields.m_strCurrentId, true);
        for (int i = 0; i < m_fields.m_selectedIds.GetSize(); ++i)
            mark(m_fields.m_selectedIds[i], false);
    }
}

// ---- Questions and answers -----------------------------------------------------------------

BOOL CMergePageBox::HasPrompts() const
{
    // The cast is needed because GetActiveList is not const; the list is only read here.
    auto& list = const_cast<CMergePageBox*>(this)->GetActiveList();
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->AsksQuestion())
            return TRUE;
    return FALSE;
}

BOOL CMergePageBox::UsesOtherRecords() const
{
    auto& list = const_cast<CMergePageBox*>(this)->GetActiveList();
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->UsesAlternateRecord())
            return TRUE;
    return FALSE;
}

BOOL CMergePageBox::AddPrompts(CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts, int flags,
                               const char* caption)
{
    // Every field is marked unresolved before the first one adds its prompts, because
    // TakePromptAnswers starts from these marks and would skip a field still marked from an
    // earlier run.
    CMergeFieldList& list = GetActiveList();
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetAt(i)->m_nResolved = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        if (!list.GetAt(i)->AddPrompts(this, dc, reg, record, prompts, DWORD(flags) | kMergeOutPreparing, caption))
            return FALSE;
    return TRUE;
}

// Without kMergeOutAskQuestions the fields are read once and the first one that fails ends the
// call. With it, a failed read only means "not yet", and the field is tried again in the next
// pass.
BOOL CMergePageBox::TakePromptAnswers(CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts, int flags,
                                      const char* caption)
{
    CMergeFieldList& list = GetActiveList();
    const DWORD answering = DWORD(flags) | kMergeOutAnswering;
    if (!(flags & kMergeOutAskQuestions)) {
        for (int i = 0; i < list.GetCount(); ++i)
            if (!list.GetAt(i)->ReadAnswers(this, dc, reg, record, prompts, answering, caption))
                return FALSE;
        return TRUE;
    }
    // A field's text may name another field: fields are read in passes until a pass
    // resolves nothing more.
    int resolved = 0;
    // Fields resolved before this call are counted first, as the passes skip them and the final
    // comparison is with the whole list.
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->m_nResolved)
            ++resolved;
    // If A names B and B names C, and the list runs A, B, C, the first pass resolves C, the second
    // B and the third A; a fourth finds nothing and ends the loop. Each further pass needs at
    // least one newly resolved field, so the loop cannot run forever.
    for (;;) {
        int now = 0;
        for (int i = 0; i < list.GetCount(); ++i) {
            CMergeField* field = list.GetAt(i);
            if (field->m_nResolved || !field->ReadAnswers(this, dc, reg, record, prompts, answering, caption))
                continue;
            field->m_nResolved = 1;
            // A flag has no text of its own; it is given "1" or "0" so that m_strValue is filled
            // for this rendition as well.
            if (field->m_nRendition == kMergeFlagGraphic)
                field->m_strValue = field->m_nFlagValue ? "1" : "0";
            ++now;
        }
        resolved += now;
        if (now == 0)
            break;
    }
    // Two fields that name each other never resolve and arrive here, as does any other field whose
    // read failed in every pass.
    if (resolved < list.GetCount()) {
        ErrorBox(nullptr, 0, "%s", kCyclicReferences);
        return FALSE;
    }
    return TRUE;
}

CMergeReferencedField* CMergePageBox::FindActiveField(const char* id) { return GetActiveList().FindById(id); }

// ---- Properties ----------------------------------------------------------------------------

CString CMergePageBox::GetPropertiesCaption() const { return "%s Properties"; }

CRecordRegister* CMergePageBox::DesignRegister() const { return m_pDesignHost ? m_pDesignHost->GetDesignRegister() : nullptr; }

// The page gets a copy of the fields, so the box stays unchanged until ApplyPropertyPages copies
// the page's list back.
void CMergePageBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CFormBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    // The register of the record the form is shown for: its fields are what the Merge Field
    // dialog offers as sources.
    CRecordRegister* reg = sheet->m_pRegister;
    // The register is looked for in order: the sheet's own, its extra object, its context, and
    // last the design host's. The dynamic casts give null for an object of another type, and the
    // search goes on.
    if (!reg)
        reg = dynamic_cast<CRecordRegister*>(sheet->m_pExtra);
    if (!reg)
        reg = dynamic_cast<CRecordRegister*>(sheet->m_pContext);
    if (!reg)
        reg = DesignRegister();
    auto* page = new CMergeFieldsPage(sheet->m_pContext, reg);
    page->m_pMergeBox = this;
    page->m_workFields.CopyFrom(m_fields);
    sheet->AddPage(page);
}

// The fields page is found again by its type. Its list is copied only when it differs, so applying
// an untouched page does not report a change.
BOOL CMergePageBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CFormBox::ApplyPropertyPages(sheet);
    if (!sheet)
        return changed;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CMergeFieldsPage*>(sheet->GetPage(i)))
            if (!page->m_workFields.IsEqual(m_fields)) {
                m_fields.CopyFrom(page->m_workFields);
                changed = TRUE;
            }
    return changed;
}

// ---- Design mode ---------------------------------------------------------------------------

CMergePageBox* CMergePageBox::DisplayBox() const
{
    // Null when no event is being handled or when the event's box is of another kind; callers have
    // to test for it.
    return m_pNotification ? dynamic_cast<CMergePageBox*>(m_pNotification->box) : nullptr;
}

CWnd* CMergePageBox::CanvasWindow() const { return m_pNotification ? m_pNotification->canvas : nullptr; }

UINT CMergePageBox::KeyFlags() const { return m_pNotification ? m_pNotification->keyFlags : 0; }

// Works from where the field was last drawn, so the rectangle is read from the display box. An Id
// that is empty or unknown there repaints nothing.
void CMergePageBox::InvalidateMarks(const char* id, CMergePageBox* display)
{
    CWnd* canvas = CanvasWindow();
    if (!display || !canvas || !canvas->GetSafeHwnd())
        return;
    if (CMergeField* field = display->m_fields.FindById(id)) {
        const CRect marks = MarkRect(field->m_deviceRect);
        canvas->InvalidateRect(&marks, FALSE);
    }
}

// Keeps the selection of the design copy and of the display box in step. With Shift, the old
// current field joins the selected ones: A is current, Shift and a click on B makes B current and
// A selected. Without Shift the other selected fields are dropped first, even when the Id is
// already current.
void CMergePageBox::SetCurrentField(const char* id, CMergePageBox* display)
{
    const bool shift = (KeyFlags() & MK_SHIFT) != 0;
    if (!shift) {
        // The marks are invalidated before the Ids are cleared, since afterwards nothing would
        // tell which fields to repaint.
        for (int i = 0; i < m_fields.m_selectedIds.GetSize(); ++i)
            InvalidateMarks(m_fields.m_selectedIds[i], display);
        m_fields.ClearSelectedIds();
        if (display)
            display->m_fields.ClearSelectedIds();
    }
    // A copy is taken because callers may pass the current Id's own string, which is overwritten
    // further down.
    const CString wanted(id ? id : "");
    // Shift and a click on empty space leaves the selection alone; without Shift, an empty Id goes
    // on and deselects the current field.
    if (wanted == m_fields.m_strCurrentId || (shift && wanted.IsEmpty()))
        return;
    InvalidateMarks(m_fields.m_strCurrentId, display);
    if (shift && !m_fields.m_strCurrentId.IsEmpty()) {
        const CString old = m_fields.m_strCurrentId;
        m_fields.AddSelectedId(old);
        if (display && display != this)
            display->m_fields.AddSelectedId(old);
    }
    // The current Id must not also be among the selected ones: CMergeFieldsCommand adds it
    // separately, so the field would be counted and handled twice.
    m_fields.RemoveSelectedId(wanted);
    if (display && display != this)
        display->m_fields.RemoveSelectedId(wanted);
    m_fields.m_strCurrentId = wanted;
    if (display)
        display->m_fields.m_strCurrentId = wanted;
    InvalidateMarks(wanted, display);
}

// 0 means that the point is on no part of the tracker, which HitTestItem takes as leave to try its
// other cursors.
UINT CMergePageBox::CursorForTrackerHit(int hit)
{
    switch (hit) {
    case CRectTracker::hitTopLeft:
    case CRectTracker::hitBottomRight: return kCursorSizeNWSE;
    case CRectTracker::hitTopRight:
    case CRectTracker::hitBottomLeft: return kCursorSizeNESW;
    case CRectTracker::hitTop:
    case CRectTracker::hitBottom: return kCursorSizeNS;
    case CRectTracker::hitLeft:
    case CRectTracker::hitRight: return kCursorSizeWE;
    case CRectTracker::hitMiddle: return kCursorMove;
    default: return 0;
    }
}

// The point is measured from the box's corner, like m_layoutRect. The current field's tracker has
// first claim on the cursor, then Ctrl for drawing a new field, then the field under the mouse.
// Where fields overlap, the first in the list is reported; where there is none, itemText is left
// as the caller set it.
void CMergePageBox::HitTestItem(int x, int y, UINT keyFlags, CString& linkText, CString& itemText, UINT& cursorId)
{
    cursorId = 0;
    linkText.Empty();
    const CPoint point(x, y);
    if (IsFormDesignMode()) {
        if (CMergeField* current = m_fields.FindById(m_fields.m_strCurrentId))
            cursorId = CursorForTrackerHit(MakeTracker(current->m_layoutRect).HitTest(point));
        if (cursorId == 0 && (keyFlags & MK_CONTROL))
            cursorId = kMergeCursorDrawField;
    }
    for (int i = 0; i < m_fields.GetCount(); ++i) {
        CMergeField* field = m_fields.GetAt(i);
        // The right and bottom edges are outside.
        if (field->m_layoutRect.PtInRect(point)) {
            itemText = field->m_strId;
            if (IsFormDesignMode() && cursorId == 0)
                cursorId = kMergeCursorOverField;
            return;
        }
    }
}

void CMergePageBox::GetCurrentItem(UINT, CString& linkText, CString& itemText)
{
    linkText.Empty();
    if (CMergeField* current = m_fields.FindById(m_fields.m_strCurrentId))
        itemText = current->m_strId;
}

// Runs in two stages: first the mouse is tracked to the end of the drag, then the result is turned
// into a field change. TRUE means that a tracker or a band took the click; otherwise the click
// only selects.
BOOL CMergePageBox::OnMouseDown()
{
    CMergePageBox* display = DisplayBox();
    if (!m_pNotification || !m_pDesignHost || !display)
        return FALSE;
    CWnd* canvas = CanvasWindow();
    const CPoint point(m_pNotification->x, m_pNotification->y);
    const bool ctrl = (KeyFlags() & MK_CONTROL) != 0;
    BOOL taken = FALSE;
    bool rubberBand = false, dragged = false;
    CRect tracked;
    if (IsFormDesignMode()) {
        CMergeField* mine = m_fields.FindById(m_fields.m_strCurrentId);
        CMergeField* shown = display->m_fields.FindById(display->m_fields.m_strCurrentId);
        // Tracking near a current field starts only if both copies have one or neither has;
        // otherwise the click goes on to SetCurrentField, which sets both.
        if ((mine != nullptr) == (shown != nullptr)) {
            if (shown) {
                CRectTracker tracker = MakeTracker(shown->m_deviceRect);
                const int hit = tracker.HitTest(point);
                if (hit == CRectTracker::hitNothing) {
                    if (ctrl) {
                        CRectTracker band = MakeTracker(CRect());
                        band.m_sizeMin = CSize(0, 0); // a click without a drag draws nothing
                        rubberBand = canvas && band.TrackRubberBand(canvas, point, FALSE);
                        tracked = band.m_rect;
                        taken = TRUE;
                    }
                } else {
                    // Passing the Id that is already current clears just the other selected
                    // fields. With Shift they stay selected, though the drag moves only the
                    // current field.
                    if (!(KeyFlags() & MK_SHIFT))
                        SetCurrentField(m_fields.m_strCurrentId, display); // clears the other selected
                    // Track returns FALSE when Esc ends it or the rectangle did not change; then
                    // no undo point is made, but the click still counts as taken.
                    dragged = canvas && tracker.Track(canvas, point, FALSE);
                    tracked = tracker.m_rect;
                    taken = TRUE;
                }
            } else if (ctrl) {
                CRectTracker band = MakeTracker(CRect());
                band.m_sizeMin = CSize(0, 0);
                rubberBand = canvas && band.TrackRubberBand(canvas, point, FALSE);
                tracked = band.m_rect;
                taken = TRUE;
            }
        }
    }
    // The notification's itemText is the field under the mouse; when it is empty, a click without
    // Shift deselects.
    if (!taken)
        SetCurrentField(m_pNotification->itemText, display);
    // A band drawn to no size (a click with Ctrl and no drag) makes no field.
    CRect drawn = tracked;
    drawn.NormalizeRect();
    if (rubberBand && drawn.IsRectEmpty())
        rubberBand = false;

    if (rubberBand) {
        // A new field where the band was drawn.
        auto field = std::make_unique<CMergeField>();
        field->SetDefaults();
        // The conversion is done by the display box, which holds the origin and scale of the last
        // drawing, while the new field goes into this box's list.
        display->DeviceToField(tracked, field->m_x, field->m_y, field->m_width, field->m_height);
        m_pDesignHost->SaveUndoPoint();
        if (s_editField(*field, m_pDesignHost->GetDesignRegister(), &GetActiveList(), AfxGetMainWnd())) {
            // The Id is read after the dialog, where the user may have changed it, and before
            // release, which leaves the pointer empty.
            const CString id = field->m_strId;
            GetActiveList().Add(field.release());
            SetCurrentField(id, display);
            m_pDesignHost->CommitDesignChange(TRUE);
        } else {
            m_pDesignHost->CommitDesignChange(FALSE);
        }
    } else if (dragged) {
        // Moving and resizing share this path: all four measurements are worked out again from the
        // tracked pixels, so a plain move also rewrites width and height.
        m_pDesignHost->SaveUndoPoint();
        if (CMergeField* current = m_fields.FindById(m_fields.m_strCurrentId))
            display->DeviceToField(tracked, current->m_x, current->m_y, current->m_width, current->m_height);
        m_pDesignHost->CommitDesignChange(TRUE);
    }
    return taken;
}

// Only the item's existence is tested here; the properties command itself works on the current
// field.
BOOL CMergePageBox::OnDoubleClick()
{
    if (!m_pNotification || m_pNotification->itemText.IsEmpty() || !m_fields.FindById(m_pNotification->itemText))
        return FALSE;
    RunMergeCommand(ID_MERGE_PROPERTIES);
    return TRUE;
}

BOOL CMergePageBox::OnDeleteKey()
{
    RunMergeCommand(ID_MERGE_DELETE);
    return TRUE;
}

BOOL CMergePageBox::IsMergeCommandEnabled(UINT nID)
{
    std::unique_ptr<CCommandObject> command = MakeMergeCommand(this, nID);
    return command && command->IsEnabled();
}

// TRUE says that the Id belongs to the box, not that anything was changed: the user may have
// cancelled the dialog.
BOOL CMergePageBox::RunMergeCommand(UINT nID)
{
    std::unique_ptr<CCommandObject> command = MakeMergeCommand(this, nID);
    if (!command)
        return FALSE;
    RunCommand(*command);
    return TRUE;
}

BOOL CMergePageBox::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    std::unique_ptr<CCommandObject> command = MakeMergeCommand(this, nID);
    // The command object lives until the dispatch returns, and serves both the enabled query and
    // the execution that come through here.
    if (command)
        return DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo);
    return CFormBox::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMergePageBox::AddContextCommands(CMenu* menu)
{
    if (!menu || !m_pNotification || !m_pDesignHost)
        return;
    static const MenuItem kItems[] = {{ID_MERGE_ADD, "Add Merge Field..."},
                                      {ID_MERGE_DELETE, "Delete Merge Field(s)"},
                                      {ID_MERGE_PROPERTIES, "Merge Field Properties..."},
                                      {ID_MERGE_COMMON_PROPERTIES, "Merge Fields Common Properties..."}};
    static const MenuItem kAlign[] = {{ID_MERGE_ALIGN_LEFT, "Left"},
                                      {ID_MERGE_ALIGN_TOP, "Top"},
                                      {ID_MERGE_ALIGN_RIGHT, "Right"},
                                      {ID_MERGE_ALIGN_BOTTOM, "Bottom"}};
    static const MenuItem kSize[] = {
        {ID_MERGE_SAME_WIDTH, "Width"}, {ID_MERGE_SAME_HEIGHT, "Height"}, {ID_MERGE_SAME_BOTH, "Both"}};
    // Each entry is greyed by the same IsEnabled test that the command dispatch relies on, as
    // things stand when the menu is built.
    auto state = [this](UINT id) { return IsMergeCommandEnabled(id) ? MF_STRING : (MF_STRING | MF_GRAYED); };
    if (menu->GetMenuItemCount() > 0)
        menu->AppendMenu(MF_SEPARATOR);
    for (const MenuItem& item : kItems)
        menu->AppendMenu(state(item.id), item.id, item.text);
    CMenu align, size;
    align.CreatePopupMenu();
    for (const MenuItem& item : kAlign)
        align.AppendMenu(state(item.id), item.id, item.text);
    size.CreatePopupMenu();
    for (const MenuItem& item : kSize)
        size.AppendMenu(state(item.id), item.id, item.text);
    // Detach hands the popup to the parent menu, which destroys it along with itself. Without it
    // the local CMenu would destroy the popup on return and leave a dead handle in the menu.
    menu->AppendMenu(MF_POPUP, UINT_PTR(align.Detach()), "Align Merge Fields");
    menu->AppendMenu(MF_POPUP, UINT_PTR(size.Detach()), "Make Merge Fields Same Size");
}

void RegisterMergePageBoxKind()
{
    // The cast gives the lambda the base class pointer as its return type; each call makes a new
    // box in its reset state.
    RegisterFormBoxKind('z', [] { return static_cast<CFormBox*>(new CMergePageBox); });
}
