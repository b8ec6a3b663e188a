// bindings/functions/documents.cpp: opening, saving and exporting a document, reading it, and its history.
#include "abi/painting/image_object.h"
#include "bindings/functions/document_arguments.h"
#include "document/objects/operations/exports.h"
#include "document/objects/operations/searches.h"
#include "document/undo/undo_manager.h"
#include "module/object_array.h"
#include "ooxml/wordml/body/plain_text.h"

namespace zo::liaison {
namespace {

using Cible = const STHistoireNommee&;

// Opening and saving.

/// The name of a file, or the bytes of one in a buffer or an image.
struct STSource {
    CValeurVM valeur;
    uint32_t drapeaux = 0;

    static std::optional<STSource> Resout(const STAppelFonction&, const CXString& nom) {
        return {{CValeurVM::Chaine(nom), kChargeSansRepliTexte}};
    }
    static std::optional<STSource> Resout(const STAppelFonction&, const CXBuffer& octets) {
        return {{CValeurVM::BufferPartage(octets)}};
    }
    static std::optional<STSource> Resout(const STAppelFonction&, IObjetRefCompte* image) {
        return {{CValeurVM::Objet(image, ETypeVM::Image)}};
    }
};

Ref<CDocumentVM> pclOuvre(const STSource& source, std::optional<std::u16string_view> motDePasse, IVMHote* vm) {
    const auto document = Cree<CDocumentVM>();
    CXError erreur;
    if (!document->bOuvre(vm, source.valeur, motDePasse.value_or(u""), source.drapeaux, erreur))
        document->vLeveErreur(vm, erreur);
    return document;
}

bool bOuvreDans(IVariableVM& variable, const STSource& source, std::optional<const char16_t*> motDePasse,
                CXError& erreur) {
    if (variable.vnGetGenre() == IVariableVM::kGenreDocument)
        return variable.vbChargeDocument(source.valeur, motDePasse.value_or(nullptr), source.drapeaux, erreur);
    erreur.SetErreur(EErreur::DocumentAttendu);
    return false;
}

/// A file that was written is a success, even when its file-name fields could not follow: the language is warned of
/// that.
bool bSauve(Cible cible, std::optional<std::u16string_view> chemin, const STAppelFonction& appel) {
    if (!cible.document->bEnregistreFichier(appel.erreur, chemin.value_or(u""))) return false;
    if (appel.erreur.bEnErreur() && appel.vm) appel.vm->vSignaleAvertissement(appel.erreur);
    appel.erreur.Reinitialise();
    return true;
}

/// Refused while a step is under way, as emptying the history is: it would let go of that step.
void Ferme(Cible cible, CXError& erreur) {
    const CVerrouEcritureDocument verrou(*cible.document);
    if (bSignaleRefus(cible.histoire.get(), erreur)) return;
    cible.document->Annulation().Vide(false);
    cible.document->pclGetPaquet()->Ferme();
}

bool bVersFichierHTML(Cible cible, std::u16string_view chemin, std::optional<uint32_t> options, CXError& erreur) {
    return bExporteHTML(*cible.document, chemin, options.value_or(0), erreur);
}

CXBuffer VersHTML(Cible cible, std::optional<uint32_t> options, CXError& erreur) {
    return ExporteHTML(*cible.document, options.value_or(0), erreur);
}

Ref<IElementVM> piVersImage(Cible cible, int32_t page, const STAppel& appel) {
    Ref<IImagePNT> dessin = appel.vm ? piImageDePage(*cible.document, page) : nullptr;
    const Ref<IElementVM> objet = dessin ? appel.vm->pclCreeObjetEtranger(kDescripteurImage, &appel.erreur) : nullptr;
    IImageVM* image = objet ? objet->vpiGetBase()->vpiImage() : nullptr;
    if (!image) return nullptr;
    image->vSetImage(std::move(dessin));
    return objet;
}

// Reading.

std::u16string sVersTexte(Cible cible) {
    const CVerrouLectureDocument verrou(*cible.histoire);
    CCollecteurTexte collecteur(true);
    cible.histoire->pclGetRacine().nAccepteVisiteur(collecteur);
    return collecteur.sGetTexte();
}

/// The range is read in the story that the selection lies in, a header's as well, rather than at the same positions of
/// the main story, where they would name other text.
std::u16string sSelectionVersTexte(ISelectionTexteVM& selection) {
    const auto histoire = Ref<IDocument>::Adopte(selection.vpiGetDocument());
    int32_t debut = 0, longueur = 0;
    selection.vGetPlage(debut, longueur);
    return pclCreeDocFragmentVM(histoire.get(), STEtendue::De(static_cast<uint32_t>(debut), longueur))->sGetTexte();
}

Ref<ITableauVM> piCherche(Cible cible, std::u16string_view texte, std::optional<uint32_t> options,
                          const STAppel& appel) {
    const auto fragments = Occurrences(*cible.histoire, RechercheDe(texte, options.value_or(0)), cible.etendue);
    return piCreeTableauObjets(appel, ETypeModele::DocFragment, fragments, std::identity());
}

Ref<CDocElementVM> pclElementNomme(Cible cible, std::u16string_view nom) {
    return pclChercheElement(*cible.document, nom);
}

/// The fragment is read as one, not as any way of naming a story: a Document in its place is refused as an object of
/// another class, rather than taken for a fragment without a span.
bool bSelectionne(Cible controle, CDocFragmentVM& selection, const STAppelFonction& appel) {
    const std::optional<STHistoireNommee> fragment =
        STHistoireNommee::ResoutSelon<kFragment>(appel, static_cast<CObjetVM*>(&selection));
    if (!fragment) return false;
    if (controle.document != fragment->document) {
        appel.erreur.SetErreur(EErreur::FragmentAutreDocument);
        return false;
    }
    if (!controle.document->ActiveHistoire(*fragment->histoire)) return false;
    // A fragment may reach beyond its story, where typing would go nowhere: the selection stops at the story's end,
    // and a caret stays before its last mark, as every move of the caret keeps it.
    STEtendue etendue = *fragment->etendue;
    {
        const CVerrouLectureDocument verrou(*fragment->histoire);
        const uint32_t fin = fragment->histoire->pclGetRacine().nGetLongueur();
        etendue = {std::min(etendue.debut, fin), std::min(etendue.fin, fin)};
        if (etendue.bVide() && etendue.debut == fin && fin > 0) etendue = {fin - 1, fin - 1};
    }
    // The selection runs as the fragment does, so that extending it moves the end that the fragment does not anchor.
    const auto longueur = static_cast<int32_t>(etendue.nLongueur());
    fragment->histoire->pclGetSuiviSelection()->SetPlage(fragment->bArriere ? etendue.fin : etendue.debut,
                                                         fragment->bArriere ? -longueur : longueur);
    return true;
}

// The history.

using Historique = CGestionnaireAnnulation;

template <auto Operation>
auto SurHistorique(Cible cible) {
    return std::invoke(Operation, cible.document->Annulation());
}

// While a step is made, undone or redone, or its changes posted, the history is not the caller's to replay or empty:
// an undo or a redo would be dropped by the history, and emptying it would let go of the step under way. Each is
// refused, and said to be. An undo or a redo with nothing to replay answers false all the same, as it does at any
// other time: the counts say so then too, and nothing would have changed. The write lock, which the history takes
// again, keeps the answers true until the call is made.

template <size_t (Historique::*Nombre)() const, void (Historique::*Rejoue)()>
bool bRejoue(Cible cible, CXError& erreur) {
    const CVerrouEcritureDocument verrou(*cible.document);
    if (SurHistorique<Nombre>(cible) == 0 || bSignaleRefus(cible.histoire.get(), erreur)) return false;
    SurHistorique<Rejoue>(cible);
    return true;
}

bool bVideHistorique(Cible cible, CXError& erreur) {
    const CVerrouEcritureDocument verrou(*cible.document);
    if (bSignaleRefus(cible.histoire.get(), erreur)) return false;
    cible.document->Annulation().Vide(true);
    return true;
}

template <auto Operation, MotType Resultat>
constexpr std::array kSurDocument{Surcharge<Operation, Resultat, kDocument>(),
                                  Surcharge<Operation, Resultat, kControle>()};

constexpr std::array kVersTexte{
    Surcharge<sVersTexte, kChaineUnicode, kPorteur>(),
    Surcharge<sSelectionVersTexte, kChaineUnicode, ObjetValeur(ETypeUtilise::DocParagraphe)>(),
    Surcharge<sVersTexte, kChaineUnicode, kControle>(),
};
constexpr std::array kCherche{
    Surcharge<piCherche, kTableau, kPorteur, kChaineUnicode>(),
    Surcharge<piCherche, kTableau, kPorteur, kChaineUnicode, kEntier>(),
    Surcharge<piCherche, kTableau, kControle, kChaineUnicode>(),
    Surcharge<piCherche, kTableau, kControle, kChaineUnicode, kEntier>(),
    Surcharge<piCherche, kTableau, kFragment, kChaineUnicode>(),
    Surcharge<piCherche, kTableau, kFragment, kChaineUnicode, kEntier>(),
};
constexpr std::array kSauve{
    Surcharge<bSauve, kBooleen, kDocument>(),
    Surcharge<bSauve, kBooleen, kDocument, kChaineSysteme>(),
    Surcharge<bSauve, kBooleen, kControle>(),
    Surcharge<bSauve, kBooleen, kControle, kChaineSysteme>(),
};
constexpr std::array kOuvre{
    Surcharge<pclOuvre, kDocument, kChaineSysteme>(),
    Surcharge<bOuvreDans, kBooleen, kVariable, kChaineSysteme>(),
    Surcharge<pclOuvre, kDocument, kBuffer>(),
    Surcharge<pclOuvre, kDocument, kImage>(),
    Surcharge<bOuvreDans, kBooleen, kVariable, kBuffer>(),
    Surcharge<bOuvreDans, kBooleen, kVariable, kImage>(),
    Surcharge<pclOuvre, kDocument, kChaineSysteme, kTexteUnicode>(),
    Surcharge<bOuvreDans, kBooleen, kVariable, kChaineSysteme, kTexteUnicode>(),
    Surcharge<pclOuvre, kDocument, kBuffer, kTexteUnicode>(),
    Surcharge<pclOuvre, kDocument, kImage, kTexteUnicode>(),
    Surcharge<bOuvreDans, kBooleen, kVariable, kBuffer, kTexteUnicode>(),
    Surcharge<bOuvreDans, kBooleen, kVariable, kImage, kTexteUnicode>(),
};
constexpr std::array kVersImage{Surcharge<piVersImage, Objet(ETypeUtilise::Image), kDocument, kEntier>()};
constexpr std::array kVersHTML{
    Surcharge<bVersFichierHTML, kBooleen, kPorteur, kTexte>(),
    Surcharge<VersHTML, kBuffer, kPorteur>(),
    Surcharge<bVersFichierHTML, kBooleen, kPorteur, kTexte, kEntier>(),
    Surcharge<VersHTML, kBuffer, kPorteur, kEntier>(),
};
constexpr std::array kSelectionne{Surcharge<bSelectionne, kBooleen, kControle, kFragment>()};
constexpr std::array kElementNomme{Surcharge<pclElementNomme, kElement, kDocument, kChaineUnicode>()};

// clang-format off
constexpr std::array kFonctions{
    Fonction(53, kDrapeauxDocument, kVersTexte),
    Fonction(54, kDrapeauxDocument, kCherche),
    Fonction(60, kDrapeauxDocument, kSauve),
    Fonction(61, kDrapeauxDocument, kSurDocument<SurHistorique<&Historique::DebutGroupe>, kRien>),
    Fonction(62, kDrapeauxDocument, kSurDocument<SurHistorique<&Historique::FinGroupe>, kRien>),
    Fonction(63, kDrapeauxDocument, kSurDocument<Ferme, kRien>),
    Fonction(64, kDrapeauxDocument, kOuvre),
    Fonction(65, kDrapeauxDocument, kSurDocument<bRejoue<&Historique::nGetNbAnnulations, &Historique::Annule>, kBooleen>),
    Fonction(66, kDrapeauxDocument, kSurDocument<SurHistorique<&Historique::nGetNbAnnulations>, kEntier>),
    Fonction(67, kDrapeauxDocument, kSurDocument<bRejoue<&Historique::nGetNbRetablissements, &Historique::Refait>, kBooleen>),
    Fonction(68, kDrapeauxDocument, kSurDocument<SurHistorique<&Historique::nGetNbRetablissements>, kEntier>),
    Fonction(70, kDrapeauxDocument, kSurDocument<bVideHistorique, kBooleen>),
    Fonction(85, kDrapeauxDocument, kVersImage),
    Fonction(88, 0x4A081C323A400, kVersHTML),
    Fonction(92, 0x4A081C323A418, kSelectionne),
    Fonction(119, 0x4A081C323AC18, kElementNomme),
};
// clang-format on

}  // namespace

extern constexpr STFamille kFamilleFonctionsDocument{.fonctions = kFonctions};

}  // namespace zo::liaison
