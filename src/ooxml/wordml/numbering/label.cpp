// ooxml/wordml/numbering/label.cpp: fills the template of a level with the counters of its list.
#include "ooxml/wordml/numbering/label.h"

#include <new>

#include "abi/host_unicode.h"
#include "module/components.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/numbering/numerals.h"
#include "runtime/text/host_string.h"
#include "runtime/text/language_tag.h"

namespace zo {
namespace {

bool bCommenceParUnChiffre(std::u16string_view texte) {
    return !texte.empty() && texte.front() >= u'0' && texte.front() <= u'9';
}

/// Takes the digits off the front of a text. A number too great to be a level's stays so.
size_t nPrendRang(std::u16string_view& texte) {
    // The cap is applied after each digit, so a text with any number of digits can't overflow
    // `rang`: once it reaches the cap it stays there.
    constexpr size_t kTropGrand = CCompteursNumerotation::kNiveauxMax + 1;
    size_t rang = 0;
    // The loop goes on past the cap, so that every digit of the run is consumed and none is left
    // to appear in the label as plain text.
    for (; bCommenceParUnChiffre(texte); texte.remove_prefix(1)) {
        rang = std::min(rang * 10 + static_cast<size_t>(texte.front() - u'0'), kTropGrand);
    }
    return rang;
}

/// Writes one label.
class CRedacteurEtiquette {
public:
    CRedacteurEtiquette(const CElementW_num& liste, const IFormatCaractereResolu& format)
        : m_liste(liste), m_format(format) {}

    // Each placeholder is written in the format of the level that it cites, not of the level being
    // labelled. With counters 2 and 3, a first level in upper Roman and a second in decimal,
    // "%1.%2" gives "II.3", or "2.3" when the level is legal.
    std::u16string sRedige(const CElementW_lvl& niveau, std::span<const int32_t> compteurs) {
        std::u16string texte;
        const auto& modele = niveau.etiquette.texte;
        for (std::u16string_view reste = modele ? std::u16string_view(*modele) : u""; !reste.empty();) {
            const char16_t caractere = reste.front();
            reste.remove_prefix(1);
            // A percent sign with no digit after it is plain text: "%%1" gives a percent sign,
            // then the first counter. A rank of 0, or one beyond the counters, is dropped along
            // with its digits.
            if (caractere != u'%' || !bCommenceParUnChiffre(reste)) {
                texte += caractere;
            } else if (const size_t rang = nPrendRang(reste); rang >= 1 && rang <= compteurs.size()) {
                // Ranks count from 1 and level indices from 0. A null `cite`, from a legal level
                // or a level that isn't found, means decimal.
                const CElementW_lvl* cite =
                    niveau.bEstLegal() ? nullptr : m_liste.pclGetNiveauNum(static_cast<int32_t>(rang - 1));
                texte += sNombre(compteurs[rang - 1], cite ? cite->nGetFormat() : EFormatNumero::Decimal);
            }
        }
        return texte;
    }

private:
    std::u16string sNombre(int32_t valeur, EFormatNumero format) {
        switch (format) {
            case EFormatNumero::Decimal: return sDepuisUTF8(std::to_string(valeur));
            case EFormatNumero::LettreMinuscule: return sNombreEnLettres(valeur, ECasseNumero::Minuscules);
            case EFormatNumero::LettreMajuscule: return sNombreEnLettres(valeur, ECasseNumero::Majuscules);
            case EFormatNumero::RomainMinuscule: return sNombreEnChiffresRomains(valeur, ECasseNumero::Minuscules);
            case EFormatNumero::RomainMajuscule: return sNombreEnChiffresRomains(valeur, ECasseNumero::Majuscules);
            case EFormatNumero::CardinalEnLettres: return sSelonLaLangue(valeur, EGenreNombre::CardinalEnLettres);
            case EFormatNumero::Ordinal: return sSelonLaLangue(valeur, EGenreNombre::Ordinal);
            case EFormatNumero::OrdinalEnLettres: return sSelonLaLangue(valeur, EGenreNombre::OrdinalEnLettres);
            // The placeholder then adds nothing, but the text around it stays: "%1.%2" whose first
            // level has the format `Aucun` still begins with the full stop.
            default: return {};
        }
    }

