/*
 * Keeps one program-wide copy of the lookup database callbacks, created on first use with null
 * pointers.
 */
#include "shell/lookup_services.h"

namespace {

LookupDatabaseServices& Services()
{
    static LookupDatabaseServices services;
    return services;
}

} // namespace

void SetLookupDatabaseServices(const LookupDatabaseServices& services)
{
    Services() = services;
}

const LookupDatabaseServices& GetLookupDatabaseServices()
{
    return Services();
}
