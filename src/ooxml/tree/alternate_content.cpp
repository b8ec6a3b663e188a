// ooxml/tree/alternate_content.cpp: which branch is chosen, and what its children become.
#include "ooxml/tree/alternate_content.h"

#include "ooxml/tree/part.h"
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
/// its fields takes them as they are made, so a branch that an understood Choice stands before keeps its children
/// as they were read instead: their values are none of the holder's.
ElementPossede pclCreeCommeAuDehors(CElementOOXML& branche, const STNomLu& nom) {
    const CElementOOXML* alternatives = branche.pclGetParent();
    CElementOOXML* dehors = alternatives ? alternatives->pclGetParent() : nullptr;
    if (dehors && dehors->vSchema().enfants.bValeurs && bAutreChoixCompris(*alternatives, branche)) dehors = nullptr;
    ElementPossede enfant = dehors ? dehors->pclCreeEnfant(nom) : pclCreeEnfantParDefaut(nom);
    enfant->SetParent(&branche);
    return enfant;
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
    CConteneurOOXML::vEcrit(contexte);
}

ElementPossede CElementMc_Fallback::pclCreeEnfant(const STNomLu& nom) {
    return pclCreeCommeAuDehors(*this, nom);
}

const STSchema CElementMc_AlternateContent::kSchema{.enfants = kBranches, .bRejetteInconnus = true};

CConteneurOOXML* CElementMc_AlternateContent::pclGetBranche() const {
    for (const ElementPossede& enfant : Enfants()) {
        if (auto* choix = enfant->pclEn<CElementMc_Choice>(); choix && choix->bEstCompris()) return choix;
    }
    return repli.get();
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
        enfant->SetParent(&parent);
        parent.vAjouteEnfant(std::move(enfant));
    }
}

}  // namespace zo
