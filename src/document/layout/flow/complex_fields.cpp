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
    if (champs.champs.empty()) {
        m_champ = nullptr;
    } else {
        if (!m_champ) m_champ = Cree<CEtatChamp>();
        // What the whole instruction names replaces what its first pieces named alone.
        m_champ->SetClasses(champs.nGetClasses());
    }
    m_historiqueChamps.emplace_back(nGetPosition(), std::move(champs));
}

EVisite CVisiteurMiseEnPage::vCaractereChamp(ICaractereChamp& caractere) {
    if (!m_paragraphe || bDejaPlace()) return EVisite::Entre;
    // A field character takes the format of its run.
    CElementOOXML* run = caractere.pclGetParent();
    if (!bAvantElementMontre(CFormatCaractereFige(run ? *run : caractere, ePortee()).bGetCache()))
        return EVisite::Arrete;
    STChampsOuverts champs = m_historiqueChamps.back().second;
    const auto profondeur = static_cast<uint32_t>(champs.champs.size());
    const bool bDuSymbole = m_symbole && m_symbole->profondeur == profondeur;
    if (caractere.nGetGenre() == EGenreCaractereChamp::Debut) {
        champs.champs.emplace_back();
        SetChampsOuverts(std::move(champs));
        m_premiersMorceaux.resize(profondeur);
        m_premiersMorceaux.push_back(nullptr);
        if (m_cadre.heritage.bEntetePied) m_champsDePage.push_back({{}, nullptr, caractere.bVerrouille()});
    } else if (caractere.nGetGenre() == EGenreCaractereChamp::Separateur) {
        if (bDuSymbole) m_symbole->position = nGetPosition();
        // The instruction ends here: the page shows a field of the kind that it names.
        if (profondeur > 0 && !champs.champs.back().bLue) {
            champs.champs.back().bLue = true;
            NoteUsage(champs.champs.back().classe);
            SetChampsOuverts(std::move(champs));
        }
    } else if (caractere.nGetGenre() == EGenreCaractereChamp::Fin) {
        // Its result has taken no position: the field shows its symbol in its place.
        const std::optional<STSymboleEnAttente> symbole = bDuSymbole ? std::exchange(m_symbole, {}) : std::nullopt;
        if (symbole && symbole->position == nGetPosition() && !bPlaceSymbole(symbole->symbole, *symbole->instruction))
            return EVisite::Arrete;
        if (!bFermeChampDePage()) return EVisite::Arrete;
        if (profondeur > 0) {
            const STChampOuvert ferme = std::move(champs.champs.back());
            champs.champs.pop_back();
            if (!ferme.bLue) NoteUsage(ferme.classe);
            if (!champs.champs.empty()) champs.champs.back().contenues |= ferme.classe | ferme.contenues;
            SetChampsOuverts(std::move(champs));
        }
        AjouteMarque(EGenreSegment::FinChamp, m_ligne.pclGetDernierAspect(), nGetPosition());
    }
    return EVisite::Entre;
}

// An instruction may be stored in several pieces, such as "NUM" and "PAGES", or "SYMBOL 12" and "8512": the field is
// what they read together, hidden or not, and what its first pieces read alone counts for nothing.
EVisite CVisiteurMiseEnPage::vInstructionChamp(IInstructionChamp& instruction) {
    if (!m_paragraphe || bDejaPlace() || !m_contexte.reglages.champs) return EVisite::Continue;
    const CFormatCaractereFige format(instruction, ePortee());
    if (!bAvantElementMontre(format.bGetCache())) return EVisite::Arrete;
    const CXString morceau = instruction.GetTexte();
    if (!m_champsDePage.empty()) {
        // As the update of fields takes them: the format of the first piece that holds text, the language of the last.
        STChampDePage& champ = m_champsDePage.back();
        if (champ.instruction.empty()) champ.format = &instruction;
        champ.instruction += morceau.Vue();
        champ.langue = &instruction;
    }
    STChampsOuverts champs = m_historiqueChamps.back().second;
    if (champs.champs.empty()) {
        // An instruction outside a field is read alone, and has no result: its symbol shows in its place.
        const STInstructionLue lue = m_contexte.reglages.champs->LitInstruction(morceau.Vue());
        NoteUsage(lue.classe);
        return !lue.symbole || format.bGetCache() ? EVisite::Continue
                                                  : nSuite(bPlaceSymbole(*lue.symbole, instruction));
    }
    const auto profondeur = static_cast<uint32_t>(champs.champs.size());
    STChampOuvert& champ = champs.champs.back();
    // A walk that starts within the instruction has not met its first pieces: the first that it meets stands in.
    if (m_premiersMorceaux.size() < profondeur) m_premiersMorceaux.resize(profondeur);
    IInstructionChamp*& premier = m_premiersMorceaux[profondeur - 1];
    if (champ.instruction.empty() || !premier) premier = &instruction;
    champ.instruction += morceau.Vue();
    STInstructionLue lue = m_contexte.reglages.champs->LitInstruction(champ.instruction);
    champ.classe = lue.classe;
    // A piece after the separator reads the instruction anew, which the end of the field notes.
    champ.bLue = false;
    SetChampsOuverts(std::move(champs));

    if (m_symbole && m_symbole->profondeur == profondeur) m_symbole.reset();
    // The first piece gives the symbol its format: in hidden text the symbol is hidden too.
    const bool bCache =
        premier == &instruction ? format.bGetCache() : CFormatCaractereFige(*premier, ePortee()).bGetCache();
    // A field shows its stored result, as it does elsewhere, and keeps the symbol for when it has none.
    if (lue.symbole && !bCache) m_symbole = {std::move(*lue.symbole), premier, profondeur, nGetPosition()};
    return EVisite::Continue;
}

// The symbol is shown, but like its instruction it covers no position.
bool CVisiteurMiseEnPage::bPlaceSymbole(const STSymboleChamp& symbole, IInstructionChamp& instruction) {
    const CFormatCaractereFige format(instruction, ePortee());
    return bPlaceMorceauSeul({EGenreSegment::Symbole, symbole.caractere, 0, 0},
                             CFormatSymbole(format, CXString(symbole.police)));
}

}  // namespace zo
