// document/fields/switches.cpp: the tokens of an instruction, and the table of the format words.
#include "document/fields/switches.h"

#include <algorithm>

#include "platform/unicode.h"

namespace zo {
namespace {

/// By `EFormatTexte`, from 1. Their case matters.
constexpr std::u16string_view kFormatsTexte[] = {u"MERGEFORMAT", u"Caps",       u"FirstCap",   u"Lower", u"Upper",
                                                 u"Arabic",      u"alphabetic", u"ALPHABETIC", u"roman", u"ROMAN",
                                                 u"Ordinal",     u"CardText",   u"OrdText"};

/// The blanks between the words of an instruction. A no-break space joins what it stands between, as it does in text:
/// an unquoted date picture of a day, a no-break space and a month is one argument.
bool bEstBlanc(char16_t c) {
    return bEstEspace(c) && c != u'\u00A0' && c != u'\u2007' && c != u'\u202F';
}

template <class Critere>
std::u16string_view PrendTantQue(std::u16string_view& texte, Critere critere) {
    // The longest run at the front that meets the test, possibly empty, or the whole text when
    // nothing stops it. The view stays good after `texte` is shortened, as both look into the same
    // characters.
    const std::u16string_view pris(texte.begin(), std::ranges::find_if_not(texte, critere));
    texte.remove_prefix(pris.size());
    return pris;
}

bool bPrend(std::u16string_view& texte, std::u16string_view prefixe) {
    // On a mismatch `texte` is left alone, so callers can try one prefix after another.
    if (!texte.starts_with(prefixe)) return false;
    texte.remove_prefix(prefixe.size());
    return true;
}

bool bLitFormat(std::u16string_view& texte, STParametresChamp& parametres) {
    PrendTantQue(texte, bEstBlanc);
    // The word ends at the first character that is no letter or digit. An empty word is not in the
    // table, so `\*` with nothing after it is refused like an unknown one.
    const auto* ligne = std::ranges::find(kFormatsTexte, PrendTantQue(texte, bEstLettreOuChiffre));
    if (ligne == std::end(kFormatsTexte)) return false;
    // The row gives the value: "Arabic" is at index 5, hence 6, `Arabe`. A word added to the table
    // must keep the order of the enumeration.
    const auto format = static_cast<EFormatTexte>(ligne - kFormatsTexte + 1);
    if (format == EFormatTexte::GardeFormat) {
        parametres.bGardeFormat = true;
    } else {
        (format < EFormatTexte::Arabe ? parametres.casse : parametres.formatNombre) = format;
    }
    return true;
}

bool bLitParametre(std::u16string_view& texte, STParametresChamp& parametres) {
    std::deque<std::u16string>* lus = &parametres.lus;
    // These three are tried before the lone backslash because their argument may follow at once,
    // as in `\#0.00`. `emplace` drops the value of an earlier switch, so the last one holds.
    if (bPrend(texte, u"\\#")) return bLitJeton(texte, parametres.imageNumerique.emplace(), lus);
    if (bPrend(texte, u"\\@")) return bLitJeton(texte, parametres.imageDate.emplace(), lus);
    if (bPrend(texte, u"\\*")) return bLitFormat(texte, parametres);
    std::u16string_view nom;
    if (bPrend(texte, u"\\") && !bLitJeton(texte, nom, lus)) return false;
    // For `\o "1-3"` the name is "o" and the value "1-3". Without a backslash `nom` is still
    // empty, which files the token as the positional argument. A switch followed by another gets
    // an empty value, as the token stops at the backslash.
    return bLitJeton(texte, *parametres.autres.pclTrouveOuAjoute(nom), lus);
}

/// Where an escape stands: a backslash before a quote or another backslash.
bool bEchappement(std::u16string_view texte, size_t i) {
    return texte[i] == u'\\' && i + 1 < texte.size() && (texte[i + 1] == u'"' || texte[i + 1] == u'\\');
}

}  // namespace

std::u16string_view LitMotInstruction(std::u16string_view& texte) {
    PrendTantQue(texte, bEstBlanc);
    return PrendTantQue(texte, bEstLettre);
}

bool bLitJeton(std::u16string_view& texte, std::u16string_view& jeton, std::deque<std::u16string>* lus) {
    PrendTantQue(texte, bEstBlanc);
    if (bPrend(texte, u"\"")) {
        size_t fin = 0;
        bool bEchappe = false;
        for (; fin < texte.size() && texte[fin] != u'"'; ++fin) {
            if (bEchappement(texte, fin)) {
                bEchappe = true;
                // Steps over the escaped character, so that `\"` does not close the token. It
                // cannot pass the end, as `bEchappement` is true only when a character follows.
                ++fin;
            }
        }
        if (fin == texte.size()) return false;
        jeton = texte.substr(0, fin);
        texte.remove_prefix(fin + 1);
        if (bEchappe && lus) {
            // A deque, because adding to its end does not move the strings already there, and
            // earlier tokens point into them.
            std::u16string& lu = lus->emplace_back();
            // At an escape the index moves on to the second character and the backslash is
            // dropped: `a\"b` reads as `a"b`. A backslash before anything else stays.
            for (size_t i = 0; i < jeton.size(); ++i) lu += jeton[bEchappement(jeton, i) ? ++i : i];
            jeton = lu;
        }
        return true;
    }
    // An empty token is accepted too. Stopping at a backslash lets `\h\z` be read as two switches
    // with no blank between them.
    jeton = PrendTantQue(texte, [](char16_t c) { return c != u'\\' && !bEstBlanc(c); });
    return true;
}

std::u16string sEntreGuillemets(std::u16string_view argument) {
    std::u16string entre = u"\"";
    for (const char16_t c : argument) {
        // Both must be escaped: a bare quote would end the token early, and a backslash before a
        // quote or another backslash would be taken for an escape.
        if (c == u'"' || c == u'\\') entre += u'\\';
        entre += c;
    }
    return entre + u'"';
}

bool bLitParametresChamp(std::u16string_view texte, STParametresChamp& parametres) {
    for (PrendTantQue(texte, bEstBlanc); !texte.empty(); PrendTantQue(texte, bEstBlanc)) {
        // With the blanks gone, each round takes at least one character, so the loop ends. On
        // failure `parametres` keeps what was read before the bad switch.
        if (!bLitParametre(texte, parametres)) return false;
    }
    return true;
}

std::optional<std::vector<STCommutateurBrut>> DecoupeCommutateurs(std::u16string_view texte) {
    std::vector<STCommutateurBrut> commutateurs;
    // Read only to find where each switch ends and whether it is valid. Nothing that is returned
    // may point into it, since it dies with this call.
    STParametresChamp lus;
    for (PrendTantQue(texte, bEstBlanc); !texte.empty(); PrendTantQue(texte, bEstBlanc)) {
        const std::u16string_view avant = texte;
        if (!bLitParametre(texte, lus)) return std::nullopt;
        STCommutateurBrut& commutateur = commutateurs.emplace_back();
        // A switch without an argument has read up to the next one: the blanks between them are not its own.
        commutateur.texte = avant.substr(0, avant.size() - texte.size());
        while (!commutateur.texte.empty() && bEstBlanc(commutateur.texte.back())) commutateur.texte.remove_suffix(1);
        std::u16string_view nom = commutateur.texte;
        // An argument of no switch keeps its empty name.
        if (!bPrend(nom, u"\\")) continue;
        if (nom.starts_with(u'#') || nom.starts_with(u'@') || nom.starts_with(u'*')) {
            // One character only: read as a token, `\#0.00` would be named "#0.00".
            commutateur.nom = nom.substr(0, 1);
        } else {
            // No `lus` is given, so the name points into the caller's text. The answer can be
            // ignored, as `bLitParametre` has already accepted this name.
            bLitJeton(nom, commutateur.nom);
        }
    }
    return commutateurs;
}

}  // namespace zo
