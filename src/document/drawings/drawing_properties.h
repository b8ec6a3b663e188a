// document/drawings/drawing_properties.h: the numbered properties through which a picture or a text box is edited.
#pragma once

#include "ooxml/drawingml/objects/drawing_object.h"
#include "runtime/restore_list.h"
#include "runtime/values/value.h"

namespace zo {

/// All are integers but the picture (bytes, or the name of a linked file), the shape (the name of a preset) and the
/// object's name. Lengths are in micrometres. Those from `Forme` to `MargeHaute` exist only in an object that is a
/// single shape.
enum class EProprieteObjet : int32_t {
    Image = 0,
    Largeur = 1,
    Hauteur = 2,
    DecalageH = 3,  ///< Writing an offset makes the position absolute.
    DecalageV = 4,
    Habillage = 5,
    Forme = 6,
    FondRouge = 7,
    FondVert = 8,
    FondBleu = 9,
    FondAlpha = 10,  ///< 0 removes the fill.
    TraitRouge = 11,
    TraitVert = 12,
    TraitBleu = 13,
    TraitAlpha = 14,
    EpaisseurTrait = 15,
    MargeDroite = 16,
    MargeGauche = 17,
    MargeBasse = 18,
    MargeHaute = 19,
    OrdrePile = 20,
    /// The name that the drawing gives itself, "Rectangle 2"; a VML shape has none. It has a number of its own, since
    /// `Forme` holds the shape, which a text box's name must leave as it is.
    Nom = 21,
};
inline constexpr int32_t kNbProprietesObjet = 22;

/// Empty for a property that the object lacks.
CValeurVM LitProprieteObjetFlottant(IObjetDessin& objet, EProprieteObjet propriete);
/// Acts at once. Answers the record that undoes all it did, or null when the object cannot take the value.
Ref<IRestauration> EcritProprieteObjetFlottant(IObjetDessin& objet, EProprieteObjet propriete, const CValeurVM& valeur);

}  // namespace zo
