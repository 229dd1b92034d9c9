// Naming records by templates of field references, the text of one field reference, and
// the five-line labels of fields. Texts from the database (labels, terms, templates,
// field values) are only ever arguments, never formats.
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/fields/reference_path.h"
#include "store/fields/text_conversion_option.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_template.h"
#include "store/registers/record_read_scope.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"
#include "values/text/text_utilities.h"

#include <charconv>
#include <cstring>
#include <memory>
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

// Reads a template as its expansion reads it: the literal text before each reference goes
// to onText (once the reference is complete), each complete reference that is not empty
// to onReference, and the literal text after the last to onText. A reference left open
// gives nothing.
template <typename OnText, typename OnReference>
void ScanTemplate(const char* templ, const char* prefix, const char* alternative, OnText onText,
                  OnReference onReference)
{
    std::string result, reference;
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
                onText(result);
                result.clear();
                onReference(reference);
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
    onText(result);
}

// A reference whose name holds a reference: the inner one is expanded first (what expands
// inside stays plain, the name being no markup), then the name it made is looked up.
bool IsNestedReference(const std::string& reference) { return reference.find('<') != std::string::npos; }

// The text of one reference of a template, every part of it read afresh.
void AppendReferenceText(CRecordRegister& reg, std::string& out, LONG n, const std::string& reference,
                         const char* prefix, const char* alternative, int flag)
{
    static const CStringArray noOptions;
    CString inner, text;
    const bool nested = IsNestedReference(reference);
    if (nested)
        reg.ExpandRecordTemplate(inner, n, reference.c_str(), prefix, alternative, flag & ~kExpandForMarkup);
    const char* name = nested ? inner.GetString() : reference.c_str();
    // The record type's table follows link prefixes to linked records.
    if (reg.m_pFieldTable)
        text = reg.m_pFieldTable->GetFieldTextByName(&reg, n, name, noOptions, flag);
    else
        reg.FormatFieldReference(text, n, name, flag);
    out.append(text.GetString(), std::size_t(text.GetLength()));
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
    std::string result;
    ScanTemplate(
        templ, prefix, alternative, [&](const std::string& text) { result += text; },
        [&](const std::string& reference) {
            AppendReferenceText(*this, result, n, reference, prefix, alternative, flag);
        });
    out = CString(std::string_view(result));
}

void ParseFieldReference(const CRecordRegister& reg, const char* text, CParsedFieldReference& out)
{
    out = CParsedFieldReference();
    if (!text || !*text)
        return;
    out.empty = false;
    // The name is read in place: most references are a bare field name.
    const char* comma = std::strchr(text, ',');
    std::string_view name(text, comma ? std::size_t(comma - text) : std::strlen(text));
    while (!name.empty() && IsSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back()))
        name.remove_suffix(1);
    CStringArray& options = out.options;
    if (comma)
        SplitOptions(comma + 1, options);

    if (!name.empty() && name[0] == '$') {
        out.global = true;
        out.name = CString(name.substr(1));
        return;
    }
    // The first option that begins "cnv=" (any case) converts the output; one that does
    // not parse converts nothing.
    for (int i = 0; i < options.GetSize(); ++i) {
        if (options[i].GetLength() >= 4 && options[i].Left(4).CompareNoCase("cnv=") == 0) {
            if (!out.conversion.Parse(options[i].GetString() + 4))
                out.conversion = CTextConversionOption();
            options.RemoveAt(i);
            break;
        }
    }
    if (name.size() > 1 && name[0] == '@') {
        name.remove_prefix(1);
        out.prototype = true;
    }
    out.name = CString(name);
    out.id = FieldIdOfName(reg.m_fieldIdsByName, name);
    if (out.id) {
        if (options.GetSize() == 0 && (out.id == 84 || out.id == 462))
            options.Add("titlehighlight");
        out.label = options.GetSize() > 0 && options[0].CompareNoCase("name") == 0;
    } else {
        out.recordId = EqualsNoCase(name, "RecordID");
    }
}

