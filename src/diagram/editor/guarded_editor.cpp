// diagram/editor/guarded_editor.cpp: every operation of the diagram editor and of the diagram, behind the boundary's
// guard.
#include "diagram/editor/guarded_editor.h"

#include "diagram/editor/editor.h"
#include "module/guard.h"

namespace zo {
namespace {

#define ZO_EDITEUR(...) ZO_GARDE(*m_cible, IEditeurDiagramme, __VA_ARGS__)

class CEditeurDiagrammeGarde final : public TGarde<IEditeurDiagramme, CEditeurDiagramme> {
public:
    using TGarde::TGarde;

    ZO_EDITEUR(bool, vbActif, (), (), const)
    ZO_EDITEUR(void, vSetTailleVue, (CXSize taille), (taille))
    ZO_EDITEUR(void, vDessine, (IPeintre & peintre), (peintre))
    ZO_EDITEUR(void, vSetEcouteur, (IEcouteurEditeurDiagramme * ecouteur), (ecouteur))
    ZO_EDITEUR(void, vDefinitCurseur, (CXPoint point), (point))
    ZO_EDITEUR(void, BoutonEnfonce, (const STEvenementSouris& evenement), (evenement))
    ZO_EDITEUR(void, vDeplacementSouris, (const STEvenementSouris& evenement), (evenement))
    ZO_EDITEUR(void, vBoutonRelache, (const STEvenementSouris& evenement), (evenement))
    ZO_EDITEUR(void, vDoubleClic, (CXPoint point), (point))
    ZO_EDITEUR(void, vMolette, (const STEvenementMolette& evenement), (evenement))
    ZO_EDITEUR(void, vDefilement, (const STEvenementDefilement& evenement), (evenement))
    ZO_EDITEUR(bool, vbToucheEnfoncee, (uint32_t touche), (touche))
    ZO_EDITEUR(bool, vbToucheRelachee, (uint32_t touche), (touche))
    ZO_EDITEUR(void, vDebutModification, (), ())
    ZO_EDITEUR(void, vFinModification, (), ())
    ZO_EDITEUR(void, vSupprimeSelection, (bool bAvecLiens), (bAvecLiens))
    ZO_EDITEUR(bool, vbAnnule, (), ())
    ZO_EDITEUR(bool, vbRefait, (), ())
    ZO_EDITEUR(bool, vbCoupe, (IPressePapierEcriture & pressePapier), (pressePapier))
    ZO_EDITEUR(bool, vbCopie, (IPressePapierEcriture & pressePapier), (pressePapier))
    ZO_EDITEUR(void, vColle, (IPressePapierLecture & pressePapier), (pressePapier))
    ZO_EDITEUR(void, vEditeTexteSelection, (IPeintre & mesureur), (mesureur))
    ZO_EDITEUR(void, vDeplaceSelection, (double dx, double dy), (dx, dy))
    ZO_EDITEUR(void, vSelectionneTout, (), ())
    ZO_EDITEUR(void, vDupliqueSelection, (), ())
    ZO_EDITEUR(Ref<IElementVM>, piGetDiagramme, (), ())
    ZO_EDITEUR(Ref<IElementVM>, piGetSelection, (), ())
    ZO_EDITEUR(Ref<IElementVM>, piGetBibliotheques, (), ())
    ZO_EDITEUR(bool, vbEcritAvecSelection, (CFluxMemoire & flux, bool bParReference), (flux, bParReference))
    ZO_EDITEUR(bool, vbLitAvecSelection, (CFluxMemoire & flux, bool bParReference), (flux, bParReference))
    ZO_EDITEUR(bool, vbChargeFichier, (const char16_t* chemin, IVMHote* vm, CXError& erreur), (chemin, vm, erreur))
    ZO_EDITEUR(void, vNouveauDiagramme, (), ())
    ZO_EDITEUR(bool, vbChargeDepuisDiagramme, (IElementVM & objet, IVMHote* vm), (objet, vm))
    ZO_EDITEUR(void, ChargeBibliothequesIntegrees, (IVMHote * vm), (vm))
    ZO_EDITEUR(bool, vbSauveBibliotheques, (std::vector<CFluxMemoire> & flux), (flux))
    ZO_EDITEUR(void, vSetDPI, (int32_t resolution), (resolution))
    ZO_EDITEUR(void, vInsereImage, (std::span<const uint8_t> octets, CPointF position), (octets, position))
    ZO_EDITEUR(void, vChargeDepuisOctets, (std::span<const uint8_t> octets, std::u16string_view chemin),
               (octets, chemin))
    ZO_EDITEUR(bool, vbEntreeGlisserModele, (const STGlisserModele& modele), (modele))
    ZO_EDITEUR(bool, vbGlisserModele, (const STEvenementSouris& evenement), (evenement))
    ZO_EDITEUR(bool, vbDeposeModele, (), ())
    ZO_EDITEUR(void, vSortieGlisserModele, (), ())
    ZO_EDITEUR(void, vZoomAutourPoint, (double zoom, CXPoint point), (zoom, point))
    ZO_EDITEUR(double, vdGetZoom, (), (), const)
    ZO_EDITEUR(CRectF, vGetRectangleVisible, (), (), const)
    ZO_EDITEUR(void, vSetGrilleVisible, (bool bVisible), (bVisible))
    ZO_EDITEUR(bool, vbGetGrilleVisible, (), (), const)
    ZO_EDITEUR(STInfoDefilement, vGetInfoDefilement, (EBarreDefilement barre), (barre), const)
    ZO_EDITEUR(bool, vbPeutAnnuler, (), (), const)
    ZO_EDITEUR(bool, vbPeutRefaire, (), (), const)
    ZO_EDITEUR(bool, vbEstModifie, (), (), const)
    ZO_EDITEUR(bool, vbDiagrammeLectureSeule, (), (), const)
    ZO_EDITEUR(bool, vbLitDiagramme, (CFluxMemoire & flux, CXError& erreur), (flux, erreur))
    ZO_EDITEUR(void, vSignaleHote, (CXPoint & point), (point))
    ZO_EDITEUR(void, vRedimensionneSelection, (double dw, double dh), (dw, dh))
    ZO_EDITEUR(double, vdGetGrille, (), (), const)
    ZO_EDITEUR(void, vDupliqueEtRelie, (double dx, double dy), (dx, dy))
    ZO_EDITEUR(void, vArmeCopieStyle, (), ())
    ZO_EDITEUR(void, vSetPagesVisibles, (bool bVisibles), (bVisibles))
    ZO_EDITEUR(bool, vbGetPagesVisibles, (), (), const)
    ZO_EDITEUR(Ref<IElementVM>, piGetMiseEnPage, (), ())
    ZO_EDITEUR(void, vSetGrilleDiagonale, (bool bDiagonale), (bDiagonale))
    ZO_EDITEUR(void, vPivoteSelection, (), ())
    ZO_EDITEUR(void, vMenuContextuel, (CXPoint point), (point))
    ZO_EDITEUR(void, vColleAuPoint, (IPressePapierLecture & pressePapier, CXPoint point), (pressePapier, point))
    ZO_EDITEUR(void, vZoomAjuste, (), ())
    ZO_EDITEUR(bool, vbGlisserVersExterieur, (const STEvenementSouris& evenement, IRappelGlisserExterieur& rappel),
               (evenement, rappel))
    ZO_EDITEUR(Ref<IElementVM>, piGetElement, (int32_t position), (position))
    ZO_EDITEUR(void, vReinitialiseDefilement, (), ())
    ZO_EDITEUR(void, vFinDeplacementClavier, (), ())
    ZO_EDITEUR(void, vSetOrigineDefilement, (CPointF origine, bool bFixee), (origine, bFixee))
    ZO_EDITEUR(CPointF, vGetOrigineDefilement, (), (), const)
    ZO_EDITEUR(void, vSupprimePointDePassageSurvole, (), ())
    ZO_EDITEUR(void, vSupprimePointsDePassage, (), ())
    ZO_EDITEUR(CDiagCollectionBibliotheque*, pclGetCollectionBibliotheques, (), ())
};

#define ZO_DIAGRAMME(...) ZO_GARDE(*m_cible, IModeleDiagramme, __VA_ARGS__)
#define ZO_IMPRESSION(...) ZO_GARDE(static_cast<IImpressionDiagramme&>(*m_cible), IImpressionDiagramme, __VA_ARGS__)

/// Its printing face is itself, as the diagram's is.
class CDiagrammeGarde final : public CAvecInterfaces<TGarde<IModeleDiagramme, CDiagramme>, IImpressionDiagramme> {
public:
    using CAvecInterfaces::CAvecInterfaces;

