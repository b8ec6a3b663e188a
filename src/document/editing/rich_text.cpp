// document/editing/rich_text.cpp: text, the pending format, fields, bookmarks and the history.
#include "document/editing/rich_text.h"

#include "document/document.h"
#include "document/drawings/drawing_handle.h"
#include "document/editing/bookmark_removal.h"
#include "document/editing/field_commands.h"
#include "document/editing/node_commands.h"
#include "document/editing/paragraph_commands.h"
#include "document/editing/replace_all.h"
#include "document/editing/replace_command.h"
#include "document/editing/table_shape.h"
#include "document/formats/range_formats.h"
#include "document/stories/holders.h"
#include "document/stories/text_notice.h"
#include "document/tables/table_operations.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run.h"
#include "platform/unicode.h"

namespace zo {
namespace {

void AjouteTexteBrut(std::u16string& texte, const STFormatSegment& piece, size_t decalage, size_t longueur) {
    for (const STFormatSegment& replie : piece.contenu) AjouteTexteBrut(texte, replie, 0, std::u16string::npos);
    const INoeudTexte* noeud = piece.element ? piece.element->pclEnTexte() : nullptr;
    if (!noeud) return;
    switch (noeud->nGetGenreTexte()) {
        case EGenreTexte::Saut: texte += u"\r\n"; break;
        case EGenreTexte::RetourChariot: texte += u'\n'; break;
        case EGenreTexte::Tabulation: texte += u'\t'; break;
        // As a fragment reads them, and as an inserted text gives them back.
        case EGenreTexte::TiretInsecable: texte += u'\u2011'; break;
        case EGenreTexte::TiretConditionnel: texte += u'\u00AD'; break;
        default: texte += noeud->GetTexte().Vue().substr(std::min(decalage, noeud->GetTexte().size()), longueur);
    }
}

/// Both marks of a bookmark, which go in together or not at all: a start without its end would reach to the end of the
/// story, and nothing else would take it back where no history records the step.
class CCommandeInsereSignet final : public CCommandeEdition {
public:
    CCommandeInsereSignet(IDocument& histoire, int32_t id, std::u16string_view nom, STEtendue etendue)
        : CCommandeEdition(histoire),
          m_debut(Cree<CContenuSignet>(STDescriptionSignet{EGenreSignet::Debut, id, CXString(nom)})),
          m_fin(Cree<CContenuSignet>(STDescriptionSignet{EGenreSignet::Fin, id, CXString(nom)})),
          m_etendue(etendue) {}

private:
    bool Applique() override { return bMarque(m_debut, m_etendue.debut) && bMarque(m_fin, m_etendue.fin); }

    bool bMarque(const Ref<CContenuDetache>& marque, uint32_t position) {
        return bExecute(Cree<CCommandeInsereElement>(Histoire(), marque, position, kEditionDansLesChamps));
    }

