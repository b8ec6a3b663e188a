// planning/model/planning_settings.cpp: a planning model's options, and the saved form of its settings.
#include <algorithm>

#include "planning/model/planning_model.h"
#include "planning/model/saved_settings.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

// Writes a planning's settings as a versioned block, reads them back, and holds the setters of a
// few options. The block carries the default working hours first, then the settings in one fixed
// order that the writer and the reader must share. Loading works on copies and replaces the
// model's values only once the whole block has been read. The option setters store their value and
// then ask the notifier for a refresh.
constexpr STFormatParametres kFormat{7, EErreur::ParametresPlanningIllisibles};

// Zero and negative counts or steps become 1.
int32_t nLitAuMoinsUn(CFluxMemoire& flux) {
    return std::max(flux.Lit<int32_t>(), 1);
}

/// A bound of a range of hours; one beyond the day stands for its end.
STDateHeurePlanning LitHeure(CFluxMemoire& flux) {
    STDateHeurePlanning heure = flux.LitDateHeure();
    // A full day is already beyond the last moment, hence the limit one millisecond below it.
    heure.millisecondes = std::min<uint32_t>(heure.millisecondes, kMsParJour - 1);
    return heure;
}

// The order is the saved format. A new field goes at the end, with a higher version in `kFormat`
// and a matching test in `Lit`, or older blocks would be misread.
void Ecrit(CFluxMemoire& flux, const STReglagesPlanning& reglages) {
    flux.Ecrit<EVuePlanning>(reglages.mode);
    flux.Ecrit<int32_t>(reglages.nbJours);
    flux.EcritDateHeure(reglages.debutPlage);
    flux.EcritDateHeure(reglages.finPlage);
    flux.Ecrit<int32_t>(reglages.pas2);
    flux.Ecrit<int32_t>(reglages.pas1);
    flux.EcritEntier(reglages.option1);
    flux.EcritChaine(reglages.texteOption);
    flux.EcritEntier(reglages.option3);
    flux.Ecrit<int32_t>(reglages.premierJourSemaine);
    flux.EcritEntier(reglages.option4);
    flux.EcritEntier(reglages.option5);
    flux.EcritEntier(reglages.option2);
    flux.EcritEntier(reglages.horairesActifs);
}

/// What an old version lacks stays as it is.
void Lit(CFluxMemoire& flux, uint32_t version, STReglagesPlanning& reglages) {
    reglages.mode = flux.Lit<EVuePlanning>();
    reglages.nbJours = nLitAuMoinsUn(flux);
    reglages.debutPlage = LitHeure(flux);
    reglages.finPlage = LitHeure(flux);
    reglages.pas2 = nLitAuMoinsUn(flux);
    reglages.pas1 = nLitAuMoinsUn(flux);
    if (version >= 2) {
        reglages.option1 = flux.nLitEntier();
        reglages.texteOption = flux.sLitChaine();
        reglages.option3 = flux.nLitEntier();
    }
    if (version >= 3) {
        // A weekday, from 0 (Sunday) to 6: another leaves the model's own, as a block too old to hold one does.
        const int32_t jour = flux.Lit<int32_t>();
        // The number has been taken from the stream even when it is refused, so the fields after
        // it still line up.
        if (jour >= 0 && jour < kJoursParSemaine) reglages.premierJourSemaine = jour;
    }
    if (version >= 4) reglages.option4 = flux.nLitEntier();
    if (version >= 5) reglages.option5 = flux.nLitEntier();
    if (version >= 6) reglages.option2 = flux.nLitEntier();
    if (version >= 7) reglages.horairesActifs = flux.nLitEntier() != 0;
}

}  // namespace

bool CModelePlanning::bSauveParametres(CXBuffer& octets) const {
    return bSauveBlocParametres(kFormat, octets, [this](CFluxMemoire& flux) {
        flux.EcritDateHeure(pGetDebutHorairesTravail());
        flux.EcritDateHeure(pGetFinHorairesTravail());
        Ecrit(flux, m_reglages);
    });
}

bool CModelePlanning::bChargeParametres(std::span<const uint8_t> octets, CXError* erreur) {
    STIntervalleDateHeure travail;
    // Starts from the current settings, which is how fields that an older block lacks keep their
    // values.
    STReglagesPlanning reglages = m_reglages;
    const bool bLu = bLitBlocParametres(kFormat, octets, erreur, [&](CFluxMemoire& flux, uint32_t version) {
        // Braces evaluate from left to right, so the start is read before the end, as they were
        // written.
        travail = {LitHeure(flux), LitHeure(flux)};
        Lit(flux, version, reglages);
    });
    // A failed reading leaves the model as it was.
    if (!bLu) return false;
    m_horaires.defaut.bSetHorairesJourValeurs(travail.debut, travail.fin);
    m_reglages = std::move(reglages);
    return true;
}

void CModelePlanning::SetOption1(uint32_t valeur) {
    m_reglages.option1 = valeur;
    m_notificateur.Rafraichit();
}

void CModelePlanning::SetOption2(uint32_t valeur) {
    m_reglages.option2 = valeur;
    m_notificateur.Rafraichit();
}

void CModelePlanning::GetTexteOption(CXString& texte) const {
    texte = m_reglages.texteOption;
}

void CModelePlanning::SetTexteOption(std::u16string_view texte) {
    m_reglages.texteOption = texte;
    m_notificateur.Rafraichit();
}

bool CModelePlanning::bReinitialiseOptions() {
    // The other settings, the option text among them, are kept. Unlike the setters, this asks for
    // no refresh.
    m_reglages.option1 = 0;
    m_reglages.option2 = m_reglages.option3 = 1;
    return true;
}

}  // namespace zo
