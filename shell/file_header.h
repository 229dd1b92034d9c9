// The head of a main database file: what comes before the database body. Every
// field is little-endian, texts and counts in the archive's compact forms:
//   magic 0xFD13 (u16), format version (u16, 11 now), the species word
//   "vivezud" (text), build number (u32, from version 1), the accounting
//   settings, option bytes A and B (from version 2), one text that readers drop
//   (from version 3), the stored-terminology flag (u8, from version 4) and,
//   when it is set, the map of changed terms.
// Older files are read as they were written; files of a later program are
// refused.
#pragma once

#include "core/containers/bit_array.h" // CNamedStringMap
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CArchive;

constexpr WORD kMainFileMagic = 0xFD13;
constexpr WORD kMainFileVersion = 11;
constexpr DWORD kMainFileBuild = 465;
// What a version-0 file (which has no build number) counts as.
constexpr DWORD kMainFileVersion0Build = 302;
inline constexpr const char* kMainFileSpeciesWord = "vivezud";

// The database exceptions a header can raise (string-table ids).
constexpr int kErrorNotMainDatabase = 8029;            // subcode 1: wrong magic
constexpr int kErrorUnsupportedFormat = 8070;          // 1: later version, 2: wrong species word
constexpr int kErrorLaterBuild = 8114;                 // 1: build above ours
constexpr int kErrorUnsupportedAccountingData = 10008; // 1: accounting version not 0

// The accounting settings a database carries in its header: whether income records get
// invoice numbers by themselves and the next such number, whether VAT is handled, and the
// user's VAT (tax) registration number.
struct AccountingSettings {
    // The flags keep the byte values a file held; only zero or not counts.
    BOOL autoNumber = TRUE;
    LONG nextNumber = 1;
    BOOL flag = FALSE; // VAT enabled
    CString vatNumber;

    // Numbering on from 1, VAT off, no VAT number.
    void Reset() { *this = AccountingSettings(); }
    // The flags compare as zero or not, the number and the VAT number exactly.
    bool IsEqual(const AccountingSettings& other) const;
    bool IsVatEnabled() const { return flag != 0; }
    // The next number as plain decimal text ("41"); the stored number moves on by one.
    // Callers decide whether numbering is on.
    CString TakeNextInvoiceNumber();

    // Nine bytes and the VAT number: version word 0, auto-number byte, next number
    // (signed 32 bits), VAT byte, the VAT number as the archive writes texts. Loading
    // refuses another version with error 10008/1 and a VAT number longer than the bytes
    // left in the file; after any failure the settings are the reset ones.
    void Serialize(CArchive& ar);
};

struct MainFileHeader {
    // As read (writing always writes the current version and build).
    WORD formatVersion = kMainFileVersion;
    DWORD buildNumber = kMainFileBuild;
    AccountingSettings accounting;
    // Carried from the file into the next file unchanged; nothing else uses them.
    BYTE optionA = 0;
    BYTE optionB = 0;
    BOOL hasStoredTerms = FALSE;
    CNamedStringMap storedTerms;
    // The object schema the body's older lists are read with: 1 from version 2
    // on, else 0.
    int objectSchema = 1;
};

// Writes the header. When hasStoredTerms is set the map is first refilled with
// every term whose text now differs from its default, so the file carries the
// words of the moment.
void WriteMainFileHeader(CArchive& ar, MainFileHeader& header);
// Reads a header into a fresh value; throws CDatabaseException for a file the
// program cannot read (and CArchiveException for one that ends early). header
// is left untouched when anything fails.
void ReadMainFileHeader(CArchive& ar, MainFileHeader& header);

// What an older file needs once its body has been read.
struct MainFileConversion {
    bool rebuildIndexes = false;     // version 0: every index is deleted and built again
    bool oldBuildNotice = false;     // version 1 on, build below ours: the slower-open notice
    bool checkAndRepair = false;     // version below 10: the automatic check and repair
    bool clearSortKeyCaches = false; // build below 305: the cached sort keys are recomputed
    bool Any() const { return rebuildIndexes || oldBuildNotice || checkAndRepair || clearSortKeyCaches; }
};
MainFileConversion ConversionForMainFile(WORD formatVersion, DWORD buildNumber);