    const Ref<CContenuDetache> m_debut, m_fin;
    const STEtendue m_etendue;
};

template <class Commande, class... Arguments>
CElementW_t* pclInsereResultat(IDocument* histoire, Arguments&&... arguments) {
    if (!histoire) return nullptr;
    const CVerrouEcritureDocument verrou(histoire);
    const auto commande = Cree<Commande>(*histoire, std::forward<Arguments>(arguments)...);
    return bEnregistreAction(commande) ? commande->pclGetInsere()->template pclEn<CElementW_t>() : nullptr;
}

/// Whether a change of its story moves what stands at a caret's position: characters added or removed at or before it.
bool bDeplacePosition(const STModification& modification, uint32_t position) {
    return modification.debut == kPositionInconnue || (modification.debut <= position && modification.delta != 0);
}

}  // namespace

CTexteRiche::CTexteRiche(IDocument& histoire) : m_piHistoire(&histoire) {
    CCentreNotificationDocument& centre = *histoire.pclGetCentreNotification();
    m_surSelection = centre.selection.Abonne([this](CSuiviSelection&) {
        // The layout's thread moves a header's caret when it rewrites a page number; the user has gone nowhere.
        if (!CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) OublieFormatCaractere();
    });
    // A change that adds or removes characters at or before the position, by whatever edit, moves what stands there:
    // the format chosen for that place would be applied at another. A format or a property given to the text, or a
    // replacement by as many characters, moves nothing: the choice stays, as it does when nothing is edited. Changes
    // in other stories leave it. The page numbers that the layout rewrites move it with the caret.
    m_surModifications = centre.modifications.Abonne([this](const CTableauModifications& liste) {
        if (CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) return SuitReecritures(liste);
        const uint32_t position = m_nPositionAttente;
        if (!m_enAttente || position == kSansAttente) return;
        if (std::ranges::any_of(liste, [&](const STModification& modification) {
                return modification.element == m_piHistoire && bDeplacePosition(modification, position);
            }))
            OublieFormatCaractere();
    });
    m_surSuppression = centre.suppression.Abonne([this] {
        OublieFormatCaractere();
        m_signets.Perime();
    });
}

void CTexteRiche::Detache() {
    m_surSelection.Resilie();
    m_surModifications.Resilie();
    m_surSuppression.Resilie();
    m_piHistoire = nullptr;
}

int32_t CTexteRiche::nResoutPosition(int32_t position) const {
    if (position >= 0) return position;
    const CVerrouLectureDocument verrou(m_piHistoire);
    if (!m_piHistoire || !m_piHistoire->piGetRacineHistoire()) return position;
    return static_cast<int32_t>(std::max(m_piHistoire->pclGetRacine().nGetLongueur(), 1u) - 1);
}

// Text.

void CTexteRiche::RemplaceTexte(std::u16string_view texte, int32_t debut, int32_t longueur, uint32_t options) {
    const CVerrouEcritureDocument verrou(m_piHistoire);
    Remplace(texte, nResoutPosition(debut), longueur, options);
}

Ref<CPlageDocument> CTexteRiche::pclRemplaceTexte(std::u16string_view texte, int32_t debut, int32_t longueur,
                                                  uint32_t options) {
    if (!m_piHistoire) return nullptr;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const uint32_t position = nResoutPosition(debut);
    return pclPlage(Remplace(texte, position, longueur, options), position);
}

std::optional<STEtendue> CTexteRiche::Remplace(std::u16string_view texte, uint32_t debut, int32_t longueur,
                                               uint32_t options) {
    if (!m_piHistoire) return std::nullopt;
    // The pending format goes once the command that takes a copy of it has been recorded, or refused: memory that runs
    // out before the command has changed anything leaves the format chosen, as a caret that has not moved keeps it.
    // The layout's rewrite of a field's result neither takes it nor drops it: it belongs to the user's next key.
    const bool bParLaMiseEnPage = CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage);
    std::optional<CMiseEnFormeCaractere> format;
    if (const auto* enAttente = longueur == 0 && !bParLaMiseEnPage ? pclGetFormatEnAttente(debut) : nullptr)
        format = *enAttente;
    const auto commande =
        Cree<CCommandeRemplacePlage>(*m_piHistoire, texte, debut, longueur, format ? 0 : options, std::move(format));
    const bool bFait = bEnregistreAction(commande);
    if (!bParLaMiseEnPage) OublieFormatCaractere();
    return bFait ? std::optional(commande->Insere()) : std::nullopt;
}

std::optional<STEtendue> CTexteRiche::InsereTexteFormate(std::u16string_view texte, uint32_t position, uint32_t options,
                                                         CMiseEnFormeCaractere format) {
    const auto commande = Cree<CCommandeRemplacePlage>(*m_piHistoire, texte, position, 0, options, std::move(format));
    return bEnregistreAction(commande) ? std::optional(commande->Insere()) : std::nullopt;
}

Ref<CPlageDocument> CTexteRiche::pclPlage(std::optional<STEtendue> insere, uint32_t position) const {
    return pclCreePlageDocument(m_piHistoire, insere.value_or(STEtendue{position, position}));
}

uint32_t CTexteRiche::nRemplaceTout(std::u16string_view ancien, std::u16string_view nouveau) {
    return m_piHistoire ? nRemplaceOccurrences(*m_piHistoire, {.texte = std::u16string(ancien)}, nouveau) : 0;
}

