// document/formats/paragraph_numbering.cpp: sets and clears a paragraph's numbering reference.
#include "document/formats/paragraph_numbering.h"

#include "document/formats/paragraph_edits.h"
#include "ooxml/wordml/properties/paragraph_properties.h"

namespace zo {
namespace {

// Empty in two cases: the paragraph has no reference, or its reference names no list.
std::optional<int32_t> nListeDe(const CElementW_p& paragraphe) {
    const IReferenceNumerotation* reference = paragraphe.piGetNumerotation();
    return reference ? reference->nGetIdNumerotation() : std::nullopt;
}

int32_t nNiveauDe(const CElementW_p& paragraphe) {
    // The file counts levels from 0 and callers from 1, so a stored 0 reads as 1. The cap comes
    // before the addition because a stored INT32_MAX would overflow: it reads as INT32_MAX.
    return paragraphe.bEstNumerote() ? std::min(paragraphe.piGetNumerotation()->nGetNiveau(), INT32_MAX - 1) + 1 : 0;
}

void SetNumerotation(CElementW_p& paragraphe, std::optional<int32_t> id, int32_t niveau) {
    // Level 3 is passed on as 2. An empty list counts as 0, so it ends the numbering just as a
    // level of 0 does.
    paragraphe.SetNumerotation(id.value_or(0) >= 1 && niveau >= 1, id.value_or(0), niveau - 1);
    CElementW_pPr& propres = *paragraphe.proprietes;
    // Goes on only when the paragraph has no reference of its own left and is numbered all the
    // same.
    if (propres.numerotation || !paragraphe.bEstNumerote()) return;
    // Its style numbers it, which only the list 0 turns off.
    propres.Assure(propres.numerotation).idNumerotation = 0;
    // The list is written straight into the field above, so the change has to be announced by
    // hand.
    propres.SignaleModification();
}

}  // namespace

std::optional<int32_t> CLienNumerotationParagraphe::nGetNumerotation() const {
    return m_cible.Lit<CElementW_p>(nListeDe);
}

int32_t CLienNumerotationParagraphe::nGetNiveau() const {
    return m_cible.Lit<CElementW_p>(nNiveauDe);
}

// Keeps a landmark rather than the link's pointer, and `Applique` asks it for the paragraph each
// time. A level of -5 is held as 0, which ends the numbering.
CCommandeNumerotationParagraphe::CCommandeNumerotationParagraphe(const Lien& lien, std::optional<int32_t> id,
                                                                 int32_t niveau)
    : CCommandeEtiquette(lien.Cible().piGetHistoire()),
      m_paragraphe(lien.Cible().Lit<CElementW_p>([](CElementW_p& paragraphe) { return TRepere(paragraphe); })),
      m_nId(id),
      m_nNiveau(std::max(niveau, 0)) {}

bool CCommandeNumerotationParagraphe::Applique() {
    CElementW_p* paragraphe = piGetHistoire() ? m_paragraphe.get() : nullptr;
    if (!paragraphe) return false;
    // Both old values are read before the write, which replaces them; the comparison below needs
    // them.
    const std::optional<int32_t> ancienId = nListeDe(*paragraphe);
    const int32_t ancienNiveau = nNiveauDe(*paragraphe);

    // The journal has to prepare the numbering before `SetNumerotation` touches it, since what it
    // gives back is the way to the former state.
    CJournalEdition journal;
    PrepareNumerotation(journal, *paragraphe);
    SetNumerotation(*paragraphe, m_nId, m_nNiveau);
    Garde(journal.pclRestauration());

    const int32_t niveau = nNiveauDe(*paragraphe);
    // A reference that leaves, even one to a list that is not there, is a change.
    if (niveau == ancienNiveau && nListeDe(*paragraphe) == ancienId) return false;
    // The label's own signal comes first. Only when it answers 0 is one position at the
    // paragraph's start signalled instead, so that a change is announced in either case.
    if (nSignaleEtiquette(*paragraphe, ancienNiveau > 0) == 0)
        Signale(nDebutDe(*paragraphe), 1, ENatureModification::Structure);
    return true;
}

}  // namespace zo
