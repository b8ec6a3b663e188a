// tests/system/system.h: the real library and the real zohost, as every system test reaches them.
#pragma once

#include <gmock/gmock.h>

#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"

namespace zo::host {

/// Loaded on first use, and shared by all the tests.
const Library& library();

struct Outcome {
    int status;  ///< -1 when a signal ended the program.
    std::string out, err;
};

/// Runs a program, found on the path, to its end.
Outcome runProgram(const std::vector<std::string>& words);
Outcome zohost(std::vector<std::string> arguments);

}  // namespace zo::host
