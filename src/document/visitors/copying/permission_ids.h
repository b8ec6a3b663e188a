// document/visitors/copying/permission_ids.h: gives the ranges of permission that a copy brings ids of their own.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ooxml/tree/element.h"

namespace zo {

/// One for each insertion. A range of permission (`w:permStart`, `w:permEnd`) is known by an id that its start and
/// its end share and that no other range of the document has: a copied range whose id the document gives takes a new
/// one, the same at both its ends, in whichever block of the insertion each stands.
class CIdsPermissions {
public:
    /// The copy must know its package. One that stands in it already gives its ranges new ids, as its original's, or
    /// its own, stand there.
    void Ajuste(CElementOOXML& copie);

private:
    std::string NouvelId(std::string_view id);

    /// Those of the document, and those given, as numbers where they are: "05" is taken with "5".
    std::set<std::string, std::less<>> m_pris;
    /// By the id of the source, as a number where it is one.
    std::map<std::string, std::string, std::less<>> m_donnes;
    bool m_bLu = false;
    uint64_t m_nCandidat = 0;
};

}  // namespace zo
