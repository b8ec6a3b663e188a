// ooxml/wordml/body/revisions.cpp: accepting the revisions of runs and of paragraph marks.
#include "ooxml/wordml/body/revisions.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

constexpr STAttribut kAttributsRevision[] = {
    Attribut<&CRevisionContenu::id>("w:id"),
    Attribut<&CRevisionContenu::auteur>("w:author").SiNonVide(),
    Attribut<&CRevisionContenu::date>("w:date").SiNonVide(),
};

constexpr STEnfant kEnfantsRevision[] = {Liste<CElementW_r>("w:r"), Famille(kRevisions)};

constexpr STEnfant kLignesRevisions[] = {
    Liste<CRevisionContenu, ETypeElement::W_ins>("w:ins"),
    Liste<CRevisionContenu, ETypeElement::W_del>("w:del"),
    Liste<CRevisionContenu, ETypeElement::W_moveTo>("w:moveTo"),
    Liste<CRevisionContenu, ETypeElement::W_moveFrom>("w:moveFrom"),
};

}  // namespace

constinit const FamilleEnfants kRevisions = kLignesRevisions;

const STSchema CRevisionContenu::kSchema{.attributs = kAttributsRevision, .enfants = kEnfantsRevision};

void CRevisionContenu::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) AjouteEnFin(std::move(enfant));
}

bool bAccepteRevisionEnfant(CElementOOXML& enfant, CElementOOXML& receveur) {
    const ETypeElement type = enfant.nGetTypeElement();
    if (type == ETypeElement::W_del || type == ETypeElement::W_moveFrom) return true;
    if (type != ETypeElement::W_ins && type != ETypeElement::W_moveTo) return false;
    for (ElementPossede& insere : enfant.pclEn<CConteneurOOXML>()->RetireElements()) {
        receveur.vAjouteEnfant(std::move(insere));
    }
    return true;
}

void AccepteRevisionsMarquesParagraphe(CConteneurOOXML&) {}

int64_t nInstantRevision(std::string_view date) {
    STDateHeureISO lue;
    STDateHeure::nDepuisISO8601(lue, sDepuisUTF8(date));
    return lue.date.bDateValide() ? int64_t{lue.date.nMotDate()} * kMsParJour + lue.date.millisecondes : 0;
}

}  // namespace zo
