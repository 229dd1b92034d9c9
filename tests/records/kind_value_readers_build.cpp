// The store tests' preference readers of the value types, built into this executable too.
#include "tests/store/support/kind_value_readers.cpp"
