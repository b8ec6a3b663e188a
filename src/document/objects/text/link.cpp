// document/objects/text/link.cpp: the members of a docElémentLien.
#include "document/objects/text/link.h"

#include "document/locks.h"
#include "document/objects/text/fragment.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"

namespace zo {

// These members read and write a link that is either new content not yet inserted or a place in a
// story. Reading goes through `Description`, which hands out a copy of the properties, so callers
// use it after the read lock has gone. Writing goes through `Ecrit`, which changes new content
// directly but turns a change to a link of a story into a recorded command under the write lock.
std::optional<STDescriptionLien> CDocElementLienVM::Description() const {
    if (Cible().libre) return Cible().libre->Lien();
    const CVerrouLectureDocument verrou(piGetHistoire());
    const IHyperlienDocument* lien = pclSiDansHistoire(piGetHistoire(), Cible().lien);
    return lien ? std::optional(CopieProprietesLien(*lien)) : std::nullopt;
}

void CDocElementLienVM::Ecrit(EProprieteLien propriete, const CValeurVM& valeur, CXError& erreur) {
    if (Cible().libre) return EcritProprieteLien(*Cible().libre, propriete, valeur);
    const CVerrouEcritureDocument verrou(piGetHistoire());
    // Looked up under the write lock itself, so that the link found is still in its story when the
    // command is recorded.
    IHyperlienDocument* lien = pclSiDansHistoire(piGetHistoire(), Cible().lien);
    if (!lien) return erreur.SetErreur(EErreur::OperationImpossible);
    if (!bEnregistre<CCommandeProprieteLien>(*piGetHistoire(), *lien, propriete, valeur))
        bSignaleRefus(piGetHistoire(), erreur);
}

uint32_t CDocElementLienVM::nGetGenre() const {
    const std::optional<STDescriptionLien> lien = Description();
    return lien && !lien->bExterne ? kGenreSignet : kGenreAdresse;
}

void CDocElementLienVM::SetGenre(uint32_t genre, CXError& erreur) {
    if (genre != kGenreAdresse && genre != kGenreSignet) return erreur.SetErreur(EErreur::OperationImpossible);
    // The property asks whether the link is external, so the numbers swap: kind 0, an address, is
    // written as 1, and kind 1, a bookmark, as 0.
    Ecrit(EProprieteLien::Externe, CValeurVM::Entier(genre == kGenreAdresse ? 1 : 0), erreur);
}

CXString CDocElementLienVM::sGetDestination() const {
    return Description().value_or(STDescriptionLien{}).destination;
}

void CDocElementLienVM::SetDestination(const CXString& destination, CXError& erreur) {
    // The present kind decides which property takes the text, so a caller that changes both sets
    // the kind first.
    const EProprieteLien propriete = nGetGenre() == kGenreAdresse ? EProprieteLien::Adresse : EProprieteLien::Signet;
    Ecrit(propriete, CValeurVM::Chaine(destination), erreur);
}

CXString CDocElementLienVM::sGetInfobulle(CXError& erreur) const {
    const std::optional<STDescriptionLien> lien = Description();
    if (!lien) erreur.SetErreur(EErreur::OperationImpossible);
    return lien ? lien->infobulle : CXString();
}

void CDocElementLienVM::SetInfobulle(const CXString& infobulle, CXError& erreur) {
    Ecrit(EProprieteLien::Infobulle, CValeurVM::Chaine(infobulle), erreur);
}

Ref<CDocFragmentVM> CDocElementLienVM::pclGetFragment(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const IHyperlienDocument* lien = pclSiDansHistoire(piGetHistoire(), Cible().lien);
    if (!lien) return pclCreeEnErreur<CDocFragmentVM>(erreur, EErreur::ObjetNonAttache);
    // The span counts one position after the text for the link's end: 10 to 16 gives a fragment
    // from 10 to 15. It can be dereferenced because the link was found in its story under this
    // same lock.
    const STEtendue avecSaFin = *EtendueDe(*piGetHistoire(), *lien);
    return pclCreeDocFragmentVM(piGetHistoire(), {avecSaFin.debut, avecSaFin.fin - 1});
}

void CDocElementLienVM::vCopieDepuis(const CDocElementLienVM& source, const STAppel&) {
    if (&source == this) return;
    Attache(source.piGetHistoire(), {.lien = source.Cible().lien, .libre = pclCopieContenu(source.Cible().libre)});
}

}  // namespace zo
