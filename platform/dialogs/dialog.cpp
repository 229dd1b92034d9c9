/*
 * Reads dialog templates from bytes, builds windows from them and runs the dialogs' exchange,
 * commands and keyboard handling. LoadTemplate gets the bytes from memory or from the resources,
 * VlParseDialogTemplate turns them into a VlDialogTemplate, and CreateFromTemplate measures the
 * font, creates the window and its controls and sends WM_INITDIALOG. DoModal wraps those steps in
 * a loop with the owner disabled, and EndDialog supplies the loop's result. Controls made here
 * belong to listed VlControlObject instances, which hand their messages to a program's object once
 * one is attached. Key messages come in through PreTranslateMessage and end in DialogMessage,
 * which shares its tab order and group rules with the focus functions.
 */
#include "platform/dialogs/dialog.h"

#include "platform/windows/app.h"
#include "platform/base/codepage.h"
#include "platform/controls/combobox.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/controls/controls_qt.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/controls/listbox.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/wnd_qt.h"
#include "platform/controls/progress.h"
#include "platform/resources/resources.h"
#include "platform/controls/tabctrl.h"
#include "platform/controls/treeview.h"
#include "platform/controls/updown.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <set>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

void (*g_pfnDialogTextFilter)(CString& text) = nullptr;

// ================================================================ templates

namespace {

// Default decoder for template texts: UTF-16 to UTF-8 to code page 1252. The length is passed
// explicitly because a string view need not end in a zero.
CString CodePageText(std::u16string_view units)
{
    const QString q = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    return CString(vl::Utf8ToCp1252(q.toStdString()).c_str());
}

// Bounds-checked cursor over little-endian template bytes. It doesn't own them, so they must
// outlive it. Each read answers false when too few bytes remain; a longer read may by then have
// consumed its first part, so a caller has to give up on the whole template after a failure.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size, VlTemplateTextDecoder decode = nullptr)
        : m_data(data), m_size(size), m_decode(decode ? decode : CodePageText)
    {
    }
    bool Word(WORD& w)
    {
        if (m_pos + 2 > m_size)
            return false;
        w = static_cast<WORD>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }
    bool Short(short& s)
    {
        WORD w;
        if (!Word(w))
            return false;
        // Reinterprets the 16 bits as signed, so 0xFFFF becomes -1 and a template can place things
        // at negative positions.
        s = static_cast<short>(w);
        return true;
    }
    bool Dword(DWORD& d)
    {
        WORD lo, hi;
        // The low word comes first: the bytes 78 56 34 12 give lo 0x5678 and hi 0x1234, together
        // 0x12345678.
        if (!Word(lo) || !Word(hi))
            return false;
        d = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
        return true;
    }
    bool Byte(BYTE& b)
    {
        if (m_pos + 1 > m_size)
            return false;
        b = m_data[m_pos++];
        return true;
    }
    // A text or an ordinal: 0 (none), 0xFFFF + ordinal, or UTF-16 up to a terminator.
    bool SzOrOrd(CString& text, int& ordinal)
    {
        // Both results are reset first, so empty text with ordinal -1 means that the field was
        // absent. The words FFFF 0065 give ordinal 101, and the words 'O' 'K' 0 give the text OK.
        text.Empty();
        ordinal = -1;
        WORD first;
        if (!Word(first))
            return false;
        if (first == 0)
            return true;
        if (first == 0xFFFF) {
            WORD ord;
            if (!Word(ord))
                return false;
            ordinal = ord;
            return true;
        }
        // The first word has already been consumed and is the first character, so it seeds the
        // text. Data that ends before the zero word is a failure, not a shorter text.
        std::u16string units(1, static_cast<char16_t>(first));
        for (;;) {
            WORD w;
            if (!Word(w))
                return false;
            if (w == 0)
                break;
            units.push_back(static_cast<char16_t>(w));
        }
        text = m_decode(units);
        return true;
    }
    // Rounds the position up to a multiple of four, counted from the start of the template and not
    // from its address in memory: 18 becomes 20, and 20 stays. It may step past the end; the next
    // read then fails its own bounds check.
    void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<std::size_t>(3); }
    bool Skip(std::size_t n)
    {
        if (m_pos + n > m_size)
            return false;
        m_pos += n;
        return true;
    }
    std::size_t Pos() const { return m_pos; }
    const BYTE* Here() const { return m_data + m_pos; }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    VlTemplateTextDecoder m_decode;
};

// The counterpart of Reader: it appends little-endian words to m_out in the layout that the parser
// reads. Alignment works on the size of m_out, so a template has to start at its first byte.
class Writer {
public:
    void Word(WORD w)
    {
        m_out.push_back(static_cast<BYTE>(w & 0xFF));
        m_out.push_back(static_cast<BYTE>(w >> 8));
    }
    void Dword(DWORD d)
    {
        Word(static_cast<WORD>(d & 0xFFFF));
        Word(static_cast<WORD>(d >> 16));
    }
    void Text(const CString& s)
    {
        // Goes from code page 1252 through UTF-8 to UTF-16 units and closes with a zero word. An
        // empty text is that zero word alone, which Reader::SzOrOrd takes as absent.
        const QString q = QString::fromStdString(vl::Cp1252ToUtf8(s.GetString()));
        for (QChar c : q)
            Word(c.unicode());
        Word(0);
    }
    void SzOrOrd(const CString& s, int ordinal)
    {
        // The ordinal wins over the text. The parser fills in a class name beside a known class
        // ordinal, so an item read with ordinal 0x81 and the name EDIT is written back as FFFF
        // 0081 and keeps its form.
        if (ordinal >= 0) {
            Word(0xFFFF);
            Word(static_cast<WORD>(ordinal));
        } else if (s.IsEmpty()) {
            Word(0);
        } else {
            Text(s);
        }
    }
    void AlignDword()
    {
        while (m_out.size() % 4)
            m_out.push_back(0);
    }
    std::vector<BYTE> m_out;
};

} // namespace

// Names the window classes that templates store as ordinals. An unknown ordinal gives null, and
// the parser then leaves the item's class name empty while keeping its ordinal.
const char* VlDialogClassName(int ordinal)
{
    switch (ordinal) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: return nullptr;
    }
}

