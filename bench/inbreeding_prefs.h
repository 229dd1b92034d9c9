// The inbreeding preferences set for one benchmark and put back as they were after it.
#pragma once

#include "ui/preferences/preferences.h"

namespace benchsupport {

// Sets four global preferences for the length of a scope and writes the earlier values back on
// destruction, so an early return restores them too.
class CScopedInbreedingPrefs {
public:
    // The initialiser saves the old values before the body overwrites them. The array's order,
    // precision first, differs from the parameters' and must match the destructor's.
    CScopedInbreedingPrefs(int generations, int precision, int megs, int method)
        : m_saved{InbreedingPrecision, InbreedingWorkingBufferSizeInMegs, InbreedingGens, InbreedingOptimization}
    {
        InbreedingPrecision = precision;
        InbreedingWorkingBufferSizeInMegs = megs;
        InbreedingGens = generations;
        InbreedingOptimization = method;
    }
    ~CScopedInbreedingPrefs()
    {
        InbreedingPrecision = m_saved[0];
        InbreedingWorkingBufferSizeInMegs = m_saved[1];
        InbreedingGens = m_saved[2];
        InbreedingOptimization = m_saved[3];
    }
    CScopedInbreedingPrefs(const CScopedInbreedingPrefs&) = delete;
    CScopedInbreedingPrefs& operator=(const CScopedInbreedingPrefs&) = delete;

private:
    int m_saved[4];
};

} // namespace benchsupport
