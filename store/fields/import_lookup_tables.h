// The lookup tables an import translates field texts through: text files of keys and
// values (see LoadTextTable), cached by file name for the life of one import dialog, so
// each file is read at most once per import however many texts pass through it.
#pragma once

#include "core/files/text_files.h"

class CLookupTable : public CTextTable {
public:
    // The value of the entry whose key equals the text ignoring case, or null; *position
    // receives its index (-1 when there is none).
    const char* Lookup(const char* text, int* position = nullptr) const
    {
        return LookupTextTable(*this, text, position);
    }
};

// The table of that file name: loaded on the first request since the cache was last
// emptied, and kept under the name even when loading failed (it is then empty, and the
// failure was shown once). Never null.
CLookupTable* GetImportLookupTable(const char* fileName);
// Deletes every cached table; called when an import dialog is made and when it goes.
void ClearImportLookupTables();
// How many tables are cached.
int ImportLookupTableCount();
