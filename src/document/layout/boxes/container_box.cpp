// document/layout/boxes/container_box.cpp: the list of a container's children, and the orders in which it is walked.
#include "document/layout/boxes/container_box.h"

#include <algorithm>

#include "document/layout/boxes/bookmark_box.h"
#include "document/layout/boxes/border_box.h"
#include "document/layout/boxes/label_box.h"
#include "document/layout/boxes/shape_box.h"
#include "ooxml/wordml/properties/shading.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

namespace {

// Keeps the children of a container in a doubly linked list that owns them, and walks, copies and
// measures them. Boxes enter through `Insere` and leave through `Detache`, which keep the links,
// the parent and both ends of the list in step. Walks go in list order, or by layer for painting
// and hit testing, and both kinds hand each child to one helper that wraps a nested container in
// its entry and exit calls. An `ArreteNiveau` from inside a nested container is not passed on: its
// exit is still told, and that answer decides for the siblings.
ESuiteVisite VisiteEnfant(CBoite& enfant, ICommandeMiseEnPage& commande, EModeParcours mode) {
    CBoiteConteneur* conteneur = pclGetBoiteConteneur(&enfant);
    if (!conteneur) return enfant.vnAccepte(commande, mode);
    const ESuiteVisite entree = commande.nVisiteConteneur(*conteneur, EPhaseVisite::Entree);
    if (entree != ESuiteVisite::Continue) return entree;
    if (conteneur->vnAccepte(commande, mode) == ESuiteVisite::Arrete) return ESuiteVisite::Arrete;
    return commande.nVisiteConteneur(*conteneur, EPhaseVisite::Sortie);
}

// A container is never counted as flow here, so even a table is walked before or after the
// paragraphs, not among them.
ECouche CoucheDansParent(CBoite& boite) {
    const CBoiteConteneur* conteneur = pclGetBoiteConteneur(&boite);
    if (!conteneur) return boite.vnGetCouche();
    return conteneur->bDerriereTexte ? ECouche::DerriereTexte : ECouche::DevantTexte;
}

/// The key of a box within its layer: tables come after all else, whatever the z-orders, text boxes and groups too, so
/// that a drawing behind the text stays behind the text of a table.
std::pair<bool, uint32_t> CleOrdreZ(CBoite* boite) {
    // False sorts before true, so a group with z-order 900 comes before a table with z-order 0 in
    // the same layer.
    if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(boite))
        return {conteneur->role == ERoleConteneur::Tableau, conteneur->ordreZ};
    const CBoiteFlottante* flottante = pclGetBoiteFlottante(boite);
    return {false, flottante ? flottante->ordreZ : 0};
}

/// What a repetition of its container shows of a box. A list label shows the same text, and stays with its list.
std::unique_ptr<CBoite> pclRepeteEnfant(const CBoite& enfant) {
    // Containers recurse through `pclCopieRepetition`, not `pclClone`, so that what nested cells
    // hold is repeated by the same rules. The result may be null, which the caller passes over.
    switch (enfant.vnGetGenre()) {
        case EGenreBoite::Conteneur: return static_cast<const CBoiteConteneur&>(enfant).pclCopieRepetition();
        case EGenreBoite::Flottante: return static_cast<const CBoiteFlottante&>(enfant).vCopie();
        case EGenreBoite::Libelle: {
            const auto& libelle = static_cast<const CBoiteLibelleNumerotation&>(enfant);
            auto copie = std::make_unique<CBoiteLibelleNumerotation>(libelle);
            copie->cle = libelle.cle;
            return copie;
        }
        default: return enfant.pclClone();
    }
}

}  // namespace

CBoiteConteneur::CBoiteConteneur(CRessourcesBoites& ressources, ERoleConteneur sonRole, ElementsAttaches attaches)
    : CBoite(ressources, attaches), STProprietesConteneur{.role = sonRole} {}

// Delegating first gives an empty list without attached items. It also completes the object, so if
// a later copy throws, the destructor frees the children already inserted.
CBoiteConteneur::CBoiteConteneur(const CBoiteConteneur& autre) : CBoiteConteneur(autre.Ressources(), autre.role) {
    rectangle = autre.rectangle;
    position = autre.position;
    STProprietesConteneur::operator=(autre);
    for (const CBoite* enfant = autre.m_pPremiere; enfant; enfant = enfant->m_pSuivante)
        if (auto copie = enfant->pclClone()) Insere(std::move(copie));
}

