// The animal's standard report layouts: five column sets, each plain and grouped five ways,
// registered in the animal's field table under names such as "Main Details" and
// "Main Details, grouped by cause of death".
#include "animals/animal_record.h"
#include "store/fields/record_type_forms.h"
#include "store/fields/report_layout_settings.h"

#include <iterator>

namespace {

const StandardReportColumn kMainDetails[] = {
    {"ShortTitledName", 2},        {"Sex", 0.5},   {"DateOfBirth", 0.75}, {"FatherShortTitledName", 1.5},
    {"MotherShortTitledName", 1.5}, {"Type", 1.5}, {"RegNo", 0.75},
};
const StandardReportColumn kBreederAndOwner[] = {
    {"ShortTitledName", 2}, {"Sex", 0.5}, {"BreederFullName", 2}, {"OwnerFullName", 2}, {"Type", 1.5}, {"RegNo", 0.75},
};
const StandardReportColumn kCounts[] = {
    {"ShortTitledName", 2},           {"Sex", 0.5},
    {"OffspringCount", 0.75},         {"MatingCount", 0.75},
    {"TrialMatingCount", 0.75},       {"ShowRecordCount", 0.75},
    {"VetRecordCount", 0.75},         {"VaccinationRecordCount", 0.75},
    {"AccountingRecordCount", 0.75},  {"AppointmentRecordCount", 0.75},
};
const StandardReportColumn kNotes[] = {{"ShortTitledName", 1.5}, {"Notes", 7.5}};
const StandardReportColumn kUserFields[] = {
    {"ShortTitledName", 1.5}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}};

struct ColumnSet {
    const char* name;
    const StandardReportColumn* columns;
    int count;
    const char* printerConfig;
};
const ColumnSet kColumnSets[] = {
    {"Main Details", kMainDetails, int(std::size(kMainDetails)), "Default-Landscape"},
    {"Breeder & Owner", kBreederAndOwner, int(std::size(kBreederAndOwner)), "Default-Landscape"},
    {"Counts", kCounts, int(std::size(kCounts)), "Default-Landscape"},
    {"Notes", kNotes, int(std::size(kNotes)), "Default-Landscape"},
    {"User Fields", kUserFields, int(std::size(kUserFields)), "Default-Portrait"},
};

// The group label as the layout's name shows it, and the field that groups.
const struct {
    const char* label;
    const char* field;
} kGroupings[] = {
    {"~AnimalTitle~", "ShortTitle"},
    {"~Breed~", "Type"},
    {"Cause of Death", "CauseOfDeath"},
    {"Country Exported To", "ExportToCountry"},
    {"Country Imported From", "ImportFromCountry"},
    {nullptr, nullptr},
};

} // namespace

// Registered again with each start, the standard layouts always match this table: the user
// neither deletes, renames nor edits them, and copies one to make a layout of their own.
void GetAnimalRecordPages(CRecordTypeForms& animalForms)
{
    for (const auto& grouping : kGroupings)
        for (const ColumnSet& set : kColumnSets)
            animalForms.AddStandardReportLayout(
                set.name, grouping.label,
                MakeStandardReportLayout(set.columns, set.count, grouping.field, set.printerConfig), FALSE, FALSE);
}
