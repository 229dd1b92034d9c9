// The options of the web database export: the records file, which of the five files are
// written and with which line ends, the templates of the record lines' fields (or one custom
// string for the whole line), the URL field and the accent options. Kept per database as
// one settings string ("d" is written; "c", without the two accent options, is still read;
// anything else gives the defaults). Also the names of the files of one export.
#pragma once

#include "platform/base/cstring.h"

class CWebDatabaseExportSettings {
public:
    CWebDatabaseExportSettings() { Reset(); }

    void Reset();
    // "d" and the 23 values below.
    CString Save() const;
    // Resets, then reads "d" with 24 items or "c" with 22; any failure (another form, a
    // flag or number that does not read, urlMode outside 0..2, pictureNumber outside 1..4)
    // resets again and gives FALSE.
    BOOL Load(const char* text);

    CString fileName;
    int exportKeywords;
    int exportBreedings;
    int includeMissingParents;
    // 0 Windows (CR LF), 1 Unix/Linux (LF).
    int serverPlatform;
    int useCustomString;
    CString customString;
    // 0 no URL, 1 from a picture, 2 another URL template.
    int urlMode;
    int pictureNumber;
    int useUrlPrefix;
    CString urlPrefix;
    CString otherUrlTemplate;
    CString breedTemplate;
    CString awardsTemplate;
    CString extraTemplate;
    CString nameTemplate;
    CString regNoTemplate;
    CString dobTemplate;
    CString titleTemplate;
    CString emailTemplate;
    CString webTemplate;
    int removeAccentsMain;
    int removeAccentsKeywords;
};

// The default custom string: the standard line's 13 fields as one template.
extern const char* const kWebDatabaseDefaultCustomString;

// The files of one export, named from the records file: its path up to the "." of its own
// extension (a "." in a folder's name never counts) and ".ixw", ".brw", ".bxw", ".kxw".
struct WebDatabaseFileNames {
    CString records, recordsIndex, breedings, breedingsIndex, keywords;
};
WebDatabaseFileNames GetWebDatabaseFileNames(const char* recordsFile);
// A records file name whose own name has no "." gets ".dbw".
CString AddWebDatabaseExtension(const char* name);
