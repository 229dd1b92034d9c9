// A database of 100,000 animals (the generated closed pedigree, pedgen.py 100000 30 7):
// its animal register opened from the saved file with its standard lists, and the first
// page (40 rows) of the inbreeding table filled, every column's text as the list shows it.
// Beside it, in the same run, the baseline: reading the same file's bytes and the
// pedigree engine's coefficients of the same 40 animals from a table fed with the parents
// directly. The page's F% texts are checked against the engine's values before anything
// is timed. Resident memory of the process with the register open is a counter.
#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "core/storage/archive_checksum.h"
#include "database/register_parts.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "platform/base/heap_release.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kAnimals = 100000;
constexpr LONG kPageRows = 40;
constexpr int kGenerations = 10;
constexpr int kMethod = 4;

struct Row {
    DWORD id, sire, dam;
    char sex;
};

std::string ReferenceDir()
{
    const char* dir = std::getenv("VELLORY_REFERENCE_DIR");
    return dir ? dir : "/work/shared/reference";
}

// A document of the two registers the animals need: the contacts' place and the animals.
struct OpenDatabase {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    OpenDatabase()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
    }
    ~OpenDatabase()
    {
        animals.Reset();
        contacts.Reset();
    }
};

std::vector<BYTE> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Load(CRecordRegister& reg, std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()), 0);
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    reg.Serialize(ar, FALSE, 0, 0);
}

// The pedigree, and the animal register made of it and saved to a file, once per process.
class CAnimalData {
public:
    static CAnimalData& Get()
    {
        static CAnimalData data;
        return data;
    }
    ~CAnimalData()
    {
        std::error_code ec;
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }

    std::string m_error;
    fs::path m_dir, m_file;
    std::vector<Row> m_rows;

private:
    CAnimalData()
    {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        InbreedingGens = kGenerations;
        InbreedingOptimization = kMethod;
        char pattern[] = "/tmp/vellory-animal-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) {
            m_error = "no temporary folder";
            return;
        }
        m_dir = made;
        const fs::path csv = m_dir / "pedigree_100000_30_7.csv";
        if (std::system(("python3 '" + ReferenceDir() + "/pedgen.py' 100000 30 7 > '" + csv.string() + "'").c_str()) !=
            0) {
            m_error = "the pedigree generator did not run";
            return;
        }
        std::ifstream in(csv);
        std::string line;
        while (std::getline(in, line)) {
            unsigned long id = 0, sire = 0, dam = 0;
            char sex = 0;
            if (std::sscanf(line.c_str(), "%lu,%lu,%lu,%c", &id, &sire, &dam, &sex) != 4 || id != m_rows.size() + 1 ||
                sire >= id || dam >= id) {
                m_error = "the pedigree has an unreadable line: " + line;
                return;
            }
            m_rows.push_back({DWORD(id), DWORD(sire), DWORD(dam), sex});
        }
        if (m_rows.size() != kAnimals) {
            m_error = "the pedigree has " + std::to_string(m_rows.size()) + " animals";
            return;
        }
        // Animal id k is record k - 1, named so that the names sort as the ids do.
        OpenDatabase db;
        for (const Row& r : m_rows) {
            CRecord* a = db.animals.AddNewRecord();
            char name[16];
            std::snprintf(name, sizeof name, "A%06lu", static_cast<unsigned long>(r.id));
            a->SetTextField(kAnimalFieldName, name);
            a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            if (r.sire)
                a->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                a->SetLink(kAnimalFieldMother, r.dam - 1);
            if (r.id % 4096 == 0)
                db.animals.PackChangedClusters();
        }
        db.animals.PackChangedClusters();
        CAnimalRecord prototype;
        prototype.CreateStandardIndexes(&db.animals);
        CMemFile file(1 << 20);
        {
            CArchive ar(&file, CArchive::store);
            ArchiveChecksum checksum(ar);
            db.animals.Serialize(ar, FALSE, 0, 0);
            ar.Flush();
            checksum.Detach();
            ar.Close();
        }
        std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), UINT(bytes.size()));
        m_file = m_dir / "animals.reg";
        std::ofstream(m_file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// The engine's coefficients of the first page's animals (ids 1 to 40), fed directly.
std::vector<double> EngineValues(const std::vector<Row>& rows)
{
    CLinkageTable table;
    for (const Row& r : rows)
        table.SetParents(r.id - 1, r.sire ? r.sire - 1 : kNoRecord, r.dam ? r.dam - 1 : kNoRecord);
    std::vector<double> values;
    for (LONG n = 0; n < kPageRows; ++n) {
        CCoefficientResult result;
        table.ComputeForAnimal(DWORD(n), kGenerations, kMethod, result);
        values.push_back(result.m_coefficient);
    }
    return values;
}

void BM_OpenAndFirstInbreedingPage(benchmark::State& state)
{
    CAnimalData& data = CAnimalData::Get();
    if (!data.m_error.empty()) {
        state.SkipWithError(data.m_error.c_str());
        return;
    }
    const std::vector<double> expected = EngineValues(data.m_rows);
    double megabytes = 0;
    for (auto _ : state) {
        std::vector<BYTE> bytes = ReadFile(data.m_file);
        OpenDatabase db;
        Load(db.animals, bytes);
        CRecordIndex* view = db.animals.GetIndex("bynameplusinbreeding");
        if (!view || view->GetCount() != LONG(kAnimals)) {
            state.SkipWithError("the inbreeding table did not come back with every animal");
            return;
        }
        std::vector<CString> page;
        const CColumnDefList& columns = view->m_columns;
        for (LONG p = 0; p < kPageRows; ++p)
            for (int c = 0; c < columns.GetSize(); ++c)
                page.push_back(columns.GetAt(c).GetCellText(db.animals, LONG(view->GetAt(p))));
        megabytes = double(VlResidentMemoryBytes()) / 1048576;
        state.PauseTiming();
        // The F% column (after title, name, breed and offspring) against the engine.
        for (LONG p = 0; p < kPageRows; ++p) {
            const CString& shown = page[std::size_t(p) * std::size_t(columns.GetSize()) + 4];
            double percent = 0;
            std::from_chars(shown.GetString(), shown.GetString() + shown.GetLength(), percent);
            const double f = percent / 100;
            if (shown.Right(1) != "%" || std::abs(f - expected[std::size_t(p)]) > 0.00051) {
                state.SkipWithError(("row " + std::to_string(p) + " shows " + shown.GetString()).c_str());
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = megabytes;
}
BENCHMARK(BM_OpenAndFirstInbreedingPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the file's bytes and the engine's coefficients of the page's 40 animals.
void BM_BaselineReadAndEngine(benchmark::State& state)
{
    CAnimalData& data = CAnimalData::Get();
    if (!data.m_error.empty()) {
        state.SkipWithError(data.m_error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<BYTE> bytes = ReadFile(data.m_file);
        benchmark::DoNotOptimize(bytes.data());
        std::vector<double> values = EngineValues(data.m_rows);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_BaselineReadAndEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
