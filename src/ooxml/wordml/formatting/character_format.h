// ooxml/wordml/formatting/character_format.h: the interfaces through which a character format is read and written.
#pragma once

#include <algorithm>
#include <array>
#include <variant>

#include "abi/painting/colour.h"
#include "runtime/text/host_string.h"

namespace zo {

class CElementOOXML;
class IFormatCaractereResolu;
class ITrame;
struct STSauvegardeFormat;

enum class ESoulignement : uint8_t {
    Simple,
    Mots,
    Double,
    Epais,
    Pointille,
    PointilleEpais,
    Tirets,
    TiretsEpais,
    TiretsLongs,
    TiretsLongsEpais,
    PointTiret,
    PointTiretEpais,
    PointPointTiret,
    PointPointTiretEpais,
    Vague,
    VagueEpaisse,
    DoubleVague,
    Aucun,
};

enum class EPositionVerticale : uint8_t { Normale, Exposant, Indice };

/// Each with the type of its value, when that is not a truth value.
enum class EProprieteCaractere : uint8_t {
    PoliceAscii = 2,  ///< `CXString`, like the next three.
    PoliceHAnsi,
    PoliceCs,
    PoliceAsieEst,
    Taille,  ///< `double`, in points.
    Gras,
    Italique,
    Majuscules,
    PetitesMajuscules,
    Soulignement,         ///< `ESoulignement`
    CouleurSoulignement,  ///< `CCouleur`, like the next two.
    Couleur,
    Surlignage,         ///< A document holds one of sixteen colours; any other becomes none.
    PositionVerticale,  ///< `EPositionVerticale`
    Barre,
    Langue,  ///< `CXString`
    Trame,   ///< Whether there is a shading.
    Style,   ///< `CXString`: the id of the character style.
    Cache,
};

using ValeurCaractere = std::variant<bool, double, CCouleur, ESoulignement, EPositionVerticale, CXString>;

/// The index of a property in `kProprietesCaractere`.
constexpr size_t nRangDe(EProprieteCaractere propriete) {
    return static_cast<size_t>(propriete) - static_cast<size_t>(EProprieteCaractere::PoliceAscii);
}
constexpr bool bEstPolice(EProprieteCaractere propriete) {
    return propriete <= EProprieteCaractere::PoliceAsieEst;
}

inline constexpr auto kProprietesCaractere = [] {
    std::array<EProprieteCaractere, nRangDe(EProprieteCaractere::Cache) + 1> proprietes{};
    auto code = static_cast<uint8_t>(EProprieteCaractere::PoliceAscii);
    for (EProprieteCaractere& propriete : proprietes) propriete = static_cast<EProprieteCaractere>(code++);
    return proprietes;
}();
inline constexpr auto kProprietesPolice = std::span(kProprietesCaractere).first<4>();

inline constexpr std::u16string_view kPoliceParDefaut = u"Times New Roman";
inline constexpr double kTailleParDefaut = 10;

/// What a property reads as when nothing defines it.
ValeurCaractere ValeurParDefaut(EProprieteCaractere propriete);
/// The size that a document holds when it is given this one: to the half point, at most 1638; below 1, the default.
double dTailleEnregistree(double points);

/// Where an inherited property is sought. A format that inherits nothing ignores it.
enum class EPortee : uint8_t {
    Effective,
    SansStyleLien,  ///< Passes over the built-in character style "Hyperlink".
    Directe,        ///< Only in the w:rPr of the run, paragraph mark, style or level itself.
};

/// What every character format can do. An implementation supplies the operations that take a property, and the named
/// ones follow from them. A value that is given must have its property's type.
class IProprietesCaractere {
    static constexpr EPortee kEffective = EPortee::Effective;

public:
    virtual bool bEstDefini(EProprieteCaractere propriete, EPortee portee = kEffective) const = 0;
    virtual ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete, EPortee portee = kEffective) const = 0;
    virtual ITrame* piGetTrame(EPortee /*portee*/ = kEffective) const { return nullptr; }

