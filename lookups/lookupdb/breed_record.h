// The breed record type: one breed (one variety of the species) in the breed lookup
// database, with the names, group, colours, species, fur type, gestation period and the
// genotype texts the genetics features read.
#pragma once

#include "lookups/lookupdb/lookup_records.h"

class CFieldTable;

// Field ids of the breed record (the same ids name the fields of the animal record).
enum BreedField : int {
    kBreedFullName = 64,
    kBreedShortName = 65,
    kBreedGroup = 66,
    kBreedOtherGenotype = 67,
    kBreedGestation = 68,
    kBreedCoatPattern = 70,
    kBreedCoatPatternGenotype = 71,
    kBreedCoatColour = 72,
    kBreedCoatColourGenotype = 73,
    kBreedEyeColour = 74,
    kBreedEyeColourGenotype = 75,
    kBreedSpecies = 79,
    kBreedFurType = 86,
    kBreedVariety = 93,
    kBreedUserDefined = 258,
    kBreedDiseaseGenotype = 435,
    kBreedBreedGenotype = 464,
    kBreedSexSpecific = 465,
};

class CBreedRecord : public CLookupRecord {
    DECLARE_DYNCREATE(CBreedRecord)
public:
    CBreedRecord();
    CRecord* Clone() const override;
    void CreateStandardIndexes(CRecordRegister* reg) override;
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    void AddDefaultColumns(CRecordRegister* reg, CColumnDefList& columns) const override;
    // The breed entry sheet.
    CWnd* CreateLookupEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent,
                                  CDatabaseDoc* context) override;
    // The field table's defaults, then the gestation period "16".
    BOOL ApplyFieldDefaults() override;
};

CFieldTable& GetBreedFieldTable();
// Fills the breed field table; once, at start-up, after the terms are in place.
void RegisterBreedRecordType();

// The breed database's table of lookup-linked fields, ended by a row with field id 0.
extern const LookupFieldEntry kBreedLookupTable[];
