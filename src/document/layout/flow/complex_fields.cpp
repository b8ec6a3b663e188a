// document/layout/flow/complex_fields.cpp: the state of the complex fields that a line is in, and their instructions.
//
// Nested fields share the state of the outermost.
#include "document/layout/flow/layout_visitor.h"
#include "document/layout/text/symbol_format.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {

STChampsOuverts CVisiteurMiseEnPage::ChampsOuvertsA(uint32_t position) const {
    size_t rang = m_historiqueChamps.size() - 1;
    while (rang > 0 && m_historiqueChamps[rang].first >= position) --rang;
    return m_historiqueChamps[rang].second;
}

void CVisiteurMiseEnPage::SetChampsOuverts(STChampsOuverts champs) {
    if (champs.profondeur == 0) {
        champs = {};
        m_champ = nullptr;
    } else {
        if (!m_champ) m_champ = Cree<CEtatChamp>();
        m_champ->AjouteClasses(champs.classes);
    }
    m_historiqueChamps.emplace_back(nGetPosition(), champs);
}

EVisite CVisiteurMiseEnPage::vCaractereChamp(ICaractereChamp& caractere) {
    if (!m_paragraphe || bDejaPlace()) return EVisite::Entre;
    // A field character takes the format of its run.
    CElementOOXML* run = caractere.pclGetParent();
    if (!bAvantElementMontre(CFormatCaractereFige(run ? *run : caractere, ePortee()).bGetCache()))
        return EVisite::Arrete;
    const auto [profondeur, classes] = m_historiqueChamps.back().second;
    const bool bDuSymbole = m_symbole && m_symbole->profondeur == profondeur;
    if (caractere.nGetGenre() == EGenreCaractereChamp::Debut) {
        SetChampsOuverts({profondeur + 1, classes});
        m_instructions.resize(profondeur);
        m_instructions.emplace_back();
        if (m_cadre.heritage.bEntetePied) m_champsDePage.push_back({{}, nullptr, caractere.bVerrouille()});
    } else if (caractere.nGetGenre() == EGenreCaractereChamp::Separateur) {
        if (bDuSymbole) m_symbole->position = nGetPosition();
    } else if (caractere.nGetGenre() == EGenreCaractereChamp::Fin) {
        // Its result has taken no position: the field shows its symbol in its place.
        const std::optional<STSymboleEnAttente> symbole = bDuSymbole ? std::exchange(m_symbole, {}) : std::nullopt;
        if (symbole && symbole->position == nGetPosition() && !bPlaceSymbole(symbole->symbole, *symbole->instruction))
            return EVisite::Arrete;
        if (!bFermeChampDePage()) return EVisite::Arrete;
        if (profondeur > 0) SetChampsOuverts({profondeur - 1, classes});
        AjouteMarque(EGenreSegment::FinChamp, m_ligne.pclGetDernierAspect(), nGetPosition());
    }
    return EVisite::Entre;
}

EVisite CVisiteurMiseEnPage::vInstructionChamp(IInstructionChamp& instruction) {
    if (!m_paragraphe || bDejaPlace() || !m_contexte.reglages.champs) return EVisite::Continue;
    const CFormatCaractereFige format(instruction, ePortee());
    if (!bAvantElementMontre(format.bGetCache())) return EVisite::Arrete;
    const CXString morceau = instruction.GetTexte();
    if (!m_champsDePage.empty()) {
        m_champsDePage.back().instruction += morceau.Vue();
        m_champsDePage.back().format = &instruction;
    }
    const auto [profondeur, classes] = m_historiqueChamps.back().second;
    // An instruction may be stored in several pieces, such as "NUM" and "PAGES", or "SYMBOL 12" and "8512": the field
    // is what they read together.
    std::u16string_view lues = morceau.Vue();
    if (profondeur > 0) {
        if (m_instructions.size() < profondeur) m_instructions.resize(profondeur);
        lues = m_instructions[profondeur - 1] += lues;
    }
    STInstructionLue lue = m_contexte.reglages.champs->LitInstruction(lues);
    SetChampsOuverts({profondeur, classes | lue.classe});
    NoteUsage(lue.classe);
    // In hidden text the symbol is hidden too.
    if (!lue.symbole || format.bGetCache()) return EVisite::Continue;
    // A field shows its stored result, as it does elsewhere, and keeps the symbol for when it has none. An instruction
    // outside a field has no result.
    if (profondeur == 0) return nSuite(bPlaceSymbole(*lue.symbole, instruction));
    m_symbole = {std::move(*lue.symbole), &instruction, profondeur, nGetPosition()};
    return EVisite::Continue;
}

// The symbol is shown, but like its instruction it covers no position.
bool CVisiteurMiseEnPage::bPlaceSymbole(const STSymboleChamp& symbole, IInstructionChamp& instruction) {
    const CFormatCaractereFige format(instruction, ePortee());
    return bPlaceMorceauSeul({EGenreSegment::Symbole, symbole.caractere, 0, 0},
                             CFormatSymbole(format, CXString(symbole.police)));
}

}  // namespace zo
