/*
 * Reads and writes arrays of sort keys and match conditions as nested binary records. An array
 * record holds a marker, a version and a 16-bit count, followed by its elements; an element record
 * holds a marker, a version and a kind number, followed by the object's own data. Saving finds the
 * kind number from the object's class name, and loading goes back through the same table to create
 * the object by name. Damaged input ends in a database exception, and an array that fails to load
 * is left empty.
 */
#include "store/roles/field_role_arrays.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"

#include <cstring>
#include <memory>

namespace {

// Both names must equal the runtime class names exactly, since they serve for recognising an
// object and for creating one.
struct KindClasses {
    const char* sortKey;
    const char* match;
};

// Indexed by kind number; the numbers are written into files and never change.
const KindClasses kKindTable[kHighestKindNumber + 1] = {
    {nullptr, nullptr},
    {"CTextSortKey", "CTextMatch"},
    {"CFlagSortKey", "CFlagMatch"},
    {"CLinkSortKey", "CLinkMatch"},
    {"CCurrencySortKey", "CCurrencyMatch"},
    {"CDateSortKey", "CDateMatch"},
    {"CTimeSortKey", "CTimeMatch"},
    {"CDynamicLinkSortKey", "CDynamicLinkMatch"},
    {"CIntSortKey", "CIntMatch"},
};

int KindNumberOf(const CObject& element, bool match)
{
    // Only the object's exact class counts: a class derived from a listed one has another name and
    // gives 0. The search starts at 1 because row 0 holds null names, which strcmp cannot take.
    const char* name = element.GetRuntimeClass()->m_lpszClassName;
    for (int kind = 1; kind <= kHighestKindNumber; ++kind) {
        const char* own = match ? kKindTable[kind].match : kKindTable[kind].sortKey;
        if (std::strcmp(own, name) == 0)
            return kind;
    }
    return 0;
}

// The element record's frame, shared by sort keys and match conditions; the errors differ.
struct ElementErrors {
    // The marker is the byte expected first; the other members are the codes thrown when a check
    // fails. A sort key element that begins with 0x8F instead of 0x90 throws 8044 with subcode 1.
    BYTE marker;
    int markerError;
    int versionError;
    int kindError;
    int emptySubcode;
};

const ElementErrors kSortKeyElement = {0x90, 8044, 8087, 8010, 1};
const ElementErrors kMatchElement = {0x8F, 8047, 8090, 8012, 2};

// Reads the element's frame and makes an object of its kind's class; null for kind 0 when
// an empty reference is allowed.
template <typename T>
T* LoadElement(CArchive& ar, const ElementErrors& errors, BOOL emptyAllowed, const char* (*className)(int))
{
    BYTE marker = 0, version = 0, kind = 0;
    ar >> marker;
    if (marker != errors.marker)
        ThrowDatabaseException(errors.markerError, 1);
    ar >> version;
    if (version != 0)
        ThrowDatabaseException(errors.versionError, 2);
    ar >> kind;
    if (kind == 0) {
        if (emptyAllowed)
            return nullptr;
        ThrowDatabaseException(errors.kindError, errors.emptySubcode);
    }
    // Checked before the name lookup, which returns null for numbers beyond the table.
    if (kind > kHighestKindNumber)
        ThrowDatabaseException(errors.kindError, 2);
    // A kind whose class this program does not hold cannot be read either.
    const CRuntimeClass* cls = CRuntimeClass::FromName(className(kind));
    CObject* made = cls ? cls->CreateObject() : nullptr;
    // The cast gives null both when no object was made and when the class belongs to the other
    // family, so one test covers both; deleting null does nothing.
    T* element = dynamic_cast<T*>(made);
    if (!element) {
        delete made;
        ThrowDatabaseException(errors.kindError, 2);
    }
    // Holds the object while it reads its own data, so that an exception there frees it. On
    // success the caller becomes the owner.
    std::unique_ptr<T> owned(element);
    element->Serialize(ar);
    return owned.release();
}

template <typename T> void SaveElement(CArchive& ar, const ElementErrors& errors, T* element, int kind)
{
    // A null element is written as kind 0 with no data after it. A CDateMatch gives the bytes
    // 0x8F, 0, 5 and then its own record.
    ar << errors.marker << BYTE(0) << BYTE(element ? kind : 0);
    if (element && kind)
        element->Serialize(ar);
}

template <typename T>
void SerializeArray(CArchive& ar, COwningPtrArray& array, BYTE marker, int markerError, int versionError,
                    void (*element)(CArchive&, T*&, BOOL))
{
    if (ar.IsStoring()) {
        const int count = int(array.GetSize());
        ar << marker << BYTE(0) << WORD(count & 0xFFFF);
        for (int i = 0; i < (count & 0xFFFF); ++i) {
            T* item = static_cast<T*>(array.GetAt(i));
            element(ar, item, FALSE);
        }
        return;
    }
    try {
        BYTE read = 0, version = 0;
        WORD count = 0;
        ar >> read;
        if (read != marker)
            ThrowDatabaseException(markerError, 1);
        ar >> version;
        if (version != 0)
            ThrowDatabaseException(versionError, 2);
        ar >> count;
        for (WORD i = 0; i < count; ++i) {
            // Each element is added only after it was read completely. FALSE means that a kind 0
            // inside an array is refused as damage.
            T* item = nullptr;
            element(ar, item, FALSE);
            array.Add(item);
        }
    } catch (...) {
        // Any exception empties the whole array, including elements it held before the load, and
        // then travels on. Without a failure, loaded elements are added after the existing ones.
        array.DeleteAll();
        throw;
    }
}

} // namespace

