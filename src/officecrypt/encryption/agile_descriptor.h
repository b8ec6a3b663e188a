// officecrypt/encryption/agile_descriptor.h: the XML descriptor of agile encryption.
#pragma once

#include <string>

#include "abi/host_xml.h"
#include "officecrypt/encryption/crypto_operations.h"

namespace zo {

/// How one key is used.
struct STParametresCle {
    uint32_t tailleSel = 0;
    uint32_t tailleBloc = 0;
    uint32_t bitsCle = 0;
    uint32_t tailleHachage = 0;
    std::string algoChiffrement;
    std::string chainage;
    std::string algoHachage;
    Octets sel;
};

/// The password encrypts an intermediate key, which encrypts the package and its HMAC.
struct STDescripteurAgile {
    STParametresCle donnees;
    Octets cleHMACChiffree;
    Octets valeurHMACChiffree;

    uint32_t tours = 0;
    STParametresCle motDePasse;
    Octets verificateurChiffre;
    Octets hachageVerificateurChiffre;
    Octets cleChiffree;
};

/// Nothing for a text that is not well formed, lacks an element or the verifier, holds a size out of range or a salt
/// of another size than it declares.
std::optional<STDescripteurAgile> LitDescripteurAgile(IGestionnaireXML& xml, std::string_view texte, CXError& erreur);
std::optional<std::string> sEcritDescripteurAgile(IGestionnaireXML& xml, const STDescripteurAgile& descripteur);

}  // namespace zo
