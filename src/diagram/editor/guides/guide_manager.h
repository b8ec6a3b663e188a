// diagram/editor/guides/guide_manager.h: the guides of one drag, and the query that snaps a rectangle to them.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "diagram/editor/guides/equal_spacing.h"

namespace zo {

/// The guides that a rectangle has snapped to. The editor keeps it and paints it.
class CListeGuides {
public:
    CListeGuides(std::vector<Ref<CGuideAlignement>> guides, const CXRect& accroche, const CXRect& avant)
        : m_guides(std::move(guides)), m_accroche(accroche), m_avant(avant) {}

    const std::vector<Ref<CGuideAlignement>>& Guides() const { return m_guides; }
    const CXRect& GetRectangleAvant() const { return m_avant; }

    void DessineListeGuides(IContexteDessinGuides& contexte) const;
    /// Has what the guides cover repainted.
    void EffaceListeGuides(IContexteDessinGuides& contexte) const;

private:
    std::vector<Ref<CGuideAlignement>> m_guides;
    CXRect m_accroche;  ///< Where the rectangle lies after snapping.
    CXRect m_avant;
};

using ListeGuides = std::optional<CListeGuides>;

/// Built once a drag from the children of a container as they are then, in the frame of those children. It reads
/// the objects only while it builds; then it keeps their rectangles.
class CGestionnaireGuides {
public:
    /// As an outer margin, leaves out the object's middle guide across that axis.
    static constexpr int32_t kSansMilieu = -1;
    /// Between an object's edge and its margin guides.
    struct STMarges {
        int32_t exterieureHorizontale = 6, exterieureVerticale = 6;
        int32_t interieureVerticale = 6;    ///< At the top and the bottom.
        int32_t interieureHorizontale = 6;  ///< At the left and the right.
    };

    explicit CGestionnaireGuides(const IObjetGuides& conteneur) : m_conteneur(&conteneur) {}
    virtual ~CGestionnaireGuides() = default;
    CGestionnaireGuides(const CGestionnaireGuides&) = delete;
    CGestionnaireGuides& operator=(const CGestionnaireGuides&) = delete;

    /// When not empty, the container's inner guides lie at its edges rather than at the inner margins.
    void SetRectangleReference(const CXRect& rectangle) { m_reference = rectangle; }
    /// `bAjusteRectangle` with the edge mask `bords`, on the axes where it has edges, and without looking for the
    /// excluded objects.
    bool bAjusteRectangleTypes(CXRect& rectangle, uint32_t bords, ListeGuides* liste);
    virtual void vGuideCree(CGuideAlignement&, const IObjetGuides*, uint32_t /*genre*/) {}
    /// True when there is no object.
    virtual bool vbObjetSansGuidesInterieurs(const IObjetGuides* objet) const;
    /// Builds the guides of everything in `conteneur` but the dragged objects.
    void ConstruitGuidesConteneur(const IObjetGuides& conteneur);
    void DefinitObjetReference(const IObjetGuides* objet);
    ZO_CONSTANTES(7, 1, 20)
    /// In the frame of the dragged objects.
    CXRect GetRectangleObjet(const IObjetGuides& objet) const;
    bool bGetRectangleAccroche(const IObjetGuides& objet, CXRect& rectangle) const;

    /// Takes the dragged objects, which give no guides, and builds the guides of the others.
    bool AjouteObjetsGuides(std::span<const IObjetGuides* const> objets);
    /// On each axis the nearest guides win, whatever their family. False, and `rectangle` unchanged, when none is in
    /// reach.
    bool bAjusteRectangle(CXRect& rectangle, ListeGuides* liste);

    // What the editor sets.

    void SetObjetCourant(const IObjetGuides* objet, uint32_t indice) {
        m_objetCourant = objet;
        m_nIndiceCourant = indice;
    }
    /// Nothing snaps until then.
    void SetActif(bool bActif) { m_bActif = bActif; }
    /// The parent of the dragged object, before each query; what the query walks for the excluded objects.
    void SetConteneurRequete(const IObjetGuides* conteneur) { m_conteneurRequete = conteneur; }

private:
    using Objets = std::unordered_set<const IObjetGuides*>;

    /// The inner guides at one coordinate, each of which holds only along its object: sorted by where they start
    /// along the line, with the furthest end of each and those before it, so that a query finds those that a
    /// rectangle reaches without trying the others.
    struct STInterieurs {
        struct STEtendue {
            int32_t debut, fin;
            uint32_t position;
        };
        std::vector<STEtendue> etendues;
        std::vector<int32_t> finsMax;
        bool bTriees = true;
    };

