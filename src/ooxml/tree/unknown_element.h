// ooxml/tree/unknown_element.h: an element that no class knows, kept to be written back.
#pragma once

#include <string>
#include <vector>

#include "ooxml/tree/container.h"

namespace zo {

/// Everything below it is unknown too, and takes no part in the document's events. Its text is written where it was
/// read, between the same children: content that mixes text and elements keeps its order.
class CElementInconnu final : public CElementDecrit<CElementInconnu, ETypeElement::Inconnu, CConteneurOOXML> {
public:
    explicit CElementInconnu(const STNomLu& nom) { RangeNom(nom, m_sNom); }

    STNomLu NomLu() const override;

    std::string_view pszGetNom() const override { return NomLu().local; }
    EEspaceNoms eGetEspaceNoms() const override { return NomLu().espace; }
    void vAjouteTexte(std::string_view texte) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
    EVisite vnVisiteModele1(IVisiteurGraphique&) override { return EVisite::Continue; }
    EVisite vnVisiteModele2(IVisiteurDocument&) override { return EVisite::Continue; }

private:
    /// UTF-8, and the number of children that came before it.
    struct STTexte {
        size_t nEnfantsAvant;
        std::string texte;
    };

    uint32_t vnCalculeLongueur() const override { return 0; }

    std::string m_sNom;
    std::vector<STTexte> m_textes;
};

/// What a child becomes when its parent does not know it: an alternate content, or an unknown element.
ElementPossede pclCreeEnfantParDefaut(const STNomLu& nom);

}  // namespace zo
