// pivot/fields/field.cpp: a field's view of its level, its members' texts and its filters.
#include "pivot/fields/field.h"

#include <algorithm>
#include <new>

#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

/// The host asks for the lower bound with any word but 0, and for the upper one with 0.
bool bBorneInferieure(EBorne borne) {
    return borne != EBorne::Superieure;
}

/// Takes the key out of `contraire` when it is there, and otherwise adds it to `liste`.
void Bascule(CTableauTrieCles& liste, CTableauTrieCles& contraire, const CleMembres& cle,
             const Dimensions& dimensions) {
    const ComparateurCles ordre = ComparateurMembres(dimensions);
    if (!liste.bCherche(cle, ordre) && !contraire.bSupprime(cle, ordre)) liste.Insere(cle, ordre);
}

}  // namespace

ComparateurCles ComparateurMembres(const Dimensions& dimensions) {
    return [&dimensions](size_t colonne, const CValeurVM& a, const CValeurVM& b) {
        return colonne < dimensions.size() && dimensions[colonne]->bComparaisonBase()
                   ? dimensions[colonne]->nCompareValeurs(a, b, EModeComparaison::Arbre)
                   : nCompareValeurCle(a, b);
    };
}

std::optional<size_t> nChercheChamp(const Dimensions& champs, const CChampTCD& champ, EEgaliteChamps egalite) {
    const auto trouve =
        std::ranges::find_if(champs, [&](const auto& autre) { return autre->bMemeChamp(champ, egalite); });
    return trouve == champs.end() ? std::nullopt : std::optional<size_t>(trouve - champs.begin());
}

std::vector<std::optional<size_t>> PlacesDesChamps(const Dimensions& champs, const Dimensions& parmi) {
    std::vector<bool> prises(parmi.size());
    const auto nLibre = [&](const auto& bConvient) -> std::optional<size_t> {
        for (size_t i = 0; i < parmi.size(); ++i) {
            if (!prises[i] && bConvient(*parmi[i])) return i;
        }
        return std::nullopt;
    };
    std::vector<std::optional<size_t>> places;
    for (const auto& champ : champs) {
        auto place = nLibre([&](const CChampTCD& autre) { return &autre == champ.get(); });
        if (!place)
            place = nLibre([&](const CChampTCD& autre) { return autre.bMemeChamp(*champ, EEgaliteChamps::Stricte); });
        if (place) prises[*place] = true;
        places.push_back(place ? place : nChercheChamp(parmi, *champ));
    }
    return places;
}

CleMembres CleDuControle(const Dimensions& champs, ILecteurValeurMembre& valeurs, IRechercheMembre& membres) {
    CleMembres cle;
    for (const auto& champ : champs) {
        const ElementMembre element = membres.vpChercheElement(champ->Garde());
        cle.push_back(element ? valeurs.vpGetValeur(element) : nullptr);
    }
    return cle;
}

bool bAppelleAvecResultat(const CAppelProcedure& procedure, ILecteurParametres& lecteur, CValeurVM& valeur,
                          CXError& erreur) {
    CValeurVM resultat;
    if (!procedure.bExecute(&lecteur, resultat, erreur)) return false;
    if (resultat.bEstVide()) {
        erreur.SetErreur(EErreur::ProcedureSansValeur, procedure.sGetNom());
        return false;
    }
    valeur = std::move(resultat);
    return true;
}

void CChampTCD::Rattache(CHierarchieTCD& hierarchie) {
    CNiveauTCD* niveau = m_niveau ? hierarchie.pclNiveau(nIndice()) : nullptr;
    if (!niveau || niveau->eNiveauDate() != m_niveau->eNiveauDate()) return;
    m_niveau = niveau;
    m_hierarchie = Ref(&hierarchie);
}

bool CChampTCD::bComparaisonBase() const {
    return m_niveau && !bEstRegroupementDate() && pclDescription()->bCompareParLaBase();
}

bool CChampTCD::bEstNiveauExtremite() const {
    // The groupings of a date description follow it, so a later description ends the hierarchy when no other
    // description comes after it.
    return m_niveau && (pclDescription() == m_hierarchie->pclNiveau(0) ||
                        (!bEstRegroupementDate() && !m_hierarchie->pclDescriptionSuivante(*pclDescription())));
}

bool CChampTCD::nGetCleRubrique() const {
    return m_niveau && pclDescription()->piRubrique() && pclDescription()->piRubrique()->vbEstCle();
}

IChampTCD::Texte CChampTCD::pszGetSourceEffective() const {
    return m_niveau ? Texte(pclDescription()->sSourceEffective()) : Texte();
}

IChampTCD::Texte CChampTCD::pszGetRubriqueEffective() const {
    return m_niveau ? Texte(pclDescription()->sRubriqueEffective()) : Texte();
}