// Reads the classic and the extended template form into one structure. The result is reset first
// and filled on the way, so after a failure it holds whatever was read until then and shouldn't be
// used. The error text is written on failure only, and a null decoder selects CodePageText.
bool VlParseDialogTemplate(const void* data, std::size_t size, VlDialogTemplate& out, CString* error,
                           VlTemplateTextDecoder decode)
{
    out = VlDialogTemplate();
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (!data)
        return fail("no template");
    Reader r(static_cast<const BYTE*>(data), size, decode);
    WORD w0 = 0, w1 = 0;
    {
        // A second reader looks at the first two words, so that r still stands at the start for
        // whichever header follows.
        Reader peek(static_cast<const BYTE*>(data), size);
        if (!peek.Word(w0) || !peek.Word(w1))
            return fail("the template is cut short in its header");
    }
    WORD count = 0;
    // The words 1 and 0xFFFF mark the extended form. In the classic form the same four bytes are
    // the style: 0x80C800C0 reads as 0x00C0 and 0x80C8, so it is taken as classic.
    out.extended = w0 == 1 && w1 == 0xFFFF;
    if (out.extended) {
        WORD ver, sig;
        if (!r.Word(ver) || !r.Word(sig) || !r.Dword(out.helpId) || !r.Dword(out.exStyle) || !r.Dword(out.style) ||
            !r.Word(count) || !r.Short(out.x) || !r.Short(out.y) || !r.Short(out.cx) || !r.Short(out.cy))
            return fail("the template is cut short in its header");
    } else {
        // The classic header has no help ID and puts the style before the extended style; the
        // extended header has them the other way round. The two reads can't be merged without
        // swapping the fields.
        if (!r.Dword(out.style) || !r.Dword(out.exStyle) || !r.Word(count) || !r.Short(out.x) || !r.Short(out.y) ||
            !r.Short(out.cx) || !r.Short(out.cy))
            return fail("the template is cut short in its header");
    }
    // A caption given as an ordinal has to be consumed to keep the position right, but its number
    // isn't stored in the result; the caption is then empty.
    int captionOrdinal = -1;
    if (!r.SzOrOrd(out.menu, out.menuOrdinal) || !r.SzOrOrd(out.className, out.classOrdinal) ||
        !r.SzOrOrd(out.caption, captionOrdinal))
        return fail("the template's menu, class or caption is cut short");
    // The font block exists only when the style has DS_SETFONT. Reading it without the bit would
    // take the first control's bytes for a font. Weight, italic and character set follow the size
    // in the extended form alone.
    if (out.style & DS_SETFONT) {
        WORD pt;
        if (!r.Word(pt))
            return fail("the template's font is cut short");
        out.pointSize = pt;
        if (out.extended) {
            WORD weight;
            if (!r.Word(weight) || !r.Byte(out.italic) || !r.Byte(out.charset))
                return fail("the template's font is cut short");
            out.weight = weight;
        }
        int ord;
        if (!r.SzOrOrd(out.typeface, ord))
            return fail("the template's font name is cut short");
    }
    for (WORD i = 0; i < count; ++i) {
        // Each control starts on a four-byte boundary, so the padding after the header or after
        // the previous control's data has to be skipped before its first field.
        r.AlignDword();
        VlDialogItem item;
        if (out.extended) {
            if (!r.Dword(item.helpId) || !r.Dword(item.exStyle) || !r.Dword(item.style) || !r.Short(item.x) ||
                !r.Short(item.y) || !r.Short(item.cx) || !r.Short(item.cy) || !r.Dword(item.id))
                return fail("a control of the template is cut short");
        } else {
            WORD id;
            if (!r.Dword(item.style) || !r.Dword(item.exStyle) || !r.Short(item.x) || !r.Short(item.y) ||
                !r.Short(item.cx) || !r.Short(item.cy) || !r.Word(id))
                return fail("a control of the template is cut short");
            // The classic form has 16-bit IDs and the extended one 32-bit IDs. Widening 0xFFFF to
            // 0xFFFFFFFF gives the ID -1 the same value in both.
            item.id = id == 0xFFFF ? 0xFFFFFFFFu : id;
        }
        if (!r.SzOrOrd(item.className, item.classOrdinal) || !r.SzOrOrd(item.text, item.textOrdinal))
            return fail("a control's class or text is cut short");
        // The ordinal stays set beside the name. CreateFromTemplate still tells a template edit by
        // it, and VlBuildDialogTemplate writes it back.
        if (item.className.IsEmpty() && item.classOrdinal >= 0)
            if (const char* name = VlDialogClassName(item.classOrdinal))
                item.className = name;
        WORD extra;
        if (!r.Word(extra))
            return fail("a control's creation data is cut short");
        // The extended form counts the data without its size word; the classic form with.
        std::size_t n = out.extended ? extra : (extra >= 2 ? extra - 2u : 0u);
        if (!out.extended && extra == 1)
            return fail("a control's creation data has an impossible size");
        if (n) {
            // The start is noted before Skip moves on, and the bytes are copied only after Skip
            // has confirmed that all n of them are there.
            const BYTE* p = r.Here();
            if (!r.Skip(n))
                return fail("a control's creation data is cut short");
            item.creationData.assign(p, p + n);
        }
        out.items.push_back(std::move(item));
    }
    return true;
}

// Writes the structure in the form its extended flag asks for. The field order must stay in step
// with VlParseDialogTemplate, since CDialog keeps templates given by pointer as these bytes and
// parses them again later.
std::vector<BYTE> VlBuildDialogTemplate(const VlDialogTemplate& t)
{
    Writer w;
    DWORD style = t.style;
    // A size of zero or more means that a font is present, so the style bit is set to match the
    // font block written below. With the bit already set and a negative size, the block is written
    // with 8 points.
    if (t.pointSize >= 0)
        style |= DS_SETFONT;
    if (t.extended) {
        w.Word(1);
        w.Word(0xFFFF);
        w.Dword(t.helpId);
        w.Dword(t.exStyle);
        w.Dword(style);
    } else {
        w.Dword(style);
        w.Dword(t.exStyle);
    }
    w.Word(static_cast<WORD>(t.items.size()));
    w.Word(static_cast<WORD>(t.x));
    w.Word(static_cast<WORD>(t.y));
    w.Word(static_cast<WORD>(t.cx));
    w.Word(static_cast<WORD>(t.cy));
    w.SzOrOrd(t.menu, t.menuOrdinal);
    w.SzOrOrd(t.className, t.classOrdinal);
    // The caption goes out as text in every case, because the structure has no ordinal for it.
    w.Text(t.caption);
    if (style & DS_SETFONT) {
        w.Word(static_cast<WORD>(t.pointSize < 0 ? 8 : t.pointSize));
        if (t.extended) {
            w.Word(static_cast<WORD>(t.weight));
            w.m_out.push_back(t.italic);
            w.m_out.push_back(t.charset);
        }
        w.Text(t.typeface);
    }
    for (const VlDialogItem& item : t.items) {
        w.AlignDword();
        if (t.extended) {
            w.Dword(item.helpId);
            w.Dword(item.exStyle);
            w.Dword(item.style);
        } else {
            w.Dword(item.style);
            w.Dword(item.exStyle);
        }
        w.Word(static_cast<WORD>(item.x));
        w.Word(static_cast<WORD>(item.y));
        w.Word(static_cast<WORD>(item.cx));
        w.Word(static_cast<WORD>(item.cy));
        if (t.extended)
            w.Dword(item.id);
        else
            w.Word(static_cast<WORD>(item.id));
        w.SzOrOrd(item.className, item.classOrdinal);
        w.SzOrOrd(item.text, item.textOrdinal);
        if (item.creationData.empty()) {
            w.Word(0);
        } else {
            // Mirrors the parser's count: the classic size includes its own two bytes, the
            // extended size does not.
            w.Word(static_cast<WORD>(item.creationData.size() + (t.extended ? 0 : 2)));
            w.m_out.insert(w.m_out.end(), item.creationData.begin(), item.creationData.end());
        }
    }
    return w.m_out;
}

// ================================================================ fonts and units

CFont* VlGetDialogFont()
{
    // Made on first use and shared by all callers, who must not delete it. The size is in tenths
    // of a point, so 80 is 8 points.
    static CFont* font = [] {
        auto* f = new CFont;
        f->CreatePointFont(80, "MS Sans Serif");
        return f;
    }();
    return font;
}

// Gives the average letter width and the line height of the font, from which MapDialogRect
// converts template units.
CSize VlMeasureDialogBaseUnits(CFont* pFont)
{
    VlEnsureGuiEngine();
    const QFontMetrics fm(VlQFontOf(pFont));
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounded to the nearest whole pixel.
    return CSize((width / 26 + 1) / 2, fm.height());
}

// Packs the width into the low word and the height into the high word, measured without a
// particular dialog font.
LONG GetDialogBaseUnits()
{
    const CSize s = VlMeasureDialogBaseUnits(nullptr);
    return MAKELONG(s.cx, s.cy);
}

// ================================================================ control objects

