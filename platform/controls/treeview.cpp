/*
 * Implements the tree control as a Qt widget driven by window messages. The CTreeCtrl methods pack
 * their arguments into TVM_ messages, TreeClass::DefWindowProc unpacks them, and the VlTreeFace of
 * the window holds the items, the selection and the scroll position and paints the rows. Mouse and
 * keyboard input ends in the same Select and Expand as the messages do, and these ask and tell the
 * parent through WM_NOTIFY. A handle is an item's number, looked up at each use, and rows are
 * worked out afresh from the open branches.
 */
#include "platform/controls/treeview.h"

#include "platform/base/codepage.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/controls_qt.h"
#include "platform/drawing/dc_qt.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/drawing/imagelist.h"
#include "platform/windows/scroll_bar_qt.h"
#include "platform/windows/sysmetrics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Item text is held in code page 1252 and turned to UTF-8 for Qt. Measuring and drawing both go
// through here, so the two agree on the characters.
QString ToQ(const CString& s) { return QString::fromStdString(vl::Cp1252ToUtf8(s.GetString())); }

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

constexpr int kDefaultIndent = 19;
// An odd size gives the plus sign a true middle: in 9 pixels the strokes lie on pixel 4, with four
// on either side.
constexpr int kButtonSize = 9;
// Space at the left and again at the right of the text. LabelRect adds it twice to the width and
// painting takes it off again.
constexpr int kLabelPadding = 2;

// One item of the tree. The face's m_nodes owns it; the parent and children pointers are plain
// links, which Insert sets and Delete undoes.
struct TreeNode {
    // Also the value of the item's handle. 0 stands for the null handle, so numbering starts at 1.
    std::uintptr_t id = 0;
    CString text;
    int image = 0;
    int selectedImage = 0;
    LPARAM param = 0;
    // TVIS_ bits. TVIS_SELECTED follows m_selected and is written by Select; Insert and CopyItemIn
    // mask it out of what callers pass.
    UINT state = 0;
    // Set through TVIF_CHILDREN: the item shows its button before its children are there,
    // and asks for them (TVN_ITEMEXPANDING) when it is first opened.
    bool childrenPromised = false;
    // Null for an item at the root, whose siblings are then in m_roots.
    TreeNode* parent = nullptr;
    std::vector<TreeNode*> children;
};

// The handle carries the id and not the address, so Find can look up whatever a caller passes
// without following it as a pointer.
HTREEITEM HandleOf(const TreeNode* node)
{
    return node ? reinterpret_cast<HTREEITEM>(node->id) : nullptr;
}

// True for a promise of children too, so such an item gets its button and can be opened before
// there is anything below it.
bool HasKids(const TreeNode* n) { return !n->children.empty() || n->childrenPromised; }

