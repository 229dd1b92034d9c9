// The thirty animals of a new sample database, their texts the sample terms of the
// shell's sample set-up.
#include "animals/animal_samples.h"

#include "animals/animal_record.h"
#include "core/containers/bit_array.h"
#include "core/text/value_text.h"
#include "shell/main_database_doc.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"

#include <iterator>
#include <vector>

namespace {

// The columns of every sample row, in this order.
const DWORD kSampleFields[] = {
    kAnimalFieldFullTitle,
    kAnimalFieldName,
    kAnimalFieldSex,
    kAnimalFieldTattoo,
    kAnimalFieldRegNo,
    kAnimalFieldRegBody,
    kAnimalFieldType,
    kAnimalFieldDateOfBirth,
    kAnimalFieldBreeder,
    kAnimalFieldOwner,
    kAnimalFieldFather,
    kAnimalFieldMother,
    kAnimalFieldUsualVet,
    kAnimalFieldFaults,
    kAnimalFieldVaccinationSummary,
    kAnimalFieldSalePrice,
    kAnimalFieldSoldOnDate,
    kAnimalFieldSoldTo,
    kAnimalFieldExportToCountry,
    kAnimalFieldPurchasePrice,
    kAnimalFieldBoughtOnDate,
    kAnimalFieldBoughtFrom,
    kAnimalFieldImportFromCountry,
    kAnimalFieldPicture1,
};
// Taken from the table, so it follows when a column is added: 24 columns now, which makes 30 x 24
// = 720 texts for the whole sample.
constexpr int kColumns = int(std::size(kSampleFields));

// What differs from row to row: sex, breeder, owner, father, mother and vet (0 none,
// 1 or 2), then the sale, purchase, vaccination and picture texts where given.
struct SampleRow {
    // The parent numbers depend on this text: each row used as a father has "t" and each row used
    // as a mother has "f".
    const char* sex;
    const char* breeder;
    const char* owner;
    // Father and mother are animal numbers from 1 to 30, that is, positions in kRows counted from
    // 1, with 0 for an unset parent.
    int father;
    int mother;
    int vet;
    // The defaults let a row stop early. A row that gives only a later text must spell out the
    // empty ones before it, as animal 8 does with eight empty texts ahead of its vaccinations.
    const char* salePrice = "";
    const char* soldOn = "";
    const char* soldTo = "";
    const char* exportTo = "";
    const char* purchasePrice = "";
    const char* boughtOn = "";
    const char* boughtFrom = "";
    const char* importFrom = "";
    const char* vaccinations = "";
    const char* picture = "";
};

constexpr const char* D1 = "~DomesticBreeder1Name~";
constexpr const char* D2 = "~DomesticBreeder2Name~";
constexpr const char* D3 = "~DomesticBreeder3Name~";
constexpr const char* F1 = "~ForeignBreeder1Name~";
constexpr const char* F2 = "~ForeignBreeder2Name~";

// A row's position is its animal's number, so inserting or moving a row changes who the parents of
// others are. Parents may stand further down: animal 1 has father 2 and mother 30. Keep the
// parentage free of loops, as it is now; animal 11, for instance, has father 6 and mother 1.
const SampleRow kRows[30] = {
    {"f", D1, D2, 2, 30, 0, "75~pricemultiplier~", "19/11/~Y1~", D2},
    {"t", D1, D1, 28, 23, 1},
    {"t", D1, D1, 19, 16, 2},
    {"t", D1, D1, 0, 0, 0},
    {"t", D1, D1, 15, 23, 1},
    {"t", D1, D1, 5, 30, 2, "65~pricemultiplier~", "19/11/~Y1~", D2},
    {"t", D1, D1, 0, 0, 0},
    {"f", D1, D1, 11, 17, 2, "", "", "", "", "", "", "", "", "~whatfor1~, ~whatfor2~"},
    {"t", D1, D1, 4, 27, 2},
    {"f", D1, D1, 0, 0, 0},
    {"t", D1, D1, 6, 1, 1, "", "", "", "", "", "", "", "", "~whatfor1~, ~whatfor2~, ~whatfor3~", "~animal11picture~"},
    {"f", D1, D3, 14, 27, 2, "70~pricemultiplier~", "17/02/~Y2~", D3},
    {"f", D1, D1, 0, 0, 0},
    {"t", D1, D1, 0, 0, 1},
    {"t", D1, D1, 22, 13, 2},
    {"f", D1, D1, 0, 0, 0},
    {"f", D1, D1, 26, 24, 1},
    {"f", D1, D1, 0, 0, 2},
    {"t", D1, D1, 0, 0, 0},
    {"f", D1, D1, 15, 16, 1},
    {"f", D1, D3, 0, 0, 2, "100~pricemultiplier~", "28/02/~Y2~", D3},
    {"t", F2, D1, 0, 0, 0, "", "", "", "", "200~pricemultiplier~", "01/02/~Y3~", F2, "~ForeignBreeder2Country~"},
    {"f", D1, D1, 25, 18, 1},
    {"f", D1, D1, 3, 29, 2},
    {"t", D1, D1, 0, 0, 0},
    {"t", D1, D1, 3, 20, 1},
    {"f", D1, D1, 0, 0, 2},
    {"t", D1, D1, 7, 10, 0},
    {"f", D1, D1, 15, 21, 1},
    {"f", D1, F1, 9, 12, 0, "310~pricemultiplier~", "22/08/~Y4~", F1, "~ForeignBreeder1Country~"},
};

CString AnimalTerm(int n, const char* what)
{
    // For 11 and "name" this gives ~animal11name~. A child's parent cell and the parent's own name
    // cell use the same term, which is how the two texts come to agree.
    return "~animal" + IntToText(n) + what + "~";
}

} // namespace

