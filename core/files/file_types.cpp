/*
 * Describes the kinds of file the program knows, words the messages for file errors, and hands
 * files, web links and mail links to the shell. One table, indexed by type number, supplies names,
 * extensions and short codes, except that the database type reads its name and extension from a
 * document template string and caches them. Group types have no extensions and are expanded into
 * member types. The opening functions check their input, call ShellExecute and show an error box
 * on failure; those messages are built by FileErrorText.
 */
#include "core/files/file_types.h"

#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/text/replace.h"
#include "core/text/string_helpers.h"
#include "core/text/text_buffer.h"
#include "core/text/value_text.h"
#include "platform/files/output_path.h"
#include "platform/files/shell.h"
#include "platform/windows/messages.h"

#include <cstring>

namespace {

// The position of a row in the table is its type number, so inserting or reordering rows changes
// the meaning of the numbers used in the group lists below.
struct FileTypeRow {
    const char* name;
    // Separated by commas, without dots or blanks. The first one is used where a single extension
    // is needed.
    const char* extensions;
    const char* code;
};

// Index 0 is unused so that the code is the index.
const FileTypeRow kFileTypes[23] = {
    {"unknown", "???", "?"},
    {"Word document", "doc", "W"},
    {"Marrowin 4 data file", "mwd", "mw4"},
    {"GEDCOM", "ged", "ged"},
    {"enhanced metafile", "emf", "em"},
    {"metafile", "wmf", "wm"},
    {"JPEG image", "jpg,jpe,jpeg", "jp"},
    {"PNG image", "png", "pn"},
    {"Quenmar graphics file", "qgf", "qg"},
    {"Windows bitmap", "bmp", "b"},
    {"HTML", "html", "h"},
    {"PDF", "pdf", "d"},
    {"compiled HTML help file", "chm", "ch"},
    {"DLL", "dll", "dl"},
    {"program", "exe", "ex"},
    {"standard genetics configuration", "gen", "ge"},
    {"text", "txt,csv", "t"},
    {"Web Database", "dbw", "db"},
    {"XML", "xml", "xm"},
    {nullptr, nullptr, "doc"},
    {"genetics configuration", "", "G"},
    {"picture", "", "p"},
    {"bitmap", "", "wb"},
};

// The texts of the file errors 1 to 20: what failed, the thing ("file" or "folder"), and the
// rest; the kind of file and the name go between the thing and the rest.
struct FileErrorParts {
    const char* before;
    const char* thing;
    const char* after;
};
// Row 0 serves codes outside 1 to 20. The kind and the name bring their own trailing blank, so the
// parts here carry only the blanks they need themselves.
const FileErrorParts kFileErrors[21] = {
    {"undefined error", "", ""},
    {"Failed to open ", "file", "for read access"},
    {"Failed to open ", "file", "for write access"},
    {"Failed to open ", "file", "for write access"},
    {"Failed to close ", "file", ""},
    {"Failed to read from ", "file", ""},
    {"Failed to write to ", "file", ""},
    {"Failed to save ", "file", ""},
    {"Failed to load ", "file", ""},
    {"", "file", "is too large to load into memory"},
    {"", "file", "is read only"},
    {"Failed to delete ", "file", ""},
    {"Failed to rename ", "file", ""},
    {"Failed to access ", "folder", ""},
    {"Failed to create ", "folder", ""},
    {"Failed to read ", "folder", ""},
    {"Failed to write ", "folder", ""},
    {"Failed to delete ", "folder", ""},
    {"Failed to get timestamp of ", "file", ""},
    {"Failed to set timestamp of ", "file", ""},
    {"Cannot access ", "file", ""},
};

// ShellExecute reports failure with values up to 32; success values above that are not meant to
// come here and would get the default text.
const char* ShellErrorReason(INT_PTR value)
{
    switch (value) {
    case 0: return "The operating system is out of memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied access to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .exe file is invalid (non-Win32 .exe or error in .exe image).";
    case 26: return "A sharing violation occurred.";
    case 27: return "The file name association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31:
        return "There is no application associated with the given file name extension. This error will also be "
               "returned if you attempt to print a file that is not printable.";
    case 32: return "The specified dynamic-link library was not found.";
    default: return "A unknown error occurred.";
    }
}

// Empty means not yet known. Once both are set they stay for the rest of the run, even if the
// terms in the template later change.
CString g_strDocTypeName;
CString g_strDocTypeExtension;

// The database document's name and extension from the fourth field of the document
// template string, "~FixedAnimal~ Database (*.~ext~)" before expansion.
void LoadDocumentType()
{
    // Any early return below leaves the strings empty, so the next call tries again.
    if (!g_strDocTypeName.IsEmpty() && !g_strDocTypeExtension.IsEmpty())
        return;
    CString raw;
    if (!raw.LoadString(103))
        return;
    CString templ;
    vl::services::ExpandTerms(raw, templ);
    CStringArray fields;
    // Empty fields are kept because the wanted one is found by its position; dropping one would
    // shift the rest.
    SplitStringAtChar(templ, fields, '\n', SPLIT_KEEP_EMPTY, -1, '\0', '\0');
    if (fields.GetSize() < 4)
        return;
    const CString& field = fields[3];
    // In "Cattle Database (*.abc)" the mark is found at 16, so the name is the text before it and
    // the extension starts at 19. With the bracket at 22 its length is 22 - 16 - 3 = 3.
    const int open = field.Find("(*.");
    if (open < 0)
        return;
    CString name = field.Left(open);
    name.Trim();
    const int close = field.Find(')', open + 3);
    // Without a closing bracket the rest of the field is taken as the extension.
    CString extension = close < 0 ? field.Mid(open + 3) : field.Mid(open + 3, close - open - 3);
    extension.Trim();
    if (g_strDocTypeName.IsEmpty())
        g_strDocTypeName = name;
    if (g_strDocTypeExtension.IsEmpty())
        g_strDocTypeExtension = extension;
}

// Asks for exactly one "@" with text on both sides: "a@b" passes, while "a@", "@b" and "a@b@c" do
// not. It doesn't check that the domain has a dot or exists.
bool IsValidMailAddress(const char* address)
{
    if (!address || !*address)
        return false;
    const char* at = std::strchr(address, '@');
    if (!at || at == address || !at[1] || std::strchr(at + 1, '@'))
        return false;
    // No blank or control character, and nothing that would start or join the fields of
    // a mail link's query.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address); *p; ++p)
        if (*p <= 0x20 || *p == 0x7F || *p == '?' || *p == '&')
            return false;
    return true;
}

} // namespace

