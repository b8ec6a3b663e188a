// diagram/model/group_collection.cpp: the children of a group as the language reads and changes them.
#include "diagram/geometry/boxes.h"
#include "diagram/links/copied_anchors.h"
#include "diagram/links/link.h"
#include "diagram/model/archive.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/group.h"
#include "diagram/model/model_editor.h"
#include "diagram/model/selection.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

/// The blocks around the outermost group of a file (the diagram's, the root's) and those inside the innermost element
/// (its own, its text's, its anchor points', a link end's...), with room to spare.
constexpr size_t kBlocsHorsGroupes = 16;
static_assert(CDiagGroupe::kImbricationMax + kBlocsHorsGroupes <= CBlocVersion::kProfondeurMax,
              "the language nests no deeper than a file can be read back");

size_t nProfondeur(const CDiagForme& element) {
    return element.pclGetParent() ? 1 + nProfondeur(*element.pclGetParent()) : 0;
}

template <class Liste>
void DeplaceDansListe(Liste& liste, size_t depuis, size_t vers) {
    const auto debut = liste.begin();
    if (depuis < vers)
        std::rotate(debut + depuis, debut + depuis + 1, debut + vers + 1);
    else
        std::rotate(debut + vers, debut + depuis, debut + depuis + 1);
}

/// What leaves the diagram cannot stay selected, nor what it holds.
void Deselectionne(const CDiagGroupe& groupe, const ListeElements& elements) {
    if (IEditeurModele* editeur = groupe.pclGetEditeurElement())
        editeur->Selection().RetireElementsEtContenus(elements, EDemandeur::Programme);
}

}  // namespace

size_t nHauteur(const CDiagForme& element) {
    const auto* groupe = dynamic_cast<const CDiagGroupe*>(&element);
    if (!groupe) return 0;
    size_t hauteur = 0;
    for (const auto& enfant : groupe->Enfants()) hauteur = std::max(hauteur, nHauteur(*enfant));
    return hauteur + 1;
}

Ref<IElementVM> CDiagGroupe::vpiGetItem(int64_t position, const STAppel&) {
    return position >= 0 && position < vnGetNombre() ? m_enfants[position] : nullptr;
}

EStatutVM CDiagGroupe::eVerifieNouvelEnfant(CDiagForme* element, CXError& erreur) const {
    if (!element) return EStatutVM::Indisponible;
    // A plain element, or one that would nest groups deeper than a file can hold, is refused alike, whether it is
    // appended or inserted: a plain element has no clone to insert and no kind that a file could be read back with.
    if (element->vnGetType() == ETypeForme::Forme || nProfondeur(*this) + nHauteur(*element) > kImbricationMax) {
        erreur.SetErreur(EErreur::FormeSansType);
        return EStatutVM::Refuse;
    }
    // A group grows to hold its new child, and one far enough from the others would give it a side that no number
    // holds; far enough from the diagram's origin, through the groups around this one, it or what the child holds
    // would lie beyond every number.
    if (const CRectF boite = BoiteAvecEnfant(*element); !bEstRacine() && !bAccueillePlace(*element, boite)) {
        erreur.SetErreur(EErreur::ValeurInvalide, boite.largeur);
        return EStatutVM::Refuse;
    }
    return EStatutVM::Succes;
}

bool CDiagGroupe::bAccueillePlace(const CDiagForme& enfant, const CRectF& boite) const {
    if (!bBoiteFinie(boite)) return false;
    const CTransformation2D repere = RepereDans(nullptr);
    if (!bBoiteFinieDans(repere, boite)) return false;
    const CTransformation2D enfants = RepereEnfantsAvec(repere, *this, boite, vdGetRotation());
    return bPlaceFinieDans(enfants, enfant, RectangleRelatif(enfant, OrigineBoite(boite)), enfant.vdGetRotation());
}

bool CDiagGroupe::vbAccepteCopie(const CDiagForme& source, const STAppel& appel) const {
    if (!dynamic_cast<const CDiagGroupe*>(&source) || nProfondeur(*this) + nHauteur(source) <= kImbricationMax + 1)
        return true;
    appel.erreur.SetErreur(EErreur::DiagrammeInvalide);
    return false;
}

void CDiagGroupe::vCopieElement(const CDiagForme& source) {
    const auto* groupe = dynamic_cast<const CDiagGroupe*>(&source);
    groupe ? CopieDepuis(*groupe) : CDiagForme::vCopieElement(source);
}

void CDiagGroupe::InsereAvecAnnulation(Ref<CDiagForme> element, size_t position) {
    // Undo restores the group alone, and leaves the element's box relative. A redo gives the group back as the first
    // undo found it, with the element: it then sees whether the language has put the element into another diagram
    // since, whose history holds it there.
    const auto avant = pclGetEditeurElement() ? std::make_shared<CInstantaneElement>(*element) : nullptr;
    const auto insere = [=](CDiagGroupe& groupe) {
        if (groupe.bEstDans(*element)) return;
        // Room first: once the group has grown and its children have moved, the element comes in whatever fails.
        groupe.ReserveEnfants(1);
        if (avant) avant->Restaure();
        CSuiteModification suite;
        suite([&] { groupe.AjusteRectanglePourEnfant(*element); });
        suite([&] { groupe.AjouteEnfant(element); });
        if (const auto dernier = groupe.nGetPosition(*element))
            DeplaceDansListe(groupe.m_enfants, *dernier, std::min(position, *dernier));
        suite([&] { groupe.RecalculeLiensAutour(); });  // The new child's outline cuts them too.
        suite.Termine();
    };
    ExecuteModificationEtat(
        *this, [=](CDiagForme& cible) { insere(static_cast<CDiagGroupe&>(cible)); }, ERefait::ALIdentique);
}

