// abi/diagram/editor.h: the controller behind the host's diagram control, and the factory that makes one.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "abi/diagram/clipboard.h"
#include "abi/diagram/diagram_model.h"
#include "abi/diagram/input.h"

namespace zo {

class CDiagCollectionBibliotheque;
class IEcouteurEditeurDiagramme;

/// Takes over a drag that leaves the view.
class IRappelGlisserExterieur {
public:
    /// Where the drag began, and the positions of the dragged elements in the diagram, from 0.
    virtual void vGlisse(CXPoint depart, std::span<const uint32_t> positions) = 0;  // 0

protected:
    ~IRappelGlisserExterieur() = default;
};

/// Whole coordinates are pixels of the control's client area, real ones are diagram units. It serves one thread.
class IEditeurDiagramme : public IObjetRefCompte {
public:
    virtual bool vbActif() const { return true; }   // 2
    virtual void vSetTailleVue(CXSize taille) = 0;  // 3
    virtual void vDessine(IPeintre& peintre) = 0;   // 4
    /// Not counted: a control that goes away first passes null.
    virtual void vSetEcouteur(IEcouteurEditeurDiagramme* ecouteur) = 0;       // 5
    virtual void vDefinitCurseur(CXPoint point) = 0;                          // 6
    virtual void BoutonEnfonce(const STEvenementSouris& evenement) = 0;       // 7
    virtual void vDeplacementSouris(const STEvenementSouris& evenement) = 0;  // 8
    virtual void vBoutonRelache(const STEvenementSouris& evenement) = 0;      // 9
    virtual void vDoubleClic(CXPoint point) = 0;                              // 10
    virtual void vMolette(const STEvenementMolette& evenement) = 0;           // 11
    virtual void vDefilement(const STEvenementDefilement& evenement) = 0;     // 12
    virtual bool vbToucheEnfoncee(uint32_t touche) = 0;                       // 13
    virtual bool vbToucheRelachee(uint32_t touche) = 0;                       // 14
    /// What changes between these two is one undo step. They nest.
    virtual void vDebutModification() = 0;  // 15
    virtual void vFinModification() = 0;    // 16
    /// The links of what is deleted go too, or else lose their hold.
    virtual void vSupprimeSelection(bool bAvecLiens) = 0;           // 17
    virtual bool vbAnnule() = 0;                                    // 18
    virtual bool vbRefait() = 0;                                    // 19
    virtual bool vbCoupe(IPressePapierEcriture& pressePapier) = 0;  // 20
    virtual bool vbCopie(IPressePapierEcriture& pressePapier) = 0;  // 21
    virtual void vColle(IPressePapierLecture& pressePapier) = 0;    // 22
    virtual void vEditeTexteSelection(IPeintre& mesureur) = 0;      // 23
    /// Scrolls when nothing is selected, or nothing may change.
    virtual void vDeplaceSelection(double dx, double dy) = 0;  // 24
    virtual void vSelectionneTout() = 0;                       // 25
    virtual void vDupliqueSelection() = 0;                     // 26
    virtual Ref<IElementVM> piGetDiagramme() = 0;              // 27
    virtual Ref<IElementVM> piGetSelection() = 0;              // 28
    virtual Ref<IElementVM> piGetBibliotheques() = 0;          // 29
    /// The diagram, then the selection: as positions in that diagram, or as whole elements.
    virtual bool vbEcritAvecSelection(CFluxMemoire& flux, bool bParReference) = 0;  // 30
    /// Whole elements are read past: read back, they are copies that the diagram does not hold, and none is selected.
    virtual bool vbLitAvecSelection(CFluxMemoire& flux, bool bParReference) = 0;             // 31
    virtual bool vbChargeFichier(const char16_t* chemin, IVMHote* vm, CXError& erreur) = 0;  // 32
    virtual void vNouveauDiagramme() = 0;                                                    // 33
    /// False when the object is no diagram.
    virtual bool vbChargeDepuisDiagramme(IElementVM& objet, IVMHote* vm) = 0;                           // 34
    virtual void ChargeBibliothequesIntegrees(IVMHote* vm) = 0;                                         // 35
    virtual bool vbSauveBibliotheques(std::vector<CFluxMemoire>& flux) = 0;                             // 36
    virtual void vSetDPI(int32_t resolution) = 0;                                                       // 37
    virtual void vInsereImage(std::span<const uint8_t> octets, CPointF position) = 0;                   // 38
    virtual void vChargeDepuisOctets(std::span<const uint8_t> octets, std::u16string_view chemin) = 0;  // 39
    virtual bool vbEntreeGlisserModele(const STGlisserModele& modele) = 0;                              // 40
    virtual bool vbGlisserModele(const STEvenementSouris& evenement) = 0;                               // 41
    virtual bool vbDeposeModele() = 0;                                                                  // 42
    virtual void vSortieGlisserModele() = 0;                                                            // 43
    /// In percent. What lies under `point` stays there.
    virtual void vZoomAutourPoint(double zoom, CXPoint point) = 0;                  // 44
    virtual double vdGetZoom() const = 0;                                           // 45
    virtual CRectF vGetRectangleVisible() const = 0;                                // 46
    virtual void vSetGrilleVisible(bool bVisible) = 0;                              // 47
    virtual bool vbGetGrilleVisible() const = 0;                                    // 48
    virtual STInfoDefilement vGetInfoDefilement(EBarreDefilement barre) const = 0;  // 49
    virtual bool vbPeutAnnuler() const = 0;                                         // 50
    virtual bool vbPeutRefaire() const = 0;                                         // 51
    virtual bool vbEstModifie() const = 0;                                          // 52
    virtual bool vbDiagrammeLectureSeule() const = 0;                               // 53
    virtual bool vbLitDiagramme(CFluxMemoire& flux, CXError& erreur) = 0;           // 54
    /// Has the listener convert a point that the language gives.
    virtual void vSignaleHote(CXPoint& point) = 0;                   // 55
    virtual void vRedimensionneSelection(double dw, double dh) = 0;  // 56
    virtual double vdGetGrille() const = 0;                          // 57
    /// Links each selected shape to its neighbour in that direction, or to a new copy of itself.
    virtual void vDupliqueEtRelie(double dx, double dy) = 0;                                                       // 58
    virtual void vArmeCopieStyle() = 0;                                                                            // 59
    virtual void vSetPagesVisibles(bool bVisibles) = 0;                                                            // 60
    virtual bool vbGetPagesVisibles() const = 0;                                                                   // 61
    virtual Ref<IElementVM> piGetMiseEnPage() = 0;                                                                 // 62
    virtual void vSetGrilleDiagonale(bool bDiagonale) = 0;                                                         // 63
    virtual void vPivoteSelection() = 0;                                                                           // 64
    virtual void vMenuContextuel(CXPoint point) = 0;                                                               // 65
    virtual void vColleAuPoint(IPressePapierLecture& pressePapier, CXPoint point) = 0;                             // 66
    virtual void vZoomAjuste() = 0;                                                                                // 67
    virtual bool vbGlisserVersExterieur(const STEvenementSouris& evenement, IRappelGlisserExterieur& rappel) = 0;  // 68
    /// Counts from 0; nothing out of range.
    virtual Ref<IElementVM> piGetElement(int32_t position) = 0;  // 69
    virtual void vReinitialiseDefilement() = 0;                  // 70
    virtual void vFinDeplacementClavier() = 0;                   // 71
    /// An origin that is not `bFixee` gives way to the centring of the page when the view is resized.
    virtual void vSetOrigineDefilement(CPointF origine, bool bFixee) = 0;      // 72
    virtual CPointF vGetOrigineDefilement() const = 0;                         // 73
    virtual void vSupprimePointDePassageSurvole() = 0;                         // 74
    virtual void vSupprimePointsDePassage() = 0;                               // 75
    virtual CDiagCollectionBibliotheque* pclGetCollectionBibliotheques() = 0;  // 76

protected:
    ~IEditeurDiagramme() = default;
};

class IFabriqueEditeurDiagramme : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    virtual Ref<IEditeurDiagramme> piCreeEditeur() = 0;  // 3
    /// One without an editor, to be loaded and printed.
    virtual Ref<IModeleDiagramme> piCreeDiagramme() = 0;  // 4

protected:
    ~IFabriqueEditeurDiagramme() = default;
};

}  // namespace zo
