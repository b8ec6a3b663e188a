// runtime/numbers/number_mask.cpp: keywords, the choice of a section, and the masks that are not made of positions.
#include "runtime/numbers/number_mask.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "runtime/errors/messages.h"
#include "runtime/numbers/decimal_text.h"
#include "runtime/rounding.h"
#include "runtime/text/format.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

// Keeps a mask with its symbols and turns number text into display text. sFormateNombre flattens
// any exponent, picks a section by sign and zero, then writes a special form or scales the number
// and passes it to AppliqueSection; overflow text stands for what does not fit. SetMasque and
// SetSourceLocale work on a copy and move it in at the end, so text, kind and symbols change
// together. SetSourceLocale looks for "$" in the mask it finds, so the mask should be set before
// the source.
enum ESection : size_t { kPositive, kNegative, kZero };

constexpr Texte kDepassementUsuel = u"+++";
/// This overflow text shrinks to the width of a narrower mask.
constexpr Texte kDepassementAjustable = u"+++++";
constexpr char16_t kEspaceInsecable = 0xFFA0;
/// Room for any real, on each side of the point.
constexpr size_t kChiffresExposant = 309;

std::u16string sAvecSeparateur(std::u16string texte, char16_t marque, char16_t separateur) {
    std::ranges::replace(texte, marque, separateur);
    return texte;
}

// The zero section is shown as text: its "0" and "9" are not positions.
std::u16string sSectionZero(const std::u16string& section, const STSymbolesMasque& symboles) {
    const std::u16string texte = sAvecSeparateur(section, kMarqueDecimale, symboles.separateurDecimal);
    // Both searches agree when there is no "$", or when the first one begins a "$$"; the text is
    // then left as it is.
    return texte.find(u'$') == texte.find(u"$$") ? texte : sRemplaceTout(texte, u"$", symboles.monnaie);
}

std::u16string sAvecExposant(Texte nombre, char16_t separateurDecimal) {
    constexpr size_t kSignificatifsMax = 13;
    const std::u16string chiffres = sSansCaracteres(nombre.substr(0, nombre.find_first_of(u"eE")), u"-.");
    // Zeros at both ends do not count: "1200" has two significant digits, so it is written with
    // one decimal.
    const size_t significatifs = SansCaractereFin(SansCaractereDebut(chiffres, u'0'), u'0').size();
    // The lower bound of 1 keeps the subtraction from wrapping when no digit is left.
    const size_t decimales = std::clamp<size_t>(significatifs, 1, kSignificatifsMax) - 1;
    return sAvecSeparateur(sFormate(u"%1.*E", decimales, dTexteWVersReel(nombre)), u'.', separateurDecimal);
}

// A text that begins with a null character counts as not given, like an empty one.
char16_t cPremier(Texte texte, char16_t defaut) {
    return texte.empty() || texte[0] == 0 ? defaut : texte[0];
}

}  // namespace

// What a change has made aside takes the mask's place without a failure.
static_assert(std::is_nothrow_move_assignable_v<CMasqueNumerique>);

// The width and symbols are in place before SetMasque, which copies this object and needs the
// width to expand a system keyword.
CMasqueNumerique::CMasqueNumerique(Texte masque, int32_t chiffresEntiers)
    : m_nChiffresEntiers(chiffresEntiers),
      m_symboles{cSeparateurMilliersSysteme(), cSeparateurDecimalSysteme(), sSymboleMonetaireSysteme()} {
    SetMasque(masque);
}

void CMasqueNumerique::SetMasque(Texte masque) {
    constexpr std::pair<Texte, EGenre> kMotsCles[] = {
        {u"NumSystemMask", EGenre::NombreSysteme},
        {u"MoneySystemMask", EGenre::MonnaieSansSymbole},
        {u"MoneySystemMask$", EGenre::MonnaieSysteme},
        {u"Bitcoin$", EGenre::Bitcoin},
        {u"Exposant", EGenre::Exposant},
    };
    // Made aside, so that a mask which runs out of memory keeps the one it had.
    CMasqueNumerique nouveau(*this);
    // The copy carries the kind of the previous mask, which must not outlast it. Keywords match
    // whole and in exact case; other text stays free, "DiskSize" included, which bEstDiskSize
    // recognises by its text.
    nouveau.m_genre = EGenre::Libre;
    for (const auto& [motCle, genre] : kMotsCles)
        if (masque == motCle) nouveau.m_genre = genre;
    nouveau.m_sMasque = masque;
    nouveau.DeveloppeMotCle();
    *this = std::move(nouveau);
}

