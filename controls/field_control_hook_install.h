// The field controls behind the exchange hooks of the UI layer (ui/dialogs/field_control_hook_table.h):
// once installed, dialogs below this layer get folder and file browse buttons, colour
// buttons, item combo boxes in the dialog font and word-list edits where they ask for them.
// The application installs them at start-up.
//
// A hook binds an object of its own to the dialog's window the first time it is asked and
// finds it again on later exchanges; the object goes with its window. A chooser button is
// the window after its edit: a self-drawn button there is taken as it is, otherwise the
// edit gives up room at its right end to a new one of its height.
#pragma once

// Fills the hook table with the field controls' operations, and gives the text styles of the
// values layer the palette's colour words and the preferred default text colour.
void InstallFieldControlHooks();
