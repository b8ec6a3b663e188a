// document/stories/selection.cpp: placing the selection, and making it follow the text.
#include "document/stories/selection.h"

#include <memory>

#include "document/document.h"
#include "document/stories/range_registry.h"
#include "document/visitors/context_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {
namespace {

EZonePage eZoneDe(IDocument& histoire) {
    IDocument* principale = histoire.piGetPorteurPrincipal();
    if (!principale->bEstEntetePied()) return EZonePage::Corps;
    return static_cast<CPorteurEntetePied*>(principale)->bEstEntete() ? EZonePage::Entete : EZonePage::Pied;
}

bool bEtiquetteA(IDocument& histoire, uint32_t position) {
    return std::ranges::any_of(RecupereContextePlage(histoire.pclGetRacine(), position, 0), [&](const auto& contexte) {
        return contexte.paragraphe && contexte.debutParagraphe == position && contexte.paragraphe->bEstNumerote();
    });
}

}  // namespace

CSuiviSelection::CSuiviSelection(IDocument& histoire)
    : m_piHistoire(&histoire),
      m_eZone(eZoneDe(histoire)),
      m_nElement(histoire.piGetPorteurPrincipal() == &histoire ? 0 : histoire.nGetIdentiteHistoire()),
      m_plages(Cree<CRegistrePlages>(&histoire)),
      m_etat(STEtat{histoire.bEstEntetePied() ? 0 : kSansPosition, 0}),
      m_surSuppression(histoire.pclGetCentreNotification()->suppression.Abonne([this] {
          m_plages->Vide();
          m_etat = {0, 0};
      })) {}

CSuiviSelection::~CSuiviSelection() = default;

void CSuiviSelection::Detache() {
    m_surSuppression.Resilie();
    m_plages->Detache();
    m_piHistoire = nullptr;
}

STEtendue CSuiviSelection::Etendue() const {
    const STEtat etat = m_etat;
    return etat.debut == kSansPosition ? STEtendue{} : STEtendue::De(etat.debut, etat.etendue);
}

bool CSuiviSelection::bEstVide(bool& bCurseur) const {
    const int32_t etendue = nGetEtendue();
    if (etendue != 0 && etendue != 1) return false;
    bCurseur = etendue == 0;
    return true;
}

STPlageOrdonnee CSuiviSelection::GetPlageOrdonnee(bool bOrdreAncre) const {
    const STEtat etat = m_etat;
    const STEtendue etendue = STEtendue::De(etat.debut, etat.etendue);
    const uint32_t dernier = etendue.bVide() ? etendue.debut : etendue.fin - 1;
    if (bOrdreAncre && etat.etendue < 0) return {dernier, etendue.debut};
    return {etendue.debut, dernier};
}

void CSuiviSelection::Change(STEtat nouvel, bool bGardeColonne, bool bAutreCote, bool bExtremiteEnFin) {
    m_bExtremiteEnFin = bExtremiteEnFin;
    if (m_etat.exchange(nouvel) == nouvel && !bAutreCote) return;
    if (!bGardeColonne) m_dAbscisse = kSansAbscisse;
    PublieModifications();
}

void CSuiviSelection::Remet(STEtat ancien, bool bAutreCote) noexcept {
    if (m_etat.exchange(ancien) == ancien && !bAutreCote) return;
    m_dAbscisse = kSansAbscisse;
    // The selection is back, whether or not a listener can be told: one that runs out of memory would otherwise stop
    // the undo of the text that it follows halfway.
    try {
        PublieModifications();
    } catch (...) {
    }
}

void CSuiviSelection::ProposeAbscisse(uint32_t debut, int32_t etendue, bool bEnFinDeLigne, double x) {
    double aucune = kSansAbscisse;
    if (!m_dAbscisse.compare_exchange_strong(aucune, x)) return;
    // A move changes the state and the side before it clears the abscissa, so a move that came first shows here.
    if (m_etat.load() != STEtat{debut, etendue} || m_bFinDeLigne != bEnFinDeLigne)
        m_dAbscisse.compare_exchange_strong(x, kSansAbscisse);
}

void CSuiviSelection::Place(uint32_t position, EModeSelection mode) {
    if (mode == EModeSelection::Curseur) {
        // A caret at the end of a line that is put where the next starts moves, though its position stays.
        const bool bAutreCote = m_bFinDeLigne.exchange(false);
        Change({position, 0}, position == nGetDebut() && !bAutreCote, bAutreCote);
    } else if (mode == EModeSelection::Mot || mode == EModeSelection::Paragraphe) {
        SelectionnePoint(position, mode);
    }
}

void CSuiviSelection::EtendA(uint32_t position) {
    EtendACote(position, false);
}

void CSuiviSelection::EtendACote(uint32_t position, bool bEnFinDeLigne) {
    const uint32_t debut = nGetDebut();
    // An end brought back onto the anchor leaves a caret, which is drawn, and goes on, on the side of the line break
    // where that end arrived.
    const bool bAutreCote =
        position == debut && nGetEtendue() != 0 && m_bFinDeLigne.exchange(bEnFinDeLigne) != bEnFinDeLigne;
    Change({debut, static_cast<int32_t>(position - debut)}, true, bAutreCote, bEnFinDeLigne);
}

