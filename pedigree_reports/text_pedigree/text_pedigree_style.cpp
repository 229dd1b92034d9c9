/*
 * Copies a text pedigree's style and fills in its defaults. Both copy routes do the base part
 * first and leave the text members to CopyTextMembersFrom, so a new member must be added there.
 */
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"

#include "pedigree_reports/options/subject_codes.h"

CTextPedigreeStyle::CTextPedigreeStyle()
{
    m_headingDetails.Clear();
    m_nGenerationCount = 2;
}

CTextPedigreeStyle::CTextPedigreeStyle(const CTextPedigreeStyle& other) : CPedigreeStyle(other)
{
    CopyTextMembersFrom(other);
}

CTextPedigreeStyle& CTextPedigreeStyle::operator=(const CTextPedigreeStyle& other)
{
    CPedigreeStyle::operator=(other);
    CopyTextMembersFrom(other);
    return *this;
}

void CTextPedigreeStyle::CopyTextMembersFrom(const CTextPedigreeStyle& other)
{
    m_bCompact = other.m_bCompact;
    // The test keeps a self-assignment from copying the details onto themselves.
    if (&other != this)
        m_headingDetails.CopyFrom(other.m_headingDetails);
    m_bImportable = other.m_bImportable;
}

void CTextPedigreeStyle::ApplyDefaultDetails(int variant, int formSubjectCode)
{
    CPedigreeLayout::ApplyDefaultDetails(variant);
    SetDefaultSubjectStyle(formSubjectCode, variant, m_headingDetails);
}
