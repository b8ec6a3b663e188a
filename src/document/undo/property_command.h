// document/undo/property_command.h: the one command by which any property is given a new value.
#pragma once

#include <functional>

#include "document/undo/command.h"

namespace zo {

/// What a change of property reports. It must not move any character.
struct STPorteePropriete {
    uint32_t debut = 0;
    uint32_t longueur = kLongueurJusquALaFin;
    ENatureModification nature = ENatureModification::Remplacement;
    bool bChampsDeMiseEnPage = false;  ///< The fields that depend on the pages are to be updated.

    static STPorteePropriete Plage(uint32_t debut, uint32_t longueur) { return {debut, longueur}; }
    /// A style, a list, a setting.
    static STPorteePropriete ElementEntier() { return {.nature = ENatureModification::ElementEntier}; }
    static STPorteePropriete Section(bool bChampsDeMiseEnPage) {
        return {.nature = ENatureModification::ToutLeDocument, .bChampsDeMiseEnPage = bChampsDeMiseEnPage};
    }
};

class CCommandePropriete final : public CCommandeEdition {
public:
    /// Writes the new value, and answers the record that puts the old one back; null when nothing was done. Redo calls
    /// it again, so it holds its target by position or in a `TRepere`.
    using Ecriture = std::function<Ref<IRestauration>()>;

    /// The story is null for a value that belongs to no document.
    CCommandePropriete(IDocument* histoire, STPorteePropriete portee, Ecriture ecriture)
        : CCommandeEdition(histoire), m_portee(portee), m_ecriture(std::move(ecriture)) {}

private:
    bool Applique() override;
    void Defait() override;
    void PrevientLaMiseEnPage();

    const STPorteePropriete m_portee;
    Ecriture m_ecriture;
};

/// The write of an element's property through a setter that answers its own record: `ecrit(element)`.
template <class Element, class Ecrit>
CCommandePropriete::Ecriture EcritureSur(Element& element, Ecrit ecrit) {
    return [repere = TRepere<Element>(element), ecrit = std::move(ecrit)]() mutable -> Ref<IRestauration> {
        Element* cible = repere.get();
        return cible ? Ref<IRestauration>(std::invoke(ecrit, *cible)) : nullptr;
    };
}

/// The same through a plain setter, which undo calls with what the getter answered. Both are members or lambdas:
/// `EcritureSur(section, &CElementW_sectPr::GetMarges, &CElementW_sectPr::SetMarges, marges)`.
template <class Element, class Lit, class Ecrit, class Valeur>
CCommandePropriete::Ecriture EcritureSur(Element& element, Lit lit, Ecrit ecrit, Valeur valeur) {
    return EcritureSur(element, [lit, ecrit, valeur = std::move(valeur)](Element& cible) {
        // The record is made before the setter runs, and puts the former value back when memory runs out in it.
        Ref<IRestauration> restauration = CreeRestauration(
            cible, [ecrit, ancienne = std::invoke(lit, cible)](Element& meme) { std::invoke(ecrit, meme, ancienne); });
        try {
            std::invoke(ecrit, cible, valeur);
        } catch (...) {
            restauration->Restaure();
            throw;
        }
        return restauration;
    });
}

}  // namespace zo