// Numbers outside 1 to 22 give "unknown". For the database type the result is empty when the
// template can't be read.
CString FileTypeName(int type)
{
    if (type < 1 || type > 22)
        return "unknown";
    if (type == FILETYPE_DATABASE) {
        LoadDocumentType();
        return g_strDocTypeName;
    }
    return kFileTypes[type].name;
}

// With firstOnly, "jpg,jpe,jpeg" gives "jpg". A group type gives an empty string, on which
// FileTypeDefaultExtension relies to recognise it.
CString FileTypeExtensions(int type, BOOL firstOnly)
{
    if (type < 1 || type > 22)
        return "???";
    if (type == FILETYPE_DATABASE) {
        LoadDocumentType();
        return g_strDocTypeExtension;
    }
    CString list = kFileTypes[type].extensions;
    const int comma = list.Find(',');
    return firstOnly && comma >= 0 ? list.Left(comma) : list;
}

// Replaces the content of the list; a type that is not a group leaves it empty. The order of the
// members matters, because the last one supplies the default extension, and the counts passed to
// fill have to match the arrays.
void GetFileTypeGroup(int type, CUIntArray& members)
{
    static const UINT kGenetics[] = {15, 16};
    // PNG belongs with the pictures: the picture readers read it like the others.
    static const UINT kPictures[] = {9, 6, 7, 4, 5, 8, 11};
    static const UINT kBitmaps[] = {9, 6, 7};
    members.RemoveAll();
    auto fill = [&](const UINT* codes, int count) {
        for (int i = 0; i < count; ++i)
            members.Add(codes[i]);
    };
    if (type == FILETYPE_GENETICS_GROUP)
        fill(kGenetics, 2);
    else if (type == FILETYPE_PICTURE_GROUP)
        fill(kPictures, 7);
    else if (type == FILETYPE_BITMAP_GROUP)
        fill(kBitmaps, 3);
}

