// document/visitors/contents_references.cpp: follows the nesting of fields, and reads their first two words.
#include "document/visitors/contents_references.h"

#include "document/fields/switches.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {

EVisite CCollecteurRenvoisTable::nInstructionChamp(IInstructionChamp& instruction) {
    m_sInstruction += instruction.GetTexte().Vue();
    return EVisite::Continue;
}

EVisite CCollecteurRenvoisTable::nCaractereChamp(ICaractereChamp& caractere) {
    AnalyseInstruction();
    if (caractere.genre == EGenreCaractereChamp::Debut) {
        ++m_nProfondeur;
        if (&caractere == m_pCible) m_nProfondeurTable = m_nProfondeur;
    } else if (caractere.genre == EGenreCaractereChamp::Fin && m_nProfondeur > 0) {
        if (m_nProfondeur-- != m_nProfondeurTable) return EVisite::Continue;
        m_nProfondeurTable = 0;
        if (m_pCible) return EVisite::Arrete;
    }
    return EVisite::Continue;
}

void CCollecteurRenvoisTable::AnalyseInstruction() {
    std::u16string_view reste = m_sInstruction;
    // Compared as the update of fields knows them, whose case matters: a "toc" field is not updated as a table.
    const std::u16string_view code = LitMotInstruction(reste);
    if (m_nProfondeurTable == 0) {
        if (!m_pCible && code == u"TOC") m_nProfondeurTable = m_nProfondeur;
    } else if (code == u"PAGEREF") {
        if (std::u16string_view nom; bLitJeton(reste, nom) && !nom.empty()) m_noms.emplace_back(nom);
    }
    m_sInstruction.clear();
}

}  // namespace zo
