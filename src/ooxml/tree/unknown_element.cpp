// ooxml/tree/unknown_element.cpp: making and writing the elements that no class knows.
#include "ooxml/tree/unknown_element.h"

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/writer.h"

namespace zo {

STNomLu CElementInconnu::NomLu() const {
    std::string_view reserve = m_sNom;
    return RepriseNom(reserve);
}

void CElementInconnu::vAjouteTexte(std::string_view texte) {
    const size_t nEnfants = nGetNombreEnfants();
    if (m_textes.empty() || m_textes.back().nEnfantsAvant != nEnfants) m_textes.push_back({nEnfants, {}});
    m_textes.back().texte += texte;
}

void CElementInconnu::vEcrit(CContexteEcritureXML& contexte) const {
    EcritAttributs(contexte);
    auto texte = m_textes.begin();
    const auto EcritTextesAvant = [&](size_t indice) {
        for (; texte != m_textes.end() && texte->nEnfantsAvant <= indice; ++texte) contexte.EcritTexte(texte->texte);
    };
    for (size_t i = 0; i < nGetNombreEnfants(); ++i) {
        EcritTextesAvant(i);
        contexte.bEcritElement(Enfant(i));
    }
    EcritTextesAvant(nGetNombreEnfants());
}

ElementPossede pclCreeEnfantParDefaut(const STNomLu& nom) {
    // By its namespace, whatever its prefix: an element of another namespace that has the same local name is kept as
    // it was read, and not written back as an alternate content without the branches it does not hold.
    if (nom == STNom("mc:AlternateContent")) return std::make_unique<CElementMc_AlternateContent>();
    return std::make_unique<CElementInconnu>(nom);
}

}  // namespace zo
