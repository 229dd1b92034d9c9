// The eighteen data sources by index: a new source of the class that serves an index.
#pragma once

#include "merge/merge_source.h"
#include "merge/sources/ask_sources.h"
#include "merge/sources/custom_sources.h"
#include "merge/sources/field_sources.h"

#include <memory>

// Null for an index outside 0..17.
std::unique_ptr<CMergeDataSourceBase> CreateMergeDataSource(int index);
