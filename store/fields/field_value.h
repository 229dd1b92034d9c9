// The base of the value objects of one field of one record: the field id and the not-set
// flag. Each field kind derives its own value class (one file pair each); the record store
// creates, copies, packs and unpacks them, and the field kinds' output, sorting and
// matching build on this base.
#pragma once

#include "core/containers/owning_array.h"
#include "core/containers/slab_pool.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CDC;
class CFieldIdList;
class CFieldMatch;
class CFieldObjectArray;
class CFieldReplace;
class CFieldSortKey;
class CImportFieldDlg;
class CRecord;
class CRecordRegister;
class CMatchArray;
class CStringArray;
class CWnd;
class CRect;

// Kind numbers, as written into archived arrays of sort keys and match conditions; the
// associated-record count has no stored form and takes a number of its own.
enum FieldKind {
    FieldKindNone = 0,
    FieldKindText = 1,
    FieldKindFlag = 2,
    FieldKindLink = 3,
    FieldKindCurrency = 4,
    FieldKindDate = 5,
    FieldKindTime = 6,
    FieldKindInt = 8,
    FieldKindCount = 9,
};

constexpr LONG kIntNotSet = 1000000000;
constexpr LONG kIntMax = 999999999;
constexpr LONG kTimeNotSet = -1;
constexpr LONG kMinutesPerDay = 1440;

// Value objects are configurable items, so that the owning arrays of records clone and
// compare them as they do every other item.
//
// The virtual operations below are the ones every kind answers, in their fixed order.
// "reg" is the register the value belongs to: values keep no pointer to their record or
// register, so every operation that needs the field's definition is handed it. An
// operation a kind does not support answers a neutral result (0, FALSE, null or an empty
// text) and reports nothing.
class CFieldValue : public CConfigItemBase {
    DECLARE_DYNAMIC(CFieldValue)
public:
    explicit CFieldValue(int fieldId) : m_nFieldId(fieldId) { }
    ~CFieldValue() override = default;

