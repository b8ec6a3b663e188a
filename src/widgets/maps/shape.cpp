// widgets/maps/shape.cpp: an overlay's identifier and the shared part of its copy.
#include "widgets/maps/shape.h"

#include <atomic>

#include "abi/exports.h"
#include "platform/clock.h"
#include "runtime/host_services.h"

namespace zo {

// Names overlays from one process-wide counter and copies them so that a failure leaves the target
// as it was. A copy goes from vbCopieObjet, which checks the class, to the virtual vbCopieDepuis,
// where clones enter directly. What may fail is copied first; the noexcept functions then take the
// plain fields.
CXString CFormeCarte::sNouvelIdentifiant(std::u16string_view genre) {
    constexpr uint32_t kPremier = 1;
    static std::atomic<uint32_t> dernier{kPremier};
    // The exchange succeeds only while the counter still holds 1: at 5000 ms the first polygon is
    // "Polygon#5001", without this seed "Polygon#2".
    if (uint32_t attendu = kPremier; ServicesHote().mode == kModeHotePageGate)
        dernier.compare_exchange_strong(attendu, static_cast<uint32_t>(nCompteurMillisecondes()));
    return CXString::Formate(u"%s#%u", genre, ++dernier);
}

void CFormeCarte::vAffecteValeur(IVMHote* vm, const CValeurVM& nouvelle) {
    AffecteValeurPourHote(valeur, vm, nullptr, nouvelle);
}

bool CFormeCarte::vbCopieObjet(CObjetVM& source, const STAppel& appel) {
    const auto* forme = dynamic_cast<const CFormeCarte*>(&source);
    // The overrides of vbCopieDepuis downcast with static_cast, so the kinds must match here.
    if (!forme || forme->veGetTypeModele() != veGetTypeModele()) return false;
    return vbCopieDepuis(*forme, appel);
}

bool CFormeCarte::vbCopieDepuis(const CFormeCarte& source, const STAppel&) {
    PrendChamps(source, source.valeur);
    return true;
}

void CFormeCarte::PrendChamps(const CFormeCarte& source, CValeurResolueVM copieValeur) noexcept {
    identifiant = source.identifiant;
    texteB = source.texteB;
    compte = source.compte;
    valeur = std::move(copieValeur);
}

int32_t CFormeVectorielleCarte::vnGetGenreTrait() const {
    // The field keeps what was stored: 0 or 5 reads as 1 here.
    return genreTrait >= kGenreTraitDefaut && genreTrait <= kGenreTraitMax ? genreTrait : kGenreTraitDefaut;
}

bool CFormeVectorielleCarte::vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) {
    return bCopieVectorielle(static_cast<const CFormeVectorielleCarte&>(source), appel);
}

void CFormeVectorielleCarte::CopieChamps(const CFormeVectorielleCarte& source, CValeurResolueVM copieValeur) noexcept {
    PrendChamps(source, std::move(copieValeur));
    genreTrait = source.genreTrait;
    epaisseurTrait = source.epaisseurTrait;
}

}  // namespace zo