void CTexteRiche::InsereParagraphe(uint32_t position) {
    OublieFormatCaractere();
    if (!m_piHistoire) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    // Between the halves of a pair stands no character: the break goes after the pair, and a caret there goes with
    // it first, so that the break moves it on as it moves a caret where it is made.
    CSuiviSelection& selection = *m_piHistoire->pclGetSuiviSelection();
    if (const CXString autour = position > 0 ? sGetTexteBrut(position - 1, 2) : CXString();
        selection.nGetEtendue() == 0 && selection.nGetDebut() == position && bCoupeUnePaire(autour.Vue(), 1)) {
        selection.Place(position + 1);
    }
    // A break that falls past a link, which is not cut, leaves a caret where it was made before the break: it goes to
    // the start of the new paragraph, as it goes anywhere else.
    const bool bCaretIci = selection.nGetEtendue() == 0 && selection.nGetDebut() == position;
    const auto scission = Cree<CCommandeInsereParagraphe>(*m_piHistoire, position, true);
    if (!bEnregistreAction(scission) || !bCaretIci || selection.nGetDebut() != position) return;
    if (IParagrapheDocument* nouveau = scission->pclGetNouveauParagraphe()) {
        if (const auto debut = m_piHistoire->piGetRacineHistoire()->PositionDe(*nouveau)) selection.Place(*debut);
    }
}

CXString CTexteRiche::sGetTexteBrut(uint32_t debut, uint32_t longueur) {
    if (!m_piHistoire) return {};
    const CVerrouLectureDocument verrou(m_piHistoire);
    const STEtendue etendue = pclCreePlageDocument(nullptr, debut, longueur)->Etendue();
    // The marks are walked too, so that an empty paragraph still ends a line; they add no text of their own.
    const auto segments = RecupereElementsPlage(
        m_piHistoire->pclGetRacine(), etendue.debut,
        static_cast<int32_t>(std::min<uint32_t>(etendue.nLongueur(), INT32_MAX)), kPlageSansExtension);
    std::u16string texte;
    const STSegmentTexte* precedent = nullptr;
    for (const STSegmentTexte& segment : segments) {
        if (!bEstDansSonParagraphe(segment)) continue;
        if (precedent && precedent->paragraphe != segment.paragraphe) texte += u"\r\n";
        // A piece of which the range holds nothing, such as the one at an empty range's position, adds nothing: a tab,
        // a break or a hyphen there is no text of the range.
        if (segment.format.element && segment.longueur != 0)
            AjouteTexteBrut(texte, segment.format, segment.decalage, segment.longueur);
        precedent = &segment;
    }
    return texte;
}

CMiseEnFormeCaractere* CTexteRiche::pclGetFormatEnAttente(uint32_t position) {
    return m_enAttente && m_nPositionAttente == position ? &*m_enAttente : nullptr;
}

CMiseEnFormeCaractere& CTexteRiche::pclGetFormatCaractere(uint32_t position, const IFormatCaractereResolu& modele) {
    if (CMiseEnFormeCaractere* enAttente = pclGetFormatEnAttente(position)) return *enAttente;
    CMiseEnFormeCaractere format(modele);
    m_nPositionAttente = kSansAttente;
    m_enAttente = std::move(format);
    m_nPositionAttente = position;
    return *m_enAttente;
}

// A change of selection, which takes no lock, forgets the format too: it waits for the readers of other threads, as a
// choice of it does. Without a format there is nothing to wait for.
void CTexteRiche::OublieFormatCaractere() {
    if (m_nPositionAttente == kSansAttente) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    m_nPositionAttente = kSansAttente;
    m_enAttente.reset();
}

