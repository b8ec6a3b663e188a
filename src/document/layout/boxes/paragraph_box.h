// document/layout/boxes/paragraph_box.h: one run of uniformly formatted text on one line.
#pragma once

#include "document/layout/boxes/box.h"
#include "document/layout/boxes/segment.h"
#include "document/layout/boxes/shading.h"
#include "ooxml/tree/element.h"
#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

// How far a superscript and a subscript leave the baseline, in sizes of the font.
inline constexpr double kMonteeExposant = 0.4;
inline constexpr double kDescenteIndice = 0.141;

class CBoiteParagraphe final : public CBoite {
public:
    /// `parent` is for the text of a label, which is in no container.
    explicit CBoiteParagraphe(CRessourcesBoites& ressources, ElementsAttaches attaches = {}, CBoite* parent = nullptr);
    CBoiteParagraphe(const CBoiteParagraphe&) = default;

    /// From its left edge on.
    std::vector<CSegmentLigne> segments;

    double ascension = 0;           ///< From its top to the baseline.
    double descente = 0;            ///< From the baseline to the underline.
    double epaisseurTrait = 0;      ///< Of the underline and the strike-through.
    double hauteurBarre = 0;        ///< Of the strike-through above the baseline; none unless positive.
    float hauteurNonSurlignee = 0;  ///< What the highlight leaves out at the bottom.
    /// How far its right edge stands past what its line shows: the blanks that end the line, also those before its
    /// paragraph mark or its break, which a page sized to its content leaves out.
    float largeurBlancsFin = 0;

    CCouleur couleurTexte = kCouleurAutomatique;
    CCouleur couleurSoulignement = kCouleurAutomatique;  ///< Automatic: that of the text.
    CCouleur couleurSurlignage = kCouleurAutomatique;    ///< Automatic: none.
    CCouleur couleurMarques;
    STBrossesTrame trame;
    ESoulignement soulignement = ESoulignement::Aucun;
    EPositionVerticale positionVerticale = EPositionVerticale::Normale;

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Paragraphe; }
    ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours) override {
        return commande.nVisiteParagraphe(*this);
    }
    std::unique_ptr<CBoite> pclClone() const override { return std::make_unique<CBoiteParagraphe>(*this); }
    size_t vnGetNombreSegments() const override { return segments.size(); }
    CSegmentLigne* vpclGetSegment(size_t indice) override { return &segments[indice]; }
    uint32_t vnGetPosition() const override;
    /// Without `avecMarques`, no mark or break that ends the line is passed, whichever it is: a point beyond the end of
    /// a line puts the caret before its page, column or section break as before its paragraph mark.
    uint32_t vnGetPositionDepuisX(double x, bool avecMarques) const override;
    /// Without `avecFin`, a mark that ends the paragraph is not counted.
    uint32_t vnGetNombreCaracteres(bool avecFin) const override;
    CRectF vGetRectangleCouvert() const override { return GetRectangleAvecMarque(); }

    /// The offset from its left edge of the place before a character; 0 for an index past its end.
    double dGetXDepuisPosition(uint32_t indice) const;
    /// Its rectangle, widened by a mark that ends the paragraph.
    CRectF GetRectangleAvecMarque() const;

    void RecalculeLargeur();
    /// Appends a segment of one position, and leaves the width as it is. Without a painter it has no glyph.
    CSegmentLigne& AjouteMarque(EGenreSegment genre, Ref<IPolice> police, IPeintre* peintre);
};

}  // namespace zo
