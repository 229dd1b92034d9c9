// A message shown once in an information box right after a dialog or sheet has opened,
// over the window itself: the window posts itself ID_SHOW_PENDING_MESSAGE at the end of its
// initialisation and shows the box when the command arrives from the queue. The message,
// its prompt key and the caption live in CDialogExtras (ui/windows/my_dialog.h), shared by the
// dialog and property sheet bases.
#pragma once

#include "platform/base/types.h"

constexpr UINT ID_SHOW_PENDING_MESSAGE = 39903;