void CTexteRiche::SuitReecritures(const CTableauModifications& liste) {
    for (const STModification& modification : liste) {
        if (modification.element != m_piHistoire || modification.delta == 0) continue;
        // A format that the host forgets meanwhile stays forgotten. A new one is chosen, and one is forgotten, only
        // under the story's lock, which the layout holds while this runs.
        uint32_t position = m_nPositionAttente;
        uint32_t suite = kSansAttente;
        do {
            if (position == kSansAttente) return;
            if (modification.debut != kPositionInconnue) {
                const CModificationTexte avis{
                    modification.debut, static_cast<int32_t>(std::min<uint32_t>(modification.longueur, INT32_MAX)),
                    modification.delta};
                suite = static_cast<uint32_t>(std::max<int64_t>(avis.DecaleSelection({position, 0}).debut, 0));
            }
        } while (!m_nPositionAttente.compare_exchange_weak(position, suite));
    }
}

// Elements and tables.

bool CTexteRiche::bEnregistreCommande(INoeudDocument& element, uint32_t debut, uint32_t longueur) {
    const CVerrouEcritureDocument verrou(m_piHistoire);
    return m_piHistoire &&
           bEnregistre<CCommandeSupprimeNoeud>(*m_piHistoire, *element.pclGetElement(), debut, longueur);
}

Ref<CPlageDocument> CTexteRiche::EnregistreCommandeTableau(int32_t position, int32_t colonnes, int32_t lignes) {
    if (!m_piHistoire || !CCommandeInsereTableau::bDimensionsAdmises(colonnes, lignes)) return nullptr;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const uint32_t debut = nResoutPosition(position);
    const auto commande =
        Cree<CCommandeInsereTableau>(*m_piHistoire, debut, std::max(colonnes, 1), std::max(lignes, 1));
    return bEnregistreAction(commande) ? pclPlage(commande->Insere(), debut) : nullptr;
}

Ref<IPoigneeObjetFlottant> CTexteRiche::pclGetPoigneeObjet(uint32_t position) {
    if (!m_piHistoire) return nullptr;
    return Cree<CPoigneeObjetFlottant>(pclCreePlageDocument(m_piHistoire, position, 1));
}

Ref<IOperationsTableau> CTexteRiche::pclGetOperationsTableau(uint32_t position) {
    const CVerrouLectureDocument verrou(m_piHistoire);
    const auto place = m_piHistoire ? ChercheCellule(m_piHistoire->pclGetRacine(), position) : std::nullopt;
    if (!place) return nullptr;
    return Cree<COperationsTableauPlage>(*m_piHistoire, *place->cellule);
}

Ref<IPoigneeBordureTableau> CTexteRiche::pclGetPoigneeColonne(uint32_t position, uint64_t mode) {
    const CVerrouLectureDocument verrou(m_piHistoire);
    if (!m_piHistoire || !ChercheCellule(m_piHistoire->pclGetRacine(), position)) return nullptr;
    return Cree<CPoigneeBordureTableau>(*m_piHistoire, position, mode);
}

// Fields.

void CTexteRiche::MetAJourChamps(uint32_t debut, uint32_t longueur) {
    const auto metAJour = ServicesDocument().metAJourChampsPlage;
    if (!m_piHistoire || !metAJour) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const CPorteeGroupe groupe(m_piHistoire);
    const STEtendue etendue = pclCreePlageDocument(nullptr, debut, longueur)->Etendue();
    metAJour(*m_piHistoire, ~kChampTableDesMatieres, etendue);
}

CElementW_t* CTexteRiche::InsereChampTexte(ICaractereChamp& fin, std::u16string_view texte,
                                           const IFormatCaractereResolu* format) {
    return pclInsereResultat<CCommandeInsereChampTexte>(m_piHistoire, fin, texte, format);
}

CElementW_t* CTexteRiche::InsereChampCode(INoeudDocument& conteneur, std::u16string_view texte) {
    return pclInsereResultat<CCommandeInsereChampCode>(m_piHistoire, conteneur, texte);
}

// Bookmarks.

CIndexSignets& CTexteRiche::IndexSignets() {
    return TexteRicheDe(*m_piHistoire->pclGetDocument()).m_signets;
}

