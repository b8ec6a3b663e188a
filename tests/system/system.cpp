// tests/system/system.cpp: loading the library once, and running zohost.
#include "tests/system/system.h"

namespace zo::host {

const Library& library() {
    static const Library loaded;
    return loaded;
}

Outcome zohost(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), Library::beside("zohost"));
    return runProgram(arguments);
}

}  // namespace zo::host
