#include "forms/types/text/text_form_expansion.h"

#include "core/text/lines.h"
#include "forms/types/text/text_form.h"
#include "store/registers/record_register.h"
#include "values/markup/markup.h"
#include "values/text/text_functions.h"

CString ExpandTextFormTemplate(CRecordRegister* reg, LONG n, const char* templ)
{
    CString expanded = templ ? templ : "";
    if (reg)
        reg->ExpandRecordTemplate(expanded, n, templ ? templ : "", nullptr, nullptr, 0);
    return MarkupToPlainText(EvaluateTextFunctions(expanded));
}

void ExpandTextForm(const CTextForm& form, CRecordRegister* reg, LONG n, CString& title, CStringArray& lines)
{
    title = ExpandTextFormTemplate(reg, n, form.m_settings.m_strTitle);
    const CString text = ExpandTextFormTemplate(reg, n, form.m_strText);
    lines.RemoveAll();
    WrapTextLines(lines, text, form.m_settings.m_nMaxLineLength);
}

CString JoinTextFormLines(const CStringArray& lines)
{
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        text += lines[i];
        text += "\r\n";
    }
    return text;
}