// Replaces the keyword by its expansion. The kind stays in m_genre, so that the mask can be built
// again when the source changes.
void CMasqueNumerique::DeveloppeMotCle() {
    switch (m_genre) {
        case EGenre::Libre: break;
        case EGenre::NombreSysteme:
        case EGenre::MonnaieSansSymbole:
        case EGenre::MonnaieSysteme:
            m_sMasque = ConstruitMasqueSysteme(m_nChiffresEntiers, m_genre != EGenre::NombreSysteme,
                                               m_genre == EGenre::MonnaieSysteme);
            break;
        case EGenre::Bitcoin:
            // The eight decimal positions match the eight places by which sFormateNombre moves the
            // point. The sign is put in as a plain character, so a currency from a source or a
            // switch does not replace it.
            m_sMasque = sRemplaceTout(PlaceSymboleMonetaire(u"9 999 999,99 999 999"), u"$", u"₿");
            break;
        case EGenre::Exposant:
            // sAvecExposant writes the number without these positions; the expanded mask serves
            // the choice of a section and the typing mask.
            m_sMasque.assign(u"+")
                .append(kChiffresExposant, u'9')
                .append(1, kMarqueDecimale)
                .append(kChiffresExposant, u'0');
            break;
    }
}

std::u16string CMasqueNumerique::ConstruitMasqueSysteme(int32_t chiffresEntiers, bool bMonnaie,
                                                        bool bAvecSymbole) const {
    const auto monnaie = m_source ? m_source->GetReglagesMonnaie() : std::nullopt;
    // The source's money settings build this mask alone, without its number settings.
    if (bMonnaie && bAvecSymbole && monnaie) return ConstruitMasqueMonnaieLocale(*monnaie);

    auto nombre = m_source ? m_source->GetReglagesNombre() : std::nullopt;
    // Amounts without a symbol need both sets of the source: the number's for the layout and the
    // money's for the decimals. If one is missing, the whole mask is regional, and nothing is
    // mixed.
    if (!nombre || (bMonnaie && !monnaie)) return ConstruitMasqueRegional(chiffresEntiers, bMonnaie, bAvecSymbole);
    if (monnaie && (bMonnaie || bAvecSymbole)) nombre->decimales = monnaie->decimales;
    return ConstruitMasqueNombreLocale(*nombre);
}

void CMasqueNumerique::FixeSeparateurs(char16_t groupe, char16_t decimal) {
    // A group separator of 0 becomes a space, while the decimal one is taken as given. The
    // currency stays open to the source and to the process switch.
    m_symboles.separateurGroupe = groupe ? groupe : u' ';
    m_symboles.separateurDecimal = decimal;
    m_bSeparateursFixes = true;
}

void CMasqueNumerique::SetSourceLocale(Ref<ISourceLocale> source, uint32_t drapeaux) {
    CMasqueNumerique lie(*this);
    lie.m_source = std::move(source);
    // The symbols are chosen by the mask as it stood; a keyword is then expanded again with the
    // new source's settings. A null source brings back the system's.
    lie.PrendSymbolesDeLaSource(drapeaux);
    lie.DeveloppeMotCle();
    *this = std::move(lie);
}

