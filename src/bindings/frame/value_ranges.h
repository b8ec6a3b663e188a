// bindings/frame/value_ranges.h: what a member can hold, and the parameter through which its setter refuses the rest.
//
// A setter that declares a `TDans<T, Plage>` parameter is not called with a value outside `Plage`: the frame reports
// `EErreur::ValeurInvalide` with the value, and the model stays as it was. The ranges are those of the model and of
// the file that keeps the value, so that nothing is accepted that a save would lose or write invalid.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "abi/font_description.h"
#include "abi/painting/colour.h"
#include "bindings/frame/function_call.h"
#include "document/editing/text_characters.h"
#include "ooxml/values/color.h"
#include "planning/events/appointment_record.h"
#include "runtime/errors/error.h"
#include "runtime/text/text_utils.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"

namespace zo::liaison {

/// Both ends are held. A value that is not a number is in no range, unless the range says that the setter takes it.
struct STPlage {
    double min;
    double max;
    bool bNonNombre = false;

    constexpr bool bContient(double valeur) const {
        return (valeur >= min && valeur <= max) || (bNonNombre && valeur != valeur);
    }
};

namespace plage {

inline constexpr double kEntierMax = std::numeric_limits<int32_t>::max();

/// A length of a drawing in millimetres, kept in micrometres in 32 bits; the file's extent takes none below 0.
inline constexpr STPlage kTailleDessin{0, kEntierMax / 1000};
/// An offset or an inner margin of a drawing: the file keeps it in EMU, 36 to the micrometre, in a signed 32-bit
/// attribute. The bound is a whole number of micrometres, as the model rounds the value to one.
inline constexpr STPlage kDecalageDessin{-static_cast<double>(INT32_MAX / 36) / 1000, (INT32_MAX / 36) / 1000.0};
/// Wrapping, from in line with the text (0) to in front of it (6).
inline constexpr STPlage kHabillage{0, 6};
/// The file's relativeHeight holds no negative value, and the model raises 0 and 1 to 2.
inline constexpr STPlage kOrdrePile{2, kEntierMax};
/// A style's kind: paragraph, character, table, numbering.
inline constexpr STPlage kTypeStyle{0, 3};
/// A character size in points: the file keeps half points, and the model at most 1638 points.
inline constexpr STPlage kTaillePoints{1, 1638};
/// A length of a paragraph, a section, a table or a diagram's page in millimetres, kept in micrometres in 32 bits; the
/// lengths that the file writes as unsigned measures take no negative value.
inline constexpr STPlage kLongueurSignee{-kEntierMax / 1000, kEntierMax / 1000};
inline constexpr STPlage kLongueur{0, kEntierMax / 1000};
/// A length of a text column, which the model keeps in micrometres in 32 bits. A negative one reaches the setter,
/// which refuses it with the code of its own contract.
inline constexpr STPlage kLongueurColonne{-std::numeric_limits<double>::infinity(), kEntierMax / 1000};
/// A section's number of text columns: the file describes at most 45 one by one, and a count of equal columns may
/// become as many columns of their own. A negative one reaches the setter, which refuses it with its own code.
inline constexpr STPlage kNombreColonnes{-std::numeric_limits<double>::infinity(), 45};
/// The levels of a new table of contents, from the first: its outline switch reads a range that ends before the first
/// as one of every level. A range past the ninth reaches the ninth.
inline constexpr STPlage kNiveauxSommaire{1, kEntierMax};
/// An element's kind, from none (-1) to a table of contents (10). Another would give the object no content to stand for
/// and leave it over its paragraph.
inline constexpr STPlage kGenreElement{-1, 10};
/// A tab stop's kind, from clear (0) to number (6).
inline constexpr STPlage kGenreTabulation{0, 6};
/// Exactly, at least, or a multiple of single lines.
inline constexpr STPlage kRegleInterligne{0, 2};
/// Portrait or landscape.
inline constexpr STPlage kOrientation{0, 1};
/// How a section starts: on the next page, an even page, an odd page, or continuously.
inline constexpr STPlage kTypeDebut{1, 4};
/// A row's height rule: auto, at least, exactly.
inline constexpr STPlage kRegleHauteur{1, 3};
/// A column's width type: auto, twips, per cent, nil; and 0, which a column reads whose cells have none or differ, and
/// which given back leaves them as they are.
inline constexpr STPlage kTypeLargeur{0, 4};
/// An angle of a diagram's element in degrees: any number but an infinite one, which turns it nowhere.
inline constexpr STPlage kAngle{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
/// A place or a side in a diagram, of an element, a selection or a point, in units or in percent of a box: any finite
/// number. One that is not puts the element nowhere: no drawing, hit test or page count can take it, yet a save would
/// write it and a reload read it back.
inline constexpr STPlage kPlaceDiagramme{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
/// A side of a diagram's element: as its box, but a side that is not above 0, however far below or not a number at all,
/// becomes 1.
inline constexpr STPlage kCoteElement{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(),
                                      true};
/// A rectangle's corner diameter or a text's margin in a diagram: any finite number, kept as given. One that is not
/// makes the rounded outline and the boxes of the text, of the selection and of the repaint no box at all, yet a save
/// would write it and a reload read it back.
inline constexpr STPlage kLongueurDiagramme{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
/// The alignment of a diagram's text along either axis: the start, the centre or the end. The element's bytes would
/// keep another word as given, which no drawing or CSS places, and which a selection reads as its mark of a mixed one.
inline constexpr STPlage kAlignementTexte{0, 2};
/// A place of an anchor point, from its element's corner or in percent of its side: any number, which the point clamps
/// into the side, but none at all, which no side holds and no clamp gives a place.
inline constexpr STPlage kPlaceAncre{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
/// A diagram's grid step. One below the least step, or none at all, reaches the setter, which ignores it; an infinite
/// one would be saved and read back, yet the grid would be drawn at the least step.
inline constexpr STPlage kPasGrille{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(), true};
/// The width of a diagram's border: none below 0, which would widen the element's box inwards and draw with a
/// negative pen, nor an infinite one.
inline constexpr STPlage kEpaisseurTrait{0, std::numeric_limits<double>::max()};
/// A font size in points, which a resource keeps truncated to a whole number: any finite number. One that is not would
/// be handed to the control that draws the resource's row. One of 0 or below is kept too: the library neither draws
/// nor saves a resource's font, and the control judges such a size as it judges one that the host sets.
inline constexpr STPlage kTaillePolice{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
/// A number that single precision holds without becoming infinite.
inline constexpr STPlage kReelSimple{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
/// How a repetition ends: never, after its count, at its date. No search knows another, and an iCalendar file has no
/// room for one.
inline constexpr STPlage kFinRepetition{0, 2};
/// A repetition's count: iCalendar writes it as digits alone, without a sign.
inline constexpr STPlage kNombreOccurrences{0, kEntierMax};
/// An appointment's priority: iCalendar knows 0, for none, and 1, the highest, to 9.
inline constexpr STPlage kPriorite{0, kPrioriteMax};

}  // namespace plage

/// A value of `T` that lies in `Plage`. It converts to `T`, so that the setter reads it as it would a `T`.
template <class T, STPlage Plage>
struct TDans {
    T valeur;

    operator T() const { return valeur; }

    template <class N>
    static std::optional<TDans> Resout(const STAppelFonction& appel, const N& natif) {
        if (Plage.bContient(static_cast<double>(natif))) return TDans{static_cast<T>(natif)};
        if constexpr (std::is_floating_point_v<N>)
            appel.erreur.SetErreur(EErreur::ValeurInvalide, natif);
        else
            appel.erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(natif));
        return std::nullopt;
    }
};

/// A colour of text or of a shading that a document keeps (`bEstCouleurDeTexteEnregistrable`).
struct TCouleurDocument {
    CCouleur valeur;

    operator CCouleur() const { return valeur; }

    static std::optional<TCouleurDocument> Resout(const STAppelFonction& appel, int32_t natif) {
        const auto couleur = static_cast<CCouleur>(natif);
        if (bEstCouleurDeTexteEnregistrable(couleur)) return TCouleurDocument{couleur};
        appel.erreur.SetErreur(EErreur::ValeurInvalide, natif);
        return std::nullopt;
    }
};

/// A font whose size is a number, or none. One of no size at all, or of an infinite one, would be drawn, handed to the
/// control that shows it, written as CSS and saved, and no reading gives it back.
struct TPolice {
    const STDescPolice* valeur;

    operator const STDescPolice*() const { return valeur; }

    static std::optional<TPolice> Resout(const STAppelFonction& appel, const STDescPolice* natif);
};

/// A date-time that a member can hold: none (every field 0), or a date of the years 1 to 9999 with a time within its
/// day. Neither the documents' files nor the calendars have a form for another, and the models would keep it as given.
struct TDateHeureValide {
    STDateHeure valeur;

    operator const STDateHeure&() const { return valeur; }

    static bool bContient(const STDateHeure& date);
    static std::optional<TDateHeureValide> Resout(const STAppelFonction& appel, const STDateHeure& natif);
};

/// A value that is kept as given when it is a whole number, and otherwise read as a date-time: one that the host
/// reads as a date-time that no member holds is refused as `TDateHeureValide` refuses it.
struct TValeurDateValide {
    CValeurVM valeur;

    operator const CValeurVM&() const { return valeur; }

    static std::optional<TValeurDateValide> Resout(const STAppelFonction& appel, const CValeurVM& natif);
};

/// Tells the texts of a form that a member can hold.
using FormeTexte = bool (*)(std::u16string_view);

namespace forme {

/// Nothing, or a 32-bit hexadecimal number with its eight digits: the file's long hexadecimal numbers.
bool bHexadecimalLong(std::u16string_view texte);
/// A text that does not begin with eight digits, which the model reads as no date and leaves the date as it was, or
/// one whose first eight give a valid YYYYMMDD date, or eight zeros for none. The model would keep the parts of any
/// other date that it reads.
bool bDateAAAAMMJJ(std::u16string_view texte);
/// The style names of a level of a table of contents: what a file keeps, without a semicolon. The field's style switch
/// separates a name from its level, and one pair from the next, by a semicolon or a comma (which already separates the
/// names of a level), so that a name that held one would come back as others.
bool bStylesSommaire(std::u16string_view texte);
/// A name that a zero-terminated copy keeps whole: one without a NUL, at which the copy would end it, and so take it
/// for another name.
bool bSansNul(std::u16string_view texte);
/// A text that a diagram's bytes keep as it is: one without a NUL, at which they end it, and without a lone surrogate,
/// which their UTF-8 has no spelling for. A save, a copy and an undo's snapshot would keep only what comes before the
/// NUL, or another character in the surrogate's place.
bool bTexteDiagramme(std::u16string_view texte);

}  // namespace forme

/// A text that `Regle` takes: one that holds only the characters of an `ECaracteresTexte`, or one of the form that a
/// `FormeTexte` tells. It is kept as `T`, and converts to it and to a view, so that the setter reads it as it would a
/// text: `TTexte<ECaracteresTexte::SansControle>`, `TTexte<forme::bDateAAAAMMJJ, std::u16string_view>`. A text that
/// breaks its rule is refused with the first character that does not fit, or whole when it is not of the form.
template <auto Regle, class T = CXString>
struct TTexte {
    T valeur;

    operator const T&() const { return valeur; }
    operator std::u16string_view() const requires(!std::is_same_v<T, std::u16string_view>) {
        if constexpr (std::is_same_v<T, CXString>)
            return valeur.Vue();
        else
            return valeur;
    }

    template <class N>
    static std::optional<TTexte> Resout(const STAppelFonction& appel, const N& natif) {
        std::u16string_view texte;
        if constexpr (std::is_pointer_v<N>)
            texte = VueDe(natif);
        else
            texte = natif.Vue();
        if constexpr (std::is_same_v<decltype(Regle), ECaracteresTexte>) {
            if (const std::optional<char16_t> refuse = CaractereRefuse(texte, Regle)) {
                appel.erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(*refuse));
                return std::nullopt;
            }
        } else if (!Regle(texte)) {
            appel.erreur.SetErreur(EErreur::ValeurInvalide, texte);
            return std::nullopt;
        }
        if constexpr (std::is_same_v<T, N>)
            return TTexte{natif};
        else
            return TTexte{T(texte)};
    }
};

/// A list of texts, each of which `TTexte<Regle>` takes; refused whole, as that refuses the first one that it does not.
template <auto Regle>
struct TTextes {
    CTableauCXString valeur;

    operator const CTableauCXString&() const { return valeur; }

    static std::optional<TTextes> Resout(const STAppelFonction& appel, const CTableauCXString& natif) {
        for (const CXString& texte : natif) {
            if (!TTexte<Regle>::Resout(appel, texte)) return std::nullopt;
        }
        return TTextes{natif};
    }
};

/// The setter `Ecriture` of a class, called only with what its parameter `Parametre` lets through, and with what the
/// frame gives after the value: `Par<TDateHeureValide, &CRendezVousBase::SetDebut>`,
/// `Par<TTexte<ECaracteresTexte::SansControle>, &CDocElementTexteVM::SetTexte>`.
template <class Parametre, auto Ecriture>
struct TEcriturePar;

template <class Parametre, class Classe, class Valeur, class... Cadre, void (Classe::*Ecriture)(Valeur, Cadre...)>
struct TEcriturePar<Parametre, Ecriture> {
    static void Ecrit(Classe& objet, Parametre valeur, Cadre... cadre) { (objet.*Ecriture)(valeur, cadre...); }
};

/// The same for a function that takes the object first.
template <class Parametre, class Classe, class Valeur, class... Cadre, void (*Ecriture)(Classe&, Valeur, Cadre...)>
struct TEcriturePar<Parametre, Ecriture> {
    static void Ecrit(Classe& objet, Parametre valeur, Cadre... cadre) { Ecriture(objet, valeur, cadre...); }
};

template <class Parametre, auto Ecriture>
inline constexpr auto Par = &TEcriturePar<Parametre, Ecriture>::Ecrit;

/// The setter `Ecriture` of a class, called only with a value in `Plage`: `Dans<plage::kOrientation,
/// &CDocSectionVM::SetOrientation>`.
template <STPlage Plage, auto Ecriture>
struct TEcritureDans;

template <STPlage Plage, class Classe, class Valeur, void (Classe::*Ecriture)(Valeur)>
struct TEcritureDans<Plage, Ecriture> {
    static void Ecrit(Classe& objet, TDans<std::decay_t<Valeur>, Plage> valeur) { (objet.*Ecriture)(valeur); }
};

template <STPlage Plage, class Classe, class Valeur, void (Classe::*Ecriture)(Valeur) const>
struct TEcritureDans<Plage, Ecriture> {
    static void Ecrit(const Classe& objet, TDans<std::decay_t<Valeur>, Plage> valeur) { (objet.*Ecriture)(valeur); }
};

/// The same for a function that takes the object first.
template <STPlage Plage, class Classe, class Valeur, void (*Ecriture)(Classe&, Valeur)>
struct TEcritureDans<Plage, Ecriture> {
    static void Ecrit(Classe& objet, TDans<std::decay_t<Valeur>, Plage> valeur) { Ecriture(objet, valeur); }
};

/// The same for a setter that takes the frame's error object after the value.
template <STPlage Plage, class Classe, class Valeur, class Erreur, void (Classe::*Ecriture)(Valeur, Erreur)>
struct TEcritureDans<Plage, Ecriture> {
    static void Ecrit(Classe& objet, TDans<std::decay_t<Valeur>, Plage> valeur, Erreur erreur) {
        (objet.*Ecriture)(valeur, erreur);
    }
};

template <STPlage Plage, auto Ecriture>
inline constexpr auto Dans = &TEcritureDans<Plage, Ecriture>::Ecrit;

}  // namespace zo::liaison
