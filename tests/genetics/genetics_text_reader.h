// Reads a genetics configuration text the way the tests and the fuzz target need it: lines
// before the first section header are passed over, each "[genes Name]" or "[rules Name]"
// line opens a section, and the sections are parsed in order with their 1-based line
// numbers. (The program's own loader adds the description lines, the extension file and the
// enciphered form on top of this.)
#pragma once

#include "core/text/lines.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/rules_section.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

inline bool ReadTestSectionHeader(const CString& line, CString& name, BOOL& genes)
{
    CString text = line;
    const int comment = text.Find('#');
    if (comment >= 0)
        text = text.Left(comment);
    text.Trim();
    if (text.GetLength() < 3 || text[0] != '[' || text[text.GetLength() - 1] != ']')
        return false;
    CString inside = text.Mid(1, text.GetLength() - 2);
    inside.Trim();
    const int blank = inside.Find(' ');
    if (blank < 0)
        return false;
    CString keyword = inside.Left(blank);
    name = inside.Mid(blank + 1);
    keyword.Trim();
    name.Trim();
    if (name.IsEmpty())
        return false;
    if (keyword.CompareNoCase("genes") == 0)
        genes = TRUE;
    else if (keyword.CompareNoCase("rules") == 0)
        genes = FALSE;
    else
        return false;
    return true;
}

// The first error text, empty when every section was read.
inline CString ReadGeneticsText(CGeneticsConfiguration& configuration, const char* text)
{
    configuration.Reset();
    CStringArray lines;
    ReadTextLines(lines, text ? text : "");
    int i = 0;
    CString name;
    BOOL genes = FALSE;
    while (i < lines.GetSize() && !ReadTestSectionHeader(lines[i], name, genes))
        ++i;
    while (i < lines.GetSize()) {
        ReadTestSectionHeader(lines[i], name, genes);
        if (configuration.FindSection(name))
            return "duplicate section near " + FormatGeneticsErrorLocation(i + 1);
        CStringArray body;
        std::vector<int> numbers;
        CString next;
        BOOL nextGenes = FALSE;
        int j = i + 1;
        for (; j < lines.GetSize() && !ReadTestSectionHeader(lines[j], next, nextGenes); ++j) {
            body.Add(lines[j]);
            numbers.push_back(j + 1);
        }
        auto section = std::make_unique<CGeneRulesSection>();
        section->m_pConfiguration = &configuration;
        section->m_strName = name;
        section->m_bGenesSection = genes;
        const CString error = section->ParseGeneRulesSection(body, numbers);
        if (!error.IsEmpty())
            return error;
        configuration.AddSection(std::move(section));
        i = j;
    }
    return CString();
}

inline std::string ReadGeneticsTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
