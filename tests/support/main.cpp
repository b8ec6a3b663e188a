// tests/support/main.cpp: every test runs with the stand-in's real services and its VM.
#include <gmock/gmock.h>

#include "host/vm/machine.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    zo::host::machine();
    return RUN_ALL_TESTS();
}
