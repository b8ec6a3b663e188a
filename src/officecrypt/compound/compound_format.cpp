// officecrypt/compound/compound_format.cpp: the header and a directory entry, field by field.
#include "officecrypt/compound/compound_format.h"

#include <algorithm>

namespace zo::composite {
namespace {

// Converts the header and a directory entry between their stored bytes and the structs. Reading
// and writing take the fields in the same stored order, each moving the position to the next, so a
// change to one side must be mirrored in the other. The reader checks the signature, byte order
// and sector shifts; the loader is left to compare the sector counts with the file's size.
constexpr uint64_t kSignature = 0xE11AB1A1E011CFD0;
constexpr uint64_t kAncienneSignature = 0x0E11CFD00DFC110E;
constexpr uint16_t kPetitBoutiste = 0xFFFE;
constexpr size_t kTailleClasse = 16;
constexpr size_t kTailleReserveEtRepertoire = 10;  // Six reserved bytes, then a count that version 3 leaves at 0.
constexpr size_t kTailleTransaction = 4;
constexpr uint16_t kVersionGrandsFlux = 4;

// Moves the position forward without writing; in this file a later field is written after each
// gap.
void EcritZeros(CFluxMemoire& flux, int64_t n) {
    flux.Positionne(n, EOrigine::Courante);
}

}  // namespace

bool STEnteteComposite::bLit(CLecteurOctets lecteur) {
    const auto signature = lecteur.Lit<uint64_t>();
    // Either signature is accepted, but only the first is ever written.
    lecteur.bExige(signature == kSignature || signature == kAncienneSignature);
    lecteur.Saute(kTailleClasse);
    versionMineure = lecteur.Lit<uint16_t>();
    versionMajeure = lecteur.Lit<uint16_t>();
    lecteur.bExige(lecteur.Lit<uint16_t>() == kPetitBoutiste);
    decalageSecteur = lecteur.Lit<uint16_t>();
    // Shifts 9 and 12 give sectors of 512 and 4096 bytes. Every sector size and position derives
    // from this value, so others stop here.
    lecteur.bExige(decalageSecteur == kDecalageSecteurV3 || decalageSecteur == kDecalageSecteurV4);
    lecteur.bExige(lecteur.Lit<uint16_t>() == kDecalageMiniSecteur);
    lecteur.Saute(kTailleReserveEtRepertoire);
    for (uint32_t* champ : {&secteursFAT, &debutRepertoire}) *champ = lecteur.Lit<uint32_t>();
    lecteur.Saute(kTailleTransaction);
    for (uint32_t* champ : {&seuilMiniFlux, &debutMiniFAT, &secteursMiniFAT, &debutDIFAT, &secteursDIFAT})
        *champ = lecteur.Lit<uint32_t>();
    for (uint32_t& secteur : difat) secteur = lecteur.Lit<uint32_t>();
    return lecteur.bOk();
}

void STEnteteComposite::Ecrit(CFluxMemoire& flux) const {
    flux.Ecrit<uint64_t>(kSignature);
    EcritZeros(flux, kTailleClasse);
    for (const uint16_t champ : {versionMineure, versionMajeure, kPetitBoutiste, decalageSecteur, kDecalageMiniSecteur})
        flux.Ecrit<uint16_t>(champ);
    EcritZeros(flux, kTailleReserveEtRepertoire);
    for (const uint32_t champ : {secteursFAT, debutRepertoire}) flux.EcritEntier(champ);
    EcritZeros(flux, kTailleTransaction);
    for (const uint32_t champ : {seuilMiniFlux, debutMiniFAT, secteursMiniFAT, debutDIFAT, secteursDIFAT})
        flux.EcritEntier(champ);
    // The fields before take 76 bytes and these 109 numbers 436, which fills the 512 bytes after
    // which sector 0 starts.
    for (const uint32_t secteur : difat) flux.EcritEntier(secteur);
}

void STEntreeComposite::Lit(CLecteurOctets lecteur, uint16_t versionMajeure) {
    // The stored name takes 32 units whatever its length, so all are read to reach the next field.
    nom.resize(kLongueurNomMax + 1);
    for (char16_t& c : nom) c = lecteur.Lit<char16_t>();
    // The length counts the terminating zero. One that puts it outside the name, before or past it, keeps what the
    // name holds.
    const size_t octets = lecteur.Lit<uint16_t>();
    const size_t longueur = octets == 0                 ? 0
                            : octets < sizeof(char16_t) ? kLongueurNomMax
                                                        : octets / sizeof(char16_t) - 1;
    // A stored length of 10 gives 4 characters, and 200 gives 99, cut to 31. Without a zero in the
    // name, `find` answers the largest value and drops out of the minimum.
    nom.resize(std::min({longueur, kLongueurNomMax, nom.find(u'\0')}));

    type = static_cast<ETypeEntree>(lecteur.Lit<uint8_t>());
    bNoire = lecteur.Lit<uint8_t>() == 1;
    for (uint32_t* lien : {&gauche, &droite, &enfant}) *lien = lecteur.Lit<uint32_t>();
    std::ranges::copy(lecteur.LitOctets(classe.size()), classe.begin());
    etat = lecteur.Lit<uint32_t>();
    creation = lecteur.Lit<uint64_t>();
    modification = lecteur.Lit<uint64_t>();
    premierSecteur = lecteur.Lit<uint32_t>();
    // Version 3 leaves the upper four bytes unread. That shifts nothing, as this is the last field
    // and the loader gives each entry its own 128-byte reader.
    taille = versionMajeure == kVersionGrandsFlux ? lecteur.Lit<uint64_t>() : lecteur.Lit<uint32_t>();
}

void STEntreeComposite::Ecrit(CFluxMemoire& flux) const {
    for (size_t i = 0; i <= kLongueurNomMax; ++i) flux.Ecrit<char16_t>(i < nom.size() ? nom[i] : u'\0');
    // "abc" is stored as 8, its zero included; an empty name is 0, not 2.
    flux.Ecrit<uint16_t>(nom.empty() ? 0 : (nom.size() + 1) * sizeof(char16_t));
    flux.Ecrit<ETypeEntree>(type);
    flux.Ecrit<uint8_t>(bNoire);
    for (const uint32_t lien : {gauche, droite, enfant}) flux.EcritEntier(lien);
    flux.Ecrit(classe);
    flux.EcritEntier(etat);
    flux.Ecrit<uint64_t>(creation);
    flux.Ecrit<uint64_t>(modification);
    flux.EcritEntier(premierSecteur);
    // Eight bytes even in version 3: the fields before take 120, and an entry must fill 128.
    flux.Ecrit<uint64_t>(taille);
}

}  // namespace zo::composite
