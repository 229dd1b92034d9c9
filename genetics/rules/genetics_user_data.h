// The breeder's own background population values: allele distributions and polygene
// defaults that override the configuration's without editing it. They are kept in
// "Genetics.Dat" in the per-user data folder, one "alleledistribution <allele> <percent>"
// or "polygenedefault <polygene> <value>" line each, and put into the configuration after
// every load.
#pragma once

#include "platform/base/types.h"

#include <vector>

class CGeneticsConfiguration;

class CGeneticsUserData {
public:
    CGeneticsUserData() = default;

    void Reset();
    // Reads "Genetics.Dat" against the configuration; lines that name no known allele or
    // polygene, or hold no usable number, are passed over without a message.
    void Load(const CGeneticsConfiguration& configuration);
    // Reads lines already in memory, as Load does with the file's.
    void LoadLines(const CGeneticsConfiguration& configuration, const class CStringArray& lines);
    // Writes "Genetics.Dat", or deletes it when there is nothing to write; false when the
    // file could not be written (the user has been told).
    bool Save(const CGeneticsConfiguration& configuration) const;
    // The lines Save writes.
    void MakeLines(const CGeneticsConfiguration& configuration, class CStringArray& lines) const;
    // Makes the configuration's user values exactly those of this record.
    void Apply(CGeneticsConfiguration& configuration) const;

    BOOL GetAlleleDistribution(UINT symbol, double& fraction) const;
    BOOL GetPolygeneDefault(UINT gene, double& value) const;
    void SetAlleleDistribution(UINT symbol, double fraction);
    void SetPolygeneDefault(UINT gene, double value);
    void RemoveAlleleDistribution(UINT symbol);
    void RemovePolygeneDefault(UINT gene);

    int GetAlleleCount() const { return static_cast<int>(m_alleles.size()); }
    int GetPolygeneCount() const { return static_cast<int>(m_polygenes.size()); }

private:
    std::vector<UINT> m_alleles;
    std::vector<double> m_distributions;
    std::vector<UINT> m_polygenes;
    std::vector<double> m_defaults;
};

// A percentage of "Genetics.Dat" or of the sheet is taken when it lies in 0 to 100 within
// five decimal places.
bool IsAcceptedPercentage(double percent);
