// ooxml/wordml/tables/row.cpp: the children of a row, its height and its walk.
#include "ooxml/wordml/tables/row.h"

#include <algorithm>

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table_style_lookup.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsTr[] = {
    Emplacement<&CElementW_tr::exceptions>("w:tblPrEx"),
    Emplacement<&CElementW_tr::proprietes>("w:trPr"),
    Liste<CElementW_tc>("w:tc"),
    Liste<CElementW_sdt>("w:sdt"),
    Famille(kEnveloppes),
    Famille(kMarquesSignet),
};

/// The first of the cells that covers a column of the grid.
CElementW_tc* pclCouvreColonne(const std::vector<CElementW_tc*>& cellules, size_t colonne) {
    // The list is walked in document order, so where two cells claim the same column the earlier
    // one wins.
    for (CElementW_tc* cellule : cellules) {
        // A negative column is no place in the grid, and the cast to unsigned below would turn it
        // into a huge one.
        if (cellule->place.colonne < 0) continue;
        const auto debut = static_cast<uint64_t>(cellule->place.colonne);
        // The end is exclusive: a cell that starts at column 2 and spans 3 covers 2, 3 and 4, and
        // column 5 is left to another cell.
        if (debut <= colonne && colonne < debut + cellule->nGetFusionHorizontale()) return cellule;
    }
    return nullptr;
}

}  // namespace

const STSchema CElementW_tr::kSchema{.enfants = kEnfantsTr};

CElementW_tc* CElementW_tr::pclGetCellule(size_t rang) const {
    for (const ElementPossede& enfant : Enfants()) {
        // The rank goes down only when the child is a cell, as `&&` stops before it otherwise;
        // bookmarks and content controls therefore don't count. With `rang` 1, the first cell
        // brings it to 0 and the second is returned.
        if (auto* cellule = enfant->pclEn<CElementW_tc>(); cellule && rang-- == 0) return cellule;
    }
    return nullptr;
}

CElementW_tc* CElementW_tr::pclGetCelluleEnColonne(size_t colonne) const {
    return pclCouvreColonne(Cellules(), colonne);
}

CElementW_tc* CElementW_tr::pclGetCelluleEnColonneAvecEnveloppes(size_t colonne) const {
    return pclCouvreColonne(ElementsAvecEnveloppes<CElementW_tc>(*this), colonne);
}

CElementW_Bordure* CElementW_tr::pclGetBordureExceptionLigne(ECoteBordure cote) const {
    return exceptions ? exceptions->pclGetBordure(cote) : nullptr;
}

size_t CElementW_tr::nGetColonnesAvant() const {
    const int32_t colonnes = proprietes ? proprietes->colonnesAvant.value_or(0) : 0;
    // A missing count gives 0, -3 gives 0 and 1000 gives 255.
    return static_cast<size_t>(std::clamp<int64_t>(colonnes, 0, kColonnesAvantMax));
}

STLargeur* CElementW_tr::pclGetLargeurColonnesVides(size_t colonne) const {
    if (!proprietes) return nullptr;
    const size_t avant = nGetColonnesAvant();
    // Starting from `avant` keeps the end right for a row whose cells have no place yet, or that
    // has none.
    size_t fin = avant;
    for (const CElementW_tc* cellule : ElementsAvecEnveloppes<CElementW_tc>(*this)) {
        if (cellule->place.colonne >= 0)
            fin = std::max<size_t>(fin, static_cast<size_t>(cellule->place.colonne) + cellule->nGetFusionHorizontale());
    }
    const auto apres = static_cast<size_t>(std::max(proprietes->colonnesApres.value_or(0), 0));
    std::optional<STLargeur>& largeur = colonne < avant ? proprietes->largeurAvant : proprietes->largeurApres;
    // With 1 column before, cells up to column 3 and 2 columns after, `fin` is 4: column 0 takes
    // the width before, 4 and 5 the width after, and 1 to 3 and 6 give null. Testing `colonne <
    // fin` first keeps the unsigned subtraction from wrapping.
    if (colonne >= avant && (colonne < fin || colonne - fin >= apres)) return nullptr;
    // The pointer leads into the row's own properties, so a change through it changes the row, and
    // it dangles once that width is reset.
    return largeur && largeur->eGetType() == ETypeLargeur::Twips ? &*largeur : nullptr;
}

STHauteurLigne CElementW_tr::HauteurEffective() const {
    const auto* source = pclChercheProprietesLigne(*this, &CElementW_trPr::hauteur);
    return source ? *source->hauteur : STHauteurLigne();
}

STHauteurLigne& CElementW_tr::HauteurPropre() {
    // Starts from the height in force, so that a setter that changes one half keeps the other: a
    // new rule on a row whose style gives 400 twips writes 400 with it.
    return Assure(proprietes).hauteur.emplace(HauteurEffective());
}

ERegleHauteur CElementW_tr::nGetRegleHauteur() const {
    const STHauteurLigne hauteur = HauteurEffective();
    // Without a rule, a height that is given, even 0, is a minimum, and none at all is automatic.
    if (hauteur.regle != ERegleHauteur::Aucune) return hauteur.regle;
    return hauteur.twips ? ERegleHauteur::AuMoins : ERegleHauteur::Auto;
}

int32_t CElementW_tr::nGetHauteur() const {
    return nTwipsVersMicrons(HauteurEffective().twips.value_or(0));
}

void CElementW_tr::SetHauteur(int32_t hauteur) {
    // A negative height becomes 0; the rule stays as `HauteurPropre` copied it.
    ChangeLongueur(HauteurPropre().twips, std::max(nMicronsVersTwips(hauteur), 0));
}

// Deleted text among the cells goes, as it does among a content control's. A row has one set of properties and one of
// exceptions: a second, which a valid file never has, gives the first what it leaves out, as a cell's does.
void CElementW_tr::vAjouteEnfant(ElementPossede enfant) {
    // Null for the first set, which then goes on to the base class and fills the field.
    if (auto* seconde = proprietes ? enfant->pclEn<CElementW_trPr>() : nullptr)
        return proprietes->PrendManquantes(*seconde);
    if (auto* seconde = exceptions ? enfant->pclEn<CElementW_tblPrEx>() : nullptr)
        return exceptions->PrendManquantes(*seconde);
    // A child is added only when the revision step answers false.
    if (!bAccepteRevisionEnfant(*enfant, *this)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

EVisite CElementW_tr::vnVisiteModele2(IVisiteurDocument& visiteur) {
    // The start event fires as the arguments are evaluated; the walk and the end event are
    // lambdas, which run only if `nVisiteEncadree` calls them.
    return nVisiteEncadree(
        visiteur.nDebutLigne(*this), [&] { return nVisiteEnfants(visiteur); },
        [&] { return visiteur.nFinLigne(*this); });
}

}  // namespace zo
