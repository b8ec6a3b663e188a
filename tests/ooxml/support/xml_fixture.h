// tests/ooxml/support/xml_fixture.h: reads one element from a scrap of XML, and writes elements back as text.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "ooxml/tree/part.h"

namespace zo::test {

/// ` xmlns:w="..."` and so on, for every known namespace under its usual prefix.
std::string allDeclarations();

/// The XML of an element, with the usual prefixes and without their declarations.
std::string xmlOf(const CElementOOXML& element);

/// The first element of that local name below `root`, whether in a list or a field, branches of alternate content
/// included; null when there is none.
CElementOOXML* findNamed(const CElementOOXML& root, std::string_view name);

/// Reads `xml` into a part of its own, whose children `make` makes. The usual prefixes are declared, and
/// `rootAttributes` too, on the part's root.
Ref<CPartieOOXML> readScrap(std::string_view xml, std::function<ElementPossede()> make,
                            std::string_view rootAttributes = {});

/// An element read as a `T`, made from `arguments`: `Parsed<CElementW_pgSz> size(R"(<w:pgSz w:w="1"/>)");`
template <class T>
class Parsed {
public:
    template <class... Arguments>
    explicit Parsed(std::string_view xml, Arguments... arguments)
        : part_(readScrap(xml, [=] { return std::make_unique<T>(arguments...); })) {}

    T& operator*() const { return *part_->Enfants().front()->pclEn<T>(); }
    T* operator->() const { return &**this; }
    CPartieOOXML& part() const { return *part_; }

    std::string xml() const { return xmlOf(**this); }
    std::string xmlOfClone() const { return xmlOf(*(*this)->pclClone(part_.get())); }

private:
    Ref<CPartieOOXML> part_;
};

/// What `xml` becomes when it is read as a `T` and written. Checks that a clone writes the same.
template <class T, class... Arguments>
std::string rewritten(std::string_view xml, Arguments... arguments) {
    const Parsed<T> parsed(xml, arguments...);
    EXPECT_EQ(parsed.xmlOfClone(), parsed.xml()) << "the clone differs";
    return parsed.xml();
}

}  // namespace zo::test
