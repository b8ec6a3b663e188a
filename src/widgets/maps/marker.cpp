// widgets/maps/marker.cpp: a marker's identifier, copy and assignments.
#include "widgets/maps/marker.h"

#include <atomic>
#include <type_traits>

#include "abi/vm_host.h"
#include "module/boundary.h"
#include "platform/clock.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

/// Starts from the tick count, so that the numbers differ between runs.
CXString sNouvelIdentifiant() {
    static std::atomic<uint32_t> dernier{static_cast<uint32_t>(nCompteurMillisecondes())};
    return sEntierVersTexte(++dernier);
}

}  // namespace

CMarqueurCarte::CMarqueurCarte() : m_champs{.identifiant = sNouvelIdentifiant()} {}

void CMarqueurCarte::vReinitialise(const STAppel&) {
    m_champs = {.identifiant = sNouvelIdentifiant()};
    m_position.Reinitialise();
    m_valeurLibre = CValeurVM(ETypeVM::Chaine);
}

void CMarqueurCarte::vCopieDepuis(const CMarqueurCarte& source, const STAppel& appel) {
    static_cast<void>(bCopieDepuis(source, appel));
}

bool CMarqueurCarte::bCopieDepuis(const CMarqueurCarte& source, const STAppel& appel) {
    // The fields are copied apart first, as the reasons of their values take memory; they are then moved in, which
    // cannot fail.
    STChamps champs = source.m_champs;
    static_assert(std::is_nothrow_move_assignable_v<STChamps>);
    // The position and the free value may be refused; a value refused once the position has changed puts it back.
    const auto position = m_position.Sauvegarde();
    if (!m_position.bCopie(source.m_position, appel)) return false;
    bool bEntier = false;
    const CEnSortie restaure([&] {
        if (!bEntier) RestaureSansEchec(m_position, position);
    });
    bEntier = bAffecteValeurLibre(source.m_valeurLibre, appel);
    if (bEntier) m_champs = std::move(champs);
    return bEntier;
}

Ref<IMarqueurCarte> CMarqueurCarte::vpiClone(const STAppel& appel) const {
    return SansException(
        [&]() -> Ref<IMarqueurCarte> {
            auto clone = Cree<CMarqueurCarte>();
            if (!clone->bCopieDepuis(*this, appel)) return nullptr;
            return clone;
        },
        &appel.erreur);
}

void CMarqueurCarte::SetImage(const CValeurVM& valeur, const STAppel& appel) {
    m_champs.image = {};
    if (bConvertitValeurImage(valeur, appel, m_champs.image)) return;
    CXString type;  // Empty when there is no VM to name it.
    // The type's code, without the flags of a value that stands for nothing.
    if (appel.vm) appel.vm->sGetNomType(static_cast<uint16_t>(valeur.Type()), type);
    appel.erreur.SetErreur(EErreur::ImageAttendue, type);
}

void CMarqueurCarte::vSetValeurImage(const CValeurVM& valeur) {
    CXError ignoree;
    // Memory that runs out leaves the marker without a picture, as a value that is none does, and the host is told.
    SansException([&] { SetImage(valeur, {nullptr, ignoree}); });
}

void CMarqueurCarte::AffecteValeurLibre(const CValeurVM& valeur, const STAppel& appel) {
    static_cast<void>(bAffecteValeurLibre(valeur, appel));
}

bool CMarqueurCarte::bAffecteValeurLibre(const CValeurVM& valeur, const STAppel& appel) {
    if (appel.vm) return appel.vm->AffecteValeur(m_valeurLibre, valeur, appel.erreur) || bSignaleRefus(appel);
    m_valeurLibre = valeur;  // Only a VM can duplicate an object: without one it is shared.
    return true;
}

void CMarqueurCarte::vSetValeurLibre(IVMHote* vm, const CValeurVM& valeur) {
    CXError erreur;
    // Memory that runs out leaves the free value as it was, and the host is told. The VM answers that in the error,
    // not by throwing.
    SansException([&] {
        AffecteValeurLibre(valeur, {vm, erreur});
        if (erreur.eGetCode() == EErreur::MemoireInsuffisante)
            SignaleCodeErreurHote(static_cast<uint32_t>(EErreur::MemoireInsuffisante));
    });
}

void CMarqueurCarte::vAffecteValeur1(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) {
    AffecteValeurPourHote(m_champs.valeur1, vm, erreur, valeur);
}

void CMarqueurCarte::vAffecteValeur2(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) {
    AffecteValeurPourHote(m_champs.valeur2, vm, erreur, valeur);
}

void CMarqueurCarte::vAffecteValeur3(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) {
    AffecteValeurPourHote(m_champs.valeur3, vm, erreur, valeur);
}

}  // namespace zo
