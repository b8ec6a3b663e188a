// ooxml/wordml/body/plain_text.cpp: what each piece of content adds to the plain text.
#include "ooxml/wordml/body/plain_text.h"

#include "ooxml/package/package.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {
namespace {

// Gathers a document's plain text in one visitor, whose string grows in the order of the walk and
// is copied out once the walk ends.
constexpr std::u16string_view kFinDeLigne = u"\r\n";

}  // namespace

EVisite CCollecteurTexte::nDebutParagraphe(IParagrapheDocument&) {
    // The separator goes ahead of every paragraph but the first, so "A" and "B" give "A\r\nB" with
    // nothing trailing, and an empty paragraph still adds its break.
    if (!std::exchange(m_bPremier, false) && m_bSautsParagraphe) m_sTexte += kFinDeLigne;
    return EVisite::Entre;
}

EVisite CCollecteurTexte::nTexte(INoeudTexte& texte) {
    switch (texte.nGetGenreTexte()) {
        case EGenreTexte::Texte: m_sTexte += texte.GetTexte().Vue(); break;
        case EGenreTexte::Saut:
        case EGenreTexte::RetourChariot: m_sTexte += kFinDeLigne; break;
        case EGenreTexte::TiretInsecable: m_sTexte += u'-'; break;
        case EGenreTexte::Tabulation: m_sTexte += u'\t'; break;
        // Any other kind adds nothing, and the walk goes on.
        default: break;
    }
    return EVisite::Continue;
}

CXString CPaquetDocx::GetTexteBrut() {
    CCollecteurTexte collecteur(true);
    nAccepteVisiteurDocument(&collecteur);
    return CXString(collecteur.sGetTexte());
}

}  // namespace zo
