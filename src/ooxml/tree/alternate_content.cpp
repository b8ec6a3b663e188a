// ooxml/tree/alternate_content.cpp: which branch is chosen, and what its children become.
#include "ooxml/tree/alternate_content.h"

#include <algorithm>
#include <optional>

#include "ooxml/tree/part.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/tree/writer.h"

namespace zo {
namespace {

constexpr STEnfant kBranches[] = {
    Liste<CElementMc_Choice>("mc:Choice"),
    Emplacement<&CElementMc_AlternateContent::repli>("mc:Fallback"),
};

bool bPrefixesCompris(const CPartieOOXML& partie, std::string_view prefixes) {
    for (;;) {
        const size_t fin = prefixes.find(' ');
        const EEspaceNoms espace = partie.eEspaceNomsDuPrefixe(prefixes.substr(0, fin));
        if (espace != EEspaceNoms::Wps && espace != EEspaceNoms::Wpc && espace != EEspaceNoms::Wpg) return false;
        if (fin == std::string_view::npos) return true;
        prefixes.remove_prefix(fin + 1);
    }
}

/// Whether a Choice of `alternatives` other than `branche` is understood, and so stands before `branche` does.
bool bAutreChoixCompris(const CElementOOXML& alternatives, const CElementOOXML& branche) {
    for (const ElementPossede& enfant : alternatives.Enfants()) {
        const auto* choix = enfant->pclEn<CElementMc_Choice>();
        if (choix && choix->bEstCompris()) return choix != &branche;
    }
    return false;
}

/// Makes a child of `branche` as the holder of the alternate content would. A holder whose rows read values into
/// its fields would take them as they are made, so a branch that an understood Choice stands before keeps its
/// children as they were read instead: their values are none of the holder's. A holder that can keep the wrapper
/// gets the values of the branch that it takes once the wrapper comes to it, and the branch keeps them as read.
ElementPossede pclCreeCommeAuDehors(CElementOOXML& branche, const STNomLu& nom) {
    const CElementOOXML* alternatives = branche.pclGetParent();
    CElementOOXML* dehors = alternatives ? alternatives->pclGetParent() : nullptr;
    if (dehors && dehors->vSchema().enfants.bValeurs) {
        if (bAutreChoixCompris(*alternatives, branche)) dehors = nullptr;
        if (dehors && dehors->pclEn<CConteneurOOXML>() && dehors->vSchema().nRangValeur(nom)) dehors = nullptr;
    }
    ElementPossede enfant = dehors ? dehors->pclCreeEnfant(nom) : pclCreeEnfantParDefaut(nom);
    enfant->SetParent(&branche);
    return enfant;
}

/// Reads a child kept as it was read into the field that the holder's row for it fills; its rank, or none when no
/// such row names it.
std::optional<size_t> nLitValeurConservee(CElementOOXML& detenteur, const CElementOOXML& conserve) {
    const auto* inconnu = conserve.pclEn<CElementInconnu>();
    const STSchema& schema = detenteur.vSchema();
    const std::optional<size_t> rang = inconnu ? schema.nRangValeur(inconnu->Nom()) : std::nullopt;
    if (!rang) return std::nullopt;
    const ElementPossede lecteur = schema.pclCreeEnfant(detenteur, inconnu->Nom());
    inconnu->AttributsConserves().PourChaque(
        [&](const STAttributXML& attribut) { lecteur->vLitAttributs(attribut.nom, attribut.valeur); });
    return rang;
}

}  // namespace

void CElementMc_Choice::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (nom.local != "Requires") return CConteneurOOXML::vLitAttributs(nom, valeur);
    const CPartieOOXML* partie = pclGetPartieEnglobante();
    m_sRequis = valeur;
    m_bCompris = partie && bPrefixesCompris(*partie, valeur);
}

ElementPossede CElementMc_Choice::pclCreeEnfant(const STNomLu& nom) {
    return m_bCompris ? pclCreeCommeAuDehors(*this, nom) : CConteneurOOXML::pclCreeEnfant(nom);
}

void CElementMc_Choice::vEcrit(CContexteEcritureXML& contexte) const {
    contexte.EcritAttribut("Requires", m_sRequis);
    CElementMc_AlternateContent::EcritBranche(*this, contexte);
}

ElementPossede CElementMc_Fallback::pclCreeEnfant(const STNomLu& nom) {
    return pclCreeCommeAuDehors(*this, nom);
}

