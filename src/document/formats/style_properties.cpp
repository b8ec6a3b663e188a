// document/formats/style_properties.cpp: the table of a style's properties.
#include "document/formats/style_properties.h"

#include "document/formats/character_edits.h"
#include "document/formats/paragraph_edits.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

using Style = IStyleDocument;

struct STLigne {
    CValeurVM (*lit)(const Style&);
    Ref<IRestauration> (*ecrit)(Style&, const CValeurVM&);
};

template <auto Lit, auto Ecrit>
constexpr STLigne kTexte{[](const Style& style) { return CValeurVM::Texte((style.*Lit)()); },
                         [](Style& style, const CValeurVM& valeur) { return (style.*Ecrit)(valeur.sEnChaine()); }};
template <auto Lit, auto Ecrit>
constexpr STLigne kVerite{[](const Style& style) { return CValeurVM::Booleen((style.*Lit)()); },
                          [](Style& style, const CValeurVM& valeur) { return (style.*Ecrit)(valeur.bEnBooleen()); }};
template <auto Lit, auto Ecrit>
constexpr STLigne kEntier{[](const Style& style) { return CValeurVM::Entier(static_cast<int32_t>((style.*Lit)())); },
                          [](Style& style, const CValeurVM& valeur) {
                              return (style.*Ecrit)(static_cast<decltype((style.*Lit)())>(nValeurVMEnEntier(valeur)));
                          }};

/// By `EProprieteStyle`.
constexpr STLigne kLignes[] = {
    kTexte<&Style::GetNomStyle, &Style::pclSetNomStyle>,
    kTexte<&Style::GetAlias, &Style::pclSetAlias>,
    kEntier<&Style::nGetTypeStyle, &Style::pclSetType>,
    kTexte<&Style::GetBaseSur, &Style::pclSetBaseSur>,
    kTexte<&Style::GetStyleLie, &Style::pclSetStyleLie>,
    kEntier<&Style::nGetPrioriteUI, &Style::pclSetPrioriteUI>,
    kVerite<&Style::bEstCache, &Style::pclSetCache>,
    kVerite<&Style::bAfficheSiUtilise, &Style::pclSetAfficheSiUtilise>,
    kVerite<&Style::bEstParDefaut, &Style::pclSetParDefaut>,
    kTexte<&Style::GetIdentifiant, &Style::pclSetIdentifiant>,
    kTexte<&Style::GetSuivant, &Style::pclSetSuivant>,
};

const STLigne* pLigneDe(EProprieteStyle propriete) {
    const auto rang = static_cast<size_t>(propriete);
    return rang < std::size(kLignes) ? &kLignes[rang] : nullptr;
}

/// The sheet finds a style by its identifier, and the language reaches it by that key: a style of a sheet takes no
/// identifier that another style there has, nor an empty one. A free style may be given any, until it is added.
/// A new identifier is the style's alone: the paragraphs, runs and styles that name the former one keep naming it, and
/// take the default style's look, as readers give a name that no style has, until a style takes that name again or
/// undo gives it back: the member changes the style's key, and what refers to the key is the caller's to change.
std::optional<EErreur> IdentifiantRefuse(Style& style, std::string_view identifiant) {
    const CElementOOXML* element = style.pclGetElement();
    const CPartieDocx_styles* styles = element ? pclStylesDe(*element) : nullptr;
    if (!styles) return std::nullopt;
    if (identifiant.empty()) return EErreur::ValeurInvalide;
    const CElementW_style* autre = styles->pclChercheStyle(identifiant);
    return autre && autre != element ? std::optional(EErreur::StyleExistant) : std::nullopt;
}

/// Nor a name that another style there has, as the sheet adds none: an empty one names no style.
std::optional<EErreur> NomRefuse(Style& style, std::string_view nom) {
    const CElementOOXML* element = style.pclGetElement();
    const CPartieDocx_styles* styles = element && !nom.empty() ? pclStylesDe(*element) : nullptr;
    const CElementW_style* autre = styles ? styles->pclChercheStyleParNom(nom) : nullptr;
    return autre && autre != element ? std::optional(EErreur::StyleExistant) : std::nullopt;
}

std::optional<EErreur> ValeurRefusee(EProprieteStyle propriete, Style& style, const CValeurVM& valeur) {
    if (propriete == EProprieteStyle::Identifiant) return IdentifiantRefuse(style, sVersUTF8(valeur.sEnChaine().Vue()));
    if (propriete == EProprieteStyle::Nom) return NomRefuse(style, sVersUTF8(valeur.sEnChaine().Vue()));
    return std::nullopt;
}

