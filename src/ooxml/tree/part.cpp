// ooxml/tree/part.cpp: a part's XML text, relationships and namespace declarations.
#include "ooxml/tree/part.h"

#include <algorithm>
#include <new>

#include "module/components.h"
#include "module/xml_reading.h"
#include "ooxml/package/document_locks.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/reader.h"
#include "ooxml/tree/strict_writer.h"
#include "ooxml/tree/writer.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

/// The host's writer calls it. The buffer answers a code rather than throwing; a refusal stops the writer, and is
/// thrown once the writer has returned, so that the save reports a shortage and not a part that could not be written.
class CSortieTampon final : public ISortieXML {
public:
    explicit CSortieTampon(CXBuffer& octets) : m_octets(octets) {}
    /// A refusal holds to the end: a writer that went on would leave a piece missing from the middle of the part.
    bool bAjoute(std::string_view octets) noexcept override {
        m_bRefuse = m_bRefuse || m_octets.nAjoute(EnOctets(octets)) != 0;
        return !m_bRefuse;
    }
    void Termine() const {
        if (m_bRefuse) throw std::bad_alloc();
    }

private:
    CXBuffer& m_octets;
    bool m_bRefuse = false;
};

}  // namespace

CPartieOOXML::CPartieOOXML(ETypeElement type) : CConteneurOOXML(type) {}

CPartieOOXML::CPartieOOXML(const CPartieOOXML& source)
    : CConteneurOOXML(source),
      CObjetRefCompte(),
      m_sTypeContenu(source.m_sTypeContenu),
      m_declarations(source.m_declarations),
      m_bStrict(source.m_bStrict),
      m_idsSansRelation(source.m_idsSansRelation) {}

CPartieOOXML::~CPartieOOXML() {
    InvalidePoignees();
    if (!m_pPaquet) return;
    // The last hold on a part may be let go on any thread, holding no lock: a copy or a former theme that the host was
    // handed, or a part that only such a one leads to. It leaves the package's parts under the lock of the document
    // that holds the package, which readers of those parts hold; a thread that holds it already takes it again.
    const TVerrouPaquet<CVerrouEcriture> verrou(*m_pPaquet);
    m_pPaquet->Parties().Oublie(*this);
}

bool CPartieOOXML::bAnalysePartie(const CXBuffer& octets, CXError& erreur, std::u16string_view nomFichier) {
    return bAnalyseTexte(EnTexte(octets.Vue()), erreur, nomFichier);
}

bool CPartieOOXML::bAnalyseTexte(std::string_view xml, CXError& erreur, std::u16string_view nomFichier) {
    const auto gestionnaire = piComposant<IGestionnaireXML>(&erreur);
    CGestionnaireLectureDOM lecteur(*this, erreur, nomFichier);
    return gestionnaire && bAnalyseXML(*gestionnaire, xml, lecteur);
}

bool CPartieOOXML::bSerialisePartie(CXBuffer& octets, CXError& erreur) const {
    const auto gestionnaire = piComposant<IGestionnaireXML>(&erreur);
    if (!gestionnaire) return false;
    octets = {};
    CSortieTampon sortie(octets);
    Ref<IEcrivainXML> ecrivain = gestionnaire->piCreeEcrivain(sortie);
    if (!ecrivain) throw std::bad_alloc();

    const auto wordML = std::ranges::find(m_declarations, EEspaceNoms::W, &STDeclarationEspaceNoms::espace);
    if (m_bStrict && wordML != m_declarations.end())
        ecrivain = piCreeEcrivainStrict(ecrivain, wordML->prefixe, wordML->uri);
    const bool bEcrit = CContexteEcritureXML(*this, *ecrivain).bEcritPartie();
    sortie.Termine();
    // A writer that ran out of memory has refused the rest of the part: the part is not at fault.
    if (!bEcrit && ecrivain->bAManqueDeMemoire()) throw std::bad_alloc();
    return bEcrit;
}

void CPartieOOXML::NoteIdRelationNomme(std::string_view id) {
    if (!id.empty() && !pclChercheRelationParId(id)) m_idsSansRelation.emplace(id);
}

void NoteIdRelationLu(const CElementOOXML& element, const STNomLu& nom, std::string_view id) {
    if (nom.espace == EEspaceNoms::R) return;
    if (CPartieOOXML* partie = element.pclGetPartieEnglobante()) partie->NoteIdRelationNomme(id);
}

CPartieDocx_Relations& CPartieOOXML::AssureRelations() {
    if (!m_relations) m_relations = Cree<CPartieDocx_Relations>(*this);
    return *m_relations;
}

CElementOPC_Relationship* CPartieOOXML::pclChercheRelationParId(std::string_view id) const {
    return m_relations ? m_relations->pclChercheRelationParId(id) : nullptr;
}

CElementOPC_Relationship& CPartieOOXML::AjouteRelation(CPartieOOXML& cible, std::string_view type) {
    return AssureRelations().AjouteRelationInterne(cible, type);
}

CElementOPC_Relationship& CPartieOOXML::AjouteRelationExterne(std::u16string_view cible, std::string_view type) {
    return AssureRelations().AjouteRelationExterne(cible, type);
}

void CPartieOOXML::DeclareEspaceNoms(STDeclarationEspaceNoms declaration) {
    bDeclare(std::move(declaration), kDeclarationsMax);
}

bool CPartieOOXML::bDeclare(STDeclarationEspaceNoms declaration, size_t maximum) {
    if (declaration.uri.empty() || eEspaceNomsDuPrefixe(declaration.prefixe) != EEspaceNoms::Aucun) return true;
    if (m_declarations.size() >= maximum) return false;
    m_declarations.push_back(std::move(declaration));
    return true;
}

void CPartieOOXML::AjouteSiAbsente(STDeclarationEspaceNoms declaration) {
    const bool bDeclare = std::ranges::any_of(m_declarations, [&](const STDeclarationEspaceNoms& autre) {
        return autre.espace == declaration.espace &&
               (autre.espace != EEspaceNoms::Autre || autre.uri == declaration.uri);
    });
    if (bDeclare) return;
    if (declaration.espace != EEspaceNoms::Autre) declaration.uri = sUriEspaceNoms(declaration.espace);
    DeclareEspaceNoms(std::move(declaration));
}

void CPartieOOXML::AjouteDeclarationEspaceNoms(EEspaceNoms espace, bool bParDefaut) {
    AjouteSiAbsente(
        {.prefixe = std::string(bParDefaut ? "" : kPrefixes[static_cast<size_t>(espace)]), .espace = espace});
}

void CPartieOOXML::CopieDeclarationsEspaceNoms(const CPartieOOXML& source) {
    for (const STDeclarationEspaceNoms& declaration : source.m_declarations) AjouteSiAbsente(declaration);
}

void CPartieOOXML::TronqueDeclarations(size_t nombre) {
    m_declarations.resize(std::min(nombre, m_declarations.size()));
}

EEspaceNoms CPartieOOXML::eEspaceNomsDuPrefixe(std::string_view prefixe) const {
    const auto trouvee = std::ranges::find(m_declarations, prefixe, &STDeclarationEspaceNoms::prefixe);
    return trouvee == m_declarations.end() ? EEspaceNoms::Aucun : trouvee->espace;
}

}  // namespace zo
