// document/layout/drawing/hit_test.cpp: compares a point with the boxes of a page, the topmost first.
#include "document/layout/drawing/hit_test.h"

#include <cmath>
#include <limits>
#include <utility>

#include "document/layout/boxes/label_box.h"
#include "document/layout/drawing/shown_story.h"
#include "document/services.h"
#include "graphics/geometry/matrix.h"
#include "ooxml/wordml/sections/section_interface.h"

namespace zo {

namespace {

constexpr double kLargeurBandeSelection = 10;
constexpr double kToleranceBord = 3;
constexpr double kPorteeBandeLigne = 27;

/// The zones of one band of the page, from left to right.
struct STZonesBande {
    EZonePoint margeGauche, selection, texte, margeDroite;
};

/// By `EZonePage`.
constexpr STZonesBande kBandes[] = {
    {EZonePoint::MargeGaucheEntete, EZonePoint::BandeSelectionEntete, EZonePoint::Entete,
     EZonePoint::MargeDroiteEntete},
    {EZonePoint::MargeGaucheCorps, EZonePoint::BandeSelectionCorps, EZonePoint::Corps, EZonePoint::MargeDroiteCorps},
    {EZonePoint::MargeGauchePied, EZonePoint::BandeSelectionPied, EZonePoint::Pied, EZonePoint::MargeDroitePied},
};

class CResultatTestPosition final : public CObjetRefCompte<IResultatTestPosition> {
public:
    explicit CResultatTestPosition(CPointF point) : m_point(point) {}

    CEnregistrementTravail& Enregistrement(EZonePage zone) { return m_enregistrements[static_cast<size_t>(zone)]; }

    void Situe(const CBoitePage& page) {
        m_nPage = page.nGetIndice();
        m_nDebutPage = page.vnGetPosition();
        m_eVariante = page.nGetVariante();
        m_eZone = ZoneSur(page);
    }

    uint32_t nGetIndicePage() const override { return m_nPage; }
    EZonePoint nGetZone() const override { return m_eZone; }
    bool bDansMargeGauche() const override { return m_eZone == Bande().margeGauche; }
    bool bDansMargeDroite() const override { return m_eZone == Bande().margeDroite; }
    uint32_t nGetDebutPage() const override { return m_nDebutPage; }
    EGenrePage nGetVariante() const override { return m_eVariante; }
    bool bDansEnteteOuPied() const override { return Partie() != EZonePage::Corps; }
    const CEnregistrementTravail& Entete() const override { return m_enregistrements[0]; }
    const CEnregistrementTravail& Corps() const override { return m_enregistrements[1]; }
    const CEnregistrementTravail& Pied() const override { return m_enregistrements[2]; }
    const CEnregistrementTravail& Feuille() const override {
        return m_enregistrements[static_cast<size_t>(Partie())].Feuille();
    }
    void SetPoint(CPointF point) override { m_point = point; }
    CPointF GetPoint() const override { return m_point; }

private:
    EZonePoint ZoneSur(const CBoitePage& page) const {
        const auto [x, y] = m_point;
        const CRectF& feuille = page.rectangle;
        const STMargesBoitePage& marges = page.format.marges;
        const CRectF texte = marges.Interieur({feuille.largeur, feuille.hauteur});
        if (y < feuille.y || y > feuille.dBas()) return EZonePoint::DessusOuDessous;
        if (y < texte.y) return EZonePoint::MargeHaute;
        if (y > texte.dBas()) return EZonePoint::MargeBasse;
        const STZonesBande& bande = kBandes[y < texte.y + marges.bandeEntete      ? 0
                                            : y > texte.dBas() - marges.bandePied ? 2
                                                                                  : 1];
        if (x > feuille.dDroite()) return EZonePoint::ACote;
        if (x > texte.dDroite()) return bande.margeDroite;
        if (x > texte.x - kLargeurBandeSelection && x < texte.x) return bande.selection;
        if (x < feuille.x) return EZonePoint::ACote;
        return x < texte.x ? bande.margeGauche : bande.texte;
    }

    EZonePage Partie() const {
        using enum EZonePoint;
        if (m_eZone == MargeHaute || m_eZone == Entete ||
            (m_eZone >= BandeSelectionEntete && m_eZone <= MargeDroiteEntete))
            return EZonePage::Entete;
        if (m_eZone == Pied || (m_eZone >= BandeSelectionPied && m_eZone <= MargeBasse)) return EZonePage::Pied;
        return EZonePage::Corps;
    }
    const STZonesBande& Bande() const { return kBandes[static_cast<size_t>(Partie())]; }

