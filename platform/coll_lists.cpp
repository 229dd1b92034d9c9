/*
 * Defines the lists' run-time class data; only the string list is serialisable.
 */
#include "platform/coll_lists.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
