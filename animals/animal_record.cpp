/*
 * Sets up the animal record type and gives its records their behaviour. RegisterAnimalKindWith
 * fills one shared field table from kFieldRows, then adds names for computed and linked values,
 * the text layouts and the pages, and completes the table at the end. Every CAnimalRecord points
 * to that same table, so registration belongs before the first animal. The record methods fill in
 * sex and registry for a new animal, judge whether it can be a father or mother, create the
 * linkage table as its edit handler and tell which link types each count field counts.
 */
#include "animals/animal_record.h"
#include "animals/animal_linkage_table.h"

#include "animals/ancestor_selector.h"
#include "pedigree/linkage_table.h"
#include "shell/record_types.h"
#include "store/fields/export_layout_settings.h"
#include "store/fields/standard_text_layouts.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <iterator>

// Lets an animal be created from its runtime class alone, the class RegisterAnimalKindWith stores
// in m_pRecordClass. This needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CAnimalRecord, CRecord)

namespace {

// The parent links and sex of an animal as the linkage table reads them.
const CFieldParentLinks& AnimalParentLinks()
{
    // Static because CreateEditHandler hands out its address; a plain local would be gone as soon
    // as this function returned, while the linkage table still holds the pointer.
    static const CFieldParentLinks links(kAnimalFieldFather, kAnimalFieldMother, kAnimalFieldInbreedingLock,
                                         kAnimalFieldSex);
    return links;
}

// The display words of a flag by value (0, 1, not set) and its input words with
// their letters.
struct FlagWords {
    // Indexed by the flag's value: 0, 1, then the word for not set. Swapping two entries would
    // change how flags already stored are read.
    CStringArray display;
    // Two entries only, since not set has no input word. Each joins a word and its letter with a
    // comma, as in "Female,F".
    CStringArray input;
};

// Expands the terms once, when it is called. The sex field passes female as the word for no and
// male as the word for yes, so 0 reads as female and 1 as male.
FlagWords MakeFlagWords(const char* noTerm, const char* yesTerm, const char* notSetTerm, const char* noLetter,
                        const char* yesLetter)
{
    FlagWords words;
    words.display.Add(ExpandedTerms(noTerm));
    words.display.Add(ExpandedTerms(yesTerm));
    words.display.Add(ExpandedTerms(notSetTerm));
    words.input.Add(words.display[0] + "," + noLetter);
    words.input.Add(words.display[1] + "," + yesLetter);
    return words;
}

// How each row of the kind's field table is registered.
enum class Row { Text, Path, Sex, Flag, Date, Time, Currency, Link, Count, ComputedName, Shared };

// The shared registrations every record type makes at its own points.
enum SharedFields { UserTexts1To3, UserTexts4To5, UserDates, UserFlags, UserCurrencies, UserCounts, History };

// One row of kFieldRows, read by RegisterAnimalKindWith. Which members count depends on kind: text
// rows may use defaultText, link rows the five members after it, and the rest leave them all at
// their defaults. Rows are filled by position, so a link row has to write a 0 for defaultText
// before its own values.
struct FieldRow {
    Row kind;
    // The field number, except in a Shared row, where it holds a SharedFields value: {Row::Shared,
    // UserDates} carries 2, which is not a field.
    int id;
    DWORD options;
    // Five parts separated by line breaks: three captions, the name used in templates, and the
    // column width in characters. In the sex row the name is Sex and the width 7. Renaming the
    // fourth part breaks the templates that mention it, such as the export strings below. Null in
    // Shared rows.
    const char* label;
    // Text fields: which default text they take (1 the word for None, 2 the preference
    // "DefaultMissingAs"), 0 none.
    int defaultText = 0;
    // Links: the linked register, the link type, the role word, the creation code and
    // the go-to command.
    int linkedRegister = 0;
    // Counted from 1 here, while registration passes linkType - 1 as the slot.
    // GetBackReferenceLinkTypes answers in the same numbers as this member, so 1 and 2 mean father
    // and mother in both.
    int linkType = 0;
    const char* role = nullptr;
    int creationCode = 0;
    UINT goTo = 0;
};

// Marks for FieldRow::defaultText, not texts themselves. Neither text is a constant: one is
// expanded from a term and the other read from the preferences when the kind is registered.
constexpr int kDefaultNone = 1;
constexpr int kDefaultMissingAs = 2;
constexpr UINT kContactsGoTo = 33182;

// In registration order, which fixes the order within each group of the packed entry.
const FieldRow kFieldRows[] = {
    {Row::Text, 15, 0x53E, "Name\nName\nName\nName\n28"},
    {Row::Shared, UserTexts1To3, 0, nullptr},
    {Row::Text, 40, 0x50E, "~RegistrationNo~\n~ShortRegistrationNo~\n~ShortRegistrationNo~\nRegNo\n0"},
    {Row::Text, 64, 0x50E, "~FullBreed~\n~FullBreed~\n~FullBreedCompact~\nType\n20"},
    {Row::Text, 65, 0x50E, "~ShortBreed~\n~ShortBreed~\n~ShortBreedCompact~\nAbbrevType\n15"},
    {Row::Text, 82, 0x50E, "~FullAnimalTitle~\n~FullAnimalTitle~\n~FullAnimalTitleCompact~\nFullTitle\n15"},
    {Row::Text, 83, 0x50E, "~AnimalTitle~\n~AnimalTitle~\n~AnimalTitleCompact~\nShortTitle\n8"},
    {Row::Text, 84, 0x10E,
     "~AnimalTitle~ ~HighlightStyle~\n~AnimalTitle~ ~HighlightStyle~\n~AnimalTitle~ ~HighlightStyle~\n"
     "TitleHighlightStyle\n0",
     kDefaultNone},
    {Row::Text, 66, 0x70E, "~BreedGroup~\n~BreedGroup~\n~BreedGroup~\nBreed\n10"},
    {Row::Text, 70, 0x70E, "~CoatPattern~\n~CoatPattern~\n~CoatPattern~\nCoatPattern\n10"},
    {Row::Text, 72, 0x70E, "~CoatColour~\n~CoatColour~\n~Colour~\nCoatColour\n10"},
    {Row::Text, 74, 0x70E, "~EyeColour~\n~EyeColour~\n~EyeColour~\nEyeColour\n0"},
    {Row::Text, 46, 0x50E, "~StudBook~ ~Number~\n~StudBook~ ~ShortNumber~\n~StudBook~ ~ShortNumber~\nStudBook\n0"},
    {Row::Text, 5, 0x1000C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0"},
    {Row::Text, 16, 0x10E, "~PetName~\n~PetName~\n~PetName~\nPetName\n0"},
    {Row::Text, 19, 0x10E,
     "~ShowMissingAncestorsAs~\n~ShowMissingAncestorsAs~\n~ShowMissingAncestorsAs~\nShowMissingAncestorsAs\n0",
     kDefaultMissingAs},
    {Row::Text, 20, 0x50E,
     "~VaccinationSummary~\n~VaccinationSummary~\n~ShortVaccinationSummary~\nVaccinationSummary\n0"},
    {Row::Text, 41, 0x70E, "~RegisteringBody~\n~ShortRegisteringBody~\n~ShortRegisteringBody~\nRegBody\n0"},
    {Row::Text, 47, 0x70E, "~Country~ ~ImportedFrom~\n~Country~ ~ImportedFrom~\n~ImportedFrom~\nImportFromCountry\n0"},
    {Row::Text, 48, 0x70E, "~Country~ ~ExportedTo~\n~Country~ ~ExportedTo~\n~ExportedTo~\nExportToCountry\n0"},
    {Row::Text, 49, 0x1020C, "~Faults~\n~Faults~\n~Faults~\nFaults\n0"},
    {Row::Text, 50, 0x70E, "~Tattoo~\n~Tattoo~\n~Tattoo~\nTattoo\n0"},
    {Row::Text, 61, 0x70E, "~BloodType~\n~BloodType~\n~BloodType~\nBloodType\n0"},
    {Row::Text, 32, 0x70E, "~CauseOfDeath~\n~CauseOfDeath~\n~CauseOfDeath~\nCauseOfDeath\n0"},
    {Row::Text, 33, 0x70E, "~Weight~\n~Weight~\n~Weight~\nWeight\n0"},
    {Row::Text, 36, 0x70E, "~Cage~\n~Cage~\n~Cage~\nCage\n0"},
    {Row::Text, 85, 0x1020C, "~AdditionalTitles~\n~AdditionalTitles~\n~AdditionalTitles~\nAdditionalTitles\n0"},
    {Row::Text, 63, 0x70E, "~Temperament~\n~Temperament~\n~Temperament~\nTemperament\n0"},
    {Row::Text, 43, 0x30E,
     "~RegistrationNo~ (~Alternate~)\n~ShortRegistrationNo~ (~ShortAlternate~)\n~ShortRegistrationNo~ "
     "(~ShortAlternate~)\nRegNoAlt\n0"},
    {Row::Text, 44, 0x30E,
     "~RegisteringBody~ (Alternate)\n~ShortRegisteringBody~ (~ShortAlternate~)\n~ShortRegisteringBody~ "
     "(~ShortAlternate~)\nRegBodyAlt\n0"},
    {Row::Text, 71, 0x70E,
     "~CoatPattern~ ~Genotype~\n~CoatPattern~ ~Genotype~\n~CoatPattern~ ~Genotype~\nCoatPatternGenotype\n0"},
    {Row::Text, 73, 0x70E,
     "~CoatColour~ ~Genotype~\n~CoatColour~ ~Genotype~\n~CoatColour~ ~Genotype~\nCoatColourGenotype\n0"},
    {Row::Text, 75, 0x70E,
     "~EyeColour~ ~Genotype~\n~EyeColour~ ~Genotype~\n~EyeColour~ ~Genotype~\nEyeColourGenotype\n0"},
    {Row::Text, 79, 0x70E, "~Species~\n~Species~\n~Species~\nSpecies\n0"},
    {Row::Text, 86, 0x70E, "~FurType~\n~FurType~\n~FurType~\nCoatType\n0"},
    {Row::Text, 67, 0x70E, "~Other~ ~Genotype~\n~Other~ ~Genotype~\n~Other~ ~Genotype~\nGenotype\n0"},
    {Row::Text, 68, 0x70E, "~GestationPeriod~\n~GestationPeriod~\n~GestationPeriod~\nGestationPeriod\n0"},
    {Row::ComputedName, 331, 0x40, "~TitledName~\n~TitledName~\n~TitledName~\nTitledName\n0"},
    {Row::Text, 62, 0x1020C, "~HealthNotes~\n~HealthNotes~\n~HealthNotes~\nHealthNotes\n0"},
    {Row::Path, 21, 0x40C, "~Picture~ ~Filename~ 1\n~Picture~ ~Filename~ 1\n~Picture~1\nPictureFileName1\n0"},
    {Row::Text, 87, 0x70E, "~Suffix~\n~Suffix~\n~Suffix~\nSuffix\n0"},
    {Row::Path, 89, 0x40C, "~Picture~ ~Filename~ 2\n~Picture~ ~Filename~ 2\n~Picture~2\nPictureFileName2\n0"},
    {Row::Path, 90, 0x40C, "~Picture~ ~Filename~ 3\n~Picture~ ~Filename~ 3\n~Picture~3\nPictureFileName3\n0"},
    {Row::Path, 91, 0x40C, "~Picture~ ~Filename~ 4\n~Picture~ ~Filename~ 4\n~Picture~4\nPictureFileName4\n0"},
    // Wide enough for "Female" in the list font: four characters cut it to "Fe...".
    {Row::Sex, 17, 0x50E, "~Sex~\n~Sex~\n~Sex~\nSex\n7"},
    {Row::Flag, 92, 0x50E, "~InbreedingLock~\n~InbreedingLock~\n~InbreedingLock~\nInbreedingLock\n4"},
    {Row::Date, 30, 0x8050E, "~DateOfBirth~\n~DateOfBirth~\n~DOB~\nDateOfBirth\n10"},
    {Row::Date, 31, 0x8050E, "~DateOfDeath~\n~DateOfDeath~\n~DOD~\nDateOfDeath\n10"},
    {Row::Date, 52, 0x8050E, "~BoughtOn~\n~BoughtOn~\n~BoughtOn~\nBoughtOnDate\n10"},
    {Row::Date, 54, 0x8050E, "~SoldOn~\n~SoldOn~\n~SoldOn~\nSoldOnDate\n10"},
    {Row::Date, 42, 0x8050E, "~RegistrationDate~\n~RegistrationDate~\n~ShortRegistrationDate~\nRegDate\n10"},
    {Row::Date, 45, 0x8010E,
     "~RegistrationDate~ (~Alternate~)\n~RegistrationDate~ (~Alternate~)\n~ShortRegistrationDate~ "
     "(~ShortAlternate~)\nRegDateAlt\n10"},
    {Row::Currency, 22, 0x50E, "~SalePrice~\n~SalePrice~\n~SalePrice~\nSalePrice\n8"},
    {Row::Currency, 23, 0x50E, "~PurchasePrice~\n~PurchasePrice~\n~PurchasePrice~\nPurchasePrice\n8"},
    {Row::Link, 27, 0xE, "~Father~\n~Father~\n~Father~\nFather\n28", 0, kAnimalRegisterPosition, 1, "~father~", 1,
     35248},
    {Row::Link, 28, 0xE, "~Mother~\n~Mother~\n~Mother~\nMother\n28", 0, kAnimalRegisterPosition, 2, "~mother~", 2,
     35247},
    {Row::Link, 25, 0xE, "~Breeder~\n~Breeder~\n~Breeder~\nBreeder\n20", 0, kContactRegisterPosition, 5, "breeder", 1,
     kContactsGoTo},
    {Row::Link, 24, 0xE, "~Owner~\n~Owner~\n~Owner~\nOwner\n20", 0, kContactRegisterPosition, 4, "owner", 0,
     kContactsGoTo},
    {Row::Link, 26, 0xE, "~UsualVet~\n~UsualVet~\n~UsualVet~\nUsualVet\n20", 0, kContactRegisterPosition, 8,
     "usual vet", 0x20, kContactsGoTo},
    {Row::Link, 51, 0xE, "~BoughtFrom~\n~BoughtFrom~\n~BoughtFrom~\nBoughtFrom\n20", 0, kContactRegisterPosition, 6,
     "seller", 0, kContactsGoTo},
    {Row::Link, 53, 0xE, "~SoldTo~\n~SoldTo~\n~SoldTo~\nSoldTo\n20", 0, kContactRegisterPosition, 7, "buyer", 0,
     kContactsGoTo},
    {Row::Shared, UserTexts4To5, 0, nullptr},
    {Row::Shared, UserDates, 0, nullptr},
    {Row::Shared, UserFlags, 0, nullptr},
    {Row::Shared, UserCurrencies, 0, nullptr},
    {Row::Shared, UserCounts, 0, nullptr},
    {Row::Count, 398, 0x200001, "#~Offspring~\n#~Offspring~\n#~Offspring~\nOffspringCount\n4"},
    {Row::Count, 399, 0x200001, "#~Matings~\n#~Matings~\n#~Matings~\nMatingCount\n4"},
    {Row::Count, 403, 0x200001, "#~TrialMatings~\n#~TrialMatings~\n#~TrialMatings~\nTrialMatingCount\n4"},
    {Row::Count, 400, 0x200001, "#~ShowRecords~\n#~ShowRecords~\n#~ShowRecords~\nShowRecordCount\n4"},
    {Row::Count, 401, 0x200001, "#~VetRecords~\n#~VetRecords~\n#~VetRecords~\nVetRecordCount\n4"},
    {Row::Count, 402, 0x200001,
     "#~VaccinationRecords~\n#~VaccinationRecords~\n#~VaccinationRecords~\nVaccinationRecordCount\n4"},
    {Row::Count, 404, 0x200001,
     "#~AccountingRecords~\n#~AccountingRecords~\n#~AccountingRecords~\nAccountingRecordCount\n4"},
    {Row::Count, 405, 0x200001,
     "#~Appointments~/~Tasks~\n#~Appointments~/~Tasks~\n#~Appointments~/~Tasks~\nAppointmentRecordCount\n4"},
    {Row::Text, 93, 0x70E, "~Variety~\n~Variety~\n~Variety~\nVar\n0"},
    {Row::Text, 416, 0x70E, "~Legs~\n~Legs~\n~Legs~\nLegs\n0"},
    {Row::Text, 417, 0x70E, "GC#\nGC#\nGC#\nGCNumber\n0"},
    {Row::Text, 418, 0x1000C, "~Wins~\n~Wins~\n~Wins~\nWins\n0"},
    {Row::Text, 419, 0x70E, "~Points~\n~Points~\n~Points~\nPoints\n0"},
    {Row::Flag, 420, 0x50E, "~Active~?\n~Active~?\n~Active~?\nIsActive\n4"},
    {Row::Flag, 421, 0x50E, "~NonStandard~\n~NonStandard~\n~NonStandard~\nIsNonStandard\n4"},
    {Row::Flag, 425, 0x4050E, "~IncludeInRegDocs~?\n~IncludeInRegDocs~?\n~IncludeInRegDocs~?\nIncludeInRegDocs\n4"},
    {Row::Flag, 426, 0x50E, "~ForBreeding~?\n~ForBreeding~?\n~ForBreeding~?\nIsForBreeding\n4"},
    {Row::Text, 427, 0x70E, "~Alternate~ ~Name~\n~Alternate~ ~Name~\n~ShortAlternate~ ~Name~\nAlternateName\n0"},
    {Row::Text, 428, 0x70E,
     "~Country~ ~of~ ~Registration~\n~Country~ ~of~ ~Registration~\n~Country~ ~of~ ~ShortRegistration~\n"
     "RegCountry\n0"},
    {Row::Text, 429, 0x70E,
     "~Country~ ~of~ ~Registration~ (~Alternate~)\n~Country~ ~of~ ~Registration~ (~Alternate~)\n~Country~ ~of~ "
     "~ShortRegistration~ (~ShortAlternate~)\nRegCountryAlt\n0"},
    {Row::Text, 430, 0x70E,
     "~Litter~ ~ShortRegistrationNo~\n~Litter~ ~ShortRegistrationNo~\n~Litter~ ~ShortRegistrationNo~\nLitterRegNo\n0"},
    {Row::Text, 435, 0x70E, "~Disease~ ~Genotype~\n~Disease~ ~Genotype~\n~Disease~ ~Genotype~\nDiseaseGenotype\n0"},
    {Row::Shared, History, 0, nullptr},
    {Row::Link, 458, 0xE,
     "~AdditionalBreeder~ #2\n~AdditionalBreeder~ #2\n~AdditionalBreeder~ #2\nAdditionalBreeder2\n20", 0,
     kContactRegisterPosition, 32, "~additionalbreeder~ #2", 1, kContactsGoTo},
    {Row::Link, 459, 0xE,
     "~AdditionalBreeder~ #3\n~AdditionalBreeder~ #3\n~AdditionalBreeder~ #3\nAdditionalBreeder3\n20", 0,
     kContactRegisterPosition, 33, "~additionalbreeder~ #3", 1, kContactsGoTo},
    {Row::Link, 460, 0xE, "~AdditionalOwner~ #2\n~AdditionalOwner~ #2\n~AdditionalOwner~ #2\nAdditionalOwner2\n20", 0,
     kContactRegisterPosition, 34, "~additionalowner~ #2", 0, kContactsGoTo},
    {Row::Link, 461, 0xE, "~AdditionalOwner~ #3\n~AdditionalOwner~ #3\n~AdditionalOwner~ #3\nAdditionalOwner3\n20", 0,
     kContactRegisterPosition, 35, "~additionalowner~ #3", 0, kContactsGoTo},
    {Row::Text, 462, 0x10E,
     "~AdditionalTitles~ ~HighlightStyle~\n~AdditionalTitles~ ~HighlightStyle~\n~AdditionalTitles~ "
     "~HighlightStyle~\nAdditionalTitlesHighlightStyle\n0",
     kDefaultNone},
    {Row::Text, 464, 0x70E, "~Breed~ ~Genotype~\n~Breed~ ~Genotype~\n~Breed~ ~Genotype~\nBreedGenotype\n0"},
};

// Gives a value its caption for the user and the word that stands for it in templates: "~All~
// ~Owners~" goes with <AllOwners>.
struct ComputedAlias {
    const char* caption;
    const char* name;
    BOOL principal;
};

// Names offered in addition to those in the field rows. The counts at the end appear in both
// tables, so OffspringCount is the name of field 398 and an alias as well; a renamed count has to
// be changed in both.
const ComputedAlias kComputedAliases[] = {
    {"~CommonAncestors~", "CommonAncestors", FALSE},
    {"~AllAncestors~", "AllAncestors", FALSE},
    {"~AncestorsAnalysis~", "AncestorsAnalysis", FALSE},
    {"~LinechaserInfo~", "LinechaserInfo", FALSE},
    {"~DescendantsListing~", "Descendants", FALSE},
    {"~DescendantsAnalysis~", "DescendantsAnalysis", FALSE},
    {"~ReversePedigree~", "ReversePedigree", FALSE},
    {"~ReversePedigree~ ~Compact~", "ReversePedigreeCompact", FALSE},
    {"~ReversePedigree~ ~Deduplicated~", "ReversePedigreeDeduplicated", FALSE},
    {"~ReversePedigree~ ~Compact~ & ~Deduplicated~", "ReversePedigreeCompactDeduplicated", FALSE},
    {"Breedings", "Breedings", FALSE},
    {"~GeneInheritanceProbabilities~", "GeneInheritanceProbabilities", FALSE},
    {"~PolygenicFamilialAnalysis~", "PolygenicFamilialAnalysis", FALSE},
    {"~AllGenotypes~", "AllGenotypes", FALSE},
    {"~Phenotype~", "Phenotype", FALSE},
    {"~Phenotype~ + ~CarriedTraits~", "PhenotypeWithCarriedTraits", FALSE},
    {"~CarriedTraits~", "CarriedTraits", FALSE},
    {"~Assumed~ ~Genotype~", "AssumedGenotype", FALSE},
    {"~FullBreed~ (w/o ~BreedGroup~)", "Variety", TRUE},
    {"~GenderAsAnAncestor~", "GenderAsAncestor", FALSE},
    {"~InbreedingCoefficient~", "InbreedingCoefficient", TRUE},
    {"~GestationPeriodDescription~", "GestationPeriodDescription", FALSE},
    {"~FullTitledName~", "FullTitledName", TRUE},
    {"~ShortTitledName~", "ShortTitledName", TRUE},
    {"~AdditionalBreeders~", "AdditionalBreeders", FALSE},
    {"~All~ ~Breeders~", "AllBreeders", FALSE},
    {"~AdditionalOwners~", "AdditionalOwners", FALSE},
    {"~All~ ~Owners~", "AllOwners", FALSE},
    {"#~Offspring~", "OffspringCount", TRUE},
    {"#~Matings~", "MatingCount", TRUE},
    {"#~TrialMatings~", "TrialMatingCount", TRUE},
    {"#~ShowRecords~", "ShowRecordCount", TRUE},
    {"#~VetRecords~", "VetRecordCount", TRUE},
    {"#~VaccinationRecords~", "VaccinationRecordCount", TRUE},
    {"#~AccountingRecords~", "AccountingRecordCount", TRUE},
    {"#~Appointments~/~Tasks~", "AppointmentRecordCount", TRUE},
};

// The standard export layouts: the columns of "Main details" and the export strings of
// "Main details, no headings" and "Names and parents".
const char* const kSampleExportFields[] = {"FullTitledName",
                                           "Sex",
                                           "RegNo",
                                           "DateOfBirth",
                                           "BreederFullName",
                                           "OwnerFullName",
                                           "FatherShortTitledName",
                                           "MotherShortTitledName",
                                           "PictureFileName1"};
// Ten columns. The import list passed with this string in RegisterAnimalKindWith has ten entries
// in the same order, so a column added or moved here has to be added or moved there.
const char kCustomSampleExport[] =
    "<Name>,<ShortTitle>,<Sex>,<DateOfBirth>,<Var>,<RegNo>,<FatherName>,<MotherName>,<BreederFullName>,"
    "<OwnerFullName>";
const char kSpeedExport[] = "<Name>,<FatherName>,<MotherName>,<Name>,[s<InbreedingLock>,Yes,i,]";

// Told after the message that a new animal matches an existing one in its unique fields.
const char kDuplicateNameAdvice[] =
    "If you see this error message when trying to add a new ~animal~, most likely the problem is that there is "
    "already ~aanimal~ record with the same name. ~AppName~ ensures that there is only ever one ~animal~ record with "
    "a given name - to avoid adding duplicates by mistake.\n\nIf you are trying to add this ~animal~ as an ancestor, "
    "what you should do is click OK to cancel this message, then click Cancel, and then click where over the box for "
    "the ancestor name - you will see a list of existing ancestors to choose from.\n\nNOTE: If, when adding an "
    "ancestor, you see this message yet when you try to select the ~animal~ by name (by clicking on the ancestor "
    "'box' as above) the ~animal~ is not in the list, the likeliest reason if that there IS an existing record for "
    "this ~animal~, but it's sex is not set correctly. The lists of ancestors are displayed according to sex: i.e. "
    "when selecting a sire only males are listed, and vice versa.";

// Takes the id of a Shared row. History has no case of its own and is reached through default, so
// a new SharedFields value needs a case here, or it would register the history fields once more.
void AddSharedFields(CFieldTable& t, int which)
{
    switch (which) {
    case UserTexts1To3:
        t.AddUserTextFields1To3();
        break;
    case UserTexts4To5:
        t.AddUserTextFields4To5();
        break;
    case UserDates:
        t.AddUserDateFields();
        break;
    case UserFlags:
        t.AddUserFlagFields();
        break;
    case UserCurrencies:
        t.AddUserCurrencyFields();
        break;
    case UserCounts:
        t.AddUserCountFields();
        break;
    default:
        t.AddHistoryFields();
        break;
    }
}

} // namespace

// The one table of the animal kind, created on the first call and filled by
// RegisterAnimalKindWith. As a static inside a function it is there whenever a caller asks,
// whatever the order in which other files' statics are set up.
CFieldTable& GetAnimalFieldTable()
{
    static CFieldTable table;
    return table;
}

// Passes null so that RegisterAnimalKindWith looks up the contact table itself.
void RegisterAnimalKind()
{
    RegisterAnimalKindWith(nullptr);
}

// contactKind supplies the fields behind names such as BreederFullName. Null means that it is
// looked up by kRegContact; if that finds nothing either, the animals are registered without those
// names. The steps run from fields to aliases, layouts and pages, and completion comes last.
void RegisterAnimalKindWith(const CFieldTable* contactKind)
{
    // Only the first call does anything. A later one returns at once even if it brings a different
    // contactKind, so a caller with its own contact table has to come first. A second pass would
    // add every field to the shared table again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    if (!contactKind)
        contactKind = GetRecordTypeFieldTable(kRegContact);
    // The pictures and the item texts the animal's menus take.
    RegisterMenuIconBitmap(100);
    RegisterMenuItemTexts(100);

    // The word lists live as long as the kind.
    static const FlagWords sexWords = MakeFlagWords("~Female~", "~Male~", "~Unknown~", "F", "M");
    // Shared by all Row::Flag rows, each of which gets the addresses of the same two arrays.
    static const FlagWords yesNoWords = MakeFlagWords("~No~", "~Yes~", "~DontKnow~", "N", "Y");

    // Must be a reference: a copy would be filled and then dropped, and the records would be left
    // with an empty table.
    CFieldTable& t = GetAnimalFieldTable();
    t.m_nRegisterSizes[0] = 0x900;
    t.m_nRegisterSizes[1] = 0x900;
    // The type's list picture, image 9 of the shared button images, kept (as every record
    // type keeps its own) as its place in the strip.
    t.m_nImageX = 9 * 16;
    t.m_nImageY = 9 * 16;
    t.m_strTypeKey = "Animal";
    t.m_pRecordClass = RUNTIME_CLASS(CAnimalRecord);
    // Fields that link to animals choose them through the ancestor selector.
    t.m_pRecordSelectorClass = RUNTIME_CLASS(CAncestorSelector);
    t.m_nTypeSetting = 35;
    t.m_byCurrentLayout = kAnimalCurrentLayout;
    t.m_byFlagByteLimit = kAnimalFlagByteLimit;
    // Links to animals name this number: a database built without some record types keeps
    // the animal register at another position.
    t.m_nRegisterIndex = kAnimalRegisterPosition;
    // The text fields the register keeps through a word store each, in the order their
    // stores are saved.
    for (int id : kAnimalWordCodedFields)
        t.m_tokenFields.Add(id);

    // Expanded once before the loop, because both highlight style rows take it.
    const CString noneWord = ExpandedTerms("~None~");
    // Goes through the rows strictly in order. A Shared row puts a whole group of user or history
    // fields in at its place in the sequence, so moving one shifts every field registered after
    // it.
    for (const FieldRow& row : kFieldRows) {
        switch (row.kind) {
        case Row::Text: {
            CString defaultText;
            if (row.defaultText == kDefaultNone)
                defaultText = noneWord;
            else if (row.defaultText == kDefaultMissingAs)
                defaultText = DefaultMissingAs;
            // A field without a default gets a null pointer, not an empty string. The same goes
            // for field 19 when the DefaultMissingAs preference is empty.
            t.AddTextField(row.id, row.options, row.label, defaultText.IsEmpty() ? nullptr : defaultText.GetString());
            break;
        }
        case Row::Path:
            t.AddPathField(row.id, row.options, row.label, "Picture File Name");
            break;
        case Row::Sex:
            // The sex is stored as a flag but has its own words and three further numbers of its
            // own, where the other flags pass -1.
            t.AddFlagField(row.id, row.options, row.label, &sexWords.display, &sexWords.input, 0xE00, 0xF00, 0x1000);
            break;
        case Row::Flag:
            t.AddFlagField(row.id, row.options, row.label, &yesNoWords.display, &yesNoWords.input, -1, -1, -1);
            break;
        case Row::Date:
            t.AddDateField(row.id, row.options, row.label);
            break;
        case Row::Time:
            t.AddTimeField(row.id, row.options, row.label);
            break;
        case Row::Currency:
            t.AddCurrencyField(row.id, row.options, row.label);
            break;
        // The father has link type 1 and so slot 0; the third owner has type 35 and slot 34. A
        // link row that left linkType at 0 would ask for slot -1, so each has to give one.
        case Row::Link:
            // Slot s carries the link type s + 1.
            t.AddLinkField(row.id, row.options, row.label, row.linkedRegister, row.linkType - 1, row.role, nullptr,
                           row.creationCode, row.goTo);
            break;
        // These take the general AddField and not a call for one kind of value. The counts rest on
        // links from records to the animal, whose types GetBackReferenceLinkTypes lists.
        case Row::Count:
        case Row::ComputedName:
            t.AddField(row.id, row.options, row.label);
            break;
        case Row::Shared:
            AddSharedFields(t, row.id);
            break;
        }
    }

    t.m_nReferenceField = kAnimalFieldName;
    t.m_nIconId = 1512;
    t.m_nGoToCommand = 33180;
    t.m_strSingular = ExpandedTerms("~animal~");
    t.m_strPlural = ExpandedTerms("~animals~");
    t.m_byRecordType = kAnimalRecordTypeByte;
    t.SetRecordNameTemplate("<ShortTitledName>");
    // Mentions BreederFullName before the contact aliases that introduce it are added further
    // down, so the description can be worked out only once registration has finished.
    t.SetRecordDescriptionTemplate("<FullTitledName>[:e:, ~born~ :<DateOfBirth>][:e:, ~bredby~ :<BreederFullName>]");

    for (const ComputedAlias& alias : kComputedAliases)
        t.AddFieldAlias(alias.caption, alias.name, alias.principal);
    // Takes the animal table's own names once more under a prefix, giving names such as
    // FatherRegNo and MotherFullTitledName. It stands after the loops over the field rows and the
    // computed aliases, so that those names are already in the table.
    t.AddLinkedFieldAliases(t, "~Father~", "Father");
    t.AddLinkedFieldAliases(t, "~Mother~", "Mother");
    // Without a contact kind the contact links have no aliases of their own.
    if (contactKind) {
        // The prefixes give names such as BreederFullName and OwnerFullName, which both sample
        // exports use. The additional breeders and owners get no prefix here; templates have
        // AdditionalBreeders, AllBreeders and the matching owner names for them.
        t.AddLinkedFieldAliases(*contactKind, "~Breeder~", "Breeder");
        t.AddLinkedFieldAliases(*contactKind, "~UsualVet~", "UsualVet");
        t.AddLinkedFieldAliases(*contactKind, "~BoughtFrom~", "BoughtFrom");
        t.AddLinkedFieldAliases(*contactKind, "~SoldTo~", "SoldTo");
        t.AddLinkedFieldAliases(*contactKind, "~Owner~", "Owner");
    }

    // The titled names come back through the import field that splits off the titles, the
    // contacts' full names through the one that splits a personal name.
    constexpr int kIgnore = CRecordTypeForms::kIgnoreColumn;
    // Pairs each export with the fields its columns are read back into, position by position: nine
    // entries for the field list, ten for the string. A second number in an entry says what the
    // column holds about the linked record, so {kAnimalFieldFather, kAnimalFieldName} reads the
    // father from his name.
    AddStandardTextLayouts(t, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kImportTitledAnimalName},
                            {kAnimalFieldSex},
                            {kAnimalFieldRegNo},
                            {kAnimalFieldDateOfBirth},
                            {kAnimalFieldBreeder, kImportFullContactName},
                            {kAnimalFieldOwner, kImportFullContactName},
                            {kAnimalFieldFather, kImportTitledAnimalName},
                            {kAnimalFieldMother, kImportTitledAnimalName},
                            {kAnimalFieldPicture1}},
                           kCustomSampleExport,
                           {{kAnimalFieldName},
                            {kAnimalFieldShortTitle},
                            {kAnimalFieldSex},
                            {kAnimalFieldDateOfBirth},
                            {kAnimalFieldVariety},
                            {kAnimalFieldRegNo},
                            {kAnimalFieldFather, kAnimalFieldName},
                            {kAnimalFieldMother, kAnimalFieldName},
                            {kAnimalFieldBreeder, kImportFullContactName},
                            {kAnimalFieldOwner, kImportFullContactName}});
    // Read-only like "Main details"; its second name column repeats the first.
    t.AddStandardExportLayout(kNamesAndParentsLayout, MakeExportLayoutFromString(kSpeedExport), TRUE, FALSE, "FSpeed");
    // Matches kSpeedExport column for column: name, father, mother, skipped, lock. Without the
    // kIgnore entry the lock would be read from the fourth column, which holds the repeated name.
    t.AddStandardImportLayout(kNamesAndParentsLayout,
                              {{kAnimalFieldName},
                               {kAnimalFieldFather, kAnimalFieldName},
                               {kAnimalFieldMother, kAnimalFieldName},
                               {kIgnore},
                               // "i" for a locked inbreeding coefficient, nothing otherwise.
                               {kAnimalFieldInbreedingLock, 0, ":i"}},
                              TRUE, FALSE, TRUE, FALSE);

    // Adds the animal's pages to the same table, while it is not yet completed.
    GetAnimalRecordPages(t);

    t.m_strUniqueAdvice = kDuplicateNameAdvice;
    // Stands last, when all fields, names, layouts and pages are in; new registrations belong
    // above it.
    t.CompleteFieldTable();
}

