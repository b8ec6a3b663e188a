// module/embedding.h: calls procedures of the language by name, through the engine that the host embeds.
#pragma once

#include <memory>
#include <string_view>

#include "abi/host_embedding.h"
#include "platform/exports.h"

namespace zo {

class CEmbarquement;

/// The one embedding of the module.
CEmbarquement& Embarquement();

/// A stack on which arguments are pushed, and the answer of the last call. One thread at a time may use it.
///
/// A context that could not be opened uses the module's. Without that one either, or while the engine is not bound,
/// pushing and calling do nothing.
class CContexteExecutionHote {
public:
    /// The context that `objetHote` supplies or, for null, one that the engine opens.
    explicit CContexteExecutionHote(IFournisseurContexte* objetHote, CEmbarquement& embarquement = Embarquement());
    CContexteExecutionHote(const CContexteExecutionHote&) = delete;
    CContexteExecutionHote& operator=(const CContexteExecutionHote&) = delete;
    ~CContexteExecutionHote();

    /// Closes the context with whoever opened it.
    void Libere();

    void EmpileChaineHote(const char16_t* texte) { Empile(texte, EGenreArgument::Texte); }
    void EmpileEntierHote(int32_t n) { Empile(&n, EGenreArgument::Entier); }
    void EmpileMotHote(uint32_t mot) { Empile(&mot, EGenreArgument::Mot); }
    void EmpileObjetHote(const IObjetRefCompte* objet) { Empile(objet, EGenreArgument::Objet); }
    /// Calls a procedure with the last `nbArguments` that were pushed.
    void ExecuteProcedureHote(const char16_t* nom, uint32_t nbArguments);

    /// The answer of the last call; false when there was none.
    bool bGetReponse() const;
    /// The same as a text, which lasts until the next call; empty when there is none.
    std::u16string_view sGetReponse() const;

private:
    friend class CEmbarquement;
    struct STMemoire;
    enum class EGenre { Aucun = 0, Module = 1, Ouvert = 3, Fourni = 4 };

    /// An empty context.
    explicit CContexteExecutionHote(CEmbarquement& embarquement);

    STBlocContexte* pBloc() const;
    void Empile(const void* valeur, EGenreArgument genre);

    CEmbarquement& m_embarquement;
    std::unique_ptr<STMemoire> m_memoire;
    EGenre m_genre = EGenre::Aucun;
    Ref<IFournisseurContexte> m_objetHote;
};

/// The engine's entries, and the module's own context. The module does not serialise calls into the engine.
class CEmbarquement {
public:
    static constexpr int32_t kEntreeAbsente = 1;
    static constexpr int32_t kOPMTAbsent = 2;
    static constexpr int32_t kMemoireEpuisee = 6;
    static constexpr int32_t kNonLie = 9;

    /// Binds the entries and creates the module's context. Only the first call tries; later ones answer what it did, so
    /// that a failed first use is not taken for an engine bound by the calls that follow it.
    bool bPremierUsage(const ChercheurExport& cherche);
    /// At the last detach. The entries stay bound.
    void LibereContexteModule() { m_contexteModule.Libere(); }

    /// Turns the answer of the last call into a text.
    int32_t nOperationEmbarquee(STBlocContexte& bloc) const;
    int32_t nAppelleQKEOPMT(STBlocContexte& bloc, EModeContexte mode) const;

private:
    friend class CContexteExecutionHote;

    /// Binds nothing unless the two required entries exist.
    bool bLieEntreesEmbarquement(const ChercheurExport& cherche);
    int32_t nCreeContexteModule();

    struct STEntrees {
        FonctionQKEInitEx* initialise = nullptr;
        FonctionQKETerm* termine = nullptr;
        FonctionQKEEmpile* empile = nullptr;
        FonctionQKEExecuteProcedure* execute = nullptr;
        FonctionQKEOperation* operation = nullptr;
        FonctionQKEOPMT* ouvreOuFerme = nullptr;
    };

    STEntrees m_entrees;
    bool m_bEssaye = false;
    bool m_bPremierUsageReussi = false;
    CContexteExecutionHote m_contexteModule{*this};
};

}  // namespace zo
