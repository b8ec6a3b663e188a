// module/guarded_collection.cpp: one guard for each interface of a collection.
#include "module/guarded_collection.h"

#include "abi/planning/resource_objects.h"
#include "module/guard.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

template <class I>
class TGardeInterface : public TGarde<I> {
public:
    using TGarde<I>::TGarde;

    Ref<IBaseVM> vpiGetBase() override { return this->Passe(&I::vpiGetBase); }
};

template <class G>
Ref<G> Garde(const Ref<typename G::Interface>& cible) {
    return cible ? CreeOuRien<G>(cible.get()) : nullptr;
}

class CGardeModification final : public TGarde<IModificationCollectionVM> {
public:
    using TGarde::TGarde;

    EStatutVM veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) override {
        return Passe(&Interface::veAjoute, objet, position, appel);
    }
    EStatutVM veAjouteNouveau(uint32_t& position, const STAppel& appel) override {
        return Passe(&Interface::veAjouteNouveau, position, appel);
    }
    EStatutVM veTermineAjout() override { return Passe(&Interface::veTermineAjout); }
    EStatutVM veInsere(uint32_t position, IElementVM& objet, const STAppel& appel) override {
        return Passe(&Interface::veInsere, position, objet, appel);
    }
    EStatutVM veInsereNouveau(uint32_t position, const STAppel& appel) override {
        return Passe(&Interface::veInsereNouveau, position, appel);
    }
    EStatutVM veTermineInsertion(uint32_t position) override { return Passe(&Interface::veTermineInsertion, position); }
    EStatutVM veSupprime(uint32_t position, const STAppel& appel) override {
        return Passe(&Interface::veSupprime, position, appel);
    }
    EStatutVM veSupprimeTout(const STAppel& appel) override { return Passe(&Interface::veSupprimeTout, appel); }
    EStatutVM veEchange(uint32_t a, uint32_t b) override { return Passe(&Interface::veEchange, a, b); }
    EStatutVM veDeplace(uint32_t depuis, uint32_t vers) override { return Passe(&Interface::veDeplace, depuis, vers); }
};

class CGardeIndexee final : public TGardeInterface<ICollectionVM> {
public:
    using TGardeInterface::TGardeInterface;

    int64_t vnGetNombre() override { return Passe(&Interface::vnGetNombre); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override {
        return Passe(&Interface::vpiGetItem, position, appel);
    }
    bool vbGranditALaDemande() const override { return m_cible->vbGranditALaDemande(); }
    Ref<IModificationCollectionVM> vpiGetModification() override {
        return Garde<CGardeModification>(Passe(&Interface::vpiGetModification));
    }
    // The one constant that differs between collections.
    using Interface::vnConstante13;
    uint32_t vnConstante13(STRangConstante<2> rang) const override { return m_cible->vnConstante13(rang); }
};

class CGardeEnumerateur final : public TGardeInterface<IEnumerateurVM> {
public:
    using TGardeInterface::TGardeInterface;

    // A walk that fails is over.
    bool vbPremier() override {
        return !SansException([&] { return !m_cible->vbPremier(); });
    }
    bool vbSuivant() override {
        return !SansException([&] { return !m_cible->vbSuivant(); });
    }
    EStatutVM veGetCourant(IResultatVM& resultat, const STAppel& appel) override {
        return Passe(&Interface::veGetCourant, resultat, appel);
    }
    EStatutVM veGetCleCourante(IResultatVM& resultat) override { return Passe(&Interface::veGetCleCourante, resultat); }
    EStatutVM veSetCourant(const CValeurVM& valeur, const STAppel& appel) override {
        return Passe(&Interface::veSetCourant, valeur, appel);
    }
};

class CGardeParCle final : public TGardeInterface<ICollectionCleVM> {
public:
    using TGardeInterface::TGardeInterface;

