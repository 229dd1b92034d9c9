// The writer of HTML pedigrees: turns an HTML pedigree style into the template of an HTML
// form, a page of three blocks (the title, the subject's main details, the ancestors table
// with one column per generation) in which every tag is written "\<" and the field
// references stay live, so that the form gives the finished page for each record it is
// output for. Texts of the style that land inside the page (font faces, the URL prefix)
// are escaped; the values of records are escaped when the form is expanded.
#pragma once

#include "pedigree_reports/html_pedigree/html_pedigree_style.h"

class CHtmlMarkupWriter;

// "RRGGBB" in upper case; empty for no colour.
CString HtmlColourHex(COLORREF colour);
// A style's text as it may stand in an attribute or as text of the page: HTML's special
// characters and the brackets of text functions as character references.
CString EscapeHtmlStyleText(const char* text);

// Writer options: leading letters ("a" ancestors' pictures on white, "g" gender-coded
// cells, "p" the subject's picture on white; others passed over), then a whole number 1
// to 6 that sets the generation count with the variant's details. A count that differs
// from the style's also takes that count's default shares (a column the style had no share
// for would be written 0% wide); the same count keeps the style's shares.
void ApplyHtmlPedigreeOptions(CHtmlPedigreeStyle& style, const char* options, int variant, int formSubjectCode);

// The whole template for the code (2 animal, 10 litter, 12 trial mating pedigree), terms
// not yet expanded.
CString BuildHtmlPedigreeText(const CHtmlPedigreeStyle& style, int formSubjectCode);

// The cells of ancestor `index` of generation depth + 1 and, depth first, of its parents.
void WriteAncestorCells(const CHtmlPedigreeStyle& style, int formSubjectCode, bool& rowOpen,
                        CHtmlMarkupWriter& writer, int depth, int index, const char* prefix);
