// ooxml/wordml/inline/run_content.cpp: the kinds, texts and attributes of run content.
#include "ooxml/wordml/inline/run_content.h"

#include <new>

#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

constexpr auto kTypesSaut = Vocabulaire(ETypeSaut::Page, {"page", "column", "textWrapping"});
constexpr auto kEffacements = Vocabulaire(EEffacementSaut::Aucun, {"none", "left", "right", "all"});

constexpr STAttribut kAttributsBr[] = {
    Attribut<&CElementW_br::type, kTypesSaut>("w:type").SaufSi(ETypeSaut::Ligne),
    Attribut<&CElementW_br::effacement, kEffacements>("w:clear").SaufSi(EEffacementSaut::Aucun),
};

constexpr STAttribut kAttributsSym[] = {
    Attribut<&CElementW_sym::police>("w:font"),
    Attribut<&CElementW_sym::caractere, kHexa>("w:char"),
};

/// The types of content without a value follow one another as their kinds do.
constexpr EGenreTexte eGenreSansValeur(ETypeElement type) {
    const auto rang = static_cast<uint32_t>(type) - static_cast<uint32_t>(ETypeElement::W_noBreakHyphen);
    return static_cast<EGenreTexte>(static_cast<uint32_t>(EGenreTexte::TiretInsecable) + rang);
}
static_assert(eGenreSansValeur(ETypeElement::W_lastRenderedPageBreak) == EGenreTexte::DernierSautDePageRendu);

}  // namespace

const STSchema CElementW_br::kSchema{.attributs = kAttributsBr};
const STSchema CElementW_sym::kSchema{.attributs = kAttributsSym};

EGenreTexte INoeudTexte::nGetGenreTexte() const {
    switch (nGetTypeElement()) {
        case ETypeElement::W_t: return EGenreTexte::Texte;
        case ETypeElement::W_br: return EGenreTexte::Saut;
        case ETypeElement::W_sym: return EGenreTexte::Symbole;
        case ETypeElement::W_delText: return EGenreTexte::TexteSupprime;
        default: return eGenreSansValeur(nGetTypeElement());
    }
}

IEditionRun* INoeudTexte::pclGetEditionRun() {
    using enum EGenreTexte;
    const EGenreTexte genre = nGetGenreTexte();
    return genre == Texte || genre == Saut || genre == Tabulation ? this : nullptr;
}

// A tab or a line break at either end needs the attribute as much as a space does: without it, a reader may drop the
// blanks of XML at the ends of the text, and "\tNote" would lose its tab in the saved file.
void EcritTexteDeRun(CContexteEcritureXML& contexte, std::u16string_view texte) {
    if (texte.empty()) return;
    const auto bBlancXML = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    if (bBlancXML(texte.front()) || bBlancXML(texte.back())) contexte.EcritAttribut("xml:space", "preserve");
    contexte.EcritTexte(texte);
}

void CTexteDeRun::vSetTexte(CXString texte) {
    m_sTexte = std::move(texte);
    SignaleModification();
}

void CTexteDeRun::PrevoitTexte(size_t longueur) {
    if (m_sTexte.nReserve(std::max(longueur, m_sTexte.size())) != 0) throw std::bad_alloc();
}

void CTexteDeRun::RemplaceCaracteres(size_t debut, size_t n, std::u16string_view texte) {
    // In one step, which takes the memory that it needs before anything changes: a text that a copy shares, or that
    // lacks the room, is left whole when memory runs out, instead of losing the characters that it removed first.
    if (m_sTexte.nRemplaceCaracteres(debut, n, texte) != 0) throw std::bad_alloc();
    SignaleModification();
}

void CTexteDeRun::vAjouteTexte(std::string_view texte) {
    // A piece that memory runs out for would be lost from the text read, and from the next save.
    if (m_sTexte.nAjouteCaracteres(sDepuisUTF8(texte)) != resultat_valeur::kOk) throw std::bad_alloc();
}

}  // namespace zo
