// document/layout/text/segmentation.cpp: where a piece of text ends.
#include "document/layout/text/segmentation.h"

#include "document/layout/text/characters.h"
#include "module/components.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {
namespace {

// Cuts the content of a run into pieces and hands them one by one to a callback, whose false stops
// the walk and is passed back. A tab, break, hyphen or symbol element makes one piece; a text goes
// through bDecoupeTexte, which takes spaces and tabs singly and has LitMot read each word. The
// words of a text share one CCoupesCaracteres, which needs positions that never go back, so the
// reading must stay left to right.
constexpr std::u16string_view kTiret = u"-";

/// Such characters mix freely, and the mixture takes the high-ANSI face.
bool bOccidentale(EClasseEcriture classe) {
    return classe == EClasseEcriture::Ascii || classe == EClasseEcriture::Autre;
}

// Any type other than a line or a column break counts as a page break.
EGenreSegment eGenreDuSaut(ETypeSaut type) {
    if (type == ETypeSaut::Ligne) return EGenreSegment::SautLigne;
    return type == ETypeSaut::Colonne ? EGenreSegment::SautColonne : EGenreSegment::SautPage;
}

}  // namespace

CServicesUnicode::CServicesUnicode() : m_unicode(piComposant<IGestionnaireUnicode>()) {}

bool CServicesUnicode::bDecoupe(const INoeudTexte& element, const IProprietesCaractere& format, uint32_t premier,
                                const FSegment& bSegment) const {
    switch (element.nGetGenreTexte()) {
        case EGenreTexte::Texte: return bDecoupeTexte(element.GetTexte(), format, premier, bSegment);
        case EGenreTexte::Saut: return bSegment({eGenreDuSaut(element.nGetTypeSaut())});
        // A carriage return ends its line as a line break does; left out, the text after it would run on.
        case EGenreTexte::RetourChariot: return bSegment({EGenreSegment::SautLigne});
        // The text stays empty and the length keeps its default of 1, so the element still takes
        // one position.
        case EGenreTexte::Tabulation: return bSegment({EGenreSegment::Tabulation});
        case EGenreTexte::TiretInsecable: return bSegment({EGenreSegment::TiretInsecable, kTiret});
        case EGenreTexte::TiretConditionnel: return bSegment({EGenreSegment::TiretConditionnel, kTiret});
        case EGenreTexte::Symbole: {
            const char16_t caractere = element.nGetCaractereSymbole();
            return bSegment({EGenreSegment::Symbole, {&caractere, 1}});
        }
        // Other kinds give no piece, and true lets the walk go on.
        default: return true;
    }
}

bool CServicesUnicode::bDecoupeTexte(std::u16string_view texte, const IProprietesCaractere& format, uint32_t premier,
                                     const FSegment& bSegment) const {
    CCoupesCaracteres coupes(texte);
    while (premier < texte.size()) {
        STMorceauTexte morceau{EGenreSegment::Espace, texte.substr(premier, 1), premier};
        if (texte[premier] == u'\t') {
            morceau.genre = EGenreSegment::Tabulation;
        } else if (texte[premier] != u' ') {
            morceau = LitMot(texte, format, premier, coupes);
        }
        if (!bSegment(morceau)) return false;
        // This always advances: in LitMot the first unit has no earlier script to differ from and
        // its class is the word's own, so a word holds at least one unit.
        premier += morceau.longueur;
    }
    return true;
}

STMorceauTexte CServicesUnicode::LitMot(std::u16string_view texte, const IProprietesCaractere& format, uint32_t premier,
                                        CCoupesCaracteres& coupes) const {
    EClasseEcriture classeDuMot = nClasseEcriture(texte[premier]);
    uint32_t ecritureDuMot = 0;
    uint32_t fin = premier;
    bool bCoupeParLongueur = false;
    for (; fin < texte.size() && texte[fin] != u' ' && texte[fin] != u'\t'; ++fin) {
        const char16_t c = texte[fin];
        // A mark goes with its letter, whatever its script.
        if (coupes.bCoupe(fin)) continue;
        // Tested after the character check, so a piece may exceed the bound to finish a character:
        // a surrogate pair at offsets 255 and 256 gives a piece of 257 units. A word of exactly
        // 256 units before a space leaves the loop first and is not marked as cut.
        if (fin - premier >= kLongueurMorceauMax) {
            bCoupeParLongueur = true;
            break;
        }

        // Zero means no known script, and such a character joins the word around it. The word
        // keeps its last nonzero value, so 3, 0, 3 stays whole and 3, 0, 5 is cut before the last.
        // Without the component all values are zero and this test never cuts.
        const uint32_t ecriture = m_unicode ? m_unicode->nGetValeurCaractere(c) : 0;
        if (ecriture != 0 && ecritureDuMot != 0 && ecriture != ecritureDuMot) break;
        if (ecriture != 0) ecritureDuMot = ecriture;

        const EClasseEcriture classe = nClasseEcriture(c);
        if (classe == classeDuMot) continue;
        const bool bMelange = bOccidentale(classe) && bOccidentale(classeDuMot);
        // Differing classes stay together when they resolve to the same face, since one font can
        // then draw both.
        if (!bMelange && sPoliceEcriture(format, classe) != sPoliceEcriture(format, classeDuMot)) break;
        // In "aéb" the é turns the word from Ascii to Autre, and the b leaves it there, so the
        // whole word is measured in the high-ANSI face.
        classeDuMot = bMelange ? EClasseEcriture::Autre : classe;
    }
    return {EGenreSegment::Texte, texte.substr(premier, fin - premier), premier, fin - premier, classeDuMot,
            bCoupeParLongueur};
}

}  // namespace zo
