// ooxml/wordml/formatting/paragraph_format_value.cpp: sets and copies a paragraph format that stands alone.
#include "ooxml/wordml/formatting/paragraph_format_value.h"

#include "ooxml/wordml/formatting/paragraph_values.h"

namespace zo {

using Code = EValeurParagraphe;

CFormatParagraphe::CFormatParagraphe() {
    // Reading from no properties gives each slot its default and also its type, which the typed
    // getters rely on.
    for (size_t i = 0; i < m_valeurs.size(); ++i) m_valeurs[i] = AccesA(static_cast<Code>(i)).Lit(nullptr);
}

void CFormatParagraphe::SetValeurParagraphe(EValeurParagraphe code, const ValeurParagraphe& valeur) {
    if (!AccesA(code).ecrit) return;
    Valeur(code) = valeur;
    // Codes up to `EspaceApres` all have a group, so the flag exists. Line spacing comes later and
    // raises none.
    if (code <= Code::EspaceApres) Valeur(*DrapeauDe(code)) = true;
}

void CFormatParagraphe::CopieDepuis(const IFormatParagraphe& source) {
    // Stops at the style: the two codes after it keep their values.
    for (size_t i = 0; i <= static_cast<size_t>(Code::Style); ++i) {
        m_valeurs[i] = source.GetValeurParagraphe(static_cast<Code>(i));
    }
    m_trame.CopieDe(source.piGetOmbrage());
}

}  // namespace zo
