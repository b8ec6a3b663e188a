// entry/rules/rules_caller.cpp: the requests to the rules library, and their order.
#include "entry/rules/rules_caller.h"

#include <algorithm>
#include <iterator>

#include "module/boundary.h"
#include "runtime/errors/error.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

// The library's procedures, by their whole names: a name made at the call would take memory after the arguments are
// pushed, and a shortage would leave them waiting on the engine's stack.
constexpr char16_t kChargeBibliotheque[] = u"CCFeedback.pFeedback.ChargeZVRules";
constexpr char16_t kInitBaseZVL[] = u"ZVRules.pDemandes_Execution.bInitBaseZVL";
constexpr char16_t kInitBaseISAM[] = u"ZVRules.pDemandes_Execution.bInitBaseISAM";
constexpr char16_t kInitBaseQBSQL[] = u"ZVRules.pDemandes_Execution.bInitBaseQBSQL";
constexpr char16_t kReglesActives[] = u"ZVRules.pDemandes_Execution.bReglesActives";
constexpr char16_t kInitEditeur[] = u"ZVRules.pDemandes_Execution.bInitEditeur";
constexpr char16_t kDerniereErreur[] = u"ZVRules.pDemandes_Execution.sGetLastError";
constexpr char16_t kRegleSurElement[] = u"ZVRules.pDemandes_Execution.bRegleMetierSurElement";
constexpr char16_t kListeChamps[] = u"ZVRules.pDemandes_Execution.sGetListeChamp";
constexpr char16_t kAfficheRegle[] = u"ZVRules.pDemandes_Execution.AfficheRegleMetier";
/// The windows in which the library itself shows a rule.
constexpr std::u16string_view kFenetresDesRegles[] = {u"FEN_PopupVisuRegleExec", u"FEN_VisuRegleExec"};

// The caller must have reserved the room: an insertion that had to allocate and failed would end
// the program, as this is `noexcept`.
template <class T>
void AjouteDeplaces(std::vector<T>& liste, std::vector<T>& ajouts) noexcept {
    liste.insert(liste.end(), std::make_move_iterator(ajouts.begin()), std::make_move_iterator(ajouts.end()));
}

/// One field a line: its name and two integers, separated by tabs. The three lists grow together or not at all.
void AjouteChamps(std::u16string_view liste, STChampsRegles& champs) {
    // The lines are read into lists apart, so a failure halfway leaves `champs` as it was.
    STChampsRegles lus;
    for (const std::u16string_view ligne : DecoupeChamps(liste, u"\r\n")) {
        if (ligne.empty()) continue;
        std::vector<std::u16string_view> colonnes = DecoupeChamps(ligne, u"\t");
        // A short line is filled up with empty columns and a long one is cut, so the three reads
        // below stay within bounds.
        colonnes.resize(3);
        lus.noms.emplace_back(colonnes[0]);
        lus.premiers.push_back(nTexteVersEntier(colonnes[1]));
        lus.seconds.push_back(nTexteVersEntier(colonnes[2]));
    }
    // Room first, so that the moves cannot fail.
    champs.noms.reserve(champs.noms.size() + lus.noms.size());
    champs.premiers.reserve(champs.premiers.size() + lus.premiers.size());
    champs.seconds.reserve(champs.seconds.size() + lus.seconds.size());
    AjouteDeplaces(champs.noms, lus.noms);
    AjouteDeplaces(champs.premiers, lus.premiers);
    AjouteDeplaces(champs.seconds, lus.seconds);
}

/// The engine reads a text that is pushed up to its first NUL: a path or a connection text that goes on beyond it would
/// name another store than the one configured, and so names none.
bool bNommeSonMagasin(const CConfigurationRegles& configuration) {
    const auto sansNul = [](std::u16string_view texte) { return texte.find(u'\0') == std::u16string_view::npos; };
    // Only the kinds whose texts are pushed have something to test. A path of "rules", NUL, "old"
    // would reach the engine as "rules", so it is refused.
    switch (configuration.genre) {
        case EGenreBaseRegles::ISAM: return sansNul(configuration.chemin);
        case EGenreBaseRegles::QBSQL: return std::ranges::all_of(configuration.textesConnexion, sansNul);
        case EGenreBaseRegles::Bibliotheque:
        case EGenreBaseRegles::Aucune: break;
    }
    return true;
}

}  // namespace

// A null configuration makes this the editor's caller: `bInitialise` then opens the editor in
// place of a base, and whether rules are active is asked of the library.
CReglesMetier::CReglesMetier(IFournisseurContexte* objetHote, const CConfigurationRegles* configuration)
    : m_configuration(configuration), m_contexte(objetHote) {}

// The arguments must already be pushed, in the procedure's order, and `nbArguments` must be their
// exact number.
void CReglesMetier::Demande(const char16_t* procedure, uint32_t nbArguments) {
    m_contexte.ExecuteProcedureHote(procedure, nbArguments);
}

// The answer is read straight after its own call, before another request is made.
bool CReglesMetier::bDemande(const char16_t* procedure, uint32_t nbArguments) {
    Demande(procedure, nbArguments);
    return m_contexte.bGetReponse();
}

// A configuration settles the matter without a request. Without one, the library is asked at each
// call, and its answer may change from one to the next.
bool CReglesMetier::bReglesActives() {
    return m_configuration || bDemande(kReglesActives, 0);
}

