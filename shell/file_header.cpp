#include "shell/file_header.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "values/terms/stored_terminology.h"

void AccountingSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0) << BYTE(autoNumber ? 1 : 0) << UINT(nextNumber) << BYTE(flag ? 1 : 0) << vatNumber;
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version != 0)
        ThrowDatabaseException(kErrorUnsupportedAccountingData, 1);
    BYTE autoByte = 0, flagByte = 0;
    UINT next = 0;
    CString vat;
    ar >> autoByte >> next >> flagByte >> vat;
    autoNumber = autoByte != 0;
    nextNumber = next;
    flag = flagByte != 0;
    vatNumber = vat;
}

void WriteMainFileHeader(CArchive& ar, MainFileHeader& header)
{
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
    MainFileConversion c;
    c.rebuildIndexes = formatVersion == 0;
    c.oldBuildNotice = formatVersion != 0 && buildNumber < kMainFileBuild;
    c.checkAndRepair = formatVersion < 10;
    c.clearSortKeyCaches = buildNumber < 305;
    return c;
}
