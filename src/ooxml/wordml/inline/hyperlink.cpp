// ooxml/wordml/inline/hyperlink.cpp: the attributes, events and undoable setters of a link.
#include "ooxml/wordml/inline/hyperlink.h"

#include <memory>

#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/wrapper.h"

namespace zo {

// An empty string counts as an absent attribute here, so these texts need no optional. `w:history`
// does: its `std::optional<bool>` keeps an explicit false apart from a value that was not given.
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
    Liste<CElementW_fldSimple>("w:fldSimple"),
    Liste<CElementW_sdt>("w:sdt"),
    Famille(kMarquesSignet),
    Famille(kRevisions),
    Famille(kEnveloppes),
};
// The link's own table also serves as the shared family, so a row added or removed above changes
// what a simple field accepts too. `constinit` has it ready before any dynamic initialisation,
// whatever the order of the source files.
constinit const FamilleEnfants kContenuEnLigne = kEnfantsHyperlink;
const STSchema CElementW_hyperlink::kSchema{.attributs = kAttributsHyperlink, .enfants = kEnfantsHyperlink};

void CElementW_hyperlink::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // Only the local name is compared, so `id` under any prefix, or none, is stored as `r:id`. The
    // name as read still goes to `NoteIdRelationLu`.
    if (nom.local != "id") return CConteneurOOXML::vLitAttributs(nom, valeur);
    bLitAttribut(kAttributsHyperlink, this, STNom(EEspaceNoms::R, nom.local), valeur);
    NoteIdRelationLu(*this, nom, valeur);
}

void CElementW_hyperlink::vAjouteEnfant(ElementPossede enfant) {
    // The revision test takes the child by reference and comes first; ownership moves to the list
    // only when it answers false.
    if (!bAccepteRevisionEnfant(*enfant, *this)) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

CXString CElementW_hyperlink::GetCible() const {
    // A link with only an anchor never looks for its part. An id that the part does not hold gives
    // an empty text, like no id at all.
    const CPartieOOXML* partie = bEstExterne() ? pclGetPartieEnglobante() : nullptr;
    const CElementOPC_Relationship* relation = partie ? partie->pclChercheRelationParId(idRelation) : nullptr;
    return relation ? CXString(relation->cible) : CXString();
}

// Each record is made before its change, and restoring moves the former text back, which takes no memory: running out
// of memory leaves the link and its part as they were.

Ref<IRestauration> CElementW_hyperlink::pclRemplace(std::string CElementW_hyperlink::*champ, std::string valeur) {
    // The lambda copies the former text while the field still holds it, so this must precede the
    // assignment. A record is returned even when the new text equals the old.
    Ref<IRestauration> restauration = CreeRestauration(
        *this,
        [champ, ancienne = this->*champ](CElementW_hyperlink& lien) mutable { lien.*champ = std::move(ancienne); });
    this->*champ = std::move(valeur);
    return restauration;
}

Ref<IRestauration> CElementW_hyperlink::pclSetInfobulle(std::u16string_view texte) {
    return pclRemplace(&CElementW_hyperlink::infobulle, sVersUTF8(texte));
}

Ref<IRestauration> CElementW_hyperlink::pclSetAncre(std::u16string_view texte) {
    return pclRemplace(&CElementW_hyperlink::ancre, sVersUTF8(texte));
}

Ref<IRestauration> CElementW_hyperlink::pclSetCible(std::u16string_view adresse) {
    return pclSetCibleTelleQuelle(sCibleExterne(adresse));
}

Ref<IRestauration> CElementW_hyperlink::pclSetCibleTelleQuelle(std::u16string_view cible) {
    // Only the link's id is cleared; the relationship stays in the part, so undoing has just the
    // id to put back.
    if (cible.empty()) return bEstExterne() ? pclRemplace(&CElementW_hyperlink::idRelation, {}) : nullptr;
    CPartieOOXML* partie = pclGetPartieEnglobante();
    if (!partie) return nullptr;
    CJournalEdition journal;
    // The undo record is made before the relationship has an id, so both share this string, which
    // is filled in once the id is known.
    const auto ajoutee = std::make_shared<std::string>();
    journal.Ajoute(*partie, [ajoutee](CPartieOOXML& source) { source.AssureRelations().pclRetireRelation(*ajoutee); });
    journal.Ajoute(*this,
                   [ancien = idRelation](CElementW_hyperlink& lien) mutable { lien.idRelation = std::move(ancien); });
    CPartieDocx_Relations& relations = partie->AssureRelations();
    // The count taken before is the index of an added entry: with 3 relationships, a new one
    // stands at index 3, and a count still at 3 means there is nothing to detach.
    const size_t nombre = relations.nGetNombreEnfants();
    try {
        *ajoutee = relations.AjouteUriExterne(cible, kRelationHyperlien).id;
    } catch (...) {
        // Made in part, the relationship stands at the end of the list, where its id may not find it yet.
        if (relations.nGetNombreEnfants() > nombre) relations.Enfant(nombre).pclDetache();
        throw;
    }
    idRelation = *ajoutee;
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_hyperlink::pclRendExterne() {
    if (bEstExterne()) return nullptr;
    CJournalEdition journal;
    // The anchor must be read before the next step empties it; in the reverse order the address
    // would be made from an empty text.
    journal.Ajoute(pclSetCible(GetAncre()));
    journal.Ajoute(pclSetAncre({}));
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_hyperlink::pclRendInterne() {
    if (!bEstExterne()) return nullptr;
    CJournalEdition journal;
    // `GetCible` finds the address through `idRelation`, which the next step clears, so the anchor
    // has to be set first.
    journal.Ajoute(pclSetAncre(GetCible()));
    journal.Ajoute(pclSetCible({}));
    return journal.pclRestauration();
}

EVisite CElementW_hyperlink::vnVisiteModele2(IVisiteurDocument& visiteur) {
    // `nDebutLien` is called while the arguments are evaluated, hence before the children; the
    // content and the end event are passed as lambdas, to run after it.
    return nVisiteEncadree(
        visiteur.nDebutLien(*this), [&] { return nVisiteContenu(visiteur); }, [&] { return visiteur.nFinLien(*this); });
}

}  // namespace zo