namespace {

// The C++ object of a control that the platform made (from a template, or for a caller
// with no object of its own). It hands its messages to an object attached later.
class VlOwnedControl {
public:
    virtual ~VlOwnedControl() = default;
    CWnd* m_attached = nullptr;
    virtual CWnd* Self() = 0;
};

// Never destroyed: objects still listed at exit (windows whose object was destroyed
// through an attached object and not swept yet) stay reachable, and a control created
// while static objects are torn down still finds the set.
std::set<VlOwnedControl*>& OwnedControls()
{
    static auto* set = new std::set<VlOwnedControl*>;
    return *set;
}

// Access to CWnd's engine pointer for objects that take over a window.
struct WndAccess : CWnd {
    // A member pointer formed through the derived class has the type CWndImpl* CWnd::*, so
    // BindObject can apply it to any CWnd and not just to a WndAccess.
    static CWndImpl* CWnd::*ImplMember() { return &WndAccess::m_pImpl; }
};

// Sets handle and engine pointer together, so that an object doesn't keep one without the other.
// It changes the object alone; which object a handle leads to is set separately with
// VlSetHandleObject.
void BindObject(CWnd& object, HWND hWnd, CWndImpl* impl)
{
    object.m_hWnd = hWnd;
    object.*WndAccess::ImplMember() = impl;
}

// A control class that lists itself in OwnedControls for as long as it lives. While an object is
// attached, that object answers the messages in place of Base; without one the control behaves as
// a plain Base.
template <class Base> class VlControlObject : public Base, public VlOwnedControl {
public:
    VlControlObject() { OwnedControls().insert(this); }
    ~VlControlObject() override { OwnedControls().erase(this); }
    CWnd* Self() override { return this; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_attached) {
            // The target is held in a local because the handler may detach it and clear m_attached
            // during the call; the steps after WM_NCDESTROY still need it.
            CWnd* target = m_attached;
            const LRESULT r = target->WindowProc(message, wParam, lParam);
            if (message == WM_NCDESTROY) {
                // The window is gone: the attached object no longer has one, and gets the
                // last call of a window's object (it may delete itself there).
                BindObject(*target, nullptr, nullptr);
                m_attached = nullptr;
                target->PostNcDestroy();
            }
            return r;
        }
        return Base::WindowProc(message, wParam, lParam);
    }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (m_attached)
            return m_attached->OnChildNotify(message, wParam, lParam, pResult);
        return Base::OnChildNotify(message, wParam, lParam, pResult);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_attached)
            return m_attached->PreTranslateMessage(pMsg);
        return Base::PreTranslateMessage(pMsg);
    }
    // The object frees itself with its window, so instances must come from new, as
    // NewControlObject makes them.
    void PostNcDestroy() override { delete this; }
};

// Objects whose window was destroyed through their attached object never saw it go:
// forget their handle and free them.
void SweepOwnedControls()
{
    // Deleting an object erases it from the set, which would break the loop over that same set.
    // The stale ones are therefore collected first and deleted afterwards.
    std::vector<VlOwnedControl*> stale;
    for (VlOwnedControl* c : OwnedControls()) {
        CWnd* self = c->Self();
        CWnd* answered = self->m_hWnd ? CWnd::FromHandle(self->m_hWnd) : self;
        // An object stays if it has no handle, if its handle still leads to it, or if the handle
        // leads to the object attached to it. It goes if the handle leads nowhere or to some
        // unrelated object.
        if (answered != self && (!answered || answered != c->m_attached))
            stale.push_back(c);
    }
    for (VlOwnedControl* c : stale) {
        // The handle no longer stands for this object's window, so it is cleared before the
        // destructor runs.
        BindObject(*c->Self(), nullptr, nullptr);
        delete c;
    }
}

// Picks the C++ class by window class name, ignoring case. Names not listed here, SCROLLBAR among
// them, get a plain CWnd, so a newly registered class works without a change but has no typed
// object.
CWnd* NewControlObject(const char* className)
{
    const CString name = className ? className : "";
    if (name.CompareNoCase(WC_BUTTON) == 0)
        return new VlControlObject<CButton>;
    if (name.CompareNoCase(WC_EDIT) == 0)
        return new VlControlObject<CEdit>;
    if (name.CompareNoCase(WC_STATIC) == 0)
        return new VlControlObject<CStatic>;
    if (name.CompareNoCase(WC_LISTBOX) == 0)
        return new VlControlObject<CListBox>;
    if (name.CompareNoCase(WC_COMBOBOX) == 0)
        return new VlControlObject<CComboBox>;
    if (name.CompareNoCase(UPDOWN_CLASS) == 0)
        return new VlControlObject<CSpinButtonCtrl>;
    if (name.CompareNoCase(PROGRESS_CLASS) == 0)
        return new VlControlObject<CProgressCtrl>;
    if (name.CompareNoCase(WC_TABCONTROL) == 0)
        return new VlControlObject<CTabCtrl>;
    if (name.CompareNoCase(WC_TREEVIEW) == 0)
        return new VlControlObject<CTreeCtrl>;
    return new VlControlObject<CWnd>;
}

} // namespace

// Creates a control together with an object that the platform owns. The standard classes are
// registered before the name is looked up, or a first dialog would find none of them. The caller
// gets only the handle, and null means that no control was made.
HWND VlCreateControlWindow(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszText, DWORD dwStyle, const RECT& rect,
                           CWnd* pParent, UINT nID)
{
    VlEnsureStandardControls();
    SweepOwnedControls();
    if (!lpszClassName || !VlIsRegisteredWindowClass(lpszClassName)) {
        std::fprintf(stderr, "Vellory: no window class \"%s\" is registered; the control %u is not created\n",
                     lpszClassName ? lpszClassName : "", nID);
        return nullptr;
    }
    CWnd* object = NewControlObject(lpszClassName);
    if (!object->CreateEx(dwExStyle, lpszClassName, lpszText, dwStyle, rect, pParent, nID)) {
        if (!object->m_hWnd)
            delete object;
        return nullptr;
    }
    return object->m_hWnd;
}

// Puts the program's object in charge of a control that the platform made. It refuses an unknown
// handle, an object that already has a window, a window not made by VlCreateControlWindow, and a
// control that already has an object attached.
BOOL VlAttachWindow(HWND hWnd, CWnd& object)
{
    CWnd* current = CWnd::FromHandle(hWnd);
    if (!current || object.m_hWnd)
        return FALSE;
    if (current == &object)
        return TRUE;
    // A cross-cast: VlOwnedControl is no base of CWnd, but a VlControlObject derives from both.
    // For a window object of the program's own the result is null.
    auto* owned = dynamic_cast<VlOwnedControl*>(current);
    if (!owned || owned->m_attached)
        return FALSE;
    // Three links change together: the owned object forwards its messages, the new object learns
    // its window, and the handle now leads to the new object. The owned object keeps its own
    // handle, with which SweepOwnedControls later finds out whether the window still answers.
    owned->m_attached = &object;
    BindObject(object, hWnd, current->GetImpl());
    VlSetHandleObject(hWnd, &object);
    return TRUE;
}

BOOL VlIsWindowUnattached(HWND hWnd)
{
    // After an attachment the handle leads to the attached object, for which this cast normally
    // fails; that too gives FALSE.
    auto* owned = dynamic_cast<VlOwnedControl*>(CWnd::FromHandle(hWnd));
    return owned && !owned->m_attached;
}

// Undoes VlAttachWindow and leaves the window alive with its platform object. FALSE means that the
// object has no window or wasn't attached to a platform control.
BOOL VlDetachWindow(CWnd& object)
{
    const HWND hWnd = object.m_hWnd;
    if (!hWnd)
        return FALSE;
    // The handle leads to the attached object itself, so the owned control behind it has to be
    // found by searching the list.
    for (VlOwnedControl* owned : OwnedControls()) {
        if (owned->m_attached != &object)
            continue;
        owned->m_attached = nullptr;
        VlSetHandleObject(hWnd, owned->Self());
        BindObject(object, nullptr, nullptr);
        return TRUE;
    }
    return FALSE;
}

// Attaches by control ID. Repeating the call for an object already tied to that control answers
// TRUE and changes nothing, so it can run on each exchange.
BOOL VlAttachDlgItem(CWnd* pParent, int nID, CWnd& object)
{
    CWnd* item = pParent ? pParent->GetDlgItem(nID) : nullptr;
    if (!item)
        return FALSE;
    if (item == &object || object.m_hWnd == item->m_hWnd)
        return TRUE;
    return VlAttachWindow(item->m_hWnd, object);
}

