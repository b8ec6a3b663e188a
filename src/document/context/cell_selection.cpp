// document/context/cell_selection.cpp: one command serves every setting of cells and rows.
#include "document/context/cell_selection.h"

#include "document/document.h"
#include "document/stories/element_span.h"
#include "document/tables/table_commands.h"
#include "document/undo/command.h"
#include "document/undo/preserved_field.h"
#include "document/visitors/context_visitor.h"
#include "ooxml/values/color.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// One setting of a cell or of a row. Its address is its identity.
template <class Element>
struct TReglage {
    int64_t (*lit)(const Element&);
    void (*ecrit)(Element&, int64_t);
    /// Growing and shrinking are then different steps to undo.
    bool bOriente = false;
    /// Whether writing a value would leave the element as it is, where it keeps the value in another unit than it is
    /// given in or in another form than it has; null where it is the value that it reads.
    bool (*bSansEffet)(const Element&, int64_t) = nullptr;
    /// Whether a change that follows one of the same setting of the same elements joins its step.
    bool bFusionnable = true;
};

template <class Element, auto Lit, auto Ecrit>
constexpr TReglage<Element> Reglage(bool bOriente = false, bool (*bSansEffet)(const Element&, int64_t) = nullptr) {
    using Valeur = std::invoke_result_t<decltype(Lit), const Element&>;
    return {[](const Element& element) { return static_cast<int64_t>((element.*Lit)()); },
            [](Element& element, int64_t valeur) { (element.*Ecrit)(static_cast<Valeur>(valeur)); }, bOriente,
            bSansEffet};
}

using Cellule = CElementW_tc;
using Ligne = CElementW_tr;

/// A margin that the cell gives in twips stays one; one of another type, whatever it reads, becomes one, and one that
/// the table gives is written to the cell.
template <ECoteBordure Cote>
constexpr TReglage<Cellule> kMarge{
    [](const Cellule& cellule) -> int64_t { return cellule.nGetMarge(Cote); },
    [](Cellule& cellule, int64_t marge) { cellule.SetMarge(Cote, static_cast<int32_t>(marge)); }, true,
    [](const Cellule& cellule, int64_t marge) {
        const auto& propre = cellule.proprietes && cellule.proprietes->marges ? cellule.proprietes->marges->Marge(Cote)
                                                                              : std::optional<STLargeur>();
        if (!propre) return cellule.nGetMarge(Cote) == marge;
        return propre->eGetType() == ETypeLargeur::Twips && cellule.nGetMarge(Cote) == nMicronsEnTwipsEntiers(marge);
    }};
constexpr auto kAlignement = Reglage<Cellule, &Cellule::nGetAlignementVertical, &Cellule::SetAlignementVertical>();
/// A width that the cell gives itself, which it keeps as a number of twips whatever its type.
constexpr auto kLargeur = Reglage<Cellule, &Cellule::nGetLargeurCellule, &Cellule::SetLargeurCellule>(
    false, [](const Cellule& cellule, int64_t largeur) {
        const bool bPropre = cellule.proprietes && cellule.proprietes->largeur;
        return cellule.nGetLargeurCellule() == (bPropre ? nMicronsEnTwipsEntiers(largeur) : largeur);
    });
constexpr auto kTypeLargeur = Reglage<Cellule, &Cellule::nGetTypeLargeurCellule, &Cellule::SetTypeLargeurCellule>();
/// A fill under the pattern "clear": a shading of that colour under another pattern, "nil" too (whose fill a cell
/// does not show), takes it.
constexpr TReglage<Cellule> kCouleurFond{[](const Cellule& cellule) -> int64_t {
                                             const ITrame* trame = cellule.pclGetTrameCellule();
                                             return trame ? trame->GetRemplissage() : kCouleurAutomatique;
                                         },
                                         [](Cellule& cellule, int64_t couleur) {
                                             ITrame& trame = *cellule.pclGetOuCreeTrameCellule();
                                             trame.SetMotif(EMotifTrame::Transparent);
                                             trame.SetRemplissage(static_cast<CCouleur>(couleur));
                                         },
                                         false,
                                         [](const Cellule& cellule, int64_t couleur) {
                                             const ITrame* trame = cellule.pclGetTrameCellule();
                                             if (!trame) return couleur == kCouleurAutomatique;
                                             return trame->nGetMotif() == EMotifTrame::Transparent &&
                                                    trame->GetRemplissage() == couleur;
                                         }};
