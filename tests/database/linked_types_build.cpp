// The store tests' linked record types (contacts, animals, visits), built into this
// executable too.
#include "tests/store/support/linked_types.cpp"