    uint32_t m_nPage = 0;
    EZonePoint m_eZone = EZonePoint::Aucune;
    uint32_t m_nDebutPage = kSansPosition;
    EGenrePage m_eVariante = EGenrePage::Impaire;
    std::array<CEnregistrementTravail, 3> m_enregistrements{{{.genre = ECategorieHistoire::Entete},
                                                             {.genre = ECategorieHistoire::Corps},
                                                             {.genre = ECategorieHistoire::Pied}}};
    CPointF m_point;
};

/// Notes in a record the link and the fields of the box that was hit.
class CReleveAttaches final : public IRequeteElementsAttaches {
public:
    explicit CReleveAttaches(CEnregistrementTravail& enregistrement) : m_enregistrement(enregistrement) {}

    ESuiteVisite nTraiteLien(const IDescripteurLien& lien) override {
        const bool externe = !lien.sGetAdresse().empty();
        m_enregistrement.lien = {externe ? EGenreLienTouche::Adresse : EGenreLienTouche::Ancre,
                                 CXString(externe ? lien.sGetAdresse() : lien.sGetAncre()), CXString(lien.sGetBulle())};
        return ESuiteVisite::Continue;
    }
    ESuiteVisite nTraiteChamp(const IDescripteurChamp& champ) override {
        if (champ.nGetClasses() & kChampTableDesMatieres) m_enregistrement.champs |= kToucheTableDesMatieres;
        if (champ.nGetClasses() & ~kChampTableDesMatieres) m_enregistrement.champs |= kToucheAutreChamp;
        return ESuiteVisite::Continue;
    }

private:
    CEnregistrementTravail& m_enregistrement;
};

/// 0 within the interval.
double dDistance(double valeur, double debut, double fin) {
    return std::max({debut - valeur, valeur - fin, 0.0});
}

/// The rectangles of boxes on the page leave out the turns and mirrors of the containers that hold them, which their
/// drawing applies about each container's centre. This is where a point of the page lies among the boxes of such a
/// container, in the terms of those rectangles.
CPointF PointSansRotation(const CBoiteConteneur& conteneur, CPointF point) {
    const CRectF cadre = conteneur.RectangleVersPage(conteneur.rectangle);
    const CPointF centre{cadre.x + cadre.largeur / 2, cadre.y + cadre.hauteur / 2};
    const CMatrice inverse = CMatrice::Echelle(conteneur.bMiroirH ? -1 : 1, conteneur.bMiroirV ? -1 : 1) *
                             CMatrice::Rotation(-conteneur.rotation);
    const CPointF ecart = inverse.Transforme({point.x - centre.x, point.y - centre.y});
    return {centre.x + ecart.x, centre.y + ecart.y};
}

/// True when the point lies in one of the polygons of the path, each of them convex.
bool bDansPolygones(const CPath& chemin, CPointF point) {
    bool bDans = false;
    chemin.Parcourt([&](const STCommandePath& commande) {
        const size_t nombre = commande.nPoints();
        if (bDans || commande.code != ECommandePath::Polygone || nombre < 3) return;
        bool bGauche = false, bDroite = false;
        for (size_t i = 0; i < nombre; ++i) {
            const CPointF a = commande.Point(i), b = commande.Point((i + 1) % nombre);
            const double cote = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
            bGauche |= cote > 0;
            bDroite |= cote < 0;
        }
        bDans = !(bGauche && bDroite);
    });
    return bDans;
}

class CContexteTestPosition final : public ICommandeMiseEnPage {
public:
    CContexteTestPosition(CResultatTestPosition& resultat, uint32_t drapeaux)
        : m_resultat(resultat), m_point(resultat.GetPoint()), m_bAvecMarques(drapeaux & kTestAvecMarques) {}

    ESuiteVisite nVisiteEntete(CBoiteConteneur& partie, EPhaseVisite phase) override {
        return nPartie(EZonePage::Entete, partie, phase);
    }
    ESuiteVisite nVisiteCorps(CBoiteConteneur& partie, EPhaseVisite phase) override {
        return nPartie(EZonePage::Corps, partie, phase);
    }
    ESuiteVisite nVisitePied(CBoiteConteneur& partie, EPhaseVisite phase) override {
        return nPartie(EZonePage::Pied, partie, phase);
    }