// The widget inside the control's frame: it holds the items, paints them and works out rows and
// hits. Row numbers count from the top of the whole tree, and m_top is taken off when a row is
// turned into a y position.
class VlTreeFace : public QWidget {
public:
    VlTreeFace(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd)
    {
        // The tree shows its own vertical bar when its rows do not fit; the bar moves the
        // first row shown.
        m_bar = new VlScrollBar(Qt::Vertical, this);
        m_bar->setFocusPolicy(Qt::NoFocus);
        m_bar->hide();
        // SyncBar sets m_syncing while it works, because setRange can pull the bar's value back
        // and emit valueChanged. Without the check, that passing value would overwrite m_top
        // before setValue had put the right one in.
        QObject::connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
            if (m_syncing || value == m_top)
                return;
            m_top = value;
            update();
        });
    }

    QScrollBar* m_bar = nullptr;
    bool m_syncing = false;

    // Brings the bar in line with the rows and the first row shown.
    void SyncBar()
    {
        const int rows = static_cast<int>(VisibleRows().size());
        const int page = PageRows();
        m_syncing = true;
        // The last value is the first row of the last full page: 30 rows with 12 to a page give 0
        // to 18, and 18 shows rows 18 to 29. When the rows fit, the range is 0 to 0.
        m_bar->setRange(0, std::max(0, rows - page));
        m_bar->setPageStep(page);
        m_bar->setSingleStep(1);
        m_bar->setValue(m_top);
        const bool show = rows > page;
        const int w = m_bar->sizeHint().width();
        m_bar->setGeometry(width() - w, 0, w, height());
        m_bar->setVisible(show);
        m_syncing = false;
    }

    // Owns the items by id. Erasing an entry frees the item, so no pointer to it may stay behind
    // in m_roots, a children list or m_selected.
    std::unordered_map<std::uintptr_t, std::unique_ptr<TreeNode>> m_nodes;
    std::vector<TreeNode*> m_roots;
    TreeNode* m_selected = nullptr;
    // Grows with each insertion and is not wound back, even when the tree is emptied, so the
    // handle of a deleted item does not come to mean a new one.
    std::uintptr_t m_nextId = 1;
    int m_indent = kDefaultIndent;
    int m_top = 0; // the first visible row shown
    // The caller's font, used and not owned; the same holds for the image list below.
    CFont* m_font = nullptr;
    HIMAGELIST m_images = nullptr;
    // True while a SyncBar call from Insert waits in the event queue.
    bool m_syncPending = false;

    // Read from the window at each use, so a changed style counts at the next paint or hit test.
    // Without a window object no style bit is set.
    DWORD Style() const
    {
        CWnd* w = CWnd::FromHandle(m_hWnd);
        return w ? w->GetStyle() : 0;
    }

    // A handle from the caller: null for anything that is not an item of this tree.
    TreeNode* Find(HTREEITEM h) const
    {
        const auto it = m_nodes.find(reinterpret_cast<std::uintptr_t>(h));
        return it == m_nodes.end() ? nullptr : it->second.get();
    }

    // Gives the live list and not a copy: Insert and Delete change the tree through this
    // reference.
    std::vector<TreeNode*>& SiblingsOf(TreeNode* parent) { return parent ? parent->children : m_roots; }

    // Counts the ancestors, so an item at the root has level 0.
    int Level(const TreeNode* n) const
    {
        int level = 0;
        for (const TreeNode* p = n->parent; p; p = p->parent)
            ++level;
        return level;
    }

    // True when all ancestors are open. The item's own open state does not matter, and it may
    // still be scrolled out of the window.
    bool IsShown(const TreeNode* n) const
    {
        for (const TreeNode* p = n->parent; p; p = p->parent)
            if (!(p->state & TVIS_EXPANDED))
                return false;
        return true;
    }

    // Walks depth first, an item before its children, so an item's position in out is its row
    // number. Closed branches add just their own row.
    void Visible(std::vector<TreeNode*>& out, const std::vector<TreeNode*>& level) const
    {
        for (TreeNode* n : level) {
            out.push_back(n);
            if ((n->state & TVIS_EXPANDED) && !n->children.empty())
                Visible(out, n->children);
        }
    }

    // Built anew on each call, in time that grows with the open part of the tree. The row numbers
    // hold until an item is added, removed, opened or closed.
    std::vector<TreeNode*> VisibleRows() const
    {
        std::vector<TreeNode*> rows;
        Visible(rows, m_roots);
        return rows;
    }

    // The taller of font and icon plus 2 pixels: a 13 pixel font with 16 pixel icons gives rows of
    // 18. Painting, hit testing and scrolling all take the height from here and so stay in step.
    int RowHeight() const
    {
        int cx = 0, cy = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &cx, &cy);
        return std::max(QFontMetrics(VlQFontOf(m_font)).height(), cy) + 2;
    }

    int ImageWidth() const
    {
        int cx = 0, cy = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &cx, &cy);
        return cx;
    }

    // Where an item's parts start: its level's indent (one more with lines or buttons at the root).
    int ItemLeft(const TreeNode* n) const
    {
        // With an indent of 19, a child of a root item starts at 19, or at 38 with
        // TVS_LINESATROOT, which leaves a column for the buttons of the root items.
        int depth = Level(n);
        if (Style() & (TVS_LINESATROOT))
            ++depth;
        return depth * m_indent;
    }

    // Returns -1 for an item inside a closed branch, as it has no row.
    int RowOf(const TreeNode* n) const
    {
        const std::vector<TreeNode*> rows = VisibleRows();
        const auto it = std::find(rows.begin(), rows.end(), n);
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }

    // Takes a row of the whole tree: with m_top 5 and rows of 18, row 7 lies at y 36. Rows above
    // m_top get a negative y.
    QRect LabelRect(const TreeNode* n, int row) const
    {
        const QFontMetrics fm(VlQFontOf(m_font));
        int x = ItemLeft(n);
        if (m_images)
            x += ImageWidth() + 2;
        const int y = (row - m_top) * RowHeight();
        return QRect(x, y, fm.horizontalAdvance(ToQ(n->text)) + 2 * kLabelPadding, RowHeight());
    }

    // Centres the button in the indent column just left of the item. With an indent of 19 the
    // column has 5 pixels before and after the 9 of the button.
    QRect ButtonRect(const TreeNode* n, int row) const
    {
        const int left = ItemLeft(n) - m_indent;
        const int y = (row - m_top) * RowHeight();
        return QRect(left + (m_indent - kButtonSize) / 2, y + (RowHeight() - kButtonSize) / 2, kButtonSize,
                     kButtonSize);
    }

    // The item as it is dragged: its icon and its label on the window colour, in an image
    // list of its own (the caller destroys it). The window colour is the mask colour, so
    // only the icon's and the text's pixels show over the drop target.
    HIMAGELIST MakeDragImage(const TreeNode* n) const
    {
        const QFont font = VlQFontOf(m_font);
        const QFontMetrics fm(font);
        const int imageWidth = m_images ? ImageWidth() + 2 : 0;
        // With 16 pixel icons and a 40 pixel text the picture is 18 + 40 + 4 = 62 wide, and the
        // text starts at 20.
        const int w = imageWidth + fm.horizontalAdvance(ToQ(n->text)) + 2 * kLabelPadding;
        const int h = RowHeight();
        HBITMAP bitmap = vl::gdi::CreateBitmapObject(w, h, 32);
        vl::gdi::Bitmap* pixels = bitmap ? vl::gdi::AsBitmap(bitmap) : nullptr;
        if (!pixels)
            return nullptr;
        const COLORREF back = GetSysColor(COLOR_WINDOW);
        QImage& image = pixels->BeginDraw();
        image.fill(ToQColor(back));
        {
            // The inner block ends the painter before EndDraw and before the image list reads the
            // bitmap; a QPainter finishes its work when it is destroyed.
            QPainter p(&image);
            p.setFont(font);
            CDC dc;
            // Gives the image list functions a device context that paints through the same
            // painter. It is detached again while the painter still exists.
            VlAttachPainter(dc, &p, &image, 96);
            if (m_images) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(m_images, &cx, &cy);
                ImageList_Draw(m_images, n->image, dc.GetSafeHdc(), 0, (h - cy) / 2, ILD_TRANSPARENT);
            }
            VlDetachPainter(dc);
            p.setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
            p.drawText(QRect(imageWidth + kLabelPadding, 0, w - imageWidth - kLabelPadding, h),
                       Qt::AlignLeft | Qt::AlignVCenter, ToQ(n->text));
        }
        pixels->EndDraw();
        // ILC_MASK gives the list the mask in which ImageList_AddMasked marks the pixels of the
        // window colour as see-through.
        HIMAGELIST list = ImageList_Create(w, h, ILC_COLOR32 | ILC_MASK, 1, 1);
        // A negative index means the picture was not added. The empty list is destroyed, so the
        // caller gets either a usable list or null.
        if (list && ImageList_AddMasked(list, bitmap, back) < 0) {
            ImageList_Destroy(list);
            list = nullptr;
        }
        DeleteObject(bitmap);
        return list;
    }

    // An item at the root has a button only with TVS_LINESATROOT. Without that style it starts at
    // x 0, and its button would fall left of the window.
    bool HasButton(const TreeNode* n) const
    {
        if (!HasKids(n) || !(Style() & TVS_HASBUTTONS))
            return false;
        return n->parent || (Style() & TVS_LINESATROOT);
    }

    // Finds the item by y alone, so a point right of the label or in the indent still gives the
    // row's item; the flags tell the parts apart. Null means above the rows or below the last one.
    TreeNode* HitTest(QPoint p, UINT* flags) const
    {
        const std::vector<TreeNode*> rows = VisibleRows();
        // With m_top 5 and rows of 18, y 40 gives row 5 + 2 = 7. A negative y is caught apart,
        // since integer division would round -5 / 18 to 0 and hit the first row.
        const int row = p.y() < 0 ? -1 : m_top + p.y() / std::max(1, RowHeight());
        if (p.y() < 0 || row >= static_cast<int>(rows.size())) {
            if (flags)
                *flags = row >= static_cast<int>(rows.size()) ? TVHT_BELOW : TVHT_NOWHERE;
            return nullptr;
        }
        TreeNode* n = rows[static_cast<std::size_t>(row)];
        if (flags) {
            // QRect::right() is the last pixel inside the rectangle, so the label test below uses
            // <= and not <.
            const QRect label = LabelRect(n, row);
            // The button takes clicks up to 2 pixels outside its edge, 13 by 13 in all. It must be
            // tested before the indent, because it lies inside the indent's x range.
            if (HasButton(n) && ButtonRect(n, row).adjusted(-2, -2, 2, 2).contains(p))
                *flags = TVHT_ONITEMBUTTON;
            else if (p.x() < ItemLeft(n))
                *flags = TVHT_ONITEMINDENT;
            else if (p.x() < label.left())
                *flags = TVHT_ONITEMICON;
            else if (p.x() <= label.right())
                *flags = TVHT_ONITEMLABEL;
            else
                *flags = TVHT_ONITEMRIGHT;
        }
        return n;
    }

    // Sends a tree notification and waits for the parent's answer. Callers take a non-zero answer
    // to the "-ING" codes as a refusal; without a parent the answer is 0, so nothing is refused.
    LRESULT Notify(UINT code, UINT action, TreeNode* oldItem, TreeNode* newItem)
    {
        CWnd* wnd = CWnd::FromHandle(m_hWnd);
        CWnd* parent = wnd ? wnd->GetParent() : nullptr;
        if (!parent)
            return 0;
        NMTREEVIEW nm{};
        nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(wnd->GetDlgCtrlID()), code};
        nm.action = action;
        // A null item leaves its part of the record zeroed, mask included. The text is not sent:
        // the mask has no TVIF_TEXT, and a handler that needs it asks with the handle.
        auto fill = [](TVITEM& item, TreeNode* n) {
            if (!n)
                return;
            item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            item.hItem = HandleOf(n);
            item.state = n->state;
            item.stateMask = 0xFFFF;
            item.lParam = n->param;
            item.iImage = n->image;
            item.iSelectedImage = n->selectedImage;
        };
        fill(nm.itemOld, oldItem);
        fill(nm.itemNew, newItem);
        return parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    // For codes that carry no item, such as NM_CLICK: just the header goes out and the answer is
    // dropped.
    void NotifySimple(UINT code)
    {
        CWnd* wnd = CWnd::FromHandle(m_hWnd);
        CWnd* parent = wnd ? wnd->GetParent() : nullptr;
        if (!parent)
            return;
        NMHDR nm{m_hWnd, static_cast<UINT_PTR>(wnd->GetDlgCtrlID()), code};
        parent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    // Asks the parent, selects and tells it. FALSE when the parent kept the old selection.
    bool Select(TreeNode* n, UINT action)
    {
        // Selecting the present selection again succeeds without a notification. A null n clears
        // the selection.
        if (n == m_selected)
            return true;
        // The parent's handler may destroy this window and the widget with it, so the handle is
        // kept in a local that can be tested without touching members.
        HWND self = m_hWnd;
        TreeNode* old = m_selected;
        // Asked before anything is changed, so a refusal leaves the old selection fully in place.
        if (Notify(TVN_SELCHANGING, action, old, n) != 0 || !IsWindow(self))
            return false;
        if (old)
            old->state &= ~TVIS_SELECTED;
        m_selected = n;
        if (n) {
            n->state |= TVIS_SELECTED;
            // Opens the closed ancestors, innermost first. Each one asks the parent in its own
            // right; if one stays closed the item has no row, and ScrollTo leaves the view alone.
            for (TreeNode* p = n->parent; p; p = p->parent)
                if (!(p->state & TVIS_EXPANDED))
                    Expand(p, TVE_EXPAND, action);
            ScrollTo(n);
        }
        update();
        // Sent last, so a handler that queries the tree finds the new selection, the opened
        // branches and the scroll position in place.
        Notify(TVN_SELCHANGED, action, old, n);
        return true;
    }

    // Opens, closes or toggles a branch. An item already in the wanted state gives true without
    // notifications; one with no children and no promise of them gives false. The action is passed
    // on to Select for the case where closing moves the selection.
    bool Expand(TreeNode* n, UINT code, UINT action)
    {
        const bool open = (n->state & TVIS_EXPANDED) != 0;
        bool want = open;
        // Just the two low bits choose the action. Further flags in the code have no effect, and a
        // code with neither bit set fails.
        switch (code & 0x3) {
        case TVE_EXPAND: want = true; break;
        case TVE_COLLAPSE: want = false; break;
        case TVE_TOGGLE: want = !open; break;
        default: return false;
        }
        if (want == open)
            return true;
        if (!HasKids(n))
            return false;
        HWND self = m_hWnd;
        // The parent may add the children while it handles this, which is why the test for an
        // empty list comes after the call and not before it.
        if (Notify(TVN_ITEMEXPANDING, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n) != 0 || !IsWindow(self))
            return false;
        if (Find(HandleOf(n)) != n)
            return false;
        // A promise of children that the owner did not keep goes, with the button.
        if (want && n->children.empty()) {
            n->childrenPromised = false;
            update();
            return false;
        }
        if (want) {
            n->state |= TVIS_EXPANDED;
        } else {
            n->state &= ~TVIS_EXPANDED;
            // A selection inside the closed branch moves up to the branch.
            for (TreeNode* p = m_selected ? m_selected->parent : nullptr; p; p = p->parent)
                if (p == n) {
                    // The open bit is already cleared here, and Select opens ancestors from the
                    // parent of n upwards, so it does not open n again. The parent may refuse this
                    // change like another one, and the selection then stays where it was.
                    Select(n, action);
                    break;
                }
        }
        // Closing a branch can leave fewer rows than m_top needs, and both directions change the
        // range of the bar.
        ClampTop();
        update();
        Notify(TVN_ITEMEXPANDED, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n);
        return true;
    }

    // Counts whole rows: a height of 100 with rows of 18 gives 5. At least 1, so that paging moves
    // on even in a very low window.
    int PageRows() const { return std::max(1, height() / std::max(1, RowHeight())); }

    void ClampTop()
    {
        const int rows = static_cast<int>(VisibleRows().size());
        // Keeps the last page full: 20 rows with 5 to a page hold m_top to at most 15. When the
        // rows fit, the limit is negative and the outer max makes it 0.
        m_top = std::max(0, std::min(m_top, rows - PageRows()));
        SyncBar();
    }

    // Scrolls as little as needed. With 5 rows to a page and m_top 0, row 7 makes m_top 3, so that
    // it becomes the last full row; a row already in view moves nothing.
    void ScrollTo(const TreeNode* n)
    {
        const int row = RowOf(n);
        if (row < 0)
            return;
        if (row < m_top)
            m_top = row;
        else if (row >= m_top + PageRows())
            m_top = row - PageRows() + 1;
        SyncBar();
        update();
    }

    // Frees an item and its whole branch, children first. It neither notifies nor takes the item
    // out of its sibling list; Delete has done that before.
    void Erase(TreeNode* n)
    {
        for (TreeNode* c : std::vector<TreeNode*>(n->children))
            Erase(c);
        if (m_selected == n)
            m_selected = nullptr;
        m_nodes.erase(n->id);
    }

    void Delete(TreeNode* n)
    {
        const bool hadSelection = m_selected != nullptr;
        std::vector<TreeNode*>& siblings = SiblingsOf(n->parent);
        // Unlinked before it is freed, so that the list does not hold a pointer to a destroyed
        // item.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), n), siblings.end());
        // A parent that lost its last child counts as closed again. Children added later then stay
        // hidden until it is opened, and opening it asks the parent window again.
        if (n->parent && n->parent->children.empty())
            n->parent->state &= ~TVIS_EXPANDED;
        Erase(n);
        // The old item is already gone, so neither item is named. Sent just when the selection was
        // inside the deleted branch.
        if (hadSelection && !m_selected)
            Notify(TVN_SELCHANGED, TVC_UNKNOWN, nullptr, nullptr);
        ClampTop();
        update();
    }

    // Adds an item and gives it back, or null when hParent is neither null, TVI_ROOT nor an item
    // of this tree.
    TreeNode* Insert(const TVINSERTSTRUCT& in)
    {
        TreeNode* parent = nullptr;
        if (in.hParent && in.hParent != TVI_ROOT) {
            parent = Find(in.hParent);
            if (!parent)
                return nullptr;
        }
        std::vector<TreeNode*>& siblings = SiblingsOf(parent);
        // The end of the list is the default; it serves TVI_LAST, a null hInsertAfter and an item
        // that is not a child of this parent.
        std::size_t at = siblings.size();
        CString text = (in.item.mask & TVIF_TEXT) && in.item.pszText ? in.item.pszText : "";
        if (in.hInsertAfter == TVI_FIRST) {
            at = 0;
        } else if (in.hInsertAfter == TVI_SORT) {
            at = 0;
            // Expects the siblings to be in order already. Case is ignored and equal texts keep
            // their order of insertion: "b" put into a, B, c goes to index 2, after B.
            while (at < siblings.size() && siblings[at]->text.CompareNoCase(text) <= 0)
                ++at;
        } else if (in.hInsertAfter && in.hInsertAfter != TVI_LAST) {
            TreeNode* after = Find(in.hInsertAfter);
            const auto it = std::find(siblings.begin(), siblings.end(), after);
            if (it != siblings.end())
                at = static_cast<std::size_t>(it - siblings.begin()) + 1;
        }
        auto node = std::make_unique<TreeNode>();
        node->id = m_nextId++;
        node->parent = parent;
        node->text = text;
        if (in.item.mask & TVIF_IMAGE)
            node->image = in.item.iImage;
        if (in.item.mask & TVIF_SELECTEDIMAGE)
            node->selectedImage = in.item.iSelectedImage;
        if (in.item.mask & TVIF_PARAM)
            node->param = in.item.lParam;
        // The selected bit is dropped, since an item is selected through Select, which also clears
        // the old one and notifies. An expanded bit is kept, so children added later show at once.
        if (in.item.mask & TVIF_STATE)
            node->state = in.item.state & in.item.stateMask & ~TVIS_SELECTED;
        if (in.item.mask & TVIF_CHILDREN)
            node->childrenPromised = in.item.cChildren != 0;
        // Taken before the move into m_nodes, which leaves node empty.
        TreeNode* raw = node.get();
        m_nodes.emplace(raw->id, std::move(node));
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), raw);
        if (!m_syncPending) {
            // Many items come in a row while a folder is filled: the bar follows once.
            m_syncPending = true;
            // Runs when control returns to the event loop. With this widget as the context, Qt
            // drops the call if the widget is destroyed first.
            QMetaObject::invokeMethod(this, [this] {
                m_syncPending = false;
                SyncBar();
            }, Qt::QueuedConnection);
        }
        update();
        return raw;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A new height changes the page size. A taller window may have to move m_top back so that
        // the last page stays full.
        ClampTop();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), ToQColor(GetSysColor(COLOR_WINDOW)));
        p.setFont(VlQFontOf(m_font));
        CDC dc;
        // Lets ImageList_Draw paint through this painter; it must be detached before p is
        // destroyed at the end of the function.
        VlAttachPainter(dc, &p, this, 96);
        const std::vector<TreeNode*> rows = VisibleRows();
        const int h = RowHeight();
        // Chooses the highlight colours for the selected label; otherwise it is drawn on the
        // button face colour, so the selection can still be seen.
        const bool showSelection = hasFocus() || (Style() & TVS_SHOWSELALWAYS);
        const QColor text = isEnabled() ? ToQColor(GetSysColor(COLOR_WINDOWTEXT))
                                        : pal.color(QPalette::Disabled, QPalette::Text);
        // Starts at the first row shown and stops below the lower edge, so the last row may be cut
        // off. Scrolled-out rows cost no drawing.
        for (int row = m_top; row < static_cast<int>(rows.size()); ++row) {
            const int y = (row - m_top) * h;
            if (y > height())
                break;
            TreeNode* n = rows[static_cast<std::size_t>(row)];
            if (HasButton(n)) {
                const QRect b = ButtonRect(n, row);
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.fillRect(b, ToQColor(GetSysColor(COLOR_WINDOW)));
                // QPainter::drawRect outlines one pixel more than the width and height it is
                // given, so one is taken off to keep the frame inside the button.
                p.drawRect(b.adjusted(0, 0, -1, -1));
                p.setPen(text);
                const int cy = b.top() + b.height() / 2;
                p.drawLine(b.left() + 2, cy, b.right() - 2, cy);
                // The upright stroke makes the minus a plus while the branch is closed.
                if (!(n->state & TVIS_EXPANDED)) {
                    const int cx = b.left() + b.width() / 2;
                    p.drawLine(cx, b.top() + 2, cx, b.bottom() - 2);
                }
            }
            if (m_images) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(m_images, &cx, &cy);
                // The selected item shows its second image, whether or not the tree has the focus.
                const int image = n == m_selected ? n->selectedImage : n->image;
                ImageList_Draw(m_images, image, dc.GetSafeHdc(), ItemLeft(n), y + (h - cy) / 2, ILD_TRANSPARENT);
            }
            const QRect label = LabelRect(n, row);
            const bool selected = n == m_selected;
            if (selected && showSelection) {
                p.fillRect(label, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
                p.setPen(ToQColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
            } else if (selected) {
                p.fillRect(label, ToQColor(GetSysColor(COLOR_BTNFACE)));
                p.setPen(text);
            } else {
                p.setPen(text);
            }
            // Set afresh for each row, because bold is a state of the single item and must not
            // carry over to the next.
            QFont f = VlQFontOf(m_font);
            f.setBold((n->state & TVIS_BOLD) != 0);
            p.setFont(f);
            p.drawText(label.adjusted(kLabelPadding, 0, -kLabelPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       ToQ(n->text));
            if (selected && hasFocus()) {
                p.setPen(QPen(text, 1, Qt::DotLine));
                p.drawRect(label.adjusted(0, 0, -1, -1));
            }
        }
        VlDetachPainter(dc);
    }

private:
    // The handle and not a CWnd pointer: the window object is looked up at each use and may be
    // gone.
    HWND m_hWnd;
};

