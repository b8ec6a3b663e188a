// ooxml/wordml/formatting/run_walk.cpp: the order in which the sources of character properties are asked.
#include "ooxml/wordml/formatting/run_walk.h"

#include "ooxml/wordml/formatting/paragraph_walk.h"

namespace zo {

CElementW_rPr* pclGetProprietesRunDirectes(const CElementOOXML& depart) {
    if (depart.nGetTypeElement() == ETypeElement::W_p) {
        const auto* para =
            pclChercheProprietesParagraphe(const_cast<CElementOOXML&>(depart), EProprieteParagraphe::Quelconque);
        return para ? para->marque.get() : nullptr;
    }
    const CElementOOXML* run = depart.pclChercheAncetreParType(ETypeElement::W_r);
    const CElementOOXML& porteur = run ? *run : depart;
    const auto* conteneur = porteur.pclEn<CConteneurOOXML>();
    CElementW_rPr* trouve = conteneur ? conteneur->pclChercheEnfant<CElementW_rPr>() : nullptr;
    porteur.vSchema().PourChaqueEmplacement(porteur, [&](const STEnfant&, const CEmplacement& emplacement) {
        if (!trouve && emplacement) trouve = emplacement.pclGetElement()->pclEn<CElementW_rPr>();
    });
    return trouve;
}

CElementW_rPr* pclChercheProprietesRun(const CElementOOXML& depart) {
    return pclGetProprietesRunDirectes(depart);
}

CElementW_rPr* pclProprietesRunAModifier(CElementOOXML& depart) {
    return pclChercheProprietesRun(depart);
}

const IFormatCaractere* pclChercheFormatEffectif(const CElementOOXML& depart, EProprieteCaractere propriete, EPortee) {
    const CElementW_rPr* source = pclChercheProprietesRun(depart);
    return source && source->bEstDefini(propriete) ? source : nullptr;
}

}  // namespace zo
