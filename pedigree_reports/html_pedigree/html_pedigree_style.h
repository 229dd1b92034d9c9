// The style of an HTML pedigree: the pedigree style every pedigree output shares, and the
// colours and fonts of the page's three blocks (the title, the subject's main details and
// the ancestors table), the pictures and how their addresses are written. It is never
// stored: the wizard edits a copy of its form type's, and the writer works on a copy of
// the wizard's.
#pragma once

#include "pedigree_reports/styles/pedigree_style.h"

class CHtmlPedigreeStyle : public CPedigreeStyle {
public:
    static constexpr int kMinGenerations = 1;
    static constexpr int kMaxGenerations = 6;
    // The animal's picture fields the main details may show ("PictureFileName1" to "4").
    static constexpr int kPictureFieldIds[4] = {21, 89, 90, 91};

    CHtmlPedigreeStyle();
    CHtmlPedigreeStyle(const CHtmlPedigreeStyle& other);
    CHtmlPedigreeStyle& operator=(const CHtmlPedigreeStyle& other);
    ~CHtmlPedigreeStyle() override = default;

    // Three generations, the HTML colours and fonts, no pictures, the default shares; the
    // sex colours, the labels switch and the details stay.
    void SetHtmlDefaults();
    // The shares of the generations in use from the table of 1 to 6 generations; any other
    // count changes nothing.
    void SetDefaultShares();
    void CopyHtmlFrom(const CHtmlPedigreeStyle& other);
    // The variant's details for the generations in use and the subject's for the code.
    void ApplyVariant(int variant, int formSubjectCode);
    // "PictureFileName1".."4" for the picture field; the first for an unknown id.
    CString GetPictureFieldName() const;

    CString m_strUrlPrefix;
    int m_bUseUrlPrefix = 0;
    COLORREF m_titleBackground = 0;
    COLORREF m_titleTextColour = 0;
    CString m_strTitleFontFace;
    int m_nTitleFontSize = 5;
    int m_bTitleBold = 1;
    int m_bTitleItalic = 0;
    DisplayStyle m_headingDetails;
    COLORREF m_mainBackground = 0;
    COLORREF m_mainTextColour = 0;
    CString m_strMainFontFace;
    int m_nMainFontSize = 4;
    int m_bMainBold = 0;
    int m_bMainItalic = 0;
    int m_bShowPicture = 0;
    int m_nPictureFieldId = 21;
    int m_nPictureWidth = 200;
    int m_nPictureHeight = 160;
    COLORREF m_ancestorTextColour = 0;
    CString m_strAncestorFontFace;
    int m_nAncestorFontSize = 5;
    int m_bAncestorBold = 0;
    int m_bAncestorItalic = 0;
    int m_bReduceAncestorFontSize = 1;
    int m_nAncestorPictureWidth = 100;
    int m_nAncestorPictureHeight = 80;
    int m_bTitleHighlighting = 1;
};
