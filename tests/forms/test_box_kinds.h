// Two box kinds of the tests' own, registered under the letters "s" and "z" for the test
// executable only: a note box with one text and a content of a given height, and a
// frameless marker box with no settings of its own. The note box adds a "Note" page of its
// own to its property sheet, after the pages every box has: an edit for its text and a
// button that adds a text style to the sheet's database at once, as a kind's page may.
#pragma once

#include "forms/model/form_box.h"
#include "forms/ui/box_property_sheet.h"

#include <vector>

constexpr UINT IDD_TEST_NOTE_PAGE = 7701;
constexpr int IDC_TEST_NOTE_TEXT = 7702;
constexpr int IDC_TEST_NOTE_ADD_STYLE = 7703;

class CTestNotePage : public CBoxPropertyPage {
public:
    explicit CTestNotePage(CObject* context);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString m_strText;
};

// One drawing of a note box's content: its text, the content rectangle and the part of it
// that was visible, in the units of the destination (before the offset).
struct TestNoteDrawing {
    CString text;
    CRect content;
    CRect visible;
};
// Every note box drawing since the test last cleared the log.
std::vector<TestNoteDrawing>& TestNoteDrawLog();

class CTestNoteBox : public CFormBox {
public:
    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    char GetTypeLetter() const override { return 's'; }
    // Writes the text at the content's top left, clipped to the visible part, and logs it.
    void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                     const BoxDrawExtras& extras) override;
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    CString m_strText;
    int m_nContentHeight = 0; // device units the content measures
    int m_nMeasured = 0;      // how often it was measured
    int m_nLastLimitWidth = 0;
    int m_nLastLimitHeight = 0;
    int m_nLastSpaceLeft = 0;   // room from the box's top to the printable bottom of its page
    int m_nLastLargestHeight = 0;
};

class CTestMarkerBox : public CFormBox {
public:
    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    char GetTypeLetter() const override { return 'z'; }
    BOOL HasFrame() const override { return FALSE; }
};

void RegisterTestBoxKinds();
