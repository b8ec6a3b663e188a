// ooxml/tree/writer.cpp: tags, attributes, and the scope of namespace prefixes.
#include "ooxml/tree/writer.h"

#include <algorithm>

#include "ooxml/values/forms.h"

namespace zo {

// Writes a part as XML by walking its elements, choosing for each name a prefix that is in scope
// and declaring one where there is none. bEcritElement opens the tag, lets the element's vEcrit
// call back for attributes, text and children, then closes it. m_declarations holds the bindings
// in scope, the part's first and then those of the open elements, and m_portees marks where each
// element's own begin, so that FinElement can drop them. A refusal by the writer stays in
// m_bReussi, and no further element is opened after it.
CContexteEcritureXML::CContexteEcritureXML(const CPartieOOXML& partie, IEcrivainXML& ecrivain)
    : m_partie(partie),
      m_ecrivain(ecrivain),
      m_declarations(partie.Declarations()),
      m_nDeclarationsPartie(m_declarations.size()) {
    // Keeps the first declaration of each known namespace for a quick lookup. Autre stands for
    // many URIs, so no single declaration could speak for it. The pointers do not go to
    // m_declarations, which grows and shrinks.
    for (const STDeclarationEspaceNoms& declaration : partie.Declarations()) {
        auto& premiere = m_parEspace[static_cast<size_t>(declaration.espace)];
        if (!premiere && declaration.espace != EEspaceNoms::Autre) premiere = &declaration;
    }
}

bool CContexteEcritureXML::bEcritPartie() {
    m_bReussi = m_ecrivain.bDebutDocument();
    return bEcritElement(m_partie) && m_ecrivain.bFinDocument();
}

bool CContexteEcritureXML::bEcritElement(const CElementOOXML& element) {
    if (!m_bReussi) return false;
    // An element that declines to be written still gets the context, and may put something in its
    // place; no tag or scope is opened for it here.
    if (!element.bDoitEcrire()) {
        element.vEcritAuLieu(*this);
        return m_bReussi;
    }
    const STNomLu nom = element.NomLu();
    // An element without a local name is passed over with all it holds, and this is no failure.
    if (nom.local.empty()) return true;
    Ouvre(nom);
    element.vEcrit(*this);
    FinElement();
    return m_bReussi;
}

void CContexteEcritureXML::Ouvre(const STNomLu& nom) {
    // The root carries the declarations of the part.
    const bool bRacine = m_portees.size() == 1;
    // The root's scope begins at 0, so its tag takes the part's declarations; any other begins at
    // the present end and covers only what it adds.
    m_portees.push_back({bRacine ? 0 : m_declarations.size(), m_portees.back().bDefautMasque});
    STPortee& portee = m_portees.back();

    std::string_view prefixe;
    if (nom.espace != EEspaceNoms::Aucun) {
        const STDeclarationEspaceNoms* declaration = pclChercheDeclaration(nom, portee.bDefautMasque);
        // The prefix must be known before the tag starts, but its declaration can only follow
        // inside the tag. A new entry falls in this scope, so the call below writes it.
        prefixe = (declaration ? *declaration : NouvelleDeclaration(nom, true)).prefixe;
    }
    m_bReussi &= m_ecrivain.bDebutElement(nom.local, prefixe);
    EcritDeclarationsEspaceNoms(portee.nDeclarations);

    // With a default namespace in scope, a name without prefix would fall into it, so the element
    // takes `xmlns=""`. The flag passes to its children: they need not repeat this, and
    // pclChercheDeclaration no longer offers them the default.
    if (nom.espace == EEspaceNoms::Aucun && !bRacine && !portee.bDefautMasque && bPrefixePris("")) {
        m_bReussi &= m_ecrivain.bDeclareEspaceNoms("", "");
        portee.bDefautMasque = true;
    }
}

void CContexteEcritureXML::FinElement() {
    m_bReussi &= m_ecrivain.bFinElement();
    // At the root this goes down to 0 and drops the part's declarations too, so a context serves
    // for one writing.
    m_declarations.resize(m_portees.back().nDeclarations);
    m_portees.pop_back();
}

void CContexteEcritureXML::EcritDeclarationsEspaceNoms(size_t premiere) {
    for (size_t i = premiere; i < m_declarations.size(); ++i) {
        m_bReussi &= m_ecrivain.bDeclareEspaceNoms(m_declarations[i].prefixe, m_declarations[i].uri);
    }
}

const STDeclarationEspaceNoms* CContexteEcritureXML::pclChercheDeclaration(const STNomLu& nom,
                                                                           bool bPrefixeRequis) const {
    // XML binds the prefix `xml` by itself, so it needs no declaration. It is static because its
    // address is returned.
    static const STDeclarationEspaceNoms kImplicite{"xml", "", EEspaceNoms::Xml};
    const auto bConvient = [&](const STDeclarationEspaceNoms& declaration) {
        // An attribute without a prefix is in no namespace, so a default declaration can serve an
        // element but not an attribute.
        return declaration.espace == nom.espace && !(bPrefixeRequis && declaration.prefixe.empty()) &&
               (nom.espace != EEspaceNoms::Autre || declaration.uri == nom.uri) && !bMasquee(declaration);
    };
    const STDeclarationEspaceNoms* habituelle = m_parEspace[static_cast<size_t>(nom.espace)];
    if (habituelle && bConvient(*habituelle)) return habituelle;
    if (nom.espace == EEspaceNoms::Xml) return &kImplicite;
    const auto trouvee = std::ranges::find_if(m_declarations, bConvient);
    return trouvee == m_declarations.end() ? nullptr : &*trouvee;
}

bool CContexteEcritureXML::bPrefixePris(std::string_view prefixe) const {
    return std::ranges::find(m_declarations, prefixe, &STDeclarationEspaceNoms::prefixe) != m_declarations.end();
}

// The nearest binding of a prefix decides: if the part binds `a` to X and an open element binds it
// to Y, the declaration of X is hidden until that element ends.
bool CContexteEcritureXML::bMasquee(const STDeclarationEspaceNoms& declaration) const {
    // The part binds each prefix once: only an open element can bind one anew.
    for (size_t i = m_declarations.size(); i-- > m_nDeclarationsPartie;) {
        if (m_declarations[i].prefixe == declaration.prefixe) return m_declarations[i].uri != declaration.uri;
    }
    return false;
}

const STDeclarationEspaceNoms& CContexteEcritureXML::NouvelleDeclaration(const STNomLu& nom, bool bPourElement) {
    const bool bConnu = nom.espace != EEspaceNoms::Autre;
    std::string prefixe(bConnu ? kPrefixes[static_cast<size_t>(nom.espace)] : nom.prefixe);
    // A prefix that an outer element binds to another namespace is bound anew on this one, as the file did: a value
    // that names it, as mc:Ignorable does, still means this namespace. Only an element's name does so, before its tag
    // holds any prefix; an attribute would change the meaning of the prefixes already written in the tag.
    const auto bLieIci = [&](std::string_view autre) {
        return std::ranges::find(m_declarations.begin() + static_cast<ptrdiff_t>(m_portees.back().nDeclarations),
                                 m_declarations.end(), autre,
                                 &STDeclarationEspaceNoms::prefixe) != m_declarations.end();
    };
    if (prefixe.empty() || (bPourElement ? bLieIci(prefixe) : bPrefixePris(prefixe))) {
        // With 12 declarations in scope, `ns12` is tried first, then `ns13`. A made-up prefix
        // avoids every one in scope, for elements too, and so hides none.
        for (size_t n = m_declarations.size(); prefixe.empty() || bPrefixePris(prefixe); ++n) {
            prefixe = "ns" + std::to_string(n);
        }
    }
    const std::string_view uri = bConnu ? m_partie.sUriEspaceNoms(nom.espace) : nom.uri;
    return m_declarations.emplace_back(STDeclarationEspaceNoms{prefixe, std::string(uri), nom.espace});
}

// May write a declaration, so it must be called while the tag is still open, before text or
// children. That entry goes when the element ends. Use the view before m_declarations changes
// again.
std::string_view CContexteEcritureXML::sPrefixeAttribut(const STNomLu& nom) {
    if (nom.espace == EEspaceNoms::Aucun) return {};
    if (const STDeclarationEspaceNoms* declaration = pclChercheDeclaration(nom, true)) return declaration->prefixe;
    const STDeclarationEspaceNoms& nouvelle = NouvelleDeclaration(nom, false);
    EcritDeclarationsEspaceNoms(m_declarations.size() - 1);
    return nouvelle.prefixe;
}

std::string CContexteEcritureXML::sNomQualifie(STNom nom) {
    return sConcatene({sPrefixeAttribut({nom}), ":", nom.local});
}

void CContexteEcritureXML::EcritAttributLu(const STNomLu& nom, std::string_view valeur) {
    // The prefix is found before bAttribut runs, so a new declaration precedes the attribute that
    // needs it. The namespace decides, so the prefix written may differ from the one read.
    m_bReussi &= m_ecrivain.bAttribut(nom.local, valeur, sPrefixeAttribut(nom));
}

void CContexteEcritureXML::EcritAttributChaineLarge(STNom nom, std::u16string_view valeur) {
    EcritAttribut(nom, valeur, kNaturel);
}

void CContexteEcritureXML::EcritAttributsInconnus(const CAttributsConserves& attributs) {
    attributs.PourChaque([this](const STAttributXML& attribut) { EcritAttributLu(attribut.nom, attribut.valeur); });
}

void CContexteEcritureXML::EcritTexte(std::string_view texte) {
    if (!texte.empty()) m_bReussi &= m_ecrivain.bTexte(texte);
}

void CContexteEcritureXML::EcritTexte(std::u16string_view texte) {
    if (!texte.empty()) m_bReussi &= m_ecrivain.bTexte(texte);
}

}  // namespace zo
