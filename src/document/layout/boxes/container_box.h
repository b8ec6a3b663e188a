// document/layout/boxes/container_box.h: the box that owns others, and orders them for painting and hit testing.
#pragma once

#include "document/layout/boxes/box.h"
#include "graphics/geometry/matrix.h"
#include "ooxml/tree/element.h"

namespace zo {

class CBoiteBordure;
class CBoiteForme;
class IObjetDessin;
class ITrame;
struct STBorduresModele;

/// How far the outer rectangle of a container, such as a cell's, reaches beyond its content. All are positive outwards.
struct STDebords {
    double gauche = 0, haut = 0, droite = 0, bas = 0;
};

/// What a copy of a container keeps.
struct STProprietesConteneur {
    ERoleConteneur role = ERoleConteneur::Provisoire;
    /// The element whose story it shows: a header, a footer, a shape, a group or a canvas; null in the main story. A
    /// new sub-container starts with its parent's.
    Poignee<CElementOOXML> proprietaire = {};
    /// The drawing that a text box, a group or a canvas was laid out from.
    Poignee<IObjetDessin> dessin = {};
    /// Of an anchored one: the offsets, in pixels, at which an absolute position shows it where it is.
    CPointF decalageAffiche = {};
    uint32_t positionFin = kSansPosition;  ///< As laid out; see `nGetPositionFin`.
    uint32_t nombreCaracteres = kSansPosition;
    STDebords debords = {};
    double rotation = 0;  ///< Radians, about its centre.
    uint32_t ordreZ = 0;
    ECouche couche = ECouche::EnLigne;
    bool bMiroirH = false;
    bool bMiroirV = false;
    /// This, and not its layer, tells its parent whether to paint it before or after the text.
    bool bDerriereTexte = true;
    /// A header row shown again: its positions are those of the original, which alone is found by them.
    bool bRepetition = false;
    /// Its children show only within its outer rectangle, as the text of a cell whose row has an exact height.
    bool bRogne = false;
    /// A table placed by its own position, out of the flow of the text around it.
    bool bFlottant = false;
};

class CBoiteConteneur final : public CBoite, public STProprietesConteneur {
public:
    CBoiteConteneur(CRessourcesBoites& ressources, ERoleConteneur sonRole, ElementsAttaches attaches = {});
    /// Leaves out the children that `pclClone` does not copy.
    CBoiteConteneur(const CBoiteConteneur& autre);
    ~CBoiteConteneur() override;

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Conteneur; }
    ECouche vnGetCouche() const override { return couche; }
    /// Visits its children, not itself.
    ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours mode) override;
    /// The copy is marked as a repetition.
    std::unique_ptr<CBoite> pclClone() const override;
    /// A copy of all that it shows, to be shown again elsewhere, as a table's header row at the top of each page: its
    /// pictures, shapes and list labels too, which `pclClone` leaves out, and the links and fields that each box lies
    /// in. Only its bookmarks are left out, whose destinations lie where they were laid out. It and each container in
    /// it are marked as repetitions.
    std::unique_ptr<CBoiteConteneur> pclCopieRepetition() const;

    uint32_t nGetPositionFin() const { return nPositionActuelle(positionFin); }
    bool bEstObjetDessin() const { return bRoleObjetDessin(role); }
    /// With its overhangs, in the coordinates of its parent.
    CRectF GetRectangleExterieur() const;
    /// The same on the page.
    CRectF RectangleExterieur() const { return RectangleVersPage(GetRectangleExterieur()); }
    /// True when its drawing turns or mirrors what it holds about its centre.
    bool bEstTourne() const { return rotation != 0 || bMiroirH || bMiroirV; }
    /// From its own coordinates to its parent's.
    CMatrice GetMatrice() const;

    CBoite* pclGetPremiere() const { return m_pPremiere; }
    CBoite* pclGetDerniere() const { return m_pDerniere; }
    bool bEstVide() const { return !m_pPremiere; }
    /// Calls `action(CBoite&)` in document order, for a container before its children.
    template <class Action>
    void PourChaqueDescendant(Action&& action) const {
        for (CBoite* enfant = m_pPremiere; enfant; enfant = enfant->pclGetSuivante()) {
            action(*enfant);
            if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(enfant))
                conteneur->PourChaqueDescendant(action);
        }
    }

    /// Before a child, or last.
    CBoite& Insere(std::unique_ptr<CBoite> boite, CBoite* avant = nullptr);
    /// Appends a new box of any class: `Ajoute<CBoiteImage>(attaches)`.
    template <class T, class... Arguments>
    T& Ajoute(Arguments&&... arguments) {
        return static_cast<T&>(Insere(std::make_unique<T>(Ressources(), std::forward<Arguments>(arguments)...)));
    }

    CBoiteParagraphe* pclAjouteParagraphe(ElementsAttaches attaches = {});
    CBoiteConteneur* pclAjouteConteneur(ERoleConteneur sonRole, ElementsAttaches attaches = {});
    /// Null, and nothing is added, when there is neither a visible border nor a shading.
    CBoiteBordure* pclAjouteBordure(const STBorduresModele& bordures, const ITrame* trame,
                                    ElementsAttaches attaches = {});
    CBoiteLibelleNumerotation* pclAjouteLibelle(ElementsAttaches attaches = {});
    CBoiteSignet* pclAjouteSignet(ElementsAttaches attaches = {});
    /// In the flow of the text.
    CBoiteForme* pclAjouteForme(const CRectF& cadre, ElementsAttaches attaches = {});

    /// Null for a box that is not its child.
    std::unique_ptr<CBoite> Detache(CBoite& enfant);

private:
    ESuiteVisite nVisiteParCouches(ICommandeMiseEnPage& commande, EModeParcours mode);

    CBoite* m_pPremiere = nullptr;
    CBoite* m_pDerniere = nullptr;
};

}  // namespace zo
