#include "values/terms_service.h"

#include "core/platform/services.h"
#include "platform/containers.h"

#include <cstdarg>

namespace {
CMapStringToString& Dictionary()
{
    static CMapStringToString terms;
    return terms;
}

struct Maps {
    const CMapStringToString* terms;
    const CMapStringToString* fallback;
};

bool LookUp(void* context, const char* name, CString& value)
{
    const Maps* maps = static_cast<const Maps*>(context);
    const CMapStringToString& first = maps->terms ? *maps->terms : Dictionary();
    if (first.Lookup(name, value))
        return true;
    return maps->fallback && maps->fallback->Lookup(name, value);
}

const char* ExpandThroughDictionary(const char* text, CString& result, const CMapStringToString* terms,
                                    const CMapStringToString* fallback, char open, char close, va_list args)
{
    Maps maps = {terms, fallback};
    return vl::services::ExpandPlaceholders(text, result, LookUp, &maps, open, close, args);
}
} // namespace

void RegisterTerm(const char* name, const char* value)
{
    if (name && *name)
        Dictionary().SetAt(name, value ? value : "");
}

bool LookupTerm(const char* name, CString& value) { return name && Dictionary().Lookup(name, value); }

void ClearTerms() { Dictionary().RemoveAll(); }

const char* ExpandTerms(const char* text, CString& result, const CMapStringToString* terms,
                        const CMapStringToString* fallback, char open, char close, ...)
{
    va_list args;
    va_start(args, close);
    const char* expanded = ExpandThroughDictionary(text, result, terms, fallback, open, close, args);
    va_end(args);
    return expanded;
}

void InstallTermsService() { vl::services::SetExpandTermsHook(ExpandThroughDictionary); }
