// abi/pivot/language_source.h: a variable of the language, such as an array of records, as a source of facts.
#pragma once

#include <string_view>

#include "abi/ref.h"

namespace zo {

class CValeurVM;
class CXError;

enum class EIterationSource : uint32_t { Ligne = 0, Fin = 1, Echec = 2 };

class IIterateurSource : public IObjetRefCompte {
public:
    virtual EIterationSource vePremier(Ref<IObjetRefCompte>& ligne) = 0;  // 7
    virtual EIterationSource veSuivant(Ref<IObjetRefCompte>& ligne) = 0;  // 8

protected:
    ~IIterateurSource() = default;
};

class IColonneSource : public IObjetRefCompte {
public:
    virtual bool vbLit(IObjetRefCompte& ligne, CValeurVM& valeur, CXError& erreur) = 0;  // 16

protected:
    ~IColonneSource() = default;
};

class ISourceLangage : public IObjetRefCompte {
public:
    virtual Ref<IColonneSource> vpiLieColonne(std::u16string_view colonne, CXError& erreur) = 0;  // 8
    /// Nothing for a variable that has no rows.
    virtual Ref<IIterateurSource> vpiGetIterateur() = 0;  // 12 to 15, 22

protected:
    ~ISourceLangage() = default;
};

class ISourcesLangage {
public:
    virtual Ref<ISourceLangage> vpiChercheSource(std::u16string_view nom) = 0;  // 182

protected:
    ~ISourcesLangage() = default;
};

}  // namespace zo
