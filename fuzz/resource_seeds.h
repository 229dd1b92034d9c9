// The program's own resources of one type, as the resource compiler wrote them: the seeds
// of the targets that read resources.
#pragma once

#include "fuzz/fuzz_support.h"

#include "platform/resources/resources.h"

#include <string>

inline void ResourceSeeds(WORD type, const char* prefix, std::vector<FuzzSeed>& seeds)
{
    for (std::size_t i = 0; i < g_vlResourceCount; ++i) {
        const VlResourceEntry& e = g_vlResourceTable[i];
        if (e.typeName || e.typeId != type)
            continue;
        const std::string name = e.name ? std::string(e.name) : std::to_string(e.nameId);
        seeds.push_back({std::string(prefix) + name, FuzzBytes(e.data, e.data + e.size)});
    }
}
