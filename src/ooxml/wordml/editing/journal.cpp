// ooxml/wordml/editing/journal.cpp: each step, and its inverse.
#include "ooxml/wordml/editing/journal.h"

#include <memory>

namespace zo {
namespace {

void Pose(CElementOOXML& parent, size_t indice, ElementPossede element) {
    if (indice == STPlace::kChamp) {
        parent.vAjouteEnfant(std::move(element));
    } else {
        parent.pclEn<CConteneurOOXML>()->InsereElementTableau(indice, std::move(element));
    }
}

/// Room for elements that are to arrive in a list, made before they leave their own.
void PrevoitPlace(CElementOOXML& parent, size_t indice, size_t nombre) {
    if (indice != STPlace::kChamp) parent.pclEn<CConteneurOOXML>()->PrevoitEnfants(nombre);
}

}  // namespace

// A step notes its inverse, and makes room for what moves, before it takes anything out of the tree: when memory runs
// out, the step has not been made, or is made and noted, and what it took out is never destroyed with it.

STPlace STPlace::De(const CElementOOXML& element) {
    const auto* conteneur = element.pclGetParent()->pclEn<CConteneurOOXML>();
    return {element.pclGetParent(), conteneur ? conteneur->nIndiceElementTableau(&element) : kChamp};
}

STPlace STPlace::ACote(const CElementOOXML& voisin, EVoisinage cote) {
    STPlace place = De(voisin);
    if (cote == EVoisinage::Apres) ++place.indice;
    return place;
}

void CJournalEdition::InsereElement(STPlace place, ElementPossede element) {
    Ajoute(*element, [](CElementOOXML& insere) { insere.pclDetache(); });
    Pose(*place.parent, place.indice, std::move(element));
}

void CJournalEdition::Retire(CElementOOXML& element) {
    if (!element.bEstAttache()) return;
    const STPlace origine = STPlace::De(element);
    const auto retire = std::make_shared<ElementPossede>();
    Ajoute(*origine.parent, [indice = origine.indice, retire](CElementOOXML& parent) {
        if (*retire) Pose(parent, indice, std::move(*retire));
    });
    *retire = element.pclDetache();
}

void CJournalEdition::Deplace(CElementOOXML& element, STPlace place) {
    const STPlace origine = STPlace::De(element);
    // Undone before it is made, the step puts the element back where it still is.
    Ajoute(*origine.parent, [indice = origine.indice, deplace = Poignee(&element)](CElementOOXML& parent) {
        if (deplace && deplace->bEstAttache()) Pose(parent, indice, deplace->pclDetache());
    });
    PrevoitPlace(*place.parent, place.indice, 1);
    Pose(*place.parent, place.indice, element.pclDetache());
}

void CJournalEdition::DeplaceEnfants(CConteneurOOXML& source, size_t debut, CConteneurOOXML& cible) {
    if (debut >= source.nGetNombreEnfants()) return;
    const size_t arrivee = cible.nGetNombreEnfants();
    Ajoute(source, [debut, arrivee, depuis = Poignee(&cible)](CConteneurOOXML& origine) {
        if (depuis) origine.InsereElements(debut, depuis->RetireElements(arrivee));
    });
    cible.PrevoitEnfants(source.nGetNombreEnfants() - debut);
    cible.InsereElements(arrivee, source.RetireElements(debut));
}

Ref<IRestauration> CJournalEdition::pclRestauration() const {
    if (m_liste->bEstVide()) return nullptr;
    return m_liste;
}

}  // namespace zo