// The pointer that `Detache` returns is dropped at once, which destroys the child; `m_pDerniere`
// then moves back until the list is empty.
CBoiteConteneur::~CBoiteConteneur() {
    while (m_pDerniere) Detache(*m_pDerniere);
}

std::unique_ptr<CBoite> CBoiteConteneur::pclClone() const {
    auto copie = std::make_unique<CBoiteConteneur>(*this);
    // Nested containers are marked too, since the copy constructor clones its children through
    // this method.
    copie->bRepetition = true;
    return copie;
}

std::unique_ptr<CBoiteConteneur> CBoiteConteneur::pclCopieRepetition() const {
    // Built empty instead of with the copy constructor, which would already insert the children
    // that `pclClone` copies and so show them twice.
    auto copie = std::make_unique<CBoiteConteneur>(Ressources(), role, m_attaches);
    copie->rectangle = rectangle;
    copie->position = position;
    copie->STProprietesConteneur::operator=(*this);
    copie->bRepetition = true;
    for (const CBoite* enfant = m_pPremiere; enfant; enfant = enfant->m_pSuivante) {
        std::unique_ptr<CBoite> repetee = pclRepeteEnfant(*enfant);
        if (!repetee) continue;
        // It lies in the same links and fields, which the host and the highlight of a field ask each box for.
        repetee->m_attaches = enfant->m_attaches;
        copie->Insere(std::move(repetee));
    }
    return copie;
}

ESuiteVisite CBoiteConteneur::vnAccepte(ICommandeMiseEnPage& commande, EModeParcours mode) {
    if (mode == EModeParcours::Dessin || mode == EModeParcours::Pointage) return nVisiteParCouches(commande, mode);
    const bool rebours = bParcoursARebours(mode);
    ESuiteVisite suite = ESuiteVisite::Continue;
    // The next link is read after the visit, so a command must not detach or destroy the child
    // that it is shown. `Passe` lets the walk go on to the siblings.
    for (CBoite* enfant = rebours ? m_pDerniere : m_pPremiere; enfant && !bFinDeSequence(suite);
         enfant = rebours ? enfant->m_pPrecedente : enfant->m_pSuivante)
        suite = VisiteEnfant(*enfant, commande, mode);
    return suite;
}

ESuiteVisite CBoiteConteneur::nVisiteParCouches(ICommandeMiseEnPage& commande, EModeParcours mode) {
    std::array<std::vector<CBoite*>, 3> sequences;
    auto& [derriere, flux, devant] = sequences;
    for (CBoite* enfant = m_pPremiere; enfant; enfant = enfant->m_pSuivante) {
        // Whatever is neither flow nor behind the text lands in front, wrapping modes such as
        // `Carre` included.
        const ECouche plan = CoucheDansParent(*enfant);
        (plan == ECouche::Flux ? flux : plan == ECouche::DerriereTexte ? derriere : devant).push_back(enfant);
    }
    // Stable, so boxes with equal keys stay in document order and the later one is painted on top.
    // The flow is left unsorted.
    std::ranges::stable_sort(derriere, {}, CleOrdreZ);
    std::ranges::stable_sort(devant, {}, CleOrdreZ);
    // Hit testing needs the exact reverse of painting, topmost first: drawings in front with
    // z-orders 1, 5 and 3 are painted 1, 3, 5 and tested 5, 3, 1.
    if (bParcoursARebours(mode)) {
        derriere.swap(devant);
        for (auto& sequence : sequences) std::ranges::reverse(sequence);
    }

    ESuiteVisite suite = ESuiteVisite::Continue;
    for (const auto& sequence : sequences)
        for (CBoite* enfant : sequence) {
            suite = VisiteEnfant(*enfant, commande, mode);
            if (suite == ESuiteVisite::Arrete) return suite;
            // Leaves this layer only, and the next one is still walked, whereas in `vnAccepte` the
            // same answer ends the whole list.
            if (suite == ESuiteVisite::ArreteNiveau) break;
        }
    return suite;
}

CRectF CBoiteConteneur::GetRectangleExterieur() const {
    const CRectF exterieur{rectangle.x - debords.gauche, rectangle.y - debords.haut,
                           rectangle.largeur + debords.gauche + debords.droite,
                           rectangle.hauteur + debords.haut + debords.bas};
    // Negative overhangs can shrink the rectangle to nothing, and the plain one then stands in.
    return bRectangleVide(exterieur) ? rectangle : exterieur;
}

