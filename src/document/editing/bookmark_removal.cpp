// document/editing/bookmark_removal.cpp: finding the marks of bookmarks, and taking them out.
#include "document/editing/bookmark_removal.h"

#include <set>

#include "document/document.h"
#include "document/stories/element_span.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/bookmark.h"

namespace zo {
namespace {

/// Those of the body, and of the text boxes, headers and footers that it leads to.
std::vector<ISignetTexte*> MarquesDe(CElementOOXML& corps) {
    struct CCollecteurMarques final : IVisiteurDOM {
        EVisite nVisite(CElementOOXML& element) override {
            const ETypeElement type = element.nGetTypeElement();
            if (type == ETypeElement::W_bookmarkStart || type == ETypeElement::W_bookmarkEnd)
                marques.push_back(static_cast<ISignetTexte*>(&element));
            return EVisite::Entre;
        }
        // A text box in a branch of an alternate content has its twin in the other, which is saved too.
        bool bVisiteToutesBranches() const override { return true; }
        std::vector<ISignetTexte*> marques;
    } collecteur;
    corps.vnAccepteVisiteur(collecteur);
    return std::move(collecteur.marques);
}

/// Keeps the starts of that name, and their ends. Files do reuse an id in another part.
void GardeSignetsNommes(std::vector<ISignetTexte*>& marques, std::u16string_view nom, bool bSansCasse) {
    const std::u16string cherche = bSansCasse ? sCleDeSignet(nom) : std::u16string(nom);
    const auto bNomme = [&](const ISignetTexte* marque) {
        const CXString sien = marque->GetNom();
        return (bSansCasse ? sCleDeSignet(sien.Vue()) : std::u16string(sien.Vue())) == cherche;
    };
    const auto cle = [](const ISignetTexte* marque) { return std::pair(marque->pclGetPartieEnglobante(), marque->id); };
    std::set<std::pair<CPartieOOXML*, int32_t>> nommes;
    for (ISignetTexte* marque : marques) {
        if (marque->pclEnDebutSignet() && bNomme(marque)) nommes.insert(cle(marque));
    }
    std::erase_if(marques, [&](ISignetTexte* marque) {
        return marque->pclEnDebutSignet() ? !bNomme(marque) : !nommes.contains(cle(marque));
    });
}

}  // namespace

CCommandeSignets::CCommandeSignets(IDocument& histoire, std::u16string_view nom, bool bSansCasse)
    : CCommandeEdition(histoire.pclGetDocument()), m_sNom(nom), m_bSansCasse(bSansCasse) {}

bool CCommandeSignets::Applique() {
    if (!piGetHistoire()) return false;
    std::vector<ISignetTexte*> marques = MarquesDe(Histoire().piGetRacineHistoire()->Blocs());
    for (const ISignetTexte* marque : marques)
        m_nIdLibre = std::max(m_nIdLibre, std::min(marque->id, INT32_MAX - 1) + 1);
    if (!m_sNom.empty()) GardeSignetsNommes(marques, m_sNom, m_bSansCasse);

    for (const ISignetTexte* marque : marques) SignaleMarque(*marque);
    CJournalEdition journal;
    for (ISignetTexte* marque : marques) journal.Retire(*marque);
    return Garde(journal.pclRestauration());
}

/// A mark covers no character, but the view can show it.
void CCommandeSignets::SignaleMarque(const ISignetTexte& marque) {
    IDocument* porteur = Histoire().pclGetDocument()->piGetPorteurDe(marque);
    if (const std::optional<STEtendue> etendue = porteur ? EtendueDe(*porteur, marque) : std::nullopt)
        Modifications().push_back({porteur, etendue->debut, 1});
}

}  // namespace zo
