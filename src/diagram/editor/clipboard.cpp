// diagram/editor/clipboard.cpp: the clipboard's four formats, and where what is pasted lands.
#include "diagram/editor/clipboard.h"

#include <cstring>

#include "abi/painting/painter.h"
#include "diagram/editor/editor.h"
#include "diagram/shapes/image.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"
#include "diagram/text/text_rectangles.h"
#include "module/boundary.h"
#include "platform/code_pages.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

constexpr size_t kLongueurTexteMax = 10000;
constexpr CSizeF kTailleTexteFormate{100, 100};

ListeElements ElementsCopiables(const CEditeurDiagramme& editeur) {
    return editeur.Selection().RecupereElementsAutorises(EAction::Copier, EDescendance::SansEnfants);
}

class CCollage final : private IRecepteurPressePapier {
public:
    CCollage(CEditeurDiagramme& editeur, IPressePapierLecture& pressePapier, std::optional<CXPoint> point)
        : m_editeur(editeur), m_pressePapier(pressePapier), m_point(point) {}

    void ColleTexte() {
        const bool bFormate = m_pressePapier.vbFormatDisponible(EFormatPressePapier::TexteFormate);
        if (!bLitPressePapier(bFormate ? EFormatPressePapier::TexteFormate : EFormatPressePapier::Texte)) return;
        const size_t longueur = m_flux.nGetTaille() / sizeof(char16_t);
        if (longueur < 1 || longueur > kLongueurTexteMax) return;
        std::u16string texte(longueur, 0);
        std::memcpy(texte.data(), m_flux.GetOctets().data(), longueur * sizeof(char16_t));
        // A text ends at its first NUL, as a save, a copy or the snapshot of an undo step would end it.
        texte.resize(std::min(texte.find(u'\0'), texte.size()));
        if (texte.empty()) return;

        const auto forme = Cree<CDiagRectangle>();
        CSizeF taille = kTailleTexteFormate;
        if (bFormate) {
            forme->Texte().SetTexte(sVersUTF8(texte), {});
        } else {
            const Ref<IPeintre> mesureur = m_pressePapier.vpiGetMesureur();
            if (!mesureur) return;
            forme->SetRectangle(m_editeur.vGetRectangleVisible());  // The lines break at the width of the view.
            const CRectF mesure = GetRectangleTexteAvecMarge(*forme, *mesureur, texte);
            taille = {mesure.largeur, mesure.hauteur};
            forme->Texte().SetTexteBrut(texte, taille);
        }
        // As for any step that is not the drag's: the free place is found among the boxes that the drag found.
        m_editeur.AbandonneGlisser();
        const CPointF position = PointDeCollage();
        forme->SetRectangle({position.x, position.y, taille.largeur, taille.hauteur});
        m_editeur.bInsereElement(forme, true);
    }

    void ColleImage() {
        if (!bLitPressePapier(EFormatPressePapier::Image)) return;
        // Decoded first: a picture that cannot be, which the host hears of, changes nothing, the drag included.
        const Ref<CDiagImage> image = m_editeur.Edition().pclDecodeImage(m_flux.GetOctets());
        if (!image) return;
        m_editeur.AbandonneGlisser();  // As for a text.
        m_editeur.Edition().InsereImage(image, PointDeCollage());
    }

    void ColleSelection() {
        CDiagSelection copies;
        if (!bLitPressePapier(EFormatPressePapier::Selection) ||
            !copies.bLitSelection(m_flux, EFormeSelection::Elements, m_editeur.Diagramme().Racine(), nullptr) ||
            copies.bVide())
            return;
        m_editeur.AbandonneGlisser();  // As for a duplicate.
        std::optional<CPointF> position;
        if (m_point) position = m_editeur.ConvertitEcranVersDiagramme(*m_point);
        m_editeur.Edition().InsereCopies(copies.Elements(), position);
    }

private:
    /// Called back by the host, which nothing may be thrown through: a failure waits until the clipboard is closed.
    void vRecoit(std::span<const uint8_t> octets) override {
        m_reception([&] { m_flux = CFluxMemoire(octets); });
    }

    bool bLitPressePapier(EFormatPressePapier format) {
        if (!m_pressePapier.vbOuvre()) return false;
        m_pressePapier.vGetDonnees(format, *this);
        m_pressePapier.vFerme();
        m_reception.Termine();
        return true;
    }

    /// Just under the pointer when that is in the view, else at the first free place from the view's corner.
    CPointF PointDeCollage() const {
        const CVueDiagramme& vue = m_editeur.Vue();
        const double pas = m_editeur.Diagramme().dGetPasGrille();
        const CXPoint point = m_point ? *m_point : m_pressePapier.vGetPositionSouris();
        if (point.x >= 0 && point.y >= 0 && point.x <= vue.GetTaille().largeur && point.y <= vue.GetTaille().hauteur) {
            const CPointF pointe = vue.ConvertitEcranVersDiagramme(point);
            return {pointe.x - pas, pointe.y - pas};
        }
        const CPointF depart{vue.GetOrigine().x + 2 * pas, vue.GetOrigine().y + 2 * pas};
        const CPointF decalage = m_editeur.Edition().DecalageVersPlaceLibre(depart);
        return {depart.x + decalage.x, depart.y + decalage.y};
    }

    CEditeurDiagramme& m_editeur;
    IPressePapierLecture& m_pressePapier;
    const std::optional<CXPoint> m_point;
    CFluxMemoire m_flux;
    CEchecDiffere m_reception;
};

}  // namespace

bool bCopieVersPressePapier(CEditeurDiagramme& editeur, IPressePapierEcriture& pressePapier) {
    // As for a duplicate: what a drag holds would go with its passing state, a place or the link that it is drawing,
    // which is the selection until then and goes with the drag. A drag that nothing is copied from goes on, as it
    // does when the clipboard does not open: the clipboard is opened first.
    if (ElementsCopiables(editeur).empty() || !pressePapier.vbOuvre()) return false;
    const CEnSortie ferme([&] { pressePapier.vFerme(); });
    editeur.AbandonneGlisser();
    CDiagSelection copiables;
    copiables.CopieSelection(ElementsCopiables(editeur));
    if (copiables.bVide()) return false;
    CFluxMemoire flux;
    if (!copiables.bEcritSelection(flux, EFormeSelection::Elements, editeur.Diagramme().Racine())) return false;
    pressePapier.vSetDonnees(EFormatPressePapier::Selection, flux.GetOctets());
    return true;
}

bool bCoupeVersPressePapier(CEditeurDiagramme& editeur, IPressePapierEcriture& pressePapier) {
    if (editeur.bLectureSeule() || !bCopieVersPressePapier(editeur, pressePapier)) return false;
    // Only what went onto the clipboard: a selected element that may not be copied would be lost.
    editeur.Edition().Supprime(ElementsCopiables(editeur), false);
    return true;
}

void CollePressePapier(CEditeurDiagramme& editeur, IPressePapierLecture& pressePapier, std::optional<CXPoint> point) {
    using enum EFormatPressePapier;
    if (editeur.bLectureSeule()) return;
    CCollage collage(editeur, pressePapier, point);
    if (pressePapier.vbFormatDisponible(Texte) || pressePapier.vbFormatDisponible(TexteFormate))
        collage.ColleTexte();
    else if (pressePapier.vbFormatDisponible(Image))
        collage.ColleImage();
    else if (pressePapier.vbFormatDisponible(Selection))
        collage.ColleSelection();
}

}  // namespace zo