IChampTCD::Texte CChampTCD::pszGetNomDimension() const {
    return m_niveau ? Texte(m_hierarchie->pclNiveau(0)->Description().sRubriqueEffective()) : Texte();
}

bool CChampTCD::bMemeChamp(const CChampTCD& autre, EEgaliteChamps egalite) const {
    if (this == &autre) return true;
    if (!m_niveau || !autre.m_niveau) return false;
    if (egalite != EEgaliteChamps::SansTexte && m_hierarchie->sGetTexte() != autre.m_hierarchie->sGetTexte())
        return false;
    if (egalite == EEgaliteChamps::MemeDate && bEstDate() && autre.bEstDate())
        return pclDescription() == autre.pclDescription();
    return bNiveauxEgaux(*m_niveau, *autre.m_niveau);
}

bool CChampTCD::bEstNiveauSuivantDe(IChampTCD& autre) const {
    const CChampTCD& precedent = autre.pGetObjet();
    return m_niveau && pclHierarchie() == precedent.pclHierarchie() && nIndice() == precedent.nIndice() + 1;
}

void CChampTCD::CopieNiveau(IChampTCD& source) {
    CNiveauTCD* modele = source.pGetObjet().pclNiveau();
    if (!m_niveau || !modele || modele->nGetGenre() != m_niveau->nGetGenre()) return;
    CFluxMemoire flux;
    modele->Ecrit(flux);
    // A name holding a NUL would come over cut, as another name; the level stays as it was.
    if (flux.TexteCoupe()) return;
    flux.Rembobine();
    // The record brings its mask, caption and display procedure: texts made under the old ones would outlive them.
    if (!m_niveau->bLit(flux)) return;
    m_textesAffiches.clear();
    // A custom level groups as the host's grouping does, and a description joins by its mode: the record holds
    // neither.
    m_niveau->ReprendNonStocke(*modele);
}

void CChampTCD::Ecrit(TexteDescription texte, Texte valeur) {
    if (!m_niveau || bEstRegroupementDate()) return;
    CDescriptionChampTCD& description = *pclDescription();
    if (description.*texte == valeur) return;
    description.*texte = valeur;
    // The item found for the former names would still be read, and, one that compares its values itself, never
    // looked for again.
    description.OublieRubrique();
    // The name that the host resolved was the former source's: a selection's parameter made before the next
    // validation would name that source for good.
    if (texte == &CDescriptionChampTCD::source) description.OublieSourceResolue();
}

void CChampTCD::SetMasque(Texte masque) {
    if (m_niveau) m_niveau->masque = JusquAuNul(masque);
    m_textesAffiches.clear();
}

void CChampTCD::SetOrdre(bool bCroissant) {
    if (m_niveau) m_niveau->bCroissant = bCroissant;
}

// A mode that no query knows is not taken: it would read as one that asks for no outer join.
void CChampTCD::SetJointure(EJointure jointure) {
    if (m_niveau && jointure <= EJointure::Interne) pclDescription()->jointure = jointure;
}

void CChampTCD::SetOptionNiveau(uint32_t option) {
    if (m_niveau) m_niveau->option = option;
}

void CChampTCD::CalculeValeur(CValeurVM& valeur) const {
    if (!m_niveau || !m_hierarchie->bCalculeValeur(*m_niveau, valeur)) valeur = CValeurVM(ETypeVM::Texte);
}

bool CChampTCD::bCalculeCle(ILecteurParametres* lecteur, CValeurVM& valeur, CXError& erreur) const {
    if (!m_niveau) return false;
    m_niveau->CalculeCle(valeur);
    const CAppelProcedure& procedure = *pGetProcedureCle();
    return !lecteur || !procedure.bEstNommee() || bAppelleAvecResultat(procedure, *lecteur, valeur, erreur);
}

bool CChampTCD::bValeursEgales(const CValeurVM& a, const CValeurVM& b) const {
    return m_niveau && m_hierarchie->nCompareValeurs(*m_niveau, a, b) == 0;
}

int32_t CChampTCD::nCompareValeurs(const CValeurVM& a, const CValeurVM& b, EModeComparaison mode) const {
    CNiveauTCD* niveau = m_niveau.get();
    if (!niveau) return 0;
    const int32_t ordre = m_hierarchie->nCompareValeurs(*niveau, a, b);
    const bool bCroissant =
        niveau->bCroissant || (mode == EModeComparaison::Arbre && niveau->eNiveauDate() != ENiveauDate::Aucun);
    return bCroissant ? ordre : -ordre;
}

int32_t CChampTCD::nSensApercus(EModeComparaison mode) const {
    CNiveauTCD* niveau = m_niveau.get();
    const CDescriptionChampTCD* description = niveau ? niveau->pclCommeDescription() : nullptr;
    if (!niveau || (description && description->bCompareParLaBase())) return 0;
    const bool bCroissant =
        niveau->bCroissant || (mode == EModeComparaison::Arbre && niveau->eNiveauDate() != ENiveauDate::Aucun);
    return bCroissant ? 1 : -1;
}