    EStatutVM veExiste(const CValeurVM& cle, bool& existe) override { return Passe(&Interface::veExiste, cle, existe); }
    EStatutVM veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel& appel) override {
        return Passe(&Interface::veGet, cle, resultat, appel);
    }
    Ref<IEnumerateurVM> vpiGetEnumerateur() override {
        return Garde<CGardeEnumerateur>(Passe(&Interface::vpiGetEnumerateur));
    }
    EStatutVM veSet(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) override {
        return Passe(&Interface::veSet, cle, valeur, appel);
    }
    EStatutVM veAjoute(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) override {
        return Passe(&Interface::veAjoute, cle, valeur, appel);
    }
    EStatutVM veSupprime(const CValeurVM& cle, const STAppel& appel) override {
        return Passe(&Interface::veSupprime, cle, appel);
    }
    EStatutVM veSupprimeTout(const STAppel& appel) override { return Passe(&Interface::veSupprimeTout, appel); }
    EStatutVM veAjouteSansCle(const CValeurVM& valeur, CValeurVM& cle, const STAppel& appel) override {
        return Passe(&Interface::veAjouteSansCle, valeur, cle, appel);
    }
};

class CGardeAcces final : public TGardeInterface<IAccesVM> {
public:
    using TGardeInterface::TGardeInterface;

    Ref<IElementVM> vpiAccede(int32_t mode, std::span<const CValeurVM> indices, const STAppel& appel) override {
        return Passe(&Interface::vpiAccede, mode, indices, appel);
    }
};

class CGardeModificationNommee final : public TGarde<IModificationNommeeVM> {
public:
    using TGarde::TGarde;

    EStatutVM veAjoute(IElementVM& objet, int32_t& position, CValeurVM& nom) override {
        return Passe(&Interface::veAjoute, objet, position, nom);
    }
    EStatutVM veInsere(int32_t position, IElementVM& objet) override {
        return Passe(&Interface::veInsere, position, objet);
    }
    EStatutVM veSupprime(const CValeurVM& ligne, const STAppel& appel) override {
        return Passe(&Interface::veSupprime, ligne, appel);
    }
    EStatutVM veSupprimeTout() override { return Passe(&Interface::veSupprimeTout); }
    EStatutVM veEchange(const CValeurVM& a, const CValeurVM& b, const STAppel& appel) override {
        return Passe(&Interface::veEchange, a, b, appel);
    }
    EStatutVM veDeplace(const CValeurVM& depuis, const CValeurVM& vers, const STAppel& appel) override {
        return Passe(&Interface::veDeplace, depuis, vers, appel);
    }
};

class CGardeNommee final : public TGardeInterface<ICollectionNommeeVM> {
public:
    using TGardeInterface::TGardeInterface;

    int64_t vnGetNombre() override { return Passe(&Interface::vnGetNombre); }
    Ref<IBaseVM> vpiGetItemDesigne(const CValeurVM& ligne, const STAppel& appel) override {
        return Passe(&Interface::vpiGetItemDesigne, ligne, appel);
    }
    Ref<IBaseVM> vpiGetItem(int32_t position) override { return Passe(&Interface::vpiGetItem, position); }
    bool vbGetNom(int32_t position, CValeurVM& nom) override { return Passe(&Interface::vbGetNom, position, nom); }
    Ref<IModificationNommeeVM> vpiGetModification() override {
        return Garde<CGardeModificationNommee>(Passe(&Interface::vpiGetModification));
    }
    EStatutVM veGetNom(int32_t position, CValeurVM& nom) override { return Passe(&Interface::veGetNom, position, nom); }
};

template <class G>
Ref<G> GardeComme(ICollectionBaseVM* collection) {
    return CreeOuRien<G>(static_cast<typename G::Interface*>(collection));
}

}  // namespace

Ref<ICollectionBaseVM> piGardeCollection(ICollectionBaseVM* collection) {
    if (!collection) return nullptr;
    const EGenreCollection genre = collection->veGetGenre();
    if (genre == EGenreCollection::Indexee) return GardeComme<CGardeIndexee>(collection);
    if (genre == EGenreCollection::ParCle) return GardeComme<CGardeParCle>(collection);
    if (genre == ICollectionNommeeVM::kGenre) return GardeComme<CGardeNommee>(collection);
    return GardeComme<CGardeAcces>(collection);
}

}  // namespace zo
