// document/formats/range_formats.cpp: folds a property over the pieces of a range, and applies one to them.
#include "document/formats/range_formats.h"

#include <algorithm>

#include "document/formats/character_edits.h"
#include "document/formats/font_classes.h"
#include "document/formats/range_runs.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run.h"

namespace zo {
namespace {

using Propriete = EProprieteCaractere;
using Morceau = CMorceauxPlage::STMorceau;
/// Writes one run or paragraph mark, knowing which fonts the whole range needs.
using Redacteur = std::function<void(CJournalEdition&, IFormatCaractereResolu&, CPolicesUtilisees)>;
/// Whether a writer would change a run or a paragraph mark of this format; none says that it may change any.
using Utilite = std::function<bool(const IFormatCaractereResolu&)>;

/// `CMorceauxPlage::ValeurCommune` over the range's pieces, read under the lock; nothing without a document.
template <class Lecture>
std::invoke_result_t<Lecture, const Morceau&> ValeurCommune(const CPlageDocument& plage, Lecture lit) {
    // The lock is declared before the pieces are built and outlives them: they hold bare pointers
    // into the story, which `lit` follows.
    IDocument* histoire = plage.piGetHistoire();
    if (!histoire) return std::nullopt;
    const CVerrouLectureDocument verrou(histoire);
    return CMorceauxPlage(histoire->pclGetRacine(), plage.Etendue()).ValeurCommune(lit);
}

// Reads one font name for a piece by comparing just the fonts that its characters call for. If
// they call for two and both are Arial, the answer is Arial; if the second has another name, there
// is no answer, and the whole range then counts as differing.
std::optional<ValeurCaractere> PoliceDe(const Morceau& morceau) {
    CPolicesUtilisees utilisees;
    utilisees.Ajoute(morceau.texte);
    const CXString ascii = morceau.format->GetPoliceAscii();
    std::optional<CXString> commune;
    for (const Propriete police : kProprietesPolice) {
        if (!utilisees.bContient(police)) continue;
        CXString nom = std::get<CXString>(morceau.format->GetValeurCaractere(police));
        // One that refers to the theme has no name, and is shown as the ASCII font.
        if (nom.empty()) nom = ascii;
        if (commune && *commune != nom) return std::nullopt;
        commune = std::move(nom);
    }
    // A text that calls for none of these fonts leaves `commune` empty and reads as the ASCII
    // font.
    return commune.value_or(ascii);
}

// Does the work for both the command and `pclAppliqueFormatCaractere`. Takes no lock itself, so
// the caller must be in the middle of applying a step.
Ref<IRestauration> pclApplique(IDocument& histoire, STEtendue etendue, const Redacteur& ecrit,
                               const Utilite& bUtile = {}) {
    CMorceauxPlage morceaux(histoire.pclGetRacine(), etendue);
    // A change that no run and no mark takes splits nothing: it would make a step that only cuts runs.
    const auto bPrend = [&](const IFormatCaractereResolu* format) { return bUtile(*format); };
    // Asked of the runs before they are cut, which is enough: the parts of a cut run have the
    // format of the whole.
    if (bUtile && std::ranges::none_of(morceaux.ParagraphesCouverts(), bPrend) &&
        std::ranges::none_of(morceaux.Runs(), bPrend))
        return nullptr;
    // The fonts are gathered over the whole range before the first write, so each run gets the
    // same set. If one run needs one font and its neighbour another, both runs are given both.
    CPolicesUtilisees polices;
    for (const Morceau& morceau : morceaux.Morceaux()) polices.Ajoute(morceau.texte);
    CJournalEdition journal;
    for (IParagrapheDocument* paragraphe : morceaux.ParagraphesCouverts()) ecrit(journal, *paragraphe, polices);
    // The cuts go into the same journal as the writes, so one restoration undoes the two together.
    for (CElementW_r* run : morceaux.IsoleRuns(journal)) ecrit(journal, *run, polices);
    return journal.pclRestauration();
}

/// The command knows the range by its positions, which redo finds as they were.
class CCommandeFormatPlage final : public CCommandeEdition {
public:
    CCommandeFormatPlage(IDocument& histoire, STEtendue etendue, Redacteur ecrit, Utilite bUtile)
        : CCommandeEdition(histoire), m_etendue(etendue), m_ecrit(std::move(ecrit)), m_bUtile(std::move(bUtile)) {}

private:
    bool Applique() override {
        // Without a restoration to keep there was no change, and nothing is signalled.
        if (!Garde(pclApplique(Histoire(), m_etendue, m_ecrit, m_bUtile))) return false;
        // The range may reach past the end of the story. For a range from 5 to 20 in a story of
        // 12, the signal is for 7 positions from 5.
        const uint32_t fin = std::min(m_etendue.fin, Histoire().pclGetRacine().nGetLongueur());
        Signale(m_etendue.debut, fin - m_etendue.debut);
        return true;
    }

