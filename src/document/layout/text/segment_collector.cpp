// document/layout/text/segment_collector.cpp: from a piece of text to a segment of a line.
#include "document/layout/text/segment_collector.h"

#include <bit>

#include "abi/host_locale.h"
#include "document/layout/text/characters.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

// Measures the pieces of one run and makes a line segment of each. Mesure shapes a whole piece
// through the font's store of texts, while pclAjusteSegment tries several starts of a word and
// stores none of them; both get their font from Police and end in SegmentDe. There a conditional
// hyphen is recorded as plain text, so the segment's kind no longer tells it from a word.
STSegmentMesure SegmentDe(EGenreSegment genre, size_t longueur, CPoliceMesure& police, const STTexteMesure& texte) {
    const CSegmentLigne segment{.dessin = texte.dessin,
                                .police = police.piGetPolice(),
                                .longueur = static_cast<uint32_t>(longueur),
                                .genre = genre == EGenreSegment::TiretConditionnel ? EGenreSegment::Texte : genre};
    return {segment, &police, texte.taille};
}

}  // namespace

CCollecteurSegments::CCollecteurSegments(CCachePolices& polices, const CPartieDocx_fontTable* table,
                                         const IProprietesCaractere& format, EPortee portee)
    : m_polices(polices), m_pTable(table), m_format(format), m_portee(portee), m_bMajuscules(format.bGetMajuscules()) {}

CPoliceMesure& CCollecteurSegments::Police(EClasseEcriture classe) {
    // Each class is a single bit, so its trailing zeros give the slot: Complexe, 4, takes slot 2.
    // A new class needs the next bit and a longer array. The pointers kept here hold only until
    // the cache is cleared.
    CPoliceMesure*& police = m_parClasse[std::countr_zero(static_cast<unsigned>(classe))];
    if (!police) police = &m_polices.pclCreePoliceMesure(m_pTable, m_format, m_portee, classe);
    return *police;
}

STSegmentMesure CCollecteurSegments::Mesure(const STMorceauTexte& morceau) {
    // Breaks come with an empty text, so like tabs they leave with no font and no size, only their
    // length and kind.
    if (morceau.texte.empty() || morceau.genre == EGenreSegment::Tabulation) {
        return {{.longueur = morceau.longueur, .genre = morceau.genre}};
    }
    CPoliceMesure& police = Police(morceau.classe);
    const STTexteMesure& texte = m_bMajuscules ? police.Mesure(sMappeTexte(kMappeMajuscules, morceau.texte), false)
                                               : police.Mesure(morceau.texte, morceau.genre != EGenreSegment::Symbole);
    return SegmentDe(morceau.genre, morceau.longueur, police, texte);
}

STSegmentMesure CCollecteurSegments::pclAjusteSegment(const STMorceauTexte& mot, double largeur) {
    CPoliceMesure& police = Police(mot.classe);
    const std::u16string texte = m_bMajuscules ? sMappeTexte(kMappeMajuscules, mot.texte) : std::u16string(mot.texte);
    const auto MesureDebut = [&](size_t longueur) {
        // Rounding up to the end of a character keeps a trial from parting a letter and its mark,
        // or the halves of a surrogate pair.
        longueur = nFinDeCaractere(texte, longueur);
        const std::u16string_view debut = std::u16string_view(texte).substr(0, longueur);
        return SegmentDe(mot.genre, longueur, police, police.MesureUneFois(debut, !m_bMajuscules));
    };

    // The first character is taken even when it is too wide, so that a very narrow line still
    // receives something.
    STSegmentMesure meilleur = MesureDebut(1);
    if (meilleur.taille.largeur > largeur) return meilleur;
    // The start of length `tient` fits and `deborde` is too long; one past the end stands for a
    // length not yet tried, so the whole word can win. For 5 units the bounds are 1 and 6: 3 fits,
    // 4 does not, and the search ends with 3. It relies on a longer start not being narrower.
    for (size_t tient = 1, deborde = texte.size() + 1; deborde - tient > 1;) {
        const size_t milieu = (tient + deborde) / 2;
        STSegmentMesure essai = MesureDebut(milieu);
        if (essai.taille.largeur > largeur) {
            deborde = milieu;
        } else {
            // The bound takes the midpoint, not the rounded length; another midpoint inside the
            // same character just measures the same start again.
            tient = milieu;
            meilleur = std::move(essai);
        }
    }
    return meilleur;
}

}  // namespace zo
