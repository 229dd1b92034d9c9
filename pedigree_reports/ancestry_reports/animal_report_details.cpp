/*
 * Reads the values that the ancestry reports print about one animal and turns them into text.
 * Field values go through ReadField, which refuses a number the register does not hold, while
 * names, sex letters and inbreeding come from shared animal functions. A missing value becomes an
 * empty string, which the report writers take as a sign to leave the item out.
 */
#include "pedigree_reports/ancestry_reports/animal_report_details.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "animals/genetics_availability.h"
#include "database/document/database_doc.h"
#include "lists/items/title_highlight_style.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/coefficient_result.h"
#include "store/fields/field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

namespace {

constexpr int kBreedField = 64;
constexpr int kTitleHighlightField = 84;

} // namespace

// The details are read a field at a time: a listing prints a few fields of hundreds of
// ancestors, and loading each whole record costs several times what it prints.
bool CAnimalReportDetails::ReadField(DWORD n, int field, CFieldRef& ref)
{
    // Released first, so a refusal can't leave the caller with the value of an earlier field.
    ref.Release();
    if (!m_pRegister || n > kMaxRecordNumber || !m_pRegister->IsAllocated(LONG(n)))
        return false;
    m_pRegister->GetRecordField(ref, LONG(n), field, VariantCurrent);
    return ref.m_pValue && ref.m_pValue->IsSet();
}

CString CAnimalReportDetails::GeneticsUnavailableText()
{
    return ::GetGeneticsUnavailableText();
}

CString CAnimalReportDetails::ShortTitledName(DWORD n)
{
    CString out;
    GetShortTitledName(m_pRegister, n, out);
    return out;
}

CString CAnimalReportDetails::TitleHighlightMarkup(DWORD n)
{
    // The cast gives null for a register whose document is of another class, and the animal then
    // has no highlighting.
    auto* doc = m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
    CFieldRef ref;
    if (!doc || !ReadField(n, kTitleHighlightField, ref))
        return CString();
    const CString style = ref.GetTextOr("");
    return style.IsEmpty() ? CString() : GetTitleHighlightMarkup(doc->GetTitleHighlightStyles().m_settings, style);
}

CString CAnimalReportDetails::SexLetter(DWORD n)
{
    CString out;
    GetSexLetter(m_pRegister, n, out);
    return out;
}

CString CAnimalReportDetails::GenotypeText(DWORD n)
{
    CString out;
    // Empty parts are skipped before the separator is added: "A", nothing and "b" give "A b" with
    // one space.
    for (int id : GetGenotypeFieldIds()) {
        CFieldRef ref;
        if (!ReadField(n, id, ref))
            continue;
        const CString part = ref.GetTextOr("");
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
    CFieldRef ref;
    return ReadField(n, kBreedField, ref) ? ref.GetTextOr("") : CString();
}

CString CAnimalReportDetails::InbreedingText(DWORD n)
{
    CCoefficientResult result;
    if (!ComputeAnimalInbreeding(m_pRegister, n, InbreedingGens, InbreedingOptimization, result))
        return CString();
    // A result with a problem prints its position code in place of a percentage.
    return result.HasProblem() ? result.FormatPositionCode() : FormatPercent(result.m_coefficient);
}

CString CAnimalReportDetails::DateText(DWORD n, int field)
{
    CFieldRef ref;
    if (!ReadField(n, field, ref))
        return CString();
    const DateValue date = ref.GetDateOr(0, 0, 0);
    return date.IsGiven() ? date.Format(OutputDateFormat) : CString();
}

CString CAnimalReportDetails::ExpandTemplate(DWORD n, const char* templ)
{
    CString out;
    // The result is already expanded for markup, so the writers add it to their text without
    // protecting it again.
    if (m_pRegister && templ && *templ)
        m_pRegister->ExpandRecordTemplate(out, LONG(n), templ, "", "", kExpandForMarkup);
    return out;
}