const char* GetSortKeyClassName(int kindNumber)
{
    return kindNumber >= 1 && kindNumber <= kHighestKindNumber ? kKindTable[kindNumber].sortKey : nullptr;
}

const char* GetMatchClassName(int kindNumber)
{
    return kindNumber >= 1 && kindNumber <= kHighestKindNumber ? kKindTable[kindNumber].match : nullptr;
}

int GetSortKeyKindNumber(const CFieldSortKey& key)
{
    return KindNumberOf(key, false);
}

int GetMatchKindNumber(const CFieldMatch& match)
{
    return KindNumberOf(match, true);
}

// Loading replaces the pointer without deleting the object it pointed to, and an exception leaves
// the pointer unchanged. The caller owns the new object, which is null only for an empty reference
// that emptyAllowed permits.
void SerializeSortKeyElement(CArchive& ar, CFieldSortKey*& key, BOOL emptyAllowed)
{
    if (ar.IsStoring())
        SaveElement(ar, kSortKeyElement, key, key ? GetSortKeyKindNumber(*key) : 0);
    else
        key = LoadElement<CFieldSortKey>(ar, kSortKeyElement, emptyAllowed, GetSortKeyClassName);
}

void SerializeMatchElement(CArchive& ar, CFieldMatch*& match, BOOL emptyAllowed)
{
    if (ar.IsStoring())
        SaveElement(ar, kMatchElement, match, match ? GetMatchKindNumber(*match) : 0);
    else
        match = LoadElement<CFieldMatch>(ar, kMatchElement, emptyAllowed, GetMatchClassName);
}

void CSortKeyArray::Serialize(CArchive& ar)
{
    // The array's marker 0x87 differs from the 0x90 of its elements, so the two records cannot be
    // taken for each other.
    SerializeArray<CFieldSortKey>(ar, *this, 0x87, 8043, 8086, SerializeSortKeyElement);
}

void CMatchArray::Serialize(CArchive& ar)
{
    SerializeArray<CFieldMatch>(ar, *this, 0x8C, 8046, 8089, SerializeMatchElement);
}

// Gives the index of the first condition on the field, even when several are on it; null entries
// are skipped.
int CMatchArray::FindField(int fieldId) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CFieldMatch* match = GetMatch(i);
        if (match && match->m_nFieldId == fieldId)
            return i;
    }
    return -1;
}
