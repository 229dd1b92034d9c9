/*
 * Holds the export's options, turns them into one settings string and back, and derives the names
 * of the export's files. Save and Load walk the same list of items by position, so an item added
 * or moved in one must be added or moved in the other, and the item counts that Load tests must
 * follow. Reset supplies the defaults for a new object, for a string that does not load and for
 * the items an older form lacks.
 */
#include "exchange/export/webdb/web_database_settings.h"

#include "core/files/paths.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/collections/containers.h"

// The ID comes first and the parents fourth and fifth because NumberWebRecordLine finds them by
// counting bars. A custom string that puts other fields there has those read as parents.
const char* const kWebDatabaseDefaultCustomString =
    "<RecordID>|<Name>|<DateOfBirth> COI: <InbreedingCoefficient>|[e-1,,<FatherRecordID>]|[e-1,,<MotherRecordID>]|"
    "<PictureFileName1,filename>|<ShortTitle>|<RegBody> <RegNo>|<Type>|<Sex,F,M>|[j<AdditionalTitles>]|"
    "<$LicencedUser1Email>|<$LicencedUser1Website>";

void CWebDatabaseExportSettings::Reset()
{
    fileName.Empty();
    exportKeywords = 1;
    exportBreedings = 1;
    includeMissingParents = 0;
    serverPlatform = 1;
    useCustomString = 0;
    customString = kWebDatabaseDefaultCustomString;
    urlMode = 1;
    pictureNumber = 1;
    useUrlPrefix = 0;
    urlPrefix.Empty();
    otherUrlTemplate.Empty();
    breedTemplate = "<Type>";
    awardsTemplate = "[j<AdditionalTitles>]";
    extraTemplate.Empty();
    nameTemplate = "<Name>";
    regNoTemplate = "<RegBody> <RegNo>";
    dobTemplate = "<DateOfBirth> COI: <InbreedingCoefficient>";
    titleTemplate = "<ShortTitle>";
    emailTemplate = "<$LicencedUser1Email>";
    webTemplate = "<$LicencedUser1Website>";
    removeAccentsMain = 0;
    removeAccentsKeywords = 1;
}

CString CWebDatabaseExportSettings::Save() const
{
    // The order here is the stored format and differs from the order of the members:
    // exportKeywords, for one, follows serverPlatform.
    CStringArray list;
    list.Add("d");
    list.Add(fileName);
    list.Add(TriStateLetter(exportBreedings));
    list.Add(TriStateLetter(includeMissingParents));
    list.Add(TriStateLetter(serverPlatform));
    list.Add(TriStateLetter(exportKeywords));
    list.Add(TriStateLetter(useCustomString));
    list.Add(customString);
    list.Add(IntToText(urlMode));
    list.Add(IntToText(pictureNumber));
    list.Add(TriStateLetter(useUrlPrefix));
    list.Add(urlPrefix);
    list.Add(otherUrlTemplate);
    list.Add(breedTemplate);
    list.Add(awardsTemplate);
    list.Add(nameTemplate);
    list.Add(extraTemplate);
    list.Add(regNoTemplate);
    list.Add(dobTemplate);
    list.Add(titleTemplate);
    list.Add(emailTemplate);
    list.Add(webTemplate);
    list.Add(TriStateLetter(removeAccentsMain));
    list.Add(TriStateLetter(removeAccentsKeywords));
    return EncodeStringList(list);
}

BOOL CWebDatabaseExportSettings::Load(const char* text)
{
    Reset();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 25) || list.GetSize() == 0)
        return FALSE;
    // The counts include the letter: "c" has 21 values after it, "d" the same 21 and the two
    // accent options.
    const bool d = list[0] == "d" && list.GetSize() == 24;
    const bool c = list[0] == "c" && list.GetSize() == 22;
    if (!d && !c)
        return FALSE;
    // Values are gathered in a separate object, so a failure halfway leaves this one with the
    // defaults that Reset gave it.
    CWebDatabaseExportSettings read;
    BOOL ok = TRUE;
    int item = 1;
    // After the first failure neither flag nor number reads or advances any more. Strings read
    // later may then come from the wrong item, but the whole object is dropped.
    auto flag = [&](int& value) { ok = ok && TextToTriState(list[item++], &value); };
    auto number = [&](int& value, int low, int high) {
        int v = 0;
        ok = ok && TextToInt32(list[item++], &v) && v >= low && v <= high;
        if (ok)
            value = v;
    };
    auto string = [&](CString& value) { value = list[item++]; };
    string(read.fileName);
    flag(read.exportBreedings);
    flag(read.includeMissingParents);
    flag(read.serverPlatform);
    flag(read.exportKeywords);
    flag(read.useCustomString);
    string(read.customString);
    number(read.urlMode, 0, 2);
    number(read.pictureNumber, 1, 4);
    flag(read.useUrlPrefix);
    string(read.urlPrefix);
    string(read.otherUrlTemplate);
    string(read.breedTemplate);
    string(read.awardsTemplate);
    string(read.nameTemplate);
    string(read.extraTemplate);
    string(read.regNoTemplate);
    string(read.dobTemplate);
    string(read.titleTemplate);
    string(read.emailTemplate);
    string(read.webTemplate);
    // For "c" both accent options keep the defaults of the new object: 0 for the record lines and
    // 1 for the keywords.
    if (d) {
        flag(read.removeAccentsMain);
        flag(read.removeAccentsKeywords);
    }
    if (!ok)
        return FALSE;
    *this = read;
    return TRUE;
}

WebDatabaseFileNames GetWebDatabaseFileNames(const char* recordsFile)
{
    WebDatabaseFileNames names;
    names.records = recordsFile ? recordsFile : "";
    CString base;
    // "dogs.dbw" gives the base "dogs" and so "dogs.ixw"; a name without an extension is itself
    // the base. The records name stays as given.
    if (!SplitFileExtension(names.records, &base, nullptr))
        base = names.records;
    names.recordsIndex = base + ".ixw";
    names.breedings = base + ".brw";
    names.breedingsIndex = base + ".bxw";
    names.keywords = base + ".kxw";
    return names;
}

CString AddWebDatabaseExtension(const char* name)
{
    CString text = name ? name : "";
    // "dogs" becomes "dogs.dbw" and "dogs.txt" stays. An empty name stays empty, so that it does
    // not turn into a bare extension.
    if (!text.IsEmpty() && !SplitFileExtension(text, nullptr, nullptr))
        text += ".dbw";
    return text;
}
