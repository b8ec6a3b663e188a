// ooxml/wordml/properties/run_values.cpp: the fields of w:rPr as the properties of the model, one row for each.
#include "ooxml/wordml/properties/run_properties.h"

namespace zo {
namespace {

using Run = CElementW_rPr;
using Polices = STPolicesCaractere;
using Code = EProprieteCaractere;

struct STLigne {
    Code code;
    bool (*definie)(const Run&);
    ValeurCaractere (*lit)(const Run&);
    void (*ecrit)(Run&, const ValeurCaractere&);
};

/// The row of a property that has a presence bit. `Acces` turns its field into a value and back.
template <EBitRun Bit, class Acces>
consteval STLigne AvecBit(Code code) {
    return {code, [](const Run& run) { return run.bPresent(Bit); },
            [](const Run& run) { return ValeurCaractere(Acces::Lit(run)); },
            [](Run& run, const ValeurCaractere& valeur) {
                Acces::Ecrit(run, std::get<decltype(Acces::Lit(run))>(valeur));
                run.presence |= nMasqueRun(Bit);
            }};
}

/// A field that holds the value as it is, at the end of a path of members.
template <auto... Chemin>
struct STChamp {
    static auto Lit(const Run& run) { return (run.*....*Chemin); }
    static void Ecrit(Run& run, auto valeur) { (run.*....*Chemin) = valeur; }
};

template <auto... Chemin>
struct STChampCouleur {
    static CCouleur Lit(const Run& run) { return (run.*....*Chemin).nAffichee(); }
    static void Ecrit(Run& run, CCouleur couleur) { (run.*....*Chemin).SetExplicite(couleur); }
};

struct STChampTaille {
    static double Lit(const Run& run) { return run.taille / 2.0; }
    static void Ecrit(Run& run, double points) {
        ChangeLongueur(run.taille, static_cast<uint32_t>(2 * dTailleEnregistree(points)));
    }
};

/// In the order of `ESurlignage`.
constexpr CCouleur kCouleursSurlignage[] = {
    CouleurRVB(0, 0, 0),     CouleurRVB(0, 0, 255),   CouleurRVB(0, 255, 255),   CouleurRVB(0, 255, 0),
    CouleurRVB(255, 0, 255), CouleurRVB(255, 0, 0),   CouleurRVB(255, 255, 0),   CouleurRVB(255, 255, 255),
    CouleurRVB(0, 0, 128),   CouleurRVB(0, 128, 128), CouleurRVB(0, 128, 0),     CouleurRVB(128, 0, 128),
    CouleurRVB(128, 0, 0),   CouleurRVB(128, 128, 0), CouleurRVB(128, 128, 128), CouleurRVB(192, 192, 192),
};
static_assert(std::size(kCouleursSurlignage) == static_cast<size_t>(ESurlignage::Aucun));

struct STChampSurlignage {
    static CCouleur Lit(const Run& run) {
        return run.surlignage < ESurlignage::Aucun ? kCouleursSurlignage[static_cast<size_t>(run.surlignage)]
                                                   : kCouleurAucune;
    }
    static void Ecrit(Run& run, CCouleur couleur) {
        run.surlignage =
            static_cast<ESurlignage>(std::ranges::find(kCouleursSurlignage, couleur) - kCouleursSurlignage);
    }
};

struct STChampLangue {
    static CXString Lit(const Run& run) {
        const STLangues& langues = run.langues;
        if (!langues.latin.empty()) return langues.latin;
        return langues.bidi.empty() ? langues.asieEst : langues.bidi;
    }
    static void Ecrit(Run& run, const CXString& langue) { run.langues = {langue, langue, langue}; }
};

/// Only the ASCII font is looked up in the theme; another that refers to it answers its name, often empty.
template <CXString Polices::*Nom, EPoliceTheme Polices::*Theme>
consteval STLigne Police(Code code) {
    return {code,
            [](const Run& run) { return !(run.polices.*Nom).empty() || run.polices.*Theme != EPoliceTheme::Aucune; },
            [](const Run& run) -> ValeurCaractere {
                if (Nom != &Polices::ascii || run.polices.*Theme == EPoliceTheme::Aucune) return run.polices.*Nom;
                std::optional<CXString> nom = ResoutPoliceTheme(run.polices.*Theme, run);
                return nom ? std::move(*nom) : CXString(kPoliceParDefaut);
            },
            [](Run& run, const ValeurCaractere& valeur) {
                run.polices.*Nom = std::get<CXString>(valeur);
                run.polices.*Theme = EPoliceTheme::Aucune;
            }};
}

consteval STLigne Langue() {
    STLigne ligne = AvecBit<EBitRun::Langues, STChampLangue>(Code::Langue);
    ligne.definie = [](const Run& run) { return run.bPresent(EBitRun::Langues) && !run.langues.latin.empty(); };
    return ligne;
}

consteval STLigne Trame() {
    return {Code::Trame, [](const Run& run) { return static_cast<bool>(run.trame); },
            [](const Run&) { return ValeurCaractere(true); },
            [](Run& run, const ValeurCaractere& valeur) { run.SetTrame(std::get<bool>(valeur)); }};
}

consteval STLigne Style() {
    return {Code::Style, [](const Run& run) { return run.bPresent(EBitRun::Style); },
            [](const Run& run) { return ValeurCaractere(CXString::CXStringDepuisUTF8(run.idStyle)); },
            [](Run& run, const ValeurCaractere& valeur) {
                constexpr uint64_t kBit = nMasqueRun(EBitRun::Style);
                run.idStyle = sVersUTF8(std::get<CXString>(valeur));
                run.presence = run.idStyle.empty() ? run.presence & ~kBit : run.presence | kBit;
            }};
}

constexpr STLigne kLignes[] = {
    Police<&Polices::ascii, &Polices::themeAscii>(Code::PoliceAscii),
    Police<&Polices::hAnsi, &Polices::themeHAnsi>(Code::PoliceHAnsi),
    Police<&Polices::cs, &Polices::themeCs>(Code::PoliceCs),
    Police<&Polices::asieEst, &Polices::themeAsieEst>(Code::PoliceAsieEst),
    AvecBit<EBitRun::Taille, STChampTaille>(Code::Taille),
    AvecBit<EBitRun::Gras, STChamp<&Run::gras>>(Code::Gras),
    AvecBit<EBitRun::Italique, STChamp<&Run::italique>>(Code::Italique),
    AvecBit<EBitRun::Majuscules, STChamp<&Run::majuscules>>(Code::Majuscules),
    AvecBit<EBitRun::PetitesMajuscules, STChamp<&Run::petitesMajuscules>>(Code::PetitesMajuscules),
    AvecBit<EBitRun::Soulignement, STChamp<&Run::soulignement, &STSoulignement::genre>>(Code::Soulignement),
    AvecBit<EBitRun::Soulignement, STChampCouleur<&Run::soulignement, &STSoulignement::couleur>>(
        Code::CouleurSoulignement),
    AvecBit<EBitRun::Couleur, STChampCouleur<&Run::couleur>>(Code::Couleur),
    AvecBit<EBitRun::Surlignage, STChampSurlignage>(Code::Surlignage),
    AvecBit<EBitRun::PositionVerticale, STChamp<&Run::positionVerticale>>(Code::PositionVerticale),
    AvecBit<EBitRun::Barre, STChamp<&Run::barre>>(Code::Barre),
    Langue(),
    Trame(),
    Style(),
    AvecBit<EBitRun::Cache, STChamp<&Run::cache>>(Code::Cache),
};
static_assert(std::ranges::equal(kLignes, kProprietesCaractere, {}, &STLigne::code));

/// What a whole format is compared by, besides its shading, and copied by, besides its style. The complex-script
/// sizes and weights, proofing, language, hidden text and the rest are left out of both on purpose: a text typed at a
/// paragraph's mark, a formatting edit and a field's new result take this list alone, and a result that reads as the
/// one in the file is not replaced on opening, so no run that nothing changed loses what it was read with.
constexpr auto kProprietesDAspect = std::span(kProprietesCaractere).first(nRangDe(Code::Barre) + 1);

}  // namespace

bool CElementW_rPr::bEstDefini(EProprieteCaractere propriete, EPortee) const {
    return kLignes[nRangDe(propriete)].definie(*this);
}

ValeurCaractere CElementW_rPr::GetValeurCaractere(EProprieteCaractere propriete, EPortee) const {
    const STLigne& ligne = kLignes[nRangDe(propriete)];
    // A w:lang without its Latin language defines nothing for those that inherit, but still has a language to give.
    const bool bLisible = propriete == Code::Langue ? bPresent(EBitRun::Langues) : ligne.definie(*this);
    return bLisible ? ligne.lit(*this) : ValeurParDefaut(propriete);
}

void CElementW_rPr::SetValeurCaractere(EProprieteCaractere propriete, const ValeurCaractere& valeur) {
    kLignes[nRangDe(propriete)].ecrit(*this, valeur);
}

void CElementW_rPr::CopieDepuisFormatEffectif(const IFormatCaractereResolu& source) {
    const auto copie = [&](Code code) {
        const ValeurCaractere valeur = source.GetValeurCaractere(code);
        const bool bPoliceAFixer = bEstPolice(code) && !bEstDefini(code) && source.bEstDefini(code);
        if (bPoliceAFixer || valeur != GetValeurCaractere(code)) SetValeurCaractere(code, valeur);
    };
    for (const Code code : kProprietesDAspect) copie(code);
    copie(Code::Style);
}

void CElementW_rPr::CopieDepuisFormatEffectif(const IFormatCaractereResolu& source,
                                              std::span<const IFormatCaractere* const> place) {
    CopieDepuisFormatEffectif(source);
    // A value that the copy left out equals the default, which the place may not give: a text copied without bold
    // into a bold heading stays without bold.
    const auto garde = [&](Code code) {
        const IFormatCaractere* ici = place[nRangDe(code)];
        if (!ici || bEstPolice(code) || bEstDefini(code)) return;
        const ValeurCaractere valeur = source.GetValeurCaractere(code);
        if (ici->GetValeurCaractere(code) != valeur) SetValeurCaractere(code, valeur);
    };
    for (const Code code : kProprietesDAspect) garde(code);
    garde(Code::Style);
}

void CElementW_rPr::CopieDepuisSources(std::span<const IFormatCaractere* const> sources,
                                       std::span<const IFormatCaractere* const> place) {
    using enum EProprieteCaractere;
    static constexpr std::pair<Code, EBitRun> kBits[] = {
        {Taille, EBitRun::Taille},
        {Gras, EBitRun::Gras},
        {Italique, EBitRun::Italique},
        {Majuscules, EBitRun::Majuscules},
        {PetitesMajuscules, EBitRun::PetitesMajuscules},
        {Soulignement, EBitRun::Soulignement},
        {CouleurSoulignement, EBitRun::Soulignement},
        {Couleur, EBitRun::Couleur},
        {Surlignage, EBitRun::Surlignage},
        {PositionVerticale, EBitRun::PositionVerticale},
        {Barre, EBitRun::Barre},
        {Style, EBitRun::Style},
    };
    // In the order of `kProprietesPolice`.
    static constexpr std::pair<CXString Polices::*, EPoliceTheme Polices::*> kPolices[] = {
        {&Polices::ascii, &Polices::themeAscii},
        {&Polices::hAnsi, &Polices::themeHAnsi},
        {&Polices::cs, &Polices::themeCs},
        {&Polices::asieEst, &Polices::themeAsieEst},
    };
    const auto copie = [&](Code code) {
        const IFormatCaractere* source = sources[nRangDe(code)];
        if (!source) return;
        const ValeurCaractere valeur = source->GetValeurCaractere(code);
        // A default is left to the default only where the place gives it too: a mark that turns off the bold of its
        // paragraph's style gives a text typed at it no bold.
        const IFormatCaractere* ici = place.empty() ? nullptr : place[nRangDe(code)];
        const bool bAutreIci = ici && ici->GetValeurCaractere(code) != valeur;
        if (!bEstPolice(code) && valeur == ValeurParDefaut(code) && !bAutreIci) return;
        const auto* proprietes = dynamic_cast<const Run*>(source);
        if (!proprietes) return SetValeurCaractere(code, valeur);
        if (bEstPolice(code)) {
            const auto [nom, theme] = kPolices[nRangDe(code)];
            polices.*nom = proprietes->polices.*nom;
            polices.*theme = proprietes->polices.*theme;
            return;
        }
        const auto bit = std::ranges::find(kBits, code, &std::pair<Code, EBitRun>::first)->second;
        FusionneFormatCaractere(*this, nMasqueRun(bit), *proprietes);
    };
    for (const Code code : kProprietesDAspect) copie(code);
    copie(Code::Style);
}

bool CElementW_rPr::bEgalFormatEffectif(const IFormatCaractereResolu& autre) const {
    const auto bEgale = [&](Code code) { return GetValeurCaractere(code) == autre.GetValeurCaractere(code); };
    return std::ranges::all_of(kProprietesDAspect, bEgale) && bTramesEgales(piGetTrame(), autre.piGetTrame());
}

}  // namespace zo
