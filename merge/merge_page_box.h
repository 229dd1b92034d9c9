// The merge page box (type letter "z"): one box over a page that carries the page's merge
// fields, each at its own position and size inside the box. It keeps the fields in its
// settings string, places and draws them at output, gathers their questions before a
// record is output and reads the answers back in passes (a field may refer to another by
// its Id), and in design mode lets the user select, move and size the fields with the
// mouse, draw a new one with Ctrl held down, and run its commands on the selected fields.
//
// Settings string: a compact list "a", the common box part, the field list's string.
#pragma once

#include "forms/model/form_box.h"
#include "merge/merge_field.h"

class CWnd;

// Command ids of the box's merge field commands.
enum : UINT {
    ID_MERGE_ALIGN_BOTTOM = 33169,
    ID_MERGE_ALIGN_LEFT = 33170,
    ID_MERGE_ALIGN_RIGHT = 33171,
    ID_MERGE_ALIGN_TOP = 33172,
    ID_MERGE_COMMON_PROPERTIES = 33173,
    ID_MERGE_DELETE = 33174,
    ID_MERGE_PROPERTIES = 33175,
    ID_MERGE_SAME_BOTH = 33176,
    ID_MERGE_SAME_HEIGHT = 33177,
    ID_MERGE_SAME_WIDTH = 33178,
    ID_MERGE_ADD = 33179,
};

// The cursors the box asks for: over a merge field, and Ctrl held where a field may be drawn.
constexpr UINT kMergeCursorOverField = 1202, kMergeCursorDrawField = 1208;

class CMergePageBox : public CFormBox, public CMergeOutputBox {
public:
    CMergePageBox();
    ~CMergePageBox() override;

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    // FALSE (the box as it was) for a text that does not decode, does not hold exactly
    // three elements, does not begin with "a", or whose common part or fields do not read.
    BOOL SetFromSettingsString(const char* text) override;
    // The box has no size of its own: the room offered.
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                     const BoxDrawExtras& extras) override;
    BOOL HasPrompts() const override;
    BOOL UsesOtherRecords() const override;
    BOOL AddPrompts(CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts, int flags,
                    const char* caption) override;
    BOOL TakePromptAnswers(CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts, int flags,
                           const char* caption) override;
    char GetTypeLetter() const override { return 'z'; }
    BOOL HasFrame() const override { return FALSE; }
    CString GetPropertiesCaption() const override;
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    // Design mode (the notification and the view are set while an event is forwarded).
    void AddContextCommands(CMenu* menu) override;
    BOOL OnDoubleClick() override;
    BOOL OnDeleteKey() override;
    BOOL OnMouseDown() override;
    void HitTestItem(int x, int y, UINT keyFlags, CString& linkText, CString& itemText, UINT& cursorId) override;
    void GetCurrentItem(UINT keyFlags, CString& linkText, CString& itemText) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // CMergeOutputBox
    CMergeReferencedField* FindActiveField(const char* id) override;

    // The test list while the Merge Fields page test-prints, else the box's fields.
    CMergeFieldList& GetActiveList() { return m_nTestListUsers != 0 ? m_testFields : m_fields; }
    // Makes the field with the Id current (Shift held: adds the old current one to the
    // selection), in the box and in the display box, and repaints the marks that changed.
    void SetCurrentField(const char* id, CMergePageBox* display);
    // Form units to the box's device units and back, by the layout of the last drawing.
    CRect FieldToDevice(const CMergeField& field) const;
    void DeviceToField(const CRect& device, DecimalValue& x, DecimalValue& y, DecimalValue& w, DecimalValue& h) const;
    // Runs one of the box's commands as the design view would: TRUE when the id is one.
    BOOL RunMergeCommand(UINT nID);
    BOOL IsMergeCommandEnabled(UINT nID);
    // The frame of the selection marks around a device rectangle, handles included.
    static CRect MarkRect(const CRect& device);
    // The cursor of a part of the current field's tracker: the sizing cursors of its
    // corners and edges, the moving cursor inside; 0 outside.
    static UINT CursorForTrackerHit(int hit);
    // The tracker cursors.
    static constexpr UINT kCursorSizeNWSE = 30983, kCursorSizeNESW = 30984, kCursorSizeNS = 30985,
                          kCursorSizeWE = 30986, kCursorMove = 30987;

    CMergeFieldList m_fields;
    int m_nTestListUsers = 0;
    CMergeFieldList m_testFields;
    // The device origin of the box at its last drawing.
    CPoint m_deviceOrigin;
    // Asked for the field dialog; tests put their own in (the dialog by default).
    static BOOL (*s_editField)(CMergeField& field, CRecordRegister* reg, CMergeFieldList* fields, CWnd* owner);
    // Asked for the common data dialog on several fields; tests put their own in.
    static BOOL (*s_editCommon)(CArray<CMergeField*, CMergeField*>& fields, CRecordRegister* reg, CWnd* owner);

private:
    CMergePageBox* DisplayBox() const;
    CWnd* CanvasWindow() const;
    void InvalidateMarks(const char* id, CMergePageBox* display);
    UINT KeyFlags() const;
    CRecordRegister* DesignRegister() const;
};

// The "z" box kind, registered once at start-up.
void RegisterMergePageBoxKind();