/// The properties of `style` become a copy of `modele`, or none when it is null: the copy is made before the former
/// ones go, so that running out of memory leaves them.
template <class Proprietes>
void RemplaceProprietes(CJournalEdition& journal, CElementW_style& style,
                        CEnfant<Proprietes> CPorteurProprietes::*champ, const Proprietes* modele) {
    std::unique_ptr<Proprietes> copie = modele ? Transtype<Proprietes>(modele->pclClone(nullptr)) : nullptr;
    if (Proprietes* anciennes = (style.*champ).get()) journal.Retire(*anciennes);
    if (copie) journal.Insere(STPlace::Champ(style), std::move(copie));
}

}  // namespace

bool bLitProprieteStyle(EProprieteStyle propriete, const Style& style, CValeurVM& valeur) {
    const STLigne* ligne = pLigneDe(propriete);
    if (ligne) valeur = ligne->lit(style);
    return ligne != nullptr;
}

Ref<IRestauration> piEcritProprieteStyle(EProprieteStyle propriete, Style& style, const CValeurVM& valeur) {
    const STLigne* ligne = pLigneDe(propriete);
    return ligne ? ligne->ecrit(style, valeur) : nullptr;
}

bool bModifieStyle(const CCibleFormat& cible, EProprieteStyle propriete, const CValeurVM& donnee, CXError* erreur) {
    // The written styles can hold no NUL, nor what XML cannot hold.
    const CValeurVM valeur = ValeurTenueParFichier(donnee);
    const std::optional<EErreur> refus = cible.Lit<Style>([&](Style& style) {
        CValeurVM actuelle;
        const bool bChange = bLitProprieteStyle(propriete, style, actuelle) && !actuelle.bEstEgale(valeur);
        return bChange ? ValeurRefusee(propriete, style, valeur) : std::nullopt;
    });
    if (refus) {
        if (erreur && *refus == EErreur::ValeurInvalide) erreur->SetErreur(*refus, valeur.sEnChaine());
        if (erreur && *refus != EErreur::ValeurInvalide) erreur->SetErreur(*refus);
        return false;
    }
    const bool bFait = cible.bModifie<Style>([propriete, valeur](CJournalEdition& journal, Style& style) {
        CValeurVM actuelle;
        if (bLitProprieteStyle(propriete, style, actuelle) && !actuelle.bEstEgale(valeur) &&
            !ValeurRefusee(propriete, style, valeur))
            journal.Ajoute(piEcritProprieteStyle(propriete, style, valeur));
    });
    if (!bFait && erreur) bSignaleRefus(cible.piGetHistoire(), *erreur);
    return bFait;
}

bool bCopieStyle(const CCibleFormat& cible, const CCibleFormat& source, CXError* erreur) {
    const Style* lui = cible.Lit<Style>([](Style& style) { return &style; });
    // Redo must not depend on what has become of the source. A style of a document is copied whole: its formats hold
    // only part of its properties, and not, among others, its borders or its tab stops.
    struct STModele {
        Ref<CStyleDoc> champs;
        std::shared_ptr<const CElementW_style> element;
    };
    const std::optional<STModele> modele = source.Lit<Style>([&](Style& style) -> std::optional<STModele> {
        if (&style == lui) return std::nullopt;
        STModele copie{Cree<CStyleDoc>(), nullptr};
        CopieStyle(*copie.champs, style);
        if (const CElementOOXML* element = style.pclGetElement())
            copie.element = Transtype<CElementW_style>(element->pclClone(nullptr));
        return copie;
    });
    if (!modele) return false;
    const bool bFait = cible.bModifie<Style>([modele = *modele](CJournalEdition& journal, Style& style) {
        // Only what differs, so that a value that the style gives already stays as it is written. An identifier or a
        // name that the sheet refuses stays as it was.
        for (size_t rang = 0; rang < std::size(kLignes); ++rang) {
            const STLigne& ligne = kLignes[rang];
            const CValeurVM valeur = ligne.lit(*modele.champs);
            if (!ligne.lit(style).bEstEgale(valeur) &&
                !ValeurRefusee(static_cast<EProprieteStyle>(rang), style, valeur))
                journal.Ajoute(ligne.ecrit(style, valeur));
        }
        CElementOOXML* lie = style.pclGetElement();
        auto* element = lie ? lie->pclEn<CElementW_style>() : nullptr;
        if (!element || !modele.element) {
            CopieFormatCaractere(journal, *style.piGetFormatCaractere(), *modele.champs->piGetFormatCaractere());
            CopieFormatParagraphe(journal, *style.piGetFormatParagraphe(), *modele.champs->piGetFormatParagraphe());
            return;
        }
        RemplaceProprietes(journal, *element, &CPorteurProprietes::pPr, modele.element->pPr.get());
        RemplaceProprietes(journal, *element, &CPorteurProprietes::rPr, modele.element->rPr.get());
    });
    if (!bFait && erreur) bSignaleRefus(cible.piGetHistoire(), *erreur);
    return bFait;
}

}  // namespace zo
