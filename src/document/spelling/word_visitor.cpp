// document/spelling/word_visitor.cpp: where words begin and end.
#include "document/spelling/word_visitor.h"

#include "document/spelling/language_ids.h"
#include "module/components.h"
#include "ooxml/wordml/inline/run_content.h"
#include "platform/unicode.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr char32_t kEspaceSansChasse = 0x200B, kAntiliant = 0x200C, kLiant = 0x200D;

}  // namespace

bool bPrefixeURL(std::u16string_view texte, size_t& longueur) {
    constexpr std::u16string_view kPrefixes[] = {u"HTTP://", u"HTTP:\\\\", u"HTTPS://", u"HTTPS:\\\\"};
    for (const std::u16string_view prefixe : kPrefixes) {
        if (!bCommenceParSansCasseASCII(texte, prefixe)) continue;
        longueur = prefixe.size();
        return true;
    }
    return false;
}

bool CCollecteurMots::bEstDansMot(char32_t caractere) const {
    // As the C library of a UTF-8 locale has it: the digits of scripts other than Latin, letter numbers and the vowel
    // signs of a script belong to its words; the digits 0 to 9 do not.
    if (bEstAlphabetique(caractere)) return true;
    // A vowel sign, a tone mark or an accent written apart goes with the letter before it; cut there, words of Hindi,
    // Thai or Arabic with its vowels, and a decomposed "é", would fall into pieces that no dictionary knows.
    if (bDansUnMot() && bEstSigneCombinant(caractere)) return true;
    if (caractere == u' ' || caractere == u'\t' || caractere >= kPremierSupplementaire) return false;
    return m_piCorrecteur && m_piCorrecteur->bEstCaractereMot(m_nLangue, static_cast<char16_t>(caractere));
}

// A format character inside a word goes on with it, as Unicode's word boundaries have it: a soft hyphen written in
// the text, as the element is, says only where a line may end, and a word joiner that it may not; cut there, each
// would leave pieces of a word that no dictionary knows. A zero width space says where words part, and parts them.
// Of them, only the two joiners belong to the word's spelling (Persian writes some words with a non-joiner); the
// others stay out of the text that is checked, as the soft hyphen element does.
bool CCollecteurMots::bPasseDansMot(char32_t caractere) {
    return caractere != kEspaceSansChasse && bEstCaractereFormat(caractere);
}

bool CCollecteurMots::bEstLiant(char32_t caractere) {
    return caractere == kAntiliant || caractere == kLiant;
}

void CCollecteurMots::AjouteTexte(std::u16string_view texte, uint32_t position) {
    for (size_t i = 0; i < texte.size();) {
        const bool bApresBlanc = i == 0 || texte[i - 1] == u' ' || texte[i - 1] == u'\t';
        if (size_t prefixe = 0; bApresBlanc && bPrefixeURL(texte.substr(i), prefixe)) {
            TermineMot();
            i += prefixe;
            continue;
        }
        const size_t debut = i;
        const char32_t caractere = cLitPointCode(texte, i);
        if (bDansUnMot() && bPasseDansMot(caractere)) {
            if (bEstLiant(caractere)) m_courant.texte += texte.substr(debut, i - debut);
            continue;
        }
        if (!bEstDansMot(caractere)) {
            TermineMot();
            continue;
        }
        if (!bDansUnMot()) m_courant.etendue.debut = position + static_cast<uint32_t>(debut);
        m_courant.etendue.fin = position + static_cast<uint32_t>(i);
        m_courant.texte += texte.substr(debut, i - debut);
    }
}

void CCollecteurMots::SetLangue(uint32_t langue) {
    if (langue != m_nLangue) TermineMot();
    m_nLangue = langue;
}

void CCollecteurMots::TermineMot() {
    // A joiner joins the word to nothing once it ends there.
    while (bDansUnMot() && bEstLiant(m_courant.texte.back())) m_courant.texte.pop_back();
    if (bDansUnMot() && m_courant.etendue.bChevauche(m_interet)) {
        m_courant.langue = m_nLangue;
        m_mots.push_back(m_courant);
    }
    m_courant.texte.clear();
}

CVisiteurOrthographe::CVisiteurOrthographe(STEtendue interet, ICorrecteurOrtho* correcteur)
    : m_interet(interet), m_unicode(piComposant<IGestionnaireUnicode>()), m_collecteur(interet, correcteur) {}

void CVisiteurOrthographe::Execute(const CRacineHistoire& racine) {
    nParcourtDepuis(racine, m_interet.debut);
    bVerifieParagraphe();
}

bool CVisiteurOrthographe::bVerifieParagraphe() {
    m_collecteur.TermineMot();
    if (!m_bAbandonne) m_bAbandonne = !bRecoitMots(m_collecteur.PrendMots());
    return !m_bAbandonne;
}

EVisite CVisiteurOrthographe::vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) {
    if (!bVerifieParagraphe() || nGetPosition() >= m_interet.fin) return EVisite::Arrete;
    return CVisiteurDocument::vFinParagraphe(paragraphe, bVide);
}

EVisite CVisiteurOrthographe::vTexte(INoeudTexte& texte) {
    if (nGetPosition() >= m_interet.fin && !m_collecteur.bDansUnMot()) return EVisite::Arrete;
    if (m_collecteur.bSansMot() && !bAvantTexte()) {
        m_bAbandonne = true;
        return EVisite::Arrete;
    }
    switch (texte.nGetGenreTexte()) {
        case EGenreTexte::Texte: vTexteOrthographe(texte, texte.GetTexte()); break;
        case EGenreTexte::TiretInsecable: vTexteOrthographe(texte, u"-"); break;
        // It only says where a word may be cut at the end of a line: as a separator, it would leave two pieces of one
        // word to check.
        case EGenreTexte::TiretConditionnel: break;
        case EGenreTexte::Saut:
        case EGenreTexte::RetourChariot:
        case EGenreTexte::Tabulation:
        case EGenreTexte::Symbole: m_collecteur.TermineMot(); break;
        default: break;
    }
    return EVisite::Entre;
}

void CVisiteurOrthographe::vTexteOrthographe(INoeudTexte& texte, std::u16string_view caracteres) {
    if (CXString langue = texte.pclGetFormatCaractere()->GetLangue(); langue != m_sLangue) {
        m_collecteur.SetLangue(nIdLangueDe(langue, m_unicode.get()));
        m_sLangue = std::move(langue);
    }
    m_collecteur.AjouteTexte(caracteres, nGetPosition());
}

EVisite CVisiteurOrthographe::vDebutLien(IHyperlienDocument& lien) {
    m_collecteur.TermineMot();
    return CVisiteurDocument::vDebutLien(lien);
}

EVisite CVisiteurOrthographe::vFinLien(IHyperlienDocument& lien) {
    m_collecteur.TermineMot();
    return CVisiteurDocument::vFinLien(lien);
}

}  // namespace zo
