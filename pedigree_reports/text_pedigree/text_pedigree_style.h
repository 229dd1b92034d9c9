// The style of a text pedigree: the pedigree style every pedigree output shares, and the
// three things only a plain-text tree has: the compact tree, the subject's details shown
// in the heading, and the importable form that the text pedigree import reads back.
#pragma once

#include "pedigree_reports/styles/pedigree_style.h"

class CTextPedigreeStyle : public CPedigreeStyle {
public:
    // Text pedigrees show 1 to 16 generations.
    static constexpr int kMinGenerations = 1;
    static constexpr int kMaxGenerations = 16;

    // The pedigree style's defaults, then two generations, spaced, not importable, no
    // heading details.
    CTextPedigreeStyle();
    CTextPedigreeStyle(const CTextPedigreeStyle& other);
    CTextPedigreeStyle& operator=(const CTextPedigreeStyle& other);
    ~CTextPedigreeStyle() override = default;

    void CopyTextMembersFrom(const CTextPedigreeStyle& other);
    // The layout's default details of the variant for the generations in use, then the
    // subject's default details for the form subject code.
    void ApplyDefaultDetails(int variant, int formSubjectCode);

    // Nothing joins the ancestors' lines and each ancestor's details stay on its line.
    int m_bCompact = 0;
    DisplayStyle m_headingDetails;
    // Written so that the text pedigree import can read it back; always compact.
    int m_bImportable = 0;
};
