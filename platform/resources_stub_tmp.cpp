#include "platform/cstring.h"
// Replaced by the resource layer.
bool VlLookupStringResource(UINT, std::string&) { return false; }
