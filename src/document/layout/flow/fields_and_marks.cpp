// document/layout/flow/fields_and_marks.cpp: what fields, hyperlinks and bookmarks leave among the boxes.
#include "document/layout/boxes/bookmark_box.h"
#include "document/layout/flow/layout_visitor.h"
#include "document/layout/text/symbol_format.h"
#include "document/services.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"

namespace zo {
namespace {

// NoteUsage tests these together, as either class makes the layout depend on page numbers.
constexpr uint32_t kChampsDeNumero = kChampPage | kChampRenvoiPage;

}  // namespace

// Complex fields. Nested ones share the state of the outermost.

STChampsOuverts CVisiteurMiseEnPage::ChampsOuvertsA(uint32_t position) const {
    // Finds the state just before a position: with entries at 0, 12 and 30, position 30 gets the
    // one at 12 and position 31 the one at 30. The history must hold at least one entry, and the
    // first serves when none is earlier.
    size_t rang = m_historiqueChamps.size() - 1;
    while (rang > 0 && m_historiqueChamps[rang].first >= position) --rang;
    return m_historiqueChamps[rang].second;
}

void CVisiteurMiseEnPage::SetChampsOuverts(STChampsOuverts champs) {
    // Closing the outermost field forgets its classes and its shared state, so the next field
    // starts afresh.
    if (champs.profondeur == 0) {
        champs = {};
        m_champ = nullptr;
    } else {
        if (!m_champ) m_champ = Cree<CEtatChamp>();
        m_champ->AjouteClasses(champs.classes);
    }
    // Noted on closing as on opening, which is what lets ChampsOuvertsA go back to an earlier
    // position.
    m_historiqueChamps.emplace_back(nGetPosition(), champs);
}

void CVisiteurMiseEnPage::NoteUsage(uint32_t classes) {
    // A header's other page fields are worked out for each page.
    if (m_cadre.heritage.bEntetePied) classes &= kChampRenvoiPage;
    // The flags are only raised here: a later field of another class does not clear them.
    m_contexte.usageChamps.bNumeroPage |= (classes & kChampsDeNumero) != 0;
    m_contexte.usageChamps.bNombrePages |= (classes & kChampNombrePages) != 0;
}

EVisite CVisiteurMiseEnPage::vCaractereChamp(ICaractereChamp& caractere) {
    if (!m_paragraphe || bDejaPlace()) return EVisite::Entre;
    if (!bAvantElement()) return EVisite::Arrete;
    // Copied, not referenced: SetChampsOuverts adds to this same history, which may move its
    // entries.
    const auto [profondeur, classes] = m_historiqueChamps.back().second;
    if (caractere.nGetGenre() == EGenreCaractereChamp::Debut) {
        SetChampsOuverts({profondeur + 1, classes});
        // The instruction is still empty and its format null; vInstructionChamp fills them in as
        // the walk meets the text.
        if (m_cadre.heritage.bEntetePied) m_champsDePage.push_back({{}, nullptr, caractere.bVerrouille()});
    } else if (caractere.nGetGenre() == EGenreCaractereChamp::Fin) {
        // The page's result goes in while the field is still open, ahead of the end mark.
        if (!bFermeChampDePage()) return EVisite::Arrete;
        // An end without a beginning leaves the depth at 0. When an inner field closes, its
        // classes stay with the outer one until the depth is back to 0.
        if (profondeur > 0) SetChampsOuverts({profondeur - 1, classes});
        AjouteMarque(EGenreSegment::FinChamp, m_ligne.pclGetDernierAspect(), nGetPosition());
    }
    return EVisite::Entre;
}

EVisite CVisiteurMiseEnPage::vInstructionChamp(IInstructionChamp& instruction) {
    if (!m_paragraphe || bDejaPlace() || !m_contexte.reglages.champs) return EVisite::Continue;
    if (!bAvantElement()) return EVisite::Arrete;
    if (!m_champsDePage.empty()) {
        // An instruction may be split over several runs: the pieces are joined, and the last one
        // gives the result its format.
        m_champsDePage.back().instruction += std::u16string_view(instruction.GetTexte());
        m_champsDePage.back().format = &instruction;
    }
    const STInstructionLue lue = m_contexte.reglages.champs->LitInstruction(instruction.GetTexte());
    const auto [profondeur, classes] = m_historiqueChamps.back().second;
    // The depth stays and the classes add up, so an outer field also carries those of the fields
    // inside it.
    SetChampsOuverts({profondeur, classes | lue.classe});
    NoteUsage(lue.classe);
    if (!lue.symbole) return EVisite::Continue;

    // The symbol is shown, but like its instruction it covers no position.
    const CFormatCaractereFige format(instruction, ePortee());
    return nSuite(bPlaceMorceauSeul({EGenreSegment::Symbole, {&lue.symbole->caractere, 1}, 0, 0},
                                    CFormatSymbole(format, CXString(lue.symbole->police))));
}

// Simple fields and links. They end in their paragraph, so a walk that resumes meets their beginnings again.

EVisite CVisiteurMiseEnPage::vDebutChampSimple(IChampSimple& champ) {
    // Content that is already placed does not return here: the field must still be pushed below,
    // because FermeElement pops one entry at its end in that case too.
    if (m_paragraphe && !bDejaPlace() && !bAvantElement()) return EVisite::Arrete;
    const Ref<CEtatChamp> etat = Cree<CEtatChamp>();
    if (IChampsMiseEnPage* champs = m_contexte.reglages.champs) {
        etat->AjouteClasses(champs->LitInstruction(champ.instruction).classe);
        // A resumed walk meets the field again, but its usage is noted only while its beginning is
        // not yet placed.
        if (!bDejaPlace()) NoteUsage(etat->nGetClasses());
    }
    m_attaches.emplace_back(etat);
    if (m_cadre.heritage.bEntetePied) {
        // A simple field brings its whole instruction at once and is itself the source of the
        // format.
        m_champsDePage.push_back({std::u16string(champ.instruction), &champ, champ.bVerrouille()});
    }
    return EVisite::Entre;
}

EVisite CVisiteurMiseEnPage::vFinChampSimple(IChampSimple&) {
    // Before FermeElement, so that a result placed here still has the field among its attachments.
    if (!bFermeChampDePage()) return EVisite::Arrete;
    FermeElement(EGenreSegment::FinChamp);
    return EVisite::Continue;
}

EVisite CVisiteurMiseEnPage::vDebutLien(IHyperlienDocument& lien) {
    if (m_paragraphe && !bDejaPlace() && !bAvantElement()) return EVisite::Arrete;
    // Pushed even when the beginning was placed by an earlier walk, so that the text still to come
    // carries the link.
    m_attaches.emplace_back(Cree<CLienAttache>(std::u16string(lien.GetCible()), std::u16string(lien.GetAncre()),
                                               std::u16string(lien.GetInfobulle())));
    return EVisite::Entre;
}

EVisite CVisiteurMiseEnPage::vFinLien(IHyperlienDocument&) {
    FermeElement(EGenreSegment::FinLien);
    return EVisite::Continue;
}

void CVisiteurMiseEnPage::FermeElement(EGenreSegment marque) {
    // The mark goes in before the attachment is popped. Popping does not depend on it, which keeps
    // beginnings and ends paired in a resumed walk.
    if (m_paragraphe && !bDejaPlace()) AjouteMarque(marque, m_ligne.pclGetDernierAspect(), nGetPosition());
    if (!m_attaches.empty()) m_attaches.pop_back();
}

// The page's own results, in headers and footers. The stored ones are never changed.

CVisiteurMiseEnPage::STChampDePage* CVisiteurMiseEnPage::pclChampRemplace() {
    IChampsMiseEnPage* champs = m_contexte.reglages.champs;
    if (m_champsDePage.empty() || !champs) return nullptr;
    STChampDePage& champ = m_champsDePage.back();
    // The first call settles the answer for good, so it must come after the whole instruction has
    // been gathered. A locked field, or one without an instruction, gets no new result and keeps
    // its stored one.
    if (!std::exchange(champ.bCalcule, true) && champ.format && !champ.bVerrouille) {
        const uint32_t classe = champs->LitInstruction(champ.instruction).classe;
        const uint32_t nombrePages = m_contexte.reglages.nombrePages;
        // Records the total that was put on the page, next to the flags of NoteUsage.
        if (classe & kChampNombrePages) m_contexte.usageChamps.nombrePagesMontre = nombrePages;
        // A field that has neither class, such as one with just kChampRenvoiPage, keeps its stored
        // result.
        if (classe & (kChampPage | kChampNombrePages)) {
            champ.resultat =
                champs->sResultatSurPage(champ.instruction, CFormatCaractereFige(*champ.format).GetLangue(),
                                         {m_contexte.numeroPage, nombrePages});
        }
    }
    return champ.resultat ? &champ : nullptr;
}

// The first text of the stored result shows the new one; the others only keep their positions.
bool CVisiteurMiseEnPage::bPlaceResultatDePage(STChampDePage& champ, const IProprietesCaractere& format,
                                               uint32_t longueur) {
    // Needs a computed result. If "12" is stored as two runs of one character and the new result
    // is "7", the first run shows "7" over one position and the second shows nothing over one
    // position.
    if (!std::exchange(champ.bMontre, true) && !champ.resultat->empty()) {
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
    // Outside a paragraph there is no line to take a result, so the field is dropped without one.
    STChampDePage* champ = m_paragraphe ? pclChampRemplace() : nullptr;
    // A field whose stored result had no text has shown nothing yet, so its result is placed now
    // with length 0. The format is set here, since pclChampRemplace computes no result without it.
    const bool bContinue =
        !champ || champ->bMontre || bPlaceResultatDePage(*champ, CFormatCaractereFige(*champ->format), 0);
    // Popped even when placing fails, and after the last use of the pointer into this list.
    m_champsDePage.pop_back();
    return bContinue;
}

// Bookmarks.

EVisite CVisiteurMiseEnPage::nPlaceSignet(ISignetTexte& signet, bool bOuvrant) {
    // A resumed walk must not add a second box for a bookmark that it placed before.
    if (bDejaPlace()) return EVisite::Continue;
    // Makes sure of a page first, since a bookmark between paragraphs goes straight into its body.
    if (!bAssurePage()) return EVisite::Arrete;
    auto boite = std::make_unique<CBoiteSignet>(*m_contexte.ressources);
    boite->bOuvrant = bOuvrant;
    boite->numero = signet.id;
    boite->nom = std::u16string_view(signet.GetNom());
    if (m_paragraphe) {
        // Within a paragraph the bookmark travels with the line, which gives it its place.
        m_ligne.Ajoute({.nature = ENatureElement::Signet, .position = nGetPosition(), .boite = std::move(boite)});
    } else {
        // Between paragraphs no line will place it, so it gets an empty rectangle at the left edge
        // and the current height.
        boite->rectangle = {m_cadre.gauche, m_dY, 0, 0};
        boite->position.base = nGetPosition();
        m_pCorps->Insere(std::move(boite));
    }
    return EVisite::Continue;
}

}  // namespace zo
