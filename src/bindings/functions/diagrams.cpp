// bindings/functions/diagrams.cpp: saving, loading and drawing diagrams; selecting, grouping and finding their
// elements.
#include "abi/painting/image.h"
#include "bindings/frame.h"
#include "diagram/drawing/path_recorder.h"
#include "diagram/drawing/rendering.h"
#include "diagram/editor/arrangement.h"
#include "diagram/editor/editor.h"
#include "diagram/editor/guarded_editor.h"
#include "diagram/model/library.h"
#include "diagram/model/lookup.h"
#include "runtime/geometry/rectangles.h"

namespace zo::liaison {
namespace {

// Binds numbered functions to operations on diagrams, libraries and shapes. Each row of an
// overload array ties one result and argument list to a C++ function, and kFonctions puts those
// arrays under their numbers for the family exported at the end. Functions that must have an
// editor receive an STEditeur, resolved from a diagram or a control. The selection functions take
// the diagram itself and do nothing to the selection when it has no editor. An optional parameter
// stays empty when the shorter of two signatures is called, and the function then supplies the
// default.
constexpr MotType kDiagramme = Objet(ETypeUtilise::Diagramme);
constexpr MotType kBibliotheque = Objet(ETypeUtilise::DiagBibliotheque);
constexpr MotType kForme = Objet(ETypeUtilise::DiagForme);
constexpr MotType kObjetImage = Objet(ETypeUtilise::Image);

/// The editor of a control, or that of a diagram, which is given one when it has none.
struct STEditeur {
    // Not null in a value that Resout returns, since both overloads answer nullopt instead. The
    // functions that take an STEditeur rely on this and dereference it without a test.
    Ref<CEditeurDiagramme> editeur;

