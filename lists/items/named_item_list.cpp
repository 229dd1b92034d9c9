#include "lists/items/named_item_list.h"

#include "core/storage/database_exception.h"
#include "lists/items/list_editor_dlg.h"
#include "platform/files/archive.h"

#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CNamedItemList, CObject)

namespace {

// Values shorter than this are always written as they are.
constexpr int kCompressFrom = 100;

// Reads a decimal number ended by ','; advances past the comma. False when there is no
// digit, no comma or the number is too large.
bool ReadNumberAndComma(const char*& p, ULONGLONG& value)
{
    value = 0;
    const char* start = p;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + ULONGLONG(*p - '0');
        if (value > 0xFFFFFFFFull)
            return false;
        ++p;
    }
    if (p == start || *p != ',')
        return false;
    ++p;
    return true;
}

// Expands the zlib stream into at most limit bytes, growing the output only as bytes come
// out. False when the data is not one whole stream or expands beyond the limit.
bool InflateAtMost(const Bytef* data, uLong length, ULONGLONG limit, std::string& out)
{
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(length);
    Bytef chunk[16384];
    int status = Z_OK;
    bool ok = true;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            ok = false;
            break;
        }
        const std::size_t produced = sizeof(chunk) - stream.avail_out;
        if (ULONGLONG(out.size()) + produced > limit) {
            ok = false;
            break;
        }
        out.append(reinterpret_cast<const char*>(chunk), produced);
        // All the input used and no end of stream: the data stops short.
        if (status == Z_OK && stream.avail_in == 0 && produced < sizeof(chunk)) {
            ok = false;
            break;
        }
    }
    inflateEnd(&stream);
    return ok && status == Z_STREAM_END;
}

} // namespace

CNamedItemList::CNamedItemList(UINT hashSize)
{
    const UINT size = hashSize ? hashSize : 103;
    m_settings.InitHashTable(size, FALSE);
    m_pictures.InitHashTable(size, FALSE);
}

CNamedItemList::~CNamedItemList() = default;

void CNamedItemList::RemoveAll()
{
    m_settings.RemoveAll();
    m_pictures.RemoveAll();
}

void CNamedItemList::FillDefaults(CObject*)
{
}

void CNamedItemList::GetFixedItemNames(CStringArray& names) const
{
    names.RemoveAll();
}

void CNamedItemList::GetReadOnlyItemNames(CStringArray& names) const
{
    GetFixedItemNames(names);
}

void CNamedItemList::OnListChanged(CObject*)
{
}

CListEditorDlg* CNamedItemList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return m_pfnCreateEditor ? m_pfnCreateEditor(parent, context) : nullptr;
}

BOOL CNamedItemList::HasEditor(CObject* context)
{
    return std::unique_ptr<CListEditorDlg>(CreateEditorDialog(nullptr, context)) != nullptr;
}

BOOL CNamedItemList::PromptNewName(CString& name, CWnd* parent, DWORD_PTR extra)
{
    if (!m_callbacks.promptNewName)
        return FALSE;
    return m_callbacks.promptNewName(name, parent, m_settings, m_pictures, m_pfnDefaultSettings, extra);
}

BOOL CNamedItemList::AddNew(const char* name, CWnd* parent, CObject* context, DWORD_PTR extra)
{
    if (!m_callbacks.addNew ||
        !m_callbacks.addNew(name, parent, m_settings, m_pictures, m_pfnDefaultSettings, context, extra))
        return FALSE;
    OnListChanged(context);
    return TRUE;
}

BOOL CNamedItemList::EditItem(const char* name, CWnd* parent, CObject* context, DWORD_PTR extra)
{
    if (!m_callbacks.editItem)
        return FALSE;
    CStringArray fixed;
    GetFixedItemNames(fixed);
    if (!m_callbacks.editItem(fixed, name, parent, m_settings, m_pictures, m_pfnDefaultSettings, context, extra))
        return FALSE;
    OnListChanged(context);
    return TRUE;
}