    ESuiteVisite nVisiteParagraphe(CBoiteParagraphe& boite) override {
        if (bTrouve()) return ESuiteVisite::ArreteNiveau;
        const CRectF cadre = boite.RectangleVersPage(boite.rectangle);
        const auto avant = [&] {
            return m_point.x > cadre.x ? boite.vnGetPositionDepuisX(m_point.x - cadre.x, m_bAvecMarques) : 0;
        };
        if (bContient(cadre) && avant() < boite.vnGetNombreCaracteres(m_bAvecMarques))
            return nTouche(EGenreTouche::Caractere, boite, boite.rectangle, avant());

        STRecherche& recherche = m_recherches.back();
        const STEloignement eloignement{-m_nProfondeur, dDistance(m_point.y, cadre.y, cadre.dBas()),
                                        dDistance(m_point.x, cadre.x, cadre.dDroite())};
        if (Courant().touche == EGenreTouche::Rien && eloignement < recherche.meilleur) {
            recherche.meilleur = eloignement;
            Courant().caractere = boite.vnGetPosition() + avant();
            Courant().rectangle = RectangleDessine(boite, boite.rectangle);
        }
        return ESuiteVisite::Continue;
    }

    ESuiteVisite nVisiteObjet(CBoiteFlottante& objet) override {
        // A turned picture is drawn turned about its centre: the point is turned back to meet its frame.
        const auto* image = dynamic_cast<const CBoiteImage*>(&objet);
        if (!image || image->rotation == 0) return nBoite(EGenreTouche::Objet, objet, objet.rectangle);
        const CRectF cadre = objet.RectangleVersPage(objet.rectangle);
        const CMatrice retour =
            CMatrice::RotationCentre(-image->rotation, cadre.x + cadre.largeur / 2, cadre.y + cadre.hauteur / 2);
        const CPointF point = std::exchange(m_point, retour.Transforme(m_point));
        const ESuiteVisite suite = nBoite(EGenreTouche::Objet, objet, objet.rectangle);
        m_point = point;
        return suite;
    }
    ESuiteVisite nVisiteLibelle(CBoiteLibelleNumerotation& libelle) override {
        return nBoite(EGenreTouche::Libelle, libelle, libelle.RectangleSansSuffixe());
    }

    ESuiteVisite nVisiteSurimpression(CElementSurimpression& element, EZonePage zone) override {
        const STDescSurimpression& description = element.Description();
        // Whatever the selection painted counts (a selected list label is a background), but not a caret; and only
        // where it is painted: the bounds of a range over two lines also hold what lies before its start.
        if (description.bActif && !element.bEstCurseur() &&
            (std::ranges::any_of(description.region.rectangles, [&](const CRectF& r) { return bContient(r); }) ||
             bDansPolygones(description.forme, m_point)))
            m_resultat.Enregistrement(zone).bSurSelection = true;
        return ESuiteVisite::Passe;
    }

    ESuiteVisite nVisiteConteneur(CBoiteConteneur& conteneur, EPhaseVisite phase) override {
        const CRectF cadre = conteneur.RectangleExterieur();
        return phase == EPhaseVisite::Entree ? nEntre(conteneur, cadre) : nSort(conteneur, cadre);
    }

private:
    /// Among texts that the point misses, the deepest in what holds it wins, then the nearest line, then the nearest
    /// on that line.
    using STEloignement = std::tuple<int32_t, double, double>;

    struct STRecherche {
        CEnregistrementTravail* enregistrement;
        STEloignement meilleur{std::numeric_limits<int32_t>::max(), 0, 0};
        /// What was hit lies behind the text, and gives way to whatever is hit next.
        bool bRemplacable = false;
    };

    CEnregistrementTravail& Courant() { return *m_recherches.back().enregistrement; }
    bool bTrouve() { return Courant().touche != EGenreTouche::Rien && !m_recherches.back().bRemplacable; }

    bool bContient(const CRectF& cadre, double marge = 0) const {
        return m_point.x >= cadre.x - marge && m_point.x < cadre.dDroite() + marge && m_point.y >= cadre.y - marge &&
               m_point.y < cadre.dBas() + marge;
    }

    ESuiteVisite nPartie(EZonePage zone, const CBoiteConteneur& partie, EPhaseVisite phase) {
        m_recherches.clear();
        if (phase == EPhaseVisite::Sortie) return ESuiteVisite::Passe;
        m_recherches.push_back({&m_resultat.Enregistrement(zone)});
        Courant().element = nIdentiteHistoireDe(partie);
        return ESuiteVisite::Continue;
    }