/// A rule is chosen, not adjusted by steps: each choice is undone on its own.
constexpr auto kRegleHauteur = [] {
    auto reglage = Reglage<Ligne, &Ligne::nGetRegleHauteur, &Ligne::SetRegleHauteur>();
    reglage.bFusionnable = false;
    return reglage;
}();
constexpr auto kHauteur =
    Reglage<Ligne, &Ligne::nGetHauteur, &Ligne::SetHauteur>(true, [](const Ligne& ligne, int64_t hauteur) {
        return ligne.nGetHauteur() == nMicronsEnTwipsEntiers(std::max<int64_t>(hauteur, 0));
    });

template <class Element>
class TCommandeReglage final : public CCommandeEdition {
public:
    TCommandeReglage(IDocument& histoire, const std::vector<Element*>& cibles, const TReglage<Element>& reglage,
                     int64_t valeur)
        : CCommandeEdition(histoire),
          m_cibles(cibles.begin(), cibles.end()),
          m_reglage(reglage),
          m_nValeur(valeur),
          m_bAugmente(reglage.bOriente && valeur > reglage.lit(*cibles.front())) {}

    bool bFusionne(IActionAnnulable& action) override {
        auto* suivante = dynamic_cast<TCommandeReglage*>(&action);
        const auto cible = &TRepere<Element>::get;
        if (m_bFermee || !m_reglage.bFusionnable || !suivante || &suivante->m_reglage != &m_reglage ||
            suivante->m_bAugmente != m_bAugmente || !std::ranges::equal(m_cibles, suivante->m_cibles, {}, cible, cible))
            return false;
        Absorbe(*suivante);
        m_nValeur = suivante->m_nValeur;
        return true;
    }
    void FermeFusion() override { m_bFermee = true; }

private:
    bool Applique() override {
        bool bChange = false;
        for (TRepere<Element>& repere : m_cibles) {
            Element* cible = repere.get();
            const std::optional<STEtendue> etendue = cible ? EtendueDe(Histoire(), *cible) : std::nullopt;
            if (!etendue ||
                (m_reglage.bSansEffet ? m_reglage.bSansEffet(*cible, m_nValeur) : m_reglage.lit(*cible) == m_nValeur))
                continue;
            Garde(pclPreserveChamp(*cible, &Element::proprietes));
            m_reglage.ecrit(*cible, m_nValeur);
            Signale(etendue->debut, etendue->nLongueur());
            bChange = true;
        }
        return bChange;
    }

    std::vector<TRepere<Element>> m_cibles;
    const TReglage<Element>& m_reglage;
    int64_t m_nValeur;
    const bool m_bAugmente;
    bool m_bFermee = false;
};

template <class Element, class Valeur>
void Regle(IDocument* histoire, std::span<const Poignee<Element>> poignees, const TReglage<Element>& reglage,
           Valeur valeur) {
    const CVerrouEcritureDocument verrou(histoire);
    std::vector<Element*> cibles;
    for (const Poignee<Element>& poignee : poignees)
        if (Element* cible = pclSiDansHistoire(histoire, poignee)) cibles.push_back(cible);
    if (!cibles.empty())
        bEnregistre<TCommandeReglage<Element>>(*histoire, cibles, reglage, static_cast<int64_t>(valeur));
}

/// Whether a code is one that the file can hold for the setting. Another changes nothing, as a length below 0 does:
/// these setters answer nothing, and the host's channel for a failure with no caller carries a code without the value
/// that the module's error shows.
template <class Code>
bool bCodeAdmis(Code code, Code premier, Code dernier) {
    return code >= premier && code <= dernier;
}

/// Whether the file keeps a background colour as it is given, or none, which it keeps as automatic and shows as it
/// does. Another, which would be saved as some other colour, changes nothing, as a code that the file has no name for.
bool bCouleurFondAdmise(CCouleur couleur) {
    return bEstCouleurDeTexteEnregistrable(couleur) || couleur == kCouleurAucune;
}

class CReglagesLigne final : public CObjetRefCompte<IReglagesLigne> {
public:
    CReglagesLigne(Poignee<IDocument> histoire, Ligne* ligne) : m_histoire(std::move(histoire)), m_ligne(ligne) {}

    void SetRegleHauteur(ERegleHauteur regle) override {
        if (bCodeAdmis(regle, ERegleHauteur::Auto, ERegleHauteur::Exacte))
            Regle(m_histoire.get(), {&m_ligne, 1}, kRegleHauteur, regle);
    }
    void SetHauteur(int32_t hauteur) override {
        if (hauteur >= 0) Regle(m_histoire.get(), {&m_ligne, 1}, kHauteur, hauteur);
    }

private:
    const Poignee<IDocument> m_histoire;
    const Poignee<Ligne> m_ligne;
};

