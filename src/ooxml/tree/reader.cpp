// ooxml/tree/reader.cpp: each element is made by its parent, filled, then handed to that parent.
#include "ooxml/tree/reader.h"

#include "ooxml/tree/alternate_content.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

/// So many are kept aside, which bounds what a hostile file costs; a prefix that none of them is stays unknown.
constexpr size_t kMaxSansPlace = 4096;

}  // namespace

EEspaceNoms CGestionnaireLectureDOM::eEspaceNoms(std::string_view uri) const {
    return uri == m_sUriRacine ? m_eEspaceRacine : eEspaceNomsDepuisUri(uri);
}

void CGestionnaireLectureDOM::DebutRacine(const STNomXML& nom) {
    const STNom attendu = m_partie.Nom();
    if (nom.local != attendu.local) m_erreur.SetErreur(EErreur::RacineInattendue, attendu.local, nom.local);

    m_sUriRacine = nom.uri;
    m_eEspaceRacine = eEspaceNomsDepuisUri(nom.uri);
    // A root under a URI that is not known (an early draft's, say), or under none, is taken for what it should be.
    const bool bInconnu = m_eEspaceRacine == EEspaceNoms::Autre || m_eEspaceRacine == EEspaceNoms::Aucun;
    if (bInconnu && attendu.espace != EEspaceNoms::Aucun) {
        m_eEspaceRacine = attendu.espace;
    } else if (!bInconnu && nom.uri != sUriEspaceNoms(m_eEspaceRacine)) {
        m_partie.m_bStrict = true;
    }
}

void CGestionnaireLectureDOM::DebutElement(const STNomXML& nom) {
    if (!m_sUriRacine) return DebutRacine(nom);
    CElementOOXML& parent = Courant();
    m_ouverts.push_back(parent.pclCreeEnfant({{eEspaceNoms(nom.uri), nom.local}, nom.prefixe, nom.uri}));
    if (!m_ouverts.back()->pclGetParent()) m_ouverts.back()->SetParent(&parent);
}

void CGestionnaireLectureDOM::FinElement() {
    // What another branch offers beside the element's own is told from what the file gave the element, before its
    // after-read makes what the file left unsaid.
    Courant().vNormaliseValeurs();
    RetientValeursAuDehors(Courant());
    Courant().vApresLecture();
    if (m_ouverts.empty()) return;
    ElementPossede element = std::move(m_ouverts.back());
    m_ouverts.pop_back();
    if (element->bResteApresLecture()) Courant().vAjouteEnfant(std::move(element));
}

void CGestionnaireLectureDOM::DeclarationEspaceNoms(std::string_view prefixe, std::string_view uri) {
    // An inner default namespace, once on the root, would cover other elements.
    if (prefixe.empty() && !m_ouverts.empty()) return;
    STDeclarationEspaceNoms declaration{std::string(prefixe), std::string(uri), eEspaceNoms(uri)};
    if (!m_partie.bDeclare(declaration, CPartieOOXML::kDeclarationsMax) && m_sansPlace.size() < kMaxSansPlace) {
        m_sansPlace.try_emplace(declaration.prefixe, std::move(declaration));
    }
}

void CGestionnaireLectureDOM::Attribut(const STNomXML& nom, std::string_view valeur) {
    const EEspaceNoms espace = nom.uri.empty() ? EEspaceNoms::Aucun : eEspaceNoms(nom.uri);
    // Ignorable, ProcessContent, MustUnderstand and the others name prefixes, alone or before a colon; so does the
    // Requires of a Choice, which has no namespace.
    const bool bNommePrefixes = espace == EEspaceNoms::Mc || (nom.uri.empty() && nom.local == "Requires" &&
                                                              Courant().nGetTypeElement() == ETypeElement::Mc_Choice);
    for (std::string_view reste = valeur; bNommePrefixes && !m_sansPlace.empty() && !reste.empty();) {
        const size_t debut = reste.find_first_not_of(" \t\r\n");
        if (debut == std::string_view::npos) break;
        reste.remove_prefix(debut);
        const std::string_view mot = reste.substr(0, reste.find_first_of(" \t\r\n"));
        reste.remove_prefix(mot.size());
        const auto trouvee = m_sansPlace.find(std::string(mot.substr(0, mot.find(':'))));
        if (trouvee == m_sansPlace.end()) continue;
        m_partie.bDeclare(std::move(trouvee->second), 2 * CPartieOOXML::kDeclarationsMax);
        m_sansPlace.erase(trouvee);
    }
    Courant().vLitAttributs({{espace, nom.local}, nom.prefixe, nom.uri}, valeur);
    // The relationships of a part are read before it.
    if (espace == EEspaceNoms::R || (espace == EEspaceNoms::O && nom.local == "relid"))
        m_partie.NoteIdRelationNomme(valeur);
}

void CGestionnaireLectureDOM::Erreur(std::string_view message) {
    m_erreur.SetErreur(EErreur::DocumentInvalide, m_sNomFichier);
    m_erreur.AjouteTexteDebug(sDepuisUTF8(message));
    m_erreur.AjouteTexteDebug(m_partie.sGetChemin());
}

}  // namespace zo
