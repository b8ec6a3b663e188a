// document/layout/boxes/page_box.h: a laid-out page: its header, body and footer, and the overlays shown with them.
#pragma once

#include <array>
#include <optional>

#include "document/layout/boxes/container_box.h"
#include "document/layout/boxes/overlay_item.h"

namespace zo {

inline constexpr std::array kZonesPage{EZonePage::Entete, EZonePage::Corps, EZonePage::Pied};

/// What a page takes from its section.
struct STFormatPage {
    CSizeF taille;
    uint32_t orientation = 0;
    STMargesBoitePage marges;
    double distanceSupplementaire = 0;
    bool bPremiereDeSection = false;
    /// The number that the section starts again from on this page, 0 included; none when the count goes on.
    std::optional<uint32_t> numeroRedemarrage;

    bool operator==(const STFormatPage&) const = default;
};

using ListeSurimpressions = std::vector<std::unique_ptr<CElementSurimpression>>;

class CBoitePage final : public CBoite {
public:
    /// Its three parts start out as the whole area between the margins, and its range as empty at `debut`.
    CBoitePage(CRessourcesBoites& ressources, const STFormatPage& sonFormat, uint32_t indice, uint32_t sonNumero,
               uint32_t debut = 0);

    /// Its size is that of the rectangle, should the two come to differ.
    STFormatPage format;
    uint32_t numero;
    CCouleur couleur = kCouleurBlanche;  ///< Automatic is white.
    STInfosPage infos;
    /// Those of the stories that it shows there, as `IDocument::nGetIdentiteHistoire` gives them.
    std::optional<uint64_t> identiteEntete, identitePied;

    CBoiteConteneur entete, corps, pied;

    CBoiteConteneur& Partie(EZonePage zone);
    ListeSurimpressions& Surimpressions(EZonePage zone) { return m_surimpressions[static_cast<size_t>(zone)]; }

    uint32_t nGetIndice() const { return m_nIndice; }
    void SetIndice(uint32_t indice) { m_nIndice = indice; }
    EGenrePage nGetVariante() const;

    /// The positions of the main story that it shows.
    uint32_t vnGetPosition() const override { return m_nDebut + m_nDecalage; }
    uint32_t nGetFinPlage() const { return m_nFin + m_nDecalage; }
    void SetFinPlage(uint32_t fin) { m_nFin = fin - m_nDecalage; }
    /// Moves its range and every box of the main story on it, in constant time: for an edit before the page.
    void Decale(int32_t ecart) { m_nDecalage += static_cast<uint32_t>(ecart); }
    /// The sum of those moves, modulo 2^32.
    uint32_t nGetDecalage() const { return m_nDecalage; }

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Page; }
    ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours mode) override;
    /// The overlays behind the text, the header, the footer, the body, then the other overlays.
    ESuiteVisite VisiteContenu(ICommandeMiseEnPage& commande, EModeParcours mode);

    void vInvalide() const override { vInvalideRectangle({}); }
    void vInvalideRectangle(CRectF partie) const override { Ressources().Redessine(m_nIndice, partie); }

    /// Its list labels in document order, found anew.
    std::vector<CBoiteLibelleNumerotation*> ptabGetLibelles();

private:
    bool bVisiteSurimpressions(bool derriere, ICommandeMiseEnPage& commande, EModeParcours mode);

    std::atomic<uint32_t> m_nIndice;
    uint32_t m_nDebut, m_nFin;
    std::atomic<uint32_t> m_nDecalage{0};
    std::array<ListeSurimpressions, kZonesPage.size()> m_surimpressions;
};

}  // namespace zo
