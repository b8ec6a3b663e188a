// tests/ooxml/support/story_fixture.h: a document whose body is given, and shown, in a short notation.
//
// The notation is WordprocessingML without its `w:` prefix, in which `{text}` stands for a run of plain text.
#pragma once

#include "ooxml/wordml/body/body.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {

std::string fromShort(std::string_view notation);
std::string toShort(std::string xml);

/// The events of a walk, separated by spaces: "( ab )" for a paragraph, with "#" before each section.
std::string eventsOf(CElementOOXML& element);
/// The positions that a walk of the element counts.
uint32_t walkedLength(CElementOOXML& element);

class Story {
public:
    /// A final `<sectPr/>` is supplied, and is not shown while it is empty.
    explicit Story(std::string_view notation, const std::function<void(Docx&)>& complete = nullptr);

    /// A view of a package that is open already.
    explicit Story(Ref<CPaquetDocx> package) : package_(std::move(package)) {}

    CPaquetDocx& package() const { return *package_; }
    CElementW_body& body() const;
    std::string shown() const;

    /// The `n`-th element of a class, in document order. Throws when there is none.
    template <class T>
    T& nth(size_t n = 0) const {
        for (CElementOOXML* element : elements()) {
            if (T* found = element->pclEn<T>(); found && n-- == 0) return *found;
        }
        throw std::out_of_range("no such element");
    }

private:
    std::vector<CElementOOXML*> elements() const;

    Ref<CPaquetDocx> package_;
};

}  // namespace zo::test
