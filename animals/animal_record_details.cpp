/*
 * Builds the texts of an animal's record details and breedings forms as markup with field
 * references, without reading any values from a record. Small helpers each add one section's
 * fields to a builder, and BuildAnimalDetailsSections joins those builders into the combined sets.
 * GetAnimalPictureTexts turns a section number into text, either from one of nine builders or by
 * formatting picture lines directly, and expands the ~term~ placeholders last. The CAnimalRecord
 * methods hand their form set number to that function or to the breedings formatter. Nothing is
 * kept between calls.
 */
#include "animals/animal_record_details.h"

#include "animals/animal_record.h"
#include "pedigree/breedings.h"
#include "records/common/record_details_builder.h"
#include "values/terms_service.h"

namespace {

// Adds to whatever the builder already holds, so the caller has to clear it first. StartSection
// separates the groups with a blank line, which means that moving one of these calls regroups the
// printed fields.
void AddGeneral(CRecordDetailsBuilder& b)
{
    b.AddField("~AnimalTitle~", "ShortTitle");
    b.AddField("~AnimalTitle~ ~HighlightStyle~", "TitleHighlightStyle,text");
    b.AddJoinedField("~AdditionalTitles~", "AdditionalTitles");
    b.AddFields({{"~PetName~", "PetName"}, {"~Active~?", "IsActive"}});
    b.StartSection();
    b.AddFields({{"~Sex~", "Sex"}, {"~Weight~", "Weight"}, {"~Cage~", "Cage"}, {"~Tattoo~", "Tattoo"}});
    b.StartSection();
    b.AddFields({{"~ShortRegistrationNo~", "RegNo"},
                  {"~ShortRegistrationBody~", "RegBody"},
                  {"~ShortRegistrationDate~", "RegDate"},
                  {"~ShortRegistrationCountry~", "RegCountry"},
                  {"~ShortRegistrationNo~ (~ShortAlternate~)", "RegNoAlt"},
                  {"~ShortRegistrationBody~ (~ShortAlternate~)", "RegBodyAlt"},
                  {"~ShortRegistrationDate~ (~ShortAlternate~)", "RegDateAlt"},
                  {"~ShortRegistrationCountry~ (~ShortAlternate~)", "RegCountryAlt"},
                  {"~Litter~ ~ShortRegistrationNo~", "LitterRegNo"},
                  {"~IncludeInRegDocs~?", "IncludeInRegDocs"},
                  {"~ForBreeding~?", "IsForBreeding"},
                  {"~Alternate~ ~Name~", "AlternateName"}});
    b.StartSection();
    b.AddTitleField("~Father~", "Father");
    b.AddTitleField("~Mother~", "Mother");
    b.StartSection();
    b.AddContactBlock("~Breeder~", "Breeder");
    b.StartSection();
    b.AddContactBlock("~Owner~", "Owner");
    b.StartSection();
    b.AddFields({{"~ShowMissingAncestorsAs~", "ShowMissingAncestorsAs"},
                  {"~StudBook~ ~ShortNumber~", "StudBook"},
                  {"~Legs~", "Legs"},
                  {"GC#", "GCNumber"}});
    b.AddJoinedField("~Wins~", "Wins");
    b.AddFields({{"~Points~", "Points"}, {"~DateOfBirth~", "DateOfBirth"}});
    // Each picture under its file name, three inches wide.
    for (int i = 1; i <= 4; ++i) {
        // Counting starts at 1 because i goes straight into the field name: the four references
        // are PictureFileName1 to PictureFileName4.
        CString label, markup;
        label.Format("~Picture~ #%d", i);
        markup.Format("[u[m<PictureFileName%d>]]", i);
        // The layout string goes to AddLine without passing through Format, so its percent signs
        // stand single here, while PictureText has to double them.
        b.AddLine(label, markup, markup, "%\r\n{b+}{t}{b-}{p%||3in|nw}");
    }
}

void AddBreed(CRecordDetailsBuilder& b)
{
    b.AddFields({{"~FullBreed~", "Type"},
                  {"~ShortBreed~", "AbbrevType"},
                  {"~BreedGroup~", "Breed"},
                  {"~Variety~", "Var"},
                  {"~NonStandard~?", "IsNonStandard"}});
    b.StartSection();
    b.AddFields({{"~FurType~", "CoatType"},
                  {"~CoatPattern~", "CoatPattern"},
                  {"~CoatColour~", "CoatColour"},
                  {"~EyeColour~", "EyeColour"},
                  {"~Species~", "Species"}});
    b.StartSection();
    b.AddField("~GestationPeriod~", "GestationPeriod");
    b.StartSection();
    b.AddField("~Temperament~", "Temperament");
    b.AddMultilineField("~Faults~", "Faults");
}

void AddGenetics(CRecordDetailsBuilder& b)
{
    b.AddFields({{"~Breed~ ~Genotype~", "BreedGenotype"},
                  {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
                  {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
                  {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
                  {"~Other~ ~Genotype~", "Genotype"},
                  {"~Disease~ ~Genotype~", "DiseaseGenotype"}});
    b.StartSection();
    b.AddFields({{"~Assumed~ ~Genotype~", "AssumedGenotype"},
                  {"~Phenotype~", "Phenotype"},
                  {"~CarriedTraits~", "CarriedTraits"}});
    b.StartSection();
    b.AddFields({{"~InbreedingCoefficient~", "InbreedingCoefficient"}, {"~InbreedingLock~", "InbreedingLock"}});
}

void AddHealth(CRecordDetailsBuilder& b)
{
    b.AddFields({{"~VaccinationSummary~", "VaccinationSummary"},
                  {"~BloodType~", "BloodType"},
                  {"~CauseOfDeath~", "CauseOfDeath"},
                  {"~DateOfDeath~", "DateOfDeath"}});
    b.StartSection();
    b.AddContactBlock("~UsualVet~", "UsualVet");
    b.AddMultilineField("~HealthNotes~", "HealthNotes");
}

void AddTransfer(CRecordDetailsBuilder& b)
{
    b.AddFields({{"~ImportedFrom~ ~Country~", "ImportFromCountry"},
                  {"~BoughtOn~", "BoughtOnDate"},
                  {"~PurchasePrice~", "PurchasePrice"}});
    b.AddContactBlock("~BoughtFrom~", "BoughtFrom");
    b.StartSection();
    b.AddFields({{"~ExportedTo~ ~Country~", "ExportToCountry"},
                  {"~SoldOn~", "SoldOnDate"},
                  {"~SalePrice~", "SalePrice"}});
    b.AddContactBlock("~SoldTo~", "SoldTo");
}

void AddAdmin(CRecordDetailsBuilder& b)
{
    b.AddAdminFields();
    b.StartSection();
    b.AddFields({{"#~Offspring~", "OffspringCount"},
                  {"#~Matings~", "MatingCount"},
                  {"#~TrialMatings~", "TrialMatingCount"},
                  {"#~ShowRecords~", "ShowRecordCount"},
                  {"#~VetRecords~", "VetRecordCount"},
                  {"#~VaccinationRecords~", "VaccinationRecordCount"},
                  {"#~AccountingRecords~", "AccountingRecordCount"},
                  {"#~Appointments~/~Tasks~", "AppointmentRecordCount"}});
}

// The header, a blank line, then the section.
void PutHeaderBefore(CRecordDetailsBuilder& section, const CRecordDetailsBuilder& header)
{
    // A separate builder is needed because the header must precede content that section already
    // holds. Section is overwritten only after that content has been appended to headed.
    CRecordDetailsBuilder headed;
    headed.Copy(header);
    headed.StartSection();
    headed.Append(section);
    section.Copy(headed);
}

CString PictureText(int number)
{
    CString text;
    // Format turns each doubled percent sign into a single one and uses number twice. For number 2
    // the label reads "#2", the picture part starts with {p%|||nw}, and the reference is to
    // PictureFileName2.
    text.Format("[e[m~Picture~ #%d ~notgiven~],{p%%|||nw}\r\n(%%),[u[m<PictureFileName%d>]]]", number, number);
    return text;
}

} // namespace

void BuildAnimalDetailsSections(CRecordDetailsBuilder& all, CRecordDetailsBuilder& general,
                                CRecordDetailsBuilder& breed, CRecordDetailsBuilder& genetics,
                                CRecordDetailsBuilder& health, CRecordDetailsBuilder& transfer,
                                CRecordDetailsBuilder& admin, CRecordDetailsBuilder& notes,
                                CRecordDetailsBuilder& userFields)
{
    // Clearing first lets a caller reuse its builders without the fields piling up. The nine
    // arguments must be nine different builders, since each is filled separately and several are
    // then appended to all.
    for (CRecordDetailsBuilder* b : {&all, &general, &breed, &genetics, &health, &transfer, &admin, &notes, &userFields})
        b->Clear();
    CRecordDetailsBuilder header;
    header.AddFields({{"~Name~", "Name"}, {"~Suffix~", "Suffix"}, {"~FullAnimalTitle~", "FullTitle"}});

    AddGeneral(general);
    // General goes in while all is still empty, so no StartSection comes before it; the loop below
    // starts a section before each of the other five.
    all.Append(general);
    AddBreed(breed);
    AddGenetics(genetics);
    AddHealth(health);
    AddTransfer(transfer);
    AddAdmin(admin);
    // The list holds pointers so that the builders themselves are not copied into it.
    for (const CRecordDetailsBuilder* section : {&breed, &genetics, &health, &transfer, &admin}) {
        all.StartSection();
        all.Append(*section);
    }

    // This must come after the loop above has appended admin to all. Done earlier, the header
    // would show up a second time in the middle of the all-details set. Breed, genetics, health
    // and transfer get no header when used on their own.
    PutHeaderBefore(admin, header);
    PutHeaderBefore(all, header);
    all.AddNotes();
    all.AddUserFields();

    // Notes and user fields each start from the bare header, so both name the animal even when
    // printed alone. In the all-details set they come last, after the admin fields.
    notes.Copy(header);
    notes.AddNotes();
    userFields.Copy(header);
    userFields.AddUserFields();
}

CString GetAnimalPictureTexts(int formKind, int section)
{
    CString text;
    // Sections 9 to 12 are single pictures: section 11 gives 11 - 9 + 1 = 3, picture #3.
    if (section >= kAnimalDetailsPicture1 && section < kAnimalDetailsAllPictures) {
        text = PictureText(section - kAnimalDetailsPicture1 + 1);
    } else if (section == kAnimalDetailsAllPictures) {
        // The first three pictures end in a line break and the fourth is added without one, so the
        // text has no empty line at its end.
        for (int i = 1; i <= 3; ++i)
            text += PictureText(i) + "\r\n";
        text += PictureText(4);
    } else if (section >= 0 && section < kAnimalDetailsPicture1) {
        // The nine elements match sections 0 to 8, and the condition above keeps the index within
        // them. All nine are filled although one is read, because the sets are built from one
        // another.
        CRecordDetailsBuilder builders[9];
        // Numbered as the sections: general 0 ... user fields 8, all details 6.
        BuildAnimalDetailsSections(builders[kAnimalDetailsAll], builders[kAnimalDetailsGeneral],
                                   builders[kAnimalDetailsBreed], builders[kAnimalDetailsGenetics],
                                   builders[kAnimalDetailsHealth], builders[kAnimalDetailsTransfer],
                                   builders[kAnimalDetailsAdmin], builders[kAnimalDetailsNotes],
                                   builders[kAnimalDetailsUserFields]);
        text = builders[section].GetText(formKind);
    }
    // Picture texts and builder texts both still hold placeholders at this point, so they share
    // this one expansion. A negative section or one above 13 arrives here with an empty text.
    return ExpandedTerms(text);
}

CString CAnimalRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    // The form set number is the section number, and the last argument has no influence on the
    // text.
    return GetAnimalPictureTexts(kind, formSet);
}

CString CAnimalRecord::GetBreedingsFormText(int, int formSet, int) const
{
    // The form kind is ignored here: the breedings text depends on the form set and on the
    // reference that names the animal.
    return FormatBreedingsFormText("<FullTitledName>", formSet);
}