    /// `local` is the rectangle of the box that was hit, in the coordinates of its container.
    ESuiteVisite nTouche(EGenreTouche touche, const CBoite& boite, const CRectF& local, uint32_t rang = 0) {
        CEnregistrementTravail& enregistrement = Courant();
        enregistrement.touche = touche;
        enregistrement.caractere = boite.vnGetPosition() + rang;
        // Where it is drawn, also in a turned container.
        enregistrement.rectangle = RectangleDessine(boite, local);
        enregistrement.lien = {};
        enregistrement.champs = 0;
        CReleveAttaches releve(enregistrement);
        boite.bEnumereElementsAttaches(releve);
        m_recherches.back().bRemplacable =
            touche == EGenreTouche::Objet && boite.vnGetCouche() == ECouche::DerriereTexte;
        return ESuiteVisite::ArreteNiveau;
    }

    ESuiteVisite nBoite(EGenreTouche touche, const CBoite& boite, const CRectF& local) {
        if (bTrouve()) return ESuiteVisite::ArreteNiveau;
        const CRectF cadre = boite.RectangleVersPage(local);
        if (boite.vnGetPosition() == kSansPosition || !bContient(cadre)) return ESuiteVisite::Passe;
        return nTouche(touche, boite, local);
    }

    /// Which of the handles of a container the point is on, if any.
    EGenreTouche BordTouche(const CBoiteConteneur& conteneur, const CRectF& cadre) const {
        const auto [x, y] = m_point;
        if (conteneur.role == ERoleConteneur::Cellule) {
            if (std::abs(x - cadre.dDroite()) < kToleranceBord && y >= cadre.y && y <= cadre.dBas())
                return EGenreTouche::BordDroitCellule;
            if (std::abs(y - cadre.dBas()) < kToleranceBord && x >= cadre.x && x <= cadre.dDroite())
                return EGenreTouche::BordBasCellule;
        } else if (conteneur.role == ERoleConteneur::Ligne) {
            if (x > cadre.x - kPorteeBandeLigne && x < cadre.x - kToleranceBord && y >= cadre.y && y < cadre.dBas())
                return EGenreTouche::BandeLigne;
        } else if (conteneur.bEstObjetDessin()) {
            if (bContient(cadre, kToleranceBord) && !bContient(cadre, -kToleranceBord)) return EGenreTouche::Cadre;
        }
        return EGenreTouche::Rien;
    }

    /// Of the cells that come before a cell in its row, or before a row in its table, the first whose border handle
    /// holds the point, with that handle. The walk goes from the last row and the last cell, and stops in the one that
    /// holds the point: the handles of those before it, which reach 3 px into it, would never be tried.
    std::pair<const CBoiteConteneur*, EGenreTouche> BordAvant(const CBoiteConteneur& conteneur) const {
        const CBoiteConteneur* parent = pclGetBoiteConteneur(conteneur.pclGetParent());
        if (!parent || (conteneur.role != ERoleConteneur::Cellule && conteneur.role != ERoleConteneur::Ligne))
            return {};
        const auto essaie = [&](CBoite* boite) -> std::pair<const CBoiteConteneur*, EGenreTouche> {
            const CBoiteConteneur* cellule = pclGetBoiteConteneur(boite);
            if (!cellule || cellule->role != ERoleConteneur::Cellule) return {};
            return {cellule, BordTouche(*cellule, cellule->RectangleExterieur())};
        };
        for (CBoite* avant = parent->pclGetPremiere(); avant && avant != &conteneur; avant = avant->pclGetSuivante()) {
            const CBoiteConteneur* ligne = pclGetBoiteConteneur(avant);
            if (conteneur.role == ERoleConteneur::Cellule) {
                if (const auto bord = essaie(avant); bord.second != EGenreTouche::Rien) return bord;
            } else if (ligne && ligne->role == ERoleConteneur::Ligne) {
                for (CBoite* cellule = ligne->pclGetPremiere(); cellule; cellule = cellule->pclGetSuivante())
                    if (const auto bord = essaie(cellule); bord.second != EGenreTouche::Rien) return bord;
            }
        }
        return {};
    }

    /// The point is taken into a turned container from its own handles on, and back out after its last test.
    ESuiteVisite nEntre(const CBoiteConteneur& conteneur, const CRectF& cadre) {
        if (bTrouve()) return ESuiteVisite::ArreteNiveau;
        if (conteneur.bEstTourne()) {
            m_pointsHorsRotation.emplace_back(&conteneur, m_point);
            m_point = PointSansRotation(conteneur, m_point);
        }
        const ESuiteVisite suite = nEntreDans(conteneur, cadre);
        if (suite != ESuiteVisite::Continue) SortDeRotation(conteneur);
        return suite;
    }

