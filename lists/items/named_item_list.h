// Named-item lists: the items of one configurable kind (printer and paper configurations,
// text styles, highlight styles, favourite searches, the small standard lists...) kept by
// name, each as a settings string with a picture number. The list never looks inside a
// settings string; the kind's item class reads and writes it. Names are map keys and
// compare exactly (letter case counts); the organiser compares them without regard to case.
//
// Each kind fills a table of six step callbacks (new name, add, edit, check a typed name,
// offer to add an unknown name, attach a chooser); the usual callbacks make a temporary
// item of the kind and hand it to the generic steps of named_item_steps.h.
//
// Saved form (counts in the archive's count form, texts in its string form):
//   legacy section: a count (written 0) and that many pairs of name and settings string;
//   layout version: u16, written 1;
//   pictures: a count, then per entry the name and the picture number (i32);
//   settings: a count, then per entry the name and the settings string in the value
//             codec below.
// Entries follow the maps' walk order (the platform's documented bucket order), so the
// same list is always written the same way. Files of the oldest format hold only the
// legacy section. A list that cannot be read whole raises the database exception and is
// left empty.
//
// Value codec: "" for an empty value; "u" + value; or, for a long value that zlib
// shrinks enough, "c<C>,<S>," and the C compressed bytes in groups of three, each group
// four characters ('!' + 6 bits). S is the expanded size with its terminating zero.
#pragma once

#include "core/containers/bit_array.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CArchive;
class CDataExchange;
class CItemChooser;
class CListEditorDlg;
class CWnd;

// Name to picture number.
class CNamedPictureMap : public CVlStringKeyMap<LONG, LONG> {
public:
    explicit CNamedPictureMap(int blockSize = 10) : CVlStringKeyMap(blockSize) { }
};

// The damaged-list code of the database exception: "Corrupt file (invalid item vector
// data)"; the subcode names the section that could not be read.
constexpr int kNamedItemListDamaged = 8014;

// The settings an item has when its stored settings string is empty.
typedef CString (*ListDefaultSettingsProc)(const char* name, CObject* context, DWORD_PTR extra);
// A new organiser of a kind's list, owned by the caller.
typedef CListEditorDlg* (*ListEditorFactoryProc)(CWnd* parent, CObject* context);

// The six step callbacks of a kind, in their table order.
typedef BOOL (*NamedItemPromptNewNameProc)(CString& name, CWnd* parent, CNamedStringMap& settings,
                                           CNamedPictureMap& pictures, ListDefaultSettingsProc provider,
                                           DWORD_PTR extra);
typedef BOOL (*NamedItemAddNewProc)(const char* name, CWnd* parent, CNamedStringMap& settings,
                                    CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context,
                                    DWORD_PTR extra);
typedef BOOL (*NamedItemEditProc)(const CStringArray& fixedNames, const char* name, CWnd* parent,
                                  CNamedStringMap& settings, CNamedPictureMap& pictures,
                                  ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra);
typedef BOOL (*NamedItemValidateNameDDXProc)(const char* name, CDataExchange* pDX, int controlId,
                                             CNamedStringMap& settings, CNamedPictureMap& pictures,
                                             ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra);
typedef BOOL (*NamedItemConfirmKnownNameProc)(const char* name, CWnd* parent, CNamedStringMap& settings,
                                              CNamedPictureMap& pictures, ListDefaultSettingsProc provider,
                                              CObject* context, DWORD_PTR extra);
typedef void (*NamedItemAttachChooserProc)(const CStringArray& fixedNames, CDataExchange* pDX, int controlId,
                                           int buttonId, CItemChooser& chooser, CString& value,
                                           CNamedStringMap& settings, CNamedPictureMap& pictures, CObject* context,
                                           DWORD_PTR extra, DWORD flags);

struct NamedItemCallbacks {
    NamedItemPromptNewNameProc promptNewName = nullptr;
    NamedItemAddNewProc addNew = nullptr;
    NamedItemEditProc editItem = nullptr;
    NamedItemValidateNameDDXProc validateNameDDX = nullptr;
    NamedItemConfirmKnownNameProc confirmKnownName = nullptr;
    NamedItemAttachChooserProc attachChooser = nullptr;
};

class CNamedItemList : public CObject {
    DECLARE_DYNAMIC(CNamedItemList)
public:
    // Both maps get hashSize buckets, which fixes the order in which the list is saved.
    explicit CNamedItemList(UINT hashSize = 103);
    ~CNamedItemList() override;
    CNamedItemList(const CNamedItemList&) = delete;
    CNamedItemList& operator=(const CNamedItemList&) = delete;

