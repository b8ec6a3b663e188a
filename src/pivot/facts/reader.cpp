// pivot/facts/reader.cpp: the batches that all readers share, and the choice between them.
#include "pivot/facts/reader.h"

#include <algorithm>

#include "pivot/facts/direct_reader.h"
#include "pivot/facts/language_reader.h"
#include "pivot/facts/progress.h"
#include "pivot/facts/query_reader.h"
#include "pivot/fields/date_grouping.h"
#include "pivot/fields/source_kinds.h"
#include "runtime/containers/index_sort.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

int32_t nCompareMembresTri(const CChampTCD& a, const CChampTCD& b, const CChampTCD* parcours) {
    if (&a == &b) return 0;
    const CHierarchieTCD* parcourue = parcours ? parcours->pclHierarchie() : nullptr;
    if (a.pclHierarchie() != b.pclHierarchie()) {
        if (parcourue && a.pclHierarchie() == parcourue) return -1;
        if (parcourue && b.pclHierarchie() == parcourue) return 1;
        return nCompareHierarchies(a.pclHierarchie(), b.pclHierarchie());
    }
    // The browse field itself comes first, since the facts come in batches of its keys: a date that the database made
    // one below a level that is none, and so without groupings, is chosen over that level though it comes after it.
    if (&a == parcours) return -1;
    if (&b == parcours) return 1;
    // The browsed hierarchy runs from the browse field's end; any other from its last level.
    const bool bDepuisLeDebut =
        parcourue && a.pclHierarchie() == parcourue && (parcours->nIndice() == 0 || parcours->bEstDate());
    return bDepuisLeDebut ? a.nIndice() - b.nIndice() : b.nIndice() - a.nIndice();
}

bool bPasseParUneLiaison(CMesureTCD& mesure) {
    return std::ranges::any_of(mesure.pGetProcedureValeur().Parametres(),
                               [](const auto& p) { return p->Liens().size() >= 2; });
}

bool bLisibleDirectement(IAccesDonneesHote& acces, std::u16string_view source, std::u16string_view fichier,
                         const Dimensions& dimensions, const Mesures& mesures) {
    const auto bDuFichier = [&](const auto& champ) { return bMemeNom(champ->pszGetSourceEffective(), fichier); };
    const auto bSansLiaison = [](const auto& champ) {
        return champ->pclDescription() == champ->pclHierarchie()->pclNiveau(0);
    };
    return acces.vbEstFichierDonnees(source) ||
           (std::ranges::all_of(dimensions, bDuFichier) && std::ranges::all_of(dimensions, bSansLiaison) &&
            std::ranges::none_of(mesures, [](const auto& mesure) { return bPasseParUneLiaison(*mesure); }));
}

}  // namespace

std::unique_ptr<ILecteurTableFait> pclCreeLecteurTableFait(const STContexteTCD& contexte, std::u16string_view source,
                                                           const Dimensions& dimensions, const Mesures& mesures,
                                                           CXError& erreur) {
    if (dimensions.empty() || !std::ranges::all_of(dimensions, &CChampTCD::pclNiveau)) {
        erreur.SetErreur(EErreur::AucuneDimension);
        return nullptr;
    }
    if (bEstSourceVM(source)) return std::make_unique<CLecteurTableFaitVM>(contexte.langage, source.substr(1));
    if (!contexte.acces) {
        erreur.SetErreur(EErreur::SourceInconnue, source);
        return nullptr;
    }
    const std::u16string fichier = sNomResolu(contexte.hote, source);
    if (bLisibleDirectement(*contexte.acces, source, fichier, dimensions, mesures)) {
        auto direct = std::make_unique<CLecteurTableFaitQB>(*contexte.acces, fichier);
        if (direct->pclChoisitChampParcours(dimensions, CLecteurFichierTCD::ECle::Requise)) return direct;
    }
    return std::make_unique<CLecteurTableFaitRequete>(*contexte.acces, fichier);
}

