// document/objects/text/text_run.cpp: the text and the character style of a run.
#include "document/objects/text/text_run.h"

#include "document/editing/node_commands.h"
#include "document/formats/style_commands.h"
#include "document/locks.h"
#include "document/objects/formats/character_format_object.h"
#include "document/stories/element_span.h"
#include "document/stories/holders.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {

CXString CDocElementTexteVM::sGetTexte() const {
    if (Cible().libre) return Cible().libre->texte;
    const CVerrouLectureDocument verrou(piGetHistoire());
    const INoeudTexte* texte = pclSiDansHistoire(piGetHistoire(), Cible().texte);
    return texte ? texte->GetTexte() : CXString();
}

void CDocElementTexteVM::SetTexte(const CXString& texte, CXError* erreur) {
    if (Cible().libre) Cible().libre->texte = texte;
    Ref<IActionAnnulable> ecriture;
    {
        const CVerrouEcritureDocument verrou(piGetHistoire());
        const INoeudTexte* morceau = pclSiDansHistoire(piGetHistoire(), Cible().texte);
        // The same text changes nothing, and leaves the history as it is. Nor does a run of a story that an edit has
        // set aside, such as that of a removed text box: dropping the history would drop the one step that can bring
        // it back.
        if (!morceau || morceau->GetTexte().Vue() == texte.Vue() || !bEstEnPlace(*piGetHistoire())) return;
        CElementW_t* element = morceau->pclEn<CElementW_t>();
        if (!element) {
            if (erreur) erreur->SetErreur(EErreur::OperationImpossible);
            return;
        }
        ecriture = Cree<CCommandeTexteRun>(*piGetHistoire(), *element, texte);
    }
    // The write is none of the history's, whose steps over this text it would leave at offsets that no longer hold.
    if (!bExecuteActionHorsHistorique(ecriture) && erreur) bSignaleRefus(piGetHistoire(), *erreur);
}

CXString CDocElementTexteVM::sGetStyle() const {
    if (Cible().libre) return Cible().libre->format.GetStyleCaractere();
    const CVerrouLectureDocument verrou(piGetHistoire());
    const INoeudTexte* texte = pclSiDansHistoire(piGetHistoire(), Cible().texte);
    return texte ? texte->GetStyleCaractere() : CXString();
}

void CDocElementTexteVM::SetStyle(const CXString& style, CXError& erreur) {
    if (Cible().libre) Cible().libre->format.SetStyleCaractere(style);
    const CVerrouEcritureDocument verrou(piGetHistoire());
    INoeudTexte* texte = pclSiDansHistoire(piGetHistoire(), Cible().texte);
    if (!texte) return;
    const CPaquetDocx* paquet = piGetHistoire()->pclGetPaquet();
    // A style named by its name is written by its identifier; one that the document lacks, or that has no character
    // form, is not written, and the style that the run has already changes nothing.
    const std::optional<CXString> resolu = ResoutStyleCaractere(paquet ? paquet->piGetStyles() : nullptr, style.Vue());
    if (!resolu || resolu->Vue() == texte->GetStyleCaractere().Vue()) return;
    const auto applique = [id = *resolu](INoeudTexte& cible) {
        CJournalEdition journal;
        // Its run may hold more, such as a tab and the text after it, which the style is not for.
        pclIsoleDansSonRun(journal, cible);
        journal.Ajoute(cible.pclAssureProprietesRun());
        journal.Ajoute(cible.pclSetStyleCaractereRun(id));
        return journal.pclRestauration();
    };
    const STEtendue etendue = *EtendueDe(*piGetHistoire(), *texte);
    if (!bEnregistre<CCommandePropriete>(piGetHistoire(), STPorteePropriete::Plage(etendue.debut, etendue.nLongueur()),
                                         EcritureSur(*texte, applique)))
        bSignaleRefus(piGetHistoire(), erreur);
}

Ref<IElementVM> CDocElementTexteVM::pclGetMiseEnForme() {
    STPlaceTexte& place = Cible();
    if (place.miseEnForme) return place.miseEnForme;
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (place.libre)
        place.miseEnForme = pclCreeDocMiseEnFormeVM(CCibleFormat(place.libre, place.libre->format));
    else if (place.texte)
        place.miseEnForme = pclCreeDocMiseEnFormeVM(piGetHistoire(), {place.texte.get()});
    else
        place.miseEnForme = Cree<CDocMiseEnFormeVM>();
    return place.miseEnForme;
}

void CDocElementTexteVM::vCopieDepuis(const CDocElementTexteVM& source, const STAppel&) {
    if (&source == this) return;
    Attache(source.piGetHistoire(), {.texte = source.Cible().texte, .libre = pclCopieContenu(source.Cible().libre)});
}

}  // namespace zo
