// abi/host_embedding.h: the entries and records through which the library calls procedures of the language by name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/ref.h"

namespace zo {

#pragma pack(push, 2)

/// One place of a context's stack. After a call the first one holds the procedure's answer.
struct STEntreeContexte {
    uint16_t reserve1 = 0;
    uint32_t booleen = 0;
    uint8_t reserve2[16] = {};
    const char16_t* texte = nullptr;  ///< Valid once `nQKEOperation` has succeeded, and until the next call.
    uint8_t reserve3[60] = {};
};

/// An execution context. The library supplies the memory.
struct STBlocContexte {
    static constexpr uint32_t kNbEntrees = 20;
    static constexpr size_t kTailleZoneTravail = 44;

    uint16_t version = 16;
    void* etatHote = nullptr;
    STEntreeContexte* entrees = nullptr;
    uint8_t* zoneTravail = nullptr;
    const char16_t* nom = nullptr;
    uint64_t reserve1 = 0;
    uint32_t reserve2 = 0;
    uint32_t nbEntrees = kNbEntrees;
    uint8_t reserve3[20] = {};
};

#pragma pack(pop)

static_assert(sizeof(STEntreeContexte) == 90 && offsetof(STEntreeContexte, booleen) == 2 &&
              offsetof(STEntreeContexte, texte) == 22);
static_assert(sizeof(STBlocContexte) == 70 && offsetof(STBlocContexte, entrees) == 10 &&
              offsetof(STBlocContexte, zoneTravail) == 18 && offsetof(STBlocContexte, nom) == 26 &&
              offsetof(STBlocContexte, reserve1) == 34 && offsetof(STBlocContexte, nbEntrees) == 46);

struct STInitContexte {
    uint32_t mots[5] = {16, 76, 0, 0, 1};
    uint8_t reserve[16] = {};
};

/// What the address given to `nQKEEmpile` is.
enum class EGenreArgument : uint32_t {
    Entier = 1,  ///< Of a 32-bit integer.
    Mot = 2,     ///< Of another 32-bit word.
    Objet = 3,   ///< Of an `IObjetRefCompte`; may be null.
    Texte = 8,   ///< Of zero-terminated wide characters.
};

enum class EModeContexte : uint32_t { Ouvre = 1, Ferme = 0x80000000 };

/// The operation of `nQKEOperation` that converts the answer of the last call to another kind.
constexpr uint32_t kOperationConvertit = 5;

// Those that answer a number answer 0 on success.
using FonctionQKEInitEx = int32_t(STBlocContexte* bloc, const STInitContexte* init);
using FonctionQKETerm = void(STBlocContexte* bloc);
using FonctionQKEEmpile = int32_t(STBlocContexte* bloc, const void* valeur, EGenreArgument genre);
using FonctionQKEExecuteProcedure = int32_t(STBlocContexte* bloc, const char16_t* nom, uint32_t nbArguments,
                                            uint32_t options);
using FonctionQKEOperation = int32_t(STBlocContexte* bloc, uint32_t operation, EGenreArgument genre, uint32_t options);
using FonctionQKEOPMT = int32_t(STBlocContexte* bloc, EModeContexte mode);

/// A host object, such as a control, in whose name procedures are called.
class IFournisseurContexte : public IObjetRefCompte {
public:
    virtual void vOuvreContexte(STBlocContexte& bloc) = 0;  // 316
    virtual void vFermeContexte(STBlocContexte& bloc) = 0;  // 327

protected:
    ~IFournisseurContexte() = default;
};

}  // namespace zo
