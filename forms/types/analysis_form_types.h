// The bases of the analyses' form types: analyses that write a report text (gene
// probabilities, mating predictions, polygenic familial analysis) print it through a
// document form or a text form of their own type. Each type offers one built-in form,
// "Fixed", whose text receives the analysis when the form is used. The derived types pass
// their name and icon number and set their own caption.
#pragma once

#include "forms/types/document_form_type.h"
#include "forms/types/text/text_form.h"

class CAnalysisDocumentFormType : public CDocumentFormType {
public:
    // "Fixed": one text box "Text" in the style "Default" on "Default-Portrait"; the
    // Configure Form dialog chooses layout, style and printer/paper without a Sample (566).
    CAnalysisDocumentFormType(const char* name, int iconNumber);
};

class CAnalysisTextFormType : public CTextFormType {
public:
    // fixedTitle: the printed title of the built-in form "Fixed".
    CAnalysisTextFormType(const char* name, int iconNumber, const char* fixedTitle);
};
