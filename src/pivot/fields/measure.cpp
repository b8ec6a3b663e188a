// pivot/fields/measure.cpp: the eight aggregations, and a measure's stored form.
#include "pivot/fields/measure.h"

#include <algorithm>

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

/// Two reals without flags, by far the most common sum: the host adds their payloads and the sum takes the answer in
/// place, without a value made for it. False when they are something else.
bool bAjouteReels(CValeurVM& somme, const CValeurVM& valeur) {
    constexpr auto kReel = static_cast<uint16_t>(ETypeVM::Reel64);
    FonctionCalcul* const addition = RappelsValeurs().addition;
    if (somme.nMotType() != kReel || valeur.nMotType() != kReel || !addition) return false;
    STChargeValeur charge;
    uint16_t type = 0;
    if (bEstEchecValeur(addition(&somme.Charge(), kReel, &valeur.Charge(), kReel, &charge, &type, 0, nullptr)))
        return true;
    // A real's payload owns nothing; any other type's is taken over whole.
    if (type == kReel)
        somme.Charge() = charge;
    else
        somme = CValeurVM::Adopte(TypeDuMot(type), charge);
    return true;
}

/// The first value gives the sum its type.
void Additionne(CValeurVM& somme, const CValeurVM& valeur) {
    if (bAjouteReels(somme, valeur)) return;
    if (somme.Type() != ETypeVM::Entier32 || somme.nEnEntier() != 0) {
        somme.nAjoute(valeur);
        return;
    }
    // A real's payload owns nothing, so the first one is taken as it stands rather than copied through its type.
    if (valeur.nMotType() == static_cast<uint16_t>(ETypeVM::Reel64)) {
        somme = CValeurVM::Adopte(ETypeVM::Reel64, valeur.Charge());
        return;
    }
    somme = valeur;
    if (bSommeDecimale(somme.Type())) somme.nConvertit(ETypeVM::Decimal);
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
        case EAgregation::MoyenneNonNuls: accumulateurs[1].nAjoute(apports[1]); [[fallthrough]];
        case EAgregation::Somme: Additionne(accumulateurs[0], apports[0]); break;
        case EAgregation::Compte:
        case EAgregation::CompteNonNuls: accumulateurs[0].nAjoute(apports[0]); break;
        case EAgregation::Minimum: GardeExtremum(accumulateurs[0], apports[0], -1); break;
        case EAgregation::Maximum: GardeExtremum(accumulateurs[0], apports[0], 1); break;
        case EAgregation::Procedure:
            return m_procedure.bExecute(nullptr, accumulateurs[0], erreur, std::array{accumulateurs[0], apports[0]});
    }
    return true;
}

bool CAgregationMesureTCD::bAccumuleValeur(CValeurVM* accumulateurs, const CValeurVM& valeur, CXError& erreur) const {
    switch (m_eGenre) {
        case EAgregation::Somme: Additionne(accumulateurs[0], valeur); break;
        case EAgregation::Compte:
            if (valeur.bEstVide())
                accumulateurs[0].nAjoute(CValeurVM::Entier(1));
            else
                accumulateurs[0].nAjoute(valeur);
            break;
        case EAgregation::CompteNonNuls: accumulateurs[0].nAjoute(CValeurVM::Entier(!bEstNulle(valeur))); break;
        case EAgregation::Moyenne:
        case EAgregation::MoyenneNonNuls:
            accumulateurs[1].nAjoute(CValeurVM::Entier(m_eGenre == EAgregation::Moyenne || !bEstNulle(valeur)));
            Additionne(accumulateurs[0], valeur);
            break;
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

    const int32_t nombre = accumulateurs[1].nEnEntier();
    if (nombre == 0) return {};
    if (bEstEntier(valeur)) valeur.nConvertit(ETypeVM::Reel64);
    CValeurVM::nDivise(valeur, CValeurVM::Entier(nombre), valeur);
    return valeur;
}

bool CMesureTCD::bMesureSansRubrique() const {
    return m_agregation.eGetGenre() == EAgregation::Compte || m_procedureValeur.bEstNommee() || m_sNom.empty();
}

bool CMesureTCD::bCalculeValeurMesure(ILecteurParametres& lecteur, CValeurVM& valeur, CXError& erreur) const {
    return !m_procedureValeur.bEstNommee() || bAppelleAvecResultat(m_procedureValeur, lecteur, valeur, erreur);
}

void CMesureTCD::Ecrit(CFluxMemoire& flux) {
    flux.EcritEntier(kVersionLibelle);
    flux.EcritChaine(m_sNom);
    flux.EcritChaine(m_sLibelle);
    flux.Ecrit<EAgregation>(m_agregation.eGetGenre());
    const CEcritureBloc bloc(flux);
    if (m_agregation.eGetGenre() == EAgregation::Procedure) m_agregation.GetProcedure().Ecrit(flux);
    m_procedureValeur.Ecrit(flux);
    flux.EcritChaine(m_sTexte1);
    flux.EcritChaine(m_sTexte2);
    flux.EcritEntier(m_nOption);
}

bool CMesureTCD::bLitMesure(CFluxMemoire& flux) {
    const size_t debut = flux.nPosition();
    const uint32_t version = flux.nReste() >= sizeof version ? flux.nLitEntier() : 0;
    const bool bVersionnee = version >= kVersionAgregation && version <= kVersionMax;
    if (!bVersionnee) flux.bPositionneLecture(debut);
    m_sNom = flux.sLitChaine();
    m_sLibelle = flux.sLitChaine();
    if (bVersionnee) m_agregation.SetGenre(flux.Lit<EAgregation>());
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
    return bloc.bTermine();
}

CMesureDeriveeTCD::CMesureDeriveeTCD(EDerivation derivation, CMesureTCD& mesure) : genre(derivation), base(&mesure) {
    std::u16string libelle = sFormateMessage(EMessage::LibelleMesureDerivee, mesure.pszGetLibelle());
    if (mesure.pszGetLibelle().empty()) SupprimeCaractereFin(libelle, u' ');
    SetLibelle(genre == EDerivation::Pourcentage ? libelle + u" %" : libelle);
}

CValeurVM CMesureDeriveeTCD::Variation(const CValeurVM& courante, const CValeurVM& precedente) const {
    CValeurVM ecart;
    if (CValeurVM::nSoustrait(courante, precedente, ecart) != 0) return {};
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
