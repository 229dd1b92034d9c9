// The entry flags that travel from a record list's commands to the record type's entry
// window and its pages; one definition, so that a file may see both ends.
#pragma once

#include "platform/base/types.h"

constexpr DWORD ENTRY_ADVANCED = 0x1000000;
constexpr DWORD ENTRY_QUICK = 0x4000000;
constexpr DWORD ENTRY_NOTES = 0x8000000;
constexpr DWORD ENTRY_USER_FIELDS = 0x10000000;