// ================================================================ modal hook

namespace {
// A static inside the function is constructed on first use, so the hook can be set before this
// file's own static objects exist.
VlModalDialogHook& ModalHook()
{
    static VlModalDialogHook hook;
    return hook;
}
} // namespace

// Returns the previous hook, so a caller can put it back when done. An empty hook turns the
// feature off, since DoModal tests it before posting its message.
VlModalDialogHook VlSetModalDialogHook(VlModalDialogHook hook)
{
    VlModalDialogHook old = std::move(ModalHook());
    ModalHook() = std::move(hook);
    return old;
}

// ================================================================ CDialog

CDialog::CDialog() { Construct(); }

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
{
    Construct();
    m_nIDHelp = nIDTemplate;
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Construct resets the members, so it has to run before the parent and the template are
    // stored.
    Construct();
    m_pParentWnd = pParentWnd;
    // A resource name may be a small number in the form of a pointer. Such a value is kept as it
    // is and must not be read as text.
    if (lpszTemplateName && IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    } else if (lpszTemplateName) {
        // The text is copied and m_lpszTemplateName points into that copy, so the caller's buffer
        // may go away. Whoever changes m_templateName must set the pointer again.
        m_templateName = lpszTemplateName;
        m_lpszTemplateName = m_templateName.GetString();
    }
}

void CDialog::Construct()
{
    m_nIDHelp = 0;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = nullptr;
    m_baseUnits = CSize(0, 0);
    // IDOK is the default until a default push button of the template or DM_SETDEFID names
    // another.
    m_nDefId = IDOK;
    m_hWndFocusSaved = nullptr;
}

// Virtual calls made while the window is destroyed here reach CDialog's versions, because the
// derived part is already gone. A class that needs its own cleanup has to destroy the window
// earlier.
CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (!lpDialogTemplate)
        return FALSE;
    // The caller's template has no size of its own: parse to find where it ends.
    std::vector<BYTE> copy;
    VlDialogTemplate t;
    const std::size_t generous = 64 * 1024;
    if (!VlParseDialogTemplate(lpDialogTemplate, generous, t))
        return FALSE;
    // The dialog keeps bytes of its own, rebuilt from the parsed form, so the caller's template
    // isn't needed after this. The template name is cleared as well, which leaves this copy as the
    // one source.
    m_memoryTemplate = VlBuildDialogTemplate(t);
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = nullptr;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(const std::vector<BYTE>& dialogTemplate, CWnd* pParentWnd)
{
    if (dialogTemplate.empty())
        return FALSE;
    // The bytes are copied without being parsed. TRUE therefore says only that there were some;
    // damage shows later, when LoadTemplate reads them.
    m_memoryTemplate = dialogTemplate;
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = nullptr;
    return TRUE;
}

// Parses the template from its current source; a template in memory takes precedence over a
// resource name. Failures are reported on stderr, and the callers turn them into -1 from DoModal
// or FALSE from the create functions.
bool CDialog::LoadTemplate(VlDialogTemplate& out)
{
    CString error;
    if (!m_memoryTemplate.empty()) {
        if (VlParseDialogTemplate(m_memoryTemplate.data(), m_memoryTemplate.size(), out, &error))
            return true;
        std::fprintf(stderr, "Vellory: the dialog template in memory is damaged: %s\n", error.GetString());
        return false;
    }
    if (!m_lpszTemplateName) {
        std::fprintf(stderr, "Vellory: a dialog has no template\n");
        return false;
    }
    HRSRC res = FindResource(nullptr, m_lpszTemplateName, RT_DIALOG);
    const void* data = res ? LockResource(LoadResource(nullptr, res)) : nullptr;
    if (!data) {
        if (IS_INTRESOURCE(m_lpszTemplateName))
            std::fprintf(stderr, "Vellory: dialog template %u is missing from the resources\n",
                         static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_lpszTemplateName)));
        else
            std::fprintf(stderr, "Vellory: dialog template \"%s\" is missing from the resources\n",
                         m_lpszTemplateName);
        return false;
    }
    if (!VlParseDialogTemplate(data, SizeofResource(nullptr, res), out, &error)) {
        std::fprintf(stderr, "Vellory: a dialog template is damaged: %s\n", error.GetString());
        return false;
    }
    return true;
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    // The units are zero until CreateFromTemplate has measured the dialog's font; before that the
    // measurement without a font stands in.
    const CSize base = m_baseUnits.cx ? m_baseUnits : VlMeasureDialogBaseUnits(nullptr);
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With a base of 6 by 13, 50 units across are 75 pixels and 14 down are 22.75, rounded
    // to 23. Edges are converted and not sizes, so neighbours meet exactly, but equal widths can
    // differ by a pixel: units 1 to 2 become pixels 2 to 3, units 2 to 3 become 3 to 5.
    lpRect->left = MulDiv(lpRect->left, base.cx, 4);
    lpRect->right = MulDiv(lpRect->right, base.cx, 4);
    lpRect->top = MulDiv(lpRect->top, base.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, base.cy, 8);
}