void GetSampleAnimalTexts(std::vector<CString>& texts)
{
    texts.clear();
    texts.reserve(std::size(kRows) * kColumns);
    for (int n = 1; n <= 30; ++n) {
        // Numbers start at 1 and the array at 0. For the faults, animals 1 to 5 get terms 1 to 5,
        // animal 6 gets none, and animal 7 starts again at 1, as (7 - 1) % 6 + 1 = 1.
        const SampleRow& row = kRows[n - 1];
        // Faults go round the five sample faults, every sixth animal having none.
        const CString faults = n % 6 == 0 ? CString() : "~faults" + IntToText((n - 1) % 6 + 1) + "~";
        const CString vet = row.vet ? "~Vet" + IntToText(row.vet) + "Name~" : CString();
        // The cells must stand in the order of kSampleFields, since only the position ties a text
        // to its field. One cell too many does not compile, but one too few leaves the last column
        // empty without any message.
        const CString cells[kColumns] = {
            AnimalTerm(n, "title"),
            AnimalTerm(n, "name"),
            row.sex,
            AnimalTerm(n, "tattoo"),
            AnimalTerm(n, "regno"),
            AnimalTerm(n, "regbody"),
            AnimalTerm(n, "breed"),
            AnimalTerm(n, "dob"),
            row.breeder,
            row.owner,
            row.father ? AnimalTerm(row.father, "name") : CString(),
            row.mother ? AnimalTerm(row.mother, "name") : CString(),
            vet,
            faults,
            row.vaccinations,
            row.salePrice,
            row.soldOn,
            row.soldTo,
            row.exportTo,
            row.purchasePrice,
            row.boughtOn,
            row.boughtFrom,
            row.importFrom,
            row.picture,
        };
        // The texts are laid end to end, row after row, so with columns counted from 0, column c
        // of animal n is at (n - 1) * 24 + c.
        for (const CString& cell : cells)
            texts.push_back(cell);
    }
}

void AddSampleAnimals(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kAnimalRegisterPosition);
    // Without an animal register there is nowhere to put the samples, so the function ends without
    // adding any.
    if (!reg)
        return;
    std::vector<CString> texts;
    GetSampleAnimalTexts(texts);
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    // The pointers lead into the strings held by texts, so texts must stay alive and unchanged
    // until the records have been added.
    for (const CString& text : texts)
        pointers.push_back(text.GetString());
    // The row count comes from the number of texts, 720 / 24 = 30. The cells still hold their
    // ~term~ placeholders here, and the terms map is passed along with them.
    AddRecordFromFieldTexts(*reg, &terms, kSampleFields, kColumns, pointers.data(), int(texts.size()) / kColumns);
}
