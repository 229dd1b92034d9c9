// Where the small-object pools' slabs come from (see core/containers/slab_pool.h): every
// pool's slabs are cut from chunks of 4 MiB taken from the system in large pages. A fresh
// slab taken one small page at a time is a fault at each first write into a page, and on a
// virtual machine the faults cost more than making the objects in them; a chunk comes in
// two large pages. A slab that goes back gives its pages back to the system at once (they
// read as zero when it is taken again) and is taken again before the untouched slabs of a
// new chunk; a chunk none of whose slabs is in use goes back whole. (Small pages made
// present a slab at a time, in one call each, were measured too: they saved little of
// what the faults cost, where the large pages saved most of it.)
#pragma once

#include <cstddef>

// The chunks the slabs of all the pools are cut from, held now.
std::size_t GetSmallObjectChunkCount();
