// tests/probes/scripted_host.cpp: a host module whose only entry point forwards to whatever the test installs.
#include "abi/exports.h"

#pragma GCC visibility push(default)
extern "C" {

zo::ExecutionHote* script = nullptr;

intptr_t Execution(zo::EMessageExecution message, zo::EServiceHote service) {
    return script(message, service);
}
}
#pragma GCC visibility pop