void CMasqueNumerique::PrendSymbolesDeLaSource(uint32_t drapeaux) {
    // Starting from the system's values keeps the separators of an earlier source from lingering.
    STSymbolesMasque symboles{cSeparateurMilliersSysteme(), cSeparateurDecimalSysteme(), sSymboleMonetaireSysteme()};
    const auto PrendSeparateurs = [&](const auto& reglages) {
        // A 0 records that the source gave no group separator, until the end of the method; a
        // missing decimal separator is replaced at once by the system's.
        symboles.separateurGroupe = cPremier(reglages.separateurMilliers, 0);
        symboles.separateurDecimal = cPremier(reglages.separateurDecimal, symboles.separateurDecimal);
    };
    // A "$" in the mask asks for money settings just as the flags do. If the source has none, its
    // number settings are not tried and the system's symbols remain.
    const bool bMonnaie =
        (drapeaux & (kSourceMonnaie | kSourceMonnaieSansSymbole)) || m_sMasque.find(u'$') != Texte::npos;
    if (const auto monnaie = m_source && bMonnaie ? m_source->GetReglagesMonnaie() : std::nullopt) {
        PrendSeparateurs(*monnaie);
        symboles.monnaie = monnaie->symbole;
    } else if (const auto nombre = m_source && !bMonnaie ? m_source->GetReglagesNombre() : std::nullopt) {
        PrendSeparateurs(*nombre);
    }
    if (m_source && m_source->bEspaceInsecable() && symboles.separateurGroupe == u' ')
        symboles.separateurGroupe = kEspaceInsecable;
    // A source that gives none gets a plain space, last: it is no space of the source's, which it may want otherwise.
    if (symboles.separateurGroupe == 0) symboles.separateurGroupe = u' ';

    // With this flag the currency already held is kept, and the separators alone follow the
    // source's money settings.
    if (!(drapeaux & kSourceMonnaieSansSymbole)) m_symboles.monnaie = symboles.monnaie;
    if (m_bSeparateursFixes) return;
    m_symboles.separateurGroupe = symboles.separateurGroupe;
    m_symboles.separateurDecimal = symboles.separateurDecimal;
}

// The switches are read at each formatting, so turning one on also acts on masks that already
// exist. Fixed separators resist them; the currency does not.
STSymbolesMasque CMasqueNumerique::Symboles() const {
    const STForcagesSysteme& forcages = ForcagesSysteme();
    STSymbolesMasque symboles = m_symboles;
    if (forcages.separateurMilliers && !m_bSeparateursFixes) symboles.separateurGroupe = cSeparateurMilliersSysteme();
    if (forcages.separateurDecimal && !m_bSeparateursFixes) symboles.separateurDecimal = cSeparateurDecimalSysteme();
    if (forcages.symboleMonetaire) symboles.monnaie = sSymboleMonetaireSysteme();
    return symboles;
}

std::u16string CMasqueNumerique::sDepassement(uint32_t drapeaux) const {
    return m_rappelDepassement ? m_rappelDepassement(drapeaux) : std::u16string(kDepassementUsuel);
}

std::optional<std::u16string> CMasqueNumerique::sSection(size_t n, CCouleur* pCouleur) const {
    // Set before the early returns, so the caller's colour is defined even when there is no
    // section.
    if (pCouleur) *pCouleur = kCouleurNonDefinie;
    if (n > kZero) return sDepassement(0);
    Texte champ;
    // The positive section exists even under an empty mask. sSectionPourValeur and
    // sSectionNegative rely on this when they read the result without testing it.
    if (!bChercheChamp(n, m_sMasque, u";", champ) && n != kPositive) return std::nullopt;
    std::u16string section(champ);
    const CCouleur couleur = ExtraitCouleurSection(section);
    if (pCouleur) *pCouleur = couleur;
    return section;
}

std::u16string CMasqueNumerique::sSectionPourValeur(Texte nombre, CCouleur* pCouleur) const {
    const auto section = sSection(bEstTexteZero(nombre) ? kZero
                                  : bEstNegatif(nombre) ? kNegative
                                                        : kPositive,
                                  pCouleur);
    // A missing negative or zero section falls back on the positive one, and the second call also
    // sets the colour to that section's.
    return section ? *section : *sSection(kPositive, pCouleur);
}

bool CMasqueNumerique::bEstPourcentage() const {
    // Read from the left as a section is written, where "\\%" and "%%" are each one "%" that stands for itself.
    const Texte masque = m_sMasque;
    for (size_t i = 0; i < masque.size(); ++i) {
        // "9 %" is a percentage and "9 %%" is not; in "%%%" the first two form a pair and the
        // third counts.
        const bool bPaire = (masque[i] == u'\\' || masque[i] == u'%') && masque.substr(i + 1).starts_with(u'%');
        if (bPaire)
            ++i;
        else if (masque[i] == u'%')
            return true;
    }
    return false;
}

bool CMasqueNumerique::bEstDiskSize() const {
    return m_sMasque == u"DiskSize";
}

bool CMasqueNumerique::bEstMasqueSigne() const {
    return bEstPourcentage() || bNegatifEntreParentheses() || bASections() || m_sMasque.find(u'-') != Texte::npos;
}

