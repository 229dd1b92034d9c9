// Naming records by templates of field references, the text of one field reference, and
// the five-line labels of fields. Texts from the database (labels, terms, templates,
// field values) are only ever arguments, never formats.
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/fields/text_conversion_option.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_read_scope.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"
#include "values/text/text_utilities.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

// The field of a name, any case; 0 when the register has none. Names are kept in capitals;
// a short one (every field's is) is raised on the stack.
int FieldIdOfName(const CMap<CString, const char*, int, int>& ids, std::string_view name)
{
    int id = 0;
    char key[64];
    if (name.size() < sizeof key) {
        for (std::size_t i = 0; i < name.size(); ++i)
            key[i] = AsciiUpper(name[i]);
        key[name.size()] = 0;
        // A name holding a NUL is no field's.
        return std::strlen(key) == name.size() && ids.Lookup(key, id) ? id : 0;
    }
    CString longKey(name);
    longKey.MakeUpper();
    return longKey.GetLength() == int(name.size()) && ids.Lookup(longKey, id) ? id : 0;
}

// Options split at commas; a comma between "(" and ")" does not split, and the
// parentheses stand for angle brackets.
void SplitOptions(const char* text, CStringArray& options)
{
    std::string option;
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == ',' && depth == 0) {
            options.Add(CString(std::string_view(option)));
            option.clear();
            continue;
        }
        if (*p == '(') {
            ++depth;
            option += '<';
        } else if (*p == ')') {
            if (depth > 0)
                --depth;
            option += '>';
        } else {
            option += *p;
        }
    }
    options.Add(CString(std::string_view(option)));
}

} // namespace

