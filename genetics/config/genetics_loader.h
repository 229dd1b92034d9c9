// Loading the genetics configuration: finding "Genetics.Txt" (or its enciphered form
// "Genetics.Gen"), reading its lines, merging the user's extension file "UserGenetics.Txt"
// at the marker lines, removing comments, joining continued lines, taking out the
// description, notes and version lines, cutting the rest into sections, checking the
// references between sections and expanding the notes codes. The loaded configuration
// becomes the current one (genetics/rules/current_genetics.h) and gets the breeder's
// population values from "Genetics.Dat".
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

#include <vector>

class CGeneticsConfiguration;

// The fixed word from which the container service builds the key of "Genetics.Gen". The
// container only keeps the text from being read as plain text; it protects nothing.
constexpr DWORD kGeneticsContainerKeyWord = 0x47656E65;
// A physical line of a plain configuration is delivered in pieces of at most this many
// characters.
constexpr int kGeneticsLineLength = 2047;

// "Genetics.Txt" (type 16) when it exists or when "Genetics.Gen" does not, else
// "Genetics.Gen" (type 15); each output may be null.
void ChooseGeneticsFile(CString* path, CString* name, int* type);
// The lines of a configuration file, trimmed; false after a failure (shown when asked for,
// and always for a plain text file that exists but cannot be read).
bool ReadGeneticsFileLines(const char* path, int type, CStringArray& lines, BOOL showErrors);
// Plain text cut into trimmed lines: CR LF and LF end a line, and a longer line is delivered
// as pieces of kGeneticsLineLength characters (a line of exactly that length is followed by
// an empty one).
void SplitGeneticsTextLines(const char* data, std::size_t size, CStringArray& lines);

// A "[genes Name]" or "[rules Name]" line.
BOOL ParseSectionHeader(const CString& line, CString& name, BOOL& genes);

// Fills the configuration from the lines and their numbers (negative for lines of the
// extension file); the error text, empty on success.
CString ParseGeneticsConfiguration(CGeneticsConfiguration& configuration, const CStringArray& lines,
                                   const std::vector<int>& lineNumbers, BOOL useExtensionFile);
// Puts the extension file's sections in place of the main text's marker lines.
CString MergeGeneticsExtension(CStringArray& lines, std::vector<int>& numbers, const CStringArray& extension);
// Comment removal, line joining and trimming, on the lines with their numbers.
void PrepareGeneticsLines(CStringArray& lines, std::vector<int>& numbers);
// Replaces the "%%" codes of the configuration's notes; the error text.
CString ExpandGeneticsNotesCodes(CGeneticsConfiguration& configuration);

// Makes a configuration current unless one is (or the last unforced attempt failed);
// forced, it always reads the files again. True when a configuration is current after it.
bool LoadGeneticsConfiguration(BOOL force, BOOL showErrors);
// Installs the genetics services the animals and the application call: the animals'
// genetics hooks, the load at the first database and the deletion at exit.
void InstallGeneticsServices();