    static std::optional<STEditeur> Resout(const STAppelFonction& appel, IParametreVM* controle) {
        // The control holds a guard of its editor; a function works on the editor itself, and its call is guarded
        // whole.
        const auto garde = pclGetObjetParametreFamille<IEditeurDiagramme>(appel, *controle);
        // A control without a diagram editor gives an empty guard, which must be tested before
        // pEditeurPropre is given its content.
        const Ref editeur(garde ? pEditeurPropre(garde.get()) : nullptr);
        return editeur ? std::optional(STEditeur{editeur}) : std::nullopt;
    }
    static std::optional<STEditeur> Resout(const STAppelFonction& appel, CObjetVM* objet) {
        auto* diagramme = dynamic_cast<CDiagramme*>(objet);
        // Only an object of another class is reported here. A null object also ends in nullopt,
        // but without a report from this function.
        if (objet && !diagramme) SignaleAutreClasse(appel, objet);
        return diagramme ? std::optional(STEditeur{Ref(&pclGetEditeur(*diagramme))}) : std::nullopt;
    }
};

// Opens a modification on the editor that TermineModification closes. The two are separate calls
// for the caller to pair, and nothing here closes one left open.
void DebuteModification(const STEditeur& cible) {
    cible.editeur->vDebutModification();
}

void TermineModification(const STEditeur& cible) {
    cible.editeur->vFinModification();
}

// Pictures.

Ref<IElementVM> piImageDiagramme(CDiagramme& diagramme, std::optional<CCouleur> fond, const STAppel& appel) {
    // Without a background the plain rendering is used. When either rendering gives no picture,
    // the caller still receives an image object, made by piCreeObjetImage, rather than null.
    Ref<IElementVM> image = fond ? piRendImageSurFond(diagramme, appel, *fond) : piRendImage(diagramme, appel);
    return image ? image : piCreeObjetImage(appel);
}

Ref<IElementVM> piImageElement(CDiagForme& element, double largeur, double hauteur, std::optional<double> marge,
                               const STAppel& appel) {
    return pclDessineEnImage(element, appel, {largeur, hauteur}, marge.value_or(0));
}

// The selection, which a diagram without an editor lacks.

/// Counts from 1; null out of range.
CDiagForme* pclElementRacine(const CDiagramme& diagramme, int32_t numero) {
    const auto& elements = diagramme.Racine().Enfants();
    // With three root elements, 1 gives index 0 and 3 gives index 2, while 0 and 4 give null.
    // std::ssize keeps the comparison signed, so that a negative number is not converted to a huge
    // unsigned one.
    return numero >= 1 && numero <= std::ssize(elements) ? elements[numero - 1].get() : nullptr;
}

void Selectionne(CDiagramme& diagramme, int32_t numero) {
    CEditeurDiagramme* editeur = pclEditeurExistant(diagramme);
    // A counted reference, held while the selection changes, since the element's rectangle is read
    // afterwards.
    const Ref element(pclElementRacine(diagramme, numero));
    if (!editeur || !element) return;
    editeur->Selection().SelectionneSeul(*element, EDemandeur::Programme);
    const CRectF boite = element->vGetRectangle();
    // The view scrolls only when the element lies wholly outside the visible rectangle. One that
    // is partly visible leaves the view where it is; otherwise the element's x and y become the
    // scroll position.
    if (!bRectanglesSeChevauchent(boite, editeur->vGetRectangleVisible()))
        editeur->Vue().SetPositionDefilement({boite.x, boite.y});
}

void DeselectionneTout(CDiagramme& diagramme) {
    const IEditeurModele* editeur = diagramme.pGetEditeur();
    // An empty selection is left alone, so VideSelection is not called when there is nothing to
    // clear.
    if (editeur && !editeur->Selection().bVide()) editeur->Selection().VideSelection();
}

void SelectionneTout(CDiagramme& diagramme) {
    // Clears first, so that the elements are added to an empty selection. What is added is the
    // list of the root's direct children, the same list that pclElementRacine numbers.
    DeselectionneTout(diagramme);
    if (const IEditeurModele* editeur = diagramme.pGetEditeur())
        editeur->Selection().AjouteElements(diagramme.Racine().Enfants(), EDemandeur::Programme);
}

void Deselectionne(CDiagramme& diagramme, int32_t numero) {
    const IEditeurModele* editeur = diagramme.pGetEditeur();
    CDiagForme* element = pclElementRacine(diagramme, numero);
    if (editeur && element) editeur->Selection().RetireElementSelection(*element, EDemandeur::Programme);
}

/// The first element of the selection.
bool bDegroupeSelection(CDiagramme& diagramme) {
    return bDegroupe(diagramme, nullptr);
}

/// A group given as none names no group, and leaves the selection's as it is.
bool bDegroupeElement(CDiagramme& diagramme, CDiagForme* groupe) {
    return groupe && bDegroupe(diagramme, groupe);
}

// Look-ups.

int32_t nElementSousPoint(const STEditeur& controle, int32_t x, int32_t y) {
    CXPoint point{x, y};
    controle.editeur->vSignaleHote(point);
    // The point is looked up in the diagram that the control's editor holds, after that same point
    // has been passed to vSignaleHote.
    return nGetIndiceElementEnPosition(controle.editeur->Diagramme(), point);
}

Ref<ITableauVM> piCherche(CDiagramme& diagramme, std::u16string_view texte, std::optional<uint32_t> options,
                          const STAppel& appel) {
    return pclRechercheElements(diagramme, texte, options.value_or(0), appel);
}

constexpr auto kChargeModeles =
    Methode<&CDiagBibliotheque::bChargeBibliotheque, kBooleen, kBibliotheque, kTexteSysteme>();

constexpr std::array kSauve{
    Methode<&CDiagramme::bSauveDiagramme, kBooleen, kDiagramme, kTexteSysteme>(),
    Methode<&CDiagBibliotheque::SauveBibliothequeCommeDiagramme, kBooleen, kBibliotheque, kTexteSysteme>(),
};
// Loading accepts a diagram or a library. The library row is the one that kChargeBibliotheque
// offers alone, so a change to kChargeModeles affects both functions.
constexpr std::array kCharge{Methode<&CDiagramme::bChargeDiagramme, kBooleen, kDiagramme, kTexteSysteme>(),
                             kChargeModeles};
constexpr std::array kChargeBibliotheque{kChargeModeles};
constexpr std::array kImageDiagramme{
    Methode<piImageDiagramme, kObjetImage, kDiagramme>(),
    Methode<piImageDiagramme, kObjetImage, kDiagramme, kEntier>(),
};
// One pair of rows for each operation given: a diagram or a control, both brought to an STEditeur
// by the matching Resout overload.
template <auto Operation>
constexpr std::array kSurEditeur{Surcharge<Operation, kRien, kDiagramme>(), Surcharge<Operation, kRien, kControle>()};
// The number decides which function runs: with it one element becomes the whole selection, without
// it the root's children are all selected.
constexpr std::array kSelectionne{
    Methode<Selectionne, kRien, kDiagramme, kEntier>(),
    Methode<SelectionneTout, kRien, kDiagramme>(),
};
constexpr std::array kImageElement{
    Methode<piImageElement, kObjetImage, kForme, kReel, kReel>(),
    Methode<piImageElement, kObjetImage, kForme, kReel, kReel, kReel>(),
};
constexpr std::array kImporte{Surcharge<pclImporteImage, kForme, kTexteSysteme>()};
constexpr std::array kGroupe{Methode<GroupeElements, kBooleen, kDiagramme>()};
// The two rows keep their own functions because a null group means the selection to bDegroupe, and
// only the first row may ask for that.
constexpr std::array kDegroupe{
    Methode<bDegroupeSelection, kBooleen, kDiagramme>(),
    Methode<bDegroupeElement, kBooleen, kDiagramme, Objet(ETypeUtilise::DiagGroupe)>(),
};
constexpr std::array kSousPoint{Surcharge<nElementSousPoint, kEntier, kControle, kEntier, kEntier>()};
constexpr std::array kDeselectionne{
    Methode<DeselectionneTout, kRien, kDiagramme>(),
    Methode<Deselectionne, kRien, kDiagramme, kEntier>(),
};
constexpr std::array kDessin{Methode<sRendDessin, kBuffer, kDiagramme>()};
constexpr std::array kCherche{
    Methode<piCherche, kTableau, kDiagramme, kChaineUnicode>(),
    Methode<piCherche, kTableau, kDiagramme, kChaineUnicode, kEntier>(),
};

// clang-format off
constexpr std::array kFonctions{
    Fonction(104, 0x48081C3228000, kSauve),
    Fonction(105, 0x48081C3228000, kCharge),
    Fonction(106, 0x48081C3228000, kImageDiagramme),
    Fonction(107, 0x4A081C3238000, kSurEditeur<DebuteModification>),
    Fonction(108, 0x48081C3238000, kSurEditeur<TermineModification>),
    Fonction(109, 0x4A081C3228000, kChargeBibliotheque),
    Fonction(110, 0x4A081C3228000, kSelectionne),
    Fonction(111, 0x48081C3228000, kImageElement),
    Fonction(112, 0x4A081C3228001, kImporte),
    Fonction(113, 0x4A081C3228000, kGroupe),
    Fonction(114, 0x4A081C3228000, kDegroupe),
    Fonction(115, 0x4A081C3238000, kSousPoint),
    Fonction(116, 0x4A081C3228000, kDeselectionne),
    Fonction(117, 0x48081C3228000, kDessin),
    Fonction(118, 0x48081C3228800, kCherche),
};
// clang-format on

}  // namespace

// A constexpr variable at namespace scope has internal linkage by default. The extern gives it
// external linkage, so that other translation units can refer to it.
extern constexpr STFamille kFamilleFonctionsDiagramme{.fonctions = kFonctions};

}  // namespace zo::liaison