// Inactive rules are no failure: the answer is true, but the state stays apart from `Initialise`,
// so `bPret` can try again later. A refused configuration or a base that does not open gives
// `Echec`.
bool CReglesMetier::bInitialise(CXError& erreur) {
    if (!bReglesActives()) {
        m_etat = EEtat::Inactif;
        return true;
    }
    // Tested before anything is pushed and before the library is loaded.
    if (m_configuration && !bNommeSonMagasin(*m_configuration)) {
        m_etat = EEtat::Echec;
        // The connection texts hold credentials, which no message shows, as for a password.
        if (m_configuration->genre == EGenreBaseRegles::ISAM)
            erreur.SetErreur(EErreur::ValeurInvalide, m_configuration->chemin);
        else
            erreur.SetErreur(EErreur::ValeurInvalide, 0);
        return false;
    }
    const bool bOuvert = m_configuration ? bOuvreBase() : bOuvreEditeur();
    m_etat = bOuvert ? EEtat::Initialise : EEtat::Echec;
    // Asked for right after the request that failed, with no other in between.
    if (!bOuvert) LitDerniereErreur(erreur);
    return bOuvert;
}

bool CReglesMetier::bOuvreBase() {
    // Comes before the requests to `ZVRules`, which this loads. Its answer is not read; a failure
    // shows in the request that follows.
    Demande(kChargeBibliotheque, 0);
    switch (m_configuration->genre) {
        case EGenreBaseRegles::Bibliotheque: return bDemande(kInitBaseZVL, 0);
        case EGenreBaseRegles::ISAM:
            m_contexte.EmpileChaineHote(m_configuration->chemin.c_str());
            return bDemande(kInitBaseISAM, 1);
        case EGenreBaseRegles::QBSQL:
            // The texts go first, then the numbers, and the two lists together must make the 7
            // arguments announced below.
            for (const auto& texte : m_configuration->textesConnexion) m_contexte.EmpileChaineHote(texte.c_str());
            for (const uint32_t nombre : m_configuration->nombresConnexion) m_contexte.EmpileMotHote(nombre);
            return bDemande(kInitBaseQBSQL, 7);
        // There is no base to open for this kind, so it ends in the false below, which
        // `bInitialise` turns into `Echec`.
        case EGenreBaseRegles::Aucune: break;
    }
    return false;
}

bool CReglesMetier::bOuvreEditeur() {
    // The library is handed this very object, so it may call back while it is still being
    // initialised.
    m_contexte.EmpileObjetHote(this);
    return bDemande(kInitEditeur, 1);
}

void CReglesMetier::LitDerniereErreur(CXError& erreur) {
    Demande(kDerniereErreur, 0);
    const std::u16string_view texte = m_contexte.sGetReponse();
    // With no text from the library, the error stays as the caller gave it, level included.
    if (texte.empty()) return;
    erreur.Champs().message = CChaineW(texte);
    erreur.SetNiveau(ENiveauErreur::Avertissement);
}

// Tells whether requests may be made now. An initialised caller still checks that the rules are
// active. An inactive one is initialised here, on first need, and its error is dropped; if the
// rules are still inactive it stays so, and the next call tries again. After `Echec`, nothing is
// tried any more.
bool CReglesMetier::bPret() {
    if (m_etat == EEtat::Initialise) return bReglesActives();
    if (m_etat != EEtat::Inactif) return false;
    CXError ignoree;
    bInitialise(ignoree);
    return m_etat == EEtat::Initialise;
}

bool CReglesMetier::bLitChamps(const char16_t* element, STChampsRegles& champs) {
    // The library's own windows are turned away first, so that showing a rule neither asks for
    // rules in its turn nor starts an initialisation.
    if (std::ranges::count(kFenetresDesRegles, VueDe(element)) != 0 || !bPret()) return false;
    m_contexte.EmpileChaineHote(element);
    if (!bDemande(kRegleSurElement, 1)) return false;
    // Pushed a second time, as each request is given its own arguments.
    m_contexte.EmpileChaineHote(element);
    Demande(kListeChamps, 1);
    // The answer is true once the element has a rule, even if the list adds no field.
    AjouteChamps(m_contexte.sGetReponse(), champs);
    return true;
}

bool CReglesMetier::vbGetChampsRegles(const char16_t* element, STChampsRegles& champs) {
    // If an exception ends the reading, the three lists are still of equal length, since
    // `AjouteChamps` fills them together or not at all.
    return SansException([&] { return bLitChamps(element, champs); });
}

void CReglesMetier::vAfficheRegle(const STAffichageRegle& regle) {
    // Looks at the state alone: unlike the reading of fields, showing a rule does not initialise
    // an inactive caller.
    if (m_etat != EEtat::Initialise) return;
    SansException([&] {
        // The order of the pushes is that of the procedure's arguments. Two objects and two
        // integers make 4 of the 9, so the texts and the words must number 5 together.
        for (const char16_t* texte : regle.textes) m_contexte.EmpileChaineHote(texte);
        m_contexte.EmpileObjetHote(regle.objet);
        // Without a second object the first is pushed twice, which keeps the number of arguments
        // at 9.
        m_contexte.EmpileObjetHote(regle.secondObjet ? regle.secondObjet : regle.objet);
        m_contexte.EmpileEntierHote(regle.premierEntier);
        for (const uint32_t mot : regle.mots) m_contexte.EmpileMotHote(mot);
        m_contexte.EmpileEntierHote(regle.dernierEntier);
        Demande(kAfficheRegle, 9);
    });
}

Ref<IImagePNT> CReglesMetier::vpiGetIcone(int32_t numero) {
    // Needs no initialised library, as the icon comes from the atlas; the scaled form below does
    // test the state, and answers null before that.
    return SansException([&] { return m_atlas.pclChargeIconeAtlas(numero); });
}

Ref<IImagePNT> CReglesMetier::vpiGetIconeEchelle(int32_t numero, int32_t echelle) {
    if (m_etat != EEtat::Initialise) return nullptr;
    return SansException([&] { return m_atlas.pclChargeIconeAtlas(numero, echelle); });
}

}  // namespace zo
