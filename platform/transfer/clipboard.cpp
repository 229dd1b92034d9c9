/*
 * Carries the program's clipboard formats to and from the desktop clipboard as MIME data. Writers
 * fill one map of bytes by format, which is converted and published as a whole; readers convert
 * whatever the desktop holds at that moment, so they also see what other programs put there. The
 * handle functions and COleDataSource::SetClipboard share a single process-wide state that owns
 * the handed-over blocks and the current data source. Writing through handles goes open, empty,
 * set, close, while COleDataObject works on its own snapshot and needs no open clipboard.
 */
#include "platform/transfer/clipboard.h"

#include "platform/base/codepage.h"
#include "platform/base/letter_folding.h"
#include "platform/base/path_escape.h"
#include "platform/transfer/clipboard_qt.h"
#include "platform/windows/app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

namespace {

// The program's own exact copy of the text format, beside the desktop's plain text.
const char kTextMime[] = "application/x-vellory-text";
const char kFormatPrefix[] = "application/x-vellory-format.";
const char kStandardPrefix[] = "application/x-vellory-cf.";
constexpr UINT kFirstRegistered = 0xC000;

// A registered format's id is 0xC000 plus its index here, so names are only appended; removing or
// reordering them would change ids already given out. The same name can get another id in another
// run, which is why the MIME type carries the name and not the number.
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

bool SameNameNoCase(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Only ASCII letters are folded; bytes from 0x80 up must match exactly, whatever the
        // locale.
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Names may hold anything Windows-1252 allows; MIME types may not.
std::string PercentEncode(const std::string& s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // The percent sign is encoded too, so two different names cannot give the same type. A
            // space (0x20) becomes "%20" and the byte 0xE9 becomes "%E9".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

QString MimeOfFormat(UINT format)
{
    if (format >= kFirstRegistered && format - kFirstRegistered < RegisteredNames().size())
        return QString::fromLatin1(kFormatPrefix) +
               QString::fromLatin1(PercentEncode(RegisteredNames()[format - kFirstRegistered]));
    // CF_DIB, for example, becomes "application/x-vellory-cf.8". An id from 0xC000 up that has no
    // registered name also ends here, and VlFormatsFromMime ignores such a number.
    return QString::fromLatin1(kStandardPrefix) + QString::number(format);
}

// The desktop's text: UTF-8 with "\n"; ours: Windows-1252 with "\r\n", ending in a zero.
std::string TextOfFormat(const std::vector<BYTE>& bytes)
{
    std::string s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The text ends at its first zero; any bytes of the block after it are not text and must not
    // reach other programs.
    const std::size_t zero = s.find('\0');
    if (zero != std::string::npos)
        s.resize(zero);
    std::string lf;
    // Only a "\r" directly before "\n" is dropped, so "a\r\nb\rc" becomes "a\nb\rc".
    lf.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
            lf += s[i];
    return vl::TextToScreenUtf8(lf); // an escaped file name leaves as its characters
}

// A letter the code page lacks is written as its base letter where it has one ("r" for
// "\u0159"), else as "?".
std::vector<BYTE> FormatOfText(const QString& text)
{
    const std::string single = vl::Utf8ToCp1252Folded(text.toStdString());
    std::vector<BYTE> out;
    out.reserve(single.size() + 1);
    for (std::size_t i = 0; i < single.size(); ++i) {
        // A "\r" is added only where none precedes the "\n", so text that already has "\r\n" is
        // not doubled: "a\nb" becomes the five bytes a, \r, \n, b, 0.
        if (single[i] == '\n' && (i == 0 || single[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(static_cast<BYTE>(single[i]));
    }
    out.push_back(0);
    return out;
}

// The desktop's text as it is, for readers that fold it themselves: UTF-16 in the
// machine's byte order with "\r\n", ending in a zero unit.
std::vector<BYTE> UnicodeFormatOfText(const QString& text)
{
    std::u16string units;
    units.reserve(std::size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit == u'\n' && (i == 0 || text.at(i - 1) != QChar(u'\r')))
            units += u'\r';
        units += unit;
    }
    units += u'\0';
    // The size counts bytes, not units: "a\nb" makes five units with the added "\r" and the zero,
    // hence ten bytes.
    std::vector<BYTE> out(units.size() * sizeof(char16_t));
    std::memcpy(out.data(), units.data(), out.size());
    return out;
}

std::vector<BYTE> BytesOfBlock(HGLOBAL block)
{
    const std::size_t size = GlobalSize(block);
    std::vector<BYTE> bytes(size);
    if (size) {
        const void* p = GlobalLock(block);
        if (p)
            std::memcpy(bytes.data(), p, size);
        GlobalUnlock(block);
    }
    return bytes;
}

// The new block belongs to the caller: GetClipboardData keeps it in the shared state,
// GetGlobalData passes it on to be freed. Null when the allocation fails.
HGLOBAL BlockOfBytes(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block && !bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// The clipboard's own state while the program uses it.
struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    // What the program put there since it last emptied it; published as a whole.
    VlFormatData written;
    // Blocks the clipboard owns: handed over by SetClipboardData or made for GetClipboardData.
    std::map<UINT, HGLOBAL> blocks;
    // The data source the clipboard owns.
    std::unique_ptr<COleDataSource> source;

    ~ClipboardState()
    {
        for (auto& [format, block] : blocks)
            GlobalFree(block);
    }
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

// Handles that GetClipboardData returned earlier are invalid after this. The map is cleared as
// well, so that no block is freed twice.
void FreeBlocks()
{
    for (auto& [format, block] : State().blocks)
        GlobalFree(block);
    State().blocks.clear();
}

QClipboard* Engine()
{
    VlEnsureGuiEngine();
    return QGuiApplication::clipboard();
}

void Publish(const VlFormatData& data)
{
    // setMimeData replaces everything on the clipboard and takes ownership of the object, so the
    // data passed in must be the full set of formats, not just the newest one.
    if (QClipboard* cb = Engine())
        cb->setMimeData(VlMimeFromFormats(data));
}

} // namespace

QMimeData* VlMimeFromFormats(const VlFormatData& data)
{
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : data) {
        const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        // Text goes out twice: as plain text for other programs and as raw bytes for an exact
        // round trip. The plain form alone would lose whatever follows the first zero and the
        // original line ends.
        if (format == CF_TEXT) {
            mime->setText(QString::fromStdString(TextOfFormat(bytes)));
            mime->setData(QString::fromLatin1(kTextMime), raw);
        } else {
            mime->setData(MimeOfFormat(format), raw);
        }
    }
    return mime;
}

VlFormatData VlFormatsFromMime(const QMimeData* mime)
{
    VlFormatData out;
    if (!mime)
        return out;
    auto bytesOf = [](const QByteArray& a) {
        return std::vector<BYTE>(reinterpret_cast<const BYTE*>(a.constData()),
                                 reinterpret_cast<const BYTE*>(a.constData()) + a.size());
    };
    // The exact copy wins over plain text. Only text without that copy is converted, and then both
    // the code page form and the UTF-16 form are offered.
    if (mime->hasFormat(QString::fromLatin1(kTextMime)))
        out[CF_TEXT] = bytesOf(mime->data(QString::fromLatin1(kTextMime)));
    else if (mime->hasText()) {
        out[CF_TEXT] = FormatOfText(mime->text());
        out[CF_UNICODETEXT] = UnicodeFormatOfText(mime->text());
    }
    const QString formatPrefix = QString::fromLatin1(kFormatPrefix);
    const QString standardPrefix = QString::fromLatin1(kStandardPrefix);
    for (const QString& type : mime->formats()) {
        if (type.startsWith(standardPrefix)) {
            bool ok = false;
            const uint format = type.mid(standardPrefix.size()).toUInt(&ok);
            // Zero is refused because it marks the start and end of enumeration, CF_TEXT because
            // it was settled above, and numbers from 0xC000 up because registered formats are
            // matched by name.
            if (ok && format != 0 && format != CF_TEXT && format < kFirstRegistered)
                out[format] = bytesOf(mime->data(type));
        } else if (type.startsWith(formatPrefix)) {
            // Only names this run has registered mean anything to the program.
            for (std::size_t i = 0; i < RegisteredNames().size(); ++i)
                if (MimeOfFormat(kFirstRegistered + static_cast<UINT>(i)) == type)
                    out[kFirstRegistered + static_cast<UINT>(i)] = bytesOf(mime->data(type));
        }
    }
    return out;
}

VlFormatData vl::ReadClipboardFormats()
{
    QClipboard* cb = Engine();
    return cb ? VlFormatsFromMime(cb->mimeData()) : VlFormatData();
}

// ---------------------------------------------------------------- the handle functions

BOOL OpenClipboard(HWND hWndNewOwner)
{
    ClipboardState& s = State();
    // The same window may open the clipboard again, but opens are not counted: one CloseClipboard
    // ends them all. The flag is this process's own and does not stop other programs from changing
    // the clipboard.
    if (s.open && s.opener != hWndNewOwner)
        return FALSE;
    s.open = true;
    s.opener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    s.open = false;
    s.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    // Everything the state owns goes first, including the data source, which is deleted here.
    // Publishing the now empty set clears the desktop's clipboard too. Without this call,
    // SetClipboardData adds to the formats written before.
    FreeBlocks();
    s.written.clear();
    s.source.reset();
    s.owner = s.opener;
    Publish(s.written);
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& s = State();
    if (!s.open || !hMem || uFormat == 0)
        return nullptr;
    if (uFormat >= kFirstRegistered && uFormat - kFirstRegistered >= RegisteredNames().size())
        return nullptr;
    // The bytes are copied now, so later changes to the block are not published. Ownership passes
    // only on success; after a null return the block is still the caller's.
    s.written[uFormat] = BytesOfBlock(hMem);
    auto it = s.blocks.find(uFormat);
    // Setting the same handle again must not free it, since it is stored again just below.
    if (it != s.blocks.end() && it->second != hMem)
        GlobalFree(it->second);
    s.blocks[uFormat] = hMem;
    Publish(s.written);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    ClipboardState& s = State();
    if (!s.open)
        return nullptr;
    const VlFormatData now = vl::ReadClipboardFormats();
    auto found = now.find(uFormat);
    if (found == now.end())
        return nullptr;
    auto it = s.blocks.find(uFormat);
    if (it != s.blocks.end()) {
        // The desktop may have changed since the block was made, so its bytes are compared. If
        // they are equal, repeated calls return the same handle; if not, the old block is freed
        // and handles to it become invalid.
        if (BytesOfBlock(it->second) == found->second)
            return it->second;
        GlobalFree(it->second);
        s.blocks.erase(it);
    }
    HGLOBAL block = BlockOfBytes(found->second);
    if (block)
        s.blocks[uFormat] = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const VlFormatData now = vl::ReadClipboardFormats();
    return now.count(format) != 0;
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat)
        return 0;
    auto& names = RegisteredNames();
    // A name already known in any ASCII case gets its first id back, so registering is repeatable
    // and the first spelling is kept.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameNameNoCase(names[i], lpszFormat))
            return kFirstRegistered + static_cast<UINT>(i);
    // At most 0x3FFF names fit, which makes 0xFFFE the last id and keeps every id within the 16
    // bits of CLIPFORMAT.
    if (names.size() >= 0x3FFF)
        return 0;
    names.emplace_back(lpszFormat);
    return kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount)
{
    if (format < kFirstRegistered || format - kFirstRegistered >= RegisteredNames().size() || !lpszFormatName ||
        cchMaxCount <= 0)
        return 0;
    const std::string& name = RegisteredNames()[format - kFirstRegistered];
    // One place is kept for the zero: with cchMaxCount 5, "Rich Text" is cut to "Rich" and 4 is
    // returned.
    const int n = static_cast<int>(std::min<std::size_t>(name.size(), static_cast<std::size_t>(cchMaxCount - 1)));
    std::memcpy(lpszFormatName, name.data(), static_cast<std::size_t>(n));
    lpszFormatName[n] = 0;
    return n;
}

HWND GetClipboardOwner() { return State().owner; }
HWND GetOpenClipboardWindow() { return State().open ? State().opener : nullptr; }

UINT EnumClipboardFormats(UINT format)
{
    if (!State().open)
        return 0;
    const VlFormatData now = vl::ReadClipboardFormats();
    // The map is sorted by id, so formats come in ascending order: with 1, 13 and 0xC000 present,
    // 0 gives 1, 1 gives 13, and 0xC000 gives 0. The id passed in need not be on the clipboard any
    // more.
    auto it = format == 0 ? now.begin() : now.upper_bound(format);
    return it == now.end() ? 0 : it->first;
}

int CountClipboardFormats() { return static_cast<int>(vl::ReadClipboardFormats().size()); }

// ---------------------------------------------------------------- data source

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() = default;

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal)
{
    if (!hGlobal)
        return;
    m_data[cfFormat] = BytesOfBlock(hGlobal);
    // The bytes are kept; the block was handed over and is done with.
    GlobalFree(hGlobal);
}

void COleDataSource::CacheBytes(CLIPFORMAT cfFormat, const void* data, std::size_t size)
{
    const auto* p = static_cast<const BYTE*>(data);
    // Null data stores an empty entry whatever the size, so the format still counts as offered.
    m_data[cfFormat] = std::vector<BYTE>(p, p + (p ? size : 0));
}

void COleDataSource::Empty() { m_data.clear(); }

BOOL COleDataSource::SetClipboard()
{
    ClipboardState& s = State();
    if (s.open && s.opener != nullptr)
        return FALSE; // a window has the clipboard open
    // The clipboard already owns this source; going on to reset(this) would delete the object
    // while it is in use.
    if (s.source.get() == this)
        return TRUE;
    FreeBlocks();
    s.written = m_data;
    s.owner = nullptr;
    // Takes ownership and deletes the previous source, so this object must come from new and the
    // caller must not delete it after TRUE. After FALSE it is still the caller's.
    s.source.reset(this);
    Publish(s.written);
    return TRUE;
}

// ---------------------------------------------------------------- data object

BOOL COleDataObject::AttachClipboard()
{
    if (!Engine())
        return FALSE;
    // An empty clipboard still attaches and returns TRUE, with no formats. Later clipboard changes
    // do not reach this copy.
    m_data = std::make_shared<const VlFormatData>(vl::ReadClipboardFormats());
    m_enumPos = 0;
    return TRUE;
}

void COleDataObject::AttachData(std::shared_ptr<const VlFormatData> data)
{
    m_data = std::move(data);
    m_enumPos = 0;
}

void COleDataObject::Release() { m_data.reset(); }

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const { return m_data && m_data->count(cfFormat) != 0; }

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const
{
    std::vector<BYTE> bytes;
    if (!GetBytes(cfFormat, bytes))
        return nullptr;
    return BlockOfBytes(bytes);
}

BOOL COleDataObject::GetBytes(CLIPFORMAT cfFormat, std::vector<BYTE>& bytes) const
{
    if (!m_data)
        return FALSE;
    auto it = m_data->find(cfFormat);
    if (it == m_data->end())
        return FALSE;
    // The caller's vector is replaced only on success; on FALSE it keeps what it held.
    bytes = it->second;
    return TRUE;
}

BOOL COleDataObject::GetNextFormat(CLIPFORMAT* pFormat)
{
    if (!m_data || m_enumPos >= m_data->size())
        return FALSE;
    auto it = m_data->begin();
    // The position is an index, so each call walks from the start of the map. It advances even
    // when pFormat is null, and after the last format calls return FALSE until BeginEnumFormats or
    // a new attach.
    std::advance(it, static_cast<std::ptrdiff_t>(m_enumPos++));
    if (pFormat)
        *pFormat = static_cast<CLIPFORMAT>(it->first);
    return TRUE;
}

std::string VlClipboardDesktopText()
{
    QClipboard* cb = Engine();
    return cb ? cb->text().toStdString() : std::string();
}

void VlSetClipboardDesktopText(const std::string& utf8)
{
    // setText replaces the exact copy as well, so the next read has to convert the plain text. The
    // state's blocks stay as they are, and GetClipboardData finds them out of date by comparing
    // bytes.
    if (QClipboard* cb = Engine())
        cb->setText(QString::fromStdString(utf8));
}
