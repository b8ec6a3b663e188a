// document/layout/boxes/box_codes.h: the codes and small records that the boxes share with the host's views of them.
#pragma once

#include <string_view>

#include "abi/painting/drawing_context.h"

namespace zo {

enum class ERoleConteneur : int32_t {
    Provisoire = -1,  ///< Carries boxes from one place to another.
    Corps = 0,
    Entete = 1,
    Pied = 2,
    Tableau = 3,
    Ligne = 4,
    Cellule = 5,
    Groupe = 6,
    ZoneTexte = 7,  ///< Its children count positions in the story of the text box.
    ContenuZoneTexte = 9,
    Canevas = 10,
};

constexpr bool bRoleObjetDessin(ERoleConteneur role) {
    return role == ERoleConteneur::Groupe || role == ERoleConteneur::ZoneTexte || role == ERoleConteneur::Canevas;
}

/// Distances from the edges of a page, in pixels.
struct STMargesBoitePage {
    double gauche = 0;
    double haut = 0;  ///< To the header.
    double droite = 0;
    double bas = 0;  ///< To the footer.
    /// What the header and the footer then take from the area between.
    double bandeEntete = 0;
    double bandePied = 0;

    /// The area of header, body and footer together.
    constexpr CRectF Interieur(CSizeF page) const {
        return {gauche, haut, page.largeur - gauche - droite, page.hauteur - haut - bas};
    }
    bool operator==(const STMargesBoitePage&) const = default;
};

/// What the layout notes on a page for the host.
struct STInfosPage {
    uint32_t numeroSection = 0;  ///< How many sections have begun.
    /// What its section answers for the kind of this page.
    uint32_t numeroDepart = 4;
    bool bAEntete = true;
    bool bAPied = true;
    bool bBlanche = false;  ///< Only there so that a section starts on an odd or an even page.
};

/// A link leads to an address or, without one, to a bookmark.
class IDescripteurLien {
public:
    virtual std::u16string_view sGetAdresse() const = 0;
    virtual std::u16string_view sGetAncre() const = 0;
    virtual std::u16string_view sGetBulle() const = 0;

protected:
    ~IDescripteurLien() = default;
};

class IDescripteurChamp {
public:
    /// The bits of its classes of field.
    virtual uint32_t nGetClasses() const = 0;

protected:
    ~IDescripteurChamp() = default;
};

/// Is shown the links and fields that a box lies in, until it answers `Passe`.
class IRequeteElementsAttaches {
public:
    virtual ESuiteVisite nTraiteLien(const IDescripteurLien& lien) = 0;
    virtual ESuiteVisite nTraiteChamp(const IDescripteurChamp& champ) = 0;

protected:
    ~IRequeteElementsAttaches() = default;
};

}  // namespace zo
