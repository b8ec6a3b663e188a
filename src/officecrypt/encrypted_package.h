// officecrypt/encrypted_package.h: opens and writes a password-protected package.
#pragma once

#include <string_view>

namespace zo {

class CXBuffer;
class CXError;
class IGestionnaireXML;
class IXStream;

/// Anything but `Succes` leaves its reason in the error, except a compound file that simply holds no package.
enum class EResultatPaquet {
    Succes = 0,
    NonChiffre = 1,
    Illisible = 2,  ///< Encrypted, but damaged or in a way that is not supported.
    MotDePasseFaux = 3,
};

/// Decrypts `source` into `clair`, which changes only on success. Standard and agile encryption are read. Memory that
/// runs short throws `std::bad_alloc`: no answer of a damaged or plain package stands for it.
EResultatPaquet OuvrePaquetChiffre(IXStream& source, std::u16string_view motDePasse, CXBuffer& clair,
                                   IGestionnaireXML* xml, CXError& erreur);

/// Replaces the content of `cible` by all of `clair`, under agile encryption with AES-256 and SHA-512. A failure may
/// leave part of a file there, so a save gives it memory.
bool EcritPaquetChiffre(IXStream& clair, std::u16string_view motDePasse, IXStream& cible, IGestionnaireXML* xml,
                        CXError& erreur);

}  // namespace zo
