// ooxml/tree/unknown_element.cpp: making and writing the elements that no class knows.
#include "ooxml/tree/unknown_element.h"

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/writer.h"

namespace zo {

STNomLu CElementInconnu::NomLu() const {
    std::string_view reserve = m_sNom;
    return RepriseNom(reserve);
}

void CElementInconnu::vEcrit(CContexteEcritureXML& contexte) const {
    CConteneurOOXML::vEcrit(contexte);
    contexte.EcritTexte(m_sTexte);
}

ElementPossede pclCreeEnfantParDefaut(const STNomLu& nom) {
    if (nom.local == "AlternateContent") return std::make_unique<CElementMc_AlternateContent>();
    return std::make_unique<CElementInconnu>(nom);
}

}  // namespace zo