void CElementMc_Fallback::vEcrit(CContexteEcritureXML& contexte) const {
    CElementMc_AlternateContent::EcritBranche(*this, contexte);
}

const STSchema CElementMc_AlternateContent::kSchema{.enfants = kBranches, .bRejetteInconnus = true};

CConteneurOOXML* CElementMc_AlternateContent::pclGetBranche() const {
    for (const ElementPossede& enfant : Enfants()) {
        if (auto* choix = enfant->pclEn<CElementMc_Choice>(); choix && choix->bEstCompris()) return choix;
    }
    return repli.get();
}

bool CElementMc_AlternateContent::bDonneValeurs(CElementOOXML& detenteur) {
    if (m_bValeursLues) return true;
    CConteneurOOXML* branche = pclGetBranche();
    const std::span<const ElementPossede> enfants = branche ? branche->Enfants() : std::span<const ElementPossede>();
    const auto bConserve = [](const ElementPossede& enfant) { return enfant->pclEn<CElementInconnu>() != nullptr; };
    if (!std::ranges::all_of(enfants, bConserve)) return false;
    for (const ElementPossede& enfant : enfants) {
        if (const std::optional<size_t> rang = nLitValeurConservee(detenteur, *enfant)) {
            m_valeurs.push_back({*rang, detenteur.vSchema().sEmpreinte(*rang, detenteur)});
        }
    }
    m_bValeursLues = true;
    return true;
}

void CElementMc_AlternateContent::AjouteLignesDonnees(std::vector<size_t>& lignes) const {
    for (const STValeurDonnee& valeur : m_valeurs) lignes.push_back(valeur.rang);
}

void CElementMc_AlternateContent::EcritBranche(const CConteneurOOXML& branche, CContexteEcritureXML& contexte) {
    contexte.EcritAttributsInconnus(branche.AttributsConserves());
    const CElementOOXML* parent = branche.pclGetParent();
    const auto* alternatives = parent ? parent->pclEn<CElementMc_AlternateContent>() : nullptr;
    const CElementOOXML* detenteur = alternatives ? alternatives->pclGetParent() : nullptr;
    const bool bDonne = detenteur && !alternatives->m_valeurs.empty() && &branche == alternatives->pclGetBranche();
    const auto valeurs =
        bDonne ? std::span<const STValeurDonnee>(alternatives->m_valeurs) : std::span<const STValeurDonnee>();
    std::vector<size_t> ecrites;
    for (const ElementPossede& enfant : branche.Enfants()) {
        const std::optional<size_t> rang =
            bDonne && enfant->pclEn<CElementInconnu>() ? detenteur->vSchema().nRangValeur(enfant->Nom()) : std::nullopt;
        const auto valeur = rang ? std::ranges::find(valeurs, *rang, &STValeurDonnee::rang) : valeurs.end();
        if (valeur == valeurs.end() || valeur->empreinte == detenteur->vSchema().sEmpreinte(*rang, *detenteur)) {
            contexte.bEcritElement(*enfant);
        } else if (std::ranges::find(ecrites, *rang) == ecrites.end()) {
            // The value has changed since it was read: the branch now writes what the holder holds.
            detenteur->vSchema().EcritLigne(*rang, *detenteur, contexte);
            ecrites.push_back(*rang);
        }
    }
}

EVisite CElementMc_AlternateContent::vnAccepteVisiteur(IVisiteurDOM& visiteur) {
    if (!visiteur.bVisiteToutesBranches()) return visiteur.nVisite(*this);
    return CConteneurOOXML::vnAccepteVisiteur(visiteur);
}

EVisite CElementMc_AlternateContent::vnVisiteModele2(IVisiteurDocument& visiteur) {
    CConteneurOOXML* branche = pclGetBranche();
    return branche ? branche->vnVisiteModele2(visiteur) : EVisite::Continue;
}

uint32_t CElementMc_AlternateContent::vnCalculeLongueur() const {
    const CConteneurOOXML* branche = pclGetBranche();
    return branche ? branche->nGetLongueur() : 0;
}

void DepileAlternateContent(CElementOOXML& parent, CElementMc_AlternateContent& alternatives) {
    CConteneurOOXML* branche = alternatives.pclGetBranche();
    if (!branche) return;
    for (ElementPossede& enfant : branche->RetireElements()) {
        if (parent.pclEn<CConteneurOOXML>() && nLitValeurConservee(parent, *enfant)) continue;
        enfant->SetParent(&parent);
        parent.vAjouteEnfant(std::move(enfant));
    }
}

}  // namespace zo
