// document/layout/text/word_ranges.cpp: segments the texts that a span meets, and keeps their words.
#include "document/layout/text/word_ranges.h"

#include "document/layout/text/segmentation.h"
#include "document/visitors/base_visitor.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {
namespace {

class CVisiteurMotsPlage final : public CVisiteurDocument {
public:
    explicit CVisiteurMotsPlage(STEtendue plage) : m_plage(plage) {}

    std::vector<STEtendue> mots;

private:
    EVisite vTexte(INoeudTexte& texte) override {
        if (nGetPosition() >= m_plage.fin) return EVisite::Arrete;
        if (!m_plage.bChevauche(STEtendue::De(nGetPosition(), nGetEnAttente()))) return EVisite::Entre;
        // A long word comes in several pieces; it starts with the first of them, and ends with the last.
        uint32_t debutMot = 0;
        bool bSuite = false;
        m_unicode.bDecoupe(texte, CFormatCaractereFige(texte), 0, [&](const STMorceauTexte& morceau) {
            const uint32_t debut = nGetPosition() + morceau.premier;
            if (!std::exchange(bSuite, morceau.bCoupeParLongueur)) debutMot = debut;
            if (bSuite) return true;
            const STEtendue mot{debutMot, debut + morceau.longueur};
            if (morceau.genre == EGenreSegment::Texte && mot.bChevauche(m_plage)) mots.push_back(mot);
            return mot.fin < m_plage.fin;
        });
        return EVisite::Entre;
    }

    const STEtendue m_plage;
    const CServicesUnicode m_unicode;
};

}  // namespace

std::vector<STEtendue> MotsDeLaPlage(const CRacineHistoire& racine, STEtendue plage) {
    CVisiteurMotsPlage visiteur(plage);
    visiteur.nParcourtDepuis(racine, plage.debut);
    return std::move(visiteur.mots);
}

}  // namespace zo
