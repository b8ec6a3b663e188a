// ooxml/wordml/inline/hyperlink.cpp: the attributes, events and undoable setters of a link.
#include "ooxml/wordml/inline/hyperlink.h"

#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/run.h"

namespace zo {

constexpr STAttribut kAttributsHyperlink[] = {
    Attribut<&CElementW_hyperlink::cadreCible>("w:tgtFrame").SiNonVide(),
    Attribut<&CElementW_hyperlink::infobulle>("w:tooltip").SiNonVide(),
    Attribut<&CElementW_hyperlink::emplacement>("w:docLocation").SiNonVide(),
    Attribut<&CElementW_hyperlink::historique>("w:history"),
    Attribut<&CElementW_hyperlink::ancre>("w:anchor").SiNonVide(),
    Attribut<&CElementW_hyperlink::idRelation>("r:id").SiNonVide(),
};
constexpr STEnfant kEnfantsHyperlink[] = {
    Liste<CElementW_r>("w:r"),
    Liste<CElementW_hyperlink>("w:hyperlink"),
    Famille(kMarquesSignet),
    Famille(kRevisions),
};
const STSchema CElementW_hyperlink::kSchema{.attributs = kAttributsHyperlink, .enfants = kEnfantsHyperlink};

void CElementW_hyperlink::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

CXString CElementW_hyperlink::GetCible() const {
    const CPartieOOXML* partie = bEstExterne() ? pclGetPartieEnglobante() : nullptr;
    const CElementOPC_Relationship* relation = partie ? partie->pclChercheRelationParId(idRelation) : nullptr;
    return relation ? CXString(relation->cible) : CXString();
}

Ref<IRestauration> CElementW_hyperlink::pclRemplace(std::string CElementW_hyperlink::*champ, std::string valeur) {
    return CreeRestauration(*this, [champ, ancienne = std::exchange(this->*champ, std::move(valeur))](
                                       CElementW_hyperlink& lien) { lien.*champ = ancienne; });
}

Ref<IRestauration> CElementW_hyperlink::pclSetInfobulle(std::u16string_view texte) {
    return pclRemplace(&CElementW_hyperlink::infobulle, sVersUTF8(texte));
}

Ref<IRestauration> CElementW_hyperlink::pclSetAncre(std::u16string_view texte) {
    return pclRemplace(&CElementW_hyperlink::ancre, sVersUTF8(texte));
}

Ref<IRestauration> CElementW_hyperlink::pclSetCible(std::u16string_view adresse) {
    if (adresse.empty()) return bEstExterne() ? pclRemplace(&CElementW_hyperlink::idRelation, {}) : nullptr;
    CPartieOOXML* partie = pclGetPartieEnglobante();
    if (!partie) return nullptr;
    const std::string id = partie->AjouteRelationExterne(adresse, kRelationHyperlien).id;
    auto liste = Cree<CListeRestauration>();
    liste->Ajoute(*partie, [id](CPartieOOXML& source) { source.AssureRelations().pclRetireRelation(id); });
    liste->Ajoute(pclRemplace(&CElementW_hyperlink::idRelation, id));
    return liste;
}

Ref<IRestauration> CElementW_hyperlink::pclRendExterne() {
    if (bEstExterne()) return nullptr;
    auto liste = Cree<CListeRestauration>();
    liste->Ajoute(pclSetCible(GetAncre()));
    liste->Ajoute(pclSetAncre({}));
    return liste;
}

Ref<IRestauration> CElementW_hyperlink::pclRendInterne() {
    if (!bEstExterne()) return nullptr;
    auto liste = Cree<CListeRestauration>();
    liste->Ajoute(pclSetAncre(GetCible()));
    liste->Ajoute(pclSetCible({}));
    return liste;
}

EVisite CElementW_hyperlink::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return nVisiteEncadree(
        visiteur.nDebutLien(*this), [&] { return nVisiteContenu(visiteur); }, [&] { return visiteur.nFinLien(*this); });
}

}  // namespace zo
