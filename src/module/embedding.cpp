// module/embedding.cpp: binds the embedded engine, and opens, uses and closes its contexts.
#include "module/embedding.h"

#include <new>

#include "abi/model_types.h"

namespace zo {

/// A block with the two areas at which it points.
struct CContexteExecutionHote::STMemoire {
    STEntreeContexte entrees[STBlocContexte::kNbEntrees];
    uint8_t zoneTravail[STBlocContexte::kTailleZoneTravail] = {};
    STBlocContexte bloc{.entrees = entrees, .zoneTravail = zoneTravail};
};

CEmbarquement& Embarquement() {
    static CEmbarquement embarquement;
    return embarquement;
}

CContexteExecutionHote::CContexteExecutionHote(CEmbarquement& embarquement) : m_embarquement(embarquement) {}

CContexteExecutionHote::CContexteExecutionHote(IFournisseurContexte* objetHote, CEmbarquement& embarquement)
    : m_embarquement(embarquement), m_memoire(std::make_unique<STMemoire>()), m_objetHote(objetHote) {
    if (m_objetHote) {
        m_objetHote->vOuvreContexte(m_memoire->bloc);
        m_genre = EGenre::Fourni;
    } else if (embarquement.nAppelleQKEOPMT(m_memoire->bloc, EModeContexte::Ouvre) == 0) {
        m_genre = EGenre::Ouvert;
    } else {
        m_memoire.reset();
    }
}

CContexteExecutionHote::~CContexteExecutionHote() {
    Libere();
}

void CContexteExecutionHote::Libere() {
    switch (std::exchange(m_genre, EGenre::Aucun)) {
        case EGenre::Module: m_embarquement.m_entrees.termine(&m_memoire->bloc); break;
        case EGenre::Ouvert: m_embarquement.nAppelleQKEOPMT(m_memoire->bloc, EModeContexte::Ferme); break;
        case EGenre::Fourni: m_objetHote->vFermeContexte(m_memoire->bloc); break;
        case EGenre::Aucun: break;
    }
    m_memoire.reset();
}

STBlocContexte* CContexteExecutionHote::pBloc() const {
    const auto& memoire = m_memoire ? m_memoire : m_embarquement.m_contexteModule.m_memoire;
    return memoire ? &memoire->bloc : nullptr;
}

void CContexteExecutionHote::Empile(const void* valeur, EGenreArgument genre) {
    if (const auto empile = m_embarquement.m_entrees.empile; empile && pBloc()) empile(pBloc(), valeur, genre);
}

void CContexteExecutionHote::ExecuteProcedureHote(const char16_t* nom, uint32_t nbArguments) {
    if (const auto execute = m_embarquement.m_entrees.execute; execute && pBloc())
        execute(pBloc(), nom, nbArguments, 0);
}

bool CContexteExecutionHote::bGetReponse() const {
    return pBloc() && pBloc()->entrees[0].booleen != 0;
}

std::u16string_view CContexteExecutionHote::sGetReponse() const {
    if (!pBloc() || m_embarquement.nOperationEmbarquee(*pBloc()) != 0) return {};
    const char16_t* texte = pBloc()->entrees[0].texte;
    return texte ? texte : u"";
}

bool CEmbarquement::bPremierUsage(const ChercheurExport& cherche) {
    if (std::exchange(m_bEssaye, true)) return m_bPremierUsageReussi;
    m_bPremierUsageReussi = bLieEntreesEmbarquement(cherche) && nCreeContexteModule() == 0;
    return m_bPremierUsageReussi;
}

bool CEmbarquement::bLieEntreesEmbarquement(const ChercheurExport& cherche) {
    STEntrees entrees;
    if (!bLieExport(cherche, "nQKEInitEx", entrees.initialise) || !bLieExport(cherche, "QKETerm", entrees.termine)) {
        return false;
    }
    bLieExport(cherche, "nQKEEmpile", entrees.empile);
    bLieExport(cherche, "nQKEExecuteProcedure", entrees.execute);
    bLieExport(cherche, "nQKEOperation", entrees.operation);
    bLieExport(cherche, "nQKEOPMT", entrees.ouvreOuFerme);
    m_entrees = entrees;
    return true;
}

int32_t CEmbarquement::nCreeContexteModule() {
    std::unique_ptr<CContexteExecutionHote::STMemoire> memoire(new (std::nothrow) CContexteExecutionHote::STMemoire);
    if (!memoire) return kMemoireEpuisee;
    memoire->bloc.nom = kNomComposant;
    const STInitContexte init;
    if (const int32_t echec = m_entrees.initialise(&memoire->bloc, &init)) return echec;
    m_contexteModule.m_memoire = std::move(memoire);
    m_contexteModule.m_genre = CContexteExecutionHote::EGenre::Module;
    return 0;
}

int32_t CEmbarquement::nOperationEmbarquee(STBlocContexte& bloc) const {
    if (!m_entrees.initialise) return kNonLie;
    if (!m_entrees.operation) return kEntreeAbsente;
    return m_entrees.operation(&bloc, kOperationConvertit, EGenreArgument::Texte, 0);
}

int32_t CEmbarquement::nAppelleQKEOPMT(STBlocContexte& bloc, EModeContexte mode) const {
    return m_entrees.ouvreOuFerme ? m_entrees.ouvreOuFerme(&bloc, mode) : kOPMTAbsent;
}

}  // namespace zo
