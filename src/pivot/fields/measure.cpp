// pivot/fields/measure.cpp: the eight aggregations, and a measure's stored form.
#include "pivot/fields/measure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "pivot/fields/description.h"
#include "pivot/fields/field.h"
#include "pivot/fields/source_kinds.h"
#include "runtime/errors/messages.h"
#include "runtime/streams/block.h"
#include "runtime/values/value_callbacks.h"

namespace zo {
namespace {

// Each version is named for what it added. The oldest form has no version word.
constexpr uint32_t kVersionAgregation = 100;
constexpr uint32_t kVersionBloc = 101;
constexpr uint32_t kVersionProcedureValeur = 102;
constexpr uint32_t kVersionTextes = 103;
constexpr uint32_t kVersionOption = 104;
constexpr uint32_t kVersionLibelle = 106;
/// Only a derived measure is written so; a reader of an older version takes it for a plain one, as it always did.
constexpr uint32_t kVersionDerivee = 107;
constexpr uint32_t kVersionMax = 200;

bool bEstNulle(const CValeurVM& valeur) {
    return valeur.nDrapeaux() != 0;
}

/// Whether a sum that starts with a value of this type is kept as a decimal: the texts and characters, and the dates
/// and times, which are texts of digits that are then added as a number rather than joined or kept as the first date.
bool bSommeDecimale(ETypeVM type) {
    using enum ETypeVM;
    // A text type of the host's that the library itself never makes.
    constexpr auto kTexteHote = static_cast<ETypeVM>(134);
    const bool bTexteOuDate = type >= Chaine && type <= Heure;
    return bTexteOuDate || type == Caractere || type == Texte || type == DateA || type == HeureA || type == kTexteHote;
}

/// Every type that a sum or a count widens to holds what a 64-bit integer does; a duration holds no more.
constexpr double kAuDelaDe64Bits = 0x1p63;
/// A decimal is 80 bits of millionths.
constexpr double kAuDelaDesDecimaux = 0x1p79 / 1e6;
/// A real holds the sum of two reals, and the quotient of a sum by its count, which is no larger than the sum: only
/// an infinite one is past what it holds, even beyond what 64 bits of integer do.
constexpr double kAuDelaDesReels = std::numeric_limits<double>::infinity();

/// The host answers a heap that refuses an allocation as it answers a result that its type cannot hold, "out of
/// range". `reel`, the result that was asked for as a real, tells them apart: within `borne` the type holds it, so
/// memory ran out, which is thrown. Out of the way of the operations that succeed, which are all but these.
[[gnu::cold, gnu::noinline]] void LanceSiPenurie(int32_t code, double reel, double borne) {
    if (code == resultat_valeur::kHorsLimites && std::abs(reel) < borne) throw std::bad_alloc();
}

/// Any other failure refuses the value that was being folded in.
[[gnu::cold, gnu::noinline]] bool bRefuse(int32_t code, double reel, double borne, const CValeurVM& valeur,
                                          CXError& erreur) {
    LanceSiPenurie(code, reel, borne);
    erreur.SetErreur(EErreur::ValeurInvalide, valeur.sEnChaine().Vue());
    return false;
}

/// Beyond what the sum or the difference of `a` and `b` holds: of reals and integers, a real among them makes the
/// result a real, whatever integers hold.
double BorneDuResultat(const CValeurVM& a, const CValeurVM& b) {
    const auto bReel = [](const CValeurVM& v) { return v.Type() == ETypeVM::Reel64; };
    const auto bNombre = [&](const CValeurVM& v) { return bReel(v) || bEstEntier(v); };
    return (bReel(a) || bReel(b)) && bNombre(a) && bNombre(b) ? kAuDelaDesReels : kAuDelaDe64Bits;
}

/// `somme` is as it was before the addition that failed.
[[gnu::cold, gnu::noinline]] bool bRefuseAddition(int32_t code, const CValeurVM& somme, const CValeurVM& valeur,
                                                  CXError& erreur) {
    return bRefuse(code, somme.dEnReel() + valeur.dEnReel(), BorneDuResultat(somme, valeur), valeur, erreur);
}

bool bAjoute(CValeurVM& somme, const CValeurVM& valeur, CXError& erreur) {
    const int32_t code = somme.nAjoute(valeur);
    if (bEstEchecValeur(code)) [[unlikely]]
        return bRefuseAddition(code, somme, valeur, erreur);
    return true;
}

/// The first value gives the sum its type. Apart from the sums of reals, so that theirs stays short.
[[gnu::noinline]] bool bCommenceOuAjoute(CValeurVM& somme, const CValeurVM& valeur, CXError& erreur) {
    if (somme.Type() != ETypeVM::Entier32 || somme.nEnEntier() != 0) return bAjoute(somme, valeur, erreur);
    // A real's payload owns nothing, so the first one is taken as it stands rather than copied through its type.
    if (valeur.nMotType() == static_cast<uint16_t>(ETypeVM::Reel64)) {
        somme = CValeurVM::Adopte(ETypeVM::Reel64, valeur.Charge());
        return true;
    }
    somme = valeur;
    if (!bSommeDecimale(somme.Type())) return true;
    const int32_t code = somme.nConvertit(ETypeVM::Decimal);
    if (bEstEchecValeur(code)) [[unlikely]]
        return bRefuse(code, valeur.dEnReel(), kAuDelaDesDecimaux, valeur, erreur);
    return true;
}

/// What the host answered for two reals, when it is no real: another type's payload, taken over whole, or a failure.
[[gnu::noinline]] bool bPrendSomme(int32_t code, ETypeVM type, const STChargeValeur& charge, CValeurVM& somme,
                                   const CValeurVM& valeur, CXError& erreur) {
    if (bEstEchecValeur(code))
        return bRefuse(code, somme.dEnReel() + valeur.dEnReel(), kAuDelaDesReels, valeur, erreur);
    somme = CValeurVM::Adopte(type, charge);
    return true;
}

/// A value that cannot be added, or a first one that no decimal holds, refuses the sum: it would otherwise leave out a
/// fact, or join texts, and give a wrong total as a right one.
bool bAdditionne(CValeurVM& somme, const CValeurVM& valeur, CXError& erreur) {
    // Two reals without flags, by far the most common sum: the host adds their payloads and the sum takes the answer
    // in place, without a value made for it.
    constexpr auto kReel = static_cast<uint16_t>(ETypeVM::Reel64);
    FonctionCalcul* const addition = RappelsValeurs().addition;
    if (somme.nMotType() != kReel || valeur.nMotType() != kReel || !addition)
        return bCommenceOuAjoute(somme, valeur, erreur);
    STChargeValeur charge;
    uint16_t type = 0;
    const int32_t code = addition(&somme.Charge(), kReel, &valeur.Charge(), kReel, &charge, &type, 0, nullptr);
    if (type != kReel || bEstEchecValeur(code)) [[unlikely]]
        return bPrendSomme(code, TypeDuMot(type), charge, somme, valeur, erreur);
    // A real's payload owns nothing.
    somme.Charge() = charge;
    return true;
}

/// An average from its sum and its count; empty for no count. Apart from the other final values, which are the most.
[[gnu::noinline]] void Divise(CValeurVM& somme, int64_t nombre) {
    if (nombre == 0) {
        somme = CValeurVM();
        return;
    }
    if (bEstEntier(somme)) somme.nConvertit(ETypeVM::Reel64);
    const int32_t code = CValeurVM::nDivise(somme, CValeurVM::Entier64(nombre), somme);
    // Memory that ran out leaves the sum undivided, which is no average. A value that the host does not divide is one
    // alone, since adding a second would have been refused, and so is its own average.
    if (bEstEchecValeur(code)) [[unlikely]]
        LanceSiPenurie(code, somme.dEnReel() / nombre, kAuDelaDesReels);
}

/// The extremum is empty until it has a value, and a null holds it only until a real one comes. It does not start as
/// the integer 0 that other accumulators start with: a 0 that a fact brings would then be taken for no value yet, and
/// the next value would replace it, so that the minimum of 0 and 5 would be 5.
void GardeExtremum(CValeurVM& extremum, const CValeurVM& valeur, int32_t sens) {
    if (valeur.bEstVide() || (bEstNulle(valeur) && !extremum.bEstVide())) return;
    if (extremum.bEstVide() || bEstNulle(extremum) || nCompareGenerique(valeur, extremum) * sens > 0) extremum = valeur;
}

}  // namespace

void CAgregationMesureTCD::Initialise(CValeurVM* accumulateurs) const {
    // Each is made in its place rather than copied from one made first.
    for (size_t i = 0; i < nNbAccumulateurs(); ++i)
        accumulateurs[i] = bEstExtremum() ? CValeurVM() : CValeurVM::Entier(0);
}

void CAgregationMesureTCD::Prepare(const CValeurVM& valeur, CValeurVM* apports) const {
    const auto present = [&] { return CValeurVM::Entier(!bEstNulle(valeur)); };
    switch (m_eGenre) {
        case EAgregation::Compte: apports[0] = valeur.bEstVide() ? CValeurVM::Entier(1) : valeur; return;
        case EAgregation::CompteNonNuls: apports[0] = present(); return;
        case EAgregation::Moyenne: apports[1] = CValeurVM::Entier(1); break;
        case EAgregation::MoyenneNonNuls: apports[1] = present(); break;
        default: break;
    }
    apports[0] = valeur;
}

bool CAgregationMesureTCD::bAccumule(CValeurVM* accumulateurs, const CValeurVM* apports, CXError& erreur) const {
    switch (m_eGenre) {
        case EAgregation::Moyenne:
        case EAgregation::MoyenneNonNuls:
            if (!bAjoute(accumulateurs[1], apports[1], erreur)) return false;
            [[fallthrough]];
        case EAgregation::Somme: return bAdditionne(accumulateurs[0], apports[0], erreur);
        case EAgregation::Compte:
        case EAgregation::CompteNonNuls: return bAjoute(accumulateurs[0], apports[0], erreur);
        case EAgregation::Minimum: GardeExtremum(accumulateurs[0], apports[0], -1); break;
        case EAgregation::Maximum: GardeExtremum(accumulateurs[0], apports[0], 1); break;
        case EAgregation::Procedure:
            return m_procedure.bExecute(nullptr, accumulateurs[0], erreur, std::array{accumulateurs[0], apports[0]});
    }
    return true;
}

bool CAgregationMesureTCD::bAccumuleValeur(CValeurVM* accumulateurs, const CValeurVM& valeur, CXError& erreur) const {
    switch (m_eGenre) {
        case EAgregation::Somme: return bAdditionne(accumulateurs[0], valeur, erreur);
        case EAgregation::Compte:
            if (valeur.bEstVide()) return bAjoute(accumulateurs[0], CValeurVM::Entier(1), erreur);
            return bAjoute(accumulateurs[0], valeur, erreur);
        case EAgregation::CompteNonNuls:
            return bAjoute(accumulateurs[0], CValeurVM::Entier(!bEstNulle(valeur)), erreur);
        case EAgregation::Moyenne:
        case EAgregation::MoyenneNonNuls: {
            const auto compte = CValeurVM::Entier(m_eGenre == EAgregation::Moyenne || !bEstNulle(valeur));
            return bAjoute(accumulateurs[1], compte, erreur) && bAdditionne(accumulateurs[0], valeur, erreur);
        }
        case EAgregation::Minimum: GardeExtremum(accumulateurs[0], valeur, -1); break;
        case EAgregation::Maximum: GardeExtremum(accumulateurs[0], valeur, 1); break;
        case EAgregation::Procedure:
            return m_procedure.bExecute(nullptr, accumulateurs[0], erreur, std::array{accumulateurs[0], valeur});
    }
    return true;
}

CValeurVM CAgregationMesureTCD::ValeurFinale(const CValeurVM* accumulateurs) const {
    CValeurVM valeur = CopieValeur(accumulateurs[0]);
    if (bEstExtremum() && valeur.bEstVide()) return CValeurVM::Entier(0);
    if (!bEstMoyenne()) return valeur;
    // The whole count: a 32-bit one would wrap round past its range.
    Divise(valeur, accumulateurs[1].nEnEntier64());
    return valeur;
}

bool CMesureTCD::bMesureSansRubrique() const {
    return m_agregation.eGetGenre() == EAgregation::Compte || m_procedureValeur.bEstNommee() || m_sNom.empty();
}

bool CMesureTCD::bCalculeValeurMesure(ILecteurParametres& lecteur, CValeurVM& valeur, CXError& erreur) const {
    return !m_procedureValeur.bEstNommee() || bAppelleAvecResultat(m_procedureValeur, lecteur, valeur, erreur);
}

void CMesureTCD::Ecrit(CFluxMemoire& flux, uint32_t base) {
    const CMesureDeriveeTCD* derivee = pclCommeDerivee();
    flux.EcritEntier(derivee ? kVersionDerivee : kVersionLibelle);
    flux.EcritChaine(m_sNom);
    flux.EcritChaine(m_sLibelle);
    flux.Ecrit<EAgregation>(m_agregation.eGetGenre());
    const CEcritureBloc bloc(flux);
    if (m_agregation.eGetGenre() == EAgregation::Procedure) m_agregation.GetProcedure().Ecrit(flux);
    m_procedureValeur.Ecrit(flux);
    flux.EcritChaine(m_sTexte1);
    flux.EcritChaine(m_sTexte2);
    flux.EcritEntier(m_nOption);
    if (derivee) {
        flux.Ecrit<EDerivation>(derivee->genre);
        flux.EcritEntier(base);
    }
}

bool CMesureTCD::bLitMesure(CFluxMemoire& flux, std::optional<STDerivationStockee>* derivation) {
    const size_t debut = flux.nPosition();
    const uint32_t version = flux.nReste() >= sizeof version ? flux.nLitEntier() : 0;
    const bool bVersionnee = version >= kVersionAgregation && version <= kVersionMax;
    if (!bVersionnee) flux.bPositionneLecture(debut);
    m_sNom = flux.sLitChaine();
    m_sLibelle = flux.sLitChaine();
    if (bVersionnee) {
        // No computation knows another kind: it would fold nothing in and show 0 as the measure's value.
        const auto genre = flux.Lit<EAgregation>();
        if (!CAgregationMesureTCD::bEstGenreConnu(genre)) return false;
        m_agregation.SetGenre(genre);
    }
    if (!bVersionnee || version < kVersionBloc) return flux.bOk();

    CLectureBloc bloc(flux, ETailleBloc::Facultative);
    if (m_agregation.eGetGenre() == EAgregation::Procedure && !m_agregation.GetProcedure().bLit(flux)) return false;
    if (version >= kVersionProcedureValeur && !m_procedureValeur.bLit(flux)) return false;
    if (version >= kVersionTextes) {
        m_sTexte1 = flux.sLitChaine();
        m_sTexte2 = flux.sLitChaine();
    }
    if (version >= kVersionOption) m_nOption = flux.nLitEntier();
    if (version < kVersionLibelle) m_sLibelle.clear();
    if (version >= kVersionDerivee && derivation) {
        const auto genre = flux.Lit<EDerivation>();
        if (!bEstDerivationConnue(genre)) return false;
        derivation->emplace(STDerivationStockee{genre, flux.nLitEntier()});
    }
    return bloc.bTermine();
}

bool bEstDerivationConnue(EDerivation genre) {
    return genre == EDerivation::Ecart || genre == EDerivation::Pourcentage;
}

CMesureDeriveeTCD::CMesureDeriveeTCD(EDerivation derivation, CMesureTCD& mesure) : genre(derivation), base(&mesure) {
    std::u16string libelle = sFormateMessage(EMessage::LibelleMesureDerivee, mesure.pszGetLibelle());
    if (mesure.pszGetLibelle().empty()) SupprimeCaractereFin(libelle, u' ');
    SetLibelle(genre == EDerivation::Pourcentage ? libelle + u" %" : libelle);
}

CValeurVM CMesureDeriveeTCD::Variation(const CValeurVM& courante, const CValeurVM& precedente) const {
    CValeurVM ecart;
    if (const int32_t code = CValeurVM::nSoustrait(courante, precedente, ecart); code != 0) {
        // Values that have no difference have no change; memory that ran out is no such pair.
        LanceSiPenurie(code, courante.dEnReel() - precedente.dEnReel(), BorneDuResultat(courante, precedente));
        return {};
    }
    if (genre == EDerivation::Ecart) return ecart;
    return precedente.dEnReel() > 0 ? CValeurVM::Reel(ecart.dEnReel() / precedente.dEnReel()) : CValeurVM();
}

Mesures MesuresDeBase(const Mesures& mesures) {
    Mesures bases = mesures;
    std::erase_if(bases, [](const auto& mesure) { return mesure->pclCommeDerivee(); });
    return bases;
}

std::optional<size_t> nChercheMesure(const Mesures& mesures, CMesureTCD& mesure, size_t probable) {
    const auto identite = [](CMesureTCD& m) {
        const EAgregation genre = m.pGetAgregation().eGetGenre();
        return std::tuple(genre, m.pGetProcedureValeur().sGetNom().Vue(),
                          genre == EAgregation::Procedure ? m.pGetAgregation().GetProcedure().sGetNom().Vue() : u"");
    };
    const auto bPareille = [&](const Ref<CMesureTCD>& autre) {
        return identite(*autre) == identite(mesure) && bMemeNom(autre->pszGetNom(), mesure.pszGetNom());
    };
    auto trouvee = std::ranges::find(mesures, &mesure, &Ref<CMesureTCD>::get);
    if (trouvee == mesures.end()) {
        if (probable < mesures.size() && bPareille(mesures[probable])) return probable;
        trouvee = std::ranges::find_if(mesures, bPareille);
    }
    return trouvee == mesures.end() ? std::nullopt : std::optional<size_t>(trouvee - mesures.begin());
}

}  // namespace zo
