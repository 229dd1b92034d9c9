// The character sets of the texts the imports read (text files, text pedigrees, the
// clipboard), told from the bytes or chosen by the user, and the conversion to the
// program's code page with the letters it lacks folded (platform/base/letter_folding.h).
//
// Told from the bytes: a byte order mark says UTF-8 or UTF-16; without one, a text that is
// well-formed UTF-8 and holds bytes from 0x80 up is UTF-8 (a Windows-1252 text with
// accented letters almost never is); anything else is Windows-1252.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/letter_folding.h"
#include "platform/collections/containers.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum ImportTextEncoding {
    ImportTextAutomatic = 0,
    ImportTextUtf8 = 1,
    ImportTextWindows1252 = 2,
    ImportTextLatin1 = 3,
    // Only ever told from a byte order mark.
    ImportTextUtf16LE = 4,
    ImportTextUtf16BE = 5,
};
// The choices a user has (Automatic to Latin-1), as the import layout dialog lists them.
constexpr int kImportTextEncodingChoices = 4;
const char* ImportTextEncodingName(int encoding);

// The encoding a byte order mark at the start of the bytes names, and the mark's length;
// Automatic and 0 when there is none.
ImportTextEncoding EncodingOfByteOrderMark(std::string_view start, std::size_t* length);

// The bytes (without a byte order mark) in the code page; counts and changedAt as
// vl::Utf8ToCp1252Folded. Windows-1252 is taken as it stands; Automatic as Windows-1252.
std::string ImportTextToCodePage(std::string_view bytes, ImportTextEncoding encoding,
                                 vl::LetterFolding* counts = nullptr, std::vector<std::size_t>* changedAt = nullptr);

// A whole text: its byte order mark (which is dropped), then, for Automatic, the encoding
// told from the bytes; the result in the code page. used, when given, is the encoding read.
std::string DecodeImportText(std::string_view bytes, ImportTextEncoding chosen, ImportTextEncoding* used = nullptr,
                             vl::LetterFolding* counts = nullptr, std::vector<std::size_t>* changedAt = nullptr);

// Tells the encoding of an open file (read from where it stands to its end, then put back at
// the start of its text, after any byte order mark); chosen other than Automatic is taken
// for a file without a mark. FALSE when the file cannot be read or put back.
bool TellFileEncoding(FILE* file, ImportTextEncoding chosen, ImportTextEncoding& used);

// Reads a whole text file the user chose (a regular file, at most limit bytes); an empty text
// on success, else the message to show.
constexpr std::size_t kMaxWholeTextFile = std::size_t(64) << 20;
CString ReadWholeTextFile(const char* path, std::string& bytes, std::size_t limit = kMaxWholeTextFile);

// Lines of a text with, for each, whether one of its letters was written other than it
// was (a place of changedAt lies in it). LF, CR and CR LF end lines.
void SplitChangedLines(const std::string& text, const std::vector<std::size_t>& changedAt, CStringArray& lines,
                       std::vector<bool>& changed);
