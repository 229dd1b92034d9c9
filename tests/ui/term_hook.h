// A term dictionary for tests: "~Animal~" is "Vivezud"; other names come out bare.
#pragma once

#include "core/process/services.h"

#include <cstring>

inline const char* VlTestTermsHook(const char* text, CString& result, const CMapStringToString*,
                                   const CMapStringToString*, char open, char close, va_list args)
{
    auto lookup = [](void*, const char* name, CString& value) {
        if (std::strcmp(name, "Animal") != 0)
            return false;
        value = "Vivezud";
        return true;
    };
    return vl::services::ExpandPlaceholders(text, result, lookup, nullptr, open, close, args);
}

// Installs the test dictionary for the life of the object.
struct VlTestTerms {
    vl::services::ExpandTermsHook old = vl::services::SetExpandTermsHook(VlTestTermsHook);
    ~VlTestTerms() { vl::services::SetExpandTermsHook(old); }
};
