// Process entry: starts the GUI engine and runs the program until it quits.
#pragma once

int VlRunApplication(int argc, char** argv);

// Starts the GUI engine without running a loop (tests and command-line tools);
// safe to call more than once.
void VlEnsureGuiEngine();
