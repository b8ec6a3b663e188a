// document/stories/story_table.cpp: finding, making and forgetting holders.
#include "document/stories/story_table.h"

#include "document/document.h"
#include "document/stories/header_commands.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "runtime/containers/room.h"

namespace zo {
namespace {

/// On average, an edit looks at no more holders than this.
constexpr size_t kPorteursParAppel = 16;

/// Whether the holder kept under `cle` still stands for it. That of a header or footer is kept under the part that its
/// reference leads to, or under the reference while it leads to none. `cle` may be gone, and is only compared.
bool bTient(const CPorteurEntetePied& porteur, const CElementOOXML* cle) {
    const IReferenceEntetePied* reference = porteur.pclGetElement();
    if (!reference) return false;
    const CElementOOXML* partie = reference->pclGetPartieReferencee();
    return (partie ? partie : reference) == cle;
}

bool bTient(const CEnveloppeElement& enveloppe, const CElementOOXML*) {
    return !enveloppe.bEstPerime();
}

bool bPorteurPerime(const IDocument* porteur) {
    if (const auto* entetePied = dynamic_cast<const CPorteurEntetePied*>(porteur)) return entetePied->bEstPerime();
    const auto* enveloppe = dynamic_cast<const CEnveloppeElement*>(porteur);
    return enveloppe && enveloppe->bEstPerime();
}

}  // namespace

template <class Porteur, class... Arguments>
Porteur* CTableHistoires::pclAssure(TTable<Porteur>& table, const CElementOOXML& element, Arguments&... arguments) {
    const std::lock_guard garde(m_section);
    // A new element may have the address of one that was destroyed.
    if (const auto trouve = table.find(&element); trouve != table.end() && bTient(*trouve->second, &element))
        return trouve->second.get();
    // The holder is made before the table changes, so that running out of memory leaves no entry without one. Room
    // for its checker is made first: one that could not be kept would be ended under the caller's lock.
    const bool bCorrige = !m_corrections.empty();
    if (bCorrige) PrevoitPlace(m_corrections);
    Ref<Porteur> porteur = Cree<Porteur>(arguments...);
    Porteur* nouveau = porteur.get();
    table.insert_or_assign(&element, std::move(porteur));
    try {
        if (bCorrige) Corrige(*nouveau);
    } catch (...) {
        // Kept without its checker, the holder would be found again and its story never checked.
        table.erase(&element);
        throw;
    }
    return nouveau;
}

// The references that lead to one part, of one section or of several, share its holder: two holders would each lock
// the same story apart, and keep their own caret, checker and page number.
CPorteurEntetePied* CTableHistoires::pclPorteur(IReferenceEntetePied* reference) {
    if (!reference) return nullptr;
    const CElementOOXML* partie = reference->pclGetPartieReferencee();
    if (!partie) return pclAssure(m_porteurs, *reference, m_document, *reference);
    const std::lock_guard garde(m_section);
    // Where the reference that it stood for was set aside, or leads elsewhere, the holder of the part follows another
    // that leads there: made anew, it would leave the objects, the caret and the checker of the old one over nothing,
    // and, once an undo brings the reference back, beside it over the same story with a lock of its own. One whose
    // reference is destroyed is ended, and its checker with it: a new one takes its place.
    const auto trouve = m_porteurs.find(partie);
    CPorteurEntetePied* porteur = trouve == m_porteurs.end() ? nullptr : trouve->second.get();
    if (porteur && !porteur->bEstPerime() && porteur->pclGetPartie() == partie && !bTient(*porteur, partie))
        porteur->Suit(*reference);
    return pclAssure(m_porteurs, *partie, m_document, *reference);
}

CEnveloppeElement* CTableHistoires::pclEnveloppe(IDocument& proprietaire, IConteneurHistoire* contenu) {
    return pclEnveloppe(proprietaire, contenu ? contenu->Blocs().pclChercheAncetre<IFormeTexte>() : nullptr);
}

CEnveloppeElement* CTableHistoires::pclEnveloppe(IDocument& proprietaire, INoeudDocument* objet) {
    return objet ? pclAssure(m_enveloppes, *objet->pclGetElement(), proprietaire, *objet) : nullptr;
}

CEnveloppeElement* CTableHistoires::pclChercheEnveloppe(const CElementOOXML& objet) const {
    const std::lock_guard garde(m_section);
    const auto entree = m_enveloppes.find(&objet);
    return entree == m_enveloppes.end() || entree->second->bEstPerime() ? nullptr : entree->second.get();
}

IDocument* CTableHistoires::piPorteurDe(const CElementOOXML& element) {
    auto* histoire = element.pclChercheAncetre<IConteneurHistoire>();
    if (!histoire) return nullptr;
    if (histoire == m_document.piGetRacineHistoire()) return &m_document;
    const CElementOOXML& blocs = histoire->Blocs();
    if (blocs.bEstPartie()) return piPorteurDeLaPartie(blocs);
    IDocument* proprietaire = blocs.pclGetParent() ? piPorteurDe(*blocs.pclGetParent()) : nullptr;
    return proprietaire ? pclEnveloppe(*proprietaire, histoire) : nullptr;
}

/// That of the first reference to a header's or footer's part.
IDocument* CTableHistoires::piPorteurDeLaPartie(const CElementOOXML& partie) {
    for (IReferenceEntetePied* reference : ReferencesEntetesPieds(m_document)) {
        if (reference->pclGetPartieReferencee() == &partie) return pclPorteur(reference);
    }
    return nullptr;
}

void CTableHistoires::OublieDisparues() {
    {
        const std::lock_guard garde(m_section);
        if (m_nAppelsAvantTri-- > 0) return;
        const auto bDisparue = [](const auto& entree) { return entree.second->bEstPerime(); };
        std::erase_if(m_enveloppes, bDisparue);
        std::erase_if(m_porteurs, bDisparue);
        m_nAppelsAvantTri = (m_enveloppes.size() + m_porteurs.size() + m_corrections.size()) / kPorteursParAppel;
    }
    TermineCorrectionsDisparues();
}

// The caller may hold the write lock that a worker waits for, so a checker is first only asked to stop, and is ended
// by a later call once its worker has. Kept on, each would keep its thread until spelling is switched off. They go
// one by one, which takes no memory, and out of the table's mutex, as those of an emptied document do.
void CTableHistoires::TermineCorrectionsDisparues() {
    for (size_t i = 1;;) {
        STCorrection terminee;
        {
            const std::lock_guard garde(m_section);
            const auto bTerminable = [](const STCorrection& correction) {
                return bPorteurPerime(correction.porteur.get()) && correction.correcteur->bDemandeFin();
            };
            while (i < m_corrections.size() && !bTerminable(m_corrections[i])) ++i;
            if (i >= m_corrections.size()) return;
            terminee = std::move(m_corrections[i]);
            m_corrections.erase(m_corrections.begin() + static_cast<std::ptrdiff_t>(i));
        }
        terminee.correcteur->Detache();
    }
}

void CTableHistoires::Vide() {
    bTermineCorrections(1);
    // A reader under the read lock may be in any holder, the active story's first: they go under the write lock, once
    // their checkers, which wait for their workers, have ended.
    const CVerrouEcritureDocument verrou(m_document);
    std::unique_lock garde(m_section);
    const auto porteurs = std::exchange(m_porteurs, {});
    const auto enveloppes = std::exchange(m_enveloppes, {});
    m_nAppelsAvantTri = 0;
    garde.unlock();
}

void CTableHistoires::DemarreCorrection() {
    try {
        const CVerrouEcritureDocument verrou(m_document);
        const std::lock_guard garde(m_section);
        if (!m_corrections.empty()) return;
        // Room for every checker first: one that is made and cannot be kept would be ended under the write lock.
        m_corrections.reserve(1 + m_porteurs.size() + m_enveloppes.size());
        Corrige(m_document);
        for (const auto& [element, porteur] : m_porteurs) Corrige(*porteur);
        for (const auto& [element, enveloppe] : m_enveloppes) Corrige(*enveloppe);
    } catch (...) {
        // The checkers made before memory ran out are ended, out of the locks, or a second start would keep them and
        // leave the other stories unchecked.
        bTermineCorrections(0);
        throw;
    }
}

/// The caller has made room for it.
void CTableHistoires::Corrige(IDocument& histoire) {
    if (const auto cree = ServicesDocument().creeCorrecteur)
        m_corrections.push_back({Ref(&histoire == &m_document ? nullptr : &histoire), cree(histoire)});
}

bool CTableHistoires::ArreteCorrection() {
    return bTermineCorrections(0);
}

bool CTableHistoires::bTermineCorrections(size_t premiere) {
    std::unique_lock garde(m_section);
    if (m_corrections.size() <= premiere) return false;
    // All of them are taken whole, which takes no memory: so they are when a start runs out of it.
    if (premiere == 0) {
        std::vector<STCorrection> terminees;
        terminees.swap(m_corrections);
        garde.unlock();
        for (const STCorrection& correction : terminees) correction.correcteur->Detache();
        return true;
    }
    garde.unlock();
    // Those after the first go one by one, which takes no memory either: so they do when the document is emptied.
    for (;;) {
        STCorrection terminee;
        {
            const std::lock_guard reprise(m_section);
            if (m_corrections.size() <= premiere) break;
            terminee = std::move(m_corrections.back());
            m_corrections.pop_back();
        }
        terminee.correcteur->Detache();
    }
    return true;
}

Ref<ICorrecteurDocument> CTableHistoires::piCorrecteurDuCorps() const {
    const std::lock_guard garde(m_section);
    return m_corrections.empty() ? nullptr : m_corrections.front().correcteur;
}

}  // namespace zo
