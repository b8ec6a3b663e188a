// tests/support/main.cpp: every test runs with the stand-in's real services.
#include <gmock/gmock.h>

#include "host/services/services.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    zo::host::services();
    return RUN_ALL_TESTS();
}
