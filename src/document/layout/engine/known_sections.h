// document/layout/engine/known_sections.h: tells whether the sections of a body are still those of the last layout.
#pragma once

#include <vector>

#include "runtime/handle.h"

namespace zo {

class CElementW_body;
class CElementW_sectPr;

/// Holds each section by handle, not by address: a section that is gone, and another made where it stood, is a change.
class CSectionsConnues {
public:
    /// The sections of `corps`, in order, become the known ones; true when they are not those known until now.
    bool bRemplace(const CElementW_body& corps);

private:
    std::vector<Poignee<const CElementW_sectPr>> m_sections;
};

}  // namespace zo