    // The saved form above, in its current layout.
    void Serialize(CArchive& ar) override;
    // Reading with modernForm FALSE reads a file of the oldest format: only the legacy
    // section, every item with picture -1. Loading adds to what the list holds; a list
    // that cannot be read whole raises the database exception and is left empty.
    void SerializeList(CArchive& ar, BOOL modernForm);

    // Empties both maps.
    virtual void RemoveAll();
    // Gives the list the kind's default items; the base has none.
    virtual void FillDefaults(CObject* context);
    // The kind's organiser over copies of the maps. On OK the maps that changed are
    // replaced, *selected (when asked for) takes the name selected at the close, and the
    // list reports the change; TRUE. Cancel changes nothing; FALSE. FALSE too when the
    // kind has no organiser.
    virtual BOOL RunEditor(CObject* context, CString* selected, const char* initialName);
    // Names that may not be edited, deleted or renamed; the base: none.
    virtual void GetFixedItemNames(CStringArray& names) const;
    // Names the organiser protects; the base: the fixed names.
    virtual void GetReadOnlyItemNames(CStringArray& names) const;
    // The steps: each calls the kind's callback (FALSE without one) and, after TRUE,
    // reports the change through OnListChanged (AttachChooser reports nothing).
    virtual BOOL PromptNewName(CString& name, CWnd* parent, DWORD_PTR extra);
    virtual BOOL AddNew(const char* name, CWnd* parent, CObject* context, DWORD_PTR extra);
    virtual BOOL EditItem(const char* name, CWnd* parent, CObject* context, DWORD_PTR extra);
    virtual BOOL ConfirmKnownName(const char* name, CWnd* parent, CObject* context, DWORD_PTR extra);
    virtual BOOL ValidateNameDDX(const char* name, CDataExchange* pDX, int controlId, CObject* context,
                                 DWORD_PTR extra);
    virtual void AttachChooser(CDataExchange* pDX, int controlId, int buttonId, CItemChooser& chooser, CString& value,
                               CObject* context, DWORD_PTR extra, DWORD flags);
    // A new organiser of the kind, owned by the caller: the base makes it with the kind's
    // factory, and has none without one.
    virtual CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context);
    // Whether the kind has an organiser, so that a command that would open it can be
    // greyed rather than do nothing.
    BOOL HasEditor(CObject* context);
    // Runs after a step changed the list; the base does nothing.
    virtual void OnListChanged(CObject* context);

    // Stores (or replaces) an item.
    void SetAt(const char* name, const char* settings, LONG picture);
    BOOL Lookup(const char* name, CString& settings) const { return m_settings.Lookup(name, settings); }
    LONG GetPicture(const char* name) const;
    BOOL RemoveItem(const char* name);
    int GetCount() const { return m_settings.GetCount(); }

    // The value codec of the settings section.
    static CString EncodeValue(const CString& value);
    static CString DecodeValue(const CString& text);

    CNamedStringMap m_settings;
    CNamedPictureMap m_pictures;
    NamedItemCallbacks m_callbacks;
    // The kind's words: singular and plural as captions show them, and a sentence about
    // the list (the chooser's hint).
    CString m_strKindName;
    CString m_strPluralName;
    CString m_strListDescription;
    // Asked for the settings of an item that has none stored; none unless the kind sets one.
    ListDefaultSettingsProc m_pfnDefaultSettings = nullptr;
    // The organiser of a kind whose lists are of this class itself (the record type's
    // lists, which the register makes before it knows their kinds); none unless the kind
    // sets one.
    ListEditorFactoryProc m_pfnCreateEditor = nullptr;

private:
    // Drops names that have lost their partner in the other map.
    void Reconcile();
    void ReadList(CArchive& ar, BOOL modernForm);
};

// Whether two maps hold the same names with the same values.
BOOL SameSettingsMaps(const CNamedStringMap& a, const CNamedStringMap& b);
BOOL SamePictureMaps(const CNamedPictureMap& a, const CNamedPictureMap& b);
// Copies every entry of the source over an emptied destination.
void CopySettingsMap(CNamedStringMap& to, const CNamedStringMap& from);
void CopyPictureMap(CNamedPictureMap& to, const CNamedPictureMap& from);