BOOL CNamedItemList::ConfirmKnownName(const char* name, CWnd* parent, CObject* context, DWORD_PTR extra)
{
    if (!m_callbacks.confirmKnownName ||
        !m_callbacks.confirmKnownName(name, parent, m_settings, m_pictures, m_pfnDefaultSettings, context, extra))
        return FALSE;
    OnListChanged(context);
    return TRUE;
}

BOOL CNamedItemList::ValidateNameDDX(const char* name, CDataExchange* pDX, int controlId, CObject* context,
                                     DWORD_PTR extra)
{
    if (!m_callbacks.validateNameDDX ||
        !m_callbacks.validateNameDDX(name, pDX, controlId, m_settings, m_pictures, m_pfnDefaultSettings, context,
                                     extra))
        return FALSE;
    OnListChanged(context);
    return TRUE;
}

void CNamedItemList::AttachChooser(CDataExchange* pDX, int controlId, int buttonId, CItemChooser& chooser,
                                   CString& value, CObject* context, DWORD_PTR extra, DWORD flags)
{
    if (!m_callbacks.attachChooser)
        return;
    CStringArray fixed;
    GetFixedItemNames(fixed);
    m_callbacks.attachChooser(fixed, pDX, controlId, buttonId, chooser, value, m_settings, m_pictures, context, extra,
                              flags);
}

BOOL CNamedItemList::RunEditor(CObject* context, CString* selected, const char* initialName)
{
    std::unique_ptr<CListEditorDlg> dialog(CreateEditorDialog(nullptr, context));
    if (!dialog)
        return FALSE;
    GetFixedItemNames(dialog->m_fixedNames);
    GetReadOnlyItemNames(dialog->m_readOnlyNames);
    CopySettingsMap(dialog->m_settings, m_settings);
    CopyPictureMap(dialog->m_pictures, m_pictures);
    dialog->m_strInitialSelection = initialName ? initialName : "";
    if (dialog->DoModal() != IDOK)
        return FALSE;
    if (selected)
        *selected = dialog->m_strSelectionOnExit;
    BOOL changed = FALSE;
    if (!SameSettingsMaps(dialog->m_settings, m_settings)) {
        CopySettingsMap(m_settings, dialog->m_settings);
        changed = TRUE;
    }
    if (!SamePictureMaps(dialog->m_pictures, m_pictures)) {
        CopyPictureMap(m_pictures, dialog->m_pictures);
        changed = TRUE;
    }
    if (changed)
        OnListChanged(context);
    return TRUE;
}

void CNamedItemList::SetAt(const char* name, const char* settings, LONG picture)
{
    m_settings.SetAt(name, settings ? settings : "");
    m_pictures.SetAt(name, picture);
}

LONG CNamedItemList::GetPicture(const char* name) const
{
    LONG picture = -1;
    return m_pictures.Lookup(name, picture) ? picture : -1;
}

BOOL CNamedItemList::RemoveItem(const char* name)
{
    const BOOL a = m_settings.RemoveKey(name);
    const BOOL b = m_pictures.RemoveKey(name);
    return a || b;
}

CString CNamedItemList::EncodeValue(const CString& value)
{
    const int length = value.GetLength();
    if (length == 0)
        return CString();
    CString plain = "u";
    plain += value;
    if (length < kCompressFrom)
        return plain;
    const uLong sourceLength = uLong(length) + 1; // the terminating zero goes too
    uLongf compressedLength = compressBound(sourceLength);
    std::vector<Bytef> compressed(compressedLength);
    if (compress(compressed.data(), &compressedLength, reinterpret_cast<const Bytef*>(value.GetString()),
                 sourceLength) != Z_OK)
        return plain;
    const ULONGLONG limit = (ULONGLONG(compressedLength) + 2) / 3 * 4 + 24;
    if (ULONGLONG(length) < limit)
        return plain;
    std::string out = "c" + std::to_string(compressedLength) + "," + std::to_string(sourceLength) + ",";
    out.reserve(out.size() + (compressedLength + 2) / 3 * 4);
    for (uLongf i = 0; i < compressedLength; i += 3) {
        const DWORD b0 = compressed[i];
        const DWORD b1 = i + 1 < compressedLength ? compressed[i + 1] : 0;
        const DWORD b2 = i + 2 < compressedLength ? compressed[i + 2] : 0;
        const DWORD group = (b0 << 16) | (b1 << 8) | b2;
        for (int shift = 18; shift >= 0; shift -= 6)
            out += char('!' + ((group >> shift) & 0x3F));
    }
    return CString(out.c_str());
}

