// ooxml/wordml/formatting/paragraph_values.cpp: the conversions between the fields of w:pPr and the model's values.
#include "ooxml/wordml/formatting/paragraph_values.h"

#include "ooxml/values/units.h"

namespace zo {
namespace {

using Para = CElementW_pPr;
using Espacement = STEspacementParagraphe;
using Retrait = STRetraitParagraphe;
using Code = EValeurParagraphe;
using Source = EProprieteParagraphe;

/// The row of a value that `Acces` reads and, if it can, writes.
template <class Acces>
consteval STAccesParagraphe Ligne(Code code, Source source) {
    STAccesParagraphe ligne{code, source, [](const Para& para) { return ValeurParagraphe(Acces::Lit(para)); }};
    if constexpr (requires { &Acces::Ecrit; }) {
        ligne.ecrit = [](Para& para, const ValeurParagraphe& valeur) {
            Acces::Ecrit(para, std::get<decltype(Acces::Lit(para))>(valeur));
        };
    }
    if constexpr (requires { &Acces::bMasque; }) ligne.masque = &Acces::bMasque;
    return ligne;
}

template <class T>
T& Rempli(std::optional<T>& groupe) {
    return groupe ? *groupe : groupe.emplace();
}

/// An optional field of an optional group.
template <class Groupe, class T>
std::optional<T> Champ(const std::optional<Groupe>& groupe, std::optional<T> Groupe::*membre) {
    return groupe ? *groupe.*membre : std::nullopt;
}

/// Drops a form of a length that readers take before the one in twips: a number of lines or of characters, or the
/// automatic spacing, which is then turned off rather than left to a style.
void Efface(std::optional<int32_t>& forme) {
    forme.reset();
}
void Efface(std::optional<bool>& automatique) {
    if (automatique == true) automatique = false;
}
bool bPresente(const std::optional<int32_t>& forme) {
    return forme.has_value();
}
bool bPresente(const std::optional<bool>& automatique) {
    return automatique == true;
}

/// A length in twips. Writing it drops the group's `Prioritaires`, the other forms of it that would hide it: the value
/// written is then the one in force, for the layout as for every reader of the file. A value that comes back to the
/// twips that it has keeps the measure that the file gave it in.
template <auto Groupe, auto Membre, int32_t kMinimum = INT32_MIN, auto... Prioritaires>
struct STLongueur {
    static int32_t Lit(const Para& para) { return nTwipsVersMicrons(Champ(para.*Groupe, Membre).value_or(0)); }
    static void Ecrit(Para& para, int32_t microns) {
        auto& groupe = Rempli(para.*Groupe);
        ChangeLongueur(groupe.*Membre, nMicronsVersTwips(std::max(microns, kMinimum)));
        (Efface(groupe.*Prioritaires), ...);
    }
    static bool bMasque(const Para& para) {
        return para.*Groupe && (bPresente((*(para.*Groupe)).*Prioritaires) || ...);
    }
};

struct STPremiereLigne {
    static int32_t Lit(const Para& para) {
        const std::optional<int32_t> suspendu = Champ(para.retrait, &Retrait::suspendu);
        const std::optional<int32_t> premiereLigne = Champ(para.retrait, &Retrait::premiereLigne);
        return nTwipsVersMicrons(suspendu ? -int64_t{*suspendu} : premiereLigne.value_or(0));
    }
    static void Ecrit(Para& para, int32_t microns) {
        Retrait& retrait = Rempli(para.retrait);
        (microns < 0 ? retrait.premiereLigne : retrait.suspendu).reset();
        retrait.caracteresSuspendu = retrait.caracteresPremiereLigne = std::nullopt;
        ChangeLongueur(microns < 0 ? retrait.suspendu : retrait.premiereLigne,
                       nMicronsVersTwips(std::abs(int64_t{microns})));
    }
    static bool bMasque(const Para& para) {
        return para.retrait && (para.retrait->caracteresSuspendu || para.retrait->caracteresPremiereLigne);
    }
};

struct STAlignement {
    /// In the order of `EAlignementParagraphe`. Any other, on either side, is left.
    static constexpr std::array kJustifications{EJustification::Gauche, EJustification::Droite, EJustification::Centre,
                                                EJustification::Justifie};

    static EAlignementParagraphe Lit(const Para& para) {
        const auto trouve = std::ranges::find(kJustifications, para.justification.value_or(EJustification::Gauche));
        return static_cast<EAlignementParagraphe>(trouve == kJustifications.end() ? 0
                                                                                  : trouve - kJustifications.begin());
    }
    static void Ecrit(Para& para, EAlignementParagraphe alignement) {
        const auto rang = static_cast<size_t>(alignement);
        para.justification = kJustifications[rang < kJustifications.size() ? rang : 0];
    }
};

struct STRegleInterligne {
    static ERegleInterligne Lit(const Para& para) {
        return Champ(para.espacement, &Espacement::regle).value_or(ERegleInterligne::Proportionnelle);
    }
    static void Ecrit(Para& para, ERegleInterligne regle) { Rempli(para.espacement).regle = regle; }
};

struct STInterligneMultiple {
    static constexpr int32_t kUneLigne = 240;

