/*
 * Keeps one process-wide set of optional callbacks and calls each when its event is reported.
 */
#include "shell/genetics_services.h"

namespace {

GeneticsLifeHooks& Hooks()
{
    static GeneticsLifeHooks hooks;
    return hooks;
}

} // namespace

GeneticsLifeHooks SetGeneticsLifeHooks(const GeneticsLifeHooks& hooks)
{
    // Copied before the overwrite, so a caller can reinstate it later.
    const GeneticsLifeHooks before = Hooks();
    Hooks() = hooks;
    return before;
}

void NotifyGeneticsDatabaseStarted()
{
    if (Hooks().databaseStarted)
        Hooks().databaseStarted();
}

void NotifyGeneticsProgramEnding()
{
    if (Hooks().programEnding)
        Hooks().programEnding();
}
