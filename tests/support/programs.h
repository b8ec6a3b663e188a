// tests/support/programs.h: runs another program, and keeps what it says.
#pragma once

#include <string>
#include <vector>

namespace zo::test {

struct Outcome {
    int status;  ///< -1 when a signal ended the program.
    std::string out, err;
};

/// Runs a program, found on the path, to its end.
Outcome runProgram(const std::vector<std::string>& words);

}  // namespace zo::test
