// The store tests' preference readers of the value types, built into this executable too.
#include "tests/store/kind_value_readers.cpp"
