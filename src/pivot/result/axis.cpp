// pivot/result/axis.cpp: what each header cell shows, and what the user does to it.
#include "pivot/result/axis.h"

#include <algorithm>

#include "runtime/errors/messages.h"

namespace zo {
namespace {

// Answers what each header cell of one axis shows and carries out what the user does to it. The
// constructor prepares the key set `cles`, keys are then inserted into it, and `Fige` turns them
// into an ordered list with fold flags. The methods that take a position depend on that order:
// dividing a position by `m_nParCle` gives the rank of its key, and the remainder gives its
// measure. What the user does is written to the fields or to the definition's table of members,
// while the order and the fold flags stay as they were laid out.
EMessage eLibelleTotal(EAgregation genre) {
    switch (genre) {
        case EAgregation::Moyenne:
        case EAgregation::MoyenneNonNuls: return EMessage::LibelleMoyenne;
        case EAgregation::Minimum: return EMessage::LibelleMinimum;
        case EAgregation::Maximum: return EMessage::LibelleMaximum;
        default: return EMessage::LibelleTotal;
    }
}

bool bAUnLibelle(const Ref<CMesureTCD>& mesure) {
    return !mesure->pszGetLibelle().empty();
}

/// The dimension that each field of the axis reads.
std::vector<std::optional<size_t>> DimensionsDeLAxe(EGenreAxe genre, const CDefinitionTCD& definition,
                                                    const Dimensions& dimensions) {
    // The places list the row fields first, then the column fields. With two row fields and one
    // column field, rows take places 0 and 1 and columns take place 2.
    const auto places = definition.DimensionsDesListes(dimensions);
    const auto debut = places.begin() + (genre == EGenreAxe::Lignes ? 0 : definition.Lignes().size());
    return {debut, debut + (genre == EGenreAxe::Lignes ? definition.Lignes() : definition.Colonnes()).size()};
}

}  // namespace

// `m_nParCle` and `m_bNiveauMesures` are computed from the member `m_mesures`, not from the
// parameter that was moved from, so the members must stay declared in this order.
CAxeTCD::CAxeTCD(EGenreAxe genre, CDefinitionTCD& definition, const CCalculTCD& calcul, Mesures mesures,
                 bool bPorteMesures)
    : cles(genre == EGenreAxe::Lignes ? definition.Lignes() : definition.Colonnes(), calcul.GetDimensions(),
           DimensionsDeLAxe(genre, definition, calcul.GetDimensions())),
      m_eGenre(genre),
      m_definition(&definition),
      m_dimensions(calcul.GetDimensions()),
      m_mesures(std::move(mesures)),
      m_nParCle(bPorteMesures ? m_mesures.size() : 1),
      m_bNiveauMesures(m_nParCle > 1 && std::ranges::any_of(m_mesures, bAUnLibelle)) {}

// To be called once, after the last insertion: the flags are appended to `m_replies` without
// clearing it.
void CAxeTCD::Fige() {
    cles.OublieDerniere();
    m_ordre = cles.Ordonnees();
    for (const uint32_t numero : m_ordre) {
        const CClesAxeTCD::VueCle cle = cles.Cle(numero);
        for (uint32_t niveau = 0; niveau < cle.size(); ++niveau) {
            const CChampTCD* suivant = pclChampDu(niveau + 1);
            // Folding is held by the field one level down, under the path that leads to it. A flag
            // is pushed even where no such field exists, so that each key takes the same number of
            // flags and `nEtatRepli` can compute its index.
            m_replies.push_back(suivant && suivant->etat &&
                                suivant->bMembreReplie(cles.Etend(cle, niveau), m_dimensions));
        }
    }
}

CTableauValeursVM CAxeTCD::CopieCle(uint32_t position) const {
    const CClesAxeTCD::VueCle cle = Cle(position);
    return CTableauValeursVM(cle.begin(), cle.end());
}

CChampTCD* CAxeTCD::pclChampDu(uint32_t niveau) const {
    return niveau < cles.Champs().size() ? cles.Champs()[niveau].get() : nullptr;
}

// The position is tested first, since `Cle` indexes `m_ordre` without a check.
const CValeurVM* CAxeTCD::pMembre(uint32_t niveau, uint32_t position) const {
    return position < nNbPositions() && pclChampDu(niveau) && Cle(position)[niveau] ? &*Cle(position)[niveau] : nullptr;
}

bool CAxeTCD::bPositionTotal(uint32_t position) const {
    return position < nNbPositions() && nNumero(position) == CClesAxeTCD::kTotal;
}

// `Ordonnees` puts the total last, so only the end is examined. With 5 keys, the total among them,
// and 2 measures, there are 10 positions and the answer is 8. On an empty axis the subtraction
// wraps to the largest number, which `bPositionTotal` rejects.
int32_t CAxeTCD::nPremierTotal() const {
    return bPositionTotal(nNbPositions() - 1) ? static_cast<int32_t>(nNbPositions() - m_nParCle) : kAucun;
}

// On an axis that does not carry the measures, `nMesure` gives 0, so the first active measure
// provides the text.
std::u16string CAxeTCD::sTexteTotal(uint32_t position) const {
    CMesureTCD& mesure = *m_mesures[nMesure(position)];
    const auto texte = m_eGenre == EGenreAxe::Colonnes ? mesure.pszGetTexte1() : mesure.pszGetTexte2();
    return texte.empty() ? sFormateMessage(eLibelleTotal(mesure.pGetAgregationBase().eGetGenre()))
                         : std::u16string(texte);
}

// A total position shows its measure's total text on every level, the measures' own too; its value there is still the
// measure's caption.
std::u16string CAxeTCD::TexteEntete(uint32_t niveau, uint32_t position, IServiceFormat* format) const {
    if (bPositionTotal(position)) return sTexteTotal(position);
    if (bNiveauMesures(niveau)) return std::u16string(m_mesures[nMesure(position)]->pszGetLibelle());
    const CValeurVM* membre = pMembre(niveau, position);
    return membre ? pclChampDu(niveau)->FormateValeur(*membre, format) : u"";
}

CValeurVM CAxeTCD::ValeurEntete(uint32_t niveau, uint32_t position) const {
    if (bNiveauMesures(niveau)) return CValeurVM::Texte(m_mesures[nMesure(position)]->pszGetLibelle());
    const CValeurVM* membre = pMembre(niveau, position);
    // Stands for a missing member: a total, a level that the key leaves empty, or a place outside
    // the axis.
    return membre ? *membre : CValeurVM::Texte(u"*", ETypeVM::Texte);
}

bool CAxeTCD::bAUnEtat(uint32_t niveau, uint32_t position) const {
    return position < nNbPositions() && pclChampDu(niveau) && !pclChampDu(niveau)->bIgnoreEtat;
}

// Compares the whole path down to the level, not just its last member: January 2024 after January
// 2023 is not a continuation, as the years differ. Two measures of the same key do continue each
// other wherever the path has its members.
bool CAxeTCD::bCommeAvant(uint32_t niveau, uint32_t position) const {
    if (position == 0 || !pclChampDu(niveau)) return false;
    // Totals of several measures may carry different texts, and then each keeps its own cell.
    if (bPositionTotal(position))
        return bPositionTotal(position - 1) && sTexteTotal(position) == sTexteTotal(position - 1);
    if (!bAUnEtat(niveau, position)) return false;
    for (uint32_t i = 0; i <= niveau; ++i) {
        const CValeurVM *membre = pMembre(i, position), *precedent = pMembre(i, position - 1);
        if (!membre || !precedent || !pclChampDu(i)->bValeursEgales(*membre, *precedent)) return false;
    }
    return true;
}

// In a grand total the first level answers false and the further field levels true. Elsewhere a
// level is a total when its key has no member there.
bool CAxeTCD::bTotal(uint32_t niveau, uint32_t position) const {
    if (bPositionTotal(position)) return niveau >= 1 && pclChampDu(niveau);
    return bAUnEtat(niveau, position) && !pMembre(niveau, position);
}

EEtatRepli CAxeTCD::nEtatRepli(uint32_t niveau, uint32_t position) const {
    if (!bAUnEtat(niveau, position) || !pMembre(niveau, position) || !pclChampDu(niveau + 1)) return EEtatRepli::Aucun;
    // Whole keys are counted before multiplying. With 3 fields and 2 measures, position 5 at level
    // 1 belongs to key 2, whose flag is at 2 * 3 + 1 = 7.
    return m_replies[position / m_nParCle * cles.Champs().size() + niveau] ? EEtatRepli::Replie : EEtatRepli::Deplie;
}

// Changes the state of the next field only. `nEtatRepli` goes on giving the flag taken by `Fige`.
void CAxeTCD::DeploiePosition(uint32_t niveau, uint32_t position) {
    if (pMembre(niveau, position) && pclChampDu(niveau + 1))
        pclChampDu(niveau + 1)->DeploieMembre(cles.Etend(Cle(position), niveau), m_dimensions);
}

void CAxeTCD::RepliePosition(uint32_t niveau, uint32_t position) {
    if (pMembre(niveau, position) && pclChampDu(niveau + 1))
        pclChampDu(niveau + 1)->ReplieMembre(cles.Etend(Cle(position), niveau), m_dimensions);
}

// The caller must have checked the position through `pMembre`. Search and insertion share one
// order, and a path already listed is not added again.
void CAxeTCD::Ajoute(CTableauTrieCles& liste, uint32_t niveau, uint32_t position) const {
    const CleMembres cle = cles.Etend(Cle(position), niveau);
    const ComparateurCles ordre = ComparateurMembres(m_dimensions);
    if (!liste.bCherche(cle, ordre)) liste.Insere(cle, ordre);
}

// Unlike folding, this goes to the field of the level itself.
void CAxeTCD::MarqueChemin(uint32_t niveau, uint32_t position) {
    if (pMembre(niveau, position)) Ajoute(pclChampDu(niveau)->Etat().masques, niveau, position);
}

void CAxeTCD::MarqueChampChemin(uint32_t niveau, uint32_t position) {
    if (pMembre(niveau, position)) Ajoute(pclChampDu(niveau)->exclus, niveau, position);
}

Ref<IChampTCD> CAxeTCD::pclChampParent(uint32_t niveau) const {
    const CChampTCD* champ = pclChampDu(niveau);
    const auto parent =
        champ && champ->nIndice() > 0 ? champ->pclHierarchie()->pclCreeChamp(champ->nIndice() - 1) : nullptr;
    // A parent level that the computation does not have among its dimensions is not offered.
    return parent && nChercheChamp(m_dimensions, parent->pGetObjet()) ? parent : nullptr;
}

bool CAxeTCD::bChercheChamp(IChampTCD& champ, Ref<IChampTCD>& trouve) const {
    const auto niveau = nChercheChamp(cles.Champs(), champ.pGetObjet());
    trouve = niveau ? cles.Champs()[*niveau] : nullptr;
    return niveau.has_value();
}

// Looks the key up without creating an entry. The positions of one key share one state, whatever
// their measure.
int32_t CAxeTCD::nEtatMembre(uint32_t position) const {
    if (position >= nNbPositions()) return kAucun;
    const auto entree = m_definition->membres.find({m_eGenre, CopieCle(position)});
    return entree == m_definition->membres.end() ? kAucun : entree->second.etat;
}

// Creates the entry if there is none. It lives in the definition, so it does not depend on this
// axis.
void CAxeTCD::FixeEtatMembre(uint32_t position, int32_t etat) {
    if (position < nNbPositions()) m_definition->membres[{m_eGenre, CopieCle(position)}].etat = etat;
}

int32_t CAxeTCD::nChercheChemin(ILecteurValeurMembre& valeurs, IRechercheMembre& membres) const {
    const Dimensions& champs = cles.Champs();
    CTableauValeursVM cle(CleDuControle(champs, valeurs, membres));
    if (cle.bEstTotal()) return nPremierTotal();

    // A month names its year too.
    for (size_t i = 0; i < champs.size(); ++i) {
        for (size_t fin = 0; fin < champs.size() && !cle[i] && champs[i]->bEstDate(); ++fin) {
            if (cle[fin] && champs[fin]->pclHierarchie() == champs[i]->pclHierarchie() &&
                champs[fin]->nIndice() < champs[i]->nIndice())
                cle[i] = champs[fin]->ConvertitCle(*champs[i], cle[fin]->sEnChaine());
        }
    }
    // The total has no members to compare and stands last, so it counts as after any key that is
    // sought, which keeps the signs in order for the binary search.
    const auto nEcart = [&](uint32_t numero) {
        return numero == CClesAxeTCD::kTotal ? 1 : cles.nCompare(cles.Cle(numero), cle);
    };
    const auto trouvee = std::ranges::lower_bound(m_ordre, 0, {}, nEcart);
    // Gives the first position of the key found: rank 3 with 2 measures gives 6.
    return trouvee != m_ordre.end() && nEcart(*trouvee) == 0
               ? static_cast<int32_t>((trouvee - m_ordre.begin()) * m_nParCle)
               : kAucun;
}

}  // namespace zo
