// runtime/errors/message_ids.h: the messages that the code asks for by name.
#pragma once

#include <cstdint>

namespace zo {

/// The texts are in resources/messages.txt. A comment lists the inserts, in order.
enum class EMessage : uint32_t {
    // Files. Insert: the file name, unless said
    FichierTamponsNonVides = 28001,
    FichierNonOuvertNiCree = 28002,
    FichierNonLu = 28003,
    FichierNonRedimensionne = 28004,
    FichierNonPositionne = 28005,
    FichierNonEcrit = 28008,
    RepertoireNonCree = 28126,  ///< the path
    FichierNonOuvert = 28139,
    FichierNonCree = 28140,
    FichierNonVerrouille = 28145,    ///< file name, offset, length
    FichierNonDeverrouille = 28146,  ///< file name, offset, length
    FluxEnLectureSeule = 28881,
    AccesEcritureRefuse = 28996,
    DocumentNonLu = 9217,

    // Six unit names, separated by ";"
    UnitesTailleDisque = 25202,

    // Why the header of stored settings is refused
    EnteteIllisible = 6998,
    EnteteTropCourt = 6999,
    DonneesTropRecentes = 7000,
    DonneesTropAnciennes = 7001,

    // Captions and default date masks of pivot tables
    LibelleTotal = 7390,
    LibelleMoyenne = 7449,
    LibelleMinimum = 7450,
    LibelleMaximum = 7451,
    LibelleMesureDerivee = 10006,  ///< caption of the base measure
    MasqueQuinzaine = 7493,
    MasqueTrimestre = 8122,
    MasqueSemestre = 8123,

    // Details of a cipher's failure
    ChiffrementNonTermine = 7999,
    ChiffrementBlocRefuse = 8000,
    TailleCleIncorrecte = 8001,  ///< given and expected lengths, in bits
    CleRefusee = 8002,
    TailleVecteurIncorrecte = 9762,  ///< given and expected lengths, in bits

    // Results of a document's fields
    ChampSansNomFichier = 9264,
    ChampSansAuteur = 9265,
    SommaireVide = 10330,
};

}  // namespace zo
