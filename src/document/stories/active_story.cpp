// document/stories/active_story.cpp: entering headers, footers and shapes, and coming back to the body.
#include "document/stories/active_story.h"

#include "document/document.h"
#include "document/stories/header_commands.h"
#include "document/stories/holders.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/object_search.h"
#include "document/visitors/section_queries.h"
#include "module/thread_flags.h"

namespace zo {
namespace {

/// The flag of the changes that the document makes on the user's behalf.
constexpr uint32_t kParNavigation = 1;

bool bMemeEndroit(const STHistoireActive& a, const STHistoireActive& b) {
    return a.genre == b.genre && a.page == b.page && a.position == b.position;
}

bool bEstUnObjet(ECategorieHistoire categorie) {
    using enum ECategorieHistoire;
    return categorie == Canevas || categorie == ZoneTexte || categorie == Groupe;
}

EGenreHistoire eGenreSur(EGenrePage variante, bool bEntete) {
    using enum EGenreHistoire;
    if (variante == EGenrePage::PremiereImpaire) return bEntete ? EntetePremiere : PiedPremiere;
    if (variante == EGenrePage::Paire) return bEntete ? EntetePaire : PiedPaire;
    return bEntete ? Entete : Pied;
}

EGenrePage ePageDe(EGenreHistoire genre, int64_t numero) {
    using enum EGenreHistoire;
    if (genre == EntetePremiere || genre == PiedPremiere)
        return numero % 2 != 0 ? EGenrePage::PremiereImpaire : EGenrePage::PremierePaire;
    return genre == EntetePaire || genre == PiedPaire ? EGenrePage::Paire : EGenrePage::Impaire;
}

}  // namespace

STHistoireActive CHistoireActive::Etat() const {
    const std::lock_guard garde(m_section);
    return m_etat;
}

IDocument& CHistoireActive::Porteur() const {
    const std::lock_guard garde(m_section);
    return m_porteur ? *m_porteur : m_document;
}

IDocument* CHistoireActive::pclPorteurPose() const {
    const std::lock_guard garde(m_section);
    return m_porteur.get();
}

void CHistoireActive::Pose(const STHistoireActive& etat, IDocument* porteur) {
    const std::lock_guard garde(m_section);
    m_etat = etat;
    m_porteur = porteur;
}

void CHistoireActive::Annonce(ECategorieHistoire categorie, uint32_t drapeau) const {
    m_document.Centre().histoireActive.DiffuseAvecArgument({categorie, drapeau});
}

void CHistoireActive::PoseCorps() {
    const STHistoireActive etat = Etat();
    Pose({.position = etat.position, .page = etat.page}, nullptr);
}

void CHistoireActive::RevientAuCorps(uint32_t drapeau) {
    PoseCorps();
    Annonce(ECategorieHistoire::Corps, drapeau);
}

void CHistoireActive::QuitteSiDisparue() {
    if (!bEstEnPlace(Porteur())) RevientAuCorps(0);
}

bool CHistoireActive::bChange(STHistoireActive cible, bool bCurseurAuDebut, uint32_t drapeau) {
    const CVerrouEcritureDocument verrou(m_document);
    const STHistoireActive avant = Etat();
    if (cible.genre == EGenreHistoire::Inchange)
        cible = {avant.genre, avant.position, avant.page, cible.sousGenre, cible.element};
    const bool bMemeObjet = cible.sousGenre == avant.sousGenre &&
                            (cible.sousGenre == ECategorieHistoire::Aucune || cible.element == avant.element);
    if (bMemeEndroit(cible, avant) && bMemeObjet) return false;

    std::optional<ECategorieHistoire> entree;
    bool bDansUnObjet = false;
    IDocument* porteur = pclPorteurPose();
    try {
        // A header or footer made to be entered goes again when entering it fails.
        const CPorteeGroupe groupe(m_document);
        entree = Bascule(cible, bCurseurAuDebut);
        bDansUnObjet = bEstUnObjet(cible.sousGenre) && bEntreDansObjet(cible);
    } catch (...) {
        // Until it is announced, a change that runs out of memory leaves the story that the listeners know of.
        Pose(avant, porteur);
        throw;
    }
    if (entree) Annonce(*entree, drapeau);
    // Going to another story has been announced; leaving an object for the story that it is in has not.
    if (bDansUnObjet || (bMemeEndroit(cible, avant) && !bMemeObjet)) Annonce(Etat().sousGenre, drapeau);
    return true;
}

std::optional<ECategorieHistoire> CHistoireActive::Bascule(const STHistoireActive& cible, bool bCurseurAuDebut) {
    const STHistoireActive sansObjet{cible.genre, cible.position, cible.page};
    if (bMemeEndroit(cible, Etat())) {
        Pose(sansObjet, Porteur().piGetPorteurPrincipal());
        return std::nullopt;
    }

    Pose({.position = cible.position, .page = cible.page}, nullptr);
    const bool bEntre = cible.genre != EGenreHistoire::Corps && bEntreDansEntetePied(sansObjet, bCurseurAuDebut);
    return bEntre ? eCategorieDe(Etat().genre) : ECategorieHistoire::Corps;
}

bool CHistoireActive::bEntreDansEntetePied(const STHistoireActive& cible, bool bCurseurAuDebut) {
    ISectionDocument* section = pclSectionAPosition(m_document.pclGetRacine(), cible.position);
    if (!section) return false;
    const int64_t numero = nNumeroDePage(cible.page);
    const ECategorieHistoire categorie = eCategorieDe(cible.genre);
    CPorteurEntetePied* porteur = m_document.pclGetPorteurEntetePied(
        pclGetEntetePied(m_document, *section->pclGetElement()->pclEn<CElementW_sectPr>(),
                         categorie != ECategorieHistoire::Pied, ePageDe(cible.genre, numero)));
    if (!porteur || !porteur->piGetRacineHistoire()) return false;

    STHistoireActive etat = cible;
    if (porteur->bEstEntete() && categorie != ECategorieHistoire::Entete) etat.genre = EGenreHistoire::Entete;
    Pose(etat, porteur);
    // The rewrite joins the last step: once a step has been undone or redone since, the results may be those of the
    // page before, even when the number is the one of the last entry.
    const int64_t ancien = porteur->nSetNumeroPage(numero);
    const uint64_t rejeux = m_document.Annulation().nGetNbRejeux();
    const uint64_t rejeuxAvant = porteur->nSetRejeuxNumeros(rejeux);
    if (const auto metAJour = ServicesDocument().metAJourChamps;
        (ancien != numero || rejeuxAvant != rejeux) && metAJour) {
        try {
            const CVerrouEcritureDocument verrou(porteur);
            const CDrapeauxThread miseEnPage(EDrapeauThread::MiseEnPage);
            const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
            metAJour(*porteur, kChampPage | kChampRenvoiPage, false);
        } catch (...) {
            // The number tells for which page the fields were last updated, and so that the next entry must try again.
            porteur->nSetNumeroPage(ancien);
            porteur->nSetRejeuxNumeros(rejeuxAvant);
            throw;
        }
    }
    if (bCurseurAuDebut) porteur->pclGetSuiviSelection()->Place(0);
    return true;
}

bool CHistoireActive::bEntreDansObjet(const STHistoireActive& cible) {
    // The identity is only compared with the elements that are there.
    CVisiteurRechercheObjet recherche(static_cast<EGenreObjet>(cible.sousGenre),
                                      reinterpret_cast<const CElementOOXML*>(cible.element));
    IDocument& proprietaire = Porteur();
    proprietaire.pclGetRacine().nAccepteVisiteur(recherche);
    CEnveloppeElement* enveloppe = m_document.pclGetEnveloppeElement(proprietaire, recherche.pclGetTrouve());
    if (!enveloppe) return false;
    const STHistoireActive etat = Etat();
    Pose({etat.genre, etat.position, etat.page, cible.sousGenre, cible.element}, enveloppe);
    return true;
}

int64_t CHistoireActive::nNumeroDePage(int32_t indice) const {
    const IPagesDocument* pages = m_document.piGetPages();
    if (!pages) return indice;
    if (indice < 0) return 1;
    return pages->NumeroDePage(static_cast<uint32_t>(indice)).value_or(pages->nGetNombrePages());
}

void CHistoireActive::VaA(ECategorieHistoire categorie) {
    const CVerrouEcritureDocument verrou(m_document);
    const STHistoireActive etat = Etat();
    if (categorie == ECategorieHistoire::Corps) {
        if (&Porteur() != &m_document) RevientAuCorps(kParNavigation);
        return;
    }
    const bool bEntete = categorie == ECategorieHistoire::Entete;
    const IPagesDocument* pages = m_document.piGetPages();
    if (!pages || categorie == eCategorieDe(etat.genre) || (!bEntete && categorie != ECategorieHistoire::Pied)) return;

    // A text box of the body is entered with the body's kind: its page is the one that it was entered from, wherever
    // the body's caret was left.
    const uint32_t position =
        &Porteur() == &m_document ? m_document.pclGetSuiviSelection()->nGetDebut() : etat.position;
    const std::optional<STPageSituee> page = pages->PageDePosition(position);
    if (page && page->variante != EGenrePage::PremierePaire)
        bChange({eGenreSur(page->variante, bEntete), position, page->indice}, true, kParNavigation);
}

bool CHistoireActive::bActive(IDocument& histoire) {
    const CVerrouEcritureDocument verrou(m_document);
    if (&histoire == &Porteur()) return true;
    if (&histoire == &m_document) {
        RevientAuCorps(kParNavigation);
        return true;
    }

    IDocument& principale = *histoire.piGetPorteurPrincipal();
    const bool bHorsCorps = principale.bEstEntetePied();
    const IPagesDocument* pages = m_document.piGetPages();
    const auto trouvee = pages ? pages->PageDeHistoire(bHorsCorps ? principale : histoire) : std::nullopt;
    if (bHorsCorps && !trouvee) return false;

    const STPageSituee page = trouvee.value_or(STPageSituee{});
    STHistoireActive cible{.position = page.position, .page = page.indice};
    if (bHorsCorps) cible.genre = eGenreSur(page.variante, static_cast<CPorteurEntetePied&>(principale).bEstEntete());
    if (&histoire != &principale) {
        cible.sousGenre = eCategorieDe(histoire.nGetGenreHistoire());
        cible.element = histoire.nGetIdentiteHistoire();
    }
    bChange(cible, true, kParNavigation);
    return true;
}

void CHistoireActive::Rafraichit() {
    const CVerrouEcritureDocument verrou(m_document);
    const STHistoireActive etat = Etat();
    if (etat.genre == EGenreHistoire::Corps) return;
    IDocument* porteur = pclPorteurPose();
    PoseCorps();
    try {
        bChange(etat, false, 0);
    } catch (...) {
        // No one was told of the body.
        Pose(etat, porteur);
        throw;
    }
}

}  // namespace zo
