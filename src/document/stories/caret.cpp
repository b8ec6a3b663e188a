// document/stories/caret.cpp: counts characters in the story, and asks the layout for the rest.
#include "document/stories/caret.h"

#include "document/document.h"
#include "document/visitors/base_visitor.h"
#include "document/visitors/first_position.h"
#include "ooxml/wordml/inline/run_content.h"
#include "platform/unicode.h"

namespace zo {
namespace {

/// Finds the place so many characters away, out of a surrogate pair. A caret stays before the story's last mark; the
/// end of a selection may take it in, as a selection by lines or to the end of the story does, so that extending
/// rightwards never draws that end back.
class CVisiteurAvanceCaracteres final : public CVisiteurDocument {
public:
    uint32_t nExecute(const CRacineHistoire& racine, uint32_t origine, int32_t nombre, bool bPrendDerniereMarque) {
        const int64_t dernier = bPrendDerniereMarque ? racine.nGetLongueur() : std::max(racine.nGetLongueur(), 1u) - 1;
        m_nCible = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{origine} + nombre, 0, dernier));
        nParcourtDepuis(racine, m_nCible);
        if (!m_bDansUnePaire) return m_nCible;
        return nombre < 0 ? m_nCible - 1 : m_nCible + 1;
    }

private:
    EVisite vDebutParagraphe(IParagrapheDocument&) override {
        return nGetPosition() >= m_nCible ? EVisite::Arrete : EVisite::Entre;
    }

    EVisite vTexte(INoeudTexte& noeud) override {
        if (nGetPosition() >= m_nCible) return EVisite::Arrete;
        const CXString caracteres = noeud.GetTexte();
        const std::u16string_view texte = caracteres;
        const size_t rang = m_nCible - nGetPosition();
        if (rang < texte.size()) m_bDansUnePaire = bEstSubstitutHaut(texte[rang - 1]) && bEstSubstitutBas(texte[rang]);
        return EVisite::Entre;
    }

    uint32_t m_nCible = 0;
    bool m_bDansUnePaire = false;
};

const IPagesDocument* piPagesDe(IDocument* histoire) {
    const CDocument* document = histoire ? histoire->pclGetDocumentPrincipal() : nullptr;
    return document ? document->piGetPages() : nullptr;
}

}  // namespace

uint32_t CCurseurSelection::nGetDebut() const {
    return m_selection.nGetDebut();
}

int32_t CCurseurSelection::nGetEtendue() const {
    return m_selection.nGetEtendue();
}

STDepartCurseur CCurseurSelection::Ancre() const {
    return {nGetDebut() == kSansPosition ? 0 : nGetDebut(), m_selection.bEnFinDeLigne()};
}

STDepartCurseur CCurseurSelection::Extremite() const {
    if (nGetEtendue() == 0) return Ancre();
    return {Ancre().position + static_cast<uint32_t>(nGetEtendue()), m_selection.bExtremiteEnFinDeLigne()};
}

void CCurseurSelection::Etend(std::optional<uint32_t> position, bool bEnFinDeLigne) {
    if (position && nGetDebut() != kSansPosition) m_selection.EtendACote(*position, bEnFinDeLigne);
}

void CCurseurSelection::DeplaceCaracteres(int32_t nombre) {
    IDocument* histoire = m_selection.piGetHistoire();
    if (!histoire) return;
    const uint32_t cible = [&] {
        const CVerrouLectureDocument verrou(histoire);
        const CRacineHistoire racine = histoire->pclGetRacine();
        return std::max(CVisiteurAvanceCaracteres().nExecute(racine, Ancre().position, nombre, false),
                        nPremierePosition(racine));
    }();
    m_selection.DefinitDebut(cible);
}

void CCurseurSelection::EtendCaracteres(int32_t nombre) {
    IDocument* histoire = m_selection.piGetHistoire();
    if (!histoire || nombre == 0) return;
    Etend([&] {
        const CVerrouLectureDocument verrou(histoire);
        return CVisiteurAvanceCaracteres().nExecute(histoire->pclGetRacine(), Extremite().position, nombre, true);
    }());
}

std::optional<uint32_t> CCurseurSelection::PositionLigne(STDepartCurseur depart, int32_t nombre, bool bEtend) const {
    const IPagesDocument* pages = piPagesDe(m_selection.piGetHistoire());
    return pages ? pages->nPositionLigne(m_selection, depart, nombre, bEtend) : std::nullopt;
}

void CCurseurSelection::DeplaceLignes(int32_t nombre) {
    const std::optional<uint32_t> cible = PositionLigne(Ancre(), nombre, false);
    if (!cible) return;
    m_selection.SetEnFinDeLigne(false);
    if (*cible != nGetDebut()) m_selection.DefinitDebut(*cible, true);
}

void CCurseurSelection::EtendLignes(int32_t nombre) {
    Etend(PositionLigne(Extremite(), nombre, true));
}

std::optional<uint32_t> CCurseurSelection::PositionUnite(STDepartCurseur depart, EUniteCurseur unite,
                                                         bool bInclusif) const {
    IDocument* histoire = m_selection.piGetHistoire();
    if (!histoire) return std::nullopt;
    if (unite == EUniteCurseur::DebutDocument) return 0;

    const CVerrouLectureDocument verrou(histoire);
    const uint32_t longueur = histoire->pclGetRacine().nGetLongueur();
    const uint32_t fin = bInclusif || longueur == 0 ? longueur : longueur - 1;
    if (unite == EUniteCurseur::FinDocument) return fin;
    const IPagesDocument* pages = piPagesDe(histoire);
    const auto position = pages ? pages->nPositionUnite(*histoire, depart, unite, bInclusif) : std::nullopt;
    return position ? std::optional(std::min(*position, fin)) : std::nullopt;
}

void CCurseurSelection::DeplaceUnite(EUniteCurseur unite) {
    const std::optional<uint32_t> cible = PositionUnite(Ancre(), unite, false);
    if (!cible) return;
    // Those who are told of the move draw the caret, so they must already find it at the right end of its line.
    m_selection.SetPlageCote(*cible, nGetEtendue(), unite == EUniteCurseur::FinLigne);
}

void CCurseurSelection::EtendUnite(EUniteCurseur unite) {
    // An end taken to the end of a line stays on that line, where a line that wraps ends at the start of the next: the
    // next key goes on from there.
    Etend(PositionUnite(Extremite(), unite, true), unite == EUniteCurseur::FinLigne);
}

void CCurseurSelection::Replie() {
    m_selection.Replie();
}

Ref<IPlageDocument> CCurseurSelection::pclGetPlage() {
    return pclCreePlageDocument(m_selection.piGetHistoire(), m_selection.Etendue());
}

uint32_t CCurseurSelection::nGetDebutMot() {
    return PositionUnite(Ancre(), EUniteCurseur::DebutMot, false).value_or(kSansPosition);
}

}  // namespace zo