STCibleParametre CibleDuParametre(const CParametreProcedure& parametre, std::u16string_view sourceDefaut) {
    const auto* champ = dynamic_cast<const CChampTCD*>(parametre.pGetOrigine());
    // The text that a selection is given names its field's source and item joined by a full stop; read again at its
    // full stops, a name that holds one would name another item. That text stands for the field's names themselves.
    const bool bNomsDuChamp =
        champ && champ->pclNiveau() &&
        parametre.vsGetTexte() == sConcatene({champ->pszGetSourceEffective(), u".", champ->pszGetRubriqueEffective()});
    if (!bNomsDuChamp && !parametre.Liens().empty())
        return {parametre.Liens().back().source, parametre.Liens().back().rubrique, champ};
    if (champ) return {champ->pszGetSourceEffective(), champ->pszGetRubriqueEffective(), champ};
    const auto* mesure = dynamic_cast<const CMesureTCD*>(parametre.pGetOrigine());
    return {sourceDefaut, mesure ? mesure->pszGetNom() : u"", nullptr};
}

void ILecteurTableFait::TrieDimensions(Dimensions& dimensions, const CChampTCD* parcours) {
    struct STTriDimensions {
        Dimensions& dimensions;
        const CChampTCD* parcours;
        int nCompare(size_t i, size_t j) const { return nCompareMembresTri(*dimensions[i], *dimensions[j], parcours); }
        void Echange(size_t i, size_t j) { std::swap(dimensions[i], dimensions[j]); }
    } tri{dimensions, parcours};
    TrieParRappels(tri, dimensions.size());
}

bool ILecteurTableFait::bCleDuSeulMembre(const CChampTCD& champ) {
    const CRegroupementDateTCD* regroupement = champ.pclNiveau() ? champ.pclNiveau()->pclCommeRegroupement() : nullptr;
    return regroupement && !regroupement->personnalise && !champ.pGetProcedureCle()->bEstNommee();
}

bool ILecteurTableFait::bInit(const Dimensions& dimensions, STDemandeFaits demande, CXError& erreur) {
    m_dimensions = dimensions;
    m_bSelections = std::ranges::any_of(dimensions, &CChampTCD::bAProcedureSelection);
    m_dernieresCles.assign(dimensions.size(), {});
    m_rangs.clear();
    for (const auto& champ : dimensions) m_rangs.emplace_back(*champ);
    m_demande = std::move(demande);
    if (!m_champParcours) m_champParcours = dimensions.front();
    return vbInit(erreur);
}

ELecture ILecteurTableFait::eLitPremier(CSuiviProgressionTCD& suivi, CXError& erreur) {
    m_bDernierLot = false;
    return eChargeLot(true, suivi, erreur);
}

ELecture ILecteurTableFait::eSuivant(CSuiviProgressionTCD& suivi, CXError& erreur) {
    RepriseSeries();
    if (++m_nCourant >= m_ordre.size()) return eChargeLot(false, suivi, erreur);
    DonneSeries();
    return ELecture::Ligne;
}

void ILecteurTableFait::DonneSeries() {
    if (m_dimensionsEnSerie.empty()) return;
    const size_t fait = m_ordre[m_nCourant];
    for (const size_t i : m_dimensionsEnSerie) {
        const uint32_t serie = m_seriesDesFaits[fait * m_dimensions.size() + i];
        CValeurVM& membre = m_valeurs[fait * nLargeur() + i];
        if (serie == kHorsSerie || membre.nMotType() != 0) continue;
        STSerie& cle = m_dernieresCles[i].series[serie];
        if (cle.circulante.nMotType() != 0)
            membre.Echange(cle.circulante);
        else
            membre = cle.origine;
    }
}

