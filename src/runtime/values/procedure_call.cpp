// runtime/values/procedure_call.cpp: resolves, calls and stores a named procedure.
#include "runtime/values/procedure_call.h"

#include <algorithm>

#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/streams/block.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr uint32_t kVersionAppel = 400;
constexpr uint32_t kVersionParametre = 150;
/// How many later versions only append fields.
constexpr uint32_t kVersionsCompatibles = 100;
/// A version, a size and two empty texts.
constexpr size_t kTailleMinParametre = 10;

/// Reads a version and a size, has `litChamps` read what follows, and skips the fields of newer versions.
template <class Lecture>
bool bLitEnregistrement(CFluxMemoire& flux, uint32_t premiereVersion, Lecture litChamps) {
    const uint32_t version = flux.nLitEntier();
    if (version < premiereVersion || version > premiereVersion + kVersionsCompatibles) return false;
    CLectureBloc bloc(flux, ETailleBloc::Facultative);
    return litChamps() && bloc.bTermine();
}

/// The boundary's guard, which this layer cannot include, for the operations that the host calls: answers what
/// `travail` does, or, if that throws, reports the error and answers false, nothing, or the default value.
template <class Travail>
auto GardeHote(Travail travail, CXError* erreur = nullptr) noexcept -> decltype(travail()) {
    try {
        return travail();
    } catch (...) {
        SignaleExceptionCourante(erreur);
    }
    return decltype(travail())();
}

}  // namespace

std::vector<STLienParametre> AnalyseParametre(std::u16string_view texte) {
    if (texte.empty()) return {};
    // A member of a language source may hold full stops, as "adresse.ville": cut at each, it would name another.
    if (texte.starts_with(u':') && texte.find(u'\t') == std::u16string_view::npos) {
        const size_t point = std::min(texte.find(u'.'), texte.size());
        return {{.source = std::u16string(texte.substr(0, point)),
                 .rubrique = std::u16string(texte.substr(std::min(point + 1, texte.size())))}};
    }
    const auto chemins = DecoupeChamps(texte, u"\t");
    std::vector<STLienParametre> liens(chemins.size());
    for (size_t i = 0; i < chemins.size(); ++i) {
        auto parties = DecoupeChamps(chemins[i], u".");
        parties.resize(3);
        auto& lien = liens[i];
        const bool bPremier = i == 0, bDernier = i + 1 == chemins.size();
        lien.source = parties[0];
        if (bPremier) {
            (bDernier ? lien.rubrique : lien.rubriqueLien) = parties[1];
        } else if (bDernier) {
            lien.rubriqueCle = parties[1];
            lien.rubrique = parties[2];
        } else {
            lien.rubriqueLien = parties[1];
            lien.rubriqueCle = parties[2];
        }
    }
    return liens;
}

bool CParametreProcedure::vbSetTexte(std::u16string_view texte) {
    return GardeHote([&] {
        AffecteTexte(texte);
        return true;
    });
}

void CParametreProcedure::AffecteTexte(std::u16string_view texte) {
    // Whole: the links name the sources and items that the host is asked for by their whole names, so that one
    // holding a NUL names none.
    // Both are made before either changes, so that the links always read the text.
    auto liens = AnalyseParametre(texte);
    std::u16string copie(texte);
    m_sTexte = std::move(copie);
    m_liens = std::move(liens);
}

void CAppelProcedure::SetNom(std::u16string_view nom) {
    GardeHote([&] { AffecteNom(nom); });
}

void CAppelProcedure::AffecteNom(std::u16string_view nom) {
    // Whole, so that a name holding a NUL names no procedure (`bResout`).
    if (m_sNom == nom) return;
    m_sNom = nom;
    m_procedure = nullptr;
}

Ref<CParametreProcedure> CAppelProcedure::piAjouteParametre() {
    return GardeHote([&] { return Ref(&AjouteParametre()); });
}

CParametreProcedure& CAppelProcedure::AjouteParametre() {
    const auto& parametre = m_parametres.emplace_back(Cree<CParametreProcedure>());
    parametre->m_origine = m_origine;
    return *parametre;
}

Ref<CParametreProcedure> CAppelProcedure::piGetParametre(size_t indice) const {
    return indice < m_parametres.size() ? m_parametres[indice] : nullptr;
}

