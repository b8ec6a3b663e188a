// abi/host_files.h: files that the host delivers itself, in place of the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "abi/ref.h"
#include "platform/file_modes.h"

namespace zo {

class CXError;

/// A delivered file. Its operations are those of `IXStream`, with the error to fill given first.
class IFichierFourni : public IObjetRefCompte {
public:
    virtual bool vbOuvre(CXError& erreur, std::u16string_view nom, EAcces acces, EPartage partage,
                         EDisposition disposition, uint32_t drapeaux) = 0;
    virtual bool vbFerme(CXError& erreur) = 0;
    virtual bool vbLit(CXError& erreur, std::span<uint8_t> tampon, size_t* pnLus) = 0;
    virtual bool vbPositionne(CXError& erreur, int64_t decalage, EOrigine origine) = 0;
    virtual int64_t vnGetTaille(CXError& erreur) = 0;
    virtual int64_t vnGetPosition(CXError& erreur) = 0;
    virtual std::u16string_view vsGetNom() const = 0;
    virtual bool vbEstOuvert() const = 0;

protected:
    ~IFichierFourni() = default;
};

struct STDemandeFourniture {
    std::u16string_view chemin;
    std::u16string_view composante;  ///< The name of the one that asks.
};

enum class EReponseFournisseur : uint32_t { Fourni = 0, AOuvrirDirectement = 1, Echec = 2 };

class IFournisseurFichiers {
public:
    virtual EReponseFournisseur veFournit(const STDemandeFourniture& demande, Ref<IFichierFourni>& fichier,
                                          CXError& erreur) = 0;

protected:
    ~IFournisseurFichiers() = default;
};

}  // namespace zo
