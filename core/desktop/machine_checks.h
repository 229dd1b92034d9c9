// The figures the program adapts to: the Windows level, the physical memory and a
// performance tier, each worked out once per process.
#pragma once

#include "platform/base/types.h"

// 0 unsupported, 1 to 7 by Windows version; the "winver=" switch may replace it.
extern int g_nWindowsLevel;
extern int g_nPhysicalMemoryMB; // 0: not yet worked out
extern int g_nPerformanceTier;  // -1: not yet worked out

void CheckWindowsVersion();
void ExitIfUnsupportedWindows();
int GetPhysicalMemoryMB();
int IsSlowMachine();
int GetPerformanceTier();
// The text limit of large edit controls.
int GetMaxEditTextLength();

// The rules behind the figures, for a given machine.
int PhysicalMemoryMBFromBytes(unsigned long long totalBytes);
int PerformanceTierFor(int memoryMB, int slowMachine);
