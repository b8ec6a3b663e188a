// document/stories/range.cpp: a live range's place, mark and segments.
#include "document/stories/range.h"

#include "document/document.h"
#include "document/stories/range_registry.h"
#include "document/visitors/range_visitor.h"

namespace zo {
namespace {

std::atomic<uint64_t> g_nDerniereIdentite{0};

Ref<CRegistrePlages> RegistreDe(IDocument* histoire) {
    return histoire ? Ref(&histoire->pclGetSuiviSelection()->Plages()) : Cree<CRegistrePlages>(nullptr);
}

}  // namespace

CPlageDocument::CPlageDocument(IDocument* histoire, uint32_t debut, uint32_t longueur)
    : m_registre(RegistreDe(histoire)), m_nIdentite(++g_nDerniereIdentite) {
    m_registre->EnregistrePlage(*this, AncrageDe(debut, longueur));
}

CPlageDocument::CPlageDocument(const CPlageDocument& source)
    : CObjetRefCompte(),
      CNoeud(),
      m_registre(RegistreDe(source.piGetHistoire())),
      m_nIdentite(++g_nDerniereIdentite),
      m_marque(source.Marque()),
      m_marqueDessinee(m_marque) {
    m_registre->EnregistrePlage(*this, source.Ancrage());
}

CPlageDocument::~CPlageDocument() {
    m_registre->RetireEcouteur(*this);
}

STAncrage CPlageDocument::AncrageDe(uint32_t debut, uint32_t longueur) {
    return {debut, longueur == kLongueurJusquALaFin ? kEtendueInfinie : static_cast<int32_t>(longueur)};
}

STAncrage CPlageDocument::Ancrage() const {
    const std::lock_guard garde(m_registre->m_section);
    const auto [min, max] = Bornes();
    return m_bARebours ? STAncrage{max, min - max} : STAncrage{min, max - min};
}

uint32_t CPlageDocument::nGetLongueur() const {
    const int64_t etendue = Ancrage().etendue;
    if (etendue > kEtendueInfinie / 2) return kLongueurJusquALaFin;
    return static_cast<uint32_t>(std::min<int64_t>(etendue, INT32_MAX));
}

STEtendue CPlageDocument::Etendue() const {
    const STAncrage ancrage = Ancrage();
    return STEtendue::De(static_cast<uint32_t>(ancrage.debut), ancrage.etendue);
}

void CPlageDocument::SetPlage(uint32_t debut, uint32_t longueur) {
    m_registre->Deplace(*this, AncrageDe(debut, longueur));
    ViderCache();
}

void CPlageDocument::SetPlageSignee(uint32_t debut, int32_t longueur) {
    m_registre->Deplace(*this, {debut, longueur}, true);
    ViderCache();
}

IDocument* CPlageDocument::piGetHistoire() const {
    const std::lock_guard garde(m_registre->m_section);
    return m_bInscrite ? m_registre->m_piHistoire : nullptr;
}

STMarquePlage CPlageDocument::Marque() const {
    const std::lock_guard garde(m_registre->m_section);
    return m_marque;
}

void CPlageDocument::SetMarque(const STMarquePlage& marque) {
    std::unique_lock garde(m_registre->m_section);
    const STMarquePlage ancienne = std::exchange(m_marque, marque);
    if (ancienne == marque) return;
    const uint64_t changement = ++m_nChangementsMarque;
    garde.unlock();
    try {
        NotifieHistoire();
    } catch (...) {
        // A mark that cannot be drawn again is not taken, unless another has been set since, whose own refresh draws
        // it, even when it sets this mark again. The mark that comes back is the one that the view shows, which need
        // not be the one before this set: that one's refresh may have failed too.
        garde.lock();
        if (m_nChangementsMarque == changement) m_marque = m_marqueDessinee;
        throw;
    }
    garde.lock();
    m_marqueDessinee = m_marque;
}

void CPlageDocument::NotifieHistoire() {
    IDocument* histoire = piGetHistoire();
    const CDocument* document = histoire ? histoire->pclGetDocumentPrincipal() : nullptr;
    // An engine that is made later draws every mark anyway.
    if (IPagesDocument* pages = document ? document->piGetPages() : nullptr)
        pages->RafraichitSurimpression(*histoire, Etendue());
}

const std::vector<STSegmentTexte>& CPlageDocument::MetAJourSegments() {
    IDocument* histoire = piGetHistoire();
    const CVerrouLectureDocument verrou(histoire);
    const std::lock_guard garde(m_sectionCache);
    if (!histoire) {
        m_segments.clear();
    } else if (const uint64_t generation = histoire->pclGetCentreNotification()->nGetGeneration();
               m_nGenerationCache != generation) {
        const STEtendue etendue = Etendue();
        const auto longueur = static_cast<int32_t>(std::min<uint32_t>(etendue.nLongueur(), INT32_MAX));
        std::vector<STSegmentTexte> segments = RecupereElementsPlage(histoire->pclGetRacine(), etendue.debut, longueur,
                                                                     kPlageSansMarques | kPlageSansExtension);
        if (segments.empty() && etendue.bVide())
            segments = RecupereElementsPlage(histoire->pclGetRacine(), etendue.debut, 0, kPlageSansExtension);
        // The generation is noted only with the segments of it: a walk that runs out of memory leaves the cache stale.
        m_segments = std::move(segments);
        m_nGenerationCache = generation;
    }
    return m_segments;
}

STEtendue CPlageDocument::EtendueEntiere() {
    IDocument* histoire = piGetHistoire();
    const CVerrouLectureDocument verrou(histoire);
    const STEtendue etendue = Etendue();
    return histoire ? AvecPairesEntieres(etendue, MetAJourSegments()) : etendue;
}

void CPlageDocument::ViderCache() {
    const std::lock_guard garde(m_sectionCache);
    m_segments.clear();
    m_nGenerationCache = 0;
}

}  // namespace zo
