#include "forms/types/html/html_form.h"

#include "core/text/compact_list.h"
#include "core/text/lines.h"
#include "store/registers/record_register.h"
#include "values/markup/markup.h"
#include "values/text/text_functions.h"

#include <string>

// ---- settings ------------------------------------------------------------------------------

CString CHtmlFormSettings::GetSettingsString()
{
    CStringArray list;
    list.Add("a");
    return EncodeStringList(list);
}

BOOL CHtmlFormSettings::SetFromSettingsString(const char* text)
{
    CStringArray list;
    return DecodeStringList(text, list, 2) && list.GetSize() == 1 && list[0] == "a";
}

// ---- the form ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CHtmlForm, CFormBase)

CConfigItemBase* CHtmlForm::Clone() const
{
    auto* copy = new CHtmlForm;
    copy->SetCategory(GetCategory());
    copy->m_strText = m_strText;
    return copy;
}

BOOL CHtmlForm::IsEqual(const CConfigItemBase* other) const
{
    const auto* form = dynamic_cast<const CHtmlForm*>(other);
    return form && form->GetCategory() == GetCategory() && form->m_strText == m_strText;
}

BOOL CHtmlForm::EditFormProperties(CWnd*, const char*, CObject*, BOOL, DWORD_PTR)
{
    return TRUE;
}

CString CHtmlForm::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(GetBaseSettingsString());
    list.Add(m_settings.GetSettingsString());
    list.Add(m_strText);
    return EncodeStringList(list);
}

BOOL CHtmlForm::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a")
        return FALSE;
    if (!SetBaseFromSettingsString(list[1]) || !m_settings.SetFromSettingsString(list[2]))
        return FALSE;
    m_strText = list[3];
    return TRUE;
}

// ---- producing the HTML ------------------------------------------------------------------------

CString EscapeHtmlText(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *p; break;
        }
    }
    return CString(out.c_str());
}

namespace {

// A value that comes protected for markup (ProtectMarkupText) escaped for HTML: its
// protected "<" is a "<" of the value too, and the other protected characters stay
// protected until the markup is taken off the finished page, so that they show as typed.
CString EscapeProtectedHtmlText(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == kProtectedLessThan) {
            out += "&lt;";
            continue;
        }
        const char escaped[2] = {*p, 0};
        out += EscapeHtmlText(escaped).GetString();
    }
    return CString(out.c_str());
}

// The renditions of a text field that are made for HTML pages (a title highlight's colour
// and its simple tags, a picture's address), each escaped or filtered by the field itself:
// escaped once more they would show their character references and tags as text.
bool RendersHtml(const std::string& reference)
{
    const std::size_t comma = reference.find(',');
    if (comma == std::string::npos)
        return false;
    const std::size_t end = reference.find(',', comma + 1);
    CString option(reference.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1).c_str());
    for (const char* html : {"htmlcolour", "htmleffectson", "htmleffectsoff", "htmlimagefilename", "htmlimagepath"})
        if (option.CompareNoCase(html) == 0)
            return true;
    return false;
}

} // namespace

CString SubstituteHtmlFieldValues(const char* templ, const std::function<CString(const char*)>& lookup)
{
    // The same reading of references as the register's own expansion: "\<" is a literal
    // '<', a reference may hold references of its own, and one left open at the end of the
    // template gives nothing.
    std::string result, reference;
    int depth = 0;
    char previous = 0;
    for (const char* p = templ ? templ : ""; *p; ++p) {
        const char c = *p;
        if (c == '<' && previous == '\\') {
            std::string& target = depth ? reference : result;
            if (!target.empty())
                target.pop_back();
            target += depth ? "\\<" : "<";
            previous = 0;
            continue;
        }
        if (c == '<') {
            if (depth++ > 0)
                reference += '<';
            else
                reference.clear();
        } else if (c == '>' && depth == 1) {
            depth = 0;
            if (!reference.empty() && lookup) {
                const CString value = lookup(("<" + reference + ">").c_str());
                result += RendersHtml(reference) ? value.GetString() : EscapeProtectedHtmlText(value).GetString();
            }
        } else if (c == '>' && depth > 1) {
            --depth;
            reference += '>';
        } else if (depth) {
            reference += c;
        } else {
            result += c;
        }
        previous = c;
    }
    return CString(result.c_str());
}

void FinishHtmlLines(const char* substituted, CStringArray& lines)
{
    const CString text = MarkupToPlainText(EvaluateTextFunctions(substituted ? substituted : ""));
    lines.RemoveAll();
    WrapTextLines(lines, text, 80);
}

void ExpandHtmlForm(const CHtmlForm& form, CRecordRegister* reg, LONG n, CStringArray& lines)
{
    // Values come protected, so that their text-function and markup characters print as
    // typed: "{b+}", "[uX]" or "_" in a name are the name's own.
    const CString substituted = SubstituteHtmlFieldValues(form.m_strText, [reg, n](const char* reference) {
        CString value;
        if (reg)
            reg->ExpandRecordTemplate(value, n, reference, nullptr, nullptr, kExpandForMarkup);
        return value;
    });
    FinishHtmlLines(substituted, lines);
}
