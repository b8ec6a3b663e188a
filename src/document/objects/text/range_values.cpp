// document/objects/text/range_values.cpp: reads the pieces of a span, those inside links and fields included.
#include "document/objects/text/range_values.h"

#include <algorithm>
#include <utility>

#include "document/locks.h"
#include "document/visitors/range_visitor.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/plain_text.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

std::vector<STSegmentTexte> MorceauxDe(const IDocument& histoire, STEtendue etendue, uint32_t options = 0) {
    return RecupereElementsPlage(histoire.pclGetRacine(), etendue.debut, nLongueurSignee(etendue),
                                 options | kPlageSansRepli);
}

INoeudTexte* pclTexteDe(const STSegmentTexte& segment) {
    return segment.format.element ? segment.format.element->pclEnTexte() : nullptr;
}

/// What `lit` answers for all the segments for which it answers something, those for which it answers nothing left
/// aside; an empty text when two differ, and nothing when none answers. Unlike `CMorceauxPlage::ValeurCommune`, a
/// segment without a value does not make the value mixed.
template <class Lecture>
std::optional<CXString> TexteCommunAuxPresents(const std::vector<STSegmentTexte>& segments, Lecture lit) {
    std::optional<CXString> commune;
    for (const STSegmentTexte& segment : segments) {
        const std::optional<CXString> valeur = lit(segment);
        if (valeur && commune && *valeur != *commune) return CXString();
        if (valeur) commune = valeur;
    }
    return commune;
}

/// The run that starts where a caret stands: a caret between two runs meets the end of the one before as well, and
/// reads the one after, as it does one character further. Null for a range that is no caret, or where no run starts.
const STSegmentTexte* pclCommenceAuCurseur(const std::vector<STSegmentTexte>& segments, STEtendue etendue) {
    if (!etendue.bVide()) return nullptr;
    const auto commence = std::ranges::find_if(segments, [&](const STSegmentTexte& segment) {
        return segment.format.debut == etendue.debut && pclTexteDe(segment);
    });
    return commence != segments.end() ? &*commence : nullptr;
}

/// What the fragment's own text turns back into the break, as the rich-text insertion reads it: a CR LF, which the
/// plain text of a document gives for it, would come back as a new paragraph.
std::u16string_view sTexteDuSaut(const INoeudTexte& texte) {
    if (texte.nGetGenreTexte() == EGenreTexte::RetourChariot) return u"\n";
    switch (texte.nGetTypeSaut()) {
        case ETypeSaut::Page: return u"\f";
        case ETypeSaut::Colonne: return u"\033A";
        case ETypeSaut::Ligne: break;
    }
    return u"\n";
}

std::u16string sPartieDe(INoeudTexte& texte, const STSegmentTexte& segment) {
    const EGenreTexte genre = texte.nGetGenreTexte();
    if (genre == EGenreTexte::Saut || genre == EGenreTexte::RetourChariot) return std::u16string(sTexteDuSaut(texte));
    // The plain text gives a hyphen for the first, which would come back as one that breaks, and nothing for the
    // second.
    if (genre == EGenreTexte::TiretInsecable) return u"\u2011";
    if (genre == EGenreTexte::TiretConditionnel) return u"\u00AD";
    CCollecteurTexte collecteur(false);
    collecteur.nTexte(texte);
    const std::u16string& entier = collecteur.sGetTexte();
    // A break is one position, however many characters stand for it.
    if (entier.size() != texte.nGetLongueur()) return entier;
    return entier.substr(std::min<size_t>(segment.decalage, entier.size()), segment.longueur);
}

}  // namespace

