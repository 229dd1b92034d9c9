// The platform's own sentence for each of its error codes (platform/base/errors.h), as the
// system's error messages read: one sentence ending in a full stop.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Empty for a code the platform has no text for.
CString VlSystemErrorText(DWORD code);
