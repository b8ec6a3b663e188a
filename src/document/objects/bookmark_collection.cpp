// document/objects/bookmark_collection.cpp: finding, placing and removing bookmarks for the language.
#include "document/objects/bookmark_collection.h"

#include "document/editing/rich_text.h"
#include "document/objects/text/named_fragment.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/bookmarks.h"

namespace zo {
namespace {

// Gives the language its view of a document's bookmarks as a collection keyed by name. Each key is
// turned into text first; reads then search the document under its read lock and wrap the range
// found in a named fragment, while changes go through the document's rich text and report a
// refusal in the call's error. An enumeration works from a snapshot: the list of keys is built
// together with a map of their ranges, and the current item is taken from that map, not from a new
// search.
std::u16string sNomDe(const CValeurVM& cle) {
    return std::u16string(cle.sEnChaine().Vue());
}

Ref<CPlageDocument> pclPlageDuSignet(CDocument& document, const STSignet& signet) {
    return pclCreePlageDocument(document.piGetPorteurDe(signet.racine), signet.etendue);
}

}  // namespace

// The read lock spans both the search and the making of the range, so that no write can move the
// text between finding the positions and using them.
Ref<CPlageDocument> CCollectionSignets::pclCherche(std::u16string_view nom, bool* pbExact) const {
    const CVerrouLectureDocument verrou(*m_document);
    const std::optional<STSignet> signet = ChercheSignet(m_document->pclGetRacine(), nom, pbExact);
    return signet ? pclPlageDuSignet(*m_document, *signet) : nullptr;
}

// An absent value goes on as a null fragment, and `pclPlagePourSignet` settles what range that
// gives. A null result makes the callers refuse the change.
Ref<CPlageDocument> CCollectionSignets::pclPlageDe(const CValeurVM& valeur, CXError& erreur) const {
    const auto* fragment = valeur.bEstAbsente() ? nullptr : pclObjetDe<CDocFragmentVM>(valeur.pObjet<IElementVM>());
    return pclPlagePourSignet(fragment, m_document.get(), erreur);
}

EStatutVM CCollectionSignets::veExiste(const CValeurVM& cle, bool& existe) {
    const std::u16string nom = sNomDe(cle);
    existe = !nom.empty() && pclCherche(nom);
    return EStatutVM::Succes;
}

EStatutVM CCollectionSignets::veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel&) {
    const std::u16string nom = sNomDe(cle);
    if (nom.empty()) return EStatutVM::Introuvable;
    const Ref<CPlageDocument> plage = pclCherche(nom);
    // An unknown name still succeeds, with the empty range from 0 to 0; only an empty name is not
    // found.
    resultat.vSetObjet(
        Cree<CDocFragmentNommeVM>(m_document.get(), nom, plage ? plage : pclCreePlageDocument(m_document.get(), 0, 0)));
    return EStatutVM::Succes;
}

EStatutVM CCollectionSignets::veSet(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) {
    const std::u16string nom = sNomDe(cle);
    if (nom.empty()) return EStatutVM::Introuvable;
    if (bNomSignetRefuse(nom, appel.erreur)) return EStatutVM::Refuse;
    const Ref<CPlageDocument> plage = pclPlageDe(valeur, appel.erreur);
    if (!plage) return EStatutVM::Refuse;
    // Filled in by the call below, so that the error reported can tell a name already taken from
    // another refusal.
    bool bNomPris = false;
    if (TexteRicheDe(*m_document).bPlaceSignet(nom, *plage, &bNomPris)) return EStatutVM::Succes;
    SignaleSignetRefuse(nom, bNomPris, appel.erreur);
    return EStatutVM::Refuse;
}

EStatutVM CCollectionSignets::veAjoute(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) {
    const std::u16string nom = sNomDe(cle);
    if (nom.empty()) return EStatutVM::Introuvable;
    if (bNomSignetRefuse(nom, appel.erreur)) return EStatutVM::Refuse;
    const Ref<CPlageDocument> plage = pclPlageDe(valeur, appel.erreur);
    if (!plage) return EStatutVM::Refuse;
    bool bNomPris = false;
    if (TexteRicheDe(*m_document).bAjouteSignet(nom, *plage, &bNomPris)) return EStatutVM::Succes;
    SignaleSignetRefuse(nom, bNomPris, appel.erreur);
    return EStatutVM::Refuse;
}

EStatutVM CCollectionSignets::veSupprime(const CValeurVM& cle, const STAppel& appel) {
    const std::u16string nom = sNomDe(cle);
    // This check must stay ahead of the removal: `veSupprimeTout` passes an empty name to the same
    // call to remove every bookmark.
    if (nom.empty()) return EStatutVM::Introuvable;
    bool bExact = false;
    // The search's lock is let go before the removal starts. The removal is told when the name
    // matched only inexactly: found with `bExact` false passes true, while an exact match or no
    // match passes false.
    const bool bTrouve = pclCherche(nom, &bExact) != nullptr;
    // Removing one that the document lacks changes nothing, and succeeds.
    if (!TexteRicheDe(*m_document).bSupprimeSignet(nom, bTrouve && !bExact) && bTrouve &&
        bSignaleRefus(m_document.get(), appel.erreur))
        return EStatutVM::Refuse;
    return EStatutVM::Succes;
}

EStatutVM CCollectionSignets::veSupprimeTout(const STAppel& appel) {
    if (TexteRicheDe(*m_document).bSupprimeSignet({})) return EStatutVM::Succes;
    // A document without bookmarks asks for no change, and none is refused.
    if (bHistoireRefuse(m_document.get()) && bASignets()) {
        appel.erreur.SetErreur(EErreur::OperationImpossible);
        return EStatutVM::Refuse;
    }
    return EStatutVM::Succes;
}

bool CCollectionSignets::bASignets() const {
    const CVerrouLectureDocument verrou(*m_document);
    CVisiteurSignets visiteur(m_document->pclGetRacine());
    visiteur.Execute();
    return !visiteur.Signets().empty();
}

std::vector<CValeurVM> CCollectionSignets::vtabCles() {
    const CVerrouLectureDocument verrou(*m_document);
    CVisiteurSignets visiteur(m_document->pclGetRacine());
    visiteur.Execute();
    // Built beside the one that the enumeration under way reads, which memory that runs out leaves as it was.
    std::map<std::u16string, Ref<CPlageDocument>, std::less<>> enumeres;
    std::vector<CValeurVM> noms;
    for (const STSignet& signet : visiteur.Signets()) {
        noms.push_back(CValeurVM::Chaine(signet.nom));
        // With two bookmarks of the same name, `emplace` keeps the first range, though the name is
        // listed twice; both turns of the enumeration then give that first range.
        enumeres.emplace(signet.nom.Vue(), pclPlageDuSignet(*m_document, signet));
    }
    m_enumeres.swap(enumeres);
    return noms;
}

EStatutVM CCollectionSignets::veGetCourant(IResultatVM& resultat, const STAppel&) {
    const CValeurVM* nom = pCleCourante();
    if (!nom) return EStatutVM::Introuvable;
    // `at` throws for a name that the map lacks, so the current key must come from the same
    // `vtabCles` call that filled `m_enumeres`.
    resultat.vSetObjet(Cree<CDocFragmentNommeVM>(m_document.get(), sNomDe(*nom), m_enumeres.at(sNomDe(*nom))));
    return EStatutVM::Succes;
}

}  // namespace zo
