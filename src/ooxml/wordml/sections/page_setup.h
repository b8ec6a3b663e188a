// ooxml/wordml/sections/page_setup.h: the children of a section that describe its pages. Lengths are in twips.
#pragma once

#include <optional>
#include <string>

#include "ooxml/tree/container.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/properties/border.h"

namespace zo {

enum class EOrientation : uint8_t { Portrait, Paysage };
enum class EDebutSection : uint8_t { Aucun, PageSuivante, ColonneSuivante, Continu, PagePaire, PageImpaire };

class CElementW_pgSz final : public CElementDecrit<CElementW_pgSz, ETypeElement::W_pgSz> {
public:
    static const STSchema kSchema;
    static constexpr uint32_t kLargeurA4 = 11906;
    static constexpr uint32_t kHauteurA4 = 16838;

    /// A size that the file leaves out stays out when it is written back, and reads as 0.
    std::optional<CLongueur<uint32_t>> largeur;
    std::optional<CLongueur<uint32_t>> hauteur;
    EOrientation orientation = EOrientation::Portrait;
    uint32_t codePapier = 0;

    /// A4, upright.
    void vCreeContenuParDefaut() override;
};

/// The seven margins of a page: in micrometres, as the model gives them, or as `w:pgMar` holds them.
template <class Longueur>
struct TMargesPage {
    Longueur haut{};
    Longueur gauche{};
    Longueur bas{};
    Longueur droite{};
    Longueur entete{};
    Longueur piedDePage{};
    Longueur reliure{};

    bool operator==(const TMargesPage&) const = default;
};
using STMargesPage = TMargesPage<int32_t>;
/// In twips, each with the measure that the file gave it in; one that the file leaves out stays out when it is written
/// back, and reads as 0.
using STMargesTwips = TMargesPage<std::optional<CLongueur<int32_t>>>;

class CElementW_pgMar final : public CElementDecrit<CElementW_pgMar, ETypeElement::W_pgMar> {
public:
    static const STSchema kSchema;
    static constexpr STMargesTwips kParDefaut{1417, 1417, 1417, 1417, 708, 708, 0};

    STMargesTwips twips;

    void vCreeContenuParDefaut() override;
};

class CElementW_pgBorders final
    : public CElementDecrit<CElementW_pgBorders, ETypeElement::W_pgBorders, CConteneurOOXML> {
public:
    enum class EPlan : uint8_t { Aucun, Devant, Derriere };
    enum class EPages : uint8_t { Aucune, Toutes, Premiere, SaufPremiere };
    enum class EOrigine : uint8_t { Aucune, Page, Texte };

    static const STSchema kSchema;

    CEnfant<CElementW_Bordure> haut, gauche, bas, droite;
    EPlan plan = EPlan::Aucun;
    EPages pages = EPages::Aucune;
    EOrigine origine = EOrigine::Aucune;
};

class CElementW_pgNumType final : public CElementDecrit<CElementW_pgNumType, ETypeElement::W_pgNumType> {
public:
    static const STSchema kSchema;

    std::optional<int32_t> debut;
    int32_t styleChapitre = 0;
    std::string format;
    std::string separateurChapitre;
};

class CElementW_docGrid final : public CElementDecrit<CElementW_docGrid, ETypeElement::W_docGrid> {
public:
    enum class EGenre : uint8_t { Aucune, Lignes, LignesEtCaracteres, Caracteres };

    static const STSchema kSchema;

    EGenre genre = EGenre::Aucune;
    int32_t pasLignes = 0;
    int64_t pasCaracteres = 0;  ///< Some programs write a negative one as unsigned.

    void vCreeContenuParDefaut() override;
};

class CElementW_titlePg final : public CElementDecrit<CElementW_titlePg, ETypeElement::W_titlePg> {
public:
    static const STSchema kSchema;

    std::optional<bool> valeur;  ///< Without one, the element means on.
};

}  // namespace zo