// Points the animal at the shared table and copies nothing. Registration is not started from here,
// so an animal made before RegisterAnimalKindWith has run works with an unfilled table.
CAnimalRecord::CAnimalRecord()
{
    m_pFieldTable = &GetAnimalFieldTable();
}

// The base class takes the given values first; the sex from the flags and the preferred registry
// are then written over them. In the other order the base class could undo both. If both sex flags
// are given, male wins.
void CAnimalRecord::InitNewRecord(const COwningPtrArray& values, DWORD flags)
{
    CRecord::InitNewRecord(values, flags);
    // Whoever makes the animal may know its sex: the father or mother slot it fills.
    if (flags & kNewAnimalMale)
        SetFlagField(kAnimalFieldSex, kSexMale);
    else if (flags & kNewAnimalFemale)
        SetFlagField(kAnimalFieldSex, kSexFemale);
    // An empty preference leaves the field as the base class left it, rather than setting it to an
    // empty text.
    if (!DefaultRegistry.IsEmpty())
        SetText(kAnimalFieldRegBody, DefaultRegistry.GetString());
}

// Lists the fields InitNewRecord fills for the same flags, so the two methods have to change
// together: a field set there but missing here would go unreported. With kNewAnimalFemale and an
// empty DefaultRegistry, the sex is the one possible addition to the base list.
void CAnimalRecord::GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const
{
    CRecord::GetInitialisedFieldIds(flags, ids);
    // What matters here is that the sex gets set, not which one, so either flag will do. The
    // Contains test keeps an id the base class has already listed from appearing twice.
    if ((flags & (kNewAnimalMale | kNewAnimalFemale)) && !ids.Contains(kAnimalFieldSex))
        ids.Add(kAnimalFieldSex);
    if (!DefaultRegistry.IsEmpty() && !ids.Contains(kAnimalFieldRegBody))
        ids.Add(kAnimalFieldRegBody);
}

