// What the UI framework offers the layers below it through their service hooks: the
// preferences core reads (among them how file times are worded), the owner-drawn menus'
// icons and the dialog margins. The texts' terms are the terminology hooks' business
// (values), not this one's.
#pragma once

// Called once at start-up, before settings are loaded.
void InstallUiServices();