void ILecteurTableFait::RepriseSeries() {
    if (m_dimensionsEnSerie.empty() || m_nCourant >= m_ordre.size()) return;
    const size_t fait = m_ordre[m_nCourant];
    for (const size_t i : m_dimensionsEnSerie) {
        const uint32_t serie = m_seriesDesFaits[fait * m_dimensions.size() + i];
        if (serie == kHorsSerie) continue;
        CValeurVM& membre = m_valeurs[fait * nLargeur() + i];
        STSerie& cle = m_dernieresCles[i].series[serie];
        if (membre.nMotType() != 0 && cle.circulante.nMotType() == 0) cle.circulante.Echange(membre);
    }
}

void ILecteurTableFait::CopieSeries(size_t dimension) {
    for (size_t fait = 0; fait < m_ordre.size(); ++fait) {
        const uint32_t serie = m_seriesDesFaits[fait * m_dimensions.size() + dimension];
        CValeurVM& membre = m_valeurs[fait * nLargeur() + dimension];
        if (serie != kHorsSerie && membre.nMotType() == 0) membre = m_dernieresCles[dimension].series[serie].origine;
    }
}

ELecture ILecteurTableFait::eChargeLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur) {
    m_valeurs.clear();
    m_ordre.clear();
    m_seriesDesFaits.clear();
    m_dimensionsEnSerie.clear();
    m_nCourant = 0;
    for (size_t i = 0; i < m_dimensions.size(); ++i) {
        STDerniereCle& derniere = m_dernieresCles[i];
        derniere.bSeulMembre = bCleDuSeulMembre(*m_dimensions[i]);
        derniere.series.clear();
        derniere.nSerie = kHorsSerie;
        derniere.nPremierFait = SIZE_MAX;
    }
    // A key procedure maps the browse values out of their order, and other items may give one value several keys: a
    // key may then come back in a later batch, after the tree has closed it, so the whole source is one batch.
    const bool bUnSeulLot = m_champParcours && m_champParcours->pGetProcedureCle()->bEstNommee();
    for (; (m_ordre.empty() || bUnSeulLot) && !m_bDernierLot; bPremier = false) {
        const ELecture lot = veLitLot(bPremier, suivi, erreur);
        if (lot == ELecture::Echec) return lot;
        m_bDernierLot = lot == ELecture::Fin;
        // No fact reaches the tree before the whole source is read, so the control hears after each key how far
        // along them the read has come, as it would after each batch.
        if (bUnSeulLot && bParcoursParCle() && !suivi.bContinue(m_ordre.size(), erreur)) return ELecture::Echec;
    }
    TrieLot();
    if (m_ordre.empty()) return ELecture::Fin;
    DonneSeries();
    return ELecture::Ligne;
}

void ILecteurTableFait::TrieLot() {
    if (m_ordre.size() < 2) return;
    // Stable sorts from the last dimension to the first leave the facts in the order of all.
    for (size_t i = m_dimensions.size(); i-- > 0;) {
        // A column whose facts are all of one series holds one key; any other is ranked by the keys themselves.
        if (!m_dernieresCles[i].series.empty()) {
            const uint32_t serie = m_seriesDesFaits[i];
            const auto bMemeSerie = [&](size_t fait) {
                return m_seriesDesFaits[fait * m_dimensions.size() + i] == serie;
            };
            if (serie != kHorsSerie && std::ranges::all_of(m_ordre, bMemeSerie)) continue;
            CopieSeries(i);
        }
        // As the browse field's column is, when each batch has one key.
        const CValeurVM& premier = m_valeurs[i];
        const auto octets = bEstTypeReference(premier.Type()) ? std::span<const uint8_t>() : premier.Octets();
        const auto bCommePremier = [&](size_t fait) {
            const CValeurVM& valeur = m_valeurs[fait * nLargeur() + i];
            if (bEstTypeReference(premier.Type())) return false;
            return bMemeRepresentation(valeur, premier) ||
                   (valeur.nMotType() == premier.nMotType() && std::ranges::equal(valeur.Octets(), octets));
        };
        if (std::ranges::all_of(m_ordre, bCommePremier)) continue;
        const auto rangs = m_rangs[i].Rangs(std::span(m_valeurs).subspan(i), nLargeur());
        if (std::ranges::adjacent_find(rangs, std::not_equal_to()) == rangs.end()) continue;
        std::ranges::stable_sort(m_ordre, {}, [&](size_t fait) { return rangs[fait]; });
    }
}

