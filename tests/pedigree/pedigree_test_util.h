// Pedigrees for the engine's tests: hand-made ones with named animals and the
// generated ones of tests/data/pedigree with their reference coefficients.
#pragma once

#include "pedigree/linkage_table.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pedtest {

// A table fed directly, naming animals by the names given.
class CNamedTable : public CLinkageTable {
public:
    // Tests fill this directly, record number to name. It is read only when a name is asked for,
    // so it can be set after the parents are fed.
    std::map<DWORD, std::string> m_names;

protected:
    void GetAnimalName(CString& out, DWORD n) override
    {
        // A number without a name comes out as "?", and looking it up with find adds no entry to
        // the map.
        auto it = m_names.find(n);
        out = it != m_names.end() ? it->second.c_str() : "?";
    }
};

// The inbreeding preferences for the length of a test.
class ScopedInbreedingPrefs {
public:
    // The initialisers save the four global preferences before the body overwrites them, so the
    // order matters. Only the precision must be given.
    ScopedInbreedingPrefs(int precision, int megs = 1, int method = 4, int gens = 10)
        : m_precision(InbreedingPrecision), m_megs(InbreedingWorkingBufferSizeInMegs), m_method(InbreedingOptimization),
          m_gens(InbreedingGens)
    {
        InbreedingPrecision = precision;
        InbreedingWorkingBufferSizeInMegs = megs;
        InbreedingOptimization = method;
        InbreedingGens = gens;
    }
    // Runs also when a failed ASSERT leaves the test early, so no setting leaks into the next
    // test.
    ~ScopedInbreedingPrefs()
    {
        InbreedingPrecision = m_precision;
        InbreedingWorkingBufferSizeInMegs = m_megs;
        InbreedingOptimization = m_method;
        InbreedingGens = m_gens;
    }
    // A copy would put the saved values back a second time, at the end of its own life.
    ScopedInbreedingPrefs(const ScopedInbreedingPrefs&) = delete;
    ScopedInbreedingPrefs& operator=(const ScopedInbreedingPrefs&) = delete;

private:
    int m_precision, m_megs, m_method, m_gens;
};

struct Row {
    DWORD id, sire, dam;
};

// "id,sire,dam[,sex]" with 0 for unknown; ids become record numbers.
inline std::vector<Row> ReadPedigree(const std::string& path)
{
    std::vector<Row> rows;
    std::ifstream in(path);
    // The failure is recorded but does not stop the test: the caller gets an empty list, so it
    // should check the size before using the rows.
    if (!in)
        ADD_FAILURE() << "no test pedigree at " << path << " (the tests run in the source tests folder)";
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string a, b, c;
        // The third read stops at a comma, so "7,0,3,1" gives {7, 0, 3} and the sex is dropped. A
        // line with fewer than three fields is skipped; a field that does not start with a number
        // makes std::stoul throw.
        if (std::getline(s, a, ',') && std::getline(s, b, ',') && std::getline(s, c, ','))
            rows.push_back({DWORD(std::stoul(a)), DWORD(std::stoul(b)), DWORD(std::stoul(c))});
    }
    return rows;
}

inline std::map<DWORD, double> ReadCoefficients(const std::string& path)
{
    std::map<DWORD, double> f;
    std::ifstream in(path);
    if (!in)
        ADD_FAILURE() << "no test coefficients at " << path << " (the tests run in the source tests folder)";
    std::string line;
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        // "12,0.125" gives f[12] = 0.125; a later line for the same id replaces the value.
        if (comma != std::string::npos)
            f[DWORD(std::stoul(line.substr(0, comma)))] = std::stod(line.substr(comma + 1));
    }
    return f;
}

inline void Feed(CLinkageTable& table, const std::vector<Row>& rows)
{
    // The file's 0 becomes kNoRecord here, because 0 is itself a valid record number in the table.
    for (const Row& r : rows)
        table.SetParents(r.id, r.sire ? r.sire : kNoRecord, r.dam ? r.dam : kNoRecord);
}

} // namespace pedtest