    // A format that can only be read leaves these as they are.

    virtual void SetValeurCaractere(EProprieteCaractere, const ValeurCaractere&) {}
    /// Clears the properties of a mask of `EBitRun`. `sauvegarde`, which may be null, receives what was cleared.
    virtual void EffacePresents(uint64_t /*masque*/, STSauvegardeFormat* /*sauvegarde*/) {}
    virtual void RestaurePresents(const STSauvegardeFormat&) {}
    /// A w:rPr sets only what differs from its own values, and takes neither language, hidden text nor shading.
    virtual void CopieDepuisFormatEffectif(const IFormatCaractereResolu&) {}
    virtual bool bEgalFormatEffectif(const IFormatCaractereResolu&) const { return false; }

    CXString GetPoliceAscii() const { return LitCaractere<CXString>(EProprieteCaractere::PoliceAscii); }
    CXString GetPoliceHAnsi() const { return LitCaractere<CXString>(EProprieteCaractere::PoliceHAnsi); }
    CXString GetPoliceCs() const { return LitCaractere<CXString>(EProprieteCaractere::PoliceCs); }
    CXString GetPoliceAsieEst() const { return LitCaractere<CXString>(EProprieteCaractere::PoliceAsieEst); }
    double dGetTaille(EPortee portee = kEffective) const {
        return LitCaractere<double>(EProprieteCaractere::Taille, portee);
    }
    bool bGetGras(EPortee portee = kEffective) const { return LitCaractere<bool>(EProprieteCaractere::Gras, portee); }
    bool bGetItalique(EPortee portee = kEffective) const {
        return LitCaractere<bool>(EProprieteCaractere::Italique, portee);
    }
    bool bGetMajuscules() const { return LitCaractere<bool>(EProprieteCaractere::Majuscules); }
    bool bGetPetitesMajuscules() const { return LitCaractere<bool>(EProprieteCaractere::PetitesMajuscules); }
    ESoulignement nGetSoulignement(EPortee portee = kEffective) const {
        return LitCaractere<ESoulignement>(EProprieteCaractere::Soulignement, portee);
    }
    CCouleur GetCouleurSoulignement() const { return LitCaractere<CCouleur>(EProprieteCaractere::CouleurSoulignement); }
    CCouleur GetCouleur(EPortee portee = kEffective) const {
        return LitCaractere<CCouleur>(EProprieteCaractere::Couleur, portee);
    }
    CCouleur GetSurlignage(EPortee portee = kEffective) const {
        return LitCaractere<CCouleur>(EProprieteCaractere::Surlignage, portee);
    }
    EPositionVerticale nGetPositionVerticale() const {
        return LitCaractere<EPositionVerticale>(EProprieteCaractere::PositionVerticale);
    }
    bool bGetBarre(EPortee portee = kEffective) const { return LitCaractere<bool>(EProprieteCaractere::Barre, portee); }
    CXString GetLangue() const { return LitCaractere<CXString>(EProprieteCaractere::Langue); }
    CXString GetStyleCaractere(EPortee portee = kEffective) const {
        return LitCaractere<CXString>(EProprieteCaractere::Style, portee);
    }
    /// Hidden text, which takes no room in a layout.
    bool bGetCache() const { return LitCaractere<bool>(EProprieteCaractere::Cache); }

