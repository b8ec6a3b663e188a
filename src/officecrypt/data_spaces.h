// officecrypt/data_spaces.h: the streams that declare through which transform a package is encrypted (MS-OFFCRYPTO).
//
// The format allows any number of spaces, components and transforms. A package has exactly one of each, and a file that
// declares anything else is refused as unsupported before the rest of its lists is read.
#pragma once

#include "officecrypt/encryption/encryption_info.h"

namespace zo {

/// Names the feature and its versions, all of which are fixed.
class CVersionEspaces {
public:
    static constexpr std::u16string_view kChemin = u"\006DataSpaces\\Version";

    static bool bLit(CLecteurChaineLP& flux, CXError& erreur);
    static bool bEcrit(CContextePaquetChiffre& contexte, CXError& erreur);
};

/// The only transform. It leads to the encryption information, which does the work.
class CTransformChiffrementFort {
public:
    static constexpr std::string_view kNom = "StrongEncryptionTransform";

    bool bLit(CContextePaquetChiffre& contexte, CXError& erreur);
    EResultatPaquet nDechiffre(IFluxOctets& paquet, std::u16string_view motDePasse, CXBuffer& clair, CXError& erreur);

    bool bChiffre(IFluxOctets& paquet, std::u16string_view motDePasse, IXStream& clair, CXError& erreur);
    bool bEcrit(CContextePaquetChiffre& contexte, CXError& erreur) const;

private:
    std::optional<CPorteurInfoChiffrement> m_porteur;
};

/// A data space: the transforms that a stream passes through.
struct CDefinitionEspace {
    static constexpr std::string_view kNom = "StrongEncryptionDataSpace";

    CTransformChiffrementFort transform;

    bool bLit(CContextePaquetChiffre& contexte, std::string_view nom, CXError& erreur);
    bool bEcrit(CContextePaquetChiffre& contexte, CXError& erreur) const;
};

/// Says which stream lies in which data space. It is read and then decrypts, or encrypts and then is written.
class CCarteEspaces {
public:
    bool bLit(CContextePaquetChiffre& contexte, CXError& erreur);
    EResultatPaquet nDechiffre(std::u16string_view motDePasse, CXBuffer& clair, CXError& erreur);

    bool bChiffre(IXStream& clair, std::u16string_view motDePasse, CXError& erreur);
    /// Moves the encrypted package into the file, and writes every stream that describes it.
    bool bEcrit(CContextePaquetChiffre& contexte, CXError& erreur);

private:
    CDefinitionEspace m_definition;
    Ref<IFluxOctets> m_paquetLu;
    CFluxMemoire m_paquetAEcrire;
};

}  // namespace zo
