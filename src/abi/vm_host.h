// abi/vm_host.h: the VM that is serving a call, and what it makes for the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "abi/host_files.h"
#include "abi/vm_element.h"

namespace zo {

class CValeurVM;
class CXString;
class CXBuffer;
class IChargeurImage;
class IComposantModule;
struct STContexteAppel;

/// An array of the language: either of objects of one type, or of plain values of one code. Indexes start at 0.
class ITableauVM : public IObjetRefCompte {
public:
    /// Makes it an array of `nombre` values of a type code.
    virtual bool vbPrepareValeurs(uint16_t code, uint32_t nombre, const STAppel& appel) = 0;       // 4
    virtual bool vbSetValeur(const CValeurVM& valeur, uint32_t indice, const STAppel& appel) = 0;  // 18
    /// The object at `indice`, which the array creates when the place is still empty.
    virtual Ref<IElementVM> vpiGetObjet(uint32_t indice, const STAppel& appel) = 0;  // 30
    /// Shares `objet`, which must be of the array's type.
    virtual bool vbSetObjet(IElementVM& objet, uint32_t indice, const STAppel& appel) = 0;  // 32
    /// Makes it an array of `nombre` objects of a type.
    virtual bool vbPrepareObjets(const ITypeVM* type, uint32_t nombre, const STAppel& appel) = 0;  // 33
    virtual uint32_t vnGetNombre() const = 0;                                                      // 36
    /// Gives a new array its type of objects; refused when it already has another.
    virtual bool vbImposeType(const ITypeVM* type, const STAppel& appel) = 0;
    /// Left as it was when memory runs out.
    virtual void vRedimensionne(uint32_t nombre) = 0;
    /// Replaces the content by copies of the items of `source`.
    virtual bool vbAffecte(ITableauVM& source, const STAppel& appel) = 0;

protected:
    ~ITableauVM() = default;
};

enum class EGenreTableau : uint32_t { Valeurs = 0, Objets = 1 };

#pragma pack(push, 4)
/// Asks the host for the bytes of a file that it alone can find.
struct STDemandeFichier {
    uint64_t taille = 156;
    uint64_t reserve1 = 0;
    const char16_t* nom = nullptr;
    uint32_t reserve2 = 0;
    CXBuffer* reponse = nullptr;
    uint32_t reserve3 = 0;
    uint64_t application = 0;  ///< From `IVMHote::vnGetApplication`.
    uint8_t reserve4[84] = {};
    int32_t langue = -1;
    uint8_t reserve5[20] = {};
};
#pragma pack(pop)
static_assert(sizeof(STDemandeFichier) == 156);
static_assert(offsetof(STDemandeFichier, nom) == 16 && offsetof(STDemandeFichier, reponse) == 28 &&
              offsetof(STDemandeFichier, application) == 40 && offsetof(STDemandeFichier, langue) == 132);

/// Converts between the units of the window that is calling.
class IConvertisseurVM : public IObjetRefCompte {
public:
    /// The scale of the screen with that name, the calling window's for an empty one; 0 when there is none.
    virtual double vdGetFacteur(const char16_t* nom) = 0;  // 4
    virtual int32_t vnVersLogique(int32_t physique) = 0;   // 5
    virtual int32_t vnVersPhysique(int32_t logique) = 0;   // 6

protected:
    ~IConvertisseurVM() = default;
};

class IVMHote : public IFournisseurFichiers {
public:
    /// Reads a file of the platform's compiled libraries into the request's answer.
    virtual bool vbLitFichierBibliotheque(const STDemandeFichier& demande, CXError& erreur) = 0;  // 10
    /// The display name of a value's type code.
    virtual void sGetNomType(uint16_t code, CXString& nom) = 0;  // 22
    /// Finds the picture that an image value names.
    virtual IChargeurImage* pGetContexteImage() = 0;  // 23
    /// The call object of a family's module, lent; null when that module is not loaded.
    virtual IComposantModule* vpiGetComposantModule(uint32_t famille) = 0;  // 73
    virtual uint64_t vnGetApplication() = 0;                                // 89
    /// The object (a procedure, a variable) that a text names.
    virtual Ref<IObjetRefCompte> pclResoutTexte(const char16_t* texte, CXError& erreur) = 0;  // 112
    /// Nothing when no window is calling.
    virtual Ref<IConvertisseurVM> vpiGetConvertisseur() = 0;  // 123
    /// Takes a global function's result: `valeur` points to the native form of the type word `mot`.
    virtual void vSetResultat(uint32_t indice, const void* valeur, uint32_t mot) = 0;  // 133
    virtual void vSignaleAvertissement(const CXError& erreur) = 0;                     // 175
    /// Takes the value of a property, or the result of a method, in the same form.
    virtual int32_t RenvoieValeur(STContexteAppel& contexte, const void* valeur, uint32_t mot) = 0;  // 181
    /// None when memory runs out.
    virtual Ref<ITableauVM> pclCreeTableau(EGenreTableau genre) = 0;  // 196
    /// None when memory runs out, for a type that it knows.
    virtual Ref<IElementVM> pclCreeObjet(const ITypeVM* type) = 0;                                   // 207
    virtual Ref<IElementVM> pclCreeObjetEtranger(const char16_t* descripteur, CXError* erreur) = 0;  // 212
    /// Tells the VM that the data behind a control's context have changed.
    virtual void vSignaleModification(void* contexte) = 0;  // 239
    /// Reads the picture that the request names into the request's answer.
    virtual bool vbLitImage(const STDemandeFichier& demande) = 0;  // 260
    /// The language's assignment: an object is duplicated, not shared.
    virtual bool AffecteValeur(CValeurVM& destination, const CValeurVM& source, CXError& erreur) = 0;  // 348

protected:
    ~IVMHote() = default;
};

/// Where the VM saves a variable, and restores it from.
class IContexteSerialisation {
public:
    static constexpr uint32_t kGenreBinaire = 2;

    virtual uint32_t nGetGenre() const = 0;
    virtual void PrendOctets(std::span<const uint8_t> octets) = 0;
    virtual std::span<const uint8_t> GetOctets() const = 0;
    virtual IVMHote* piGetFournisseurFichiers() const = 0;

protected:
    ~IContexteSerialisation() = default;
};

}  // namespace zo