bool CTexteRiche::bAjouteSignet(std::u16string_view nom, const CPlageDocument& plage, bool* pbNomPris) {
    if (pbNomPris) *pbNomPris = false;
    if (!pclGestionnaire() || !plage.piGetHistoire()) return false;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    // Refused for another reason before the name is looked at, so that a name found tells why.
    if (!pclGestionnaire()->bAccepteActions() || !bPeutTenirSignet(*plage.piGetHistoire())) return false;
    if (IndexSignets().bExiste(*m_piHistoire->pclGetDocument(), nom)) {
        if (pbNomPris) *pbNomPris = true;
        return false;
    }
    return bInsereSignet(nom, plage);
}

bool CTexteRiche::bPlaceSignet(std::u16string_view nom, const CPlageDocument& plage, bool* pbNomPris) {
    if (pbNomPris) *pbNomPris = false;
    if (!pclGestionnaire() || !plage.piGetHistoire()) return false;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    // Refused before the old one goes, which would otherwise be lost for a mark that cannot be placed, and so that a
    // name found still once it has gone tells why.
    if (!pclGestionnaire()->bAccepteActions() || !bPeutTenirSignet(*plage.piGetHistoire())) return false;
    CPorteeGroupe groupe(m_piHistoire);
    // One whose name differs only by case is moved too, and takes this name: the two would be one bookmark.
    CDocument& document = *m_piHistoire->pclGetDocument();
    if (!nom.empty() && IndexSignets().bExiste(document, nom)) {
        bEnregistre<CCommandeSignets>(document, nom, true);
        // A mark that the document keeps only as XML does not move, and the file would hold its name twice.
        if (IndexSignets().bExiste(document, nom)) {
            groupe.Abandonne();
            if (pbNomPris) *pbNomPris = true;
            return false;
        }
    }
    if (bInsereSignet(nom, plage)) return true;
    // The one that has gone comes back.
    groupe.Abandonne();
    return false;
}

bool CTexteRiche::bSupprimeSignet(std::u16string_view nom, bool bSansCasse) {
    return pclGestionnaire() && bEnregistre<CCommandeSignets>(*m_piHistoire->pclGetDocument(), nom, bSansCasse);
}

bool CTexteRiche::bInsereSignet(std::u16string_view nom, const CPlageDocument& plage) {
    IDocument& histoire = *plage.piGetHistoire();
    const int32_t id = IndexSignets().nReserve(*m_piHistoire->pclGetDocument(), nom);
    // Nothing can follow the story's last mark: a range past it stands before it.
    const auto derniere = static_cast<uint32_t>(TexteRicheDe(histoire).nResoutPosition(-1));
    const uint32_t debut = std::min(plage.Etendue().debut, derniere);
    const uint32_t fin = std::min(plage.Etendue().fin, derniere);
    if (debut >= fin) {
        const auto marque = Cree<CContenuSignet>(STDescriptionSignet{EGenreSignet::LesDeux, id, CXString(nom)});
        return bEnregistre<CCommandeInsereElement>(histoire, marque, debut, kEditionDansLesChamps);
    }
    // A range that cuts a surrogate pair takes it whole at either end, as its replacement or its format would.
    return bEnregistre<CCommandeInsereSignet>(histoire, id, nom,
                                              AvecPairesEntieres(histoire.pclGetRacine(), {debut, fin}));
}

// The history.

CGestionnaireAnnulation* CTexteRiche::pclGestionnaire() const {
    return pclGestionnaireDe(m_piHistoire);
}

uint32_t CTexteRiche::nGetNbAnnulations() const {
    return pclGestionnaire() ? static_cast<uint32_t>(pclGestionnaire()->nGetNbAnnulations()) : 0;
}

uint32_t CTexteRiche::nGetNbRetablissements() const {
    return pclGestionnaire() ? static_cast<uint32_t>(pclGestionnaire()->nGetNbRetablissements()) : 0;
}

void CTexteRiche::Annule() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaire()) gestionnaire->Annule();
}

void CTexteRiche::Refait() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaire()) gestionnaire->Refait();
}

void CTexteRiche::DebutGroupe() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaire()) gestionnaire->DebutGroupe();
}

void CTexteRiche::FinGroupe() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaire()) gestionnaire->FinGroupe();
}

void CTexteRiche::FigeSaisie() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaire()) gestionnaire->FigeDerniereAction();
}

}  // namespace zo