CString CNamedItemList::DecodeValue(const CString& text)
{
    if (text.IsEmpty())
        return CString();
    const char* p = text.GetString();
    if (*p == 'u')
        return CString(p + 1);
    if (*p != 'c')
        return CString();
    ++p;
    ULONGLONG compressedLength = 0, expandedSize = 0;
    if (!ReadNumberAndComma(p, compressedLength) || !ReadNumberAndComma(p, expandedSize))
        return CString();
    if (compressedLength == 0 || expandedSize == 0)
        return CString();
    // The groups must be exactly those of the compressed length: the length is then
    // bounded by the text itself before anything is made for it.
    const ULONGLONG groups = (compressedLength + 2) / 3;
    const ULONGLONG rest = ULONGLONG(text.GetLength()) - ULONGLONG(p - text.GetString());
    if (rest != groups * 4)
        return CString();
    std::vector<Bytef> compressed(std::size_t(groups * 3));
    for (ULONGLONG g = 0; g < groups; ++g) {
        DWORD group = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = static_cast<unsigned char>(p[g * 4 + ULONGLONG(k)]);
            if (c < '!' || c > '`')
                return CString();
            group = (group << 6) | DWORD(c - '!');
        }
        compressed[std::size_t(g * 3)] = Bytef(group >> 16);
        compressed[std::size_t(g * 3 + 1)] = Bytef(group >> 8);
        compressed[std::size_t(g * 3 + 2)] = Bytef(group);
    }
    // The stored size is only a ceiling: the output grows with what the data really
    // expands to, never to a size the text merely claims.
    std::string expanded;
    if (!InflateAtMost(compressed.data(), uLong(compressedLength), expandedSize, expanded) || expanded.empty())
        return CString();
    // The value is the output without its final (terminating) byte.
    return CString(expanded.data(), int(expanded.size() - 1));
}

void CNamedItemList::Serialize(CArchive& ar)
{
    SerializeList(ar, TRUE);
}

void CNamedItemList::SerializeList(CArchive& ar, BOOL modernForm)
{
    if (ar.IsStoring()) {
        CString name, value;
        ar.WriteCount(0);
        ar << WORD(1);
        ar.WriteCount(DWORD_PTR(m_pictures.GetCount()));
        for (POSITION pos = m_pictures.GetStartPosition(); pos;) {
            LONG picture = -1;
            m_pictures.GetNextAssoc(pos, name, picture);
            ar << name << picture;
        }
        ar.WriteCount(DWORD_PTR(m_settings.GetCount()));
        for (POSITION pos = m_settings.GetStartPosition(); pos;) {
            m_settings.GetNextAssoc(pos, name, value);
            ar << name << EncodeValue(value);
        }
        return;
    }

    // A list is read whole or not at all: a damaged one leaves the list empty.
    try {
        ReadList(ar, modernForm);
    } catch (CDatabaseException&) {
        RemoveAll();
        throw;
    } catch (CArchiveException& e) {
        RemoveAll();
        ThrowDatabaseException(kNamedItemListDamaged, e.m_cause);
    }
}

