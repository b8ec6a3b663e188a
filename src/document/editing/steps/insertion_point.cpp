// document/editing/steps/insertion_point.cpp: the placement rule, and insertions that follow one another.
#include "document/editing/steps/insertion_point.h"

#include "document/editing/cell_position.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "platform/unicode.h"

namespace zo {
namespace {

// As an offset in a text, kAvant is also the place before its first character, so Ouvre can
// compare with it whatever the kind of node.
constexpr uint32_t kAvant = 0;
constexpr uint32_t kApres = 1;

bool bEstSignet(const STSegmentTexte& segment) {
    return segment.format.element && segment.format.element->pclEnSignet();
}

/// Among the segments of a caret, of which there is at least one. The point passes the bookmark marks there, but not
/// one that `apres` holds back.
const STSegmentTexte& SegmentInsertion(std::span<const STSegmentTexte> segments, CPointInsertion::EBordLien bord,
                                       const STMarquesApres* apres) {
    const auto bPasse = [&](const STSegmentTexte& segment) {
        return bEstSignet(segment) && !(apres && apres->bRetient(segment));
    };
    size_t rang = 0;
    const bool bFinDeTexte = segments[0].format.debut + segments[0].decalage == segments[0].format.fin;
    // At the end of a piece that a bookmark mark follows, the search starts from that mark. With
    // the end of "ab", a mark and the start of "cd", rang goes to 1, then to 2, and the point
    // lands before "cd"; a mark held back by `apres` stops it at 1. Without a mark the point stays
    // at the end of "ab", whose text the insertion then continues.
    if (bFinDeTexte && segments.size() > 1 && bEstSignet(segments[1])) ++rang;
    while (rang + 1 < segments.size() && bPasse(segments[rang])) ++rang;
    if (bord == CPointInsertion::EBordLien::Dedans) {
        // The search begins at rang, so a link that ends before the marks just passed is not
        // entered again. When no segment from there on is in a link, the usual choice stands.
        for (const STSegmentTexte& segment : segments.subspan(rang)) {
            if (segment.lien) return segment;
        }
    }
    return segments[rang];
}

/// The node that a child of a paragraph is, or starts with.
INoeudDocument* pclPremierNoeud(CElementOOXML& enfant) {
    // A run gives way to its first child, because a point stands beside contents such as texts. An
    // empty run has none and answers for itself. The result may be null, which EntreLesRuns takes
    // as a child to step over.
    const bool bRunPlein = enfant.pclEn<CElementW_r>() && !enfant.Enfants().empty();
    return (bRunPlein ? *enfant.Enfants().front() : enfant).pclGetInterfaceModele();
}

CElementW_r& RunDe(const CElementOOXML& contenu) {
    // The content must already lie in a run, as the ancestor is dereferenced without a test.
    return *contenu.pclChercheAncetre<CElementW_r>();
}

}  // namespace

void RemplaceCaracteres(CJournalEdition& journal, CElementW_t& element, size_t debut, size_t longueur,
                        std::u16string_view texte) {
    // The new text, or the room for it, and the record are made before the text changes, which then takes no memory.
    // Undoing the step, which memory running out may set off, takes none either: a text replaced whole gets its own
    // block back, and any other is changed in the room that holds it before and after.
    size_t taille = 0;
    CXString ancien;
    {
        const CXString avant = element.GetTexte();
        taille = avant.size();
        // The range is cut to the text before anything is recorded, so the offsets kept for undo
        // fit it: a start past the end becomes an append, and an excessive length stops at the
        // last character.
        debut = std::min(debut, taille);
        longueur = std::min(longueur, taille - debut);
        ancien = longueur == taille ? avant : CXString(avant.Vue().substr(debut, longueur));
    }
    // An empty text with nothing to remove also comes this way, both lengths being 0.
    if (longueur == taille) {
        CXString nouveau(texte);
        journal.Ajoute(element, [ancien](CElementW_t& meme) { meme.vSetTexte(ancien); });
        element.vSetTexte(std::move(nouveau));
        return;
    }
    element.PrevoitTexte(std::max(taille, taille - longueur + texte.size()));
    // Undo reverses the lengths. Replacing 3 characters at 2 of "abcdef" by "XY" gives "abXYf",
    // and the record then replaces 2 characters at 2 by "cde". The room asked for is max(6, 5) =
    // 6.
    journal.Ajoute(element, [debut, nouveaux = texte.size(), ancien](CElementW_t& meme) {
        meme.RemplaceCaracteres(debut, nouveaux, ancien);
    });
    element.RemplaceCaracteres(debut, longueur, texte);
}

INoeudDocument* pclConstruitContenu(CJournalEdition& journal, IParagrapheDocument& paragraphe, INoeudDocument* noeud,
                                    EVoisinage cote, const CContenuDetache& contenu) {
    const auto [restauration, insere] = paragraphe.pclGetNoeud().pclInsereContenu(noeud, cote, contenu.Decrit());
    journal.Ajoute(restauration);
    // Complete adds its own records after that of the insertion, and runs only on a node that was
    // really built.
    if (insere) contenu.Complete(journal, *insere);
    return insere;
}

bool STMarquesApres::bRetient(const STSegmentTexte& segment) const {
    INoeudDocument* noeud = segment.format.element;
    ISignetTexte* marque = noeud ? noeud->pclEnSignet() : nullptr;
    if (!marque) return false;
    if (std::ranges::find(marques, noeud) != marques.end()) return true;
    // An end mark is matched by its id, a start mark only by being listed itself: with 7 in
    // finsDe, the end of bookmark 7 holds the text back but its start does not.
    return !marque->pclEnDebutSignet() && std::ranges::find(finsDe, marque->id) != finsDe.end();
}

bool bEstDansSonParagraphe(const STSegmentTexte& segment) {
    if (!segment.paragraphe) return false;
    INoeudDocument* noeud = segment.format.element;
    // A segment without an element is the paragraph's mark, which Dans turns into the end of the
    // paragraph.
    if (!noeud) return true;
    return noeud->pclEnSignet() ? pclConteneurTexte(*noeud) == segment.paragraphe : !noeud->pclEnInstructionChamp();
}

// Finding the point.

std::optional<CPointInsertion> CPointInsertion::Cherche(CJournalEdition& journal, const CRacineHistoire& racine,
                                                        uint32_t position, uint32_t options, EBordLien bord,
                                                        const STMarquesApres* apres) {
    IConteneurHistoire* histoire = racine.pclGetHistoire();
    if (!histoire) return std::nullopt;
    // The new paragraph must exist before the walk below, which otherwise has no segment to find.
    // Its creation is journalled, so undo leaves the story empty again.
    if (racine.nGetLongueur() == 0 && position == 0) journal.Ajoute(pclCreePremierParagraphe(*histoire).restauration);

    std::vector<STSegmentTexte> segments = RecupereElementsPlage(racine, position, 0, options);
    std::erase_if(segments, std::not_fn(bEstDansSonParagraphe));
    if (!segments.empty()) return Dans(journal, SegmentInsertion(segments, bord, apres), options);

    // What the options hide from the walk takes nothing.
    const bool bCache = (options & kPlageSansControles) && !RecupereElementsPlage(racine, position, 0).empty();
    return bCache ? std::nullopt : EntreLesRuns(journal, racine, position);
}

/// For a position that touches no piece: a label, or the end of a link or field that no text precedes.
std::optional<CPointInsertion> CPointInsertion::EntreLesRuns(CJournalEdition& journal, const CRacineHistoire& racine,
                                                             uint32_t position) {
    const auto trouve = ChercheParagraphe(racine, position);
    if (!trouve) return std::nullopt;
    IParagrapheDocument& paragraphe = *trouve->paragraphe;
    // A label takes one position. In a numbered paragraph that starts at 10, the contents start at
    // 11, so a caret at 10 or 11 gets a point at 11, after the label.
    uint32_t ici = trouve->etendue.debut + paragraphe.bEstNumerote();
    if (position <= ici) return CPointInsertion(journal, paragraphe, nullptr, kAvant, ici);
    for (const ElementPossede& enfant : paragraphe.Enfants()) {
        // The point goes before the first child that starts at or after the position. With
        // contents from 11 and children of lengths 3 and 2, position 14 gives the second child. If
        // a child straddles the position, the next one is taken and nGetPosition answers its
        // start, later than what was asked.
        INoeudDocument* noeud = ici >= position ? pclPremierNoeud(*enfant) : nullptr;
        if (noeud) return CPointInsertion(journal, paragraphe, noeud, kAvant, ici);
        ici += enfant->nGetLongueur();
    }
    return CPointInsertion(journal, paragraphe, nullptr, kApres, ici);
}

std::optional<CPointInsertion> CPointInsertion::Dans(CJournalEdition& journal, const STSegmentTexte& segment,
                                                     uint32_t options) {
    const STFormatSegment& piece = segment.format;
    // The mark fills the last position of its segment: for a segment from 20 to 21, the point is
    // at 20, after all that the paragraph holds.
    if (!piece.element) return CPointInsertion(journal, *segment.paragraphe, nullptr, kApres, piece.fin - 1);

    CPointInsertion point(journal, *pclConteneurTexte(*piece.element), piece.element, segment.decalage,
                          piece.debut + segment.decalage);
    // Between the halves of a pair stands no character, and what went there would leave each half alone, which a save
    // replaces: the point goes after the pair.
    if (const CElementW_t* texte = point.pclTexte();
        texte && bCoupeUnePaire(texte->GetTexte().Vue(), point.m_nDecalage)) {
        ++point.m_nDecalage;
        ++point.m_nPosition;
    }
    const bool bLibre =
        piece.place == EPlaceDansChamp::HorsChamp || (options & (kEditionDansLesChamps | kEditionSansRenvoiHorsChamp));
    // bSortDuChamp moves the point as it answers, so it is called only when the point may not
    // stay, and the copy is made after the move.
    return bLibre || point.bSortDuChamp(segment) ? std::optional(point) : std::nullopt;
}

bool CPointInsertion::bSortDuChamp(const STSegmentTexte& segment) {
    using enum EPlaceDansChamp;
    const STFormatSegment& piece = segment.format;
    // The end is tested before the start, so a piece of no length that is the whole result leaves
    // the field by its end.
    if ((piece.place == Fin || piece.place == Entier) && m_nDecalage >= m_pNoeud->pclGetElement()->nGetLongueur()) {
        VaACote(*piece.finChamp, EVoisinage::Apres);
        ++m_nPosition;
        return true;
    }
    if ((piece.place != Debut && piece.place != Entier) || m_nDecalage != 0) return false;
    VaACote(*piece.debutChamp, EVoisinage::Avant);
    return true;
}

void CPointInsertion::SortDuLien() {
    auto* lien = m_pNoeud ? m_pNoeud->pclGetElement()->pclChercheAncetre<CElementW_hyperlink>() : nullptr;
    // A link around a text box that holds the point belongs to another paragraph and is not left.
    // Nor is there anything to leave when the point's node is the link itself, since it is already
    // beside it.
    if (!lien || pclConteneurTexte(*lien) != m_pParagraphe || lien == m_pNoeud) return;
    Contourne(*lien);
}

void CPointInsertion::SortDeLInsecable() {
    if (CElementOOXML* englobant = m_pNoeud ? m_pParagraphe->pclGetNoeud().pclInsecableAutour(m_pNoeud) : nullptr)
        Contourne(*englobant);
}

/// Before what holds the point when the point is at its start, else after it.
void CPointInsertion::Contourne(CElementOOXML& englobant) {
    INoeudDocument* noeud = englobant.pclEn<INoeudDocument>();
    if (!noeud) return;
    const uint32_t debut =
        englobant.pclChercheAncetre<IConteneurHistoire>()->PositionDe(englobant).value_or(m_nPosition);
    // This is decided before m_nPosition changes. For a link at 5 of length 4, a point at 5 goes
    // before it and keeps 5, while one at 7 goes after it, to 9. When no start is found, the point
    // counts as being there.
    const bool bAuDebut = m_nPosition == debut;
    VaACote(*noeud, bAuDebut ? EVoisinage::Avant : EVoisinage::Apres);
    if (!bAuDebut) m_nPosition = debut + englobant.nGetLongueur();
}

void CPointInsertion::VaACote(INoeudDocument& noeud, EVoisinage cote) {
    // The node may belong to another paragraph than the current one, so both change together.
    // m_nPosition is left to the caller.
    if (IParagrapheDocument* paragraphe = pclConteneurTexte(noeud)) m_pParagraphe = paragraphe;
    m_pNoeud = &noeud;
    m_nDecalage = cote == EVoisinage::Avant ? kAvant : kApres;
}

// Inserting.

CElementW_t* CPointInsertion::pclTexte() const {
    return m_pNoeud ? m_pNoeud->pclGetElement()->pclEn<CElementW_t>() : nullptr;
}

EVoisinage CPointInsertion::Ouvre() {
    CElementW_t* texte = pclTexte();
    // Only a point strictly inside splits: "abcd" at 2 becomes "ab" and "cd", with the point
    // before "cd". At either end the text stays whole.
    if (texte && m_nDecalage > 0 && m_nDecalage < texte->nGetLongueur()) {
        if (const STEdition<CElementW_t> suite = texte->pclScindeTexte(m_nDecalage)) {
            m_pJournal->Ajoute(suite.restauration);
            VaACote(*suite.element, EVoisinage::Avant);
        }
    }
    return m_nDecalage == kAvant ? EVoisinage::Avant : EVoisinage::Apres;
}

bool CPointInsertion::bInsereTexte(std::u16string_view texte) {
    if (texte.empty()) return true;
    CElementW_t* element = pclTexte();
    // The properties are compared by address, so a run with equal ones still gets a new text
    // beside it.
    if (!element || (m_pFormat && RunDe(*element).proprietes.get() != m_pFormat)) {
        const EVoisinage cote = Ouvre();
        const auto [restauration, nouveau] = m_pParagraphe->pclGetNoeud().pclInsereTexte(m_pNoeud, cote, !m_pFormat);
        if (!nouveau) return false;
        m_pJournal->Ajoute(restauration);
        element = nouveau;
        CElementW_r& run = RunDe(*element);
        // The run gets its own copy, as m_pFormat only points to properties that the caller keeps
        // alive for as long as the point inserts texts.
        if (m_pFormat) run.pclPlace(run.proprietes, m_pFormat->pclClone(&run));
        VaACote(*element, EVoisinage::Avant);
    }
    RemplaceCaracteres(*m_pJournal, *element, m_nDecalage, 0, texte);
    // The offset advances but m_nPosition does not, so nGetPosition still tells where the first
    // insertion went, and the next text continues in the same element.
    m_nDecalage += static_cast<uint32_t>(texte.size());
    return true;
}

bool CPointInsertion::bInsereRun(EContenuRun contenu) {
    const EVoisinage cote = Ouvre();
    const auto [restauration, nouveau] = m_pParagraphe->pclGetNoeud().pclInsereRun(m_pNoeud, cote, contenu);
    // On refusal, a split made by Ouvre remains, but it is already in the journal.
    if (!nouveau) return false;
    m_pJournal->Ajoute(restauration);
    // Staying before a node lets what comes next join its text.
    if (!m_pNoeud || cote == EVoisinage::Apres) VaACote(*nouveau, EVoisinage::Apres);
    return true;
}

bool CPointInsertion::bInsereContenu(const CContenuDetache& contenu) {
    const EVoisinage cote = Ouvre();
    INoeudDocument* nouveau = pclConstruitContenu(*m_pJournal, *m_pParagraphe, m_pNoeud, cote, contenu);
    // Unlike bInsereRun, this moves after the new node even when it was put before another, so
    // contents inserted in turn keep their order.
    if (nouveau) VaACote(*nouveau, EVoisinage::Apres);
    return nouveau != nullptr;
}

bool CPointInsertion::bScinde() {
    const EVoisinage cote = Ouvre();
    const STScission suite = m_pParagraphe->pclGetNoeud().pclScinde(m_pNoeud, cote);
    if (!suite) return false;
    m_pJournal->Ajoute(suite.restauration);
    // Once set, this stays set through later splits, so a caller may ask after a whole series.
    m_bScindeACote = m_bScindeACote || suite.bACote;
    m_pParagraphe = suite.element;
    // A new paragraph without children gives a null node, which with kAvant means before all that
    // it will hold.
    m_pNoeud = m_pParagraphe->Enfants().empty() ? nullptr : pclPremierNoeud(m_pParagraphe->Enfant(0));
    m_nDecalage = kAvant;
    return true;
}

}  // namespace zo
