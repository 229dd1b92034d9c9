/*
 * Keeps one set of genetics hooks in a function-local static, so it exists, all null, from its
 * first use.
 */
#include "lookups/lookupdb/breed_genetics.h"

namespace {

BreedGeneticsHooks& Hooks()
{
    static BreedGeneticsHooks hooks;
    return hooks;
}

} // namespace

BreedGeneticsHooks SetBreedGeneticsHooks(const BreedGeneticsHooks& hooks)
{
    const BreedGeneticsHooks before = Hooks();
    Hooks() = hooks;
    return before;
}

const BreedGeneticsHooks& GetBreedGeneticsHooks()
{
    return Hooks();
}
