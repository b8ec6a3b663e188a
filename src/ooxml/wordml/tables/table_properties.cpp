// ooxml/wordml/tables/table_properties.cpp: the tables of `w:tblPr` and of its children.
#include "ooxml/wordml/tables/table_properties.h"

#include "ooxml/tree/schema.h"
#include "ooxml/tree/writer.h"
#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/tables/property_merge.h"
#include "ooxml/wordml/tables/width_forms.h"

namespace zo {
namespace {

// Binds the XML attributes and children of table properties to C++ fields through constant tables,
// which the two schemas then hand to the shared element classes. Code is written by hand only
// where a table row is not enough: the mask of w:tblLook, where one attribute feeds six fields,
// and the merging of properties. Merging happens within one element, when a child comes twice, and
// between two whole sets of properties. In both cases what the first one already has wins.
constexpr STAttribut kAttributsPosition[] = {
    Attribut<&STPositionTableau::ecartGauche, kTwips>("w:leftFromText"),
    Attribut<&STPositionTableau::ecartDroit, kTwips>("w:rightFromText"),
    Attribut<&STPositionTableau::ecartHaut, kTwips>("w:topFromText"),
    Attribut<&STPositionTableau::ecartBas, kTwips>("w:bottomFromText"),
    Attribut<&STPositionTableau::ancrageVertical, kAncragesCadre>("w:vertAnchor"),
    Attribut<&STPositionTableau::ancrageHorizontal, kAncragesCadre>("w:horzAnchor"),
    Attribut<&STPositionTableau::alignementX, kAlignementsXCadre>("w:tblpXSpec"),
    Attribut<&STPositionTableau::x, kTwips>("w:tblpX"),
    Attribut<&STPositionTableau::alignementY, kAlignementsYCadre>("w:tblpYSpec"),
    Attribut<&STPositionTableau::y, kTwips>("w:tblpY"),
};

constexpr STAttribut kAttributsAspect[] = {
    Attribut<&CElementW_tblLook::premiereLigne>("w:firstRow"),
    Attribut<&CElementW_tblLook::derniereLigne>("w:lastRow"),
    Attribut<&CElementW_tblLook::premiereColonne>("w:firstColumn"),
    Attribut<&CElementW_tblLook::derniereColonne>("w:lastColumn"),
    Attribut<&CElementW_tblLook::sansBandesHorizontales>("w:noHBand"),
    Attribut<&CElementW_tblLook::sansBandesVerticales>("w:noVBand"),
};

// Reading and writing both walk this table, so a bit changed here changes in both directions at
// once.
constexpr std::pair<std::optional<bool> CElementW_tblLook::*, uint16_t> kBitsAspect[] = {
    {&CElementW_tblLook::premiereLigne, 0x0020},          {&CElementW_tblLook::derniereLigne, 0x0040},
    {&CElementW_tblLook::premiereColonne, 0x0080},        {&CElementW_tblLook::derniereColonne, 0x0100},
    {&CElementW_tblLook::sansBandesHorizontales, 0x0200}, {&CElementW_tblLook::sansBandesVerticales, 0x0400},
};

// The rows follow the order in which the standard lists the children of w:tblPr, so a new one
// belongs at its place in that sequence. w:tblLayout differs from the other plain values in
// keeping its value in w:type.
constexpr STEnfant kEnfantsTblPr[] = {
    Valeur<&CProprietesTableau::style>("w:tblStyle"),
    Propriete<&CProprietesTableau::position>("w:tblpPr", kAttributsPosition),
    Valeur<&CProprietesTableau::chevauchement, kChevauchements>("w:tblOverlap"),
    Valeur<&CProprietesTableau::droiteAGauche>("w:bidiVisual"),
    Valeur<&CProprietesTableau::lignesParBande>("w:tblStyleRowBandSize"),
    Valeur<&CProprietesTableau::colonnesParBande>("w:tblStyleColBandSize"),
    Propriete<&CProprietesTableau::largeur>("w:tblW", kAttributsLargeur),
    Valeur<&CProprietesTableau::justification, kJustifications>("w:jc"),
    Propriete<&CProprietesTableau::espacementCellules>("w:tblCellSpacing", kAttributsLargeur),
    Propriete<&CProprietesTableau::retrait>("w:tblInd", kAttributsLargeur),
    Emplacement<&CProprietesTableau::bordures, ETypeElement::W_tblBorders>("w:tblBorders"),
    Emplacement<&CProprietesTableau::trame>("w:shd"),
    Valeur<&CProprietesTableau::disposition, kDispositionsTableau>("w:tblLayout").Sur("w:type"),
    Emplacement<&CProprietesTableau::marges, ETypeElement::W_tblCellMar>("w:tblCellMar"),
    Emplacement<&CProprietesTableau::aspect>("w:tblLook"),
};

}  // namespace

const STSchema CElementW_tblLook::kSchema{.attributs = kAttributsAspect};
// Serves w:tblPr and w:tblPrEx alike, since both derive from this class and declare no schema of
// their own.
const STSchema CProprietesTableau::kSchema{.enfants = kEnfantsTblPr, .bDeplieAlternatives = true};

void CElementW_tblLook::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // By its namespace: an attribute of another namespace with the same local name is no mask.
    if (!bDesigneAttribut(STNom("w:val"), nom)) return CElementDecrit::vLitAttributs(nom, valeur);
    // The mask stands for the attributes that the element lacks: an attribute says more than the mask, and the order in
    // which a producer wrote them means nothing.
    const uint32_t masque = nLitHexa(valeur);
    for (const auto& [champ, bit] : kBitsAspect) {
        // Tests whether the field is set, not whether it is true, so an explicit false survives
        // the mask. A clear bit stores false: "04A0" on an empty element gives true for
        // premiereLigne, premiereColonne and sansBandesVerticales, and false for the other three.
        if (!(this->*champ)) this->*champ = (masque & bit) != 0;
    }
}