bool CAppelProcedure::bResout(IResolveurProcedure& resolveur, const COrigineProcedure* origine, CXError& erreur) {
    return GardeHote(
        [&] {
            if (!bEstNommee()) return true;
            m_origine = origine;
            for (const auto& parametre : m_parametres) parametre->m_origine = m_origine;
            // The host reads the name up to its first NUL, which would take one that holds a NUL for another.
            if (m_sNom.Vue().find(u'\0') != std::u16string_view::npos) {
                erreur.SetErreur(EErreur::ValeurInvalide, m_sNom);
                return false;
            }
            auto procedure = resolveur.vpiChercheProcedure(m_sNom.c_str(), erreur);
            if (!procedure) return false;
            m_procedure = std::move(procedure);
            return true;
        },
        &erreur);
}

bool CAppelProcedure::bAppelle(ILecteurParametres* lecteur, CValeurVM& resultat, CXError& erreur,
                               std::span<const CValeurVM> arguments) const {
    return GardeHote([&] { return bExecute(lecteur, resultat, erreur, arguments); }, &erreur);
}

bool CAppelProcedure::bExecute(ILecteurParametres* lecteur, CValeurVM& resultat, CXError& erreur,
                               std::span<const CValeurVM> arguments) const {
    // Held here, since the procedure may rename this call.
    const auto procedure = m_procedure;
    if (!procedure) return true;
    IPileVM* pile = procedure->vpiGetVMPourParam();
    if (!pile && (lecteur || !arguments.empty())) {
        erreur.SetErreur(EErreur::CalculIncoherent);
        erreur.AjouteTexteDebug(u"vpiGetVMPourParam() == NuLL");
        return false;
    }

    // Every value is fetched before any is pushed, so that a failure leaves nothing on the stack.
    std::vector<CValeurVM> parametres(lecteur ? m_parametres.size() : 0);
    for (size_t i = 0; i < parametres.size(); ++i) {
        if (!lecteur->vbGetValParamFoncQK(*m_parametres[i], parametres[i], erreur)) return false;
    }
    // Every parameter is read before the first push, so only the VM's own push can fail here; the VM's stack has
    // no operation that takes a value back, and what a failed push leaves on it is the VM's to clear.
    const auto bEmpile = [&](const CValeurVM& valeur) { return pile->vbEmpile(valeur, erreur); };
    return std::ranges::all_of(arguments, bEmpile) && std::ranges::all_of(parametres, bEmpile) &&
           procedure->vbExecute(static_cast<uint32_t>(arguments.size() + parametres.size()), resultat, erreur);
}

void CAppelProcedure::Sauve(CFluxMemoire& flux) const {
    GardeHote([&] {
        CFluxMemoire enregistrement;
        Ecrit(enregistrement);
        flux.EcritFlux(enregistrement);
    });
}

void CAppelProcedure::Ecrit(CFluxMemoire& flux) const {
    flux.EcritEntier(kVersionAppel);
    const CEcritureBloc bloc(flux);
    flux.EcritChaine(m_sNom);
    flux.EcritEntier(static_cast<uint32_t>(m_parametres.size()));
    for (const auto& parametre : m_parametres) {
        flux.EcritEntier(kVersionParametre);
        const CEcritureBloc blocParametre(flux);
        flux.EcritChaine(parametre->m_sNom);
        flux.EcritChaine(parametre->m_sTexte);
    }
}

bool CAppelProcedure::bCharge(CFluxMemoire& flux) {
    return GardeHote([&] { return bLit(flux); });
}

bool CAppelProcedure::bLit(CFluxMemoire& flux) {
    VideParametres();
    return bLitEnregistrement(flux, kVersionAppel, [&] {
        AffecteNom(flux.sLitChaine());
        const auto nombre = flux.nLitCompte(kTailleMinParametre);
        for (uint32_t i = 0; i < nombre.value_or(0); ++i) {
            if (!bLitParametre(flux)) return false;
        }
        return nombre.has_value();
    });
}

void CAppelProcedure::Reprend(CAppelProcedure&& lue) noexcept {
    if (lue.m_sNom == m_sNom) {
        lue.m_procedure = std::move(m_procedure);
        lue.m_origine = m_origine;
        for (const auto& parametre : lue.m_parametres) parametre->m_origine = m_origine;
    }
    *this = std::move(lue);
}

bool CAppelProcedure::bLitParametre(CFluxMemoire& flux) {
    std::u16string nom, texte;
    const auto bLitChamps = [&] { return flux.bLitChaineW(nom) && flux.bLitChaineW(texte); };
    if (!bLitEnregistrement(flux, kVersionParametre, bLitChamps)) return false;
    // Whole before it joins the others, so that memory that runs out leaves only parameters that were read whole.
    auto parametre = Cree<CParametreProcedure>();
    parametre->m_origine = m_origine;
    parametre->m_sNom = std::move(nom);
    parametre->AffecteTexte(texte);
    m_parametres.push_back(std::move(parametre));
    return true;
}

}  // namespace zo