// Builds the window and its controls, initialises them and shows the result last. FALSE means that
// the window couldn't be created, that a required control failed, or that the dialog was destroyed
// during WM_INITDIALOG.
BOOL CDialog::CreateFromTemplate(const VlDialogTemplate& tmpl, CWnd* pParentWnd)
{
    VlEnsureStandardControls();
    // The dialog's font first: every size of the template is measured in it.
    CFont* font = VlGetDialogFont();
    if (tmpl.pointSize >= 0 && !tmpl.typeface.IsEmpty()) {
        // The font is a member because the window and its controls are given its address and not a
        // copy; it has to last as long as they do. If it can't be created, the shared dialog font
        // is used instead.
        m_pOwnFont = std::make_unique<CFont>();
        LOGFONT lf{};
        // The point font functions count in tenths of a point, so 9 points become 90.
        lf.lfHeight = tmpl.pointSize * 10;
        lf.lfWeight = tmpl.weight;
        lf.lfItalic = tmpl.italic;
        lf.lfCharSet = tmpl.charset;
        // Copies at most LF_FACESIZE - 1 characters. The structure was zeroed, so the last byte
        // stays the terminator even for a longer name.
        std::strncpy(lf.lfFaceName, tmpl.typeface.GetString(), LF_FACESIZE - 1);
        if (m_pOwnFont->CreatePointFontIndirect(&lf))
            font = m_pOwnFont.get();
        else
            m_pOwnFont.reset();
    }
    m_baseUnits = VlMeasureDialogBaseUnits(font);

    CRect rc(tmpl.x, tmpl.y, tmpl.x + tmpl.cx, tmpl.y + tmpl.cy);
    MapDialogRect(&rc);
    // Visibility is held back until the controls exist and WM_INITDIALOG has run, so the dialog
    // doesn't appear half filled. The template's own bit is looked at again at the end.
    DWORD style = tmpl.style & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    if (!child && pParentWnd && pParentWnd->GetSafeHwnd() && !(style & DS_ABSALIGN)) {
        // Positions of popups are relative to the owner's client area.
        CPoint origin(0, 0);
        pParentWnd->ClientToScreen(&origin);
        rc.OffsetRect(origin);
    }
    CString caption = tmpl.caption;
    // The filter is called only for texts that contain a tilde, here and for the controls below;
    // other texts reach the window unchanged.
    if (g_pfnDialogTextFilter && caption.Find('~') >= 0)
        g_pfnDialogTextFilter(caption);
    const char* cls = tmpl.className.IsEmpty() ? nullptr : tmpl.className.GetString();
    if (!CreateEx(tmpl.exStyle, cls, caption, style, rc.left, rc.top, rc.Width(), rc.Height(),
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                  child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(tmpl.helpId)) : nullptr))
        return FALSE;
    if (m_bCreatingModal && !child && m_pImpl && m_pImpl->m_widget) {
        // Modal for the window manager too: it keeps the dialog above its owner and takes
        // no title-bar requests for the owner while the dialog runs.
        m_pImpl->m_widget->setWindowModality(Qt::WindowModal);
    }
    // The font travels as a CFont pointer, and FALSE asks for no repaint, since nothing is shown
    // yet.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const VlDialogItem& item : tmpl.items) {
        CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogRect(&r);
        CString text = item.text;
        // A text given as an ordinal is passed on as a number sign and the number, so 101 becomes
        // "#101". The filter isn't applied to it.
        if (item.textOrdinal >= 0)
            text.Format("#%d", item.textOrdinal);
        else if (g_pfnDialogTextFilter && text.Find('~') >= 0)
            g_pfnDialogTextFilter(text);
        DWORD exStyle = item.exStyle;
        // The ordinal decides and not the name: an edit whose class is spelled out in the template
        // has ordinal -1 and keeps its styles as they are.
        if (item.classOrdinal == 0x81)
            exStyle |= WS_EX_CLIENTEDGE; // template edits have the sunken edge
        // The widened ID -1 comes back to 16 bits here, because WM_COMMAND carries an ID in the
        // low word of wParam.
        const UINT id = item.id == 0xFFFFFFFFu ? 0xFFFFu : item.id;
        HWND h = VlCreateControlWindow(exStyle, item.className.GetString(), text, item.style | WS_CHILD, r, this, id);
        if (!h) {
            std::fprintf(stderr, "Vellory: control %u (class \"%s\") of a dialog could not be created\n", id,
                         item.className.GetString());
            // Without DS_NOFAILCREATE a single missing control ends the whole dialog; with it the
            // control is left out and the rest is built.
            if (!(tmpl.style & DS_NOFAILCREATE)) {
                DestroyWindow();
                return FALSE;
            }
            continue;
        }
        ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The low style bits mean something else in other classes, so the class is checked too. If
        // several buttons have the default style, the last one in the template wins.
        if (((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) && item.className.CompareNoCase(WC_BUTTON) == 0)
            m_nDefId = id;
    }
    PreInitDialog();
    // The handle is kept in a local because WM_INITDIALOG may destroy the window, and the test
    // that follows should not depend on the object.
    HWND self = m_hWnd;
    const BOOL setFocus = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    if (!IsWindow(self))
        return FALSE;
    // A TRUE answer leaves the choice of the first focus to the dialog. A handler that has set the
    // focus itself answers FALSE, and its choice then stands.
    if (setFocus)
        if (CWnd* first = VlDialogStartControl(this))
            GotoDlgCtrl(first);
    if (tmpl.style & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        m_templateName = lpszTemplateName;
        m_lpszTemplateName = m_templateName.GetString();
    } else {
        // A null name takes this branch as well: the help ID becomes 0, and LoadTemplate then
        // reports that the dialog has no template.
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    }
    // LoadTemplate prefers a template in memory, so one left from an earlier InitModalIndirect
    // would otherwise hide the name given here.
    m_memoryTemplate.clear();
    m_pParentWnd = pParentWnd;
    VlDialogTemplate t;
    if (!LoadTemplate(t))
        return FALSE;
    return CreateFromTemplate(t, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (!InitModalIndirect(lpDialogTemplate, pParentWnd))
        return FALSE;
    VlDialogTemplate t;
    return LoadTemplate(t) && CreateFromTemplate(t, pParentWnd);
}

BOOL CDialog::CreateIndirect(const std::vector<BYTE>& dialogTemplate, CWnd* pParentWnd)
{
    if (!InitModalIndirect(dialogTemplate, pParentWnd))
        return FALSE;
    VlDialogTemplate t;
    return LoadTemplate(t) && CreateFromTemplate(t, pParentWnd);
}

namespace {
// Registered once and reused. Registration answers 0 when it fails, which is why WindowProc also
// tests for a message other than 0; otherwise it would take WM_NULL for the script message.
UINT ScriptMessage()
{
    static const UINT id = RegisterWindowMessage("VelloryModalDialogStarted");
    return id;
}
} // namespace

// Runs the dialog until EndDialog and returns its result, or -1 if the dialog couldn't be loaded
// or created. The template is loaded before the owner is touched, so such a failure leaves the
// owner as it was.
INT_PTR CDialog::DoModal()
{
    VlDialogTemplate t;
    if (!LoadTemplate(t))
        return -1;
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (parent && !parent->GetSafeHwnd())
        parent = nullptr;
    // The owner is disabled while the dialog runs, as a modal window's owner is. Only its
    // handle is kept: the owner may be destroyed while the dialog runs, and its object with it.
    CWnd* ownerWnd = parent ? (parent->GetTopLevelParent() ? parent->GetTopLevelParent() : parent) : nullptr;
    const HWND owner = ownerWnd ? ownerWnd->GetSafeHwnd() : nullptr;
    // The earlier state decides about the restoring below. An owner that was already disabled, for
    // instance by an outer modal dialog, must not be enabled when this one ends.
    const bool ownerWasEnabled = ownerWnd && ownerWnd->IsWindowEnabled();
    ownerWnd = nullptr;
    auto liveOwner = [owner]() -> CWnd* { return owner && IsWindow(owner) ? CWnd::FromHandle(owner) : nullptr; };
    // The control that had the keyboard focus gets it back when the dialog ends: disabling the
    // owner would otherwise hand it to whichever control comes next.
    const VlModalReturn back = VlNoteModalReturn(owner);
    // A modal dialog is a window of its own, so the child style of a template meant for embedding
    // is dropped.
    t.style &= ~WS_CHILD;
    // These are reset on each run, before creation, because OnInitDialog may already call
    // EndDialog and its result must not be overwritten.
    m_nModalResult = -1;
    m_bEndedBeforeLoop = false;
    m_bCreatingModal = true;
    const BOOL created = CreateFromTemplate(t, parent);
    m_bCreatingModal = false;
    if (!created)
        return -1;
    if (ownerWasEnabled)
        if (CWnd* o = liveOwner())
            o->EnableWindow(FALSE);
    HWND self = m_hWnd;
    // The message is posted and not sent, so the hook runs from inside the modal loop, where
    // WindowProc accepts it.
    if (ModalHook())
        PostMessage(ScriptMessage(), 0, 0);
    int result = m_nModalResult;
    // The loop is skipped when the dialog ended during its initialisation; the result is then the
    // one that EndDialog stored.
    if (IsWindow(self) && ContinueModalOrStart())
        result = RunModalLoop((t.style & DS_NOIDLEMSG) ? MLF_NOIDLEMSG | MLF_SHOWONIDLE : MLF_SHOWONIDLE);
    else
        result = m_nModalResult;
    // The owner is enabled before the dialog goes away. While it is disabled it can't be
    // activated, and the activation could pass to some other window.
    if (ownerWasEnabled)
        if (CWnd* o = liveOwner())
            o->EnableWindow(TRUE);
    if (IsWindow(self)) {
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        DestroyWindow();
    }
    // The focus goes back last, when the dialog is gone and the owner can take it. If the owner
    // was disabled before, the focus is left alone, because another modal dialog has it in hand.
    if (ownerWasEnabled || !owner)
        VlApplyModalReturn(back);
    return result;
}

bool CDialog::ContinueModalOrStart() { return !m_bEndedBeforeLoop; }