void CElementW_tblLook::vEcrit(CContexteEcritureXML& contexte) const {
    uint16_t masque = 0;
    for (const auto& [champ, bit] : kBitsAspect) {
        // An unset field and a false one both leave the bit clear; testing the optional alone
        // would set it for a stored false.
        if (this->*champ == true) masque |= bit;
    }
    // The attribute table has no row for w:val, so the mask, rebuilt from the current fields, is
    // written here.
    contexte.EcritAttribut("w:val", masque, kHexa);
    EcritAttributs(contexte);
}

void CProprietesTableau::vAjouteEnfant(ElementPossede enfant) {
    // The helper only borrows the child. Ownership moves to the container when it answers false;
    // otherwise the child is not added.
    if (!bPrendCotesSecondeSerie(*this, *enfant, ETypeElement::W_tblBorders, ETypeElement::W_tblCellMar))
        CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

// Leaves `seconde` open to change, so a caller should not count on its contents afterwards. Each
// field is offered whole: a position that sets only x does not gain the y of `seconde`, whereas
// borders and margins are first completed side by side. A field added to the class needs its own
// line here.
void CProprietesTableau::PrendManquantes(CProprietesTableau& seconde) {
    const auto prend = [&](auto& champ, auto& autre) { PrendSiAbsent(*this, champ, seconde, autre); };
    PrendCotesBorduresEtMarges(*this, seconde);
    prend(style, seconde.style);
    prend(position, seconde.position);
    prend(chevauchement, seconde.chevauchement);
    prend(droiteAGauche, seconde.droiteAGauche);
    prend(lignesParBande, seconde.lignesParBande);
    prend(colonnesParBande, seconde.colonnesParBande);
    prend(largeur, seconde.largeur);
    prend(justification, seconde.justification);
    prend(espacementCellules, seconde.espacementCellules);
    prend(retrait, seconde.retrait);
    prend(bordures, seconde.bordures);
    prend(trame, seconde.trame);
    prend(disposition, seconde.disposition);
    prend(marges, seconde.marges);
    prend(aspect, seconde.aspect);
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
