// document/layout/boxes/label_box.h: the number, bullet or pictures that start a paragraph of a list.
#pragma once

#include <compare>
#include <functional>

#include "document/layout/boxes/image_box.h"
#include "document/layout/boxes/paragraph_box.h"
#include "ooxml/values/codes.h"

namespace zo {

/// Labels with the same key are highlighted together.
struct STCleListe {
    int32_t numerotation = 0;
    int32_t niveau = 0;

    auto operator<=>(const STCleListe&) const = default;
};

/// Gives a box the segments of a text, and its place and size.
using FPlaceTexte = std::function<void(CBoiteParagraphe& boite, std::u16string_view texte)>;

/// Its pictures and its text are drawn side by side from its own origin, wherever their own boxes lie.
class CBoiteLibelleNumerotation final : public CBoite {
public:
    explicit CBoiteLibelleNumerotation(CRessourcesBoites& ressources, ElementsAttaches attaches = {})
        : CBoite(ressources, attaches) {}
    /// Without the key.
    CBoiteLibelleNumerotation(const CBoiteLibelleNumerotation& autre);

    STCleListe cle;

    /// Lays out the text and its suffix, and takes the place and size that result.
    void CreeBoiteLibelleNumerotation(std::u16string texte, ESuffixe suffixe, const FPlaceTexte& placeTexte);
    /// Likewise for a picture shown `nombre` times from `origine`, as high as suits a font of that size.
    void CreeBoitePuceImage(IObjetDessin& puce, uint32_t nombre, CPointF origine, double taillePoints, ESuffixe suffixe,
                            const FPlaceTexte& placeTexte);

    /// Either may be null.
    CBoiteParagraphe* pclGetTexte() const { return m_texte.get(); }
    CBoiteImage* pclGetImage() const { return m_image.get(); }
    ESuffixe nGetSuffixe() const { return m_suffixe; }
    CRectF RectangleSansSuffixe() const;

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Libelle; }
    ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours) override {
        return commande.nVisiteLibelle(*this);
    }
    size_t vnGetNombreSegments() const override { return m_texte ? m_texte->segments.size() : 0; }
    CSegmentLigne* vpclGetSegment(size_t indice) override {
        return m_texte ? m_texte->vpclGetSegment(indice) : nullptr;
    }
    uint32_t vnGetPositionDepuisX(double, bool) const override { return 1; }
    uint32_t vnGetNombreCaracteres(bool) const override { return 1; }

    bool vbMarquesVisibles() const { return Ressources().bMarquesVisibles; }
    void Dessine(IPeintre& peintre, const STParamDessin& parametres, bool marquesVisibles) const;

private:
    std::unique_ptr<CBoiteImage> m_image;
    std::unique_ptr<CBoiteParagraphe> m_texte;
    uint32_t m_nImages = 0;
    ESuffixe m_suffixe = ESuffixe::Aucun;
};

}  // namespace zo