std::u16string sTexteDePlage(IDocument& histoire, STEtendue etendue, uint32_t* pPositions) {
    const CVerrouLectureDocument verrou(histoire);
    std::u16string resultat;
    uint32_t positions = 0;
    const IParagrapheDocument* precedent = nullptr;
    // The marks count as much as the texts: a paragraph that holds no text, or whose mark begins the range, still
    // ends with a CR LF before what follows, or writing back what was read would join the paragraphs.
    for (const STSegmentTexte& segment : MorceauxDe(histoire, etendue, kPlageSansExtension)) {
        INoeudTexte* texte = pclTexteDe(segment);
        const bool bMarque = !segment.format.element && segment.paragraphe;
        if (!texte && !bMarque) continue;
        if (precedent && precedent != segment.paragraphe) {
            resultat += u"\r\n";
            ++positions;
        }
        precedent = segment.paragraphe;
        if (texte && segment.longueur != 0) {
            const std::u16string partie = sPartieDe(*texte, segment);
            resultat += partie;
            if (!partie.empty()) positions += segment.longueur;
        }
    }
    if (pPositions) *pPositions = positions;
    return resultat;
}

uint32_t nEtiquettesDePlage(IDocument& histoire, STEtendue etendue) {
    const CVerrouLectureDocument verrou(histoire);
    uint32_t etiquettes = 0;
    const IParagrapheDocument* precedent = nullptr;
    // A label is the first position of its paragraph.
    for (const STSegmentTexte& segment : MorceauxDe(histoire, etendue, kPlageSansExtension)) {
        if (!segment.paragraphe || std::exchange(precedent, segment.paragraphe) == segment.paragraphe) continue;
        etiquettes += segment.paragraphe->bEstNumerote() && etendue.debut <= segment.debutParagraphe &&
                      segment.debutParagraphe < etendue.fin;
    }
    return etiquettes;
}

CXString sStyleCommun(IDocument& histoire, STEtendue etendue) {
    const CVerrouLectureDocument verrou(histoire);
    const std::vector<STSegmentTexte> segments = MorceauxDe(histoire, etendue);
    const auto styleDe = [&](const STSegmentTexte& segment, EPortee portee) -> std::optional<CXString> {
        if (!segment.paragraphe || (segment.format.element && segment.format.element->pclEnSignet())) return {};
        const INoeudTexte* texte = pclTexteDe(segment);
        CXString nom = texte ? texte->GetStyleCaractere(portee) : CXString();
        if (nom.Vue().empty()) nom = segment.paragraphe->GetStyleParagraphe();
        return nom.Vue().empty() ? sNomStyleParDefaut(histoire) : nom;
    };
    // It reads the run that starts at a caret with the character style that the run names itself.
    if (const STSegmentTexte* commence = pclCommenceAuCurseur(segments, etendue))
        return styleDe(*commence, EPortee::Effective).value_or(CXString());
    const auto style = TexteCommunAuxPresents(
        segments, [&](const STSegmentTexte& segment) { return styleDe(segment, EPortee::SansStyleLien); });
    return style.value_or(CXString());
}

CXString sLangueCommune(IDocument& histoire, STEtendue etendue) {
    const CVerrouLectureDocument verrou(histoire);
    const std::vector<STSegmentTexte> segments = MorceauxDe(histoire, etendue);
    const auto langueDe = [](const IFormatCaractereResolu* format) {
        return format ? std::optional(format->GetLangue()) : std::nullopt;
    };
    if (const STSegmentTexte* commence = pclCommenceAuCurseur(segments, etendue))
        return langueDe(pclTexteDe(*commence)).value_or(CXString());
    auto langue = TexteCommunAuxPresents(segments, [&](const STSegmentTexte& s) { return langueDe(pclTexteDe(s)); });
    if (!langue)
        langue = TexteCommunAuxPresents(segments, [&](const STSegmentTexte& s) { return langueDe(s.paragraphe); });
    return langue.value_or(CXString());
}

CXString sNomStyleParDefaut(IDocument& histoire) {
    const CVerrouLectureDocument verrou(histoire);
    const CPaquetDocx* paquet = histoire.pclGetPaquet();
    const CPartieDocx_styles* styles = paquet ? paquet->piGetStyles() : nullptr;
    const CElementW_style* style = styles ? styles->piGetStyleParagrapheDefaut() : nullptr;
    return style ? CXString::CXStringDepuisUTF8(style->pszGetNomStyle()) : CXString();
}

}  // namespace zo
