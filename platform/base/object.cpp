/*
 * Answers type questions by following class records from an object's own up to CObject, whose null
 * base link ends the walk, and finds classes by name in one shared map.
 */
#include "platform/base/object.h"

#include <cstring>
#include <map>
#include <string>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace {
std::map<std::string, const CRuntimeClass*>& ClassRegistry()
{
    // Built on first use, since registrars in other source files may run before this file's
    // statics are initialised.
    static std::map<std::string, const CRuntimeClass*> registry;
    return registry;
}
} // namespace

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts at the class itself, so a class counts as its own kind; records match by address, not
    // name.
    for (const CRuntimeClass* c = this; c; c = c->GetBaseClass())
        if (c == base)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    auto& reg = ClassRegistry();
    auto it = reg.find(className);
    return it == reg.end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    // A later class with the same name replaces the earlier entry.
    if (cls && cls->m_lpszClassName)
        ClassRegistry()[cls->m_lpszClassName] = cls;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
