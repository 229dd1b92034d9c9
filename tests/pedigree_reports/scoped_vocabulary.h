// The program's default vocabulary for one test suite: the term dictionary as it was comes
// back when the suite ends, so that suites which run later expand terms as they expect.
#pragma once

#include "core/containers/bit_array.h"
#include "tests/values/vocabulary_fixture.h"

class ScopedDefaultVocabulary {
public:
    ScopedDefaultVocabulary() : m_saved(TermDictionary()) { InstallDefaultVocabulary(); }
    ~ScopedDefaultVocabulary() { TermDictionary() = m_saved; }
    ScopedDefaultVocabulary(const ScopedDefaultVocabulary&) = delete;
    ScopedDefaultVocabulary& operator=(const ScopedDefaultVocabulary&) = delete;

private:
    CMapEx m_saved;
};
