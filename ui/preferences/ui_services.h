// What the UI framework offers the layers below it through their service hooks: the
// preferences core reads, and term expansion of menu texts set by command updates.
#pragma once

// Called once at start-up, before settings are loaded.
void InstallUiServices();
