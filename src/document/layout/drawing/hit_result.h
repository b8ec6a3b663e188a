// document/layout/drawing/hit_result.h: what lies under a point of a page, as the host reads it.
#pragma once

#include <vector>

#include "document/layout_interface.h"
#include "runtime/text/host_string.h"

namespace zo {

/// The header band, the body and the footer band each have a text column, a selection strip left of it, and margins.
enum class EZonePoint : uint32_t {
    Aucune = 0,
    MargeHaute = 1,
    Entete = 2,
    Corps = 3,
    Pied = 4,
    BandeSelectionEntete = 5,
    MargeGaucheEntete = 6,
    MargeDroiteEntete = 7,
    BandeSelectionCorps = 8,
    MargeGaucheCorps = 9,
    MargeDroiteCorps = 10,
    BandeSelectionPied = 11,
    MargeGauchePied = 12,
    MargeDroitePied = 13,
    MargeBasse = 14,
    DessusOuDessous = 15,
    ACote = 16,
};

enum class EGenreTouche : uint32_t {
    Rien,  ///< The record still names the nearest character, if there is any text.
    Caractere,
    Objet,
    Libelle,
    BordDroitCellule,
    BordBasCellule,
    Cadre,       ///< Of a text box, a group or a canvas.
    BandeLigne,  ///< Left of a row of a table.
};

enum class EGenreLienTouche : uint32_t { Aucun, Adresse, Ancre };

struct STLienTouche {
    EGenreLienTouche genre = EGenreLienTouche::Aucun;
    CXString cible = {};
    CXString bulle = {};
};

// The bits of `CEnregistrementTravail::champs`.
inline constexpr uint32_t kToucheTableDesMatieres = 1;
inline constexpr uint32_t kToucheAutreChamp = 2;

/// What was found in one area of the page, or in one of the text boxes, groups and canvases within.
struct CEnregistrementTravail {
    ECategorieHistoire genre = ECategorieHistoire::Corps;
    EGenreTouche touche = EGenreTouche::Rien;
    uint32_t caractere = kSansPosition;
    /// For a nested record, where its container stands in the story around it.
    uint32_t positionConteneur = kSansPosition;
    CRectF rectangle = {};  ///< Of the box that was found, on the page.
    /// The identity of its story, or of that of the frame that was hit; 0 in the main story.
    uint64_t element = 0;
    int32_t cellules = 0;  ///< How many nested cells hold the point.
    bool bSurSelection = false;
    STLienTouche lien = {};
    uint32_t champs = 0;
    std::vector<CEnregistrementTravail> enfants = {};
    int32_t enfantCourant = -1;  ///< The topmost of those that hold the point.

    uint32_t nGetVersion() const { return 2; }
    bool bEstImbrique() const { return genre > ECategorieHistoire::Pied && genre != ECategorieHistoire::Aucune; }
    /// The three areas are all of no particular kind.
    ECategorieHistoire nGetGenreGeneral() const { return bEstImbrique() ? genre : ECategorieHistoire::Aucune; }
    bool bDansCellule() const { return cellules > 0; }
    bool bSurObjet() const { return bEstImbrique() || touche == EGenreTouche::Objet; }

    /// The innermost record that holds the point.
    const CEnregistrementTravail& Feuille() const {
        return enfantCourant < 0 ? *this : enfants[static_cast<size_t>(enfantCourant)].Feuille();
    }
    /// Depth first, from itself; `Aucune` asks for itself.
    const CEnregistrementTravail* pclCherche(ECategorieHistoire sonGenre, uint64_t identite) const {
        if (sonGenre == ECategorieHistoire::Aucune || (sonGenre == genre && identite == element)) return this;
        for (const CEnregistrementTravail& enfant : enfants)
            if (const auto* trouve = enfant.pclCherche(sonGenre, identite)) return trouve;
        return nullptr;
    }
};

class IResultatTestPosition : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 1; }
    virtual uint32_t nGetIndicePage() const = 0;
    /// `Aucune` when there is no such page.
    virtual EZonePoint nGetZone() const = 0;
    virtual bool bDansMargeGauche() const = 0;
    virtual bool bDansMargeDroite() const = 0;
    virtual uint32_t nGetDebutPage() const = 0;
    virtual EGenrePage nGetVariante() const = 0;
    virtual bool bDansEnteteOuPied() const = 0;
    // Each area is searched, wherever the point lies.
    virtual const CEnregistrementTravail& Entete() const = 0;
    virtual const CEnregistrementTravail& Corps() const = 0;
    virtual const CEnregistrementTravail& Pied() const = 0;
    /// The innermost record of the area that the zone belongs to.
    virtual const CEnregistrementTravail& Feuille() const = 0;
    virtual void SetPoint(CPointF point) = 0;
    virtual CPointF GetPoint() const = 0;

protected:
    ~IResultatTestPosition() = default;
};

}  // namespace zo
