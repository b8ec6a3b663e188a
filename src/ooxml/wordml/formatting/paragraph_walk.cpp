// ooxml/wordml/formatting/paragraph_walk.cpp: the order in which the sources of paragraph properties are asked.
#include "ooxml/wordml/formatting/paragraph_walk.h"

namespace zo {

CElementW_pPr* pclChercheProprietesParagraphe(CElementOOXML& depart, EProprieteParagraphe propriete) {
    auto* conteneur = depart.pclEn<CConteneurOOXML>();
    CElementW_pPr* trouve = conteneur ? conteneur->pclChercheEnfant<CElementW_pPr>() : nullptr;
    const auto cherche = [&](const STEnfant&, const CEmplacement& emplacement) {
        if (!trouve && emplacement) trouve = emplacement.pclGetElement()->pclEn<CElementW_pPr>();
    };
    depart.vSchema().PourChaqueEmplacement(depart, cherche);
    if (!trouve && propriete == EProprieteParagraphe::Propre) {
        depart.vAjouteEnfant(depart.pclCree<CElementW_pPr>());
        return pclChercheProprietesParagraphe(depart, EProprieteParagraphe::Quelconque);
    }
    return trouve && trouve->bProprieteParagrapheDefinie(propriete) ? trouve : nullptr;
}

std::vector<CElementW_pPr*> ListeProprietesParagraphe(CElementOOXML& depart, EProprieteParagraphe propriete) {
    CElementW_pPr* source = pclChercheProprietesParagraphe(depart, propriete);
    return source ? std::vector{source} : std::vector<CElementW_pPr*>();
}

}  // namespace zo
