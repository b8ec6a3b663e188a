// ooxml/wordml/styles/style_index.h: finds the styles of a part by identifier, by name and as the default of a type.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ooxml/wordml/styles/style_interface.h"

namespace zo {

class CElementW_style;

/// It owns nothing, and a look-up changes nothing, so readers may share it.
///
/// Each style has a slot. The order of the slots is the one in which styles are enumerated. It starts as the order of
/// arrival; a newcomer takes the slot that was freed last, and shrinking the table moves styles to other slots.
/// Between two styles of one identifier, one name or two defaults of a type, their order in the part decides, which
/// the coming and going of other styles, and undo, leave as it was (between more than 64 of one name or type, the
/// slots do).
class CIndexStyles {
public:
    CIndexStyles() = default;
    /// A copied part fills its own.
    CIndexStyles(const CIndexStyles&) {}
    CIndexStyles& operator=(const CIndexStyles&) = delete;

    void Ajoute(CElementW_style& style);
    /// Never fails when memory runs out: a style that its part lets go is let go by the index too.
    void Retire(const CElementW_style& style);
    /// Takes note of the present identifier, name, type and default mark of a style.
    void Actualise(CElementW_style& style);

    /// Of several with one identifier, the one that stands last in their part.
    CElementW_style* pclParIdentifiant(std::string_view identifiant) const;
    /// Of several with one name, or several defaults of a type, the first in their part.
    CElementW_style* pclParNom(std::string_view nom) const;
    /// Of several with one name, the first of this type: one of another type does not hide it.
    CElementW_style* pclParNom(std::string_view nom, ETypeStyle type) const;
    CElementW_style* pclParDefaut(ETypeStyle type) const;
    std::vector<CElementW_style*> Styles() const;

private:
    /// What a style is filed under.
    struct STFiche {
        size_t place;
        std::string identifiant;
        std::string nom;
    };
    struct STHachage : std::hash<std::string_view> {
        using is_transparent = void;
    };

    using Fiches = std::unordered_map<const CElementW_style*, STFiche>;
    using ParIdentifiant = std::unordered_map<std::string, std::vector<CElementW_style*>, STHachage, std::equal_to<>>;
    using ParNom = std::map<std::string, std::set<size_t>, std::less<>>;
    using Places = std::set<size_t>;
    /// The entries that a style gave up as it left, which the next to come takes, unless it lacks one.
    struct STEntreesLibres {
        Fiches::node_type fiche;
        ParIdentifiant::node_type identifiant;
        ParNom::node_type nom;
        Places::node_type placeNom;
        Places::node_type placeDefaut;
    };

    /// `libres` gives the entries that it has, so that filing the style takes no memory for them.
    void Classe(const CElementW_style& style, STFiche& fiche, STEntreesLibres* libres = nullptr);
    void Declasse(const STFiche& fiche);
    /// The same, keeping the entries that it takes out.
    void Declasse(const STFiche& fiche, STEntreesLibres& libres) noexcept;
    /// Made as a style is filed, so that each style that the part holds can keep its entries as it leaves: undo may
    /// bring them all back.
    void PrevoitEntreesLibres() noexcept;
    void GardeEntreesLibres(STEntreesLibres libres) noexcept;
    /// Files the style under its present identifier in place of the one in `fiche`.
    void Renomme(CElementW_style& style, STFiche& fiche);
    /// Files the style under its present name, type and default mark in place of those in `fiche`.
    void Reclasse(const CElementW_style& style, STFiche& fiche);
    /// Of the styles in those slots, of that type when one is given, the one that stands first in the part; null for
    /// none.
    CElementW_style* pclPremierDansLaPartie(const Places& places, std::optional<ETypeStyle> type = std::nullopt) const;
    void ActualiseDefauts() noexcept;
    /// Undoes what filing a style in `place` did before it failed, however far it went.
    void Oublie(const CElementW_style& style, size_t place) noexcept;
    void Agrandit();
    void ReduitSiClairseme();
    /// Files the style under another slot, or leaves it where it was when memory runs out.
    void Deplace(const CElementW_style& style, STFiche& fiche, size_t place);
    void RefaitPlacesLibres() noexcept;

    std::vector<CElementW_style*> m_places;  ///< Null where free.
    std::vector<size_t> m_placesLibres;      ///< The next to be taken is the last.
    size_t m_nPalier = 0;
    Fiches m_fiches;
    ParIdentifiant m_parIdentifiant;
    ParNom m_parNom;
    std::map<ETypeStyle, Places> m_defauts;
    /// The default of each type that `pclParDefaut` answers, which the formats ask for at each run: found again at each
    /// change of the index, from `m_defauts`.
    std::array<CElementW_style*, 4> m_premiersDefauts{};
    /// Those of the last styles that left, the latest last, as many as the part has held at once: undo brings them
    /// back in the opposite order, and each is then filed again without wanting memory.
    std::vector<STEntreesLibres> m_entreesLibres;
};

}  // namespace zo
