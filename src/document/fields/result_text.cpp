// document/fields/result_text.cpp: cases, number formats, and the walk of a date picture.
#include "document/fields/result_text.h"

#include <new>

#include "document/fields/date_picture.h"
#include "document/fields/numeric_picture.h"
#include "module/components.h"
#include "ooxml/wordml/numbering/numerals.h"
#include "platform/unicode.h"
#include "runtime/text/host_string.h"
#include "runtime/text/language_tag.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

using enum EFormatTexte;

/// Without the component, none, which is remembered too. The component answers none only when memory runs out: that
/// is thrown, and the language asked for again next time.
template <class Service>
Service* piService(CTableHachageChaineObjet<Service>& connus, const std::u16string& langue,
                   Ref<Service> (IGestionnaireUnicode::*demande)(std::string_view)) {
    // A remembered null still counts as found: the test is on the table's entry, not on the
    // service in it, so a language without a service is not asked for twice.
    if (const Ref<Service>* connu = connus.pclCherche(langue)) return connu->get();
    const auto unicode = piComposant<IGestionnaireUnicode>();
    Ref<Service> service = unicode ? (*unicode.*demande)(sEtiquetteLangueHote(langue)) : nullptr;
    if (unicode && !service) throw std::bad_alloc();
    // The table holds the reference and the caller gets a bare pointer, so the service must not be
    // used after the table is gone.
    return connus.pAjoute(langue, std::move(service))->get();
}

/// A character outside the basic plane is judged whole: neither half of it is a letter.
bool bALettreOuChiffre(std::u16string_view texte) {
    // `cLitPointCode` moves `i` past the character that it reads, by one unit or two, which is why
    // the loop has no step of its own.
    for (size_t i = 0; i < texte.size();)
        if (bEstLettreOuChiffre(cLitPointCode(texte, i))) return true;
    return false;
}

}  // namespace

// Joins the pieces as they stand, separators included, and adds nothing between them. No pieces
// give an empty text.
std::u16string sTexteDe(std::span<const STMorceauResultat> morceaux) {
    std::u16string texte;
    for (const STMorceauResultat& morceau : morceaux) texte += morceau.texte;
    return texte;
}

IFormateurLangue* CServicesLangues::piGetFormateurLangue(const std::u16string& langue) {
    return piService(m_formateurs, langue, &IGestionnaireUnicode::piGetFormateurLangue);
}

IServiceCasse* CServicesLangues::piGetServiceCasse(const std::u16string& langue) {
    return piService(m_casses, langue, &IGestionnaireUnicode::piGetServiceCasse);
}

// The case that is asked of the language for names and numbers. Unlike `sAppliqueCasse`, it does
// not look at `m_bAuDebut`, so both kinds of capitals ask for an initial wherever the name stands.
ECasseLangue CFormatResultat::eCasse() const {
    switch (m_parametres.casse) {
        case Initiales:
        case PremiereInitiale: return ECasseLangue::Initiale;
        case Minuscules: return ECasseLangue::Minuscules;
        case Majuscules: return ECasseLangue::Majuscules;
        default: return ECasseLangue::Usuelle;
    }
}

std::optional<std::u16string> CFormatResultat::sAppliqueCasse(std::u16string_view texte) {
    // Before the service is asked for, so that a text with no case switch comes through even when
    // the host has none.
    if (m_parametres.casse == Aucun) return std::u16string(texte);
    IServiceCasse* service = m_services.piGetServiceCasse(m_sLangue);
    if (!service) return std::nullopt;
    CXString resultat(texte);
    bool bChange = false;
    // One result may be written in several calls. With FirstCap only the calls up to the first
    // letter or digit may give a capital, and the later ones write small letters: of the literals
    // "le " and then "Mois", the second becomes "mois".
    switch (m_parametres.casse == PremiereInitiale && !m_bAuDebut ? Minuscules : m_parametres.casse) {
        case Initiales: bChange = service->bEnTitre(resultat, EModeTitre::ChaqueMot); break;
        case PremiereInitiale: bChange = service->bEnTitre(resultat, EModeTitre::PremiereLettre); break;
        case Minuscules: bChange = service->bEnMinuscules(resultat); break;
        default: bChange = service->bEnMajuscules(resultat); break;
    }
    // A text left as it was for want of memory is no result.
    if (!bChange) throw std::bad_alloc();
    // Punctuation or blanks alone leave the flag set, so after a literal such as "(" the next text
    // can still take the capital. Once cleared, it stays so for the life of this object, which
    // therefore serves one result.
    m_bAuDebut = m_bAuDebut && !bALettreOuChiffre(texte);
    return std::u16string(resultat);
}

ResultatChamp CFormatResultat::bTexteVersMorceaux(std::u16string_view brut) {
    // The case is applied to the whole text before the cut: piece by piece, a first capital would
    // depend on where the words were split.
    const auto texte = sAppliqueCasse(brut);
    if (!texte) return std::nullopt;
    std::vector<STMorceauResultat> morceaux;
    // By character, so that a letter outside the basic plane stays in its word.
    for (size_t i = 0; i < texte->size();) {
        const size_t debut = i;
        const bool bSeparateur = !bEstLettreOuChiffre(cLitPointCode(*texte, i));
        // A new piece begins only where the kind changes, so words and separators alternate: "ab,
        // cd" gives "ab", then ", " as a separator, then "cd". An empty text gives an empty list,
        // which is a result, unlike nullopt.
        if (morceaux.empty() || morceaux.back().bSeparateur != bSeparateur) morceaux.push_back({{}, bSeparateur});
        morceaux.back().texte.append(*texte, debut, i - debut);
    }
    return morceaux;
}