// Null when the window has no control frame yet or its inner widget is not a tree; callers must
// test for it.
VlTreeFace* FaceOf(CWnd* pWnd)
{
    auto* frame = VlControlFrameOf(pWnd->GetSafeHwnd());
    return frame ? dynamic_cast<VlTreeFace*>(frame->Inner()) : nullptr;
}

// Copies the fields named in the mask and leaves the others as they are. A null text with
// TVIF_TEXT set empties the label.
void CopyItemIn(TreeNode& n, const TVITEM& in)
{
    if (in.mask & TVIF_TEXT)
        n.text = in.pszText ? in.pszText : "";
    if (in.mask & TVIF_IMAGE)
        n.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        n.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        n.param = in.lParam;
    if (in.mask & TVIF_CHILDREN)
        n.childrenPromised = in.cChildren != 0;
    if (in.mask & TVIF_STATE) {
        // The selection is the control's own; it is changed only by selecting.
        const UINT mask = in.stateMask & ~TVIS_SELECTED;
        // Bits outside the mask keep their value: state 0x20 with mask 0x10 and new state 0x10
        // gives 0x30.
        n.state = (n.state & ~mask) | (in.state & mask);
    }
}

// The window class behind WC_TREEVIEW. One object serves the tree windows and keeps no state; what
// belongs to a window is in its VlTreeFace.
class TreeClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT&, QWidget* parent) override
    {
        auto* frame = new VlControlFrame(pWnd->GetSafeHwnd(), parent);
        // The frame is the Qt parent of the face and so deletes it.
        auto* face = new VlTreeFace(pWnd->GetSafeHwnd(), frame);
        face->setFocusPolicy(Qt::StrongFocus);
        frame->SetInner(face);
        return frame;
    }

    // Carries out the tree's messages. True means handled, with the answer in result; false leaves
    // the message to the caller, which also happens while the window has no face.
    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        VlTreeFace* t = FaceOf(pWnd);
        if (!t)
            return false;
        // The answer for the branches below that return without setting one, such as an unknown
        // item in TVM_ENSUREVISIBLE.
        result = 0;
        switch (message) {
        case WM_SETFONT:
            t->m_font = reinterpret_cast<CFont*>(wParam);
            pWnd->GetImpl()->m_font = t->m_font;
            t->update();
            return true;
        case WM_GETFONT: result = reinterpret_cast<LRESULT>(t->m_font); return true;
        // In a dialog, this keeps the arrow keys and characters for the tree instead of the
        // dialog's own navigation.
        case WM_GETDLGCODE: result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
        case TVM_INSERTITEM: {
            const auto* in = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
            result = reinterpret_cast<LRESULT>(in ? HandleOf(t->Insert(*in)) : nullptr);
            return true;
        }
        case TVM_DELETEITEM: {
            const auto h = reinterpret_cast<HTREEITEM>(lParam);
            // A null handle empties the tree just as TVI_ROOT does, so a caller that means one
            // item must not pass a null handle.
            if (h == TVI_ROOT || h == nullptr) {
                const bool hadSelection = t->m_selected != nullptr;
                t->m_roots.clear();
                t->m_nodes.clear();
                t->m_selected = nullptr;
                t->m_top = 0;
                t->ClampTop();
                t->update();
                // Sent once the tree is empty and reset, so a handler that queries it finds no
                // items and no selection.
                if (hadSelection)
                    t->Notify(TVN_SELCHANGED, TVC_UNKNOWN, nullptr, nullptr);
                result = TRUE;
                return true;
            }
            TreeNode* n = t->Find(h);
            if (n)
                t->Delete(n);
            result = n != nullptr;
            return true;
        }
        case TVM_EXPAND: {
            TreeNode* n = t->Find(reinterpret_cast<HTREEITEM>(lParam));
            result = n && t->Expand(n, static_cast<UINT>(wParam), TVC_UNKNOWN);
            return true;
        }
        case TVM_GETCOUNT: result = static_cast<LRESULT>(t->m_nodes.size()); return true;
        case TVM_GETINDENT: result = t->m_indent; return true;
        case TVM_SETINDENT:
            // At least 13 pixels, the button's 9 and the 2 on each side that still take clicks, so
            // that a button's hit area fits into its column.
            t->m_indent = std::max(static_cast<int>(wParam), kButtonSize + 4);
            t->update();
            return true;
        case TVM_GETIMAGELIST: result = wParam == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(t->m_images) : 0; return true;
        case TVM_SETIMAGELIST:
            if (wParam != TVSIL_NORMAL)
                return true;
            // The answer is the list used before. Neither list is destroyed here; they stay with
            // the caller.
            result = reinterpret_cast<LRESULT>(t->m_images);
            t->m_images = reinterpret_cast<HIMAGELIST>(lParam);
            t->update();
            return true;
        case TVM_GETNEXTITEM: {
            TreeNode* n = t->Find(reinterpret_cast<HTREEITEM>(lParam));
            TreeNode* answer = nullptr;
            switch (wParam) {
            case TVGN_ROOT: answer = t->m_roots.empty() ? nullptr : t->m_roots.front(); break;
            case TVGN_CARET: answer = t->m_selected; break;
            case TVGN_FIRSTVISIBLE: {
                const std::vector<TreeNode*> rows = t->VisibleRows();
                answer = t->m_top < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(t->m_top)] : nullptr;
                break;
            }
            case TVGN_NEXT:
            case TVGN_PREVIOUS:
                if (n) {
                    // An item is in the list of its own parent, so the search finds it and
                    // stepping from it stays within bounds. The ends of the list answer null.
                    const std::vector<TreeNode*>& s = t->SiblingsOf(n->parent);
                    const auto it = std::find(s.begin(), s.end(), n);
                    if (wParam == TVGN_NEXT && it + 1 < s.end())
                        answer = *(it + 1);
                    if (wParam == TVGN_PREVIOUS && it != s.begin())
                        answer = *(it - 1);
                }
                break;
            case TVGN_PARENT: answer = n ? n->parent : nullptr; break;
            case TVGN_CHILD:
                // A null handle or TVI_ROOT asks for the first item at the root; another handle
                // that is not found gives null.
                if (n)
                    answer = n->children.empty() ? nullptr : n->children.front();
                else if (lParam == 0 || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT)
                    answer = t->m_roots.empty() ? nullptr : t->m_roots.front();
                break;
            case TVGN_NEXTVISIBLE:
            case TVGN_PREVIOUSVISIBLE:
                // Visible means that the ancestors are open, not that the row is inside the
                // window. An item in a closed branch has no neighbours here.
                if (n && t->IsShown(n)) {
                    const std::vector<TreeNode*> rows = t->VisibleRows();
                    const auto it = std::find(rows.begin(), rows.end(), n);
                    if (wParam == TVGN_NEXTVISIBLE && it + 1 < rows.end())
                        answer = *(it + 1);
                    if (wParam == TVGN_PREVIOUSVISIBLE && it != rows.begin())
                        answer = *(it - 1);
                }
                break;
            default: break;
            }
            result = reinterpret_cast<LRESULT>(HandleOf(answer));
            return true;
        }
        case TVM_SELECTITEM: {
            const auto h = reinterpret_cast<HTREEITEM>(lParam);
            TreeNode* n = h ? t->Find(h) : nullptr;
            // A null handle clears the selection, but a handle that is not found does nothing and
            // answers 0, so a stale one cannot clear it by accident.
            if (wParam == TVGN_CARET && (n || !h))
                result = t->Select(n, TVC_UNKNOWN);
            else if (wParam == TVGN_FIRSTVISIBLE && n) {
                const int row = t->RowOf(n);
                if (row >= 0) {
                    t->m_top = row;
                    // An item near the end does not reach the top: with 20 rows and 5 to a page,
                    // row 18 gives m_top 15, and the item is shown fourth.
                    t->ClampTop();
                    t->update();
                }
                result = row >= 0;
            }
            return true;
        }
        case TVM_GETITEM: {
            auto* out = reinterpret_cast<TVITEM*>(lParam);
            TreeNode* n = out ? t->Find(out->hItem) : nullptr;
            if (!n) {
                result = FALSE;
                return true;
            }
            if ((out->mask & TVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
                // One place is kept for the terminator: a buffer of 8 takes at most 7 characters,
                // and a longer text is cut without notice.
                const int count = std::min(n->text.GetLength(), out->cchTextMax - 1);
                std::memcpy(out->pszText, n->text.GetString(), static_cast<std::size_t>(count));
                out->pszText[count] = 0;
            }
            if (out->mask & TVIF_IMAGE)
                out->iImage = n->image;
            if (out->mask & TVIF_SELECTEDIMAGE)
                out->iSelectedImage = n->selectedImage;
            if (out->mask & TVIF_PARAM)
                out->lParam = n->param;
            if (out->mask & TVIF_STATE)
                out->state = n->state & out->stateMask;
            if (out->mask & TVIF_CHILDREN)
                out->cChildren = HasKids(n) ? 1 : 0;
            result = TRUE;
            return true;
        }
        case TVM_SETITEM: {
            const auto* in = reinterpret_cast<const TVITEM*>(lParam);
            TreeNode* n = in ? t->Find(in->hItem) : nullptr;
            if (n) {
                CopyItemIn(*n, *in);
                t->update();
            }
            result = n != nullptr;
            return true;
        }
        case TVM_GETVISIBLECOUNT: result = t->PageRows(); return true;
        case TVM_CREATEDRAGIMAGE: {
            TreeNode* n = t->Find(reinterpret_cast<HTREEITEM>(lParam));
            result = reinterpret_cast<LRESULT>(n ? t->MakeDragImage(n) : nullptr);
            return true;
        }
        case TVM_HITTEST: {
            auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
            if (info) {
                info->hItem = HandleOf(t->HitTest(QPoint(info->pt.x, info->pt.y), &info->flags));
                result = reinterpret_cast<LRESULT>(info->hItem);
            }
            return true;
        }
        case TVM_ENSUREVISIBLE: {
            TreeNode* n = t->Find(reinterpret_cast<HTREEITEM>(lParam));
            if (!n)
                return true;
            std::vector<TreeNode*> chain;
            for (TreeNode* p = n->parent; p; p = p->parent)
                chain.push_back(p);
            // The chain was gathered from the item upwards and is walked backwards, so the
            // outermost branch opens first and each one has its row when its turn comes.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                if (!((*it)->state & TVIS_EXPANDED))
                    t->Expand(*it, TVE_EXPAND, TVC_UNKNOWN);
            t->ScrollTo(n);
            result = TRUE;
            return true;
        }
        case TVM_GETITEMRECT: {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            // The item's handle arrives in the rectangle, as callers put it there.
            TreeNode* n = rc ? t->Find(*reinterpret_cast<HTREEITEM*>(rc)) : nullptr;
            const int row = n ? t->RowOf(n) : -1;
            if (row < 0) {
                result = FALSE;
                return true;
            }
            // An item inside a closed branch was turned away above. One that is merely scrolled
            // out still gets a rectangle, lying above or below the window.
            const QRect label = t->LabelRect(n, row);
            // A non-zero wParam asks for the label alone, otherwise the row over the full width. A
            // RECT's right and bottom lie one past the last pixel, hence left plus width and not
            // QRect::right().
            if (wParam)
                *rc = RECT{label.left(), label.top(), label.left() + label.width(), label.top() + label.height()};
            else
                *rc = RECT{0, label.top(), t->width(), label.top() + label.height()};
            result = TRUE;
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const CPoint pt(lParam);
            UINT flags = 0;
            TreeNode* n = t->HitTest(QPoint(pt.x, pt.y), &flags);
            // Handlers called below may destroy the window; the handle tells whether it is still
            // there to take the focus.
            HWND self = pWnd->GetSafeHwnd();
            // A click on the button opens or closes the branch and leaves the selection as it is,
            // unless closing has to move it. A click in the indent beside it just sets the focus.
            if (n && flags == TVHT_ONITEMBUTTON) {
                t->Expand(n, TVE_TOGGLE, TVC_BYMOUSE);
            } else if (n && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))) {
                t->Select(n, TVC_BYMOUSE);
                if (message == WM_LBUTTONDBLCLK && IsWindow(self) && t->Find(HandleOf(n)) == n) {
                    t->NotifySimple(NM_DBLCLK);
                    if (IsWindow(self) && t->Find(HandleOf(n)) == n)
                        t->Expand(n, TVE_TOGGLE, TVC_BYMOUSE);
                }
            }
            if (IsWindow(self))
                pWnd->SetFocus();
            return true;
        }
        // Sent on each release of the button, also over empty space; a handler finds the item with
        // a hit test.
        case WM_LBUTTONUP: t->NotifySimple(NM_CLICK); return true;
        case WM_MOUSEWHEEL: {
            const int delta = static_cast<short>(HIWORD(wParam));
            // One wheel notch is 120, so it moves 3 rows. Turning away from the user is positive
            // and lowers m_top; ClampTop then stops it at both ends.
            t->m_top -= delta / 40;
            t->ClampTop();
            t->update();
            return true;
        }
        case WM_KEYDOWN: {
            // One key leads to at most one Select or Expand, so this list is not used again after
            // it may have become out of date.
            const std::vector<TreeNode*> rows = t->VisibleRows();
            TreeNode* s = t->m_selected;
            const auto it = s ? std::find(rows.begin(), rows.end(), s) : rows.end();
            // An index outside the rows does nothing, so Up on the first row, Down on the last and
            // keys in an empty tree need no tests of their own.
            auto selectRow = [&](std::ptrdiff_t index) {
                if (index >= 0 && index < static_cast<std::ptrdiff_t>(rows.size()))
                    t->Select(rows[static_cast<std::size_t>(index)], TVC_BYKEYBOARD);
            };
            // -1 without a selection and also when the selection has no row. Up and Down then both
            // go to the first row, Down because -1 + 1 is 0.
            const std::ptrdiff_t at = it == rows.end() ? -1 : it - rows.begin();
            switch (wParam) {
            case VK_UP: selectRow(at < 0 ? 0 : at - 1); break;
            case VK_DOWN: selectRow(at + 1); break;
            case VK_HOME: selectRow(0); break;
            case VK_END: selectRow(static_cast<std::ptrdiff_t>(rows.size()) - 1); break;
            case VK_PRIOR: selectRow(std::max<std::ptrdiff_t>(0, at - t->PageRows())); break;
            case VK_NEXT:
                // Stops at the last row: from row 17 of 20 with 5 to a page it goes to 19 and not
                // to 22.
                selectRow(std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(rows.size()) - 1, at + t->PageRows()));
                break;
            case VK_LEFT:
                // The first press closes an open branch, the next one goes to the parent. On a
                // closed or childless item the step to the parent comes at once.
                if (s && (s->state & TVIS_EXPANDED))
                    t->Expand(s, TVE_COLLAPSE, TVC_BYKEYBOARD);
                else if (s && s->parent)
                    t->Select(s->parent, TVC_BYKEYBOARD);
                break;
            case VK_RIGHT:
                // The reverse of Left: it opens a closed branch first and then steps to its first
                // child. A promise of children is enough to try opening.
                if (s && HasKids(s) && !(s->state & TVIS_EXPANDED))
                    t->Expand(s, TVE_EXPAND, TVC_BYKEYBOARD);
                else if (s && !s->children.empty())
                    t->Select(s->children.front(), TVC_BYKEYBOARD);
                break;
            case VK_ADD:
                if (s)
                    t->Expand(s, TVE_EXPAND, TVC_BYKEYBOARD);
                break;
            case VK_SUBTRACT:
                if (s)
                    t->Expand(s, TVE_COLLAPSE, TVC_BYKEYBOARD);
                break;
            default: break;
            }
            // Keys without an action here count as handled too.
            return true;
        }
        case WM_SETFOCUS:
        // The colour of the selection and the dotted frame depend on the focus. False lets the
        // usual focus handling go on.
        case WM_KILLFOCUS: t->update(); return false;
        default: return false;
        }
    }
};