// For the bitmap group the last member is 7, so the result is "png"; for the genetics group it is
// 16, whose list "txt,csv" gives "txt".
CString FileTypeDefaultExtension(int type)
{
    const CString own = FileTypeExtensions(type, TRUE);
    if (!own.IsEmpty())
        return own;
    // A group has no extension of its own: the file dialog lists its last member's
    // patterns first, and that member's first extension is the one it adds.
    CUIntArray members;
    GetFileTypeGroup(type, members);
    return members.GetSize() > 0 ? FileTypeExtensions(int(members[members.GetSize() - 1]), TRUE) : CString();
}

// Goes by the text after the last dot, without regard to case, and never opens the file:
// "scan.old.JPG" gives 6. The lowest matching type wins, and 0 means that there is no dot or no
// known extension.
int GetFileTypeFromExtension(const char* path)
{
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    if (!dot)
        return 0;
    const char* extension = dot + 1;
    for (int type = 1; type <= 22; ++type) {
        CStringArray items;
        SplitStringAtChar(FileTypeExtensions(type, FALSE), items, ',');
        for (int i = 0; i < items.GetSize(); ++i)
            if (items[i].CompareNoCase(extension) == 0)
                return type;
    }
    return 0;
}

bool IsFileOfType(const char* path, int type) { return GetFileTypeFromExtension(path) == type; }

CString FileTypeCode(int type) { return type < 1 || type > 22 ? CString("?") : CString(kFileTypes[type].code); }

// Codes are compared with case, since capital letters are used in some of them. The search starts
// at 1, so the "?" of the unknown type is refused. The output may be null to test a code, and it
// stays unchanged on failure.
BOOL ParseFileTypeCode(const char* code, int* type)
{
    if (!code || !*code)
        return FALSE;
    for (int t = 1; t <= 22; ++t) {
        if (std::strcmp(code, kFileTypes[t].code) == 0) {
            if (type)
                *type = t;
            return TRUE;
        }
    }
    return FALSE;
}

// Joins the parts in a fixed order. Code 1 with "a.doc" and kind 1 gives "Failed to open Word
// document file a.doc for read access" before MakeSentence finishes it. A kind of 0 or a null name
// simply drops out.
CString FileErrorText(int code, const char* fileName, int kind)
{
    const CString kindWord = kind == 0 ? CString() : FileTypeName(kind) + " ";
    const CString namePart = fileName ? CString(fileName) + " " : CString();
    CString text;
    if (code >= 1 && code <= 20) {
        const FileErrorParts& parts = kFileErrors[code];
        text.Format("%s%s%s %s%s", parts.before, kindWord.GetString(), parts.thing, namePart.GetString(), parts.after);
    } else {
        text = kFileErrors[0].before;
    }
    MakeSentence(text);
    return text;
}

// Uses the text for a failed open for reading and adds a paragraph only when there is a particular
// reason to give. Trailing blanks are removed first so that the paragraph break follows the
// sentence directly.
CString FileReadErrorText(const char* fileName, int kind)
{
    CString text = FileErrorText(1, fileName, kind);
    const CString reason = VlNotOrdinaryFileReason(fileName);
    if (!reason.IsEmpty()) {
        text.TrimRight();
        text += "\n\n" + reason;
    }
    return text;
}

void ShowShellExecuteError(INT_PTR result, const char* target)
{
    const CString text = FileErrorText(20, target, 0) + "\n\n" + ShellErrorReason(result);
    // The text goes in as an argument, not as the format, so a "%" in a file name isn't taken for
    // a placeholder.
    vl::services::ErrorBox(nullptr, 0, "%s", text.GetString());
}

bool ShellOpen(const char* target)
{
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute returns a number above 32 on success, although its type is a handle.
    if (result > 32)
        return true;
    ShowShellExecuteError(result, target);
    return false;
}

