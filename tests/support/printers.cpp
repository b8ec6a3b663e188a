// tests/support/printers.cpp: the module's strings, as GoogleTest prints UTF-8.
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include "runtime/text/host_string.h"
#include "runtime/text/wide_string.h"

namespace zo {

// Hands each string type to GoogleTest's own string printer, the wide ones turned into UTF-8
// first, so that failures show quoted, escaped text and not raw bytes.
void PrintTo(const CChaineW& text, std::ostream* out) {
    *out << testing::PrintToString(sVersUTF8(text));
}

void PrintTo(const CXString& text, std::ostream* out) {
    *out << testing::PrintToString(sVersUTF8(text));
}

void PrintTo(const CXStringA& text, std::ostream* out) {
    *out << testing::PrintToString(std::string(text.Vue()));
}

}  // namespace zo
