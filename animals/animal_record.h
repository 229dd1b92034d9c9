// The animal record type: the record class and the animal kind, the field table
// that binds every animal record to its field definitions (all 119 fields with their
// groups, aliases and naming templates).
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"

#include <vector>

class CRecordEditHandler;
class CRecordIndex;
class CRecordRegister;
class CSelectionCriteria;
struct DateValue;

// Field ids of the animal type.
constexpr int kAnimalFieldName = 15;
constexpr int kAnimalFieldSex = 17;
constexpr int kAnimalFieldVaccinationSummary = 20;
constexpr int kAnimalFieldPicture1 = 21;
constexpr int kAnimalFieldSalePrice = 22;
constexpr int kAnimalFieldPurchasePrice = 23;
constexpr int kAnimalFieldOwner = 24;
constexpr int kAnimalFieldBreeder = 25;
constexpr int kAnimalFieldUsualVet = 26;
constexpr int kAnimalFieldFather = 27;
constexpr int kAnimalFieldMother = 28;
constexpr int kAnimalFieldDateOfBirth = 30;
constexpr int kAnimalFieldDateOfDeath = 31;
constexpr int kAnimalFieldRegNo = 40;
constexpr int kAnimalFieldRegBody = 41;
constexpr int kAnimalFieldExportToCountry = 48;
constexpr int kAnimalFieldImportFromCountry = 47;
constexpr int kAnimalFieldFaults = 49;
constexpr int kAnimalFieldTattoo = 50;
constexpr int kAnimalFieldBoughtFrom = 51;
constexpr int kAnimalFieldBoughtOnDate = 52;
constexpr int kAnimalFieldSoldTo = 53;
constexpr int kAnimalFieldSoldOnDate = 54;
constexpr int kAnimalFieldType = 64;
constexpr int kAnimalFieldBreed = 66;
constexpr int kAnimalFieldVariety = 93;
constexpr int kAnimalFieldOtherGenotype = 67;
constexpr int kAnimalFieldGestationPeriod = 68;
constexpr int kAnimalFieldCoatPatternGenotype = 71;
constexpr int kAnimalFieldCoatColourGenotype = 73;
constexpr int kAnimalFieldEyeColourGenotype = 75;
constexpr int kAnimalFieldFullTitle = 82;
constexpr int kAnimalFieldInbreedingLock = 92;
constexpr int kAnimalFieldDiseaseGenotype = 435;
constexpr int kAnimalFieldDateCreated = 436;
constexpr int kAnimalFieldTimeCreated = 437;
constexpr int kAnimalFieldDateUpdated = 438;
constexpr int kAnimalFieldTimeUpdated = 439;
constexpr int kAnimalFieldAdditionalBreeder2 = 458;
constexpr int kAnimalFieldAdditionalBreeder3 = 459;
constexpr int kAnimalFieldAdditionalOwner2 = 460;
constexpr int kAnimalFieldAdditionalOwner3 = 461;
constexpr int kAnimalFieldLitterRegNo = 430;
constexpr int kAnimalFieldBreedGenotype = 464;
// The fields the titled names are built from, registered with the rest of the type.
constexpr int kAnimalFieldShortTitle = 83;
constexpr int kAnimalFieldNameSuffix = 87;
// The counts of records that link to an animal, never stored.
constexpr int kAnimalFieldOffspringCount = 398;
constexpr int kAnimalFieldMatingCount = 399;
constexpr int kAnimalFieldShowRecordCount = 400;
constexpr int kAnimalFieldVetRecordCount = 401;
constexpr int kAnimalFieldVaccinationRecordCount = 402;
constexpr int kAnimalFieldTrialMatingCount = 403;
constexpr int kAnimalFieldAccountingRecordCount = 404;
constexpr int kAnimalFieldAppointmentRecordCount = 405;

// Link types carried by the back-references of a parent: its children link to
// it as father (1) or mother (2).
constexpr int kAnimalLinkFather = 1;
constexpr int kAnimalLinkMother = 2;

// The animal register's position in the document (contacts come first).
constexpr int kAnimalRegisterPosition = 1;
constexpr int kContactRegisterPosition = 0;

// Values of Sex: yes (1) is male, no (0) female.
constexpr LONG kSexFemale = 0;
constexpr LONG kSexMale = 1;
// Initial-value flags of a new animal: the sex it is made with.
constexpr DWORD kNewAnimalMale = 1;
constexpr DWORD kNewAnimalFemale = 2;

