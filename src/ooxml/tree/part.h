// ooxml/tree/part.h: a part of a package, which is also the root element of its tree.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "abi/ref.h"
#include "ooxml/tree/container.h"
#include "runtime/handle.h"
#include "runtime/text/host_string.h"

namespace zo {

class CElementOPC_Relationship;
class CPartieDocx_Relations;
class CXError;

struct STDeclarationEspaceNoms {
    std::string prefixe;  ///< Empty for the default namespace.
    std::string uri;
    EEspaceNoms espace = EEspaceNoms::Aucun;
};

/// A class of parts is described like an element: `class CPartieDocx_styles final : public
/// CElementDecrit<CPartieDocx_styles, ETypeElement::PartieStyles, CPartieOOXML>`. A part is shared by the
/// relationships that name it, and leaves its package when the last of them lets it go.
class CPartieOOXML : public CConteneurOOXML, public CObjetRefCompte<> {
public:
    ~CPartieOOXML() override;

    /// Null for a part that stands alone, or has outlived its package.
    CPaquetDocx* pclGetPaquet() const { return m_pPaquet; }
    /// With backslashes: `word\document.xml`. Empty until the part is first related.
    const std::u16string& sGetChemin() const { return m_sChemin; }

    /// As the package that it was read from declared it; for a new part, the usual one of its kind.
    const std::string& sGetTypeContenu() const { return m_sTypeContenu; }
    void SetTypeContenu(std::string_view type) { m_sTypeContenu = type; }

    /// Reads an XML text into the part, after the children that it already has. A root of another name is reported,
    /// and read all the same. Ill-formed XML is reported against `nomFichier`, the package's file.
    virtual bool bAnalysePartie(const CXBuffer& octets, CXError& erreur, std::u16string_view nomFichier);
    bool bAnalyseTexte(std::string_view xml, CXError& erreur, std::u16string_view nomFichier = {});
    virtual bool bSerialisePartie(CXBuffer& octets, CXError& erreur) const;
    /// The bytes of a part that is not held as a tree; empty for any other.
    virtual CXBuffer GetContenuBrut() const { return {}; }

    /// A copy that belongs to `paquet`, with copies of all that it relates to, and that nothing relates to yet. A part
    /// whose path is taken there gets another. Null when the observer refuses it.
    Ref<CPartieOOXML> pclClonePartie(CPaquetDocx& paquet, IObservateurClone* observateur = nullptr) const;

    // Relationships (ooxml/package/relationships.h).

    /// Null when the part has never had one.
    CPartieDocx_Relations* pclGetRelations() const { return m_relations.get(); }
    CPartieDocx_Relations& AssureRelations();
    CElementOPC_Relationship* pclChercheRelationParId(std::string_view id) const;
    /// `cible` joins the package, and is named if it has no path yet.
    CElementOPC_Relationship& AjouteRelation(CPartieOOXML& cible, std::string_view type);
    /// `cible` is a URI, or the path of a file.
    CElementOPC_Relationship& AjouteRelationExterne(std::u16string_view cible, std::string_view type);

    // Namespaces. Wherever the file declared them, they are written on the root.

    /// Declarations beyond this many are written on the elements that use them, except those that a compatibility
    /// attribute names.
    static constexpr size_t kDeclarationsMax = 128;

    const std::vector<STDeclarationEspaceNoms>& Declarations() const { return m_declarations; }
    /// Does nothing when the prefix is already declared.
    void DeclareEspaceNoms(STDeclarationEspaceNoms declaration);
    /// Declares a namespace under its usual prefix, or as the default one, unless it is declared already.
    void AjouteDeclarationEspaceNoms(EEspaceNoms espace, bool bParDefaut = false);
    /// Adds those of `source` whose namespace is not declared yet.
    void CopieDeclarationsEspaceNoms(const CPartieOOXML& source);
    /// Keeps the first `nombre` declarations, to undo additions.
    void TronqueDeclarations(size_t nombre);
    /// `Aucun` when the prefix is not declared.
    EEspaceNoms eEspaceNomsDuPrefixe(std::string_view prefixe) const;
    /// The URI under which this part would declare a known namespace.
    std::string_view sUriEspaceNoms(EEspaceNoms espace) const { return zo::sUriEspaceNoms(espace, m_bStrict); }
    bool bEstStricte() const { return m_bStrict; }

    /// Told, while the part is read, by an element whose id the model cannot hold as the file wrote it; the part's
    /// after-read takes the notice and gives such elements ids of their own.
    void SignaleIdsARevoir() { m_bIdsARevoir = true; }
    bool bPrendIdsARevoir() { return std::exchange(m_bIdsARevoir, false); }
    /// Told, while the part is read, of an element that was kept where a change took the content around it away, and
    /// of which the part may hold a twin elsewhere; the part's after-read takes the list and keeps one of the two.
    void SignaleElementLaisse(CElementOOXML& element) { m_laisses.emplace_back(&element); }
    std::vector<Poignee<CElementOOXML>> PrendElementsLaisses() { return std::exchange(m_laisses, {}); }
    /// Told, while the part is read, of each relationship id that its content names. One that none of the part's
    /// relationships has is never given to a new relationship: the content that names it would then lead there, a
    /// picture to the settings, say.
    void NoteIdRelationNomme(std::string_view id);
    bool bIdRelationReserve(std::string_view id) const { return m_idsSansRelation.contains(id); }

protected:
    explicit CPartieOOXML(ETypeElement type);
    CPartieOOXML(const CPartieOOXML& source);

private:
    friend class CCopieurParties;
    friend class CGestionnaireLectureDOM;
    friend class CRegistreParties;

    void AjouteSiAbsente(STDeclarationEspaceNoms declaration);
    /// False, with nothing recorded, when the prefix is not declared and `maximum` declarations are.
    bool bDeclare(STDeclarationEspaceNoms declaration, size_t maximum);

    CPaquetDocx* m_pPaquet = nullptr;
    std::u16string m_sChemin;
    std::string m_sTypeContenu;
    Ref<CPartieDocx_Relations> m_relations;
    std::vector<STDeclarationEspaceNoms> m_declarations;
    bool m_bStrict = false;
    bool m_bIdsARevoir = false;
    std::vector<Poignee<CElementOOXML>> m_laisses;
    std::set<std::string, std::less<>> m_idsSansRelation;
};

/// Told of a relationship id that an element read by its local name alone, as some programs write it without the
/// relationships' prefix. The reader notes those in that namespace; one in another names a relationship just the same,
/// which a new one must not take.
void NoteIdRelationLu(const CElementOOXML& element, const STNomLu& nom, std::string_view id);

}  // namespace zo