class CSelectionCellules final : public CObjetRefCompte<ISelectionCellules> {
public:
    CSelectionCellules(IDocument& histoire, std::vector<Poignee<Cellule>> cellules)
        : m_histoire(&histoire), m_cellules(std::move(cellules)) {}

    void SetMargeGauche(int32_t marge) override { ReglePremiere(kMarge<ECoteBordure::Gauche>, marge); }
    void SetMargeHaute(int32_t marge) override { ReglePremiere(kMarge<ECoteBordure::Haut>, marge); }
    void SetMargeDroite(int32_t marge) override { ReglePremiere(kMarge<ECoteBordure::Droite>, marge); }
    void SetMargeBasse(int32_t marge) override { ReglePremiere(kMarge<ECoteBordure::Bas>, marge); }
    void SetAlignementVertical(EAlignementVertical alignement) override {
        if (bCodeAdmis(alignement, EAlignementVertical::Haut, EAlignementVertical::Justifie))
            RegleToutes(kAlignement, alignement);
    }
    void SetLargeur(int32_t largeur) override {
        if (largeur >= 0) RegleToutes(kLargeur, largeur);
    }
    void SetTypeLargeur(ETypeLargeur type) override {
        if (bCodeAdmis(type, ETypeLargeur::Auto, ETypeLargeur::Nulle)) RegleToutes(kTypeLargeur, type);
    }
    void SetCouleurFond(CCouleur couleur) override {
        if (bCouleurFondAdmise(couleur)) RegleToutes(kCouleurFond, couleur);
    }

    size_t nGetNombreColonnes() const override {
        const CVerrouLectureDocument verrou(m_histoire.get());
        const auto* tableau = pclAutourDeLaPremiere<CElementW_tbl>();
        return tableau ? tableau->nGetNbColonnesGrille() : 0;
    }

    Ref<IReglagesLigne> pclGetLigne() override {
        const CVerrouLectureDocument verrou(m_histoire.get());
        Ligne* ligne = pclAutourDeLaPremiere<Ligne>();
        return ligne ? Cree<CReglagesLigne>(m_histoire, ligne) : nullptr;
    }

    Ref<IReglagesLigne> pclInsereLigne() override {
        const CVerrouEcritureDocument verrou(m_histoire.get());
        auto* tableau = pclAutourDeLaPremiere<CElementW_tbl>();
        if (!tableau) return nullptr;
        const std::vector<Ligne*> lignes = tableau->Lignes();
        const auto rang =
            static_cast<size_t>(std::ranges::find(lignes, pclAutourDeLaPremiere<Ligne>()) - lignes.begin());
        // A row that a wrapper holds has no rank among those that the edits count: the copy would go to the end.
        if (rang >= lignes.size() || !bInsereLigneCopie(*m_histoire, *tableau, rang, rang + 1)) return nullptr;
        return Cree<CReglagesLigne>(m_histoire, tableau->pclGetLigne(rang + 1));
    }

    void FermeFusion() override {
        if (CGestionnaireAnnulation* annulation = pclGestionnaireDe(m_histoire.get())) annulation->FigeDerniereAction();
    }

private:
    template <class Ancetre>
    Ancetre* pclAutourDeLaPremiere() const {
        const Cellule* premiere = m_cellules.empty() ? nullptr : pclSiDansHistoire(m_histoire.get(), m_cellules[0]);
        return premiere ? premiere->pclChercheAncetre<Ancetre>() : nullptr;
    }
    /// A margin, which the file keeps no more below 0 than a width or a height: such a one changes nothing.
    void ReglePremiere(const TReglage<Cellule>& reglage, int32_t valeur) const {
        if (valeur < 0) return;
        Regle(m_histoire.get(), {m_cellules.data(), std::min<size_t>(m_cellules.size(), 1)}, reglage, valeur);
    }
    void RegleToutes(const TReglage<Cellule>& reglage, auto valeur) const {
        Regle(m_histoire.get(), {m_cellules}, reglage, valeur);
    }

    const Poignee<IDocument> m_histoire;
    const std::vector<Poignee<Cellule>> m_cellules;
};

}  // namespace

Ref<ISelectionCellules> pclSelectionneCellules(IDocument& histoire, STEtendue selection) {
    std::vector<Poignee<Cellule>> cellules;
    const auto longueur = static_cast<int32_t>(std::max(selection.nLongueur(), 1u));
    for (const STContextePosition& contexte :
         RecupereContextePlage(histoire.pclGetRacine(), selection.debut, longueur)) {
        if (contexte.paragraphe && contexte.cellule && (cellules.empty() || cellules.back() != contexte.cellule))
            cellules.emplace_back(contexte.cellule);
    }
    return Cree<CSelectionCellules>(histoire, std::move(cellules));
}

}  // namespace zo
