// diagram/editor/editing.h: the operations that the host binds to its menus and keys.
#pragma once

#include <span>

#include "diagram/model/selection.h"

namespace zo {

class CDiagImage;
class CEditeurDiagramme;

/// Also keeps what the next elements will look like. `IEditeurDiagramme` and `IEditeurModele` give the contracts.
class CEditionDiagramme {
public:
    explicit CEditionDiagramme(CEditeurDiagramme& editeur);
    ~CEditionDiagramme();

    // On the selection.

    void SelectionneTout();
    void SupprimeSelection(bool bAvecLiens);
    /// Deletes those of `elements` that permit it, unless the host refuses.
    void Supprime(const ListeElements& elements, bool bAvecLiens);
    void DupliqueSelection();
    void DupliqueEtRelie(CPointF direction);
    void DeplaceSelection(double dx, double dy);
    void RedimensionneSelection(double dw, double dh);
    void PivoteSelection();
    void SupprimePointDePassageSurvole();
    void SupprimePointsDePassage();

    // New elements.

    bool bInsereElement(Ref<CDiagForme> element, bool bIndicateurHote);
    void InsereImage(std::span<const uint8_t> octets, CPointF position);
    /// The picture that `octets` hold; null, once the host has heard why, when they cannot be decoded.
    Ref<CDiagImage> pclDecodeImage(std::span<const uint8_t> octets);
    /// Inserts a decoded picture with its top-left corner at `position`, no wider than most of the view.
    void InsereImage(Ref<CDiagImage> image, CPointF position);
    /// Inserts elements that are in no diagram: with their top-left corner at `position`, or else at the first free
    /// place from where they are.
    void InsereCopies(ListeElements copies, std::optional<CPointF> position);
    void PlaceElementAjoute(CDiagForme& element);
    /// How far to go from `position`, two grid steps at a time down and right, until no element has its corner there.
    CPointF DecalageVersPlaceLibre(CPointF position) const;

    // What they look like.

    void MemoriseStyle(const CDiagForme& element);
    /// Only an element that nobody has styled takes it.
    void AppliqueStyleMemorise(CDiagForme& element) const;
    void SetModeleLien(CDiagForme& lien);
    /// The link that was last added, or else one of the libraries'; null when there is none.
    CDiagLien* pclGetModeleLien();
    /// A copy of it, free, without passage points and not placed yet.
    Ref<CDiagLien> pclCreeLienDepuisModele();

private:
    CDiagLien* pclLienSelectionne() const;
    bool bSelectionModifiable() const;
    void ModifieLien(CDiagLien& lien, std::function<void(CDiagLien&)> changement);
    void DupliqueEtRelie(CDiagForme& element, CPointF direction);
    /// Before the selected elements are copied: what has been typed into one of them becomes a step of its own, which
    /// the copies come after.
    void ConsigneSaisieSelection();
    void RelieSelection(CDiagLien& lien);

    CEditeurDiagramme& m_editeur;
    Ref<CDiagForme> m_prototype;
    Ref<CDiagLien> m_modeleLien;
};

}  // namespace zo
