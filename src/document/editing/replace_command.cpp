// document/editing/replace_command.cpp: removing a range, typing a text in its place, and merging keystrokes.
#include "document/editing/replace_command.h"

#include <algorithm>
#include <ranges>

#include "document/editing/cell_position.h"
#include "document/editing/run_chunks.h"
#include "document/editing/steps/measure.h"
#include "document/editing/steps/range_removal.h"
#include "document/formats/range_formats.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "platform/unicode.h"
#include "runtime/containers/room.h"

namespace zo {
namespace {

/// Whether the range is just what a bookmark holds: a bookmark that starts among the marks that it starts with ends
/// among those that it ends with. Others may start or end there too, such as one that marks the same text, or a
/// place: were only the first and the last mark looked at, writing the text would take them all away, this one with
/// them.
bool bEstUnSignet(std::span<const STSegmentTexte> segments) {
    if (segments.size() <= 2) return false;
    const auto marque = [](const STSegmentTexte& segment) -> ISignetTexte* {
        return segment.format.element ? segment.format.element->pclEnSignet() : nullptr;
    };
    const auto bMarque = [&](const STSegmentTexte& segment) { return marque(segment) != nullptr; };
    const auto premierContenu = std::ranges::find_if_not(segments, bMarque);
    const auto dernierContenu = std::ranges::find_if_not(segments | std::views::reverse, bMarque);
    // A range of marks alone starts and ends with all of them.
    const auto finsDebut = premierContenu == segments.end() ? segments.end() : premierContenu;
    const auto debutFins = premierContenu == segments.end() ? segments.begin() : dernierContenu.base();
    for (auto debut = segments.begin(); debut != finsDebut; ++debut) {
        ISignetTexte* signet = marque(*debut);
        if (!signet->pclEnDebutSignet()) continue;
        for (auto fin = std::max(debutFins, std::next(debut)); fin != segments.end(); ++fin) {
            ISignetTexte* autre = marque(*fin);
            if (autre->pclEnFinSignet() && autre->id == signet->id) return true;
        }
    }
    return false;
}

constexpr std::u16string_view kSautDePage = u"\f";

/// Inserts what the text starts with, and takes it off.
bool bInsereMorceau(CPointInsertion& point, std::u16string_view& texte) {
    const STMorceauRun morceau = LitMorceauRun(texte);
    if (!morceau.contenu) return point.bScinde();
    if (*morceau.contenu != EContenuRun::Texte) return point.bInsereRun(*morceau.contenu);
    return point.bInsereTexte(morceau.texte);
}

/// A field at either end is taken whole.
STEtendue AvecChampsEntiers(STEtendue etendue, std::span<const STSegmentTexte> segments) {
    for (const STSegmentTexte* bout : {&segments.front(), &segments.back()}) {
        const STFormatSegment& piece = bout->format;
        if (piece.element && piece.element->pclGetElement()->pclEn<CElementChamp>()) {
            etendue = {std::min(etendue.debut, piece.debut), std::max(etendue.fin, piece.fin)};
        }
    }
    return etendue;
}

/// A copy would not do: the point tells the range's own run by these very properties, which outlive its removal.
const CElementW_rPr* pclProprietesDe(INoeudDocument* noeud) {
    const CElementOOXML* porteur = noeud ? pclPorteurDansRun(*noeud->pclGetElement()) : nullptr;
    return porteur ? porteur->pclGetParent()->pclEn<CElementW_r>()->proprietes.get() : nullptr;
}

/// Whether a removal has left nothing but the emptied `texte`, whose piece started the range, of a link that lies whole
/// in the range. Such a link folds, and goes as one node, unless a field crosses it; when the field has gone with the
/// range too, the link is to go as well, rather than stand around the new text with the end mark that the range took.
bool bLienLaisseVide(const STSegmentTexte& premier, STEtendue etendue, const CElementW_t& texte) {
    const CElementW_hyperlink* lien = premier.lien;
    if (!lien || premier.debutLien < etendue.debut || premier.finLien >= etendue.fin) return false;
    if (!texte.bEstAttache() || texte.nGetLongueur() != 0) return false;
    for (const CElementOOXML* niveau = &texte; niveau != lien; niveau = niveau->pclGetParent()) {
        if (!niveau->bEstAttache() || niveau->pclGetParent()->Enfants().size() != 1) return false;
    }
    return true;
}

/// Whether removing these segments may take away the mark that ends a section. A field taken whole is a segment of the
/// paragraph where it ends, and holds the mark of the one where it begins, which the join of the range may take.
bool bTouchentUneFinDeSection(std::span<const STSegmentTexte> segments) {
    return std::ranges::any_of(segments, [&](const STSegmentTexte& segment) {
        const bool bMarqueEnJeu = !segment.format.element || segment.paragraphe != segments.front().paragraphe;
        if (bMarqueEnJeu && segment.paragraphe && segment.paragraphe->pclGetSection()) return true;
        ICaractereChamp* champ = segment.format.element ? segment.format.element->pclEnCaractereChamp() : nullptr;
        const CElementW_p* debut = champ ? champ->pclGetParagraphe() : nullptr;
        return debut && debut != segment.paragraphe && debut->pclGetSection();
    });
}

/// Whether a key that types `apres` goes on with a text that ends with `avant`: both are alphabetic, as the C library
/// of a UTF-8 locale classes them whatever the locale is, or both are digits from 0 to 9. A word typed key by key
/// in a script whose vowel signs are marks is one step, and so is one whose letters are pairs of surrogates, each
/// typed whole.
bool bMemeMot(std::u16string_view avant, std::u16string_view apres) {
    const auto bChiffre = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    size_t debut = 0;
    const char32_t premier = cLitPointCode(apres, debut);
    size_t fin = avant.size() - 1;
    if (fin > 0 && bEstSubstitutBas(avant[fin]) && bEstSubstitutHaut(avant[fin - 1])) --fin;
    const char32_t dernier = cLitPointCode(avant, fin);
    return (bEstAlphabetique(dernier) && bEstAlphabetique(premier)) || (bChiffre(dernier) && bChiffre(premier));
}

/// The text at a position that holds the other half of a pair that the inserted text starts or ends with: a high half
/// that ends there, or a low half that starts there.
std::optional<STSegmentTexte> AutreMoitie(const CRacineHistoire& racine, uint32_t position, std::u16string_view texte,
                                          uint32_t options) {
    const bool bBas = !texte.empty() && bEstSubstitutBas(texte.front());
    const bool bHaut = !texte.empty() && bEstSubstitutHaut(texte.back());
    if (!bBas && !bHaut) return std::nullopt;
    const std::vector<STSegmentTexte> segments = RecupereElementsPlage(racine, position, 0, options);
    const auto trouve = std::ranges::find_if(segments, [&](const STSegmentTexte& segment) {
        const auto* element =
            segment.format.element ? segment.format.element->pclGetElement()->pclEn<CElementW_t>() : nullptr;
        if (!element || !bEstDansSonParagraphe(segment) || segment.decalage > element->nGetLongueur()) return false;
        const std::u16string_view sien = element->GetTexte().Vue();
        if (bBas && segment.decalage == sien.size()) return !sien.empty() && bEstSubstitutHaut(sien.back());
        return bHaut && segment.decalage == 0 && !sien.empty() && bEstSubstitutBas(sien.front());
    });
    return trouve == segments.end() ? std::nullopt : std::optional(*trouve);
}

/// From the start of the paragraph where a range starts to the end of the one where it ends, and whether the range
/// reaches past the mark of the first.
struct STParagraphesAutour {
    STEtendue etendue;
    bool bPlusieurs = false;
};

std::optional<STParagraphesAutour> ParagraphesAutour(const CRacineHistoire& racine, STEtendue etendue) {
    const auto premier = ChercheParagraphe(racine, etendue.debut);
    if (!premier) return std::nullopt;
    const auto dernier = ChercheParagraphe(racine, etendue.fin);
    return STParagraphesAutour{
        {premier->etendue.debut, std::max(premier->etendue.fin, dernier ? dernier->etendue.fin : 0)},
        etendue.fin >= premier->etendue.fin};
}

}  // namespace

CCommandeRemplacePlage::CCommandeRemplacePlage(IDocument& histoire, std::u16string_view texte, uint32_t debut,
                                               int32_t longueur, uint32_t options,
                                               std::optional<CMiseEnFormeCaractere> format)
    : CCommandeEdition(histoire),
      m_sTexte(texte),
      m_etendue(STEtendue::De(debut, longueur)),
      m_nOptions(options | kPlageChampSansSaFin),
      m_format(std::move(format)) {}

CCommandeRemplacePlage::STEtiquettesAuxBords CCommandeRemplacePlage::EtiquettesAuxBords(STEtendue etendue) {
    const CRacineHistoire racine = Histoire().pclGetRacine();
    STEtiquettesAuxBords etiquettes;
    if (const auto premier = ChercheParagraphe(racine, etendue.debut)) {
        etiquettes.tete = premier->paragraphe;
        etiquettes.debutTete = premier->etendue.debut;
        etiquettes.bTeteNumerotee = premier->paragraphe->bEstNumerote();
    }
    const auto suivant = ChercheParagraphe(racine, etendue.fin);
    if (suivant && suivant->etendue.debut == etendue.fin && suivant->paragraphe->bEstNumerote()) {
        etiquettes.suivant = suivant->paragraphe;
        etiquettes.debutSuivant = etendue.fin;
    }
    return etiquettes;
}

int32_t CCommandeRemplacePlage::STEtiquettesAuxBords::nEtiquetteTete() const {
    return tete && tete->bEstAttache() ? tete->bEstNumerote() - bTeteNumerotee : 0;
}

bool CCommandeRemplacePlage::STEtiquettesAuxBords::bSuivantPris(uint32_t fin) const {
    return suivant && debutSuivant == fin && !suivant->bEstAttache();
}

bool CCommandeRemplacePlage::Applique() {
    if (m_sTexte == kSautDePage && Histoire().bEstEntetePied()) return false;
    const CMesureHistoire mesure(Histoire());
    STEtendue remplace = m_etendue;
    m_touche = {};
    const STEtiquettesAuxBords etiquettes = remplace.bVide() ? STEtiquettesAuxBords{} : EtiquettesAuxBords(remplace);
    const bool bScinde = m_sTexte.find(u"\r\n") != std::u16string::npos;
    const std::optional<STParagraphesAutour> paragraphes =
        bScinde || !remplace.bVide() ? ParagraphesAutour(Histoire().pclGetRacine(), remplace) : std::nullopt;
    m_bScindeACote = false;
    CJournalEdition journal;
    const bool bFait =
        remplace.bVide() ? bInsere(Point(journal, remplace.debut)) : bRemplace(journal, remplace, etiquettes);
    Garde(journal.pclRestauration());
    if (!bFait) return false;
    // A label that the first paragraph has gained or lost before the range is reported on its own.
    const int32_t etiquette = etiquettes.debutTete < remplace.debut ? etiquettes.nEtiquetteTete() : 0;
    if (m_sTexte.empty()) {
        CJournalEdition jonction;
        JointMoitiesSeparees(jonction, Histoire().pclGetRacine(), remplace.debut + etiquette, m_nOptions);
        Garde(jonction.pclRestauration());
    }
    if (m_format && !m_insere.bVide()) Garde(pclAppliqueFormatCaractere(Histoire(), m_insere, *m_format));

    if (remplace.bVide()) remplace = {m_insere.debut, m_insere.debut};
    const int32_t delta = mesure.nDelta() - etiquette;
    // The join may also have taken the label of the paragraph that starts where the range ends.
    if (etiquettes.bSuivantPris(remplace.fin)) ++remplace.fin;
    // What went beyond that followed the range: a link that a field taken whole leaves with nothing goes too, and
    // with it the end of the link, past the field.
    const auto disparus = static_cast<uint32_t>(std::max(-delta, 0));
    if (disparus > remplace.nLongueur()) remplace.fin += disparus - remplace.nLongueur();
    // A field goes whole, with the mark that ends it, where a range over its result stops before that mark: the
    // positions that ended with the range then end with the new text, as they do where no field is in play.
    const uint32_t marque =
        m_sTexte.empty() ? 0 : remplace.fin - std::clamp(m_etendue.fin, remplace.debut, remplace.fin);
    if (etiquette != 0) {
        SignaleTexte(etiquettes.debutTete, etiquettes.bTeteNumerotee, etiquette, true);
        Modifications().back().nature = ENatureModification::Structure;
    }
    // A text that leaves a field at the end of its result goes after the mark that ends the field, which moves before
    // it: the text ends beyond what the range alone becomes, and that mark is replaced too. The positions that ended
    // with the result then end with the new text. A label that stays before the text moves nothing. The text never
    // starts before `debut`: it goes where the range starts, after the label that the join leaves there.
    const uint32_t debut = remplace.debut + etiquette;
    const int64_t fin = int64_t{debut} + remplace.nLongueur() + delta;
    const uint32_t apres =
        marque == 0 && !m_insere.bVide() && m_insere.fin > fin ? static_cast<uint32_t>(m_insere.fin - fin) : 0;
    SignaleTexte(debut, remplace.nLongueur() + apres, delta, m_sTexte.size() != remplace.nLongueur(), marque);
    // Paragraphs that the range joins, and a paragraph that the text ended beside a link, which is not cut, rather
    // than at the range, change beyond it: what stays of them may move over a table or into one.
    if (paragraphes && (paragraphes->bPlusieurs || m_bScindeACote)) {
        const STEtendue autour = paragraphes->etendue;
        m_touche = m_touche.bVide()
                       ? autour
                       : STEtendue{std::min(m_touche.debut, autour.debut), std::max(m_touche.fin, autour.fin)};
    }
    // Then the positions move as for the range alone, and the layout is told of the whole of the paragraphs, which it
    // lays out again.
    if (!m_touche.bVide() && (m_touche.debut < remplace.debut || m_touche.fin > remplace.fin)) {
        const uint32_t premier = std::min(m_touche.debut, remplace.debut);
        const uint32_t dernier = std::max(m_touche.fin, remplace.fin);
        Signale(premier, static_cast<uint32_t>(std::max<int64_t>(int64_t{dernier} - premier + mesure.nDelta(), 0)));
    }
    return true;
}

std::optional<CPointInsertion> CCommandeRemplacePlage::Point(CJournalEdition& journal, uint32_t position,
                                                             const STMarquesApres* apres) {
    using enum CPointInsertion::EBordLien;
    // A half of a surrogate pair goes into the text that holds the other half, whatever run the position would take:
    // split between two runs, each half would be saved as a replacement character. A format that the typing takes
    // then covers the pair whole, as any format does. A text that the options keep out of takes nothing, and the
    // position is then found as any other.
    if (const std::optional<STSegmentTexte> moitie =
            AutreMoitie(Histoire().pclGetRacine(), position, m_sTexte, m_nOptions)) {
        if (std::optional<CPointInsertion> point = CPointInsertion::Dans(journal, *moitie, m_nOptions)) return point;
    }
    return CPointInsertion::Cherche(journal, Histoire().pclGetRacine(), position, m_nOptions,
                                    m_etendue.bVide() ? Dedans : Dehors, apres);
}

bool CCommandeRemplacePlage::bRemplace(CJournalEdition& journal, STEtendue& etendue,
                                       const STEtiquettesAuxBords& etiquettes) {
    const CRacineHistoire racine = Histoire().pclGetRacine();
    etendue.fin = std::min(etendue.fin, racine.nGetLongueur());
    if (etendue.debut >= etendue.fin) return false;
    auto segments = RecupereElementsPlage(racine, etendue.debut, static_cast<int32_t>(etendue.nLongueur()), m_nOptions);
    if (const STEtendue entiere = AvecPairesEntieres(etendue, segments); entiere != etendue) {
        etendue = entiere;
        segments = RecupereElementsPlage(racine, etendue.debut, static_cast<int32_t>(etendue.nLongueur()), m_nOptions);
    }
    const auto premier = std::ranges::find_if(segments, [](const STSegmentTexte& segment) {
        return bEstDansSonParagraphe(segment) && !(segment.format.element && segment.format.element->pclEnSignet());
    });
    if (premier == segments.end()) return false;
    const bool bDansUnChamp = premier->format.place != EPlaceDansChamp::HorsChamp;
    if (bDansUnChamp && !(m_nOptions & (kEditionDansLesChamps | kEditionDepuisUnChamp))) return false;

    const STEtendue demandee = etendue;
    etendue = AvecChampsEntiers(etendue, {premier, segments.end()});
    // A field taken whole may span more paragraphs than the range asked for, such as the one where it ends, whose mark
    // may go with it: they change as the range's own paragraphs do.
    const std::optional<STParagraphesAutour> autour =
        etendue != demandee ? ParagraphesAutour(racine, etendue) : std::nullopt;
    // The pages before the range then belong to another section.
    if (bTouchentUneFinDeSection({premier, segments.end()})) SignaleTout();

    INoeudDocument* noeud = premier->format.element;
    const CElementW_rPr* format = pclProprietesDe(noeud);
    CElementW_t* texte = noeud ? noeud->pclGetElement()->pclEn<CElementW_t>() : nullptr;
    // The new text takes the place of the first piece: the bookmark marks that the range leaves after it stay after
    // the new text, and so does the end of a bookmark that began before it, whose text this is, wherever it stood. One
    // that also ends before it marks a place there, and holds none of the text.
    STMarquesApres marquesApres;
    for (auto segment = segments.begin(); !m_sTexte.empty() && segment != segments.end(); ++segment) {
        ISignetTexte* marque = segment->format.element ? segment->format.element->pclEnSignet() : nullptr;
        if (!marque) continue;
        if (segment > premier) {
            marquesApres.marques.push_back(segment->format.element);
        } else if (segment < premier && marque->pclEnDebutSignet()) {
            marquesApres.finsDe.push_back(marque->id);
        } else if (segment < premier) {
            std::erase(marquesApres.finsDe, marque->id);
        }
    }
    m_touche = SupprimeSegments(
        journal, segments, {etendue, static_cast<uint32_t>(m_sTexte.size()), (m_nOptions & kEditionGardeSignets) != 0});
    if (autour && autour->bPlusieurs) {
        m_touche = {std::min(m_touche.debut, autour->etendue.debut), std::max(m_touche.fin, autour->etendue.fin)};
    }
    // The positions after a label that the join has given the first paragraph, or taken from it, have moved. A
    // position found anew that falls on the paragraph's start finds its label itself.
    const int32_t etiquette = etiquettes.nEtiquetteTete();
    const uint32_t ici = etendue.debut + (etiquettes.debutTete < etendue.debut ? etiquette : 0);
    m_insere = {ici, ici};
    if (m_sTexte.empty()) {
        if (etendue.debut == 0) ReinitialiseSiVide(journal);
        // The story's last mark stays, so a range of nothing else leaves no step to undo.
        return journal.pclRestauration() != nullptr;
    }

    // The new text goes where the range started, in a link that lies whole in the range only when a field that crossed
    // it stays; otherwise it goes where it would go had the link folded. Where nothing folds, it stays in the link.
    if (texte && !(m_nOptions & kPlageSansRepli) && bLienLaisseVide(*premier, etendue, *texte)) {
        RetireDuRun(journal, *texte, EEnglobantsVides::AvecLiensEtChampsSimples);
        texte = nullptr;
        format = nullptr;
    }
    std::optional<CPointInsertion> point =
        texte ? CPointInsertion::Dans(journal, *premier, m_nOptions) : Point(journal, ici, &marquesApres);
    if (point && format) point->ImposeFormat(*format);
    if (!bInsere(point)) return false;
    // The first segment gives its position from before the join.
    if (texte) m_insere = STEtendue::De(m_insere.debut + etiquette, m_insere.nLongueur());
    return true;
}

bool CCommandeRemplacePlage::bInsere(std::optional<CPointInsertion> point) {
    if (!point) return false;
    // A paragraph that the text ends inside a link, a simple field or a content control would end beside it, which is
    // not cut: what the text put inside before the break would follow it. The whole text goes beside it instead, in
    // its order.
    if (m_sTexte.find(u"\r\n") != std::u16string::npos) point->SortDeLInsecable();
    m_bSuitUnTexte = point->bSuitUnTexte();
    const CMesureHistoire mesure(Histoire());
    for (std::u16string_view reste = m_sTexte; !reste.empty();) {
        if (!bInsereMorceau(*point, reste)) return false;
    }
    m_insere = STEtendue::De(point->nGetPosition(), mesure.nAjoutes());
    m_bScindeACote = point->bAScindeACote();
    return true;
}

void CCommandeRemplacePlage::ReinitialiseSiVide(CJournalEdition& journal) {
    const CRacineHistoire racine = Histoire().pclGetRacine();
    const auto seul = bEstHistoireVide(racine) ? ChercheParagraphe(racine, 0) : std::nullopt;
    if (!seul) return;
    std::u16string sansStyle;
    journal.Ajoute(seul->paragraphe->pclGetNoeud().pclAppliqueStyle(pclStylesDe(*seul->paragraphe), sansStyle, true));
}

bool CCommandeRemplacePlage::bFusionne(IActionAnnulable& action) {
    auto* suivante = dynamic_cast<CCommandeRemplacePlage*>(&action);
    const auto bSaisie = [](const CCommandeRemplacePlage& commande) {
        return commande.m_bFusionnable && commande.m_etendue.bVide() && !commande.m_sTexte.empty();
    };
    // A text of a format of its own would lose it when this one is redone.
    if (!suivante || suivante->m_format || !bSaisie(*this) || !bSaisie(*suivante) ||
        suivante->piGetHistoire() != piGetHistoire())
        return false;
    if (suivante->m_insere.debut != m_insere.fin || !bMemeMot(m_sTexte, suivante->m_sTexte)) return false;
    if (!suivante->m_bSuitUnTexte) return false;
    // The room comes first, so that running out of memory leaves both commands as they were.
    PrevoitPlace(m_sTexte, suivante->m_sTexte.size());
    Absorbe(*suivante);
    m_sTexte += suivante->m_sTexte;
    m_insere.fin = suivante->m_insere.fin;
    return true;
}

uint32_t nOptionsRemplacementDe(std::span<const STSegmentTexte> segments) {
    return bEstUnSignet(segments) ? uint32_t{kEditionGardeSignets} : 0;
}

}  // namespace zo
