// bindings/functions/document_edits.cpp: the functions that replace, insert and remove content, and update fields.
#include "bindings/functions/document_arguments.h"
#include "document/editing/replace_all.h"
#include "document/editing/table_shape.h"
#include "document/objects/contents_object.h"
#include "document/objects/operations/field_operations.h"
#include "document/objects/operations/searches.h"
#include "document/objects/text/paragraph.h"

namespace zo::liaison {
namespace {

using Cible = const STHistoireNommee&;
using Entier = std::optional<int32_t>;
using Fragment = Ref<CDocFragmentVM>;

// Binds the numbered functions that change a document's content. The first argument becomes an
// STHistoireNommee, or stays a fragment when the edit is placed relative to one, and what is to be
// inserted becomes an Insertion. Content of every kind thus goes through the same three calls: at
// a position, in place of a fragment, or after it. Tables and tables of contents build their
// Insertion from numbers instead. Failures travel through the CXError that the functions pass
// down, and the overload arrays at the end choose the function by argument types.
constexpr MotType kParagraphe = Objet(ETypeUtilise::DocParagrapheBis);
constexpr MotType kSommaire = Objet(ETypeUtilise::DocTableDesMatieres);
constexpr MotType kSourceImage = Interface(EGenreInterface::SourceImage);
// The position that stands for the end of the story. As pclAjoute merely passes it to pclInsere, a
// caller who gives 0 as the position of an insertion gets the same result as an append.
constexpr int32_t kALaFin = 0;
// Used only when the caller leaves out the number of levels.
constexpr int32_t kNiveauxParDefaut = 2;

/// A text, a source of images, or an object that has content, of the class that its word names.
struct STContenu {
    // Built once by the resolver that matches the argument, then only read by the functions, which
    // need not know what kind of content it came from.
    Insertion insertion;