    static float fEnLignes(double interligne) { return static_cast<float>(interligne) / kUneLigne; }
    static float Lit(const Para& para) {
        return fEnLignes(Champ(para.espacement, &Espacement::interligne).value_or(kUneLigne));
    }
    /// Drops the fraction, unless that comes only from reading the value and writing it back.
    static int32_t nParts(float lignes) {
        const double suivant = std::trunc(lignes * kUneLigne) + 1.0;
        return nTronque<int32_t>(fEnLignes(suivant) == lignes ? suivant : lignes * kUneLigne);
    }
    static void Ecrit(Para& para, float lignes) { ChangeLongueur(Rempli(para.espacement).interligne, nParts(lignes)); }
};

template <auto Membre>
struct STEspaceAuto {
    static bool Lit(const Para& para) { return Champ(para.espacement, Membre) == true; }
};

template <auto Membre>
struct STVerite {
    static bool Lit(const Para& para) { return para.*Membre == true; }
};

/// A group that is no longer set forgets its values, which would otherwise come back with the next one that is set.
template <auto Groupe>
struct STDrapeau {
    static bool Lit(const Para& para) { return (para.*Groupe).has_value(); }
    static void Ecrit(Para& para, bool bDefini) {
        if (bDefini) {
            Rempli(para.*Groupe);
        } else {
            (para.*Groupe).reset();
        }
    }
};

struct STOmbrage {
    static bool Lit(const Para& para) { return static_cast<bool>(para.trame); }
    static void Ecrit(Para& para, bool bDefini) {
        if (bDefini) {
            para.Assure(para.trame);
        } else {
            para.pclPlace(para.trame, nullptr);
        }
    }
};

struct STStyle {
    static CXString Lit(const Para& para) { return CXString::CXStringDepuisUTF8(para.idStyle); }
    static void Ecrit(Para& para, const CXString& id) { para.SetIdStyleParagraphe(sVersUTF8(id)); }
};

constexpr STAccesParagraphe kLignes[] = {
    Ligne<STAlignement>(Code::Alignement, Source::Alignement),
    Ligne<
        STLongueur<&Para::retrait, &Retrait::gauche, INT32_MIN, &Retrait::caracteresGauche, &Retrait::caracteresDebut>>(
        Code::RetraitGauche, Source::RetraitGauche),
    Ligne<STPremiereLigne>(Code::RetraitPremiereLigne, Source::RetraitPremiereLigne),
    Ligne<STLongueur<&Para::retrait, &Retrait::droit, INT32_MIN, &Retrait::caracteresDroit, &Retrait::caracteresFin>>(
        Code::RetraitDroit, Source::RetraitDroit),
    Ligne<STLongueur<&Para::espacement, &Espacement::avant, 0, &Espacement::lignesAvant, &Espacement::avantAuto>>(
        Code::EspaceAvant, Source::EspaceAvant),
    Ligne<STLongueur<&Para::espacement, &Espacement::apres, 0, &Espacement::lignesApres, &Espacement::apresAuto>>(
        Code::EspaceApres, Source::EspaceApres),
    Ligne<STEspaceAuto<&Espacement::avantAuto>>(Code::EspaceAvantAuto, Source::EspaceAvant),
    Ligne<STEspaceAuto<&Espacement::apresAuto>>(Code::EspaceApresAuto, Source::EspaceApres),
    Ligne<STRegleInterligne>(Code::RegleInterligne, Source::Interligne),
    Ligne<STLongueur<&Para::espacement, &Espacement::interligne>>(Code::Interligne, Source::Interligne),
    Ligne<STInterligneMultiple>(Code::InterligneMultiple, Source::Interligne),
    Ligne<STDrapeau<&Para::retrait>>(Code::RetraitDefini, Source::Quelconque),
    Ligne<STDrapeau<&Para::espacement>>(Code::EspacementDefini, Source::Quelconque),
    Ligne<STDrapeau<&Para::justification>>(Code::AlignementDefini, Source::Quelconque),
    Ligne<STOmbrage>(Code::OmbrageDefini, Source::Quelconque),
    Ligne<STStyle>(Code::Style, Source::Style),
    Ligne<STVerite<&Para::sautPageAvant>>(Code::SautPageAvant, Source::SautPageAvant),
    Ligne<STVerite<&Para::espacementContextuel>>(Code::EspacementContextuel, Source::EspacementContextuel),
};
static_assert(std::size(kLignes) == kNombreValeursParagraphe &&
              std::ranges::is_sorted(kLignes, {}, &STAccesParagraphe::code));

}  // namespace

ValeurParagraphe STAccesParagraphe::Lit(const CElementW_pPr* proprietes) const {
    static const Para kSansProprietes;
    return lit(proprietes ? *proprietes : kSansProprietes);
}

float fInterligneGarde(float lignes) {
    return STInterligneMultiple::fEnLignes(STInterligneMultiple::nParts(lignes));
}

const STAccesParagraphe& AccesA(EValeurParagraphe code) {
    return kLignes[static_cast<size_t>(code)];
}

}  // namespace zo
