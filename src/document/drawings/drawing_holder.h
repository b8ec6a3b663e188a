// document/drawings/drawing_holder.h: reads and undoably writes the properties of one picture or text box.
#pragma once

#include "document/drawings/drawing_properties.h"
#include "document/stories/range.h"

namespace zo {

/// It is made for one operation and borrows the object, so it takes no lock: its user holds the story's, to read or to
/// write, for as long as it lives. Without an object, it reads empty values and writes nothing.
class CProprietesObjetFlottant {
public:
    /// The story is null for an object that is in no document: its changes are then made at once, without a record.
    CProprietesObjetFlottant(IDocument* histoire, IObjetDessin* objet) : m_piHistoire(histoire), m_piObjet(objet) {}
    /// For the first object within a span of a story, which may be null.
    CProprietesObjetFlottant(IDocument* histoire, STEtendue etendue);
    explicit CProprietesObjetFlottant(const CPlageDocument& plage)
        : CProprietesObjetFlottant(plage.piGetHistoire(), plage.Etendue()) {}

    IObjetDessin* piGetObjet() const { return m_piObjet; }
    IDocument* piGetDocument() const { return m_piHistoire; }
    /// 0 when the object is not in the story.
    uint32_t nGetPosition() const;

    CValeurVM GetPropriete(EProprieteObjet propriete) const;
    int32_t nGetEntier(EProprieteObjet propriete) const { return nValeurVMEnEntier(GetPropriete(propriete)); }
    /// Records one command, unless the property has that value or cannot take it. An aligned object has no offset: a
    /// write of one, 0 too, makes its position absolute.
    bool SetPropriete(EProprieteObjet propriete, const CValeurVM& valeur) const;
    bool SetEntier(EProprieteObjet propriete, int32_t valeur) const {
        return SetPropriete(propriete, CValeurVM::Entier(valeur));
    }
    /// Hides the fill (`FondAlpha`) or the line (`TraitAlpha`), even one that reads as none and is shown all the same:
    /// the style's, or a gradient. Records nothing when none is shown.
    bool bCache(EProprieteObjet alpha) const;

private:
    bool bEnregistreEcriture(EProprieteObjet propriete, const CValeurVM& valeur) const;

    IDocument* m_piHistoire;
    IObjetDessin* m_piObjet;
};

/// Whether the property stands as it reads. An offset places a floating object only once its position is absolute: an
/// aligned one reads 0 all the same, and a write of 0 still has to put it there.
bool bDecalageEnVigueur(const IObjetDessin& objet, EProprieteObjet propriete);

/// Writes each property that the source has, in the order of their numbers, from the picture to the stacking order.
/// An aligned source has no offset to give.
void CopieProprietesObjetFlottant(const CProprietesObjetFlottant& source, const CProprietesObjetFlottant& cible);

}  // namespace zo
