// What the program installs before its application object starts: the hooks through
// which the lower layers reach the higher ones, and the record types. The program's
// main() and the start-up benchmark's probe both start this way.
#pragma once

void InstallProgramServices();