// Tells whether this animal can fill the parent slot the flags describe. With no sex flag any
// animal can; with both, a male is asked for. A female offered as a father gets FALSE and, if why
// is given, a text such as "it is Female".
BOOL CAnimalRecord::CanTakeLinkRole(DWORD flags, CString* why) const
{
    const bool wantsMale = (flags & kNewAnimalMale) != 0;
    if (!wantsMale && !(flags & kNewAnimalFemale))
        return TRUE;
    const LONG wanted = wantsMale ? kSexMale : kSexFemale;
    // An animal whose sex is not set does not pass. IsFieldNotSet comes first so that a fallback
    // or leftover value is not mistaken for a known sex.
    if (!IsFieldNotSet(kAnimalFieldSex) && GetIntOr(kAnimalFieldSex, -1) == wanted)
        return TRUE;
    // The reason is optional: a caller that wants a plain yes or no passes null. When the answer
    // is TRUE, the text is left untouched.
    if (why) {
        if (IsFieldNotSet(kAnimalFieldSex))
            *why = "its sex is not known";
        else
            *why = "it is " + ExpandedTerms(GetIntOr(kAnimalFieldSex, kSexFemale) == kSexMale ? "~Male~" : "~Female~");
    }
    return FALSE;
}

// The animal's edit handler is its linkage table, which brings the parent links together with the
// checks in animal_linkage_table.cpp. Each call allocates a new one and no pointer to it is kept
// here, so the receiver has to see to its lifetime.
CRecordEditHandler* CAnimalRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CAnimalLinkageTable(reg, &AnimalParentLinks());
}

