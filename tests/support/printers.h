// tests/support/printers.h: makes failed expectations show the module's strings as text. Every test includes it.
#pragma once

#include <iosfwd>

namespace zo {

class CChaineW;
class CXString;
class CXStringA;

void PrintTo(const CChaineW& text, std::ostream* out);
void PrintTo(const CXString& text, std::ostream* out);
void PrintTo(const CXStringA& text, std::ostream* out);

}  // namespace zo
