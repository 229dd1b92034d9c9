// CObject and run-time class information: a class knows its name, its base, its schema
// number and, when it can be made by name, a factory. Classes declare themselves with
// the DECLARE_/IMPLEMENT_ macro pairs below.
#pragma once

#include "platform/base/types.h"

class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF when the class is not serialisable
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    const CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

    // Classes made by name (dynamic creation) register here when the program starts.
    static const CRuntimeClass* FromName(const char* className);
    static void Register(const CRuntimeClass* cls);
};

// Registers a class for lookup by name during static initialisation.
struct VlClassRegistrar {
    explicit VlClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump() const {}
    virtual BOOL IsSerializable() const;

    BOOL IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(name) (name::GetThisClass())

#define DECLARE_DYNAMIC(name)                                              \
public:                                                                    \
    static const CRuntimeClass class##name;                                \
    static const CRuntimeClass* GetThisClass() { return &class##name; }    \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##name; }

#define DECLARE_DYNCREATE(name) \
    DECLARE_DYNAMIC(name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(name) DECLARE_DYNCREATE(name)

#define VL_IMPLEMENT_RUNTIME(name, base, schema, factory)                                            \
    const CRuntimeClass name::class##name = {#name, static_cast<int>(sizeof(name)), schema, factory, \
                                             &base::GetThisClass};

#define IMPLEMENT_DYNAMIC(name, base) VL_IMPLEMENT_RUNTIME(name, base, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(name, base)                       \
    CObject* name::CreateObject() { return new name; }        \
    VL_IMPLEMENT_RUNTIME(name, base, 0xFFFF, &name::CreateObject) \
    static VlClassRegistrar s_vlRegistrar##name(&name::class##name);

#define IMPLEMENT_SERIAL(name, base, schema)                  \
    CObject* name::CreateObject() { return new name; }        \
    VL_IMPLEMENT_RUNTIME(name, base, schema, &name::CreateObject) \
    static VlClassRegistrar s_vlRegistrar##name(&name::class##name);

template <typename T> inline T* DYNAMIC_DOWNCAST_IMPL(CObject* p, const CRuntimeClass* cls)
{
    return (p && p->IsKindOf(cls)) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(type, p) DYNAMIC_DOWNCAST_IMPL<type>((p), RUNTIME_CLASS(type))
#define STATIC_DOWNCAST(type, p) (static_cast<type*>(p))
