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
    if (caractere.nGetGenre() == EGenreCaractereChamp::Debut) {
        SetChampsOuverts({profondeur + 1, classes});
        if (m_cadre.heritage.bEntetePied) m_champsDePage.push_back({{}, nullptr, caractere.bVerrouille()});
    } else if (caractere.nGetGenre() == EGenreCaractereChamp::Fin) {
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
    if (!m_champsDePage.empty()) {
        m_champsDePage.back().instruction += std::u16string_view(instruction.GetTexte());
        m_champsDePage.back().format = &instruction;
    }
    const STInstructionLue lue = m_contexte.reglages.champs->LitInstruction(instruction.GetTexte());
    const auto [profondeur, classes] = m_historiqueChamps.back().second;
    SetChampsOuverts({profondeur, classes | lue.classe});
    NoteUsage(lue.classe);
    if (!lue.symbole) return EVisite::Continue;

    // The symbol is shown, but like its instruction it covers no position. In hidden text it is hidden too.
    if (format.bGetCache()) return EVisite::Continue;
    return nSuite(bPlaceMorceauSeul({EGenreSegment::Symbole, {&lue.symbole->caractere, 1}, 0, 0},
                                    CFormatSymbole(format, CXString(lue.symbole->police))));
}

}  // namespace zo
