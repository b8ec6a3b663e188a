# Writes OUTPUT, a source file whose function SYMBOL answers the bytes of INPUT.

file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
file(WRITE ${OUTPUT} "#include <cstdint>
#include <span>

namespace zo::ressources {
std::span<const uint8_t> ${SYMBOL}() {
    static const uint8_t kOctets[] = \"${escaped}\";
    return {kOctets, sizeof kOctets - 1};
}
}
")
