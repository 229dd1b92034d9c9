#include "values/terms_service.h"

#include "core/process/services.h"
#include "values/text/char_case.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

CNamedStringMap& TermDictionary()
{
    static CNamedStringMap dictionary;
    static const bool prepared = [] {
        dictionary.InitHashTable(kTermDictionaryBuckets);
        return true;
    }();
    (void)prepared;
    return dictionary;
}

namespace {

const char* TitleCaseSeparators()
{
    static const char separators[] = " ;.:\n\r\t-";
    return separators;
}

// Every character after the first lower-cased, the first left alone.
CString LowerAfterFirst(const char* text)
{
    CString result(text);
    for (int i = 1; i < result.GetLength(); ++i)
        result.SetAt(i, VlToLower(result[i]));
    return result;
}

bool HasUpperAfterFirst(const char* name)
{
    for (const char* p = name + 1; *p; ++p) {
        if (VlIsUpper(*p))
            return true;
    }
    return false;
}

// The expander proper. The output is built up in a std::string and handed to the caller's
// sink at the end; nextArgument gives the "@" arguments.
template <typename NextArgument>
std::string ExpandInto(const char* text, const CMapStringToString* map, const CMapStringToString* fallbackMap, char open,
                       char close, NextArgument nextArgument)
{
    const CMapStringToString& search = map ? *map : TermDictionary();
    std::string output;
    std::string name;
    output.reserve(std::strlen(text) + 16);
    bool inside = false;
    int comma = -1;
    for (const char* p = text; *p; ++p) {
        char ch = *p;
        if (!inside) {
            if (ch == open) {
                inside = true;
                name.clear();
                comma = -1;
            } else {
                output += ch;
            }
            continue;
        }
        if (ch != close) {
            if (ch == ',')
                comma = static_cast<int>(name.size());
            name += ch;
            continue;
        }
        inside = false;
        int line = -1;
        if (comma >= 0) {
            line = std::atoi(name.c_str() + comma + 1);
            name.resize(static_cast<std::size_t>(comma));
        }
        if (name == "@") {
            const char* argument = nextArgument();
            name = argument ? argument : "";
        }
        CString termText;
        bool found = search.Lookup(name.c_str(), termText) != FALSE;
        if (!found && fallbackMap)
            found = fallbackMap->Lookup(name.c_str(), termText) != FALSE;
        if (!found) {
            output += name;
        } else if (line == -1) {
            output.append(termText.GetString(), static_cast<std::size_t>(termText.GetLength()));
        } else {
            CString part;
            if (ExtractSubString(part, termText, line, '\n'))
                output.append(part.GetString(), static_cast<std::size_t>(part.GetLength()));
            else
                output += name;
        }
    }
    // An unclosed placeholder is dropped with everything after its delimiter.
    return output;
}

} // namespace

BOOL ExtractSubString(CString& result, const char* text, int index, char separator)
{
    result.Empty();
    if (!text || index < 0)
        return FALSE;
    const char* p = text;
    for (int i = 0; i < index; ++i) {
        const char* next = std::strchr(p, separator);
        if (!next || separator == 0)
            return FALSE;
        p = next + 1;
    }
    const char* end = std::strchr(p, separator);
    result = end ? CString(p, static_cast<int>(end - p)) : CString(p);
    return TRUE;
}

CString TitleCaseWords(const char* text)
{
    CString result;
    if (!text)
        return result;
    const char* separators = TitleCaseSeparators();
    bool wordStart = true;
    for (const char* p = text; *p; ++p) {
        result += wordStart ? VlToUpper(*p) : VlToLower(*p);
        wordStart = std::strchr(separators, *p) != nullptr;
    }
    return result;
}

void RegisterTerm(const char* name, const char* text, int withVariants)
{
    if (!name || !*name || !text)
        return;
    CNamedStringMap& dictionary = TermDictionary();
    dictionary.SetAt(name, text);
    if (!withVariants || !VlIsLetter(name[0]))
        return;
    if (VlIsLower(name[0])) {
        CString variantName(name);
        variantName.SetAt(0, VlToUpper(name[0]));
        dictionary.SetAt(variantName, TitleCaseWords(text));
        return;
    }
    dictionary.SetAt(VlLowerText(name), VlLowerText(text));
    if (HasUpperAfterFirst(name))
        dictionary.SetAt(LowerAfterFirst(name), LowerAfterFirst(text));
}

const char* ExpandTermsV(const char* text, CString& out, const CMapStringToString* map,
                         const CMapStringToString* fallbackMap, int open, int close, va_list args)
{
    if (!text) {
        out.Empty();
        return nullptr;
    }
    if (open == 0 || !std::strchr(text, open)) {
        out = text;
        return out.GetString();
    }
    va_list copy;
    va_copy(copy, args);
    // A null argument ends the list: "@" placeholders after it (a stored text may hold
    // any number of them) read nothing more from the caller's arguments.
    bool ended = false;
    std::string expanded = ExpandInto(text, map, fallbackMap, static_cast<char>(open), static_cast<char>(close),
                                      [&copy, &ended]() -> const char* {
                                          if (ended)
                                              return nullptr;
                                          const char* argument = va_arg(copy, const char*);
                                          ended = argument == nullptr;
                                          return argument;
                                      });
    va_end(copy);
    out = CString(std::string_view(expanded));
    return out.GetString();
}

const char* ExpandTerms(const char* text, CString& out, const CMapStringToString* map,
                        const CMapStringToString* fallbackMap, int open, int close, ...)
{
    va_list args;
    va_start(args, close);
    const char* result = ExpandTermsV(text, out, map, fallbackMap, open, close, args);
    va_end(args);
    return result;
}

const char* ExpandTermsToBuffer(const char* text, CTextBuffer& out, const CMapStringToString* map,
                                const CMapStringToString* fallbackMap, int open, int close, ...)
{
    if (!text) {
        out.Assign("");
        return nullptr;
    }
    CString expanded;
    va_list args;
    va_start(args, close);
    ExpandTermsV(text, expanded, map, fallbackMap, open, close, args);
    va_end(args);
    out.AssignString(expanded);
    return out.GetText();
}

CString ExpandedTerms(const char* text)
{
    // The text may come from data (a configuration file, a record): its "~@~" placeholders
    // must find the end of the arguments, never read arguments that were not passed.
    CString out;
    ExpandTerms(text, out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return out;
}

bool LookupTerm(const char* name, CString& text) { return name && TermDictionary().Lookup(name, text); }

void ClearTerms() { TermDictionary().RemoveAll(); }

namespace {

const char* ExpandForCore(const char* text, CString& result, const CMapStringToString* terms,
                          const CMapStringToString* fallback, char open, char close, va_list args)
{
    return ExpandTermsV(text, result, terms, fallback, static_cast<unsigned char>(open),
                        static_cast<unsigned char>(close), args);
}

} // namespace

void InstallTermsService() { vl::services::SetExpandTermsHook(ExpandForCore); }
