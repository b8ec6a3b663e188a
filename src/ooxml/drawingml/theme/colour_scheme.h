// ooxml/drawingml/theme/colour_scheme.h: the twelve colours of a theme.
#pragma once

#include "ooxml/drawingml/colours/colour_choice.h"
#include "ooxml/drawingml/theme/extension_list.h"

namespace zo {

/// One entry, from a:dk1 to a:folHlink.
class CElementA_couleurSchema final
    : public CElementDecrit<CElementA_couleurSchema, ETypeElement::A_CouleurSchema, CPorteurCouleur> {
public:
    explicit CElementA_couleurSchema(ECouleurTheme genre) : m_eGenre(genre) {}

    std::string_view pszGetNom() const override { return sNomCouleurSchema(m_eGenre); }

private:
    ECouleurTheme m_eGenre;
};

class CElementA_clrScheme final : public CElementDecrit<CElementA_clrScheme, ETypeElement::A_clrScheme> {
public:
    static const STSchema kSchema;

    std::string nom;
    CEnfant<CElementA_couleurSchema> sombre1, clair1, sombre2, clair2;
    CEnfant<CElementA_couleurSchema> accent1, accent2, accent3, accent4, accent5, accent6;
    CEnfant<CElementA_couleurSchema> lien, lienVisite;
    CEnfant<CElementA_extLst> extensions;

    /// Backgrounds are the light colours and texts the dark ones, whatever the settings map them to. Nothing for an
    /// entry that is missing, or that refers back to itself.
    std::optional<STCouleurRVBA> ChercheCouleurSchema(ECouleurTheme indice) const;
    /// The same for a shape, which draws opaque black where there is nothing: an entry that refers to such an one
    /// applies its transforms to that black.
    STCouleurRVBA GetCouleurSchema(ECouleurTheme indice) const;

private:
    const CElementA_couleurSchema* pclGetEntree(ECouleurTheme genre) const;
    /// `enCours` has a bit for each entry that is being resolved; `absente` stands for an entry that gives nothing.
    std::optional<STCouleurRVBA> ResoutEntree(ECouleurTheme indice, uint32_t enCours,
                                              std::optional<STCouleurRVBA> absente) const;
};

}  // namespace zo
