// document/objects/properties_object.cpp: between the language's values and the package's properties.
#include "document/objects/properties_object.h"

#include "document/locks.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/package.h"
#include "ooxml/package/properties.h"
#include "runtime/time/calendar.h"
#include "runtime/values/value.h"

namespace zo {

CValeurVM CDocProprieteVM::Lit(EProprieteDocument propriete) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    return piGetHistoire() ? piGetHistoire()->pclGetPaquet()->GetPropriete(propriete) : CValeurVM();
}

bool CDocProprieteVM::bEcrit(EProprieteDocument propriete, const CValeurVM& valeur) {
    // No step records it, but the document no longer is the one in its file. The steps learn it before the document is
    // let go: an undo that another thread makes meanwhile would lead back to the state saved, and a host that heard of
    // it could close the document without asking. Those who follow the history are told once the lock is let go, so
    // that they may read the document from any thread.
    const CVerrouEcritureDocument verrou(piGetHistoire());
    IDocument* document = piGetHistoire();
    if (!document) return true;
    if (!document->pclGetPaquet()->SetPropriete(propriete, valeur)) return false;
    if (CGestionnaireAnnulation* annulation = pclGestionnaireDe(document)) annulation->MarqueModifie();
    return true;
}

CXString CDocProprieteVM::sGetTexte(EProprieteDocument propriete) const {
    return Lit(propriete).sEnChaine();
}

bool CDocProprieteVM::bSetTexte(EProprieteDocument propriete, const CXString& texte) {
    return bEcrit(propriete, CValeurVM::Chaine(texte));
}

STDateHeure CDocProprieteVM::GetDate(EProprieteDocument propriete) const {
    const CValeurVM valeur = Lit(propriete);
    STDateHeure date =
        valeur.Type() == ETypeVM::DateHeure ? valeur.EnDateHeure().value_or(STDateHeure()) : STDateHeure();
    // A day given with no time of day is that day in every zone.
    if (!bJourSansHeure(propriete)) date.bVersHeureLocale();
    return date;
}

bool CDocProprieteVM::bJourSansHeure(EProprieteDocument propriete) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    return piGetHistoire() && bProprieteJourSansHeure(*piGetHistoire()->pclGetPaquet(), propriete);
}

bool CDocProprieteVM::bSetDate(EProprieteDocument propriete, STDateHeure date) {
    // The last hours of 9999 west of universal time have none that the package can write. A date before the system's
    // first year has no conversion either, and is kept as it stands.
    const int32_t annee = date.annee;
    if (!date.bVersHeureUTC() && annee == kAnneeMax) return false;
    if (!date.bEstVide() && !date.bDateValide()) return false;
    return bEcrit(propriete, CValeurVM::DateHeure(date));
}

}  // namespace zo