// Must stand before g_treeRegistered: objects of one source file are constructed in order, and
// registration passes this one's address.
TreeClass g_treeClass;
// Registers the class during static initialisation, before a tree can be created from main; the
// comma expression just yields a value for the constant.
const bool g_treeRegistered = (VlRegisterWindowClass(WC_TREEVIEW, &g_treeClass), true);

// Lets the const methods send messages, as SendMessage is not const. The messages sent through it
// are queries.
LRESULT Send(const CTreeCtrl* c, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CTreeCtrl*>(c)->SendMessage(message, wParam, lParam);
}

} // namespace

// ---------------------------------------------------------------- CTreeCtrl

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    (void)g_treeRegistered;
    // The class name WC_TREEVIEW leads to the registered TreeClass, which makes the widget.
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The other forms of InsertItem end here. Null means that the parent was not an item of this tree.
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* pInsert)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pInsert)));
}

// nMask decides which of the arguments count; the others are ignored. The cast is needed because
// TVITEM also serves for reading; Insert copies the text and does not write to it.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT in{};
    in.hParent = hParent;
    in.hInsertAfter = hInsertAfter;
    in.item.mask = nMask;
    in.item.pszText = const_cast<LPSTR>(lpszItem);
    in.item.iImage = nImage;
    in.item.iSelectedImage = nSelectedImage;
    in.item.state = nState;
    in.item.stateMask = nStateMask;
    in.item.lParam = lParam;
    return InsertItem(&in);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