    /// The guides of one orientation, in the order they were made, and found again by coordinate.
    struct STGuides {
        std::vector<Ref<CGuideAlignement>> tous;
        /// The positions in `tous` of the shared guides at each coordinate.
        std::unordered_map<int32_t, std::vector<uint32_t>> parCoordonnee;
        /// And of the inner ones, which are never shared: in a row of shapes, one for each shape at the same line.
        std::unordered_map<int32_t, STInterieurs> interieursParCoordonnee;
        /// The guide that objects share, by type, margin or not, and coordinate.
        std::unordered_map<uint64_t, CGuideAlignement*> partages;
        /// Made from the records as the query's excluded objects leave them.
        Ref<CGuideEspacement> espacement;
        uint32_t nGenerationExclus = 0;
    };

    STGuides& Guides(bool bVertical) { return bVertical ? m_verticaux : m_horizontaux; }
    /// A rectangle of an object's own container moved into the frame of the dragged objects.
    CXRect DansLeRepere(const CXRect& r) const;
    /// Whether a rectangle of an object's own container, and lines `marge` units outside it, lie within what 32 bits
    /// hold, there and in the frame of the dragged objects. One that an element cut down to them, or that the corners
    /// of its groups move beyond them, has an edge at their very end, where the object need not be: its guides would
    /// pull a dragged rectangle onto lines that no edge or middle lies on.
    bool bTenu(const CXRect& r, int64_t marge) const;
    void ConstruitGuidesConteneur(const IObjetGuides& conteneur, bool bInterieursFaits);
    void ConstruitGuidesObjet(const IObjetGuides& objet);
    void ConstruitGuidesInterieurs(const IObjetGuides& objet);
    void AjouteGuideBord(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre);
    void AjouteGuideMarge(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre);
    void AjouteGuideCentre(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre);
    /// The halves are truncated; a margin of `kSansMilieu` leaves out the middle across that axis.
    void AjouteGuidesCentres(const RefEnregistrement& objet, const CXRect& r, int32_t margeHorizontale,
                             int32_t margeVerticale);
    /// Shares a guide with the objects at the same coordinate, whatever their kind.
    template <class Guide, class... Arguments>
    void AjouteGuidePartage(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre, Arguments... arguments);
    void AjouteGuide(Ref<CGuideAlignement> guide, const IObjetGuides* objet);
    /// An inner guide that holds from `debut` to `fin` along its line.
    void AjouteGuideInterieur(Ref<CGuideAlignement> guide, const IObjetGuides* objet, int32_t debut, int32_t fin);
    /// Appends the positions of the inner guides at `ligne` that the rectangle reaches from `debut` to `fin`.
    static void InterieursAtteints(STInterieurs& ligne, int32_t debut, int32_t fin, std::vector<uint32_t>& positions);

    const Objets& Exclus();
    bool bAjuste(CXRect& rectangle, uint32_t bords, const Objets& exclus, ListeGuides* liste);
    /// The guides of one orientation that are in reach of `rectangle`, by coordinate.
    std::vector<CGuideAlignement*> Candidats(bool bVertical, const CXRect& rectangle, const Objets& exclus);
    /// The equal-spacing guide of one orientation, when it is enabled and two objects at least give it.
    CGuideEspacement* AjouteGuidesEspacement(bool bVertical, const Objets& exclus);
    /// The equal-spacing guide, when there is one, is a candidate after the others.
    void ChoisitGuides(std::vector<Ref<CGuideAlignement>>& resultat, CXRect& rectangle,
                       const std::vector<CGuideAlignement*>& candidats, CGuideEspacement* espacement, uint32_t bords);
    uint32_t nMasqueTypes() const { return m_bActif ? type_guide::kMasqueActif : type_guide::kMasqueInactif; }

    STGuides m_horizontaux, m_verticaux;
    Enregistrements m_enregistrements;
    /// The records by left and by top; emptied when a record is added, sorted again by the next query.
    Enregistrements m_parGauche, m_parHaut;
    const IObjetGuides* const m_conteneur;
    Objets m_deplaces;
    const IObjetGuides* m_objetCourant = nullptr;
    uint32_t m_nIndiceCourant = UINT32_MAX;
    bool m_bActif = false;
    const IObjetGuides* m_conteneurRequete = nullptr;
    CXRect m_reference;
    const STMarges m_marges;
    /// The largest distance that snaps.
    const int32_t m_nDistanceAccroche = 3;

    /// While the guides are built: what takes a rectangle of the container being walked into the frame of the
    /// dragged objects.
    int64_t m_decalageX = 0, m_decalageY = 0;
    /// The excluded objects of the last query container.
    const IObjetGuides* m_exclusDe = nullptr;
    Objets m_exclus;
    uint32_t m_nGenerationExclus = 0;
};

}  // namespace zo
