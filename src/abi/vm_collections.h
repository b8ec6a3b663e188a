// abi/vm_collections.h: how the language reads and changes a collection: by position, by key, or by several indexes.
#pragma once

#include <cstdint>
#include <span>

#include "abi/vm_element.h"

namespace zo {

class CValeurVM;
class CXString;

enum class EGenreCollection : uint32_t { Acces = 1, ParCle = 2, Indexee = 8 };

/// What an enumerator record's function answers. The kind tells which of the three interfaces below it is.
class ICollectionBaseVM : public IInterfaceVM {
public:
    virtual EGenreCollection veGetGenre() const = 0;  // 6

protected:
    ~ICollectionBaseVM() = default;
};

/// Changes an indexed collection. Positions start at 0; the VM has checked them against the count.
class IModificationCollectionVM : public IObjetRefCompte {
public:
    /// Appends an object; `position` receives its place.
    virtual EStatutVM veAjoute(IElementVM&, uint32_t& /*position*/, const STAppel&) {  // 2
        return EStatutVM::Indisponible;
    }
    /// Appends a new, default item.
    virtual EStatutVM veAjouteNouveau(uint32_t& /*position*/, const STAppel&) { return EStatutVM::NonOffert; }  // 3
    /// The VM has finished filling the item that it appended.
    virtual EStatutVM veTermineAjout() { return EStatutVM::Indisponible; }            // 4
    virtual EStatutVM veInsere(uint32_t /*position*/, IElementVM&, const STAppel&) {  // 5
        return EStatutVM::Indisponible;
    }
    virtual EStatutVM veInsereNouveau(uint32_t /*position*/, const STAppel&) { return EStatutVM::NonOffert; }  // 6
    /// The VM has finished filling the item that it inserted.
    virtual EStatutVM veTermineInsertion(uint32_t /*position*/) { return EStatutVM::Indisponible; }          // 7
    virtual EStatutVM veSupprime(uint32_t /*position*/, const STAppel&) { return EStatutVM::Indisponible; }  // 8
    virtual EStatutVM veSupprimeTout(const STAppel&) { return EStatutVM::Indisponible; }                     // 9
    virtual EStatutVM veEchange(uint32_t /*a*/, uint32_t /*b*/) { return EStatutVM::Indisponible; }          // 10
    /// Moves one item, shifting those in between.
    virtual EStatutVM veDeplace(uint32_t /*depuis*/, uint32_t /*vers*/) { return EStatutVM::Indisponible; }  // 11

protected:
    ~IModificationCollectionVM() = default;
};

/// A collection read by position.
class ICollectionVM : public ICollectionBaseVM {
public:
    EGenreCollection veGetGenre() const final { return EGenreCollection::Indexee; }
    virtual int64_t vnGetNombre() = 0;  // 7
    /// The item at a position counted from 0; nothing outside the collection, unless it grows on demand.
    virtual Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) = 0;  // 8
    virtual bool vbGranditALaDemande() const { return false; }                       // 9
    /// Nothing when the language cannot change the collection.
    virtual Ref<IModificationCollectionVM> vpiGetModification() { return nullptr; }  // 10
    ZO_CONSTANTES(11, 1, uint32_t(EStatutVM::Indisponible))
    ZO_CONSTANTES(12, 1, 0)
    ZO_CONSTANTES(13, 2, 1)
    ZO_CONSTANTES(15, 5, 0)

protected:
    ~ICollectionVM() = default;
};

/// Where a keyed collection puts a key or an item for the VM.
class IResultatVM {
public:
    virtual void vSetEntier(int32_t valeur) = 0;         // 4
    virtual void vSetTexte(const char16_t* texte) = 0;   // 5
    virtual void vSetVide() = 0;                         // 7
    virtual void vSetObjet(Ref<IElementVM> objet) = 0;   // 8
    virtual void vSetChaine(const CXString& texte) = 0;  // 11

protected:
    ~IResultatVM() = default;
};

/// Walks a keyed collection.
class IEnumerateurVM : public IInterfaceVM {
public:
    ZO_CONSTANTES(6, 1, 1)
    /// Both answer true when the walk is over.
    virtual bool vbPremier() = 0;                                                       // 7
    virtual bool vbSuivant() = 0;                                                       // 8
    virtual EStatutVM veGetCourant(IResultatVM& resultat, const STAppel& appel) = 0;    // 9
    virtual EStatutVM veGetCleCourante(IResultatVM& resultat) = 0;                      // 10
    virtual EStatutVM veSetCourant(const CValeurVM& valeur, const STAppel& appel) = 0;  // 11

protected:
    ~IEnumerateurVM() = default;
};

/// A collection read by key.
class ICollectionCleVM : public ICollectionBaseVM {
public:
    EGenreCollection veGetGenre() const final { return EGenreCollection::ParCle; }
    virtual EStatutVM veExiste(const CValeurVM& cle, bool& existe) = 0;                               // 7
    virtual EStatutVM veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel& appel) = 0;   // 8
    virtual Ref<IEnumerateurVM> vpiGetEnumerateur() = 0;                                              // 9
    virtual EStatutVM veSet(const CValeurVM& /*cle*/, const CValeurVM& /*valeur*/, const STAppel&) {  // 10
        return EStatutVM::Indisponible;
    }
    virtual EStatutVM veAjoute(const CValeurVM& /*cle*/, const CValeurVM& /*valeur*/, const STAppel&) {  // 11
        return EStatutVM::Indisponible;
    }
    virtual EStatutVM veSupprime(const CValeurVM& /*cle*/, const STAppel&) { return EStatutVM::Indisponible; }  // 12
    virtual EStatutVM veSupprimeTout(const STAppel&) { return EStatutVM::Indisponible; }                        // 13
    /// Adds an item under a key that the collection chooses.
    virtual EStatutVM veAjouteSansCle(const CValeurVM& /*valeur*/, CValeurVM& /*cle*/, const STAppel&) {  // 14
        return EStatutVM::Indisponible;
    }

protected:
    ~ICollectionCleVM() = default;
};

/// A collection that can only be subscripted: a cell by row and column, a header by name, a fragment by its bounds.
class IAccesVM : public ICollectionBaseVM {
public:
    EGenreCollection veGetGenre() const final { return EGenreCollection::Acces; }
    /// `mode` tells the form of the subscript; its values are each collection's own.
    virtual Ref<IElementVM> vpiAccede(int32_t mode, std::span<const CValeurVM> indices,
                                      const STAppel& appel) = 0;  // 7

protected:
    ~IAccesVM() = default;
};

}  // namespace zo
