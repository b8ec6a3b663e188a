// ooxml/tree/reader.h: builds the tree of a part from the parser's callbacks.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "abi/host_xml.h"
#include "ooxml/tree/part.h"

namespace zo {

class CGestionnaireLectureDOM final : public IRappelsXML {
public:
    /// `nomFichier` is the package's file, which an error names to the user.
    CGestionnaireLectureDOM(CPartieOOXML& partie, CXError& erreur, std::u16string_view nomFichier)
        : m_partie(partie), m_erreur(erreur), m_sNomFichier(nomFichier) {}

    void DebutElement(const STNomXML& nom) override;
    void FinElement() override;
    void DeclarationEspaceNoms(std::string_view prefixe, std::string_view uri) override;
    void Attribut(const STNomXML& nom, std::string_view valeur) override;
    void Caracteres(std::string_view texte) override { Courant().vAjouteTexte(texte); }
    void Erreur(std::string_view message) override;

private:
    void DebutRacine(const STNomXML& nom);
    CElementOOXML& Courant() const { return m_ouverts.empty() ? m_partie : *m_ouverts.back(); }
    EEspaceNoms eEspaceNoms(std::string_view uri) const;

    CPartieOOXML& m_partie;
    CXError& m_erreur;
    std::u16string_view m_sNomFichier;
    std::vector<ElementPossede> m_ouverts;  ///< Below the root.
    /// The URI of the root, once it is read, and the namespace that it stands for.
    std::optional<std::string> m_sUriRacine;
    EEspaceNoms m_eEspaceRacine = EEspaceNoms::Aucun;
    /// The declarations that the part had no room for, by prefix: a compatibility attribute that names one gives it
    /// room, since such a value must name prefixes that are declared where it stands.
    std::unordered_map<std::string, STDeclarationEspaceNoms> m_sansPlace;
};

}  // namespace zo
