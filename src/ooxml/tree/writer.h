// ooxml/tree/writer.h: writes the elements of a part as XML, with the prefixes that the part declares.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "abi/host_xml.h"
#include "ooxml/tree/part.h"

namespace zo {

/// A namespace that the part does not declare is declared on the element that needs it. After a failure, nothing more
/// is written.
class CContexteEcritureXML {
public:
    CContexteEcritureXML(const CPartieOOXML& partie, IEcrivainXML& ecrivain);

    /// Writes the whole part, from the XML declaration on.
    bool bEcritPartie();
    /// Writes an element with its tags, unless it declines. Answers whether all has gone well so far.
    bool bEcritElement(const CElementOOXML& element);

    /// For a child that has no object.
    void DebutElement(STNom nom) { Ouvre({nom}); }
    void FinElement();

    void EcritAttribut(STNom nom, std::string_view valeur) { EcritAttributLu({nom}, valeur); }
    void EcritAttributChaineLarge(STNom nom, std::u16string_view valeur);
    /// Writes a value in one of the forms of ooxml/values, unless the form has no text for it.
    template <class T, class Forme>
    void EcritAttribut(STNom nom, const T& valeur, const Forme& forme) {
        if (const auto texte = forme.Texte(valeur, m_sTampon)) EcritAttribut(nom, *texte);
    }
    void EcritAttributsInconnus(const CAttributsConserves& attributs);

    void EcritTexte(std::string_view texte);
    void EcritTexte(std::u16string_view texte);
    void EcritEntierCommeTexte(int64_t valeur) { EcritTexte(std::to_string(valeur)); }

    /// A name as the value of an attribute of the open element spells it.
    std::string sNomQualifie(STNom nom);

    const CPartieOOXML& Partie() const { return m_partie; }
    /// Room for the text of one value.
    std::string& Tampon() { return m_sTampon; }

private:
    struct STPortee {
        size_t nDeclarations;
        bool bDefautMasque;  ///< An element in no namespace has undeclared the default one.
    };

    void Ouvre(const STNomLu& nom);
    void EcritAttributLu(const STNomLu& nom, std::string_view valeur);
    std::string_view sPrefixeAttribut(const STNomLu& nom);
    const STDeclarationEspaceNoms* pclChercheDeclaration(const STNomLu& nom, bool bPrefixeRequis) const;
    const STDeclarationEspaceNoms& NouvelleDeclaration(const STNomLu& nom, bool bPourElement);
    bool bPrefixePris(std::string_view prefixe) const;
    /// Whether an open element binds its prefix to another namespace.
    bool bMasquee(const STDeclarationEspaceNoms& declaration) const;
    void EcritDeclarationsEspaceNoms(size_t premiere);

    const CPartieOOXML& m_partie;
    IEcrivainXML& m_ecrivain;
    /// Those of the part, then those of the open elements.
    std::vector<STDeclarationEspaceNoms> m_declarations;
    size_t m_nDeclarationsPartie;
    /// The part's first declaration of each known namespace, or null.
    std::array<const STDeclarationEspaceNoms*, kNombreEspacesNoms + 1> m_parEspace{};
    std::vector<STPortee> m_portees{{0, false}};
    std::string m_sTampon;
    bool m_bReussi = true;
};

}  // namespace zo
