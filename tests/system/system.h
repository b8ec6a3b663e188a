// tests/system/system.h: the real library and the real zohost, as every system test reaches them.
#pragma once

#include <gmock/gmock.h>

#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "tests/support/programs.h"

namespace zo::host {

/// Loaded on first use, and shared by all the tests.
const Library& library();

using test::Outcome;
using test::runProgram;

Outcome zohost(std::vector<std::string> arguments);

}  // namespace zo::host
