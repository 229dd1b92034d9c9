/*
 * Turns currency amounts into text and back, with one pair of patterns, positive and negative, for
 * each purpose. Most functions only choose the pair and leave the work to Format or Parse. The
 * exchange text is built directly from the bits of the packed word instead, so no preference can
 * change it.
 */
#include "store/kinds/currency/currency_texts.h"

#include "store/kinds/currency/currency_conditions.h"
#include "store/roles/compare_operators.h"
#include "ui/preferences/preferences.h"
#include "values/numbers/currency_pattern.h"

const char* const g_szCurrencyXmlAttribute = "format='%a.%b'";

CString DescribeCurrencyCondition(int op, const CurrencyValue& condition)
{
    CurrencyValue shown = condition;
    // The copy is marked as given before it is formatted, whatever the condition's own flag says;
    // the caller's amount is not touched.
    shown.given = 1;
    return CString(NumberOperatorText(op)) + " " + CurrencyOutputText(shown);
}

CString CurrencyDisplayText(const CurrencyValue& amount)
{
    return amount.Format(PositiveListCurrencyFormat, NegativeListCurrencyFormat);
}

COLORREF CurrencyListColour(const CurrencyValue& amount)
{
    return CurrencyPatternColour(amount.IsNegative() ? NegativeListCurrencyFormat : PositiveListCurrencyFormat);
}

CString CurrencyOutputText(const CurrencyValue& amount)
{
    return amount.Format(PositiveDataEntryCurrencyFormat, NegativeDataEntryCurrencyFormat);
}

CString CurrencyKeyText(const CurrencyValue& amount)
{
    return amount.Format("X.Y", "-X.Y");
}

CString CurrencyExchangeText(const CurrencyValue& amount)
{
    CString text;
    if (!amount.given)
        return text;
    const DWORD normal = NormaliseCurrencyAmount(amount.packed);
    // Bit 31 is the sign, bits 24 to 30 are the hundredths and the low 24 bits the units. A
    // normalised word of 0x8500000C gives "-12.05": sign set, 12 units, and 5 padded to two
    // digits.
    text.Format("%s%u.%02u", (normal & 0x80000000u) ? "-" : "", static_cast<unsigned>(normal & 0x00FFFFFFu),
                static_cast<unsigned>((normal >> 24) & 0x7Fu));
    return text;
}

CString RenderCurrency(const CurrencyValue& amount, const CStringArray& options, int mode)
{
    if (mode == CurrencyRenderExport)
        return amount.Format(PositiveExportCurrencyFormat, NegativeExportCurrencyFormat);
    CString positive = PositiveOutputCurrencyFormat;
    CString negative = NegativeOutputCurrencyFormat;
    // A later option of the same name replaces an earlier one. Both prefixes are 7 characters
    // long, so shorter options cannot match, and a bare "posfmt=" sets an empty pattern.
    for (int i = 0; i < options.GetSize(); ++i) {
        const CString& option = options[i];
        if (option.GetLength() < 7)
            continue;
        if (option.Left(7).CompareNoCase("posfmt=") == 0)
            positive = option.Mid(7);
        else if (option.Left(7).CompareNoCase("negfmt=") == 0)
            negative = option.Mid(7);
    }
    return amount.Format(positive, negative);
}

BOOL ImportCurrencyText(const char* text, CurrencyValue& amount)
{
    return amount.Parse(text, PositiveImportTextCurrencyFormat, NegativeImportTextCurrencyFormat);
}
