#include "core/storage/profile_storage.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/files/archive.h"
#include "platform/windows/winapp.h"

namespace {

constexpr int kShortLimit = 80;
constexpr int kPieceSize = 2000;

CWinApp* App(CWinApp* app) { return app ? app : AfxGetApp(); }

CString PieceSection(const char* section, const char* entry, int index)
{
    CString name;
    name.Format("%s_%s_%d", section ? section : "", entry ? entry : "", index);
    return name;
}

} // namespace

BOOL WriteProfileLongString(const char* section, const char* entry, const char* value, CWinApp* app)
{
    app = App(app);
    if (!app)
        return FALSE;
    CString text = value ? value : "";
    const int length = text.GetLength();
    if (length == 0)
        return app->WriteProfileString(section, entry, "0");
    if (length <= kShortLimit)
        return app->WriteProfileString(section, entry, IntToText(length) + ",b," + text);

    // The main value goes first, so a write that fails among the pieces can never leave
    // the old count pointing at a mix of old and new pieces: readers then see no value
    // and take their default.
    app->WriteProfileString(section, entry, nullptr);
    const int pieces = (length + kPieceSize - 1) / kPieceSize;
    for (int i = 0; i < pieces; ++i) {
        if (!app->WriteProfileString(PieceSection(section, entry, i), "value", text.Mid(i * kPieceSize, kPieceSize)))
            return FALSE;
    }
    return app->WriteProfileString(section, entry, IntToText(length) + ",a," + IntToText(kPieceSize));
}

CString GetProfileLongString(const char* section, const char* entry, const char* defaultValue, CWinApp* app)
{
    const CString fallback = defaultValue ? defaultValue : "";
    app = App(app);
    if (!app)
        return fallback;
    const CString main = app->GetProfileString(section, entry, "");
    const int p = main.Find(',');
    if (p < 0)
        return main == "0" ? CString() : fallback;
    if (main.GetLength() < p + 3 || main[p + 2] != ',')
        return fallback;
    int length = 0;
    if (!TextToInt(main.Left(p), &length) || length < 1)
        return fallback;
    const CString rest = main.Mid(p + 3);
    switch (main[p + 1]) {
    case 'b':
        return rest;
    case 'a': {
        int pieceSize = 0;
        if (!TextToInt(rest, &pieceSize) || pieceSize < 1)
            return fallback;
        const int pieces = static_cast<int>((static_cast<long long>(length) + pieceSize - 1) / pieceSize);
        CString result;
        for (int i = 0; i < pieces; ++i) {
            const CString piece = app->GetProfileString(PieceSection(section, entry, i), "value", "");
            if (piece.IsEmpty())
                return fallback;
            if (i < pieces - 1 ? piece.GetLength() != pieceSize : result.GetLength() + piece.GetLength() != length)
                return fallback;
            result += piece;
        }
        return result;
    }
    default:
        return fallback;
    }
}

void CopyStringArray(CStringArray& destination, const CStringArray& source)
{
    if (&destination == &source)
        return;
    destination.RemoveAll();
    for (int i = 0; i < source.GetSize(); ++i)
        destination.Add(source[i]);
}

CMapStringToPtr& CopyStringToPtrMap(CMapStringToPtr& destination, const CMapStringToPtr& source)
{
    if (&destination == &source)
        return destination;
    destination.RemoveAll();
    POSITION pos = source.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        source.GetNextAssoc(pos, key, value);
        destination.SetAt(key, value);
    }
    return destination;
}

void GetProfileStringList(const char* section, const char* entry, const CStringArray* defaultList,
                          CStringArray& list, int maxItems, CWinApp* app)
{
    const CString text = GetProfileLongString(section, entry, "", app);
    if (DecodeStringList(text, list, maxItems))
        return;
    if (defaultList)
        CopyStringArray(list, *defaultList);
    else
        list.RemoveAll();
}

BOOL WriteProfileStringList(const char* section, const char* entry, const CStringArray& list, CWinApp* app)
{
    return WriteProfileLongString(section, entry, EncodeStringList(list), app);
}

void GetProfileIntMap(const char* section, const char* entry, const CMapStringToPtr* defaultMap,
                      CMapStringToPtr& map, CWinApp* app)
{
    auto useDefault = [&] {
        if (defaultMap)
            CopyStringToPtrMap(map, *defaultMap);
        else
            map.RemoveAll();
    };
    const CString text = GetProfileLongString(section, entry, "", app);
    CStringArray tokens;
    SplitStringAtChar(text, tokens, ',', 0, -1, '\0', '\0');
    int count = 0;
    if (tokens.GetSize() == 0 || !TextToInt(tokens[0], &count)) {
        useDefault();
        return;
    }
    map.RemoveAll();
    int read = 0;
    for (int i = 1; read < count && i < tokens.GetSize(); ++i) {
        const CString& token = tokens[i];
        const int eq = token.Find('=');
        int value = 0;
        if (eq < 0 || !TextToInt(token.Mid(eq + 1), &value))
            break;
        map.SetAt(token.Left(eq), IntMapSlot(value));
        ++read;
    }
    if (read < count)
        useDefault();
}

BOOL WriteProfileIntMap(const char* section, const char* entry, const CMapStringToPtr& map, CWinApp* app)
{
    CString text = IntToText(map.GetCount());
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        text += ",";
        text += key;
        text += "=";
        text += IntToText(IntMapValue(value));
    }
    return WriteProfileLongString(section, entry, text, app);
}

UINT GetProfileUIntText(const char* section, const char* entry, UINT defaultValue, CWinApp* app)
{
    app = App(app);
    if (!app)
        return defaultValue;
    UINT value = 0;
    return TextToUInt(app->GetProfileString(section, entry, nullptr), &value) ? value : defaultValue;
}

BOOL WriteProfileUIntText(const char* section, const char* entry, UINT value, CWinApp* app)
{
    app = App(app);
    return app ? app->WriteProfileString(section, entry, UIntToText(value)) : FALSE;
}

void SerializeStringMap(CMapStringToString& map, CArchive& ar, StringMapValueCodec encoder,
                        StringMapValueCodec decoder)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(map.GetCount()));
        POSITION pos = map.GetStartPosition();
        while (pos) {
            CString key, value;
            map.GetNextAssoc(pos, key, value);
            ar << key;
            if (encoder)
                ar << encoder(value);
            else
                ar << value;
        }
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString key, value;
        ar >> key;
        ar >> value;
        map.SetAt(key, decoder ? decoder(value) : value);
    }
}
