// ooxml/wordml/styles/style_edits.cpp: the setters of a style, and the records that undo them. A record writes the
// former state again each time that it is restored.
#include <utility>

#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

using Style = CElementW_style;

/// Whether other things follow from a field: the part's index, or which paragraphs have a list label.
enum class ESuite { Aucune, ASignaler };

/// A restore may come while memory is short: an edit that cannot be noted is undone at once. The part may then be
/// unable to file the style under its former texts, and the style leaves its index until its next change, so that no
/// look-up gives it under a text that is no longer its own.
void SignaleRestauration(Style& style) {
    try {
        style.SignaleModification();
    } catch (...) {
        if (CElementOOXML* parent = style.bEstAttache() ? style.pclGetParent() : nullptr) {
            if (auto* styles = parent->pclEn<CPartieDocx_styles>()) styles->OublieStyleNonClasse(style);
        }
        throw;
    }
}

template <class T>
Ref<IRestauration> pclRemplace(Style& style, T Style::*champ, std::type_identity_t<T> valeur,
                               ESuite suite = ESuite::Aucune) {
    // Writing the former value back takes no memory while the field still has room for it.
    auto restauration = CreeRestaurationRepetable(style, [champ, suite, ancien = style.*champ](Style& cible) {
        cible.*champ = ancien;
        if (suite == ESuite::ASignaler) SignaleRestauration(cible);
    });
    T ancien = std::exchange(style.*champ, std::move(valeur));
    if (suite == ESuite::ASignaler) {
        try {
            style.SignaleModification();
        } catch (...) {
            // The part could not take note, and the caller gets no record: the style stays as it was.
            style.*champ = std::move(ancien);
            style.SignaleModification();
            throw;
        }
    }
    return restauration;
}

std::optional<std::string> AbsentSiVide(std::u16string_view texte) {
    return texte.empty() ? std::nullopt : std::optional(sVersUTF8(texte));
}

template <class Porteur, class Format>
Ref<IRestauration> pclCreeFormat(Style& style, CEnfant<Format> Porteur::*champ, std::unique_ptr<Format> format) {
    auto restauration =
        CreeRestaurationRepetable(style, [champ](Style& cible) { cible.pclPlace(cible.*champ, nullptr); });
    try {
        style.pclPlace(style.*champ, std::move(format));
    } catch (...) {
        // Placed, the format could not be noted by the part: it goes again.
        restauration->Restaure();
        throw;
    }
    return restauration;
}

}  // namespace

Ref<IRestauration> CElementW_style::pclSetNomStyle(std::u16string_view texte) {
    return pclRemplace(*this, &Style::nom, AbsentSiVide(texte), ESuite::ASignaler);
}

Ref<IRestauration> CElementW_style::pclSetIdentifiant(std::u16string_view texte) {
    return pclRemplace(*this, &Style::identifiant, sVersUTF8(texte), ESuite::ASignaler);
}

Ref<IRestauration> CElementW_style::pclSetAlias(std::u16string_view texte) {
    return pclRemplace(*this, &Style::alias, AbsentSiVide(texte));
}

Ref<IRestauration> CElementW_style::pclSetBaseSur(std::u16string_view texte) {
    return pclRemplace(*this, &Style::base, AbsentSiVide(texte), ESuite::ASignaler);
}

Ref<IRestauration> CElementW_style::pclSetStyleLie(std::u16string_view texte) {
    return pclRemplace(*this, &Style::lie, AbsentSiVide(texte));
}

Ref<IRestauration> CElementW_style::pclSetSuivant(std::u16string_view texte) {
    return pclRemplace(*this, &Style::suivant, AbsentSiVide(texte));
}

Ref<IRestauration> CElementW_style::pclSetType(ETypeStyle valeur) {
    return pclRemplace(*this, &Style::type, valeur, ESuite::ASignaler);
}

Ref<IRestauration> CElementW_style::pclSetPrioriteUI(int32_t valeur) {
    return pclRemplace(*this, &Style::prioriteUI, valeur);
}

Ref<IRestauration> CElementW_style::pclSetCache(bool bValeur) {
    return pclRemplace(*this, &Style::cache, bValeur);
}

Ref<IRestauration> CElementW_style::pclSetAfficheSiUtilise(bool bValeur) {
    return pclRemplace(*this, &Style::afficheSiUtilise, bValeur);
}

Ref<IRestauration> CElementW_style::pclSetParDefaut(bool bValeur) {
    return pclRemplace(*this, &Style::bParDefaut, bValeur, ESuite::ASignaler);
}

// The format is made whole, and its record too, before it is placed: running out of memory leaves the style without.

Ref<IRestauration> CElementW_style::pclCreeFormatCaractere() {
    if (rPr) return nullptr;
    auto format = pclCree<CElementW_rPr>();
    format->vCreeContenuParDefaut();
    return pclCreeFormat(*this, &Style::rPr, std::move(format));
}

Ref<IRestauration> CElementW_style::pclCreeFormatParagraphe() {
    if (pPr) return nullptr;
    return pclCreeFormat(*this, &Style::pPr, pclCree<CElementW_pPr>());
}

void CopieStyle(IStyleDocument& cible, IStyleDocument& source) {
    cible.pclSetNomStyle(source.GetNomStyle());
    cible.pclSetAlias(source.GetAlias());
    cible.pclSetType(source.nGetTypeStyle());
    cible.pclSetBaseSur(source.GetBaseSur());
    cible.pclSetStyleLie(source.GetStyleLie());
    cible.pclSetPrioriteUI(source.nGetPrioriteUI());
    cible.pclSetCache(source.bEstCache());
    cible.pclSetAfficheSiUtilise(source.bAfficheSiUtilise());
    cible.pclSetParDefaut(source.bEstParDefaut());
    cible.pclSetIdentifiant(source.GetIdentifiant());
    cible.pclSetSuivant(source.GetSuivant());
    cible.pclCreeFormatCaractere();
    cible.pclCreeFormatParagraphe();
    // The source is a free style, or the target is: a style of a document is cloned whole. A free style holds a value
    // for every property and cannot tell one set to the default from one never set, so a default is left to the base,
    // as the contents styles, built free on "Normal", need to follow its font and size.
    cible.piGetFormatCaractere()->CopieDepuisFormatEffectif(*source.piGetFormatCaractere());
    cible.piGetFormatParagraphe()->CopieDepuis(*source.piGetFormatParagraphe());
}

}  // namespace zo
