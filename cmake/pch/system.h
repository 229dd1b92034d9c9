// Headers nearly every source file of the program includes, compiled once per build and
// taken by every library below app/ (the standard library and the lowest platform headers,
// which every folder may use). Nothing here may bring in Qt: Qt belongs to platform/*.cpp.
// A file still includes what it uses; this only saves parsing the same headers 800 times.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
