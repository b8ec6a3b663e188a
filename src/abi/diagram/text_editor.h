// abi/diagram/text_editor.h: the host's two windows in which the text of an element is edited in place.
#pragma once

#include <string_view>

#include "abi/painting/text.h"

namespace zo {

class CXStringA;
class IPeintre;

/// The owner of a listener closes the editor, or lets go of it, before the listener dies.
template <class Texte>
class IEcouteurEditionTexte {
public:
    /// False when the key has been consumed.
    virtual bool vbTouche(uint32_t code) = 0;                         // 0
    virtual void vTexteModifie(Texte texte, IPeintre& mesureur) = 0;  // 1

protected:
    ~IEcouteurEditionTexte() = default;
};

using IEcouteurEditionTexteBrut = IEcouteurEditionTexte<std::u16string_view>;

class IEcouteurEditionTexteRiche : public IEcouteurEditionTexte<std::string_view> {
public:
    virtual void vSelectionTexteModifiee() = 0;  // 2

protected:
    ~IEcouteurEditionTexteRiche() = default;
};

/// Lent for one call.
struct STFormatEditionTexte {
    const CDescPolice* police;
    double echelle;
    CCouleur couleur, couleurFond;
    EAlignementTexte alignementHorizontal, alignementVertical;
};

struct STFormatEditionTexteRiche {
    std::string_view css;  ///< Declarations for the whole text, in UTF-8.
    double echelle;
    CCouleur couleurFond;
};

struct STPlageEditionTexte {
    int32_t debut = 0, fin = 0;
    bool operator==(const STPlageEditionTexte&) const = default;
};

/// Rectangles are pixels of the control.
class IEditeurTexteEnPlace : public IObjetRefCompte {
public:
    virtual void vFerme() = 0;                           // 3
    virtual void vDeplace(const CXRect& rectangle) = 0;  // 5

protected:
    ~IEditeurTexteEnPlace() = default;
};

class IEditeurTexteBrut : public IEditeurTexteEnPlace {
public:
    virtual bool vbOuvre(std::u16string_view texte, const CXRect& rectangle,
                         const STFormatEditionTexte& format) = 0;        // 2
    virtual void vSetFormat(const STFormatEditionTexte& format) = 0;     // 4
    virtual void vSetEcouteur(IEcouteurEditionTexteBrut* ecouteur) = 0;  // 6
    virtual Ref<IPeintre> vpiGetMesureur() = 0;                          // 7
    virtual STPlageEditionTexte vGetSelection() const = 0;               // 8
    /// Its text as HTML.
    virtual void vGetTexteFormate(CXStringA& texte) const = 0;  // 9

protected:
    ~IEditeurTexteBrut() = default;
};

/// The format of what is selected in the editor of a formatted text.
class IFormatTexteEnPlace {
public:
    virtual CCouleur vGetCouleurTexte() const = 0;
    virtual CCouleur vGetCouleurFond() const = 0;
    virtual void vGetPolice(CDescPolice& police) const = 0;

    virtual void vSetCouleurTexte(CCouleur couleur) = 0;
    virtual void vSetCouleurFond(CCouleur couleur) = 0;
    virtual void vSetSouligne(bool bSouligne) = 0;
    virtual void vSetBarre(bool bBarre) = 0;
    virtual void vSetItalique(bool bItalique) = 0;
    virtual void vSetGras(bool bGras) = 0;
    /// Both in points.
    virtual void vSetTaillePolice(double taille) = 0;
    virtual void vSetEspacement(double espacement) = 0;
    virtual void vSetNomPolice(std::u16string_view nom) = 0;

protected:
    ~IFormatTexteEnPlace() = default;
};

class IEditeurTexteRiche : public IEditeurTexteEnPlace, public IFormatTexteEnPlace {
public:
    /// `texte` is HTML, in UTF-8.
    virtual bool vbOuvre(std::string_view texte, const CXRect& rectangle,
                         const STFormatEditionTexteRiche& format) = 0;    // 2
    virtual void vSetEcouteur(IEcouteurEditionTexteRiche* ecouteur) = 0;  // 6
    virtual void vSetSelection(STPlageEditionTexte plage) = 0;            // 16

protected:
    ~IEditeurTexteRiche() = default;
};

}  // namespace zo