bool ILecteurTableFait::bAjouteFait(CXError& erreur) {
    size_t colonne = 0;
    const size_t fait = m_ordre.size();
    m_ordre.push_back(fait);
    for (size_t i = 0; i < m_dimensions.size(); ++i) {
        const CChampTCD& champ = *m_dimensions[i];
        CValeurVM& membre = m_valeurs.emplace_back();
        uint32_t& serie = m_seriesDesFaits.emplace_back(kHorsSerie);
        if (!vbLitColonne(colonne++, membre, erreur)) return false;
        // A date's period depends on the date alone, and the facts of a batch mostly share their date: the key of the
        // fact before serves while the source hands out the same value, and is kept once for all of them.
        STDerniereCle& derniere = m_dernieresCles[i];
        if (!derniere.bSeulMembre) {
            if (!champ.bCalculeCle(this, membre, erreur)) return false;
            continue;
        }
        if (derniere.bConnue && bMemeRepresentation(membre, derniere.lu)) {
            if (derniere.nSerie == kHorsSerie) {
                derniere.series.push_back({derniere.cle, {}});
                derniere.nSerie = static_cast<uint32_t>(derniere.series.size() - 1);
                if (derniere.nPremierFait != SIZE_MAX)
                    m_seriesDesFaits[derniere.nPremierFait * m_dimensions.size() + i] = derniere.nSerie;
                if (std::ranges::find(m_dimensionsEnSerie, i) == m_dimensionsEnSerie.end())
                    m_dimensionsEnSerie.push_back(i);
            }
            membre.Vide();
            serie = derniere.nSerie;
            continue;
        }
        derniere.bConnue = false;
        derniere.nSerie = kHorsSerie;
        derniere.nPremierFait = SIZE_MAX;
        derniere.lu = membre;
        if (!champ.bCalculeCle(this, membre, erreur)) return false;
        derniere.cle = membre;
        derniere.bConnue = true;
        derniere.nPremierFait = fait;
    }
    for (const auto& mesure : m_demande.mesures) {
        CValeurVM& valeur = m_valeurs.emplace_back();
        const bool bLue = mesure->bMesureSansRubrique() ? mesure->bCalculeValeurMesure(*this, valeur, erreur)
                                                        : vbLitColonne(colonne, valeur, erreur);
        if (!bLue) return false;
        ++colonne;
    }
    // By the time that the row callback sees a fact, the source has moved on: its columns travel with it.
    while (colonne < nLargeur()) {
        if (!vbLitColonne(colonne++, m_valeurs.emplace_back(), erreur)) return false;
    }
    return true;
}

const CValeurVM* ILecteurTableFait::pLitRubrique(size_t ligne, CXError&) const {
    return pFait() + nDebutCorrespondances() + ligne;
}

std::optional<bool> ILecteurTableFait::bSelectionne(const CChampTCD* sauf, CXError& erreur) {
    if (!m_bSelections) return true;
    for (const auto& champ : m_dimensions) {
        if (!champ->bAProcedureSelection() || (sauf && champ->pclDescription() == sauf->pclDescription())) continue;
        if (const auto bGarde = champ->bAppelleProcedureSelection(*this, erreur); bGarde != true) return bGarde;
    }
    return true;
}

bool ILecteurTableFait::bFaitRetenu() const {
    if (std::ranges::none_of(m_dimensions, &CChampTCD::bAFiltreMembres)) return true;
    CleMembres cle;
    for (const CValeurVM& membre : GetValeursDimensions()) cle.push_back(&membre);
    for (size_t i = 0; i < cle.size(); ++i) {
        if (m_dimensions[i]->bMembreExclu(cle, i, m_dimensions)) return false;
    }
    return true;
}

}  // namespace zo
