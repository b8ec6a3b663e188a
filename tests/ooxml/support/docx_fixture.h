// tests/ooxml/support/docx_fixture.h: builds small DOCX files, and takes saved ones apart.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ooxml/package/package.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {

/// A file whose parts declare the usual prefixes: `Docx("<w:p/>").with(ETypeElement::PartieStyles, "...").open()`.
class Docx {
public:
    /// The content of `w:body`, and what the document holds ahead of it (its background).
    explicit Docx(std::string_view body = "<w:p/>", std::string_view ahead = "");

    /// Adds a part of a known kind, from the content of its root. Its relationship has the id `id`.
    Docx& with(ETypeElement kind, std::string_view content, std::string_view id = "");
    /// Adds or replaces an entry; with a content type, gives it an Override.
    Docx& entry(const std::string& name, std::string_view bytes, std::string_view contentType = "");
    /// `source` is an entry's name, or empty for the package. `type` is the last word of the relationship type.
    Docx& relate(const std::string& source, std::string_view type, std::string_view target, std::string_view id = "",
                 bool external = false);

    CXBuffer bytes() const;
    /// Throws when the package refuses the file.
    Ref<CPaquetDocx> open() const;

private:
    std::map<std::string, std::string> entries_;
    std::map<std::string, std::string> relationships_;
    std::string overrides_;
    int count_ = 0;
};

/// The entries of a saved package.
struct Saved {
    explicit Saved(CPaquetDocx& package);
    explicit Saved(const CXBuffer& zip);

    const std::string& operator[](const std::string& name) const { return entries.at(name); }
    Ref<CPaquetDocx> reopen() const;

    CXBuffer bytes;
    std::vector<std::string> names;  ///< In the archive's order.
    std::map<std::string, std::string> entries;
};

Ref<CPaquetDocx> newPackage();
CXBuffer zipOf(const std::map<std::string, std::string>& entries);

}  // namespace zo::test
