// ooxml/wordml/properties/paragraph_borders.cpp: the sides of w:pBdr.
#include "ooxml/wordml/properties/paragraph_borders.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

// Ties the six children of w:pBdr to the fields that hold them, in the sequence that the standard
// gives them, and gives access to a side by its name. A merge fills the sides that are missing
// from a second set.
constexpr STEnfant kEnfants[] = {
    Emplacement<&CElementW_pBdr::haut, ECoteBordure::Haut>("w:top"),
    Emplacement<&CElementW_pBdr::gauche, ECoteBordure::Gauche>("w:left"),
    Emplacement<&CElementW_pBdr::bas, ECoteBordure::Bas>("w:bottom"),
    Emplacement<&CElementW_pBdr::droite, ECoteBordure::Droite>("w:right"),
    Emplacement<&CElementW_pBdr::entre, ECoteBordure::Entre>("w:between"),
    Emplacement<&CElementW_pBdr::barre, ECoteBordure::Barre>("w:bar"),
};

}  // namespace

const STSchema CElementW_pBdr::kSchema{
    .enfants = kEnfants, .bRejetteInconnus = true, .bRejetteAttributsInconnus = true, .bGardeBranches = true};

// Returns the slot and not the border, so a side that is allowed but has no border still gives a
// pointer. The inner, diagonal, start and end sides give null.
CEnfant<CElementW_Bordure>* CElementW_pBdr::pclGetCote(ECoteBordure cote) {
    switch (cote) {
        case ECoteBordure::Haut: return &haut;
        case ECoteBordure::Gauche: return &gauche;
        case ECoteBordure::Bas: return &bas;
        case ECoteBordure::Droite: return &droite;
        case ECoteBordure::Entre: return &entre;
        case ECoteBordure::Barre: return &barre;
        default: return nullptr;
    }
}

void CElementW_pBdr::PrendManquantes(CElementW_pBdr& seconde) {
    for (CEnfant<CElementW_Bordure> CElementW_pBdr::*cote :
         {&CElementW_pBdr::haut, &CElementW_pBdr::gauche, &CElementW_pBdr::bas, &CElementW_pBdr::droite,
          &CElementW_pBdr::entre, &CElementW_pBdr::barre}) {
        // A side goes over whole: one that is present keeps its own width and colour.
        PrendSiAbsent(*this, this->*cote, seconde, seconde.*cote);
    }
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
