// document/editing/bookmark_index.cpp: one walk of all the stories, which later bookmarks add to.
#include "document/editing/bookmark_index.h"

#include "document/document.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/wordml/inline/bookmark.h"

namespace zo {
namespace {

class CReleveSignets final : public CVisiteurHistoires {
public:
    using Releve = std::function<void(const ISignetTexte&)>;

    explicit CReleveSignets(const Releve& releve) : m_releve(releve) {}

    bool bVisiteHistoire(const CRacineHistoire& racine) override {
        return CReleveSignets(m_releve).bParcourtTout(racine);
    }

private:
    EVisite vDebutSignet(ISignetTexte& signet) override { return vFinSignet(signet); }
    EVisite vFinSignet(ISignetTexte& signet) override {
        m_releve(signet);
        return EVisite::Continue;
    }

    const Releve& m_releve;
};

}  // namespace

void CIndexSignets::MetAJour(CDocument& document) {
    const uint64_t rejeux = document.Annulation().nGetNbRejeux();
    if (m_nRejeux == rejeux) return;
    // Stale until the walk is over: one that runs out of memory would otherwise leave names and ids out for good.
    m_nRejeux.reset();
    m_noms.clear();
    m_nIdLibre = 0;
    const CReleveSignets::Releve releve = [this](const ISignetTexte& marque) {
        m_noms.emplace(marque.GetNom().Vue());
        m_nIdLibre = std::max(m_nIdLibre, int64_t{marque.id} + 1);
    };
    CReleveSignets(releve).bVisiteHistoire(document.pclGetRacine());
    m_nRejeux = rejeux;
}

bool CIndexSignets::bExiste(CDocument& document, std::u16string_view nom) {
    MetAJour(document);
    return m_noms.contains(std::u16string(nom)) && CVisiteurRechercheSignet(document.pclGetRacine(), nom).bExiste();
}

int32_t CIndexSignets::nReserve(CDocument& document, std::u16string_view nom) {
    MetAJour(document);
    m_noms.emplace(nom);
    return static_cast<int32_t>(m_nIdLibre++);
}

}  // namespace zo
