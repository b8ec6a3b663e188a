// planning/resources/resource_list.cpp: PlanningRessources, the language's view of a model's resources.
#include "planning/resources/resource_list.h"

#include <optional>

#include "abi/planning/resources.h"
#include "module/boundary.h"
#include "planning/integer_types.h"
#include "planning/model/guarded_model.h"
#include "planning/resources/resource.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

EStatutVM eStatut(bool bSucces) {
    return bSucces ? EStatutVM::Succes : EStatutVM::Refuse;
}

Ref<IBaseVM> piBaseDe(const Ref<IRessource>& ressource) {
    return ressource ? ressource->vpiGetBase() : nullptr;
}

/// The language's collection over a PlanningRessources of its own.
class CCollectionPlanningRessources final : public CObjetRefCompte<ICollectionNommeeVM, IModificationNommeeVM> {
public:
    explicit CCollectionPlanningRessources(IRessourcesPlanning* liste) { m_liste->SetListeRessources(liste); }

    Ref<IBaseVM> vpiGetBase() override { return m_liste->vpiGetBase(); }
    Ref<IModificationNommeeVM> vpiGetModification() override { return Ref<IModificationNommeeVM>(this); }

    int64_t vnGetNombre() override { return m_liste->nGetNbRessourcesListe(); }
    Ref<IBaseVM> vpiGetItemDesigne(const CValeurVM& ligne, const STAppel& appel) override {
        return piBaseDe(m_liste->pclGetRessourceValeur(ligne, appel.erreur));
    }
    Ref<IBaseVM> vpiGetItem(int32_t position) override { return piBaseDe(m_liste->pclGetRessourceIndice(position)); }

    bool vbGetNom(int32_t position, CValeurVM& nom) override {
        const Ref<IRessource> ressource = m_liste->pclGetRessourceIndice(position);
        if (ressource) nom = CValeurVM::Chaine(ressource->pszGetNomRessource());
        return ressource != nullptr;
    }
    EStatutVM veGetNom(int32_t position, CValeurVM& nom) override { return eStatut(vbGetNom(position, nom)); }

    EStatutVM veAjoute(IElementVM& objet, int32_t& position, CValeurVM& nom) override {
        // The name before the row, from the resource that the row copies: a host that has no room for it gets an
        // error, and the list no new row.
        const CRessourceBase* ressource = pclObjetDe<CRessourceBase>(&objet);
        CValeurVM nouveau = ressource ? CValeurVM::Chaine(ressource->pszGetNomRessource()) : CValeurVM();
        position = kALaFin;
        const EStatutVM statut = eInsere(objet, position);
        if (statut == EStatutVM::Succes) nom = std::move(nouveau);
        return statut;
    }
    EStatutVM veInsere(int32_t position, IElementVM& objet) override { return eInsere(objet, position); }

    EStatutVM veSupprime(const CValeurVM& ligne, const STAppel& appel) override {
        return eStatut(m_liste->bSupprimeRessource(ligne, appel.erreur));
    }
    EStatutVM veSupprimeTout() override { return eStatut(m_liste->bViderRessources()); }
    EStatutVM veEchange(const CValeurVM& a, const CValeurVM& b, const STAppel& appel) override {
        return eStatut(m_liste->bEchangeRessources(a, b, appel.erreur));
    }
    EStatutVM veDeplace(const CValeurVM& depuis, const CValeurVM& vers, const STAppel& appel) override {
        return eStatut(m_liste->bDeplaceRessource(depuis, vers, appel.erreur));
    }

private:
    EStatutVM eInsere(IElementVM& objet, int32_t& position) {
        const CRessourceBase* ressource = pclObjetDe<CRessourceBase>(&objet);
        if (!ressource || ressource->pszGetTexte2Ressource().empty()) return EStatutVM::Indisponible;
        position = m_liste->nInsereCopieRessource(*ressource, position);
        return eStatut(position >= 0);
    }

    const Ref<CPlanningRessources> m_liste = Cree<CPlanningRessources>();
};

}  // namespace

CPlanningRessources::CPlanningRessources() = default;

CPlanningRessources::~CPlanningRessources() = default;

Ref<ICollectionNommeeVM> CPlanningRessources::piGetEnumeration() const {
    return Cree<CCollectionPlanningRessources>(m_liste.get());
}

void CPlanningRessources::vCopieDepuis(const CPlanningRessources& source, const STAppel&) {
    m_liste = source.m_liste;
}