void CNamedItemList::ReadList(CArchive& ar, BOOL modernForm)
{
    // Every count is only a promise: a damaged one runs into the end of the data, which
    // the archive reports, while memory grows only with the entries actually read.
    CString name, value;
    CNamedStringMap legacy;
    const DWORD_PTR legacyCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < legacyCount; ++i) {
        ar >> name >> value;
        legacy.SetAt(name, value);
    }
    CNamedStringMap settings;
    CNamedPictureMap pictures;
    if (!modernForm) {
        for (POSITION pos = legacy.GetStartPosition(); pos;) {
            legacy.GetNextAssoc(pos, name, value);
            settings.SetAt(name, value);
            pictures.SetAt(name, -1);
        }
    } else {
        WORD layout = 0;
        ar >> layout;
        const DWORD_PTR pictureCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < pictureCount; ++i) {
            LONG picture = -1;
            ar >> name >> picture;
            pictures.SetAt(name, picture);
        }
        if (layout >= 1) {
            const DWORD_PTR settingsCount = ar.ReadCount();
            for (DWORD_PTR i = 0; i < settingsCount; ++i) {
                ar >> name >> value;
                settings.SetAt(name, DecodeValue(value));
            }
        } else {
            for (POSITION pos = legacy.GetStartPosition(); pos;) {
                legacy.GetNextAssoc(pos, name, value);
                settings.SetAt(name, value);
            }
        }
    }
    // Read whole: the entries join the list.
    LONG picture = -1;
    for (POSITION pos = pictures.GetStartPosition(); pos;) {
        pictures.GetNextAssoc(pos, name, picture);
        m_pictures.SetAt(name, picture);
    }
    for (POSITION pos = settings.GetStartPosition(); pos;) {
        settings.GetNextAssoc(pos, name, value);
        m_settings.SetAt(name, value);
    }
    Reconcile();
}

void CNamedItemList::Reconcile()
{
    CString name, value;
    LONG picture = 0;
    CStringArray orphans;
    for (POSITION pos = m_settings.GetStartPosition(); pos;) {
        m_settings.GetNextAssoc(pos, name, value);
        if (!m_pictures.Lookup(name, picture))
            orphans.Add(name);
    }
    for (int i = 0; i < orphans.GetSize(); ++i)
        m_settings.RemoveKey(orphans[i]);
    orphans.RemoveAll();
    for (POSITION pos = m_pictures.GetStartPosition(); pos;) {
        m_pictures.GetNextAssoc(pos, name, picture);
        if (!m_settings.Lookup(name, value))
            orphans.Add(name);
    }
    for (int i = 0; i < orphans.GetSize(); ++i)
        m_pictures.RemoveKey(orphans[i]);
}

BOOL SameSettingsMaps(const CNamedStringMap& a, const CNamedStringMap& b)
{
    if (a.GetCount() != b.GetCount())
        return FALSE;
    CString name, value, other;
    for (POSITION pos = a.GetStartPosition(); pos;) {
        a.GetNextAssoc(pos, name, value);
        if (!b.Lookup(name, other) || other != value)
            return FALSE;
    }
    return TRUE;
}

BOOL SamePictureMaps(const CNamedPictureMap& a, const CNamedPictureMap& b)
{
    if (a.GetCount() != b.GetCount())
        return FALSE;
    CString name;
    LONG value = 0, other = 0;
    for (POSITION pos = a.GetStartPosition(); pos;) {
        a.GetNextAssoc(pos, name, value);
        if (!b.Lookup(name, other) || other != value)
            return FALSE;
    }
    return TRUE;
}

void CopySettingsMap(CNamedStringMap& to, const CNamedStringMap& from)
{
    if (&to == &from)
        return;
    to.RemoveAll();
    CString name, value;
    for (POSITION pos = from.GetStartPosition(); pos;) {
        from.GetNextAssoc(pos, name, value);
        to.SetAt(name, value);
    }
}

void CopyPictureMap(CNamedPictureMap& to, const CNamedPictureMap& from)
{
    if (&to == &from)
        return;
    to.RemoveAll();
    CString name;
    LONG value = 0;
    for (POSITION pos = from.GetStartPosition(); pos;) {
        from.GetNextAssoc(pos, name, value);
        to.SetAt(name, value);
    }
}
