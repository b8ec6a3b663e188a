// document/layout/flow/lines/line.h: the line being built. It makes no box of its text until it is closed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "document/layout/flow/lines/line_metrics.h"
#include "document/layout/flow/lines/run_look.h"
#include "document/layout/flow/lines/tab_stops.h"
#include "document/layout/text/font_cache.h"

namespace zo {

class CBoiteConteneur;

enum class ENatureElement : uint8_t {
    Segment,
    Libelle,
    Objet,  ///< A drawing that stands in the line.
    Signet,
    ObjetAncre,  ///< Already in its place; it belongs to the line only to share its page.
};

struct STElementLigne {
    ENatureElement nature = ENatureElement::Segment;
    uint32_t position = 0;
    double largeur = 0;
    CPoliceMesure* police = nullptr;      ///< Of a segment or a label.
    const STAspectRun* aspect = nullptr;  ///< Of a segment. Neighbours with the same one share a box.
    CSegmentLigne segment = {};
    std::u16string_view texte = {};      ///< Of a word that the document holds.
    std::unique_ptr<CBoite> boite = {};  ///< Of all but a segment.
    double x = 0;
    bool bApresObstacle = false;

    bool bEst(EGenreSegment genre) const { return nature == ENatureElement::Segment && segment.genre == genre; }
    /// A word, a drawing or a label: what alignment looks at.
    bool bVisible() const;
    /// All but a bookmark's mark, an anchor and the end of a link or a field: what gives a line content.
    bool bContenu() const;
};

class CLigneEnCours {
public:
    /// Empties it.
    void Commence(double x, uint32_t position);
    /// Moves the start of a line that has no content yet.
    void Deplace(double x);

    double dGetX() const { return m_dX; }
    double dGetDebut() const { return m_dDebut; }
    uint32_t nGetPosition() const { return m_nPosition; }
    size_t nGetNombreElements() const { return m_elements.size(); }
    /// Where the line's next tab looks among the paragraph's own stops.
    size_t nGetTaquetSuivant() const { return m_nTaquetSuivant; }
    /// Bookmarks and floating objects are none.
    bool bAContenu() const { return m_bAContenu; }
    /// That of its last text, or null.
    CPoliceMesure* pclGetPolice() const { return m_pPolice; }
    /// Null unless it ends with a segment.
    const STAspectRun* pclGetDernierAspect() const { return m_elements.empty() ? nullptr : m_elements.back().aspect; }
    /// All zeros while it is empty.
    STMetriquesLigne MetriquesLigne() const;
    /// Whether it shows drawings and no word.
    bool bQueDesObjets() const;

    void Ajoute(STElementLigne element);
    /// Goes on from `x`, beyond a floating object.
    void PasseObstacle(double x);

    // Tabs. One that aligns the text after it has no width until it is resolved. `droite` is the right of the column.

    void AjouteTabulation(STElementLigne element, const STTaquet& taquet, double droite);
    /// The label ends with a tab of its own, which took `taquet`.
    void CompteTabulation(const STTaquet& taquet) { m_nTaquetSuivant = taquet.suivant; }
    /// Aligns what follows on a decimal stop without any tab, as a cell does.
    void AligneSurTaquet(const STTaquet& taquet) { m_tabulation = {m_elements.size(), taquet, false}; }
    void ResoutTabulation(double droite);
    /// Narrows the last tab by `exces`, when that is enough and only one word follows it. The width of a tab to a
    /// default stop is known as the text after it comes, so that text goes to the next line rather than narrow it; only
    /// `bTaquetDefaut`, for the first character of a word that nothing else can take there, narrows it too.
    bool bResserreTabulation(double exces, bool bTaquetDefaut = false);

    /// How many elements lead it without giving it content, when one of them is a floating object and content follows;
    /// else 0.
    size_t nAncresEnTete() const;
    uint32_t nGetPositionElement(size_t rang) const { return m_elements[rang].position; }
    /// How many elements stay when it is broken at its last opportunity; 0 when it has none.
    size_t nDerniereCoupure() const;
    /// Takes out the elements from that rank on.
    std::vector<STElementLigne> Coupe(size_t rang);

    /// The right edge of what it shows.
    double dGetBordDroit() const;
    /// Aligns what follows the last floating object that it has passed.
    void AligneLigne(EAlignementParagraphe alignement, double limite);
    /// Hands its boxes to a container, with `haut` pixels between `y` and the baseline.
    void Depose(CBoiteConteneur& corps, double y, double haut, const STMetriquesLigne& metriques,
                uint32_t debutParagraphe);

private:
    struct STTabulationOuverte {
        size_t suite;  ///< The rank of what follows it.
        STTaquet taquet;
        bool bAvecElement;
    };

    void DecaleLigne(size_t premier, double ecart);
    void ElargitTabulation(double ecart);
    void JustifieLigne(double reste);
    double dLargeurEntiere(size_t premier) const;
    size_t nFinDuVisible() const;
    CBoiteParagraphe& DeposeRun(CBoiteConteneur& corps, size_t premier, size_t fin);

    std::vector<STElementLigne> m_elements;
    std::optional<STTabulationOuverte> m_tabulation;
    /// The rank of the first of what a centre, right or decimal stop has last aligned on itself.
    std::optional<size_t> m_aligneAuTaquet;
    double m_dX = 0;
    double m_dDebut = 0;
    uint32_t m_nPosition = 0;
    size_t m_nTaquetSuivant = 0;
    size_t m_nDebutTroncon = 0;
    CPoliceMesure* m_pPolice = nullptr;
    bool m_bAContenu = false;
};

/// Gives a tab its width, and the character that fills it.
void DimensionneTabulation(CSegmentLigne& segment, CPoliceMesure& police, EPointille pointille, double largeur);

}  // namespace zo
