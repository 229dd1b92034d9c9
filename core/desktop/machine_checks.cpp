#include "core/desktop/machine_checks.h"

#include <fstream>
#include <sstream>
#include <string>

int g_nWindowsLevel = 0;
int g_nPhysicalMemoryMB = 0;
int g_nPerformanceTier = -1;

void CheckWindowsVersion()
{
    // The levels tell Windows versions apart by what their system could do; every Linux
    // desktop this program runs on offers all of it, so it counts as the highest level
    // and no version is refused.
    g_nWindowsLevel = 7;
}

void ExitIfUnsupportedWindows()
{
    // No Linux version is unsupported: there is nothing to refuse here.
}

namespace {
// Total memory in bytes from the kernel's table; 0 when it cannot be read.
unsigned long long ReadTotalMemoryBytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemTotal:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(9));
        unsigned long long kilobytes = 0;
        if (fields >> kilobytes)
            return kilobytes * 1024ull;
        break;
    }
    return 0;
}
} // namespace

int PhysicalMemoryMBFromBytes(unsigned long long totalBytes)
{
    // The memory figure is a 32-bit byte count: 4 GB and more read as all bits set.
    if (totalBytes >= 0xFFFFFFFFull)
        return 4096;
    return static_cast<int>((totalBytes + 1048575ull) / 1048576ull);
}

int GetPhysicalMemoryMB()
{
    if (g_nPhysicalMemoryMB != 0)
        return g_nPhysicalMemoryMB;
    g_nPhysicalMemoryMB = PhysicalMemoryMBFromBytes(ReadTotalMemoryBytes());
    return g_nPhysicalMemoryMB;
}

int IsSlowMachine()
{
    // Linux keeps no slow-machine flag; the answer is the one current Windows gives.
    return 0;
}

int PerformanceTierFor(int memoryMB, int slowMachine)
{
    int tier = 2;
    int ceiling = 4;
    if (slowMachine) {
        tier = 0;
        ceiling = 2;
    }
    if (memoryMB > 512)
        tier = 4;
    else if (memoryMB > 256)
        tier = 3;
    else if (memoryMB < 128) {
        if (memoryMB <= 32)
            tier = 0;
        else if (memoryMB <= 64)
            tier = 1;
    }
    if (tier < 0)
        tier = 0;
    if (tier > 4)
        tier = 4;
    if (tier > ceiling)
        tier = ceiling;
    return tier;
}

int GetPerformanceTier()
{
    if (g_nPerformanceTier < 0)
        g_nPerformanceTier = PerformanceTierFor(GetPhysicalMemoryMB(), IsSlowMachine());
    return g_nPerformanceTier;
}

int GetMaxEditTextLength() { return g_nWindowsLevel < 5 ? 65535 : 4194304; }
