// host/vm/exported.h: marks a function that the library looks up by name in the executable.
#pragma once

#define ZO_EXPORT extern "C" [[gnu::visibility("default")]]
