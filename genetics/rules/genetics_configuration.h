// A loaded genetics configuration: its description, notes and version, and its sections in
// the order of the text. The program keeps one current configuration; every genetics
// feature reads it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"

#include <memory>
#include <vector>

class CGeneRulesSection;
class CRecord;

class CGeneticsConfiguration : public CObject {
public:
    CGeneticsConfiguration();
    ~CGeneticsConfiguration() override;
    CGeneticsConfiguration(const CGeneticsConfiguration&) = delete;
    CGeneticsConfiguration& operator=(const CGeneticsConfiguration&) = delete;

    // Deletes every section and empties the texts.
    void Reset();
    // The first section of the name, without regard to case; none for an empty name.
    CGeneRulesSection* FindSection(const char* name) const;
    // The first section, in text order, whose usefor lines accept the animal.
    CGeneRulesSection* FindRulesSection(CRecord* animal) const;
    int CountRulesSections() const;
    // Takes the section over (its configuration is set to this one).
    void AddSection(std::unique_ptr<CGeneRulesSection> section);
    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
    CGeneRulesSection* GetSection(int i) const { return m_sections[std::size_t(i)].get(); }

    CString m_strDescription;
    CString m_strNotes;
    CString m_strVersion;

private:
    std::vector<std::unique_ptr<CGeneRulesSection>> m_sections;
};
