// diagram/model/elements/element_record.cpp: the stored form that all elements share, and the copies that are made
// through it.
#include <algorithm>

#include "diagram/links/anchor_collection.h"
#include "diagram/links/link.h"
#include "diagram/model/archive.h"
#include "diagram/model/group.h"
#include "diagram/shapes/image.h"
#include "diagram/shapes/oval.h"
#include "diagram/shapes/path.h"
#include "diagram/shapes/polygon.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"

namespace zo {
namespace {

constexpr uint32_t kOpaciteMax = 100;

constexpr STVersionsBloc kVersionsElement{9};
constexpr uint32_t kMotFormeSimple = 101;

}  // namespace

Ref<CDiagForme> pclCreeElementParType(ETypeForme type) {
    switch (type) {
        case ETypeForme::Rectangle: return Cree<CDiagRectangle>();
        case ETypeForme::Polygone: return Cree<CDiagPolygone>();
        case ETypeForme::Lien: return Cree<CDiagLien>();
        case ETypeForme::Image: return Cree<CDiagImage>();
        case ETypeForme::Groupe: return Cree<CDiagGroupe>();
        case ETypeForme::Ovale: return Cree<CDiagOvale>();
        case ETypeForme::Chemin: return Cree<CDiagChemin>();
        default: return nullptr;
    }
}

Ref<CDiagForme> pclEchangeTypeElement(CArchiveDiagramme& archive, CDiagForme* element) {
    ETypeForme type = element ? element->vnGetType() : ETypeForme::Forme;
    archive.Echange(type);
    if (element) return Ref<CDiagForme>(element);
    Ref<CDiagForme> nouveau = pclCreeElementParType(type);
    archive.Flux().bExige(nouveau != nullptr);
    return nouveau;
}

bool CDiagForme::bSerialiseElement(CArchiveDiagramme& archive) {
    CBlocVersion bloc(archive, kVersionsElement);
    if (!bloc) return false;
    const uint32_t version = bloc.nVersion();

    CRectF boite = m_boite;
    archive.EchangeFini(boite.x, boite.y, boite.largeur, boite.hauteur);
    if (archive.bLit()) {
        // A place and a side that each a number holds may together end beyond every number: that axis is passed
        // over as a number that no element holds is.
        const CRectF lue = BoiteFinieOu(boite, m_boite);
        // So may a box together with the places of the groups that hold it: it is the new element's.
        StockeBoite(archive.bInstantane() || bPlaceFinie(lue) ? lue : m_boite);
        tailleAutomatique = false;
    }
    // After an undo, the redo of a picture must size the element as the first change did.
    archive.EchangeObjet(tailleAutomatique);

    STTrait& trait = m_bordure->trait;
    const double rotation = m_dRotation;
    // Kept as stored, beyond a whole turn or below none, as other writers leave it: a plain open and save gives it
    // back, and every use of the angle takes any that is finite.
    archive.EchangeFini(m_dRotation);
    // A turn that takes the corners of the box read beyond every number is the new element's, as such a box is.
    if (archive.bLit() && !archive.bInstantane() && !bPlaceFinie(m_boite)) m_dRotation = rotation;
    archive.Echange(m_nIndex, opacite, trait.couleur, m_fond->couleur, positionFixe, motReserve);
    // A percent, as the setters hold it: beyond, the halo would be drawn darker than any opacity gives.
    if (archive.bLit()) opacite = std::min(opacite, kOpaciteMax);
    if (version >= 2) archive.Echange(ombre);
    if (version >= 3) archive.Echange(sTexteLibre1, sTexteLibre2);
    if (version >= 4) archive.EchangeFiniAuMoins(trait.epaisseur, 0);  // A negative pen would draw the border inwards.
    if (version >= 5 && !m_texte->bSerialiseTexte(archive)) return false;
    if (version >= 6) SerialisePointsDAttache(archive);
    if (version >= 7) archive.Echange(sTexteLibre3);
    if (version >= 8) archive.Echange(trait.style);
    if (version >= 9) SerialisePermissions(archive);
    return bloc.bTermineBlocVersion();
}

void CDiagForme::SerialisePointsDAttache(CArchiveDiagramme& archive) {
    if (archive.bLit() || archive.bInstantane() || m_pointsDAttache)
        CreeCollectionPointsDAttache().bSerialise(archive);
    else
        archive.nEchangeCompte(0, 0);
}

void CDiagForme::SerialisePermissions(CArchiveDiagramme& archive) {
    uint32_t sansPermissions = bRestreint() ? 0 : 1;
    archive.Echange(sansPermissions);
    if (sansPermissions == 0)
        archive.Echange(pclCreePermissions().masque);
    else if (archive.bLit() && m_permissions)
        m_permissions->masque = CDiagActionAutorisee::kToutes;  // The language may hold the object.
}

bool CDiagForme::bSerialiseFormeSimple(CArchiveDiagramme& archive) {
    uint32_t mot = kMotFormeSimple;
    archive.Echange(mot);
    return CDiagForme::bSerialiseElement(archive);
}

void CDiagForme::CopieParSerialisation(const CDiagForme& source) {
    if (&source == this) return;
    CFluxMemoire flux;
    CArchiveDiagramme ecriture(flux, ESensArchive::Ecriture);
    const_cast<CDiagForme&>(source).bSerialiseElement(ecriture);  // Writing changes nothing.
    flux.Rembobine();

    const int32_t index = m_nIndex;
    CArchiveDiagramme lecture(flux, ESensArchive::Lecture);
    bSerialiseElement(lecture);
    if (m_pParent) m_nIndex = index;  // A child keeps its place in its group's drawing order.
    place = source.place;
}

void CDiagForme::PrendChamps(CDiagForme& source, bool bAjoutePoints) {
    if (source.bRestreint()) pclCreePermissions();
    CCollectionPointsDAttache& points = CreeCollectionPointsDAttache();
    if (bAjoutePoints)
        points.PrendPoints(source.CreeCollectionPointsDAttache());
    else
        points.Echange(source.CreeCollectionPointsDAttache());

    StockeBoite(source.m_boite);
    tailleAutomatique = source.tailleAutomatique;
    place = source.place;
    m_dRotation = source.m_dRotation;
    if (!m_pParent) m_nIndex = source.m_nIndex;
    opacite = source.opacite;
    ombre = source.ombre;
    positionFixe = source.positionFixe;
    motReserve = source.motReserve;
    m_bordure->trait = source.m_bordure->trait;
    m_fond->couleur = source.m_fond->couleur;
    sTexteLibre1.swap(source.sTexteLibre1);
    sTexteLibre2.swap(source.sTexteLibre2);
    sTexteLibre3.swap(source.sTexteLibre3);
    m_texte->EchangeContenu(*source.m_texte);
    if (m_permissions)
        m_permissions->masque = source.bRestreint() ? source.m_permissions->masque : CDiagActionAutorisee::kToutes;
}

Ref<CDiagForme> CDiagForme::pclCloneElement() const {
    Ref<CDiagForme> clone = pclCreeElementParType(vnGetType());
    if (clone) clone->CopieParSerialisation(*this);
    return clone;
}

}  // namespace zo