    const STEtendue m_etendue;
    const Redacteur m_ecrit;
    const Utilite m_bUtile;
};

// Without a document this does nothing. Leaving out `bUtile` lets the command go ahead without
// asking whether any run would change.
void ModifiePlage(const CPlageDocument& plage, Redacteur ecrit, Utilite bUtile = {}) {
    if (IDocument* histoire = plage.piGetHistoire())
        bEnregistre<CCommandeFormatPlage>(*histoire, plage.Etendue(), std::move(ecrit), std::move(bUtile));
}

Redacteur RedacteurDe(const CMiseEnFormeCaractere& modele) {
    // The model is captured by value, because the command keeps the writer and calls it again on
    // redo, when the caller's object may be gone.
    return [modele](CJournalEdition& journal, IFormatCaractereResolu& format, CPolicesUtilisees) {
        CopieFormatCaractere(journal, format, modele);
    };
}

}  // namespace

Ref<IRestauration> pclAppliqueFormatCaractere(IDocument& histoire, STEtendue etendue,
                                              const CMiseEnFormeCaractere& format) {
    return pclApplique(histoire, etendue, RedacteurDe(format));
}

std::optional<ValeurCaractere> CMiseEnFormeDocPlage::vLit(Propriete propriete) const {
    // `PoliceAscii` is answered from the fonts that each text needs; the other properties are read
    // as they are.
    if (propriete == Propriete::PoliceAscii) return ValeurCommune(*m_plage, PoliceDe);
    // The optional is filled for each piece here, so an empty answer means that the pieces differ
    // or that there are none.
    return ValeurCommune(
        *m_plage, [&](const Morceau& morceau) { return std::optional(morceau.format->GetValeurCaractere(propriete)); });
}

void CMiseEnFormeDocPlage::vModifie(Propriete propriete, const ValeurCaractere& valeur) {
    // Property and value are captured by copy, as the writer outlives this call inside the
    // command.
    ModifiePlage(*m_plage, [=](CJournalEdition& journal, IFormatCaractereResolu& format, CPolicesUtilisees polices) {
        if (propriete != Propriete::PoliceAscii) return EcritCaractere(journal, format, propriete, valeur);
        // `polices` is that of the whole range, not of this run. A font that no character of the
        // range needs keeps its value.
        for (const Propriete police : kProprietesPolice) {
            if (polices.bContient(police)) EcritCaractere(journal, format, police, valeur);
        }
    });
}

void CMiseEnFormeDocPlage::vAppliqueFormat(const CMiseEnFormeCaractere& format) {
    ModifiePlage(*m_plage, RedacteurDe(format));
}

std::optional<uint32_t> CMiseEnFormeDocPlage::vnGetPositionAttente() const {
    const STEtendue etendue = m_plage->Etendue();
    // Only a caret in a document has such a position; a range with text in it answers nothing.
    return piGetHistoire() && etendue.bVide() ? std::optional(etendue.debut) : std::nullopt;
}

CMiseEnFormeCaractere CMiseEnFormeDocPlage::vGetFormatPosition() const {
    IDocument* histoire = piGetHistoire();
    if (!histoire) return {};
    const CVerrouLectureDocument verrou(histoire);
    const uint32_t debut = m_plage->Etendue().debut;
    // Only the start counts: a range from 10 to 20 is read as a caret at 10. The result is built
    // from the piece's format while the lock is still held.
    const CMorceauxPlage caret(histoire->pclGetRacine(), {debut, debut});
    return caret.Morceaux().empty() ? CMiseEnFormeCaractere() : CMiseEnFormeCaractere(*caret.Morceaux().front().format);
}

std::optional<ValeurFond> CMiseEnPageDocPlage::vGetFond() const {
    return ValeurCommune(*m_plage, [](const Morceau& morceau) {
        // A piece without shading answers a value too, so that it is compared with the others
        // instead of making the range differ by itself.
        return std::make_optional<ValeurFond>(FondDe(morceau.format->piGetTrame()));
    });
}

CCouleur CMiseEnPageDocPlage::vGetCouleurOmbrage() const {
    // Runs that differ, and a range over no run, have no colour in common.
    const std::optional<std::optional<CCouleur>> commun = ValeurCommune(*m_plage, [](const Morceau& morceau) {
        // Two layers of optional keep two cases apart. Two runs that both lack a fill agree on an
        // empty inner value, which reads as automatic. One run with a fill and one without leave
        // the outer one empty, which reads as no colour.
        return std::make_optional<std::optional<CCouleur>>(RemplissageDe(morceau.format->piGetTrame()));
    });
    return commun ? commun->value_or(kCouleurAutomatique) : kCouleurAucune;
}

std::optional<CCouleur> CMiseEnPageDocPlage::vGetRemplissage() const {
    // With a single layer, runs that agree on having no fill read the same as runs that differ.
    // `vGetCouleurOmbrage` needs the second layer to tell them apart.
    return ValeurCommune(*m_plage, [](const Morceau& morceau) { return RemplissageDe(morceau.format->piGetTrame()); });
}

void CMiseEnPageDocPlage::vModifieOmbrage(EditionTrame edition) {
    ModifiePlage(
        *m_plage,
        [=](CJournalEdition& journal, IFormatCaractereResolu& format, CPolicesUtilisees) {
            // Asked again for each run and mark, since the test below lets the command start as
            // soon as one of them would change. Those that would not are passed by before
            // `piTrameAModifier` is called for them.
            if (edition.bUtile(format.piGetTrame())) edition.ecrit(*piTrameAModifier(journal, format));
        },
        [=](const IFormatCaractereResolu& format) { return edition.bUtile(format.piGetTrame()); });
}

}  // namespace zo