constexpr BYTE kAnimalRecordTypeByte = 0x81;
constexpr BYTE kAnimalCurrentLayout = 13;
constexpr BYTE kAnimalFlagByteLimit = 5;
// The register's word-coded text fields: their texts repeat from animal to animal, so the
// register keeps each through a word store of its own.
inline constexpr int kAnimalWordCodedFields[] = {15, 19, 41, 44, 64, 65, 93, 66, 70, 72, 74, 86, 82, 83, 84,
                                                 20, 32, 47, 48, 49, 61, 62, 63, 85, 2,  3,  4,  376, 377, 462};

// The animal kind; empty until RegisterAnimalKind has filled it.
CFieldTable& GetAnimalFieldTable();
// Fills the animal kind. Start-up calls it once, after the terms are registered and
// after the contact kind, whose principal names the breeder, vet, seller, buyer and
// owner aliases take over; later calls change nothing.
void RegisterAnimalKind();
// The same with the contact kind given (null: the shell's table of record types, where
// a contact kind registered first is found).
void RegisterAnimalKindWith(const CFieldTable* contactKind);
// Registers the animal's 30 standard report layouts (five column sets, each plain and
// grouped by title, breed, cause of death, country exported to and country imported from);
// a layout registered again only gets its settings anew (animal_report_layouts.cpp).
void GetAnimalRecordPages(CRecordTypeForms& animalForms);

// Flags of GetAnimalGeneRules.
constexpr int kGeneRulesNameParent = 1; // the messages name the parent (father, mother)
constexpr int kGeneRulesAssume = 2;     // the rules section's assumptions are applied
constexpr int kGeneRulesAllowEmpty = 4; // an empty genotype is looked up too
constexpr int kGeneRulesLenient = 8;    // a genotype that can be repaired is read, not refused

class CAnimalRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CAnimalRecord)
public:
    CAnimalRecord();

    // A new animal: the preset values, the sex the flags ask for (kNewAnimalMale first) and
    // the preferred registering body.
    void InitNewRecord(const COwningPtrArray& values, DWORD flags) override;
    // The fields a new animal starts with for these flags: those with a registered default,
    // then Sex when the flags ask for a sex and RegBody when a registering body is preferred.
    void GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const override;
    // A father's place wants a male, a mother's a female: an animal of the other sex or of
    // none cannot be named there.
    BOOL CanTakeLinkRole(DWORD flags, CString* why) const override;
    // The register's edit handler: a linkage table of every animal's father,
    // mother and inbreeding lock.
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
    // The animal's computed fields by name (animal_computed_fields.cpp); a name the
    // animal does not compute gets the base record's answer.
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    // The reports (ancestors, descendants, breedings, genetics) are written in markup.
    BOOL IsComputedFieldMarkup(const char* name) const override;
    BOOL GetComputedFieldOfNumber(CRecordRegister* reg, LONG n, const char* name, const CStringArray& options,
                                  int flag, CString& out) override;
    // The back-reference link types each count field counts.
    void GetBackReferenceLinkTypes(int id, std::vector<int>& linkTypes) const override;
    // The register's standard indexes that it does not hold yet (animal_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    // The animal's commands (commands/animal_commands.cpp), then the record's own.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The animal's items in the menus (commands/animal_menus.cpp): in its context menu the
    // purchase, sale and Add Litter commands, then the Search, Tag and Add Associated
    // submenus; in the Record menu the father, mother, breeder and owner submenus and the
    // Search and Add submenus; in the Tag menu the Tag submenu; in the Tools menu purchase,
    // sale and Add Litter.
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    // The quick entry items, and the advanced ones while the simplified sheet is in use.
    void AppendDataEntryMenuCommands(CMenu& menu) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& tagMenu, CContextCommandTable* table) override;
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // ---- Related records (related/animal_related_searches.cpp).
    // Appends the condition "the link field names an animal called as this one" (the
    // whole name, case ignored) and makes the criteria restrictive; FALSE, nothing
    // appended, when this animal has no name.
    BOOL AddLinkMatch(CSelectionCriteria* criteria, int linkFieldId) const override;
    // The related search of the kind (AnimalRelatedKind) in its register's index.
    BOOL GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index,
                          CString* title) const override;
    // The records the related search finds, through the index's matching range.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                           CString& caption) override;
    // A new index (the caller owns it, the register does not hold it) listing the litter
    // mates born to father and mother on the date, and in source the index to build it
    // from; null when a parent is no record or has no name, or the date is not whole.
    CRecordIndex* BuildLitterMatesIndex(CRecordIndex*& source, DWORD father, DWORD mother,
                                        const DateValue& born) const;

    // ---- The XML exchange format (animal_zede.cpp): the table "Vivezuds".
    void GetZedeFieldMap(std::vector<ZedeFieldEntry>& map, BOOL withUserFields) const override;
    BOOL WriteZedeFieldDefinitions(CZedeWriter& writer) const override;
    BOOL WriteZedeFieldValues(CZedeWriter& writer) override;
    BOOL ReadZedeFieldValues(CZedeImportContext& context, CZedeRecordValues& values,
                             const std::vector<ZedeReadElement>& elements) const override;

    // The field lists of each group in the entries of older layouts (0 to 12), for the
    // store's unpacking (animal_layouts.cpp); a later layout has none.
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;
    // The entry window: the compact entry dialog or the record sheet, as the entry flags and
    // the preferences choose (entry/animal_record_sheet.cpp).
    virtual CWnd* CreateAnimalEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent);
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // ---- Names (animal_names.cpp). Each reads the current values and changes nothing.
    CString GetShortTitledName() const;
    CString GetFullTitledName() const;
    CString GetAdditionalBreeders();
    CString GetAllBreeders();
    CString GetAdditionalOwners();
    CString GetAllOwners();
    // The default text the kind registered with a text field; empty when none.
    CString GetFieldRegisteredText(int id) const;
    // The texts of the gene probabilities and polygenic familial analysis forms, titled with
    // the animal's full name (genetics_form_texts.h).
    // Form kind, entry index and the number of generations (taking no part in the polygenic
    // familial analysis).
    CString GetGeneProbabilitiesFormText(int formKind, int index, int generations) const override;
    CString GetPolygenicFormText(int formKind, int index, int) const override;
    // The Record Details section of the form set (animal_record_details.h).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    // The breedings form of the form set, headed by the animal's full titled name.
    CString GetBreedingsFormText(int kind, int formSet, int) const override;
    // The help example of user-defined text forms.
    static CString GetAnimalFormExampleText();
    // The starting bodies of agreements and letters (animal_form_samples.cpp): variant 0
    // the pet sale contract, 1 an example agreement; the letter: 0 an example letter.
    // Any other variant is empty.
    static CString GetSalesContractSample(int variant);
    static CString GetLetterExample(int variant);
    // The agreement of the form set, and the letter of the form set.
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
    CString GetLetterSample(int formKind, int formSet, const char* data) const override;
    // The built-in ancestors and descendants forms of an animal, titled with its full name
    // (animal_report_fields.cpp, written by the installed ancestry reports): the form kind
    // (0 document, 1 text), the form set's layout code, the generations chosen and the
    // form's own number of generations, which wins when the report allows it (0: none).
    CString GetAncestorsFormText(int formKind, int layoutCode, int generations, int formGenerations) const override;
    CString GetDescendantsFormText(int formKind, int layoutCode, int generations,
                                   int formGenerations) const override;
    // The full breed without the breed group at its end.
    CString GetVarietyText() const;
    // The gestation period in weeks and days; empty for a male.
    CString GetGestationPeriodDescription() const;

    // ---- Genetics texts (animal_names.cpp): while no genetics configuration is
    // loaded they give the explanation, or an empty text where quiet.
    // The set genotype fields' texts joined by blanks.
    CString GetNameText() const;
    CString GetAssumedGenotypeText() const;
    CString GetAnimalPhenotypeText(int mode, BOOL quiet) const;
    CString GetPhenotype(BOOL quiet) const { return GetAnimalPhenotypeText(1, quiet); }
    CString GetPhenotypeWithCarriedTraits(BOOL quiet) const { return GetAnimalPhenotypeText(2, quiet); }
    CString GetCarriedTraits(BOOL quiet) const { return GetAnimalPhenotypeText(3, quiet); }
    // Looks up the genetics rules of the animal for the sex code (0 female, 1 male) and
    // its genotype text; FALSE with the reason in error when there are none.
    BOOL GetAnimalGeneRules(int sex, CString& genotype, CString& error, int flags) const;
    // 0 for an xy, 1 for a zw sex system; 2 when no rules apply.
    int GetAnimalSexSystem() const;
    // The sex code: 1 male, 0 female, 2 not set.
    int GetSexCode() const;
};

// The short title, name and suffix of an animal joined by blanks (parts not set
// are left out); empty when the animal has no name.
void GetShortTitledName(CRecord& animal, CString& out);

// The columns of the main list "By name", by field id, in their order.
const std::vector<int>& GetAnimalMainColumnIds();
// The inbreeding columns of the list "Inbreeding table": heading and field reference.
struct InbreedingColumn {
    const char* heading;
    const char* text;
};
const std::vector<InbreedingColumn>& GetInbreedingColumns();

// The genotype fields, in the order the breed lookup database lists them.
const std::vector<int>& GetGenotypeFieldIds();