// Stores the result and ends the loop, or notes the end for DoModal if the loop hasn't started.
// The window isn't destroyed here; DoModal does that. A modeless dialog therefore stays open and
// has to override OnOK and OnCancel to close itself.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (IsInModalLoop())
        EndModalLoop(nResult);
    else
        m_bEndedBeforeLoop = true;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ScriptMessage() && message != 0) {
        // The hook may have been removed, or the loop may have ended, between posting and arrival;
        // the message is then dropped.
        if (ModalHook() && IsInModalLoop()) {
            // The loop would show the dialog when idle; the script acts on it as shown.
            if (!IsWindowVisible()) {
                ShowWindow(SW_SHOWNORMAL);
                // Let the engine activate the window, so the focus is where a user would find it.
                QCoreApplication::processEvents();
            }
            // A copy is called, so the function stays alive even if it replaces the hook through
            // VlSetModalDialogHook while it runs.
            VlModalDialogHook hook = ModalHook();
            hook(this);
        }
        return 0;
    }
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    // The high word tells a real default ID from none. For the ID 0 the whole answer is 0, and the
    // Enter handling then falls back to IDOK.
    case DM_GETDEFID: return m_nDefId ? MAKELONG(m_nDefId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
        // The old default button loses its look, the new one gets it.
        const UINT old = m_nDefId;
        m_nDefId = static_cast<UINT>(wParam);
        // The looks change only on controls that report themselves as default or ordinary push
        // buttons, so an ID that belongs to another kind of control does no harm to its style.
        if (old && old != m_nDefId)
            if (CWnd* b = GetDlgItem(static_cast<int>(old)))
                if ((b->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON))
                    b->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (m_nDefId)
            if (CWnd* b = GetDlgItem(static_cast<int>(m_nDefId)))
                if ((b->SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON))
                    b->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        CWnd* target = nullptr;
        // With a nonzero low word in lParam, wParam is the handle of the control to go to;
        // otherwise wParam is a direction, 0 for the next tab stop and anything else for the
        // previous one.
        if (LOWORD(lParam))
            target = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
        else
            target = GetNextDlgTabItem(CWnd::GetFocus(), wParam != 0);
        if (target)
            GotoDlgCtrl(target);
        return 0;
    }
    case WM_NCDESTROY: {
        // The base class handles the end of the window first, and only then are leftover control
        // objects freed. Nothing of the dialog is used after the base call, as it may have freed
        // itself there.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        SweepOwnedControls();
        return r;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::OnInitDialog()
{
    // Members go to the controls; a refusal here is the program's own mistake.
    UpdateData(FALSE);
    // TRUE lets CreateFromTemplate choose the control that gets the focus.
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the exchange told the user and kept the dialog open
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Closing takes the same road as the Cancel button, so a handler for IDCANCEL or an override of
// OnCancel covers both.
void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

void CDialog::DoDataExchange(CDataExchange*) {}

// Runs DoDataExchange in the given direction; a refusal arrives as a CUserException and becomes
// FALSE. Other exceptions pass through. Nothing is rolled back, so members stored before the
// refused one keep their new values.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException&) {
        return FALSE;
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, so a program's own handler for IDOK or IDCANCEL takes the place
    // of OnOK and OnCancel.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // With a control in lParam only a click counts, so other notifications from a control with one
    // of these IDs don't close the dialog. Menus and accelerators send no control and pass,
    // whatever their code.
    if (code != BN_CLICKED && lParam)
        return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnSetFocus(CWnd*)
{
    // The dialog passes the focus on to the control that had it, or the first one.
    CWnd* target = m_hWndFocusSaved ? CWnd::FromHandle(m_hWndFocusSaved) : nullptr;
    // The saved handle may belong to a control that is gone or was never a part of this dialog, so
    // it is used only if it still leads to a child.
    if (!target || !IsChild(target))
        target = VlDialogStartControl(this);
    if (target)
        target->SetFocus();
}

// ---------------------------------------------------------------- keyboard navigation

namespace {

std::vector<CWnd*> Children(const CWnd* dlg)
{
    std::vector<CWnd*> out;
    for (CWnd* c = dlg->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// Looks at the control's own WS_VISIBLE bit and not at whether it can be seen on the screen.
// CreateFromTemplate picks the first focus while the dialog is still hidden, when no control could
// be seen.
bool CanTakeFocus(CWnd* c)
{
    return c && (c->GetStyle() & WS_VISIBLE) && c->IsWindowEnabled();
}

// The dialog's direct child that holds (or is) the window.
CWnd* DialogChildOf(const CWnd* dlg, CWnd* w)
{
    // Climbs until the parent is the dialog: for the edit inside a combo box it ends at the combo
    // box. The dialog itself, or a window elsewhere, gives null.
    while (w && w->GetParent() && w->GetParent() != dlg)
        w = w->GetParent();
    return (w && w->GetParent() == dlg) ? w : nullptr;
}

UINT DlgCode(CWnd* c, MSG* msg = nullptr)
{
    // The key message goes along in lParam, so a control can answer for that key in particular.
    // Without a message the question is about the control in general.
    return c ? static_cast<UINT>(c->SendMessage(WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)))
             : 0;
}

} // namespace

namespace {
// The tab order: the dialog's children, where a visible child that is a control parent
// (a sheet or page inside the dialog) stands for its own children in its place.
void AddTabItems(const CWnd* parent, std::vector<CWnd*>& out)
{
    for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        // A hidden or disabled control parent is added as itself. It can't take the focus, so Tab
        // skips it, and its children don't enter the order at all.
        if ((c->GetExStyle() & WS_EX_CONTROLPARENT) && CanTakeFocus(c))
            AddTabItems(c, out);
        else
            out.push_back(c);
    }
}

// The item of the tab order that holds (or is) the window.
CWnd* TabItemOf(const std::vector<CWnd*>& items, CWnd* w)
{
    // Climbs from the window towards the top until an item matches, so a part inside a control
    // counts as that control.
    for (; w; w = w->GetParent())
        if (std::find(items.begin(), items.end(), w) != items.end())
            return w;
    return nullptr;
}

bool IsRadioButton(CWnd* c) { return c && (DlgCode(c) & DLGC_RADIOBUTTON) != 0; }

// The radio buttons of the group the radio button belongs to: its siblings from the last
// WS_GROUP control at or before it up to the next WS_GROUP control.
std::vector<CWnd*> RadioGroupOf(CWnd* radio)
{
    std::vector<CWnd*> group;
    CWnd* parent = radio->GetParent();
    if (!parent)
        return {radio};
    std::vector<CWnd*> siblings = Children(parent);
    auto it = std::find(siblings.begin(), siblings.end(), radio);
    if (it == siblings.end())
        return {radio};
    // The walk back also ends at the first sibling when no WS_GROUP is found. For a box, A with
    // WS_GROUP, B, C and a button with WS_GROUP, starting from C goes back to A and collects A, B
    // and C.
    size_t first = static_cast<size_t>(it - siblings.begin());
    while (first > 0 && !(siblings[first]->GetStyle() & WS_GROUP))
        --first;
    for (size_t i = first; i < siblings.size(); ++i) {
        // The first control carries WS_GROUP itself, so the test that ends the group begins with
        // the one after it.
        if (i > first && (siblings[i]->GetStyle() & WS_GROUP))
            break;
        if (IsRadioButton(siblings[i]))
            group.push_back(siblings[i]);
    }
    return group;
}

// Whether Tab stops at the control: a control with WS_TABSTOP, where a group of radio
// buttons is one stop (the arrows move within it), whichever of its buttons carry the style:
// its checked button, or with none checked the first that carries it. A group none of
// whose buttons carries it is no stop.
bool IsTabStop(CWnd* c)
{
    if (!CanTakeFocus(c))
        return false;
    if (!IsRadioButton(c))
        return (c->GetStyle() & WS_TABSTOP) != 0;
    const std::vector<CWnd*> group = RadioGroupOf(c);
    CWnd* first = nullptr;
    for (CWnd* r : group)
        if ((r->GetStyle() & WS_TABSTOP) && CanTakeFocus(r) && !first)
            first = r;
    if (!first)
        return false;
    // With A carrying WS_TABSTOP and B checked, Tab stops at B and not at A. A checked button that
    // is hidden or disabled doesn't count, and the stop is then the first usable button with the
    // style.
    for (CWnd* r : group)
        if (CanTakeFocus(r) && r->SendMessage(BM_GETCHECK) == BST_CHECKED)
            return r == c;
    return first == c;
}

// Tab and Shift+Tab: the next tab stop in the dialog's order.
CWnd* NextTabItem(const CWnd* dlg, CWnd* pWndCtl, BOOL bPrevious)
{
    std::vector<CWnd*> kids;
    AddTabItems(dlg, kids);
    if (kids.empty())
        return nullptr;
    // From here the search goes round the whole order once, beginning beside the given window and
    // ending with that window itself. A dialog with one tab stop therefore gets the same control
    // back, and null means that there is no stop at all.
    const int n = static_cast<int>(kids.size());
    CWnd* start = TabItemOf(kids, pWndCtl);
    int pos = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<size_t>(i)] == start)
            pos = i;
    const int step = bPrevious ? -1 : 1;
    // Without a starting item the position is chosen so that the first step lands on the first
    // item going forward and on the last going backward.
    if (pos < 0)
        pos = bPrevious ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative, so n is added before the second one:
        // with n = 5, position 0 and step -1, -1 becomes 4.
        CWnd* c = kids[static_cast<size_t>(((pos + step * k) % n + n) % n)];
        if (IsTabStop(c))
            return c;
    }
    return nullptr;
}

