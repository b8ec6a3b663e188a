// document/visitors/contents_references.cpp: follows the nesting of fields, and reads their first two words.
#include "document/visitors/contents_references.h"

#include <algorithm>

#include "ooxml/wordml/inline/field.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// Takes a word off the front of an instruction. A bookmark's name holds no space, even between quotes.
std::u16string_view sPrendMot(std::u16string_view& reste) {
    constexpr std::u16string_view kSeparateurs = u" \t\"";
    reste.remove_prefix(std::min(reste.find_first_not_of(kSeparateurs), reste.size()));
    const std::u16string_view mot = reste.substr(0, reste.find_first_of(u" \t\"\\"));
    reste.remove_prefix(mot.size());
    return mot;
}

}  // namespace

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
    const std::u16string_view code = sPrendMot(reste);
    if (m_nProfondeurTable == 0) {
        if (!m_pCible && bEgalSansCasseASCII(code, u"TOC")) m_nProfondeurTable = m_nProfondeur;
    } else if (bEgalSansCasseASCII(code, u"PAGEREF")) {
        if (const std::u16string_view nom = sPrendMot(reste); !nom.empty()) m_noms.emplace_back(nom);
    }
    m_sInstruction.clear();
}

}  // namespace zo
