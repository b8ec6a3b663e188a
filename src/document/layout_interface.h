// document/layout_interface.h: the layout engine, as the host and the document see it.
#pragma once

#include <cstdint>
#include <optional>

#include "abi/constant_slots.h"
#include "abi/geometry.h"
#include "document/stories/caret.h"
#include "document/story.h"
#include "document/visitors/position_records.h"

namespace zo {

class CCollecteurObjetsSuperposes;
class IContexteDessin;
class IResultatTestPosition;
class ITache;
enum class EGenrePage : uint8_t;
enum class EModeSelection : uint32_t;

enum class EModeVue : uint32_t { Page = 0, AjusteALaVue = 1, Brouillon = 2 };
enum class EModeParcours : uint32_t { Dessin = 0, Document = 1, DocumentInverse = 2, Pointage = 3 };

/// Where something is shown.
struct STPageSituee {
    uint32_t position = kSansPosition;  ///< In the body.
    int32_t indice = -1;
    EGenrePage variante{};
};

/// Lengths are in pixels at 96 dots an inch.
class IMoteurMiseEnPage : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 16; }                          // 2
    virtual void vMetEnPageTout() = 0;                                         // 3
    virtual void vDessine(IContexteDessin& contexte, EModeParcours mode) = 0;  // 4
    virtual bool vGetMarquesVisibles() const = 0;                              // 5
    virtual void vSetMarquesVisibles(bool bVisibles) = 0;                      // 6
    virtual void vMetEnPageToutEtAttend() = 0;                                 // 7
    virtual void vSetCouleurSelection(uint32_t couleur) = 0;                   // 8
    virtual uint32_t vGetCouleurSelection() const = 0;                         // 9
    ZO_CONSTANTES(10, 1, 0)
    ZO_CONSTANTES(11, 1, 1)
    virtual void vRafraichitToutSurimpression() = 0;  // 12
    /// Runs a job once the layout has reached a position.
    virtual void vExecuteTravail(uint32_t position, ITache& travail) = 0;  // 13
    /// Names the pages that are in view, which are served first.
    virtual void vGetPlageEntrePositions(int32_t premiere, int32_t derniere) = 0;  // 14
    virtual void vSetModeVue(EModeVue mode) = 0;                                   // 15
    virtual EModeVue vGetModeVue() const = 0;                                      // 16
    virtual void vSetTailleVue(uint32_t largeur, uint32_t hauteur) = 0;            // 17
    ZO_CONSTANTES(18, 1, 0)
    /// Not to be called under the document's lock.
    virtual void vAttendFinTravaux() = 0;  // 19
    ZO_CONSTANTES(20, 1, 0)
    virtual bool vGetSignetsVisibles() const = 0;          // 21
    virtual void vSetSignetsVisibles(bool bVisibles) = 0;  // 22
    virtual Ref<IResultatTestPosition> vCreeTravailTestPosition(int32_t page, CPointF point,
                                                                uint32_t drapeaux) = 0;  // 23
    virtual uint32_t vGetCouleurMarques() const = 0;                                     // 24
    virtual void vSetCouleurMarques(uint32_t couleur) = 0;                               // 25
    virtual void vSetDrapeauCurseur(bool bVisible) = 0;                                  // 26
    virtual void vDessinePage(IContexteDessin& contexte, int32_t page) = 0;              // 27
    /// Makes the caret blink: it fades out and back in 21 ticks of the host's timer.
    virtual void vClignote(int32_t tic) = 0;

protected:
    ~IMoteurMiseEnPage() = default;
};

/// What only the document asks of the engine. The engine learns of the rest from the notification centre.
class IPagesDocument : public IObjetRefCompte {
public:
    virtual IMoteurMiseEnPage* piGetMoteur() = 0;
    virtual void vRafraichitToutSurimpression() = 0;
    /// Has the marks of a span drawn again.
    virtual void RafraichitSurimpression(IDocument& histoire, STEtendue etendue) = 0;
    virtual EModeVue vGetModeVue() const = 0;
    /// In micrometres.
    virtual CXSize GetTailleVue() const = 0;

    /// The document is being destroyed: stops the worker and forgets the document. The host may still hold the engine.
    virtual void Detache() = 0;
    /// While suspended, the worker takes no work.
    virtual void SetSuspendu(bool bSuspendu) = 0;
    /// Has the worker update the fields of these classes once the pages are known.
    virtual void DemandeMiseAJourChamps(uint32_t classes) = 0;

    virtual uint32_t nGetNombrePages() const = 0;
    /// The printed number; nothing when there is no such page.
    virtual std::optional<uint32_t> NumeroDePage(uint32_t indice) const = 0;
    /// The page that shows a position of the body.
    virtual std::optional<STPageSituee> PageDePosition(uint32_t position) const = 0;
    /// The first page that shows a header or footer, with its first position; or the place of a text box.
    virtual std::optional<STPageSituee> PageDeHistoire(IDocument& histoire) const = 0;
    /// The word or the paragraph at a position.
    virtual std::optional<STEtendue> EtendueAuPoint(CSuiviSelection& selection, uint32_t position,
                                                    EModeSelection mode) const = 0;
    // Where a move of the caret leads; see document/layout/caret/caret_targets.h.
    virtual std::optional<uint32_t> nPositionUnite(IDocument& histoire, STDepartCurseur depart, EUniteCurseur unite,
                                                   bool bInclusif) const = 0;
    virtual std::optional<uint32_t> nPositionLigne(CSuiviSelection& selection, STDepartCurseur depart, int32_t lignes,
                                                   bool bEtend) const = 0;
    /// Shows the collector the floating objects of a story, page by page and from back to front, by their positions. It
    /// never waits for the layout.
    virtual void CollecteObjetsFlottants(IDocument& /*histoire*/, CCollecteurObjetsSuperposes& /*collecteur*/) const {}
    /// The offsets, in micrometres, at which an absolute position shows the floating object at a position of a story
    /// where the pages show it; nothing when they do not show it. It never waits for the layout.
    virtual std::optional<CXPoint> DecalageAffiche(IDocument& /*histoire*/, uint32_t /*position*/) const {
        return std::nullopt;
    }

protected:
    ~IPagesDocument() = default;
};

}  // namespace zo