// Finds the next control for the arrow keys and wraps inside the group. Unlike the tab order, it
// works on the dialog's direct children and doesn't look into control parents.
CWnd* NextGroupItem(const CWnd* dlg, CWnd* pWndCtl, BOOL bPrevious)
{
    std::vector<CWnd*> kids = Children(dlg);
    CWnd* start = DialogChildOf(dlg, pWndCtl);
    auto it = std::find(kids.begin(), kids.end(), start);
    if (it == kids.end())
        return nullptr;
    // The group: from the last WS_GROUP control at or before, up to the next WS_GROUP.
    size_t first = static_cast<size_t>(it - kids.begin());
    while (first > 0 && !(kids[first]->GetStyle() & WS_GROUP))
        --first;
    size_t last = first;
    while (last + 1 < kids.size() && !(kids[last + 1]->GetStyle() & WS_GROUP))
        ++last;
    const size_t count = last - first + 1;
    const size_t pos = static_cast<size_t>(it - kids.begin()) - first;
    for (size_t k = 1; k <= count; ++k) {
        // Positions are unsigned, so count is added before k is taken off. In a group of three,
        // going back from position 0 gives 2, then 1, then 0, the start itself.
        const size_t i = bPrevious ? (pos + count - k % count) % count : (pos + k) % count;
        CWnd* c = kids[first + i];
        if (CanTakeFocus(c))
            return c;
    }
    return nullptr;
}

// Moves the focus to the control; focusSaved (when given) remembers it for the dialog.
void GotoCtrl(CWnd* pWndCtrl, HWND* focusSaved)
{
    if (!pWndCtrl)
        return;
    // The control is asked before it gets the focus. One that reports DLGC_HASSETSEL has its whole
    // text selected afterwards, so typing replaces it.
    const UINT code = DlgCode(pWndCtrl);
    pWndCtrl->SetFocus();
    if (focusSaved)
        *focusSaved = pWndCtrl->GetSafeHwnd();
    if (code & DLGC_HASSETSEL)
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

// After the keyboard moved the focus (Tab, an arrow in a group, an access key) the focused
// control shows that it has it, as every control of a desktop dialog does from then on;
// the engine draws the focus of buttons, radio buttons and check boxes only for a window
// whose focus the keyboard moved. A click takes the marks away again.
void ShowKeyboardFocus(CWnd* control)
{
    QWidget* widget = control ? VlWidgetFromHandle(control->GetSafeHwnd()) : nullptr;
    if (!widget)
        return;
    // The attribute belongs to the top-level window and so covers all its controls. The updates
    // redraw the control that has the focus, which may be a part inside the given one, and the
    // given control.
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
    if (QWidget* focus = QApplication::focusWidget())
        focus->update();
    widget->update();
}

} // namespace

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const { return NextTabItem(this, pWndCtl, bPrevious); }

// Chooses the control for the first focus: the first tab stop that takes typing, or else the first
// tab stop. With an OK button ahead of an edit in the order, the edit gets it; read-only edits,
// labels and radio buttons are passed over.
CWnd* VlDialogStartControl(const CWnd* pDialog)
{
    CWnd* first = pDialog ? NextTabItem(pDialog, nullptr, FALSE) : nullptr;
    for (CWnd* c = first; c;) {
        const UINT code = DlgCode(c);
        const bool typing = (code & DLGC_HASSETSEL) ? !(c->GetStyle() & ES_READONLY)
                                                    : (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTARROWS)) != 0;
        if (typing && !(code & (DLGC_STATIC | DLGC_RADIOBUTTON)))
            return c;
        c = NextTabItem(pDialog, c, FALSE);
        // The tab order is a ring, so arriving at the first stop again means that none of them
        // takes typing.
        if (c == first)
            break;
    }
    return first;
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return NextGroupItem(this, pWndCtl, bPrevious);
}

// Also remembers the control, so that OnSetFocus can return to it when the dialog itself is given
// the focus.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) { GotoCtrl(pWndCtrl, &m_hWndFocusSaved); }

void CDialog::NextDlgCtrl() const
{
    // Goes through the message, so an override of WindowProc sees these moves too. The wParam is 0
    // for forward and 1 for back.
    const_cast<CDialog*>(this)->SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    const_cast<CDialog*>(this)->SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(const_cast<CDialog*>(this)->SendMessage(DM_GETDEFID)); }

namespace {

// The character after a single "&" of a control text, upper-cased; 0 for none.
char MnemonicOf(const CString& text)
{
    // The loop needs a character after the ampersand, so one at the very end is no access key. A
    // doubled one stands for the character itself and is skipped: "R&&D &Go" gives G.
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = text[i + 1];
        // Only the letters a to z are changed, exactly as DialogMessage does with the typed key,
        // so that the two can be compared.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        return c;
    }
    return 0;
}

} // namespace

