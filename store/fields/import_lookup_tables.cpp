/*
 * Loads each lookup table once and hands out pointers into a shared cache. Those pointers last
 * until ClearImportLookupTables, so a caller must not keep one beyond that call.
 */
#include "store/fields/import_lookup_tables.h"

#include "core/text/string_helpers.h"

#include <memory>
#include <vector>

namespace {

// The names and the tables in the same order, as the import reads them on its one thread.
struct LookupTableCache {
    CStringArray names;
    std::vector<std::unique_ptr<CLookupTable>> tables;
};

LookupTableCache& Cache()
{
    static LookupTableCache cache;
    return cache;
}

} // namespace

CLookupTable* GetImportLookupTable(const char* fileName)
{
    LookupTableCache& cache = Cache();
    const CString name = fileName ? fileName : "";
    const int found = FindString(cache.names, name, TRUE);
    if (found >= 0)
        return cache.tables[std::size_t(found)].get();
    auto table = std::make_unique<CLookupTable>();
    LoadTextTable(*table, name, ',');
    // Name and table are appended together, because the index found in one array is used in the
    // other. The vector may move its unique_ptrs as it grows, but the tables stay put, so earlier
    // pointers hold.
    cache.names.Add(name);
    cache.tables.push_back(std::move(table));
    return cache.tables.back().get();
}

void ClearImportLookupTables()
{
    LookupTableCache& cache = Cache();
    cache.names.RemoveAll();
    cache.tables.clear();
}

int ImportLookupTableCount()
{
    return static_cast<int>(Cache().tables.size());
}