    void SetPoliceAscii(CXString nom) { SetValeurCaractere(EProprieteCaractere::PoliceAscii, std::move(nom)); }
    void SetPoliceHAnsi(CXString nom) { SetValeurCaractere(EProprieteCaractere::PoliceHAnsi, std::move(nom)); }
    void SetPoliceCs(CXString nom) { SetValeurCaractere(EProprieteCaractere::PoliceCs, std::move(nom)); }
    void SetPoliceAsieEst(CXString nom) { SetValeurCaractere(EProprieteCaractere::PoliceAsieEst, std::move(nom)); }
    void SetTaille(double points) { SetValeurCaractere(EProprieteCaractere::Taille, points); }
    void SetGras(bool bActif) { SetValeurCaractere(EProprieteCaractere::Gras, bActif); }
    void SetItalique(bool bActif) { SetValeurCaractere(EProprieteCaractere::Italique, bActif); }
    void SetMajuscules(bool bActif) { SetValeurCaractere(EProprieteCaractere::Majuscules, bActif); }
    void SetPetitesMajuscules(bool bActif) { SetValeurCaractere(EProprieteCaractere::PetitesMajuscules, bActif); }
    void SetSoulignement(ESoulignement genre) { SetValeurCaractere(EProprieteCaractere::Soulignement, genre); }
    void SetCouleurSoulignement(CCouleur couleur) {
        SetValeurCaractere(EProprieteCaractere::CouleurSoulignement, couleur);
    }
    void SetCouleur(CCouleur couleur) { SetValeurCaractere(EProprieteCaractere::Couleur, couleur); }
    void SetSurlignage(CCouleur couleur) { SetValeurCaractere(EProprieteCaractere::Surlignage, couleur); }
    void SetPositionVerticale(EPositionVerticale position) {
        SetValeurCaractere(EProprieteCaractere::PositionVerticale, position);
    }
    void SetBarre(bool bActif) { SetValeurCaractere(EProprieteCaractere::Barre, bActif); }
    void SetLangue(CXString langue) { SetValeurCaractere(EProprieteCaractere::Langue, std::move(langue)); }
    void SetStyleCaractere(CXString id) { SetValeurCaractere(EProprieteCaractere::Style, std::move(id)); }

protected:
    ~IProprietesCaractere() = default;

private:
    template <class T>
    T LitCaractere(EProprieteCaractere propriete, EPortee portee = kEffective) const {
        return std::get<T>(GetValeurCaractere(propriete, portee));
    }
};

/// A source of character properties, which inherits nothing: a w:rPr, or the font reference of a shape.
class IFormatCaractere : public IProprietesCaractere {
public:
    /// Removes the shading, or makes one when there is none.
    virtual void SetTrame(bool /*bPresente*/) {}

protected:
    ~IFormatCaractere() = default;
};

/// A complete character format: that of an element with all that it inherits, or a value that stands alone.
class IFormatCaractereResolu : public IProprietesCaractere {
public:
    /// The size that `SetTaille` would keep.
    virtual double dNormaliseTaille(double points) const { return dTailleEnregistree(points); }
    /// Null for a format that is in no document.
    virtual CElementOOXML* pclGetElement() { return nullptr; }

    /// The shading that setters reach, made when it is missing; null when the format can have none.
    ITrame* piCreeTrame() {
        SetValeurCaractere(EProprieteCaractere::Trame, true);
        return piGetTrame();
    }

    bool bPoliceAsciiDefinie() const { return bEstDefini(EProprieteCaractere::PoliceAscii); }
    bool bPoliceHAnsiDefinie() const { return bEstDefini(EProprieteCaractere::PoliceHAnsi); }
    bool bPoliceCsDefinie() const { return bEstDefini(EProprieteCaractere::PoliceCs); }
    bool bPoliceAsieEstDefinie() const { return bEstDefini(EProprieteCaractere::PoliceAsieEst); }

    // These leave their last argument alone when they answer false.

    bool bGetCouleurDirecte(CCouleur& couleur) const {
        return bLitSiDefini(EProprieteCaractere::Couleur, EPortee::Directe, couleur);
    }
    bool bGetSurlignageDirect(CCouleur& couleur) const {
        return bLitSiDefini(EProprieteCaractere::Surlignage, EPortee::Directe, couleur);
    }

protected:
    ~IFormatCaractereResolu() = default;

private:
    template <class T>
    bool bLitSiDefini(EProprieteCaractere propriete, EPortee portee, T& valeur) const {
        if (!bEstDefini(propriete, portee)) return false;
        valeur = std::get<T>(GetValeurCaractere(propriete, portee));
        return true;
    }
};

}  // namespace zo
