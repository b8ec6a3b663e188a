// document/stories/holders.cpp: what a header, a footer and a text box answer of themselves.
#include "document/stories/holders.h"

#include "document/document.h"
#include "ooxml/drawingml/objects/text_box.h"

namespace zo {
namespace {

// Lets headers, footers and shapes answer as stories through holders that reach their element by
// handle, and so must allow for its being gone. A header's holder can pass to another reference
// under its mutex, whereas an envelope fixes its element and story node when built and turns stale
// if the shape's text changes. Whether a holder is in place is settled by climbing through the
// owners.
std::atomic<uint64_t> g_nDerniereSerie{0};

// The canvas test comes first, and whatever is neither canvas nor group counts as a text box.
EGenreHistoire eGenreDe(INoeudDocument& objet) {
    if (objet.pclEnCanevas()) return EGenreHistoire::Canevas;
    return objet.pclEnGroupeFormes() ? EGenreHistoire::Groupe : EGenreHistoire::ZoneTexte;
}

IConteneurHistoire* pclTexteDe(const CElementOOXML& element) {
    const auto* forme = element.pclEn<IFormeTexte>();
    return forme ? forme->piGetContenuTexte() : nullptr;
}

Ref<CNoeudRenvoiHistoire> pclRenvoiVers(IConteneurHistoire* texte) {
    return texte ? Cree<CNoeudRenvoiHistoire>(*texte) : nullptr;
}

}  // namespace

// The serial is raised atomically before it is read, so the first holder gets 1 and no two share
// one, even when built on different threads.
CPorteurEntetePied::CPorteurEntetePied(CDocument& document, IReferenceEntetePied& reference)
    : CPorteurTexte(Ref(document.pclGetCentreNotification())),
      m_document(&document),
      m_reference(&reference),
      m_partie(reference.pclGetPartieReferencee()),
      m_bEntete(reference.bEstEntete()),
      m_nSerie(++g_nDerniereSerie) {}

// The mutex guards the handle against `Suit`, not the element once returned.
IReferenceEntetePied* CPorteurEntetePied::pclGetElement() const {
    const std::lock_guard garde(m_sectionReference);
    return m_reference.get();
}

void CPorteurEntetePied::Suit(IReferenceEntetePied& reference) {
    const std::lock_guard garde(m_sectionReference);
    m_reference = &reference;
}

bool CPorteurEntetePied::bGetPageDePosition(uint32_t, STPageDocument& page) {
    page.numero = m_nNumeroPage;
    return true;
}

CRacineHistoire CPorteurEntetePied::pclGetRacine() const {
    IReferenceEntetePied* reference = pclGetElement();
    return reference ? CRacineHistoire(*reference) : CRacineHistoire();
}

EGenreHistoire CPorteurEntetePied::nGetGenreHistoire() const {
    const IReferenceEntetePied* reference = pclGetElement();
    if (!reference) return EGenreHistoire::Entete;
    // Both enumerations list the six in the same order.
    const auto rang = static_cast<uint32_t>(reference->nGetGenreReference());
    // The kinds are successive bits: rank 0 gives `EntetePremiere` itself, rank 2 four times its
    // value.
    return static_cast<EGenreHistoire>(static_cast<uint32_t>(EGenreHistoire::EntetePremiere) << rang);
}

// `m_noeud` reads `m_element`, so the element must stay declared before it.
CEnveloppeElement::CEnveloppeElement(IDocument& proprietaire, INoeudDocument& objet)
    : CPorteurTexte(Ref(proprietaire.pclGetCentreNotification())),
      m_proprietaire(&proprietaire),
      m_element(objet.pclGetElement()),
      m_noeud(pclRenvoiVers(pclTexteDe(*m_element))),
      m_eGenre(eGenreDe(objet)),
      m_nIdentite(nIdentiteDe(*m_element)) {}

bool CEnveloppeElement::bEstPerime() const {
    // A canvas or group has neither text nor node, so null equals null and it is not stale.
    return !m_element || !m_proprietaire || pclTexteDe(*m_element) != piGetRacineHistoire();
}

bool bEstEnPlace(IDocument& porteur) {
    if (porteur.nGetGenreHistoire() == EGenreHistoire::Corps) return true;
    if (porteur.bEstEntetePied()) {
        const CElementOOXML* reference = static_cast<CPorteurEntetePied&>(porteur).pclGetElement();
        return reference && reference->pclGetPaquet();
    }
    // What is neither body nor header or footer is taken for an envelope without a check, so a new
    // kind of holder needs its own branch above.
    const auto& enveloppe = static_cast<CEnveloppeElement&>(porteur);
    // Staleness is tested first because it rules out a null element or owner, which the rest
    // dereferences. A text box in a header is in place only if the header's reference is too.
    return !enveloppe.bEstPerime() && enveloppe.pclGetElement()->pclGetPaquet() &&
           bEstEnPlace(*enveloppe.piGetProprietaire());
}

bool bPeutTenirSignet(IDocument& histoire) {
    // A canvas or group is refused even when in place, having no story to hold the mark.
    return histoire.piGetRacineHistoire() && bEstEnPlace(histoire);
}

bool CEnveloppeElement::bGetPageDePosition(uint32_t position, STPageDocument& page) {
    if (m_proprietaire) m_proprietaire->bGetPageDePosition(position, page);
    return true;
}

}  // namespace zo
