// Named-item lists: the items of one configurable kind (printer and paper configurations,
// text styles, label sheet types, ...) kept by name, each as a settings string with a
// picture number. The list never looks inside a settings string; the kind's item class
// reads and writes it. Names are map keys and compare exactly (letter case counts).
//
// Saved form (counts in the archive's count form, texts in its string form):
//   legacy section: a count (written 0) and that many pairs of name and settings string;
//   layout version: u16, written 1;
//   pictures: a count, then per entry the name and the picture number (i32);
//   settings: a count, then per entry the name and the settings string in the value
//             codec below.
// Entries follow the maps' walk order (the platform's documented bucket order), so the
// same list is always written the same way. Files of the oldest format hold only the
// legacy section.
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
class CDatabaseDoc;

// Name to picture number.
class CNamedPictureMap : public CVlStringKeyMap<LONG, LONG> {
public:
    explicit CNamedPictureMap(int blockSize = 10) : CVlStringKeyMap(blockSize) { }
};

class CNamedItemList : public CObject {
    DECLARE_DYNAMIC(CNamedItemList)
public:
    // Both maps get hashSize buckets, which fixes the order in which the list is saved.
    explicit CNamedItemList(UINT hashSize = 103);
    ~CNamedItemList() override;
    CNamedItemList(const CNamedItemList&) = delete;
    CNamedItemList& operator=(const CNamedItemList&) = delete;

    // Empties both maps.
    virtual void RemoveAll();
    // Adds the kind's built-in items; the base has none.
    virtual void AddDefaultItems(CDatabaseDoc* owner);
    // Names that may not be edited, deleted or renamed; the base: none.
    virtual void GetFixedItemNames(CStringArray& names) const;
    // Names the organiser protects; the base: the fixed names.
    virtual void GetReadOnlyItemNames(CStringArray& names) const;
    // Runs after every change made through the list's steps; the base does nothing.
    virtual void OnChanged(CDatabaseDoc* owner);

    // The saved form above, in its current layout.
    void Serialize(CArchive& ar) override;
    // Reading with modernForm FALSE reads a file of the oldest format: only the legacy
    // section, every item with picture -1.
    void SerializeList(CArchive& ar, BOOL modernForm);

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
    // The kind's words, singular and plural, as captions show them.
    CString m_strKindName;
    CString m_strKindPlural;

private:
    // Drops names that have lost their partner in the other map.
    void Reconcile();
};
