// document/objects/drawings/text_box_object.cpp: the story of a text box, and its background and line as host objects.
#include "document/objects/drawings/text_box_object.h"

#include "abi/painting/colour.h"
#include "document/document.h"
#include "document/drawings/shape_values.h"
#include "document/objects/text/fragment.h"
#include "document/undo/undo_manager.h"
#include "module/boundary.h"
#include "module/object_creation.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "runtime/geometry/millimetres.h"
#include "runtime/scope_exit.h"
#include "runtime/values/listened_value.h"

namespace zo {
namespace {

using enum EProprieteObjet;

constexpr uint32_t kStyleTrait = 1;

struct STProprietesCouleur {
    EProprieteObjet rouge, vert, bleu, alpha;
};
constexpr STProprietesCouleur kCouleurFond{FondRouge, FondVert, FondBleu, FondAlpha};
constexpr STProprietesCouleur kCouleurTrait{TraitRouge, TraitVert, TraitBleu, TraitAlpha};

void LitCouleur(const CProprietesObjetFlottant& zone, const STProprietesCouleur& couleur, IValeurColoree& valeur) {
    const auto nOctet = [&](EProprieteObjet propriete) { return static_cast<uint8_t>(zone.nGetEntier(propriete)); };
    valeur.vSetCouleur(CouleurRVB(nOctet(couleur.rouge), nOctet(couleur.vert), nOctet(couleur.bleu)),
                       nOctet(couleur.alpha));
}

/// A value without a colour hides the fill, or the line, even one that the shape's style gives it. One that has a
/// colour gives it back as it reads, so that a change of the line's thickness alone leaves the style's colour.
void EcritCouleur(const CProprietesObjetFlottant& zone, const STProprietesCouleur& couleur,
                  const IValeurColoree& valeur) {
    const ICouleurVM* source = valeur.vpiGetCouleur();
    if (!source) {
        zone.bCache(couleur.alpha);
        return;
    }
    zone.SetEntier(couleur.rouge, nRouge(source->vnGetCouleur()));
    zone.SetEntier(couleur.vert, nVert(source->vnGetCouleur()));
    zone.SetEntier(couleur.bleu, nBleu(source->vnGetCouleur()));
    zone.SetEntier(couleur.alpha, source->vnGetOpacite());
}

void Lit(const CProprietesObjetFlottant& zone, IFondVM& fond) {
    LitCouleur(zone, kCouleurFond, fond);
}

void Ecrit(const CProprietesObjetFlottant& zone, const IFondVM& fond) {
    EcritCouleur(zone, kCouleurFond, fond);
}

void Lit(const CProprietesObjetFlottant& zone, ITraitVM& trait) {
    trait.vSetEpaisseur(dEnMillimetres(zone.nGetEntier(EpaisseurTrait)));
    LitCouleur(zone, kCouleurTrait, trait);
}

/// A background can take every colour that it holds; a line only a thickness that the file holds, or the one that the
/// text box has: a file may hold more, and giving back what was read changes nothing.
bool bAccepte(const CProprietesObjetFlottant&, const IFondVM&, CXError&) {
    return true;
}

bool bAccepte(const CProprietesObjetFlottant& zone, const ITraitVM& trait, CXError& erreur) {
    const int32_t microns = nMicronsTronques(trait.vdGetEpaisseur());
    if (bEpaisseurTraitPermise(microns) || microns == zone.nGetEntier(EpaisseurTrait)) return true;
    erreur.SetErreur(EErreur::ValeurInvalide, trait.vdGetEpaisseur());
    return false;
}

void Ecrit(const CProprietesObjetFlottant& zone, const ITraitVM& trait) {
    EcritCouleur(zone, kCouleurTrait, trait);
    zone.SetEntier(EpaisseurTrait, nMicronsTronques(trait.vdGetEpaisseur()));
}

/// Fills `valeur` from the text box, under its lock.
template <class Valeur>
void LitSousVerrou(IDocument* histoire, const STPlaceObjet& place, Valeur& valeur) {
    // Told once the lock is left, as its listeners may take the lock to write.
    const CMiseAJourValeur miseAJour(valeur);
    const CVerrouLectureDocument verrou(histoire);
    Lit(ProprietesA(histoire, place), valeur);
}

/// Has a binding of its own, since the language may keep the value and let the text-box object go.
template <class Valeur>
class TEcouteurZone final : public CObjetRefCompte<IEcouteurValeur> {
public:
    TEcouteurZone(IVMHote* vm, IDocument* histoire, const STPlaceObjet& place)
        : m_vm(vm), m_liaison(histoire, STPlaceObjet{place.element, place.proprietaire}) {}