void CRecordRegister::ExpandRecordTemplate(CString& out, LONG n, const char* templ, const char* prefix,
                                           const char* alternative, int flag)
{
    if (!templ || !*templ) {
        out.Empty();
        return;
    }
    if (!std::strchr(templ, '<')) {
        out = templ;
        return;
    }
    // The record's fields are read in one walk of its packed entry.
    const CRecordReadScope scope(this, n);
    std::string result, reference;
    const CStringArray noOptions;
    int depth = 0;
    char previous = 0;
    for (const char* p = templ; *p; ++p) {
        const char c = *p;
        if (c == '<' && previous == '\\') {
            // The escape: the backslash already copied gives way to a literal "<".
            std::string& target = depth ? reference : result;
            if (!target.empty())
                target.pop_back();
            target += '<';
            previous = 0;
            continue;
        }
        if (c == '<') {
            if (depth == 0) {
                depth = 1;
                reference.clear();
                if (p[1] == '^') {
                    if (alternative)
                        reference.append(alternative);
                    ++p;
                } else if (p[1] == '$') {
                    reference.push_back('$');
                    ++p;
                } else if (prefix) {
                    reference.append(prefix);
                }
            } else {
                ++depth;
                reference += '<';
            }
        } else if (c == '>' && depth == 1) {
            depth = 0;
            if (!reference.empty()) {
                CString inner, text;
                // The reference's own name is no markup: what expands inside it stays plain.
                const bool nested = reference.find('<') != std::string::npos;
                if (nested)
                    ExpandRecordTemplate(inner, n, reference.c_str(), prefix, alternative, flag & ~kExpandForMarkup);
                const char* name = nested ? inner.GetString() : reference.c_str();
                // The record type's table follows link prefixes to linked records.
                if (m_pFieldTable)
                    text = m_pFieldTable->GetFieldTextByName(this, n, name, noOptions, flag);
                else
                    FormatFieldReference(text, n, name, flag);
                result.append(text.GetString(), std::size_t(text.GetLength()));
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
    out = CString(std::string_view(result));
}

void CRecordRegister::FormatFieldReference(CString& out, LONG n, const char* text, int flag)
{
    out.Empty();
    if (!text || !*text)
        return;
    const bool forMarkup = (flag & kExpandForMarkup) != 0;
    flag &= ~kExpandForMarkup;
    // The name is read in place: a reference is expanded for every record a list or report
    // names, and most are a bare field name.
    const char* comma = std::strchr(text, ',');
    std::string_view name(text, comma ? std::size_t(comma - text) : std::strlen(text));
    while (!name.empty() && IsSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back()))
        name.remove_suffix(1);
    CStringArray options;
    if (comma)
        SplitOptions(comma + 1, options);

    if (!name.empty() && name[0] == '$') {
        // The global fields know which of theirs are markup (the logo) and protect the
        // others themselves.
        if (m_pDocument)
            out = m_pDocument->GetGlobalFieldValue(CString(name.substr(1)), options,
                                                   forMarkup ? flag | kExpandForMarkup : flag);
        return;
    }
    // The first option that begins "cnv=" (any case) converts the output; one that does
    // not parse converts nothing.
    CTextConversionOption conversion;
    for (int i = 0; i < options.GetSize(); ++i) {
        if (options[i].GetLength() >= 4 && options[i].Left(4).CompareNoCase("cnv=") == 0) {
            if (!conversion.Parse(options[i].GetString() + 4))
                conversion = CTextConversionOption();
            options.RemoveAt(i);
            break;
        }
    }
    bool prototype = false;
    if (name.size() > 1 && name[0] == '@') {
        name.remove_prefix(1);
        prototype = true;
    }
    const bool allocated = n >= 0 && n <= LONG(kMaxRecordNumber) && IsAllocated(n);
    const bool noRecord = n == LONG(kNoRecord);
    CString result;
    bool markupByDesign = false;
    const int id = FieldIdOfName(m_fieldIdsByName, name);
    if (id) {
        if (options.GetSize() == 0 && (id == 84 || id == 462))
            options.Add("titlehighlight");
        if (options.GetSize() > 0 && options[0].CompareNoCase("name") == 0) {
            result = GetFieldName(id);
        } else if (allocated) {
            CFieldRef ref;
            const CFieldValue* value = GetRecordField(ref, n, id, VariantCurrent);
            if (value && value->IsSet()) {
                result = value->Render(this, n, options, flag);
                markupByDesign = value->RendersMarkup(options);
            }
        } else if (noRecord && prototype && m_pPrototype) {
            const CFieldValue* value = m_pPrototype->GetField(id);
            if (value && value->IsSet()) {
                result = value->Render(this, n, options, flag);
                markupByDesign = value->RendersMarkup(options);
            }
        }
    } else if (EqualsNoCase(name, "RecordID")) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        result = CString(digits, int(end - digits));
    } else if (allocated) {
        const CString computed(name);
        if (m_pPrototype && m_pPrototype->GetComputedFieldOfNumber(this, n, computed, options, flag, result)) {
            markupByDesign = m_pPrototype->IsComputedFieldMarkup(computed);
        } else if (CRecord* record = GetRecord(n)) {
            record->GetComputedField(computed, options, flag, result);
            markupByDesign = record->IsComputedFieldMarkup(computed);
        }
    } else if (noRecord && prototype && m_pPrototype) {
        const CString computed(name);
        m_pPrototype->GetComputedField(computed, options, flag, result);
        markupByDesign = m_pPrototype->IsComputedFieldMarkup(computed);
    }
    conversion.Apply(result);
    out = forMarkup && !markupByDesign ? ProtectMarkupText(result) : result;
}

void CRecordRegister::GetRecordName(CString& out, LONG n)
{
    CString expanded;
    ExpandRecordTemplate(expanded, n, m_pFieldTable ? m_pFieldTable->m_strTitleTemplate.GetString() : "", "", nullptr,
                         0);
    out = EvaluateTextFunctions(expanded);
}

void CRecordRegister::GetRecordListName(CString& out, LONG n)
{
    const CString& longTemplate = m_pFieldTable ? m_pFieldTable->m_strLongNameTemplate : CString();
    if (longTemplate.IsEmpty()) {
        GetRecordName(out, n);
        return;
    }
    CString expanded;
    ExpandRecordTemplate(expanded, n, longTemplate, "", nullptr, 0);
    out = EvaluateTextFunctions(expanded);
}

void CRecordRegister::GetFieldNameForm(CString& out, int id, const char* form)
{
    const CString identifier = m_pFieldTable ? m_pFieldTable->GetIdentifier(id) : CString();
    CString labelled;
    ExpandTerms(form ? form : "", labelled, &m_fieldLabels, m_pFieldTable ? &m_pFieldTable->m_labels : nullptr, '(',
                ')', identifier.GetString(), static_cast<const char*>(nullptr));
    ExpandTerms(labelled, out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
}

CString CRecordRegister::GetFieldLongName(int id)
{
    CString out;
    GetFieldNameForm(out, id, "(@,0)");
    return out;
}

CString CRecordRegister::GetFieldName(int id)
{
    CString out;
    GetFieldNameForm(out, id, "(@,1)");
    return out;
}

CString CRecordRegister::GetFieldShortName(int id)
{
    CString out;
    GetFieldNameForm(out, id, "(@,2)");
    return out;
}

CString CRecordRegister::GetFieldInternalName(int id)
{
    CString out;
    GetFieldNameForm(out, id, "(@,3)");
    return out;
}

int CRecordRegister::GetFieldWidth(int id)
{
    CString text;
    GetFieldNameForm(text, id, "(@,4)");
    text.Trim();
    // A label without a width line gives its identifier: no width, 0.
    int width = 0;
    const char* begin = text.GetString();
    const char* end = begin + text.GetLength();
    const auto result = std::from_chars(begin, end, width);
    return (result.ec == std::errc() && result.ptr == end) ? width : 0;
}

int CRecordRegister::FindFieldIdByName(const char* name) const
{
    return FieldIdOfName(m_fieldIdsByName, name ? name : "");
}

CString CRecordRegister::FormatFieldList(const std::vector<int>& ids)
{
    CString text;
    const std::size_t count = ids.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += (i + 1 == count) ? " and " : ", ";
        text += GetFieldName(ids[i]);
    }
    text += " field";
    if (count > 1)
        text += "s";
    return text;
}
