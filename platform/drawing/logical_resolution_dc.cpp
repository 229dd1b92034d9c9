/*
 * Registers the run-time class information that dynamic type tests rely on.
 */
#include "platform/drawing/logical_resolution_dc.h"

IMPLEMENT_DYNAMIC(CLogicalResolutionDC, CDC)
