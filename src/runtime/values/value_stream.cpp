// runtime/values/value_stream.cpp: the stored form of a VM value, and the older one that is still read.
#include <new>

#include "runtime/streams/block.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "runtime/values/value_behaviour.h"

namespace zo {

using namespace resultat_valeur;

namespace {

using Octets = std::span<const uint8_t>;

/// No type word has both bits, which tells the two forms apart.
constexpr uint16_t kMarqueur = 0x8001;
/// The header fields that follow the length: their own size, and the type word.
constexpr uint16_t kTailleEntete = 4;

using EForme = EFormeStockeeVM;

EForme FormeStockee(ETypeVM type) {
    return DescriptionTypeVM(type).forme;
}

uint32_t nTailleNative(const CValeurVM& valeur) {
    uint32_t taille;
    valeur.Comportement().vnTailleNative(taille);
    return taille;
}

uint32_t nTailleFin(const CValeurVM& valeur) {
    uint32_t taille;
    valeur.Comportement().vnTailleAvecFin(valeur.Charge(), taille);
    return taille - static_cast<uint32_t>(valeur.Octets().size());
}

/// Drops a terminator of `tailleFin` bytes.
Octets SansFin(Octets octets, size_t tailleFin) {
    return octets.first(octets.size() - std::min(tailleFin, octets.size()));
}

void EcritCharge(const CValeurVM& valeur, CFluxMemoire& flux) {
    const STChargeValeur& charge = valeur.Charge();
    switch (FormeStockee(valeur.Type())) {
        case EForme::Aucune: break;
        case EForme::Native: flux.Ecrit({reinterpret_cast<const uint8_t*>(&charge), nTailleNative(valeur)}); break;
        case EForme::Etroite:
            for (const char16_t c : std::span(charge.mots, nTailleNative(valeur) / sizeof(char16_t))) {
                flux.Ecrit<uint8_t>(static_cast<uint8_t>(c));
            }
            break;
        case EForme::Donnees:
            flux.Ecrit(valeur.Octets());
            for (uint32_t n = nTailleFin(valeur); n > 0; --n) flux.Ecrit<uint8_t>(0);
            break;
        case EForme::Numerique: {
            uint8_t octets[INumeriqueHote::kTailleStockee] = {};
            if (const auto* numerique = charge.Lit<INumeriqueHote*>()) numerique->vEcrit(octets);
            flux.Ecrit(octets);
            break;
        }
    }
}

/// Whether the payload is a block of the host's heap that holds bytes, rather than text.
bool bEstBlocHote(ETypeVM type) {
    const EGenreValeurVM genre = DescriptionTypeVM(type).genre;
    return genre == EGenreValeurVM::Buffer || genre == EGenreValeurVM::Cle32;
}

/// A text or a block of bytes that the host's heap refuses is a shortage, not a record that reads as an empty value,
/// nor a bad record. A text is refused nothing else; a block may be refused bytes that its type cannot hold.
int32_t nSansRefus(const CValeurVM& valeur, int32_t resultat) {
    const bool bRefus = valeur.bEstTexte() || (bEstBlocHote(valeur.Type()) && resultat != kMauvaisType);
    if (resultat != kOk && bRefus) throw std::bad_alloc();
    return resultat;
}

/// `octets` may go on past what the type needs.
bool bLitCharge(CValeurVM& valeur, Octets octets) {
    const auto bSetDonnees = [&](Octets donnees) {
        return nSansRefus(valeur, valeur.Comportement().vnSetDonnees(valeur.Charge(), donnees)) == kOk;
    };
    switch (FormeStockee(valeur.Type())) {
        case EForme::Aucune: return true;
        case EForme::Native: return octets.size() >= nTailleNative(valeur) && valeur.nSetNatif(octets.data()) == kOk;
        case EForme::Etroite: {
            const size_t longueur = nTailleNative(valeur) / sizeof(char16_t);
            if (octets.size() < longueur) return false;
            for (size_t i = 0; i < longueur; ++i) {
                valeur.Charge().mots[i] = static_cast<char16_t>(static_cast<int8_t>(octets[i]));
            }
            return true;
        }
        case EForme::Donnees: {
            const size_t tailleCle = valeur.Octets().size();
            if (valeur.Type() == ETypeVM::Cle32 && octets.size() > tailleCle) octets = octets.first(tailleCle);
            return bSetDonnees(SansFin(octets, nTailleFin(valeur)));
        }
        case EForme::Numerique: return bSetDonnees(octets);
    }
    return false;
}

bool bLitFormeActuelle(CFluxMemoire& flux, CValeurVM& valeur) {
    CLecteurOctets lecteur(flux.LitOctets(flux.nLitEntier()));
    const auto tailleEntete = lecteur.Lit<uint16_t>();
    const auto motType = lecteur.Lit<uint16_t>();
    lecteur.bExige(tailleEntete >= kTailleEntete);
    lecteur.Positionne(tailleEntete);
    if (!lecteur.bOk()) return false;
    valeur.SetType(TypeDuMot(motType));
    valeur.SetDrapeaux(motType);
    return bLitCharge(valeur, lecteur.LitOctets(lecteur.nReste()));
}

/// After the type word: a length and that many bytes, or as many as the stream still has.
bool bLitFormeAncienne(CFluxMemoire& flux, uint16_t motType, CValeurVM& valeur) {
    const uint32_t longueur = flux.nLitEntier();
    if (!flux.bOk()) return false;
    const Octets octets = flux.LitOctets(std::min<size_t>(longueur, flux.nReste()));
    valeur.SetType(TypeDuMot(motType));
    // The wide texts of this form keep the whole upper byte of their type word, which the current form writes back.
    const bool bGardeOctetHaut = valeur.Type() == ETypeVM::Chaine || valeur.Type() == ETypeVM::Texte;
    valeur.SetDrapeaux(motType, bGardeOctetHaut ? 0xFF00 : kDrapeauxValeur);
    if (octets.empty()) return true;

    const auto& comportement = valeur.Comportement();
    const auto resultat = [&] {
        switch (valeur.Type()) {
            case ETypeVM::Numerique: return comportement.vnSetDonnees(valeur.Charge(), octets);
            case ETypeVM::Chaine:
                return comportement.vnSetDonnees(valeur.Charge(), SansFin(octets, 2 - octets.size() % 2));
            case ETypeVM::Texte: return comportement.vnSetDonnees(valeur.Charge(), SansFin(octets, 2));
            case ETypeVM::ChaineA: return comportement.vnSetTexteA(valeur.Charge(), EnTexte(SansFin(octets, 1)));
            default: return comportement.vnSetTexteA(valeur.Charge(), EnTexte(octets));
        }
    };
    // Other refusals leave the value as its type starts out, as they always have.
    nSansRefus(valeur, resultat());
    return true;
}

}  // namespace

void CValeurVM::EcritDansFlux(CFluxMemoire& flux) const {
    flux.Ecrit<uint16_t>(kMarqueur);
    const size_t positionLongueur = flux.nPosition();
    flux.EcritEntier(0);
    const size_t debut = flux.nPosition();
    {
        const CMesureTaille mesure(flux, debut);
        flux.Ecrit<uint16_t>(kTailleEntete);
        flux.Ecrit<uint16_t>(m_nMotType);
        EcritCharge(*this, flux);
    }

    const size_t fin = flux.nPosition();
    flux.Positionne(static_cast<int64_t>(positionLongueur));
    flux.EcritEntier(static_cast<uint32_t>(fin - debut));
    flux.Positionne(static_cast<int64_t>(fin));
}

bool CValeurVM::LitDepuisFlux(CFluxMemoire& flux) {
    CValeurVM lue;
    const auto premierMot = flux.Lit<uint16_t>();
    const bool bActuelle = (premierMot & kMarqueur) == kMarqueur;
    if (!flux.bExige(bActuelle ? bLitFormeActuelle(flux, lue) : bLitFormeAncienne(flux, premierMot, lue))) return false;
    *this = std::move(lue);
    return true;
}

}  // namespace zo
