#include "records/common/record_details_builder.h"

#include "values/terms_service.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Fills a line template: each "%s" takes the next value, "%%" stands for a single "%"
// (which the printed markup reads as the value). The values are inserted as they are and
// never read as a template themselves.
CString Fill(const char* format, std::initializer_list<const char*> values)
{
    CString out;
    auto next = values.begin();
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next != values.end()) {
                out += *next ? *next : "";
                ++next;
            }
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

CString Filled(const char* format, const char* value, int times)
{
    switch (times) {
    case 1:
        return Fill(format, {value});
    case 2:
        return Fill(format, {value, value});
    default:
        return Fill(format, {value, value, value, value, value, value});
    }
}

CString IntText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

void CRecordDetailsBuilder::Clear()
{
    m_strDocumentText.Empty();
    m_labels.clear();
    m_textMarkups.clear();
    m_sectionPositions.clear();
}

void CRecordDetailsBuilder::StartSection()
{
    m_strDocumentText += "\r\n";
    m_sectionPositions.push_back(GetLineCount() - 1);
}

void CRecordDetailsBuilder::AddLine(const char* label, const char* textMarkup, const char* documentMarkup,
                                    const char* pattern)
{
    const CString expandedLabel = ExpandedTerms(label ? label : "");
    m_strDocumentText += Fill("[e,{b+}[m%s]:{t}{b-}%s,[m%s]]\r\n",
                              {expandedLabel.GetString(), pattern ? pattern : "%", documentMarkup});
    m_labels.emplace_back(label ? label : "");
    m_textMarkups.emplace_back(textMarkup ? textMarkup : "");
}

void CRecordDetailsBuilder::AddField(const char* label, const char* field, const char* pattern)
{
    const CString markup = Fill("<%s>", {field});
    AddLine(label, markup, markup, pattern);
}

void CRecordDetailsBuilder::AddFields(std::initializer_list<FieldLine> lines)
{
    for (const FieldLine& line : lines)
        AddField(line.label, line.field);
}

void CRecordDetailsBuilder::AddJoinedField(const char* label, const char* field)
{
    StartSection();
    AddLine(label, Fill("[\r\n\tj<%s>]", {field}), Fill("[{v0}{b+}{t}{b-}j<%s>]", {field}));
}

void CRecordDetailsBuilder::AddMultilineField(const char* label, const char* field)
{
    StartSection();
    AddLine(label, Fill("[e,\r\n%%\r\n,[m<%s>]]", {field}), Fill("[e,\r\n%%\r\n\r\n,[m<%s>]]", {field}));
}

void CRecordDetailsBuilder::AddHighlightedField(const char* label, const char* suffix, const char* prefix)
{
    AddLine(label, Fill("<%s%s>", {prefix, suffix}),
            Fill("[e,{k+}%%{k-},[m<%sTitleHighlightStyle><%s%s>]]", {prefix, prefix, suffix}));
}

void CRecordDetailsBuilder::AddTitleField(const char* label, const char* prefix)
{
    AddLine(label, Filled("<%sShortTitledName>", prefix, 1),
            Filled("<%sTitleHighlightStyle><%sShortTitledName>", prefix, 2), "{k+}%{k-}");
}

void CRecordDetailsBuilder::AddContactBlock(const char* label, const char* prefix)
{
    static const char kDocument[] =
        "[{v0}{b+}{t}{b-}j[\r\nj<%sFullName>\r\n<%sAddress>[e,\r\n[m~Phone~]: ,[m<%sPhone>]][e,\r\n[m~Fax~]: "
        ",[m<%sFax>]][e,\r\n[m~Email~]: ,[m[u<%sEmail>]]][e,\r\n[m~Web~]: ,[m[u<%sWebsite>]]]]]";
    static const char kText[] =
        "[\r\n\tj<%sFullName>\r\n<%sAddress>[e,\r\n[m~Phone~]: ,[m<%sPhone>]][e,\r\n[m~Fax~]: ,[m<%sFax>]][e,"
        "\r\n[m~Email~]: ,[m[u<%sEmail>]]][e,\r\n[m~Web~]: ,[m[u<%sWebsite>]]]]";
    AddLine(label, ExpandedTerms(Filled(kText, prefix, 6)), ExpandedTerms(Filled(kDocument, prefix, 6)));
}

void CRecordDetailsBuilder::AddUserFields()
{
    StartSection();
    auto numbered = [this](const char* field, int count) {
        for (int i = 1; i <= count; ++i) {
            const CString name = CString(field) + IntText(i);
            AddField("<" + name + ",name>", name);
        }
    };
    numbered("User", 5);
    AddField("~UserDefined~ ~Attributes~", "UserAttributes");
    numbered("UserDate", 5);
    numbered("UserCurrency", 5);
    numbered("UserCount", 5);
}

void CRecordDetailsBuilder::AddNotes()
{
    AddMultilineField("~Notes~", "Notes");
}

void CRecordDetailsBuilder::AddAdminFields()
{
    AddField("~Source~", "Source");
    static const char kCreated[] = "<DateCreated>[e, ,[m<TimeCreated>]]";
    AddLine("~Date~ ~Record~ ~Created~", kCreated, kCreated);
    static const char kUpdated[] = "<DateUpdated>[e, ,[m<TimeUpdated>]]";
    AddLine("~LastUpdated~", kUpdated, kUpdated);
    AddMultilineField("~History~", "History");
}

void CRecordDetailsBuilder::Append(const CRecordDetailsBuilder& other)
{
    const int shift = GetLineCount();
    m_strDocumentText += other.m_strDocumentText;
    m_labels.insert(m_labels.end(), other.m_labels.begin(), other.m_labels.end());
    m_textMarkups.insert(m_textMarkups.end(), other.m_textMarkups.begin(), other.m_textMarkups.end());
    for (int position : other.m_sectionPositions)
        m_sectionPositions.push_back(position + shift);
}

int CRecordDetailsBuilder::LongestLabelLength() const
{
    int longest = 0;
    for (const CString& label : m_labels)
        longest = std::max(longest, label.GetLength());
    return longest;
}

CString CRecordDetailsBuilder::GetText(int kind) const
{
    if (kind == kDocumentForm)
        return "{T" + IntText(LongestLabelLength() + 10) + "}" + m_strDocumentText;
    if (kind == kTextForm)
        return TextFormText();
    return CString();
}

CString CRecordDetailsBuilder::TextFormText() const
{
    const int n = LongestLabelLength();
    const CString column = IntText(n + 1);
    CString text;
    std::size_t section = 0;
    // A section started before any line is a blank line at the top, as in the document text.
    for (; section < m_sectionPositions.size() && m_sectionPositions[section] < 0; ++section)
        text += "\r\n";
    for (int i = 0; i < GetLineCount(); ++i) {
        text += Fill("[e,[m[%sr%s:]] %%\r\n,[m%s]]",
                     {column.GetString(), m_labels[std::size_t(i)].GetString(),
                      m_textMarkups[std::size_t(i)].GetString()});
        // Two sections started one after the other give two blank lines, as they do in the
        // document text.
        for (; section < m_sectionPositions.size() && m_sectionPositions[section] <= i; ++section)
            text += "\r\n";
    }
    text.Replace("\t", CString(' ', n + 2));
    return text;
}