    /// A text goes through the rich-text insertion, which takes only the control characters it turns into elements.
    static std::optional<STContenu> Resout(const STAppelFonction& appel, const CXString& texte) {
        // The same resolver as for the replacement text of Remplace, so both accept the same
        // characters. A text that it refuses yields no content, and the function is not given one.
        const auto insere = TTexte<ECaracteresTexte::Insere>::Resout(appel, texte);
        if (!insere) return std::nullopt;
        return {{InsertionDeTexte(insere->valeur)}};
    }
    static std::optional<STContenu> Resout(const STAppelFonction& appel, IModeleVM* interface) {
        // The interface is cast across to ISourceImage. An object that lacks it is reported as
        // being of another class, while a null one yields no content without a report here.
        auto* source = dynamic_cast<ISourceImage*>(interface);
        if (!source) {
            if (interface) SignaleAutreClasse(appel, interface);
            return std::nullopt;
        }
        CValeurVM image;
        source->vGetValeurImage(image);
        // The image context comes from the virtual machine, and is null when the call has none.
        return {{InsertionDImage(image, appel.vm ? appel.vm->pGetContexteImage() : nullptr)}};
    }
    /// An object of the class that the argument's word names: one of another class is refused as any is, rather than
    /// inserted as what it happens to be.
    template <MotType Mot>
    static std::optional<STContenu> ResoutSelon(const STAppelFonction& appel, CObjetVM* objet) {
        // The kObjetAppele flag is removed only to compare the class. LitObjet still receives the
        // whole of Mot, flag included.
        constexpr MotType mot = Mot & ~kObjetAppele;
        if constexpr (mot == kElement) {
            return De<CDocElementVM, Mot>(appel, objet, [](CDocElementVM& e) { return InsertionDElement(e); });
        } else if constexpr (mot == kDocument) {
            return De<CDocumentVM, Mot>(appel, objet, [](CDocumentVM& d) { return InsertionDeDocument(d.Document()); });
        } else if constexpr (mot == kParagraphe) {
            return De<CDocParagrapheVM, Mot>(appel, objet,
                                             [](CDocParagrapheVM& p) { return InsertionDeParagraphe(p); });
        } else if constexpr (mot == kSommaire) {
            return De<CDocTableDesMatieresVM, Mot>(
                appel, objet, [](CDocTableDesMatieresVM& t) { return InsertionDeTableDesMatieres(t); });
        } else {
            static_assert(mot == kFragment,
                          "content is an element, a Document, a paragraph, a table of contents or a fragment");
            const std::optional<CDocFragmentVM*> fragment = LitObjet<CDocFragmentVM*, Mot>(appel, objet);
            // Three cases yield no content: the argument is refused, it is null, or the fragment
            // cannot give its range, for which piGetPlage is handed the call's error. Only after
            // these tests may the range be dereferenced below.
            if (!fragment || !*fragment || !(*fragment)->piGetPlage(appel.erreur)) return std::nullopt;
            return {{InsertionDePlage(*(*fragment)->pclGetPlage())}};
        }
    }

private:
    // Reads the object as Classe and lets fait make the insertion from it. LitObjet answers on two
    // levels, an empty optional or a null pointer inside it, and both must be ruled out before
    // fait receives a reference.
    template <class Classe, MotType Mot, class Fait>
    static std::optional<STContenu> De(const STAppelFonction& appel, CObjetVM* objet, Fait fait) {
        const std::optional<Classe*> lu = LitObjet<Classe*, Mot>(appel, objet);
        if (!lu || !*lu) return std::nullopt;
        return {{fait(**lu)}};
    }
};

void Remplace(Cible cible, std::u16string_view ancien, TTexte<ECaracteresTexte::Insere> nouveau,
              std::optional<uint32_t> options, CXError& erreur) {
    // The span is absent for a Document or a control, and that of the fragment when one was named,
    // which confines the replacement to it. Absent options count as 0. The fragment's direction is
    // not passed on.
    nRemplaceOccurrences(*cible.histoire, RechercheDe(ancien, options.value_or(0)), nouveau.valeur.Vue(), cible.etendue,
                         &erreur);
}

// Uses the story and the position only, not the span of the target. Accordingly, no row pairs this
// function with a fragment as its first argument.
Fragment pclInsere(Cible cible, int32_t position, const STContenu& contenu, CXError& erreur) {
    return pclInsereA(*cible.histoire, position, contenu.insertion, erreur);
}
Fragment pclSubstitue(CDocFragmentVM& fragment, const STContenu& contenu, CXError& erreur) {
    return pclInsereALaPlaceDe(fragment, contenu.insertion, erreur);
}
// Goes through pclInsere, so that any change to positioned insertion applies to appending too.
Fragment pclAjoute(Cible cible, const STContenu& contenu, CXError& erreur) {
    return pclInsere(cible, kALaFin, contenu, erreur);
}
Fragment pclAjouteApres(CDocFragmentVM& fragment, const STContenu& contenu, CXError& erreur) {
    return pclInsereApres(fragment, contenu.insertion, erreur);
}

/// A table that the model cannot hold is refused, before anything changes: the value named is the one that is past
/// the bound, the columns, else the rows.
std::optional<Insertion> InsertionDeTableauAdmise(Entier colonnes, Entier lignes, CXError& erreur) {
    // A dimension left out counts as 1, so a call without either asks for a table of one cell.
    const int32_t c = colonnes.value_or(1), l = lignes.value_or(1);
    if (CCommandeInsereTableau::bDimensionsAdmises(c, l)) return InsertionDeTableau(c, l);
    // With the columns within the bound and too many rows, the comparison is false and the error
    // names the rows. If both are too large, it names the columns.
    erreur.SetErreur(EErreur::ValeurInvalide, c > CCommandeInsereTableau::kColonnesMax ? c : l);
    return std::nullopt;
}

Fragment pclInsereTableau(Cible cible, int32_t position, Entier colonnes, Entier lignes, CXError& erreur) {
    const auto insertion = InsertionDeTableauAdmise(colonnes, lignes, erreur);
    // A refused table gives a null fragment. The error is already set by then, and the document
    // has not been touched.
    return insertion ? pclInsereA(*cible.histoire, position, *insertion, erreur) : nullptr;
}
Fragment pclSubstitueTableau(CDocFragmentVM& fragment, Entier colonnes, Entier lignes, CXError& erreur) {
    const auto insertion = InsertionDeTableauAdmise(colonnes, lignes, erreur);
    return insertion ? pclInsereALaPlaceDe(fragment, *insertion, erreur) : nullptr;
}

// The number of levels is read through TDans, bounded by kNiveauxSommaire, so the body uses its
// value without testing the range again.
Fragment pclSubstitueSommaire(CDocFragmentVM& fragment, std::optional<TDans<int32_t, plage::kNiveauxSommaire>> niveaux,
                              CXError& erreur) {
    return pclInsereALaPlaceDe(fragment, InsertionDeTableDesMatieres(niveaux ? niveaux->valeur : kNiveauxParDefaut),
                               erreur);
}
void ActualiseSommaires(Cible cible, CXError& erreur) {
    // With a fragment as the target, its span is passed along; a Document or a control leaves it
    // absent. ActualiseChamps does the same for the other fields.
    MetAJourTablesDesMatieres(*cible.histoire, cible.etendue, erreur);
}
void ActualiseChamps(Cible cible, CXError& erreur) {
    MetAJourAutresChamps(*cible.histoire, cible.etendue, erreur);
}
void SupprimeSommaire(const CDocFragmentVM& fragment, CXError& erreur) {
    // Without a range there is nothing to remove, and piGetPlage has been given the error in which
    // to say why.
    if (const Ref<CPlageDocument> plage = fragment.piGetPlage(erreur)) SupprimeTableDesMatieres(*plage, erreur);
}

// Three ways to name the target, each with and without options. Only the fragment rows give
// Remplace a span.
constexpr std::array kRemplace{
    Surcharge<Remplace, kRien, kPorteur, kChaineUnicode, kChaineUnicode>(),
    Surcharge<Remplace, kRien, kPorteur, kChaineUnicode, kChaineUnicode, kEntier>(),
    Surcharge<Remplace, kRien, kControle, kChaineUnicode, kChaineUnicode>(),
    Surcharge<Remplace, kRien, kControle, kChaineUnicode, kChaineUnicode, kEntier>(),
    Surcharge<Remplace, kRien, kFragment, kChaineUnicode, kChaineUnicode>(),
    Surcharge<Remplace, kRien, kFragment, kChaineUnicode, kChaineUnicode, kEntier>(),
};
// The first twelve rows insert at a position in a story, the remaining seven put the content in
// place of a fragment. A table of contents is accepted only in place of a fragment.
constexpr std::array kInsere{
    Surcharge<pclInsere, kFragment, kPorteur, kEntier, kElement>(),
    Surcharge<pclInsere, kFragment, kControle, kEntier, kElement>(),
    Surcharge<pclInsere, kFragment, kPorteur, kEntier, kDocument>(),
    Surcharge<pclInsere, kFragment, kControle, kEntier, kDocument>(),
    Surcharge<pclInsere, kFragment, kPorteur, kEntier, kParagraphe>(),
    Surcharge<pclInsere, kFragment, kControle, kEntier, kParagraphe>(),
    Surcharge<pclInsere, kFragment, kPorteur, kEntier, kChaineUnicode>(),
    Surcharge<pclInsere, kFragment, kControle, kEntier, kChaineUnicode>(),
    Surcharge<pclInsere, kFragment, kPorteur, kEntier, kSourceImage>(),
    Surcharge<pclInsere, kFragment, kControle, kEntier, kSourceImage>(),
    Surcharge<pclInsere, kFragment, kPorteur, kEntier, kFragment>(),
    Surcharge<pclInsere, kFragment, kControle, kEntier, kFragment>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kElement>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kDocument>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kParagraphe>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kChaineUnicode>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kSourceImage>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kFragment>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kSommaire>(),
};
// The same integer means different things by row. After a holder or a control the first integer is
// the position, so 5 then 3 asks for three columns and one row at position 5. After a fragment
// there is no position, and a lone 3 is the number of columns.
constexpr std::array kInsereTableau{
    Surcharge<pclInsereTableau, kFragment, kPorteur, kEntier, kEntier>(),
    Surcharge<pclInsereTableau, kFragment, kControle, kEntier, kEntier>(),
    Surcharge<pclInsereTableau, kFragment, kPorteur, kEntier>(),
    Surcharge<pclInsereTableau, kFragment, kPorteur, kEntier, kEntier, kEntier>(),
    Surcharge<pclInsereTableau, kFragment, kControle, kEntier>(),
    Surcharge<pclInsereTableau, kFragment, kControle, kEntier, kEntier, kEntier>(),
    Surcharge<pclSubstitueTableau, kFragment, kFragment, kEntier>(),
    Surcharge<pclSubstitueTableau, kFragment, kFragment>(),
    Surcharge<pclSubstitueTableau, kFragment, kFragment, kEntier, kEntier>(),
};
// A story receives the content at its end, whereas a fragment receives it just after itself. The
// fragment rows accept fewer kinds of content: an element, a text or a source of images.
constexpr std::array kAjoute{
    Surcharge<pclAjoute, kFragment, kPorteur, kElement>(),
    Surcharge<pclAjoute, kFragment, kControle, kElement>(),
    Surcharge<pclAjoute, kFragment, kPorteur, kDocument>(),
    Surcharge<pclAjoute, kFragment, kControle, kDocument>(),
    Surcharge<pclAjoute, kFragment, kPorteur, kParagraphe>(),
    Surcharge<pclAjoute, kFragment, kControle, kParagraphe>(),
    Surcharge<pclAjoute, kFragment, kPorteur, kChaineUnicode>(),
    Surcharge<pclAjoute, kFragment, kControle, kChaineUnicode>(),
    Surcharge<pclAjoute, kFragment, kPorteur, kSourceImage>(),
    Surcharge<pclAjoute, kFragment, kControle, kSourceImage>(),
    Surcharge<pclAjoute, kFragment, kPorteur, kFragment>(),
    Surcharge<pclAjoute, kFragment, kControle, kFragment>(),
    Surcharge<pclAjouteApres, kFragment, kFragment, kElement>(),
    Surcharge<pclAjouteApres, kFragment, kFragment, kChaineUnicode>(),
    Surcharge<pclAjouteApres, kFragment, kFragment, kSourceImage>(),
};
constexpr std::array kChangeOrdre{Surcharge<&CDocElementVM::ChangeOrdre, kRien, kElement, kEntier>()};
constexpr std::array kSupprimeElement{Surcharge<&CDocElementVM::Supprime, kRien, kElement>()};
// The first two rows build a new table of contents from a number of levels. The last takes an
// existing one as content, through the same function and signature as in kInsere.
constexpr std::array kInsereSommaire{
    Surcharge<pclSubstitueSommaire, kFragment, kFragment>(),
    Surcharge<pclSubstitueSommaire, kFragment, kFragment, kEntier>(),
    Surcharge<pclSubstitue, kFragment, kFragment, kSommaire>(),
};
// Shared by the two update functions, so a row added here reaches both. Each operation must
// therefore take a Cible and a CXError.
template <auto Operation>
constexpr std::array kActualise{
    Surcharge<Operation, kRien, kDocument>(),
    Surcharge<Operation, kRien, kControle>(),
    Surcharge<Operation, kRien, kFragment>(),
};
constexpr std::array kSupprimeSommaire{Surcharge<SupprimeSommaire, kRien, kFragment>()};

// clang-format off
constexpr std::array kFonctions{
    Fonction(57, kDrapeauxDocument, kRemplace),
    Fonction(69, kDrapeauxDocument, kInsere),
    Fonction(89, kDrapeauxDocument, kInsereTableau),
    Fonction(90, kDrapeauxDocument, kAjoute),
    Fonction(98, 0x48081C3238000, kChangeOrdre),
    Fonction(99, 0x48081C3238000, kSupprimeElement),
    Fonction(100, 0x49081C3238000, kInsereSommaire),
    Fonction(101, 0x49081C3238000, kActualise<ActualiseSommaires>),
    Fonction(102, 0x48081C3238000, kActualise<ActualiseChamps>),
    Fonction(103, 0x48081C3238000, kSupprimeSommaire),
};
// clang-format on

}  // namespace

// The extern is needed for external linkage, which a constexpr variable at namespace scope would
// otherwise lack. It stands outside the unnamed namespace for the same reason, while the arrays
// that it refers to stay private to this translation unit.
extern constexpr STFamille kFamilleEditionDocument{.fonctions = kFonctions};

}  // namespace zo::liaison