void CPlanningRessources::SetListeRessources(IRessourcesPlanning* liste) {
    // Its searches must not take a shortage for a row that is not there, as the host's guard of the list would.
    m_liste = Ref(pRessourcesPropres(liste));
}

bool CPlanningRessources::bMemeListe(const IPlanningRessources& autre) const {
    const auto* objet = dynamic_cast<const CPlanningRessources*>(&autre);
    return objet && objet->m_liste == m_liste;
}

int32_t CPlanningRessources::nGetNbRessourcesListe() const {
    return m_liste ? m_liste->nGetNbRessources() : 0;
}

std::optional<int32_t> CPlanningRessources::nLigneDesignee(const CValeurVM& ligne, CXError& erreur) const {
    if (bEstTypeEntier(ligne.Type())) {
        const int64_t numero = ligne.nEnEntier64();
        if (numero >= 1 && numero <= nGetNbRessourcesListe()) return static_cast<int32_t>(numero - 1);
        erreur.SetErreur(EErreur::NumeroRessourceInvalide, numero);
        return std::nullopt;
    }
    // A value that has no text, an object, names no row: not even one whose name is empty.
    const std::optional<CXString> nom = ligne.EnChaine();
    const int32_t indice = nom && m_liste ? m_liste->nChercheRessource(*nom, ERechercheRessource::Nom) : -1;
    if (indice >= 0) return indice;
    erreur.SetErreur(EErreur::RessourceInconnue, nom.value_or(CXString()));
    return std::nullopt;
}

// The slots that allocate (a name to look up, an error's text, the object of a row, a copy, what tells the model's
// listeners) run through
// `SansException`: memory that runs out is the call's error, or the answer of a refusal, and every row is found
// before the list is changed, so that a refused call leaves it as it was.

Ref<IRessource> CPlanningRessources::pclGetRessourceValeur(const CValeurVM& ligne, CXError& erreur) const {
    return SansException(
        [&] {
            const auto indice = nLigneDesignee(ligne, erreur);
            return indice ? pclRessourceA(*indice) : nullptr;
        },
        &erreur);
}

Ref<IRessource> CPlanningRessources::pclGetRessourceIndice(int32_t indice) const {
    return SansException([&] { return pclRessourceA(indice); });
}

Ref<IRessource> CPlanningRessources::pclRessourceA(int32_t indice) const {
    if (!m_liste || !m_liste->bIndiceRessourceValide(indice)) return nullptr;
    return Cree<CRessourceLiee>(*m_liste, indice);
}

int32_t CPlanningRessources::nInsereCopieRessource(const IRessource& ressource, int32_t position) {
    if (!m_liste) return -1;
    const auto insere = [&] {
        // The copy comes first: the source may be a row of this list, which the insertion would move.
        CRessource copie;
        copie.CopieRessource(ressource);
        return m_liste->nInsereRessource(copie.vpclEnregistrement(), position);
    };
    const std::optional<int32_t> ligne = SansException([&] { return std::optional(insere()); });
    return ligne.value_or(-1);
}

bool CPlanningRessources::bSupprimeRessource(const CValeurVM& ligne, CXError& erreur) {
    return SansException(
        [&] {
            const auto indice = nLigneDesignee(ligne, erreur);
            if (indice) m_liste->SupprimeRessource(*indice);
            return indice.has_value();
        },
        &erreur);
}

bool CPlanningRessources::bViderRessources() {
    // The rows go without memory; telling the listeners may take some.
    return SansException([&] {
        if (m_liste) m_liste->SupprimeToutesRessources();
        return true;
    });
}

bool CPlanningRessources::bEchangeRessources(const CValeurVM& a, const CValeurVM& b, CXError& erreur) {
    return SansException(
        [&] {
            const auto premiere = nLigneDesignee(a, erreur);
            const auto seconde = premiere ? nLigneDesignee(b, erreur) : std::nullopt;
            if (seconde) m_liste->EchangeRessources(*premiere, *seconde);
            return seconde.has_value();
        },
        &erreur);
}

bool CPlanningRessources::bDeplaceRessource(const CValeurVM& depuis, const CValeurVM& vers, CXError& erreur) {
    return SansException(
        [&] {
            const auto origine = nLigneDesignee(depuis, erreur);
            const auto destination = origine ? nLigneDesignee(vers, erreur) : std::nullopt;
            if (destination) m_liste->DeplaceRessource(*origine, *destination);
            return destination.has_value();
        },
        &erreur);
}

}  // namespace zo