    std::u16string sSelonLaLangue(int32_t valeur, EGenreNombre genre) {
        // The component answers none, and no text, only when memory runs out.
        if (const auto unicode = m_formateur ? nullptr : piComposant<IGestionnaireUnicode>()) {
            // Made at the first number that needs words and kept for the rest of the label, whose
            // placeholders all share the paragraph's language.
            m_formateur = unicode->piGetFormateurLangue(sEtiquetteLangueHote(m_format.GetLangue()));
            if (!m_formateur) throw std::bad_alloc();
        }
        return m_formateur
                   ? std::u16string(sTexteHote(m_formateur->sGetTexteNombre(valeur, genre, ECasseLangue::Minuscules)))
                   : u"";
    }

    // Held by reference, so the list and the format must outlive the writer.
    const CElementW_num& m_liste;
    const IFormatCaractereResolu& m_format;
    Ref<IFormateurLangue> m_formateur;
};

}  // namespace

// `paragraphe` is null by default and must be set before this call, as `CompteEtEtiquette` does.
CFormatCaractereFige STEtiquetteListe::Format(EPortee portee) const {
    return CFormatCaractereFige(*paragraphe, portee, definition);
}

// A width of 100 gives 50 when centred, 100 when right-aligned and 0 otherwise, also when the
// level sets no alignment.
double STEtiquetteListe::dRecul(double largeur) const {
    if (alignement == EJustification::Centre) return largeur / 2;
    return alignement == EJustification::Droite ? largeur : 0;
}

std::optional<STEtiquetteListe> CompteEtEtiquette(CElementW_p& paragraphe, CCompteursNumerotation& compteurs) {
    IReferenceNumerotation* reference = paragraphe.piGetNumerotation();
    const std::optional<int32_t> id = reference ? reference->nGetIdNumerotation() : std::nullopt;
    // An absent identifier, 0 or a negative one means no list. A non-null `listes` thus proves
    // that `id` holds a value for the next line.
    const CPartieDocx_numbering* listes = id.value_or(0) >= 1 ? pclNumerotationsDe(paragraphe) : nullptr;
    const CElementW_num* liste = listes ? listes->pclChercheNum(*id) : nullptr;
    const CElementW_lvl* niveau = liste ? liste->pclGetNiveauNum(reference->nGetNiveau()) : nullptr;
    // A non-null level implies that `reference` and `liste` are non-null too, so they are used
    // unchecked below. Leaving here, before `Compte`, keeps an unnumbered paragraph from touching
    // the counters.
    if (!niveau) return std::nullopt;

    STEtiquetteListe etiquette{
        .paragraphe = &paragraphe,
        .definition = niveau,
        .suffixe = niveau->suffixe,
        .alignement = niveau->alignement,
        .idNumerotation = liste->identifiant,
        .niveau = reference->nGetNiveau(),
    };
    // Bullets are counted too, although only the other branch reads the values.
    const std::span<const int32_t> valeurs = compteurs.Compte(*liste, etiquette.niveau);
    if (niveau->nGetFormat() == EFormatNumero::Puce) {
        // Taken as it stands, with no placeholder replaced. It is kept even beside a picture,
        // since `nLongueurImage` takes the number of repeats from its length.
        etiquette.texte = niveau->GetTexteNiveau();
        etiquette.image = niveau->piGetPuceImage();
    } else {
        etiquette.texte = CRedacteurEtiquette(*liste, paragraphe).sRedige(*niveau, valeurs);
    }
    return etiquette;
}

}  // namespace zo