// Deletes the item with its branch. A null handle deletes the whole tree.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

// TRUE also when the branch was already in the wanted state; FALSE when the parent refused or
// there was nothing to open.
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(Send(this, TVM_GETCOUNT)); }

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return reinterpret_cast<HTREEITEM>(Send(this, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

// Null clears the selection. FALSE means an unknown handle or a refusal by the parent through
// TVN_SELCHANGING.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
}

// The caller sets hItem and the mask first, a buffer and its size for the text, and stateMask for
// the state.
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    return static_cast<BOOL>(Send(this, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(pItem)));
}

// Cut at 1023 characters by the local buffer. An unknown handle gives an empty string, the same as
// an item without text.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    char buffer[1024];
    TVITEM item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    return GetItem(&item) ? CString(buffer) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem)
{
    TVITEM item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

// For an unknown handle both references keep the values the caller had in them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEM item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

// 0 can mean an unknown handle as well as an item whose data is 0; GetItem tells the two apart.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEM item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM item{};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = nStateMask;
    return GetItem(&item) ? item.state : 0;
}

// Replaces the bits in nStateMask and no others. TVIS_SELECTED has no effect here; SelectItem
// changes the selection.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEM item{};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

// The message takes the handle in the first bytes of the rectangle and overwrites them with the
// answer. On FALSE the rectangle still holds the handle, so its contents must not be used.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (!lpRect)
        return FALSE;
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return static_cast<BOOL>(Send(this, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}

// Takes a point in client coordinates. Right of a label it still returns the row's item, so
// callers that want the label or icon alone must look at the flags.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    info.pt = pt;
    Send(this, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    if (pFlags)
        *pFlags = info.flags;
    return info.hItem;
}

UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(Send(this, TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent); }

// A null pImageList takes the images away. The former list is returned; a type other than
// TVSIL_NORMAL changes nothing.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    const LRESULT old = SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                                    reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(old));
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    auto list = reinterpret_cast<HIMAGELIST>(SendMessage(TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(hItem)));
    if (!list)
        return nullptr;
    // The new object takes over the list made for this drag, and the caller must delete it.
    auto* image = new CImageList;
    image->Attach(list);
    return image;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType))));
}