    // Every unpacked record makes one value object per field that holds something, and a
    // register drops them all at once: they come from the small-object pools (see
    // core/containers/slab_pool.h for the one-thread rule). The destructor is virtual, so
    // delete hands over the size of the object made.
    static void* operator new(std::size_t bytes) { return SmallObjectAllocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { SmallObjectFree(p, bytes); }

    virtual FieldKind GetKind() const = 0;

    // 1. A copy of the same class, field id, not-set flag and value, owned by the caller.
    CFieldValue* Clone() const override = 0;
    // 2. Both not set, or both set with equal values (texts byte by byte); the field id is
    // not compared.
    BOOL IsEqual(const CFieldValue& other) const;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // 3. Field id, not-set flag and value of another value of the same kind; nothing for
    // the value itself.
    virtual void CopyFrom(const CFieldValue& other);
    // 4. The order of two values of the same field under a sort key: a value that is not
    // set comes after every set value in both directions and equals another that is not
    // set; set values compare by the kind, the key's direction applied. The base answers 0.
    virtual int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const;
    // 5. The order index building and range searches use; the base's is Compare.
    virtual int CompareForIndex(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key,
                                int variant) const;
    // 6. Whether the value meets a condition on its field: a value that is not set meets
    // only "No Value"; a set value meets "Any Value", never "No Value", and the specific
    // condition by the kind's test. The base answers FALSE.
    virtual BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const;
    // 7. A new ascending sort key of the kind for the field. Only links read dynamic (order
    // by the linked record number). The base answers null.
    virtual CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const;
    // 8. A new condition of the kind for the field, in the specific mode with the kind's
    // default test. The base answers null.
    virtual CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const;
    // 9. Appends to the conditions (the match array of selection criteria) a condition
    // this value meets exactly: "No Value" when it is not set, else the kind's "equal to"
    // test on the value. The base does nothing.
    virtual void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const;
    // 10. Applies a Find + Replace rule; TRUE when the value or its not-set state
    // changed. The rule decides, from the not-set state and the value, whether
    // the value qualifies and what it becomes (CFieldReplace::ApplyToValue); this makes the
    // not-set state it asks for.
    virtual BOOL ApplyReplace(const CFieldReplace& replace);
    // 11. A rule of the kind that this value meets: "No Value" when not set, else
    // the specific condition equal to the value; clear flag 0. The base answers null.
    virtual CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const;
    // 12. The display text in lists and dialogs; empty when not set. The base's is empty.
    virtual CString GetText(CRecordRegister* reg) const;
    // 13. The text shown in an index column of the key; the base answers GetText.
    virtual CString GetTextForKey(CRecordRegister* reg, const CFieldSortKey* key) const;
    // 14. Draws the value in a list cell. The base draws nothing.
    virtual void DrawCell(CRecordRegister* reg, CWnd* list, CDC* dc, const CRect& cell, int style, COLORREF text,
                          COLORREF background) const;
    // 15. The import settings used when an import layout gives none; the base's is empty.
    virtual CString GetDefaultImportSettings(CRecordRegister* reg) const;
    // 16. A dialog, not yet shown, that edits the field's import settings, owned by the
    // caller: the kind's own, or the plain column-and-width dialog for a kind without
    // settings of its own.
    virtual CImportFieldDlg* CreateImportSettingsDlg(CWnd* parent, CRecordRegister* reg) const;
    // 17. A one-line description of import settings; the base's is empty.
    virtual CString DescribeImportSettings(const char* settings, CRecordRegister* reg) const;
    // 18. The plain output text of a set value; the base's is empty.
    virtual CString GetOutputText(CRecordRegister* reg) const;
    // 19. The stored fields this field stands for: the base gives its own id alone.
    virtual void GetFieldIds(CFieldIdList& ids) const;
    // 20. Empties values, parses an imported text under the settings and appends the
    // value objects it makes; answers how many, 0 when the text is not recognised. The
    // base cannot be imported: it empties nothing and answers 0.
    virtual int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const;
    // 21. Edits the value in the kind's small modal dialog; TRUE when stored on OK. The
    // base answers FALSE.
    virtual BOOL EditValue(CRecordRegister* reg, CWnd* parent);
    // 22. The output text of a field reference to a set value, given the reference's
    // options. The base answers an empty text; each kind renders its own value (texts as
    // they stand, numbers in decimal, dates in the output date format, times on the chosen
    // clock, amounts in the currency pattern).
    virtual CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const;
    // Whether Render gives markup by design for these options (a rendition made of markup
    // codes): such text goes into a markup text as it stands, where any other value is
    // protected. The base's renderings are plain text.
    virtual BOOL RendersMarkup(const CStringArray& options) const;
    // 23. A canonical text, equal for equal values (an import's clash keys). The base's is
    // empty.
    virtual CString GetKeyText() const;
    // 24, 25. The type name and the value text of the XML exchange format; a kind whose
    // value needs an attribute sets it. The base's are empty.
    virtual CString GetXmlTypeName(CString& attribute) const;
    virtual CString GetXmlValue(CRecord* record, CString& attribute) const;

    // The not-set flag and the value of another value of the same kind; the id stays.
    virtual void CopyValue(const CFieldValue& other) = 0;
    // True when the value holds something: the not-set flag is clear and the value lies
    // in its kind's range.
    virtual BOOL IsSet() const { return !m_bNotSet; }
    // The 32-bit value word: a flag's 0 or 1, a link's record number, an integer, a
    // time's minutes, a count; 0 for the kinds without one.
    virtual DWORD GetValueWord() const { return 0; }

    int m_nFieldId;
    int m_bNotSet = 1;

protected:
    CFieldValue(const CFieldValue&) = default;
    CFieldValue& operator=(const CFieldValue&) = default;
    virtual BOOL IsEqualValue(const CFieldValue& other) const = 0;

    // The rules every kind's Compare follows around its own comparison: when either value
    // is not set, answers TRUE with the result (not-set values last, equal among
    // themselves); otherwise FALSE, and the kind compares.
    BOOL CompareNotSet(const CFieldValue& other, int& result) const;
    // The key's direction applied to an ascending result of -1, 0 or 1.
    static int ApplyDirection(int ascendingResult, const CFieldSortKey& key);
    // The rules every kind's Matches follows before its own test: when the mode or the
    // not-set state decides, answers TRUE with the result; otherwise FALSE, and the kind
    // tests the value.
    BOOL MatchesByMode(const CFieldMatch& match, BOOL& result) const;
    // The kinds' AddMatchFor: sets the new condition from this value and appends it.
    void AppendExactMatch(CMatchArray& conditions, CFieldMatch* match) const;
};

// An owning array of value objects: a record's values changed in the current edit, the
// results of Import, the values handed between the import engine and the store.
class CFieldObjectArray : public COwningPtrArray {
public:
    CFieldValue* GetValue(int i) const { return static_cast<CFieldValue*>(GetAt(i)); }
};

// Element i of an owning array of value objects (null for an empty slot).
inline CFieldValue* FieldValueAt(const CObArray& values, int i)
{
    return static_cast<CFieldValue*>(values.GetAt(i));
}

// The first value object at or after *start (0 when start is null) whose field id is id,
// or null; *start receives its position, -1 when there is none.
CFieldValue* FindFieldObject(const CObArray& values, int id, int* start = nullptr);
