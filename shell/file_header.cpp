/*
 * Reads and writes the untagged run of fields that precedes a database body, and derives from
 * version and build what conversion the body needs. WriteMainFileHeader and ReadMainFileHeader
 * must keep the same field order, and both pass the accounting block to
 * AccountingSettings::Serialize at the same point. Reading checks the fields as they arrive and
 * refuses a file by throwing. ConversionForMainFile works from the version and build alone.
 */
#include "shell/file_header.h"

#include "core/storage/database_exception.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"

#include <charconv>
#include "values/terms/stored_terminology.h"

bool AccountingSettings::IsEqual(const AccountingSettings& other) const
{
    // A loaded flag can be any byte, so 1 and 255 must count as equal.
    return (autoNumber != 0) == (other.autoNumber != 0) && nextNumber == other.nextNumber &&
           (flag != 0) == (other.flag != 0) && vatNumber == other.vatNumber;
}

CString AccountingSettings::TakeNextInvoiceNumber()
{
    // The longest LONG, -2147483648, takes 11 characters, so to_chars has room enough; it writes
    // no terminating null, hence the explicit length below.
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, nextNumber);
    // The counter wraps rather than overflowing: numbers are never checked for gaps.
    nextNumber = LONG(DWORD(nextNumber) + 1u);
    return CString(text, int(written.ptr - text));
}

void AccountingSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0) << BYTE(autoNumber) << UINT(nextNumber) << BYTE(flag) << vatNumber;
        return;
    }
    Reset();
    try {
        WORD version = 0;
        ar >> version;
        if (version != 0)
            ThrowDatabaseException(kErrorUnsupportedAccountingData, 1);
        BYTE autoByte = 0, flagByte = 0;
        UINT next = 0;
        ar >> autoByte >> next >> flagByte;
        // The text cannot be longer than what is left of the file: a damaged length is
        // refused before anything is read for it.
        DWORD limit = 0xFFFFFFFEu;
        // With 100 bytes in the file and the load position at 90, the limit is 10. An archive
        // without a file keeps the starting limit.
        if (const CFile* file = ar.GetFile()) {
            const ULONGLONG length = file->GetLength();
            const ULONGLONG at = ar.GetLoadPosition();
            const ULONGLONG left = length > at ? length - at : 0;
            limit = left < limit ? DWORD(left) : limit;
        }
        CString vat;
        if (!ar.ReadString(vat, limit))
            AfxThrowArchiveException(CArchiveException::badIndex);
        autoNumber = autoByte;
        nextNumber = LONG(next);
        flag = flagByte;
        vatNumber = vat;
    } catch (...) {
        Reset();
        throw;
    }
}

void WriteMainFileHeader(CArchive& ar, MainFileHeader& header)
{
    // The operand types fix the widths on disk: magic and version are WORD constants, two bytes
    // each. Changing a type here would shift every later field.
    ar << kMainFileMagic << kMainFileVersion << CString(kMainFileSpeciesWord) << UINT(kMainFileBuild);
    header.accounting.Serialize(ar);
    ar << header.optionA << header.optionB;
    ar << CString(); // the text field: readers drop it
    ar << BYTE(header.hasStoredTerms ? 1 : 0);
    if (header.hasStoredTerms) {
        header.storedTerms.RemoveAll();
        CollectChangedTerms(header.storedTerms);
        header.storedTerms.Serialize(ar);
    }
}

void ReadMainFileHeader(CArchive& ar, MainFileHeader& header)
{
    MainFileHeader read;
    WORD magic = 0;
    ar >> magic;
    if (magic != kMainFileMagic)
        ThrowDatabaseException(kErrorNotMainDatabase, 1);
    ar >> read.formatVersion;
    if (read.formatVersion > kMainFileVersion)
        ThrowDatabaseException(kErrorUnsupportedFormat, 1);
    read.objectSchema = read.formatVersion >= 2 ? 1 : 0;
    CString species;
    ar >> species;
    if (species != kMainFileSpeciesWord)
        ThrowDatabaseException(kErrorUnsupportedFormat, 2);
    if (read.formatVersion >= 1) {
        UINT build = 0;
        ar >> build;
        if (build > kMainFileBuild)
            ThrowDatabaseException(kErrorLaterBuild, 1);
        read.buildNumber = build;
    } else {
        read.buildNumber = kMainFileVersion0Build;
    }
    read.accounting.Serialize(ar);
    // Fields carry no tags, so reading one that the file's version never wrote would swallow bytes
    // of what follows. Version 2, for example, has the option bytes but neither the text nor the
    // terms flag.
    if (read.formatVersion >= 2)
        ar >> read.optionA >> read.optionB;
    if (read.formatVersion >= 3) {
        CString dropped;
        ar >> dropped;
    }
    if (read.formatVersion >= 4) {
        BYTE hasTerms = 0;
        ar >> hasTerms;
        read.hasStoredTerms = hasTerms != 0;
        if (read.hasStoredTerms)
            read.storedTerms.Serialize(ar);
    }
    header.formatVersion = read.formatVersion;
    header.buildNumber = read.buildNumber;
    header.accounting = read.accounting;
    header.optionA = read.optionA;
    header.optionB = read.optionB;
    header.hasStoredTerms = read.hasStoredTerms;
    header.storedTerms = read.storedTerms;
    header.objectSchema = read.objectSchema;
}

MainFileConversion ConversionForMainFile(WORD formatVersion, DWORD buildNumber)
{
    // The tests are independent and several can hold: version 0, counted as build 302, sets all
    // but the notice; version 10 with build 400 sets only the notice; version 11 with build 465
    // sets none.
    MainFileConversion c;
    c.rebuildIndexes = formatVersion == 0;
    c.oldBuildNotice = formatVersion != 0 && buildNumber < kMainFileBuild;
    c.checkAndRepair = formatVersion < 10;
    c.clearSortKeyCaches = buildNumber < 305;
    return c;
}
