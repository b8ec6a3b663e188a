// document/formats/definition_usage.h: which styles and lists a document depends on.
#pragma once

#include <set>
#include <string>

namespace zo {

class CPaquetDocx;

using CEnsembleIdentifiants = std::set<std::string, std::less<>>;

// Both look at every story, headers, footers and text boxes included, and at the parts kept as bytes, such as notes.
// The caller holds the lock.

/// Those that paragraphs, runs, tables and lists name, those that apply by default, and "Normal".
CEnsembleIdentifiants StylesUtilises(const CPaquetDocx& paquet);
/// Those that a paragraph or a style names.
std::set<int32_t> NumerotationsUtilisees(const CPaquetDocx& paquet);

}  // namespace zo