namespace {

// The keyboard handling of a window whose children are laid out as a dialog's.
BOOL DialogMessage(CWnd* dlg, HWND* focusSaved, LPMSG lpMsg)
{
    if (!lpMsg || !dlg->GetSafeHwnd())
        return FALSE;
    CWnd* target = CWnd::FromHandle(lpMsg->hwnd);
    if (!target || (target != dlg && !dlg->IsChild(target)))
        return FALSE;
    CWnd* focus = CWnd::GetFocus();
    // A focus outside this window counts as none, so a key can't be handled on behalf of another
    // window's control.
    if (focus && focus != dlg && !dlg->IsChild(focus))
        focus = nullptr;
    CWnd* ctl = focus ? DialogChildOf(dlg, focus) : nullptr;
    // The keys a control wants are its own answer even when it sits inside another window
    // of the dialog (a pane of a splitter): the window holding the focus is asked too.
    UINT code = ctl ? DlgCode(ctl, lpMsg) : 0;
    // Only the bits about wanted keys are taken from the inner window. The button bits must come
    // from ctl alone, because Enter sends the ID of ctl when they are set.
    if (focus && ctl && focus != ctl)
        code |= DlgCode(focus, lpMsg) & (DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS);
    const bool ctrlDown = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shiftDown = (GetKeyState(VK_SHIFT) & 0x8000) != 0;

    switch (lpMsg->message) {
    case WM_KEYDOWN:
        switch (lpMsg->wParam) {
        case VK_TAB: {
            // Ctrl+Tab isn't handled here, so other code can use it. Plain Tab is left to a
            // control that asks for it.
            if (ctrlDown || (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
                return FALSE;
            if (CWnd* next = NextTabItem(dlg, focus ? focus : ctl, shiftDown)) {
                GotoCtrl(next, focusSaved);
                ShowKeyboardFocus(next);
            }
            return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))
                return FALSE;
            const bool previous = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
            CWnd* next = ctl ? NextGroupItem(dlg, ctl, previous) : nullptr;
            if (next && next != ctl) {
                // The focus is set directly and not through GotoCtrl, so an edit reached with an
                // arrow key doesn't get its text selected.
                next->SetFocus();
                ShowKeyboardFocus(next);
                if (focusSaved)
                    *focusSaved = next->GetSafeHwnd();
                // Moving onto an automatic radio button checks it.
                if ((DlgCode(next) & DLGC_RADIOBUTTON) &&
                    (next->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    next->SendMessage(BM_CLICK);
            }
            return TRUE;
        }
        case VK_RETURN: {
            if (code & DLGC_WANTALLKEYS)
                return FALSE;
            UINT id = 0;
            HWND hCtl = nullptr;
            // Enter presses the push button that has the focus; from any other control it goes to
            // the dialog's default ID.
            if (ctl && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                id = static_cast<UINT>(ctl->GetDlgCtrlID());
                hCtl = ctl->GetSafeHwnd();
            } else {
                const DWORD def = static_cast<DWORD>(dlg->SendMessage(DM_GETDEFID));
                id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
                CWnd* button = dlg->GetDlgItem(static_cast<int>(id));
                // A disabled default button swallows Enter with a beep. If no control has the ID,
                // the command is still sent with a null control, and OnCommand runs OnOK for IDOK.
                if (button && !button->IsWindowEnabled()) {
                    MessageBeep(0);
                    return TRUE;
                }
                hCtl = button ? button->GetSafeHwnd() : nullptr;
            }
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hCtl));
            return TRUE;
        }
        case VK_ESCAPE: {
            // A control that wants the key keeps it (an open drop-down list closes itself).
            if (code & DLGC_WANTMESSAGE)
                return FALSE;
            // A disabled Cancel button blocks Escape as well, but a dialog without one can still
            // be cancelled, since the command goes out anyway.
            CWnd* cancel = dlg->GetDlgItem(IDCANCEL);
            if (cancel && !cancel->IsWindowEnabled()) {
                MessageBeep(0);
                return TRUE;
            }
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
            return TRUE;
        }
        default: return FALSE;
        }
    case WM_CHAR:
    case WM_SYSCHAR: {
        const char ch = static_cast<char>(lpMsg->wParam);
        if (lpMsg->message == WM_CHAR) {
            // The key press behind these characters was handled as WM_KEYDOWN. Answering TRUE here
            // keeps the character from reaching the control too, unless the control asked for such
            // keys.
            if (ch == '\t' || ch == 0x1B)
                return !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS));
            if (ch == '\r')
                return !(code & DLGC_WANTALLKEYS);
            // A control that takes text gets plain characters as typing. With Alt held the message
            // is WM_SYSCHAR, which skips this test, so access keys work from an edit too.
            if (code & DLGC_WANTCHARS)
                return FALSE;
        }
        char key = ch;
        if (key >= 'a' && key <= 'z')
            key = static_cast<char>(key - 'a' + 'A');
        if (key <= ' ')
            return lpMsg->message == WM_SYSCHAR ? FALSE : FALSE;
        std::vector<CWnd*> kids = Children(dlg);
        // The search starts at the first child each time and acts on the first match, so of two
        // controls with the same access key the earlier one wins.
        for (size_t i = 0; i < kids.size(); ++i) {
            CWnd* c = kids[i];
            if (!(c->GetStyle() & WS_VISIBLE))
                continue;
            const UINT cCode = DlgCode(c);
            // A label with SS_NOPREFIX shows its ampersands as they are, so none of them marks an
            // access key.
            if ((cCode & DLGC_STATIC) && (c->GetStyle() & SS_NOPREFIX) && !(cCode & DLGC_BUTTON) &&
                (c->GetStyle() & SS_TYPEMASK) != BS_GROUPBOX)
                continue;
            if (!(cCode & (DLGC_STATIC | DLGC_BUTTON)))
                continue;
            CString text;
            c->GetWindowText(text);
            if (MnemonicOf(text) != key)
                continue;
            if (cCode & DLGC_BUTTON) {
                // A disabled button still uses up the key, so the search doesn't go on to a later
                // control with the same letter.
                if (!c->IsWindowEnabled())
                    return TRUE;
                // A push button is clicked without taking the focus. Check boxes and radio buttons
                // get the focus first and are then clicked.
                if (cCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                    c->SendMessage(BM_CLICK);
                } else {
                    GotoCtrl(c, focusSaved);
                    ShowKeyboardFocus(c);
                    c->SendMessage(BM_CLICK);
                }
                return TRUE;
            }
            // A label or group box: the next control that takes the focus.
            for (size_t j = i + 1; j < kids.size(); ++j) {
                CWnd* n = kids[j];
                const UINT nCode = DlgCode(n);
                if ((nCode & DLGC_STATIC) || !CanTakeFocus(n))
                    continue;
                GotoCtrl(n, focusSaved);
                ShowKeyboardFocus(n);
                break;
            }
            return TRUE;
        }
        if (lpMsg->message == WM_SYSCHAR)
            return FALSE;
        return FALSE;
    }
    default: return FALSE;
    }
}

} // namespace

BOOL CDialog::IsDialogMessage(LPMSG lpMsg) { return DialogMessage(this, &m_hWndFocusSaved, lpMsg); }

BOOL VlIsDialogMessage(CWnd* pDialog, LPMSG lpMsg) { return pDialog ? DialogMessage(pDialog, nullptr, lpMsg) : FALSE; }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Messages other than keys go on at once, so the dialog's navigation isn't consulted for mouse
    // or paint messages.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // A nested dialog sees its keys before its owner.
    return IsDialogMessage(pMsg);
}

// ---------------------------------------------------------------- item helpers

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // Set to FALSE first, so each early return below reports a failure. The returned 0 alone can't
    // tell the number 0 from a text that is no number.
    if (lpTrans)
        *lpTrans = FALSE;
    CString text;
    CWnd::GetDlgItemText(nID, text);
    text.Trim();
    const char* p = text.GetString();
    bool negative = false;
    // A minus sign counts only in signed mode, and a plus sign is refused in both. After trimming,
    // all that is left must be digits, so "12 px" fails as a whole.
    if (bSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (!*p)
        return 0;
    unsigned long long v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Testing after each digit keeps v far from overflowing, however long the text is. The
        // signed limit is 0x80000000 because -2147483648 is valid; the same number without its
        // sign is refused after the loop.
        if (v > (bSigned ? 0x80000000ull : 0xFFFFFFFFull))
            return 0;
    }
    if (bSigned && !negative && v > 0x7FFFFFFFull)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    // A negative result comes back in the bits of a UINT: "-12" gives 0xFFFFFFF4, which the caller
    // casts to int.
    return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    // The same bits read differently: 0xFFFFFFFF is written as -1 when signed and as 4294967295
    // when not.
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck); }

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    return static_cast<UINT>(const_cast<CDialog*>(this)->SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Walks the IDs one by one, so the buttons of a group need consecutive IDs. An ID to check
    // that lies outside the range clears them all.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    // Missing IDs and controls that are no radio buttons are skipped. The answer is the first
    // checked button's ID, or 0 for none.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (CWnd* c = GetDlgItem(id))
            if ((DlgCode(c) & DLGC_RADIOBUTTON) && c->SendMessage(BM_GETCHECK) == BST_CHECKED)
                return id;
    return 0;
}

int CDialog::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const
{
    if (!lpStr || nMaxCount <= 0)
        return 0;
    // The buffer is made an empty text first, so it can be read even when the dialog has no such
    // control.
    lpStr[0] = 0;
    CWnd* c = GetDlgItem(nID);
    return c ? c->GetWindowText(lpStr, nMaxCount) : 0;
}
