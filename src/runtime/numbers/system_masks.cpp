// runtime/numbers/system_masks.cpp: the forms that the order numbers of regional settings stand for.
#include "runtime/numbers/system_masks.h"

#include <algorithm>
#include <span>

#include "platform/regional_settings.h"
#include "runtime/numbers/mask_sections.h"
#include "runtime/text/format.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

constexpr int32_t kChiffresUsuels = 17;
constexpr int32_t kMonnaieEntreParentheses = 0;

constexpr Texte kFormesNombre[] = {u"(%s)", u"+%s", u"+ %s", u"%s +", u"%s +"};
constexpr Texte kFormesMonnaie[] = {u"$%s", u"%s$", u"$ %s", u"%s $"};
constexpr Texte kFormesMonnaieNegative[] = {u"($%s)", u"-$%s",  u"$-%s",   u"$%s-",  u"(%s$)", u"-%s$",
                                            u"%s-$",  u"%s$-",  u"-%s $",  u"-$ %s", u"%s $-", u"$ %s-",
                                            u"$ -%s", u"%s- $", u"($ %s)", u"(%s $)"};

/// A negative order is one that has no form of its own, as is one past the last.
std::u16string sSelonOrdre(std::span<const Texte> formes, int64_t ordre, Texte formeParDefaut, Texte masque) {
    // The sign is tested before the cast, because a negative order made unsigned would become a
    // huge index. Among the four forms of kFormesMonnaie, order 3 picks the last and order 4 gets
    // formeParDefaut.
    const bool bNommee = ordre >= 0 && static_cast<uint64_t>(ordre) < formes.size();
    return sFormate(bNommee ? formes[static_cast<size_t>(ordre)] : formeParDefaut, masque);
}

int32_t nReglage(ECleRegionale cle, Texte defaut) {
    return nTexteVersEntier(ChargeInfosLocale(cle, defaut));
}

// The digits that do not fill a group of three come first. For 17 digits and 2 decimals that is 17
// % 3 = 2 nines, then five groups, then the decimals: "99 999 999 999 999 999,99".
std::u16string sPositions(int32_t chiffresEntiers, uint32_t decimales) {
    std::u16string masque(chiffresEntiers % 3, u'9');
    for (int32_t groupe = 0; groupe < chiffresEntiers / 3; ++groupe) masque.append(1, kMarqueGroupe).append(u"999");
    if (decimales > 0) masque.append(1, kMarqueDecimale).append(decimales, u'9');
    return masque;
}

}  // namespace

std::u16string ConstruitChiffresMasque(int32_t chiffresEntiers, uint32_t decimales) {
    std::u16string masque = u"+" + sPositions(std::max(chiffresEntiers, kChiffresUsuels), decimales);
    if (chiffresEntiers == kChiffresParDefaut) return masque;
    // Erasing takes nines from the left and leaves the group marks. For 5 digits, n runs from 5 to
    // 16 and removes twelve nines, which leaves "+", four marks and "99 999". Counting from at
    // least 1 keeps one integer digit for a count of 0, and keeps a lower count from reaching the
    // decimals.
    for (int32_t n = std::max(chiffresEntiers, 1); n < kChiffresUsuels; ++n) masque.erase(masque.find(u'9'), 1);
    return masque;
}

std::u16string PlaceSymboleMonetaire(Texte masque) {
    return sSelonOrdre(kFormesMonnaie, nReglage(ECleRegionale::OrdreMonnaie, u"3"), u"%s $", masque);
}

std::u16string ConstruitMasqueRegional(int32_t chiffresEntiers, bool bMonnaie, bool bAvecSymbole) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into billions
    // of positions.
    const auto decimales = static_cast<uint32_t>(
        std::max(0, nReglage(bMonnaie ? ECleRegionale::DecimalesMonnaie : ECleRegionale::Decimales, u"0")));
    const std::u16string chiffres = ConstruitChiffresMasque(chiffresEntiers, decimales);
    if (!bMonnaie) return chiffres;

    const auto sSection = [&](const std::u16string& masque) {
        return bAvecSymbole ? PlaceSymboleMonetaire(masque) : masque;
    };
    if (nReglage(ECleRegionale::OrdreMonnaieNegatif, u"8") != kMonnaieEntreParentheses) return sSection(chiffres);
    // The parentheses mark the negative section, so neither section keeps the sign position. The
    // symbol is placed afterwards and so lands outside them: with order 3, the second section ends
    // in ") $".
    const std::u16string sansSigne = sSansCaracteres(chiffres, u"+");
    return sSection(sansSigne) + u";" + sSection(u"(" + sansSigne + u")");
}

std::u16string ConstruitMasqueEntier(uint32_t decimales) {
    return sPositions(kChiffresUsuels, decimales);
}

// The digits come without a sign position, so that the chosen form alone decides where the sign
// goes.
std::u16string ConstruitMasqueNombreLocale(const STReglagesNombre& reglages) {
    return sSelonOrdre(kFormesNombre, reglages.ordreNegatif, u"+%s", ConstruitMasqueEntier(reglages.decimales));
}

// Both forms are filled with the same digits, so they differ only in sign, symbol and spacing.
// Orders 0 and 1 give "$%s" and "-$%s", which become the single section "+$%s"; orders 0 and 5 put
// the symbol on different sides and give two sections.
std::u16string ConstruitMasqueMonnaieLocale(const STReglagesMonnaie& reglages) {
    const std::u16string chiffres = ConstruitMasqueEntier(reglages.decimales);
    const std::u16string positif = sSelonOrdre(kFormesMonnaie, reglages.ordrePositif, u"$ %s", chiffres);
    const std::u16string negatif = sSelonOrdre(kFormesMonnaieNegative, reglages.ordreNegatif, u"", chiffres);
    if (sSansCaracteres(negatif, u"-() ") == sSansCaracteres(positif, u" ")) return sRemplaceTout(negatif, u"-", u"+");
    return positif + u";" + negatif;
}

}  // namespace zo
