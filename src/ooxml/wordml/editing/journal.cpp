// ooxml/wordml/editing/journal.cpp: each step, and its inverse.
#include "ooxml/wordml/editing/journal.h"

namespace zo {
namespace {

void Pose(CElementOOXML& parent, size_t indice, ElementPossede element) {
    if (indice == STPlace::kChamp) {
        parent.vAjouteEnfant(std::move(element));
    } else {
        parent.pclEn<CConteneurOOXML>()->InsereElementTableau(indice, std::move(element));
    }
}

}  // namespace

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
    Ajoute(*origine.parent, [indice = origine.indice, retire = element.pclDetache()](CElementOOXML& parent) mutable {
        Pose(parent, indice, std::move(retire));
    });
}

void CJournalEdition::Deplace(CElementOOXML& element, STPlace place) {
    const STPlace origine = STPlace::De(element);
    Pose(*place.parent, place.indice, element.pclDetache());
    Ajoute(*origine.parent, [indice = origine.indice, deplace = Poignee(&element)](CElementOOXML& parent) {
        if (deplace && deplace->bEstAttache()) Pose(parent, indice, deplace->pclDetache());
    });
}

void CJournalEdition::DeplaceEnfants(CConteneurOOXML& source, size_t debut, CConteneurOOXML& cible) {
    if (debut >= source.nGetNombreEnfants()) return;
    const size_t arrivee = cible.nGetNombreEnfants();
    cible.InsereElements(arrivee, source.RetireElements(debut));
    Ajoute(source, [debut, arrivee, depuis = Poignee(&cible)](CConteneurOOXML& origine) {
        if (depuis) origine.InsereElements(debut, depuis->RetireElements(arrivee));
    });
}

Ref<IRestauration> CJournalEdition::pclRestauration() const {
    if (m_liste->bEstVide()) return nullptr;
    return m_liste;
}

}  // namespace zo
