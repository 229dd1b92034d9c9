#include "pedigree_reports/ancestry_reports/animal_report_details.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "animals/genetics_availability.h"
#include "database/database_doc.h"
#include "lists/items/title_highlight_style.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/coefficient_result.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

namespace {

constexpr int kBreedField = 64;
constexpr int kTitleHighlightField = 84;

} // namespace

CRecord* CAnimalReportDetails::Animal(DWORD n)
{
    if (!m_pRegister || n > kMaxRecordNumber || !m_pRegister->IsAllocated(LONG(n)))
        return nullptr;
    return m_pRegister->GetRecord(LONG(n));
}

CString CAnimalReportDetails::GeneticsUnavailableText()
{
    return ::GetGeneticsUnavailableText();
}

CString CAnimalReportDetails::ShortTitledName(DWORD n)
{
    CString out;
    if (CRecord* animal = Animal(n))
        GetShortTitledName(*animal, out);
    return out;
}

CString CAnimalReportDetails::TitleHighlightMarkup(DWORD n)
{
    CRecord* animal = Animal(n);
    auto* doc = m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
    if (!animal || !doc)
        return CString();
    const CString style = animal->GetTextOr(kTitleHighlightField, "");
    return style.IsEmpty() ? CString() : GetTitleHighlightMarkup(doc->GetTitleHighlightStyles().m_settings, style);
}

CString CAnimalReportDetails::SexLetter(DWORD n)
{
    CString out = "?";
    if (CRecord* animal = Animal(n))
        GetSexLetter(*animal, out);
    return out;
}

CString CAnimalReportDetails::GenotypeText(DWORD n)
{
    CRecord* animal = Animal(n);
    if (!animal)
        return CString();
    CString out;
    for (int id : GetGenotypeFieldIds()) {
        const CString part = animal->GetTextOr(id, "");
        if (part.IsEmpty())
            continue;
        if (!out.IsEmpty())
            out += " ";
        out += part;
    }
    return out;
}

CString CAnimalReportDetails::BreedText(DWORD n)
{
    CRecord* animal = Animal(n);
    return animal ? animal->GetTextOr(kBreedField, "") : CString();
}

CString CAnimalReportDetails::InbreedingText(DWORD n)
{
    CCoefficientResult result;
    if (!ComputeAnimalInbreeding(m_pRegister, n, InbreedingGens, InbreedingOptimization, result))
        return CString();
    return result.HasProblem() ? result.FormatPositionCode() : FormatPercent(result.m_coefficient);
}

CString CAnimalReportDetails::DateText(DWORD n, int field)
{
    CRecord* animal = Animal(n);
    if (!animal)
        return CString();
    const DateValue date = animal->GetDateOr(field, DateValue());
    return date.IsGiven() ? date.Format(OutputDateFormat) : CString();
}

CString CAnimalReportDetails::ExpandTemplate(DWORD n, const char* templ)
{
    CString out;
    if (m_pRegister && templ && *templ)
        m_pRegister->ExpandRecordTemplate(out, LONG(n), templ, "", "", kExpandForMarkup);
    return out;
}
