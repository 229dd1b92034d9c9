/*
 * Owns a configuration's sections and finds them by scanning in the order they were added, the
 * first match winning, so the order of AddSection calls can decide which rules an animal gets.
 */
#include "genetics/rules/genetics_configuration.h"

#include "genetics/config/selector_elements.h"
#include "genetics/rules/rules_section.h"

CGeneticsConfiguration::CGeneticsConfiguration() = default;

// Defined here because destroying the section pointers needs the complete CGeneRulesSection, which
// the header only declares.
CGeneticsConfiguration::~CGeneticsConfiguration() = default;

void CGeneticsConfiguration::Reset()
{
    m_sections.clear();
    m_strDescription.Empty();
    m_strNotes.Empty();
    m_strVersion.Empty();
}

CGeneRulesSection* CGeneticsConfiguration::FindSection(const char* name) const
{
    if (!name || !*name)
        return nullptr;
    for (const auto& section : m_sections)
        if (section->m_strName.CompareNoCase(name) == 0)
            return section.get();
    return nullptr;
}

CGeneRulesSection* CGeneticsConfiguration::FindRulesSection(CRecord* animal) const
{
    for (const auto& section : m_sections)
        if (section->MatchesAnimal(animal))
            return section.get();
    return nullptr;
}

int CGeneticsConfiguration::CountRulesSections() const
{
    int count = 0;
    for (const auto& section : m_sections)
        if (!section->m_bGenesSection)
            ++count;
    return count;
}

void CGeneticsConfiguration::AddSection(std::unique_ptr<CGeneRulesSection> section)
{
    // Set before the move, which leaves the pointer empty; the section passed must not be null.
    section->m_pConfiguration = this;
    m_sections.push_back(std::move(section));
}
