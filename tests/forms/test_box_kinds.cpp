/*
 * Supplies two form box kinds whose measuring and drawing leave traces that a test can read back.
 * A note box reports its preset height as its content size, records the limits it was given, and
 * appends each drawing to a log shared by the whole process. Its text reaches the property sheet
 * through a page that is filled when the sheet is built and read back when the sheet is applied.
 * Both kinds save themselves as an encoded list that starts with a version mark.
 * RegisterTestBoxKinds has to run before boxes can be created by letter.
 */
#include "tests/forms/test_box_kinds.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/drawing/dc.h"
#include "lists/items/named_item_list.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/messages.h"

#include <vector>

namespace {

// Builds the page's dialog template in memory, so the page needs no dialog resource. Positions and
// sizes are in dialog units.
std::vector<BYTE> NotePageTemplate()
{
    VlDialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = 200;
    t.cy = 60;
    t.caption = "Note";
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 120, edit.cy = 14;
    edit.id = IDC_TEST_NOTE_TEXT;
    edit.className = "Edit";
    t.items.push_back(edit);
    VlDialogItem button;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    button.x = 7, button.y = 28, button.cx = 60, button.cy = 14;
    button.id = IDC_TEST_NOTE_ADD_STYLE;
    button.className = "Button";
    button.text = "Add Style";
    t.items.push_back(button);
    return VlBuildDialogTemplate(t);
}

} // namespace

CTestNotePage::CTestNotePage(CObject* context) : CBoxPropertyPage(context, IDD_TEST_NOTE_PAGE)
{
    ConstructIndirect(NotePageTemplate(), IDD_TEST_NOTE_PAGE);
    InitMembers();
}

void CTestNotePage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEST_NOTE_TEXT, m_strText);
}

// The style is added as soon as the button is clicked, so cancelling the sheet does not take it
// back here. The click counts as handled even when the context has no item list.
BOOL CTestNotePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TEST_NOTE_ADD_STYLE && HIWORD(wParam) == BN_CLICKED) {
        if (CNamedItemList* list = GetContextItemList(m_pContext))
            list->SetAt("Note Style", "a", -1);
        return TRUE;
    }
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

// The base class adds its pages first, which puts the note page last. The page gets a copy of the
// text, so edits stay in the page until ApplyPropertyPages.
void CTestNoteBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CFormBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    auto* page = new CTestNotePage(sheet->m_pContext);
    page->m_strText = m_strText;
    sheet->AddPage(page);
}

// Finds the note page by its type, not its position, so further pages do not disturb it. A change
// found by the base class is still reported when the text is the same.
BOOL CTestNoteBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CFormBox::ApplyPropertyPages(sheet);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CTestNotePage*>(sheet->GetPage(i)))
            if (page->m_strText != m_strText) {
                m_strText = page->m_strText;
                changed = TRUE;
            }
    return changed;
}

// The measuring counter and the last limits are not copied here.
CConfigItemBase* CTestNoteBox::Clone() const
{
    auto* copy = new CTestNoteBox;
    copy->CopyLayoutResults(*this);
    copy->m_strText = m_strText;
    copy->m_nContentHeight = m_nContentHeight;
    return copy;
}

BOOL CTestNoteBox::IsEqual(const CConfigItemBase* other) const
{
    auto* o = dynamic_cast<const CTestNoteBox*>(other);
    return o && IsEqualBase(*o) && m_strText == o->m_strText && m_nContentHeight == o->m_nContentHeight;
}

CString CTestNoteBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_props.GetSettingsString());
    list.Add(m_strText);
    list.Add(IntToText(m_nContentHeight));
    return EncodeStringList(list);
}

// Clears the box before parsing, so a failed load does not keep the old text or height.
BOOL CTestNoteBox::SetFromSettingsString(const char* text)
{
    Reset();
    m_strText.Empty();
    m_nContentHeight = 0;
    CStringArray list;
    if (!DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a")
        return FALSE;
    if (!m_props.SetFromSettingsString(list[1]))
        return FALSE;
    m_strText = list[2];
    return TextToInt32(list[3], &m_nContentHeight);
}

BOOL CTestNoteBox::MeasureContent(CSize& size, CRecordRegister*, CDocumentForm*, CDC*, CSize limit, int spaceLeft,
                                  int largest)
{
    ++m_nMeasured;
    m_nLastLimitWidth = limit.cx;
    m_nLastLimitHeight = limit.cy;
    m_nLastSpaceLeft = spaceLeft;
    m_nLastLargestHeight = largest;
    // The height ignores the limit: a content height of 500 under a limit of 300 still reports
    // 500, which lets a test force an overflow.
    size = CSize(limit.cx, m_nContentHeight);
    return TRUE;
}

std::vector<TestNoteDrawing>& TestNoteDrawLog()
{
    static std::vector<TestNoteDrawing> log;
    return log;
}

void CTestNoteBox::DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int,
                               const BoxDrawExtras&)
{
    // Logged before the offset is added, so expected rectangles do not depend on it. With
    // content.left 10 and offsetX 5 the log holds 10 while the text is written at 15.
    TestNoteDrawLog().push_back({m_strText, content, visible});
    CRect clip = visible;
    clip.OffsetRect(offsetX, offsetY);
    dc->ExtTextOut(content.left + offsetX, content.top + offsetY, ETO_CLIPPED, &clip, m_strText, nullptr);
}

CConfigItemBase* CTestMarkerBox::Clone() const
{
    auto* copy = new CTestMarkerBox;
    copy->CopyLayoutResults(*this);
    return copy;
}

BOOL CTestMarkerBox::IsEqual(const CConfigItemBase* other) const
{
    auto* o = dynamic_cast<const CTestMarkerBox*>(other);
    return o && IsEqualBase(*o);
}

CString CTestMarkerBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_props.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CTestMarkerBox::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 3) || list.GetSize() != 2 || list[0] != "a")
        return FALSE;
    return m_props.SetFromSettingsString(list[1]);
}

void RegisterTestBoxKinds()
{
    // The letter must match the class's GetTypeLetter.
    RegisterFormBoxKind('s', []() -> CFormBox* { return new CTestNoteBox; });
    RegisterFormBoxKind('z', []() -> CFormBox* { return new CTestMarkerBox; });
}
