// The polygenic familial analysis: for an animal, mating or trial mating, the polygene
// statistics of a family group, the children of its father and mother taken by a relation
// (full, all, father-side, mother-side or half siblings), over the polygenes of a category.
// It is offered only as forms: "Polygenic Familial Analysis" document and text forms, 35
// entries each (five relations by seven categories), whose template text (from the record
// class) ends in the computed field "PolygenicFamilialAnalysis" written here.
#pragma once

#include "forms/types/analysis_form_types.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordTypeForms;
class CRecordRegister;
class CStringArray;

constexpr int kPolygenicFamilialFormTypeCode = 102;

class CPolygenicFamilialFormType : public CAnalysisDocumentFormType {
    DECLARE_DYNAMIC(CPolygenicFamilialFormType)
public:
    CPolygenicFamilialFormType();
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CPolygenicFamilialTextFormType : public CAnalysisTextFormType {
    DECLARE_DYNAMIC(CPolygenicFamilialTextFormType)
public:
    explicit CPolygenicFamilialTextFormType(const char* textFormValue);
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

// Both form types with their 35 entries and five short captions. siblingWording: the
// captions name the relations as an animal's siblings (TRUE) or as a pair's children.
void RegisterPolygenicFamilialForms(CRecordTypeForms& table, const char* textFormValue, BOOL siblingWording);
// One entry on both types: the default built-in form, no suffix, no data.
void RegisterPolygenicFamilialEntry(CRecordTypeForms& table, CPolygenicFamilialFormType* document,
                                    CPolygenicFamilialTextFormType* text, int index, const char* caption);

// The arguments of one "PolygenicFamilialAnalysis" reference.
struct CPolygenicFamilialParams {
    void Reset() { *this = CPolygenicFamilialParams(); }
    int m_nRelation = 1; // 1 full, 2 all, 3 father-side, 4 mother-side, 5 half siblings
    int m_nCategory = 1; // gene category 1..7, 0 for the polygenes named in m_strCategoryText
    CString m_strCategoryText;
};

// TRUE when the name is "PolygenicFamilialAnalysis" (any case), the parameters then read
// from the arguments; missing or out-of-range ones keep their defaults. FALSE otherwise.
BOOL GetPolygenicFamilialAnalysis(CPolygenicFamilialParams& params, const char* name, const CStringArray& args);

// The field's text for the family of father and mother (0x100000 where not set): the
// polygene statistics of the relatives, or "Father unknown" / "Mother unknown" (in the
// user's words) when the relation needs a parent that is not set. LF line ends.
void WritePolygenicFamilialAnalysis(const CPolygenicFamilialParams& params, CString& out, CRecordRegister& animals,
                                    DWORD father, DWORD mother);