CMatrice CBoiteConteneur::GetMatrice() const {
    if (!bEstTourne()) return CMatrice::Translation(rectangle.x, rectangle.y);
    const CPointF centre{rectangle.largeur / 2, rectangle.hauteur / 2};
    // The rightmost factor acts first: centre to the origin, mirror, turn, then centre to its
    // place in the parent. With x = 100, a width of 40 and a horizontal mirror alone, the left
    // edge goes from 0 to -20, 20 and at last 140.
    return CMatrice::Translation(rectangle.x + centre.x, rectangle.y + centre.y) * CMatrice::Rotation(rotation) *
           CMatrice::Echelle(bMiroirH ? -1 : 1, bMiroirV ? -1 : 1) * CMatrice::Translation(-centre.x, -centre.y);
}

CBoite& CBoiteConteneur::Insere(std::unique_ptr<CBoite> boite, CBoite* avant) {
    CBoite* enfant = boite.release();
    // The slot that will point back to the new box: the back link of `avant`, or the end of the
    // list. `avant` must be a child of this container, or two lists become entangled.
    CBoite*& precedente = avant ? avant->m_pPrecedente : m_pDerniere;
    enfant->m_pParent = this;
    enfant->m_pSuivante = avant;
    enfant->m_pPrecedente = precedente;
    (precedente ? precedente->m_pSuivante : m_pPremiere) = enfant;
    // Comes last because `precedente` is a reference: written earlier, it would lose the old
    // neighbour that the lines above still read.
    precedente = enfant;
    return *enfant;
}

std::unique_ptr<CBoite> CBoiteConteneur::Detache(CBoite& enfant) {
    // Must precede the relinking, since a first or last child of another container would overwrite
    // this one's ends.
    if (enfant.m_pParent != this) return nullptr;
    (enfant.m_pPrecedente ? enfant.m_pPrecedente->m_pSuivante : m_pPremiere) = enfant.m_pSuivante;
    (enfant.m_pSuivante ? enfant.m_pSuivante->m_pPrecedente : m_pDerniere) = enfant.m_pPrecedente;
    enfant.m_pParent = enfant.m_pSuivante = enfant.m_pPrecedente = nullptr;
    return std::unique_ptr<CBoite>(&enfant);
}

// The container keeps ownership, so the pointer holds only as long as the box does.
CBoiteParagraphe* CBoiteConteneur::pclAjouteParagraphe(ElementsAttaches attaches) {
    return &Ajoute<CBoiteParagraphe>(attaches);
}

CBoiteConteneur* CBoiteConteneur::pclAjouteConteneur(ERoleConteneur sonRole, ElementsAttaches attaches) {
    auto& conteneur = Ajoute<CBoiteConteneur>(sonRole, attaches);
    // Taken once, at creation: a later change of the parent's owner does not reach it.
    conteneur.proprietaire = proprietaire;
    return &conteneur;
}

CBoiteBordure* CBoiteConteneur::pclAjouteBordure(const STBorduresModele& bordures, const ITrame* trame,
                                                 ElementsAttaches attaches) {
    const STTraitsBordure traits = LitBordures(bordures);
    // A shading with the pattern `Nul` counts as none. With visible borders `trame` may still be
    // null, and is converted as such below.
    if (!traits.bVisible() && (!trame || trame->nGetMotif() == EMotifTrame::Nul)) return nullptr;
    auto& boite = Ajoute<CBoiteBordure>(attaches);
    boite.traits = traits;
    boite.trame = ConvertitTrame(trame);
    return &boite;
}

CBoiteLibelleNumerotation* CBoiteConteneur::pclAjouteLibelle(ElementsAttaches attaches) {
    return &Ajoute<CBoiteLibelleNumerotation>(attaches);
}

CBoiteSignet* CBoiteConteneur::pclAjouteSignet(ElementsAttaches attaches) {
    return &Ajoute<CBoiteSignet>(attaches);
}

CBoiteForme* CBoiteConteneur::pclAjouteForme(const CRectF& cadre, ElementsAttaches attaches) {
    auto& forme = Ajoute<CBoiteForme>(attaches);
    forme.rectangle = cadre;
    forme.couche = ECouche::Flux;
    return &forme;
}

}  // namespace zo
