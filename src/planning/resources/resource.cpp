// planning/resources/resource.cpp: Ressource, the language's view of a resource record.
#include "planning/resources/resource.h"

#include "abi/planning/resources.h"
#include "module/boundary.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

const CEnregistrementRessource* pclEnregistrementDe(const IRessource& ressource) {
    const auto* objet = dynamic_cast<const CRessourceBase*>(&ressource);
    return objet ? objet->vpclEnregistrement() : nullptr;
}

}  // namespace

void CRessourceBase::ViderRessource() {
    CEnregistrementRessource* ressource = vpclEnregistrement();
    if (!ressource) return;
    ressource->CopieTextesRessource(CEnregistrementRessource());
    ressource->dessin = nullptr;
}

void CRessourceBase::CopieRessource(const IRessource& autre) {
    CEnregistrementRessource* ressource = vpclEnregistrement();
    const CEnregistrementRessource* source = pclEnregistrementDe(autre);
    if (ressource && source) ressource->CopieTextesRessource(*source);
}

// The host's lenient comparison, which the control asks for: it ignores accents as well as case, unlike a search of
// the model, which ignores case alone. Comparing may take memory, and a shortage answers false.
bool CRessourceBase::bMemeTexteComplet(const IRessource& autre) const {
    const CEnregistrementRessource *a = vpclEnregistrement(), *b = pclEnregistrementDe(autre);
    return a && b &&
           SansException([&] { return bEgalSansCasseNiAccents(a->texteComplet.Vue(), b->texteComplet.Vue()); });
}

CXString CRessourceBase::pszGetNomRessource() const {
    const CEnregistrementRessource* ressource = vpclEnregistrement();
    return ressource ? ressource->nom.Texte() : CXString();
}

CXString CRessourceBase::pszGetTexte2Ressource() const {
    const CEnregistrementRessource* ressource = vpclEnregistrement();
    return ressource ? ressource->texte2 : CXString();
}

void CRessourceBase::AffecteTexte2Ressource(const CXString& texte) {
    CEnregistrementRessource* ressource = vpclEnregistrement();
    if (!ressource) return;
    // Only the comparison takes memory, and it comes first: a shortage there leaves the resource as it was.
    if (bEgalSansCasseSeule(ressource->texteComplet.Vue(), ressource->texte2)) {
        ressource->texteComplet = texte;
        ressource->nom = texte;
    }
    ressource->texte2 = texte;
}

void CRessourceBase::SetTexte2Ressource(const CXString& texte) {
    SansException([&] { AffecteTexte2Ressource(texte); });
}

CRessourceLiee::CRessourceLiee(IRessourcesPlanning& liste, int32_t ligne) : m_liste(&liste), m_nLigne(ligne) {}

CRessourceLiee::~CRessourceLiee() = default;

CEnregistrementRessource* CRessourceLiee::vpclEnregistrement() const {
    return m_liste->pclGetRessource(m_nLigne);
}

}  // namespace zo
