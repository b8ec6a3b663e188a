// diagram/model/elements/element.cpp: an element's life, its place in a diagram, its style and its copies.
#include "diagram/model/elements/element.h"

#include <cmath>

#include "diagram/commands/command.h"
#include "diagram/commands/element_state.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/links/copied_anchors.h"
#include "diagram/links/link.h"
#include "diagram/model/diagram.h"
#include "diagram/model/group.h"
#include "diagram/model/model_editor.h"
#include "diagram/model/selection.h"
#include "diagram/text/text_block.h"
#include "graphics/painting/framed_rectangle.h"

namespace zo {
namespace {

/// `bPropres` for the part that every element holds alone, without what its kind adds, as a group's children.
std::vector<uint8_t> OctetsElement(const CDiagForme& element, bool bPropres = false) {
    CFluxMemoire flux;
    CArchiveDiagramme archive(flux, ESensArchive::Ecriture);
    auto& source = const_cast<CDiagForme&>(element);  // Writing changes nothing.
    bPropres ? source.CDiagForme::bSerialiseElement(archive) : source.bSerialiseElement(archive);
    return {flux.GetOctets().begin(), flux.GetOctets().end()};
}

/// Whether `changement` would leave the element as it is, which is tried on a clone: a step that changes nothing would
/// offer an undo that the user sees do nothing, and mark a saved diagram as changed. An element without a clone, or
/// outside a history, is taken to change. The place that the change would give is not compared but taken at once: no
/// stored form holds it, so no undo would take it back. The automatic size is compared, which snapshots hold and the
/// clone's read clears.
bool bChangementSansEffet(CDiagForme& element, const std::function<void(CDiagForme&)>& changement) {
    if (!element.pclGetPorteeModification().bEnregistre()) return false;
    const Ref<CDiagForme> essai = element.pclCloneElement();
    if (!essai) return false;
    essai->tailleAutomatique = element.tailleAutomatique;
    changement(*essai);
    if (essai->tailleAutomatique != element.tailleAutomatique || OctetsElement(*essai) != OctetsElement(element))
        return false;
    element.place = essai->place;
    return true;
}

/// Whether a reset would leave the element as it is, as above. A group's reset changes what every element holds and
/// never its children: that part alone is tried, on a plain element, for a clone of a large group would cost many
/// times the reset itself.
bool bReinitialisationSansEffet(CDiagForme& element, const std::function<void(CDiagForme&)>& reinitialise) {
    // A reset gives the automatic size, which snapshots hold and the stored form does not: a file gives none.
    if (!element.tailleAutomatique) return false;
    if (element.vnGetType() != ETypeForme::Groupe) return bChangementSansEffet(element, reinitialise);
    if (!element.pclGetPorteeModification().bEnregistre()) return false;
    const std::vector<uint8_t> propres = OctetsElement(element, true);
    CFluxMemoire flux(propres);
    CArchiveDiagramme lecture(flux, ESensArchive::Lecture);
    const auto essai = Cree<CDiagForme>();
    if (!essai->CDiagForme::bSerialiseElement(lecture)) return false;
    reinitialise(*essai);  // A group resets as a plain element does.
    if (OctetsElement(*essai, true) != propres) return false;
    element.place = false;
    return true;
}

}  // namespace

CDiagForme::CDiagForme() {
    CreeSousObjetsElement();
}

CDiagForme::~CDiagForme() {
    InvalidePoignees();
}

void CDiagForme::CreeSousObjetsElement() {
    const CModificationElement modification(*this);
    // A reset leaves the border, fill, text and permissions that the language holds bound to the element.
    if (!m_fond) {
        m_fond = Cree<CDiagFond>(*this);
        m_bordure = Cree<CDiagBordure>(*this);
        m_texte = Cree<CDiagTexte>(this);
    } else {
        m_fond->couleur = kFondParDefaut;
        m_bordure->trait = {};
        m_texte->SetContenu({});
    }
    if (m_permissions) m_permissions->masque = CDiagActionAutorisee::kToutes;
    StockeBoite(kBoiteInitiale);
    tailleAutomatique = true;
    m_dRotation = 0;
    opacite = 100;
    positionFixe = 0;
    motReserve = 1;
    sTexteLibre1.clear();
    sTexteLibre2.clear();
    place = false;
    RecalculeLiensPointsDAttache();
}

CDiagramme* CDiagForme::vpclGetDiagramme() const {
    return m_pParent ? m_pParent->vpclGetDiagramme() : nullptr;
}

IEditeurModele* CDiagForme::pclGetEditeurElement() const {
    const CDiagramme* diagramme = vpclGetDiagramme();
    return diagramme ? diagramme->pGetEditeur() : nullptr;
}

CPorteeModification& CDiagForme::pclGetPorteeModification() const {
    IEditeurModele* editeur = pclGetEditeurElement();
    return editeur ? editeur->Portee() : gPorteeSansEditeur;
}

void CDiagForme::PourChaqueElement(const std::function<void(CDiagForme&)>& action) {
    action(*this);
    vPourChaqueDescendant({}, [&](CDiagForme& descendant, const CTransformation2D&) {
        action(descendant);
        return EParcours::Descend;
    });
}

void CDiagForme::NotifieModificationElement(EMoment moment) const {
    if (CDiagramme* diagramme = vpclGetDiagramme()) diagramme->NotifieDiagrammeElement(*this, moment);
}

void CDiagForme::NotifieModificationVueEntiere() const noexcept {
    if (IEditeurModele* editeur = pclGetEditeurElement()) editeur->NotifieTailleVue();
}

void CDiagForme::InvalideElementMode(EModeBoite mode) const {
    if (IEditeurModele* editeur = pclGetEditeurElement())
        editeur->InvalideRectangle(GetTransformationElement().TransformeRectangle(vGetRectangle(mode)));
}

CDiagActionAutorisee& CDiagForme::pclCreePermissions() {
    if (!m_permissions) m_permissions = Cree<CDiagActionAutorisee>(*this);
    return *m_permissions;
}

void CDiagActionAutorisee::ModifieMasque(uint32_t nouveau) {
    // A step is recorded only because the element's snapshots hold the mask; one that changes nothing is none.
    if (nouveau == masque) return;
    CDiagForme* element = m_element.get();
    if (!element || element->m_permissions != this) {
        masque = nouveau;
        return;
    }
    ExecuteModificationEtat(*element, [nouveau](CDiagForme& cible) { cible.pclCreePermissions().masque = nouveau; });
}

STDescCadre CDiagForme::GetDescCadre() const {
    const IEditeurModele* editeur = pclGetEditeurElement();
    const STTrait& trait = m_bordure->trait;
    return {.couleurBord = trait.couleur,
            .epaisseurBord = trait.epaisseur,
            .echelle = editeur ? editeur->dGetEchelleTraits() : 1.0,
            .styleBord = trait.style,
            .opacite = opacite,
            .couleurFond = m_fond->couleur};
}

void CDiagForme::SetBordureDepuisStylo(const CStylo& stylo, const CMatrice& matrice) {
    double echelleX = 0, echelleY = 0;
    if (!matrice.bGetFacteursEchelle(echelleX, echelleY)) echelleX = 1;
    m_bordure->trait.couleur = stylo.couleur;
    // The factor bears the sign of a turn past a quarter, which no width does.
    m_bordure->trait.epaisseur = stylo.dGetEpaisseur() * std::abs(echelleX);
}

bool CDiagForme::vbAspectStandard() const {
    const auto bNeutre = [](CCouleur couleur, CCouleur defaut) {
        return couleur == defaut || couleur == kCouleurTransparente;
    };
    return vdGetRotation() == 0 && opacite == 100 && bNeutre(m_bordure->trait.couleur, kCouleurNoire) &&
           bNeutre(m_fond->couleur, kFondParDefaut);
}

void CDiagForme::MemoriseStyleElement() const {
    if (IEditeurModele* editeur = pclGetEditeurElement()) editeur->MemoriseStyle(*this);
}

void CDiagForme::SetAffichageTexte(bool bAffiche) {
    m_bTexteAffiche = bAffiche;
    InvalideElementMode(EModeBoite::Geometrie);
}

CCouleur CDiagForme::nGetCouleurFondEditionTexte() const {
    if (vdGetRotation() == 0) return kCouleurTransparente;
    for (const CCouleur couleur : {m_texte->Contenu().couleurFond, m_fond->couleur}) {
        if (couleur != kCouleurTransparente) return couleur;
    }
    const CDiagramme* diagramme = vpclGetDiagramme();
    return diagramme && diagramme->GetCouleurFond() != kCouleurTransparente ? kCouleurTransparente : kFondParDefaut;
}

void CDiagForme::vTexteModifie() {
    if (IEditeurModele* editeur = pclGetEditeurElement()) editeur->ActualiseFormatEdition(*this);
}

void CDiagForme::CopieStyle(const CDiagForme& source, bool bGardeVides) {
    const double rotation = dRotationCopiee(source);
    const bool bTourne = std::exchange(m_dRotation, rotation) != rotation;
    opacite = source.opacite;
    if (!bGardeVides || m_bordure->trait.couleur != kCouleurTransparente) m_bordure->trait = source.m_bordure->trait;
    if (!bGardeVides || m_fond->couleur != kCouleurTransparente) m_fond->couleur = source.m_fond->couleur;
    if (bTourne) RecalculeLiensPointsDAttache();
}

void CDiagForme::vCopieDepuis(const CDiagForme& source, const STAppel& appel) {
    if (&source == this || !vbAccepteCopie(source, appel)) return;
    // Where a drag under way found the source, not where it has it: that place is in no step.
    AbandonneGlisser(source);
    // The source's box, turn and children are taken as they stand, though the source may lie in another frame: here
    // they must still be at places that a number holds.
    if (!bPlaceFinieDans(RepereDans(nullptr), source, source.BoiteStockee(), source.vdGetRotation())) {
        appel.erreur.SetErreur(EErreur::ValeurInvalide, source.BoiteStockee().x);
        return;
    }
    // A redo copies what the source was, whatever has become of it: with a text typed into it, which a step holds
    // first, or its undo would leave this element with a text that the source did not have beside it.
    ConsigneEditionDans(source);
    Ref<CDiagForme> modele = source.pclCloneElement();
    if (!modele) {
        modele = Cree<CDiagForme>();
        modele->CopieDepuis(source);
    }
    // The copy takes the source's automatic size, which the clone's read clears.
    modele->tailleAutomatique = source.tailleAutomatique;
    // A polygon receives the model's anchor points, a group clones of the model's children with theirs. Bearing the
    // source's identifiers, they would take the source's links once the diagram is read again, so they are renumbered.
    // A later step may hang a link on them: a redo gives back the same objects.
    RenumeroteAncresCopiees({&modele, 1}, EBoutsEtrangers::Gardes);
    // Where the links that a selection stands for differ, a link keeps its own routing and marks.
    const auto* commun = dynamic_cast<const CDiagLien*>(&source);
    if (CDiagLien* lien = vpclCommeLien(); lien && commun && commun->pclGetSelection())
        modele->vpclCommeLien()->RemplaceValeursMixtes(*lien);
    TermineEditionDans(*this);
    if (bChangementSansEffet(*this, [&](CDiagForme& essai) { essai.vCopieElement(*modele); })) return;
    ExecuteModificationEtat(
        *this,
        [modele](CDiagForme& cible) {
            // The clones take the place of a group's children, which leave the selection as removed ones do, and only
            // once they have left: a copy that memory runs out for leaves them there, and selected.
            const CDiagGroupe* groupe = cible.vpclCommeGroupe();
            IEditeurModele* editeur = groupe ? cible.pclGetEditeurElement() : nullptr;
            if (!editeur) return cible.vCopieElement(*modele);
            const ListeElements anciens = groupe->Enfants();
            CDiagSelection::STRetrait retrait = editeur->Selection().RetraitElementsEtContenus(anciens);
            try {
                cible.vCopieElement(*modele);
            } catch (...) {
                // The clones may be in, and only what follows them have failed.
                if (groupe->Enfants() != anciens)
                    editeur->Selection().Retire(std::move(retrait), EDemandeur::Programme);
                throw;
            }
            editeur->Selection().Retire(std::move(retrait), EDemandeur::Programme);
        },
        ERefait::ALIdentique);
}

void CDiagForme::vReinitialise(const STAppel&) {
    TermineEditionDans(*this);
    if (bReinitialisationSansEffet(*this, [](CDiagForme& essai) { essai.vReinitialiseElement(); })) return;
    ExecuteModificationEtat(*this, [](CDiagForme& cible) { cible.vReinitialiseElement(); });
}

void CDiagForme::CopieDepuis(const CDiagForme& source) {
    if (&source == this) return;
    const CModificationElement modification(*this);
    // Memory that runs out for the copies leaves the element as it was; the fields then change all at once.
    CopieChamps(source, PrepareCopie(source));
    CopieStyle(source, false);  // A group's children take the style too.
    RecalculeLiensPointsDAttache();
}

CDiagForme::STChampsCopies CDiagForme::PrepareCopie(const CDiagForme& source) {
    STChampsCopies champs{source.sTexteLibre1, source.sTexteLibre2, source.sTexteLibre3, source.m_texte->Contenu()};
    // An object that the language holds stays the element's: permitting everything stands for having none.
    if (source.bRestreint()) pclCreePermissions();
    return champs;
}

void CDiagForme::CopieChamps(const CDiagForme& source, STChampsCopies champs) {
    StockeBoite(source.m_boite);
    tailleAutomatique = source.tailleAutomatique;
    place = source.place;
    m_dRotation = dRotationCopiee(source);
    opacite = source.opacite;
    m_bordure->trait = source.m_bordure->trait;
    m_fond->couleur = source.m_fond->couleur;
    positionFixe = source.positionFixe;
    motReserve = source.motReserve;
    sTexteLibre1.swap(champs.sTexteLibre1);
    sTexteLibre2.swap(champs.sTexteLibre2);
    sTexteLibre3.swap(champs.sTexteLibre3);
    m_texte->EchangeContenu(champs.texte);
    if (m_permissions)
        m_permissions->masque = source.bRestreint() ? source.m_permissions->masque : CDiagActionAutorisee::kToutes;
}

bool bAvantParPosition(const CDiagForme& a, const CDiagForme& b) {
    const auto cle = [](const CRectF& boite) {
        const auto nombre = [](double v) { return std::isnan(v) ? HUGE_VAL : v; };
        return std::pair(nombre(boite.y), nombre(boite.x));
    };
    return cle(a.BoiteStockee()) < cle(b.BoiteStockee());
}

}  // namespace zo
