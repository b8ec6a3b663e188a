// document/visitors/contents_references.cpp: follows the nesting of fields, and reads the instructions of tables and of
// their page references.
#include "document/visitors/contents_references.h"

#include "document/fields/field_results.h"
#include "document/services.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {

EVisite CCollecteurRenvoisTable::nInstructionChamp(IInstructionChamp& instruction) {
    m_instructions.bAjoute(instruction.GetTexte().Vue());
    return EVisite::Continue;
}

// Names are compared as the update of fields knows them, whose case matters: a "toc" field is not updated as a table.
EVisite CCollecteurRenvoisTable::nCaractereChamp(ICaractereChamp& caractere) {
    const size_t profondeur = m_instructions.Ouvertes().size();
    if (caractere.genre == EGenreCaractereChamp::Separateur && profondeur > 0 && m_nProfondeurTable == 0 && !m_pCible) {
        // The entries follow the instruction.
        std::u16string_view instruction = m_instructions.Ouvertes().back();
        if (LitMotInstruction(instruction) == u"TOC") m_nProfondeurTable = profondeur;
    }
    const std::optional<std::u16string> fermee = m_instructions.Caractere(caractere.genre);
    // With a target, only its own entries count: a table of contents before it is not the one asked about.
    if (caractere.genre == EGenreCaractereChamp::Debut && &caractere == m_pCible) m_nProfondeurTable = profondeur + 1;
    if (!fermee || m_nProfondeurTable == 0) return EVisite::Continue;
    if (profondeur > m_nProfondeurTable) {
        // The bookmark that the update of the reference looks for.
        STParametresChamp parametres;
        const STDefinitionChamp* definition = AnalyseInstructionChamp(*fermee, parametres);
        const std::u16string_view* nom = parametres.autres.pclCherche(u"");
        if (definition && definition->classe == kChampRenvoiPage && nom && !nom->empty()) m_noms.emplace_back(*nom);
        return EVisite::Continue;
    }
    m_nProfondeurTable = 0;
    return m_pCible ? EVisite::Arrete : EVisite::Continue;
}

}  // namespace zo