    /// A change that memory runs out for leaves the text box as it was, which the value then shows again.
    void vValeurModifiee(IValeurEcoutee& valeur) override {
        if (!m_bActif) return;
        auto& modele = static_cast<Valeur&>(valeur);
        IDocument* histoire = m_liaison.piGetHistoire();
        SuitOuRefuse(
            valeur, m_vm,
            [&](CXError& erreur) {
                const CVerrouEcritureDocument verrou(histoire);
                if (!bAccepte(ProprietesA(histoire, *m_liaison), modele, erreur)) return false;
                // Refused while a step is under way, the value shows again what the text box keeps.
                if (bSignaleRefus(histoire, erreur)) return false;
                const CPorteeGroupe groupe(histoire);
                Ecrit(ProprietesA(histoire, *m_liaison), modele);
                return true;
            },
            [&] {
                m_bActif = false;
                const CEnSortie reveille([this] { m_bActif = true; });
                LitSousVerrou(histoire, *m_liaison, modele);
            });
    }

private:
    IVMHote* const m_vm;
    TLiaison<STPlaceObjet> m_liaison;
    bool m_bActif = true;  ///< Off while the value is shown again.
};

}  // namespace

Ref<IElementVM> CDocElementZoneDeTexteVM::piGetContenu(CXError& erreur) const {
    IDocument* histoire = piGetHistoire();
    const CVerrouLectureDocument verrou(histoire);
    IObjetDessin* objet = histoire ? Proprietes().piGetObjet() : nullptr;
    const IFormeTexte* forme = objet ? CDescriptionImage(*objet).piGetFormeSeule() : nullptr;
    IContenuZoneTexte* contenu = forme ? forme->piGetContenuTexte() : nullptr;
    CDocument* document = contenu ? histoire->pclGetDocument() : nullptr;
    if (!document) return pclCreeEnErreur<CDocFragmentVM>(erreur, EErreur::ObjetNonAttache);
    return pclCreeDocFragmentVM(document->pclGetEnveloppeElement(*histoire, contenu),
                                STEtendue{0, std::max(contenu->nGetLongueur(), 1u) - 1});
}

bool CDocElementZoneDeTexteVM::bExigeForme(CXError& erreur) const {
    const bool bForme = !GetPropriete(Forme).bEstVide();
    if (!bForme) erreur.SetErreur(EErreur::ElementAutreType);
    return bForme;
}

Ref<IElementVM> CDocElementZoneDeTexteVM::piGetFond(IVMHote* vm, CXError& erreur) {
    if (!bExigeForme(erreur)) return piCreeObjetLangage(vm, kDescripteurFond);
    const bool bNouveau = !Cible().fond;
    Ref<IElementVM> objet = bNouveau ? piCreeObjetLangage(vm, kDescripteurFond) : Cible().fond;
    if (const Ref<IFondVM> fond = piModeleDe<IFondVM>(objet.get())) {
        // The listener of a background that is filled again finds nothing to change.
        const CMiseAJourValeur miseAJour(*fond);
        fond->vSetGenre(EGenreFond::Uni);
        LitSousVerrou(piGetHistoire(), Cible(), *fond);
        if (bNouveau) fond->vAjouteEcouteur(Cree<TEcouteurZone<IFondVM>>(vm, piGetHistoire(), Cible()));
    }
    // Kept only once it listens: running out of memory before would leave the language a background that is deaf.
    if (bNouveau) Cible().fond = objet;
    return objet;
}

Ref<IElementVM> CDocElementZoneDeTexteVM::piGetTrait(IVMHote* vm, CXError& erreur) const {
    Ref<IElementVM> objet = piCreeObjetLangage(vm, kDescripteurTrait);
    if (const Ref<ITraitVM> trait = piModeleDe<ITraitVM>(objet.get()); bExigeForme(erreur) && trait) {
        trait->vSetStyle(kStyleTrait);
        LitSousVerrou(piGetHistoire(), Cible(), *trait);
        trait->vAjouteEcouteur(Cree<TEcouteurZone<ITraitVM>>(vm, piGetHistoire(), Cible()));
    }
    return objet;
}

}  // namespace zo
