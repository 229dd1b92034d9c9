// File names that Windows-1252 cannot spell. The program keeps every text, paths included,
// in Windows-1252, but the file system names files in UTF-8 (and sometimes in bytes that
// are not UTF-8 at all). A name read from the system is carried in the program's text with
// the characters the code page lacks written as an escape, and the escape is turned back
// into the very same bytes when the name is handed to the system again, so every file the
// system can list can be opened, saved, renamed and deleted.
//
// The escape. A run of characters that the code page lacks is written as
//
//     0x81  <code point>  ( "-" <code point> )*  0x81
//
// with each code point in upper-case hexadecimal without leading zeros. "Жук.jpg" becomes
// 0x81 "416-443-43A" 0x81 ".jpg", and a file named "🐕" becomes 0x81 "1F415" 0x81.
// - 0x81 is one of the five bytes Windows-1252 leaves undefined: no keyboard types it, no
//   text the program writes holds it, and it is neither a separator, a dot, a blank nor a
//   wildcard. A name on disk that itself holds U+0081 has it escaped like any other
//   character ("81"), so every 0x81 the program makes starts or ends an escape.
// - The inside is hex digits and "-" only: no "/", "\", ".", blank, "*", "?" or "~", so
//   splitting folder, name and extension, joining, changing the extension, trimming and
//   wildcard masks work on escaped names as they stand. Canonical upper case makes equal
//   names equal byte for byte; lower-case digits (after a case change) still decode.
// - Bytes that are not valid UTF-8 are carried as the code points U+DC80..U+DCFF (the
//   byte plus 0xDC00), which no valid UTF-8 text can hold.
// - Only what the encoder writes is read as an escape: a code point the code page has, an
//   ASCII one above all ("/" or NUL), is never produced by decoding. Anything else that
//   starts with 0x81 is taken as the plain byte (U+0081), so no text is refused.
//
// Names that Windows-1252 can spell (é, ü, ß, €…) are never escaped: their text is the same
// as before. On the screen the escape is shown as the characters it stands for; texts taken
// from the screen (an edit, a file dialog) come back with those characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace vl {

inline constexpr char kPathEscapeMark = '\x81';
inline constexpr char kPathEscapeSeparator = '-';

// A text of the program (Windows-1252 with escapes) as bytes for the system: UTF-8, with
// each escape turned back into its characters or raw bytes. Separators are not touched.
std::string PathToSystem(std::string_view text);
// Bytes from the system (a file name, a path, an argument) as the program's text: what the
// code page has as its bytes, every other character (and every byte that is not UTF-8) in
// an escape.
std::string PathFromSystem(std::string_view bytes);

// A text for the screen (always valid UTF-8): the escapes show their characters; a raw byte
// shows as U+FFFD, since it has no character.
std::string TextToScreenUtf8(std::string_view text);
std::u16string TextToScreenUtf16(std::string_view text);
// A text from the screen (UTF-8) as the program's text, the characters the code page lacks
// escaped: a path shown and taken back is the same path.
std::string TextFromScreenUtf8(std::string_view utf8);

// The code points a text stands for (raw bytes as U+DC80..U+DCFF), for matching names
// whatever their spelling.
std::u32string PathCodePoints(std::string_view text);

// The length of the escape that starts at text[i], 0 when none starts there: for code that
// counts the text's bytes against what is shown (an escape shows as one piece).
std::size_t PathEscapeLength(std::string_view text, std::size_t i);

// Whether the text holds at least one well-formed escape.
bool HasPathEscape(std::string_view text);

} // namespace vl