std::u16string CMasqueNumerique::sFormateNombre(Texte nombre, uint32_t drapeaux) const {
    // Asked for on every call, even when the number fits, because the input is compared with it;
    // the callback must expect that.
    std::u16string depassement = sDepassement(drapeaux);
    // Compared before a leading "+" is dropped, so that the overflow text "+++" stays itself when it is shown again.
    if (nombre == depassement) return depassement;
    // sEnTextePlat knows no leading "+", and would turn "+5" away as no number.
    if (nombre.starts_with(u'+')) nombre.remove_prefix(1);
    // The text of a real can hold an exponent, whose letter and digits would otherwise take digit positions, or be
    // "nan" or "inf", which has no digits to place and is shown as it is.
    const Texte texte = nombre;
    const std::optional<std::u16string> plat = sEnTextePlat(texte);
    if (!plat) return std::u16string(texte);
    // From here nombre is a view into plat, while texte keeps the form received for the exponent,
    // the disk size and the empty section.
    nombre = *plat;

    // Without a section, such as under the empty mask, the number is shown as it came, exponent and all.
    const std::u16string section = sSectionPourValeur(nombre);
    if (section.empty()) return std::u16string(texte);
    const STSymbolesMasque symboles = Symboles();
    // The second test tells a real zero section from the positive one used in its place; without
    // it, zero is written through positions like another number.
    if (bEstTexteZero(nombre) && sSection(kZero)) return sSectionZero(section, symboles);
    if (m_genre == EGenre::Exposant) return sAvecExposant(texte, symboles.separateurDecimal);
    if (bEstDiskSize())
        return FormateTailleDisque(dTexteWVersReel(texte), symboles.separateurDecimal,
                                   m_source ? m_source->sGetUnitesTailleDisque() : u"");

    // The scaling comes before the test of fit: under "99 %", "0.5" becomes "50" and fits, but
    // "10" becomes "1000" and overflows.
    const std::u16string valeur = bEstPourcentage()            ? MultipliePar100(nombre)
                                  : m_genre == EGenre::Bitcoin ? DivisePar100000000(nombre)
                                                               : std::u16string(nombre);
    if (auto texte = AppliqueSection(section, valeur, symboles, bASections())) return std::move(*texte);
    if (depassement == kDepassementAjustable)
        depassement.resize(std::clamp<size_t>(nComptePositions(section), 1, depassement.size()));
    return depassement;
}

std::u16string CMasqueNumerique::sGetMasqueSaisie() const {
    if (bEstDiskSize()) return ConstruitMasqueEntier(0);
    // The negative section is used because it shows whether a sign can be typed.
    const std::u16string masque = sSansCaracteres(sSectionNegative(), bEstPourcentage() ? u"%" : u"");
    const bool bSigne = masque.find_first_of(u"+-") != Texte::npos || bEstEntreParentheses(masque);
    // Whatever form the sign had, it becomes one leading "+": the mask "9;(9)" is typed under
    // "+9".
    return bSigne ? sConcatene({u"+", SansEspaces(sSansCaracteres(masque, u"()+-"))})
                  : std::u16string(SansEspaces(masque));
}

std::u16string FormateTailleDisque(double octets, char16_t separateurDecimal, Texte unites) {
    constexpr double kKilo = 1024;
    constexpr size_t kUnitesMax = 6;
    // An owned copy, since the names below are views into it.
    const std::u16string liste =
        unites.empty() ? sFormateMessage(EMessage::UnitesTailleDisque) : std::u16string(unites);
    std::vector<Texte> noms = DecoupeChamps(liste, u";");
    // Gives six entries whatever the list holds, so the first and the last can be read; missing
    // names are empty.
    noms.resize(kUnitesMax);
    if (octets < kKilo)
        return sFormate(u"%d %s", nEntierBorne(octets), sRemplaceTout(noms[0], u"(s)", octets >= 2 ? u"s" : u""));

    // With five names the sixth entry is empty and goes, so the fifth is the largest unit.
    if (noms.back().empty()) noms.pop_back();
    size_t unite = 0;
    // 1536 is divided once and shown as 1.50 of the second unit. At the last unit division stops,
    // and the number may pass 1024.
    for (; octets >= kKilo && unite + 1 < noms.size(); ++unite) octets /= kKilo;
    return sConcatene({sAvecSeparateur(sFormate(u"%#.2f ", octets), u'.', separateurDecimal), noms[unite]});
}

}  // namespace zo