int32_t CChampTCD::nCompareValeurs(const CValeurVM& a, const STApercuTexte& apercuA, const CValeurVM& b,
                                   const STApercuTexte& apercuB, EModeComparaison mode) const {
    const int32_t sens = nSensApercus(mode);
    const auto ordre = sens ? nCompareApercus(apercuA, apercuB) : std::nullopt;
    return ordre ? sens * *ordre : nCompareValeurs(a, b, mode);
}

bool CChampTCD::bTextesAJour(IServiceFormat* format) const {
    if (!m_niveau) return true;
    const CDescriptionChampTCD& description = *pclDescription();
    const STOrigineTextes& origine = m_origineTextes;
    // A display procedure makes the text without the format service, and is called once a value.
    const bool bMemeFormat = origine.format == format || m_niveau->procedureAffichage.bEstNommee();
    return bMemeFormat && origine.procedure == m_niveau->procedureAffichage.sGetNom() &&
           origine.masque == m_niveau->masque && origine.source == description.sSourceEffective() &&
           origine.rubrique == description.rubrique && origine.libelle == description.libelle;
}

std::u16string CChampTCD::FormateValeur(const CValeurVM& valeur, IServiceFormat* format) {
    // The level is shared by every field over it, and its display procedure is renamed through the call itself: what
    // changed since, through any of them, makes other texts, and those made before would be shown for good. So does
    // another format service, which turns the same date or number into another text, unless a procedure makes them.
    if (!bTextesAJour(format)) {
        m_textesAffiches.clear();
        const CDescriptionChampTCD& description = *pclDescription();
        m_origineTextes = {m_niveau->procedureAffichage.sGetNom(),
                           m_niveau->masque,
                           description.sSourceEffective(),
                           description.rubrique,
                           description.libelle,
                           format};
    }
    const CXString cle = valeur.sEnChaine();
    if (const auto connu = m_textesAffiches.find(cle); connu != m_textesAffiches.end()) return connu->second;

    std::u16string texte;
    if (m_niveau && m_niveau->procedureAffichage.bEstNommee()) {
        CValeurVM resultat;
        CXError erreur;
        if (m_niveau->procedureAffichage.bExecute(nullptr, resultat, erreur, {&valeur, 1})) {
            texte = resultat.sEnChaine();
        } else if (erreur.eGetCode() == EErreur::MemoireInsuffisante) {
            // The host answers a shortage as the call's error: that text is made at the next asking, not kept empty.
            throw std::bad_alloc();
        }
    } else if (m_niveau) {
        texte = m_niveau->Formate(valeur, format);
    }
    // Made whole before it goes in, since an entry is never made again.
    return m_textesAffiches.try_emplace(cle, std::move(texte)).first->second;
}

std::u16string CChampTCD::DateDebutCle(Texte cle) const {
    return bEstRegroupementDate() ? m_niveau->pclCommeRegroupement()->DateDebutRegroupement(cle)
                                  : std::u16string(cle.substr(0, STDateHeure::kChiffresDate));
}

CValeurVM CChampTCD::ConvertitCle(IChampTCD& autre, Texte cle) const {
    CValeurVM valeur = CValeurVM::Texte(DateDebutCle(cle), ETypeVM::Texte);
    if (const CNiveauTCD* niveau = autre.pGetObjet().pclNiveau()) niveau->CalculeCle(valeur);
    return valeur;
}

bool CChampTCD::bDateSuivante(STDateHeure& date) const {
    STDateHeure suivante = date;
    bool bBougee = true;
    switch (nGetNiveauDate()) {
        case ENiveauDate::Annee: bBougee = suivante.bAjouteAnnees(1); break;
        case ENiveauDate::Semestre: bBougee = suivante.bAjouteMois(6); break;
        case ENiveauDate::Trimestre: bBougee = suivante.bAjouteMois(3); break;
        case ENiveauDate::Mois: bBougee = suivante.bAjouteMois(1); break;
        case ENiveauDate::Quinzaine:
            suivante.jour = suivante.jour < 15 ? 16 : 1;
            if (suivante.jour == 1) bBougee = suivante.bAjouteMois(1);
            break;
        case ENiveauDate::Semaine: bBougee = suivante.bAjouteJours(7); break;
        default: bBougee = suivante.bAjouteJours(1);
    }
    if (bBougee) date = suivante;
    return bBougee;
}

CValeurVM CChampTCD::GetBorne(EBorne borne) const {
    if (!m_niveau) return {};
    return bBorneInferieure(borne) ? pclDescription()->borneInferieure : pclDescription()->borneSuperieure;
}

