// The standard breed table compiled into the program: the breeds of the species breeders
// keep, one row per breed or variety, grouped into options by species.
//
// Where the rows come from:
// - dogs: the breed nomenclature and the ten breed groups of the international canine
//   federation's list (group names as it gives them);
// - cats: the breed sections of the British cat fancy's governing council (Persian,
//   Semi-longhair, British, Foreign, Burmese, Oriental, Siamese);
// - horses and ponies, cattle, sheep, goats and pigs: the breed lists of the public
//   livestock breed references (a university's "Breeds of Livestock" pages and the
//   national breed societies), grouped by type and use;
// - rabbits: the American rabbit breeders' standard, grouped by its five body types;
// - cavies: the American cavy breeders' standard, grouped by coat;
// - rats and mice: the American fancy rat and mouse association's varieties, grouped by
//   coat, ear and body varieties;
// - hamsters and gerbils: the national hamster council's and the gerbil society's
//   varieties;
// - birds: the poultry association's standard classes for chickens, the budgerigar and
//   canary societies' varieties;
// - gestation periods (incubation for birds), in days: the typical values of the standard
//   veterinary reference tables of reproduction data.
//
// The table is checked when the program is built (standard_breeds.cpp): every row has an
// option, a full and a short name; no two rows share both names; the row count is bounded.
#pragma once

#include <cstddef>

// One standard row: the option (optionally followed by "*" and special list numbers
// separated by ":"), then the ten fields in column order.
struct StandardBreedRow {
    const char* option;
    const char* fullName;
    const char* shortName;
    const char* group;
    const char* coatColour;
    const char* coatPattern;
    const char* eyeColour;
    const char* furType;
    const char* gestation;
    const char* species;
    const char* variety;
};

// The fields the ten columns fill, in column order.
inline constexpr int kStandardBreedFields[10] = {64, 65, 66, 72, 70, 74, 86, 68, 79, 93};

const StandardBreedRow* GetStandardBreedRows();
std::size_t GetStandardBreedRowCount();