    ESuiteVisite nSort(const CBoiteConteneur& conteneur, const CRectF& cadre) {
        const ESuiteVisite suite = nSortDe(conteneur, cadre);
        SortDeRotation(conteneur);
        return suite;
    }

    void SortDeRotation(const CBoiteConteneur& conteneur) {
        if (m_pointsHorsRotation.empty() || m_pointsHorsRotation.back().first != &conteneur) return;
        m_point = m_pointsHorsRotation.back().second;
        m_pointsHorsRotation.pop_back();
    }

    ESuiteVisite nEntreDans(const CBoiteConteneur& conteneur, const CRectF& cadre) {
        if (bContient(cadre)) {
            if (const auto [voisine, touche] = BordAvant(conteneur); voisine) {
                ++Courant().cellules;
                return nTouche(touche, *voisine, voisine->GetRectangleExterieur());
            }
        }
        if (conteneur.role == ERoleConteneur::Cellule) ++Courant().cellules;
        if (const EGenreTouche touche = BordTouche(conteneur, cadre); touche != EGenreTouche::Rien) {
            if (touche == EGenreTouche::Cadre) Courant().element = nIdentiteHistoireDe(conteneur);
            return nTouche(touche, conteneur, conteneur.GetRectangleExterieur());
        }
        if (conteneur.bEstObjetDessin()) OuvreEnregistrement(conteneur, bContient(cadre));
        if (bContient(cadre)) ++m_nProfondeur;
        return ESuiteVisite::Continue;
    }

    void OuvreEnregistrement(const CBoiteConteneur& conteneur, bool contientLePoint) {
        CEnregistrementTravail& parent = Courant();
        // Of the kind that the active story is entered with: entering looks for an object of that kind.
        const ECategorieHistoire genre = conteneur.role == ERoleConteneur::ZoneTexte ? ECategorieHistoire::ZoneTexte
                                         : conteneur.role == ERoleConteneur::Groupe  ? ECategorieHistoire::Groupe
                                                                                     : ECategorieHistoire::Canevas;
        parent.enfants.push_back({.genre = genre,
                                  .positionConteneur = conteneur.vnGetPosition(),
                                  .element = nIdentiteHistoireDe(conteneur)});
        m_recherches.push_back({&parent.enfants.back()});
        // The topmost of the drawings that hold the point is the one whose record is read, even when the point
        // misses its text: that is where a click in its empty part puts the caret. It is named once the child
        // exists, so that the record never names a child it lacks.
        if (contientLePoint && parent.enfantCourant < 0)
            parent.enfantCourant = static_cast<int32_t>(parent.enfants.size() - 1);
    }

    ESuiteVisite nSortDe(const CBoiteConteneur& conteneur, const CRectF& cadre) {
        if (conteneur.bEstObjetDessin()) m_recherches.pop_back();
        if (bContient(cadre)) --m_nProfondeur;
        if (conteneur.role == ERoleConteneur::Cellule) {
            if (bContient(cadre)) return ESuiteVisite::ArreteNiveau;
            --Courant().cellules;
        }
        return Courant().touche == EGenreTouche::Rien ? ESuiteVisite::Passe : ESuiteVisite::ArreteNiveau;
    }

    CResultatTestPosition& m_resultat;
    /// Within the turned containers entered, it is as `PointSansRotation` gives it.
    CPointF m_point;
    /// The turned containers entered, each with the point outside it.
    std::vector<std::pair<const CBoiteConteneur*, CPointF>> m_pointsHorsRotation;
    const bool m_bAvecMarques;
    /// That of the area, then those of the drawings entered.
    std::vector<STRecherche> m_recherches;
    /// How many of the containers entered hold the point.
    int32_t m_nProfondeur = 0;
};

}  // namespace

Ref<IResultatTestPosition> piTestePosition(CBoitePage* page, CPointF point, uint32_t drapeaux) {
    auto resultat = Cree<CResultatTestPosition>(point);
    if (page) {
        resultat->Situe(*page);
        CContexteTestPosition contexte(*resultat, drapeaux);
        page->VisiteContenu(contexte, EModeParcours::Pointage);
    }
    return resultat;
}

}  // namespace zo
