// Headers nearly every test file includes, compiled once and taken by every test program:
// the system libraries' set, the standard headers the tests read and write files with, and
// GoogleTest with GoogleMock.
#pragma once

#include "cmake/pch/system.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