void FormatParsedFieldReference(CRecordRegister& reg, CString& out, LONG n, const CParsedFieldReference& ref,
                                int flag)
{
    out.Empty();
    if (ref.empty)
        return;
    const bool forMarkup = (flag & kExpandForMarkup) != 0;
    flag &= ~kExpandForMarkup;
    const CStringArray& options = ref.options;
    if (ref.global) {
        // The global fields know which of theirs are markup (the logo) and protect the
        // others themselves.
        if (reg.m_pDocument)
            out = reg.m_pDocument->GetGlobalFieldValue(ref.name, options, forMarkup ? flag | kExpandForMarkup : flag);
        return;
    }
    const bool allocated = n >= 0 && n <= LONG(kMaxRecordNumber) && reg.IsAllocated(n);
    const bool noRecord = n == LONG(kNoRecord);
    CRecord* prototype = reg.m_pPrototype;
    CString result;
    bool markupByDesign = false;
    if (ref.id) {
        if (ref.label) {
            result = reg.GetFieldName(ref.id);
        } else if (allocated) {
            CFieldRef value;
            const CFieldValue* field = reg.GetRecordField(value, n, ref.id, VariantCurrent);
            if (field && field->IsSet()) {
                result = field->Render(&reg, n, options, flag);
                markupByDesign = field->RendersMarkup(options);
            }
        } else if (noRecord && ref.prototype && prototype) {
            const CFieldValue* field = prototype->GetField(ref.id);
            if (field && field->IsSet()) {
                result = field->Render(&reg, n, options, flag);
                markupByDesign = field->RendersMarkup(options);
            }
        }
    } else if (ref.recordId) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        result = CString(digits, int(end - digits));
    } else if (allocated) {
        if (prototype && prototype->GetComputedFieldOfNumber(&reg, n, ref.name, options, flag, result)) {
            markupByDesign = prototype->IsComputedFieldMarkup(ref.name);
        } else if (CRecord* record = reg.GetRecord(n)) {
            record->GetComputedField(ref.name, options, flag, result);
            markupByDesign = record->IsComputedFieldMarkup(ref.name);
        }
    } else if (noRecord && ref.prototype && prototype) {
        prototype->GetComputedField(ref.name, options, flag, result);
        markupByDesign = prototype->IsComputedFieldMarkup(ref.name);
    }
    ref.conversion.Apply(result);
    out = forMarkup && !markupByDesign ? ProtectMarkupText(result) : result;
}

void CRecordRegister::FormatFieldReference(CString& out, LONG n, const char* text, int flag)
{
    CParsedFieldReference reference;
    ParseFieldReference(*this, text, reference);
    FormatParsedFieldReference(*this, out, n, reference, flag);
}

// ---- Templates read once --------------------------------------------------------------

struct CRecordTemplate::Reference {
    // The reference as read, prefix included.
    std::string text;
    bool nested = false;
    // Whether the register has a field table: then links and redirections apply.
    bool tabled = false;
    // Whether the reference can give any text at all.
    bool resolved = false;
    CFieldReferencePath path;
    CParsedFieldReference field;
};

CRecordTemplate::CRecordTemplate(CRecordRegister* reg, const char* templ, const char* prefix, const char* alternative)
    : m_pRegister(reg), m_prefix(prefix ? prefix : ""), m_alternative(alternative ? alternative : ""),
      m_bPrefix(prefix != nullptr), m_bAlternative(alternative != nullptr)
{
    if (!templ || !*templ)
        return;
    if (!std::strchr(templ, '<')) {
        m_pieces.push_back({templ, nullptr});
        return;
    }
    ScanTemplate(
        templ, prefix, alternative,
        [&](const std::string& text) {
            if (!text.empty())
                m_pieces.push_back({text, nullptr});
        },
        [&](const std::string& text) {
            auto reference = std::make_unique<Reference>();
            reference->text = text;
            reference->nested = IsNestedReference(text);
            reference->tabled = reg && reg->m_pFieldTable;
            if (reference->nested || !reg) {
                // Read afresh each time: the name is the record's own.
            } else if (reference->tabled) {
                reference->resolved =
                    ResolveFieldReferencePath(*reg->m_pFieldTable, reg, text.c_str(), reference->path);
                if (reference->resolved)
                    ParseFieldReference(*reference->path.reg, reference->path.rest, reference->field);
            } else {
                ParseFieldReference(*reg, text.c_str(), reference->field);
            }
            m_pieces.push_back({std::string(), std::move(reference)});
            m_bReferences = true;
        });
}