ResultatChamp CFormatResultat::bAppliqueImageDate(const STDateHeure& moment, bool bDate, bool bHeure) {
    IFormateurLangue* langue = piGetFormateurLangueChamp();
    // Only the default picture needs the language at this point. With a picture of the field's own
    // the walk goes on with a null `langue`, and fails only if an element cannot be read without
    // it.
    if (!m_parametres.imageDate && !langue) return std::nullopt;
    const std::u16string image =
        m_parametres.imageDate ? std::u16string(*m_parametres.imageDate) : ImageDateParDefaut(*langue, bDate, bHeure);

    std::vector<STMorceauResultat> morceaux;
    // `reste` looks into `image`, so that string must outlive the loop. Each read takes its
    // element off the front of `reste`, which is what ends the walk.
    for (std::u16string_view reste = image; !reste.empty();) {
        const auto element = LitElementImageDate(reste, moment, langue, eCasse());
        // Only literals pass through `sAppliqueCasse`; the other elements were read with
        // `eCasse()` and must not have their case changed again.
        const auto texte = !element             ? std::nullopt
                           : element->bLitteral ? sAppliqueCasse(element->texte)
                                                : element->texte;
        // One element that fails drops the pieces already made: a date is given whole or not at
        // all.
        if (!texte) return std::nullopt;
        // A name or a number, which the language gave its case, is written as well: the text after it takes no first
        // capital of its own.
        if (!element->bLitteral) m_bAuDebut = m_bAuDebut && !bALettreOuChiffre(*texte);
        morceaux.push_back({*texte, element->bLitteral});
    }
    return morceaux;
}

std::optional<std::u16string> CFormatResultat::sNombre(int64_t valeur) {
    const EFormatTexte format = m_parametres.formatNombre;
    // Plain digits need neither the language nor the numeric picture, which is ignored even when
    // the field gives one.
    if (format == Arabe) return sEntierVersTexte(valeur);
    if (format == Aucun) {
        // With no picture an empty one is passed. The separators go as a callback rather than as
        // values, so a missing formatter does not stop a number before they are asked for.
        return sAppliqueImageNumerique(sEntierVersTexte(valeur), m_parametres.imageNumerique.value_or(u""),
                                       [this]() -> std::optional<STSeparateursNombre> {
                                           IFormateurLangue* langue = piGetFormateurLangueChamp();
                                           if (!langue) return std::nullopt;
                                           return STSeparateursNombre{
                                               std::u16string(sTexteHote(langue->sGetSeparateurDecimal()).Vue()),
                                               std::u16string(sTexteHote(langue->sGetSeparateurMilliers()).Vue())};
                                       });
    }

    // This and the tests below rest on the order of `EFormatTexte`: the two letter formats, 7 and
    // 8, come just before the two Roman ones, 9 and 10.
    if (format >= LettresMinuscules && format <= RomainMajuscule) {
        const bool bGrandes = format == LettresMajuscules || format == RomainMajuscule;
        const ECasseLangue demandee = eCasse();
        // A case switch wins over the case in the format's own name: ROMAN with Lower gives small
        // numerals, and roman with Upper gives capitals. With no case switch, ROMAN and ALPHABETIC
        // give capitals and the other two small ones.
        const ECasseNumero casse =
            demandee == ECasseLangue::Initiale ? ECasseNumero::Initiale
            : demandee == ECasseLangue::Majuscules || (demandee == ECasseLangue::Usuelle && bGrandes)
                ? ECasseNumero::Majuscules
                : ECasseNumero::Minuscules;
        const std::u16string texte =
            format < RomainMinuscule ? sNombreEnLettres(valeur, casse) : sNombreEnChiffresRomains(valeur, casse);
        return texte.empty() ? std::nullopt : std::optional(texte);  // Empty when out of range.
    }

    IFormateurLangue* langue = piGetFormateurLangueChamp();
    if (!langue) return std::nullopt;
    // The language is asked for 0 to 2147483647 only. A number outside that range gives no result,
    // rather than one cut down to fit.
    if (valeur < 0 || valeur > INT32_MAX) return std::nullopt;
    const EGenreNombre genre = format == Ordinal             ? EGenreNombre::Ordinal
                               : format == CardinalEnLettres ? EGenreNombre::CardinalEnLettres
                                                             : EGenreNombre::OrdinalEnLettres;
    return std::u16string(sTexteHote(langue->sGetTexteNombre(valeur, genre, eCasse())));
}

ResultatChamp CFormatResultat::bValeurVersTexte(int64_t valeur) {
    const auto texte = sNombre(valeur);
    // The number is one piece and no separator, even when its text holds blanks or signs, since it
    // is not cut as `bTexteVersMorceaux` cuts a text.
    return texte ? ResultatChamp(std::vector{STMorceauResultat{*texte}}) : std::nullopt;
}

}  // namespace zo