void CSuiviSelection::SetPlage(uint32_t debut, int32_t etendue) {
    SetPlageCote(debut, etendue, false);
}

void CSuiviSelection::SetPlageCote(uint32_t debut, int32_t etendue, bool bEnFinDeLigne) {
    const bool bAutreCote = m_bFinDeLigne.exchange(bEnFinDeLigne) != bEnFinDeLigne;
    Change({debut, etendue}, false, bAutreCote);
}

void CSuiviSelection::DefinitDebut(uint32_t position, bool bGardeColonne) {
    if (!bGardeColonne) m_bFinDeLigne = false;
    Change({position, nGetEtendue()}, bGardeColonne);
}

void CSuiviSelection::Replie() {
    Change({nGetDebut(), 0}, true);
}

void CSuiviSelection::SelectionnePoint(uint32_t position, EModeSelection mode) {
    IDocument* histoire = piGetHistoire();
    const CDocument* document = histoire ? histoire->pclGetDocumentPrincipal() : nullptr;
    const IPagesDocument* pages = document ? document->piGetPages() : nullptr;
    const std::optional<STEtendue> trouvee = [&]() -> std::optional<STEtendue> {
        if (!pages) return std::nullopt;
        // A paragraph is read in the story, which for a header or footer has a lock of its own: the layout writes its
        // page numbers while it only reads the document.
        const CVerrouLectureDocument verrou(histoire);
        return pages->EtendueAuPoint(*this, position, mode);
    }();
    const STEtendue etendue = trouvee.value_or(STEtendue{position, position});
    SetPlage(etendue.debut, static_cast<int32_t>(etendue.nLongueur()));
}

Ref<IRestauration> CSuiviSelection::NotifieModification(const CModificationTexte& avis) {
    PerimeCaches();
    if (avis.delta == 0) return nullptr;
    // The record is made before the ranges move: a command that runs out of memory for it, and undoes its text, finds
    // them where they were.
    const auto plages = std::make_shared<CRegistrePlages::Sauvegarde>();
    const STEtat ancien = m_etat;
    // A selection put back where it was is shown on the side of the line break that it was shown on, and its moving
    // end goes on from the side where it was.
    Ref<IRestauration> restauration =
        CreeRestauration(*this, [avis, ancien, bFinDeLigne = m_bFinDeLigne.load(),
                                 bExtremiteEnFin = m_bExtremiteEnFin.load(), plages](CSuiviSelection& suivi) {
            suivi.PerimeCaches();
            suivi.m_plages->Restaure(avis, *plages);
            if (ancien.debut == kSansPosition) {
                suivi.Remet(suivi.EtatApres(suivi.m_etat, avis.Inverse()));
            } else {
                const bool bAutreCote = suivi.m_bFinDeLigne.exchange(bFinDeLigne) != bFinDeLigne;
                suivi.m_bExtremiteEnFin = bExtremiteEnFin;
                suivi.Remet(ancien, bAutreCote);
            }
        });
    *plages = m_plages->Decale(avis);
    try {
        // Finding where the selection goes may look for a list label, which takes memory, as telling of it does.
        if (const STEtat nouvel = EtatApres(ancien, avis); nouvel != ancien) {
            m_bFinDeLigne = false;
            Change(nouvel, false);
        }
    } catch (...) {
        // The caller gets no record: the ranges and the selection are put back at once.
        bDefaitApresEchec(*restauration);
        throw;
    }
    return restauration;
}

CSuiviSelection::STEtat CSuiviSelection::EtatApres(STEtat etat, const CModificationTexte& avis) const {
    if (etat.debut == kSansPosition) return etat;
    const STAncrage apres = avis.DecaleSelection({etat.debut, etat.etendue});
    STEtat nouvel{static_cast<uint32_t>(std::max<int64_t>(apres.debut, 0)), static_cast<int32_t>(apres.etendue)};
    const bool bCurseurTouche =
        etat.etendue == 0 && avis.Zone().nMin() <= etat.debut && etat.debut < avis.Zone().nMax();
    if (IDocument* histoire = piGetHistoire();
        avis.bApresEtiquette && bCurseurTouche && histoire && bEtiquetteA(*histoire, nouvel.debut))
        ++nouvel.debut;
    return nouvel;
}

void CSuiviSelection::PerimeCaches() const {
    if (const IDocument* histoire = piGetHistoire()) histoire->pclGetCentreNotification()->PerimeCaches();
}

void CSuiviSelection::PublieModifications() {
    IDocument* histoire = piGetHistoire();
    if (!histoire) return;
    CCentreNotificationDocument& centre = *histoire->pclGetCentreNotification();
    centre.selection.DiffuseAvecArgument(*this);
    // As the history's own state, once a writer that moved the selection lets the document go.
    DiffuseEtatAnnulation(STVerrousHistoire(histoire).document, centre);
}

}  // namespace zo