CRecordTemplate::~CRecordTemplate() = default;

void CRecordTemplate::AppendReference(std::string& out, LONG n, const Reference& reference, int flag) const
{
    // Without a register a reference names nothing.
    if (!m_pRegister)
        return;
    CRecordRegister& reg = *m_pRegister;
    if (reference.nested) {
        AppendReferenceText(reg, out, n, reference.text, m_bPrefix ? m_prefix.c_str() : nullptr,
                            m_bAlternative ? m_alternative.c_str() : nullptr, flag);
        return;
    }
    CString text;
    if (!reference.tabled) {
        FormatParsedFieldReference(reg, text, n, reference.field, flag);
        out.append(text.GetString(), std::size_t(text.GetLength()));
        return;
    }
    if (!reference.resolved)
        return;
    // Each link is read in the record reached so far; a link not set, or a record that
    // is not there, gives nothing.
    CRecordRegister* at = &reg;
    LONG record = n;
    for (const CFieldReferencePath::Link& link : reference.path.links) {
        LONG linked = LONG(kNoRecord);
        if (record != LONG(kNoRecord)) {
            if (record < 0 || record > LONG(kMaxRecordNumber) || !at->IsAllocated(record))
                return;
            const CFieldRef value(at, record, link.fieldId);
            if (!value.m_pValue || !value.m_pValue->IsSet())
                return;
            linked = LONG(value.m_pValue->GetValueWord());
        }
        at = link.target;
        record = linked;
    }
    if (at->m_pPrototype) {
        // The record type may send the rest to another record (a litter mate, say).
        CString rest = reference.path.rest;
        LONG other = LONG(kNoRecord);
        CRecordRegister* otherReg = nullptr;
        if (at->m_pPrototype->RedirectFieldReference(record, rest, &other, &otherReg)) {
            if (other == LONG(kNoRecord) || !otherReg || !otherReg->m_pFieldTable)
                return;
            static const CStringArray noOptions;
            text = otherReg->m_pFieldTable->GetFieldTextByName(otherReg, other, rest, noOptions, flag);
            out.append(text.GetString(), std::size_t(text.GetLength()));
            return;
        }
    }
    FormatParsedFieldReference(*at, text, record, reference.field, flag);
    out.append(text.GetString(), std::size_t(text.GetLength()));
}

void CRecordTemplate::AppendExpanded(std::string& out, LONG n, int flag) const
{
    if (!m_bReferences) {
        for (const Piece& piece : m_pieces)
            out += piece.text;
        return;
    }
    // The record's fields are read in one walk of its packed entry.
    const CRecordReadScope scope(m_pRegister, n);
    for (const Piece& piece : m_pieces) {
        if (piece.reference)
            AppendReference(out, n, *piece.reference, flag);
        else
            out += piece.text;
    }
}

void CRecordTemplate::Expand(CString& out, LONG n, int flag) const
{
    std::string text;
    AppendExpanded(text, n, flag);
    out = CString(std::string_view(text));
}

CString CRecordTemplate::Expanded(LONG n, int flag) const
{
    CString out;
    Expand(out, n, flag);
    return out;
}

CString ExpandTemplateToPlainText(CRecordRegister& reg, LONG n, const char* templ, const char* prefix,
                                  const char* alternative, int flag)
{
    CString expanded;
    reg.ExpandRecordTemplate(expanded, n, templ, prefix, alternative, flag | kExpandForMarkup);
    CString out = EvaluateTextFunctions(expanded);
    UnprotectText(out);
    return out;
}

void CRecordRegister::GetRecordName(CString& out, LONG n)
{
    out = ExpandTemplateToPlainText(*this, n, m_pFieldTable ? m_pFieldTable->m_strTitleTemplate.GetString() : "");
}

void CRecordRegister::GetRecordListName(CString& out, LONG n)
{
    const CString& longTemplate = m_pFieldTable ? m_pFieldTable->m_strLongNameTemplate : CString();
    if (longTemplate.IsEmpty()) {
        GetRecordName(out, n);
        return;
    }
    out = ExpandTemplateToPlainText(*this, n, longTemplate);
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
