// ooxml/wordml/tables/table_borders.cpp: the table of the borders of a table or of a cell.
#include "ooxml/wordml/tables/table_borders.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

using enum ECoteBordure;

// Ties each border element name to the member that holds it and to its side, then answers lookups
// by side and fills gaps from a second set of borders. Start and left, like end and right, have
// members of their own, so a file that gives both keeps both, and the choice between them waits
// until a side is asked for.
constexpr STEnfant kEnfantsBordures[] = {
    Emplacement<&CBorduresTableau::haut, Haut>("w:top"),
    Emplacement<&CBorduresTableau::debut, Debut>("w:start"),
    Emplacement<&CBorduresTableau::gauche, Gauche>("w:left"),
    Emplacement<&CBorduresTableau::bas, Bas>("w:bottom"),
    Emplacement<&CBorduresTableau::fin, Fin>("w:end"),
    Emplacement<&CBorduresTableau::droite, Droite>("w:right"),
    Emplacement<&CBorduresTableau::interieurHorizontal, InterieurH>("w:insideH"),
    Emplacement<&CBorduresTableau::interieurVertical, InterieurV>("w:insideV"),
    Emplacement<&CBorduresTableau::diagonaleDescendante, DiagonaleDescendante>("w:tl2br"),
    Emplacement<&CBorduresTableau::diagonaleMontante, DiagonaleMontante>("w:tr2bl"),
};

}  // namespace

// One schema serves tables and cells alike, so it accepts diagonals for both, and the filter by
// element type is left to vAjouteEnfant.
const STSchema CBorduresTableau::kSchema{
    .enfants = kEnfantsBordures, .bRejetteInconnus = true, .bRejetteAttributsInconnus = true, .bGardeBranches = true};

void CBorduresTableau::vAjouteEnfant(ElementPossede enfant) {
    // Null for a cell's borders, and for a child that is not a border, so both go straight to the
    // base class.
    const auto* bordure =
        nGetTypeElement() == ETypeElement::W_tblBorders ? enfant->pclEn<CElementW_Bordure>() : nullptr;
    if (bordure && (bordure->cote == DiagonaleDescendante || bordure->cote == DiagonaleMontante)) return;
    CElementDecrit::vAjouteEnfant(std::move(enfant));
}

CElementW_Bordure* CBorduresTableau::pclGetBordure(ECoteBordure cote) const {
    switch (cote) {
        case Haut: return haut.get();
        case Bas: return bas.get();
        // With both present, left wins; with only w:start read, a request for Gauche answers that
        // one.
        case Gauche: return (gauche ? gauche : debut).get();
        case Droite: return (droite ? droite : fin).get();
        case InterieurH: return interieurHorizontal.get();
        case InterieurV: return interieurVertical.get();
        case DiagonaleDescendante: return diagonaleDescendante.get();
        case DiagonaleMontante: return diagonaleMontante.get();
        default: return nullptr;
    }
}

void CBorduresTableau::PrendManquantes(CBorduresTableau& seconde) {
    using B = CBorduresTableau;
    // A border member added to the class must be listed here too, or merging would pass it over.
    for (CEnfant<CElementW_Bordure> B::*cote :
         {&B::haut, &B::debut, &B::gauche, &B::bas, &B::fin, &B::droite, &B::interieurHorizontal, &B::interieurVertical,
          &B::diagonaleDescendante, &B::diagonaleMontante}) {
        PrendSiAbsent(*this, this->*cote, seconde, seconde.*cote);
    }
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
