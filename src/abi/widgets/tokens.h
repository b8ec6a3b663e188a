// abi/widgets/tokens.h: the entries of the host's token field, and the field as they see it.
#pragma once

#include <string_view>

#include "abi/widgets/translucent_colour.h"

namespace zo {

class CValeurVM;
class CXString;
class ICollectionJetons;
class IJeton;

enum class ECouleurJeton : uint32_t { Premiere = 0, Seconde = 1 };

enum class EModeTexteJeton : uint32_t {
    Brut = 0,
    Affiche = 1,  ///< An empty text gives way to what the field would show instead.
};

/// The control's list of tokens.
class IEcouteurJetons : public IObjetRefCompte {
public:
    /// False when the control has no text of its own for the value.
    virtual bool vbFormateValeur(const CValeurVM& valeur, CXString& texte) = 0;  // 3
    virtual void vJetonModifie(IJeton& jeton) = 0;                               // 4
    virtual void vListeModifiee(ICollectionJetons& collection) = 0;              // 5
    /// May change `couleur` to the one to keep.
    virtual bool vbValideCouleur(ECouleurJeton laquelle, STCouleurTranslucide& couleur) = 0;  // 6

protected:
    ~IEcouteurJetons() = default;
};

/// Every setter but that of the third text tells the owner.
class IJeton : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 1)
    virtual CObjetVM* vpclObjet() = 0;                             // 8
    virtual void vSetValeur(const CValeurVM& valeur) = 0;          // 9
    virtual const CValeurVM& vGetValeur() const = 0;               // 10
    virtual void vSetTexte1(const CXString& texte) = 0;            // 11
    virtual CXString vsGetTexte1(EModeTexteJeton mode) const = 0;  // 12
    virtual void vSetTexte2(const CXString& texte) = 0;            // 13
    virtual CXString vsGetTexte2(EModeTexteJeton mode) const = 0;  // 14
    virtual void vSetCouleur1(STCouleurTranslucide couleur) = 0;   // 15
    virtual uint32_t vnGetCouleur1() const = 0;                    // 16
    virtual uint8_t vnGetOpacite1() const = 0;                     // 17
    virtual void vSetCouleur2(STCouleurTranslucide couleur) = 0;   // 18
    virtual uint32_t vnGetCouleur2() const = 0;                    // 19
    virtual uint8_t vnGetOpacite2() const = 0;                     // 20
    /// The owner, even an unchanged one, then vets both colours.
    virtual void vSetProprietaire(IEcouteurJetons* proprietaire) = 0;  // 21
    virtual IEcouteurJetons* vpiGetProprietaire() const = 0;           // 22
    /// The VM's order of the value against the text; 0 when they cannot be compared.
    virtual int32_t vnCompareValeur(std::u16string_view texte) const = 0;  // 23
    virtual void vSetTexte3(const CXString& texte) = 0;                    // 24
    virtual const CXString& vsGetTexte3() const = 0;                       // 25

protected:
    ~IJeton() = default;
};

class ICollectionJetons : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 1)
    virtual void vVide() = 0;  // 8
    ZO_CONSTANTES(9, 1, 0)
    virtual int32_t vnGetNombre() const = 0;  // 10
    /// Lent; null outside the collection.
    virtual IJeton* vpiGetJeton(int32_t indice) const = 0;  // 11
    /// Answers the index, or -1 when it lies outside the collection.
    virtual int32_t vnInsere(IJeton& jeton, int32_t indice) = 0;  // 12
    /// False, and nothing removed, for an index outside the collection.
    virtual bool vbSupprime(int32_t indice) = 0;  // 13
    virtual bool vbSupprimeTout() = 0;            // 14
    /// A bound collection stays alive until null is bound.
    virtual void vLie(IEcouteurJetons* liste) = 0;     // 15
    virtual IEcouteurJetons* vpiGetListe() const = 0;  // 16

protected:
    ~ICollectionJetons() = default;
};

/// What it makes leads to its element interface too.
class IFabriqueJetons : public IObjetRefCompte {
public:
    virtual Ref<ICollectionJetons> vpiCreeCollection() = 0;  // 2
    virtual Ref<IJeton> vpiCreeJeton() = 0;                  // 3

protected:
    ~IFabriqueJetons() = default;
};

}  // namespace zo
