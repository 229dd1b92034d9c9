// The genetics configuration's life as the application drives it: it is loaded, quietly
// and only once per run, when the first database is created or opened, and deleted when
// the program ends. The genetics folder, above this one, installs both at start-up.
#pragma once

struct GeneticsLifeHooks {
    void (*databaseStarted)() = nullptr;
    void (*programEnding)() = nullptr;
};
// Returns the hooks in force before.
GeneticsLifeHooks SetGeneticsLifeHooks(const GeneticsLifeHooks& hooks);
// Each does nothing while its hook is not installed.
void NotifyGeneticsDatabaseStarted();
void NotifyGeneticsProgramEnding();