// Maps a count field to the link types by which records point at an animal, in the numbers of
// FieldRow::linkType. The list is cleared first and stays empty for any other field, so nothing
// from an earlier call is left in it.
void CAnimalRecord::GetBackReferenceLinkTypes(int id, std::vector<int>& linkTypes) const
{
    linkTypes.clear();
    switch (id) {
    case kAnimalFieldOffspringCount:
        // An animal is a parent through either link, father (1) or mother (2), so both types count
        // towards its offspring.
        linkTypes = {1, 2};
        break;
    case kAnimalFieldMatingCount:
        // Types 9 and 10, like those in the cases below, occur in no row of kFieldRows: they
        // belong to links held outside the animal's own fields. Matings and trial matings take two
        // types each, as offspring do.
        linkTypes = {9, 10};
        break;
    case kAnimalFieldShowRecordCount:
        linkTypes = {11};
        break;
    case kAnimalFieldVetRecordCount:
        linkTypes = {15};
        break;
    case kAnimalFieldVaccinationRecordCount:
        linkTypes = {17};
        break;
    case kAnimalFieldTrialMatingCount:
        linkTypes = {18, 19};
        break;
    case kAnimalFieldAccountingRecordCount:
        linkTypes = {22};
        break;
    case kAnimalFieldAppointmentRecordCount:
        linkTypes = {20};
        break;
    default:
        break;
    }
}
