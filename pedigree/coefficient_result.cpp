// Texts of a coefficient result for the computed fields of animals and matings,
// and the percent text shared by every percentage of the pedigree engine.
#include "pedigree/coefficient_result.h"

#include "core/text/replace.h"
#include "core/text/value_text.h"
#include "pedigree/coefficient_fields.h"
#include "platform/collections/coll_arrays.h"
#include "ui/preferences/preferences.h"

#include <charconv>
#include <cmath>
#include <string>

CString FormatPercent(double fraction)
{
    // Halves round away from zero, as a person rounds (31.25% to one decimal is 31.3%),
    // never to the even digit the binary formatting would take.
    const int precision = InbreedingPrecision;
    // A precision of zero or less means six decimals, and any other setting is capped at five: 2
    // stays 2, 8 becomes 5.
    const int decimals = precision <= 0 ? 6 : std::min(precision, 5);
    const double percent = RoundHalfAwayFromZero(fraction * 100.0, decimals);
    return FormatDoubleTrimmed(percent, precision <= 0 ? decimals : -decimals) + "%";
}

CString FormatMilliseconds(int ms)
{
    // Both parts are cut, not rounded: 1239 ms gives 1 and 23, so "1.23s". The width of two keeps
    // a small remainder in the hundredths place, as with the 5 of 1050 ms.
    CString hundredths = IntToTextPadded((ms / 10) % 100, 2);
    return IntToTextPadded(ms / 1000, 0) + "." + hundredths + "s";
}

CString CopyReplacingCharWithText(const char* text, char ch, char replacement)
{
    // The character is given a terminating zero here because the replacement is passed on as text.
    const char with[2] = {replacement, 0};
    return ReplaceCharWithText(text, ch, with);
}

CString CCoefficientResult::FormatPositionCode() const
{
    // A circle is reported ahead of exhausted limits when both are set. Only the end generation is
    // tested, so a start of 0 is still printed.
    if (m_nCircularityTo > 0)
        return "!G" + IntToTextPadded(m_nCircularityFrom, 0) + "-" + IntToTextPadded(m_nCircularityTo, 0);
    if (m_bTooManyAncestors)
        return "!E";
    return CString();
}

double CCoefficientResult::GetHeterozygosityKeptPerGeneration() const
{
    // With no generation the division below would be by zero; 1.0 makes both the rate and the loss
    // come out as 0.
    if (m_nGenerations <= 0)
        return 1.0;
    // The t-th root is taken through the logarithm. With F = 0.19 and t = 2 it is the root of
    // 0.81, so 0.9 is kept and 0.1 lost per generation.
    return std::exp(std::log(1.0 - m_coefficient) / m_nGenerations);
}

CString CCoefficientResult::GetText(BOOL keepLines) const
{
    if (keepLines || m_text.IsEmpty())
        return m_text;
    return CopyReplacingCharWithText(m_text, '\n', ' ');
}

CString CCoefficientResult::FormatKind(int kind) const
{
    // The text is answered before the problem test, so it can still be read when every other kind
    // shows only the problem code.
    if (kind == 9)
        return m_text;
    if (HasProblem())
        return FormatPositionCode();
    switch (kind) {
    case 0:
        return FormatPercent(m_coefficient);
    case 1:
        return IntToTextPadded(m_nGenerationsFound, 0);
    case 2:
        return IntToTextPadded(m_nFullGenerations, 0);
    // This count is 64 bits wide, so it does not go through the int formatting. The longest value
    // takes 20 characters, which fit the buffer, and to_chars writes no terminating zero, hence
    // the string built from the range.
    case 3: {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, m_nTheoreticalAncestors).ptr;
        return CString(std::string(buffer, end).c_str());
    }
    case 4:
        return IntToTextPadded(m_nAncestorsFound, 0);
    case 5:
        return IntToTextPadded(m_nUniqueAncestors, 0);
    case 6:
        return IntToTextPadded(m_nCommonAncestors, 0);
    case 7:
        return IntToTextPadded(m_nDuplicateAncestors, 0);
    case 8:
        return FormatMilliseconds(m_nTime);
    case 10:
        return FormatPercent(GetRateOfInbreeding());
    case 11:
        return FormatPercent(GetLossOfHeterozygosity());
    case 12:
        return IntToTextPadded(m_nGenerations, 0);
    // Kind 13, and any number without a case of its own, joins the loss with the generations. The
    // recursion ends after one step because 11 and 12 have their own cases.
    default:
        return FormatKind(11) + " (" + FormatKind(12) + ")";
    }
}

int GetCoefficientKind(const CStringArray& args)
{
    // A missing, unreadable or negative argument selects the coefficient itself, and everything
    // above 12 selects the combined text.
    int kind = 0;
    if (args.GetSize() < 1 || !TextToInt32(args[0], &kind) || kind < 0)
        return 0;
    return kind > 12 ? 13 : kind;
}

CString CCoefficientResult::Format(const CStringArray& args) const
{
    return FormatKind(GetCoefficientKind(args));
}
