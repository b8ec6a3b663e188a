// document/editing/bookmark_index.cpp: one walk of all the stories, which later bookmarks add to.
#include "document/editing/bookmark_index.h"

#include "document/document.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/wordml/editing/drawing_copies.h"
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
    /// The walk meets the branch of an alternate content that the document shows; the others are saved with it, and
    /// so are the bookmarks that their text boxes hold.
    EVisite vImage(IObjetDessin& objet) override {
        for (CElementMc_AlternateContent* alternatives = pclAlternativesDe(*objet.pclGetElement()); alternatives;
             alternatives = pclAlternativesDe(*alternatives)) {
            VisiteMarquesSignet(*alternatives, [&](ISignetTexte& marque) {
                m_releve(marque);
                return EVisite::Continue;
            });
        }
        return EVisite::Entre;
    }

    const Releve& m_releve;
};

/// Shows `visite` the marks that the file saves where the walk does not go: those of the branches of alternate
/// contents that the document does not show, those that it keeps as XML, those of each header and footer that no
/// section shows, and those of the comments and notes, which the file keeps all the same.
void VisiteMarquesHorsParcours(CDocument& document,
                               const std::function<void(std::optional<int32_t>, std::u16string_view)>& visite) {
    if (const IConteneurHistoire* corps = document.pclGetRacine().pclGetHistoire())
        VisiteSignetsSauves(corps->Blocs(), visite);
    if (const CPaquetDocx* paquet = document.pclGetPaquet()) {
        VisiteSignetsEntetesPieds(*paquet, visite);
        VisiteSignetsNotes(*paquet, visite);
    }
}

}  // namespace

void CIndexSignets::MetAJour(CDocument& document) {
    const uint64_t rejeux = document.Annulation().nGetNbRejeux();
    if (m_nRejeux == rejeux) return;
    // Taken only once whole: a walk that memory cuts short would leave names out of an index that says it is current.
    std::unordered_set<std::u16string> noms;
    std::unordered_set<int32_t> ids;
    int64_t nIdLibre = 0;
    const CReleveSignets::Releve releve = [&](const ISignetTexte& marque) {
        noms.emplace(sCleDeSignet(marque.GetNom().Vue()));
        ids.insert(marque.id);
        nIdLibre = std::max(nIdLibre, int64_t{marque.id} + 1);
    };
    CReleveSignets(releve).bVisiteHistoire(document.pclGetRacine());
    // The walk meets what the document shows; the file saves more.
    VisiteMarquesHorsParcours(document, [&](std::optional<int32_t> id, std::u16string_view nom) {
        if (!nom.empty()) noms.emplace(sCleDeSignet(nom));
        if (!id) return;
        ids.insert(*id);
        nIdLibre = std::max(nIdLibre, int64_t{*id} + 1);
    });
    m_noms.swap(noms);
    m_ids.swap(ids);
    m_nIdLibre = nIdLibre;
    m_nIdBas = 0;
    m_nRejeux = rejeux;
}

bool CIndexSignets::bExiste(CDocument& document, std::u16string_view nom) {
    MetAJour(document);
    const std::u16string cle = sCleDeSignet(nom);
    if (!m_noms.contains(cle)) return false;
    bool bTrouve = false;
    const CReleveSignets::Releve releve = [&](const ISignetTexte& marque) {
        bTrouve = bTrouve || (marque.nGetTypeElement() == ETypeElement::W_bookmarkStart &&
                              sCleDeSignet(marque.GetNom().Vue()) == cle);
    };
    CReleveSignets(releve).bVisiteHistoire(document.pclGetRacine());
    if (!bTrouve) {
        VisiteMarquesHorsParcours(document, [&](std::optional<int32_t>, std::u16string_view autre) {
            bTrouve = bTrouve || (!autre.empty() && sCleDeSignet(autre) == cle);
        });
    }
    return bTrouve;
}

int32_t CIndexSignets::nReserve(CDocument& document, std::u16string_view nom) {
    MetAJour(document);
    m_noms.emplace(sCleDeSignet(nom));
    // Past the top, one above the highest would be a negative number, or the id of a bookmark of the file, whose marks
    // would then pair with the new one's.
    int32_t id = 0;
    if (m_nIdLibre <= INT32_MAX) {
        id = static_cast<int32_t>(m_nIdLibre);
    } else {
        while (m_ids.contains(m_nIdBas)) ++m_nIdBas;
        id = m_nIdBas;
    }
    m_ids.insert(id);
    if (id == m_nIdLibre) ++m_nIdLibre;
    return id;
}

}  // namespace zo