EStatutVM CDiagGroupe::veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) {
    const Ref<CDiagForme> element(pclObjetDe<CDiagForme>(&objet));
    if (const EStatutVM statut = eVerifieNouvelEnfant(element.get(), appel.erreur); statut != EStatutVM::Succes)
        return statut;
    if (element->pclGetParent() || element->vpclGetDiagramme() || bEstDans(*element)) return EStatutVM::Refuse;
    // What stands for a selection's links passes its changes on to them, and makes none of its own in any history: it
    // joins no group. A copy of it, which `veInsere` takes, is a link like any other.
    if (const CDiagLien* lien = element->vpclCommeLien(); lien && lien->pclGetSelection()) return EStatutVM::Refuse;

    IEditeurModele* editeur = bEstRacine() ? pclGetEditeurElement() : nullptr;
    if (!editeur) {
        InsereAvecAnnulation(element, m_enfants.size());
    } else {
        // As before any step of the language: the release of a drag under way would record a move over the insertion.
        editeur->AbandonneGlisser();
        if (!editeur->bInsereElement(element, true)) return EStatutVM::Refuse;
    }
    position = static_cast<uint32_t>(nGetPosition(*element).value_or(0));
    return EStatutVM::Succes;
}

EStatutVM CDiagGroupe::veInsere(uint32_t position, IElementVM& objet, const STAppel& appel) {
    CDiagForme* modele = pclObjetDe<CDiagForme>(&objet);
    if (const EStatutVM statut = eVerifieNouvelEnfant(modele, appel.erreur); statut != EStatutVM::Succes) return statut;
    if (position > m_enfants.size()) return EStatutVM::Introuvable;
    // As for an assignment: the model as a drag under way found it, with what has been typed into it in a step.
    AbandonneGlisser(*modele);
    ConsigneEditionDans(*modele);
    const std::array copie{modele->pclCloneElement()};
    RenumeroteAncresCopiees(copie);
    // Where the links that a selection stands for differ, its copy is a new link.
    if (const auto* commun = dynamic_cast<const CDiagLien*>(modele); commun && commun->pclGetSelection())
        copie.front()->vpclCommeLien()->RemplaceValeursMixtes(*Cree<CDiagLien>());
    InsereAvecAnnulation(copie.front(), position);
    return EStatutVM::Succes;
}

EStatutVM CDiagGroupe::eModifieListe(uint32_t positionMax, std::function<void(CDiagGroupe&)> changement,
                                     bool bSansEffet) {
    if (positionMax >= m_enfants.size()) return EStatutVM::Introuvable;
    // A step that changes nothing would offer an undo that the user sees do nothing, and mark a saved diagram as
    // changed.
    if (bSansEffet) return EStatutVM::Succes;
    // The step would end a drag under way, and the provisional copy of a library's model that the positions may name
    // would leave with it: the drag ends first, and the positions name what stays.
    AbandonneGlisser(*this);
    if (positionMax >= m_enfants.size()) return EStatutVM::Introuvable;
    ModifieAvecInstantane(*this, [=](CDiagGroupe& groupe) {
        if (positionMax < groupe.m_enfants.size()) changement(groupe);
    });
    return EStatutVM::Succes;
}

EStatutVM CDiagGroupe::veSupprime(uint32_t position, const STAppel&) {
    if (position < m_enfants.size()) TermineEditionDans(*m_enfants[position]);
    return eModifieListe(position, [=](CDiagGroupe& groupe) {
        const Ref<CDiagForme> enfant = groupe.m_enfants[position];
        Deselectionne(groupe, {enfant});  // The host hears of it, and may change the list.
        Detache(*enfant);
        groupe.RecalculeLiensAutour();  // Its outline cuts them no more.
    });
}

EStatutVM CDiagGroupe::veSupprimeTout(const STAppel&) {
    if (m_enfants.empty()) return EStatutVM::Succes;  // No step, as for a list that any other change leaves as it is.
    AbandonneGlisser(*this);                          // As for a removal.
    if (m_enfants.empty()) return EStatutVM::Succes;
    for (const auto& enfant : ListeElements(m_enfants)) TermineEditionDans(*enfant);
    ModifieAvecInstantane(*this, [](CDiagGroupe& groupe) {
        Deselectionne(groupe, groupe.m_enfants);
        groupe.VideEnfants();
        groupe.RecalculeLiensAutour();
    });
    return EStatutVM::Succes;
}

EStatutVM CDiagGroupe::veEchange(uint32_t a, uint32_t b) {
    return eModifieListe(
        std::max(a, b), [=](CDiagGroupe& groupe) { std::swap(groupe.m_enfants[a], groupe.m_enfants[b]); }, a == b);
}

EStatutVM CDiagGroupe::veDeplace(uint32_t depuis, uint32_t vers) {
    return eModifieListe(
        std::max(depuis, vers), [=](CDiagGroupe& groupe) { DeplaceDansListe(groupe.m_enfants, depuis, vers); },
        depuis == vers);
}

}  // namespace zo