bool CChampTCD::bGetBorneFiltre(CValeurVM& valeur, EBorne borne) const {
    if (filtreDates) {
        valeur = CValeurVM::DateHeure(bBorneInferieure(borne) ? filtreDates->vGetDebut() : filtreDates->vGetFin());
        return true;
    }
    valeur = GetBorne(borne);
    std::u16string texte(valeur.sEnChaine());
    if (valeur.bEstVide() || texte.empty()) return false;
    // "2024" must let the whole year through.
    if (!bBorneInferieure(borne) && bEstDate() && texte.size() < STDateHeure::kChiffresDate)
        valeur = CValeurVM::Texte(texte.append(STDateHeure::kChiffresDate - texte.size(), u'9'), ETypeVM::Texte);
    return true;
}

bool CChampTCD::bBorne() const {
    CValeurVM valeur;
    return bGetBorneFiltre(valeur, EBorne::Inferieure) || bGetBorneFiltre(valeur, EBorne::Superieure);
}

CAppelProcedure* CChampTCD::pGetProcedureSelection() const {
    return m_niveau ? &pclDescription()->procedureSelection : nullptr;
}

IChampTCD::Texte CChampTCD::pszGetProcedureSelection() const {
    return m_niveau ? pGetProcedureSelection()->sGetNom().Vue() : Texte();
}

void CChampTCD::InitProcedureSelection(Texte nom) {
    CAppelProcedure* procedure = pGetProcedureSelection();
    if (!procedure) return;
    if (!procedure->Parametres().empty()) return procedure->AffecteNom(nom);
    // The procedure is named once its parameter is whole; running out of memory before leaves it as it was.
    try {
        procedure->AjouteParametre().AffecteTexte(
            sFormate(u"%s.%s", pszGetSourceEffective(), pszGetRubriqueEffective()));
        procedure->AffecteNom(nom);
    } catch (...) {
        procedure->VideParametres();
        throw;
    }
}

std::optional<bool> CChampTCD::bAppelleProcedureSelection(ILecteurParametres& lecteur, CXError& erreur) const {
    const CAppelProcedure& procedure = *pGetProcedureSelection();
    CValeurVM resultat;
    if (!procedure.bExecute(&lecteur, resultat, erreur)) return std::nullopt;
    // A whole number keeps the fact unless it is 0, in its own width: cut to 32 bits, 2^32 would refuse it.
    if (bEstEntier(resultat) && resultat.nDrapeaux() == 0) return resultat.nEnEntier64() != 0;
    if (resultat.Type() == ETypeVM::Booleen || bEstEntier(resultat)) return nValeurVMEnEntier(resultat) != 0;
    if (resultat.bEstVide()) {
        erreur.SetErreur(EErreur::SelectionSansValeur, procedure.sGetNom());
    } else {
        erreur.SetErreur(EErreur::SelectionNonBooleenne, procedure.sGetNom(), resultat.sEnChaine());
    }
    return std::nullopt;
}

bool CChampTCD::bJointureExterne() const {
    if (nIndice() <= 0 || bEstRegroupementDate() || bBorne()) return false;
    const EJointure jointure = nGetJointure();
    return jointure == EJointure::Externe ||
           (jointure == EJointure::Automatique && m_hierarchie->bLiaisonExterne(nIndice()));
}

bool CChampTCD::bTesteFiltreMembres(const CValeurVM& valeur) const {
    const auto date = filtreDates ? valeur.EnDateHeure() : std::nullopt;
    return date && !filtreDates->vbAccepte(*date);
}

bool CChampTCD::bMembreExclu(const CleMembres& cle, size_t indice, const Dimensions& dimensions) const {
    return bTesteFiltreMembres(*cle[indice]) ||
           (!exclus.empty() && exclus.bCherche(cle, ComparateurMembres(dimensions)));
}

bool CChampTCD::bMembreReplie(const CleMembres& cle, const Dimensions& dimensions) const {
    if (!etat || bIgnoreEtat || filtreDates) return false;
    const ComparateurCles ordre = ComparateurMembres(dimensions);
    return etat->replies.bCherche(cle, ordre) && !etat->deplies.bCherche(cle, ordre);
}

void CChampTCD::ReplieMembre(const CleMembres& cle, const Dimensions& dimensions) {
    Bascule(Etat().replies, Etat().deplies, cle, dimensions);
}

void CChampTCD::DeploieMembre(const CleMembres& cle, const Dimensions& dimensions) {
    Bascule(Etat().deplies, Etat().replies, cle, dimensions);
}

bool CChampTCD::bGetValeurEtat(CValeurVM* valeur) const {
    if (!etat || etat->valeur.bEstVide()) return false;
    if (valeur) *valeur = etat->valeur;
    return true;
}

void CChampTCD::VideEtatsAutres() {
    if (etat) etat->masques.Vide();
}

}  // namespace zo