bool OpenFileWithAssociatedProgram(const char* path)
{
    // Tested first so that a missing file gets its own message instead of a shell error.
    if (!FileExists(path)) {
        const CString text = FileErrorText(20, path, 0) + "\n\n" + "Unable to open the document.";
        vl::services::ErrorBox(nullptr, 0, "%s", text.GetString());
        return false;
    }
    // Word documents go to the desktop's opener like every other document: there is no
    // separate word processor registration to consult here.
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return true;
    // Only a missing association gets the advice to install a viewer, and only for these two
    // types; other failures fall through to the general message.
    if (result == SE_ERR_NOASSOC && (IsFileOfType(path, FILETYPE_PDF) || IsFileOfType(path, FILETYPE_CHM))) {
        // The box formats first and expands the terms afterwards, so a "%" in a term (a
        // database may redefine them) stays text.
        vl::services::ErrorBox(
            nullptr, 0,
            IsFileOfType(path, FILETYPE_PDF)
                ? "Unable to open Portable Document File %s.\n\nYou need to obtain and install Adobe Acrobat Reader "
                  "in order to view this file.\n\nIf you have the CD version of ~AppName~ you'll find it on the CD. "
                  "Otherwise you can get it from https://get.adobe.com/reader/."
                : "Unable to open Help File %s.\n\nIts possible that you need to upgrade the version of the 'HTML "
                  "Help Viewer' on your computer in order to view this file.\n\nIf you have the CD version of "
                  "~AppName~ you'll find it on the CD. Otherwise you can get it from https://www.microsoft.com/.",
            path);
        return false;
    }
    ShowShellExecuteError(result, path);
    return false;
}

// Text with "://" anywhere in it is returned unchanged, whatever its scheme, so a caller that
// needs a web link still has to check the scheme.
CString MakeWebUrl(const char* text)
{
    if (!text || !*text)
        return CString();
    if (std::strstr(text, "://"))
        return text;
    return CString("http://") + text;
}

void OpenWebUrl(const char* text)
{
    if (!text || !*text)
        return;
    const CString url = MakeWebUrl(text);
    // The shell would start whatever is registered for a scheme, so only the two web schemes go on
    // to it. The lengths 7 and 8 are those of the prefixes compared.
    if (url.Left(7).CompareNoCase("http://") != 0 && url.Left(8).CompareNoCase("https://") != 0) {
        ShowShellExecuteError(SE_ERR_ACCESSDENIED, url);
        return;
    }
    ShellOpen(url);
}

// Works byte by byte: ASCII letters and digits stay, and each other byte becomes "%" with two hex
// digits, so "a b" turns into "a%20b". A null text gives an empty one. It is meant for a part of a
// link, since it would encode the separators of a whole one as well.
CString EscapeUrlText(const char* text)
{
    CTextBuffer buffer;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p) {
        const unsigned char c = *p;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            const char one[2] = {static_cast<char>(c), 0};
            buffer.AppendText(one);
        } else {
            // The last element stays zero and ends the string after the two digits are filled in.
            char escaped[4] = {'%', 0, 0, 0};
            ByteToHexPair(c, &escaped[1], &escaped[2]);
            buffer.AppendText(escaped);
        }
    }
    return CString(buffer.GetText(), buffer.m_nLength);
}

// An empty result means that the address was refused. The check also guarantees the "@" that the
// code below splits at, so the pointer can't be null there.
CString BuildMailtoUrl(const char* address, const char* subject)
{
    if (!IsValidMailAddress(address))
        return CString();
    // The "@" stays as it is; everything else that is not a letter or digit is encoded so
    // that nothing in the address can start the query part of the link.
    const char* at = std::strchr(address, '@');
    CString url = "mailto:" + EscapeUrlText(CString(address, static_cast<int>(at - address))) + "@" +
                  EscapeUrlText(at + 1);
    // An empty subject leaves out the query altogether. Encoding the subject keeps a "&" in it
    // from beginning another field.
    if (subject && *subject)
        url += "?subject=" + EscapeUrlText(subject);
    return url;
}

// Only a refused address is reported here; ShellOpen shows its own message when the mail program
// can't be started.
void OpenMailtoUrl(const char* address, const char* subject)
{
    const CString url = BuildMailtoUrl(address, subject);
    if (url.IsEmpty()) {
        const CString text = FileErrorText(20, address ? address : "", 0) + "\n\n" + "This is not a valid e-mail address.";
        vl::services::ErrorBox(nullptr, 0, "%s", text.GetString());
        return;
    }
    ShellOpen(url);
}
