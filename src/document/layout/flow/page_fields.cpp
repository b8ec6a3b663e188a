// document/layout/flow/page_fields.cpp: the page fields that a layout notes, and the page's own results in headers and
// footers.
//
// The stored results of a header's fields are never changed: each page shows its own.
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {
namespace {

constexpr uint32_t kChampsDeNumero = kChampPage | kChampRenvoiPage;

}  // namespace

void CVisiteurMiseEnPage::NoteUsage(uint32_t classes) {
    // A header's other page fields are worked out for each page.
    if (m_cadre.heritage.bEntetePied) classes &= kChampRenvoiPage;
    m_contexte.usageChamps.bNumeroPage |= (classes & kChampsDeNumero) != 0;
    m_contexte.usageChamps.bNombrePages |= (classes & kChampNombrePages) != 0;
}

CVisiteurMiseEnPage::STChampDePage* CVisiteurMiseEnPage::pclChampRemplace() {
    IChampsMiseEnPage* champs = m_contexte.reglages.champs;
    if (m_champsDePage.empty() || !champs) return nullptr;
    STChampDePage& champ = m_champsDePage.back();
    if (!std::exchange(champ.bCalcule, true) && champ.format && !champ.bVerrouille) {
        const uint32_t classe = champs->LitInstruction(champ.instruction).classe;
        const uint32_t nombrePages = m_contexte.reglages.nombrePages;
        if (classe & kChampNombrePages) m_contexte.usageChamps.nombrePagesMontre = nombrePages;
        if (classe & (kChampPage | kChampNombrePages)) {
            if (!m_contexte.memoireChamps) m_contexte.memoireChamps = champs->CreeMemoire();
            champ.resultat = champs->sResultatSurPage(
                champ.instruction, CFormatCaractereFige(champ.langue ? *champ.langue : *champ.format).GetLangue(),
                {m_contexte.numeroPage, nombrePages}, *m_contexte.memoireChamps);
        }
    }
    return champ.resultat ? &champ : nullptr;
}

// The first text of the stored result shows the new one; the others only keep their positions.
bool CVisiteurMiseEnPage::bPlaceResultatDePage(STChampDePage& champ, const IProprietesCaractere& format,
                                               uint32_t longueur) {
    if (!std::exchange(champ.bResultatTraite, true) && !champ.resultat->empty()) {
        return bPlaceMorceauSeul({EGenreSegment::Symbole, *champ.resultat, 0, longueur}, format);
    }
    m_ligne.Ajoute({.position = nGetPosition(),
                    .police = &pclGetPoliceLigne(),
                    .aspect = &NouvelAspect(&format),
                    .segment = {.longueur = longueur, .genre = EGenreSegment::FinChamp}});
    return true;
}

bool CVisiteurMiseEnPage::bFermeChampDePage() {
    if (m_champsDePage.empty()) return true;
    STChampDePage* champ = m_paragraphe ? pclChampRemplace() : nullptr;
    bool bContinue = true;
    // Without a text of its own, the result takes the format of the instruction, and is hidden with it.
    if (champ && !champ->bResultatTraite) {
        const CFormatCaractereFige format(*champ->format);
        bContinue = format.bGetCache() || bPlaceResultatDePage(*champ, format, 0);
    }
    m_champsDePage.pop_back();
    return bContinue;
}

}  // namespace zo