    // What leads to the language object lends it, and needs no memory.
    Ref<IBaseVM> vpiGetBase() override { return m_cible->vpiGetBase(); }
    IElementVM* vpiElement() override { return m_cible->vpiElement(); }
    Ref<IImpressionDiagramme> piGetImpression() override { return Ref<IImpressionDiagramme>(this); }
    ZO_DIAGRAMME(bool, bLitDiagramme, (CFluxMemoire & flux, CXError& erreur), (flux, erreur))
    ZO_DIAGRAMME(bool, bChargeDiagramme, (const char16_t* chemin, IVMHote* vm, CXError& erreur), (chemin, vm, erreur))

    ZO_IMPRESSION(uint32_t, nGetNombrePagesImpression, (), ())
    ZO_IMPRESSION(void, ImprimePage, (IPeintre & peintre, int32_t page), (peintre, page))
    ZO_IMPRESSION(const char16_t*, pszGetChemin, (), (), const)
    ZO_IMPRESSION(bool, bPortrait, (), (), const)
    ZO_IMPRESSION(CXSize, GetTaillePage, (), (), const)
};

#undef ZO_IMPRESSION
#undef ZO_DIAGRAMME
#undef ZO_EDITEUR

}  // namespace

Ref<IEditeurDiagramme> pclGardeEditeurDiagramme(Ref<CEditeurDiagramme> editeur) {
    if (!editeur) return nullptr;
    return CreeOuRien<CEditeurDiagrammeGarde>(editeur.get());
}

Ref<IModeleDiagramme> pclGardeDiagramme(Ref<CDiagramme> diagramme) {
    if (!diagramme) return nullptr;
    return CreeOuRien<CDiagrammeGarde>(diagramme.get());
}

CEditeurDiagramme* pEditeurPropre(IObjetRefCompte* editeur) {
    return pObjetPropre<CEditeurDiagrammeGarde>(editeur);
}

}  // namespace zo
